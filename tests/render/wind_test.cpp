// The wind bend of both vertex stages: leaf models (Vertexes into
// AVertexes) and tree parts (AVertexes into TVertexes).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/system/runtime.h"
#include "render_fixture.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_tree.h"

namespace {

// A model of three vertices with full wind weight. AVertexes starts as a copy of Vertexes, so the
// tree stage has its input without the leaf stage having run.
struct Wind : testing::Test {
  int model = 0;
  void SetUp() override {
    FreshRenderState();
    model = MakeModel(MODEL_MESH, {{1, 2, 3}, {4, 5, 6}, {-1, -2, -3}}, {});
    for (int i = M().VertexStart; i <= M().VertexEnd; i++) {
      BendVertexes[size_t(i)] = 1;
      AVertexes[i] = {Vertexes[i].x, Vertexes[i].y, Vertexes[i].z};
    }
  }
  TModel& M() { return *Models[size_t(model)]; }
};

// The offset is wind x weight x bend. At weight 0.5 a wind of 1 moves x from 1 to 1.5. With bend 2
// and full weight the tree stage moves z by 2, downwards because z is stored mirrored.
TEST_F(Wind, MovesEachVertexByItsWeightAlongTheWindWithZMirrored) {
  BendVertexes[size_t(M().VertexStart)] = 0.5f;
  BendVertexes[size_t(M().VertexStart + 1)] = 0;
  BendVertex(model, 1, 0, 1);
  const TVertex& a = AVertexes[M().VertexStart];
  EXPECT_EQ(a.x, 1.5f);
  EXPECT_EQ(a.y, 2.0f);
  EXPECT_EQ(a.z, 2.5f);  // drawn negated: -3 + 0.5
  EXPECT_EQ(AVertexes[M().VertexStart + 1].x, 4.0f);  // weight 0 stays
  M().bend = 2;
  // Set after BendVertex, which writes this array and would replace the 7.
  AVertexes[M().VertexStart + 2].z = 7;
  BendTVertex(model, 0, 0, 1);
  EXPECT_EQ(TVertexes[M().VertexStart + 2].z, 7.0f - 2.0f);
}

TEST_F(Wind, WindAtRestCopiesExactlyWithOrWithoutSway) {
  FakeClock clock(123456);
  for (float jitter : {0.0f, 0.5f}) {
    // A speed of 0 must not turn the zero offset into NaN, which multiplying it by an infinite
    // phase would do.
    for (float speed : {5.0f, 0.0f}) {
      M().bendjitter = jitter;
      M().bendjitterspeed = speed;
      BendTVertex(model, 0, 0, 0);
      BendVertex(model, 0, 0, 0);
      for (int i = M().VertexStart; i <= M().VertexEnd; i++) {
        EXPECT_EQ(TVertexes[i].x, AVertexes[i].x);
        EXPECT_EQ(TVertexes[i].z, AVertexes[i].z);
        EXPECT_EQ(AVertexes[i].y, Vertexes[i].y);
      }
    }
  }
}

// With jitter 0.5 the offset of 1 swings between 0.5 and 1.5. It depends on the clock alone and
// not on earlier calls, so the same time gives the same position.
TEST_F(Wind, SwaySwingsAroundTheBaseOffsetAndRepeats) {
  FakeClock clock(100);
  GLWindPower = 1;
  M().bendjitter = 0.5f;
  M().bendjitterspeed = 5;  // one degree per 5 ms: a period of 1800 ms
  BendTVertex(model, 1, 0, 0);
  const float first = TVertexes[M().VertexStart].x;
  EXPECT_GE(first, 1 + 0.5f - 1e-6f);
  EXPECT_LE(first, 1 + 1.5f + 1e-6f);
  BendTVertex(model, 1, 0, 0);
  EXPECT_EQ(TVertexes[M().VertexStart].x, first);
  clock.Set(100 + 1800);
  BendTVertex(model, 1, 0, 0);
  EXPECT_NEAR(TVertexes[M().VertexStart].x, first, 1e-5);
  clock.Set(100 + 900);
  BendTVertex(model, 1, 0, 0);
  // Half a period later the sine has changed sign, which mirrors the offset about 1: 1.3 would
  // become 0.7.
  EXPECT_NEAR(TVertexes[M().VertexStart].x - 1, 2 - (first - 1), 1e-5);
  // A jitter speed of 0 holds the sway still instead of going infinite.
  M().bendjitterspeed = 0;
  BendTVertex(model, 1, 0, 0);
  BendVertex(model, 1, 0, 0);
  for (int i = M().VertexStart; i <= M().VertexEnd; i++) {
    EXPECT_TRUE(std::isfinite(TVertexes[i].x));
    EXPECT_TRUE(std::isfinite(AVertexes[i].x));
  }
}

TEST_F(Wind, TreeStageTakesTheClockAsAFloatLeafStageAsAnInt) {
  // 2^24 + 3 ms: a float holds it as 2^24 + 4, so the two stages sway
  // with phases an eighth of a degree apart.
  const int now = (1 << 24) + 3;
  FakeClock clock(now);
  GLWindPower = 0.5f;
  M().bendjitter = 1;
  M().bendjitterspeed = 5;
  // The tree stage goes first because it reads AVertexes. After BendVertex they would already be
  // displaced, and the wind would count twice.
  BendTVertex(model, 1000, 0, 0);
  BendVertex(model, 1000, 0, 0);
  const int i = M().VertexStart;
  for (bool tree : {true, false}) {
    const double t = tree ? double(float(now)) : double(now);
    // The phase is a float, and near 1.68 million floats lie 0.125 apart, so the tenth of a degree
    // between the two times becomes an eighth.
    const float phase = float(t * (0.5 / 5.0));
    const double s = std::sin((phase + 100.0 * i) * 3.141592653589793 / 180);
    // The wind of 1000 enlarges that small phase difference until it stands clear of the
    // tolerance.
    const float x = float(Vertexes[i].x + 1000 * (1 + s));
    EXPECT_NEAR(tree ? TVertexes[i].x : AVertexes[i].x, x, 1e-3) << tree;
  }
  EXPECT_GT(std::abs(TVertexes[i].x - AVertexes[i].x), 0.01f);
}

TEST_F(Wind, OnlyTheModelsOwnRangeWithinThePools) {
  const TVertex before = AVertexes[M().VertexEnd + 1];
  BendVertex(model, 1, 1, 1);
  EXPECT_EQ(AVertexes[M().VertexEnd + 1].x, before.x);
  // The loop has to stop at the end of the arrays even when the model's range runs beyond them.
  M().VertexEnd = AVertexes.Size() + 50;  // past the pools
  BendVertex(model, 1, 1, 1);
  BendTVertex(model, 1, 1, 1);
  for (int bad : {-1, int(Models.size()), 1 << 30}) {
    EXPECT_EQ(BendVertex(bad, 1, 1, 1), 0);
    EXPECT_EQ(BendTVertex(bad, 1, 1, 1), 0);
  }
}

}  // namespace

namespace {

// At 90 degrees the wind blows along x, and the height is 2 x sin 30 = 1. The upward angle does
// not shorten the horizontal part: x stays 2, not 2 x cos 30.
TEST(SetWind, TurnsDirectionAndUpwardAngleIntoTheVector) {
  SetWind(90, 30, 2);
  EXPECT_EQ(GLWindDir, 90.0f);
  EXPECT_EQ(GLWindUp, 30.0f);
  EXPECT_NEAR(GLWindX, 2, 1e-6);
  EXPECT_NEAR(GLWindZ, 0, 1e-6);
  EXPECT_NEAR(GLWindY, 1, 1e-6);
  // The wind is global and outlives the test, so it is put back to rest.
  SetWind(0, 0, 0);
}

}  // namespace
