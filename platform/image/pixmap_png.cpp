// PNG files through libpng: read from memory into the pixmap format that keeps
// the file's channels, and written from any pixmap through memory.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/system/files.h"

#include "platform/image/pixmap_codecs.h"

namespace {

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* in = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > in->size - in->pos) png_error(png, "file cut short");
  std::memcpy(out, in->data + in->pos, count);
  in->pos += count;
}

// The encoded file collects in memory and is saved whole after.
void WriteToMemory(png_structp png, png_bytep data, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  try {
    out->insert(out->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}
void FlushMemory(png_structp) {}

// libpng would print to stderr; a failed load or save tells by its result.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The pixmap format for the channels libpng delivers after the transforms.
bool FormatOf(int channels, PixelFormat& format) {
  switch (channels) {
    case 1: format = PixelFormat::I8; return true;
    case 3: format = PixelFormat::RGB8; return true;
    case 4: format = PixelFormat::RGBA8; return true;
  }
  return false;
}

// Decode and Write run in frames of their own that create no C++ objects, so
// that libpng's longjmp skips no destructor; what they fill is the caller's.
bool Decode(png_structp png, png_infop info, MemoryReader& reader, PixmapPtr& out,
            std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_set_user_limits(png, kMaxPixmapSide, kMaxPixmapSide);
  png_read_info(png, info);
  int type = png_get_color_type(png, info);
  bool transparency = png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  // Grey with alpha has no pixmap format of its own.
  if (!(type & PNG_COLOR_MASK_COLOR) && ((type & PNG_COLOR_MASK_ALPHA) || transparency))
    png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  PixelFormat format;
  if (!FormatOf(png_get_channels(png, info), format)) return false;
  out = NewPixmap(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)), format);
  if (!out || png_get_rowbytes(png, info) != size_t(out->pitch)) return false;
  rows.resize(size_t(out->height));
  for (int y = 0; y < out->height; y++) rows[size_t(y)] = out->Row(y);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);  // a file cut after its pixels still fails
  return true;
}

bool Write(png_structp png, png_infop info, std::vector<uint8_t>& file, const TPixmap& pixmap, int type,
           png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &file, WriteToMemory, FlushMemory);
  png_set_IHDR(png, info, png_uint_32(pixmap.width), png_uint_32(pixmap.height), 8, type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

int ColorTypeOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::A8: return PNG_COLOR_TYPE_GRAY_ALPHA;
    case PixelFormat::I8: return PNG_COLOR_TYPE_GRAY;
    case PixelFormat::RGB8: return PNG_COLOR_TYPE_RGB;
    case PixelFormat::RGBA8: break;
  }
  return PNG_COLOR_TYPE_RGBA;
}

}  // namespace

PixmapPtr LoadPixmapPNG(const uint8_t* data, size_t size) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{data, size, 0};
  PixmapPtr out;
  std::vector<png_bytep> rows;
  bool ok = info && Decode(png, info, reader, out, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok ? out : nullptr;
}

bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path) {
  if (!PixmapIsWhole(pixmap) || pixmap.width < 1 || pixmap.height < 1 ||
      pixmap.width > kMaxPixmapSide || pixmap.height > kMaxPixmapSide)
    return false;
  // PNG has no alpha-only type: alpha is written as white with that alpha,
  // the colour ReadPixel gives it.
  std::vector<uint8_t> whiteAlpha;
  std::vector<png_bytep> rows(size_t(pixmap.height));
  if (pixmap.format == PixelFormat::A8) {
    size_t rowBytes = size_t(pixmap.width) * 2;
    whiteAlpha.resize(rowBytes * size_t(pixmap.height));
    for (int y = 0; y < pixmap.height; y++) {
      uint8_t* out = &whiteAlpha[rowBytes * size_t(y)];
      const uint8_t* in = pixmap.Row(y);
      for (int x = 0; x < pixmap.width; x++) out[2 * x] = 255, out[2 * x + 1] = in[x];
      rows[size_t(y)] = out;
    }
  } else {
    // libpng takes non-const rows for writing but only reads them.
    for (int y = 0; y < pixmap.height; y++) rows[size_t(y)] = const_cast<png_bytep>(pixmap.Row(y));
  }

  std::vector<uint8_t> file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && Write(png, info, file, pixmap, ColorTypeOf(pixmap.format), rows.data());
  png_destroy_write_struct(&png, &info);
  // Saved whole or not at all: a failed save leaves the old image as it was.
  return ok && SaveFile(path, {SavedBytes(file.data(), file.size())});
}
