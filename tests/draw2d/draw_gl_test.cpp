// What only GL can show: pixels read back from a hidden window.
#include <gtest/gtest.h>

#include "platform/draw/driver.h"
#include "source/draw2d/mgraphics.h"
#include "support/gl_context.h"

namespace {

// Draws through the 2D layer and the kit's direct GL shapes into one hidden window, then reads
// single pixels back to check coverage, clipping, blending, text and images. SetUp puts the shared
// drawing state back to known values and clears to black before each test, so a test changes only
// what it needs. Pixels are read with red in the top byte and alpha in the lowest, which is why
// opaque black is 0x000000FF.
constexpr unsigned kBlack = 0x000000FF;

// One window for the whole run, never closed: closing it unloads the GL
// driver, whose own leaks can then no longer be told from ours.
class DrawGL : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The check for null keeps the first window if the suite is set up again in the same process.
    if (!gl_) gl_ = new TestGLContext(128, 128);
  }
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is drawn without a
    // context.
    ASSERT_TRUE(gl_->Ok()) << gl_->Error();
    StartMGraphics();
    SetDrawGraphics(gl_->Width(), gl_->Height());
    SetDrawRotation(0);
    SetImageFont(nullptr);
    SetDrawBlend(BlendMode::Solid);
    SetDrawColor(255, 255, 255);
    SetDrawAlpha(1);
    SetLineWidth(1);
    MAlpha(1);
    // The clear colour has to be set before Cls, which uses it.
    SetClsColor(0, 0, 0);
    Cls();
  }
  unsigned Pixel(int x, int y) const { return gl_->ReadPixel(x, y); }
  static TestGLContext* gl_;
};

TestGLContext* DrawGL::gl_ = nullptr;

}  // namespace

TEST_F(DrawGL, LinesIncludeBothEndPixels) {
  DrawLine(10, 10, 20, 10);
  EXPECT_EQ(Pixel(9, 10), kBlack);
  EXPECT_NE(Pixel(10, 10), kBlack);
  EXPECT_NE(Pixel(20, 10), kBlack);
  EXPECT_EQ(Pixel(21, 10), kBlack);
  DrawLine(40, 40, 30, 30);  // drawn backwards, diagonal
  EXPECT_NE(Pixel(40, 40), kBlack);
  EXPECT_NE(Pixel(30, 30), kBlack);
  EXPECT_EQ(Pixel(29, 29), kBlack);
  DrawLine(60, 60, 60, 60);  // a single pixel
  EXPECT_NE(Pixel(60, 60), kBlack);
  EXPECT_EQ(Pixel(61, 60), kBlack);
}

TEST_F(DrawGL, RectanglesCoverTheirPixelsExactly) {
  SetDrawColor(255, 0, 0);
  // Covers x 10 to 14 and y 20 to 22; column 15 and row 23 are the first outside.
  DrawRect(10, 20, 5, 3);
  EXPECT_EQ(Pixel(10, 20), 0xFF0000FFu);
  EXPECT_EQ(Pixel(14, 22), 0xFF0000FFu);
  EXPECT_EQ(Pixel(15, 22), kBlack);
  EXPECT_EQ(Pixel(14, 23), kBlack);
  EXPECT_EQ(Pixel(9, 20), kBlack);
}

TEST_F(DrawGL, ViewportClipsShapesKitPolygonsAndClear) {
  SetViewport(10, 10, 20, 20);
  // Far larger than the viewport, which leaves just pixels 10 to 29 in each direction.
  DrawRect(0, 0, 100, 100);
  EXPECT_EQ(Pixel(9, 9), kBlack);
  EXPECT_NE(Pixel(10, 10), kBlack);
  EXPECT_NE(Pixel(29, 29), kBlack);
  EXPECT_EQ(Pixel(30, 30), kBlack);
  EXPECT_EQ(Pixel(30, 15), kBlack);

  SetViewport(50, 50, 10, 10);
  // Both ends of the gradient are the same green, so the fade has one known colour wherever it is
  // sampled.
  MSetCols(0, 255, 0, 255, 0, 255, 0, 255);
  MRectFade(40, 40, 40, 40);  // straight GL, clipped all the same
  EXPECT_EQ(Rgb(Pixel(55, 55)), 0x00FF00u);
  EXPECT_EQ(Pixel(45, 45), kBlack);
  EXPECT_EQ(Pixel(60, 55), kBlack);

  SetClsColor(0, 0, 255);
  Cls();  // clears the viewport only
  EXPECT_EQ(Rgb(Pixel(55, 55)), 0x0000FFu);
  EXPECT_NE(Pixel(15, 15), Pixel(55, 55));
  SetViewport(0, 0, 128, 128);
}

TEST_F(DrawGL, BlendModes) {
  SetDrawColor(0, 0, 255);
  // A blue strip under all four modes; each draws on its own ten pixels of it.
  DrawRect(0, 0, 40, 10);
  SetDrawBlend(BlendMode::Alpha);
  SetDrawColor(255, 0, 0);
  SetDrawAlpha(0.5f);
  DrawRect(0, 0, 10, 10);
  // Half red over blue: 255 * 0.5 gives about 128 red and leaves about 127 blue. The tolerance
  // allows for rounding.
  unsigned mixed = Pixel(5, 5);
  EXPECT_NEAR(int(mixed >> 24), 128, 2);
  EXPECT_NEAR(int((mixed >> 8) & 255), 127, 2);

  // The alpha of 0.5 is still set at this point, so full red proves that Solid ignores it.
  SetDrawBlend(BlendMode::Solid);  // alpha ignored
  DrawRect(10, 0, 10, 10);
  EXPECT_EQ(Rgb(Pixel(15, 5)), 0xFF0000u);

  SetDrawBlend(BlendMode::Light);  // adds
  SetDrawColor(0, 200, 0);
  SetDrawAlpha(1);
  DrawRect(20, 0, 10, 10);
  // The sum of green 200 (0xC8) and the strip's blue 255.
  EXPECT_EQ(Rgb(Pixel(25, 5)), 0x00C8FFu);

  SetDrawBlend(BlendMode::Shade);  // multiplies
  SetDrawColor(255, 255, 128);
  DrawRect(30, 0, 10, 10);
  // Blue 255 * 128 / 255 = 128.
  EXPECT_NEAR(int(Pixel(35, 5) >> 8 & 255), 128, 1);
  SetDrawBlend(BlendMode::Solid);
}

TEST_F(DrawGL, TextStaysInsideItsMeasuredExtent) {
  ImageFontPtr font = LoadImageFont(SansFontPath(), 20);
  ASSERT_TRUE(font);
  SetImageFont(font);
  float w = TextWidth("Hg"), h = TextHeight("Hg");
  EXPECT_EQ(h, TextHeight("."));  // the line height, whatever the text
  EXPECT_FLOAT_EQ(TextWidth("HgHg"), 2 * w);
  EXPECT_GE(h, 20);
  EXPECT_LE(h, 30);
  SetDrawBlend(BlendMode::Alpha);
  DrawText("Hg", 30, 40);
  // The bounds start inverted, so the first lit pixel sets all four, and maxX stays at -1 if
  // nothing was drawn.
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      if (Pixel(x, y) == kBlack) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  ASSERT_GE(maxX, 0) << "no text drawn";
  EXPECT_GE(minX, 30);
  EXPECT_LE(maxX, 30 + w);
  EXPECT_GE(minY, 40);
  EXPECT_LT(maxY, 40 + h);
  EXPECT_GT(maxX - minX, w / 2);  // both glyphs there
  EXPECT_GT(maxY - minY, h / 2);  // the descender of g below the cap of H
  SetImageFont(nullptr);
}

TEST_F(DrawGL, UnsmoothedTextHasOnlyFullPixels) {
  ImageFontPtr font = LoadImageFont(SansFontPath(), 16, false);
  ASSERT_TRUE(font);
  SetImageFont(font);
  SetDrawBlend(BlendMode::Alpha);
  SetDrawColor(255, 255, 255);
  DrawText("W@", 10, 10);
  int lit = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      // The text is white on black, so the red byte alone gives the coverage. Smoothing would
      // leave values between the two extremes at glyph edges.
      unsigned level = Pixel(x, y) >> 24;
      EXPECT_TRUE(level == 0 || level == 255) << x << "," << y << " " << level;
      lit += level == 255;
    }
  }
  // Without this, a blank area would pass the loop above.
  EXPECT_GT(lit, 20);
  SetImageFont(nullptr);
  EXPECT_FALSE(LoadImageFont("/nonexistent/font.ttf", 12));
}

TEST_F(DrawGL, ImagesSubImagesAndTint) {
  TPixmap pixmap(2, 2, PixelFormat::RGBA8);
  // WritePixel takes alpha in the top byte, then red, green and blue, unlike the order Pixel
  // returns.
  pixmap.WritePixel(0, 0, 0xFFFF0000);
  pixmap.WritePixel(1, 0, 0xFF00FF00);
  pixmap.WritePixel(0, 1, 0xFF0000FF);
  pixmap.WritePixel(1, 1, 0xFFFFFFFF);
  // Without filtering, each source pixel becomes a flat 10 x 10 block. Smoothing would mix
  // neighbouring colours at the sampled points.
  DrawImagePtr image = LoadDrawImage(pixmap, 0);  // unfiltered
  ASSERT_TRUE(image);
  DrawImageRect(*image, 0, 0, 20, 20);
  EXPECT_EQ(Rgb(Pixel(5, 5)), 0xFF0000u);
  EXPECT_EQ(Rgb(Pixel(15, 5)), 0x00FF00u);
  EXPECT_EQ(Rgb(Pixel(5, 15)), 0x0000FFu);
  EXPECT_EQ(Rgb(Pixel(19, 19)), 0xFFFFFFu);
  EXPECT_EQ(Pixel(20, 20), kBlack);
  DrawSubImageRect(*image, 40, 0, 10, 10, 1, 0, 1, 1);  // the green pixel alone
  EXPECT_EQ(Rgb(Pixel(40, 0)), 0x00FF00u);
  EXPECT_EQ(Rgb(Pixel(49, 9)), 0x00FF00u);
  SetDrawColor(255, 0, 0);  // white tinted red
  DrawSubImageRect(*image, 60, 0, 10, 10, 1, 1, 1, 1);
  EXPECT_EQ(Rgb(Pixel(65, 5)), 0xFF0000u);
  SetDrawColor(255, 255, 255);
  // After the quarter turn the image's x axis points down and its y axis left, so it covers x 80
  // to 99 and y 40 to 59. Green, formerly right of red, is now below it, and blue is to its left.
  SetDrawRotation(90);  // the image turned about its first corner
  DrawImageRect(*image, 100, 40, 20, 20);
  SetDrawRotation(0);
  EXPECT_EQ(Rgb(Pixel(95, 45)), 0xFF0000u);
  EXPECT_EQ(Rgb(Pixel(95, 55)), 0x00FF00u);
  EXPECT_EQ(Rgb(Pixel(85, 45)), 0x0000FFu);
}

TEST_F(DrawGL, RoundRectGradientRunsTopToBottom) {
  MSetCols(255, 0, 0, 255, 0, 0, 255, 255);
  MRoundRect(10, 10, 100, 40, 0, 0, 0, 0);
  // The first row is sampled half a pixel inside the shape, 0.5 / 40 of the way down, so red is
  // near 252 and not quite 255.
  EXPECT_GT(Pixel(11, 10) >> 24, 240u);           // red at the top
  EXPECT_GT((Pixel(11, 49) >> 8) & 255, 240u);    // blue at the bottom
  EXPECT_EQ(Pixel(9, 30), kBlack);
  EXPECT_EQ(Pixel(110, 30), kBlack);
  EXPECT_EQ(Pixel(60, 50), kBlack);
  EXPECT_NE(Pixel(109, 30), kBlack);
  GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
  EXPECT_TRUE(texturing);  // left enabled, as callers expect
  Cls();
  MRoundRect(10, 10, 100, 40, 12, 12, 12, 12);
  EXPECT_EQ(Pixel(10, 10), kBlack);  // the corner is cut
  EXPECT_NE(Pixel(60, 30), kBlack);
}

TEST_F(DrawGL, FilledCircleUsesTheLayerColourAndAlpha) {
  SetDrawBlend(BlendMode::Alpha);
  SetDrawColor(0, 255, 0);
  SetDrawAlpha(1);
  // An enabled texture could modulate the plain colour that is checked below.
  glDisable(GL_TEXTURE_2D);
  MFilledCircle(64, 64, 20);
  EXPECT_EQ(Rgb(Pixel(64, 64)), 0x00FF00u);
  EXPECT_EQ(Rgb(Pixel(64 + 18, 64)), 0x00FF00u);
  EXPECT_EQ(Pixel(64 + 22, 64), kBlack);
  // This point is about 22.6 from the centre, beyond the radius of 20, yet inside the bounding
  // square: it tells a circle from a box.
  EXPECT_EQ(Pixel(64 + 16, 64 + 16), kBlack);
}
