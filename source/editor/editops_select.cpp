// Vertex selection, face corner flags and face hiding.
//
// `sel` is the vertex selection, `sel2` a scratch mark of these walks, and a
// face's FaceSelect entry holds its own corner flags. Faces whose corners
// leave the vertex pool are passed over by every walk.
#include <algorithm>

#include "source/editor/editops.h"
#include "source/editor/editops_range.h"

using editops::Corner;
using editops::CornersIn;
using editops::EditModel;

namespace {


// Returns a reference so callers can assign through it. There is no range check; EditModel and
// CornersIn vouch for the index.
int& Sel(int v) { return Vertexes[v].sel; }
int& Sel2(int v) { return Vertexes[v].sel2; }

// Calls fn(face) for every face of m whose corners lie in the pool.
template <class Fn>
void ForFaces(const TModel& m, Fn fn) {
  for (int f = m.FaceStart; f <= m.FaceEnd; f++) {
    if (CornersIn(f)) fn(f);
  }
}

// Either all three vertices are selected or all three of the face's own flags are set. A mixture,
// such as two selected vertices and a flag on the third corner, does not pass.
bool FacePasses(int f) {
  const TFaceVertex& fv = FaceVerts[f];
  if (Sel(fv.v1) && Sel(fv.v2) && Sel(fv.v3)) return true;
  const TFaceVertex& flags = FaceSelect[f];
  return flags.v1 && flags.v2 && flags.v3;
}

// h and v pick the two model coordinates of the view.
int SelectRect(int index, float h1, float v1, float h2, float v2, int add, int remove,
               float TVertexSel::*h, float TVertexSel::*v) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  // The rectangle arrives in tenths of a model unit, so 80 and 20 become 8 and 2, then are ordered
  // to 2 and 8. The drag may run in either direction.
  h1 /= 10.0f, v1 /= 10.0f, h2 /= 10.0f, v2 /= 10.0f;
  const float hlo = std::min(h1, h2), hhi = std::max(h1, h2);
  const float vlo = std::min(v1, v2), vhi = std::max(v1, v2);
  bool hit = false;
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    TVertexSel& p = Vertexes[i];
    p.sel2 = 0;
    if (p.*h >= hlo && p.*h <= hhi && p.*v >= vlo && p.*v <= vhi) {
      // A mark of 2 means caught by this rectangle and not yet handled; UpdateVertexes lowers it
      // to 1.
      p.sel2 = 2;
      hit = true;
    }
  }
  if (hit) {
    UpdateVertexes(index, add, remove);
  } else {
    // A rectangle that catches nothing clears the whole selection and the face flags, even when
    // add or remove is set.
    VertexSelectOff(index, 0);
  }
  return 0;
}

}  // namespace

int SelectFrontVertex(int index, float h1, float v1, float h2, float v2, int add, int remove) {
  return SelectRect(index, h1, v1, h2, v2, add, remove, &TVertexSel::x, &TVertexSel::y);
}

// The side view looks along x, so its horizontal axis is z.
int SelectSideVertex(int index, float h1, float v1, float h2, float v2, int add, int remove) {
  return SelectRect(index, h1, v1, h2, v2, add, remove, &TVertexSel::z, &TVertexSel::y);
}

int SelectTopVertex(int index, float h1, float v1, float h2, float v2, int add, int remove) {
  return SelectRect(index, h1, v1, h2, v2, add, remove, &TVertexSel::x, &TVertexSel::z);
}

// Turns the sel2 marks into a selection as CurrentPick demands, so the marks must be set
// beforehand. Where add and remove apply, remove wins over add, and with neither the state is
// toggled.
int UpdateVertexes(int index, int add, int remove) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  // An image is selected as a whole, whatever was caught.
  if (m->nType == MODEL_IMAGE) {
    ForFaces(*m, [](int f) {
      for (int k = 0; k < 3; k++) Sel(Corner(FaceVerts[f], k)) = 1;
    });
    return 0;
  }
  if (CurrentPick == kConnectedPick) {
    auto grow = [](int f) {
      const TFaceVertex& fv = FaceVerts[f];
      if (Sel2(fv.v1) > 0 || Sel2(fv.v2) > 0 || Sel2(fv.v3) > 0) {
        Sel2(fv.v1) = Sel2(fv.v2) = Sel2(fv.v3) = 1;
      }
    };
    // Each round sweeps the faces forwards and then backwards, so a mark can run along a strip in
    // one round whichever way its faces are numbered. Six rounds cap the spread.
    for (int round = 0; round < 6; round++) {
      for (int f = m->FaceStart; f <= m->FaceEnd; f++) {
        if (CornersIn(f)) grow(f);
      }
      for (int f = m->FaceEnd; f >= m->FaceStart; f--) {
        if (CornersIn(f)) grow(f);
      }
    }
    ForFaces(*m, [](int f) {
      const TFaceVertex& fv = FaceVerts[f];
      if (Sel2(fv.v1) > 0 && Sel2(fv.v2) > 0 && Sel2(fv.v3) > 0) {
        Sel(fv.v1) = Sel(fv.v2) = Sel(fv.v3) = 1;
      }
    });
    return 0;
  }
  if (CurrentPick == kFacePick) {
    ForFaces(*m, [&](int f) {
      const TFaceVertex& fv = FaceVerts[f];
      // Only visible faces with all three corners marked count. The change goes to the face's own
      // flags and not to the shared vertices, so neighbouring faces are not picked along with it.
      if (!FaceVisible[size_t(f)] || Sel2(fv.v1) <= 0 || Sel2(fv.v2) <= 0 || Sel2(fv.v3) <= 0) {
        return;
      }
      for (int k = 0; k < 3; k++) {
        int& flag = Corner(FaceSelect[f], k);
        flag = remove ? 0 : add ? 1 : !flag;
      }
    });
    return 0;
  }
  ForFaces(*m, [&](int f) {
    for (int k = 0; k < 3; k++) {
      TVertexSel& v = Vertexes[Corner(FaceVerts[f], k)];
      // A vertex shared by several faces must change once only. If two faces share an unselected
      // vertex, the first toggles it to 1 and lowers the mark to 1; the second then leaves it
      // alone instead of toggling it back.
      if (v.sel2 == 2) {
        v.sel = remove ? 0 : add ? 1 : !v.sel;
        v.sel2 = 1;
        if (!v.sel) Corner(FaceSelect[f], k) = 0;
      } else if (v.sel2 == 1 && !v.sel) {
        Corner(FaceSelect[f], k) = 0;
      }
    }
  });
  return CheckSelect(index);
}

int CheckSelect(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  // The branches below test this snapshot, so a vertex selected during a walk does not set off
  // further growth.
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) Sel2(i) = Sel(i);
  // sel2 now holds the snapshot of the selection.
  if (CurrentPick == kEdgePick) {
    ForFaces(*m, [](int f) {
      const TFaceVertex& fv = FaceVerts[f];
      for (int k = 0; k < 3; k++) {
        const int a = Corner(fv, k), b = Corner(fv, (k + 1) % 3);
        if (Sel2(a) && Sel2(b)) Sel(a) = 1;
      }
    });
  } else if (CurrentPick == kFacePick) {
    ForFaces(*m, [](int f) {
      const TFaceVertex& fv = FaceVerts[f];
      if (Sel2(fv.v1) || Sel2(fv.v2) || Sel2(fv.v3)) Sel(fv.v1) = Sel(fv.v2) = Sel(fv.v3) = 1;
      if (Sel(fv.v1) && Sel(fv.v2) && Sel(fv.v3)) {
        FaceSelect[f].v1 = FaceSelect[f].v2 = FaceSelect[f].v3 = 1;
      }
    });
    // Faces with exactly two corners in the snapshot get it back: 1, 1, 0 was widened to 1, 1, 1
    // and returns to 1, 1, 0. This needs its own loop, since a later face in the first one could
    // widen it again.
    ForFaces(*m, [](int f) {
      const TFaceVertex& fv = FaceVerts[f];
      if ((Sel2(fv.v1) != 0) + (Sel2(fv.v2) != 0) + (Sel2(fv.v3) != 0) == 2) {
        for (int k = 0; k < 3; k++) Sel(Corner(fv, k)) = Sel2(Corner(fv, k));
      }
    });
  } else if (CurrentPick == kModelPick) {
    // This call also updates the global VertexSelect.
    if (VertexSelected(index)) {
      ForFaces(*m, [](int f) {
        const TFaceVertex& fv = FaceVerts[f];
        Sel(fv.v1) = Sel(fv.v2) = Sel(fv.v3) = 1;
        FaceSelect[f].v1 = FaceSelect[f].v2 = FaceSelect[f].v3 = 1;
      });
    }
  }
  // From here sel2 has a new meaning: the vertex belongs to at least one visible face. Vertices
  // without one lose their selection under every pick mode.
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) Sel2(i) = 0;
  ForFaces(*m, [](int f) {
    if (!FaceVisible[size_t(f)]) return;
    const TFaceVertex& fv = FaceVerts[f];
    Sel2(fv.v1) = Sel2(fv.v2) = Sel2(fv.v3) = 1;
  });
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    if (!Sel2(i)) Sel(i) = 0;
  }
  return 0;
}

// A nonzero value selects every vertex instead, while the face flags are cleared in either case.
int VertexSelectOff(int index, int value) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) Sel(i) = value;
  // No corner test is needed, because only the faces' own entries are written.
  for (int f = m->FaceStart; f <= m->FaceEnd; f++) FaceSelect[f].v1 = FaceSelect[f].v2 = FaceSelect[f].v3 = 0;
  return 0;
}

// Unlike VertexSelectOff, this also wipes the scratch marks and the vertex weights.
int VertexSelectOff2(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    Vertexes[i].sel = Vertexes[i].sel2 = 0;
    Vertexes[i].weight = 0.0f;
  }
  for (int f = m->FaceStart; f <= m->FaceEnd; f++) FaceSelect[f].v1 = FaceSelect[f].v2 = FaceSelect[f].v3 = 0;
  return 0;
}

int HideFaces(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) Sel2(i) = 0;
  ForFaces(*m, [](int f) {
    if (!FacePasses(f)) return;
    const TFaceVertex& fv = FaceVerts[f];
    // Vertices are only marked here and deselected after the walk. Clearing them at once would
    // make a neighbour sharing a corner fail FacePasses and stay visible.
    Sel2(fv.v1) = Sel2(fv.v2) = Sel2(fv.v3) = 1;
    FaceVisible[size_t(f)] = 0;
  });
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    // FaceSelect is left alone, so a face hidden through its own flags can still be found by
    // ShowFaces.
    if (Sel2(i)) Sel(i) = 0;
  }
  return 0;
}

int ShowFaces(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  ForFaces(*m, [](int f) {
    if (FacePasses(f)) FaceVisible[size_t(f)] = 1;
  });
  return 0;
}

int ShowAllFaces(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  for (int f = m->FaceStart; f <= m->FaceEnd; f++) FaceVisible[size_t(f)] = 1;
  return 0;
}

// The return value tells whether any vertex is selected. VertexSelect gets the same answer except
// under face pick, where it is set to 0, and it keeps its old value when the model is rejected.
int VertexSelected(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  int found = 0;
  for (int i = m->VertexStart; i <= m->VertexEnd && !found; i++) found = Sel(i) != 0;
  VertexSelect = CurrentPick == kFacePick ? 0 : found;
  return found;
}

// Hidden faces count too, and unlike VertexSelected this changes no shared state.
int FaceSelected(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  for (int f = m->FaceStart; f <= m->FaceEnd; f++) {
    if (CornersIn(f) && FacePasses(f)) return 1;
  }
  return 0;
}
