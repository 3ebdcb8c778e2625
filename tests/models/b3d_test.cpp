// The B3D reader, from files built chunk by chunk.
#include <gtest/gtest.h>

#include "source/models/models.h"
#include "tests/models/foreign_files.h"
#include "tests/models/model_files.h"
#include "tests/models/store_check.h"

namespace {

// Fixture for reading a B3D file held in memory; Colour, Vertices and Faces then look at one model
// by its store index. The first model a test reads gets index 6, the next 7.
struct B3d : ModelStoreTest {
  // Runs the reader with its console output captured, so the output stays out of the test log even
  // when printed is null. The result is the index of the last model built, 0 when there is none,
  // or -1 when a refusal reaches the top level.
  static int Read(const Bytes& b, std::string* printed = nullptr) {
    TReadStream in(b.data);
    ::testing::internal::CaptureStdout();
    const int result = ModelData.ReadB3DModel(in, "scenes/robot.b3d");
    const std::string out = ::testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    return result;
  }
  static int Colour(int model) { return FaceCols[ModelAt(model)->FaceStart].col1; }
  static int Vertices(int model) { return ModelAt(model)->VertexEnd - ModelAt(model)->VertexStart + 1; }
  static int Faces(int model) { return ModelAt(model)->FaceEnd - ModelAt(model)->FaceStart + 1; }
};

// Point i lies at x = i, so a vertex's x still tells its number after the reader has scaled it.
std::vector<std::array<float, 3>> Line(int n) {
  std::vector<std::array<float, 3>> v;
  for (int i = 0; i < n; i++) v.push_back({float(i), 0, 0});
  return v;
}

const Bytes kSmallMesh = B3dMesh(Bytes().Add(B3dVrts(0, 0, 0, Line(3))).Add(B3dTris(0, {{0, 1, 2}})));

TEST_F(B3d, OneModelPerTriangleSet) {
  const Bytes mesh = B3dMesh(Bytes()
                                 .Add(B3dVrts(0, 0, 0, {{100, 50, -200}, {0, 0, 0}, {1, 0, 0},
                                                        {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}))
                                 .Add(B3dTris(0, {{0, 1, 2}}))
                                 .Add(B3dTris(0, {{3, 4, 5}, {5, 4, 3}})));
  std::string printed;
  ASSERT_EQ(Read(B3dFile(1, B3dNode("body", mesh)), &printed), 7);
  EXPECT_EQ(printed, "model vertexes=6\n b3d model=7\n");
  EXPECT_EQ(ModelAt(6)->name, "robot.b3d");
  EXPECT_EQ(Vertices(6), 3);
  EXPECT_EQ(Vertices(7), 3);
  EXPECT_EQ(Faces(7), 2);
  // Vertex 0 went in as (100, 50, -200): the reader divides by 100 and negates x and z, which
  // gives (-1, 0.5, 2).
  const TVertexSel& v = Vertexes[ModelAt(6)->VertexStart];
  EXPECT_FLOAT_EQ(v.x, -1.0f);
  EXPECT_FLOAT_EQ(v.y, 0.5f);
  EXPECT_FLOAT_EQ(v.z, 2.0f);
  // (0, 1, 2) becomes (first, third, second).
  const TFaceVertex& f = FaceVerts[ModelAt(6)->FaceStart];
  const int base = ModelAt(6)->VertexStart;
  const std::array<int, 3> corners = {f.v1 - base, f.v2 - base, f.v3 - base};
  EXPECT_EQ(corners, (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(Colour(6), AddColor(200, 200, 200, 255));
  EXPECT_EQ(Colour(7), AddColor(250, 250, 250, 255));
  EXPECT_EQ(StoreProblems(6), "");
}

TEST_F(B3d, EveryMeshStartsItsOwnColours) {
  ASSERT_EQ(Read(B3dFile(1, Bytes().Add(B3dNode("a", kSmallMesh)).Add(B3dNode("b", kSmallMesh)))), 7);
  // Both meshes' first sets get the same 200 grey; a set count carried over from mesh a would give
  // model 7 the 250 of a second set.
  EXPECT_EQ(Colour(6), AddColor(200, 200, 200, 255));
  EXPECT_EQ(Colour(7), Colour(6));
}

TEST_F(B3d, VertexRecordsSkipWhatIsNotKept) {
  // Flags 3 and one texture set of size 2: 12 floats a vertex.
  const Bytes mesh = B3dMesh(Bytes()
                                 .Add(B3dVrts(3, 1, 2, {{0, 0, 0}, {100, 200, 300}, {0, 0, 0}}))
                                 .Add(B3dTris(0, {{0, 1, 2}})));
  std::string printed;
  ASSERT_EQ(Read(B3dFile(1, mesh), &printed), 6);
  EXPECT_EQ(printed, "Model vertices colour\nmodel vertexes=3\n b3d model=6\n");
  // Vertex 1 is the telling one: its place depends on the 12-float stride (3 position, 3 normal, 4
  // colour, 2 texture), and a wrong stride would pick up filler values instead.
  const TVertexSel& v = Vertexes[ModelAt(6)->VertexStart + 1];
  EXPECT_FLOAT_EQ(v.x, -1.0f);
  EXPECT_FLOAT_EQ(v.y, 2.0f);
  EXPECT_FLOAT_EQ(v.z, -3.0f);
}

TEST_F(B3d, TexturesAndBrushesAreListed) {
  Bytes texs, brus;
  texs.Text("wood.png").B(0).Ints({1, 2}).Floats({0, 0, 1, 1, 0});
  texs.Text("stone.png").B(0).Ints({1, 2}).Floats({0, 0, 1, 1, 0});
  brus.I(1).Text("paint").B(0).Floats({1, 0.5f, 0.25f, 1, 0}).Ints({1, 0, 0});
  std::string printed;
  Read(B3dFile(1, Bytes().Add(B3dChunk("TEXS", texs)).Add(B3dChunk("BRUS", brus))), &printed);
  EXPECT_EQ(printed,
            "  wood.png\n  stone.png\n   paint\n  1.00000000, 0.500000000, 0.250000000, 1.00000000\n"
            " b3d model=0\n");
}

TEST_F(B3d, Headers) {
  struct Case {
    const char* what;
    Bytes file;
    int result;
    const char* printed;
  } cases[] = {
      {"version 0", B3dFile(0, kSmallMesh), 6, "model vertexes=3\n b3d model=6\n"},
      {"version 99", B3dFile(99, kSmallMesh), 6, "model vertexes=3\n b3d model=6\n"},
      {"version 100", B3dFile(100, kSmallMesh), 0, "Invalid b3d file version.\n"},
      {"not BB3D", B3dChunk("BB3E", Bytes().I(1).Add(kSmallMesh)), 0, "Invalid b3d file.\n"},
      {"empty", Bytes(), 0, "Invalid b3d file.\n"},
      {"nodes without meshes", B3dFile(1, B3dNode("a", B3dNode("b", {}))), 0, " b3d model=0\n"},
  };
  for (const Case& c : cases) {
    // SetUp runs by hand for each row because gtest calls it once per test, and the expected
    // indexes count from an empty store.
    SetUp();
    std::string printed;
    EXPECT_EQ(Read(c.file, &printed), c.result) << c.what;
    EXPECT_EQ(printed, c.printed) << c.what;
    // ModelPtr stays one above the next free index: 7 while index 6 is free, 8 once it is taken.
    EXPECT_EQ(ModelData.ModelPtr, c.result > 0 ? 8 : 7) << c.what;
  }
}

TEST_F(B3d, TooLargeMeshesAreRefused) {
  const Bytes tooManyVertices = B3dMesh(Bytes().Add(B3dVrts(0, 0, 0, Line(10000))).Add(B3dTris(0, {{0, 1, 2}})));
  std::vector<std::array<int, 3>> many(10001, {0, 1, 2});
  const Bytes tooManyTriangles = B3dMesh(Bytes().Add(B3dVrts(0, 0, 0, Line(3))).Add(B3dTris(0, many)));
  many.pop_back();
  const Bytes mostTriangles = B3dMesh(Bytes().Add(B3dVrts(0, 0, 0, Line(3))).Add(B3dTris(0, many)));
  const Bytes cornerBeyond = B3dMesh(Bytes().Add(B3dVrts(0, 0, 0, Line(3))).Add(B3dTris(0, {{0, 1, 3}})));
  const Bytes negativeCorner = B3dMesh(Bytes().Add(B3dVrts(0, 0, 0, Line(3))).Add(B3dTris(0, {{0, -1, 2}})));
  // With the triangles first there are no vertices yet for corners 0 to 2 to name, so the mesh is
  // refused although the same chunks in the other order load.
  const Bytes trianglesFirst = B3dMesh(Bytes().Add(B3dTris(0, {{0, 1, 2}})).Add(B3dVrts(0, 0, 0, Line(3))));
  struct Case {
    const char* what;
    Bytes file;
    int result;  // -1, or the index of the last model built
    int built;
    bool refused = true;  // "Model too large" printed
  } cases[] = {
      {"10000 vertices", B3dFile(1, tooManyVertices), -1, 0},
      {"10001 triangles", B3dFile(1, tooManyTriangles), -1, 0},
      {"10000 triangles", B3dFile(1, mostTriangles), 6, 1, false},
      {"corner beyond the vertices", B3dFile(1, cornerBeyond), -1, 0},
      {"negative corner", B3dFile(1, negativeCorner), -1, 0},
      {"triangles before vertices", B3dFile(1, trianglesFirst), -1, 0},
      // A node passes up only a positive result, a mesh whatever its level gave.
      {"too large in a node, then a mesh",
       B3dFile(1, Bytes().Add(B3dNode("a", tooManyVertices)).Add(B3dNode("b", kSmallMesh))), 6, 1},
      {"a mesh, then too large in a node",
       B3dFile(1, Bytes().Add(B3dNode("b", kSmallMesh)).Add(B3dNode("a", tooManyVertices))), 6, 1},
      {"a mesh, then too large", B3dFile(1, Bytes().Add(B3dNode("b", kSmallMesh)).Add(tooManyVertices)),
       -1, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    std::string printed;
    EXPECT_EQ(Read(c.file, &printed), c.result) << c.what;
    // Checked apart from the result, as -1 does not mean an unchanged store: in the last row model
    // 6 was built before the refusal.
    EXPECT_EQ(ModelData.ModelPtr, 7 + c.built) << c.what;
    EXPECT_EQ(printed.find("Model too large\n") != std::string::npos, c.refused) << c.what;
    EXPECT_EQ(StoreProblems(6), "") << c.what;
  }
}

TEST_F(B3d, TriangleSetsTakeTheVerticesTheyName) {
  // The second set reuses vertex 0 and skips 3; the third has no triangles.
  const Bytes mesh = B3dMesh(Bytes()
                                 .Add(B3dVrts(0, 0, 0, Line(6)))
                                 .Add(B3dTris(0, {{0, 1, 2}}))
                                 .Add(B3dTris(0, {{0, 4, 5}}))
                                 .Add(B3dTris(0, {})));
  ASSERT_EQ(Read(B3dFile(1, mesh)), 7);
  // 9 means index 8 is the next free one, so the set without triangles made no model.
  EXPECT_EQ(ModelData.ModelPtr, 9);
  // The model takes the whole run from the lowest vertex named to the highest, 0 to 5, so the
  // unused 1, 2 and 3 are in it too.
  EXPECT_EQ(Vertices(7), 6);
  const TModel& m = *ModelAt(7);
  const TFaceVertex& f = FaceVerts[m.FaceStart];
  // Each corner lands on the vertex it names: x = -0.01 x number.
  EXPECT_FLOAT_EQ(Vertexes[f.v1].x, 0.0f);
  // The last two corners are swapped, so (0, 4, 5) is stored as (0, 5, 4) and v2 is vertex 5.
  EXPECT_FLOAT_EQ(Vertexes[f.v2].x, -0.05f);
  EXPECT_FLOAT_EQ(Vertexes[f.v3].x, -0.04f);
  EXPECT_EQ(StoreProblems(6), "");
}

TEST_F(B3d, BrokenChunksEndTheirLevel) {
  Bytes negative = B3dChunk("NODE", {});
  // Bytes 4 to 7 hold the size, low byte first; these two turn 0 into 0xff0000f0, which is
  // -16776976 as a signed int.
  negative.data[4] = 0xf0;
  negative.data[7] = 0xff;  // a negative size
  Bytes pastParent = B3dNode("a", kSmallMesh);
  // The node's content is 134 bytes, 42 for name and transform and 92 for the mesh, so adding 1 to
  // the low byte cannot carry.
  pastParent.data[4] += 1;  // one byte beyond the file
  Bytes noZero = B3dChunk("NODE", Bytes().Text("name without its end"));
  // 120 nodes, one inside the other, with a mesh at the bottom.
  Bytes deep = kSmallMesh;
  for (int k = 0; k < 120; k++) deep = B3dNode("n", deep);
  Bytes shallow = kSmallMesh;
  for (int k = 0; k < 90; k++) shallow = B3dNode("n", shallow);
  // The first row has a good mesh after the broken chunk: were it read, the result would be 7, so
  // 6 shows that the level ended there.
  struct Case {
    const char* what;
    Bytes file;
    int result;
  } cases[] = {
      {"negative size", B3dFile(1, Bytes().Add(B3dNode("a", kSmallMesh)).Add(negative).Add(kSmallMesh)), 6},
      {"size past the parent", B3dFile(1, Bytes().Add(B3dNode("a", kSmallMesh)).Add(pastParent)), 6},
      {"string without its zero byte", B3dFile(1, Bytes().Add(noZero).Add(B3dNode("a", kSmallMesh))), 6},
      {"nested past the stack", B3dFile(1, deep), 0},
      {"nested 90 deep", B3dFile(1, shallow), 6},
      {"file cut inside a chunk", B3dFile(1, kSmallMesh), 0},
  };
  // Row 5 is the cut file, found by position, so a row added above it would shift the cut to
  // another file. The sizes still promise the three missing bytes.
  cases[5].file.data.resize(cases[5].file.data.size() - 3);
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(Read(c.file), c.result) << c.what;
    EXPECT_EQ(StoreProblems(6), "") << c.what;
  }
}

}  // namespace
