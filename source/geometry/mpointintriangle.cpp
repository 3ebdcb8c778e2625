/*
 * Precomputes two linear functions of x and y from a triangle's corners, so a later test only
 * evaluates and compares them. The quad holds two such triangles, and a shape must be set before
 * it is tested.
 */
#include "source/geometry/mpointintriangle.h"

int TPointInTriangle::SetTri(float x0, float y0, float x1, float y1, float x2, float y2) {
  a = x1 * y2 - y1 * x2 + y0 * (x2 - x1) + x0 * (y1 - y2);
  s1 = y0 * x2 - x0 * y2;
  s2 = y2 - y0;
  s3 = x0 - x2;
  t1 = x0 * y1 - y0 * x1;
  t2 = y0 - y1;
  t3 = x1 - x0;
  return 0;
}

int TPointInTriangle::InsideTri(float x, float y) const {
  // s and t are a times the barycentric weights of corners 1 and 2.
  float s = s1 + s2 * x + s3 * y;
  // For corners (0,0), (4,0), (0,4), a is 16, s is 4x and t is 4y: (1,1) gives 8 < 16, inside;
  // (2,2) gives 16, outside.
  float t = t1 + t2 * x + t3 * y;
  if (s <= 0 || t <= 0) return 0;
  return s + t < a ? 1 : 0;
}

int TPointInTriangleQuad::SetTriQuad(float x1, float y1, float dx1, float dy1, float x2, float y2, float dx2,
                                     float dy2) {
  float ax = x1 - dy1, ay = y1 + dx1;
  float bx = x2 - dy2, by = y2 + dx2;
  float cx = x2 + dy2, cy = y2 - dx2;
  float dx = x1 + dy1, dy = y1 - dx1;
  // The two triangles share the edge from a to c. Both wind counter-clockwise when the end vectors
  // point from the second end back towards the first; with them reversed both areas are negative
  // and no point tests inside.
  tri1.SetTri(ax, ay, bx, by, cx, cy);
  tri2.SetTri(dx, dy, ax, ay, cx, cy);
  return 0;
}

int TPointInTriangleQuad::InsideTriQuad(float x, float y) const {
  return tri1.InsideTri(x, y) ? 1 : tri2.InsideTri(x, y);
}
