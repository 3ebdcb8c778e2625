// Frame buffer objects: the G-buffer's texture set and the frame buffer it is
// attached to, a single-target frame buffer, and the shadow map's depth
// texture and frame buffer.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

class TGLShader;

// The G-buffer: colour targets 0 to 4 (RGBA8, RGBA32F, RGBA16F, RGBA8, RGBA8)
// and a depth-stencil target, all of the render size.
class TFBOTexture {
 public:
  static constexpr int MAX_OUTPUT_TEXTURES = 5;

  TFBOTexture() = default;
  ~TFBOTexture();
  TFBOTexture(const TFBOTexture&) = delete;
  TFBOTexture& operator=(const TFBOTexture&) = delete;

  // A negative id means the target has no texture; it ends every loop.
  int32_t texture_ids[MAX_OUTPUT_TEXTURES] = {};
  int depthBuffer = 0;

  // Makes a new set of the size; the set held before is deleted first.
  int Init(int width, int height);
  // Target i on texture unit i, sampler "fbotex<i>" = i (the shader must be current).
  int bindToShader(TGLShader& shader);
  int BindDeferredTextures(TGLShader& shader);
  int Shutdown();
  // A debug thumbnail of one target in the current matrices.
  int RenderQuad(int index, int row);
};

class TFBOBuffer {
 public:
  TFBOBuffer() = default;
  ~TFBOBuffer();
  TFBOBuffer(const TFBOBuffer&) = delete;
  TFBOBuffer& operator=(const TFBOBuffer&) = delete;

  std::vector<GLenum> colorBuffers;  // GL_COLOR_ATTACHMENT0 + i, one per attachment
  int fb[1] = {0};
  int ImageCount = -1;  // last colour attachment bound; -1 none

  TFBOBuffer* Create();
  int createFBO();
  int Check(const std::string& message);
  int BindBuffer();
  // The G-buffer becomes the draw target with its first `count` colour
  // targets attached and selected (all of them by default): a pass whose
  // composite reads fewer targets writes no more than those.
  int bindTextureArray(const TFBOTexture& set, int count = TFBOTexture::MAX_OUTPUT_TEXTURES);
  int DrawArrayBuffers();
  int bindTextures(int t0, int t1, int t2, int t3, int t4);
  int bindTexture(const TFBOTexture& set, int index);
  // Detaches the colour targets and draws into the window again.
  int unbind();
  // A screen quad with both matrices saved and restored.
  int RenderScreenQuad(float size);

 private:
  int AttachColours(const int32_t* ids, int count);
};

class TFBOSingle {
 public:
  TFBOSingle() = default;
  ~TFBOSingle();
  TFBOSingle(const TFBOSingle&) = delete;
  TFBOSingle& operator=(const TFBOSingle&) = delete;

  int fb[1] = {0};
  int texture_ids[1] = {0};
  int depthBuffer = 0;

  int Init(int width, int height);
  int BindToShader(TGLShader& shader, int unit);
  int bindTexture();
  int unbind();

 private:
  void Release();
};

// The quad of the screen passes: corners (+-size, +-size, 0) with texture
// coordinates 0..1 and normal (0, 0, 1), in the current matrices and colour.
void DrawScreenQuad(float size);

// The shadow map of the forward renderer.
extern int depthTextureId;
extern int depthFBOID;
int generateDepthTexture(int width, int height, int ratio);
int generateDepthFBO(int texture);
// Texture matrix of `unit` = bias x projection x model-view of the current view.
int setTextureMatrix(int unit);
