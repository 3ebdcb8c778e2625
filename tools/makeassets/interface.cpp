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

  // Draws every colour as its grey (the mono icon strip).
  bool mono = false;

 private:
  void Blend(int x, int y, Colour c, double cover) {
    if (mono) {
      const int grey = std::min(255, int(c.r * 0.3 + c.g * 0.59 + c.b * 0.11) + 40);
      c.r = c.g = c.b = grey;
    }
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

// The remove box of the beat-slice markers, 16 x 18: a white cross in a
// rounded outline on clear ground, tinted by the view when drawn.
bool RemoveBox(const std::string& path) {
  Sheet s(16, 18, 1);
  s.Shape(
      [](double x, double y) {
        const double dx = std::fabs(x - 8) - 5.5, dy = std::fabs(y - 9) - 6.5;
        const double outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - 1.5;
        return std::fabs(outside) - 0.75;
      },
      kWhite);
  s.Stroke(5, 6, 11, 12, 2, kWhite);
  s.Stroke(11, 6, 5, 12, 2, kWhite);
  return s.Save(path);
}

// ---- The file browser's icons ----------------------------------------------
// One picture per file type (the frame number is the type), per place and for
// the path bar's marks, drawn on a 22-unit square: the small strip has 28 x 22
// frames (the square centred), the big one 128 x 128.

constexpr int kFileIconFrames = 61;

// Draws on a frame through a scale and offset from the 22-unit design square.
struct IconPen {
  Sheet& s;
  double k, ox, oy;
  void Disc(double x, double y, double r, Colour c) { s.Disc(ox + x * k, oy + y * k, r * k, c); }
  void Ring(double x, double y, double r, double w, Colour c) { s.Ring(ox + x * k, oy + y * k, r * k, w * k, c); }
  void Box(double x0, double y0, double x1, double y1, double r, Colour c) {
    s.Box(ox + x0 * k, oy + y0 * k, ox + x1 * k, oy + y1 * k, r * k, c);
  }
  void Line(double ax, double ay, double bx, double by, double w, Colour c) {
    s.Stroke(ox + ax * k, oy + ay * k, ox + bx * k, oy + by * k, w * k, c);
  }
};

constexpr Colour kPaper{246, 246, 240}, kFold{200, 200, 196}, kFolderTab{232, 180, 60}, kFolderBody{250, 204, 84};

// A sheet of paper with a folded corner and a coloured label band.
void Page(IconPen& p, Colour band) {
  p.Box(4.5, 1.5, 17.5, 20.5, 1.2, {0, 0, 0, 70});
  p.Box(5, 1, 17, 20, 1, kPaper);
  p.Box(13, 1, 17, 5, 0.5, kFold);
  p.Box(5, 14, 17, 18.5, 0.4, band);
}

void Folder(IconPen& p) {
  p.Box(2, 4, 10, 8, 1, kFolderTab);
  p.Box(2, 6, 20, 18, 1.5, kFolderBody);
  p.Line(2.5, 8.2, 19.5, 8.2, 0.6, kFolderTab);
}

void Wave(IconPen& p, Colour c) {
  const double heights[] = {2, 4, 6, 3, 5, 2};
  for (int i = 0; i < 6; ++i) p.Line(7 + i * 1.6, 8 - heights[i] / 2, 7 + i * 1.6, 8 + heights[i] / 2, 1, c);
}

void TextLines(IconPen& p, Colour c) {
  for (int i = 0; i < 4; ++i) p.Line(7, 5 + i * 2.2, i == 3 ? 12 : 15, 5 + i * 2.2, 0.8, c);
}

void Keys(IconPen& p, Colour c) {
  p.Box(6.5, 5, 15.5, 12, 0.5, kWhite);
  for (int i = 0; i < 3; ++i) p.Line(8.7 + i * 2.3, 5, 8.7 + i * 2.3, 12, 0.5, c);
  for (int i = 0; i < 2; ++i) p.Box(7.8 + i * 4.6, 5, 9.6 + i * 4.6, 9, 0.2, kInk);
}

void Disc(IconPen& p, Colour c) {
  p.Disc(11, 9, 5, c);
  p.Disc(11, 9, 1.5, kPaper);
}

void Brackets(IconPen& p, Colour c) {
  p.Line(9, 5, 7, 8, 1, c), p.Line(7, 8, 9, 11, 1, c);
  p.Line(13, 5, 15, 8, 1, c), p.Line(15, 8, 13, 11, 1, c);
}

// A five-pointed star: the edge runs straight from each point to the notch
// between two points.
void Star(IconPen& p, Colour c) {
  const double cx = p.ox + 11 * p.k, cy = p.oy + 11.5 * p.k, outer = 9.5 * p.k, inner = 4 * p.k;
  p.s.Shape(
      [=](double x, double y) {
        const double a = std::atan2(y - cy, x - cx) + M_PI / 2, sector = 2 * M_PI / 5;
        double t = std::fmod(a + 100 * sector, sector) / sector;  // 0 at a point, 0.5 at a notch
        t = std::fabs(t - 0.5) * 2;                               // 1 at a point, 0 at a notch
        return (std::hypot(x - cx, y - cy) - (inner + (outer - inner) * t)) * 0.8;
      },
      c);
}

void FileIcon(IconPen& p, int frame) {
  const Colour blue{70, 130, 230}, red{220, 60, 50}, green{60, 170, 90}, purple{150, 90, 210}, orange{240, 140, 40},
      teal{40, 170, 180}, grey{140, 140, 140}, brown{170, 120, 70};
  switch (frame) {
    case 1: Folder(p); return;
    case 2:  // Downloads: a folder with an arrow down
      Folder(p);
      p.Line(11, 8, 11, 15, 2, blue), p.Line(8, 12.5, 11, 15.5, 2, blue), p.Line(14, 12.5, 11, 15.5, 2, blue);
      return;
    case 3:  // Applications: a grid of tiles
      for (int i = 0; i < 9; ++i) p.Box(3 + i % 3 * 6, 2 + i / 3 * 6, 8 + i % 3 * 6, 7 + i / 3 * 6, 1.2, i % 2 ? blue : teal);
      return;
    case 4:  // Home: a house
      p.Line(2, 11, 11, 3, 2, red), p.Line(20, 11, 11, 3, 2, red);
      p.Box(5, 10, 17, 20, 0.5, kPaper);
      p.Box(9.5, 14, 12.5, 20, 0.3, brown);
      return;
    case 5:  // Desktop: a screen on a stand
      p.Box(2, 3, 20, 15, 1.2, kDark);
      p.Box(3.5, 4.5, 18.5, 13.5, 0.5, {110, 170, 240});
      p.Box(9, 15, 13, 18, 0, kMid), p.Box(6, 18, 16, 19.5, 0.7, kMid);
      return;
    case 6:  // the root: a drive
      p.Box(2, 6, 20, 16, 2, kMid);
      p.Box(3, 7, 19, 12, 1.5, kLight);
      p.Disc(16.5, 14, 0.9, green);
      return;
    case 7: Star(p, {250, 200, 40}); return;
    case 10:  // Music: a note
      p.Disc(7, 16, 3, purple), p.Disc(16, 14, 3, purple);
      p.Line(9.6, 16, 9.6, 4, 1.4, purple), p.Line(18.6, 14, 18.6, 2, 1.4, purple), p.Line(9.6, 4, 18.6, 2, 2.4, purple);
      return;
    case 11:  // Pictures: a landscape
      p.Box(2, 4, 20, 18, 1, kPaper);
      p.Box(3, 5, 19, 17, 0.5, {150, 200, 250});
      p.Disc(15, 8.5, 2, {250, 210, 60});
      p.Line(3.5, 16, 9, 9, 2.5, green), p.Line(9, 9, 14, 16, 2.5, green);
      return;
    case 12:  // Movies: a strip of film
      p.Box(3, 3, 19, 19, 1, kDark);
      for (int i = 0; i < 4; ++i) p.Box(4, 4.5 + i * 3.8, 5.6, 6.3 + i * 3.8, 0.2, kPaper), p.Box(16.4, 4.5 + i * 3.8, 18, 6.3 + i * 3.8, 0.2, kPaper);
      p.Box(7, 4.5, 15, 17.5, 0.5, {120, 170, 230});
      return;
    case 13:  // Documents: two pages
      p.Box(7, 2, 19, 19, 1, kFold);
      p.Box(3, 4, 15, 21, 1, kPaper);
      for (int i = 0; i < 4; ++i) p.Line(5, 8 + i * 2.5, 13, 8 + i * 2.5, 0.8, blue);
      return;
    case 23:  // an application bundle
      p.Box(2, 2, 20, 20, 4, blue);
      p.Line(7, 16, 11, 6, 2, kWhite), p.Line(15, 16, 11, 6, 2, kWhite), p.Line(8.5, 12.5, 13.5, 12.5, 1.5, kWhite);
      return;
    case 41:  // the path bar's separator
      p.Line(8, 6, 14, 11, 2, kLight), p.Line(14, 11, 8, 16, 2, kLight);
      return;
    default: break;
  }
  // Files: a page with a band in the colour of its kind and a mark.
  switch (frame) {
    case 0: Page(p, blue), Wave(p, blue); break;
    case 10: Page(p, orange), Wave(p, orange); break;
    case 14:
    case 46: Page(p, brown), p.Box(9.5, 2, 12.5, 13, 0.3, brown); break;
    case 15: Page(p, red), TextLines(p, red); break;
    case 18:
    case 42:
    case 43:
    case 44:
    case 47:
    case 48:
    case 50:
    case 53:
    case 54:
    case 55:
    case 56:
    case 60: Page(p, purple), Keys(p, purple); break;
    case 20: Page(p, purple), p.Disc(9, 10, 2, purple), p.Line(10.8, 10, 10.8, 4, 1, purple); break;
    case 24: Page(p, kDark), p.Box(6.5, 4, 15.5, 12, 0.5, kDark), p.Line(8, 6, 10, 8, 0.8, green); break;
    case 25:
    case 26: Page(p, grey), TextLines(p, grey); break;
    case 28: Page(p, green), Wave(p, green); break;
    case 29: Page(p, teal), Wave(p, teal); break;
    case 30:  // a floppy disk
      p.Box(3, 2, 19, 20, 1.5, {80, 110, 190});
      p.Box(7, 2, 15, 8, 0.3, kLight);
      p.Box(6, 12, 16, 20, 0.5, kPaper);
      break;
    case 31: Page(p, kMid); break;
    case 32:
    case 33:
    case 34:
    case 35:
    case 37: Page(p, teal), Brackets(p, frame == 37 ? orange : teal); break;
    case 36: Page(p, blue), p.Ring(11, 8, 4, 1, blue), p.Line(7, 8, 15, 8, 0.7, blue); break;
    case 38:
    case 39:
    case 45:
    case 57: Page(p, kMid), Disc(p, frame == 38 ? blue : kMid); break;
    case 40:
    case 51: Page(p, green), p.Line(7, 12, 10, 7, 1.5, green), p.Line(10, 7, 14, 12, 1.5, green), p.Disc(14, 5.5, 1.3, orange); break;
    case 52:  // a model: a cube
      Page(p, orange);
      p.Box(8, 6, 14, 12, 0.3, orange), p.Box(8, 6, 14, 8, 0.3, {250, 190, 110});
      break;
    default: Page(p, kLight); break;  // generic (8) and anything else
  }
}

bool FileIconStrip(const std::string& path, int frameWidth, int frameHeight, bool mono) {
  Sheet s(frameWidth, frameHeight, kFileIconFrames);
  s.mono = mono;
  const double k = frameHeight / 22.0;
  IconPen pen{s, k, (frameWidth - 22 * k) / 2, 0};
  for (int f = 0; f < kFileIconFrames; ++f) {
    s.Frame(f);
    FileIcon(pen, f);
  }
  return s.Save(path);
}

// The big strip holds the same pictures shifted down by one frame: the file
// preview shows frame type - 1 (and 0 for type 0, 1 for a folder, 30 for a
// name without extension).
bool BigFileIconStrip(const std::string& path) {
  Sheet s(128, 128, kFileIconFrames);
  IconPen pen{s, 128 / 22.0, 0, 0};
  for (int f = 0; f < kFileIconFrames; ++f) {
    s.Frame(f);
    FileIcon(pen, f == 0 ? 0 : f == 1 ? 1 : f == 30 ? 8 : f + 1);
  }
  return s.Save(path);
}

}  // namespace

bool MakeInterfaceImages(const std::string& folder) {
  return InfoMini(folder + "info-mini.png") && Pedal(folder + "pedal.png") && FxRouting(folder + "fxrouting.png") &&
         Knob(folder + "knob.png") && Slider(folder + "slider.png") && FaderThumb(folder + "faderthumb.png") &&
         Tile(folder + "tile.png") && Icons(folder) && IconStrip(folder + "icons16.png") &&
         EditLoop(folder + "editloop.png") && RemoveBox(folder + "remove.png") && FileIconStrip(folder + "fileicons.png", 28, 22, false) &&
         FileIconStrip(folder + "fileicons-mono.png", 28, 22, true) && BigFileIconStrip(folder + "fileicons-big.png");
}
