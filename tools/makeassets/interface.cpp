// The interface pictures of the control renderer, drawn by code in the
// project's flat toy style: smooth-edged discs, boxes and strokes on
// transparent ground, the same bytes on every run.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/image/pixmap.h"
#include "tools/makeassets/makeassets.h"

namespace {

struct Colour {
  int r, g, b, a = 255;
};

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kLight{225, 225, 225};
constexpr Colour kMid{170, 170, 170};
constexpr Colour kDark{70, 70, 76};
constexpr Colour kInk{30, 30, 34};
constexpr Colour kClear{0, 0, 0, 0};

// A picture of frames side by side; shapes are placed in frame coordinates
// and blended over what is there by their smoothed coverage.
class Sheet {
 public:
  Sheet(int frameWidth, int frameHeight, int frames)
      : fw_(frameWidth), fh_(frameHeight), pixmap_(frameWidth * frames, frameHeight, PixelFormat::RGBA8) {}

  void Frame(int f) { ox_ = f * fw_; }
  int W() const { return fw_; }
  int H() const { return fh_; }

  // Coverage from a signed distance (negative inside), one pixel soft.
  void Shape(const std::function<double(double, double)>& distance, Colour c) {
    for (int y = 0; y < fh_; ++y)
      for (int x = 0; x < fw_; ++x) {
        double cover = std::clamp(0.5 - distance(x + 0.5, y + 0.5), 0.0, 1.0);
        if (cover > 0) Blend(ox_ + x, y, c, cover);
      }
  }
  void Disc(double cx, double cy, double r, Colour c) {
    Shape([=](double x, double y) { return std::hypot(x - cx, y - cy) - r; }, c);
  }
  void Ring(double cx, double cy, double r, double width, Colour c) {
    Shape([=](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2; }, c);
  }
  void Box(double x0, double y0, double x1, double y1, double radius, Colour c) {
    Shape(
        [=](double x, double y) {
          double hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
          double dx = std::fabs(x - (x0 + x1) / 2) - hx, dy = std::fabs(y - (y0 + y1) / 2) - hy;
          return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - radius;
        },
        c);
  }
  void Stroke(double ax, double ay, double bx, double by, double width, Colour c) {
    Shape(
        [=](double x, double y) {
          double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
          double t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0, 1.0) : 0;
          return std::hypot(x - ax - t * vx, y - ay - t * vy) - width / 2;
        },
        c);
  }
  // A triangle pointing left (dir -1) or right (1) around (cx, cy).
  void Arrow(double cx, double cy, double size, int dir, Colour c) {
    Shape(
        [=](double x, double y) {
          double u = (x - cx) * dir, v = std::fabs(y - cy);
          // inside: u between -size/2 and size/2, v below the slanted edge
          double edge = (v - (size / 2 - u) * 0.6) / 1.166;
          return std::max({-size / 2 - u, edge});
        },
        c);
  }
  bool Save(const std::string& path) const { return SavePixmapPNG(pixmap_, path); }

 private:
  void Blend(int x, int y, Colour c, double cover) {
    uint32_t old = pixmap_.ReadPixel(x, y);
    double a = c.a / 255.0 * cover, oa = (old >> 24) / 255.0;
    double na = a + oa * (1 - a);
    auto mix = [&](int src, int dst) { return na > 0 ? int(std::lround((src * a + dst * oa * (1 - a)) / na)) : 0; };
    int r = mix(c.r, int(old >> 16 & 255)), g = mix(c.g, int(old >> 8 & 255)), b = mix(c.b, int(old & 255));
    pixmap_.WritePixel(x, y, uint32_t(std::lround(na * 255)) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
  }

  int fw_, fh_, ox_ = 0;
  TPixmap pixmap_;
};

// The status strip's help mark: an "i" in a blue disc.
bool InfoMini(const std::string& path) {
  Sheet s(32, 32, 1);
  s.Disc(16, 16, 15, {60, 130, 230});
  s.Disc(16, 9, 2.6, kWhite);
  s.Box(13.5, 13, 18.5, 25, 1.5, kWhite);
  return s.Save(path);
}

// Pedal frames, 180 x 300: bodies 0 and 1 (tinted), tops 2 to 9 (white
// knobs and footswitch), decals from 7 on (a symbol in the middle).
bool Pedal(const std::string& path) {
  constexpr int kFrames = 14;
  Sheet s(180, 300, kFrames);
  s.Frame(0);
  s.Box(6, 6, 174, 294, 18, {200, 200, 200});
  s.Box(16, 120, 164, 284, 10, {235, 235, 235});
  s.Frame(1);
  s.Box(6, 6, 174, 294, 40, {200, 200, 200});
  s.Box(22, 130, 158, 270, 30, {235, 235, 235});
  for (int f = 2; f <= 9; ++f) {
    s.Frame(f);
    int knobs = 1 + (f - 2) % 3;
    for (int k = 0; k < knobs; ++k) {
      double cx = 90 + (k - (knobs - 1) / 2.0) * 52, cy = 50;
      s.Disc(cx, cy + 3, 20, {0, 0, 0, 90});
      s.Disc(cx, cy, 20, kWhite);
      s.Stroke(cx, cy, cx + 12 * std::sin(f + k), cy - 12 * std::cos(f + k), 5, kDark);
    }
    s.Disc(90, 245, 24, kMid);
    s.Disc(90, 242, 19, f >= 6 ? kLight : kWhite);
    s.Disc(90, 100, 6, f % 2 ? Colour{255, 60, 40} : Colour{90, 220, 90});
  }
  for (int f = 7; f < kFrames; ++f) {
    s.Frame(f);
    switch (f % 4) {
      case 0: s.Ring(90, 175, 28, 8, kWhite); break;
      case 1: s.Box(64, 150, 116, 200, 8, kWhite); break;
      case 2: s.Stroke(60, 200, 120, 150, 10, kWhite), s.Stroke(60, 150, 120, 200, 10, kWhite); break;
      default: s.Disc(90, 175, 22, kWhite); break;
    }
  }
  return s.Save(path);
}

// Ten routes of four FX boxes, 117 x 117 a frame: the signal runs in from
// the left and out at the right through the boxes route r chains.
bool FxRouting(const std::string& path) {
  Sheet s(117, 117, 10);
  const double bx[4] = {28, 58, 88, 58}, by[4] = {58, 28, 58, 88};
  for (int r = 0; r < 10; ++r) {
    s.Frame(r);
    s.Stroke(4, 58, 16, 58, 3, kWhite);
    s.Stroke(101, 58, 113, 58, 3, kWhite);
    for (int k = 0; k < 4; ++k) {
      bool used = (r + 1) & (1 << k) || r == 9;
      if (used) s.Stroke(16, 58, bx[k], by[k], 2.5, kLight), s.Stroke(bx[k], by[k], 101, 58, 2.5, kLight);
    }
    for (int k = 0; k < 4; ++k) {
      bool used = (r + 1) & (1 << k) || r == 9;
      s.Box(bx[k] - 11, by[k] - 11, bx[k] + 11, by[k] + 11, 4, used ? kWhite : Colour{255, 255, 255, 70});
    }
  }
  return s.Save(path);
}

// Knob strip, 64-pixel square frames: 0 the pointer, 1 the body.
bool Knob(const std::string& path) {
  Sheet s(64, 64, 2);
  s.Frame(0);
  s.Stroke(32, 30, 32, 9, 5, {255, 140, 40});
  s.Frame(1);
  s.Disc(32, 34, 29, {0, 0, 0, 100});
  s.Disc(32, 32, 29, kDark);
  s.Disc(32, 32, 25, {110, 110, 118});
  s.Disc(32, 29, 22, {140, 140, 148});
  return s.Save(path);
}

// Slider strip, 32-pixel square frames: left arrow, right arrow, thumb.
bool Slider(const std::string& path) {
  Sheet s(32, 32, 3);
  s.Frame(0);
  s.Arrow(16, 16, 20, -1, kWhite);
  s.Frame(1);
  s.Arrow(16, 16, 20, 1, kWhite);
  s.Frame(2);
  s.Box(5, 2, 27, 30, 6, kWhite);
  s.Stroke(12, 10, 12, 22, 2, kMid), s.Stroke(16, 10, 16, 22, 2, kMid), s.Stroke(20, 10, 20, 22, 2, kMid);
  return s.Save(path);
}

// The fader thumb: two 24 x 30 frames, a lit cap and its plain twin.
bool FaderThumb(const std::string& path) {
  Sheet s(48, 30, 2);
  for (int f = 0; f < 2; ++f) {
    s.Frame(f);
    s.Box(2, 2, 46, 28, 5, f ? kMid : kWhite);
    s.Stroke(6, 15, 42, 15, 3, kInk);
  }
  return s.Save(path);
}

// The background tile: a soft 64 x 64 check of two greys with a bevel.
bool Tile(const std::string& path) {
  Sheet s(64, 64, 1);
  s.Box(0, 0, 64, 64, 0, {92, 96, 104});
  s.Box(0, 0, 32, 32, 0, {100, 104, 112});
  s.Box(32, 32, 64, 64, 0, {100, 104, 112});
  s.Stroke(0, 0.5, 64, 0.5, 1, {255, 255, 255, 40});
  s.Stroke(0.5, 0, 0.5, 64, 1, {255, 255, 255, 40});
  return s.Save(path);
}

// The transport buttons' icons and two more, 48 x 48 on clear ground.
bool Icons(const std::string& folder) {
  auto icon = [&](const char* name, const std::function<void(Sheet&)>& draw) {
    Sheet s(48, 48, 1);
    draw(s);
    return s.Save(folder + name);
  };
  return icon("backward.png", [](Sheet& s) { s.Arrow(16, 24, 20, -1, kWhite), s.Arrow(32, 24, 20, -1, kWhite); }) &&
         icon("forward.png", [](Sheet& s) { s.Arrow(16, 24, 20, 1, kWhite), s.Arrow(32, 24, 20, 1, kWhite); }) &&
         icon("stop.png", [](Sheet& s) { s.Box(12, 12, 36, 36, 3, kWhite); }) &&
         icon("play.png", [](Sheet& s) { s.Arrow(25, 24, 28, 1, kWhite); }) &&
         icon("record.png", [](Sheet& s) { s.Disc(24, 24, 13, {255, 70, 60}); }) &&
         icon("egg.png", [](Sheet& s) {
           s.Shape([](double x, double y) { return std::hypot((x - 24) / 15, (y - 26) / (y < 26 ? 19 : 16)) * 15 - 15; },
                   {250, 240, 215});
         }) &&
         icon("note.png", [](Sheet& s) { s.Disc(18, 34, 7, kWhite), s.Stroke(24, 34, 24, 10, 3, kWhite),
                                          s.Stroke(24, 10, 34, 16, 3, kWhite); });
}

// A strip of eight 16-pixel icons.
bool IconStrip(const std::string& path) {
  Sheet s(16, 16, 8);
  const Colour tints[8] = {{255, 90, 80}, {255, 170, 40}, {250, 230, 60}, {90, 220, 90},
                           {60, 200, 230}, {90, 130, 250}, {190, 110, 240}, kWhite};
  for (int f = 0; f < 8; ++f) {
    s.Frame(f);
    switch (f % 4) {
      case 0: s.Disc(8, 8, 6, tints[f]); break;
      case 1: s.Box(2, 2, 14, 14, 3, tints[f]); break;
      case 2: s.Arrow(8, 8, 11, 1, tints[f]); break;
      default: s.Ring(8, 8, 5, 2.5, tints[f]); break;
    }
  }
  return s.Save(path);
}

// The loop entry's icon of the pick lists: a 16-pixel frame holding a
// ring with an arrow head, the loop of a sample.
bool EditLoop(const std::string& path) {
  Sheet s(16, 16, 1);
  s.Ring(8, 8, 5, 2, kWhite);
  s.Arrow(10, 3, 6, 1, kWhite);
  return s.Save(path);
}

}  // namespace

bool MakeInterfaceImages(const std::string& folder) {
  return InfoMini(folder + "info-mini.png") && Pedal(folder + "pedal.png") && FxRouting(folder + "fxrouting.png") &&
         Knob(folder + "knob.png") && Slider(folder + "slider.png") && FaderThumb(folder + "faderthumb.png") &&
         Tile(folder + "tile.png") && Icons(folder) && IconStrip(folder + "icons16.png") &&
         EditLoop(folder + "editloop.png");
}
