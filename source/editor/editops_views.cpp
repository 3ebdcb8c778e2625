// The front, left and top views: each places the model's vertices on the
// screen and draws it by its kind; and the filled preview.
#include "source/draw2d/mimage.h"
#include "source/editor/editops_flat.h"
#include "source/editor/editops_views.h"
#include "source/models/modeldefine_pose.h"
#include "source/models/modeldefine_transform.h"

using namespace editops;

namespace {

// The reference figure's two halves in "ergo.png".
constexpr float kFrontSrc[4] = {0, 0, 1035, 1552};
// Each entry is x, y, width and height in image pixels. The front half covers columns 0 to 1034
// and this one columns 1036 to 1456, so column 1035 belongs to neither.
constexpr float kSideSrc[4] = {1036, 0, 421, 1552};

// VertexEnd is inclusive, and a range whose end lies below its start places nothing. The rotated
// copies in RVertexes have to be current before this runs.
void PlaceAll(const TModel& m, int view, int x, int y) {
  for (int v = m.VertexStart; v <= m.VertexEnd; v++) Place(v, view, float(x), float(y));
}

// Reads the screen positions in AVertexes, so the model must be placed first. Numbers count from
// the model's own first vertex: with VertexStart 200, vertex 203 shows as 3. The 2D layer is left
// opaque yellow.
void NumberSelected(const TModel& m) {
  SetDrawAlpha(1.0f);
  SetDrawColor(255, 255, 0);
  for (int v = m.VertexStart; v <= m.VertexEnd; v++) {
    if (Vertexes[v].sel) Number(v - m.VertexStart, AVertexes[v].x, AVertexes[v].y);
  }
}

// Expects RVertexes to be filled by the caller, unlike the group, tree and glyph branches, which
// fill it themselves.
void DrawMesh(const TModel& m, int model, int view, int x, int y, int current, int mode) {
  const bool numbers = ShowVertexNumbers && current;
  for (int v = m.VertexStart; v <= m.VertexEnd; v++) {
    Place(v, view, float(x), float(y));
    if (numbers) Number(v - m.VertexStart, AVertexes[v].x, AVertexes[v].y);
  }
  // Needs the whole vertex range placed, because a face may use any of the model's vertices.
  DrawModel(model, current, mode);
  // Runs after the plot so that the yellow numbers of selected vertices lie over both the faces
  // and the plain numbers.
  if (numbers) NumberSelected(m);
}

// Each member is turned, placed and drawn before the next one starts. Two slots may name the same
// model and so share its entries in RVertexes and AVertexes; splitting this into separate loops
// would draw both at the last slot's position.
void DrawGroup(const TModel& m, int view, int x, int y, int mode, float scale) {
  for (int slot = 0; slot < kGroupSlots; slot++) {
    const TGroup* g = m.GroupObjects[size_t(slot)].get();
    if (!g || g->Deleted || !g->Visible) continue;
    const TModel* member = DrawModelAt(g->Model);
    if (!member) continue;
    RotateScaleGroupModel(g->Model, g->Move, g->Rotate, g->BRotate, g->Scale, scale);
    PlaceAll(*member, view, x, y);
    // The member under edit stands out in the side views as a yellow outline.
    if (view != kFrontView && slot == m.GroupObjectSelect) {
      DrawModelLine(g->Model, -1, -1, -1);
    } else {
      DrawModel(g->Model, 0, mode);
    }
  }
}

// Parts follow the same turn, place and draw sequence as group members, since several parts may
// share one model.
void DrawTree(const TModel& m, int view, int x, int y, int current, int mode, float scale) {
  if (!m.TreeObject) return;
  for (const auto& part : m.TreeObject->Part) {
    if (!part || !part->visible) continue;
    const TModel* pm = DrawModelAt(part->model);
    if (!pm) continue;
    TransformModel(part->model, TVertex{0, 0, 0}, scale, scale);
    PlaceAll(*pm, view, x, y);
    // Only the front view hands current on, so vertex dots on tree parts can appear there and not
    // in the left or top view.
    DrawModel(part->model, view == kFrontView ? current : 0, mode);
  }
}

void DrawGlyphs(const TModel& m, int view, int x, int y, int mode, float scale) {
  if (!m.FontDefs) return;
  const TVertex zero{0, 0, 0}, one{1, 1, 1};
  for (int slot = 0; slot < kGlyphSlots; slot++) {
    if (!m.FontDefs->selection[slot]) continue;
    // The plain and the bold glyph of a selected slot are both drawn, one over the other; an index
    // that names no model is passed over.
    for (int glyph : {m.FontDefs->model[slot], m.FontDefs->boldModel[slot]}) {
      const TModel* gm = DrawModelAt(glyph);
      if (!gm) continue;
      // Zero offsets and angles with unit scale leave the view's scale as the only change to the
      // glyph.
      RotateScaleGroupModel(glyph, zero, zero, zero, one, scale);
      PlaceAll(*gm, view, x, y);
      DrawModel(glyph, 0, mode);
    }
  }
}

// One half of the figure, tinted, from (x, y) over w by h pixels; a negative
// width mirrors it.
void FigurePart(TDrawImage* image, float x, float y, int w, int h, const float* src) {
  Images->MDrawSubImageRect(image, x, y, float(w), float(h), src[0], src[1], src[2], src[3], 0, 0, 0);
}

// The reference figure over the image plane's first two faces: the front
// figure on the first, the side figure on the second.
void DrawFigure(const TModel& m, int view) {
  // FaceEnd is inclusive, so two faces starting at 10 need a FaceEnd of at least 11. The top view
  // shows no figure.
  if (view == kTopView || m.FaceEnd < m.FaceStart + 1) return;
  const int fa = m.FaceStart, fb = m.FaceStart + 1;
  // Both faces are tested before their corners are used as indexes into AVertexes below.
  if (!FaceDrawable(fa) || !FaceDrawable(fb)) return;
  const int slot = MGetImage("ergo.png", -1);
  if (slot < 0) return;
  TDrawImage* image = Images->Image[size_t(slot)].get();
  SetDrawAlpha(0.75f);
  SetDrawColor(180, 205, 235);
  const TVertex &a1 = AVertexes[FaceVerts[fa].v1], &a2 = AVertexes[FaceVerts[fa].v2],
                &a3 = AVertexes[FaceVerts[fa].v3];
  const TVertex &b1 = AVertexes[FaceVerts[fb].v1], &b2 = AVertexes[FaceVerts[fb].v2],
                &b3 = AVertexes[FaceVerts[fb].v3];
  if (view == kFrontView) {
    // Both halves take their height from the first face here, while the left view takes it from
    // the second.
    const int h = Int(a3.y - a1.y);
    FigurePart(image, a1.x, a1.y, Int(a3.x - a1.x), h, kFrontSrc);
    // Starts at the right edge and runs back: with b1.x at 100 and b2.x at 140 it is drawn from
    // 140 with width -40, which mirrors it.
    FigurePart(image, b2.x, b1.y, -Int(b2.x - b1.x), h, kSideSrc);
  } else {
    const int h = Int(b3.y - b1.y);
    FigurePart(image, b2.x, b1.y, -Int(b2.x - b1.x), h, kSideSrc);
    FigurePart(image, a1.x, a1.y, Int(a2.x - a1.x), h, kFrontSrc);
  }
}

// Shared by the three public views, which differ only in the view code. The result is 0 whether or
// not anything was drawn.
int DrawView(int model, int x, int y, int current, int mode, float scale, int view) {
  const TModel* m = DrawModelAt(model);
  if (!m) return 0;
  switch (m->nType) {
    case MODEL_MESH: DrawMesh(*m, model, view, x, y, current, mode); break;
    case MODEL_GROUP: DrawGroup(*m, view, x, y, mode, scale); break;
    case MODEL_TREE: DrawTree(*m, view, x, y, current, mode, scale); break;
    case MODEL_FONT: DrawGlyphs(*m, view, x, y, mode, scale); break;
    case MODEL_IMAGE:
      // The plane's own faces are not plotted; its vertices are placed only because DrawFigure
      // takes its rectangles from them.
      PlaceAll(*m, view, x, y);
      DrawFigure(*m, view);
      break;
    case MODEL_BONES: DrawRoot(model, view, mode, x, y, scale); break;
    case MODEL_LIGHT: DrawLight(model, view, mode, x, y, scale); break;
    case MODEL_WIND: DrawWind(model, view, mode, x, y, scale); break;
    case MODEL_STORM: DrawStorm(model, view, mode, x, y, scale); break;
    case MODEL_VOXEL: DrawVoxel(model, view, mode, x, y, scale); break;
    case MODEL_POSED:
      if (m->Pose && m->Pose->rig >= 0) DrawPoseRoot(model, view, mode, x, y, scale);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

int DrawModelFront(int model, int x, int y, int current, int mode, float scale) {
  return DrawView(model, x, y, current, mode, scale, kFrontView);
}

int DrawModelLeft(int model, int x, int y, int current, int mode, float scale) {
  return DrawView(model, x, y, current, mode, scale, kLeftView);
}

int DrawModelTop(int model, int x, int y, int current, int mode, float scale) {
  return DrawView(model, x, y, current, mode, scale, kTopView);
}

int DrawModel3d(int model, int x, int y) {
  const TModel* m = DrawModelAt(model);
  if (!m) return 0;
  for (int v = m->VertexStart; v <= m->VertexEnd; v++) {
    TVertex& r = RVertexes[v];
    TVertex& a = AVertexes[v];
    switch (CurrentViewType) {
      case 0:  // oblique
        // With x and y at 100 and r = (10, 20, 4), a.x is 114 and a.y is 100 - (5 - 2 + 20) = 77.
        a.x = x + r.x + r.z;
        a.y = y - (r.x / 2 - r.z / 2 + r.y);
        // Must stay after the two lines above, which still need the rotated z. It overwrites that
        // value in RVertexes, so the copy has to be filled again before another oblique draw.
        r.z = -Vertexes[v].z;
        break;
      case 1:  // flat
        a.x = x + r.x;
        a.y = y + r.y;
        break;
      case 2: {  // perspective
        // The factor is 1 at z = 0, 0.75 at z = 100 and 0 at z = 400, where every point falls on
        // (x, y); beyond 400 it turns negative.
        const float f = 1 - r.z / 400;
        a.x = x + r.x * f;
        a.y = y + r.y * f;
        break;
      }
      default:
        break;
    }
  }
  DrawModelfilled(model);
  if (ShowVertexNumbers) NumberSelected(*m);
  return 0;
}
