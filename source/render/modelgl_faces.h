// The face walk behind the leaf drawers: every face of a model's range as
// its three corners (texture coordinate, palette colour times the batch's
// tint, position with z negated), handed to a sink that either sends them
// to GL at once or keeps them in a vertex buffer.
#pragma once

#include <algorithm>

#include "source/models/modeldefine.h"
#include "source/render/modelgl_leaf.h"

struct TCornerColor {
  float r, g, b, a;
};

struct TPos {
  float x, y, z;
};

// Corner positions straight from a pool.
template <class Pool>
struct TPoolPositions {
  const Pool& pool;
  bool Ok(int v) const { return v >= 0 && v < pool.Size(); }
  TPos At(int, int, int v) const {
    const auto& p = pool[v];
    return {p.x, p.y, p.z};
  }
};

// Corner positions between this model's and a second frame's, face by face.
struct TMorphPositions {
  const TModel& a;
  const TModel& b;
  float mix, w;
  bool Ok(int v) const { return v >= 0 && v < Vertexes.Size(); }
  TPos At(int face, int corner, int v) const {
    const TVertexSel& pa = Vertexes[v];
    const int fb = b.FaceStart + (face - a.FaceStart);
    if (fb < b.FaceStart || fb > b.FaceEnd || fb < 0 || fb >= FaceVerts.Size()) {
      return {pa.x, pa.y, pa.z};
    }
    const TFaceVertex& fv = FaceVerts[fb];
    const int vb = corner == 0 ? fv.v1 : corner == 1 ? fv.v2 : fv.v3;
    if (!Ok(vb)) return {pa.x, pa.y, pa.z};
    const TVertexSel& pb = Vertexes[vb];
    return {w * pa.x + mix * pb.x, w * pa.y + mix * pb.y, w * pa.z + mix * pb.z};
  }
};

// Every face of the model's range whose corners lie in the pools, as
// face(index, its face record, its corners' positions, its corners' colours).
// A face that leaves the pools is no face.
template <class Positions, class Face>
void ForEachFace(const TModel& m, const Positions& pos, Face face) {
  const int first = std::max(m.FaceStart, 0);
  const int last = std::min({m.FaceEnd, FaceVerts.Size() - 1, FaceCols.Size() - 1});
  for (int f = first; f <= last; f++) {
    const TFaceVertex& fv = FaceVerts[f];
    const TFaceColor& fc = FaceCols[f];
    const int v[3] = {fv.v1, fv.v2, fv.v3};
    const int col[3] = {fc.col1, fc.col2, fc.col3};
    bool ok = true;
    for (int k = 0; k < 3; k++) ok = ok && pos.Ok(v[k]) && col[k] >= 0 && col[k] < Colors.Size();
    if (ok) face(f, fv, v, col);
  }
}

// Sink: Corner(tx, ty, colour, position) starts a corner; Vertex(position)
// repeats the last corner's texture coordinate and colour at a position.
template <class Positions, class Sink>
void EmitFaces(const TModel& m, const Positions& pos, const TLeafBatch& lb, Sink& out) {
  ForEachFace(m, pos, [&](int f, const TFaceVertex& fv, const int (&v)[3], const int (&col)[3]) {
    const double tx[3] = {fv.tx1, fv.tx2, fv.tx3};
    const double ty[3] = {fv.ty1, fv.ty2, fv.ty3};
    TCornerColor c[3];
    TPos p[3];
    for (int k = 0; k < 3; k++) {
      const TRGBAColor& pc = Colors[col[k]];
      c[k] = {pc.r * lb.r, pc.g * lb.g, pc.b * lb.b, pc.a * lb.a};
      const TPos at = pos.At(f, k, v[k]);
      p[k] = {at.x, at.y, -at.z};
    }
    auto corner = [&](int k) { out.Corner(tx[k], ty[k], c[k], p[k]); };
    if (lb.outline) {
      corner(0);
      corner(1);
      out.Vertex(p[1]);
      corner(2);
      out.Vertex(p[2]);
      out.Vertex(p[0]);
      return;
    }
    if (lb.twoSided) {
      corner(1);
      corner(0);
      corner(2);
    }
    corner(0);
    corner(1);
    corner(2);
  });
}
