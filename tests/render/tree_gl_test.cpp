// Procedural trees drawn part by part: sizes from age, jitter in a fixed
// order from GLRand, the profile columns, the two-sided twin, and the tree
// branch of the composite draw.
#include <cmath>

#include "gl_fixture.h"
#include "platform/system/runtime.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_tree.h"
#include "source/render/mrand.h"

namespace {

// Draws parts made of a single triangle, so that the captured corners can be checked by hand
// arithmetic. A test builds a tree, fixes the jitter table and then draws inside Capture. The
// table and its cursor are shared by the draws and each draw moves the cursor, so a jitter helper
// runs again before each measured draw.
struct TreeDraw : RenderGL {
  int white = 0;
  void SetUp() override {
    RenderGL::SetUp();
    white = TestColor(255, 255, 255);
  }
  // Every jitter 0.
  static void FlatJitter() {
    GLRand->num.fill(0.5f);
    GLRand->pos = 0;
  }
  // Entry i holds i / 1000, so the cursor counts the draws.
  static void CountingJitter() {
    // The cursor equals the number of values taken only while it does not wrap; the largest case
    // here takes 28.
    for (int i = 0; i < TStaticRand::kSize; i++) GLRand->num[size_t(i)] = i / 1000.0f;
    GLRand->pos = 0;
  }
  // The face lists its corners as 0, 1, 2, so c[0], c[1] and c[2] of a captured front face are a,
  // b and c.
  int Triangle(TTestVertex a, TTestVertex b, TTestVertex c) {
    return MakeModel(MODEL_MESH, {a, b, c}, {{0, 1, 2, white, white, white}});
  }
  // Sizes are in hundredths and grow with twice the age up to the upper limit: from 10 to 80, age
  // 10 gives 0.2 and age 50 gives 0.8. The count keeps its default, which draws one copy.
  static TTreePart Settings(int from, int to) {
    TTreePart p;
    p.ysizefrom = p.xzsizefrom = from;
    p.ysizeto = p.xzsizeto = to;
    p.ybendstart = 20;
    p.ybendend = 30;
    return p;
  }
};

// Draws one part through the one-sided or the two-sided function and passes on its result, which
// for the trunk is its height scale. The part is handed over directly, so it need not be the
// record stored in the tree.
float Plant(bool twoSided, int tree, float treeScale, int age, int partIndex,
            const TTreePart& part, int partModel, float red = 1) {
  glDisable(GL_CULL_FACE);  // as a fresh frame has it; every part leaves culling on
  auto draw = twoSided ? DrawGLPlantGameInv : DrawGLPlantGame;
  return draw(tree, treeScale, age, partIndex, &part, partModel, red, 1, 1, 1, 0, 0, 0, 0, 1, 0,
              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0,
              0, 0, 0);
}


TEST_F(TreeDraw, TrunkStretchesWithAgeAndBendsByItsCappedHeight) {
  const int tree = MakeTree(50);
  TTreePart& trunk = AddTreePart(tree, 0, -1);
  trunk = Settings(10, 80);
  const int model = Triangle({1, 1, 0.5f}, {0, 2, 0}, {0, 0, 0});
  // Assigning Settings replaced the whole record, so the model is set after it.
  trunk.model = model;
  FlatJitter();
  float height = 0;
  // The treeScale of 9 does not show in the result: the trunk takes its height from its age.
  auto prims = Capture([&] { height = Plant(false, tree, 9, 50, 0, trunk, model); });
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_FLOAT_EQ(height, 0.8f);  // doubled age 100 held at 80 hundredths
  // Width 0.8 x height 0.8 x 0.5; stored z goes out negated.
  EXPECT_NEAR(prims[0].c[0].x, 0.32, 1e-5);
  EXPECT_NEAR(prims[0].c[0].y, 0.8, 1e-5);
  EXPECT_NEAR(prims[0].c[0].z, -0.16, 1e-5);

  trunk.xbend = 10;  // 5 degrees per unit of height at age 50
  FlatJitter();
  prims = Capture([&] { Plant(false, tree, 9, 50, 0, trunk, model); });
  // At height 1 the lever is 1, so the corner (0.32, 0.8) turns by 5 degrees to about (0.249,
  // 0.825).
  EXPECT_NEAR(prims[0].c[0].x, 0.32 * CosDeg(5) - 0.8 * SinDeg(5), 1e-5);
  EXPECT_NEAR(prims[0].c[0].y, 0.8 * CosDeg(5) + 0.32 * SinDeg(5), 1e-5);
  // The vertex at height 2 bends with the lever 1.5.
  EXPECT_NEAR(prims[0].c[1].x, -1.6 * SinDeg(7.5), 1e-5);
  EXPECT_NEAR(prims[0].c[1].y, 1.6 * CosDeg(7.5), 1e-5);
}

// The jitter cursor is shared, so one value more or less in a part would shift the jitter of
// whatever is drawn after it. A count is a fixed share plus a share per copy: two twisted branches
// take 6 + 2 x 11 = 28. At age 0 the trunk takes no values for its turns, and an unknown part
// still takes 3.
TEST_F(TreeDraw, TakesAFixedNumberOfJitterValues) {
  struct Case {
    const char* name;
    int partIndex, count, age, twist, xbend, zbend, trunkBend;
    int draws;
  } cases[] = {
      {"trunk at age 0", 0, 1, 0, 5, 5, 5, 0, 8},
      {"trunk with all three turns", 0, 1, 50, 5, 5, 5, 0, 8 + 3 * 3},
      {"trunk with one turn", 0, 1, 50, 0, 0, 5, 0, 8 + 3},
      {"no such part", 4, 3, 50, 5, 5, 5, 5, 3},
      {"negative part", -1, 3, 50, 5, 5, 5, 5, 3},
      {"branches, none", 1, 0, 50, 5, 5, 5, 5, 6},
      {"layers, none", 2, 0, 50, 5, 5, 5, 5, 6},
      {"branches", 1, 2, 50, 0, 5, 5, 5, 6 + 2 * (3 + 1 + 3 * 2)},
      {"twisted branches", 1, 2, 50, 5, 5, 5, 5, 6 + 2 * (3 + 1 + 3 * 2 + 1)},
      {"layers", 3, 2, 50, 0, 5, 5, 0, 6 + 2 * (3 + 1 + 3)},
      {"layers on a bent trunk", 2, 2, 50, 5, 5, 5, 5, 6 + 2 * (3 + 1 + 1 + 1 + 3 + 1)},
  };
  for (const Case& c : cases) {
    const int tree = MakeTree(c.age);
    TTreePart& trunk = AddTreePart(tree, 0, -1);
    // Layers follow the bend of the tree's own part 0, so it is set there and not in the part
    // being drawn.
    trunk.xbend = trunk.zbend = c.trunkBend;
    TTreePart part = Settings(10, 80);
    part.count = c.count;
    part.twist = c.twist;
    part.xbend = c.xbend;
    part.zbend = c.zbend;
    part.rndFactor = 3;
    const int model = Triangle({1, 1, 0}, {0, 2, 0}, {0, 0, 1});
    // Both functions must leave the cursor at the same place, although the two-sided one sends out
    // more triangles.
    for (bool twoSided : {false, true}) {
      CountingJitter();
      const float result = Plant(twoSided, tree, 1, c.age, c.partIndex, part, model);
      EXPECT_EQ(GLRand->pos, c.draws) << c.name << (twoSided ? " (two-sided)" : "");
      if (c.partIndex < 0 || c.partIndex > 3) {
        EXPECT_EQ(result, 1.0f) << c.name;
      }
      // This holds for unknown part numbers too: the GL state is left the same whether or not
      // anything was drawn.
      EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
      EXPECT_FALSE(glIsEnabled(GL_BLEND));
      glDisable(GL_CULL_FACE);
    }
  }
}

TEST_F(TreeDraw, LayersStepUpTheTrunkReadingSpreadProfileColumns) {
  // The columns are a whole step of 99 / (count - 1) apart. Seven layers give 99 / 6 = 16 and end
  // at 96, not 99; 150 layers give a step of 0, so the three checked stay on column 0. A single
  // layer has no gap to divide by and reads column 0.
  struct Case {
    int count;
    std::vector<int> columns;
  } cases[] = {{1, {0}},
               {2, {0, 99}},
               {4, {0, 33, 66, 99}},
               {7, {0, 16, 32, 48, 64, 80, 96}},
               {150, {0, 0, 0}}};
  for (const Case& c : cases) {
    const int tree = MakeTree(50);
    for (int col = 0; col < kTreeProfileSamples; col++) {
      // Part 2 reads row 1. Each column holds its own value, so the drawn width tells which one
      // was read: column 33 holds 0.34 and gives 0.8 x 0.34 = 0.272.
      Models[size_t(tree)]->TreeObject->profile[1][col] = 0.01f * (1 + col);
    }
    TTreePart part = Settings(10, 80);
    part.count = c.count;
    part.ystart = 10;
    part.yEnd = 90;
    const int model = Triangle({1, 0, 0}, {1, 1, 0}, {0, 0, 0});
    FlatJitter();
    const auto prims = Capture([&] { Plant(false, tree, 1, 50, 2, part, model); });
    ASSERT_EQ(prims.size(), size_t(c.count)) << c.count;
    // The 80 hundredths between ystart and yEnd are split into count + 1 gaps. With four layers
    // the step is 0.8 / 5 x 0.8 = 0.128, and the last layer starts at 0.1 + 3 x 0.128 x 0.75 =
    // 0.388.
    const double step = 80 * 0.01 / (c.count + 1) * 0.8;
    for (size_t k = 0; k < c.columns.size(); k++) {
      // Width 0.8 times the profile value of the column.
      EXPECT_NEAR(prims[k].c[0].x, 0.8 * 0.01 * (1 + c.columns[k]), 1e-5) << c.count << " #" << k;
      EXPECT_NEAR(prims[k].c[0].y, 0.1 + k * step * 0.75, 1e-5) << c.count << " #" << k;
    }
  }
}

TEST_F(TreeDraw, BranchVertexTurnedToNegativeXStopsAtZero) {
  const int tree = MakeTree(10);
  // Part 1 reads row 0; the value 1 leaves the branch at its full width.
  Models[size_t(tree)]->TreeObject->profile[0][0] = 1;
  TTreePart part = Settings(10, 80);  // sizes 0.2 at age 10; the curl is 130 below 20
  const int model = Triangle({1, 0, 0}, {0, 0, 0}, {-1, 0, 0});
  FlatJitter();
  const auto prims = Capture([&] { Plant(false, tree, 1, 10, 1, part, model); });
  ASSERT_EQ(prims.size(), 1u);
  // The turn alone would give x = 0.2 x cos 130 = -0.129. Only x is held at 0; y keeps its turned
  // value of about 0.153.
  EXPECT_EQ(prims[0].c[0].x, 0.0f);
  EXPECT_NEAR(prims[0].c[0].y, 0.2 * SinDeg(130), 1e-5);
}

TEST_F(TreeDraw, TwoSidedTwinMirrorsLayersAndKeepsTheTrunk) {
  const int tree = MakeTree(50);
  Models[size_t(tree)]->TreeObject->profile[1][0] = 1;
  TTreePart part = Settings(10, 80);
  const int model = Triangle({1, 0, 0.5f}, {1, 1, 0}, {0, 0, 0.25f});
  for (int partIndex : {0, 2}) {
    part.zbend = partIndex == 0 ? 0 : 40;  // pushes the layer off the z = 0 plane
    FlatJitter();
    const auto one = Capture([&] { Plant(false, tree, 1, 50, partIndex, part, model); });
    FlatJitter();
    const auto two = Capture([&] { Plant(true, tree, 1, 50, partIndex, part, model); });
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    const float zSign = partIndex == 0 ? 1.0f : -1.0f;
    // The second triangle has two corners exchanged, the last two for the trunk and the first two
    // for a layer. Either exchange reverses the winding, so with culling on it shows from the
    // other side.
    const int back[3] = {partIndex == 0 ? 0 : 1, partIndex == 0 ? 2 : 0, partIndex == 0 ? 1 : 2};
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(two[0].c[k].x, one[0].c[k].x, 1e-5) << partIndex;
      EXPECT_NEAR(two[0].c[k].z, zSign * one[0].c[k].z, 1e-4) << partIndex;
      EXPECT_NEAR(two[1].c[k].x, one[0].c[back[k]].x, 1e-5) << partIndex;
      EXPECT_NEAR(two[1].c[k].y, one[0].c[back[k]].y, 1e-5) << partIndex;
    }
  }
}

TEST_F(TreeDraw, CompositeDrawsVisiblePartsInOrderAndCarriesTheTrunkScale) {
  const int tree = MakeTree(50);
  TTree& t = *Models[size_t(tree)]->TreeObject;
  for (int row = 0; row < kTreeProfileRows; row++) t.profile[row][0] = 0.5f;
  // One colour per part, so the colours of the captured triangles give the drawing order.
  const int colours[4] = {TestColor(255, 0, 0), TestColor(0, 255, 0), TestColor(0, 0, 255),
                          TestColor(255, 255, 0)};
  for (int k = 0; k < 4; k++) {
    const int model = MakeModel(MODEL_MESH, {{0.5f, 0, 0}, {0.5f, 0.5f, 0}, {0, 0, 0}},
                                {{0, 1, 2, colours[k], colours[k], colours[k]}});
    TTreePart& p = AddTreePart(tree, k, model);
    p = Settings(10, 80);
    p.model = model;
  }
  // The part's own tint multiplies the vertex colour: the red trunk comes out at 1 x 0.5.
  t.Part[0]->red3 = 0.5f;
  FlatJitter();
  auto draw = [&] {
    return Capture([&] {
      DrawGL3dModelGame2(tree, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
      // The parts leave culling on, and the second draw has to start with it off, like the first.
      glDisable(GL_CULL_FACE);
    });
  };
  auto prims = draw();
  ASSERT_EQ(prims.size(), 4u);
  EXPECT_FLOAT_EQ(prims[0].c[0].r, 0.5f);
  EXPECT_FLOAT_EQ(prims[1].c[0].g, 1);
  EXPECT_FLOAT_EQ(prims[2].c[0].b, 1);
  EXPECT_FLOAT_EQ(prims[3].c[0].g, 1);
  EXPECT_FLOAT_EQ(prims[3].c[0].r, 1);
  // Age 50 gives the trunk its limit of 80 hundredths, and the composite stores that scale for the
  // parts that follow.
  EXPECT_FLOAT_EQ(GLTreeScale, 0.8f);

  // A hidden part and a part outside the level of detail are passed over;
  // without its trunk the tree keeps the last trunk's scale.
  t.Part[2]->visible = 0;
  // The level of detail loads as 127, which leaves 128 outside it. The model is found through the
  // part, so the part's own model number must be set.
  Models[size_t(t.Part[3]->model)]->LOD = 128;
  t.Part[0]->visible = 0;
  // A value the trunk would not give at this age, so finding it again shows that nothing wrote the
  // scale.
  GLTreeScale = 3.0f;
  FlatJitter();
  prims = draw();
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_FLOAT_EQ(prims[0].c[0].g, 1);
  EXPECT_FLOAT_EQ(GLTreeScale, 3.0f);
  EXPECT_EQ(CurrentTexCoord(5).z, -1.0f);
}

TEST_F(TreeDraw, BrokenTreesAndEdgeSettingsStayFinite) {
  const int tree = MakeTree(20);
  for (int row = 0; row < kTreeProfileRows; row++) {
    for (float& v : Models[size_t(tree)]->TreeObject->profile[row]) v = 1;
  }
  const int model = Triangle({1, 1, 1}, {1, 2, 0}, {0, 0, 1});
  for (int k = 1; k < 4; k++) AddTreePart(tree, k, model) = Settings(10, 80);
  // The assignment from Settings overwrote the model number given to AddTreePart, so it is put
  // back.
  for (int k = 1; k < 4; k++) Models[size_t(tree)]->TreeObject->Part[size_t(k)]->model = model;
  FlatJitter();
  // No trunk record: the parts follow an unbent trunk.
  auto prims = Capture([&] { DrawGL3dModelGame2(tree, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1); });
  EXPECT_EQ(prims.size(), 3u);
  // With no trunk drawn the scale stays at its load value.
  EXPECT_EQ(GLTreeScale, 2.0f);

  // Each row brings a ramp to an edge: widths from 40 to 40 at doubled age 40, a window that
  // leaves nothing up to 100, one that starts at 0, and one from 40 to 40. Dividing by such an
  // empty range would give infinity or NaN, which would reach the vertices.
  struct Case {
    const char* name;
    int age, xzfrom, xzto, ybendstart, ybendend;
  } cases[] = {
      {"flat width ramp at its end", 20, 40, 40, 20, 30},
      {"bend window ending at 100", 150, 10, 80, 20, 100},
      {"bend window from 0 at a negative age", -10, 10, 80, 0, 30},
      {"empty branch window", 50, 10, 80, 40, 40},
  };
  for (const Case& c : cases) {
    TTreePart part = Settings(10, 80);
    part.xzsizefrom = c.xzfrom;
    part.xzsizeto = c.xzto;
    part.ybendstart = c.ybendstart;
    part.ybendend = c.ybendend;
    part.zbend = 30;
    for (int partIndex : {1, 2}) {
      FlatJitter();
      prims = Capture([&] { Plant(false, tree, 1, c.age, partIndex, part, model); });
      ASSERT_EQ(prims.size(), 1u) << c.name;
      for (const TCorner& corner : prims[0].c) {
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z))
            << c.name;
      }
    }
  }
}

}  // namespace
