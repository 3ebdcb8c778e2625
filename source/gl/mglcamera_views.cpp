// The deferred pass's screen quad and the debug tiles of the G-buffer.
#include <GL/glew.h>

#include "source/gl/mglcamera.h"
#include "source/gl/mglfbo.h"

// Sets fixed matrices and GL state, then draws flat quads: one over the whole view, or a tile at
// the right edge showing one colour target. showDebugBuffer runs InitDebugBuffer itself, while
// InitDebugFlatRendering, which returns drawing to the window and clears it, has to come before
// the tiles or it would erase them. RenderScreenQuad restores the model-view matrix but leaves the
// projection at identity.
int RenderScreenQuad(float size) {
  glPushMatrix();  // callers have the model-view matrix selected
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4f(1, 1, 1, 0.8f);
  DrawScreenQuad(size);
  glPopMatrix();
  return 0;
}

namespace {

void AlphaBlending() {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
  glEnable(GL_BLEND);
}

}  // namespace

int InitDebugFlatRendering() {
  AlphaBlending();
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  // glClear obeys the colour mask, so channels masked off by an earlier pass would keep their old
  // contents.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  return 0;
}

int InitDebugBuffer(int width, int height, const TFBOTexture*) {
  AlphaBlending();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-(width / 2), width / 2, -(height / 2), height / 2, 1.0, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // With the near plane at 1, this shift puts the tiles' z = 0 exactly on it, just inside the
  // view.
  glTranslatef(0, 0, -1.0f);
  glDisable(GL_TEXTURE_2D);
  return 0;
}

int showDebugBuffer(int width, int height, int slot, int target, const TFBOTexture* textures) {
  InitDebugBuffer(width, height, textures);
  if (slot >= 0 && slot <= 3) {
    if (textures && target >= 0 && target < TFBOTexture::MAX_OUTPUT_TEXTURES &&
        textures->texture_ids[target] >= 0) {
      glActiveTexture(GL_TEXTURE0);
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, GLuint(textures->texture_ids[target]));
    }
    // Slot 0 is the bottom quarter of the column, slot 3 the top.
    const int bottoms[4] = {-(height / 2), -(height / 4), 0, height / 4};
    const int tops[4] = {-(height / 4), 0, height / 4, height / 2};
    // At width 800 the tile spans x from 200 to 400, and at height 600 slot 3 spans y from 150 to
    // 300.
    float x0 = float(width / 4), x1 = float(width / 2);
    float ya = float(bottoms[slot]), yb = float(tops[slot]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(x0, ya, 0);
    glTexCoord2f(1, 0);
    glVertex3f(x1, ya, 0);
    glTexCoord2f(1, 1);
    glVertex3f(x1, yb, 0);
    glTexCoord2f(0, 1);
    glVertex3f(x0, yb, 0);
    glEnd();
  }
  glDisable(GL_TEXTURE_2D);
  return 0;
}
