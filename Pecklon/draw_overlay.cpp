/*
 * Turns a page's layout into calls on the drawing seam, one call for a plain item and two for a
 * layered one. The camera's sizes are copied once, in the constructor, so a pen has to be made
 * after the view is set and doesn't follow later camera changes. Set the page's GL state through
 * the pen before drawing, since the item methods set none beyond a colour.
 */
#include "Pecklon/draw_overlay.h"

#include <cmath>

#include "platform/system/runtime.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"

namespace {
constexpr float kSpacing = -0.1f, kLineHeight = 1.1f;
}  // namespace

TOverlayPen::TOverlayPen(TDrawSeam& draw) : draw_(draw) {
  // Without a camera the sizes stay 0: Text and Model then place everything at the origin, and
  // text gets scale 0.
  if (Camera) {
    X2d = Camera->X2d;
    Y2d = Camera->Y2d;
    sizing = Camera->sizing;
  }
}

void TOverlayPen::BeginPage() const {
  draw_.BlendAlpha();
  draw_.Enable(TDrawCap::AlphaTest, true);
  draw_.Enable(TDrawCap::Blend, true);
}

void TOverlayPen::Panel(float x, float y, float w, float h, float r, float g, float b,
                        float a) const {
  draw_.Color(r, g, b, a);
  draw_.Rect(x, y, w, h);
}

void TOverlayPen::Text(const std::string& text, int bold, int mode, float fx, float fy,
                       float scale, float yScale, float r, float g, float b, float a) const {
  draw_.Text(text, bold, mode, fx * X2d, fy * Y2d, 0, 0, 0, 0, kSpacing, kLineHeight,
             scale * sizing, yScale, r, g, b, a);
}

void TOverlayPen::TextAt(const std::string& text, int bold, int mode, float x, float y, float z,
                         float rotX, float rotY, float scale, float yScale, float r, float g,
                         float b, float a) const {
  draw_.Text(text, bold, mode, x, y, z, rotX, rotY, 0, kSpacing, kLineHeight, scale * sizing,
             yScale, r, g, b, a);
}

void TOverlayPen::Model(int model, float fx, float fy, float scale, float yScale, float r,
                        float g, float b, float a) const {
  draw_.Model(model, fx * X2d, fy * Y2d, 0, 0, 0, 0, scale, yScale, r, g, b, a);
}

void TOverlayPen::BackButton(bool hovered) const {
  // Only red and green follow the pointer: 0.9 * 0.6 = 0.54 when idle, 0.9 when hovered, with blue
  // at 0.7 in both cases, so the idle glyph looks bluish.
  const float h = HoverFactor(hovered);
  Text("(", 1, 1, -0.83f, 0.82f, 0.15f, 1, 0.1f, 0.1f, 0.1f, 1);
  Text("(", 0, 1, -0.83f, 0.82f, 0.15f, 1, 0.9f * h, 0.9f * h, 0.7f, 1);
}

void TOverlayPen::TextLaid(const std::string& text, int bold, int mode, float x, float y, float z,
                           float p6, float p7, float p8, float scale, float yScale, float r,
                           float g, float b, float a) const {
  draw_.Text(text, bold, mode, x, y, z, p6, p7, p8, kSpacing, kLineHeight, scale * sizing, yScale,
             r, g, b, a);
}

void TOverlayPen::SpellDrum(const std::string& text, float x, float y) const {
  // This also keeps the divisor below from being 0, for which fmod gives NaN.
  if (text.empty()) return;
  // In double: a float clock would step coarsely after a few hours.
  const float turn = float(std::fmod(double(MilliSecs()) / 25.0, 20.0 * double(text.size())));
  // Both layers take the same turn, so they stay aligned. It wraps at 20 per character: three
  // characters wrap at 60, after 1.5 seconds.
  TextLaid(text, 1, 5, x, y, 0, turn, 13, 0.28f, 0.06f, 1, 0, 0, 0, 0.5f);
  TextLaid(text, 0, 4, x, y, 0, turn, 13, 0.3f, 0.06f, 1, 0.9f, 0.9f, 0.9f, 1);
}
