// The simple mesh reader.
#include <gtest/gtest.h>

#include "source/models/models.h"
#include "tests/models/foreign_files.h"
#include "tests/models/model_files.h"
#include "tests/models/store_check.h"

namespace {

// Feeds a mesh file from memory through the reader and hands back its result and its printed text.
// The tests then look at the store itself: one model per surface from index 6 on, the vertices,
// the faces with their colours, and what remains after a broken file.
struct My3d : ModelStoreTest {
  static int Read(const Bytes& b, std::string* printed = nullptr) {
    // The stream reads from b, which has to stay alive until the read is over.
    TReadStream in(b.data);
    ::testing::internal::CaptureStdout();
    // The last part of this path becomes the name of each model read.
    const int result = ModelData.ReadMy3dModel(in, "meshes/pair.my3d");
    const std::string out = ::testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    return result;
  }
};

// Positions are stored at a tenth, so 10, 20, 30 become 1, 2, 3. Colour parts lose their fraction:
// 255.9 gives 255 and 0.5 gives 0.
const Bytes kTriangle = My3dSurface({{10, 20, 30, 255.9f, 0.5f, 128.0f}, {0, 0, 0, 1, 2, 3},
                                     {0, 10, 0, 1, 2, 3}},
                                    {{0, 1, 2}});

TEST_F(My3d, OneModelPerSurface) {
  const Bytes second = My3dSurface({{0, 0, 0, 9, 9, 9}, {10, 0, 0, 8, 8, 8}, {0, 10, 0, 7, 7, 7},
                                    {10, 10, 0, 6, 6, 6}},
                                   {{0, 1, 2}, {1, 3, 2}});
  std::string printed;
  // The result is the index of the last surface's model, here 7 after 6.
  ASSERT_EQ(Read(My3dFile({kTriangle, second}), &printed), 7);
  EXPECT_EQ(printed, "surfaces=2\n vertexes=3\ntriangles=1\n vertexes=4\ntriangles=2\n");
  EXPECT_EQ(ModelAt(6)->name, "pair.my3d");
  EXPECT_EQ(ModelAt(7)->name, "pair.my3d");

  const TModel& a = *ModelAt(6);
  EXPECT_FLOAT_EQ(Vertexes[a.VertexStart].x, 1.0f);
  EXPECT_FLOAT_EQ(Vertexes[a.VertexStart].y, 2.0f);
  EXPECT_FLOAT_EQ(Vertexes[a.VertexStart].z, 3.0f);
  // Corners (a, c, b), each in its own vertex's colour.
  const TFaceVertex& f = FaceVerts[a.FaceStart];
  EXPECT_EQ(f.v1 - a.VertexStart, 0);
  EXPECT_EQ(f.v2 - a.VertexStart, 2);
  EXPECT_EQ(f.v3 - a.VertexStart, 1);
  EXPECT_EQ(FaceCols[a.FaceStart].col1, AddColor(255, 0, 128, 255));
  EXPECT_EQ(FaceCols[a.FaceStart].col2, AddColor(1, 2, 3, 255));
  const TModel& b = *ModelAt(7);
  // The last face {1, 3, 2} is stored as 1, 2, 3, so its second corner is vertex 2 and its first
  // colour is that of vertex 1.
  EXPECT_EQ(FaceVerts[b.FaceEnd].v2 - b.VertexStart, 2);
  EXPECT_EQ(FaceCols[b.FaceEnd].col1, AddColor(8, 8, 8, 255));
  EXPECT_EQ(StoreProblems(6), "");
}

TEST_F(My3d, ManyVerticesKeepTheirColours) {
  std::vector<My3dVertex> vertices;
  // Seven colours repeat over the vertices: vertex 1499 has red 1, vertices 1200 and 3 have red 3.
  for (int i = 0; i < 1500; i++) vertices.push_back({float(i), 0, 0, float(i % 7), 0, 0});
  ASSERT_EQ(Read(My3dFile({My3dSurface(vertices, {{1499, 1200, 3}})})), 6);
  const TModel& m = *ModelAt(6);
  EXPECT_EQ(FaceCols[m.FaceStart].col1, AddColor(1499 % 7, 0, 0, 255));
  EXPECT_EQ(FaceCols[m.FaceStart].col2, AddColor(3, 0, 0, 255));
  EXPECT_EQ(FaceCols[m.FaceStart].col3, AddColor(1200 % 7, 0, 0, 255));
}

TEST_F(My3d, BrokenFiles) {
  Bytes cut = My3dFile({kTriangle, kTriangle});
  // Five bytes less end the file inside the second surface and leave the first one whole.
  cut.data.resize(cut.data.size() - 5);
  Bytes hugeCount = My3dFile({kTriangle});
  hugeCount.data[4] = 0xff;  // 255 vertices where 3 are
  Bytes negative = My3dFile({kTriangle});
  // The appended -1 is read as the vertex count of a second surface, once the surface count in
  // byte 0 says 2.
  negative.Ints({-1});
  negative.data[0] = 2;
  struct Case {
    const char* what;
    Bytes file;
    // Follows the last surface tried, so it can be 0 although models were stored, as in "no
    // triangles last".
    int result;
    int models;  // left in the store from index 6
  } cases[] = {
      {"ends inside the second surface", cut, 6, 1},
      {"vertex count beyond the file", hugeCount, 0, 0},
      {"negative vertex count", negative, 6, 1},
      {"surface count beyond the file", My3dFile({kTriangle}), 6, 1},
      {"no surface", My3dFile({}), 0, 0},
      {"no triangles last", My3dFile({kTriangle, My3dSurface({{0, 0, 0, 1, 1, 1}}, {})}), 0, 2},
      {"empty file", Bytes(), 0, 0},
      {"corner outside the surface",
       My3dFile({My3dSurface({{0, 0, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 1}, {0, 1, 0, 1, 1, 1}},
                             {{0, 1, 3}, {0, -1, 2}, {2, 1, 0}})}),
       6, 1},
  };
  // Raises the surface count from 1 to 100 while the file still holds one surface.
  cases[3].file.data[0] = 100;
  for (const Case& c : cases) {
    // Puts the store back to its start, so that every case counts from index 6.
    SetUp();
    EXPECT_EQ(Read(c.file), c.result) << c.what;
    EXPECT_EQ(ModelData.ModelPtr, 7 + c.models) << c.what;
    EXPECT_EQ(StoreProblems(6), "") << c.what;
  }
  // The corner outside the surface (the last case) left two of the three
  // triangles out.
  EXPECT_EQ(ModelAt(6)->FaceEnd, ModelAt(6)->FaceStart);
}

}  // namespace
