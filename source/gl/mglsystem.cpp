#include "source/gl/mglsystem.h"

#include <GL/glew.h>

#include <algorithm>

#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"

TGLRenderFBO::TGLRenderFBO() { fbo.Create(); }

int TGLRenderFBO::SetFBOShaders(const std::string& scene, const std::string& deferred) {
  FBOShaderName = scene;
  DeferredShaderName = deferred;
  return 0;
}

int TGLRenderFBO::SetParticleShader(const std::string& name) {
  ParticleShaderName = name;
  return 0;
}

int TGLRenderFBO::SetLightShader(const std::string& name) {
  LightShaderName = name;
  return 0;
}

int TGLRenderFBO::SetPostShader(const std::string& name) {
  PostShaderName = name;
  return 0;
}

int TGLRenderFBO::SetDebugOn(int flag) {
  GLDebug = flag;
  return 0;
}

int TGLRenderFBO::Bind(TGLShader& shader) { return fboTextures.BindDeferredTextures(shader); }

int TGLRenderFBO::InitShaders() {
  // A renderer is made anew for every new size of its canvas: a pass
  // program already linked from its files as they stand is kept, so a
  // resize (a full-screen toggle) compiles nothing.
  auto load = [](TGLShader* shader, const std::string& name) {
    return (shader && shader->Holds(ShaderDir + name + "vert.c", ShaderDir + name + "frag.c")) ||
           LoadShaderPair(shader, name);
  };
  // Every pair is tried, so one broken file does not hide the others' reports.
  bool ok = load(Shader, FBOShaderName);
  ok = load(DeferredShader, DeferredShaderName) && ok;
  if (!ParticleShaderName.empty()) ok = load(ParticleShader, ParticleShaderName) && ok;
  if (!LightShaderName.empty()) ok = load(LightShader, LightShaderName) && ok;
  if (!PostShaderName.empty()) ok = load(PostShader, PostShaderName) && ok;
  ShadersLoaded = ok ? 1 : 0;
  return 0;
}

int TGLRenderFBO::ResizeInit(int width, int height) {
  renderWidth = width;
  renderHeight = height;
  if (ShadersLoaded == 0) InitShaders();
  return fboTextures.Init(renderWidth, renderHeight);
}

int InitWindowPass(bool clear) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (clear) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return 0;
}

bool SoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string renderer(name);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (renderer.find(soft) != std::string::npos) return true;
  return false;
}

int TGLRenderFBO::InitFlatRendering() { return InitWindowPass(); }

int TGLRenderFBO::RenderToScreen(float ambient, float invert, int dof) {
  if (!DeferredShader) return 0;
  TGLShader& program = *DeferredShader;
  program.Enable();
  program.setUniformFloat1("AmbientLight", ambient);
  program.setUniformFloat1("InvertLight", invert);
  program.setUniformInt1("DOF", dof);
  program.setUniformFloat2("TexelSize", 1.0f / float(std::max(renderWidth, 1)),
                           1.0f / float(std::max(renderHeight, 1)));
  program.setUniformFloat1("FocusEnd", kFocusEnd);
  fboTextures.BindDeferredTextures(program);
  // The quad covers the window whole: no depth to test or keep, no blending.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  RenderScreenQuad(1.0f);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (blend) glEnable(GL_BLEND);
  program.Disable();
  // The targets must not stay bound: the next scene pass draws into them, and
  // any texturing it does would read the picture it is writing.
  for (int i = TFBOTexture::MAX_OUTPUT_TEXTURES - 1; i >= 0; i--) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0 + TFBOTexture::MAX_OUTPUT_TEXTURES - 1);
  return 0;
}

int TGLRenderFBO::DisplayFBO() {
  InitFlatRendering();
  return RenderToScreen(1.0f, 0.0f, 1);
}

int TGLRenderFBO::DebugWindows() {
  if (GLDebug == 0) return InitDebugBuffer(renderWidth, renderHeight);
  // Top to bottom: targets 4, 1, 3 and 2.
  const int slots[4][2] = {{3, 4}, {2, 1}, {1, 3}, {0, 2}};
  for (const auto& s : slots)
    showDebugBuffer(renderWidth, renderHeight, s[0], s[1], &fboTextures);
  return 0;
}
