// What the game's scene, post and particle programs do with their inputs.
#include <cmath>

#include "gl_test_support.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mglsystem.h"

namespace {

float Pack(int a, int b) { return float(a + (b + 100) * 100); }

class ShaderFiles : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    renderer_ = std::make_unique<TGLRenderFBO>();
    CaptureLines([&] {
      renderer_->SetFBOShaders("fbo", "deferred");
      renderer_->SetParticleShader("particle");
      renderer_->SetPostShader("post");
      renderer_->ResizeInit(context_.Width(), context_.Height());
    });
    ASSERT_EQ(renderer_->ShadersLoaded, 1);
  }
  void TearDown() override {
    renderer_.reset();
    GLTest::TearDown();
  }

  // A model face over the whole G-buffer, drawn through the scene program
  // with the material channels of the model renderer.
  void DrawSceneFace() {
    TGLRenderFBO& r = *renderer_;
    r.fbo.bindTextureArray(r.fboTextures);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glMultiTexCoord4f(GL_TEXTURE1, 0, 0, -1, 0);  // untextured
    glMultiTexCoord4f(GL_TEXTURE4, Pack(30, 40), Pack(50, 60), -1, 0);
    glMultiTexCoord4f(GL_TEXTURE6, Pack(20, 5), Pack(0, 0), -1, Pack(70, 1));
    glMultiTexCoord4f(GL_TEXTURE7, Pack(0, 0), Pack(0, 0), -1, Pack(0, 0));
    glFogCoordf(Pack(0, 0));
    glNormal3f(float(10 + 20 * 256), 0, 30);  // red2 10, green2 20, blue2 30
    glColor4f(0.8f, 0.4f, 0.2f, 1.0f);
    glVertex2f(-1, -1), glVertex2f(1, -1), glVertex2f(1, 1), glVertex2f(-1, 1);
    glEnd();
  }

  std::unique_ptr<TGLRenderFBO> renderer_;
};

TEST_F(ShaderFiles, ScenePassFillsTheFiveTargets) {
  Shader->Enable();
  DrawSceneFace();
  Shader->Disable();
  EXPECT_TRUE(Near(ReadAttachmentByte(0, 32, 24), {204, 102, 51, 255}));
  std::vector<float> position = ReadAttachmentFloat(1, 48, 36);  // three quarters up and right
  EXPECT_NEAR(position[0], 0.5, 0.03);
  EXPECT_NEAR(position[1], 0.5, 0.03);
  EXPECT_NEAR(position[2], 0.0, 1e-6);
  EXPECT_NEAR(position[3], std::hypot(position[0], position[1]), 1e-3);  // distance from the eye
  std::vector<float> normal = ReadAttachmentFloat(2, 32, 24);
  EXPECT_EQ(normal, (std::vector<float>{0, 0, 1, 0}));  // facing the eye, not a light
  EXPECT_TRUE(Near(ReadAttachmentByte(3, 32, 24), {10, 20, 30, 179}));
  EXPECT_TRUE(Near(ReadAttachmentByte(4, 32, 24), {77, 102, 128, 51}));
  renderer_->fbo.unbind();
}

TEST_F(ShaderFiles, SceneShadowDarkensFacesTurnedFromTheLight) {
  const struct {
    float lightZ, shadowTime;
    Rgba8 colour;
  } cases[] = {
      {10, 7, {204, 102, 51, 255}},   // facing the light
      {-10, 7, {133, 66, 33, 255}},   // turned away: 1 - 7 x 0.05
      {-10, 0, {204, 102, 51, 255}},  // no shadow map in use
  };
  for (const auto& c : cases) {
    Shader->Enable();
    Shader->setUniformFloat4("lightPos", 0, 0, c.lightZ, 1);
    Shader->setUniformFloat4("lightLookat", 0, 0, 0, 1);
    Shader->setUniformFloat1("ShadowTime", c.shadowTime);
    Shader->setUniformInt1("ShadowMap", 7);
    DrawSceneFace();
    Shader->Disable();
    EXPECT_TRUE(Near(ReadAttachmentByte(0, 32, 24), c.colour)) << c.lightZ << " " << c.shadowTime;
    renderer_->fbo.unbind();
  }
  EXPECT_EQ(Shader->Error, 0);  // every uniform the renderers set is in use
}

TEST_F(ShaderFiles, PostPassLightsTheGBufferAndHazesTheDistance) {
  Shader->Enable();
  DrawSceneFace();
  Shader->Disable();
  renderer_->fbo.unbind();
  const struct {
    float lightZ, tilt;
    int y;  // window row from the top
    Rgba8 colour;
  } cases[] = {
      // Facing the light: the colour and a sheen of the second colour x shine.
      {10, 1.0f, 40, {208, 110, 63, 255}},
      {-10, 1.0f, 40, {92, 46, 23, 255}},  // behind the face: 0.45 of the colour
      {10, 0.0f, 1, {198, 125, 89, 255}},  // level view: the top is hazed
  };
  for (const auto& c : cases) {
    renderer_->InitFlatRendering();
    PostShader->Enable();
    renderer_->fboTextures.BindDeferredTextures(*PostShader);
    PostShader->setUniformFloat4("lightPos", 0, 0, c.lightZ, 1);
    PostShader->setUniformFloat4("lightLookat", 0, 0, 0, 1);
    PostShader->setUniformFloat2("cameraRot", c.tilt, 0);
    RenderScreenQuad(1.0f);
    PostShader->Disable();
    EXPECT_TRUE(Near(Split(context_.ReadPixel(32, c.y)), c.colour, 3)) << c.lightZ << " " << c.y;
  }
  EXPECT_EQ(PostShader->Error, 0);
}

TEST_F(ShaderFiles, ParticleIsASoftSpotMixingItsTwoColours) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ParticleShader->Enable();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4f(1, 0, 0, 1);
  glSecondaryColor3f(0, 0, 1);
  glMultiTexCoord4f(GL_TEXTURE2, 1, 0, 0.5f, 0);  // half way to the C colour
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(-1, -1);
  glTexCoord2f(1, 0), glVertex2f(1, -1);
  glTexCoord2f(1, 1), glVertex2f(1, 1);
  glTexCoord2f(0, 1), glVertex2f(-1, 1);
  glEnd();
  ParticleShader->Disable();
  EXPECT_TRUE(Near(Split(context_.ReadPixel(32, 24)), {128, 0, 128, 255}));
  EXPECT_TRUE(Near(Split(context_.ReadPixel(0, 0)), {0, 0, 0, 255}));  // outside the spot
  glDisable(GL_BLEND);
}

}  // namespace
