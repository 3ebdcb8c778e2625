// The OBJ reader and its tokeniser.
#include <gtest/gtest.h>

#include "source/models/models.h"
#include "tests/models/foreign_files.h"
#include "tests/models/model_files.h"
#include "tests/models/store_check.h"

namespace {

// Hands OBJ text to the reader as if it were a file and returns the index of the model built, or 0
// when the text has no face. The tests go from the tokeniser, through single statements, to whole
// meshes, and compare the stored corners, colours and scaled positions with the text.
struct Obj : ModelStoreTest {
  static int Read(const std::string& text, const std::string& path = "shapes/part.obj") {
    // The length is passed along with the pointer, so a zero byte inside the text reaches the
    // reader instead of ending the input.
    TReadStream in(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return ModelData.ReadOBJModel(in, path);
  }
};

// The field is returned and the remainder is left in out. A separator counts from the second
// character up to the last but one; the first character separates only if no such place exists. So
// " 1 2" gives " 1" and "2", while " v" gives an empty field and "v".
TEST(GetCommand, SplitsAtTheFirstSeparatorAfterAField) {
  struct Case {
    const char* text;
    const char* separator;
    const char* field;
    const char* rest;
  } cases[] = {
      {"v 1 2 3", " ", "v", "1 2 3"},
      {"v  1", " ", "v", " 1"},   // runs are not merged
      {" 1 2", " ", " 1", "2"},    // a leading separator stays in the field
      {"  a", " ", " ", "a"},
      {" v", " ", "", "v"},        // the only separator is the first character
      {"abc", " ", "abc", ""},
      {"abc ", " ", "abc ", ""},   // the last character never separates
      {"", " ", "", ""},
      {"1/2/3", "/", "1", "2/3"},
      {"1//3", "/", "1", "/3"},
      {"/3", "/", "", "3"},
      {"v\t1 2", " ", "v\t1", "2"},  // a tab is no separator
  };
  // One object serves all cases, so an expected empty rest also shows that the remainder of the
  // call before is gone.
  TmodelData md;
  for (const Case& c : cases) {
    EXPECT_EQ(md.GetCommand(c.text, c.separator), c.field) << '"' << c.text << '"';
    EXPECT_EQ(md.out, c.rest) << '"' << c.text << '"';
  }
}

TEST_F(Obj, Statements) {
  // A side of 20 becomes 1 in the store, because positions are scaled by 0.05.
  const std::string quad = "v 0 0 0\nv 20 0 0\nv 20 20 0\nv 0 20 0\n";
  const std::string eight = quad + "v 0 0 20\nv 20 0 20\nv 20 20 20\nv 0 20 20\n";
  enum { L, D };  // light and dark grey
  struct Case {
    const char* what;
    std::string text;
    // A face is cut into a fan around its first corner with the other two corners swapped: 1 2 3 4
    // gives (1, 3, 2) and (1, 4, 3). Light and dark alternate by place in the fan, and a triangle
    // left out keeps its turn, so the one after it does not change colour. At most four triangles
    // come from one face.
    std::vector<std::array<int, 4>> triangles;  // 1-based corners in the model, colour
    // Vertices that follow the last face are not counted in the range.
    int vertices;                               // in the model's range
    // In the units of the text; the comparison below applies the scale.
    std::array<float, 3> first;                 // the first vertex
  } cases[] = {
      {"quad", quad + "f 1 2 3 4\n", {{1, 3, 2, L}, {1, 4, 3, D}}, 4, {0, 0, 0}},
      {"eight corners", eight + "f 1 2 3 4 5 6 7 8\n",
       {{1, 3, 2, L}, {1, 4, 3, D}, {1, 5, 4, L}, {1, 6, 5, D}}, 8, {0, 0, 0}},
      {"texture and normal numbers", quad + "f 1/4/1 2/3/1 3//1\n", {{1, 3, 2, L}}, 4, {0, 0, 0}},
      {"scaled by 0.05", "v 20 40 -60\nv 1e2 -.5e1 +3.5\nf 1 2 1\n", {{1, 1, 2, L}}, 2, {20, 40, -60}},
      {"upper case", "V 20 0 0\nV 0 0 0\nV 0 0 0\nF 1 2 3\n", {{1, 3, 2, L}}, 3, {20, 0, 0}},
      {"a blank before the keyword", " v 9 9 9\n" + quad + " f 1 2 3\nf 1 2 3\n", {{1, 3, 2, L}}, 4,
       {0, 0, 0}},
      {"tab after the keyword", "v\t9 9 9\n" + quad + "f\t1 2 3\nf 1 2 3\n", {{1, 3, 2, L}}, 4,
       {0, 0, 0}},
      {"numbers between tabs", "v 20\t40\t60\n" + quad + "f 1 2 3\n", {{1, 3, 2, L}}, 5, {20, 0, 0}},
      {"missing numbers", "v 20\nv\nv 1 2 3\nf 1 2 3\n", {{1, 3, 2, L}}, 3, {20, 0, 0}},
      {"vertex after the last face", quad + "f 1 2 3\nv 5 5 5\n", {{1, 3, 2, L}}, 4, {0, 0, 0}},
      {"CR LF and a CR inside a line", "v 2\r0 0 0\r\nv 0 0 0\r\nv 0 0 0\r\nf 1 2 3\r\n",
       {{1, 3, 2, L}}, 3, {20, 0, 0}},
      {"a zero byte ends a line", std::string("v 20 0 0\0 junk\nv 0 0 0\nv 0 0 0\nf 1 2 3\n", 39),
       {{1, 3, 2, L}}, 3, {20, 0, 0}},
      // Corners that name no vertex read so far leave their triangle out;
      // the rest of the fan stays.
      {"corner 0", quad + "f 0 1 2 3\n", {}, 4, {0, 0, 0}},
      {"negative corner", quad + "v 0 0 0\nf 1 2 -1 4 5\n", {{1, 5, 4, L}}, 5, {0, 0, 0}},
      {"corner beyond the vertices read", "v 0 0 0\nv 0 0 0\nv 0 0 0\nf 1 4 2 3\nv 0 0 0\n",
       {{1, 3, 2, D}}, 3, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    // Has to come after SetUp, which empties the palette. The reader asks for the same colours and
    // gets these same entries, since a colour is stored once.
    const int light = AddColor(200, 200, 200, 255), dark = AddColor(180, 180, 180, 255);
    ASSERT_EQ(Read(c.text), 6) << c.what;
    const TModel& m = *ModelAt(6);
    EXPECT_EQ(m.name, "part.obj");
    EXPECT_EQ(m.VertexEnd - m.VertexStart + 1, c.vertices) << c.what;
    EXPECT_FLOAT_EQ(Vertexes[m.VertexStart].x, c.first[0] * 0.05f) << c.what;
    EXPECT_FLOAT_EQ(Vertexes[m.VertexStart].y, c.first[1] * 0.05f) << c.what;
    EXPECT_FLOAT_EQ(Vertexes[m.VertexStart].z, c.first[2] * 0.05f) << c.what;
    // A model whose triangles were all left out has FaceEnd one below FaceStart, which gives 0
    // here. The loop below relies on this count.
    ASSERT_EQ(m.FaceEnd - m.FaceStart + 1, int(c.triangles.size())) << c.what;
    for (size_t t = 0; t < c.triangles.size(); t++) {
      const TFaceVertex& f = FaceVerts[m.FaceStart + int(t)];
      const auto& want = c.triangles[t];
      EXPECT_EQ(f.v1 - m.VertexStart + 1, want[0]) << c.what << " triangle " << t;
      EXPECT_EQ(f.v2 - m.VertexStart + 1, want[1]) << c.what << " triangle " << t;
      EXPECT_EQ(f.v3 - m.VertexStart + 1, want[2]) << c.what << " triangle " << t;
      const int colour = want[3] == L ? light : dark;
      const TFaceColor& fc = FaceCols[m.FaceStart + int(t)];
      EXPECT_TRUE(fc.col1 == colour && fc.col2 == colour && fc.col3 == colour) << c.what;
    }
    EXPECT_EQ(StoreProblems(6), "") << c.what;
  }
}

// A read that builds nothing must not use up an index: the next good file lands at 6, and after an
// empty text the following one lands at 7.
TEST_F(Obj, AFileWithoutFacesBuildsNothing) {
  ASSERT_EQ(Read("v 1 2 3\nv 4 5 6\n# no faces\n"), 0);
  EXPECT_EQ(ModelAt(6), nullptr);
  EXPECT_EQ(StoreProblems(6), "");
  EXPECT_EQ(Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), 6);
  EXPECT_EQ(Read(""), 0);
  EXPECT_EQ(Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), 7);
}

TEST_F(Obj, MeshesOfKnownShape) {
  const ObjMesh meshes[] = {ObjBox(10, 20, 30), ObjSphere(40, 6, 5, {5, -3, 2})};
  // The store is not reset between the loads, so two meshes, three corner styles and two line
  // endings fill the indices 6 to 17.
  int expected = 6;
  for (const ObjMesh& mesh : meshes) {
    for (ObjCorners corners : {ObjCorners::Full, ObjCorners::NoTexture, ObjCorners::Bare}) {
      for (bool crlf : {false, true}) {
        const int m = Read(ObjText(mesh, corners, crlf));
        ASSERT_EQ(m, expected++);
        const TModel& model = *ModelAt(m);
        EXPECT_EQ(model.FaceEnd - model.FaceStart + 1, mesh.Triangles());
        // The bounds start inside out, so the first corner sets both ends. Vertices are reached
        // through the faces, which makes a wrong corner number show up as wrong bounds.
        std::array<float, 3> lo = {1e9f, 1e9f, 1e9f}, hi = {-1e9f, -1e9f, -1e9f};
        for (int f = model.FaceStart; f <= model.FaceEnd; f++) {
          for (int v : {FaceVerts[f].v1, FaceVerts[f].v2, FaceVerts[f].v3}) {
            const float p[3] = {Vertexes[v].x, Vertexes[v].y, Vertexes[v].z};
            for (int k = 0; k < 3; k++) {
              lo[size_t(k)] = std::min(lo[size_t(k)], p[k]);
              hi[size_t(k)] = std::max(hi[size_t(k)], p[k]);
            }
          }
        }
        // The mesh gives its bounds in file units, hence the factor; the tolerance absorbs float
        // rounding.
        for (int k = 0; k < 3; k++) {
          EXPECT_NEAR(lo[size_t(k)], mesh.Min()[size_t(k)] * 0.05f, 1e-5);
          EXPECT_NEAR(hi[size_t(k)], mesh.Max()[size_t(k)] * 0.05f, 1e-5);
        }
      }
    }
  }
  // Fixed counts keep the comparison in the loop from agreeing on a wrong number. The sphere has
  // 36 + 8 = 44 triangles.
  EXPECT_EQ(meshes[0].Triangles(), 13);
  EXPECT_EQ(meshes[1].Triangles(), 6 * 3 * 2 + 2 * 4);
  EXPECT_EQ(StoreProblems(6), "");
}

}  // namespace
