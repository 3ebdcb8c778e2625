/*
 * Checks TMColor, its packed colour table and the functions that change the drawing colour. A case
 * calls a setter and reads the result back through one of two helpers: ExpectColour looks at the
 * object's own components, ExpectDrawColour asks the drawing layer through GetDrawColor. The
 * whole-number components and their fractions of 255 have to stay in step. The drawing colour is
 * global, so cases set it before they adjust it.
 */
#include <gtest/gtest.h>

#include "source/draw2d/mcolor.h"
#include "platform/draw/draw2d.h"

namespace {

void ExpectColour(const TMColor& c, int r, int g, int b) {
  EXPECT_EQ(c.r, r);
  EXPECT_EQ(c.g, g);
  EXPECT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.fr, r / 255.0f);
  EXPECT_FLOAT_EQ(c.fg, g / 255.0f);
  EXPECT_FLOAT_EQ(c.fb, b / 255.0f);
}

void ExpectDrawColour(int r, int g, int b) {
  int dr, dg, db;
  GetDrawColor(&dr, &dg, &db);
  EXPECT_EQ(dr, r);
  EXPECT_EQ(dg, g);
  EXPECT_EQ(db, b);
}

}  // namespace

TEST(MColor, NewColourIsBlack) { ExpectColour(TMColor(), 0, 0, 0); }

TEST(MColor, SetNumByIndexWithWhiteOutside) {
  struct Case {
    int n, r, g, b;
  } cases[] = {{4, 127, 128, 128}, {-1, 255, 255, 255}, {51, 255, 255, 255}, {17, 128, 0, 0},
               {47, 0, 0, 0},      {50, 96, 96, 96},    {0, 255, 255, 255},  {29, 238, 250, 74}};
  for (const Case& c : cases) {
    TMColor colour;
    colour.SetNum(c.n);
    SCOPED_TRACE(c.n);
    ExpectColour(colour, c.r, c.g, c.b);
  }
}

TEST(MColor, SetNameMatchesLowerCasedTextExactly) {
  struct Case {
    const char* name;
    int index;  // -1: no match (white)
  } cases[] = {
      {"grey", 4},   {"GREY", 4},      {"gReY", 4},       {"4", 4},         {"04", -1},      {" grey", -1},
      {"", -1},      {"4.0", -1},      {"darkred", 17},   {"DarkRed", 17},  {"maroon", 17},  {"50", 50},
      {"black", 47}, {"lightgrey", 49}, {"darkergrey", 50}, {"lightgre", -1}, {"+4", -1},
  };
  for (const Case& c : cases) {
    TMColor colour, expected;
    // A new colour is already black, so without this seed the "black" row would pass even if
    // SetName did nothing.
    colour.SetCol(1, 2, 3);
    colour.SetName(c.name);
    expected.SetNum(c.index);
    SCOPED_TRACE(c.name);
    ExpectColour(colour, expected.r, expected.g, expected.b);
    // GetNum answers 0 for an unknown name. Entry 0 is also a real colour, white, so the index
    // alone cannot tell a miss from a match.
    EXPECT_EQ(colour.GetNum(c.name), c.index < 0 ? 0 : c.index);
  }
}

TEST(MColor, PackedAndComponentSetters) {
  TMColor colour;
  colour.SetRGB(305419896);  // 0x12345678: the top byte is ignored
  ExpectColour(colour, 52, 86, 120);
  EXPECT_EQ(colour.GetIntCol(256, 0, 0), 0);
  EXPECT_EQ(colour.GetIntCol(1, 2, 3), 66051);
  colour.SetCol(300, -5, 0);  // kept unclamped
  EXPECT_EQ(colour.r, 300);
  EXPECT_EQ(colour.g, -5);
  EXPECT_NEAR(colour.fr, 1.176f, 0.001f);
  // Modify clamps even when it adds nothing: 300, -5, 0 becomes 255, 0, 0.
  colour.Modify(0);
  ExpectColour(colour, 255, 0, 0);
  colour.Modify(300);
  ExpectColour(colour, 255, 255, 255);
  colour.Modify(-300);
  ExpectColour(colour, 0, 0, 0);
  colour.SetCol(10, 20, 30);
  colour.Modify(2147483647);  // no overflow
  ExpectColour(colour, 255, 255, 255);
  TMColor copy;
  copy.Copy(colour);
  ExpectColour(copy, 255, 255, 255);
}

TEST(MColor, StartUpFillsThePackedTable) {
  StartMColor();
  EXPECT_EQ(gIntColor[4], 127 * 65536 + 128 * 256 + 128);
  EXPECT_EQ(gIntColor[47], 0);
  EXPECT_EQ(gIntColor[15], 0xFFA500);
}

TEST(MColor, DrawingColourSetters) {
  TMColor colour(29, 100, 255);
  colour.SetFG();
  ExpectDrawColour(29, 100, 255);
  colour.SetFGDark(0.1f);  // 2.9 truncates to 2
  ExpectDrawColour(2, 10, 25);
  ExpectColour(colour, 29, 100, 255);

  struct Case {
    int r, g, b;
    float factor;
    int er, eg, eb;
  } multiply[] = {{255, 128, 1, 0.5f, 127, 64, 0}, {200, 100, 0, 2.0f, 255, 200, 0}, {9, 9, 9, -1.0f, 0, 0, 0},
                  {9, 9, 9, 1e30f, 255, 255, 255}};
  // Products are truncated and held to 0..255: 255 x 0.5 = 127.5 gives 127, and 200 x 2 = 400
  // gives 255. The 1e30 row needs the clamp to come before the conversion to int, which could not
  // hold such a value.
  for (const Case& c : multiply) {
    SetDrawColor(c.r, c.g, c.b);
    MultiplyColor(c.factor);
    ExpectDrawColour(c.er, c.eg, c.eb);
  }
  SetDrawColor(5, 100, 255);
  ModifyColor(-10);
  ExpectDrawColour(0, 90, 245);
}
