// The map frame: the renderer for each canvas, the frame's start (G-buffer,
// sky, camera) and the tile walk with its row lifts, the zone door's
// stretch of the rows and the zone level start at the end of its delay.
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglsystem.h"
#include "source/gl/mgltexture.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"

int TMLightMap::MGLResize(TMControl* control) {
  Print("MGLResize");
  // The old renderer's programs, textures and frame buffer go first.
  renderer.reset();
  renderer = draw->MakeRenderer(control->nWidth, control->nHeight);
  GLXSetRes(control->nWidth, control->nHeight);
  if (renderer) renderer->SetDebugOn(0);
  Textures.reset();
  Particles.reset();
  return 0;
}

int TMLightMap::MPreDraw(TMControl*) { return 0; }
int TMLightMap::MCustomDraw(TMControl*, int) { return 0; }

// Row 0 sinks by up to 3 with the scroll; rows 14 and on climb.
float TMLightMap::RowLift(int r) const {
  if (r == 0) return (float(r) - mapPos) * 3.0f;
  if (r >= 14) return (float(r - 13) - mapPos) * 0.5f;
  return 0.0f;
}

// While a zone door is open the rows stretch away from the camera; at the
// first row after its delay the new zone's map is made, and that row and the
// later ones draw it; a paused run makes it at the first frame after the
// resume.
float TMLightMap::RowDepth(int r) {
  const int now = MilliSecs();
  if (now < mapEnterLevel)
    return float(r) + float(r) * (float(2000 - (mapEnterLevel - now)) / 800.0f);
  if (mapEnterLevel > 0 && !WorldHeld()) NewLevel();
  return float(r);
}

// The rows beyond the drawn ones are not walked but still give the chicken
// and the entities a ground height.
int TMLightMap::SetRowHeights() {
  for (int r = 19; r < height; r++)
    for (int c = 0; c < width; c++) Cell(c, r)->height = (float(r - 13) - mapPos) * 0.5f;
  return 0;
}

int TMLightMap::GLDrawMap(TMControl* control) {
  const int w = control->nWidth, h = control->nHeight;
  draw->BeginScene(renderer.get());
  draw->Clear(10.0f);
  draw->Enable(TDrawCap::DepthTest, false);
  draw->Identity();
  draw->Enable(TDrawCap::Lighting, false);
  draw->Enable(TDrawCap::AlphaTest, false);
  draw->DiamondRect(-1, -1, 2, 2, 0.11f, 0.22f, 0.26f, 0.64f, 0.71f, 0.73f);
  if (TextureMapImage) {
    draw->BindTextureMap(TextureMapName);
  } else {
    draw->TexCoord(1, 0, 0, -1, 0);
    draw->TexCoord(2, 0, 0, -1, 0);
  }
  draw->Viewport(0, 0, w, h);

  const float z0 = -5.5f - mapPos;
  if (Camera) {
    Camera->SetLookat(5.5f, 0, z0);
    Camera->SetEye(5.5f, eyeCam - 3, z0 + eyeCam);
  }
  draw->SetView(float(w), float(h), CamView);
  draw->Enable(TDrawCap::DepthTest, true);
  draw->Enable(TDrawCap::CullFace, true);
  draw->CullBack();

  const int now = MilliSecs();
  const float doorTimeLeft = now < mapEnterLevel ? float(mapEnterLevel - now) : 0.0f;
  SetRowHeights();
  for (int r = 0; r <= 18; r++) {
    const float lift = RowLift(r);
    const float depth = RowDepth(r);
    DrawLaneMarkings(r, lift, depth);
    for (int c = 0; c < width; c++) {
      TMapData& cell = *Cell(c, r);
      float tileHeight = lift;
      if (r < 2) tileHeight += Rnd(-0.1f, 0.1f);
      // The rules read the heights; a paused run keeps the last ones.
      if (!WorldHeld()) cell.height = tileHeight;
      if (cell.map != -1) tileHeight = DrawFloor(c, r, tileHeight, depth);
      DrawTileObject(c, r, tileHeight, depth);
    }
  }

  DrawChickenPass(doorTimeLeft);
  DrawEntityPass(doorTimeLeft);
  DrawFrameClose(*control);
  return 0;
}
