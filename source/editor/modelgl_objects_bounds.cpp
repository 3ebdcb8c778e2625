// The unit normal of a triangle and the box of a mesh or group model.
#include <algorithm>
#include <cmath>

#include "source/editor/modelgl_objects.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"

namespace {

struct TBox {
  float lo[3], hi[3];
};

// The box of the model's stored vertices times scale; false when the model
// has no vertex inside the pool.
bool MeasureMesh(int model, float scale, TBox& box) {
  const TModel* m = ModelAt(model);
  if (!m) return false;
  const int first = std::max(m->VertexStart, 0);
  const int last = std::min(m->VertexEnd, Vertexes.Size() - 1);
  if (first > last) return false;
  for (int i = first; i <= last; i++) {
    const TVertexSel& v = Vertexes[i];
    const float c[3] = {v.x * scale, v.y * scale, v.z * scale};
    for (int k = 0; k < 3; k++) {
      if (i == first) {
        box.lo[k] = box.hi[k] = c[k];
      } else if (c[k] < box.lo[k]) {
        box.lo[k] = c[k];
      } else if (c[k] > box.hi[k]) {
        box.hi[k] = c[k];
      }
    }
  }
  return true;
}

// The union of the shown members' boxes, each moved by its Move; false
// when no member has anything to measure.
bool MeasureGroup(const TModel& group, float scale, TBox& box) {
  bool any = false;
  for (const auto& slot : group.GroupObjects) {
    const TGroup* g = slot.get();
    TBox b;
    if (!g || g->Deleted != 0 || g->Visible == 0 || !MeasureMesh(g->Model, scale, b)) continue;
    const float move[3] = {g->Move.x, g->Move.y, g->Move.z};
    for (int k = 0; k < 3; k++) {
      b.lo[k] += move[k];
      b.hi[k] += move[k];
      box.lo[k] = any ? std::min(box.lo[k], b.lo[k]) : b.lo[k];
      box.hi[k] = any ? std::max(box.hi[k], b.hi[k]) : b.hi[k];
    }
    any = true;
  }
  return any;
}

float* const kLow[3] = {&CollideXMin, &CollideyMin, &CollidezMin};
float* const kHigh[3] = {&CollideXMax, &CollideyMax, &CollidezMax};

void StoreBox(const TBox& box) {
  for (int k = 0; k < 3; k++) {
    *kLow[k] = box.lo[k];
    *kHigh[k] = box.hi[k];
  }
}

}  // namespace

int CalculateSurfaceNormal(float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                           float y3, float z3) {
  const float ux = x2 - x1, uy = y2 - y1, uz = z2 - z1;
  const float vx = x3 - x1, vy = y3 - y1, vz = z3 - z1;
  const float n[3] = {float(double(uy) * vz - double(uz) * vy),
                      float(double(uz) * vx - double(ux) * vz),
                      float(double(ux) * vy - double(uy) * vx)};
  const double length = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]);
  float* const out[3] = {&surfaceNormalX, &surfaceNormalY, &surfaceNormalZ};
  for (int k = 0; k < 3; k++) *out[k] = length > 0.0 ? float(n[k] / length) : 0.0f;
  return 0;
}

int GetGLModelBoundsPure(int model, float scale) {
  TBox box;
  if (MeasureMesh(model, scale, box)) StoreBox(box);
  return 0;
}

int GetGLModelBounds(int model, float scale) {
  const TModel* m = ModelAt(model);
  if (!m) return 0;
  TBox box;
  if (m->nType == MODEL_MESH) {
    GetGLModelBoundsPure(model, scale);
  } else if (m->nType == MODEL_GROUP && MeasureGroup(*m, scale, box)) {
    StoreBox(box);
  }
  // Every axis gets some thickness, so that a flat model still has a box.
  constexpr float kThin = 0.01f;
  for (int k = 0; k < 3; k++) {
    if (!(*kLow[k] < *kHigh[k])) *kLow[k] = *kHigh[k] - kThin;
    if (!(*kHigh[k] > *kLow[k])) *kHigh[k] = *kLow[k] + kThin;
  }
  return 0;
}
