// A gradient entry reaches GL's current colour and secondary colour.
#include <gtest/gtest.h>

#include <array>

#include "source/particles/mgradient.h"
#include "support/gl_context.h"

namespace {

// Needs a current GL context. Both states queried here hold four floats, so they fill the array
// exactly.
std::array<float, 4> Current(GLenum what) {
  std::array<float, 4> c{};
  glGetFloatv(what, c.data());
  return c;
}

TEST(GradientGL, ColourAndSecondaryColourFromTheEntryAtThePosition) {
  TestGLContext gl;
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  TGradient g;
  // Entries 0 and 100 get different values, all exact binary fractions, so the comparisons below
  // can use equality instead of a tolerance.
  g.red[0] = 0.25f;
  g.green[0] = 0.5f;
  g.blue[0] = 0.75f;
  g.alpha[0] = 0.125f;
  g.red[100] = 0.5f;
  g.green[100] = 0.25f;
  g.blue[100] = 0.125f;
  g.alpha[100] = 1.0f;
  // Positions beyond either end are held to the end entries, 250 to 100 and -7 to 0, while 100.9
  // and -0.5 must not index outside the table.
  struct { float pos; int entry; } cases[] = {{100.9f, 100}, {-0.5f, 0}, {250, 100}, {-7, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.pos);
    g.SetGLColor(c.pos);
    EXPECT_EQ((std::array<float, 4>{g.red[c.entry], g.green[c.entry], g.blue[c.entry],
                                    g.alpha[c.entry]}),
              Current(GL_CURRENT_COLOR));
    g.SetGLRGB(c.pos);
    std::array<float, 4> s = Current(GL_CURRENT_SECONDARY_COLOR);
    EXPECT_EQ(g.red[c.entry], s[0]);
    EXPECT_EQ(g.green[c.entry], s[1]);
    EXPECT_EQ(g.blue[c.entry], s[2]);
  }
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
