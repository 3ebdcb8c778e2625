// The toy-box palette shared by the recipes. Keeping to a small set of base
// colours keeps the shared palette of the model store small.
#pragma once

#include "tools/makeassets/voxel.h"

namespace col {
constexpr Rgb kWhite{250, 250, 250};
constexpr Rgb kCream{250, 240, 215};
constexpr Rgb kLightGrey{200, 200, 205};
constexpr Rgb kGrey{150, 150, 158};
constexpr Rgb kDarkGrey{90, 90, 98};
constexpr Rgb kCharcoal{50, 50, 56};
constexpr Rgb kBlack{25, 25, 30};

constexpr Rgb kRed{225, 45, 40};
constexpr Rgb kDarkRed{150, 25, 30};
constexpr Rgb kPink{250, 150, 180};
constexpr Rgb kOrange{250, 150, 30};
constexpr Rgb kYellow{255, 215, 40};
constexpr Rgb kGold{240, 190, 40};
constexpr Rgb kPaleYellow{255, 240, 150};
constexpr Rgb kGreen{90, 185, 70};
constexpr Rgb kLeaf{60, 150, 55};
constexpr Rgb kDarkGreen{35, 105, 45};
constexpr Rgb kLime{170, 225, 80};
constexpr Rgb kBlue{60, 120, 225};
constexpr Rgb kSky{130, 200, 250};
constexpr Rgb kNavy{30, 40, 90};
constexpr Rgb kPurple{140, 80, 190};
constexpr Rgb kBrown{140, 90, 50};
constexpr Rgb kDarkBrown{90, 55, 30};
constexpr Rgb kTan{210, 170, 110};
constexpr Rgb kSand{240, 215, 150};
constexpr Rgb kWood{180, 125, 70};
constexpr Rgb kSteel{175, 185, 195};
constexpr Rgb kGlass{120, 170, 210};

// The chicken's colours.
constexpr Rgb kFeather{252, 252, 248};
constexpr Rgb kComb{230, 35, 35};
constexpr Rgb kBeak{250, 160, 20};
}  // namespace col
