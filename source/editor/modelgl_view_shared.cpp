// What the editor view, the thumbnail view and the picks share: the zoom
// rule, the orbit camera, the wind and light sources, the temp program's
// uniforms and the floor grid.
#include <GL/glew.h>

#include <cmath>
#include <numbers>

#include "platform/system/runtime.h"
#include "source/editor/modelgl_views.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mgltexture.h"
#include "source/render/modelgl.h"

// Turns editor settings and source models into the values the views draw with. A requested zoom
// becomes a held zoom and camera type, which then drive the camera, the uniforms and the grid.
// Wind and light sources are found by one search that checks each index before its data is read,
// and are handed on as copies with model -1 for none. Stored vertices keep model space, so z is
// negated wherever they become GL values. The uniform code also looks after the shared atlas
// table.
TEditZoom EditZoom(float zoom, int viewType) {
  // Written as a negated test so that NaN, which fails each comparison, also lands on 0.1. A zoom
  // of 20 is held to 16, which view type 0 turns into 3.2.
  if (!(zoom >= 0.1f)) {
    zoom = 0.1f;  // NaN included
  } else if (zoom > 16.0f) {
    zoom = 16.0f;
  }
  if (viewType == 0 || viewType == 1) return {zoom * 0.2f, viewType};
  return {zoom, 2};
}

// Call this before setting a viewport with another corner, as the result is whatever the context
// holds now.
TViewOrigin CanvasOrigin() {
  GLint vp[4] = {};
  glGetIntegerv(GL_VIEWPORT, vp);
  return {vp[0], vp[1]};
}

int SetEditCamera(float w, float h, int camType, float rotX, float rotY) {
  // The camera applies its stored eye at SetView: orbit first, so the frame
  // (and a pick right after it) sees the orbit asked for now.
  Camera->LookatXYRotate(-rotX, -rotY);
  Camera->SetView(w, h, camType);
  return 0;
}

namespace {

// FindEditSource indexes the vertex, face and colour tables without further tests, so each index
// it uses has to be checked here first.
bool IsSource(const TModel* m, int index, int nType, int selected) {
  if (!m || m->nType != nType || m->Deleted != 0) return false;
  if (m->Visible == 0 && index != selected) return false;
  // Both vertices are read: a source needs its tail and head.
  if (m->VertexStart < 0 || m->VertexEnd < m->VertexStart + 1) return false;
  if (m->VertexStart + 1 >= Vertexes.Size()) return false;
  if (nType != MODEL_LIGHT) return true;
  if (m->FaceEnd < m->FaceStart || m->FaceStart < 0 || m->FaceStart >= FaceCols.Size()) {
    return false;
  }
  const int c = FaceCols[m->FaceStart].col1;
  return c >= 0 && c < Colors.Size();
}

}  // namespace

// The lowest index wins, so a hidden selected source yields to a shown one before it.
TEditSource FindEditSource(int nType, int selected) {
  TEditSource s;
  for (int i = 5; i < ObjectCount; ++i) {
    const TModel* m = ModelAt(i);
    if (!IsSource(m, i, nType, selected)) continue;
    s.model = i;
    s.a = Vertexes[m->VertexStart];
    s.b = Vertexes[m->VertexStart + 1];
    if (nType == MODEL_LIGHT) s.colour = Colors[FaceCols[m->FaceStart].col1];
    break;
  }
  return s;
}

TEditSource SetEditWind(int selected) {
  TEditSource wind = FindEditSource(MODEL_WIND, selected);
  if (wind.model < 0) {
    SetWind(0, 0, GLWindPower);
    return wind;
  }
  // dz is taken tail minus head because z is negated for GL. The power scales the vector but not
  // the angles: dx = 3, dy = 3, dz = 0 at power 2 give a wind of (6, 6, 0), direction 90 and
  // elevation 45.
  const float dx = wind.b.x - wind.a.x, dy = wind.b.y - wind.a.y, dz = wind.a.z - wind.b.z;
  GLWindX = dx * GLWindPower;
  GLWindY = dy * GLWindPower;
  GLWindZ = dz * GLWindPower;
  GLWindDir = float(ATan2(dx, dz));
  GLWindUp = float(ATan2(dy, std::sqrt(double(dx) * dx + double(dz) * dz)));
  return wind;
}

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

void SendLight(TGLShader& shader, const TEditSource& light, float zoom) {
  // The early return leaves the position uniforms at whatever the program last received; useLight
  // is 0 in that case.
  if (GLLightOn == 0) {
    shader.setUniformFloat4("lightColor", 1, 1, 1, 1);
    shader.setUniformFloat1("ambientLight", 1.0f);
    shader.setUniformFloat1("useLight", 0.0f);
    return;
  }
  shader.setUniformFloat1("ambientLight", 0.3f);
  // Falls as the zoom rises: 4 at zoom 1, 0 at zoom 5 and negative beyond.
  shader.setUniformFloat1("Scale", 5.0f - zoom);
  shader.setUniformFloat1("useLight", 1.0f);
  if (light.model < 0) {
    shader.setUniformFloat4("lightColor", 1, 1, 1, 1);
    shader.setUniformFloat4("lightPos", 6, 0, 0, 1);
    shader.setUniformFloat4("lightPosRot", 6, 0, 0, 1);
    shader.setUniformFloat4("lightLookat", 0, 0, 0, 1);
    return;
  }
  const TRGBAColor& c = light.colour;
  shader.setUniformFloat4("lightColor", c.r, c.g, c.b, c.a);
  shader.setUniformFloat4("lightPos", light.a.x, light.a.y, -light.a.z, 1);
  shader.setUniformFloat4("lightPosRot", light.a.x, light.a.y, -light.a.z, 1);
  shader.setUniformFloat4("lightLookat", light.b.x, light.b.y, -light.b.z, 1);
}

void SendTextureMap(TGLShader& shader) {
  if (!TextureMapImage) {
    glMultiTexCoord4f(GL_TEXTURE1, 0, 0, -1, 0);
    glMultiTexCoord4f(GL_TEXTURE2, 0, 0, -1, 0);
    return;
  }
  // A reset table forces a load even when the name is unchanged. The name is recorded whatever
  // LoadRGBA returns, so a failed load is not repeated on each frame.
  if (!Textures || TextureImageName != DebugTextureName) {
    Textures = std::make_unique<TGLTextures>();  // the old table's textures go with it
    Textures->LoadRGBA(0, TextureImageName);
    DebugTextureName = TextureImageName;
  }
  Textures->RenderBind(shader, 0, "TextureMap");
  shader.setUniformFloat1("TMapWidth", float(TextureMapXRes));
  shader.setUniformFloat1("TMapHeight", float(TextureMapYRes));
}

}  // namespace

int SendViewUniforms(TGLShader& shader, const TEditSource& light, float zoom, float rotX,
                     float rotY) {
  SendLight(shader, light, zoom);
  SendTextureMap(shader);
  const float g = 5.0f / zoom;
  shader.setUniformFloat1("time", float(MilliSecs()) * 0.0001f);
  // The scene is drawn scaled by zoom, so the eye is divided by it to follow the models; at zoom 2
  // the factor is 2.5.
  shader.setUniformFloat4("cameraPos", Camera->EyePosX * g, Camera->EyePosY * g,
                          Camera->EyePosZ * g, 1);
  shader.setUniformFloat1("cameraYRot", float(rotY * kRadians));
  // A tilt of -90 gives 0, and -30 gives 60 degrees, about 1.047 radians.
  shader.setUniformFloat1("cameraXRot", float((rotX + 90.0) * kRadians));
  return 0;
}

// divisor times half is 10 in each row, so the outermost lines, k = -10 and 10, fall exactly on
// the grid's edge. The first test is negated so that NaN takes the coarsest grid. Zoom 0.5 picks
// spacing 1 and half 10, which is 5 once scaled.
TGridSpacing GridSpacing(float zoom) {
  if (!(zoom > 0.005f)) return {0.01f, 1000.0f};
  if (zoom <= 0.05f) return {0.1f, 100.0f};
  if (zoom <= 0.5f) return {1.0f, 10.0f};
  return {10.0f, 1.0f};
}

// Expects the current matrix to be scaled by this same zoom already. Blending is off afterwards,
// whatever it was before.
int DrawGLGrid(float zoom) {
  const TGridSpacing s = GridSpacing(zoom);
  const float L = s.half;
  glEnable(GL_BLEND);
  glBegin(GL_LINES);
  for (int k = -10; k <= 10; ++k) {
    if (k == 0) {
      glColor4f(0.2f, 0.2f, 0.2f, 1);
    } else if (k == -5 || k == 5) {
      glColor4f(0.4f, 0.4f, 0.4f, 1);
    } else {
      glColor4f(0.325f, 0.325f, 0.325f, 1);
    }
    const float t = float(k) / s.divisor;
    glVertex3f(t, 0, L);
    glVertex3f(t, 0, -L);
    glVertex3f(L, 0, t);
    glVertex3f(-L, 0, t);
  }
  glEnd();
  glDisable(GL_BLEND);
  return 0;
}
