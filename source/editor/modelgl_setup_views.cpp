// The projections, placement, background, frame and pick gizmos of the
// editor's 3D views.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>

#include "platform/video/video.h"
#include "source/editor/modelgl_edit.h"
#include "source/editor/modelgl_setup.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"

namespace {

// A view without height still gets an aspect ratio.
int Height(int h) { return std::max(h, 1); }

// The turntable's eye, looking down on the model turned by (turn - 45).
void Turntable(float turn) {
  glTranslatef(0.0f, -0.1f, -5.0f);
  glRotatef(25.264f, 1, 0, 0);
  glRotatef(turn - 45.0f, 0, 1, 0);
}

void IdentityMatrices() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

struct TBackground {
  float bottom[3], top[3];
  float topY;  // 1, or 0 where only the lower half is covered
};

// Indexed by BackgroundCol; a style without a gradient draws nothing.
const TBackground* BackgroundOf(int style) {
  static const TBackground kStyles[] = {
      {{0.3f, 0.3f, 0.3f}, {0.1f, 0.1f, 0.1f}, 1},
      {{0.15f, 0.15f, 0.15f}, {0.4f, 0.45f, 0.5f}, 1},
      {{0.55f, 0.5f, 0.3f}, {0.4f, 0.5f, 0.6f}, 1},
      {{0.1f, 0.2f, 0.3f}, {0.1f, 0.1f, 0.1f}, 1},
      {{0.8f, 0.8f, 0.8f}, {0.4f, 0.5f, 0.6f}, 1},
      {{1.0f, 0.7f, 0.5f}, {0.9f, 0.85f, 0.7f}, 1},
      {{0, 0, 0}, {0, 0, 0}, -1},  // 6: none
      {{1.0f, 1.0f, 1.0f}, {0.4f, 0.45f, 0.5f}, 1},
      {{0.3f, 0.3f, 0.3f}, {0, 0, 0}, 0},
  };
  if (style < 0 || style >= int(std::size(kStyles)) || kStyles[style].topY < 0) return nullptr;
  return &kStyles[style];
}

}  // namespace

int SetupGLRotView(int w, int h, int viewType, float turn) {
  glViewport(0, 0, w, h);
  const float a = float(w) / float(Height(h));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  switch (viewType) {
    case 0:
      glOrtho(-10.0 * a, 10.0 * a, -10, 10, -50, 120);
      Turntable(turn);
      glScalef(2.2f, 2.6f, 2.2f);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      break;
    case 1:
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glScalef(0.2f, 0.2f, -0.2f);
      break;
    case 2:
      gluPerspective(45.0, double(a), 1.0, 500.0);
      Turntable(turn);
      glScalef(0.5f, 0.5f, 0.5f);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      break;
    default: break;
  }
  return 0;
}

int SetupGLView(int w, int h, int viewType) {
  if (viewType >= 0 && viewType <= 2) CamView = viewType;
  if (!Camera) return 0;
  const float fw = float(w), fh = float(Height(h));
  // The camera takes the view type first, as the orbit's tilt rule depends
  // on it, and the orbit is placed before the matrices are loaded: the
  // screen then shows the orbit of this call, as a pick right after does.
  Camera->SetViewSizes(fw, fh, CamView);
  // The eye starts straight behind the look-at point every time, so its
  // distance is the view type's and does not grow with the last turn.
  Camera->EyePosX = Camera->LookatPosX;
  Camera->SetCamView(CamView, 3);
  Camera->LookatXYRotate(nFullrot->x, nFullrot->y);
  Camera->SetView(fw, fh, CamView);
  return 0;
}

int DrawGLFadeBG() {
  glDisable(GL_DEPTH_TEST);
  IdentityMatrices();
  glDisable(GL_LIGHTING);
  glDisable(GL_ALPHA_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  const TBackground* bg = BackgroundOf(BackgroundCol);
  glBegin(GL_QUADS);
  if (bg) {
    glColor3f(bg->bottom[0], bg->bottom[1], bg->bottom[2]);
    glVertex2f(1, -1);
    glColor3f(bg->top[0], bg->top[1], bg->top[2]);
    glVertex2f(1, bg->topY);
    glVertex2f(-1, bg->topY);
    glColor3f(bg->bottom[0], bg->bottom[1], bg->bottom[2]);
    glVertex2f(-1, -1);
  }
  glEnd();
  return 0;
}

int DrawGLSelect(TCanvas*, int half, int full) {
  glDisable(GL_DEPTH_TEST);
  IdentityMatrices();
  glDisable(GL_LIGHTING);
  glDisable(GL_ALPHA_TEST);
  float alpha = 0.0f;
  if (half != 0) alpha = 0.5f;
  if (full != 0) alpha = 1.0f;
  glEnable(GL_BLEND);
  glColor4f(1, 1, 0, alpha);
  glLineWidth(2);
  glBegin(GL_LINES);
  glVertex2f(0.9999f, -0.999f), glVertex2f(0.9999f, 0.999f);  // right
  glVertex2f(-1.0f, 0.999f), glVertex2f(-1.0f, -0.999f);      // left
  glVertex2f(0.9999f, -0.999f), glVertex2f(-1.0f, -0.999f);   // bottom
  glVertex2f(0.9999f, 0.999f), glVertex2f(-1.0f, 0.999f);     // top
  glEnd();
  return 0;
}

int SetupGLModel(float x, float y, float z, float rotX, float rotY, float, float scaleX,
                 float scaleY, float scaleZ) {
  glTranslatef(x, -y, -z);
  glRotatef(rotX, 1, 0, 0);
  glRotatef(rotY, 0, 1, 0);
  glScalef(scaleX, scaleY, scaleZ);
  return 0;
}

int DrawGLPickAxis(int model, TCanvas* canvas, int viewType, float x, float y, float rotX,
                   float rotY, float scale) {
  const int w = CanvasWidth(canvas), h = CanvasHeight(canvas);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(0, 0, w, h);
  SetupGLView(w, h, viewType);
  if (viewType == 0) rotX = 0;
  SetupGLModel(x, y, 0, rotX, rotY, 0, scale, scale, scale);
  glDisable(GL_DEPTH_TEST);

  const TModel* group = ModelAt(model);
  if (!group || scale == 0) return 0;
  // Undoes the model's scale: every gizmo has one size.
  const float k = 2.5f / scale;
  for (const auto& member : group->GroupObjects) {
    if (!member || member->Visible == 0 || member->Deleted != 0) continue;
    glPushMatrix();
    glTranslatef(member->Move.x, -member->Move.y, -member->Move.z);
    glScalef(k, k, k);
    DrawGLModel(3, 1.0f);
    DrawGLModel(2, 1.0f);
    DrawGLModel(1, 1.0f);
    glPopMatrix();
  }
  return 0;
}
