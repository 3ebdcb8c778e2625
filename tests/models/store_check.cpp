/*
 * Walks the models from `first` upwards and returns at the first broken promise. Each model's
 * vertex and face ranges are checked against the pools before its faces are read, so the face loop
 * indexes only slots below FacePos.
 */
#include "tests/models/store_check.h"

#include "source/models/models.h"

std::string StoreProblems(int first) {
  const int next = ModelData.ModelPtr - 1;
  if (next < first - 1 || ModelAt(next) != nullptr) {
    return "the next load's slot " + std::to_string(next) + " is taken";
  }
  for (int i = first; i < next; i++) {
    const TModel* m = ModelAt(i);
    if (!m) return "no model at " + std::to_string(i) + " below the next slot";
    const std::string at = " of model " + std::to_string(i);
    const bool noVertices = m->VertexEnd < m->VertexStart;
    if (!noVertices && (m->VertexStart < 0 || m->VertexEnd >= ModelData.VertexPos)) {
      return "vertex range" + at + " outside the pool";
    }
    // An end below the start means an empty range, so there are no faces to look at.
    if (m->FaceEnd < m->FaceStart) continue;
    if (m->FaceStart < 0 || m->FaceEnd >= ModelData.FacePos) return "face range" + at + " outside the pool";
    for (int f = m->FaceStart; f <= m->FaceEnd; f++) {
      const TFaceVertex& v = FaceVerts[f];
      for (int corner : {v.v1, v.v2, v.v3}) {
        // A model that has faces but no vertices fails here at its first corner.
        if (noVertices || corner < m->VertexStart || corner > m->VertexEnd) {
          return "face " + std::to_string(f) + at + " names vertex " + std::to_string(corner);
        }
      }
      const TFaceColor& c = FaceCols[f];
      for (int colour : {c.col1, c.col2, c.col3}) {
        if (colour < 0 || colour >= ColorCount) return "face colour" + at + " outside the palette";
      }
    }
  }
  return "";
}
