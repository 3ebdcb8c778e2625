/*
 * Checks what a drawn frame records for floor tiles: the ground models, the block that shakes and
 * falls, and the road and rail markings past the map's sides. Each test sets up tiles, draws
 * through Frame and reads back both the recorded models and the tile fields the drawing updates.
 * Where shakes matter, the random draws are scripted first, in the order the frame asks for them.
 */
#include <gtest/gtest.h>

#include "Pecklon/Pecklon_data.h"
#include "tests/game/draw/draw_fixture.h"

namespace {

class DrawFloorsTest : public DrawTest {
 protected:
  // Floor -1 draws no ground and map 1 no object, so models come only from the tiles a test
  // changes.
  DrawFloorsTest() { FillMap(-1, 1); }
};

}  // namespace

// Each floor code's model, tint and alpha, and the height at which the
// tile's object (gold, here) then stands. The cell's own height is never
// lowered.
TEST_F(DrawFloorsTest, EachFloorCodeDrawsItsGround) {
  struct Case {
    int floor;
    const int* model;  // null: no ground
    float r, g, b, a;
    float objectY;
  };
  const float R = 1.05f, G = 0.9f, B = 0.8f;
  const Case cases[] = {
      {1, &gModelGrass, R, G, B, 1, 0},        {2, &gModelSand, R, G, B, 1, 0},
      {3, &gModelWater, 1, 1, 1, 1, -0.1f},    {4, &gModelBlock, R, G, B, 1, 0},
      {5, &gModelDirt, R, G, B, 1, 0},         {6, &gModelFire, R, G, B, 1, 0},
      {8, &gModelCobbles, R, R, R, 1, 0},      {9, &gModelArcade, 1, 1, 1, 1, 0},
      {10, &gModelWater, 0.7f, 0.7f, 0.7f, 1, -0.2f},
      {11, &gModelCircuit, 1, 1, 1, 1, 0},     {12, &gModelSandTrack, R, G, B, 1, 0},
      {13, &gModelGroove, 1, 1, 1, 1, 0},      {14, &gModelWater, 1, 1, 1, 1, -0.1f},
      {15, &gModelCobbles, R, R, R, 0.3f, 0},  {-1, nullptr, 0, 0, 0, 0, 0},
      {0, nullptr, 0, 0, 0, 0, 0},             {16, nullptr, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TMapData& tile = Tile(3, 5);
    tile.Floor = c.floor;
    tile.map = 6;
    tile.floorred = R, tile.floorgreen = G, tile.floorblue = B;
    Frame();
    // Depth is minus the row, so tile (3, 5) is looked up at z = -5. The ground comes first and
    // the gold last; without a ground the gold is the only draw.
    const std::vector<TDrawCall> at = ModelsAt(3, -5);
    ASSERT_EQ(at.size(), c.model ? 2u : 1u) << "floor " << c.floor;
    if (c.model) {
      const TDrawCall& ground = at[0];
      EXPECT_EQ(ground.n, *c.model) << "floor " << c.floor;
      EXPECT_EQ(ground.f, (std::vector<float>{3, 0, -5, 0, 0, 0, 1, 1, c.r, c.g, c.b, c.a}))
          << "floor " << c.floor;
    }
    EXPECT_EQ(at.back().n, gModelGold);
    EXPECT_FLOAT_EQ(Y(at.back()), c.objectY) << "floor " << c.floor;
    // On water the gold sinks to -0.1 or -0.2, yet the tile keeps height 0.
    EXPECT_FLOAT_EQ(tile.height, 0) << "floor " << c.floor;
  }
}

TEST_F(DrawFloorsTest, AFallingBlockRestsShakesFallsAndLeavesAHole) {
  // Row 5, with the fall row in scale: resting at 3, shaking at 4 and 5,
  // falling from 6. Every shake draws 0.05.
  struct Case {
    float fallRow;
    bool shakes;
    float fall;  // after one frame
  };
  const Case cases[] = {{3, false, 0}, {4, true, 0}, {5, true, 0}, {6, true, -0.1f}};
  for (const Case& c : cases) {
    TMapData& tile = Tile(3, 5);
    // A fresh tile clears the fall left by the case before.
    tile = TMapData();
    tile.Floor = 7;
    tile.map = 1;
    tile.scale = c.fallRow;
    ScriptedRandom random;
    ScopedRandomSource scoped(random);
    // The 12 tiles of rows 0 and 1 take one shake each, 24 in all, before row 5 asks for its own.
    for (int i = 0; i < 24; i++) random.ExpectRnd(-0.1f, 0.1f, 0);
    if (c.shakes) random.ExpectRnd(-0.1f, 0.1f, 0.05f);
    Frame();
    EXPECT_TRUE(random.Exhausted() && random.problems.empty()) << c.fallRow << random.problems;
    // At fall row 6 both parts count: 0.05 - 0.1 = -0.05.
    const float y = (c.shakes ? 0.05f : 0) + c.fall;
    EXPECT_FLOAT_EQ(tile.fall, c.fall) << "fall row " << c.fallRow;
    EXPECT_FLOAT_EQ(tile.height, y) << "fall row " << c.fallRow;
    EXPECT_EQ(ModelsAt(3, -5).at(0).n, gModelBlock);
    EXPECT_FLOAT_EQ(Y(ModelsAt(3, -5).at(0)), y);
  }
}

TEST_F(DrawFloorsTest, AFallingBlockBecomesAHoleOnlyBelowMinusFour) {
  TMapData& tile = Tile(3, 5);
  tile.Floor = 7;
  tile.map = 6;  // gold on the block
  tile.scale = 9;
  ScriptedRandom random;
  ScopedRandomSource scoped(random);
  // Each frame lowers the block by 0.1. After 40 frames rounding leaves -3.9999983, still above
  // -4, so the gold is drawn; the 41st frame passes the limit.
  for (int frame = 1; frame <= 41; frame++) {
    // 24 shakes for rows 0 and 1, and one for the falling block.
    for (int i = 0; i < 25; i++) random.ExpectRnd(-0.1f, 0.1f, 0);
    Frame();
    if (frame == 40) {
      EXPECT_FLOAT_EQ(tile.fall, -3.9999983f);
      EXPECT_EQ(tile.map, 6);
      EXPECT_EQ(ModelsAt(3, -5).size(), 2u);
    }
  }
  EXPECT_TRUE(random.problems.empty()) << random.problems;
  // The 41st frame still draws the block, but nothing on it.
  EXPECT_LT(tile.height, -4);
  // Map -1 makes the hole; the floor code stays 7.
  EXPECT_EQ(tile.map, -1);
  EXPECT_EQ(tile.Floor, 7);
  ASSERT_EQ(ModelsAt(3, -5).size(), 1u);
  EXPECT_EQ(ModelsAt(3, -5)[0].n, gModelBlock);
  for (int i = 0; i < 24; i++) random.ExpectRnd(-0.1f, 0.1f, 0);
  Frame();
  EXPECT_TRUE(ModelsAt(3, -5).empty());
}

// The row's own height counts once: a resting block on row 16 stands with
// its neighbours at 1.5.
TEST_F(DrawFloorsTest, AFallingBlockOnARaisedRowStandsWithItsNeighbours) {
  TMapData& tile = Tile(3, 16);
  tile.Floor = 7;
  // Below fall row 4 the block neither shakes nor falls, so no random draws need scripting here.
  tile.scale = 2;
  Frame();
  // Rows past 13 rise by 0.5 each: (16 - 13) x 0.5 = 1.5. Counting the row twice would give 3.
  EXPECT_FLOAT_EQ(tile.height, 1.5f);
  EXPECT_FLOAT_EQ(Y(ModelsAt(3, -16).at(0)), 1.5f);
}

TEST_F(DrawFloorsTest, RoadAndRailRowsRunOnBeyondBothEdges) {
  struct Case {
    int row, code;
    const int* model;
  };
  const Case cases[] = {{4, 30, &gModelRoad}, {16, 31, &gModelRoadb}, {0, 32, &gModelRails},
                        {4, 33, nullptr},     {4, 34, nullptr},       {4, 35, nullptr}};
  // In the order drawn: outward from the left edge, then outward from the right, losing 0.25 of
  // alpha at each step.
  const float xs[6] = {-1, -2, -3, 12, 13, 14};
  const float alphas[6] = {0.75f, 0.5f, 0.25f, 0.75f, 0.5f, 0.25f};
  for (const Case& c : cases) {
    // Clears the marked row of the case before, which would add its own markings.
    FillMap(-1, 1);
    Tile(0, c.row).map = c.code;  // column 0 alone decides
    game->mapPos = 0.25f;
    Frame();
    // With the map scrolled by 0.25, row 0 has sunk by 3 x 0.25 = 0.75 and row 16 stands at (16 -
    // 0.25 - 13) x 0.5 = 1.375.
    const float lift = c.row == 0 ? -0.75f : c.row == 16 ? 1.375f : 0;
    std::vector<TDrawCall> marks;
    // Columns 0 to 11 are the map itself; only models outside them are markings.
    for (const TDrawCall& m : rec->Of("model"))
      if (X(m) < 0 || X(m) > 11) marks.push_back(m);
    ASSERT_EQ(marks.size(), c.model ? 6u : 0u) << "code " << c.code;
    for (size_t i = 0; i < marks.size(); i++) {
      EXPECT_EQ(marks[i].n, *c.model);
      // Row 0's markings stand at its lift, not shaking with its tiles.
      EXPECT_EQ(marks[i].f, (std::vector<float>{xs[i], lift, -float(c.row), 0, 0, 0, 1, 1, 1, 1,
                                                 1, alphas[i]}));
    }
  }
}
