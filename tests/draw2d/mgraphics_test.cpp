/*
 * Checks the kit's drawing helpers by the calls they leave in a recorder, and its number and fader
 * arithmetic by return value. The Kit fixture starts the kit once, gives each case a fresh
 * recorder, and sets the alpha multiplier, drawing area and line width to known values; the cases
 * then index the recorded calls in drawing order. Gradient colours, alpha, viewport and the
 * highlight switches are globals, so a case that changes a switch puts it back itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "draw2d/recording_driver.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mhighlight.h"

namespace {

// The start-up selects the GL device, so it runs before the recorder is put
// in its place.
class Kit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartMGraphics(); }
  void SetUp() override {
    MAlpha(1.0f);
    SetDrawGraphics(200, 200);
    SetLineWidth(1);
  }
  void TearDown() override { MAlpha(1.0f); }
  RecordingDriver rec_;
};

void ExpectLine(const DrawCall& c, float x0, float y0, float x1, float y1) {
  // A failed ASSERT leaves only this helper, and the calling case goes on. Here it keeps another
  // shape's coordinates from being compared as a line's ends.
  ASSERT_EQ(c.kind, DrawCall::Line);
  EXPECT_NEAR(c.xy[0], x0, 1e-3);
  EXPECT_NEAR(c.xy[1], y0, 1e-3);
  EXPECT_NEAR(c.xy[2], x1, 1e-3);
  EXPECT_NEAR(c.xy[3], y1, 1e-3);
}

// A rectangle's corners as x, y, w, h.
void ExpectRectNear(const DrawCall& c, float x, float y, float w, float h) {
  ASSERT_EQ(c.kind, DrawCall::Rect);
  EXPECT_NEAR(c.xy[0], x, 1e-3);
  EXPECT_NEAR(c.xy[1], y, 1e-3);
  EXPECT_NEAR(c.xy[4] - c.xy[0], w, 1e-3);
  EXPECT_NEAR(c.xy[5] - c.xy[1], h, 1e-3);
}

}  // namespace

TEST_F(Kit, GradientSettersScaleAlphaByTheMultiplierWhenCalled) {
  MAlpha(0.3f);
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 0.3f);
  MSetCols(0, 0, 0, 255, 0, 0, 0, 100);
  EXPECT_EQ(g_bAlpha, 76);
  EXPECT_EQ(g_bAlpha2, 30);
  MAlpha(1.0f);
  EXPECT_EQ(g_bAlpha, 76);  // not rescaled at a later change
  MAlpha2(12.9f, 300.0f);    // unscaled, truncated
  EXPECT_EQ(g_bAlpha, 12);
  EXPECT_EQ(g_bAlpha2, 300);
  MSetCol(300, -1, 5, 255);  // components kept as given
  EXPECT_EQ(g_bRed, 300);
  EXPECT_EQ(g_bGreen, -1);
}

TEST_F(Kit, DerivedGradientColoursAreClamped) {
  MAlpha(0.5f);
  MSetColsCol(TMColor(50, 200, 90), 200);
  EXPECT_EQ(g_bRed, 50);
  EXPECT_EQ(g_bGreen, 200);
  // The second colour is the first less 80, held at 0: 50 gives 0, 200 gives 120 and 90 gives 10.
  // Both alphas are 200 x 0.5.
  EXPECT_EQ(g_bRed2, 0);
  EXPECT_EQ(g_bGreen2, 120);
  EXPECT_EQ(g_bBlue2, 10);
  EXPECT_EQ(g_bAlpha, 100);
  EXPECT_EQ(g_bAlpha2, 100);

  MSetColsMod2(1, 2, 3, 255, 250, 100, 5, 255, 10);
  // The last argument, 10, is added to the second colour given before it: 250 + 10 stops at 255,
  // and 100 becomes 110.
  EXPECT_EQ(g_bRed2, 255);
  EXPECT_EQ(g_bGreen2, 110);
  EXPECT_EQ(g_bBlue2, 15);
  EXPECT_EQ(g_bRed, 1);

  MSetCols(10, 20, 30, 200, 40, 50, 60, 180);
  int a1 = g_bAlpha, a2 = g_bAlpha2;
  MModCols(-300);
  EXPECT_EQ(g_bRed + g_bGreen + g_bBlue + g_bRed2 + g_bGreen2 + g_bBlue2, 0);
  EXPECT_EQ(g_bAlpha, a1);
  EXPECT_EQ(g_bAlpha2, a2);
  MModCols(1000);
  EXPECT_EQ(g_bBlue2, 255);
}

TEST(KitNumbers, FloatToFixedPoint) {
  struct Case {
    float v;
    int digits;
    const char* text;
  } cases[] = {
      {3.14159f, 2, "3.14"}, {0.05f, 2, "0.05"}, {7.0f, 0, "7."},     {-0.5f, 1, "-.5"},
      {12.5f, 3, "12.500"},  {0.0f, 2, "0.00"},  {-3.999f, 1, "-3.9"}, {1e30f, 2, "92233720368547758.07"},
  };
  // Digits are cut, not rounded: -3.999 with one digit gives -3.9. The 1e30 row shows the ceiling:
  // 9223372036854775807, the largest signed 64-bit integer, with the point set two digits from its
  // end.
  for (const Case& c : cases) EXPECT_EQ(FloatToFixedPoint(c.v, c.digits), c.text) << c.v << " " << c.digits;
  EXPECT_EQ(FloatToFixedPoint(5.0f, -3), "5.");  // no negative scale
}

TEST(KitNumbers, FadersAndClamp) {
  // 100 and 300 are the track's two ends, not a start and a width: 50 in 0..100 lands midway at
  // 200, and values outside the range stop at an end.
  EXPECT_EQ(GetHFaderPos(100, 300, 0, 100, 150), 300);
  EXPECT_EQ(GetHFaderPos(100, 300, 0, 100, 50), 200);
  EXPECT_EQ(GetHFaderPos(100, 300, 0, 100, -5), 100);
  EXPECT_EQ(GetHFaderPos(0, 10, 0, 3, 1), 3);  // 3.33 truncated
  EXPECT_EQ(GetHFaderFromMouse(-20, 100, 300, 0.0f, 100.0f), 0);
  // The mouse position counts from the track's start: 100 of its 300 - 100 = 200 pixels is half,
  // so 50.
  EXPECT_EQ(GetHFaderFromMouse(100, 100, 300, 0.0f, 100.0f), 50);
  EXPECT_EQ(GetHFaderFromMouse(500, 100, 300, 10.0f, 20.0f), 20);
  EXPECT_EQ(GetHFaderFromMouse(35, 0, 200, -10.0f, 10.0f), -6);  // -6.5 toward zero
  EXPECT_FLOAT_EQ(clamp(5, 0, 1), 1);
  EXPECT_FLOAT_EQ(clamp(-5, 0, 1), 0);
  EXPECT_FLOAT_EQ(clamp(0.25f, 0, 1), 0.25f);
}

TEST_F(Kit, AlphaGridAlternatesCellsAndCutsTheLastToFit) {
  MAlphaGrid(0, 0, 20, 20, 8);
  // Rows at 0, 8, 16 (the last 4 high); columns from x = 1 at 1, 9, 17.
  ASSERT_EQ(rec_.calls.size(), 9u);
  const float cols[] = {1, 9, 17}, widths[] = {8, 8, 3}, rows[] = {0, 8, 16}, heights[] = {8, 8, 4};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const DrawCall& c = rec_.calls[size_t(row * 3 + col)];
      SCOPED_TRACE(testing::Message() << row << "," << col);
      ExpectRectNear(c, cols[col], rows[row], widths[col], heights[row]);
      EXPECT_EQ(c.r, (row + col) % 2 == 0 ? 128 : 200);
    }
  }
}

TEST_F(Kit, AlphaGridWithACellTooSmallToMoveStillEnds) {
  // A step of 0 would never reach the far edge, so the grid has to stop by itself. The bound below
  // covers both calls together.
  MAlphaGrid(0, 0, 20, 20, 0);
  MAlphaGrid(0, 0, 20, 20, 0.5f);
  EXPECT_LE(rec_.calls.size(), 2u);
}

TEST_F(Kit, CircleArcSegments) {
  MCircle(50, 50, 10, 0, 360);
  // The first segment spans one degree and the later ones five: 0 to 1, then 1 to 6 and on to 361,
  // which makes 1 + 72 = 73. By the same steps the swapped arc below runs 20, 21, 26, 31, 36, 41,
  // five segments.
  ASSERT_EQ(rec_.calls.size(), 73u);
  ExpectLine(rec_.calls.front(), 60, 50, 50 + 10 * std::cos(1 * M_PI / 180), 50 + 10 * std::sin(1 * M_PI / 180));
  const DrawCall& last = rec_.calls.back();
  EXPECT_NEAR(last.xy[2], 50 + 10 * std::cos(361 * M_PI / 180), 1e-3);
  for (size_t i = 1; i < rec_.calls.size(); ++i) {  // joined end to start
    EXPECT_FLOAT_EQ(rec_.calls[i].xy[0], rec_.calls[i - 1].xy[2]);
  }
  rec_.calls.clear();
  MCircle(50, 50, 10, 90, 90);  // one segment from 90 to 91
  ASSERT_EQ(rec_.calls.size(), 1u);
  ExpectLine(rec_.calls[0], 50, 60, 50 + 10 * std::cos(91 * M_PI / 180), 50 + 10 * std::sin(91 * M_PI / 180));
  rec_.calls.clear();
  MCircle(50, 50, 10, 40, 20);  // swapped: 20 to at most 41
  EXPECT_EQ(rec_.calls.size(), 5u);
}

TEST_F(Kit, FrameLiesOnTheOutermostPixels) {
  MFrame(10, 20, 5, 3);
  ASSERT_EQ(rec_.calls.size(), 4u);
  ExpectLine(rec_.calls[0], 10, 20, 14, 20);
  ExpectLine(rec_.calls[1], 14, 20, 14, 22);
  ExpectLine(rec_.calls[2], 14, 22, 10, 22);
  ExpectLine(rec_.calls[3], 10, 22, 10, 20);
}

TEST_F(Kit, Frame3dEdgesAndTheAlphaItLeaves) {
  MAlpha(0.5f);
  SetDrawAlpha(0.9f);
  MFrame3d(0, 0, 10, 10, 0);
  ASSERT_EQ(rec_.calls.size(), 4u);
  EXPECT_EQ(rec_.calls[0].r, 255);  // left and top white
  EXPECT_EQ(rec_.calls[1].r, 255);
  EXPECT_EQ(rec_.calls[2].r, 0);  // right and bottom black
  ExpectLine(rec_.calls[2], 9, 0, 9, 9);
  // This is 0.3 x the multiplier 0.5. Afterwards the drawing alpha is the multiplier, not the 0.9
  // set before the call.
  EXPECT_FLOAT_EQ(rec_.calls[0].alpha, 0.15f);
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 0.5f);
  rec_.calls.clear();
  MFrame3d(0, 0, 10, 10, 7);  // any other value is sunken
  EXPECT_EQ(rec_.calls[0].r, 0);
  EXPECT_EQ(rec_.calls[3].r, 255);
  int r, g, b;
  GetDrawColor(&r, &g, &b);
  EXPECT_EQ(r, 255);
}

TEST_F(Kit, ArrowLabelsAndColourBox) {
  MUpArrow(100, 100, "up");
  ASSERT_EQ(rec_.calls.size(), 4u);
  ExpectLine(rec_.calls[0], 100, 100, 100, 70);
  EXPECT_EQ(rec_.calls[3].kind, DrawCall::Text);
  EXPECT_EQ(rec_.calls[3].text, "up");
  EXPECT_FLOAT_EQ(rec_.calls[3].xy[0], 98);
  EXPECT_FLOAT_EQ(rec_.calls[3].xy[1], 50);
  rec_.calls.clear();
  MColorBox(0, 0, 10, 10, 20, 10, 20, 30, 51);
  // One grid cell, the swatch at a / 255, then the frame in 10, 10, 10.
  ASSERT_EQ(rec_.calls.size(), 6u);
  ExpectRectNear(rec_.calls[0], 1, 1, 9, 9);
  ExpectRectNear(rec_.calls[1], 1, 1, 8, 8);
  EXPECT_EQ(rec_.calls[1].g, 20);
  EXPECT_FLOAT_EQ(rec_.calls[1].alpha, 0.2f);
  EXPECT_EQ(rec_.calls[5].r, 10);
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 1.0f);
}

TEST_F(Kit, CheckOverRestoresAlphaWhenNotCurrent) {
  MAlpha(0.3f);
  SetDrawAlpha(1);
  SetViewport(1, 2, 3, 4);
  MCheckOver(10, 10, 50, 20, 0);
  EXPECT_TRUE(rec_.calls.empty());
  // Even when nothing is drawn, the call takes the drawing alpha from 1 back to the multiplier;
  // the viewport set above stays.
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 0.3f);
  int x, y, w, h;
  GetViewport(&x, &y, &w, &h);
  EXPECT_EQ(x, 1);
}

TEST_F(Kit, CheckOverDrawsThreeNestedFramesForTheCurrentControl) {
  MAlpha(0.5f);
  MCheckOver(10, 10, 50, 20, 1);
  ASSERT_EQ(rec_.calls.size(), 12u);
  ExpectLine(rec_.calls[0], 10, 10, 59, 10);
  ExpectLine(rec_.calls[4], 11, 11, 58, 11);
  ExpectLine(rec_.calls[8], 12, 12, 57, 12);
  // Each frame takes its own share of the multiplier 0.5: 0.5, then 0.45, then 0.3, fading inwards
  // as the frames shrink by a pixel on each side.
  EXPECT_FLOAT_EQ(rec_.calls[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(rec_.calls[4].alpha, 0.225f);
  EXPECT_FLOAT_EQ(rec_.calls[8].alpha, 0.15f);
  EXPECT_EQ(rec_.calls[0].r, 13);
  EXPECT_EQ(rec_.calls[0].view[0], 10);
  EXPECT_EQ(rec_.calls[0].view[3], 20);
}

TEST_F(Kit, CheckOverWithoutHighlightOnlyMovesViewportAndColour) {
  AppShowCtrlHighlight = 0;
  SetDrawColor(1, 1, 1);
  MCheckOver(5, 6, 7, 8, 1);
  // Put back before the expectations, because the switch is global and other cases count on the
  // highlight being drawn.
  AppShowCtrlHighlight = 1;
  EXPECT_TRUE(rec_.calls.empty());
  int x, y, w, h, r, g, b;
  GetViewport(&x, &y, &w, &h);
  EXPECT_EQ(x * 1000 + y * 100 + w * 10 + h, 5678);
  GetDrawColor(&r, &g, &b);
  EXPECT_EQ(g, 121);
}

TEST_F(Kit, CheckOverFlash) {
  AppControlFlash = 3;
  MAlpha(0.8f);
  MCheckOver(10, 20, 31, 11, 1);
  // Cleared before the ASSERT below, which could leave the case early with the flash still on.
  AppControlFlash = 0;
  // The centre uses whole-number halves: 10 + 31 / 2 = 25 and 20 + 11 / 2 = 25.
  EXPECT_EQ(AppFlashX, 25);
  EXPECT_EQ(AppFlashY, 25);
  // One fill at half the multiplier 0.8, then four calls, in place of the twelve that the plain
  // highlight makes.
  ASSERT_EQ(rec_.calls.size(), 5u);
  ExpectRectNear(rec_.calls[0], 10, 20, 31, 11);
  EXPECT_FLOAT_EQ(rec_.calls[0].alpha, 0.4f);
  EXPECT_FLOAT_EQ(rec_.calls[1].lineWidth, 5);
  EXPECT_FLOAT_EQ(rec_.calls[1].alpha, 1);
  EXPECT_FLOAT_EQ(GetLineWidth(), 1);
}
