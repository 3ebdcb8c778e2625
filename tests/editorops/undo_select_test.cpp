// Undo stores and the selection walks, on small meshes built in code.
#include <functional>

#include "tests/editorops/editor_fixture.h"

namespace {

using Undo_ = EditorStore;

// The two triangles share the diagonal from vertex 0 to vertex 2.
int Quad() { return BuildMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}); }

TEST_F(Undo_, StatesOfTheOneLevelUndo) {
  const int a = Quad(), b = Quad();
  const TModel& ma = *Models[size_t(a)];
  const int v = ma.VertexStart, f = ma.FaceStart;
  const int red = AddColor(255, 0, 0, 255), blue = AddColor(0, 0, 255, 255);
  const int original = FaceCols[f].col1;

  // A vertex store restores position, selection and weight, but not xtra.
  UndoStore(a);
  // The values are position, sel, sel2, weight and xtra, each unlike what BuildMesh left, so every
  // restored field shows.
  Vertexes[v] = TVertexSel{5, 6, 7, 3, 4, 0.5f, 9};
  Undo(a);
  EXPECT_FLOAT_EQ(Vertexes[v].x, 0.0f);
  EXPECT_EQ(Vertexes[v].sel, 0);
  EXPECT_EQ(Vertexes[v].sel2, 0);
  EXPECT_EQ(Vertexes[v].weight, 0.0f);
  EXPECT_EQ(Vertexes[v].xtra, 9.0f);
  // An undo uses up its store: -1 means that none is pending.
  EXPECT_EQ(CurrentUndoModel, -1);
  Vertexes[v].x = 8;
  Undo(a);  // nothing is pending any more
  EXPECT_EQ(Vertexes[v].x, 8.0f);

  // An undo of another model changes nothing and keeps the undo pending.
  UndoStore(a);
  Vertexes[v].x = 1;
  Undo(b);
  EXPECT_EQ(Vertexes[v].x, 1.0f);
  EXPECT_EQ(CurrentUndoModel, a);

  // A colour store cancels the vertex undo, a vertex store the colour undo;
  // the colour store prints its two lines, the vertex store nothing.
  testing::internal::CaptureStdout();
  UndoColStore(a);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "UNDOCol Store\nStart:\n");
  EXPECT_EQ(CurrentUndoModel, -1);
  FaceCols[f].col1 = red;
  Vertexes[v].x = 2;
  Undo(a);
  // The colour store dropped the pending vertex undo, so x stays 2 although a vertex store was
  // made earlier.
  EXPECT_EQ(Vertexes[v].x, 2.0f);
  UndoCol(a);
  EXPECT_EQ(FaceCols[f].col1, original);

  UndoColStore(a);
  testing::internal::CaptureStdout();
  UndoStore(a);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  FaceCols[f].col1 = blue;
  UndoCol(a);
  // The later vertex store dropped the colour undo, so blue stays.
  EXPECT_EQ(FaceCols[f].col1, blue);
}

TEST_F(Undo_, CopiesGrowWithTheModelsAndKeepWhatEarlierStoresMade) {
  const int small = Quad();
  const TModel& ms = *Models[size_t(small)];
  // A colour unlike the mesh's own marks the second face, so its entry in the copy can be
  // recognised later.
  FaceCols[ms.FaceStart + 1].col2 = AddColor(1, 2, 3, 4);
  UndoColStore(small);
  // The copy counts from the model's first face, so entry 1 is the second face of whichever model
  // was stored last.
  const TFaceColor kept = UFaceCols[1];

  // 2500 vertices and 600 faces: past the copies' first sizes.
  Points points;
  Triangles faces;
  for (int i = 0; i < 2500; i++) points.push_back({float(i), 0, 0});
  for (int i = 0; i < 600; i++) faces.push_back({i, i + 1, i + 2});
  const int big = BuildMesh(points, faces);
  ASSERT_GT(MAX_FACES, 600);
  const TModel& mb = *Models[size_t(big)];

  const int one = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  // Storing a model of one face still grows the copy to MAX_FACES, and the growth has to carry the
  // old entries over.
  UndoColStore(one);
  EXPECT_EQ(UFaceCols.Size(), MAX_FACES);
  EXPECT_EQ(UFaceCols[1].col2, kept.col2);  // beyond the stored model: as an earlier store left it

  UndoStore(big);
  for (int i = mb.VertexStart; i <= mb.VertexEnd; i++) Vertexes[i].y = 3;
  Undo(big);
  for (int i = mb.VertexStart; i <= mb.VertexEnd; i++) ASSERT_EQ(Vertexes[i].y, 0.0f) << i;

  // An undo after the model shrank restores only its current range.
  UndoStore(big);
  TModel& shrunk = *Models[size_t(big)];
  // The old end is noted before the range is cut to ten vertices. That last vertex was stored with
  // the others but now lies outside the model, so its 7 must survive the undo.
  const int end = shrunk.VertexEnd;
  shrunk.VertexEnd = shrunk.VertexStart + 9;
  Vertexes[end].y = 7;
  Undo(big);
  EXPECT_EQ(Vertexes[end].y, 7.0f);
}

TEST_F(Undo_, IndicesThatNameNoModelDoNothing) {
  const int a = Quad();
  // The list has an index below zero and one past the end of the model list, whatever its size.
  for (int bad : {-1, 99, int(Models.size()) + 5}) {
    UndoStore(bad);
    UndoColStore(bad);
    Undo(bad);
    VertexStoreTemp(bad);
    SelectFrontVertex(bad, 0, 0, 10, 10, 0, 0);
    CheckSelect(bad);
    HideFaces(bad);
    EXPECT_EQ(VertexSelected(bad), 0);
  }
  EXPECT_EQ(CurrentUndoModel, -1);
  // A model whose ranges leave the pools is treated as naming no model.
  Models[size_t(a)]->VertexEnd = Vertexes.Size() + 10;
  UndoStore(a);
  EXPECT_EQ(CurrentUndoModel, -1);
}

// ---- Selection -------------------------------------------------------------

// Two quads side by side: A (0 1 2), B (0 2 3), C (1 4 5), D (1 5 2), and
// vertex 6 used by no face.
int Strip() {
  return BuildMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, {5, 5, 0}},
                   {{0, 1, 2}, {0, 2, 3}, {1, 4, 5}, {1, 5, 2}});
}

struct SelectCase {
  const char* name;
  int pick;
  std::function<int()> act;  // builds, acts, returns the model
  // One value for each vertex in order. In the strip the seventh belongs to the vertex without a
  // face, which ends at 0 in each of its cases.
  std::vector<int> sel;
  std::vector<std::array<int, 3>> flags;  // empty: not checked
};

// View coordinates are ten times model coordinates, so the point (10, 0) is vertex 1 at x 1. The
// last two arguments of a selection call are the add and remove switches. Each case builds its own
// mesh after the pick mode is set.
TEST_F(Undo_, SelectionAcrossThePickModes) {
  auto S = [](int m) { return Models[size_t(m)]->VertexStart; };
  auto F = [](int m) { return Models[size_t(m)]->FaceStart; };
  const SelectCase cases[] = {
      {"both corners equal hit the vertex on the point", 0,
       [] { int m = Strip(); SelectFrontVertex(m, 10, 0, 10, 0, 0, 0); return m; },
       {0, 1, 0, 0, 0, 0, 0}, {}},
      {"reversed corners", 0,
       [] { int m = Strip(); SelectFrontVertex(m, 20, 10, 10, 0, 0, 0); return m; },
       {0, 1, 1, 0, 1, 1, 0}, {}},
      {"a miss clears everything, even with add", 0,
       [&] { int m = Strip(); VertexSelectOff(m, 1); FaceSelect[F(m)].v2 = 1;
             // The earlier selection and the corner flag are both set beforehand, so the zeros
             // show them being cleared.
             SelectFrontVertex(m, -50, -50, -40, -40, 1, 0); return m; },
       {0, 0, 0, 0, 0, 0, 0}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"a shared vertex is toggled once", 0,
       [] { int m = Strip(); SelectFrontVertex(m, 0, 0, 0, 0, 0, 0); return m; },
       {1, 0, 0, 0, 0, 0, 0}, {}},
      {"deselecting clears that corner's flag in every face", 0,
       [&] { int m = Strip(); VertexSelectOff(m, 1);
             for (int f = 0; f < 4; f++) FaceSelect[F(m) + f] = TFaceVertex{1, 1, 1};
             // Vertex 0 is the first corner of A and B and of no other face, so only those two
             // lose v1. Vertex 6 was set as well but ends at 0.
             SelectFrontVertex(m, 0, 0, 0, 0, 0, 1); return m; },
       {0, 1, 1, 1, 1, 1, 0}, {{0, 1, 1}, {0, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {"a vertex on hidden faces only ends unselected", 0,
       [&] { int m = Strip(); FaceVisible[size_t(F(m) + 1)] = 0;
             // The point (0, 10) is vertex 3, whose only face is B.
             SelectFrontVertex(m, 0, 10, 0, 10, 1, 0); return m; },
       {0, 0, 0, 0, 0, 0, 0}, {}},
      {"face pick toggles each flag of a face inside", 2,
       [&] { int m = Strip(); FaceSelect[F(m)] = TFaceVertex{1, 0, 1};
             // The rectangle holds A and B whole, while C and D reach out to x 2. A's flags 1, 0,
             // 1 flip to 0, 1, 0 and B's go from 0 to 1.
             SelectFrontVertex(m, 0, 0, 10, 10, 0, 0); return m; },
       {0, 0, 0, 0, 0, 0, 0}, {{0, 1, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
      {"face pick with add leaves a hidden face alone", 2,
       [&] { int m = Strip(); FaceVisible[size_t(F(m))] = 0;
             SelectFrontVertex(m, 0, 0, 10, 10, 1, 0); return m; },
       {0, 0, 0, 0, 0, 0, 0}, {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
      {"connected pick with remove still selects what it reaches", 4,
       [] { int m = Strip(); SelectFrontVertex(m, 20, 0, 20, 0, 0, 1); return m; },
       {1, 1, 1, 1, 1, 1, 0}, {}},
      {"an image plane hit with remove selects all its corners", 0,
       [] { int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}},
                              MODEL_IMAGE);
            SelectFrontVertex(m, 0, 0, 0, 0, 0, 1); return m; },
       {1, 1, 1, 1}, {}},
      {"edge pick normalises the start of a selected edge", 1,
       [&] { int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
             // Each vertex starts at 5 and the third is cleared, which leaves one selected edge.
             // Its start becomes 1 while its end keeps the 5.
             VertexSelectOff(m, 5); Vertexes[S(m) + 2].sel = 0; CheckSelect(m); return m; },
       {1, 5, 0}, {}},
      {"face pick check with one selected corner selects the face", 2,
       [&] { int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
             Vertexes[S(m)].sel = 1; CheckSelect(m); return m; },
       {1, 1, 1}, {{1, 1, 1}}},
      {"face pick check with two selected corners keeps them", 2,
       [&] { int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
             // The third vertex stays at 0 although all three corner flags are set, so flags and
             // vertices may disagree after a check.
             Vertexes[S(m)].sel = Vertexes[S(m) + 1].sel = 1; CheckSelect(m); return m; },
       {1, 1, 0}, {{1, 1, 1}}},
      {"face pick check on two faces puts back a snapshot", 2,
       [&] { // A (p q r), B (s t q) with p, s, t selected
             int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}},
                               {{0, 1, 2}, {3, 4, 1}});
             for (int k : {0, 3, 4}) Vertexes[S(m) + k].sel = 1;
             // A has one selected corner and B has two. r gains its selection, but the shared
             // corner q ends at 0 while both faces carry full flags.
             CheckSelect(m); return m; },
       {1, 0, 1, 1, 1}, {{1, 1, 1}, {1, 1, 1}}},
      {"model pick selects the whole model", 3,
       [] { int m = Strip(); SelectFrontVertex(m, 0, 0, 0, 0, 0, 0); return m; },
       {1, 1, 1, 1, 1, 1, 0}, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {"side and top views read z and y, x and z", 0,
       [&] { int m = BuildMesh({{0, 0, 3}, {1, 2, 0}, {0, 1, 1}}, {{0, 1, 2}});
             SelectSideVertex(m, 30, 0, 30, 0, 0, 0);  // z 3, y 0: vertex 0
             // This call adds, so vertex 0 from the side view stays selected.
             SelectTopVertex(m, 0, 10, 0, 10, 1, 0);    // x 0, z 1: vertex 2
             return m; },
       {1, 0, 1}, {}},
  };
  for (const SelectCase& c : cases) {
    SetUp();
    CurrentPick = c.pick;
    const int m = c.act();
    const TModel& model = *Models[size_t(m)];
    std::vector<int> sel;
    for (int i = model.VertexStart; i <= model.VertexEnd; i++) sel.push_back(Vertexes[i].sel);
    EXPECT_EQ(sel, c.sel) << c.name;
    // An empty list means the case makes no claim about corner flags.
    if (!c.flags.empty()) {
      std::vector<std::array<int, 3>> flags;
      for (int f = model.FaceStart; f <= model.FaceEnd; f++) {
        flags.push_back({FaceSelect[f].v1, FaceSelect[f].v2, FaceSelect[f].v3});
      }
      EXPECT_EQ(flags, c.flags) << c.name;
    }
  }
}

TEST_F(Undo_, HidingShowingAndTheTwoSelectionTests) {
  const int m = Strip();
  const TModel& model = *Models[size_t(m)];
  const int f0 = model.FaceStart, v0 = model.VertexStart;
  // The lambda reads the flags afresh at each call, so it reports the state after the latest
  // operation.
  auto visible = [&] {
    std::vector<int> out;
    for (int f = f0; f <= model.FaceEnd; f++) out.push_back(FaceVisible[size_t(f)]);
    return out;
  };

  // Faces hidden through their vertices lose that selection: ShowFaces cannot bring them back.
  SelectFrontVertex(m, 0, 0, 10, 10, 0, 0);
  HideFaces(m);
  EXPECT_EQ(visible(), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(Vertexes[v0].sel, 0);
  ShowFaces(m);
  EXPECT_EQ(visible(), (std::vector<int>{0, 0, 1, 1}));
  ShowAllFaces(m);
  EXPECT_EQ(visible(), (std::vector<int>{1, 1, 1, 1}));

  // Faces hidden through their corner flags keep them and come back.
  CurrentPick = 2;
  SelectFrontVertex(m, 10, 0, 20, 10, 1, 0);  // C and D
  HideFaces(m);
  EXPECT_EQ(visible(), (std::vector<int>{1, 1, 0, 0}));
  ShowFaces(m);
  EXPECT_EQ(visible(), (std::vector<int>{1, 1, 1, 1}));

  // The face test never mixes vertex and corner flags.
  VertexSelectOff2(m);
  const TFaceVertex& fv = FaceVerts[f0];
  // Two vertices plus the flag of the middle corner would cover all three corners if the two kinds
  // were added up.
  Vertexes[fv.v1].sel = 1, Vertexes[fv.v3].sel = 1;
  FaceSelect[f0] = TFaceVertex{0, 1, 0};
  EXPECT_EQ(FaceSelected(m), 0);
  // Full corner flags are enough by themselves; the middle vertex is still unselected.
  FaceSelect[f0] = TFaceVertex{1, 1, 1};
  EXPECT_EQ(FaceSelected(m), 1);

  // In face pick VertexSelected answers but leaves the bounds unstarted.
  VertexSelect = 1;
  EXPECT_EQ(VertexSelected(m), 1);
  EXPECT_EQ(VertexSelect, 0);
  CurrentPick = 0;
  EXPECT_EQ(VertexSelected(m), 1);
  EXPECT_EQ(VertexSelect, 1);
}

TEST_F(Undo_, CornersOutsideThePoolArePassedOver) {
  const int m = Strip();
  const TModel& model = *Models[size_t(m)];
  // One corner index is far above the pool and the other below zero, so a check of only one bound
  // would miss one of them.
  FaceVerts[model.FaceStart].v2 = 1 << 30;
  FaceVerts[model.FaceStart + 1].v3 = -4;
  for (int pick = 0; pick < 5; pick++) {
    CurrentPick = pick;
    // The rectangle covers the whole strip, so each pick mode has to walk both damaged faces.
    SelectFrontVertex(m, -100, -100, 100, 100, 0, 0);
    HideFaces(m);
    ShowFaces(m);
    FaceSelected(m);
  }
  // The bad index is skipped and not repaired.
  EXPECT_EQ(FaceVerts[model.FaceStart].v2, 1 << 30);
}

}  // namespace
