/*
 * Lays out strings as rows, arcs or drums of glyph models and draws each glyph as a leaf batch.
 * SetGLFont picks the font that DrawGLText uses; DrawGLText works out positions and calls
 * DrawGL3dText, once per character for the curved modes and once per string otherwise. The bold
 * amount travels through the global gFontMix, so a direct call to DrawGL3dText uses whatever the
 * last DrawGLText left there. BoldVertex later fills AVertexes with the blended glyph shape.
 */
#include "source/render/modelgl_font.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_material.h"

namespace {

const TFontDefine* FontOf(int font) {
  const TModel* m = ModelAt(font);
  return m ? m->FontDefs.get() : nullptr;
}

// The glyph model of a slot, -1 where there is none (a slot outside the
// table, or an index that names no model).
int GlyphAt(const int (&table)[kGlyphSlots], int slot) {
  if (slot < 0 || slot >= kGlyphSlots) return -1;
  return ModelAt(table[slot]) ? table[slot] : -1;
}

float Cap(float v) { return v > 1.0f ? 1.0f : v; }

}  // namespace

int SetGLFont(int index) {
  if (index == -1) return 0;
  // A model without a glyph table leaves the current font and its width as they were.
  const TFontDefine* def = FontOf(index);
  if (!def) return 0;
  GLFontModel = index;
  GLFontWidth = float(double(float(def->fontCharWidth)) * 0.02f);
  return 0;
}

int DrawGLText(const std::string& text, int bold, int mode, float x, float y, float z,
               float rotX, float rotY, float rotZ, float spacing, float lineHeight, float scale,
               float yScale, float r, float g, float b, float a) {
  if (GLFontModel == -1) return 0;
  gFontMix = float(bold);
  const float advance = spacing + GLFontWidth;
  const bool dropShadow = (mode & 128) != 0;
  // Removing the flag leaves the layout number for the tests below: 129 becomes 1, centred with a
  // shadow.
  if (dropShadow) mode -= 128;
  const int n = int(text.size());

  if (mode == 2 || mode == 3) {
    if (n == 0) return 0;
    // The arc runs from rotY to rotZ in whole-number steps: 0 to 90 over 4 characters gives 90 / 3
    // = 30. A single character gets step 0, which avoids dividing by zero.
    const int step = n >= 2 ? Int((double(rotZ) - rotY) / (n - 1)) : 0;
    float angle = mode == 2 ? rotY : rotZ;  // kept as a float: every step rounds
    // In the arc modes x and y are the centre and rotX is the height of the arc's top: at angle 0
    // a glyph stands at y + radius = rotX.
    const double radius = double(rotX) - y;
    for (int i = 0; i < n; i++) {
      DrawGL3dText(GLFontModel, text.substr(size_t(i), 1), float(x + Sin(angle) * radius),
                   float(y + Cos(angle) * radius), z, 0, 0, -angle, advance, lineHeight,
                   scale, yScale, r, g, b, a, -1, -1, -1);
      angle = float(mode == 2 ? double(angle) + step : double(angle) - step);
    }
    return 0;
  }
  if (mode == 4 || mode == 5) {
    // In the drum modes rotX sets the starting angle, rotY the angle between characters and rotZ
    // the radius. With rotX 90 and rotY 10 the characters stand at 0, 10, 20 and so on; those
    // beyond 90 either way are skipped but still use up their angle.
    float angle = float(90.0 - rotX);  // kept as a float: every step rounds
    for (int i = 0; i < n; i++) {
      if (angle >= -90.0 && angle <= 90.0) {
        // The fade is full at angle 0, half at 60 and gone at 90.
        const float alpha = mode == 4 ? a : float(a * Sin(angle + 90.0));
        // The size also follows the angle: twice scale at the front, falling to scale at 90
        // degrees.
        DrawGL3dText(GLFontModel, text.substr(size_t(i), 1), float(x + Sin(angle) * rotZ), y, z,
                     0, angle, 0, advance, lineHeight,
                     float(scale + std::abs(Sin(angle - 90.0) * scale)), yScale, r, g, b, alpha,
                     -1, -1, -1);
      }
      angle = float(angle + double(rotY));
    }
    return 0;
  }
  if (mode == 1) {
    const double half = double(advance) * ((double(advance) + GLFontWidth) * 0.5);
    x = float(x - ((double(n) * advance) * half) * scale);
  }
  if (dropShadow) {
    DrawGL3dText(GLFontModel, text, x, float(y - 0.003), z, rotX, rotY, rotZ, advance, lineHeight,
                 scale, yScale, 0, 0, 0, 0.6f, -1, -1, -1);
  }
  // Red alone is the marker; when it is -1 the passed green, blue and alpha are replaced too.
  if (r == -1.0f) {
    r = GLFontRed;
    g = GLFontGreen;
    b = GLFontBlue;
    a = GLFontAlpha;
  }
  DrawGL3dText(GLFontModel, text, x, y, z, rotX, rotY, rotZ, advance, lineHeight, scale, yScale,
               r, g, b, a, -1, -1, -1);
  return 0;
}

int DrawGL3dText(int font, const std::string& text, float x, float y, float z, float rotX,
                 float rotY, float rotZ, float advance, float lineHeight, float scale,
                 float yScale, float r, float g, float b, float a, float, float, float) {
  const TFontDefine* def = FontOf(font);
  if (!def) return 0;
  // FontOf has already shown that the index names a model, so Models can be indexed directly.
  const TModel& fontModel = *Models[size_t(font)];
  r = Cap(r);
  g = Cap(g);
  b = Cap(b);
  a = Cap(a);
  glPushMatrix();
  glTranslatef(x, y, z);
  glRotatef(rotY, 0, 1, 0);
  glRotatef(rotX, 1, 0, 0);
  glRotatef(rotZ, 0, 0, 1);
  // Glyph offsets are applied inside this scale, so advance and lineHeight grow with it: an
  // advance of 0.5 at scale 2 moves 1 unit.
  glScalef(scale, scale * yScale, scale);
  float cursor = 0.0f, line = 0.0f;
  const size_t n = text.size();
  for (size_t i = 0; i < n; i++) {
    // A slash that ends the text, or has no n after it, goes on as an ordinary character.
    if (text[i] == '/' && i + 1 < n && text[i + 1] == 'n') {
      cursor = 0.0f;
      line += lineHeight;
      i++;
      continue;
    }
    // The cast keeps bytes above 127 positive where char is signed.
    int code = static_cast<unsigned char>(text[i]);
    // A lower-case letter without a glyph of its own borrows the capital's.
    if (code >= 'a' && code <= 'z' && GlyphAt(def->model, code - 32) == -1) code -= 32;
    const int slot = code - 32;
    // A space moves the cursor here because the check below skips slots without a glyph; other
    // characters lacking one take no room.
    if (slot == 0) cursor += advance;
    const int glyph = GlyphAt(def->model, slot);
    if (glyph < 0) continue;
    const TModel& gm = *Models[size_t(glyph)];
    glPushMatrix();
    glTranslatef(cursor, -line, 0);
    SendObjectRotation(rotX, rotY, rotZ);
    TLeafBatch lb;
    lb.model = glyph;
    lb.r = r;
    lb.g = g;
    lb.b = b;
    lb.a = a;
    lb.material = MaterialOf(gm);
    // These three settings come from the font model, so they are the same across the text; the
    // rest stay the glyph's own.
    lb.material.reflect = fontModel.reflect;
    lb.material.smooth = fontModel.smooth;
    lb.material.SSScatter = fontModel.SSScatter;
    lb.glyph = true;
    lb.boldModel = GlyphAt(def->boldModel, slot);
    lb.mix = gFontMix;
    DrawLeafBatch(lb);
    glPopMatrix();
    cursor += advance;
  }
  glPopMatrix();
  return 0;
}

int DrawGLModelFont(int glyph, int boldGlyph, float mix, float r, float g, float b, float a,
                    float, float, float, float, float, int isLight, int isGlass, int isFauxLight,
                    int reflect, int shine, int material, int data1, int data2, int data3,
                    int data4, int fade, int smooth, int Invert, int raise, int SAlpha, int SSS,
                    int SSScatter, int SSBounce, int bump, float red2, float green2, float blue2,
                    int image1x, int image1y, int image1width, int image1height, int image2x,
                    int image2y, int image2width, int image2height) {
  TLeafBatch lb{glyph, r, g, b, a,
                {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3,
                 data4, fade, smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2,
                 green2, blue2, image1x, image1y, image1width, image1height, image2x, image2y,
                 image2width, image2height}};
  lb.glyph = true;
  lb.boldModel = boldGlyph;
  lb.mix = mix;
  return DrawLeafBatch(lb);
}

int BoldVertex(int glyph, int boldGlyph, float mix) {
  const TModel* m = ModelAt(glyph);
  if (!m) return 0;
  const TModel* bm = ModelAt(boldGlyph);
  const int first = std::max(m->VertexStart, 0);
  const int last = std::min({m->VertexEnd, Vertexes.Size() - 1, AVertexes.Size() - 1});
  // The bold twin is paired vertex by vertex; where it runs out, the
  // regular position stands.
  int j = bm ? bm->VertexStart + (first - m->VertexStart) : 0;
  // Without a bold model the limit is -1, so j is past it from the start and the regular positions
  // are copied.
  const int boldLast = bm ? std::min(bm->VertexEnd, Vertexes.Size() - 1) : -1;
  for (int i = first; i <= last; i++, j++) {
    const TVertexSel& v = Vertexes[i];
    TVertex& out = AVertexes[i];
    if (j < 0 || j > boldLast) {
      out.x = v.x;
      out.y = v.y;
      out.z = v.z;
      continue;
    }
    const TVertexSel& w = Vertexes[j];
    // A mix of 1 lands on the bold vertex and 2 goes as far again: from 1.0 toward 1.5 it gives
    // 2.0.
    out.x = float(v.x + (double(w.x) - v.x) * mix);
    out.y = float(v.y + (double(w.y) - v.y) * mix);
    out.z = float(v.z + (double(w.z) - v.z) * mix);
  }
  return 0;
}
