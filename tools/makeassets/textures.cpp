// The cursor, the map's texture atlas and the particle sprite sheet, drawn
// by code so that every build makes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>


#include "platform/image/pixmap.h"
#include "tools/makeassets/makeassets.h"

namespace {

// The arrow, with its tip in the top left cell: B black, W white.
const char* const kArrow[] = {
    "B",          "BB",          "BWB",         "BWWB",        "BWWWB",      "BWWWWB",     "BWWWWWB",
    "BWWWWWWB",   "BWWWWWWWB",   "BWWWWWWWWB",  "BWWWWWWWWWB", "BWWWWWWBBBBB", "BWWWBWWB",  "BWWBBWWB",
    "BWB..BWWB",  "BB...BWWB",   "B.....BWWB",  "......BWWB",  ".......BB",
};

bool Cursor(const std::string& path) {
  TPixmap p(32, 32, PixelFormat::RGBA8);
  int y = kCursorHotY;
  for (const char* row : kArrow) {
    for (int x = 0; row[x]; ++x) {
      if (row[x] == 'B') p.WritePixel(kCursorHotX + x, y, 0xFF000000u);
      if (row[x] == 'W') p.WritePixel(kCursorHotX + x, y, 0xFFFFFFFFu);
    }
    ++y;
  }
  return SavePixmapPNG(p, path);
}

uint32_t Argb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// 42 x 27 cells of 16 pixels, as the map shader expects: each cell a toy
// tile of its own colour and motif.
bool Atlas(const std::string& path) {
  constexpr int kCell = 16, kCols = 42, kRows = 27;
  TPixmap p(kCols * kCell, kRows * kCell, PixelFormat::RGBA8);
  for (int cy = 0; cy < kRows; ++cy)
    for (int cx = 0; cx < kCols; ++cx) {
      int index = cy * kCols + cx;
      double hue = std::fmod(index * 0.618034, 1.0) * 6.0;
      auto channel = [&](double offset) {
        double h = std::fmod(hue + offset, 6.0);
        double v = h < 1 ? h : h < 3 ? 1 : h < 4 ? 4 - h : 0;
        return int(110 + 130 * v);
      };
      int r = channel(0), g = channel(4), b = channel(2);
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          bool edge = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
          bool motif = false;
          switch (index % 4) {
            case 0: motif = ((x / 4) + (y / 4)) % 2 == 0; break;   // checks
            case 1: motif = (x + y) % 6 < 2; break;               // stripes
            case 2: motif = (x - 8) * (x - 8) + (y - 8) * (y - 8) < 16; break;  // dot
            default: motif = x == 8 || y == 8; break;             // cross
          }
          double shade = edge ? 0.6 : motif ? 1.0 : 0.82;
          p.WritePixel(cx * kCell + x, cy * kCell + y, Argb(int(r * shade), int(g * shade), int(b * shade)));
        }
    }
  return SavePixmapPNG(p, path);
}

// 4 x 4 sprites of 64 pixels: soft dots, rings, stars, sparks and puffs,
// white on black.
std::vector<uint8_t> ParticleSheet(int& size) {
  constexpr int kCell = 64;
  size = kCell * 4;
  std::vector<uint8_t> rgb(size_t(size) * size * 3, 0);
  for (int cell = 0; cell < 16; ++cell) {
    int ox = (cell % 4) * kCell, oy = (cell / 4) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        double dx = (x + 0.5 - kCell / 2.0) / (kCell / 2.0), dy = (y + 0.5 - kCell / 2.0) / (kCell / 2.0);
        double d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        double v = 0;
        switch (cell % 4) {
          case 0: v = std::max(0.0, 1 - d); break;                                    // soft dot
          case 1: v = std::max(0.0, 1 - std::fabs(d - 0.6) * 5); break;                // ring
          case 2: v = std::max(0.0, 1 - d / (0.45 + 0.4 * std::fabs(std::cos(2.5 * a)))); break;  // star
          default: v = std::max(0.0, 1 - d) * (0.6 + 0.4 * std::sin(9 * a + cell)); break;         // puff
        }
        v = std::pow(std::min(1.0, v * (1 + cell / 8)), 0.8);
        uint8_t* px = &rgb[(size_t(oy + y) * size + size_t(ox + x)) * 3];
        px[0] = px[1] = px[2] = uint8_t(255 * v);
      }
  }
  return rgb;
}

}  // namespace

bool MakeTextures(const std::string& folder) {
  int size = 0;
  std::vector<uint8_t> sheet = ParticleSheet(size);
  TPixmap particles(size, size, PixelFormat::RGB8);
  particles.pixels = std::move(sheet);
  return Cursor(folder + "zero.png") && Atlas(folder + "sprites.png") &&
         SavePixmapJPEG(particles, folder + "particles.jpg", 90);
}
