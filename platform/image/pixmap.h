// Pixmaps: images in memory, loaded from PNG, JPEG, TGA and BMP files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class PixelFormat : uint8_t {
  A8 = 1,     // alpha only
  I8 = 2,     // intensity (grey)
  RGB8 = 3,   // red, green, blue
  RGBA8 = 4,  // red, green, blue, alpha
};

int BytesPerPixel(PixelFormat format);

class TPixmap {
 public:
  TPixmap(int width, int height, PixelFormat format);

  int width, height;
  int pitch;  // bytes from one row to the next
  PixelFormat format;
  std::vector<uint8_t> pixels;  // rows top to bottom

  uint8_t* Row(int y) { return pixels.data() + size_t(y) * pitch; }
  const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * pitch; }
  // A pixel as 0xAARRGGBB (A8 gives white with that alpha; I8 grey, opaque).
  uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, uint32_t argb);
};

using PixmapPtr = std::shared_ptr<TPixmap>;

// The format is told by the file's content. Null when the file is missing,
// of no known format, or bad or cut short. The pixmap keeps the file's
// channels: grey images give I8, colour ones RGB8, any alpha RGBA8.
// `problem`, when given, gets why not: the file's own reason (FileReadText,
// "too large" past the pictures' ceiling) or "not a picture it reads".
PixmapPtr LoadPixmap(const std::string& path, std::string* problem = nullptr);
PixmapPtr LoadPixmap(const uint8_t* data, size_t size);
// Each pixel goes through its ReadPixel colour: I8 takes the grey of a colour
// (Rec. 601 weights), A8 the alpha, so I8 and RGB8 sources give 255 there.
PixmapPtr ConvertPixmap(const TPixmap& pixmap, PixelFormat format);
// Any format; A8 is written as white with that alpha. False when the file
// cannot be written (nothing is left behind).
bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path);
// Baseline JPEG at quality 1..100 with full colour detail; formats other
// than RGB8 and I8 are written as RGB8 (alpha dropped).
bool SavePixmapJPEG(const TPixmap& pixmap, const std::string& path, int quality = 90);
