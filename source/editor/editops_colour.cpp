// The colour tools: they re-point face corners at palette entries and never
// change an entry in use. Faces whose corners leave the vertex pool and
// corners whose colour index leaves the palette are passed over.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/system/runtime.h"
#include "source/editor/editops.h"
#include "source/editor/editops_range.h"

using editops::Corner;
using editops::CornersIn;
using editops::EditModel;

namespace {

bool ColourIn(int c) { return c >= 0 && c < Colors.Size(); }
int Read255(float component) { return Int(double(component) * 255.0); }
float Limit255(float v) { return std::clamp(v, 0.0f, 255.0f); }

// A corner counts as selected through its vertex or through its own flag in FaceSelect. The vertex
// index is used unchecked, so callers test CornersIn(f) first.
bool CornerSelected(int f, int k) {
  return Vertexes[Corner(FaceVerts[f], k)].sel || Corner(FaceSelect[f], k);
}

// All three vertices or all three flags must be set; a mix does not pass. With vertices 1 and 2
// selected and only corner 3 flagged, CornerSelected holds for each corner, yet the face is
// refused.
bool FacePasses(int f) {
  const TFaceVertex& fv = FaceVerts[f];
  if (Vertexes[fv.v1].sel && Vertexes[fv.v2].sel && Vertexes[fv.v3].sel) return true;
  const TFaceVertex& flags = FaceSelect[f];
  return flags.v1 && flags.v2 && flags.v3;
}

template <class Fn>
void Recolour(int f, int k, Fn& recolour, int drawn) {
  // A reference into FaceCols: only this corner's index changes, and the palette entry stays as it
  // is for other corners that share it.
  int& col = Corner(FaceCols[f], k);
  if (ColourIn(col)) col = recolour(col, drawn);
}

// Walks the corners that the pick mode touches. draw() gives the value of
// each random draw, at the points where VertexColorRandom draws (with
// `draws` false it is never called); recolour(old, drawn) gives the new
// index of a touched corner.
template <class Draw, class Fn>
void PickWalk(int index, const TModel& m, bool draws, Draw draw, Fn recolour) {
  switch (CurrentPick) {
    case kVertexPick:
    case kEdgePick:
    case kConnectedPick:
      for (int f = m.FaceStart; f <= m.FaceEnd; f++) {
        const bool ok = CornersIn(f);
        for (int k = 0; k < 3; k++) {
          // Drawn before the selection test, so a corner's number depends on its place in the face
          // range and not on what is selected: the last corner of the second face gets the sixth
          // draw.
          const int drawn = draws ? draw() : 0;
          if (ok && CornerSelected(f, k)) Recolour(f, k, recolour, drawn);
        }
      }
      break;
    case kFacePick:
      for (int f = m.FaceStart; f <= m.FaceEnd; f++) {
        if (!CornersIn(f) || !FacePasses(f)) continue;
        // One draw serves the whole face, so its corners shift by the same amount. Faces that were
        // passed over use up no draw.
        const int drawn = draws ? draw() : 0;
        for (int k = 0; k < 3; k++) Recolour(f, k, recolour, drawn);
      }
      break;
    case kModelPick:
      // Here the model's own selection decides; vertex and corner flags are not consulted, and
      // each face takes one draw.
      if (!VertexSelected(index)) break;
      for (int f = m.FaceStart; f <= m.FaceEnd; f++) {
        const int drawn = draws ? draw() : 0;
        for (int k = 0; k < 3; k++) Recolour(f, k, recolour, drawn);
      }
      break;
    default:
      break;
  }
}

}  // namespace

// The amount counts double on the 0 to 255 scale: 10 takes a component of 0.5 from 127.5 to 147.5.
// Clamping loses the excess, so the opposite amount need not restore a colour. Alpha is carried
// over.
int ColorModify(int color, int amount) {
  if (amount == 0 || !ColourIn(color)) return color;
  const float d = 2.0f * float(amount);
  const TRGBAColor c = Colors[color];
  return AddColor(Int(Limit255(c.r * 255.0f + d)), Int(Limit255(c.g * 255.0f + d)),
                  Int(Limit255(c.b * 255.0f + d)), Read255(c.a));
}

int ColorDesaturate(int color) {
  if (!ColourIn(color)) return color;
  const TRGBAColor c = Colors[color];
  // A plain mean with equal weights: components 1, 0.5 and 0 give 0.5, which is 127.5 before Int.
  const int grey = Int(Limit255((c.r + c.g + c.b) / 3.0f * 255.0f));
  return AddColor(grey, grey, grey, Read255(c.a));
}

int VertexColorDesaturate(int index) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  PickWalk(index, *m, false, [] { return 0; }, [](int col, int) { return ColorDesaturate(col); });
  return 0;
}

// Starts from the corners' present colours, so repeated calls add up.
int VertexColorModify(int index, int amount) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  PickWalk(index, *m, false, [] { return 0; },
           [amount](int col, int) { return ColorModify(col, amount); });
  return 0;
}

// The sign of amount is dropped: -20 and 20 both ask for Rand(1, 20). An amount of 0 ends the call
// before anything is drawn.
int VertexColorRandom(int index, int amount) {
  const TModel* m = EditModel(index);
  const int n = std::abs(amount);
  if (!m || n < 1) return 0;
  PickWalk(index, *m, true, [n] { return Rand(1, n); },
           [](int col, int k) { return ColorModify(col, k); });
  return 0;
}

int VertexColorAssign(int index, int red, int green, int blue, int alpha) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  const int c = AddColor(red, green, blue, alpha);
  if (m->nType == MODEL_LIGHT || m->nType == MODEL_VOXEL) {
    // A light or a voxel holds its one colour in its first triangle.
    if (m->FaceEnd >= m->FaceStart) {
      // Pick mode and selection play no part here. All three corners are set because DrawVoxel
      // reads the first and DrawLight the second.
      FaceCols[m->FaceStart].col1 = FaceCols[m->FaceStart].col2 = FaceCols[m->FaceStart].col3 = c;
    }
    return 0;
  }
  PickWalk(index, *m, false, [] { return 0; }, [c](int, int) { return c; });
  return 0;
}

// Blends selected corners towards the given colour, whatever the pick mode; red, green and blue
// are on the 0 to 255 scale. Amount 51 gives t = 0.2, so an old red of 100 tinted with 200 becomes
// 80 + 40 = 120.
int VertexColorTint(int index, float red, float green, float blue, int amount) {
  const TModel* m = EditModel(index);
  if (!m || amount <= 0) return 0;
  const float t = float(amount) / 255.0f, s = 1.0f - t;
  const float R = red * t, G = green * t, B = blue * t;
  for (int f = m->FaceStart; f <= m->FaceEnd; f++) {
    if (!CornersIn(f)) continue;
    for (int k = 0; k < 3; k++) {
      if (!CornerSelected(f, k)) continue;
      int& col = Corner(FaceCols[f], k);
      if (!ColourIn(col)) continue;
      const TRGBAColor c = Colors[col];
      col = AddColor(Int(Read255(c.r) * s + R), Int(Read255(c.g) * s + G),
                     Int(Read255(c.b) * s + B), Read255(c.a));
    }
  }
  return 0;
}

// Covers every face of the model regardless of selection, and also replaces indices outside the
// palette, which Recolour would leave alone.
int AssignBaseColor(int index, int red, int green, int blue) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  const int c = AddColor(red, green, blue, 255);
  for (int f = m->FaceStart; f <= m->FaceEnd; f++) FaceCols[f].col1 = FaceCols[f].col2 = FaceCols[f].col3 = c;
  return 0;
}

// The result is never null and belongs to the caller, with components scaled to 0 to 255. It is a
// running blend, not a true mean: each selected corner counts for half of the value so far, so
// later ones weigh more. From red 0, two corners of red 1 give 0.5, then 0.75.
std::unique_ptr<TRGBAColor> GetVertexColors(int index) {
  auto out = std::make_unique<TRGBAColor>();
  const TModel* m = EditModel(index);
  // A model without triangles has no first corner to start from.
  if (!m || m->FaceEnd < m->FaceStart) return out;
  float run[4] = {0, 0, 0, 0};
  auto take = [](int col, float* into) {
    if (!ColourIn(col)) return false;
    const TRGBAColor& c = Colors[col];
    into[0] = c.r, into[1] = c.g, into[2] = c.b, into[3] = c.a;
    return true;
  };
  // The seed is the first corner's colour, selected or not, and is the answer when no corner is
  // selected. If its index is outside the palette, run stays at zero.
  take(FaceCols[m->FaceStart].col1, run);
  for (int f = m->FaceStart; f <= m->FaceEnd; f++) {
    if (!CornersIn(f)) continue;
    for (int k = 0; k < 3; k++) {
      float c[4];
      if (!CornerSelected(f, k) || !take(Corner(FaceCols[f], k), c)) continue;
      for (int j = 0; j < 4; j++) run[j] = (run[j] + c[j]) / 2.0f;
    }
  }
  out->r = run[0] * 255.0f, out->g = run[1] * 255.0f, out->b = run[2] * 255.0f,
  out->a = run[3] * 255.0f;
  return out;
}

// Marks the indices in use, then drops the rest. Faces are not renumbered, so the surviving
// entries must keep their indices.
int RemoveUnusedColors() {
  const int count = std::min(ColorCount, Colors.Size());
  if (count <= 0) return 0;
  std::vector<uint8_t> used(size_t(count), 0);
  auto mark = [&](int c) {
    if (c >= 0 && c < count) used[size_t(c)] = 1;
  };
  // Faces of all models are scanned, since they share one palette.
  const int faces = std::min(FaceCount, FaceCols.Size());
  for (int f = 0; f < faces; f++) {
    mark(FaceCols[f].col1), mark(FaceCols[f].col2), mark(FaceCols[f].col3);
  }
  // A pending colour undo still names its entries: freeing them would point
  // the undone faces at whatever fills them next.
  for (int j = 0, n = std::min(UndoColCount(), UFaceCols.Size()); j < n; j++) {
    if (UFaceCols.Has(j)) mark(UFaceCols[j].col1), mark(UFaceCols[j].col2), mark(UFaceCols[j].col3);
  }
  for (int c = 0; c < count; c++) {
    if (!used[size_t(c)] && Colors.Has(c)) Colors.Drop(c);
  }
  return 0;
}

float GetLength(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }
