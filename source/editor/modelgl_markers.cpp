/*
 * Turns the selection state of vertices and faces into GL lines, and the snap cells into a wire
 * box. Both drawers read global state, namely the geometry pools with CurrentPick or the gSnap
 * values, and change none of it. The vertex helpers open no batch, so they work only between a
 * drawer's glBegin and glEnd. Stored z is negated on the way to GL.
 */
#include "source/editor/modelgl_markers.h"

#include <GL/glew.h>

#include <algorithm>

#include "source/models/modeldefine.h"

namespace {

constexpr float kMarkerHalf = 0.005f;
constexpr float kCell = 0.1f;

void SelectionColour() { glColor4f(1, 1, 0, 0.75f); }

void Point(const TVertexSel& v) { glVertex3f(v.x, v.y, -v.z); }

void Segment(const TVertexSel& a, const TVertexSel& b) {
  Point(a);
  Point(b);
}

// The four space diagonals of the cube of half-size h about the vertex.
void Cross(const TVertexSel& v, float h) {
  const float x = v.x, y = v.y, z = -v.z;
  // Each row is one end of a diagonal, and its negative is the other, so four rows make eight
  // vertices.
  const float d[4][3] = {{-h, -h, -h}, {-h, -h, h}, {h, -h, -h}, {h, -h, h}};
  for (const auto& o : d) {
    glVertex3f(x + o[0], y + o[1], z + o[2]);
    glVertex3f(x - o[0], y - o[1], z - o[2]);
  }
}

// Black to red up to weight 0.5, then on to yellow.
void WeightColour(float w) {
  // A weight of 0.25 gives red 0.5; a weight of 0.75 gives full red with green 0.5.
  if (w <= 0.5f) {
    glColor4f(2.0f * w, 0, 0, 0.75f);
  } else {
    glColor4f(1, 2.0f * (w - 0.5f), 0, 0.75f);
  }
}

bool InPool(int v) { return v >= 0 && v < Vertexes.Size(); }

}  // namespace

int DrawGLModelSelect(int model, float scale, int) {
  const TModel* m = ModelAt(model);
  if (!m) return 0;
  // Dividing by the scale offsets a matrix scaled by the same amount: scale 2 halves the marker to
  // 0.0025.
  const float h = kMarkerHalf / (scale == 0.0f ? 1.0f : scale);
  SelectionColour();
  glBegin(GL_LINES);
  const int first = std::max(m->FaceStart, 0);
  const int last = std::min({m->FaceEnd, FaceVerts.Size() - 1, FaceSelect.Size() - 1});
  for (int f = first; f <= last; f++) {
    const TFaceVertex& fv = FaceVerts[f];
    const TFaceVertex& flags = FaceSelect[f];
    const int v[3] = {fv.v1, fv.v2, fv.v3};
    // One corner outside the pool drops the whole face.
    if (!InPool(v[0]) || !InPool(v[1]) || !InPool(v[2])) continue;
    const TVertexSel* p[3] = {&Vertexes[v[0]], &Vertexes[v[1]], &Vertexes[v[2]]};
    if (CurrentPick < kModelPick) {
      const int flag[3] = {flags.v1, flags.v2, flags.v3};
      for (int k = 0; k < 3; k++) {
        if (p[k]->sel == 0 && flag[k] == 0 && !(p[k]->weight > 0.0f)) continue;
        // The ramp colour holds until the face's last corner: an unweighted
        // marker after a weighted one of the same face shares its colour.
        if (p[k]->weight > 0.0f) WeightColour(p[k]->weight);
        Cross(*p[k], h);
      }
      // Puts back yellow, so the edges below and the next face do not take a weight colour.
      SelectionColour();
    }
    if (CurrentPick == kEdgePick || CurrentPick == kModelPick) {
      if (p[0]->sel != 0 && p[1]->sel != 0) Segment(*p[0], *p[1]);
      if (p[2]->sel != 0 && p[1]->sel != 0) Segment(*p[2], *p[1]);
      if (p[0]->sel != 0 && p[2]->sel != 0) Segment(*p[0], *p[2]);
    } else if (CurrentPick == kFacePick && flags.v1 != 0 && flags.v2 != 0 && flags.v3 != 0) {
      Segment(*p[0], *p[1]);
      Segment(*p[1], *p[2]);
      Segment(*p[2], *p[0]);
    }
  }
  glEnd();
  return 0;
}

int DrawGLVoxelWire() {
  glColor4f(1, 1, 0, 0.5f);
  const float x0 = float(gSnapX) * kCell;
  float x1 = float(std::max(gSnapX1, gSnapX)) * kCell;
  // Both sides come from the same product, so the exact comparison holds when the cells are equal.
  // Cells 2 and 5 give 0.2 to 0.5; a second cell at or below the first gives one cell.
  if (x1 == x0) x1 = x0 + kCell;
  const float y0 = float(gSnapY) * kCell + kCell;
  // The top edge lies one cell above gSnapY: cells 3 and 1 give 0.4 down to 0.2.
  float y1 = float(std::min(gSnapY1, gSnapY)) * kCell + kCell;
  if (y1 == y0) y1 = y0 - kCell;
  const float z0 = -float(gSnapZ) * kCell;
  // The far cell is included, so cells 2 and 4 run from -0.2 to -0.5 and equal cells still span
  // one.
  const float z1 = -float(std::max(gSnapZ1, gSnapZ)) * kCell - kCell;

  glBegin(GL_LINES);
  const float ys[4][2] = {{y0, z0}, {y0, z1}, {y1, z0}, {y1, z1}};
  for (const auto& e : ys) {
    glVertex3f(x0, e[0], e[1]);
    glVertex3f(x1, e[0], e[1]);
  }
  const float xs[4][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
  for (const auto& e : xs) {
    glVertex3f(e[0], y0, e[1]);
    glVertex3f(e[0], y1, e[1]);
  }
  const float zs[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
  for (const auto& e : zs) {
    glVertex3f(e[0], e[1], z0);
    glVertex3f(e[0], e[1], z1);
  }
  glEnd();
  return 0;
}
