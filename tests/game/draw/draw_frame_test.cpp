#include <gtest/gtest.h>

#include "Pecklon/Pecklon_data.h"
#include "tests/game/draw/draw_fixture.h"

namespace {

class DrawFrameTest : public DrawTest {
 protected:
  DrawFrameTest() { FillMap(1, 1); }  // grass, nothing on it
};

// Rows 0 and 1 shake by one draw per tile, and no other row draws.
void ExpectShakes(ScriptedRandom& random, float value) {
  for (int i = 0; i < 24; i++) random.ExpectRnd(-0.1f, 0.1f, value);
}

}  // namespace

TEST_F(DrawFrameTest, RowHeightsFollowTheScroll) {
  struct Case {
    float mapPos;
    int row;
    float height;  // with a shake of 0.05 on rows 0 and 1
  };
  const Case cases[] = {
      {0, 0, 0.05f},  {0, 1, 0.05f},  {0, 2, 0},     {0, 13, 0},    {0, 14, 0.5f},
      {0, 18, 2.5f},  {0, 19, 3.0f},  {0, 21, 4.0f}, {0, 23, 5.0f}, {0.5f, 0, -1.45f},
      {0.5f, 1, 0.05f}, {0.5f, 13, 0}, {0.5f, 14, 0.25f}, {0.5f, 23, 4.75f},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    ScopedRandomSource scoped(random);
    ExpectShakes(random, 0.05f);
    game->mapPos = c.mapPos;
    Frame();
    EXPECT_TRUE(random.Exhausted() && random.problems.empty()) << random.problems;
    for (int x = 0; x < 12; x++)
      EXPECT_FLOAT_EQ(Tile(x, c.row).height, c.height) << "mapPos " << c.mapPos << " row " << c.row;
    // The floors stand at the tile height, at minus the row as depth.
    if (c.row <= 18) {
      EXPECT_FLOAT_EQ(Y(ModelsAt(7, -float(c.row)).at(0)), c.height);
    }
  }
}

TEST_F(DrawFrameTest, AHoleGetsItsHeightButNoFloorOrObject) {
  Tile(4, 16).map = -1;
  Tile(4, 16).Floor = 1;
  Tile(4, 16).height = 99;
  Frame();
  EXPECT_FLOAT_EQ(Tile(4, 16).height, 1.5f);
  EXPECT_TRUE(ModelsAt(4, -16).empty());
  EXPECT_EQ(ModelsAt(5, -16).size(), 1u);
}

TEST_F(DrawFrameTest, AnOpenZoneDoorStretchesTheRows) {
  game->mapEnterLevel = clock.Now() + 1000;
  Frame();
  EXPECT_FLOAT_EQ(Z(ModelsAt(3, -22.5f).at(0)), -22.5f);  // row 10: 10 + 10 x 1000 / 800
  EXPECT_EQ(ModelsAt(3, -10).size(), 0u);
  EXPECT_EQ(ModelsAt(3, 0).size(), 1u);
  EXPECT_EQ(game->mapEnterLevel, clock.Now() + 1000);
}

TEST_F(DrawFrameTest, TheCameraLooksAtTheMapFromEyeCamBehind) {
  struct Case {
    float eyeCam, mapPos;
    float eye[3], at[3];
  };
  const Case cases[] = {
      {11, 0, {5.5f, 8, 5.5f}, {5.5f, 0, -5.5f}},
      {6, 0, {5.5f, 3, 0.5f}, {5.5f, 0, -5.5f}},
      {11, 0.5f, {5.5f, 8, 5.0f}, {5.5f, 0, -6.0f}},
  };
  for (const Case& c : cases) {
    game->eyeCam = c.eyeCam;
    game->mapPos = c.mapPos;
    Frame();
    const TDrawCall view = rec->Of("view").at(0);
    EXPECT_EQ(view.n, 2);
    EXPECT_EQ(std::vector<float>(view.f.begin(), view.f.begin() + 2), (std::vector<float>{1024, 640}));
    for (int i = 0; i < 3; i++) {
      EXPECT_FLOAT_EQ(view.f[2 + i], c.eye[i]) << "eyeCam " << c.eyeCam;
      EXPECT_FLOAT_EQ(view.f[5 + i], c.at[i]) << "eyeCam " << c.eyeCam;
    }
  }
}

TEST_F(DrawFrameTest, TheFrameStartsWithTheGBufferSkyAndDepthTest) {
  Frame();
  std::vector<std::string> ops;
  for (const TDrawCall& c : rec->calls) {
    if (c.op == "model") break;
    ops.push_back(c.op + (c.text.empty() ? "" : " " + c.text));
  }
  EXPECT_EQ(ops, (std::vector<std::string>{"scene", "clear", "disable depth", "identity",
                                           "disable lighting", "disable alphatest", "diamond",
                                           "texcoord", "texcoord", "viewport", "view",
                                           "enable depth", "enable cull", "cullback"}));
  EXPECT_EQ(rec->Of("diamond").at(0).f,
            (std::vector<float>{-1, -1, 2, 2, 0.11f, 0.22f, 0.26f, 0.64f, 0.71f, 0.73f}));
  EXPECT_EQ(rec->Of("clear").at(0).f.at(0), 10.0f);
}

// The zone level starts at the first row drawn after the door's delay: that
// row stands at its index and it and the later rows show the new map, whose
// start yard is a cobbled lane between holes.
TEST_F(DrawFrameTest, TheDoorsLevelStartsAtTheRowWhereItsDelayEnds) {
  // The clock moves one ms with every model drawn: 12 floors a row.
  struct TickingSeam : TRecordDrawSeam {
    FakeClock* clock = nullptr;
    void Model(int m, float x, float y, float z, float rx, float ry, float rz, float s, float ys,
               float r, float g, float b, float a) override {
      clock->Advance(1);
      TRecordDrawSeam::Model(m, x, y, z, rx, ry, rz, s, ys, r, g, b, a);
    }
  };
  auto seam = std::make_unique<TickingSeam>();
  seam->clock = &clock;
  rec = seam.get();
  game->draw = std::move(seam);
  FillMap(2, 1);  // sand
  game->mapZone = 1;
  game->mapEnterLevel = clock.Now() + 12 * 5;  // ends as row 5 is reached
  Frame();
  EXPECT_EQ(game->mapEnterLevel, 0);
  for (int r = 1; r < 5; r++) {
    const float depth = float(r) + float(r) * (float(2000 - (60 - 12 * r)) / 800.0f);
    const std::vector<TDrawCall> at = ModelsAt(0, -depth);
    ASSERT_EQ(at.size(), 1u) << "row " << r;
    EXPECT_EQ(at[0].n, gModelSand) << "row " << r;
  }
  for (int r = 5; r <= 8; r++) {
    EXPECT_TRUE(ModelsAt(0, -float(r)).empty()) << "row " << r << " is a hole of the new map";
    const std::vector<TDrawCall> lane = ModelsAt(5, -float(r));
    ASSERT_EQ(lane.size(), 1u) << "row " << r;
    EXPECT_EQ(lane[0].n, gModelCobbles) << "row " << r;
  }
}
