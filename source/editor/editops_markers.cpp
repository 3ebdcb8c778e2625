// The markers of the model kinds that stand for something other than a
// surface: winds, lights, voxels and particle emitters.
#include "source/editor/editops_flat.h"
#include "source/editor/editops_views.h"
#include "source/particles/mglstorm3.h"

using namespace editops;

namespace {

// The model when its first `count` vertices can be placed.
const TModel* Marker(int model, int count) {
  const TModel* m = DrawModelAt(model);
  if (!m || m->VertexEnd - m->VertexStart + 1 < count) return nullptr;
  return m;
}

// Palette slot of corner k of the model's first face, or -1.
int FirstFaceColour(const TModel& m, int k) {
  if (m.FaceEnd < m.FaceStart) return -1;
  const TFaceColor& fc = FaceCols[m.FaceStart];
  const int c = k == 0 ? fc.col1 : k == 1 ? fc.col2 : fc.col3;
  return ColourIn(c) ? c : -1;
}

// The particle projection of a view code.
int ParticleView(int view) {
  switch (view) {
    case kTopView: return 1;
    case kLeftView: return 2;
    default: return 0;
  }
}

// Draws the crosses of one pool's live list; the lock keeps the pool's
// update out meanwhile. A list that loops or leaves the pool ends there.
void DrawPool(TStormBase& pool, float x, float y, float scale, int view) {
  if (pool.Head < 0) return;
  pool.Lock();
  const int size = int(pool.particle.size());
  int i = pool.Head;
  for (int steps = 0; i >= 0 && i < size && steps < size; steps++) {
    const int next = pool.particle[size_t(i)].nxt;
    pool.particle[size_t(i)].Draw2d(x, y, scale, view);
    i = next;
  }
  pool.Unlock();
}

}  // namespace

int DrawWind(int model, int view, int, int x, int y, float) {
  const TModel* m = Marker(model, 2);
  if (!m) return 0;
  const int s = m->VertexStart, t = s + 1;
  Place(s, view, float(x), float(y));
  Place(t, view, float(x), float(y));
  const TVertex &S = AVertexes[s], &T = AVertexes[t];
  SetDrawColor(255, 155, 0);
  DrawLine(S.x, S.y, T.x, T.y);
  MFrame(T.x - 2, T.y - 2, 4, 4);
  MFrame(S.x - 4, S.y - 4, 8, 8);
  SetDrawAlpha(1.0f);
  SetDrawColor(255, 255, 255);
  return 0;
}

int DrawLight(int model, int view, int, int x, int y, float) {
  const TModel* m = Marker(model, 2);
  if (!m) return 0;
  const int l = m->VertexStart, t = l + 1;
  Place(l, view, float(x), float(y));
  Place(t, view, float(x), float(y));
  const TVertex &L = AVertexes[l], &T = AVertexes[t];
  SetDrawColor(255, 255, 255);
  DrawLine(L.x, L.y, T.x, T.y);
  MFrame(T.x - 4, T.y - 4, 8, 8);
  DrawLine(L.x - 8, L.y, L.x + 8, L.y);
  DrawLine(L.x, L.y - 8, L.x, L.y + 8);
  DrawLine(L.x - 5, L.y - 5, L.x + 5, L.y + 5);
  DrawLine(L.x + 5, L.y - 5, L.x - 5, L.y + 5);
  MFrame(L.x + 8, L.y - 8, 14, 14);
  SetDrawAlpha(1.0f);
  // The swatch of the light's colour fills the inside of the frame.
  const int c = FirstFaceColour(*m, 1);
  if (c < 0) return 0;
  PaletteColour(c, 255.0);
  DrawRect(L.x + 9, L.y - 7, 12, 12);
  return 0;
}

int DrawVoxel(int model, int view, int mode, int x, int y, float scale) {
  const TModel* m = Marker(model, 1);
  if (!m) return 0;
  const float size = scale * 0.1f;
  const int c = FirstFaceColour(*m, 0);
  if (c >= 0) PaletteColour(c, 225.0);
  const int v = m->VertexStart;
  Place(v, view, float(x), float(y));
  if (view >= kFrontView && view <= kLeftView) AVertexes[v].y -= size;
  const TVertex& V = AVertexes[v];
  if (mode == 0 || mode == 1) {
    MFrame(V.x, V.y, size, size);
  } else if (mode == 2 || mode == 3) {
    SetDrawAlpha(0.5f);
    DrawRect(V.x, V.y, size, size);
  }
  return 0;
}

int DrawStorm(int model, int view, int, int x, int y, float scale) {
  const TModel* m = Marker(model, 1);
  if (!m) return 0;
  const int e = m->VertexStart;
  Place(e, view, float(x), float(y));
  const TVertex& E = AVertexes[e];
  if (const TStormDefine* def = m->StormDefs.get()) {
    Colour(Int(def->colARed * 255.0), Int(def->colAGreen * 255.0), Int(def->colABlue * 255.0));
  }
  MFrame(E.x - 4, E.y - 4, 8, 8);
  for (int pool = 0; pool < 2; pool++) {
    if (Storm[size_t(pool)]) DrawPool(*Storm[size_t(pool)], E.x, E.y, scale, ParticleView(view));
  }
  SetDrawColor(0, 250, 250);
  DrawText(m->name, E.x - 14, E.y + 4);
  return 0;
}
