#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>
#include <utility>
#include <vector>

#include "Pecklon/lightmap.h"
#include "source/gl/mglshader.h"
#include "source/gl/mglsystem.h"
#include "tests/game/draw/draw_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/gl_context.h"

namespace {

class DrawGLTest : public DrawTest {
 protected:
  DrawGLTest() {
    // One context for the process, as in the game: the pass programs are
    // globals holding the names of the context they were linked in.
    static TestGLContext shared(128, 80);
    context = &shared;
    ShaderDir = SHADER_SOURCE_DIR;
    game->draw = MakeGLDrawSeam();
    rec = nullptr;
    canvas.nWidth = 128;
    canvas.nHeight = 80;
    while (glGetError() != GL_NO_ERROR) {
    }  // left by the set-up of the game made for a window
  }

  // The texture names alive among the first few thousand.
  static int LiveTextures() {
    int n = 0;
    for (GLuint name = 1; name < 4000; name++) n += glIsTexture(name) == GL_TRUE;
    return n;
  }

  TestGLContext* context = nullptr;
};

// Red, green, blue of a read-back pixel.
int Channel(unsigned rgba, int i) { return int((rgba >> (24 - 8 * i)) & 0xff); }

}  // namespace

// The death fade lies over the composited map at (1.1 + award) x 0.5.
TEST_F(DrawGLTest, TheFadeBlendsOverTheMap) {
  ASSERT_TRUE(context->Ok()) << context->Error();
  game->MGLResize(&canvas);
  // The death page with no card: its overlay leaves the middle alone.
  game->GamePage = PAGE_DEATH;
  game->mapDeath = -1;
  game->mapDeathAward = -1.1f;
  game->MGLDraw(&canvas);
  const unsigned clear = context->ReadPixel(64, 40);
  game->mapDeathAward = 0;
  game->MGLDraw(&canvas);
  const unsigned faded = context->ReadPixel(64, 40);
  const int fade[3] = {28, 56, 66};  // 0.11, 0.22, 0.26
  for (int i = 0; i < 3; i++)
    EXPECT_NEAR(Channel(faded, i), 0.55 * fade[i] + 0.45 * Channel(clear, i), 3) << "channel " << i;
  // What the page overlays find after the frame.
  GLint framebuffer = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  EXPECT_EQ(framebuffer, 0);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(DrawGLTest, ResizesReplaceTheRendererWithoutLeakingItsNames) {
  ASSERT_TRUE(context->Ok()) << context->Error();
  game->MGLResize(&canvas);
  ASSERT_NE(game->renderer, nullptr);
  // The canvas's size, or a part of it where the renderer is software.
  const bool software = SoftwareRenderer();
  EXPECT_EQ(game->renderer->renderWidth, SceneSize(128, 80, software).width);
  EXPECT_EQ(game->renderer->renderHeight, SceneSize(128, 80, software).height);
  const int live = LiveTextures();
  EXPECT_GE(live, 5);
  for (int i = 0; i < 8; i++) {
    canvas.nWidth = 100 + 10 * i;
    game->MGLResize(&canvas);
  }
  EXPECT_EQ(game->renderer->renderWidth, SceneSize(170, 80, software).width);
  EXPECT_EQ(LiveTextures(), live);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The renderer the game makes for a full-screen canvas draws its scene at
// the software ceiling (never below the window's 512 x 320, the canvas's
// shape kept); a hardware renderer draws the canvas's own size.
TEST_F(DrawGLTest, AFullScreenCanvasGetsTheSceneSizeOfItsRenderer) {
  ASSERT_TRUE(context->Ok()) << context->Error();
  const bool software = SoftwareRenderer();
  for (const auto& [w, h] : {std::pair{1920, 1080}, {2560, 1440}, {3840, 2160}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    canvas.nWidth = w;
    canvas.nHeight = h;
    game->MGLResize(&canvas);
    ASSERT_NE(game->renderer, nullptr);
    const int sw = game->renderer->renderWidth, sh = game->renderer->renderHeight;
    if (!software) {
      EXPECT_EQ(sw, w);
      EXPECT_EQ(sh, h);
      continue;
    }
    EXPECT_LE(long(sw) * sh, kMaxSoftwareScenePixels);
    EXPECT_GE(long(sw) * sh, 512L * 320);
    EXPECT_NEAR(double(sw) / sh, double(w) / h, 0.01);
    EXPECT_EQ(sw, 674);
    EXPECT_EQ(sh, 379);
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A scene stretched over the whole canvas takes the pause's dimming on
// itself: every colour given until Dim(1) comes out scaled, as the panel
// would leave it; a part of the canvas leaves the panel to the caller.
TEST_F(DrawGLTest, ColoursGivenWhileDimmedComeOutScaled) {
  ASSERT_TRUE(context->Ok()) << context->Error();
  if (!SoftwareRenderer()) GTEST_SKIP() << "a hardware renderer draws the panel";
  game->MGLResize(&canvas);
  auto colour = [&] {
    game->draw->Color(1, 0.5f, 0.25f, 0.75f);
    float c[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, c);
    return std::vector<float>(c, c + 4);
  };
  game->draw->Viewport(0, 0, 64, 80);
  EXPECT_FALSE(game->draw->Dim(0.6f));
  game->draw->Viewport(0, 0, 128, 80);
  ASSERT_TRUE(game->draw->Dim(0.6f));
  const std::vector<float> dimmed = colour();
  EXPECT_NEAR(dimmed[0], 0.6f, 1e-5f);
  EXPECT_NEAR(dimmed[1], 0.3f, 1e-5f);
  EXPECT_NEAR(dimmed[2], 0.15f, 1e-5f);
  EXPECT_NEAR(dimmed[3], 0.75f, 1e-5f) << "the alpha is kept";
  EXPECT_TRUE(game->draw->Dim(1));
  EXPECT_NEAR(colour()[0], 1.0f, 1e-5f);
}

// The composite lights the scene's colour target and covers the whole canvas
// with it: left half red, right half blue in the target, and so on screen,
// every row and the edges included, whatever size the scene pass drew at.
TEST_F(DrawGLTest, CompositeStretchesTheSceneOverTheCanvas) {
  ASSERT_TRUE(context->Ok()) << context->Error();
  game->MGLResize(&canvas);
  TGLRenderFBO& r = *game->renderer;
  glViewport(0, 0, 128, 80);
  game->draw->BeginScene(&r);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // Blue in the top right quarter: the stretch keeps sides and ends.
  glScissor(r.renderWidth / 2, r.renderHeight / 2, r.renderWidth, r.renderHeight);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  game->draw->EndScene(&r);
  // Green left on the canvas would show through any row the composite missed.
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
  // Pixel store settings left by someone else neither bend the stretch nor
  // change.
  glPixelStorei(GL_PACK_ROW_LENGTH, 3);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 5);
  game->draw->Composite(&r, 0.5f, 0, 0);
  GLint packRow = 0, unpackRow = 0;
  glGetIntegerv(GL_PACK_ROW_LENGTH, &packRow);
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpackRow);
  EXPECT_EQ(packRow, 3);
  EXPECT_EQ(unpackRow, 5);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  for (int y : {0, 1, 20, 37, 42, 60, 78, 79}) {
    SCOPED_TRACE(y);
    for (int x : {0, 30, 97, 127}) {
      const bool blue = x >= 64 && y < 40;  // rows read from the top
      const unsigned p = context->ReadPixel(x, y);
      EXPECT_NEAR(Channel(p, 0), blue ? 0 : 128, 2) << x;
      EXPECT_EQ(Channel(p, 1), 0) << x;
      EXPECT_NEAR(Channel(p, 2), blue ? 128 : 0, 2) << x;
    }
  }
  GLint framebuffer = -1, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(framebuffer, 0);
  EXPECT_EQ(viewport[2], 128);
  EXPECT_EQ(viewport[3], 80);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The GL form holds models back to send them in one draw: a call of another
// kind sends them first, so the sky drawn after a model covers it, and the
// frame's end sends what is still held.
TEST_F(DrawGLTest, HeldModelsGoOutBeforeTheNextCallAndAtTheFrameEnd) {
  ASSERT_TRUE(context->Ok()) << context->Error();
  FreshRenderState();
  const int quad = MakeQuad(-1, -1, 1, 1, 0, TestColor(255, 0, 0));
  Models[size_t(quad)]->bend = 0;
  TDrawSeam& draw = *game->draw;
  draw.Viewport(0, 0, 128, 80);
  draw.Identity();
  draw.Enable(TDrawCap::DepthTest, false);
  draw.Enable(TDrawCap::Blend, false);
  draw.Enable(TDrawCap::CullFace, false);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  draw.Model(quad, 0, 0, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1);
  draw.DiamondRect(-1, -1, 2, 2, 0, 0, 1, 0, 0, 1);
  draw.Flush();
  EXPECT_EQ(context->ReadPixel(64, 40) >> 8, 0x0000ffu) << "the sky over the model";
  draw.Model(quad, 0, 0, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1);
  EXPECT_EQ(context->ReadPixel(64, 40) >> 8, 0x0000ffu) << "held";
  draw.Flush();
  EXPECT_EQ(context->ReadPixel(64, 40) >> 8, 0xff0000u) << "sent at the frame's end";
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
