// The deferred renderer with the game's shader files.
#include "source/gl/mglsystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "gl_test_support.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"

namespace {

class DeferredRenderer : public GLTest {
 protected:
  // Built as the game builds it on a canvas resize.
  std::unique_ptr<TGLRenderFBO> Make(std::vector<std::string>* lines = nullptr) {
    auto r = std::make_unique<TGLRenderFBO>();
    auto out = CaptureLines([&] {
      r->SetFBOShaders("fbo", "deferred");
      r->SetParticleShader("particle");
      r->SetPostShader("post");
      r->ResizeInit(context_.Width(), context_.Height());
      r->ResizeInit(context_.Width(), context_.Height());
      r->SetDebugOn(0);
    });
    if (lines) *lines = out;
    return r;
  }

  // The game's shader pairs copied into dir, which becomes ShaderDir.
  static void UseCopiesOfTheShaders(TempDir& dir) {
    for (const char* name : {"fbo", "deferred", "particle", "post"})
      for (const char* stage : {"vert.c", "frag.c"}) {
        std::ifstream in(std::string(SHADER_SOURCE_DIR) + name + stage);
        dir.Write(std::string(name) + stage, std::string(std::istreambuf_iterator<char>(in), {}));
      }
    ShaderDir = dir.Dir();
  }

  // Target 0 gets a left and a right colour, the other targets something
  // else that must not reach the picture.
  void FillGBuffer(TGLRenderFBO& r) {
    r.fbo.bindTextureArray(r.fboTextures);
    glClearColor(0.9f, 0.1f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    r.fbo.bindTexture(r.fboTextures, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glColor3ub(200, 100, 50);
    glVertex2f(-1, -1), glVertex2f(0, -1), glVertex2f(0, 1), glVertex2f(-1, 1);
    glColor3ub(20, 40, 60);
    glVertex2f(0, -1), glVertex2f(1, -1), glVertex2f(1, 1), glVertex2f(0, 1);
    glEnd();
    r.fbo.unbind();
  }
};

TEST_F(DeferredRenderer, GameSetUpLoadsFourPairsOnceAndKeepsTheNewestTextures) {
  std::vector<std::string> lines;
  auto r = Make(&lines);
  std::vector<std::string> loaded;
  for (const std::string& line : lines)
    if (line.rfind("Loading vertex file ", 0) == 0) loaded.push_back(line.substr(20));
  EXPECT_EQ(loaded, (std::vector<std::string>{ShaderDir + "fbovert.c", ShaderDir + "deferredvert.c",
                                              ShaderDir + "particlevert.c", ShaderDir + "postvert.c"}));
  EXPECT_EQ(r->ShadersLoaded, 1);
  for (TGLShader* s : {Shader, DeferredShader, ParticleShader, PostShader}) {
    EXPECT_EQ(s->Error, 0) << s->ErrorMessage;
    EXPECT_TRUE(glIsProgram(GLuint(s->ProgramObject)));
  }
  EXPECT_EQ(LightShader->ProgramObject, 0);  // no light pair named
  EXPECT_EQ(r->renderWidth, context_.Width());
  EXPECT_EQ(r->GLDebug, 0);

  // The second ResizeInit made a second set and gave the first back.
  int32_t previous = r->fboTextures.texture_ids[0];
  CaptureLines([&] { r->ResizeInit(context_.Width(), context_.Height()); });
  EXPECT_FALSE(glIsTexture(GLuint(previous)));
  EXPECT_TRUE(glIsTexture(GLuint(r->fboTextures.texture_ids[0])));
}

TEST_F(DeferredRenderer, ReplacingTheRendererReleasesItsObjects) {
  auto first = Make();
  std::vector<GLuint> programs;
  for (TGLShader* s : {Shader, DeferredShader, ParticleShader, PostShader})
    programs.push_back(GLuint(s->ProgramObject));
  GLuint frame = GLuint(first->fbo.fb[0]);
  std::vector<GLuint> textures;
  for (int32_t id : first->fboTextures.texture_ids) textures.push_back(GLuint(id));
  textures.push_back(GLuint(first->fboTextures.depthBuffer));

  first.reset();
  auto second = Make();
  EXPECT_FALSE(glIsFramebufferEXT(frame));
  for (GLuint t : textures) EXPECT_FALSE(glIsTexture(t));
  // The pass programs, linked from files that have not changed, are the
  // new renderer's too: a renderer made for a new size compiles nothing.
  std::vector<GLuint> kept;
  for (TGLShader* s : {Shader, DeferredShader, ParticleShader, PostShader}) kept.push_back(GLuint(s->ProgramObject));
  EXPECT_EQ(kept, programs);
  for (GLuint p : kept) EXPECT_TRUE(glIsProgram(p));
}

TEST_F(DeferredRenderer, AChangedShaderFileIsCompiledAnewByTheNextRenderer) {
  TempDir dir;
  UseCopiesOfTheShaders(dir);
  auto first = Make();
  const GLuint post = GLuint(PostShader->ProgramObject);
  first.reset();
  std::ifstream in(dir.Path("deferredfrag.c"));
  dir.Write("deferredfrag.c", std::string(std::istreambuf_iterator<char>(in), {}) + "\n// edited\n");
  std::vector<std::string> lines;
  auto second = Make(&lines);
  EXPECT_EQ(second->ShadersLoaded, 1);
  std::vector<std::string> loaded;
  for (const std::string& line : lines)
    if (line.rfind("Loading fragment file ", 0) == 0) loaded.push_back(line.substr(22));
  EXPECT_EQ(loaded, std::vector<std::string>{dir.Path("deferredfrag.c")});
  EXPECT_EQ(DeferredShader->Error, 0);
  EXPECT_EQ(GLuint(PostShader->ProgramObject), post);
}

TEST_F(DeferredRenderer, BrokenOrMissingPairIsReportedAndLoadedAgainNextTime) {
  TempDir dir;
  UseCopiesOfTheShaders(dir);
  dir.Write("deferredfrag.c", "#version 120\nvoid main() { gl_FragColor = broken; }\n");
  std::remove(dir.Path("particlevert.c").c_str());

  std::vector<std::string> lines;
  auto r = Make(&lines);
  EXPECT_EQ(r->ShadersLoaded, 0);
  auto count = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.rfind(text, 0) == 0; });
  };
  // ResizeInit runs twice and both runs load and report the failing pairs;
  // the next pair still loads, once, and is kept.
  EXPECT_EQ(count("Error in fragment shader. Line "), 2);
  EXPECT_EQ(count("Error in vertex shader. Line 0"), 2);
  EXPECT_EQ(count(" - Can't read file " + dir.Path("particlevert.c")), 2);
  EXPECT_EQ(count("Loading vertex file " + dir.Path("postvert.c")), 1);
  EXPECT_EQ(PostShader->Error, 0);
}

TEST_F(DeferredRenderer, CompositeScalesAndInvertsTheColourTarget) {
  auto r = Make();
  const struct {
    float ambient, invert;
    Rgba8 left, right;
  } cases[] = {
      {1.0f, 0.0f, {200, 100, 50, 255}, {20, 40, 60, 255}},
      {0.44f, 0.0f, {88, 44, 22, 255}, {9, 18, 26, 255}},
      {1.0f, 1.0f, {55, 155, 205, 255}, {235, 215, 195, 255}},
      {0.44f, 1.0f, {167, 211, 233, 255}, {246, 237, 229, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ambient << " " << c.invert);
    FillGBuffer(*r);
    r->InitFlatRendering();
    r->RenderToScreen(c.ambient, c.invert, 1);
    // Pixels in the lower half, clear of the softened far distance.
    EXPECT_TRUE(Near(Split(context_.ReadPixel(8, 40)), c.left));
    EXPECT_TRUE(Near(Split(context_.ReadPixel(56, 40)), c.right));

    GLuint program = GLuint(DeferredShader->ProgramObject);
    GLfloat ambient = 0, invert = 0;
    GLint dof = 0, sampler = -1;
    glGetUniformfv(program, DeferredShader->GetUniformLocation("AmbientLight"), &ambient);
    glGetUniformfv(program, DeferredShader->GetUniformLocation("InvertLight"), &invert);
    glGetUniformiv(program, DeferredShader->GetUniformLocation("DOF"), &dof);
    glGetUniformiv(program, DeferredShader->GetUniformLocation("fbotex0"), &sampler);
    EXPECT_EQ(ambient, c.ambient);
    EXPECT_EQ(invert, c.invert);
    EXPECT_EQ(dof, 1);
    EXPECT_EQ(sampler, 0);
  }
  // After the pass: no program, unit 4 active, identity projection.
  GLint current = -1, active = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(active, GL_TEXTURE4);
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  for (int i = 0; i < 16; i++) EXPECT_EQ(projection[i], i % 5 == 0 ? 1.0 : 0.0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The composite worked out on the CPU gives the deferred program's picture:
// colour targets of the window's size, odd and narrow sizes and a single
// texel, with steps in every channel, across, up and on both diagonals,
// lit in clear weather, in a storm, in a lightning frame and half
// inverted, with and without the softened far distance.
TEST_F(DeferredRenderer, CompositeOnTheCPUGivesTheDeferredProgramsPicture) {
  auto r = Make();
  const struct {
    int w, h;
  } sizes[] = {{context_.Width(), context_.Height()}, {13, 7}, {2, 9}, {1, 1}};
  const struct {
    float ambient, invert;
    int dof;
  } cases[] = {{1.0f, 0.0f, 1}, {0.44f, 0.0f, 1}, {0.72f, 1.0f, 1}, {0.86f, 0.5f, 0}};
  for (const auto& size : sizes) {
    const int w = size.w, h = size.h;
    r->ResizeInit(w, h);
    std::vector<uint32_t> target(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        target[size_t(y * w + x)] = (uint32_t(x * 37 + y * 11) & 255) |
                                    (uint32_t(y * 53) & 255) << 8 |
                                    ((x + y) % 2 ? 255u : 0u) << 16 | 255u << 24;
    glBindTexture(GL_TEXTURE_2D, GLuint(r->fboTextures.texture_ids[0]));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, target.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << w << "x" << h << ": " << c.ambient << " " << c.invert
                                      << " " << c.dof);
      // The program's picture, one pixel a texel.
      r->InitFlatRendering();
      glViewport(0, 0, w, h);
      r->RenderToScreen(c.ambient, c.invert, c.dof);
      glViewport(0, 0, context_.Width(), context_.Height());
      std::vector<uint32_t> shaded(target.size()), worked;
      glReadBuffer(GL_BACK);
      glPixelStorei(GL_PACK_ALIGNMENT, 4);
      glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, shaded.data());
      ASSERT_TRUE(r->CompositePixels(c.ambient, c.invert, c.dof, worked));
      ASSERT_EQ(worked.size(), shaded.size());
      int worst = 0;
      for (size_t i = 0; i < shaded.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel)
          worst = std::max(worst, std::abs(int(shaded[i] >> (8 * channel) & 255) -
                                           int(worked[i] >> (8 * channel) & 255)));
        ASSERT_EQ(worked[i] >> 24, 255u) << i;
      }
      EXPECT_LE(worst, 1);
    }
  }
  // Where the program would draw nothing, nothing is made.
  TGLShader* program = DeferredShader;
  DeferredShader = nullptr;
  std::vector<uint32_t> none;
  EXPECT_FALSE(r->CompositePixels(1.0f, 0.0f, 1, none));
  DeferredShader = program;
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(DeferredRenderer, DepthOfFieldSoftensOnlyTheTopOfThePicture) {
  auto r = Make();
  // One-pixel columns of black and white in the colour target.
  r->fbo.bindTextureArray(r->fboTextures);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, context_.Width(), 0, context_.Height(), -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(1, 1, 1);
  glBegin(GL_LINES);
  for (int x = 0; x < context_.Width(); x += 2)
    glVertex2f(x + 0.5f, 0), glVertex2f(x + 0.5f, float(context_.Height()));
  glEnd();
  r->fbo.unbind();

  auto spread = [&](int y) {
    int lo = 255, hi = 0;
    for (int x = 20; x < 30; x++) {
      int v = Split(context_.ReadPixel(x, y)).r;
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
    return hi - lo;
  };
  for (int dof : {0, 1}) {
    r->InitFlatRendering();
    r->RenderToScreen(1.0f, 0.0f, dof);
    EXPECT_EQ(spread(40), 255) << dof;  // lower part: sharp
    // Top row: sharp without, softened with.
    if (dof == 0) {
      EXPECT_EQ(spread(1), 255);
    } else {
      EXPECT_LT(spread(1), 128);
    }
  }
}

TEST_F(DeferredRenderer, DebugTilesStackInTheRightColumn) {
  // A window row inside each slot's tile (from the top); the column is x 48 to 64.
  const int rows[4] = {42, 30, 18, 6};
  for (int slot = 0; slot < 4; slot++) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    showDebugBuffer(64, 48, slot, 0);
    for (int other = 0; other < 4; other++) {
      EXPECT_EQ(Split(context_.ReadPixel(56, rows[other])).g, other == slot ? 255 : 0) << slot;
    }
    EXPECT_EQ(Split(context_.ReadPixel(44, rows[slot])).g, 0);
    EXPECT_EQ(Split(context_.ReadPixel(8, rows[slot])).g, 0);
  }
  glDisable(GL_BLEND);
}

}  // namespace
