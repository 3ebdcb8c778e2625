/*
 * Runs a frame in three steps: depth from the light, the scene into the G-buffer, then the
 * G-buffer onto the window. Init has to come first, since it loads the programs and makes the
 * textures the steps use. The steps hand OpenGL state to each other: shadows turns off colour
 * writes and culling and moves the camera to the light, and FillBuffers undoes all of that.
 */
#include "source/gl/mglrender.h"

#include <GL/glew.h>

#include <cmath>

#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mglsystem.h"


TGLRender::TGLRender() { fbo.Create(); }

// Empty hooks: without overrides the passes run but the scene and the overlay draw nothing.
int TGLRender::MainLoop() { return 0; }
int TGLRender::drawObjects(int) { return 0; }
int TGLRender::DisplayHUD() { return 0; }

int TGLRender::Init(int width, int height) {
  if (width == renderWidth && height >= renderHeight) return 0;
  renderWidth = width;
  renderHeight = height;
  if (Camera) {
    Camera->SetCamView(CamView, 60);
    Camera->SetView(float(width), float(height), CamView);
    Camera->LookatXYRotate(20.0f, 0.0f);
  }
  // In the class, DeferredShader means the string member, which hides the global program pointer
  // of that name. Both names must be set before Init, as SetFBOShaders only stores them.
  InitShaders(FBOShader, DeferredShader);
  fboTextures.Init(width, height);
  // The texture comes first because the frame buffer is made around its id. The ratio must match
  // the viewport in shadows.
  generateDepthTexture(width, height, int(SHADOW_MAP_RATIO));
  generateDepthFBO(depthTextureId);
  return 0;
}

int TGLRender::Shutdown() { return fboTextures.Shutdown(); }

int TGLRender::SetFBOShaders(const std::string& scene, const std::string& post) {
  FBOShader = scene;
  DeferredShader = post;
  return 0;
}

int TGLRender::SetDebugOn(int flag) {
  GLDebug = flag;
  return 0;
}

int TGLRender::InitShaders(const std::string& scene, const std::string& post) {
  LoadShaderPair(Shader, scene);
  LoadShaderPair(PostShader, post);
  return 0;
}

// With light_mvnt at 25, angle 0 puts the light at x = 50, z = 0 and angle 90 at x = 0, z = 25.
// The height is left alone.
int TGLRender::lightUpdate(float angle) {
  double a = double(angle) * M_PI / 180.0;
  plightX = float(double(light_mvnt) * std::cos(a) * 2.0);
  plightZ = float(double(light_mvnt) * std::sin(a));
  return 0;
}

// The order matters: FillBuffers reads the depth map that shadows has just drawn, and
// RenderToScreen reads the textures FillBuffers has filled.
int TGLRender::DisplayFBO() {
  shadows();
  FillBuffers();
  InitFlatRendering();
  if (GLDebug != 0) {
    // Top to bottom: targets 4, 1, 3 and 2.
    const int tiles[4][2] = {{3, 4}, {2, 1}, {1, 3}, {0, 2}};
    for (const auto& t : tiles) showDebugBuffer(renderWidth, renderHeight, t[0], t[1]);
  }
  DisplayHUD();
  return RenderToScreen();
}

int TGLRender::shadows() {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(depthFBOID));
  // The map is larger than the window by the ratio: 800 x 600 gives 1600 x 1200.
  glViewport(0, 0, int(float(renderWidth) * SHADOW_MAP_RATIO),
             int(float(renderHeight) * SHADOW_MAP_RATIO));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Only depth is wanted from here on.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  if (Camera)
    Camera->setFromView(float(renderWidth), float(renderHeight), plightX, plightY, plightZ,
                        llightX, llightY, llightZ);
  setTextureMatrix(7);
  glDisable(GL_CULL_FACE);
  return drawObjects(1);
}

int TGLRender::FillBuffers() {
  fbo.bindTextureArray(fboTextures);
  glViewport(0, 0, renderWidth, renderHeight);
  // Colour writes come back before glClear, which obeys the mask and would otherwise leave the old
  // colours.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (Shader) Shader->Enable();
  if (Camera) Camera->SetView(float(renderWidth), float(renderHeight), CamView);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (Shader) {
    // The scene program sees the light mirrored in x.
    Shader->setUniformFloat4("lightPos", -plightX, plightY, plightZ, 1.0f);
    Shader->setUniformFloat4("lightLookat", llightX, llightY, llightZ, 1.0f);
    // The sampler takes a unit number; 7 is the unit the depth map is bound to below.
    Shader->setUniformInt1("ShadowMap", 7);
    Shader->setUniformFloat1("ShadowTime", 7.0f);
  }
  glActiveTexture(GL_TEXTURE7);
  glBindTexture(GL_TEXTURE_2D, GLuint(depthTextureId));
  if (Camera) Camera->SetView(float(renderWidth), float(renderHeight), CamView);
  drawObjects(0);
  if (Shader) Shader->Disable();
  fbo.unbind();
  return 0;
}

int TGLRender::InitFlatRendering() { return InitWindowPass(); }

int TGLRender::Bind(TGLShader& shader) { return fboTextures.BindDeferredTextures(shader); }

int TGLRender::RenderToScreen() {
  if (!PostShader) return 0;
  TGLShader& post = *PostShader;
  // Uniforms go to the program in use, so Enable precedes the texture binding and the setters.
  post.Enable();
  fboTextures.BindDeferredTextures(post);
  post.setUniformFloat4("lightPos", plightX, plightY, plightZ, 1.0f);
  post.setUniformFloat4("lightLookat", llightX, llightY, llightZ, 1.0f);
  // A CameraXRot of 120 gives 0.3; without a camera it is 0.
  float rot = Camera ? (Camera->CameraXRot - 90.0f) * 0.01f : 0.0f;
  post.setUniformFloat2("cameraRot", rot, 0.0f);
  RenderScreenQuad(1.0f);
  post.Disable();
  return 0;
}
