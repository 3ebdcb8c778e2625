/*
 * Turns the colour index in a style word into the shared drawing colour. SetMuisColor looks the
 * index up in a fixed table, loads AppCol by name or by components, and optionally makes it the
 * foreground. AppCol keeps its value between calls, so an index without an entry reuses what was
 * set before.
 */
#include "source/draw2d/muicolor.h"

#include "source/draw2d/mgraphics.h"

namespace {

// An entry with a name always equals that named colour.
struct SchemeColour {
  int r, g, b;
  const char* name;
};

constexpr SchemeColour kScheme[kMuisColours] = {
    {140, 140, 140, nullptr}, {91, 140, 231, "duskblue"},  {133, 102, 222, nullptr}, {255, 0, 128, nullptr},
    {230, 10, 0, nullptr},    {200, 50, 50, nullptr},      {195, 86, 23, nullptr},   {238, 154, 77, nullptr},
    {212, 160, 23, nullptr},  {255, 165, 0, "orange"},     {108, 196, 23, nullptr},  {40, 210, 40, "lightgreen"},
    {70, 250, 70, nullptr},   {28, 206, 156, nullptr},     {183, 231, 247, nullptr}, {190, 190, 190, nullptr},
    {255, 255, 255, nullptr}, {65, 208, 255, nullptr},     {173, 88, 233, "lightviolet"},
    {245, 194, 247, nullptr}, {250, 70, 50, nullptr},      {247, 101, 65, nullptr},  {230, 116, 81, nullptr},
    {249, 150, 107, nullptr}, {253, 208, 23, nullptr},     {255, 243, 128, nullptr}, {238, 250, 74, "lemon"},
    {225, 251, 50, nullptr},  {228, 255, 176, nullptr},    {165, 238, 215, nullptr}, {217, 243, 250, nullptr},
    {200, 200, 200, "snowgrey"}, {44, 148, 7, nullptr},    {172, 244, 87, nullptr},  {165, 42, 42, nullptr},
    {117, 10, 10, nullptr},   {50, 0, 0, nullptr},         {55, 55, 55, nullptr},    {0, 0, 128, nullptr},
    {37, 65, 23, "darkgreen"}, {30, 30, 30, nullptr},      {128, 0, 0, nullptr},     {128, 0, 128, nullptr},
    {80, 80, 80, nullptr},    {130, 10, 0, nullptr},       {92, 96, 108, nullptr},   {40, 40, 198, nullptr},
    {153, 122, 222, nullptr},
};

}  // namespace

int SetMuisColor(int style, int apply) {
  // A style of 0x1000 gives index 2, which reads entry 1, "duskblue"; the mask lets through values
  // up to 255, hence the range check.
  const int index = (style & 0x7F800) >> 11;
  if (index >= 1 && index <= kMuisColours) {
    const SchemeColour& c = kScheme[index - 1];
    if (c.name)
      AppCol.SetName(c.name);
    else
      AppCol.SetCol(c.r, c.g, c.b);
  }
  // The colour AppCol holds is applied even when the index named none.
  if (style > 0x400 && apply != 0) AppCol.SetFG();
  // Bits 9 and 10 go too, so TEXT_UNDERLINE and TEXT_LARGE_WIDE are not in the result.
  return style & 0x1FF;
}
