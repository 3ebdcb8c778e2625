// The editor views' rules that need no GL: the zoom rule, the grid spacing,
// the wind and light sources and the drawing settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editorops/editor_fixture.h"
#include "source/editor/modelgl_views.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"

namespace {

// Checks the number rules behind the editor views by calling them directly, with no canvas. The
// zoom and grid tests run tables of inputs through pure functions. The source tests build small
// wind and light models in the editor store, ask which one counts, and read the wind back from the
// GLWind globals, which SetEditWind and SetWind both write. Since those globals and the drawing
// settings outlive a test, the fixture and the last test put values back when they finish.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The clamp to 0.1..16 comes before the scaling: 20 in view type 0 is first held to 16, then times
// 0.2 gives 3.2. Scaling first would give 4. NaN, zero and negative zooms end at 0.1, and the view
// types tried outside 0..2 act as type 2, unscaled.
TEST(EditZoom, ClampsThenScalesByViewType) {
  struct Case {
    float zoom;
    int viewType;
    float want;
    int camType;
  } cases[] = {
      {0.0f, 2, 0.1f, 2},   {-3.0f, 2, 0.1f, 2}, {kNaN, 2, 0.1f, 2},    {0.05f, 2, 0.1f, 2},
      {0.1f, 2, 0.1f, 2},   {100.0f, 2, 16, 2},  {16.0f, 0, 3.2f, 0},   {20.0f, 0, 3.2f, 0},
      {1.0f, 1, 0.2f, 1},   {2.0f, 5, 2.0f, 2},  {2.0f, -1, 2.0f, 2},   {2.0f, 3, 2.0f, 2},
  };
  for (const Case& c : cases) {
    const TEditZoom z = EditZoom(c.zoom, c.viewType);
    EXPECT_FLOAT_EQ(z.zoom, c.want) << c.zoom << " in view type " << c.viewType;
    EXPECT_EQ(z.camType, c.camType) << c.zoom << " in view type " << c.viewType;
  }
  // The gizmo scale of the largest zoom in view type 0.
  EXPECT_FLOAT_EQ(5.0f / EditZoom(16, 0).zoom, 5.0f / 3.2f);
}

// Each limit belongs to the band below it: 0.005 still gives divisor 0.01, while 0.0051 gives 0.1.
// NaN and negative zooms land in the lowest band.
TEST(GridSpacing, PowerOfTenByZoom) {
  struct Case {
    float zoom, divisor, half;
  } cases[] = {
      {0.0005f, 0.01f, 1000}, {0.005f, 0.01f, 1000}, {0.0051f, 0.1f, 100}, {0.05f, 0.1f, 100},
      {0.06f, 1, 10},         {0.5f, 1, 10},         {0.5001f, 10, 1},     {16, 10, 1},
      {kNaN, 0.01f, 1000},    {-1, 0.01f, 1000},
  };
  for (const Case& c : cases) {
    const TGridSpacing s = GridSpacing(c.zoom);
    EXPECT_FLOAT_EQ(s.divisor, c.divisor) << c.zoom;
    EXPECT_FLOAT_EQ(s.half, c.half) << c.zoom;
    // The outer lines lie on the square's edge.
    EXPECT_FLOAT_EQ(10.0f / s.divisor, s.half) << c.zoom;
  }
}

class Sources : public EditorStore {
 protected:
  void SetUp() override {
    EditorStore::SetUp();
    power = GLWindPower;
  }
  void TearDown() override {
    // The power is a global that the tests overwrite, so the value saved in SetUp goes back, and
    // the wind vector and angles are cleared after it.
    GLWindPower = power;
    SetWind(0, 0, 0);
    EditorStore::TearDown();
  }
  int Wind(std::array<float, 3> a, std::array<float, 3> b) {
    const int m = BuildMesh({a, b}, {}, MODEL_WIND);
    // Set by hand because a source that is not shown is passed over unless it is the selected
    // model.
    Models[size_t(m)]->Visible = 1;
    return m;
  }
  int Light(std::array<float, 3> a, std::array<float, 3> b, int colour) {
    // The third vertex is there to make a face, without which a light does not count.
    const int m = BuildMesh({a, b, {0, 1, 0}}, {{0, 1, 2}}, MODEL_LIGHT, colour);
    Models[size_t(m)]->Visible = 1;
    return m;
  }
  float power = 0;
};

TEST_F(Sources, WindWithoutModelBlowsAlongZAtItsPower) {
  GLWindPower = 2;
  GLWindX = GLWindDir = GLWindUp = 7;  // every call rewrites them
  EXPECT_EQ(SetEditWind(-1).model, -1);
  EXPECT_FLOAT_EQ(GLWindZ, 2);
  EXPECT_FLOAT_EQ(GLWindX, 0);
  EXPECT_FLOAT_EQ(GLWindY, 0);
  EXPECT_FLOAT_EQ(GLWindDir, 0);
  EXPECT_FLOAT_EQ(GLWindUp, 0);
}

TEST_F(Sources, WindModelBlowsFromTailToHead) {
  GLWindPower = 1;
  const int m = Wind({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(SetEditWind(-1).model, m);
  EXPECT_FLOAT_EQ(GLWindX, 1);
  EXPECT_FLOAT_EQ(GLWindY, 0);
  EXPECT_FLOAT_EQ(GLWindZ, 0);
  EXPECT_FLOAT_EQ(GLWindDir, 90);
  EXPECT_FLOAT_EQ(GLWindUp, 0);
}

TEST_F(Sources, WindModelAnglesTurnBackThroughSetWind) {
  // A wind towards model z -1 (GL +z) rising at 45 degrees: SetWind with the
  // angles the view derived gives the vector the view derived.
  GLWindPower = 3;
  // The step from tail to head is (0, 0.707, -0.707). Model z is negated for GL, so the wind has
  // equal parts up and along +z: direction 0, rise 45.
  Wind({1, 1, 1}, {1, 1 + std::sqrt(0.5f), 1 - std::sqrt(0.5f)});
  SetEditWind(-1);
  // Copied now, because the SetWind call below overwrites the same globals.
  const float x = GLWindX, y = GLWindY, z = GLWindZ;
  EXPECT_NEAR(GLWindDir, 0, 1e-4);
  EXPECT_NEAR(GLWindUp, 45, 1e-4);
  SetWind(GLWindDir, GLWindUp, GLWindPower * 1.0f);
  EXPECT_NEAR(GLWindX, x, 1e-5);
  EXPECT_NEAR(GLWindY, y, 1e-5);
  // SetWind keeps the whole power along z; the model's horizontal share is cos 45.
  EXPECT_NEAR(z, GLWindZ * std::sqrt(0.5f), 1e-5);
}

// The hidden and deleted models are built first, so a search that ignored either flag would return
// one of them instead of the third.
TEST_F(Sources, FirstShownUndeletedSourceWins) {
  const int hidden = Wind({0, 0, 0}, {0, 1, 0});
  Models[size_t(hidden)]->Visible = 0;
  const int deleted = Wind({0, 0, 0}, {0, 2, 0});
  Models[size_t(deleted)]->Deleted = 1;
  const int first = Wind({0, 0, 0}, {0, 3, 0});
  Wind({0, 0, 0}, {0, 4, 0});
  EXPECT_EQ(FindEditSource(MODEL_WIND, -1).model, first);
  // A hidden source counts while it is the selected model; a deleted one never.
  EXPECT_EQ(FindEditSource(MODEL_WIND, hidden).model, hidden);
  EXPECT_EQ(FindEditSource(MODEL_WIND, deleted).model, first);
  EXPECT_EQ(FindEditSource(MODEL_LIGHT, -1).model, -1);
}

TEST_F(Sources, SourcesNeedTheirVerticesAndALightItsFace) {
  const int one = BuildMesh({{0, 0, 0}}, {}, MODEL_WIND);
  Models[size_t(one)]->Visible = 1;
  const int faceless = BuildMesh({{0, 0, 0}, {1, 0, 0}}, {}, MODEL_LIGHT);
  Models[size_t(faceless)]->Visible = 1;
  EXPECT_EQ(FindEditSource(MODEL_WIND, -1).model, -1);
  EXPECT_EQ(FindEditSource(MODEL_LIGHT, -1).model, -1);

  const int colour = ModelData.AddColori(255, 128, 0, 255);
  const int light = Light({1, 2, 3}, {4, 5, 6}, colour);
  // The vertices come back in model space: z stays 3 here, with no sign change for GL.
  const TEditSource s = FindEditSource(MODEL_LIGHT, -1);
  EXPECT_EQ(s.model, light);
  EXPECT_FLOAT_EQ(s.a.z, 3);
  EXPECT_FLOAT_EQ(s.b.x, 4);
  EXPECT_FLOAT_EQ(s.colour.r, 1.0f);
  EXPECT_NEAR(s.colour.g, 128 / 255.0f, 1e-6);
  // The built-in models below 5 never count, whatever their type.
  Models[1]->nType = MODEL_LIGHT;
  Models[1]->Visible = 1;
  EXPECT_EQ(FindEditSource(MODEL_LIGHT, -1).model, light);
  Models[1]->nType = MODEL_MESH;
}

TEST(ViewSettings, FontColourLevelOfDetailAndTexelSizes) {
  SetGlFontCol(0.1f, 0.2f, 0.3f, 0.4f);
  // An alpha of -1 keeps the earlier 0.4 while the colours still change. NaN does the same, but
  // -0.5 is stored, so not every negative value means keep.
  SetGlFontCol(0.5f, 0.6f, 0.7f, -1.0f);
  EXPECT_FLOAT_EQ(GLFontRed, 0.5f);
  EXPECT_FLOAT_EQ(GLFontBlue, 0.7f);
  EXPECT_FLOAT_EQ(GLFontAlpha, 0.4f);
  SetGlFontCol(0.5f, 0.6f, 0.7f, kNaN);
  EXPECT_FLOAT_EQ(GLFontAlpha, 0.4f);
  SetGlFontCol(0.5f, 0.6f, 0.7f, -0.5f);
  EXPECT_FLOAT_EQ(GLFontAlpha, -0.5f);
  SetGlFontCol(1, 1, 1, 1);

  SetLOD(4);
  EXPECT_EQ(gLevelOfDetail, 4);
  SetLOD(127);

  InitGLImage(256, 64);
  EXPECT_DOUBLE_EQ(GLwidth1, 1.0 / 256);
  EXPECT_DOUBLE_EQ(GLheight1, 1.0 / 64);
  // The offsets are 100 texels as a share of the size, 0.390625 and 1.5625 here. Both are exact in
  // float, so the comparison as double holds.
  EXPECT_DOUBLE_EQ(GLwidthOffset, double(100.0f / 256.0f));
  EXPECT_DOUBLE_EQ(GLheightOffset, double(100.0f / 64.0f));
}

}  // namespace
