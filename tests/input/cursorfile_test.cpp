#include <gtest/gtest.h>

#include "input/cursor_fixtures.h"
#include "platform/input/cursor.h"

TEST(CursorFile, ThirtyTwoBitImageAndHotSpot) {
  std::string path = TempPath("32.cur");
  // Top row red then green, bottom row blue then half-clear white.
  WriteFile(path, CursorFileAround(Bitmap32(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF}), 2, 2, 5, 10));
  TCursorFile file;
  ASSERT_TRUE(ReadCursorFile(path, file));
  EXPECT_TRUE(file.hasHotSpot);
  EXPECT_EQ(file.hotX, 5);
  EXPECT_EQ(file.hotY, 10);
  ASSERT_TRUE(file.image);
  EXPECT_EQ(file.image->ReadPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(file.image->ReadPixel(1, 0), 0xFF00FF00u);
  EXPECT_EQ(file.image->ReadPixel(0, 1), 0xFF0000FFu);
  EXPECT_EQ(file.image->ReadPixel(1, 1), 0x80FFFFFFu);
}

TEST(CursorFile, OneBitImageIsCutOutByItsMask) {
  std::string path = TempPath("1.cur");
  auto image = Bitmap1({"10", "01"}, {"00", "10"}, 0x000000, 0xFFFFFF);
  WriteFile(path, CursorFileAround(image, 2, 2, 1, 1));
  TCursorFile file;
  ASSERT_TRUE(ReadCursorFile(path, file));
  ASSERT_TRUE(file.image);
  EXPECT_EQ(file.image->ReadPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(file.image->ReadPixel(1, 0), 0xFF000000u);
  EXPECT_EQ(file.image->ReadPixel(0, 1) >> 24, 0u);  // masked out
  EXPECT_EQ(file.image->ReadPixel(1, 1), 0xFFFFFFFFu);
}

TEST(CursorFile, BadFilesNeverReadPastTheirBytes) {
  auto whole = CursorFileAround(Bitmap32(4, 4, std::vector<uint32_t>(16, 0xFF123456)), 4, 4, 3, 4);
  // Cut short at every length: the hot spot only when its bytes are there,
  // the image only when all of it is.
  for (size_t length = 0; length < whole.size(); ++length) {
    std::string path = TempPath("cut.cur");
    WriteFile(path, std::vector<uint8_t>(whole.begin(), whole.begin() + length));
    TCursorFile file;
    ASSERT_TRUE(ReadCursorFile(path, file));
    EXPECT_EQ(file.hasHotSpot, length >= 14) << length;
    EXPECT_FALSE(file.image) << length;
  }
  // A directory entry pointing past the end, and an absurd size.
  auto pointing = whole;
  pointing[18] = 0xFF;
  WriteFile(TempPath("far.cur"), pointing);
  TCursorFile far;
  ASSERT_TRUE(ReadCursorFile(TempPath("far.cur"), far));
  EXPECT_FALSE(far.image);
  auto huge = whole;
  huge[22 + 4] = 0xFF, huge[22 + 5] = 0xFF, huge[22 + 6] = 0xFF, huge[22 + 7] = 0x7F;
  WriteFile(TempPath("huge.cur"), huge);
  TCursorFile big;
  ASSERT_TRUE(ReadCursorFile(TempPath("huge.cur"), big));
  EXPECT_FALSE(big.image);
  TCursorFile missing;
  EXPECT_FALSE(ReadCursorFile(TempPath("none.cur"), missing));
}
