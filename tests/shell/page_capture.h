// Reading back a finished page for pictures and pixel checks.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/pixmap.h"

// The back buffer of w x h as 0xRRGGBB, rows from the top (read before the
// flip).
inline std::vector<uint32_t> ReadBackBuffer(int w, int h) {
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint32_t> frame(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
      frame[size_t(y) * size_t(w) + size_t(x)] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  return frame;
}

// Frames of w x h laid out in a grid of `columns`, saved as one PNG.
inline bool SaveFrames(const std::vector<std::vector<uint32_t>>& frames, int w, int h, int columns,
                       const std::string& path) {
  const int rows = (int(frames.size()) + columns - 1) / columns;
  TPixmap shot(w * columns, h * rows, PixelFormat::RGB8);
  for (size_t i = 0; i < frames.size(); ++i) {
    const int ox = int(i) % columns * w, oy = int(i) / columns * h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) shot.WritePixel(ox + x, oy + y, 0xFF000000u | frames[i][size_t(y) * size_t(w) + size_t(x)]);
  }
  return SavePixmapPNG(shot, path);
}
