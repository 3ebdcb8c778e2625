// Bitmap fonts from descriptors and images the tests write: the reader,
// the GL sizes and the 2D drawing, recorded at the 2D layer.
#include <unistd.h>

#include <fstream>

#include "draw2d/kit_fixture.h"
#include "source/draw2d/tbitmapfont.h"

namespace {

// Builds small font descriptors and PNG images in a temporary folder, feeds them to TBitmapFont
// and checks the parsed fields, the sizes scaled for GL and the recorded image draws. Init prints
// a status line, so standard output is captured from SetUp on. A test that wants the text, or
// wants to end the capture early, calls Output() once, and TearDown ends the capture otherwise.
// Most data flows from Write through Init into the font's chars table, while one test hands its
// text straight to ReadDescriptor.
class BitmapFont : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    testing::internal::CaptureStdout();
    capturing_ = true;
  }
  void TearDown() override {
    // GoogleTest allows one stdout capture at a time and a capture can be fetched once, so the
    // flag keeps this from ending one that a test has already ended.
    if (capturing_) Output();
    KitTest::TearDown();
  }
  std::string Output() {
    capturing_ = false;
    return testing::internal::GetCapturedStdout();
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The folder is made on first need and then kept, so files of one test lie side by side and
    // curDir can be compared with dir_. Names are appended without a separator, so dir_ has to end
    // in one.
    if (dir_.empty()) dir_ = TestTempDir();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller opens it. Binary mode keeps the line ends as written.
    std::ofstream(dir_ + name, std::ios::binary) << text;
    return dir_ + name;
  }
  bool capturing_ = false;
};

// Shared first lines of the descriptors; each test appends its own "chars count" line and glyphs.
// The texture sizes are powers of two, so the quotients expected below are exact in floating
// point.
const char* const kHeader =
    "info face=\"Toy\" size=32\n"
    "common lineHeight=32 base=26 scaleW=256 scaleH=128 pages=1\n"
    "page id=0 file=\"toy.png\"\n";

}  // namespace

TEST_F(BitmapFont, ReadsSizesNameAndGlyphs) {
  Png("toy.png", 256, 128);
  // The upper-case extension and the padded columns are deliberate input: both have to be
  // accepted.
  const std::string path = Write("toy.FNT", std::string(kHeader) +
                                                "chars count=2\n"
                                                "char id=65   x=10     y=20 width=8  height=12 xoffset=-1 "
                                                "yoffset=3 xadvance=9 page=0  chnl=15\n"
                                                "char id=66 x=20 y=20 width=6 height=12 xoffset=0 yoffset=3 "
                                                "xadvance=7 page=0 chnl=15\n");
  TBitmapFont f;
  f.Init(path);
  EXPECT_EQ(Output(), "BitmapFont toy.png count=2\n");
  EXPECT_EQ(f.lineheight, 32);
  EXPECT_EQ(f.width, 256);
  EXPECT_EQ(f.height, 128);
  // Line height over texture height: 32 / 128.
  EXPECT_FLOAT_EQ(f.GLLineheight, 0.25f);
  EXPECT_EQ(f.BitmapFontMapName, "toy.png");
  EXPECT_EQ(f.curDir, dir_);
  ASSERT_TRUE(f.bitmapFontMapImage);
  ASSERT_TRUE(f.chars[65]);
  const TBitmapChar& a = *f.chars[65];
  EXPECT_EQ(std::vector<float>({a.x, a.y, a.width, a.height, a.xoff, a.yoff, a.xAdvance}),
            std::vector<float>({10, 20, 8, 12, -1, 3, 9}));
  // Horizontal fields are divided by the texture width 256 and vertical ones by the height 128.
  EXPECT_FLOAT_EQ(a.GLx, 10 / 256.0f);
  EXPECT_FLOAT_EQ(a.GLy, 20 / 128.0f);
  EXPECT_FLOAT_EQ(a.GLwidth, 8 / 256.0f);
  EXPECT_FLOAT_EQ(a.GLyoff, 3 / 128.0f);
  EXPECT_TRUE(f.chars[66]);

  // At 1024 x 640 the scale is one, so the GL sizes equal the descriptor's pixels. At 512 x 320
  // they halve: width 8 gives 4, height 12 gives 6, xoffset -1 gives -0.5. The second call works
  // from the pixel sizes, not from the result of the first.
  f.SetWindowSize(1024, 640);
  EXPECT_FLOAT_EQ(a.GLwidth, 8);
  EXPECT_FLOAT_EQ(a.GLxAdvance, 9);
  EXPECT_FLOAT_EQ(f.GLLineheight, 32);
  f.SetWindowSize(512, 320);
  EXPECT_FLOAT_EQ(a.GLwidth, 4);
  EXPECT_FLOAT_EQ(a.GLheight, 6);
  EXPECT_FLOAT_EQ(a.GLxoff, -0.5f);
  EXPECT_FLOAT_EQ(f.GLLineheight, 16);
  EXPECT_FLOAT_EQ(a.GLx, 10 / 256.0f);  // texture coordinates stay
}

TEST_F(BitmapFont, RefusedAndMissingFilesLeaveTheFont) {
  TBitmapFont f;
  // The text is a valid header; the extension alone gets it refused.
  f.Init(Write("toy.png", kHeader));
  f.Init(dir_ + "missing.fnt");
  // A good descriptor past the fonts' ceiling of 128 MB (sparse) is never read.
  const std::string huge = Write("huge.fnt", kHeader);
  // Growing the file with truncate puts it one byte over the limit without writing the data.
  ASSERT_EQ(truncate(huge.c_str(), off_t((128 << 20) + 1)), 0);
  f.Init(huge);
  EXPECT_EQ(Output(), "File: Not Supported\nFile: I/O error bad\nFile: I/O error bad\n");
  EXPECT_EQ(f.lineheight, 0);
  EXPECT_EQ(f.curDir, dir_);  // the folder is taken before the file opens
  EXPECT_FALSE(f.bitmapFontMapImage);
}

TEST_F(BitmapFont, CountCoversLinesThatAreNoGlyphs) {
  // The count of 3 spans the three lines after it: glyph 65, the kernings line and glyph 66. Glyph
  // 67 is the fourth.
  const std::string path = Write("count.txt", std::string(kHeader) +
                                                  "chars count=3\n"
                                                  "char id=65 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                                  "kernings count=1\n"
                                                  "char id=66 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                                  "char id=67 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n");
  TBitmapFont f;
  f.Init(path);
  Output();
  EXPECT_TRUE(f.chars[65] && f.chars[66]);
  EXPECT_FALSE(f.chars[67]);  // after the range: never read
}

TEST_F(BitmapFont, OutsideInputIsReadOnlyAsFarAsItGoes) {
  TBitmapFont f;
  // A count larger than the file, codes outside 0..255, a line without
  // numbers, a zero texture height and a number too long for an int.
  f.ReadDescriptor(
      "info\ncommon lineHeight=10 x=0 scaleW=64 scaleH=0\npage id=0 file=\"f.png\"\nchars count=1000000\n"
      "char id=300 x=1 y=1 width=1 height=1\nchar id=-1\nchar \nchar id=7 x=99999999999999999999 y=2\n");
  // The declared count is stored as read, although only four lines follow it.
  EXPECT_EQ(f.charCount, 1000000);
  EXPECT_EQ(f.GLLineheight, 0);
  for (int code = 0; code < 256; ++code) {
    if (code != 7) {
      EXPECT_FALSE(f.chars[code]) << code;
    }
  }
  // "char " alone repeats the last number read (-1: no glyph); the last line
  // repeats its y for the fields it lacks.
  ASSERT_TRUE(f.chars[7]);
  // The oversized number is held at the largest int, then stored as a float.
  EXPECT_EQ(f.chars[7]->x, 2147483647.0f);
  EXPECT_EQ(f.chars[7]->xAdvance, 2);
  EXPECT_EQ(f.chars[7]->GLy, 0);  // no division by the zero height
}

TEST_F(BitmapFont, SecondInitReplacesOnlyTheGlyphsItNames) {
  TBitmapFont f;
  f.Init(Write("one.fnt", std::string(kHeader) +
                              "chars count=2\n"
                              "char id=65 x=1 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=5\n"
                              "char id=66 x=2 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=5\n"));
  f.Init(Write("two.fnt", std::string(kHeader) +
                              "chars count=1\n"
                              "char id=66 x=30 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=5\n"));
  Output();
  EXPECT_EQ(f.chars[65]->x, 1);
  EXPECT_EQ(f.chars[66]->x, 30);
}

TEST_F(BitmapFont, DrawCopiesGlyphRectanglesAndBreaksLines) {
  Png("toy.png", 256, 128);
  TBitmapFont f;
  f.Init(Write("toy.fnt", std::string(kHeader) +
                              "chars count=4\n"
                              "char id=65 x=10 y=20 width=8 height=12 xoffset=-1 yoffset=3 xadvance=9\n"
                              "char id=66 x=20 y=20 width=6 height=12 xoffset=0 yoffset=2 xadvance=7\n"
                              "char id=67 x=30 y=20 width=7 height=12 xoffset=1 yoffset=1 xadvance=8\n"
                              "char id=47 x=40 y=20 width=4 height=12 xoffset=0 yoffset=0 xadvance=5\n"));
  Output();
  SetDrawColor(10, 200, 30);
  f.Draw(100, 50, "AB/nC/x");
  std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  // The "/n" pair breaks the line, while a slash before any other character is drawn as glyph 47.
  ASSERT_EQ(images.size(), 4u);  // "x" has no glyph: nothing, and the pen stays
  // Columns are x, y, width, height and source x, y. A starts at 100 - 1, 50 + 3; its advance of 9
  // puts B at 109. The break returns the pen to x 100 and adds the line height, 50 + 32 = 82, so C
  // lands at 100 + 1, 82 + 1 and the slash at 100 + 8.
  const float want[4][6] = {{99, 53, 8, 12, 10, 20},
                            {109, 52, 6, 12, 20, 20},
                            {101, 83, 7, 12, 30, 20},
                            {108, 82, 4, 12, 40, 20}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(images[i].xy[0], want[i][0]);
    EXPECT_FLOAT_EQ(images[i].xy[1], want[i][1]);
    // Entries 4 and 5 of xy hold the corner opposite the first, so the differences are the drawn
    // size.
    EXPECT_FLOAT_EQ(images[i].xy[4] - images[i].xy[0], want[i][2]);
    EXPECT_FLOAT_EQ(images[i].xy[5] - images[i].xy[1], want[i][3]);
    EXPECT_FLOAT_EQ(images[i].src[0], want[i][4]);
    EXPECT_FLOAT_EQ(images[i].src[1], want[i][5]);
    EXPECT_EQ(images[i].g, 200);
  }
  // Without its image the font draws nothing.
  rec.calls.clear();
  f.bitmapFontMapImage.reset();
  f.Draw(0, 0, "AB");
  EXPECT_TRUE(rec.calls.empty());
}
