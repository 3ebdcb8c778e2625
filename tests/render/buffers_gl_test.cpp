// Models drawn through the buffers' runs: the same pixels and the same GL
// state as the immediate path, in few draws, nothing sent for a model
// outside the view, a changed model sent again, and the immediate path
// wherever the buffers cannot serve.
#include <GL/glew.h>

#include <functional>
#include <vector>

#include "gl_fixture.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_buffers.h"
#include "source/render/modelgl_draw.h"

namespace {

struct BufferedDraw : RenderGL {
  TModelBuffers buffers;

  // A quad as the game's models are made: nothing bends in the wind.
  static int Quad(float x0, float y0, float x1, float y1, float z, int color) {
    const int quad = MakeQuad(x0, y0, x1, y1, z, color);
    Models[size_t(quad)]->bend = 0;
    return quad;
  }

  std::vector<unsigned> Pixels() const {
    std::vector<unsigned> p(64 * 64);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, p.data());
    return p;
  }
  // Runs draw with the buffers in use, as the game's drawing does.
  void Buffered(const std::function<void()>& draw) {
    gModelBuffers = &buffers;
    draw();
    buffers.Finish();
    gModelBuffers = nullptr;
  }
  // The primitives the vertex stage passed on during draw.
  static GLuint Primitives(const std::function<void()>& draw) {
    GLuint query = 0, n = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &n);
    glDeleteQueries(1, &query);
    return n;
  }
  struct State {
    GLboolean blend, cull;
    GLint src, dst;
    bool operator==(const State&) const = default;
  };
  static State StateNow() {
    State s{glIsEnabled(GL_BLEND), glIsEnabled(GL_CULL_FACE), 0, 0};
    glGetIntegerv(GL_BLEND_SRC_RGB, &s.src);
    glGetIntegerv(GL_BLEND_DST_RGB, &s.dst);
    return s;
  }
};

TEST_F(BufferedDraw, SamePixelsAndStateAsTheImmediatePath) {
  // Two overlapping quads in two colours over a grey ground, so blending
  // shows; the back one two-sided and turned away from the viewer.
  const int ground = Quad(-8, -8, 8, 8, -5, TestColor(90, 90, 90));
  const int quad = Quad(-4, -4, 3, 3, 0, TestColor(200, 100, 50, 200));
  const int back = Quad(-2, -6, 6, 2, 1, TestColor(20, 220, 120));
  Models[size_t(back)]->is2Sided = 1;
  const int c = TestColor(255, 255, 255);
  const int flat = MakeModel(MODEL_MESH, {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}},
                             {{0, 1, 2, c, c, c}, {0, 2, 3, c, c, c}});
  Models[size_t(flat)]->bend = 0;
  Models[size_t(quad)]->alphaOn = 1;
  struct Case {
    const char* name;
    std::function<void()> draw;
  } cases[] = {
      {"tinted and translucent",
       [&] { DrawGL3dModelGame2(quad, nullptr, 0.5f, 0, 0, 0, 0, 20, 1.2f, 1, 0.5f, 0.8f, 1, 0.6f); }},
      {"two-sided from behind", [&] {
         glEnable(GL_CULL_FACE);
         DrawGL3dModelGame2(back, nullptr, 0, 0, 0, 0, 180, 0, 1, 1, 1, 1, 1, 1);
       }},
      {"a shadow seen from above", [&] {
         glRotatef(90, 1, 0, 0);
         DrawGL3dModelShadow(flat, nullptr, 1, 0, 0, 0, 30, 0, 1, 0, 0, 0);
         glLoadIdentity();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto frame = [&](bool buffered) {
      glDisable(GL_CULL_FACE);
      glDisable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ZERO);
      glClear(GL_COLOR_BUFFER_BIT);
      DrawGL3dModelGame2(ground, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
      if (buffered)
        Buffered(c.draw);
      else
        c.draw();
      return std::make_pair(Pixels(), StateNow());
    };
    const auto immediate = frame(false);
    const auto buffered = frame(true);
    EXPECT_TRUE(immediate.second == buffered.second) << "GL state after the draw";
    int differing = 0, drawn = 0;
    for (size_t i = 0; i < immediate.first.size(); ++i) {
      const unsigned a = immediate.first[i], b = buffered.first[i];
      drawn += a != immediate.first[0];
      for (int k = 0; k < 3; ++k)
        differing += std::abs(int(a >> (24 - 8 * k) & 255) - int(b >> (24 - 8 * k) & 255)) > 1;
    }
    EXPECT_GT(drawn, 100) << "the case draws something";
    EXPECT_EQ(differing, 0);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0) << "fixed function again after the draw";
  }
}

// One run across models of several blend states: the first model finds the
// state the caller left (additive blending here) and goes alone, the opaque
// and translucent ones share a draw, faux light and the opaque model after
// it take one each; every pixel and the state after come out as the
// immediate path's.
TEST_F(BufferedDraw, ARunOfModelsDrawsAsTheImmediatePathInFewDraws) {
  const int ground = Quad(-8, -8, 8, 8, -5, TestColor(60, 90, 120));
  const int plain = Quad(-6, -6, 0, 0, 0, TestColor(200, 40, 40));
  const int glow = Quad(-2, -2, 5, 5, 1, TestColor(40, 160, 40));
  Models[size_t(glow)]->isFauxLight = 1;
  const int again = Quad(2, -7, 7, -2, 2, TestColor(230, 230, 60));
  const int far = Quad(-1, -1, 1, 1, 0, TestColor(255, 255, 255));
  auto run = [&] {
    DrawGL3dModelGame2(ground, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
    DrawGL3dModelGame2(plain, nullptr, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0.5f);  // translucent
    DrawGL3dModelGame2(plain, nullptr, 3, 4, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1);
    DrawGL3dModelGame2(far, nullptr, 40, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);  // out of view
    DrawGL3dModelGame2(glow, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
    DrawGL3dModelGame2(again, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 0.8f, 1, 1, 1);
  };
  auto frame = [&](bool buffered) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (buffered)
      Buffered(run);
    else
      run();
    return std::make_pair(Pixels(), StateNow());
  };
  const auto immediate = frame(false);
  const int draws = buffers.Draws();
  const auto buffered = frame(true);
  EXPECT_EQ(buffers.Draws() - draws, 4);
  EXPECT_TRUE(immediate.second == buffered.second) << "GL state after the run";
  EXPECT_TRUE(immediate.first == buffered.first) << "the same pixels";
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BufferedDraw, ModelOutsideTheViewIsNotSentButChangesTheStateAlike) {
  const int quad = Quad(-1, -1, 1, 1, 0, TestColor(255, 255, 255, 128));
  Models[size_t(quad)]->alphaOn = 1;
  auto at = [&](float x, float y) {
    return Primitives([&] {
      Buffered([&] { DrawGL3dModelGame2(quad, nullptr, x, y, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1); });
    });
  };
  EXPECT_EQ(at(0, 0), 2u);
  EXPECT_EQ(at(8.9f, 0), 2u) << "a corner still in view";
  EXPECT_EQ(at(-8.9f, -8.9f), 2u);
  glBlendFunc(GL_ONE, GL_ZERO);
  EXPECT_EQ(at(9.5f, 0), 0u);
  EXPECT_EQ(at(0, -12), 0u);
  // As a drawn one leaves it: blending set up for alpha, then off; culling on.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  GLint dst = 0;
  glGetIntegerv(GL_BLEND_DST_RGB, &dst);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  // Turned and scaled into view counts as in view.
  EXPECT_EQ(Primitives([&] {
              Buffered([&] {
                DrawGL3dModelGame2(quad, nullptr, 9.5f, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1, 1);
              });
            }),
            2u);
}

// Faces GL would cull are not sent at all, under every culling set-up, and
// the pixels stay the immediate path's.
TEST_F(BufferedDraw, CulledFacesAreNotSent) {
  const int quad = Quad(-4, -4, 4, 4, 0, TestColor(255, 200, 0));
  const struct {
    const char* name;
    bool cull;
    GLenum mode, front;
    float rotY;
  } cases[] = {
      {"culling off, turned", false, GL_BACK, GL_CCW, 180},
      {"backs culled, facing", true, GL_BACK, GL_CCW, 0},
      {"backs culled, turned", true, GL_BACK, GL_CCW, 180},
      {"fronts culled, facing", true, GL_FRONT, GL_CCW, 0},
      {"fronts culled, turned", true, GL_FRONT, GL_CCW, 180},
      {"clockwise fronts, backs culled, turned", true, GL_BACK, GL_CW, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto frame = [&](bool buffered) {
      glClear(GL_COLOR_BUFFER_BIT);
      c.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
      glCullFace(c.mode);
      glFrontFace(c.front);
      auto draw = [&] { DrawGL3dModelGame2(quad, nullptr, 0, 0, 0, 0, c.rotY, 0, 1, 1, 1, 1, 1, 1); };
      const GLuint sent = Primitives([&] { buffered ? Buffered(draw) : draw(); });
      return std::make_pair(Pixels(), sent);
    };
    const auto immediate = frame(false);
    const auto buffered = frame(true);
    glFrontFace(GL_CCW);
    const bool shows = Red(PixelAt(0, 0)) == 255;
    EXPECT_TRUE(immediate.first == buffered.first);
    EXPECT_EQ(buffered.second, shows ? 2u : 0u);
  }
}

// A face wholly beyond an edge of the view is not sent; a model reaching
// past the edge gets a draw of its own, so the faces around it stay out of
// GL's clipping; the pixels stay the immediate path's.
TEST_F(BufferedDraw, FacesPastTheViewAreLeftOutAndClippedModelsDrawAlone) {
  const int c = TestColor(90, 200, 250);
  // One triangle in the middle, one far off to the right.
  const int pair = MakeModel(MODEL_MESH, {{-2, -2, 0}, {2, -2, 0}, {0, 2, 0}, {30, -2, 0},
                                          {34, -2, 0}, {32, 2, 0}},
                             {{0, 1, 2, c, c, c}, {3, 4, 5, c, c, c}});
  Models[size_t(pair)]->bend = 0;
  const int quad = Quad(-1, -1, 1, 1, 0, TestColor(250, 120, 30));
  auto run = [&] {
    DrawGL3dModelGame2(quad, nullptr, -5, 5, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
    DrawGL3dModelGame2(quad, nullptr, 7.5f, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);  // across the edge
    DrawGL3dModelGame2(quad, nullptr, -5, -5, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
    DrawGL3dModelGame2(pair, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
  };
  auto frame = [&](bool buffered) {
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    const GLuint sent = Primitives([&] { buffered ? Buffered(run) : run(); });
    return std::make_pair(Pixels(), sent);
  };
  const auto immediate = frame(false);
  const int draws = buffers.Draws();
  const auto buffered = frame(true);
  EXPECT_TRUE(immediate.first == buffered.first);
  EXPECT_EQ(buffered.second, 7u) << "three quads and one triangle of the pair";
  EXPECT_EQ(buffers.Draws() - draws, 3);
}

TEST_F(BufferedDraw, ChangedModelIsSentAgain) {
  const int red = Quad(-4, -4, 4, 4, 0, TestColor(255, 0, 0));
  Buffered([&] { DrawGL3dModelGame2(red, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1); });
  EXPECT_EQ(Red(PixelAt(0, 0)), 255);
  // A new store: the same index now names a smaller blue quad.
  FreshRenderState();
  const int blue = Quad(-2, -2, 2, 2, 0, TestColor(0, 0, 255));
  ASSERT_EQ(blue, red);
  glClear(GL_COLOR_BUFFER_BIT);
  Buffered([&] { DrawGL3dModelGame2(blue, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1); });
  EXPECT_EQ(Blue(PixelAt(0, 0)), 255);
  EXPECT_EQ(PixelAt(3, 3) >> 8, 0u);
  // Stores made anew, each with a quad of the same place and sizes in the
  // other colour: the new model may well take the old one's memory, and
  // still draws its own colour.
  for (int round = 0; round < 4; ++round) {
    FreshRenderState();
    const int green = round % 2 == 0 ? 255 : 0;
    const int quad = Quad(-2, -2, 2, 2, 0, TestColor(0, green, 255 - green));
    glClear(GL_COLOR_BUFFER_BIT);
    Buffered([&] { DrawGL3dModelGame2(quad, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1); });
    EXPECT_EQ(Green(PixelAt(0, 0)), green) << "round " << round;
  }
}

TEST_F(BufferedDraw, AnotherProgramInUseKeepsTheImmediatePath) {
  const int quad = Quad(-4, -4, 4, 4, 0, TestColor(255, 255, 255));
  // A program that paints everything green: the immediate path draws with it.
  const char* fs = "#version 120\nvoid main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
  const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(shader, 1, &fs, nullptr);
  glCompileShader(shader);
  const GLuint program = glCreateProgram();
  glAttachShader(program, shader);
  glLinkProgram(program);
  glUseProgram(program);
  Buffered([&] { DrawGL3dModelGame2(quad, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1); });
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  glUseProgram(0);
  glDeleteProgram(program);
  glDeleteShader(shader);
  EXPECT_EQ(GLuint(current), program);
  EXPECT_EQ(PixelAt(0, 0) >> 8, 0x00ff00u);
}

}  // namespace
