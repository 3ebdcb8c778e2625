// TGA files: true colour (24 and 32-bit), greyscale (8-bit) and colour-mapped
// 8-bit images with a 24 or 32-bit map, uncompressed or run-length encoded.
// Rows run bottom-up unless the descriptor's origin bit says top-down.
#include <cstring>

#include "platform/image/pixmap_codecs.h"

namespace {

enum ImageType { kMapped = 1, kTrueColour = 2, kGrey = 3, kRunLength = 8 };
constexpr size_t kHeaderSize = 18;

struct Header {
  int idLength, mapType, imageType, mapFirst, mapLength, mapEntryBits;
  int width, height, depth, descriptor;
};

Header ReadHeader(const uint8_t* p) {
  return {p[0],         p[1],          p[2] & ~kRunLength, Get16(p + 3), Get16(p + 5), p[7],
          Get16(p + 12), Get16(p + 14), p[16],              p[17]};
}

// A colour map turned into RGB(A) order, with the indices it covers.
struct Palette {
  uint8_t colours[256][4];
  bool valid[256];
};

// The pixel format of a supported image, false for anything else.
bool FormatOf(const Header& h, PixelFormat& format) {
  switch (h.imageType) {
    case kTrueColour:
      format = h.depth == 32 ? PixelFormat::RGBA8 : PixelFormat::RGB8;
      return h.depth == 24 || h.depth == 32;
    case kGrey:
      format = PixelFormat::I8;
      return h.depth == 8;
    case kMapped:
      format = h.mapEntryBits == 32 ? PixelFormat::RGBA8 : PixelFormat::RGB8;
      return h.mapType == 1 && h.depth == 8 && (h.mapEntryBits == 24 || h.mapEntryBits == 32);
  }
  return false;
}

void ReadPalette(const Header& h, const uint8_t* map, Palette& palette) {
  int entryBytes = h.mapEntryBits / 8;
  for (int i = 0; i < 256; i++) {
    int entry = i - h.mapFirst;
    palette.valid[i] = entry >= 0 && entry < h.mapLength;
    if (!palette.valid[i]) continue;
    const uint8_t* p = map + size_t(entry) * entryBytes;
    palette.colours[i][0] = p[2], palette.colours[i][1] = p[1], palette.colours[i][2] = p[0];
    palette.colours[i][3] = entryBytes == 4 ? p[3] : 255;
  }
}

// Expands packets into count pixels of bpp bytes; false when the data ends
// first or a packet runs past the image.
bool ExpandRunLength(const uint8_t* in, size_t size, size_t bpp, size_t count,
                     std::vector<uint8_t>& out) {
  out.resize(count * bpp);
  size_t pos = 0;
  for (size_t done = 0; done < count;) {
    if (pos >= size) return false;
    uint8_t packet = in[pos++];
    size_t run = (packet & 0x7F) + 1u;
    size_t bytes = (packet & 0x80) ? bpp : run * bpp;
    if (run > count - done || bytes > size - pos) return false;
    uint8_t* dst = &out[done * bpp];
    if (packet & 0x80) {
      for (size_t i = 0; i < run; i++) std::memcpy(dst + i * bpp, in + pos, bpp);
    } else {
      std::memcpy(dst, in + pos, bytes);
    }
    pos += bytes;
    done += run;
  }
  return true;
}

// Pixels in file order into the pixmap's rows: BGR(A) to RGB(A), map indices
// looked up. False on an index outside the map.
bool StorePixels(const uint8_t* src, const Header& h, const Palette* palette, TPixmap& out) {
  int srcBpp = h.depth / 8, outBpp = BytesPerPixel(out.format);
  bool topDown = h.descriptor & 0x20;
  for (int r = 0; r < h.height; r++) {
    const uint8_t* in = src + size_t(r) * h.width * srcBpp;
    uint8_t* o = out.Row(topDown ? r : h.height - 1 - r);
    if (palette) {
      for (int x = 0; x < h.width; x++, o += outBpp) {
        if (!palette->valid[in[x]]) return false;
        std::memcpy(o, palette->colours[in[x]], size_t(outBpp));
      }
    } else if (outBpp == 1) {
      std::memcpy(o, in, size_t(h.width));
    } else {
      for (int x = 0; x < h.width; x++, in += srcBpp, o += outBpp) {
        o[0] = in[2], o[1] = in[1], o[2] = in[0];
        if (outBpp == 4) o[3] = in[3];
      }
    }
  }
  return true;
}

}  // namespace

PixmapPtr LoadPixmapTGA(const uint8_t* data, size_t size) {
  if (size < kHeaderSize) return nullptr;
  Header h = ReadHeader(data);
  PixelFormat format;
  if (h.mapType > 1 || !FormatOf(h, format)) return nullptr;

  size_t mapOffset = kHeaderSize + size_t(h.idLength);
  size_t mapBytes = h.mapType ? size_t(h.mapLength) * size_t((h.mapEntryBits + 7) / 8) : 0;
  if (mapOffset + mapBytes > size) return nullptr;
  size_t pixelOffset = mapOffset + mapBytes, remaining = size - pixelOffset;
  size_t bpp = size_t(h.depth / 8), count = size_t(h.width) * size_t(h.height);
  bool runLength = data[2] & kRunLength;
  // Refuse before allocating: raw pixels must all be there, and each packet
  // (one byte and at least one pixel) covers at most 128 pixels.
  if (runLength ? (count + 127) / 128 > remaining / (1 + bpp) : count * bpp > remaining) return nullptr;
  PixmapPtr out = NewPixmap(h.width, h.height, format);
  if (!out) return nullptr;

  Palette palette;
  if (h.imageType == kMapped) ReadPalette(h, data + mapOffset, palette);
  std::vector<uint8_t> expanded;
  const uint8_t* src = data + pixelOffset;
  if (runLength) {
    if (!ExpandRunLength(src, remaining, bpp, count, expanded)) return nullptr;
    src = expanded.data();
  }
  return StorePixels(src, h, h.imageType == kMapped ? &palette : nullptr, *out) ? out : nullptr;
}
