// Drawing settings of the editor's views: texel sizes, an image's edge
// mode, the level-of-detail mask and the model-font colour.
#include <GL/glew.h>

#include "platform/draw/draw2d.h"
#include "source/editor/modelgl_views.h"
#include "source/render/modelgl.h"

double GLwidth1 = 0, GLheight1 = 0, GLwidthOffset = 0, GLheightOffset = 0;

int InitGLImage(float w, float h) {
  GLwidth1 = double(1.0f / w);
  GLheight1 = double(1.0f / h);
  GLwidthOffset = double(100.0f / w);
  GLheightOffset = double(100.0f / h);
  return 0;
}

int SetTextureRepeat(TDrawImage* image) {
  if (!image) return 0;
  const unsigned name = image->Texture();
  if (name == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return 0;
}

int SetLOD(int mask) {
  gLevelOfDetail = mask;
  return 0;
}

int SetGlFontCol(float r, float g, float b, float a) {
  GLFontRed = r;
  GLFontGreen = g;
  GLFontBlue = b;
  if (a > -1.0f) GLFontAlpha = a;  // NaN keeps the alpha too
  return 0;
}
