/*
 * Builds Windows cursor files in memory and saves them for the tests to read. Bitmap32 or Bitmap1
 * makes the image blob from a header, pixel rows and mask rows, CursorFileAround puts the
 * directory before it, and WriteFile stores the result under a path from TempPath. Numbers are
 * written low byte first, whatever the host's byte order.
 */
#include "input/cursor_fixtures.h"

#include <fstream>

#include "support/temp_dir.h"

namespace {

void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void PutHeader(std::vector<uint8_t>& out, int width, int height, int bits, int colours) {
  Put32(out, 40);
  Put32(out, uint32_t(width));
  // The header of a cursor's bitmap counts the colour rows and the mask rows together, so an image
  // 2 high says 4.
  Put32(out, uint32_t(height * 2));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, uint32_t(colours));
  Put32(out, 0);
}

// Rows of '0'/'1' as 1-bit rows padded to 4 bytes, bottom row first.
void PutBitRows(std::vector<uint8_t>& out, const std::vector<std::string>& rows) {
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    // Rounds up to whole 32-bit words: 2 pixels take 4 bytes and 33 take 8.
    std::vector<uint8_t> bytes((row->size() + 31) / 32 * 4, 0);
    for (size_t x = 0; x < row->size(); ++x) {
      // The leftmost pixel is the highest bit, so x = 9 sets 0x40 in byte 1.
      if ((*row)[x] == '1') bytes[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
}

}  // namespace

std::vector<uint8_t> CursorFileAround(const std::vector<uint8_t>& image, int width, int height, int hotX, int hotY) {
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 2);
  Put16(out, 1);
  out.push_back(uint8_t(width));
  out.push_back(uint8_t(height));
  out.push_back(0);
  out.push_back(0);
  Put16(out, hotX);
  Put16(out, hotY);
  Put32(out, uint32_t(image.size()));
  // The image starts right after the 6-byte header and the single 16-byte entry.
  Put32(out, 22);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

std::vector<uint8_t> Bitmap32(int width, int height, const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> out;
  PutHeader(out, width, height, 32, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) Put32(out, argb[size_t(y) * width + x]);  // B, G, R, A in memory
  }
  PutBitRows(out, std::vector<std::string>(size_t(height), std::string(size_t(width), '0')));
  return out;
}

std::vector<uint8_t> Bitmap1(const std::vector<std::string>& bits, const std::vector<std::string>& mask,
                             uint32_t colour0, uint32_t colour1) {
  std::vector<uint8_t> out;
  // The size comes from `bits` alone, so it needs at least one row and `mask` must have the same
  // shape.
  PutHeader(out, int(bits[0].size()), int(bits.size()), 1, 2);
  Put32(out, colour0);
  Put32(out, colour1);
  PutBitRows(out, bits);
  PutBitRows(out, mask);
  return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string TempPath(const std::string& name) {
  static const testing::TestInfo* owner = nullptr;
  static std::string dir;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (dir.empty() || test != owner) {
    owner = test;
    dir = TestTempDir();
  }
  return dir + name;
}
