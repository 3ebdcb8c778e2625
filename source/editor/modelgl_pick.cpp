// Colour-id picking. An id survives the trip into the colour buffer only
// when nothing alters the vertex colour, so both picks switch off whatever
// the view before them left on (program, textures, fog, dithering,
// blending, lighting) before they draw ids.
#include "source/editor/modelgl_pick.h"

#include <GL/glew.h>

#include <algorithm>

#include "platform/video/video.h"
#include "source/editor/modelgl_setup.h"
#include "source/editor/modelgl_views.h"
#include "source/gl/mglglobals.h"
#include "source/render/modelgl.h"

namespace {

void ColourOfId(int id) {
  glColor4ub(GLubyte(id & 255), GLubyte((id >> 8) & 255), GLubyte((id >> 16) & 255), 255);
}

void PlainColourState() {
  glUseProgram(0);
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  for (int u = 0; u < units; u++) {
    glActiveTexture(GLenum(GL_TEXTURE0 + u));
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_3D);
    glDisable(GL_TEXTURE_CUBE_MAP);
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_FOG);
  glDisable(GL_DITHER);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
}

// The canvas made current with its viewport; false when there is no canvas
// or no context to draw with.
struct TPickCanvas {
  int x = 0, y = 0, width = 0, height = 0;
};
bool BeginPick(TCanvas* canvas, int model, TPickCanvas& pc) {
  if (!ModelAt(model) || !Camera || !SelectCanvas(canvas)) return false;
  // The viewport SelectCanvas set places the canvas in its window; the
  // pick keeps that origin so that it draws where the canvas lies.
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  pc = {vp[0], vp[1], std::max(CanvasWidth(canvas), 1), std::max(CanvasHeight(canvas), 1)};
  PlainColourState();
  return true;
}

// The editor view's zoom rule and camera. Returns the zoom in effect.
float PickCamera(const TPickCanvas& pc, int viewType, float zoom) {
  const TEditZoom z = EditZoom(zoom, viewType);
  SetEditCamera(float(pc.width), float(pc.height), z.camType, nFullrot->x, nFullrot->y);
  glScalef(z.zoom, z.zoom, z.zoom);
  return z.zoom;
}

// The pixel under the mouse, rows counted from the canvas's bottom; false
// for a position outside the canvas.
bool PickPixel(const TPickCanvas& pc, int mouseX, int mouseY, GLint& px, GLint& py) {
  const int row = pc.height - 1 - mouseY;
  if (mouseX < 0 || mouseX >= pc.width || row < 0 || row >= pc.height) return false;
  px = pc.x + mouseX;
  py = pc.y + row;
  return true;
}

struct TPixel {
  GLubyte rgb[4] = {0, 0, 0, 0};
};
TPixel ReadPixel(GLint px, GLint py) {
  TPixel p;
  glReadPixels(px, py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p.rgb);
  return p;
}

void DrawGizmoIds() {
  DrawGLColModel(3, -kPickAxisX);
  DrawGLColModel(2, -kPickAxisY);
  DrawGLColModel(1, -kPickAxisZ);
}

}  // namespace

int DrawGLColModel(int model, int id) {
  const TModel* m = ModelAt(model);
  if (!m) return 0;
  const int first = std::max(m->FaceStart, 0);
  const int last = std::min(m->FaceEnd, FaceVerts.Size() - 1);
  if (id <= 0) ColourOfId((-id) & 255);
  // One batch: a face's id travels in its colour, not in its own glBegin.
  glBegin(GL_TRIANGLES);
  for (int f = first; f <= last; f++) {
    const TFaceVertex& fv = FaceVerts[f];
    const int v[3] = {fv.v1, fv.v2, fv.v3};
    if (id >= 1) ColourOfId(id + (f - m->FaceStart));
    bool inside = true;
    for (int k = 0; k < 3; k++) inside = inside && v[k] >= 0 && v[k] < Vertexes.Size();
    if (!inside) continue;
    for (int k = 0; k < 3; k++) {
      const TVertexSel& p = Vertexes[v[k]];
      glVertex3f(p.x, p.y, -p.z);
    }
  }
  glEnd();
  return 0;
}

int DrawGL3dPick(int mouseX, int mouseY, int model, TCanvas* canvas, int viewType, int, int, int,
                 int, float zoom, const TVertex&, int axes, const TVertex& position) {
  TPickCanvas pc;
  if (!BeginPick(canvas, model, pc)) return 0;
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(pc.x, pc.y, pc.width, pc.height);
  DrawGLFadeBG();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_NORMALIZE);
  zoom = PickCamera(pc, viewType, zoom);
  const float g = 5.0f / zoom;
  DrawGLColModel(model, kPickFirstFace);
  // The gizmo keeps one size on screen whatever the zoom.
  glTranslatef(position.x, -position.y, -position.z);
  glScalef(g, g, g);
  const float s = viewType == 5 ? 0.09f : viewType == 0 || viewType == 1 ? 0.04f : viewType == 2 ? 0.2f : 1.0f;
  if (s != 1.0f) glScalef(s, s, s);
  if (axes != 0) DrawGizmoIds();

  GLint px = 0, py = 0;
  if (!PickPixel(pc, mouseX, mouseY, px, py)) return 0;
  GLfloat depth = 0.0f;
  glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  if (depth == 1.0f) return 0;
  const TPixel p = ReadPixel(px, py);
  return p.rgb[0] + 256 * p.rgb[1] + 256 * 256 * p.rgb[2];
}

int DrawGLGroupPick(int mouseX, int mouseY, int model, TCanvas* canvas, int viewType, int, int,
                    int, int, float zoom) {
  TPickCanvas pc;
  if (!BeginPick(canvas, model, pc)) return 0;
  // Black before the clear: a clear colour left over must not read as an axis.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(pc.x, pc.y, pc.width, pc.height);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_NORMALIZE);
  PickCamera(pc, viewType, zoom);

  const TModel& m = *ModelAt(model);
  const int s = m.GroupObjectSelect;
  const TGroup* member = s >= 0 && s < kGroupSlots ? m.GroupObjects[size_t(s)].get() : nullptr;
  if (CurrentGroupModifier != 0 && member && member->Deleted == 0 && member->Visible != 0) {
    glPushMatrix();
    glRotatef(member->BRotate.y, 0, 1, 0);
    glRotatef(member->BRotate.x, 1, 0, 0);
    glRotatef(-member->BRotate.z, 0, 0, 1);
    glTranslatef(member->Move.x, -member->Move.y, -member->Move.z);
    glRotatef(member->Rotate.y, 0, 1, 0);
    glRotatef(member->Rotate.x, 1, 0, 0);
    glRotatef(-member->Rotate.z, 0, 0, 1);
    glPushMatrix();
    glScalef(0.5f, 0.5f, 0.5f);
    glDisable(GL_DEPTH_TEST);
    DrawGizmoIds();
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glPopMatrix();
  }

  GLint px = 0, py = 0;
  if (!PickPixel(pc, mouseX, mouseY, px, py)) return 0;
  const TPixel p = ReadPixel(px, py);
  if (p.rgb[1] != 0 || p.rgb[2] != 0) return 0;
  if (p.rgb[0] == kPickAxisX) return 1;
  if (p.rgb[0] == kPickAxisY) return 2;
  if (p.rgb[0] == kPickAxisZ) return 4;
  return 0;
}
