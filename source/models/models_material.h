// The material blocks of model files: which fields each chunk version
// carries, in file order. Shared by the model file reader and writer.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

#include "source/models/modeldefine.h"

// Describes material blocks as data, so that one loop over a field list can handle each version of
// a block. A list gives the order of the values in the file, while the enumerators serve as
// indexes into kMaterialMembers, which turns a field into a pointer to the matching member of a
// record. MaterialMember fills that table once for each record type and bridges the differences
// between TGroup and other records. The order inside a list is therefore the file format, and
// changing it changes how existing files are read.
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
// Differs from kMat7 by the absence of image2width, image2height and alphaOn.
inline constexpr MatFields kMat6 = {
    image1x, image1y, image1width, image1height, image2x, image2y,
    isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2};
// Has no image fields at all and begins at isLight; the rest matches kMat6.
inline constexpr MatFields kMat5 = {
    isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2};
// Compared with kMat5 this lacks data4, SAlpha and the three SSS fields, which sit in the middle
// of the list, so a shorter block is not simply a longer one cut off.
inline constexpr MatFields kMat4 = {
    isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, smooth, Invert, Raise, bump, fade, red2, green2, blue2};
// Without is2Sided, and ending at data2.
inline constexpr MatFields kMat3 = {
    isLight, isFauxLight, isGlass, castShadow, reflect, shine, alpha, material, data1, data2};
// The shortest list: six integer fields and no alpha.
inline constexpr MatFields kMat1 = {isLight, isFauxLight, isGlass, castShadow, reflect, shine};

// Group members ("gr12" .. "grup"); "gr11" is "gr12"'s, "grp8" "grp9"'s,
// "grp2" "grp3"'s.
inline constexpr MatFields kGr12 = {
    image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height,
    alphaOn, isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2, red3, green3, blue3};
// The same fields as kMat7, and those of kGr12 without red3, green3 and blue3.
inline constexpr MatFields kGr10 = {
    image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height,
    alphaOn, isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha,
    material, data1, data2, data3, data4, smooth, Invert, Raise, SAlpha, SSS, SSScatter,
    SSBounce, bump, fade, red2, green2, blue2};
// This and the other aliases share the model list's contents, so an edit to kMat6 changes the
// group block as well.
inline constexpr MatFields kGrp9 = kMat6;
inline constexpr MatFields kGrp7 = kMat5;
inline constexpr MatFields kGrp6 = kMat4;
// The fields of kMat3 with is2Sided added after isGlass.
inline constexpr MatFields kGrp5 = {
    isLight, isFauxLight, isGlass, is2Sided, castShadow, reflect, shine, alpha, material, data1,
    data2};
// Equal to kMat3 but written out separately, so an edit to one does not reach the other.
inline constexpr MatFields kGrp4 = {
    isLight, isFauxLight, isGlass, castShadow, reflect, shine, alpha, material, data1, data2};
inline constexpr MatFields kGrp3 = kMat1;
}  // namespace mat

// Counts on blue3 being the last enumerator; a field added after it would fall outside the member
// table. The count is now 37.
constexpr size_t kMatFieldCount = size_t(MatField::blue3) + 1;

// The member of a model or member record that a field names: an int member,
// or for the float fields a float member.
template <class R>
struct TMaterialMember {
  // MaterialMember sets exactly one of the two, and the other stays null, which tells a caller
  // whether the field is an int or a float.
  int R::*i = nullptr;
  float R::*f = nullptr;
};

template <class R>
constexpr TMaterialMember<R> MaterialMember(MatField f) {
  // True for TGroup, whose records differ from the others in the spelling of Raise and in having
  // red3 to blue3.
  constexpr bool member = std::is_same_v<R, TGroup>;
  switch (f) {
    // A single value in the braces fills i and leaves f null. A member that is not an int would
    // fail to compile here.
    case MatField::image1x: return {&R::image1x};
    case MatField::image1y: return {&R::image1y};
    case MatField::image1width: return {&R::image1width};
    case MatField::image1height: return {&R::image1height};
    case MatField::image2x: return {&R::image2x};
    case MatField::image2y: return {&R::image2y};
    case MatField::image2width: return {&R::image2width};
    case MatField::image2height: return {&R::image2height};
    case MatField::alphaOn: return {&R::alphaOn};
    case MatField::isLight: return {&R::isLight};
    case MatField::isFauxLight: return {&R::isFauxLight};
    case MatField::isGlass: return {&R::isGlass};
    case MatField::is2Sided: return {&R::is2Sided};
    case MatField::castShadow: return {&R::castShadow};
    case MatField::reflect: return {&R::reflect};
    case MatField::shine: return {&R::shine};
    case MatField::material: return {&R::material};
    case MatField::data1: return {&R::data1};
    case MatField::data2: return {&R::data2};
    case MatField::data3: return {&R::data3};
    case MatField::data4: return {&R::data4};
    case MatField::smooth: return {&R::smooth};
    case MatField::Invert: return {&R::Invert};
    case MatField::Raise:
      // The branch not taken is discarded before its names are looked up in R, so each record type
      // needs only its own spelling. A plain if would not compile.
      if constexpr (member) {
        return {&R::Raise};
      } else {
        return {&R::raise};
      }
    case MatField::SAlpha: return {&R::SAlpha};
    case MatField::SSS: return {&R::SSS};
    case MatField::SSScatter: return {&R::SSScatter};
    case MatField::SSBounce: return {&R::SSBounce};
    case MatField::bump: return {&R::bump};
    case MatField::fade: return {&R::fade};
    case MatField::red2: return {&R::red2};
    case MatField::green2: return {&R::green2};
    case MatField::blue2: return {&R::blue2};
    // Only members carry red3 .. blue3; no model block names them.
    case MatField::red3:
      // For a record other than TGroup the case leaves the switch and ends at alpha, so a list
      // naming these three fields suits TGroup only.
      if constexpr (member) return {nullptr, &R::red3};
      break;
    case MatField::green3:
      if constexpr (member) return {nullptr, &R::green3};
      break;
    case MatField::blue3:
      if constexpr (member) return {nullptr, &R::blue3};
      break;
    case MatField::alpha:
      break;
  }
  // Reached by alpha itself, the one float field that all record types share.
  return {nullptr, &R::alpha};
}

// Every field's member, indexed by the field: a block is read or written
// with no search per field.
template <class R>
inline constexpr auto kMaterialMembers = [] {
  // Position k holds the member for the enumerator with value k, so the lookup is by
  // size_t(field). The table is built at compile time, once per record type.
  std::array<TMaterialMember<R>, kMatFieldCount> members{};
  for (size_t k = 0; k < kMatFieldCount; k++) members[k] = MaterialMember<R>(MatField(k));
  return members;
}();
