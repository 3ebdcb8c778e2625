// The colour tools: worked colours, the corners each pick mode touches and
// the random draws they make.
#include "platform/system/runtime.h"
#include "tests/editorops/editor_fixture.h"

namespace {

using Colours = EditorStore;

TEST_F(Colours, WorkedColours) {
  const int c = AddColor(250, 10, 128, 200);
  // The amount counts twice on each of r, g and b, and the sums are held to 0..255. With 5, 250
  // stops at 255, 10 becomes 20 and 128 becomes 138. Alpha keeps its 200.
  EXPECT_EQ(Colour255(ColorModify(c, 5)), (std::array<int, 4>{255, 20, 138, 200}));
  EXPECT_EQ(Colour255(ColorModify(c, -10)), (std::array<int, 4>{230, 0, 108, 200}));
  EXPECT_EQ(ColorModify(c, 0), c);
  // Grey is the plain mean of the three channels, so 30, 60, 90 gives 60 and 255, 0, 0 gives 85.
  // Alpha takes no part and is carried over.
  EXPECT_EQ(Colour255(ColorDesaturate(AddColor(30, 60, 90, 255))), (std::array<int, 4>{60, 60, 60, 255}));
  EXPECT_EQ(Colour255(ColorDesaturate(AddColor(255, 0, 0, 128))), (std::array<int, 4>{85, 85, 85, 128}));
  const int grey = AddColor(77, 77, 77, 255);
  EXPECT_EQ(ColorDesaturate(grey), grey);
  EXPECT_FLOAT_EQ(GetLength(3, 4, 12), 13);
  // Indices outside the palette come back unchanged.
  EXPECT_EQ(ColorModify(-3, 4), -3);
  EXPECT_EQ(ColorDesaturate(1 << 30), 1 << 30);

  const int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, MODEL_MESH,
                          AddColor(200, 100, 0, 255));
  const TModel& model = *Models[size_t(m)];
  Vertexes[model.VertexStart].sel = 1;
  const int before = ColorCount;
  VertexColorTint(m, 0, 0, 255, 0);
  VertexColorTint(m, 0, 0, 255, -4);
  EXPECT_EQ(ColorCount, before);
  // 51 of 255 is a fifth, so each channel keeps four fifths of its old value and takes a fifth of
  // the tint: 200 becomes 160, 100 becomes 80 and blue 0 becomes 51.
  VertexColorTint(m, 0, 0, 255, 51);
  EXPECT_EQ(Colour255(FaceCols[model.FaceStart].col1), (std::array<int, 4>{160, 80, 51, 255}));
  VertexColorTint(m, 0, 0, 255, 255);
  EXPECT_EQ(Colour255(FaceCols[model.FaceStart].col1), (std::array<int, 4>{0, 0, 255, 255}));
  // Only vertex 0 is selected, so even the full tint leaves the second corner as built.
  EXPECT_EQ(Colour255(FaceCols[model.FaceStart].col2), (std::array<int, 4>{200, 100, 0, 255}));

  // Blend: start (0, 0, 0, 255) unselected, then white, then red.
  const int g = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  const TModel& gm = *Models[size_t(g)];
  FaceCols[gm.FaceStart] = TFaceColor{AddColor(0, 0, 0, 255), AddColor(255, 255, 255, 255),
                                      AddColor(255, 0, 0, 255)};
  EXPECT_FLOAT_EQ(GetVertexColors(g)->r, 0.0f);
  Vertexes[gm.VertexStart + 1].sel = Vertexes[gm.VertexStart + 2].sel = 1;
  const auto blend = GetVertexColors(g);
  // Each selected corner is averaged into the running value, so later corners weigh more. Red runs
  // 0, 127.5, 191.25 and green 0, 127.5, 63.75.
  EXPECT_FLOAT_EQ(blend->r, 191.25f);
  EXPECT_FLOAT_EQ(blend->g, 63.75f);
  EXPECT_FLOAT_EQ(blend->b, 63.75f);
  EXPECT_FLOAT_EQ(blend->a, 255.0f);
}

// One triangle with vertices 0 and 1 selected and no corner flags, and a
// second triangle with nothing selected.
struct PickCase {
  int pick;
  // Entries 0 to 2 are col1 to col3 of the first triangle, 3 to 5 those of the second.
  std::array<bool, 6> recoloured;  // corners of both triangles
};

TEST_F(Colours, CornersTouchedByPickMode) {
  const PickCase cases[] = {
      {0, {true, true, false, false, false, false}},
      {1, {true, true, false, false, false, false}},
      {4, {true, true, false, false, false, false}},
      {2, {false, false, false, false, false, false}},  // two of three vertices is no face
      {3, {true, true, true, true, true, true}},
      {7, {false, false, false, false, false, false}},
  };
  for (const PickCase& c : cases) {
    SetUp();
    CurrentPick = c.pick;
    const int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 0}}, {{0, 1, 2}, {1, 3, 2}});
    const TModel& model = *Models[size_t(m)];
    Vertexes[model.VertexStart].sel = 1;
    Vertexes[model.VertexStart + 3].sel = 0;
    // The second triangle was built on vertex 1, which is selected next. Moving its corners to
    // vertices 3, 3 and 2 leaves it with no selected vertex, as the table assumes.
    FaceVerts[model.FaceStart + 1] = TFaceVertex{model.VertexStart + 3, model.VertexStart + 3,
                                                 model.VertexStart + 2};
    Vertexes[model.VertexStart + 1].sel = 1;
    // BuildMesh gives all six corners one colour, so this slot is the old value for each of them.
    const int old = FaceCols[model.FaceStart].col1;
    VertexColorModify(m, 10);
    for (int k = 0; k < 6; k++) {
      TFaceColor& fc = FaceCols[model.FaceStart + k / 3];
      const int now = k % 3 == 0 ? fc.col1 : k % 3 == 1 ? fc.col2 : fc.col3;
      EXPECT_EQ(now != old, c.recoloured[size_t(k)]) << "pick " << c.pick << " corner " << k;
    }
  }
}

TEST_F(Colours, RandomDrawsCountedThroughTheScriptedSource) {
  // Two triangles; the first has all three vertices selected.
  auto build = [] {
    const int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 0}}, {{0, 1, 2}, {1, 3, 2}},
                            MODEL_MESH, AddColor(100, 100, 100, 77));
    const TModel& model = *Models[size_t(m)];
    for (int k = 0; k < 3; k++) Vertexes[model.VertexStart + k].sel = 1;
    return m;
  };
  struct DrawCase {
    int pick, amount, draws;
  };
  // Pick 0 draws six times, once for each corner of the two triangles, although only five corners
  // lie on selected vertices. Pick 2 draws once for the one complete face, pick 3 once per face,
  // and amount 0 not at all.
  for (const DrawCase& c : {DrawCase{0, -3, 6}, DrawCase{2, 3, 1}, DrawCase{3, 3, 2},
                            DrawCase{0, 0, 0}}) {
    SetUp();
    CurrentPick = c.pick;
    const int m = build();
    ScriptedRandom script;
    for (int k = 0; k < c.draws; k++) script.ExpectRand(1, 3, 2);
    {
      ScopedRandomSource scoped(script);
      VertexColorRandom(m, c.amount);
    }
    EXPECT_TRUE(script.Exhausted()) << "pick " << c.pick;
    EXPECT_EQ(script.problems, "") << "pick " << c.pick;
    const int col = FaceCols[Models[size_t(m)]->FaceStart].col1;
    // 104 is 100 plus twice the scripted 2. Amount -3 ends there too, so its sign does not darken
    // the colour, and alpha stays 77.
    EXPECT_EQ(Colour255(col), c.amount ? (std::array<int, 4>{104, 104, 104, 77})
                                       : (std::array<int, 4>{100, 100, 100, 77}));
  }
}

TEST_F(Colours, AssignBaseAndModelsWithoutFaces) {
  const int voxel = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 1, 2}}, MODEL_VOXEL);
  const TModel& vm = *Models[size_t(voxel)];
  CurrentPick = 9;
  VertexColorAssign(voxel, 1, 2, 3, 4);
  // An equal colour gets its existing slot back, so adding it again yields the slot the assignment
  // wrote.
  const int c = AddColor(1, 2, 3, 4);
  EXPECT_EQ(FaceCols[vm.FaceStart].col3, c);
  EXPECT_NE(FaceCols[vm.FaceStart + 1].col1, c);

  AssignBaseColor(voxel, 9, 9, 9);
  EXPECT_EQ(Colour255(FaceCols[vm.FaceStart + 1].col2), (std::array<int, 4>{9, 9, 9, 255}));

  // Without faces: the colour is still added, no face is written, the blend is 0.
  const int light = BuildMesh({{0, 0, 0}}, {}, MODEL_LIGHT);
  // With no faces, FaceStart names the slot after the last used one, which is where a stray write
  // would land. The assertion makes sure that slot exists before it is read.
  const int nextFace = Models[size_t(light)]->FaceStart;
  ASSERT_LT(nextFace, FaceCols.Size());
  const TFaceColor untouched = FaceCols[nextFace];
  const int count = ColorCount;
  VertexColorAssign(light, 11, 12, 13, 14);
  EXPECT_EQ(ColorCount, count + 1);
  EXPECT_EQ(FaceCols[nextFace].col1, untouched.col1);
  const auto none = GetVertexColors(light);
  EXPECT_EQ(none->r + none->g + none->b + none->a, 0.0f);
}

TEST_F(Colours, RemoveUnusedColorsKeepsWhatAPendingUndoNames) {
  const int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  const TModel& model = *Models[size_t(m)];
  const int stored = AddColor(10, 20, 30, 255);
  AssignBaseColor(m, 10, 20, 30);
  const int orphan = AddColor(40, 50, 60, 255);
  UndoColStore(m);
  AssignBaseColor(m, 70, 80, 90);
  const int count = ColorCount;
  // At this point no face names stored; only the undo copy does, so the sweep has to look there as
  // well. Freed entries leave holes and ColorCount stays, which keeps the remaining slot numbers
  // valid.
  RemoveUnusedColors();
  EXPECT_EQ(ColorCount, count);
  EXPECT_FALSE(Colors.Has(orphan));
  EXPECT_TRUE(Colors.Has(stored));
  // The next new colour fills the lowest freed entry; the undo still finds its own.
  EXPECT_LE(AddColor(1, 1, 1, 1), orphan);
  UndoCol(m);
  EXPECT_EQ(Colour255(FaceCols[model.FaceStart].col1), (std::array<int, 4>{10, 20, 30, 255}));
}

}  // namespace
