/*
 * Holds the two forms of the seam that work without GL, one dropping calls and one appending them
 * to a list in call order, and the choice of scene size. Both forms still carry out the side
 * effects the game relies on: the camera's sizes, the particles an emitter model gives off, and
 * the stepping of particle pools. Those effects go through the same helpers in either form, so a
 * headless run and a recorded one change game state alike.
 */
#include "Pecklon/draw_seam.h"

#include <algorithm>
#include <cmath>

#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglsystem.h"
#include "source/models/modeldefine.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_emit.h"

namespace {

// The composite draw turns an emitter model into particles; that is game
// state, so the forms without GL keep it.
void EmitLikeModelDraw(int model, float x, float y, float z, float scale, float yScale) {
  // Emits only for a known storm model whose LOD mask shares a bit with the current level: a mask
  // of 2 at level 1 gives 2 & 1 = 0 and emits nothing.
  const TModel* m = ModelAt(model);
  if (m && (m->LOD & gLevelOfDetail) != 0 && m->nType == MODEL_STORM)
    EmitFromModelDraw(model, x, y, z, scale, yScale);
}

void SetCameraSizes(float width, float height, int type) {
  if (Camera) Camera->SetViewSizes(width, height, type);
}

const char* CapName(TDrawCap cap) {
  switch (cap) {
    case TDrawCap::DepthTest: return "depth";
    case TDrawCap::CullFace: return "cull";
    case TDrawCap::Blend: return "blend";
    case TDrawCap::AlphaTest: return "alphatest";
    case TDrawCap::Lighting: return "lighting";
  }
  // Reached only by a value that matches no enumerator. A new TDrawCap needs its own case, or its
  // records would all read "?".
  return "?";
}

}  // namespace

// ---- Empty form -------------------------------------------------------------

std::unique_ptr<TGLRenderFBO> TEmptyDrawSeam::MakeRenderer(int, int) { return nullptr; }

void TEmptyDrawSeam::SetView(float width, float height, int type) {
  SetCameraSizes(width, height, type);
}

void TEmptyDrawSeam::Model(int model, float x, float y, float z, float, float, float, float scale,
                           float yScale, float, float, float, float) {
  EmitLikeModelDraw(model, x, y, z, scale, yScale);
}

void TEmptyDrawSeam::StormPass(TStormBase* pool, int rot1, int rot2) {
  // The Step drawer stands where the GL form passes Voxel, so the pool advances without being
  // drawn.
  DrawStormPass(pool, TStormDrawer::Step, rot1, rot2, 0, 0, 0);
}

// ---- Recording form ---------------------------------------------------------

void TRecordDrawSeam::Add(const char* op, int n, std::vector<float> f, std::string text) {
  // The arguments arrive by value and are moved into the record, so it owns its data and outlives
  // the caller's strings. Nothing here empties the list; it grows until its owner clears it.
  calls.push_back(TDrawCall{op, n, std::move(f), std::move(text)});
}

// Returns copies, so the result stays valid and unchanged while further calls are recorded.
std::vector<TDrawCall> TRecordDrawSeam::Of(const std::string& op) const {
  std::vector<TDrawCall> out;
  for (const TDrawCall& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

int TRecordDrawSeam::Count(const std::string& op) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const TDrawCall& c : calls) n += c.op == op;
  return n;
}

std::unique_ptr<TGLRenderFBO> TRecordDrawSeam::MakeRenderer(int width, int height) {
  // Records the canvas size as given, not the SceneSize the GL form would derive. The caller gets
  // null, which the pass calls below accept because they never look at the pointer.
  Add("renderer", 0, {float(width), float(height)});
  return nullptr;
}
void TRecordDrawSeam::BeginScene(TGLRenderFBO*) { Add("scene", 0, {}); }
void TRecordDrawSeam::EndScene(TGLRenderFBO*) { Add("endscene", 0, {}); }
void TRecordDrawSeam::Composite(TGLRenderFBO*, float ambient, float invert, int dof) {
  Add("composite", dof, {ambient, invert});
}
void TRecordDrawSeam::BindTextureMap(const std::string& name) { Add("texturemap", 0, {}, name); }
void TRecordDrawSeam::SetView(float width, float height, int type) {
  SetCameraSizes(width, height, type);
  // Without a camera a default one supplies the points, so a view always has eight floats: size at
  // 0 and 1, eye at 2 to 4, look-at at 5 to 7.
  const TGLCamera empty;
  const TGLCamera& c = Camera ? *Camera : empty;
  Add("view", type,
      {width, height, c.EyePosX, c.EyePosY, c.EyePosZ, c.LookatPosX, c.LookatPosY, c.LookatPosZ});
}
// The direction is in the name and the switch in the text: turning blending off records "disable"
// with "blend".
void TRecordDrawSeam::Enable(TDrawCap cap, bool on) { Add(on ? "enable" : "disable", 0, {}, CapName(cap)); }
void TRecordDrawSeam::BlendAlpha() { Add("blendalpha", 0, {}); }
void TRecordDrawSeam::CullBack() { Add("cullback", 0, {}); }
void TRecordDrawSeam::Clear(float depth) { Add("clear", 0, {depth}); }
void TRecordDrawSeam::Identity() { Add("identity", 0, {}); }
void TRecordDrawSeam::Viewport(int x, int y, int width, int height) {
  Add("viewport", 0, {float(x), float(y), float(width), float(height)});
}
void TRecordDrawSeam::TexCoord(int set, float s, float t, float r, float q) {
  Add("texcoord", set, {s, t, r, q});
}
void TRecordDrawSeam::Color(float r, float g, float b, float a) { Add("color", 0, {r, g, b, a}); }
void TRecordDrawSeam::Model(int model, float x, float y, float z, float rotX, float rotY,
                            float rotZ, float scale, float yScale, float r, float g, float b,
                            float a) {
  // The emission must stay beside the record, or a recorded frame would hold fewer particles than
  // a drawn one.
  EmitLikeModelDraw(model, x, y, z, scale, yScale);
  Add("model", model, {x, y, z, rotX, rotY, rotZ, scale, yScale, r, g, b, a});
}
void TRecordDrawSeam::Shadow(int model, float x, float y, float z, float rotX, float rotY,
                             float rotZ, float scale, float groundY) {
  Add("shadow", model, {x, y, z, rotX, rotY, rotZ, scale, groundY});
}
void TRecordDrawSeam::Font(int model) { Add("font", model, {}); }
void TRecordDrawSeam::Text(const std::string& text, int bold, int mode, float x, float y, float z,
                           float rotX, float rotY, float rotZ, float spacing, float lineHeight,
                           float scale, float yScale, float r, float g, float b, float a) {
  // The mode takes the integer slot, so bold leads the floats and shifts the rest by one: x is at
  // 1, scale at 9, alpha at 14.
  Add("text", mode,
      {float(bold), x, y, z, rotX, rotY, rotZ, spacing, lineHeight, scale, yScale, r, g, b, a},
      text);
}
void TRecordDrawSeam::Rect(float x, float y, float w, float h) { Add("rect", 0, {x, y, w, h}); }
void TRecordDrawSeam::DiamondRect(float x, float y, float w, float h, float r1, float g1,
                                  float b1, float r2, float g2, float b2) {
  Add("diamond", 0, {x, y, w, h, r1, g1, b1, r2, g2, b2});
}
void TRecordDrawSeam::Line(float x1, float y1, float z1, float x2, float y2, float z2) {
  Add("line", 0, {x1, y1, z1, x2, y2, z2});
}

void TRecordDrawSeam::StormPass(TStormBase* pool, int rot1, int rot2) {
  // The count is taken before the step, which can expire particles. A null pool records -1, to
  // tell it from an empty one at 0.
  Add("storm", pool ? pool->ParticleCount : -1, {float(rot1), float(rot2)});
  DrawStormPass(pool, TStormDrawer::Step, rot1, rot2, 0, 0, 0);
}

TSceneSize SceneSize(int width, int height, bool software) {
  // A side of 0 or less becomes 1, which also keeps the division further down from dividing by 0.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!software) return {width, height};
  // Halves round away from zero, so a side of 5 gives 3.
  const int w = std::max(1, int(std::lround(width / 2.0)));
  const int h = std::max(1, int(std::lround(height / 2.0)));
  // The ceiling itself is allowed: 1280 x 800 halves to 640 x 400, exactly 256000 pixels.
  if (long(w) * h <= kMaxSoftwareScenePixels) return {w, h};
  // Larger: the canvas's shape, rounded down into the ceiling.
  const double scale = std::sqrt(double(kMaxSoftwareScenePixels) / (double(width) * height));
  // For 1920 x 1080 the half size, 960 x 540, is 518400 pixels and too large; the scale is about
  // 0.3514, giving a height of 379 and a width of 674, or 255446 pixels.
  const int capH = std::max(1, int(height * scale));
  // The upper bound matters when the height was raised to 1: a canvas of 1000000 x 1 scales to a
  // width of about 505964, which is cut to 256000.
  return {std::clamp(int(width * scale), 1, int(kMaxSoftwareScenePixels / capH)), capH};
}
