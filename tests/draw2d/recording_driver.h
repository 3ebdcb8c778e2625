// A stand-in for the GL device of the 2D layer that records what is drawn,
// with the colour and alpha in force. Installed for its lifetime.
#pragma once

#include <string>
#include <vector>

#include "platform/draw/driver.h"

struct DrawCall {
  enum Kind { Line, Rect, Image, Text } kind = Line;
  float xy[8] = {};   // a line's two points, or a quad's four corners
  float src[4] = {};  // an image's source rectangle
  int r = 0, g = 0, b = 0;
  float alpha = 0, lineWidth = 0;
  float scaleX = 1, scaleY = 1, rotation = 0;
  int view[4] = {};
  std::string text;
  const TImageFont* font = nullptr;  // a text's font
};

class RecordingDriver : public TDrawDriver {
 public:
  RecordingDriver() { SetDrawDriver(this); }
  ~RecordingDriver() override { SetDrawDriver(nullptr); }

  void ApplyState(unsigned) override {}
  void Cls() override {}
  void Line(float x0, float y0, float x1, float y1) override {
    DrawCall& c = Add(DrawCall::Line);
    c.xy[0] = x0, c.xy[1] = y0, c.xy[2] = x1, c.xy[3] = y1;
  }
  void Quad(const float xy[8]) override { Corners(Add(DrawCall::Rect), xy); }
  void ImageQuad(TDrawImage&, const float xy[8], float sx, float sy, float sw, float sh) override {
    DrawCall& c = Add(DrawCall::Image);
    Corners(c, xy);
    c.src[0] = sx, c.src[1] = sy, c.src[2] = sw, c.src[3] = sh;
  }
  void Text(TImageFont& font, std::string_view text, float x, float y) override {
    DrawCall& c = Add(DrawCall::Text);
    c.xy[0] = x, c.xy[1] = y;
    c.text = text;
    c.font = &font;
  }
  // The calls of one kind, in order.
  std::vector<DrawCall> Of(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  std::vector<DrawCall> calls;

 private:
  DrawCall& Add(DrawCall::Kind kind) {
    const TDrawState& s = DrawState();
    DrawCall c;
    c.kind = kind;
    c.r = s.red, c.g = s.green, c.b = s.blue, c.alpha = s.alpha, c.lineWidth = s.lineWidth;
    c.scaleX = s.scaleX, c.scaleY = s.scaleY, c.rotation = s.rotation;
    c.view[0] = s.viewX, c.view[1] = s.viewY, c.view[2] = s.viewW, c.view[3] = s.viewH;
    calls.push_back(c);
    return calls.back();
  }
  static void Corners(DrawCall& c, const float xy[8]) {
    for (int i = 0; i < 8; ++i) c.xy[i] = xy[i];
  }
};
