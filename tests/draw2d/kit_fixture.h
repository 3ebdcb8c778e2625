// A kit test with the interface fonts loaded, the drawing recorded, and the
// kit's shared state put back after each case.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "draw2d/recording_driver.h"
#include "platform/draw/draw2d.h"
#include "platform/image/pixmap.h"
#include "source/draw2d/mgraphics.h"
#include "support/temp_dir.h"

class KitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartMGraphics();
    ImageFont = LoadImageFont(SansFontPath(), 12);
    ImageFont2 = LoadImageFont(SansFontPath(), 24);
  }
  void SetUp() override {
    ASSERT_TRUE(ImageFont && ImageFont2);
    SetImageFont(ImageFont);
    MAlpha(1);
    SetDrawScale(1, 1);
    SetDrawRotation(0);
    SetDrawColor(255, 255, 255);
    AppCol.SetCol(0, 0, 0);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    MAlpha(1);
    SetDrawScale(1, 1);
    SetImageFont(nullptr);
  }
  // A PNG of w x h in a folder of the case's own, filled with one colour;
  // returns its path.
  std::string Png(const std::string& name, int w, int h, uint32_t argb = 0xFFFFFFFFu) {
    if (dir_.empty()) dir_ = TestTempDir();
    TPixmap p(w, h, PixelFormat::RGBA8);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.WritePixel(x, y, argb);
    const std::string path = dir_ + name;
    EXPECT_TRUE(SavePixmapPNG(p, path));
    return path;
  }
  static int W(const std::string& s) { return int(TextWidth(s)); }
  static int H() { return int(TextHeight("")); }

  std::string dir_;
  RecordingDriver rec;
};

// A recorded quad's corner and size, and an image's source rectangle.
inline void ExpectRect(const DrawCall& c, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(c.xy[0], x);
  EXPECT_FLOAT_EQ(c.xy[1], y);
  EXPECT_FLOAT_EQ(c.xy[4] - c.xy[0], w);
  EXPECT_FLOAT_EQ(c.xy[5] - c.xy[1], h);
}
inline void ExpectSource(const DrawCall& c, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(c.src[0], x);
  EXPECT_FLOAT_EQ(c.src[1], y);
  EXPECT_FLOAT_EQ(c.src[2], w);
  EXPECT_FLOAT_EQ(c.src[3], h);
}
