// The kit's pictures that only GL shows: background fills, the key face's
// hover cover and the bitmap font's GL quads, read back from a hidden
// window.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/draw/driver.h"
#include "platform/image/pixmap.h"
#include "source/draw2d/mbackground.h"
#include "source/draw2d/mbutton.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/tbitmapfont.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

namespace {

// One window for the whole run, never closed (see draw_gl_test.cpp).
class KitGL : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!gl_) gl_ = new TestGLContext(128, 128);
  }
  void SetUp() override {
    ASSERT_TRUE(gl_->Ok()) << gl_->Error();
    StartMGraphics();
    SetDrawGraphics(gl_->Width(), gl_->Height());
    SetDrawBlend(BlendMode::Alpha);
    SetDrawColor(255, 255, 255);
    MAlpha(1);
    SetClsColor(0, 0, 0);
    Cls();
  }
  unsigned Pixel(int x, int y) const { return Rgb(gl_->ReadPixel(x, y)); }
  static TestGLContext* gl_;
};

TestGLContext* KitGL::gl_ = nullptr;

}  // namespace

TEST_F(KitGL, FlatBackgroundsInTheirStartingGrey) {
  MBackground(10, 10, 40, 40, 50, 50, 8, 0, 0, "");
  MBackground(60, 10, 40, 40, 100, 50, 0x808, 0, 0, "");
  EXPECT_EQ(Pixel(30, 30), 0x646464u);
  EXPECT_EQ(Pixel(80, 30), 0x8C8C8Cu);
  EXPECT_EQ(Pixel(5, 30), 0u);
  // The theme panel: 51 at its foot, darker under its top fade.
  MBackground(10, 60, 100, 64, 110, 124, 2, 0, 0, "");
  EXPECT_EQ(Pixel(60, 120), 0x333333u);
  EXPECT_LT(Pixel(60, 61) & 0xFF, 0x33u);
}

TEST_F(KitGL, KeyFaceWithoutTextHoveredIsCoveredInOpaqueGrey) {
  MButton(10, 10, 100, 40, 0, 2, 0, -1, 0, "", 0, 0, 0, 0);
  const unsigned plain = Pixel(60, 30);
  MButton(10, 10, 100, 40, 0, 2, 0, -1, 0, "", 0, 1, 0, 0);
  const unsigned covered = Pixel(60, 30);
  EXPECT_NE(covered, plain);
  // Between the cover's 100 at the top and 70 at the bottom, in grey.
  const unsigned r = covered >> 16, g = (covered >> 8) & 0xFF, b = covered & 0xFF;
  EXPECT_EQ(r, g);
  EXPECT_EQ(g, b);
  EXPECT_GE(r, 70u);
  EXPECT_LE(r, 100u);
}

TEST_F(KitGL, BitmapFontQuadsAreRedWithTheirTextureCoordinates) {
  const std::string dir = TestTempDir();
  TPixmap image(64, 32, PixelFormat::RGBA8);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) image.WritePixel(x, y, 0xFFFFFFFFu);
  ASSERT_TRUE(SavePixmapPNG(image, dir + "glyphs.png"));
  std::ofstream(dir + "glyphs.fnt") << "info\ncommon lineHeight=16 base=12 scaleW=64 scaleH=32\n"
                                       "page id=0 file=\"glyphs.png\"\nchars count=2\n"
                                       "char id=65 x=8 y=4 width=16 height=8 xoffset=2 yoffset=4 xadvance=20\n"
                                       "char id=66 x=32 y=16 width=8 height=16 xoffset=0 yoffset=0 xadvance=10\n";
  testing::internal::CaptureStdout();
  TBitmapFont font;
  font.Init(dir + "glyphs.fnt");
  testing::internal::GetCapturedStdout();
  // The texture is made from the image beside the descriptor here, in place
  // of the program's resource folder.
  font.tex = font.LoadbmpTexture(dir + "glyphs.png");
  ASSERT_GT(font.tex, 0);
  ASSERT_TRUE(font.pm);
  font.SetWindowSize(1024, 640);

  std::vector<GLfloat> feedback(256);
  glFeedbackBuffer(GLsizei(feedback.size()), GL_3D_COLOR_TEXTURE, feedback.data());
  glRenderMode(GL_FEEDBACK);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  SetDrawColor(0, 255, 0);
  font.GLDraw(10.7f, 100, 0, 2, "A/nB");
  glPopMatrix();
  const GLint count = glRenderMode(GL_RENDER);
  ASSERT_GT(count, 0);
  // Each quad comes back as polygon tokens of vertices: x, y, z, then
  // r, g, b, a, then s, t, r, q.
  struct Vertex {
    float x, y, r, g, b, s, t;
  };
  std::vector<std::vector<Vertex>> polygons;
  for (GLint i = 0; i < count;) {
    ASSERT_EQ(GLint(feedback[size_t(i)]), GL_POLYGON_TOKEN);
    const int n = int(feedback[size_t(i) + 1]);
    i += 2;
    std::vector<Vertex> poly;
    for (int k = 0; k < n; ++k, i += 11) {
      const GLfloat* v = &feedback[size_t(i)];
      poly.push_back({v[0], v[1], v[3], v[4], v[5], v[7], v[8]});
    }
    polygons.push_back(poly);
  }
  // Quads may come back split; their extents are what counts.
  ASSERT_GE(polygons.size(), 2u);
  auto corners = [](const std::vector<std::vector<Vertex>>& polys, size_t from, size_t to) {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, s0 = 1e9f, s1 = -1e9f, t0 = 1e9f, t1 = -1e9f;
    for (size_t p = from; p < to; ++p)
      for (const Vertex& v : polys[p]) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        s0 = std::min(s0, v.s), s1 = std::max(s1, v.s), t0 = std::min(t0, v.t), t1 = std::max(t1, v.t);
        EXPECT_FLOAT_EQ(v.r, 1);
        EXPECT_FLOAT_EQ(v.g, 0);
        EXPECT_FLOAT_EQ(v.b, 0);
      }
    return std::vector<float>{x0, x1, y0, y1, s0, s1, t0, t1};
  };
  // Under the layer's pixel projection: "A" from x 10.7 + 2 x 2 across
  // 16 x 2 and 8 x 2 high about y 100 + 4 x 2; "B" on the next line, 16 x 2
  // lower, from the whole-number x 10.
  const size_t half = polygons.size() / 2;
  const std::vector<float> a = corners(polygons, 0, half), b = corners(polygons, half, polygons.size());
  EXPECT_NEAR(a[0], 14.7f, 1e-3);
  EXPECT_NEAR(a[1], 46.7f, 1e-3);
  EXPECT_NEAR(a[3] - a[2], 16, 1e-3);
  EXPECT_NEAR(b[0], 10, 1e-3);
  EXPECT_NEAR(b[1], 26, 1e-3);
  EXPECT_NEAR(b[3] - b[2], 32, 1e-3);
  // Top edges 108 and 68 apart by 40, whichever way the window's y runs.
  EXPECT_NEAR(std::fabs((a[2] + a[3]) / 2 - (b[2] + b[3]) / 2), (108 - 8) - (68 - 16), 1e-3);
  EXPECT_FLOAT_EQ(a[4], 8 / 64.0f);
  EXPECT_FLOAT_EQ(a[5], 24 / 64.0f);
  EXPECT_FLOAT_EQ(a[6], 4 / 32.0f);
  EXPECT_FLOAT_EQ(a[7], 12 / 32.0f);
  EXPECT_FLOAT_EQ(b[4], 32 / 64.0f);
  EXPECT_FLOAT_EQ(b[5], 40 / 64.0f);
  EXPECT_FLOAT_EQ(b[6], 16 / 32.0f);
  EXPECT_FLOAT_EQ(b[7], 1);
}
