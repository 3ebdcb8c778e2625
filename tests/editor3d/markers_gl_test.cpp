// Selection markers by pick mode and weight, and the voxel snap box.
#include <algorithm>

#include "objects_fixture.h"
#include "source/editor/modelgl_markers.h"

namespace {

using Markers = ObjectsGL;

std::vector<TPrimitive> Select(int model, float scale = 1) {
  return Capture([&] { DrawGLModelSelect(model, scale, 1); });
}

void ExpectColour(const TCorner& c, float r, float g) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST_F(Markers, WhatEachPickModeShows) {
  const int tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const TModel& m = *Models[size_t(tri)];
  TFaceVertex& flags = FaceSelect[m.FaceStart];
  Vertexes[m.VertexStart].sel = 1;
  Vertexes[m.VertexStart + 1].sel = 1;
  flags.v3 = 1;  // the third corner marked by its face alone
  // Three crosses of four lines; the edge between the two selected
  // vertices; the outline once all three face flags are set.
  struct Case {
    int pick;
    bool allFlags;
    size_t lines;
  } cases[] = {{0, false, 12}, {1, false, 13}, {2, false, 12}, {2, true, 15},
               {3, false, 1},  {3, true, 1},   {4, true, 0}};
  for (const Case& c : cases) {
    CurrentPick = c.pick;
    flags.v1 = flags.v2 = c.allFlags ? 1 : 0;
    EXPECT_EQ(Select(tri).size(), c.lines) << c.pick << " " << c.allFlags;
  }
  CurrentPick = 0;
}

TEST_F(Markers, CrossShrinksWithScale) {
  const int tri = Triangle({0.01f, 0.02f, 0.03f}, {0.02f, 0.02f, 0.03f}, {0.01f, 0.03f, 0.03f});
  Vertexes[Models[size_t(tri)]->VertexStart].sel = 1;
  glScalef(100, 100, 100);  // a marker too small to read back otherwise
  for (float scale : {1.0f, 2.0f, 0.0f}) {  // 0 counts as 1
    SCOPED_TRACE(scale);
    const auto lines = Select(tri, scale);
    ASSERT_EQ(lines.size(), 4u);
    const float h = 0.005f / (scale == 0 ? 1 : scale) * 100;
    // The first diagonal runs from (-h, -h, -h) to (+h, +h, +h) about the vertex.
    ExpectAt(lines[0].c[0], 1 - h, 2 - h, -3 - h);
    ExpectAt(lines[0].c[1], 1 + h, 2 + h, -3 + h);
    for (const TPrimitive& l : lines) ExpectColour(l.c[0], 1, 1);
  }
}

TEST_F(Markers, WeightRamp) {
  const int a = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const int first = Models[size_t(a)]->VertexStart;
  struct Case {
    float weight;
    float r, g;
  } cases[] = {{0.25f, 0.5f, 0}, {0.5f, 1, 0}, {0.75f, 1, 0.5f}, {1, 1, 1}};
  for (const Case& c : cases) {
    Vertexes[first].weight = c.weight;  // weighted, neither selected nor flagged
    const auto lines = Select(a);
    ASSERT_EQ(lines.size(), 4u) << c.weight;
    ExpectColour(lines[0].c[0], c.r, c.g);
  }
  // The ramp colour holds for the rest of the face: a selected corner after
  // a weighted one shares it; the next face starts yellow again.
  const int b = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Vertexes[first].weight = 0.25f;
  Vertexes[first + 1].sel = 1;
  Vertexes[Models[size_t(b)]->VertexStart].sel = 1;
  Models[size_t(a)]->FaceEnd = Models[size_t(b)]->FaceStart;  // one range over both faces
  const auto lines = Select(a);
  ASSERT_EQ(lines.size(), 12u);
  ExpectColour(lines[4].c[0], 0.5f, 0);
  ExpectColour(lines[8].c[0], 1, 1);
}

TEST_F(Markers, EmptyRangeAndMissingModel) {
  const int empty = MakeModel(MODEL_MESH, {{0, 0, 0}}, {});
  glColor4f(0, 0, 1, 1);
  EXPECT_TRUE(Select(empty).empty());
  EXPECT_EQ(CurrentColor().x, 1.0f);  // the selection colour is left behind
  glColor4f(0, 0, 1, 1);
  for (int model : {-1, 5000}) {
    EXPECT_TRUE(Select(model).empty());
    EXPECT_EQ(CurrentColor().z, 1.0f);  // no GL call
  }
}

TEST_F(Markers, SnapBoxSpansItsCells) {
  struct Case {
    int x, x1, y, y1, z, z1;
    float lo[3], hi[3];
  } cases[] = {
      {-1, -1, -1, -1, -1, -1, {-0.1f, -0.1f, 0}, {0, 0, 0.1f}},   // one cell
      {2, 5, 5, 2, 2, 5, {0.2f, 0.3f, -0.6f}, {0.5f, 0.6f, -0.2f}},
      {5, 2, 2, 5, 5, 2, {0.5f, 0.2f, -0.6f}, {0.6f, 0.3f, -0.5f}},  // corners swapped
  };
  glScalef(10, 10, 10);
  for (const Case& c : cases) {
    gSnapX = c.x, gSnapX1 = c.x1, gSnapY = c.y, gSnapY1 = c.y1, gSnapZ = c.z, gSnapZ1 = c.z1;
    const auto lines = Capture([] { DrawGLVoxelWire(); });
    ASSERT_EQ(lines.size(), 12u);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const TPrimitive& l : lines) {
      for (int k = 0; k < 2; k++) {
        const float p[3] = {l.c[k].x / 10, l.c[k].y / 10, l.c[k].z / 10};
        for (int i = 0; i < 3; i++) {
          lo[i] = std::min(lo[i], p[i]);
          hi[i] = std::max(hi[i], p[i]);
        }
      }
      EXPECT_FLOAT_EQ(l.c[0].a, 0.5f);
    }
    for (int i = 0; i < 3; i++) {
      EXPECT_NEAR(lo[i], c.lo[i], 1e-4) << c.x << " axis " << i;
      EXPECT_NEAR(hi[i], c.hi[i], 1e-4) << c.x << " axis " << i;
    }
  }
}

}  // namespace
