// The checks every editor operation makes before it walks a model.
#pragma once

#include "source/models/modeldefine.h"

namespace editops {

inline bool VertexIn(int v) {
  return v >= 0 && v < Vertexes.Size() && v < TVertexes.Size();
}

inline bool FaceIn(int f) {
  return f >= 0 && f < FaceVerts.Size() && f < FaceCols.Size() && f < FaceSelect.Size() &&
         f < int(FaceVisible.size());
}

// The model at index when its vertex and face ranges lie inside the pools
// (an empty range counts as inside), else null.
inline TModel* EditModel(int index) {
  TModel* m = ModelAt(index);
  if (!m) return nullptr;
  if (m->VertexEnd >= m->VertexStart && (!VertexIn(m->VertexStart) || !VertexIn(m->VertexEnd))) {
    return nullptr;
  }
  if (m->FaceEnd >= m->FaceStart && (!FaceIn(m->FaceStart) || !FaceIn(m->FaceEnd))) return nullptr;
  return m;
}

// True when all three corners of face f name vertices of the pools.
inline bool CornersIn(int f) {
  const TFaceVertex& fv = FaceVerts[f];
  return VertexIn(fv.v1) && VertexIn(fv.v2) && VertexIn(fv.v3);
}

// A vertex the views can place: it has a rotated copy and a screen position.
inline bool PlaceIn(int v) {
  return VertexIn(v) && v < RVertexes.Size() && v < AVertexes.Size() &&
         v < int(BendVertexes.size());
}

inline bool ColourIn(int c) { return c >= 0 && c < Colors.Size(); }

// The model at index when its ranges lie inside the pools the views use.
inline TModel* DrawModelAt(int index) {
  TModel* m = EditModel(index);
  if (!m) return nullptr;
  if (m->VertexEnd >= m->VertexStart && (!PlaceIn(m->VertexStart) || !PlaceIn(m->VertexEnd))) {
    return nullptr;
  }
  return m;
}

// True when face f's corners can be placed and its colours are palette entries.
inline bool FaceDrawable(int f) {
  const TFaceVertex& fv = FaceVerts[f];
  const TFaceColor& fc = FaceCols[f];
  return PlaceIn(fv.v1) && PlaceIn(fv.v2) && PlaceIn(fv.v3) && ColourIn(fc.col1) &&
         ColourIn(fc.col2) && ColourIn(fc.col3);
}

inline int& Corner(TFaceVertex& f, int k) { return k == 0 ? f.v1 : k == 1 ? f.v2 : f.v3; }
inline int Corner(const TFaceVertex& f, int k) { return k == 0 ? f.v1 : k == 1 ? f.v2 : f.v3; }
inline int& Corner(TFaceColor& f, int k) { return k == 0 ? f.col1 : k == 1 ? f.col2 : f.col3; }

}  // namespace editops
