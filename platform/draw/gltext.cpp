/*
 * Draws a string with fixed-function GL, one textured quad per glyph that has a bitmap. The text
 * is walked twice: the first pass makes the font fill its atlas, which is then taken as a texture,
 * and the second finds the same glyphs cached and sets them along a pen moving right.
 */
#include "platform/draw/gltext.h"

#include <GL/glew.h>

#include "platform/draw/draw2d.h"
#include "platform/draw/imagefont.h"

void DrawGLPixelText(std::string_view text, int x, int y) {
  ImageFontPtr font = GetImageFont();
  if (!font) font = LoadImageFont(SansFontPath(), 12, true);
  if (!font || text.empty()) return;
  // Rasterise every glyph first: the atlas may grow while it fills.
  for (size_t i = 0; i < text.size();) font->GetGlyph(NextChar(text, i));
  unsigned texture = font->AtlasTexture();
  if (!texture) return;

  GLint view[4];
  glGetIntegerv(GL_VIEWPORT, view);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Bottom and top are swapped so that y grows downwards, as the atlas rows do.
  glOrtho(0, view[2], view[3], 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);

  float uScale = 1.0f / float(font->AtlasWidth()), vScale = 1.0f / float(font->AtlasHeight());
  float pen = float(x);
  glBegin(GL_QUADS);
  for (size_t i = 0; i < text.size();) {
    const TImageFont::Glyph& g = font->GetGlyph(NextChar(text, i));
    // A space has no bitmap but must still move the pen.
    if (g.w > 0 && g.h > 0) {
      // The baseline lies Ascent() below y, and top counts upwards from it: y 20, ascent 11 and
      // top 9 put the upper edge at 22.
      float x0 = pen + float(g.left), y0 = float(y + font->Ascent() - g.top);
      float x1 = x0 + float(g.w), y1 = y0 + float(g.h);
      float u0 = float(g.ax) * uScale, v0 = float(g.ay) * vScale;
      float u1 = float(g.ax + g.w) * uScale, v1 = float(g.ay + g.h) * vScale;
      glTexCoord2f(u0, v0);
      glVertex2f(x0, y0);
      glTexCoord2f(u1, v0);
      glVertex2f(x1, y0);
      glTexCoord2f(u1, v1);
      glVertex2f(x1, y1);
      glTexCoord2f(u0, v1);
      glVertex2f(x0, y1);
    }
    pen += float(g.advance);
  }
  glEnd();

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}
