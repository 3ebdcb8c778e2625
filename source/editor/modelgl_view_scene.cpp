// The editor's smaller scene views: the thumbnail of one model, the plain
// view of the whole store and the test view of one model.
#include <GL/glew.h>

#include "platform/system/runtime.h"
#include "platform/video/video.h"
#include "source/editor/modelgl_edit.h"
#include "source/editor/modelgl_setup.h"
#include "source/editor/modelgl_views.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mgltexture.h"
#include "source/render/modelgl.h"

// Three views of the model store that share the canvas corner, the background and one routine for
// drawing a model, but differ in camera and program. The plain view takes the shared orbit through
// SetupGLView and feeds the temp program a fixed light; the thumbnail uses the zoom and uniforms
// of the main view; the test view uses the turntable and binds no program. In each, the background
// comes before the final matrices, since it resets both to identity and turns the depth test off.
int DrawGL3d(int model, TCanvas* canvas, int, int, int viewType, float x, float y, float rotX,
             float rotY, float scale) {
  if (GLReloading != 0) return 0;
  const int w = CanvasWidth(canvas), h = CanvasHeight(canvas);
  const TViewOrigin o = CanvasOrigin();
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(o.x, o.y, w, h);
  DrawGLFadeBG();
  glEnable(GL_NORMALIZE);
  SetupGLView(w, h, viewType);
  glEnable(GL_DEPTH_TEST);
  if (viewType == 0) rotX = 0;
  SetupGLModel(x, y, 0, rotX, rotY, 0, 1, 1, 1);

  if (!GLShader) {
    if (!GLFragShader.empty() && !GLVertShader.empty()) {
      Print("> Load shader");
      LoadTempShader();
      Print("< Load shader");
    }
  } else {
    GLShader->Enable();
    if (GLLightOn == 0) {
      GLShader->setUniformFloat4("lightColor", 1, 1, 1, 1);
      GLShader->setUniformFloat1("ambientLight", 1.0f);
      GLShader->setUniformFloat1("useLight", 0.0f);
    } else {
      GLShader->setUniformFloat1("ambientLight", 0.3f);
      GLShader->setUniformFloat1("useLight", 1.0f);
      GLShader->setUniformFloat4("lightPos", 2, 2, 2, 1);
      GLShader->setUniformFloat4("lightLookat", 0, 0, 0, 1);
      GLShader->setUniformFloat4("lightColor", 1, 0, 0, 1);
    }
    GLShader->setUniformFloat1("time", float(MilliSecs()) * 0.0001f);
  }
  glMultiTexCoord4f(GL_TEXTURE1, 9, 2, -1, 0);
  glMultiTexCoord4f(GL_TEXTURE2, 9, 2, -1, 0);
  glMultiTexCoord2f(GL_TEXTURE3, 1, 1);

  for (int i = 5; i < ObjectCount; ++i) {
    const TModel* m = ModelAt(i);
    if (!m || (m->Visible == 0 && i != model) || m->Deleted != 0) continue;
    DrawGL3dModelGame2Edit(i, canvas, x, y, 0, rotX, rotY, 0, scale, scale, 1, 1, 1);
  }
  if (GLShader) GLShader->Disable();
  return 0;
}

// The camera is set although its matrices are replaced below, because SendViewUniforms reads the
// eye it leaves behind. LoadTempShader does nothing while another load runs, and the model is then
// drawn without the program.
int DrawGL3dThumb(int model, TCanvas* canvas, int viewType, int, float offsetY, float rotX,
                  float rotY, float zoomIn) {
  const int w = CanvasWidth(canvas), h = CanvasHeight(canvas);
  const TViewOrigin o = CanvasOrigin();
  glViewport(o.x, o.y, w, h);
  DrawGLFadeBG();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_NORMALIZE);

  const TEditZoom zoom = EditZoom(zoomIn, viewType);
  Camera->SetOffsetY(offsetY * zoom.zoom * 0.2f);
  SetEditCamera(float(w), float(h), zoom.camType, rotX, rotY);

  // The second background leaves both matrices at identity: the model shows
  // under the zoom scale alone, and only the uniforms read the camera.
  glViewport(o.x, o.y, w, h);
  DrawGLFadeBG();
  // With the matrices at identity, the visible range is -1 to 1 on each axis. View type 0 at
  // zoomIn 1 gives a scale of 0.2, so a point at x = 5 lands on the right edge.
  glScalef(zoom.zoom, zoom.zoom, zoom.zoom);
  if (BackgroundGrid != 0) DrawGLGrid(zoom.zoom);

  const TEditSource light = GLLightOn != 0 ? FindEditSource(MODEL_LIGHT, model) : TEditSource{};
  if (!GLShader) {
    if (!GLFragShader.empty() && !GLVertShader.empty()) {
      LoadTempShader();
      // Dropping the table makes SendTextureMap load the atlas again when the uniforms are next
      // sent.
      Textures.reset();
    }
  } else {
    GLShader->Enable();
    SendViewUniforms(*GLShader, light, zoom.zoom, rotX, rotY);
  }

  // The range test comes before the lookup, and indices below 5 are left out as in the other
  // views. Visible is not tested, so a hidden model still gets its thumbnail.
  const TModel* m = model >= 5 && model < ObjectCount ? ModelAt(model) : nullptr;
  if (m && m->Deleted == 0) DrawGL3dModelGame2Edit(model, canvas, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  // Back to the fixed pipeline, so the next drawing in the canvas (a pick's
  // ids above all) does not run through the temp program.
  if (GLShader) GLShader->Disable();
  return 0;
}

int TestGL3d(int model, TCanvas* canvas, int viewType, float height, float scale, float rotY) {
  const int w = CanvasWidth(canvas), h = CanvasHeight(canvas);
  const TViewOrigin o = CanvasOrigin();
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(o.x, o.y, w, h);
  DrawGLFadeBG();
  glViewport(o.x, o.y, w, h);
  // Loads fresh matrices in place of the background's identity; for a view type other than 0, 1 or
  // 2 the projection stays the current matrix mode.
  SetupGLRotView(CanvasWidth(canvas), CanvasHeight(canvas), viewType, rotY);
  glViewport(o.x, o.y, w, h);  // the turntable set-up starts at the window's corner
  glEnable(GL_DEPTH_TEST);
  DrawGL3dModel(model, canvas, viewType, 0, height, 0, 0, 0, scale, 1, 0, 0);
  DrawGL3dModel(model, canvas, viewType, -2.0f, height, 0.5f, 0, 0, scale, 1, 0, 0);
  // Lowers the grid by height, because SetupGLModel negates y. It multiplies onto the current
  // matrix, so it has to follow the two model draws or it would move them as well.
  SetupGLModel(0, height, 0, 0, 0, 0, 1, 1, 1);
  glScalef(scale, scale, scale);
  DrawGLGrid(scale);
  return 0;
}

// The view type and the last three ints are ignored; scale fills both scale arguments and the
// third rotation is 0.
int DrawGL3dModel(int model, TCanvas* canvas, int, float x, float y, float z, float rotX,
                  float rotY, float scale, int, int, int) {
  DrawGL3dModelGame2Edit(model, canvas, x, y, z, rotX, rotY, 0, scale, scale, 1, 1, 1);
  return 0;
}
