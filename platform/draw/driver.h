// What sits under the 2D drawing layer: the state it keeps and the device
// that draws. The OpenGL device is the default; tests put a recording one
// in its place.
#pragma once

#include <string_view>

#include "platform/draw/draw2d.h"

struct TDrawState {
  int width = 0, height = 0;  // the graphics
  int red = 255, green = 255, blue = 255;
  float alpha = 1.0f;
  BlendMode blend = BlendMode::Solid;
  float lineWidth = 1.0f;
  float originX = 0, originY = 0;
  float handleX = 0, handleY = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
  int clsRed = 0, clsGreen = 0, clsBlue = 0;
  // The scale and rotation as a matrix: (x, y) -> (x ix + y iy, x jx + y jy).
  float ix = 1, iy = 0, jx = 0, jy = 1;

  // Applies the matrix to (x, y) and adds (tx, ty).
  void Transform(float x, float y, float tx, float ty, float* ox, float* oy) const {
    *ox = x * ix + y * iy + tx;
    *oy = x * jx + y * jy + ty;
  }
};

const TDrawState& DrawState();

// Parts of the state a device is told about when they change.
enum DrawStateBits : unsigned {
  STATE_COLOR = 1,  // colour and alpha
  STATE_BLEND = 2,
  STATE_LINE_WIDTH = 4,
  STATE_VIEWPORT = 8,
  STATE_GRAPHICS = 16,  // a new target: projection and everything else
  STATE_ALL = 31,
};

class TImageFont;

class TDrawDriver {
 public:
  virtual ~TDrawDriver() = default;
  virtual void ApplyState(unsigned changed) = 0;
  virtual void Cls() = 0;
  // Points in graphics pixels, already placed.
  virtual void Line(float x0, float y0, float x1, float y1) = 0;
  // Corners in drawing order (top left, top right, bottom right, bottom left).
  virtual void Quad(const float xy[8]) = 0;
  virtual void ImageQuad(TDrawImage& image, const float xy[8], float sx, float sy, float sw, float sh) = 0;
  // The text's top-left corner at (x, y), origin included; the device places
  // the glyphs with the handle and the matrix.
  virtual void Text(TImageFont& font, std::string_view text, float x, float y) = 0;
};

// The OpenGL device.
TDrawDriver* GLDrawDriver();
// Selects the device; null selects the OpenGL one.
void SetDrawDriver(TDrawDriver* driver);
TDrawDriver* GetDrawDriver();
