// The pack pair, formed without overflow.
#include <gtest/gtest.h>

#include <climits>

#include "source/render/modelgl_material.h"

namespace {

// The value is a + (b + 100) * 100, so 255 and 255 give 255 + 35500 = 35755. Integer arithmetic
// would overflow at the INT_MAX and INT_MIN rows, so their expected values are formed in double.
TEST(PackPair, FirstMemberPlainSecondTimesHundredPlusTenThousand) {
  struct Case {
    int a, b;
    float v;
  } cases[] = {{0, 0, 10000},     {-1, -1, 9899},        {99, 99, 19999}, {7, 0, 10007},
               {0, 7, 10700},     {255, 255, 35755},     {-100, -100, -100},
               {INT_MAX, INT_MAX, float(2147483647.0 + 2147483747.0 * 100)},
               {INT_MIN, INT_MIN, float(-2147483648.0 + (-2147483548.0) * 100)}};
  for (const Case& c : cases) EXPECT_EQ(PackPair(c.a, c.b), c.v) << c.a << ", " << c.b;
}

}  // namespace
