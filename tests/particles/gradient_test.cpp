// Colour gradients: the stops and the spread walk, to the figures the single
// precision walk gives.
#include <gtest/gtest.h>

#include "source/particles/mgradient.h"

namespace {

TEST(Gradient, NewGradientRunsYellowGreenMagentaFadingInAndOut) {
  TGradient g;
  EXPECT_EQ(1.0f, g.red[0]);
  EXPECT_EQ(1.0f, g.green[0]);
  EXPECT_EQ(0.0f, g.blue[0]);
  EXPECT_EQ(0.0f, g.alpha[0]);
  EXPECT_NEAR(0.5f, g.red[25], 1e-6);
  EXPECT_NEAR(0.5f, g.alpha[25], 1e-6);
  EXPECT_EQ(0.0f, g.red[50]);
  EXPECT_EQ(1.0f, g.green[50]);
  EXPECT_EQ(0.0f, g.blue[50]);
  EXPECT_EQ(1.0f, g.alpha[50]);
  // The walk's last entry holds the accumulated sum, not the stop's value.
  EXPECT_NEAR(0.9999996f, g.red[100], 1e-7);
  EXPECT_NEAR(0.9999996f, g.blue[100], 1e-7);
  EXPECT_NEAR(0.0000004f, g.green[100], 1e-7);
  EXPECT_NEAR(0.0000004f, g.alpha[100], 1e-7);
  EXPECT_NE(1.0f, g.red[100]);
}

TEST(Gradient, StopsAreHeldToTheirRangeAndWriteTheirEntryAtOnce) {
  TGradient g;
  g.SetEditCol(12, 0.5f, 0.5f, 0.5f);  // stop 8
  EXPECT_EQ(0.5f, g.red[100]);
  EXPECT_EQ(127, g.redEdit[8]);
  g.CalculateSpread();
  EXPECT_NEAR(127.0f / 255.0f, g.red[100], 1e-5);
  EXPECT_NEAR(127.0f / 255.0f, g.green[100], 1e-5);

  g.SetEditCol(-3, 0.2f, 0.4f, 0.6f);  // stop 0
  EXPECT_EQ(0.2f, g.red[0]);
  EXPECT_EQ(int(0.6f * 255.0f), g.blueEdit[0]);
  g.SetEditAlpha(9, 0.25f);  // stop 8
  EXPECT_EQ(0.25f, g.alpha[100]);
  EXPECT_EQ(63, g.alphaEdit[8]);
}

TEST(Gradient, SegmentFromStopOneEndsAtItsFarStop) {
  TGradient g;
  g.SetEditCol(1, 0, 0, 0);
  g.CalculateRGBSpread();
  // Stop 0 to stop 1: 12.5 entries of -0.08.
  EXPECT_NEAR(1.0f - 0.08f, g.red[1], 1e-6);
  EXPECT_NEAR(0.12f, g.red[11], 1e-5);
  EXPECT_NEAR(0.12f, g.green[11], 1e-5);
  // Entry 12 is stop 1's own, written by the segment from stop 1 to stop 4.
  EXPECT_EQ(0.0f, g.red[12]);
  EXPECT_EQ(0.0f, g.green[12]);
}

TEST(Gradient, RemovingTheLastStopEndsTheWalkEarly) {
  TGradient g;
  g.red[75] = 0.3f;
  g.SetEditCol(8, -1, -1, -1);
  g.CalculateRGBSpread();
  EXPECT_EQ(1.0f, g.green[50]);
  EXPECT_EQ(0.3f, g.red[75]);    // beyond the last set stop: kept
  EXPECT_EQ(-1.0f, g.red[100]);  // the raw value the edit wrote
}

}  // namespace
