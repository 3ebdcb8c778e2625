// A contact sheet of the editor's drawing for a person to judge, saved as
// test-output/editor-draw.png in the build folder: each model kind through
// the editor composite draw in a cell of its own (a mesh with a running
// channel, a group with its gizmo, the tree forest, voxels, a font, a bone
// rig, a pose), the outline drawer, a timeline morph at mix 0, 0.5 and 1,
// and a group through the outline draw. The test checks that every cell
// shows something.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image/pixmap.h"
#include "render/render_fixture.h"
#include "source/editor/modelgl_edit.h"
#include "source/models/bonesystem.h"
#include "source/models/modeldefine_pose.h"
#include "source/render/modelgl.h"
#include "support/gl_context.h"

namespace {

constexpr int kCell = 160, kCols = 4, kRows = 3;

// A box of half-sizes (hx, hy, hz) with shaded sides: top light, sides darker.
int Box(float hx, float hy, float hz, int r, int g, int b) {
  const int top = TestColor(r, g, b), side = TestColor(r * 3 / 4, g * 3 / 4, b * 3 / 4),
            front = TestColor(r / 2, g / 2, b / 2);
  const int box = MakeModel(MODEL_MESH,
                  {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, hy, -hz}, {-hx, hy, -hz},
                   {-hx, -hy, hz}, {hx, -hy, hz}, {hx, hy, hz}, {-hx, hy, hz}},
                  {{3, 6, 2, top, top, top}, {3, 7, 6, top, top, top},
                   {4, 6, 5, front, front, front}, {4, 7, 6, front, front, front},
                   {0, 1, 2, front, front, front}, {0, 2, 3, front, front, front},
                   {1, 2, 6, side, side, side}, {1, 6, 5, side, side, side},
                   {0, 7, 3, side, side, side}, {0, 4, 7, side, side, side},
                   {0, 5, 1, side, side, side}, {0, 4, 5, side, side, side}});
  Models[size_t(box)]->is2Sided = 1;  // both windings: no face lost to culling
  return box;
}

int Cube(float h, int r, int g, int b) { return Box(h, h, h, r, g, b); }

void Cell(int i, float extent) {
  glViewport((i % kCols) * kCell, (kRows - 1 - i / kCols) * kCell, kCell, kCell);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-extent, extent, -extent, extent, -50, 50);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(25, 1, 0, 0);
  glRotatef(-35, 0, 1, 0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

TEST(EditorSheetGL, EveryKindInItsCell) {
  TestGLContext ctx(kCell * kCols, kCell * kRows);
  ASSERT_TRUE(ctx.Ok()) << ctx.Error();
  FreshRenderState();
  const int mesh = Cube(0.5f, 240, 120, 40);
  TModel& mm = *Models[size_t(mesh)];
  mm.AnimCount = 0;
  mm.AnimModel[0]->send = 1;  // a turn about y, frozen at a quarter for the picture
  mm.AnimModel[0]->offset = 0.125f;
  mm.AnimModel[0]->scale = 0;

  const int member = Cube(0.3f, 80, 160, 240);
  const int group = MakeGroup();
  for (int i = 0; i < 3; i++) {
    TGroup& g = AddMember(group, i, member);
    g.Move = {float(i) - 1, 0, 0};
    g.red3 = 1.0f - 0.3f * float(i);
    g.is2Sided = 1;
  }
  AddMember(group, 3, MakeEmitter()).Move = {0, 1, 0};
  Models[size_t(group)]->GroupObjectSelect = 1;
  CurrentGroupModifier = 1;
  GroupModifierActive = 2;

  const int trunk = Cube(0.1f, 120, 80, 40);
  const int leaves = Cube(0.3f, 40, 200, 60);
  const int tree = MakeTree(50);
  AddTreePart(tree, 0, trunk).visible = 1;
  AddTreePart(tree, 2, leaves).visible = 1;

  std::vector<int> voxels;
  for (int x = 0; x < 6; x++) {
    for (int y = 0; y < 6 - x; y++) {
      voxels.push_back(MakeModel(MODEL_VOXEL, {{x * 0.1f, y * 0.1f, 0}},
                                 {{0, 0, 0, TestColor(40 * x, 250 - 30 * y, 200), 0, 0}}, "v"));
    }
  }

  const int font = MakeFont(10);
  const int g1 = MakeModel(MODEL_MESH, {{-1, -1, 0}, {-0.6f, -1, 0}, {-1, 1, 0}},
                           {{0, 1, 2, TestColor(250, 250, 80), 0, 0}}, "I");
  const int g2 = MakeModel(MODEL_MESH, {{-0.2f, -1, 0}, {1, -1, 0}, {1, 1, 0}},
                           {{0, 1, 2, TestColor(250, 120, 200), 0, 0}}, "J");
  for (auto [slot, glyph] : {std::pair{41, g1}, std::pair{42, g2}}) {
    Models[size_t(font)]->FontDefs->model[slot] = glyph;
    Models[size_t(font)]->FontDefs->selection[slot] = 1;
  }

  auto root = std::make_shared<TBone>();
  root->refNumber = 1;
  root->Part = Cube(0.2f, 200, 200, 200);
  auto arm = std::make_shared<TBone>();
  arm->movex = 0.8f;
  arm->refNumber = 2;
  arm->selected = 1;
  arm->Part = Cube(0.2f, 220, 80, 80);
  auto hand = std::make_shared<TBone>();
  hand->movey = 0.8f;
  hand->refNumber = 3;
  hand->Part = Cube(0.15f, 80, 220, 80);
  root->child = arm;
  arm->child = hand;
  const int rig = MakeModel(MODEL_BONES, {{0, 0, 0}, {-0.5f, -0.5f, 0}}, {});
  Models[size_t(rig)]->BoneSystem = root;
  const int pose = MakeModel(MODEL_POSED, {}, {});
  Models[size_t(pose)]->Pose = std::make_shared<TPose>();
  Models[size_t(pose)]->Pose->rig = rig;
  Models[size_t(pose)]->Pose->zrot[1] = -60;

  const int wire = Cube(0.6f, 255, 255, 255);

  // A timeline between a cube and a tall thin box of the same faces.
  const int line = MakeModel(MODEL_TIMELINE, {}, {});
  auto& tl = Models[size_t(line)]->TimeLine;
  tl = std::make_shared<TAnimTimeline>();
  tl->Init();
  tl->Model[0] = Cube(0.5f, 240, 200, 60);
  tl->Model[1] = Box(0.15f, 1.1f, 0.15f, 60, 200, 240);
  tl->ARef = 0;
  tl->BRef = 1;

  glClearColor(0.12f, 0.12f, 0.16f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  auto draw = [](int m, float scale = 1) {
    DrawGL3dModelGame2Edit(m, nullptr, 0, 0, 0, 0, 0, 0, scale, 1, 1, 1, 1);
  };
  Cell(0, 1.5f);
  draw(mesh);
  Cell(1, 2.0f);
  draw(group);
  Cell(2, 2.5f);
  draw(tree);
  Cell(3, 0.5f);
  glTranslatef(-0.3f, -0.3f, 0);
  for (int v : voxels) draw(v);
  Cell(4, 1.5f);
  draw(font);
  Cell(5, 1.0f);
  draw(rig);
  Cell(6, 1.0f);
  draw(pose);
  Cell(7, 1.2f);
  DrawGLModelWire(wire, 1);
  CurrentGroupModifier = GroupModifierActive = 0;
  for (int i = 0; i < 3; i++) {
    Cell(8 + i, 1.3f);
    tl->ABMix = 0.5f * float(i);
    draw(line);
  }
  Cell(11, 2.0f);
  for (int i = 0; i < 3; i++) Models[size_t(group)]->GroupObjects[size_t(i)]->Rotate.y = 20.0f * i;
  DrawGL3dModelGame2Wire(group, nullptr, 0, 0, 0, 0, 30, 0, 1, 1, 1, 1, 1);

  const int w = kCell * kCols, h = kCell * kRows;
  TPixmap sheet(w, h, PixelFormat::RGBA8);
  std::vector<int> lit(kCols * kRows, 0);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const unsigned p = ctx.ReadPixel(x, y);
      sheet.WritePixel(x, y, (p & 0xff) << 24 | p >> 8);
      const int r = int(p >> 24), g = int(p >> 16 & 255), b = int(p >> 8 & 255);
      if (std::abs(r - 31) + std::abs(g - 31) + std::abs(b - 41) > 30) {
        lit[size_t(y / kCell * kCols + x / kCell)]++;
      }
    }
  }
  std::filesystem::create_directories("test-output");
  EXPECT_TRUE(SavePixmapPNG(sheet, "test-output/editor-draw.png"));
  for (size_t i = 0; i < lit.size(); i++) EXPECT_GT(lit[i], 20) << "cell " << i;
}

}  // namespace
