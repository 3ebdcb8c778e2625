// Edited models survive the model file, and long runs of random operations
// leave every model finite and loadable.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/system/runtime.h"
#include "source/models/models.h"
#include "source/models/models_writer.h"
#include "tests/editorops/editor_fixture.h"
#include "tests/models/sample_models.h"
#include "tests/support/temp_dir.h"

namespace {

using EditedModels = EditorStore;

// Binary mode keeps the stream from translating line ends, so the comparison sees the bytes as
// stored.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Positions are kept as raw bits, so equality is exact and even 0 and -0 differ. Corners are kept
// as colour values and not as slots, because a reload may number the palette differently.
struct Snapshot {
  std::vector<uint32_t> bits;
  std::vector<std::array<int, 4>> corners;
};

Snapshot Take(int m) {
  Snapshot s;
  const TModel& model = *Models[size_t(m)];
  for (int i = model.VertexStart; i <= model.VertexEnd; i++) {
    for (float c : {Vertexes[i].x, Vertexes[i].y, Vertexes[i].z}) {
      uint32_t b;
      std::memcpy(&b, &c, 4);
      s.bits.push_back(b);
    }
  }
  for (int f = model.FaceStart; f <= model.FaceEnd; f++) {
    for (int c : {FaceCols[f].col1, FaceCols[f].col2, FaceCols[f].col3}) s.corners.push_back(Colour255(c));
  }
  return s;
}

TEST_F(EditedModels, SaveAndReloadAfterEditing) {
  const int m = BuildSampleMesh("edited");
  const TModel& model = *Models[size_t(m)];
  SelectFrontVertex(m, 0, 0, 5, 5, 0, 0);
  WeighAll(m, 0.75f);
  // One store covers both the bend and the squash, so the single Undo below takes back the two
  // together.
  UndoStore(m);
  VertexBend(m, 0.1f, 0.2f, 0.3f, 0, 0, 33);
  VertexLSquash(m, 0, 0, 0, 1, 1, 1, 103);
  Undo(m);
  // The twist computes from the base copy, so the base is refreshed from the positions that Undo
  // put back.
  VertexStoreTemp(m);
  VertexTwist(m, 0, 0, 0, 17, 0, 0);
  VertexScale(m, 0.25f, 0, 0, 0.5f, 0.9f, 1.3f);
  UndoColStore(m);
  VertexColorTint(m, 30, 200, 90, 120);
  VertexColorModify(m, -7);
  // Takes back the tint and the modify, so the desaturation works on the sample's own colours and
  // the palette sweep can meet slots that no face uses any more.
  UndoCol(m);
  VertexColorDesaturate(m);
  RemoveUnusedColors();
  HideFaces(m);

  const Snapshot before = Take(m);
  const std::string dir = TestTempDir();
  ASSERT_EQ(SaveModel(m, dir + "edited.3do"), 0) << "save";
  (void)model;

  // Both resets come after the save and the snapshot. From here on the old index and the model
  // reference are stale, and the reloaded model can only get its data from the file.
  ResetModelStore();
  ResetModelData();
  const int back = ModelData.LoadModel(dir + "edited.3do");
  ASSERT_GE(back, 0);
  const Snapshot after = Take(back);
  EXPECT_EQ(after.bits, before.bits);
  EXPECT_EQ(after.corners, before.corners);
  SaveModel(back, dir + "again.3do");
  // The snapshot holds just positions and corner colours. Comparing a second save byte for byte
  // also covers whatever else the file carries.
  EXPECT_EQ(FileBytes(dir + "again.3do"), FileBytes(dir + "edited.3do"));
}

// A seeded run of random operations with random finite arguments, model
// indices that may name nothing included.
TEST_F(EditedModels, RandomOperationsKeepModelsFiniteAndLoadable) {
  std::vector<int> models = {BuildSampleMesh("mesh"), BuildSampleGroup("group"),
                             BuildSampleTree("tree"), BuildSampleFont("font"),
                             BuildSampleStorm("storm")};
  const Points quad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const Triangles two = {{0, 1, 2}, {0, 2, 3}};
  for (int kind : {MODEL_IMAGE, MODEL_BONES, MODEL_LIGHT, MODEL_VOXEL}) {
    models.push_back(BuildMesh(quad, two, kind));
  }
  // A rig with a single vertex reaches the case where VertexMove has no second vertex to move.
  models.push_back(BuildMesh({{0, 0, 0}}, {}, MODEL_BONES));
  const int first = models.front(), last = int(Models.size()) + 2;

  // The fixed seeds make a failing run repeatable. The standard fixes the engine's output but not
  // how the distributions use it, so another standard library may run different steps.
  std::mt19937 gen(20261214);
  auto F = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); };
  auto I = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  SeedRnd(7);
  for (int step = 0; step < 4000; step++) {
    // About one step in ten picks from -2 up to two past the list's size; the others use a model
    // built above.
    const int m = I(0, 9) == 0 ? I(-2, last) : models[size_t(I(0, int(models.size()) - 1))];
    // The range goes one past either end of the modes 0 to 4.
    CurrentPick = I(-1, 5);
    gSnapOn = I(0, 3);
    if (const TModel* model = ModelAt(m); model && I(0, 3) == 0) {
      for (int i = model->VertexStart; i <= model->VertexEnd && i < Vertexes.Size(); i++) {
        // Weights go below 0 and above 1, so the operations also meet values outside the usual
        // range.
        Vertexes[i].weight = F(-0.5f, 1.5f);
        Vertexes[i].xtra = F(-1, 1);
      }
    }
    // The arguments are drawn in separate initialisers, whose order is fixed. Draws written inside
    // a call's argument list may run in any order.
    const float a = F(-50, 50), b = F(-50, 50), c = F(-50, 50), d = F(-3, 3), e = F(-3, 3),
                f = F(-3, 3);
    const int view = I(100, 104);
    // 33 values are drawn; 32 has no case of its own and falls to the default.
    switch (I(0, 32)) {
      case 0: UndoStore(m); break;
      case 1: Undo(m); break;
      case 2: UndoColStore(m); break;
      case 3: UndoCol(m); break;
      case 4: VertexStoreTemp(m); break;
      case 5: SelectFrontVertex(m, a, b, c, d, I(0, 1), I(0, 1)); break;
      case 6: SelectSideVertex(m, a, b, c, d, I(0, 1), I(0, 1)); break;
      case 7: SelectTopVertex(m, a, b, c, d, I(0, 1), I(0, 1)); break;
      case 8: CheckSelect(m); break;
      case 9: VertexSelectOff(m, I(0, 5)); break;
      case 10: VertexSelectOff2(m); break;
      case 11: HideFaces(m); break;
      case 12: ShowFaces(m); break;
      case 13: ShowAllFaces(m); break;
      case 14: VertexNoise(m, a, b, c, d, e, f); break;
      case 15: VertexBend(m, a, b, c, d, e, f); break;
      case 16: VertexTwist(m, a, b, c, d, e, f); break;
      case 17: VertexRotate(m, a, b, c, a, b, c); break;
      case 18: VertexPinch(m, a, b, c, d, e, f, view); break;
      case 19: VertexSheer(m, a, b, c, d, e, f, view); break;
      case 20: VertexLSquash(m, a, b, c, d, e, f, view); break;
      case 21: VertexRSquash(m, a, b, c, d, e, f, view); break;
      case 22: VertexScale(m, a, b, c, d, e, f); break;
      case 23: VertexMove(m, d, e, f); break;
      case 24: AxisMove(m, d, e, f); break;
      case 25: VertexColorDesaturate(m); break;
      case 26: VertexColorModify(m, I(-200, 200)); break;
      case 27: VertexColorRandom(m, I(-20, 20)); break;
      case 28: VertexColorAssign(m, I(0, 255), I(0, 255), I(0, 255), I(0, 255)); break;
      case 29: VertexColorTint(m, F(0, 300), F(0, 300), F(0, 300), I(-10, 300)); break;
      case 30: AssignBaseColor(m, I(0, 255), I(0, 255), I(0, 255)); break;
      case 31: GetVertexColors(m); break;
      default: RemoveUnusedColors(); break;
    }
  }
  // The whole pool is checked, not just the models built here, because a wrong index could have
  // written into another range.
  for (int i = 0; i < Vertexes.Size(); i++) {
    ASSERT_TRUE(std::isfinite(Vertexes[i].x) && std::isfinite(Vertexes[i].y) &&
                std::isfinite(Vertexes[i].z))
        << "vertex " << i;
  }
  const std::string dir = TestTempDir();
  // Kinds the model file carries (the others save a bare header).
  const int end = ObjectCount;
  // Each pass loads one more model, so the bound is read once before the loop; a live count would
  // keep the loop chasing its own reloads.
  for (int m = first; m < end; m++) {
    const TModel* model = ModelAt(m);
    if (!model || (model->nType != MODEL_MESH && model->nType != MODEL_GROUP &&
                   model->nType != MODEL_TREE && model->nType != MODEL_FONT &&
                   model->nType != MODEL_STORM)) {
      continue;
    }
    const std::string path = dir + std::to_string(m) + ".3do";
    ASSERT_EQ(SaveModel(m, path), 0) << m;
    ASSERT_GE(ModelData.LoadModel(path), 0) << m;
  }
}

}  // namespace
