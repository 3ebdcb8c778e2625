// Bamboo garden cells.
#include "rows_fixture.h"

namespace {

// Fills single cells of row 14 as bamboo garden with scripted random draws, then checks the
// object, colours and entities. The chances come in the order flower, leaves, scenery, rings,
// panda; a scenery hit adds its own draws for pagoda, blossom and rock before the rings. A case
// must queue them in that order, or a later chance reads the wrong value.
class Bamboo : public RowsTest {
 protected:
  void Step(int x) { rows::BambooCell(*game, Values(14), x); }
};

// At row count 1 the even columns are dark, at 2 the odd ones: column 0 gives 1 + 0 = 1, odd, so
// dark.
TEST_F(Bamboo, GrassDarkensOnACheckerboardOfColumnAndRowCount) {
  for (int position : {1, 2}) {
    SCOPED_TRACE(position);
    game->mapPosition = position;
    for (int x = 0; x < 12; x++) {
      TMapData& cell = Tile(x, 14);
      cell.map = 1;
      // The second pass uses the same cells, so the tint of the first must be cleared.
      cell.floorred = cell.floorgreen = cell.floorblue = 1.0f;
      Miss(5);
      Step(x);
      const bool dark = (position + x) % 2 == 1;
      EXPECT_EQ(cell.Floor, 1);
      EXPECT_FLOAT_EQ(cell.floorred, dark ? 0.9f : 1.0f) << x;
      EXPECT_FLOAT_EQ(cell.floorgreen, dark ? 0.7f : 1.0f) << x;
      EXPECT_FLOAT_EQ(cell.floorblue, dark ? 0.9f : 1.0f) << x;
    }
  }
  EXPECT_EQ(game->mapWeatherChange, 1);
}

// The cases fit a blossom needing a draw below score / 7 in whole numbers: 139 / 7 is 19, so 19
// misses, while 707 / 7 is 101, so 100 hits. A blossom ends the choice without a rock draw.
TEST_F(Bamboo, SceneryMovesFromRocksToBlossomsWithTheScore) {
  struct Case {
    int score, blossomDraw, rockDraw, want;
  } cases[] = {
      {6, 0, 66, 1104},    // no blossom below 7; the rock's bound is 67
      {7, 0, -1, 1116},    // the first blossom
      {139, 19, 0, 1104},  // the rock's last point
      {140, 20, 0, 1114},  // no rock from 140: bamboo
      {707, 100, -1, 1116},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    game->GameScore = c.score;
    TMapData& cell = Tile(4, 14);
    cell.map = 1;
    cell.data1 = 45;
    Miss(2);  // flower, leaves
    Hit();    // scenery
    Draw(5);  // no pagoda
    Draw(c.blossomDraw);
    if (c.rockDraw >= 0) Draw(c.rockDraw);
    // The first value drawn for a blossom or bamboo lands in data1, the second is an angle. A rock
    // draws just one value and leaves data1 alone.
    if (c.want == 1116) script.ExpectRnd(1.5f, 2.6f, 2.0f).ExpectRand(0, 360, 90);
    if (c.want == 1104) script.ExpectRnd(0.85f, 1.5f, 1.0f);
    if (c.want == 1114) script.ExpectRnd(0.4f, 0.7f, 0.5f).ExpectRand(0, 360, 90);
    Miss(2);  // rings, panda
    Step(4);
    EXPECT_EQ(cell.map, c.want);
    EXPECT_FLOAT_EQ(cell.data1, c.want == 1104   ? 45
                                : c.want == 1116 ? 2.0f
                                                 : 0.5f)
        << "a rock keeps the turn the cell held";
    EXPECT_TRUE(script.Exhausted());
  }
}

TEST_F(Bamboo, APagodaWritesNothingAndRingsTakeOverScenery) {
  TMapData& cell = Tile(4, 14);
  cell.scale = 3;
  Miss(2);
  Hit(2);  // a pagoda
  Miss(2);
  Step(4);
  EXPECT_EQ(cell.map, 1115);
  EXPECT_FLOAT_EQ(cell.scale, 3);

  cell.map = 1;
  Miss(2);
  Hit(2);
  Hit();  // rings over the pagoda
  Miss();
  Step(4);
  EXPECT_EQ(cell.map, 59);
}

// Left of column 6 the panda stands at x + 1 facing 90; from column 6 on at x - 0.2 facing 270,
// with the tree turned by 180.
TEST_F(Bamboo, APandaStandsBesideItsTreeOnTheSideOfTheMiddle) {
  struct Case {
    int x;
    float pandaX;
    int dir;
    float turn;
  } cases[] = {{0, 1, 90, 0}, {5, 6, 90, 0}, {6, 5.8f, 270, 180}, {11, 10.8f, 270, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    for (int i = 0; i < TPlayers::kSlots; i++)
      if (i != game->me) game->players.Remove(i);
    // Holes all along the row show which neighbour the tree makes walkable.
    SetRow(14, std::vector<int>(12, -1));
    Tile(c.x, 14).map = 1;
    Miss(4);
    Hit();
    Step(c.x);
    EXPECT_EQ(Tile(c.x, 14).map, 1117);
    EXPECT_FLOAT_EQ(Tile(c.x, 14).scale, c.turn);
    if (c.x >= 6) {
      EXPECT_EQ(Tile(c.x - 1, 14).map, 1) << "the hole on the left becomes walkable";
    }
    ASSERT_EQ(Entities(15).size(), 1u);
    const TPlayerData& panda = *Entities(15)[0];
    EXPECT_EQ(panda.model, gModelPanda);
    EXPECT_FLOAT_EQ(panda.xpos, c.pandaX);
    EXPECT_FLOAT_EQ(panda.ypos, 15);
    EXPECT_FLOAT_EQ(panda.heightpos, 1.3f);
    EXPECT_EQ(panda.dir, c.dir);
  }
}

// Columns 3 and 7 hit the chance too but stay 1 beside the trees of 2 and 6. Column 6 keeps its
// tree though the shark leaves it no panda, so the one panda is column 2's, at 2 + 1 = 3.
TEST_F(Bamboo, TreesNeverStandSideBySideAndStandWithoutARefusedPanda) {
  game->players.Add(11, gModelShark, 7.0f, 15, 0, 0, 0, 1);  // in the way of column 6's panda
  for (int x : {2, 3, 6, 7}) {
    Miss(4);
    Hit();
    Step(x);
  }
  EXPECT_EQ(Objects(14), (std::vector<int>{1, 1, 1117, 1, 1, 1, 1117, 1, 1, 1, 1, 1}));
  ASSERT_EQ(Entities(15).size(), 1u);
  EXPECT_FLOAT_EQ(Entities(15)[0]->xpos, 3);
}

}  // namespace
