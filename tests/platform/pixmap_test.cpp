/*
 * Checks that pictures survive loading, converting and saving. Small pixmaps from Pattern are
 * turned into PNG, JPEG, TGA and BMP bytes, partly by hand-written builders and partly by libpng,
 * libjpeg or the save functions under test. FormatCases pairs each such file with the pixmap it
 * must load as, and the loading tests run over that one table: whole, cut short and randomly
 * damaged. Further tests corrupt single header fields, probe the size limit, and check conversions
 * and saves, including saves made to fail.
 */
#include "platform/image/pixmap.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "save_watch.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends little-endian values to a byte vector. Each call returns the builder, so a header reads
// as one chain in file order. U8 keeps the low eight bits, which lets callers pass unmasked
// shifts: U32(0x12345678) appends 78 56 34 12.
struct Builder {
  Bytes b;
  Builder& U8(int v) { return b.push_back(uint8_t(v)), *this; }
  Builder& U16(int v) { return U8(v).U8(v >> 8); }
  Builder& U32(uint32_t v) { return U16(int(v & 0xffff)).U16(int(v >> 16)); }
};

// The folder is obtained on the first call and shared by all later ones, so tests must not reuse a
// name while its file still matters. The name is joined without a separator, and an empty name
// gives the folder itself.
std::string TempPath(const std::string& name) {
  static const std::string dir = TestTempDir();
  return dir + name;
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this function, and the
// calling test carries on.
void WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  // An empty vector may hand out a null data pointer, so nothing is written for it and the file
  // stays empty.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A file that can't be opened and an empty one both give an empty result. SaveFailsCleanly relies
// on this to accept a save that left no file.
Bytes ReadFile(const std::string& path) {
  Bytes bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    // The int keeps a 0xFF byte, read as 255, distinct from EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
    std::fclose(f);
  }
  return bytes;
}

// 5 x 3: odd width for row padding, not square, every row different so a
// flip shows; the first row is one colour so run-length files hold runs.
TPixmap Pattern(PixelFormat format) {
  TPixmap p(5, 3, format);
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 5; x++) {
      // Each channel stays within a byte over the whole 5 x 3 area, so the shifts below can't
      // spill into a neighbour. At x 4, y 2 the values are a 135, r 167, g 131, b 30.
      uint32_t a = 255 - 20 * (x + y), r = 40 * x + 7, g = 60 * y + 11, b = 250 - 30 * x - 50 * y;
      p.WritePixel(x, y, y == 0 ? 0xC0804020 : a << 24 | r << 16 | g << 8 | b);
    }
  return p;
}

// The distinct colours of a pixmap, for the paletted writers.
std::vector<uint32_t> Colours(const TPixmap& p) {
  // Colours are listed in order of first appearance, row by row, and that order is the palette
  // order the writers store. For Pattern in RGB8 or RGBA8 this gives 11 entries: one for the first
  // row and ten for the rest.
  std::vector<uint32_t> colours;
  for (int y = 0; y < p.height; y++)
    for (int x = 0; x < p.width; x++)
      if (std::find(colours.begin(), colours.end(), p.ReadPixel(x, y)) == colours.end())
        colours.push_back(p.ReadPixel(x, y));
  return colours;
}

// The colour must be in the list. For one that isn't, the result is the list's size, an index just
// past the palette.
int IndexOf(const std::vector<uint32_t>& colours, uint32_t c) {
  return int(std::find(colours.begin(), colours.end(), c) - colours.begin());
}

// ---- TGA and BMP byte builders -----------------------------------------------

// Run-length packets over the pixel stream (runs cross rows, as writers do).
void PutRunLength(Builder& out, const std::vector<Bytes>& pixels) {
  for (size_t i = 0; i < pixels.size();) {
    // A packet covers at most 128 pixels, because its header keeps the count less one in seven
    // bits.
    size_t n = 1;
    while (i + n < pixels.size() && n < 128 && pixels[i + n] == pixels[i]) n++;
    if (n > 1) {
      // The high bit marks a run, followed by one pixel to repeat: five equal pixels give 0x84 and
      // that pixel. C++17 evaluates the object before the arguments, so end() is taken after the
      // header byte has been pushed.
      out.U8(0x80 | int(n - 1)).b.insert(out.b.end(), pixels[i].begin(), pixels[i].end());
    } else {
      while (i + n < pixels.size() && n < 128 && pixels[i + n] != pixels[i + n - 1]) n++;
      // A literal packet stops at the first pixel equal to its predecessor, so it takes the first
      // pixel of the coming run with it. A B B B becomes the literal A B and then a run of two B.
      out.U8(int(n - 1));
      for (size_t k = i; k < i + n; k++) out.b.insert(out.b.end(), pixels[k].begin(), pixels[k].end());
    }
    i += n;
  }
}

// type 1 colour-mapped (mapBits 24/32), 2 true colour (RGB8 24-bit, RGBA8 32-bit), 3 grey.
Bytes Tga(const TPixmap& p, int type, bool runLength, bool topDown, int mapBits = 24) {
  std::vector<uint32_t> map = type == 1 ? Colours(p) : std::vector<uint32_t>{};
  int depth = type == 2 ? BytesPerPixel(p.format) * 8 : 8;
  Builder out;
  // Run-length coding adds 8 to the type, making 1, 2 and 3 into 9, 10 and 11. The fields through
  // the descriptor byte make up the 18-byte header, and BadFilesLoadAsNull patches them by offset,
  // so their order and widths must stay.
  out.U8(0).U8(type == 1).U8(type | (runLength ? 8 : 0));
  out.U16(0).U16(int(map.size())).U8(type == 1 ? mapBits : 0);
  out.U16(0).U16(0).U16(p.width).U16(p.height).U8(depth).U8(topDown ? 0x20 : 0);
  for (uint32_t c : map) {
    // Map entries and pixels are stored blue first, which is the low byte of the ARGB value.
    out.U8(int(c)).U8(int(c >> 8)).U8(int(c >> 16));
    if (mapBits == 32) out.U8(int(c >> 24));
  }
  std::vector<Bytes> pixels;
  for (int r = 0; r < p.height; r++) {
    // Rows are stored from the bottom up unless bit 0x20 of the descriptor says otherwise. With
    // three rows, the first one written is then y 2.
    int y = topDown ? r : p.height - 1 - r;
    for (int x = 0; x < p.width; x++) {
      uint32_t c = p.ReadPixel(x, y);
      // A mapped pixel is written as one byte, so the map may hold at most 256 colours.
      if (type == 1) pixels.push_back({uint8_t(IndexOf(map, c))});
      else if (type == 3) pixels.push_back({p.Row(y)[x]});
      else if (depth == 24) pixels.push_back({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
      else pixels.push_back({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)});
    }
  }
  if (runLength) PutRunLength(out, pixels);
  else for (auto& px : pixels) out.b.insert(out.b.end(), px.begin(), px.end());
  return out.b;
}

// bits 8 (paletted), 24 or 32; alpha false writes 0 in the fourth byte.
Bytes Bmp(const TPixmap& p, int bits, bool topDown, bool alpha = true) {
  std::vector<uint32_t> palette = bits == 8 ? Colours(p) : std::vector<uint32_t>{};
  // BMP rows are padded to a multiple of four bytes. Five pixels take 15 bytes at 24 bits and are
  // padded to 16; at 8 bits they take 5 and are padded to 8.
  int stride = (p.width * bits / 8 + 3) & ~3;
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Four bytes per palette
  // entry follow, so 11 colours put the pixels at offset 98.
  int offset = 54 + int(palette.size()) * 4;
  Builder out;
  out.U8('B').U8('M').U32(uint32_t(offset + stride * p.height)).U32(0).U32(uint32_t(offset));
  // A negative height marks rows stored from the top down. It is written as its two's complement:
  // -3 becomes FD FF FF FF.
  out.U32(40).U32(uint32_t(p.width)).U32(uint32_t(topDown ? -p.height : p.height)).U16(1).U16(bits);
  out.U32(0).U32(0).U32(0).U32(0).U32(uint32_t(palette.size())).U32(0);
  for (uint32_t c : palette) out.U32(c & 0xffffff);
  for (int r = 0; r < p.height; r++) {
    int y = topDown ? r : p.height - 1 - r;
    size_t start = out.b.size();
    for (int x = 0; x < p.width; x++) {
      uint32_t c = p.ReadPixel(x, y);
      if (bits == 8) out.U8(IndexOf(palette, c));
      else out.U8(int(c)).U8(int(c >> 8)).U8(int(c >> 16));
      if (bits == 32) out.U8(alpha ? int(c >> 24) : 0);
    }
    // Growing the vector fills the row padding with zeros.
    out.b.resize(start + size_t(stride));
  }
  return out.b;
}

// ---- PNG and JPEG through the libraries --------------------------------------

void AppendToBytes(png_structp png, png_bytep data, size_t n) {
  // libpng hands over the file in pieces and calls this for each one. The pointer is the vector
  // given to png_set_write_fn, which must live until png_write_end returns.
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// samples: one byte a sample (two, big-endian, at depth 16); libpng packs
// smaller depths.
Bytes EncodePng(int w, int h, int depth, int type, bool interlace, Bytes samples,
                const std::vector<png_color>& palette = {}, const Bytes& alphas = {}) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToBytes, nullptr);
  png_set_IHDR(png, info, w, h, depth, type, interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  png_write_info(png, info);
  // With packing on, libpng accepts one byte per sample and squeezes them itself: at depth 2 a row
  // of five samples takes two bytes in the image data.
  if (depth < 8) png_set_packing(png);
  std::vector<png_bytep> rows;
  // The row length comes from the sample count, so samples must hold exactly h equal rows: at
  // depth 16 the 30 bytes of a 5 x 3 image give 10 a row.
  size_t rowBytes = samples.size() / size_t(h);
  for (int y = 0; y < h; y++) rows.push_back(&samples[rowBytes * size_t(y)]);
  // png_write_image takes the whole image at once and makes the Adam7 passes itself, so interlaced
  // files need no separate loop.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Takes I8 or RGB8 pixmaps only, as the component count has to agree with the colour space: one
// for grey, three for RGB.
Bytes EncodeJpeg(const TPixmap& p) {
  jpeg_compress_struct jpeg;
  jpeg_error_mgr err;
  jpeg.err = jpeg_std_error(&err);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = JDIMENSION(p.width), jpeg.image_height = JDIMENSION(p.height);
  jpeg.input_components = BytesPerPixel(p.format);
  jpeg.in_color_space = p.format == PixelFormat::I8 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. The quality and sampling
  // changes come after, or they would be overwritten.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 100, TRUE);
  jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;  // no chroma blur
  jpeg_start_compress(&jpeg, TRUE);
  for (int y = 0; y < p.height; y++) {
    JSAMPROW row = const_cast<JSAMPROW>(p.Row(y));
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  // libjpeg allocates the buffer and may replace it as the data grows. Pointer and size are final
  // only after jpeg_finish_compress, and the caller has to free the buffer.
  Bytes out(buffer, buffer + size);
  free(buffer);
  return out;
}

// Goes through a real file because the saver takes a path. EXPECT_TRUE is used since ASSERT_TRUE
// can't stand in a function that returns a value.
Bytes SavedPng(const TPixmap& p, const std::string& name) {
  std::string path = TempPath(name + ".png");
  EXPECT_TRUE(SavePixmapPNG(p, path));
  Bytes bytes = ReadFile(path);
  std::remove(path.c_str());
  return bytes;
}

::testing::AssertionResult SamePixels(const TPixmap& actual, const TPixmap& expected, int tolerance = 0) {
  if (actual.format != expected.format || actual.width != expected.width || actual.height != expected.height)
    return ::testing::AssertionFailure()
           << "got format " << int(actual.format) << " " << actual.width << "x" << actual.height;
  // Rows must be packed without padding. Together with the size check this keeps the byte loop
  // below inside the actual pixels.
  if (actual.pitch != actual.width * BytesPerPixel(actual.format) ||
      actual.pixels.size() != size_t(actual.pitch) * actual.height)
    return ::testing::AssertionFailure() << "pitch " << actual.pitch;
  for (size_t i = 0; i < expected.pixels.size(); i++)
    if (std::abs(actual.pixels[i] - expected.pixels[i]) > tolerance)
      return ::testing::AssertionFailure() << "byte " << i << ": " << int(actual.pixels[i])
                                           << " instead of " << int(expected.pixels[i]);
  return ::testing::AssertionSuccess();
}

// One file in memory and the pixmap it must load as. The tolerance is the largest difference
// allowed per byte, above zero only for the lossy JPEG cases.
struct Case {
  std::string name;
  Bytes file;
  TPixmap expected;
  int tolerance = 0;
};

std::vector<Case> FormatCases() {
  const TPixmap rgba = Pattern(PixelFormat::RGBA8), rgb = Pattern(PixelFormat::RGB8);
  const TPixmap grey = Pattern(PixelFormat::I8), alpha = Pattern(PixelFormat::A8);
  TPixmap opaque = rgba;  // a 32-bit BMP whose fourth bytes are all zero
  for (size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;

  // 2-bit palette with transparency, and 16-bit interlaced grey, through libpng.
  std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 0}, {0, 255, 128}};
  Bytes indices, grey16;
  TPixmap paletted(5, 3, PixelFormat::RGBA8), wide(5, 3, PixelFormat::I8);
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 5; x++) {
      // The index shifts from row to row. At x 2, y 1 it is 4 % 3 = 1, the colour (200, 100, 0)
      // with alpha 0x80.
      int i = (x + 2 * y) % 3;
      indices.push_back(uint8_t(i));
      paletted.WritePixel(x, y, uint32_t(i == 1 ? 0x80 : 0xff) << 24 | palette[i].red << 16 |
                                    palette[i].green << 8 | palette[i].blue);
      // The grey value is the high byte and comes first; the low byte is filler that varies. The
      // expected picture is plain grey, so loading must keep just the high byte.
      grey16.insert(grey16.end(), {uint8_t(grey.Row(y)[x]), uint8_t(x * 50 + y)});
    }
  // Without a transparency chunk the same palette image has no alpha to carry, so it is expected
  // as RGB8.
  TPixmap opaquePaletted = *ConvertPixmap(paletted, PixelFormat::RGB8);

  return {
      {"png_rgba", SavedPng(rgba, "rgba"), rgba},
      {"png_rgb", SavedPng(rgb, "rgb"), rgb},
      {"png_grey", SavedPng(grey, "grey"), grey},
      {"png_alpha_as_white", SavedPng(alpha, "alpha"), *ConvertPixmap(alpha, PixelFormat::RGBA8)},
      {"png_palette_trns", EncodePng(5, 3, 2, PNG_COLOR_TYPE_PALETTE, false, indices, palette, {255, 0x80}), paletted},
      {"png_palette", EncodePng(5, 3, 2, PNG_COLOR_TYPE_PALETTE, true, indices, palette), opaquePaletted},
      {"png_grey16_interlaced", EncodePng(5, 3, 16, PNG_COLOR_TYPE_GRAY, true, grey16), grey},
      {"jpeg_rgb", EncodeJpeg(rgb), rgb, 6},
      {"jpeg_grey", EncodeJpeg(grey), grey, 3},
      {"tga_rgb_bottom_up", Tga(rgb, 2, false, false), rgb},
      {"tga_rgba_top_down", Tga(rgba, 2, false, true), rgba},
      {"tga_rgba_rle", Tga(rgba, 2, true, false), rgba},
      {"tga_rgb_rle_top_down", Tga(rgb, 2, true, true), rgb},
      {"tga_grey_rle", Tga(grey, 3, true, false), grey},
      {"tga_mapped", Tga(rgb, 1, false, false), rgb},
      {"tga_mapped_rle_32", Tga(rgba, 1, true, true, 32), rgba},
      {"bmp_24_bottom_up", Bmp(rgb, 24, false), rgb},
      {"bmp_24_top_down", Bmp(rgb, 24, true), rgb},
      {"bmp_32_alpha", Bmp(rgba, 32, false), rgba},
      {"bmp_32_zero_alpha_is_opaque", Bmp(rgba, 32, true, false), opaque},
      {"bmp_8_paletted", Bmp(rgb, 8, false), rgb},
  };
}

// ---- Loading ------------------------------------------------------------------

TEST(Pixmap, EachFormatLoadsFromItsFile) {
  for (const Case& c : FormatCases()) {
    SCOPED_TRACE(c.name);
    // The names have no extension, so the format has to be recognised from the content.
    std::string path = TempPath(c.name);
    WriteFile(path, c.file);
    PixmapPtr p = LoadPixmap(path);
    // Removed before the assertions, so a failed load leaves no file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(p);
    EXPECT_TRUE(SamePixels(*p, c.expected, c.tolerance));
  }
}

TEST(Pixmap, FileCutShortLoadsAsNull) {
  for (const Case& c : FormatCases()) {
    SCOPED_TRACE(c.name);
    // Past the header, and in the last row (beyond any row padding).
    for (size_t size : {c.file.size() * 2 / 3, c.file.size() - 4}) {
      // Taking off four bytes reaches real pixels even in the 8-bit BMP, whose rows end in three
      // bytes of padding.
      Bytes cut(c.file.begin(), c.file.begin() + ptrdiff_t(size));
      EXPECT_FALSE(LoadPixmap(cut.data(), cut.size())) << "cut to " << size;
    }
  }
}

TEST(Pixmap, DamagedFilesNeverCrash) {
  // Random byte damage; the sanitizers catch any read or write out of bounds.
  uint32_t seed = 12345;
  // A fixed seed gives the same damage on every run, so a failure can be repeated. The
  // multiplication wraps at 32 bits, and the shift drops the low bits, the least random ones in
  // such a generator.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  for (const Case& c : FormatCases()) {
    for (int round = 0; round < 300; round++) {
      Bytes damaged = c.file;
      // Changes one to four bytes. Every third round also cuts the file to a random shorter
      // length, possibly zero.
      for (int n = 1 + next() % 4; n > 0; n--) damaged[next() % damaged.size()] = uint8_t(next());
      if (round % 3 == 0) damaged.resize(next() % damaged.size());
      PixmapPtr p = LoadPixmap(damaged.data(), damaged.size());
      if (p) {
        // Damage may leave a loadable file, so either outcome is accepted. A pixmap that does come
        // back must have a buffer matching its pitch and height.
        ASSERT_EQ(p->pixels.size(), size_t(p->pitch) * p->height) << c.name;
      }
    }
  }
}

TEST(Pixmap, BadFilesLoadAsNull) {
  TPixmap rgb = Pattern(PixelFormat::RGB8);
  Bytes bmpIndex = Bmp(rgb, 8, false);
  bmpIndex[46] = 2;  // palette of 2 colours, pixels index up to 4
  Bytes tgaIndex = Tga(rgb, 1, false, false);
  // Byte 5 is the low byte of the map length. Pixels are then looked for at 18 + 2 * 3 = 24, where
  // the third map entry's blue value, 170, stands as an index.
  tgaIndex[5] = 2;  // map of 2 entries; the file stays long enough for it
  Bytes tgaRun = Builder().U8(0).U8(0).U8(11).U16(0).U16(0).U8(0).U16(0).U16(0).U16(2).U16(2).U8(8).U8(0)
                     .U8(0x80 | 5).U8(1).b;  // a run of 6 in a 4-pixel image
  Bytes bmpTall = Bmp(rgb, 24, true);
  // Bytes 22 to 25 hold the height. INT_MIN has no positive counterpart in 32 bits, so it can't
  // simply be negated to get a row count.
  bmpTall[22] = 0, bmpTall[23] = 0, bmpTall[24] = 0, bmpTall[25] = 0x80;  // height INT_MIN
  // Longer than a TGA header, so its length alone doesn't rule it out as one.
  Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!'};

  struct Bad {
    const char* name;
    Bytes file;
  } bad[] = {{"bmp index past palette", bmpIndex}, {"tga index outside map", tgaIndex},
             {"tga run past image", tgaRun},        {"bmp height INT_MIN", bmpTall},
             {"unknown content", text},             {"empty", {}}};
  for (const Bad& b : bad) EXPECT_FALSE(LoadPixmap(b.file.data(), b.file.size())) << b.name;
  EXPECT_FALSE(LoadPixmap(TempPath("missing.png")));
  EXPECT_FALSE(LoadPixmap(TempPath("")));  // a folder
}

TEST(Pixmap, SidesAboveTheLimitAreRefused) {
  // The two widths sit on either side of the limit: 16384 must load and 16385 must not, in each of
  // the three formats.
  for (int width : {16384, 16385}) {
    SCOPED_TRACE(width);
    TPixmap line(width, 1, PixelFormat::I8);
    Bytes png = EncodePng(width, 1, 8, PNG_COLOR_TYPE_GRAY, false, line.pixels);
    Bytes tga = Tga(line, 3, false, false), bmp = Bmp(*ConvertPixmap(line, PixelFormat::RGB8), 24, true);
    for (const Bytes* file : {&png, &tga, &bmp})
      EXPECT_EQ(LoadPixmap(file->data(), file->size()) != nullptr, width == 16384);
  }
}

// ---- Conversion and saving ------------------------------------------------------

TEST(Pixmap, ConversionsTakeTheMissingChannelsFromReadPixel) {
  TPixmap one(1, 1, PixelFormat::RGBA8);
  one.WritePixel(0, 0, 0x80C86432);  // a 128, r 200, g 100, b 50
  struct {
    PixelFormat from, to;
    uint32_t argb;
  } table[] = {
      {PixelFormat::RGBA8, PixelFormat::RGB8, 0xFFC86432},
      {PixelFormat::RGBA8, PixelFormat::I8, 0xFF7C7C7C},  // Rec. 601 grey 124
      {PixelFormat::RGBA8, PixelFormat::A8, 0x80FFFFFF},
      {PixelFormat::RGB8, PixelFormat::A8, 0xFFFFFFFF},
      {PixelFormat::A8, PixelFormat::RGBA8, 0x80FFFFFF},
      {PixelFormat::A8, PixelFormat::RGB8, 0xFFFFFFFF},
      {PixelFormat::I8, PixelFormat::RGBA8, 0xFF7C7C7C},
  };
  for (auto& row : table) {
    // The pixel first takes the form of the source format, losing what that can't hold. A8 keeps
    // only alpha 0x80 and reads as white, and going on to RGB8 drops that alpha too.
    PixmapPtr source = ConvertPixmap(one, row.from);
    PixmapPtr out = ConvertPixmap(*source, row.to);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->format, row.to);
    EXPECT_EQ(out->ReadPixel(0, 0), row.argb) << int(row.from) << " -> " << int(row.to);
  }
}

TEST(Pixmap, RoundTripsKeepEveryValue) {
  // Every byte value through the wider format and back.
  TPixmap ramp(256, 1, PixelFormat::RGBA8);
  for (int x = 0; x < 256; x++) ramp.WritePixel(x, 0, uint32_t(x) << 24 | uint32_t(255 - x) << 16 | uint32_t(x) << 8 | uint32_t(x / 2));
  for (PixelFormat narrow : {PixelFormat::A8, PixelFormat::I8, PixelFormat::RGB8}) {
    PixmapPtr start = ConvertPixmap(ramp, narrow);
    for (PixelFormat wide : {PixelFormat::RGB8, PixelFormat::RGBA8}) {
      if (narrow == PixelFormat::A8 && wide == PixelFormat::RGB8) continue;  // alpha has no place there
      // Grey stays exact on the way back because equal channels must average to themselves: 124
      // becomes (124, 124, 124) and then 124 again.
      PixmapPtr back = ConvertPixmap(*ConvertPixmap(*start, wide), narrow);
      EXPECT_TRUE(SamePixels(*back, *start)) << int(narrow) << " via " << int(wide);
    }
  }
}

TEST(Pixmap, SaveFailsCleanly) {
  EXPECT_FALSE(SavePixmapPNG(Pattern(PixelFormat::RGB8), TempPath("no/such/folder/x.png")));
  TPixmap broken = Pattern(PixelFormat::RGB8);
  // The buffer still holds 45 bytes, while 30 rows of 15 would need 450. Savers and converter must
  // notice this before reading any row.
  broken.height = 30;  // more rows than pixels
  std::string path = TempPath("broken.png");
  EXPECT_FALSE(SavePixmapPNG(broken, path));
  EXPECT_FALSE(ConvertPixmap(broken, PixelFormat::RGBA8));
  EXPECT_TRUE(ReadFile(path).empty());
  EXPECT_FALSE(SavePixmapJPEG(broken, TempPath("broken.jpg")));
  EXPECT_TRUE(ReadFile(TempPath("broken.jpg")).empty());
  EXPECT_FALSE(SavePixmapJPEG(Pattern(PixelFormat::RGB8), TempPath("no/such/folder/x.jpg")));
}

// A save that fails on the way (a full disk) leaves the image that stood
// there as it was; one that succeeds replaces it whole.
TEST(Pixmap, AFailedSaveKeepsTheOldImage) {
  const struct {
    const char* name;
    // The lambdas give both savers one signature, since the JPEG one also accepts a quality.
    bool (*save)(const TPixmap&, const std::string&);
  } writers[] = {{"old.png", [](const TPixmap& p, const std::string& path) { return SavePixmapPNG(p, path); }},
                 {"old.jpg", [](const TPixmap& p, const std::string& path) { return SavePixmapJPEG(p, path); }}};
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    const std::string path = TempPath(w.name);
    ASSERT_TRUE(w.save(Pattern(PixelFormat::RGB8), path));
    const Bytes old = ReadFile(path);
    SaveWatch watch;
    // A nonzero return is the error the step fails with. Only the write step fails here, as on a
    // full disk.
    watch.onStep = [](SaveStep step, const std::string&) { return step == SaveStep::Write ? ENOSPC : 0; };
    // The replacement differs from the old image in size and format, so a partial overwrite would
    // show in the byte comparison.
    EXPECT_FALSE(w.save(TPixmap(40, 30, PixelFormat::I8), path));
    EXPECT_EQ(ReadFile(path), old);
    watch.onStep = nullptr;
    ASSERT_TRUE(w.save(TPixmap(40, 30, PixelFormat::I8), path));
    const PixmapPtr back = LoadPixmap(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 40);
  }
}

TEST(Pixmap, JpegSavesLoadBackNearlyAsTheyWere) {
  struct {
    PixelFormat saved, loaded;
  } cases[] = {{PixelFormat::RGB8, PixelFormat::RGB8},
               {PixelFormat::I8, PixelFormat::I8},
               {PixelFormat::RGBA8, PixelFormat::RGB8}};  // alpha dropped
  for (auto c : cases) {
    SCOPED_TRACE(int(c.saved));
    TPixmap flat(24, 16, c.saved);
    // One flat colour leaves no detail for the compression to blur, so a tolerance of 3 per
    // channel is enough.
    for (int y = 0; y < flat.height; y++)
      for (int x = 0; x < flat.width; x++) flat.WritePixel(x, y, 0x80c86432);
    std::string path = TempPath("flat.jpg");
    ASSERT_TRUE(SavePixmapJPEG(flat, path, 100));
    PixmapPtr back = LoadPixmap(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, c.loaded);
    EXPECT_EQ(back->width, 24);
    EXPECT_EQ(back->height, 16);
    // Alpha is left out of the comparison, as the shifts cover blue, green and red only. A shift
    // of 8 on c86432 gives 0x64, the green 100.
    const uint32_t want = flat.ReadPixel(5, 5) | 0xff000000u, got = back->ReadPixel(5, 5);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int(got >> shift & 255), int(want >> shift & 255), 3);
  }
}

}  // namespace
