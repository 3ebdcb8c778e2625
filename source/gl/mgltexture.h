// The texture table: 33 numbered slots, each a GL texture made from an image
// file with nearest-pixel filtering. A slot's number is also the texture unit
// it binds to.
#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>

#include "platform/image/pixmap.h"

class TGLShader;

class TGLTexture {
 public:
  TGLTexture() = default;
  ~TGLTexture();  // deletes the GL texture
  TGLTexture(const TGLTexture&) = delete;
  TGLTexture& operator=(const TGLTexture&) = delete;

  PixmapPtr image;  // the decoded file, kept until Discard
  int name = 0;     // GL texture name

  // 1 when the file was decoded into `image`.
  int LoadFile(const std::string& path);
  int LoadRGBA(const std::string& path);
  int LoadRGB(const std::string& path);
  int LoadA(const std::string& path);
  int LoadI(const std::string& path);
  // Makes and binds a new texture with nearest filtering.
  int ConvertToTexture();
  int Discard();
  // The texture on `unit`, and the shader's sampler set to it (shader current).
  int Bind(TGLShader& shader, int unit, const std::string& sampler);
  // Debug thumbnails at the right edge of the view.
  int RenderQuad(int row);
  int Render(float row);

 private:
  // Converts `image` and fills a new texture with it.
  int Upload(PixelFormat format, GLenum pixelFormat);
};

class TGLTextures {
 public:
  static constexpr int kSlots = 33;

  std::unique_ptr<TGLTexture> Texture[kSlots];

  int Init() { return 0; }
  int Shutdown();
  int RenderBegin();
  int RenderEnd() { return 0; }
  // Slots outside 0 to 32 and empty slots bind and draw nothing.
  int RenderBind(TGLShader& shader, int slot, const std::string& sampler);
  int Render(int slot, int row);
  int Setup(int slot);
  int Load(int slot, const std::string& path);
  int LoadRGBA(int slot, const std::string& path);
  int LoadRGB(int slot, const std::string& path);
  int LoadA(int slot, const std::string& path);
  int LoadI(int slot, const std::string& path);

 private:
  static bool InTable(int slot) { return slot >= 0 && slot < kSlots; }
};
