// The editor's main 3D view: one whole frame of the model store.
#include <GL/glew.h>

#include <initializer_list>
#include <string>

#include "platform/system/runtime.h"
#include "platform/video/video.h"
#include "source/editor/modelgl_edit.h"
#include "source/editor/modelgl_markers.h"
#include "source/editor/modelgl_setup.h"
#include "source/editor/modelgl_views.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglgizmos.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mgltexture.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"

namespace {

// Builds a frame from back to front: the wind is set, then come background, camera, grid, scene
// models under the temp program, particle pools under two further programs, and the axis models on
// top. The scene is scaled by the held zoom, and the axis models cancel that scale to keep their
// size. The steps share the GL state and the global programs and texture tables, so their order
// matters: each relies on the matrix, depth test and bound program left by the one before.
struct TViewScales {
  float gizmo, corner;  // 0: none
};

TViewScales ScalesOf(int viewType) {
  switch (viewType) {
    case 0:
    case 1:
      return {0.04f, 0.05f};
    case 2:
      return {0.2f, 0.27f};
    case 5:
      return {0.09f, 0.12f};
    default:
      return {0, 0};
  }
}

// Model z is negated for GL; GLWindZ already has that sign. With a source, the first call spans
// the wind vector ending at the head and the second spans tail to head: a.x = 1, b.x = 3 and power
// 0.5 give a wind of 1, so they run from 2 to 3 and from 1 to 3. Without a source, a non-zero wind
// is drawn ending at the origin.
void DrawWindGizmo(const TEditSource& wind) {
  const float wx = GLWindX, wy = GLWindY, wz = GLWindZ;
  if (wind.model >= 0) {
    const float ax = wind.a.x, ay = wind.a.y, az = -wind.a.z;
    const float bx = wind.b.x, by = wind.b.y, bz = -wind.b.z;
    GLDrawWindSmall(bx - wx, by - wy, bz - wz, bx, by, bz, 1, 0.5f, 0);
    GLDrawWindSmall(ax, ay, az, bx, by, bz, 0.5f, 0.25f, 0);
  } else if (wx != 0 || wy != 0 || wz != 0) {
    GLDrawWindSmall(-wx, -wy, -wz, 0, 0, 0, 1, 0.5f, 0);
  }
}

// The particle sprite sheet: a bare name is a file of the textures folder,
// where the game loads the same sheet from.
std::string ParticleMapPath() {
  return ParticleMapName.find('/') == std::string::npos ? TextureDir + ParticleMapName
                                                        : ParticleMapName;
}

struct TPoolPass {
  int pool;
  TStormDrawer drawer;
};

// A null program skips the whole pass; LightShader is null when one of its files is missing. The
// first pass to need the sprite sheet loads it into Particles and later ones reuse it. With no
// sheet and an empty name no pool is walked.
void ParticlePass(TGLShader* program, std::initializer_list<TPoolPass> pools) {
  if (!program) return;
  program->Enable();
  if (ParticleMapImage) {
    if (!Particles && !ParticleMapName.empty()) {
      Print("-- New textures name=" + ParticleMapName);
      Particles = std::make_unique<TGLTextures>();
      Particles->LoadRGBA(0, ParticleMapPath());
    }
    if (Particles) {
      Particles->RenderBind(*program, 0, "TextureMap");
      // A tilt of -30 and a turn of 45 give 60 and 135. The 90 degrees added to the tilt match
      // cameraXRot in SendViewUniforms.
      const int rot1 = Int(nFullrot->x + 90.0);
      const int rot2 = Int(180.0 - nFullrot->y);
      glEnable(GL_BLEND);
      glDisable(GL_DEPTH_TEST);
      // Each walk locks its pool, expires what has a life and is over, skips
      // particles of models without a definition and steps by the time since
      // its last walk (not its last emission, which every frame may renew).
      for (const TPoolPass& p : pools) {
        DrawStormPass(Storm[size_t(p.pool)].get(), p.drawer, rot1, rot2, GLWindX, GLWindY,
                      GLWindZ, true);
      }
      glDisable(GL_BLEND);
    }
  }
  program->Disable();
}

void DrawAxis(int axis, float highlight) {
  // The comparison is exact: only 2 draws the solid axis, any other value the wire one.
  if (highlight == 2.0f) {
    DrawGLModel(axis, 1.0f);
  } else {
    DrawGLModelWire(axis, 0.5f);
  }
}

}  // namespace

int DrawGL3dEdit(int model, TCanvas* canvas, int select, int, int, int viewType, int, int, int,
                 int, float zoomIn, const TVertex& highlight, int gizmo, const TVertex& gizmoPos) {
  if (GLReloading != 0) return 0;
  const int w = CanvasWidth(canvas), h = CanvasHeight(canvas);
  // Only the corner is taken from the viewport. Its size may still be the 60 x 60 set at the end
  // of the last frame, so width and height come from the canvas.
  const TViewOrigin o = CanvasOrigin();

  const TEditSource wind = SetEditWind(model);

  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(o.x, o.y, w, h);
  DrawGLFadeBG();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_NORMALIZE);

  const TEditZoom zoom = EditZoom(zoomIn, viewType);
  // Cancels the zoom scale: after scaling by zoom and then by g the total is 5 at any zoom. With
  // zoom 2, g is 2.5.
  const float g = 5.0f / zoom.zoom;
  Camera->SetOffsetY(nFullxy->y * zoom.zoom * 0.2f);
  SetEditCamera(float(w), float(h), zoom.camType, nFullrot->x, nFullrot->y);
  glScalef(zoom.zoom, zoom.zoom, zoom.zoom);

  if (BackgroundGrid != 0) DrawGLGrid(zoom.zoom);

  const TEditSource light = GLLightOn != 0 ? FindEditSource(MODEL_LIGHT, model) : TEditSource{};

  // The frame that loads the program sends no uniforms; later frames take the other branch, even
  // after a failed compile, because GLShader is set before its files are loaded.
  if (!GLShader) {
    if (!GLFragShader.empty() && !GLVertShader.empty()) {
      Print("> Load shader");
      LoadTempShader();
      // Both tables are made again at their next use, in the new programs.
      Textures.reset();
      Particles.reset();
      Print("< Load shader");
    }
  } else {
    GLShader->Enable();
    SendViewUniforms(*GLShader, light, zoom.zoom, nFullrot->x, nFullrot->y);
  }
  DrawWindGizmo(wind);

  const bool marks = select == model;
  // Models 1 to 4 serve as the axis and overlay models below, so the scene starts at 5.
  for (int i = 5; i < ObjectCount; ++i) {
    const TModel* m = ModelAt(i);
    if (!m || (m->Visible == 0 && i != model) || m->Deleted != 0) continue;
    DrawGL3dModelGame2Edit(i, canvas, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    if (marks) {
      glMultiTexCoord4f(GL_TEXTURE4, 100, 0, -1, 1);
      DrawGLModelSelect(i, 1.0f, 1);
    }
  }

  if (GLShader) GLShader->Disable();
  if (gVoxelOn != 0) DrawGLVoxelWire();
  glDisable(GL_DEPTH_TEST);

  // The globals are read only here because the load above may have replaced LightShader and
  // deleted the old one.
  ParticlePass(LightShader, {TPoolPass{3, TStormDrawer::Facing}});
  ParticlePass(ParticleShader, {TPoolPass{0, TStormDrawer::Flat}, TPoolPass{1, TStormDrawer::Facing},
                                TPoolPass{2, TStormDrawer::Voxel}});

  const TViewScales scales = ScalesOf(viewType);
  glPushMatrix();
  glTranslatef(gizmoPos.x, -gizmoPos.y, -gizmoPos.z);
  glScalef(g, g, g);
  if (scales.gizmo != 0) glScalef(scales.gizmo, scales.gizmo, scales.gizmo);
  if (gizmo != 0) {
    DrawAxis(3, highlight.x);
    DrawAxis(2, highlight.y);
    DrawAxis(1, highlight.z);
  }
  glPopMatrix();

  DrawGLModelWire(4, 0.5f);

  // Keeps the canvas corner, so the next CanvasOrigin still finds it.
  glViewport(o.x, o.y, 60, 60);
  glScalef(g, g, g);
  if (scales.corner != 0) glScalef(scales.corner, scales.corner, scales.corner);
  DrawGLModelWire(1, 0.5f);
  DrawGLModelWire(2, 0.5f);
  DrawGLModelWire(3, 0.5f);
  return 0;
}
