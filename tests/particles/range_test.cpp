#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "source/particles/mrange.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Case {
  int type;
  float pos;
  float value;
  float unit;   // GetRange01
  float deg;    // GetRange360
  float range;  // GetRange(10, 20, ...)
};

// Every shape at positions that tell it apart from its neighbours: ends,
// thresholds and just below them, beyond 0..1, and a position that is not a
// number. Waves turn 359 degrees per unit, so their ends miss the exact level.
const Case kCases[] = {
    {1, 0.25f, 0, 0.75f, 135, 25},
    {1, 0, 0, 1, 180, 30},
    {1, 1, 0, 0, 0, 10},
    {1, -0.5f, 0, 1.5f, 270, 40},
    {2, 0.25f, 0, 0.25f, 45, 15},
    {2, 1.5f, 0, 1.5f, 270, 40},
    {3, 0.7f, 0, 0, 0, 10},
    {4, 0.7f, 0, 1, 359, 30},
    {5, 0.7f, 0, 0.5f, 180, 20},
    {6, 0.5f, 0, 0.504363f, 181.5708f, 20.08727f},
    {6, 1, 0, 0.491274f, 176.8586f, 19.82548f},
    {7, 0.5f, 0, 0.000019f, 0.0069f, 10.00038f},
    {7, 1, 0, 0.999924f, 359.9726f, 29.99848f},
    {8, 0.25f, 0, 0.5f, 180, 20},
    {8, 0.5f, 0, 1, 360, 30},
    {8, 1.5f, 0, -1, -360, -10},
    {9, 0.25f, 0, 0.5f, 180, 20},
    {9, 0.5f, 0, 0, 0, 10},
    {9, 1, 0, 1, 360, 30},
    {10, 0, 0, 0.000019f, 0.0069f, 10.00038f},
    {10, 0.5f, 0, 0.493455f, 177.6439f, 19.86910f},
    {11, 0.5f, 0, 0.852781f, 307.0012f, 27.05562f},
    {11, 1, 0, 0.999995f, 359.9983f, 29.99990f},
    {12, 0.5f, 0, 0.142611f, 51.3400f, 12.85222f},
    {12, 1, 0, 0.493455f, 177.6439f, 19.86910f},
    {13, 0, 0, 1, 360, 30},
    {13, 0.5f, 0, 0.502182f, 180.7854f, 20.04363f},
    {14, 0, 0, 0.504363f, 181.5708f, 20.08727f},
    {14, 0.5f, 0, 0.150324f, 54.1167f, 13.00648f},
    {15, 0.5f, 0, 0.854324f, 307.5566f, 27.08648f},
    {15, 1, 0, 0.502182f, 180.7854f, 20.04363f},
    {16, 0, 0, 0, 0, 10},
    {16, 0.5f, 0, 0.999981f, 359.9931f, 29.99962f},
    {17, 0.3f, 0.7f, 0.7f, 0.7f, 10},
    {17, 0.3f, 15, 1, 15, 15},
    {17, 0.3f, 35, 1, 35, 30},
    {17, 0.3f, 400, 1, 360, 30},
    {17, 0.3f, -2, 0, 0, 10},
    {17, 0.3f, kNaN, 0, 0, 10},
    {18, 0.25f, 0, 0.5f, 180, 20},
    {18, 0.5f, 0, 0, 0, 10},
    {18, 0.9f, 0, 0, 0, 10},
    {19, 0.25f, 0, 0.5f, 180, 20},
    {19, 0.4999f, 0, 0.9998f, 359.928f, 29.996f},
    {19, 0.5f, 0, 1, 359, 30},
    {20, 0.25f, 0, 1, 359, 30},
    {20, 0.75f, 0, 0.5f, 180, 20},
    {21, 0.25f, 0, 0, 0, 10},
    {21, 0.75f, 0, 0.5f, 180, 20},
    {21, 1, 0, 1, 360, 30},
    {22, 0.4999f, 0, 0, 0, 10},
    {22, 0.5f, 0, 1, 359, 30},
    {23, 0.2499f, 0, 0, 0, 10},
    {23, 0.25f, 0, 1, 359, 30},
    {0, 0.5f, 0.5f, 0, 0, 0},
    {24, 0.5f, 0.5f, 0, 0, 0},
    {-1, 0.5f, 0.5f, 0, 0, 0},
    // A position that is not a number: constants stay, thresholds take their
    // lower branch, every other shape gives a value that is not a number.
    {3, kNaN, 0, 0, 0, 10},
    {4, kNaN, 0, 1, 359, 30},
    {5, kNaN, 0, 0.5f, 180, 20},
    {17, kNaN, 0.5f, 0.5f, 0.5f, 10},
    {20, kNaN, 0, 1, 359, 30},
    {21, kNaN, 0, 0, 0, 10},
    {22, kNaN, 0, 0, 0, 10},
    {23, kNaN, 0, 0, 0, 10},
    {1, kNaN, 0, kNaN, kNaN, kNaN},
    {6, kNaN, 0, kNaN, kNaN, kNaN},
    {8, kNaN, 0, kNaN, kNaN, kNaN},
    {19, kNaN, 0, kNaN, kNaN, kNaN},
};

void ExpectNear(float expected, float actual, float tolerance, const char* what, const Case& c) {
  SCOPED_TRACE(testing::Message() << what << " type " << c.type << " pos " << c.pos << " value "
                                  << c.value);
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << actual;
  else
    EXPECT_NEAR(expected, actual, tolerance);
}

TEST(CurveShapes, EveryTypeInAllThreeRanges) {
  for (const Case& c : kCases) {
    ExpectNear(c.unit, GetRange01(c.pos, c.type, c.value), 1e-5f, "01", c);
    ExpectNear(c.deg, GetRange360(c.pos, c.type, c.value), 2e-3f, "360", c);
    ExpectNear(c.range, GetRange(10, 20, c.pos, c.type, c.value), 2e-4f, "range", c);
  }
}

TEST(CurveShapes, HeldLevelsAreExact) {
  // The 359 top and the step edges are compared exactly: a rotation of 360
  // would read as no turn at all.
  EXPECT_EQ(359.0f, GetRange360(0.9f, 4, 0));
  EXPECT_EQ(359.0f, GetRange360(0.5f, 19, 0));
  EXPECT_EQ(360.0f, GetRange360(0.5f, 8, 0));
  EXPECT_EQ(1.0f, GetRange01(0.5f, 22, 0));
  EXPECT_EQ(0.0f, GetRange01(std::nextafter(0.5f, 0.0f), 22, 0));
  EXPECT_EQ(0.0f, GetRange01(std::nextafter(0.25f, 0.0f), 23, 0));
  EXPECT_EQ(0.0f, GetRange01(0, 16, 0));
}

}  // namespace
