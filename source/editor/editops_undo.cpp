// One-level undo of one model's vertices or face colours, never both.
//
// The copies are positional: entry j belongs to the j-th vertex or face of
// the stored model. The vertex copy grows to fit the model, and an undo
// restores no more entries than the store wrote, so a model that grew or
// shrank since its store is restored over the part the two share.
#include <algorithm>

#include "platform/system/runtime.h"
#include "source/editor/editops.h"
#include "source/editor/editops_range.h"

using editops::EditModel;

namespace {

int gStoredVertexes = 0;  // entries the last vertex store wrote
int gStoredFaces = 0;     // entries the last colour store wrote

}  // namespace

int UndoStore(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  CurrentUndoModel = index;
  CurrentUndoColModel = -1;
  const int count = std::max(0, m->VertexEnd - m->VertexStart + 1);
  if (UVertexes.Size() < count) UVertexes.Resize(count);
  for (int j = 0; j < count; j++) {
    const TVertexSel& v = Vertexes[m->VertexStart + j];
    TVertexSel& u = UVertexes.Has(j) ? UVertexes[j] : UVertexes.Put(j);
    u.x = v.x, u.y = v.y, u.z = v.z;
    u.sel = v.sel, u.sel2 = v.sel2, u.weight = v.weight;
  }
  gStoredVertexes = count;
  return 0;
}

int Undo(int index) {
  const TModel* m = EditModel(index);
  if (!m || CurrentUndoModel != index) return 0;
  CurrentUndoModel = -1;
  const int count = std::min(gStoredVertexes, std::max(0, m->VertexEnd - m->VertexStart + 1));
  for (int j = 0; j < count; j++) {
    if (!UVertexes.Has(j)) continue;
    const TVertexSel& u = UVertexes[j];
    TVertexSel& v = Vertexes[m->VertexStart + j];
    v.x = u.x, v.y = u.y, v.z = u.z;
    v.sel = u.sel, v.sel2 = u.sel2, v.weight = u.weight;
  }
  return 0;
}

int UndoColStore(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  Print("UNDOCol Store");
  CurrentUndoColModel = index;
  CurrentUndoModel = -1;
  const int count = std::max(0, m->FaceEnd - m->FaceStart + 1);
  UFaceCols.Resize(std::max(MAX_FACES, count));
  Print("Start:");
  for (int j = 0; j < count; j++) {
    TFaceColor& u = UFaceCols.Has(j) ? UFaceCols[j] : UFaceCols.Put(j);
    u = FaceCols[m->FaceStart + j];
  }
  gStoredFaces = count;
  return 0;
}

int UndoCol(int index) {
  const TModel* m = EditModel(index);
  if (!m || CurrentUndoColModel != index) return 0;
  CurrentUndoColModel = -1;
  const int count = std::min(gStoredFaces, std::max(0, m->FaceEnd - m->FaceStart + 1));
  for (int j = 0; j < count; j++) {
    if (UFaceCols.Has(j)) FaceCols[m->FaceStart + j] = UFaceCols[j];
  }
  return 0;
}

int UndoColCount() { return CurrentUndoColModel >= 0 ? gStoredFaces : 0; }

int VertexStoreTemp(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    TVertexes[i].x = Vertexes[i].x;
    TVertexes[i].y = Vertexes[i].y;
    TVertexes[i].z = Vertexes[i].z;
  }
  return 0;
}
