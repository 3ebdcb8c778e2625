// Placement of the 2D layer's shapes: origin, handle, scale and rotation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "draw2d/recording_driver.h"
#include "support/temp_dir.h"

namespace {

class Layer : public ::testing::Test {
 protected:
  void TearDown() override {
    SetDrawOrigin(0, 0);
    SetDrawHandle(0, 0);
    SetDrawScale(1, 1);
    SetDrawRotation(0);
  }
  RecordingDriver rec_;
};

void ExpectCorners(const DrawCall& c, std::initializer_list<float> xy) {
  int i = 0;
  for (float v : xy) EXPECT_NEAR(c.xy[i++], v, 1e-4) << "coordinate " << i - 1;
}

}  // namespace

TEST_F(Layer, PlainShapesSitWhereAsked) {
  DrawRect(10, 20, 30, 40);
  DrawLine(1, 2, 3, 4);
  ExpectCorners(rec_.calls[0], {10, 20, 40, 20, 40, 60, 10, 60});
  ExpectCorners(rec_.calls[1], {1, 2, 3, 4});
}

TEST_F(Layer, ScaleAndRotationWorkFromTheFirstPoint) {
  SetDrawScale(2, 3);
  DrawRect(10, 10, 5, 5);
  DrawLine(10, 10, 20, 10);
  ExpectCorners(rec_.calls[0], {10, 10, 20, 10, 20, 25, 10, 25});
  ExpectCorners(rec_.calls[1], {10, 10, 30, 10});
  SetDrawScale(1, 1);
  SetDrawRotation(90);  // x turns into y (y is down)
  DrawLine(10, 10, 20, 10);
  ExpectCorners(rec_.calls[2], {10, 10, 10, 20});
}

TEST_F(Layer, OriginMovesAndHandleOffsets) {
  SetDrawOrigin(100, 200);
  SetDrawHandle(5, 5);
  DrawRect(0, 0, 10, 10);
  ExpectCorners(rec_.calls[0], {95, 195, 105, 195, 105, 205, 95, 205});
  DrawText("a", 1, 2);
  EXPECT_FLOAT_EQ(rec_.calls[1].xy[0], 101);
  EXPECT_FLOAT_EQ(rec_.calls[1].xy[1], 202);
}

TEST_F(Layer, ImageQuadIgnoresTheOriginButSubImagesAddIt) {
  TPixmap pixels(4, 4, PixelFormat::RGBA8);
  DrawImagePtr image = LoadDrawImage(pixels);
  ASSERT_TRUE(image);
  SetDrawOrigin(50, 60);
  DrawImageQuad(*image, 0, 0, 8, 8, 10, 10, 0, 0, 4, 4);
  DrawSubImageRect(*image, 10, 10, 8, 8, 0, 0, 4, 4, 2, 1);  // handle in source pixels
  ExpectCorners(rec_.calls[0], {10, 10, 18, 10, 18, 18, 10, 18});
  ExpectCorners(rec_.calls[1], {56, 68, 64, 68, 64, 76, 56, 76});
  TPixmap empty(0, 0, PixelFormat::RGBA8);
  EXPECT_FALSE(LoadDrawImage(empty));
  EXPECT_FALSE(LoadDrawImage(std::string("/nonexistent/image.png")));
}

// Typed text keeps one byte per character: a lone byte that is not UTF-8
// (the pound sign a text field holds) is measured as its Latin-1 character.
TEST(LayerText, LoneLatin1ByteMeasuresAsItsCharacter) {
  ASSERT_FALSE(SansFontPath().empty());
  EXPECT_GT(TextWidth("\xA3"), 0);
  EXPECT_FLOAT_EQ(TextWidth("\xA3"), TextWidth("\xC2\xA3"));
  EXPECT_FLOAT_EQ(TextWidth("a\xA3" "b"), TextWidth("a\xC2\xA3" "b"));
}

// FreeType opens a font's path itself: one past the fonts' ceiling of 128 MB is
// refused before it does, whatever its first bytes hold.
TEST(LayerText, AFontPastItsCeilingIsRefused) {
  const std::string font = TestTempDir() + "sans.ttf";
  ASSERT_TRUE(std::filesystem::copy_file(SansFontPath(), font));
  EXPECT_TRUE(LoadImageFont(font, 12));
  ASSERT_EQ(truncate(font.c_str(), off_t((128 << 20) + 1)), 0);  // sparse: no room taken
  EXPECT_FALSE(LoadImageFont(font, 12));
}
