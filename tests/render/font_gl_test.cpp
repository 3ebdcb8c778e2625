// Model-font text: where each glyph lands in every layout form, and which
// glyph stands in for which character.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gl_fixture.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_buffers.h"
#include "source/render/modelgl_font.h"

namespace {


struct FontDraw : RenderGL {
  int font = 0;
  void SetUp() override {
    RenderGL::SetUp();
    font = MakeFont(20);  // glyph width 0.4
    for (char ch : std::string("ABCD")) Glyph(ch, 60 * (ch - 'A' + 1));
    SetGLFont(font);
  }
  TFontDefine& Def() { return *Models[size_t(font)]->FontDefs; }
  // A glyph whose first corner marks its origin; its red tells which it is.
  // The second corner leaves the z = 0 plane so the glyph, turned about y on
  // a drum, neither stands edge-on nor shows its back.
  int Glyph(char ch, int red) {
    const int col = TestColor(red, 255, 255);
    const int g = MakeModel(MODEL_MESH, {{0, 0, 0}, {0.1f, 0, -0.1f}, {0, 0.1f, 0}},
                            {{0, 1, 2, col, col, col}});
    Def().model[static_cast<unsigned char>(ch) - 32] = g;
    return g;
  }
  std::vector<TPrimitive> Text(const std::string& text, int mode, float x, float y, float rotX,
                               float rotY, float rotZ, float spacing, float r = 1,
                               int bold = 0) {
    return Capture([&] {
      DrawGLText(text, bold, mode, x, y, 0, rotX, rotY, rotZ, spacing, 1, 1, 1, r, 1, 1, 1);
      glDisable(GL_CULL_FACE);
    });
  }
};

int Which(const TPrimitive& p) { return int(std::lround(p.c[0].r * 255 / 60)); }  // 1 = A

TEST_F(FontDraw, StraightTextRunsAlongXAndDownALine) {
  const int ownA = Glyph('a', 0);
  (void)ownA;
  const auto prims = Text("aB/nCd", 0, 1, 2, 0, 0, 0, 0.1f);
  ASSERT_EQ(prims.size(), 4u);
  const float adv = 0.1f + GLFontWidth;
  const struct {
    int glyph;
    float x, y;
  } expect[] = {{0, 1, 2}, {2, 1 + adv, 2}, {3, 1, 1}, {4, 1 + adv, 1}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(Which(prims[size_t(i)]), expect[i].glyph) << i;
    EXPECT_NEAR(prims[size_t(i)].c[0].x, expect[i].x, 1e-5) << i;
    EXPECT_NEAR(prims[size_t(i)].c[0].y, expect[i].y, 1e-5) << i;
  }
}

TEST_F(FontDraw, SpacesAdvanceAndCharactersWithoutGlyphDoNot) {
  const float adv = 0.1f + GLFontWidth;
  // "x" has neither its own glyph nor a capital; codes outside 32..127 have no slot.
  auto prims = Text(std::string("A x\x01\xC3 B"), 0, 0, 0, 0, 0, 0, 0.1f);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_NEAR(prims[1].c[0].x, 3 * adv, 1e-5);
  Glyph(' ', 0);
  prims = Text("A B", 0, 0, 0, 0, 0, 0, 0.1f);
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_NEAR(prims[1].c[0].x, 2 * adv, 1e-5);  // the space's glyph, one advance in
  EXPECT_NEAR(prims[2].c[0].x, 3 * adv, 1e-5);
  // A glyph index that names no model is no glyph.
  Def().model['C' - 32] = int(Models.size()) + 4;
  prims = Text("CA", 0, 0, 0, 0, 0, 0, 0.1f);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_NEAR(prims[0].c[0].x, 0, 1e-5);
}

TEST_F(FontDraw, CentredWithDropShadowDrawsTheShadowFirst) {
  const auto prims = Text("ABCDA", 129, 1, 1, 0, 0, 0, -0.1f);
  ASSERT_EQ(prims.size(), 10u);
  const double adv = -0.1f + GLFontWidth;
  const double shift = 5 * adv * adv * (adv + GLFontWidth) * 0.5;  // 0.1575 for a width of 0.4
  EXPECT_NEAR(shift, 0.1575, 1e-6);
  EXPECT_NEAR(prims[0].c[0].x, 1 - shift, 1e-5);
  EXPECT_NEAR(prims[0].c[0].y, 1 - 0.003, 1e-5);
  EXPECT_EQ(prims[0].c[0].r + prims[0].c[0].g + prims[0].c[0].b, 0.0f);
  EXPECT_FLOAT_EQ(prims[0].c[0].a, 0.6f);
  EXPECT_NEAR(prims[5].c[0].x, 1 - shift, 1e-5);
  EXPECT_NEAR(prims[5].c[0].y, 1, 1e-5);
  EXPECT_EQ(Which(prims[5]), 1);
}

TEST_F(FontDraw, RedMinusOneTakesTheFontColourInStraightFormsOnly) {
  GLFontRed = 0.25f;
  GLFontGreen = 0.5f;
  GLFontBlue = 0.75f;
  GLFontAlpha = 0.5f;
  Glyph('W', 255);
  DrawGLText("W", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, -1, 0.2f, 0.2f, 0.2f);
  TQuad4 c = CurrentColor();
  EXPECT_FLOAT_EQ(c.x, 0.25f);
  EXPECT_FLOAT_EQ(c.y, 0.5f);
  EXPECT_FLOAT_EQ(c.w, 0.5f);
  DrawGLText("W", 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 1, 1, -1, 0.2f, 0.2f, 0.2f);
  c = CurrentColor();
  EXPECT_FLOAT_EQ(c.x, -1.0f);
  EXPECT_FLOAT_EQ(c.y, 0.2f);
}

TEST_F(FontDraw, ArcsStepByWholeDegrees) {
  struct Case {
    int mode;
    std::string text;
    std::vector<double> angles;
  } cases[] = {
      {2, "ABCDABCD", {-40, -29, -18, -7, 4, 15, 26, 37}},
      {3, "ABCDA", {40, 20, 0, -20, -40}},
      {2, "B", {-40}},
      {3, "B", {40}},
  };
  for (const Case& c : cases) {
    // Centre (1, -1); rotX - y = 4 is the radius.
    const auto prims = Text(c.text, c.mode, 1, -1, 3, -40, 40, 0.1f);
    ASSERT_EQ(prims.size(), c.angles.size()) << c.text;
    for (size_t i = 0; i < prims.size(); i++) {
      const double a = c.angles[i];
      EXPECT_NEAR(prims[i].c[0].x, 1 + SinDeg(a) * 4, 1e-4) << c.text << " #" << i;
      EXPECT_NEAR(prims[i].c[0].y, -1 + CosDeg(a) * 4, 1e-4) << c.text << " #" << i;
      // Each glyph turned by -angle about z.
      EXPECT_NEAR(prims[i].c[2].x - prims[i].c[0].x, 0.1 * SinDeg(a), 1e-4) << c.text << " #" << i;
    }
  }
  EXPECT_TRUE(Text("", 2, 0, 0, 3, -40, 40, 0.1f).empty());
}

TEST_F(FontDraw, DrumsShowTheFrontHalfLargerInFrontAndFadeAtTheEdges) {
  for (int mode : {4, 5}) {
    // The first character at 90 - rotX = 0, then 30 degrees each; 120 is behind.
    const auto prims = Text("ABCDA", mode, 1, 0, 90, 30, 2, 0.1f);
    ASSERT_EQ(prims.size(), 4u) << mode;
    for (int i = 0; i < 4; i++) {
      const double a = 30.0 * i;
      EXPECT_NEAR(prims[size_t(i)].c[0].x, 1 + SinDeg(a) * 2, 1e-4) << mode << " #" << i;
      EXPECT_NEAR(prims[size_t(i)].c[2].y, 0.1 * (1 + std::abs(SinDeg(a - 90))), 1e-4) << i;
      EXPECT_NEAR(prims[size_t(i)].c[0].a, mode == 4 ? 1.0 : SinDeg(a + 90), 1e-4) << mode << " #" << i;
    }
  }
  // Starting behind the drum at 91: skipped, yet the angle moves on.
  const auto prims = Text("ABC", 4, 0, 0, -1, -30, 2, 0.1f);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_EQ(Which(prims[0]), 2);
  // The angle is a float that each step rounds: the last glyph's set 5
  // carries that float, not a sum kept in double.
  Text("ABCD", 4, 0, 0, 0.3f, -0.1f, 2, 0.1f);
  float angle = 90.0f - 0.3f;
  for (int i = 0; i < 3; i++) angle = angle + -0.1f;
  EXPECT_EQ(CurrentTexCoord(5).y, float(angle * 3.141592653589793 / 180));
}

TEST_F(FontDraw, ArcSpanPastTheIntRangeStaysDefined) {
  for (int mode : {2, 3}) {
    const auto prims = Text("AB", mode, 0, 0, 1, -3e38f, 3e38f, 0.1f);
    EXPECT_LE(prims.size(), 2u) << mode;
  }
}

TEST_F(FontDraw, BoldMovesTowardTheBoldTwin) {
  const int regular = Def().model['A' - 32];
  const int col = TestColor(255, 255, 255);
  Def().boldModel['A' - 32] = MakeModel(
      MODEL_MESH, {{0.5f, 0, 0}, {0.6f, 0, -0.1f}, {0.5f, 0.1f, 0}}, {{0, 1, 2, col, col, col}});
  // A bold twin of two vertices: the third keeps its regular position.
  Def().boldModel['B' - 32] =
      MakeModel(MODEL_MESH, {{0.5f, 0, 0}, {0.6f, 0, -0.1f}}, {});
  (void)regular;
  struct Case {
    int bold;
    float shift;
  } cases[] = {{0, 0}, {1, 0.5f}, {2, 1.0f}, {-1, -0.5f}};
  for (const Case& c : cases) {
    const auto prims = Text("A", 0, 0, 0, 0, 0, 0, 0.1f, 1, c.bold);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_NEAR(prims[0].c[0].x, c.shift, 1e-5) << c.bold;
    EXPECT_NEAR(prims[0].c[2].x, c.shift, 1e-5) << c.bold;
    EXPECT_EQ(gFontMix, float(c.bold));
  }
  auto prims = Text("B", 0, 0, 0, 0, 0, 0, 0.1f, 1, 1);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_NEAR(prims[0].c[1].x, 0.6f, 1e-5);
  EXPECT_NEAR(prims[0].c[2].x, 0, 1e-5);
  EXPECT_NEAR(prims[0].c[2].y, 0.1f, 1e-5);
  // No bold twin: the regular glyph.
  prims = Text("C", 0, 0, 0, 0, 0, 0, 0.1f, 1, 1);
  EXPECT_NEAR(prims[0].c[0].x, 0, 1e-5);
}

TEST_F(FontDraw, FontSelectionAndNoFont) {
  EXPECT_NEAR(GLFontWidth, 0.4f, 1e-7);
  const int mesh = MakeQuad(0, 0, 1, 1, 0, TestColor(1, 2, 3));
  for (int index : {-1, mesh, int(Models.size()), 1 << 30, -5}) {
    SetGLFont(index);
    EXPECT_EQ(GLFontModel, font) << index;
  }
  GLFontModel = -1;
  gFontMix = 3;
  EXPECT_TRUE(Text("ABC", 0, 0, 0, 0, 0, 0, 0.1f, 1, 1).empty());
  EXPECT_EQ(gFontMix, 3.0f);
  SetGLFont(font);
  EXPECT_TRUE(Text("", 1, 0, 0, 0, 0, 0, 0.1f).empty());
  EXPECT_EQ(ModelviewDepth(), 1);
}

// Through the buffers a text's glyphs, its drop shadow's too, go to GL in
// one draw and land on the same pixels.
TEST_F(FontDraw, ATextGoesOutInOneDrawThroughTheBuffers) {
  auto draw = [&] { DrawGLText("ABCD", 0, 128, -6, -2, 0, 0, 0, 0, 0.5f, 1, 30, 1, 1, 1, 1, 1); };
  auto pixels = [&] {
    std::vector<unsigned> p(64 * 64);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  };
  draw();
  const std::vector<unsigned> immediate = pixels();
  glClear(GL_COLOR_BUFFER_BIT);
  TModelBuffers buffers;
  gModelBuffers = &buffers;
  draw();
  buffers.Finish();
  gModelBuffers = nullptr;
  EXPECT_EQ(buffers.Draws(), 1);
  EXPECT_TRUE(immediate == pixels());
  EXPECT_NE(std::count(immediate.begin(), immediate.end(), immediate[0]), 64 * 64)
      << "the text shows";
}

}  // namespace
