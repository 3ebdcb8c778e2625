// Windows cursor files: an icon directory whose first entry carries the hot
// spot, pointing at a PNG or at a device-independent bitmap with its mask.
#include <cstring>

#include "platform/input/cursor.h"
#include "platform/system/file_limits.h"
#include "platform/system/stream.h"

namespace {

constexpr int kMaxSide = 256;  // the directory stores sides in one byte

uint32_t Word32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Word16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Bitmap rows are padded to 4 bytes and stored bottom row first; the image
// height counts the colour rows and the mask rows together.
PixmapPtr DecodeBitmap(const uint8_t* data, size_t size) {
  if (size < 40) return nullptr;
  uint32_t headerSize = Word32(data);
  int32_t width = int32_t(Word32(data + 4));
  int32_t height = int32_t(Word32(data + 8)) / 2;
  int bits = Word16(data + 14);
  uint32_t compression = Word32(data + 16);
  uint32_t coloursUsed = Word32(data + 32);
  if (headerSize < 40 || headerSize > size || compression != 0) return nullptr;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;

  size_t paletteCount = 0;
  if (bits <= 8) paletteCount = coloursUsed ? coloursUsed : (1u << bits);
  if (paletteCount > 256) return nullptr;
  size_t paletteAt = headerSize;
  size_t colourAt = paletteAt + paletteCount * 4;
  size_t colourPitch = (size_t(width) * bits + 31) / 32 * 4;
  size_t maskAt = colourAt + colourPitch * height;
  size_t maskPitch = (size_t(width) + 31) / 32 * 4;
  if (maskAt > size) return nullptr;
  bool hasMask = maskAt + maskPitch * height <= size;
  const uint8_t* palette = data + paletteAt;

  auto pixmap = std::make_shared<TPixmap>(width, height, PixelFormat::RGBA8);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = data + colourAt + colourPitch * (height - 1 - y);
    uint8_t* dst = pixmap->Row(y);
    for (int x = 0; x < width; ++x, dst += 4) {
      uint8_t b, g, r, a = 255;
      if (bits >= 24) {
        const uint8_t* p = src + size_t(x) * (bits / 8);
        b = p[0], g = p[1], r = p[2];
        if (bits == 32) a = p[3], anyAlpha = anyAlpha || a != 0;
      } else {
        int perByte = 8 / bits;
        int shift = (perByte - 1 - x % perByte) * bits;
        size_t index = (src[x / perByte] >> shift) & ((1 << bits) - 1);
        if (index >= paletteCount) index = 0;
        b = palette[index * 4], g = palette[index * 4 + 1], r = palette[index * 4 + 2];
      }
      dst[0] = r, dst[1] = g, dst[2] = b, dst[3] = a;
    }
  }
  // Without an alpha channel of its own the image is cut out by its mask.
  if (bits == 32 && anyAlpha) return pixmap;
  if (!hasMask) return pixmap;
  for (int y = 0; y < height; ++y) {
    const uint8_t* mask = data + maskAt + maskPitch * (height - 1 - y);
    uint8_t* dst = pixmap->Row(y);
    for (int x = 0; x < width; ++x) {
      bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
      dst[x * 4 + 3] = transparent ? 0 : 255;
    }
  }
  return pixmap;
}

}  // namespace

bool ReadCursorFile(const std::string& path, TCursorFile& out) {
  out = TCursorFile{};
  auto stream = TReadStream::Open(path, file_limit::kImage);
  if (!stream) return false;
  const uint8_t* data = stream->Data();
  size_t size = size_t(stream->Size());
  if (size >= 14) {
    out.hasHotSpot = true;
    out.hotX = Word16(data + 10);
    out.hotY = Word16(data + 12);
  }
  if (size < 22 || Word16(data + 4) < 1) return true;
  uint32_t length = Word32(data + 14);
  uint32_t offset = Word32(data + 18);
  if (offset >= size || length > size - offset) return true;
  const uint8_t* image = data + offset;
  static const uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
  if (length >= 4 && std::memcmp(image, kPng, 4) == 0) {
    out.image = LoadPixmap(image, length);
  } else {
    out.image = DecodeBitmap(image, length);
  }
  return true;
}
