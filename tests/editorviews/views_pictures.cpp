/*
 * Puts a set of sample models into the shared model store, draws them in a sheet of twelve cells,
 * four to a row, and counts the bright pixels in each cell. BuildSheetModels comes first and hands
 * its model numbers to DrawSheet. Before a model is drawn, its rotated copy must be filled at the
 * drawing scale, by FitView or by Rotated, because the views place that copy on the screen.
 * CutSheetBones comes last, since the bones and particle pool it drops are still needed while
 * drawing.
 */
#include "editorviews/views_pictures.h"

#include <GL/glew.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "editorviews/views_fixture.h"
#include "models/sample_models.h"
#include "source/models/models.h"
#include "source/models/modeldefine_pose.h"
#include "source/particles/mglstorm3.h"

namespace {

int LoadGameModel(const std::string& name) {
  return ModelData.LoadModel("resources/models/" + name);
}

// A flat box part for the bones: w by h by d, in one colour.
int Slab(float w, float h, float d, int r, int g, int b) {
  // h may be negative: the arms and legs pass one, so their box hangs down from the joint at y 0.
  const int c = AddColor(r, g, b, 255);
  Points p;
  // The bits of i choose the corner: bit 0 the x side, bit 1 the height 0 or h, bit 2 the z side.
  // Corner 5, binary 101, is (w/2, 0, d/2). The triangles below rely on this numbering.
  for (int i = 0; i < 8; i++) p.push_back({i & 1 ? w / 2 : -w / 2, i & 2 ? h : 0.0f, i & 4 ? d / 2 : -d / 2});
  const Triangles t = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                       {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
  return BuildMesh(p, t, MODEL_MESH, c);
}

std::shared_ptr<TBone> Bone(int ref, float mx, float my, float mz, int r, int g, int b, TBone* parent,
                            int part = -1) {
  auto bone = MakeBone(ref, mx, my, mz, r, g, b);
  // The parent is passed as a plain pointer, so the caller must keep that bone alive;
  // BuildFigureRig does so by linking every bone below the hip.
  bone->parent = parent;
  bone->Part = part;
  bone->scalex = bone->scaley = bone->scalez = 1;
  return bone;
}

// A small figure: a hip, a spine with a chest part, a head, two arms hung
// from the chest as a hub and its sibling, and two legs.
int BuildFigureRig() {
  const int rig = BuildRig({0, 0, 0.2f}, {0, 0.25f, 0.2f});  // V0.z is not 0
  TModel& m = *Models[size_t(rig)];
  auto hip = Bone(1, 0, 0.1f, 0, 255, 200, 80, nullptr);
  auto spine = Bone(2, 0, 0.45f, 0, 120, 200, 255, hip.get(), Slab(0.36f, 0.42f, 0.2f, 90, 150, 230));
  auto head = Bone(3, 0, 0.2f, 0, 255, 120, 120, spine.get(), Slab(0.2f, 0.22f, 0.2f, 240, 190, 150));
  auto armL = Bone(4, -0.3f, -0.05f, 0, 120, 255, 140, spine.get(), Slab(0.08f, -0.4f, 0.08f, 90, 200, 120));
  auto armR = Bone(5, 0.3f, -0.05f, 0, 120, 255, 140, spine.get(), Slab(0.08f, -0.4f, 0.08f, 90, 200, 120));
  auto legL = Bone(6, -0.12f, -0.1f, 0, 200, 160, 255, hip.get(), Slab(0.1f, -0.5f, 0.1f, 150, 120, 220));
  auto legR = Bone(7, 0.12f, -0.1f, 0, 200, 160, 255, hip.get(), Slab(0.1f, -0.5f, 0.1f, 150, 120, 220));
  // These links must agree with the parents given above. Bones chained by nxtBone share a parent:
  // the spine and both legs hang from the hip, and both arms from the spine.
  hip->child = spine;
  spine->child = head;
  spine->nxtHub = armL;  // from the chest's joint as well
  armL->nxtBone = armR;  // a sibling
  spine->nxtBone = legL;
  legL->nxtBone = legR;
  spine->keyz = 80, spine->keyzmin = -30, spine->keyzmax = 40;
  m.BoneSystem = hip;
  m.CurrentBone = spine;
  return rig;
}

void Label(const std::string& text, int x, int y) {
  // Full alpha is set again because a model drawn before may leave another one in force, as a
  // voxel in mode 2 leaves 0.5.
  SetDrawAlpha(1.0f);
  SetDrawColor(170, 180, 195);
  DrawText(text, float(x + 8), float(y + 6));
}

// Hands the cell's top left corner back in x and y: cell 6 is column 2, row 1, so (600, 300). The
// ground and frame colours sum to 112 and 204, both under the 270 above which DrawSheet counts a
// pixel as lit.
void Cell(int i, int& x, int& y) {
  x = (i % 4) * kCell;
  y = (i / 4) * kCell;
  SetDrawAlpha(1.0f);
  SetDrawColor(32, 36, 44);
  DrawRect(float(x), float(y), kCell, kCell);
  SetDrawColor(60, 66, 78);
  MFrame(float(x), float(y), kCell, kCell);
}

}  // namespace

SheetModels BuildSheetModels() {
  SheetModels s;
  s.mesh = LoadGameModel("m-chklook.3do");
  // A model that fails to load, or is of another kind, is replaced by a built sample, so the sheet
  // can be drawn without the game's resources.
  if (s.mesh < 0 || Models[size_t(s.mesh)]->nType != MODEL_MESH) s.mesh = BuildSampleMesh("mesh");
  // The chicken's head and neck selected, its lower half weighted by height.
  const TModel& mesh = *Models[size_t(s.mesh)];
  float top = -FLT_MAX, bottom = FLT_MAX;
  for (int v = mesh.VertexStart; v <= mesh.VertexEnd; v++) {
    top = std::max(top, Vertexes[v].y);
    bottom = std::min(bottom, Vertexes[v].y);
  }
  const float h = top - bottom;
  // The box covers the top 30 per cent of the height at ten times model size. With y from 0 to 2
  // it runs from 14 to 21, the extra 1 keeping the topmost vertex inside.
  SelectFrontVertex(s.mesh, -100, (top - 0.3f * h) * 10, 100, top * 10 + 1, 0, 0);
  for (int v = mesh.VertexStart; v <= mesh.VertexEnd; v++) {
    const float t = (Vertexes[v].y - bottom) / h;
    // The weight falls from 1 at the lowest vertex to 0 at 35 per cent of the height; at t = 0.07
    // it is 0.8.
    if (t < 0.35f) Vertexes[v].weight = 1.0f - t / 0.35f;
  }

  s.group = BuildSampleGroup("group");
  Models[size_t(s.group)]->GroupObjectSelect = 2;
  s.tree = BuildSampleTree("tree");
  s.font = LoadGameModel("font2.3do");
  if (s.font < 0 || !Models[size_t(s.font)]->FontDefs) s.font = BuildSampleFont("font");
  // Glyph tables start at the space character, so 'P', code 80, is entry 48.
  for (char ch : std::string("Peck")) Models[size_t(s.font)]->FontDefs->selection[ch - 32] = 1;

  // The first face lies flat in x and y, the second at x 0 along z. Their widths of 1.34 and 0.54
  // to a height of 2 keep the proportions of image areas 1035 and 421 wide by 1552 high.
  s.image = BuildMesh({{-0.67f, 2, 0}, {0.67f, 2, 0}, {0.67f, 0, 0}, {0, 2, -0.27f}, {0, 2, 0.27f}, {0, 0, -0.27f}},
                      {{0, 1, 2}, {3, 4, 5}}, MODEL_IMAGE);
  s.rig = BuildFigureRig();
  s.pose = BuildPose(s.rig);
  TPose& pose = *Models[size_t(s.pose)]->Pose;
  pose.zrot[3] = -50;  // left arm up
  pose.zrot[4] = 20;
  pose.zrot[5] = -15;
  pose.zrot[1] = 10;

  s.light = BuildMesh({{0, 0, 0}, {0.6f, -0.5f, 0}}, {{0, 1, 1}}, MODEL_LIGHT, AddColor(255, 220, 120, 255));
  s.wind = BuildMesh({{0, 0, 0}, {0.7f, 0.3f, 0}}, {}, MODEL_WIND);
  s.voxel = BuildMesh({{0, 0, 0}}, {{0, 0, 0}}, MODEL_VOXEL, AddColor(80, 220, 255, 255));
  s.storm = BuildMesh({{0, 0, 0}}, {}, MODEL_STORM);
  Models[size_t(s.storm)]->name = "p-sparks";
  Models[size_t(s.storm)]->StormDefs->colAGreen = 0.6f;
  Storm[0] = std::make_shared<TStorm>();
  Storm[0]->init(8);
  for (int i = 0; i < 6; i++) {
    TSParticle& p = Storm[0]->particle[size_t(i)];
    p.isLive = 1;
    // Particles 0 to 5 form one list ended by -1, starting at Head; slots 6 and 7 stay out of it.
    // x runs from -0.375 to 0.375 in steps of 0.15.
    p.nxt = i < 5 ? i + 1 : -1;
    p.x = 0.15f * (i - 2.5f), p.y = 0.1f * (i % 3) + 0.1f, p.z = 0;
  }
  Storm[0]->Head = 0;
  return s;
}

Fit FitView(int model, int view, float cx, float cy, float size) {
  const TModel& m = *Models[size_t(model)];
  float lo[2] = {FLT_MAX, FLT_MAX}, hi[2] = {-FLT_MAX, -FLT_MAX};
  for (int v = m.VertexStart; v <= m.VertexEnd; v++) {
    const TVertexSel& p = Vertexes[v];
    // h runs across the screen and u down it, so y, and z in the top view, change sign.
    const float h = view == 3 ? p.z : p.x, u = view == 2 ? -p.z : -p.y;
    lo[0] = std::min(lo[0], h), hi[0] = std::max(hi[0], h);
    lo[1] = std::min(lo[1], u), hi[1] = std::max(hi[1], u);
  }
  // The floor of 1e-3 keeps the division finite for a model with a single point or no vertices.
  const float span = std::max({hi[0] - lo[0], hi[1] - lo[1], 1e-3f});
  const float s = size / span;
  Rotated(model, s);
  // Puts the middle of the scaled box on (cx, cy). For h from 1 to 3, size 100 and cx 150, the
  // scale is 50 and x is 50, so the model spans 100 to 200.
  return {int(cx - s * (lo[0] + hi[0]) / 2), int(cy - s * (lo[1] + hi[1]) / 2), s};
}

void DrawEdited(int model, int view, const Fit& fit, int mode) {
  SetDrawColor(150, 150, 150);
  SetDrawAlpha(1.0f);
  switch (view) {
    case 1: DrawModelFront(model, fit.x, fit.y, 1, mode, fit.scale); break;
    case 2: DrawModelTop(model, fit.x, fit.y, 1, mode, fit.scale); break;
    default: DrawModelLeft(model, fit.x, fit.y, 1, mode, fit.scale); break;
  }
  // Comes after the view, which places the vertices on the screen and would otherwise paint over
  // the markers.
  ShowSelection(model);
}

std::vector<int> DrawSheet(const SheetModels& s) {
  SetClsColor(20, 22, 28);
  Cls();
  int x, y;
  const char* views[3] = {"front", "top", "left"};
  const int order[3] = {1, 3, 2};
  for (int k = 0; k < 3; k++) {
    Cell(k, x, y);
    const int view = order[k];
    DrawEdited(s.mesh, view, FitView(s.mesh, view, x + 150.0f, y + 160.0f, 220), 0);
    Label(std::string("mesh, ") + views[view - 1], x, y);
  }
  Cell(3, x, y);
  Rotated(s.group, 1);
  DrawModelLeft(s.group, x + 110, y + 230, 0, 2, 55);
  Label("group, left: member 2 under edit", x, y);
  Cell(4, x, y);
  DrawModelFront(s.tree, x + 110, y + 220, 0, 1, 150);
  Label("tree, outlines", x, y);
  Cell(5, x, y);
  DrawModelFront(s.font, x + 150, y + 200, 0, 2, 120);
  Label("font: P, e, c, k over each other", x, y);
  Cell(6, x, y);
  Rotated(s.image, 120);
  DrawModelFront(s.image, x + 150, y + 275, 0, 1, 120);
  Label("image plane, front", x, y);
  Cell(7, x, y);
  DrawModelLeft(s.image, x + 150, y + 275, 0, 1, 120);
  Label("image plane, left", x, y);
  Cell(8, x, y);
  Rotated(s.rig, 120);
  DrawModelFront(s.rig, x + 150, y + 215, 0, 2, 120);
  Label("bone rig, spine current", x, y);
  Cell(9, x, y);
  DrawModelFront(s.pose, x + 150, y + 215, 0, 2, 120);
  Label("pose", x, y);
  Cell(10, x, y);
  for (int m : {s.light, s.wind, s.voxel, s.storm}) Rotated(m, 100);
  DrawModelFront(s.light, x + 60, y + 90, 0, 0, 100);
  DrawModelFront(s.wind, x + 180, y + 110, 0, 0, 100);
  DrawModelFront(s.voxel, x + 80, y + 230, 0, 2, 200);
  DrawModelFront(s.storm, x + 210, y + 230, 0, 0, 100);
  Label("light, wind, voxel, emitter", x, y);
  Cell(11, x, y);
  // The preview takes its copy with y up.
  const Fit fit = FitView(s.mesh, 1, 0, 0, 150);
  const TModel& mesh = *Models[size_t(s.mesh)];
  for (int v = mesh.VertexStart; v <= mesh.VertexEnd; v++) {
    RVertexes[v] = TVertex{Vertexes[v].x * fit.scale, Vertexes[v].y * fit.scale, Vertexes[v].z * fit.scale};
  }
  CurrentViewType = 0;
  DrawModel3d(s.mesh, x + 120 + fit.x, y + 165 + fit.y);
  CurrentViewType = 2;
  Label("preview, oblique", x, y);

  const TPixmap frame = ReadFrame(kSheetW, kSheetH);
  std::vector<int> lit(12, 0);
  for (int py = 0; py < kSheetH; py++) {
    for (int px = 0; px < kSheetW; px++) {
      const uint32_t c = frame.ReadPixel(px, py);
      const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
      // Pixel (650, 320) is in row 1, column 2, so cell 6. Label text is bright enough to count
      // too.
      if (r + g + b > 3 * 90) lit[size_t((py / kCell) * 4 + px / kCell)]++;
    }
  }
  return lit;
}

TPixmap ReadFrame(int width, int height) {
  TPixmap p(width, height, PixelFormat::RGBA8);
  std::vector<uint8_t> rows(size_t(width) * height * 4);
  glReadBuffer(GL_BACK);
  // No padding between rows; the copy below steps by exactly width * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  for (int y = 0; y < height; y++) {
    // GL returns the bottom row first, so rows are taken from the end.
    std::copy_n(rows.data() + size_t(height - 1 - y) * width * 4, size_t(width) * 4, p.Row(y));
  }
  // Blending leaves varying alpha in the back buffer; 255 makes the saved picture opaque.
  for (size_t i = 3; i < p.pixels.size(); i += 4) p.pixels[i] = 255;
  return p;
}

void CutSheetBones(const SheetModels& s) {
  if (s.rig >= 0) CutTree(Models[size_t(s.rig)]->BoneSystem.get());
  // The pool is global and would otherwise still be there for the next test.
  Storm[0].reset();
}
