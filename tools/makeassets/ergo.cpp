// "ergo.png", the model editor's reference figure: a plain standing figure
// seen from the front in columns 0-1034 and from the side (facing right) in
// columns 1036-1456, rows 0-1551, eight head heights tall with a guide line
// at every head height. White on clear ground, so the editor's tint gives
// its colour. The same bytes on every run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/image/pixmap.h"
#include "tools/makeassets/makeassets.h"

namespace {

constexpr int kWidth = 1457, kHeight = 1552;
constexpr int kFrontRight = 1034, kSideLeft = 1036;
constexpr double kTop = 40, kUnit = 183;  // the crown and one head height

// A shape as a signed distance in pixels, negative inside.
struct Shape {
  enum Kind { Capsule, Ellipse, Box } kind;
  double a, b, c, d, r;  // capsule ends and radius; ellipse centre and radii; box corners and rounding

  double Distance(double x, double y) const {
    switch (kind) {
      case Capsule: {
        const double vx = c - a, vy = d - b, len2 = vx * vx + vy * vy;
        const double t = len2 > 0 ? std::clamp(((x - a) * vx + (y - b) * vy) / len2, 0.0, 1.0) : 0;
        return std::hypot(x - a - t * vx, y - b - t * vy) - r;
      }
      case Ellipse: {
        // Scaled to a circle: close enough for a soft edge of a few pixels.
        const double k = std::min(c, d);
        return (std::hypot((x - a) / c, (y - b) / d) - 1) * k;
      }
      case Box: {
        const double hx = (c - a) / 2 - r, hy = (d - b) / 2 - r;
        const double dx = std::fabs(x - (a + c) / 2) - hx, dy = std::fabs(y - (b + d) / 2) - hy;
        return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - r;
      }
    }
    return 1e9;
  }
};

// Shapes in head units from the figure's centre line (x) and its crown (y).
Shape Cap(double cx, double x0, double y0, double x1, double y1, double r) {
  return {Shape::Capsule, cx + x0 * kUnit, kTop + y0 * kUnit, cx + x1 * kUnit, kTop + y1 * kUnit, r * kUnit};
}
Shape Ell(double cx, double x, double y, double rx, double ry) {
  return {Shape::Ellipse, cx + x * kUnit, kTop + y * kUnit, rx * kUnit, ry * kUnit, 0};
}
Shape Rbox(double cx, double x0, double y0, double x1, double y1, double r) {
  return {Shape::Box, cx + x0 * kUnit, kTop + y0 * kUnit, cx + x1 * kUnit, kTop + y1 * kUnit, r * kUnit};
}

std::vector<Shape> FrontFigure(double cx) {
  std::vector<Shape> s = {Ell(cx, 0, 0.5, 0.36, 0.5), Cap(cx, 0, 0.9, 0, 1.25, 0.16),
                          Rbox(cx, -0.85, 1.3, 0.85, 3.0, 0.3), Rbox(cx, -0.66, 2.8, 0.66, 4.15, 0.3)};
  for (double side : {-1.0, 1.0}) {
    s.push_back(Cap(cx, side * 0.98, 1.5, side * 1.12, 2.9, 0.17));
    s.push_back(Cap(cx, side * 1.12, 2.9, side * 1.22, 4.1, 0.14));
    s.push_back(Ell(cx, side * 1.25, 4.35, 0.12, 0.22));
    s.push_back(Cap(cx, side * 0.38, 4.0, side * 0.42, 5.9, 0.27));
    s.push_back(Cap(cx, side * 0.42, 5.9, side * 0.42, 7.65, 0.18));
    s.push_back(Cap(cx, side * 0.42, 7.85, side * 0.6, 7.9, 0.1));
  }
  return s;
}

std::vector<Shape> SideFigure(double cx) {
  return {Ell(cx, 0.05, 0.5, 0.45, 0.5),        Ell(cx, 0.48, 0.58, 0.08, 0.1),
          Cap(cx, 0, 0.9, 0.05, 1.25, 0.16),    Rbox(cx, -0.45, 1.3, 0.45, 3.0, 0.35),
          Rbox(cx, -0.5, 2.8, 0.45, 4.15, 0.3), Cap(cx, 0, 1.5, 0.05, 2.9, 0.17),
          Cap(cx, 0.05, 2.9, 0.15, 4.1, 0.14),  Ell(cx, 0.17, 4.35, 0.12, 0.22),
          Cap(cx, 0, 4.0, 0.05, 5.9, 0.27),     Cap(cx, 0.05, 5.9, 0, 7.65, 0.18),
          Cap(cx, -0.1, 7.85, 0.45, 7.9, 0.1)};
}

// Blends white at the given alpha over the pixel.
void Over(TPixmap& p, int x, int y, double alpha) {
  if (alpha <= 0) return;
  uint8_t* px = p.Row(y) + size_t(x) * 4;
  const double a0 = px[3] / 255.0, a = alpha + a0 * (1 - alpha);
  px[0] = px[1] = px[2] = 255;
  px[3] = uint8_t(std::lround(a * 255));
}

// One panel: guide lines, the figure's fill, then its outline.
void Panel(TPixmap& p, int x0, int x1, const std::vector<Shape>& figure) {
  const double mid = (x0 + x1) / 2.0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      double guide = 0;
      for (int k = 0; k <= 8; ++k) guide = std::max(guide, 1.0 - std::fabs(py - (kTop + k * kUnit)));
      guide = std::max(guide, 1.0 - std::fabs(px - mid));
      Over(p, x, y, 0.25 * std::clamp(guide, 0.0, 1.0));
      double d = 1e9;
      for (const Shape& s : figure) d = std::min(d, s.Distance(px, py));
      Over(p, x, y, 0.35 * std::clamp(0.5 - d, 0.0, 1.0));
      Over(p, x, y, std::clamp(2.5 - std::fabs(d), 0.0, 1.0));
    }
  }
}

}  // namespace

bool MakeReferenceFigure(const std::string& path) {
  TPixmap p(kWidth, kHeight, PixelFormat::RGBA8);
  std::fill(p.pixels.begin(), p.pixels.end(), uint8_t(0));
  Panel(p, 0, kFrontRight, FrontFigure(kFrontRight / 2.0));
  Panel(p, kSideLeft, kWidth - 1, SideFigure((kSideLeft + kWidth - 1) / 2.0));
  if (SavePixmapPNG(p, path)) return true;
  std::printf("Cannot write %s\n", path.c_str());
  return false;
}
