// Whether a point of the plane lies inside a triangle, or inside a
// quadrilateral of two triangles around a segment. Setting the shape
// precomputes the coefficients, so a test costs four multiplications a
// triangle.
#pragma once

class TPointInTriangle {
 public:
  // The triangle with corners (x0, y0), (x1, y1), (x2, y2).
  int SetTri(float x0, float y0, float x1, float y1, float x2, float y2);
  // 1 when (x, y) lies strictly inside. Only a counter-clockwise triangle
  // (y up; a > 0) contains any point: no sign correction is made.
  int InsideTri(float x, float y) const;

  float a = 0;  // twice the signed area
  float s1 = 0, s2 = 0, s3 = 0;
  float t1 = 0, t2 = 0, t3 = 0;
};

class TPointInTriangleQuad {
 public:
  // The quadrilateral around the segment (x1, y1)-(x2, y2), each end
  // widened by the perpendicular (-dy, dx) of its own vector (dx, dy).
  int SetTriQuad(float x1, float y1, float dx1, float dy1, float x2, float y2, float dx2, float dy2);
  // 1 when (x, y) lies inside either triangle.
  int InsideTriQuad(float x, float y) const;

  TPointInTriangle tri1, tri2;
};
