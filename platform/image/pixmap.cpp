// The pixmap itself, pixel conversion, and the choice of reader by content.
#include "platform/image/pixmap.h"

#include <algorithm>
#include <cstring>

#include "platform/image/pixmap_codecs.h"
#include "platform/system/file_limits.h"
#include "platform/system/stream.h"

namespace {

// Gives 0 for a value outside the enum, which PixmapIsWhole and ConvertPixmap use to refuse it.
constexpr int Bpp(PixelFormat format) {
  switch (format) {
    case PixelFormat::A8:
    case PixelFormat::I8: return 1;
    case PixelFormat::RGB8: return 3;
    case PixelFormat::RGBA8: return 4;
  }
  return 0;
}

struct Rgba {
  uint8_t r, g, b, a;
};

// Channels the format lacks are filled in: white for A8's colour, 255 for a missing alpha.
template <PixelFormat F>
inline Rgba Decode(const uint8_t* p) {
  if constexpr (F == PixelFormat::A8) return {255, 255, 255, p[0]};
  else if constexpr (F == PixelFormat::I8) return {p[0], p[0], p[0], 255};
  else if constexpr (F == PixelFormat::RGB8) return {p[0], p[1], p[2], 255};
  else return {p[0], p[1], p[2], p[3]};
}

// Rec. 601 weights out of 256: a grey stays that grey, white stays 255.
inline uint8_t Grey(Rgba c) { return uint8_t((77 * c.r + 150 * c.g + 29 * c.b) >> 8); }

template <PixelFormat F>
inline void Encode(Rgba c, uint8_t* p) {
  if constexpr (F == PixelFormat::A8) {
    p[0] = c.a;
  } else if constexpr (F == PixelFormat::I8) {
    // The weights add up to 256, so the shift cannot exceed 255: pure red gives 77 * 255 >> 8 =
    // 76.
    p[0] = Grey(c);
  } else {
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
    if constexpr (F == PixelFormat::RGBA8) p[3] = c.a;
  }
}

// One instance exists per format pair, so the format is chosen once per image, not per pixel. Rows
// are found through Row(), which lets the two pitches differ; dst must be at least as large as
// src.
template <PixelFormat S, PixelFormat D>
void ConvertRows(const TPixmap& src, TPixmap& dst) {
  for (int y = 0; y < src.height; y++) {
    const uint8_t* in = src.Row(y);
    uint8_t* out = dst.Row(y);
    for (int x = 0; x < src.width; x++, in += Bpp(S), out += Bpp(D)) Encode<D>(Decode<S>(in), out);
  }
}

using RowConverter = void (*)(const TPixmap&, TPixmap&);

// The order must follow the enum values 1 to 4, because ConvertPixmap indexes by value minus one.
template <PixelFormat S>
constexpr RowConverter kFrom[4] = {
    ConvertRows<S, PixelFormat::A8>, ConvertRows<S, PixelFormat::I8>,
    ConvertRows<S, PixelFormat::RGB8>, ConvertRows<S, PixelFormat::RGBA8>};

// Indexed by source format - 1, then destination format - 1.
constexpr const RowConverter* kConverters[4] = {
    kFrom<PixelFormat::A8>, kFrom<PixelFormat::I8>, kFrom<PixelFormat::RGB8>,
    kFrom<PixelFormat::RGBA8>};

// Chooses the format at run time, for access to single pixels.
Rgba DecodeAny(PixelFormat format, const uint8_t* p) {
  switch (format) {
    case PixelFormat::A8: return Decode<PixelFormat::A8>(p);
    case PixelFormat::I8: return Decode<PixelFormat::I8>(p);
    case PixelFormat::RGB8: return Decode<PixelFormat::RGB8>(p);
    case PixelFormat::RGBA8: return Decode<PixelFormat::RGBA8>(p);
  }
  return {0, 0, 0, 0};
}

void EncodeAny(PixelFormat format, Rgba c, uint8_t* p) {
  switch (format) {
    case PixelFormat::A8: return Encode<PixelFormat::A8>(c, p);
    case PixelFormat::I8: return Encode<PixelFormat::I8>(c, p);
    case PixelFormat::RGB8: return Encode<PixelFormat::RGB8>(c, p);
    case PixelFormat::RGBA8: return Encode<PixelFormat::RGBA8>(c, p);
  }
}

}  // namespace

int BytesPerPixel(PixelFormat format) { return Bpp(format); }

// Negative sides become 0. Members are initialised in declaration order, which pitch and pixels
// rely on, as each is computed from the ones before. The pixels start zeroed and the rows
// unpadded.
TPixmap::TPixmap(int w, int h, PixelFormat f)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      pitch(width * Bpp(f)),
      format(f),
      pixels(size_t(pitch) * height) {}

// Coordinates are not checked: x and y must lie inside the pixmap.
uint32_t TPixmap::ReadPixel(int x, int y) const {
  Rgba c = DecodeAny(format, Row(y) + size_t(x) * Bpp(format));
  return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// What the format cannot hold is lost: 0xFFFF0000 written to I8 reads back as 0xFF4C4C4C.
void TPixmap::WritePixel(int x, int y, uint32_t argb) {
  Rgba c = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
  EncodeAny(format, c, Row(y) + size_t(x) * Bpp(format));
}

PixmapPtr NewPixmap(int width, int height, PixelFormat format) {
  // The side limit also bounds memory: 16384 by 16384 in RGBA8 is 1 GiB.
  if (width < 1 || height < 1 || width > kMaxPixmapSide || height > kMaxPixmapSide) return nullptr;
  return std::make_shared<TPixmap>(width, height, format);
}

bool PixmapIsWhole(const TPixmap& pixmap) {
  int bpp = Bpp(pixmap.format);
  // The row size is compared in 64 bits so that a large width cannot overflow. A pitch wider than
  // the row is accepted, and a negative one fails because the width is not negative.
  return bpp != 0 && pixmap.width >= 0 && pixmap.height >= 0 &&
         int64_t(pixmap.pitch) >= int64_t(pixmap.width) * bpp &&
         pixmap.pixels.size() >= size_t(pixmap.pitch) * size_t(pixmap.height);
}

PixmapPtr ConvertPixmap(const TPixmap& pixmap, PixelFormat format) {
  // Passing both checks means each format is 1 to 4, which keeps the table indices below within 0
  // to 3.
  if (!PixmapIsWhole(pixmap) || Bpp(format) == 0) return nullptr;
  auto out = std::make_shared<TPixmap>(pixmap.width, pixmap.height, format);
  // RGBA8 to I8, for instance, picks kConverters[3][1]. Equal formats go through the table too and
  // give a copy without row padding.
  kConverters[int(pixmap.format) - 1][int(format) - 1](pixmap, *out);
  return out;
}

PixmapPtr LoadPixmap(const std::string& path, std::string* problem) {
  const auto stream = TReadStream::Open(path, file_limit::kImage, problem);
  // A failed Open returns at once, leaving in problem whatever it put there.
  if (!stream) return nullptr;
  // The reader works on the stream's own bytes, so the stream must live until it returns.
  PixmapPtr pixmap = LoadPixmap(stream->Data(), size_t(stream->Size()));
  if (!pixmap && problem) *problem = stream->Size() == 0 ? "empty" : "not a picture it reads";
  return pixmap;
}

PixmapPtr LoadPixmap(const uint8_t* data, size_t size) {
  static const uint8_t kPNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!data) return nullptr;
  // Each test checks the size before touching the bytes, so short input falls through.
  if (size >= 8 && std::memcmp(data, kPNG, 8) == 0) return LoadPixmapPNG(data, size);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return LoadPixmapJPEG(data, size);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return LoadPixmapBMP(data, size);
  // TGA comes last because it has no signature to match: whatever the other tests did not claim
  // ends up here, and its reader decides.
  return LoadPixmapTGA(data, size);
}
