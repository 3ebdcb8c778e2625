// A picture drawn smaller than the window, stretched over it on the CPU.
// A software renderer samples a filtered stretch pixel by pixel through its
// shader machinery; here the filter runs on whole rows, and the window gets
// the result through a plain copy.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

// Stretches a picture of 32-bit pixels (four 8-bit channels) from sw x sh to
// dw x dh with bilinear filtering as GL samples a texture with GL_LINEAR and
// GL_CLAMP_TO_EDGE: each target pixel's centre mapped into the source, the
// four texels around it weighed by their distance. Rows are stored bottom
// first in both; flip writes the target's rows in the opposite order.
void StretchPixels(const uint32_t* src, int sw, int sh, uint32_t* dst, int dw, int dh, bool flip);

// Takes a picture from the colour target of a frame buffer, stretches it
// and lays it over a box of the window's frame buffer.
class TWindowStretch {
 public:
  TWindowStretch() = default;
  // Its frame buffers and textures go with it (their context current).
  ~TWindowStretch();
  TWindowStretch(const TWindowStretch&) = delete;
  TWindowStretch& operator=(const TWindowStretch&) = delete;

  // The frame buffer, width x height, that the picture is drawn into: its
  // colour holds the same 8-bit channels as the window's.
  GLuint Source(int width, int height);
  // Stretches the source's picture over the box of the window's frame
  // buffer (x, y from its bottom left). Leaves frame buffer 0 bound.
  void Present(int x, int y, int width, int height);

 private:
  void Target(int width, int height);

  GLuint sourceFrame_ = 0, sourceColour_ = 0;
  int sourceWidth_ = 0, sourceHeight_ = 0;
  GLuint targetFrame_ = 0, targetColour_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  std::vector<uint32_t> small_, large_;
};
