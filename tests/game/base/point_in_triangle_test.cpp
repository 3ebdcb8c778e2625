// Point in triangle and in a quadrilateral of two triangles.
#include <gtest/gtest.h>

#include "source/geometry/mpointintriangle.h"

namespace {

// a is twice the signed area, positive when the corners run counter-clockwise with y up. Only
// points strictly inside count, and a clockwise triangle (a = -1) or a flat one (a = 0) holds
// none.
TEST(PointInTriangle, WorkedCases) {
  struct Case {
    const char* what;
    float x0, y0, x1, y1, x2, y2;
    float a;
    float px, py;
    int inside;
  };
  const Case cases[] = {
      {"inside", 0, 0, 1, 0, 0, 1, 1, 0.25f, 0.25f, 1},
      {"on the long edge", 0, 0, 1, 0, 0, 1, 1, 0.5f, 0.5f, 0},
      {"on a short edge", 0, 0, 1, 0, 0, 1, 1, 0, 0.5f, 0},
      {"corner 0", 0, 0, 1, 0, 0, 1, 1, 0, 0, 0},
      {"corner 1", 0, 0, 1, 0, 0, 1, 1, 1, 0, 0},
      {"corner 2", 0, 0, 1, 0, 0, 1, 1, 0, 1, 0},
      {"outside", 0, 0, 1, 0, 0, 1, 1, 0.75f, 0.75f, 0},
      {"clockwise", 0, 0, 0, 1, 1, 0, -1, 0.25f, 0.25f, 0},
      {"on one line", 0, 0, 1, 1, 2, 2, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    TPointInTriangle t;
    EXPECT_EQ(t.SetTri(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2), 0);
    EXPECT_FLOAT_EQ(t.a, c.a) << c.what;
    EXPECT_EQ(t.InsideTri(c.px, c.py), c.inside) << c.what;
  }
}

TEST(PointInTriangle, QuadAroundASegment) {
  struct Case {
    float px, py;
    int inside;
  };
  TPointInTriangleQuad q;
  // Each half of the 4 x 2 rectangle has a = 4 * 2 = 8. They share the diagonal from (0, -1) to
  // (4, 1), and as edges don't count, its midpoint (2, 0) lies in neither half and the quad misses
  // it.
  q.SetTriQuad(0, 0, -1, 0, 4, 0, -1, 0);  // corners (0, -1), (4, -1), (4, 1), (0, 1)
  EXPECT_FLOAT_EQ(q.tri1.a, 8);
  EXPECT_FLOAT_EQ(q.tri2.a, 8);
  for (Case c : {Case{1, 0, 1}, Case{3, 0, 1}, Case{2, 0, 0}, Case{0.5f, 0.9f, 1}, Case{5, 0, 0}, Case{2, 1.5f, 0}})
    EXPECT_EQ(q.InsideTriQuad(c.px, c.py), c.inside) << c.px << ", " << c.py;
  EXPECT_EQ(q.tri2.InsideTri(1, 0), 1);
  EXPECT_EQ(q.tri1.InsideTri(1, 0), 0);
  EXPECT_EQ(q.tri1.InsideTri(3, 0), 1);

  q.SetTriQuad(0, 0, 1, 0, 4, 0, 1, 0);  // the same rectangle turned the other way
  EXPECT_FLOAT_EQ(q.tri1.a, -8);
  // These points lie inside the rectangle and off its diagonal, so it is the clockwise turn alone
  // that shuts them out.
  for (Case c : {Case{1, 0, 0}, Case{3, 0, 0}, Case{2, 0.5f, 0}}) EXPECT_EQ(q.InsideTriQuad(c.px, c.py), 0);
}

TEST(PointInTriangle, FreshShapesHoldNoPoint) {
  TPointInTriangle t;
  TPointInTriangleQuad q;
  // Asking before any corners are set is allowed and answers 0, the origin included.
  for (float p : {0.0f, 0.5f, -3.0f}) {
    EXPECT_EQ(t.InsideTri(p, p), 0);
    EXPECT_EQ(q.InsideTriQuad(p, p), 0);
  }
}

}  // namespace
