// What the editor's own pass programs do with their inputs: the scene pass's
// G-buffer and cast shadows, the post pass's light, and the light
// particles' sprites.
#include <memory>

#include "gl/gl_test_support.h"
#include "source/editor/modelgl_setup.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mglsystem.h"

namespace {

float Pack(int a, int b) { return float(a + (b + 100) * 100); }

void IdentityView() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

class EditorPrograms : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    const std::vector<std::string> lines = CaptureLines([] { InitFBOShaders(); });
    for (const std::string& line : lines) ASSERT_EQ(line.find("Error"), std::string::npos) << line;
    for (TGLShader* s : {Shader, LightShader, ParticleShader, PostShader}) {
      ASSERT_EQ(s->Error, 0);
      ASSERT_GT(s->ProgramObject, 0);
    }
    renderer_ = std::make_unique<TGLRenderFBO>();
    renderer_->ShadersLoaded = 1;  // the programs above, not the game's
    renderer_->ResizeInit(context_.Width(), context_.Height());
  }
  void TearDown() override {
    renderer_.reset();
    glDeleteTextures(1, &depthMap_);
    GLTest::TearDown();
  }

  // A face over the whole G-buffer through the editor's scene pass: colour
  // (0.8, 0.4, 0.2), second colour (10, 20, 30), reflect 30, shine 40,
  // SSS 50, material 20, SAlpha 70; in the plane z = 0, facing the eye.
  void FillGBuffer(int isLight) {
    TGLRenderFBO& r = *renderer_;
    r.fbo.bindTextureArray(r.fboTextures);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    IdentityView();
    glDisable(GL_DEPTH_TEST);
    Shader->Enable();
    glBegin(GL_QUADS);
    glMultiTexCoord4f(GL_TEXTURE1, 0, 0, -1, 0);
    glMultiTexCoord4f(GL_TEXTURE4, Pack(30, 40), Pack(50, 60), -1, float(isLight));
    glMultiTexCoord4f(GL_TEXTURE6, Pack(20, 5), Pack(0, 0), -1, Pack(70, 1));
    glNormal3f(float(10 + 20 * 256), 0, 30);
    glColor4f(0.8f, 0.4f, 0.2f, 1.0f);
    glVertex2f(-1, -1), glVertex2f(1, -1), glVertex2f(1, 1), glVertex2f(-1, 1);
    glEnd();
    Shader->Disable();
  }

  // A light's depth map at unit 7 holding one depth everywhere, seen
  // through texture matrix 7 so that the face lies inside it at depth 0.5.
  void ShadowMapAt(float depth) {
    if (depthMap_ == 0) glGenTextures(1, &depthMap_);
    glActiveTexture(GL_TEXTURE7);
    glBindTexture(GL_TEXTURE_2D, depthMap_);
    const std::vector<float> texels(16 * 16, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 16, 16, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatef(0.5f, 0.5f, 0.5f);
    glScalef(0.5f, 0.5f, 0.5f);
    glMatrixMode(GL_MODELVIEW);
    glActiveTexture(GL_TEXTURE0);
  }

  std::unique_ptr<TGLRenderFBO> renderer_;
  GLuint depthMap_ = 0;
};

TEST_F(EditorPrograms, ScenePassKeepsTheColourOnEverySideAndDarkensOnlyCastShadows) {
  const struct {
    float lightZ, shadowTime, mapDepth;
    Rgba8 colour;
  } cases[] = {
      {10, 7, 1.0f, {204, 102, 51, 255}},  // nothing between the face and the light
      {-10, 7, 1.0f, {204, 102, 51, 255}},  // turned away: left to the post pass
      {10, 7, 0.0f, {133, 66, 33, 255}},  // something nearer the light: 1 - 7 x 0.05
      {10, 0, 0.0f, {204, 102, 51, 255}},  // no shadow map in use
  };
  for (const auto& c : cases) {
    ShadowMapAt(c.mapDepth);
    Shader->Enable();
    Shader->setUniformFloat4("lightPos", 0, 0, c.lightZ, 1);
    Shader->setUniformFloat4("lightLookat", 0, 0, 0, 1);
    Shader->setUniformFloat1("ShadowTime", c.shadowTime);
    Shader->setUniformInt1("ShadowMap", 7);
    FillGBuffer(0);
    EXPECT_TRUE(Near(ReadAttachmentByte(0, 32, 24), c.colour)) << c.lightZ << " " << c.mapDepth;
    renderer_->fbo.unbind();
  }
  EXPECT_EQ(Shader->Error, 0);  // every uniform the forward renderer sets is in use

  // The rest of the layout the post passes read.
  FillGBuffer(1);
  EXPECT_EQ(ReadAttachmentFloat(2, 32, 24), (std::vector<float>{0, 0, 1, 1}));  // a light
  EXPECT_TRUE(Near(ReadAttachmentByte(3, 32, 24), {10, 20, 30, 179}));
  EXPECT_TRUE(Near(ReadAttachmentByte(4, 32, 24), {77, 102, 128, 51}));
  renderer_->fbo.unbind();
}

TEST_F(EditorPrograms, PostPassLightsByTheOneLight) {
  const struct {
    const char* what;
    float lx, ly, lz;
    int isLight;
    Rgba8 colour;
  } cases[] = {
      // Facing the light and the eye: the full colour and 0.4 of the second.
      {"front", 0, 0, 10, 0, {208, 110, 63, 255}},
      {"behind", 0, 0, -10, 0, {71, 36, 18, 255}},  // the ambient 0.35 alone
      // Level with the face: SSS 0.5 wraps a third of the light round.
      {"side", 10, 0, 0, 0, {116, 58, 29, 255}},
      {"a lamp", 0, 0, -10, 1, {204, 102, 51, 255}},  // lights keep their colour
  };
  for (const auto& c : cases) {
    FillGBuffer(c.isLight);
    renderer_->fbo.unbind();
    renderer_->InitFlatRendering();
    PostShader->Enable();
    renderer_->fboTextures.BindDeferredTextures(*PostShader);
    PostShader->setUniformFloat4("lightPos", c.lx, c.ly, c.lz, 1);
    PostShader->setUniformFloat4("lightLookat", 0, 0, 0, 1);
    PostShader->setUniformFloat2("cameraRot", 0, 0);  // a level eye
    RenderScreenQuad(1.0f);
    PostShader->Disable();
    EXPECT_TRUE(Near(Split(context_.ReadPixel(32, 24)), c.colour, 2)) << c.what;
  }
  EXPECT_EQ(PostShader->Error, 0);
}

TEST_F(EditorPrograms, LightParticleShowsItsSpriteCellsInItsTint) {
  // One texel a cell: 0 grey, 1 black, 5 white, the others red to show a
  // wrong cell.
  std::vector<unsigned char> sheet(16 * 4);
  for (int cell = 0; cell < 16; cell++) {
    const int v = cell == 0 ? 128 : cell == 5 ? 255 : 0;
    const bool wrong = cell != 0 && cell != 1 && cell != 5;
    unsigned char* p = &sheet[size_t(cell) * 4];
    p[0] = wrong ? 255 : v, p[1] = wrong ? 0 : v, p[2] = wrong ? 0 : v, p[3] = 255;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, sheet.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  const struct {
    float a, b, mix;
    Rgba8 colour;
  } cases[] = {
      {0, 1, 0.0f, {128, 64, 32, 255}},  // tint (1, 0.5, 0.25) x grey
      {0, 1, 1.0f, {0, 0, 0, 255}},
      {0, 1, 0.5f, {64, 32, 16, 255}},
      {16, 1, 0.0f, {128, 64, 32, 255}},     // the sheet has 16 cells
      {5, 1, 0.0f, {255, 255, 255, 255}},  // the brightest burns white
  };
  glDisable(GL_BLEND);
  for (const auto& c : cases) {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    IdentityView();
    LightShader->Enable();
    LightShader->setUniformInt1("TextureMap", 0);
    glColor4f(1, 0.5f, 0.25f, 1);
    glMultiTexCoord4f(GL_TEXTURE1, c.a, c.b, -1, c.mix);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(-1, -1);
    glTexCoord2f(1, 0), glVertex2f(1, -1);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(-1, 1);
    glEnd();
    LightShader->Disable();
    EXPECT_TRUE(Near(Split(context_.ReadPixel(32, 24)), c.colour, 2))
        << c.a << " " << c.b << " " << c.mix;
  }
  EXPECT_EQ(LightShader->Error, 0);
  glDeleteTextures(1, &texture);
}

}  // namespace
