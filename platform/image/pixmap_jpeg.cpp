// JPEG files through libjpeg: read from memory into RGB8, or I8 for
// greyscale; written from RGB8 or I8.
#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include "platform/image/pixmap_codecs.h"
#include "platform/system/files.h"

namespace {

// libjpeg's default error handler exits the program; ours jumps back to the
// reader, which fails the load.
struct ErrorTrap {
  jpeg_error_mgr manager;  // first, so the library's pointer to it is ours too
  jmp_buf jump;
};

void OnError(j_common_ptr info) { longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

// A warning means corrupt or missing data (a cut file gets a made-up end and
// grey rows): the image is not what the file held, so it fails as well.
// Trace messages (level 0 and up) are dropped unprinted.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0) OnError(info);
}

// Runs in a frame of its own that creates no C++ objects, so that the
// longjmp skips no destructor; what it fills is the caller's.
bool Decode(jpeg_decompress_struct& jpeg, ErrorTrap& trap, const uint8_t* data, size_t size,
            PixmapPtr& out) {
  if (setjmp(trap.jump)) return false;
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, data, static_cast<unsigned long>(size));
  jpeg_read_header(&jpeg, TRUE);
  bool grey = jpeg.jpeg_color_space == JCS_GRAYSCALE;
  jpeg.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  out = NewPixmap(int(jpeg.image_width), int(jpeg.image_height), grey ? PixelFormat::I8 : PixelFormat::RGB8);
  if (!out) return false;
  jpeg_start_decompress(&jpeg);
  if (int(jpeg.output_width) != out->width || int(jpeg.output_height) != out->height ||
      jpeg.output_components != BytesPerPixel(out->format))
    return false;
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = out->Row(int(jpeg.output_scanline));
    if (jpeg_read_scanlines(&jpeg, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(&jpeg);
  return true;
}

// Writes the rows of an RGB8 or I8 pixmap; a frame of its own like Decode.
// The file goes into a buffer of libjpeg's (the caller frees it, however
// far the encoding got).
bool Encode(jpeg_compress_struct& jpeg, ErrorTrap& trap, const TPixmap& pixmap, int quality,
            unsigned char** file, unsigned long* size) {
  if (setjmp(trap.jump)) return false;
  jpeg_create_compress(&jpeg);
  jpeg_mem_dest(&jpeg, file, size);
  jpeg.image_width = JDIMENSION(pixmap.width);
  jpeg.image_height = JDIMENSION(pixmap.height);
  const bool grey = pixmap.format == PixelFormat::I8;
  jpeg.input_components = grey ? 1 : 3;
  jpeg.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;  // full colour detail
  jpeg_start_compress(&jpeg, TRUE);
  while (jpeg.next_scanline < jpeg.image_height) {
    // libjpeg takes non-const rows for writing but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(pixmap.Row(int(jpeg.next_scanline)));
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  return true;
}

}  // namespace

bool SavePixmapJPEG(const TPixmap& pixmap, const std::string& path, int quality) {
  if (!PixmapIsWhole(pixmap) || pixmap.width < 1 || pixmap.height < 1 ||
      pixmap.width > kMaxPixmapSide || pixmap.height > kMaxPixmapSide)
    return false;
  PixmapPtr converted;
  const TPixmap* source = &pixmap;
  if (pixmap.format != PixelFormat::RGB8 && pixmap.format != PixelFormat::I8) {
    converted = ConvertPixmap(pixmap, PixelFormat::RGB8);
    if (!converted) return false;
    source = converted.get();
  }
  jpeg_compress_struct jpeg{};
  ErrorTrap trap;
  jpeg.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = OnError;
  unsigned char* file = nullptr;
  unsigned long size = 0;
  bool ok = Encode(jpeg, trap, *source, std::clamp(quality, 1, 100), &file, &size);
  jpeg_destroy_compress(&jpeg);
  // Saved whole or not at all: a failed save leaves the old image as it was.
  ok = ok && SaveFile(path, {SavedBytes(file, size)});
  std::free(file);
  return ok;
}

PixmapPtr LoadPixmapJPEG(const uint8_t* data, size_t size) {
  jpeg_decompress_struct jpeg{};  // zeroed, so destroying is safe however far creation got
  ErrorTrap trap;
  jpeg.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = OnError;
  trap.manager.emit_message = OnMessage;
  PixmapPtr out;
  bool ok = Decode(jpeg, trap, data, size, out);
  jpeg_destroy_decompress(&jpeg);
  return ok ? out : nullptr;
}
