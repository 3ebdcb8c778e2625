// The material blocks of model files: which fields each chunk version
// carries, in file order. Shared by the model file reader and writer.
#pragma once

#include <initializer_list>
#include <type_traits>

#include "source/models/modeldefine.h"

enum class MatField {
  image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height,
  alphaOn, isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
  material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
  SSBounce, bump, fade, red2, green2, blue2, red3, green3, blue3,
};

using MatFields = std::initializer_list<MatField>;

namespace mat {
using enum MatField;

// Models ("mat7" .. "mat1").
inline constexpr MatFields kMat7 = {
    image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height,
    alphaOn, isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2};
inline constexpr MatFields kMat6 = {
    image1x, image1y, image1width, image1height, image2x, image2y,
    isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2};
inline constexpr MatFields kMat5 = {
    isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2};
inline constexpr MatFields kMat4 = {
    isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, smooth, Invert, Raise, bump, fade, red2, green2, blue2};
inline constexpr MatFields kMat3 = {
    isLight, isFauxLight, isGlass, castShadow, reflect, shine, alpha, material, data1, data2};
inline constexpr MatFields kMat1 = {isLight, isFauxLight, isGlass, castShadow, reflect, shine};

// Group members ("gr12" .. "grup"); "gr11" is "gr12"'s, "grp8" "grp9"'s,
// "grp2" "grp3"'s.
inline constexpr MatFields kGr12 = {
    image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height,
    alphaOn, isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2, red3, green3, blue3};
inline constexpr MatFields kGr10 = {
    image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height,
    alphaOn, isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2};
inline constexpr MatFields kGrp9 = kMat6;
inline constexpr MatFields kGrp7 = kMat5;
inline constexpr MatFields kGrp6 = kMat4;
inline constexpr MatFields kGrp5 = {
    isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha, material, data1,
    data2};
inline constexpr MatFields kGrp4 = {
    isLight, isFauxLight, isGlass, castShadow, reflect, shine, alpha, material, data1, data2};
inline constexpr MatFields kGrp3 = kMat1;
}  // namespace mat

inline bool IsFloatField(MatField f) {
  return f == MatField::alpha || f == MatField::red3 || f == MatField::green3 ||
         f == MatField::blue3;
}

// The int field f of a model or member; null for the float fields, which
// MaterialFloat gives.
template <class R>
auto MaterialInt(R& rec, MatField f) -> decltype(&rec.image1x) {
  switch (f) {
    case MatField::image1x: return &rec.image1x;
    case MatField::image1y: return &rec.image1y;
    case MatField::image1width: return &rec.image1width;
    case MatField::image1height: return &rec.image1height;
    case MatField::image2x: return &rec.image2x;
    case MatField::image2y: return &rec.image2y;
    case MatField::image2width: return &rec.image2width;
    case MatField::image2height: return &rec.image2height;
    case MatField::alphaOn: return &rec.alphaOn;
    case MatField::isLight: return &rec.isLight;
    case MatField::isFauxLight: return &rec.isFauxLight;
    case MatField::isGlass: return &rec.isGlass;
    case MatField::is2Sided: return &rec.is2Sided;
    case MatField::castShadow: return &rec.castShadow;
    case MatField::reflect: return &rec.reflect;
    case MatField::shine: return &rec.shine;
    case MatField::material: return &rec.material;
    case MatField::data1: return &rec.data1;
    case MatField::data2: return &rec.data2;
    case MatField::data3: return &rec.data3;
    case MatField::data4: return &rec.data4;
    case MatField::smooth: return &rec.smooth;
    case MatField::Invert: return &rec.Invert;
    case MatField::Raise:
      if constexpr (std::is_same_v<std::remove_const_t<R>, TGroup>) {
        return &rec.Raise;
      } else {
        return &rec.raise;
      }
    case MatField::SAlpha: return &rec.SAlpha;
    case MatField::SSS: return &rec.SSS;
    case MatField::SSScatter: return &rec.SSScatter;
    case MatField::SSBounce: return &rec.SSBounce;
    case MatField::bump: return &rec.bump;
    case MatField::fade: return &rec.fade;
    case MatField::red2: return &rec.red2;
    case MatField::green2: return &rec.green2;
    case MatField::blue2: return &rec.blue2;
    default: return nullptr;
  }
}

template <class R>
auto MaterialFloat(R& rec, MatField f) -> decltype(&rec.alpha) {
  if constexpr (std::is_same_v<std::remove_const_t<R>, TGroup>) {
    if (f == MatField::red3) return &rec.red3;
    if (f == MatField::green3) return &rec.green3;
    if (f == MatField::blue3) return &rec.blue3;
  }
  return &rec.alpha;
}
