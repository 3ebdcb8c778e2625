// The model editor's scene views: the main editor view (background, orbit
// camera, floor grid, wind and light taken from source models, the temp
// program and its uniforms, every shown model with its selection marks, the
// voxel snap box, the particle pools, the axis gizmo and the corner axes),
// the thumbnail, plain and test views, and the small setters that go with
// them. Each view draws into the current GL context of an editor canvas and
// swaps nothing; an editor calls them from its canvas-drawing hook.
#pragma once

#include "source/models/modeldefine.h"

class TCanvas;
class TGLShader;
class TDrawImage;

// ---- Shared by the views and the picks ----------------------------------------

// The zoom in effect and the camera's view type for an editor view type:
// the zoom is held to 0.1..16 (NaN gives 0.1), then view types 0 and 1 keep
// their own camera type and scale it by 0.2; any other type is camera type 2.
struct TEditZoom {
  float zoom;
  int camType;
};
TEditZoom EditZoom(float zoom, int viewType);

// Where the canvas lies in its window: the platform puts the viewport on the
// canvas when it selects it, and the views and picks keep that corner for
// every viewport they set (a canvas over part of a window does not start at
// the window's corner).
struct TViewOrigin {
  int x, y;
};
TViewOrigin CanvasOrigin();

// Orbits the camera's eye to (-rotX, -rotY) and then loads its projection
// and look-at for camType, so the frame drawn shows this orbit (the camera
// applies what is stored at SetView). The modelview is left current.
int SetEditCamera(float w, float h, int camType, float rotX, float rotY);

// A wind (type 9) or light (type 7) source: the first model from 5 below
// ObjectCount of that type that is shown or is `selected`, not deleted, with
// two vertices (a light also with a first face whose colour is in the
// palette). a is its first vertex, b the next, colour a light's colour.
struct TEditSource {
  int model = -1;
  TVertexSel a, b;
  TRGBAColor colour;
};
TEditSource FindEditSource(int nType, int selected);

// Writes the five wind globals from the first wind model (blowing from its
// first vertex to its second at GLWindPower), or SetWind(0, 0, GLWindPower)
// without one. GLWindUp is the tail-to-head elevation in degrees. Returns
// the source.
TEditSource SetEditWind(int selected);

// The temp program's uniforms of the editor and thumbnail views, in their
// order, with the program bound: the light set (lit or unlit), the texture
// atlas (loaded into Textures when it is missing or its name changed),
// "time", "cameraPos" (the camera's eye times 5 / zoom) and the two camera
// angles from rotX and rotY in degrees.
int SendViewUniforms(TGLShader& shader, const TEditSource& light, float zoom, float rotX,
                     float rotY);

// ---- Views -----------------------------------------------------------------------

// One frame of the editor view. The selected model draws and counts as a
// source even when hidden; select == model gives every drawn model its
// selection marks. zoom is held to 0.1..16 and scaled by the view type; a
// highlight component equal to 2 draws that gizmo axis solid; gizmo != 0
// draws the axis gizmo at gizmoPos (model space). The unnamed ints are not
// read. Draws nothing while a shader load runs. Leaves the viewport on the
// canvas's 60 x 60 lower-left corner, the depth test off and the modelview
// current.
int DrawGL3dEdit(int model, TCanvas* canvas, int select, int, int, int viewType, int, int, int,
                 int, float zoom, const TVertex& highlight, int gizmo, const TVertex& gizmoPos);

// The floor grid for a zoom: 21 lines each way in the plane y = 0, spaced by
// a power of ten so that it spans 0.5..5 units at that zoom. Blending is on
// while it draws.
int DrawGLGrid(float zoom);
// Its spacing divisor and half-size: grid lines at k / divisor, k = -10..10,
// out to +-half.
struct TGridSpacing {
  float divisor, half;
};
TGridSpacing GridSpacing(float zoom);

// The plain view: every shown model (and `model`, shown or not) under the
// scene transform (x, -y) turned by rotX (0 in view type 0) and rotY, lit by
// a fixed red light. Draws nothing while a shader load runs.
int DrawGL3d(int model, TCanvas* canvas, int, int, int viewType, float x, float y, float rotX,
             float rotY, float scale);
// One model alone, shown or not, with the editor view's zoom rule, camera and
// uniforms and no overlays; the temp program is unbound at the end.
int DrawGL3dThumb(int model, TCanvas* canvas, int viewType, int, float offsetY, float rotX,
                  float rotY, float zoom);
// One model drawn twice under the turntable projection of the view type,
// then the grid, without any program. model must name a model of the store
// (an index that names none draws no model).
int TestGL3d(int model, TCanvas* canvas, int viewType, float height, float scale, float rotY);
// DrawGL3dModelGame2Edit(model, canvas, x, y, z, rotX, rotY, 0, scale, scale, 1, 1, 1).
int DrawGL3dModel(int model, TCanvas* canvas, int, float x, float y, float z, float rotX,
                  float rotY, float scale, int, int, int);

// ---- Settings ------------------------------------------------------------------

// Texel sizes of an image: GLwidth1 = 1 / w, GLheight1 = 1 / h and the
// offsets 100 / w, 100 / h.
extern double GLwidth1, GLheight1, GLwidthOffset, GLheightOffset;
int InitGLImage(float w, float h);
// Clamps the image's texture to its edges on both axes (the texture stays
// bound). A null image is left alone.
int SetTextureRepeat(TDrawImage* image);
// The level-of-detail mask of every composite draw.
int SetLOD(int mask);
// The colour of model-font text; an alpha of -1 or less (or NaN) keeps the
// alpha set before.
int SetGlFontCol(float r, float g, float b, float a);
