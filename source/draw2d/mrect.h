// Geometry records of the kit: a point, and a rectangle that keeps its far
// edges, centre and half sizes in step with its position and size.
#pragma once

class TPoint {
 public:
  virtual ~TPoint() = default;
  virtual int SetPoint(float x, float y);

  float fX = 0, fY = 0;
};

class TRect {
 public:
  virtual ~TRect() = default;
  // Negative sizes are kept; NormalizeRect turns them around.
  virtual int SetRect(float x, float y, float w, float h);
  virtual int SetRectEmpty();
  // 1 when position and size are exactly equal.
  virtual int EqualRect(const TRect& other) const;
  virtual float GetXQuarter() const;
  virtual float GetXThird() const;
  virtual float GetYQuarter() const;
  virtual float GetYThird() const;
  virtual int OffsetRect(float dx, float dy);
  virtual int MoveToX(float x);
  virtual int MoveToY(float y);
  virtual int MoveToXY(float x, float y);
  // Each edge moves outward (inward) by its own amount.
  virtual int InflateRect(float left, float top, float right, float bottom);
  virtual int DeflateRect(float left, float top, float right, float bottom);
  virtual int NormalizeRect();
  // 1 when the point lies inside or on an edge.
  virtual int PointInRect(float px, float py) const;

  float fX = 0, fY = 0;
  float fX1 = 0, fY1 = 0;
  float fWidth = 0, fHeight = 0;
  float fXMid = 0, fYMid = 0;
  float fXHalf = 0, fYHalf = 0;
};
