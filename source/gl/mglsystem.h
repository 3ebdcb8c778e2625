// The deferred renderer the game draws through: it names the shader pairs of
// its passes, loads them into the global pass programs, owns the G-buffer
// sized to the canvas and composites it onto the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source/gl/mglfbo.h"

class TGLShader;

// The window pass's set-up: alpha blending, the window's frame buffer, every
// colour channel written, colour and depth cleared (unless told the pass
// covers every pixel and nothing after it tests depth).
int InitWindowPass(bool clear = true);

// True when the current context draws with one of Mesa's software
// rasterizers (llvmpipe, softpipe, swrast), which pay for every pixel.
bool SoftwareRenderer();

class TGLRenderFBO {
 public:
  // Needs a current GL context: makes the G-buffer's frame buffer.
  TGLRenderFBO();
  // Its G-buffer textures and frame buffer go with it (context current).
  ~TGLRenderFBO() = default;
  TGLRenderFBO(const TGLRenderFBO&) = delete;
  TGLRenderFBO& operator=(const TGLRenderFBO&) = delete;

  int ShadersLoaded = 0;  // 1 when the last InitShaders recorded no failure
  std::string FBOShaderName, DeferredShaderName, ParticleShaderName, LightShaderName,
      PostShaderName;
  int renderWidth = 0, renderHeight = 0;
  TFBOBuffer fbo;
  TFBOTexture fboTextures;
  int GLDebug = 1;

  int SetFBOShaders(const std::string& scene, const std::string& deferred);
  int SetParticleShader(const std::string& name);
  int SetLightShader(const std::string& name);
  int SetPostShader(const std::string& name);
  int SetDebugOn(int flag);
  int Bind(TGLShader& shader);
  // Loads and links every named pair from ShaderDir.
  int InitShaders();
  // Loads the programs while they are not loaded, then makes the G-buffer.
  int ResizeInit(int width, int height);
  int InitFlatRendering();
  // Where the deferred pass's softening of the far distance starts, as a
  // part of the height from the bottom.
  static constexpr float kFocusEnd = 0.7f;
  // The deferred pass: one full-screen quad through DeferredShader, which
  // also gets "TexelSize", the size of one G-buffer texel in texture units,
  // and "FocusEnd".
  int RenderToScreen(float ambient, float invert, int dof);
  // The same pass worked out on the CPU, for a software renderer, which
  // would shade the quad pixel by pixel: the colour target read back and
  // lit as the game's deferred program ("deferredfrag.c") lights it, into
  // `out`, renderWidth x renderHeight pixels, the bottom row first, each
  // blue, green, red, alpha from its lowest byte. False, with nothing made,
  // where RenderToScreen would draw nothing: no deferred program loaded.
  bool CompositePixels(float ambient, float invert, int dof, std::vector<uint32_t>& out);
  int DisplayFBO();
  int DebugWindows();

 private:
  std::vector<uint32_t> colourTarget_;  // CompositePixels' copy of target 0
};
