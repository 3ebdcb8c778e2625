// BMP files: uncompressed 24-bit, 32-bit and 8-bit paletted images with a
// Windows info header (40 bytes or longer), bottom-up or top-down.
#include <cstring>

#include "platform/image/pixmap_codecs.h"

namespace {

constexpr size_t kFileHeaderSize = 14, kInfoHeaderSize = 40;
enum Compression { kUncompressed = 0, kBitFields = 3 };

// How the fourth byte of a 32-bit pixel is taken.
enum class AlphaMode {
  kAlpha,         // as alpha
  kOpaque,        // unused: every pixel opaque
  kUnlessAllZero  // alpha, unless no pixel sets it (writers that leave the byte reserved)
};

// 32-bit bit fields are read only in the plain byte layout, B G R and A.
bool ReadBitFields(const uint8_t* data, size_t size, size_t infoSize, AlphaMode& alpha) {
  // The colour masks follow a 40-byte header, at the place where longer
  // headers hold them; only headers of 56 bytes or more add an alpha mask.
  size_t at = kFileHeaderSize + kInfoHeaderSize;
  if (at + 12 > size) return false;
  uint32_t alphaMask = infoSize >= 56 ? Get32(data + at + 12) : 0;
  alpha = alphaMask ? AlphaMode::kAlpha : AlphaMode::kOpaque;
  return Get32(data + at) == 0x00FF0000 && Get32(data + at + 4) == 0x0000FF00 &&
         Get32(data + at + 8) == 0x000000FF && (alphaMask == 0 || alphaMask == 0xFF000000);
}

}  // namespace

PixmapPtr LoadPixmapBMP(const uint8_t* data, size_t size) {
  if (size < kFileHeaderSize + kInfoHeaderSize) return nullptr;
  const uint8_t* info = data + kFileHeaderSize;
  size_t pixelOffset = Get32(data + 10), infoSize = Get32(info);
  if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) return nullptr;
  int64_t width = int32_t(Get32(info + 4)), height = int32_t(Get32(info + 8));
  int bits = Get16(info + 14);
  uint32_t compression = Get32(info + 16), colourCount = Get32(info + 32);
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (width < 1 || height < 1 || width > kMaxPixmapSide || height > kMaxPixmapSide) return nullptr;

  AlphaMode alpha = AlphaMode::kUnlessAllZero;
  bool plain = compression == kUncompressed ||
               (compression == kBitFields && bits == 32 && ReadBitFields(data, size, infoSize, alpha));
  if (!plain || (bits != 8 && bits != 24 && bits != 32)) return nullptr;

  // 8-bit pixels index B G R x entries right after the info header.
  uint8_t palette[256][3];
  size_t paletteSize = 0;
  if (bits == 8) {
    paletteSize = colourCount ? colourCount : 256;
    size_t at = kFileHeaderSize + infoSize;
    if (paletteSize > 256 || at + paletteSize * 4 > size) return nullptr;
    for (size_t i = 0; i < paletteSize; i++) {
      const uint8_t* p = data + at + i * 4;
      palette[i][0] = p[2], palette[i][1] = p[1], palette[i][2] = p[0];
    }
  }

  // Rows are padded to four bytes; the last one need not be.
  size_t srcBpp = size_t(bits / 8), stride = (size_t(width) * srcBpp + 3) & ~size_t(3);
  size_t needed = stride * size_t(height - 1) + size_t(width) * srcBpp;
  if (pixelOffset > size || needed > size - pixelOffset) return nullptr;
  PixmapPtr out = NewPixmap(int(width), int(height), bits == 32 ? PixelFormat::RGBA8 : PixelFormat::RGB8);
  if (!out) return nullptr;

  bool anyAlpha = false;
  for (int r = 0; r < out->height; r++) {
    const uint8_t* in = data + pixelOffset + size_t(r) * stride;
    uint8_t* o = out->Row(topDown ? r : out->height - 1 - r);
    if (bits == 8) {
      for (int x = 0; x < out->width; x++, o += 3) {
        if (in[x] >= paletteSize) return nullptr;
        std::memcpy(o, palette[in[x]], 3);
      }
      continue;
    }
    for (int x = 0; x < out->width; x++, in += srcBpp, o += srcBpp) {
      o[0] = in[2], o[1] = in[1], o[2] = in[0];
      if (bits == 32) {
        o[3] = alpha == AlphaMode::kOpaque ? 255 : in[3];
        anyAlpha |= in[3] != 0;
      }
    }
  }
  if (bits == 32 && alpha == AlphaMode::kUnlessAllZero && !anyAlpha) {
    for (size_t i = 3; i < out->pixels.size(); i += 4) out->pixels[i] = 255;
  }
  return out;
}
