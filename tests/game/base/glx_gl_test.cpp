// The game base's GL primitives, drawn and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Pecklon/glx.h"
#include "support/gl_context.h"

namespace {

constexpr int kSize = 64;

class GLXPrimitives : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The pixel as 0xRRGGBB, y from the top.
  unsigned Rgb(int x, int y) const { return gl.ReadPixel(x, y) >> 8; }

  TestGLContext gl{kSize, kSize};
};

TEST_F(GLXPrimitives, DiamondRectIsRimColourOutsideAndCentreColourInTheMiddle) {
  // Only a draw at depth 0.9999 passes a test against a plane just behind it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClearDepth(0.99999);
  glClear(GL_DEPTH_BUFFER_BIT);
  TGLX::GLXDrawDiamondRect(-1, -1, 2, 2, 1, 0, 0, 0, 0, 1);
  glDisable(GL_DEPTH_TEST);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  const int last = kSize - 1, mid = kSize / 2;
  struct Spot {
    int x, y;
  };
  for (Spot s : {Spot{0, 0}, Spot{last, 0}, Spot{0, last}, Spot{last, last}, Spot{mid, 0}, Spot{mid, last},
                 Spot{0, mid}, Spot{last, mid}})
    EXPECT_EQ(Rgb(s.x, s.y), 0xFF0000u) << s.x << ", " << s.y;
  unsigned centre = Rgb(mid, mid);
  EXPECT_GE(centre & 0xFF, 0xF0u) << std::hex << centre;
  EXPECT_LE(centre >> 16, 0x10u) << std::hex << centre;
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f) << "colour 1 is left current";
  EXPECT_EQ(colour[2], 0.0f);
  EXPECT_EQ(colour[3], 1.0f);
}

TEST_F(GLXPrimitives, RectsFillTheirAreaInTheirColours) {
  glColor4f(0, 1, 0, 1);
  TGLX::GLXDrawRect(-1, -1, 1, 2);  // the left half, in the current colour
  EXPECT_EQ(Rgb(8, 32), 0x00FF00u);
  EXPECT_EQ(Rgb(56, 32), 0x000000u);
  TGLX::GLXDrawVerticalRect(0, -1, 1, 2, 1, 0, 0, 0, 0, 1);  // the right half, red at the bottom
  EXPECT_GT(Rgb(56, 62) >> 16, 0xF0u);
  EXPECT_GT(Rgb(56, 1) & 0xFF, 0xF0u);
  TGLX::GLXDrawHorizontalRect(-1, -1, 2, 1, 1, 0, 0, 0, 0, 1);  // the lower half, red at the left
  EXPECT_GT(Rgb(1, 48) >> 16, 0xF0u);
  EXPECT_GT(Rgb(62, 48) & 0xFF, 0xF0u);
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f) << "colour 1 is left current";
  glColor4f(1, 1, 0, 1);
  TGLX::GLXDrawDiamond(-1, 0, 2, 1);  // the upper half's diamond
  EXPECT_EQ(Rgb(32, 16), 0xFFFF00u);
  EXPECT_NE(Rgb(2, 2), 0xFFFF00u) << "a corner outside the diamond";
  EXPECT_NE(Rgb(61, 29), 0xFFFF00u);
}

// The vertices of the batches drawn by f, in feedback mode.
struct Fed {
  int lines = 0;
  std::vector<float> lastColour;
};
template <typename F>
Fed Feedback(F f) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-5, 5, -5, 5, -1, 1);  // the whole grid in view
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  f();
  GLint n = glRenderMode(GL_RENDER);
  Fed fed;
  // GL_3D_COLOR: x, y, z, then RGBA per vertex.
  for (GLint i = 0; i < n;) {
    GLfloat token = buffer[i++];
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      ++fed.lines;
      fed.lastColour.assign(buffer.begin() + i + 3, buffer.begin() + i + 7);
      i += 14;
    } else if (token == GL_POLYGON_TOKEN) {
      i += 1 + 7 * GLint(buffer[i]);
    } else {
      i += 7;
    }
  }
  return fed;
}

TEST_F(GLXPrimitives, GridDrawsNothingForAStepThatCannotEndItsLoops) {
  TGLX g;
  glGetError();
  EXPECT_EQ(Feedback([&] { EXPECT_EQ(g.GLXDrawGrid(10, 10), 0); }).lines, 0) << "GLX is still 0";
  g.GLXSetRes(1024, 640);
  for (auto [columns, rows] : {std::pair{0.0f, 10.0f}, std::pair{10.0f, 0.0f}, std::pair{-3.0f, 10.0f},
                               std::pair{10.0f, NAN}, std::pair{10.0f, 1e9f}, std::pair{1e9f, 10.0f},
                               std::pair{1e-40f, 10.0f}})
    EXPECT_EQ(Feedback([&] { g.GLXDrawGrid(columns, rows); }).lines, 0) << columns << " x " << rows;

  Fed fed = Feedback([&] { g.GLXDrawGrid(4, 2); });
  // Rows: y from -4.1 by 0.41 up to 4.1 (the float sum may miss the last);
  // columns: x from -GLX by GLX / 2 up to 4.1; then the two crossing marks.
  EXPECT_GE(fed.lines, 20 + 15 + 2);
  EXPECT_LE(fed.lines, 21 + 15 + 2);
  ASSERT_EQ(fed.lastColour.size(), 4u);
  EXPECT_EQ(fed.lastColour[0], 0.0f);
  EXPECT_EQ(fed.lastColour[1], 1.0f);
  EXPECT_EQ(fed.lastColour[3], 0.5f);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
