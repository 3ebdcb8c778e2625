// The selection overlay of the flat views and the bounds of the selection.
//
// Both the seed and every entered point compare the model-space position
// and carry the rotated one, so VertexMin, VertexMax and VertexMid are in
// model space whichever way the bounds were set.
#include "source/editor/editops_flat.h"
#include "source/editor/editops_views.h"

using namespace editops;

namespace {

void Enter(int v) {
  const TVertexSel& p = Vertexes[v];
  const TVertex& r = RVertexes[v];
  SetVertexMinMax(p.x, p.y, p.z, r.x, r.y, r.z);
}

void Mark(int v) { PlotVertex(Int(AVertexes[v].x), Int(AVertexes[v].y), 2); }

bool BothSelected(const TFaceVertex& fv, const TFaceVertex& flags, int a, int b) {
  return (Vertexes[Corner(fv, a)].sel && Vertexes[Corner(fv, b)].sel) ||
         (Corner(flags, a) && Corner(flags, b));
}

void Outline(const TFaceVertex& fv) {
  Line(fv.v1, fv.v2);
  Line(fv.v2, fv.v3);
  Line(fv.v3, fv.v1);
}

// Calls fn(f) for every face of the model whose corners can be placed,
// hidden ones included: the overlay shows the selection whatever is shown.
template <class Fn>
void ForPlacedFaces(const TModel& m, Fn fn) {
  for (int f = m.FaceStart; f <= m.FaceEnd; f++) {
    const TFaceVertex& fv = FaceVerts[f];
    if (PlaceIn(fv.v1) && PlaceIn(fv.v2) && PlaceIn(fv.v3)) fn(f);
  }
}

}  // namespace

int ResetMinMax(int model) {
  const TModel* m = DrawModelAt(model);
  if (!m) return 0;
  // A model without vertices has nothing to seed from: the bounds stay.
  if (m->VertexEnd >= m->VertexStart) {
    const TVertexSel& p = Vertexes[m->VertexStart];
    VertexMin = VertexMax = VertexMid = TVertex{p.x, p.y, p.z};
    RVertexMin = RVertexMax = RVertexMid = RVertexes[m->VertexStart];
  }
  VertexSelect = 0;
  return 0;
}

int SetVertexMinMax(float x, float y, float z, float cx, float cy, float cz) {
  if (VertexSelect == 0) {
    VertexMin = VertexMax = TVertex{x, y, z};
    RVertexMin = RVertexMax = TVertex{cx, cy, cz};
  } else {
    // Strict comparisons: on a tie the earlier point keeps its place.
    const float p[3] = {x, y, z}, c[3] = {cx, cy, cz};
    float* lo[3] = {&VertexMin.x, &VertexMin.y, &VertexMin.z};
    float* hi[3] = {&VertexMax.x, &VertexMax.y, &VertexMax.z};
    float* rlo[3] = {&RVertexMin.x, &RVertexMin.y, &RVertexMin.z};
    float* rhi[3] = {&RVertexMax.x, &RVertexMax.y, &RVertexMax.z};
    for (int k = 0; k < 3; k++) {
      if (p[k] < *lo[k]) *lo[k] = p[k], *rlo[k] = c[k];
      if (p[k] > *hi[k]) *hi[k] = p[k], *rhi[k] = c[k];
    }
  }
  VertexSelect = 1;
  return 0;
}

int SetVertexMid() {
  VertexMid = {VertexMin.x + (VertexMax.x - VertexMin.x) / 2,
               VertexMin.y + (VertexMax.y - VertexMin.y) / 2,
               VertexMin.z + (VertexMax.z - VertexMin.z) / 2};
  RVertexMid = {RVertexMin.x + (RVertexMax.x - RVertexMin.x) / 2,
                RVertexMin.y + (RVertexMax.y - RVertexMin.y) / 2,
                RVertexMin.z + (RVertexMax.z - RVertexMin.z) / 2};
  return 0;
}

int SelectVertex(int model) {
  const TModel* m = DrawModelAt(model);
  if (!m) return 0;
  int found = 0;
  ForPlacedFaces(*m, [&](int f) {
    const TFaceVertex& fv = FaceVerts[f];
    const TFaceVertex& flags = FaceSelect[f];
    for (int k = 0; k < 3; k++) {
      if (!Corner(flags, k)) continue;
      Mark(Corner(fv, k));
      Enter(Corner(fv, k));
      found = 1;
    }
  });
  for (int v = m->VertexStart; v <= m->VertexEnd; v++) {
    const float w = Vertexes[v].weight;
    if (w > 0) {
      WeightColour(w, 511);
      DrawRect(AVertexes[v].x - 2, AVertexes[v].y - 2, 5, 5);
      if (w > 0.9f) Enter(v);
    } else if (Vertexes[v].sel) {
      SetDrawColor(255, 255, 0);
      Mark(v);
      Enter(v);
    }
    found = 1;
  }
  return found;
}

int ShowSelection(int model) {
  const TModel* m = DrawModelAt(model);
  if (!m) return 0;
  ResetMinMax(model);
  SetDrawAlpha(1.0f);
  SetDrawColor(255, 255, 0);
  switch (CurrentPick) {
    case kVertexPick:
    case kConnectedPick:
      SelectVertex(model);
      break;
    case kEdgePick:
      SetDrawAlpha(0.5f);
      SelectVertex(model);
      SetDrawAlpha(1.0f);
      ForPlacedFaces(*m, [](int f) {
        const TFaceVertex& fv = FaceVerts[f];
        const TFaceVertex& flags = FaceSelect[f];
        for (int k = 0; k < 3; k++) {
          if (BothSelected(fv, flags, k, (k + 1) % 3)) Line(Corner(fv, k), Corner(fv, (k + 1) % 3));
        }
      });
      break;
    case kFacePick:
      SetDrawAlpha(1.0f);
      ForPlacedFaces(*m, [](int f) {
        const TFaceVertex& fv = FaceVerts[f];
        const TFaceVertex& flags = FaceSelect[f];
        const bool all = (Vertexes[fv.v1].sel && Vertexes[fv.v2].sel && Vertexes[fv.v3].sel) ||
                         (flags.v1 && flags.v2 && flags.v3);
        if (all) Outline(fv);
      });
      GLVertexMid = VertexMid;
      break;
    case kModelPick:
      SetDrawAlpha(0.5f);
      if (SelectVertex(model)) {
        SetDrawAlpha(1.0f);
        ForPlacedFaces(*m, [](int f) { Outline(FaceVerts[f]); });
      }
      break;
    default:
      break;
  }
  SetVertexMid();
  return 0;
}
