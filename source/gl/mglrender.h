// A forward renderer with a shadow map: the scene is drawn once from a light
// circling it into a depth map, once into the G-buffer by the scene program
// reading that map, and the G-buffer is composited onto the window by the
// post program. Users draw the scene in drawObjects.
#pragma once

#include <string>

#include "source/gl/mglfbo.h"

class TGLShader;

class TGLRender {
 public:
  static constexpr float SHADOW_MAP_RATIO = 2.0f;

  // Needs a current GL context: makes the G-buffer's frame buffer. Its
  // textures and frame buffer go with it.
  TGLRender();
  virtual ~TGLRender() = default;
  TGLRender(const TGLRender&) = delete;
  TGLRender& operator=(const TGLRender&) = delete;

  int renderWidth = 0, renderHeight = 0;
  float light_mvnt = 25.0f;
  float lightRotate = 0.0f, objectRotate = 0.0f;
  float plightX = 40.0f, plightY = 40.0f, plightZ = 40.0f;
  float llightX = 0.0f, llightY = 0.0f, llightZ = 0.0f;
  TFBOBuffer fbo;
  TFBOTexture fboTextures;
  std::string FBOShader;       // base name of the scene pair
  std::string DeferredShader;  // base name of the pair loaded into PostShader
  int GLDebug = 1;

  virtual int MainLoop();
  // The scene: pass 1 is the shadow pass, 0 the G-buffer pass.
  virtual int drawObjects(int pass);
  virtual int DisplayHUD();
  // Sizes the renderer, places the camera, loads the programs and makes the
  // G-buffer and the shadow map; only when the width changes or the height
  // shrinks.
  virtual int Init(int width, int height);
  virtual int Shutdown();
  virtual int SetFBOShaders(const std::string& scene, const std::string& post);
  virtual int SetDebugOn(int flag);
  virtual int InitShaders(const std::string& scene, const std::string& post);
  // The light on an ellipse of 2 x light_mvnt by light_mvnt.
  virtual int lightUpdate(float angle);
  // One whole frame: shadows, G-buffer, window.
  virtual int DisplayFBO();
  virtual int InitFlatRendering();
  virtual int FillBuffers();
  virtual int shadows();
  virtual int Bind(TGLShader& shader);
  virtual int RenderToScreen();
};
