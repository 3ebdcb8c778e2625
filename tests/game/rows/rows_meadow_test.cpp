// Meadow cells.
#include "rows_fixture.h"

namespace {

// Checks what one call of rows::MeadowCell makes of a cell at row 14. Each test scripts the random
// draws first, in the order the cell takes them, and then calls Step, so adding or reordering a
// draw in the cell breaks the scripts here. The results are read back from the tile and the entity
// list.
class Meadow : public RowsTest {
 protected:
  void Step(int x) { rows::MeadowCell(*game, Values(14), x); }
};

TEST_F(Meadow, AnEmptyCellGetsGrassAndClearWeatherAndTreesOnlyAboveScore100) {
  for (int score : {100, 101}) {
    SCOPED_TRACE(score);
    game->GameScore = score;
    game->mapWeather = 4;
    game->mapWeatherChange = 1;
    Tile(3, 14).Floor = 6;
    // The tree's chance is drawn only above score 100, so score 101 uses six draws and score 100
    // five.
    Miss(score > 100 ? 6 : 5);
    Step(3);
    EXPECT_EQ(Tile(3, 14).Floor, 1);
    EXPECT_EQ(Tile(3, 14).map, 1);
    EXPECT_EQ(game->mapWeather, 0);
    EXPECT_EQ(game->mapWeatherChange, 0);
    EXPECT_TRUE(script.Exhausted());
  }
}

TEST_F(Meadow, LaterPlacementsReplaceTheObjectButLeaveEarlierFields) {
  game->GameScore = 200;
  TMapData& cell = Tile(3, 14);
  // Leaves, then a flower over them, then a tree over the flower.
  Hit();
  script.ExpectRand(0, 360, 360);
  Hit();
  // The draws are size, red, green and blue. The later tree replaces size 0.3 with 1.2 but leaves
  // green at 0.7.
  script.ExpectRnd(0.2f, 0.6f, 0.3f).ExpectRnd(0.5f, 1, 0.6f).ExpectRnd(0.5f, 1, 0.7f).ExpectRnd(0.5f, 1, 0.8f);
  Miss();  // dessert
  Draw(7);
  script.ExpectRnd(0.5f, 1.5f, 1.2f);
  Miss(2);  // fence, tortoise
  Step(3);
  EXPECT_EQ(cell.map, 1101);
  EXPECT_FLOAT_EQ(cell.scale, 1.2f);
  EXPECT_FLOAT_EQ(cell.green, 0.7f) << "the tree is tinted by the flower's colours";

  // Leaves alone turn by a whole degree; a dessert; the two fences.
  struct Case {
    // A fenceKind of -1 means that draw is not scripted. A kind of 49 gives 1103 and 50 gives
    // 1106.
    int leaves, dessert, fence, fenceKind, want;
  } cases[] = {{9, 100, 100, -1, 3}, {100, 2, 100, -1, 13}, {100, 100, 1, 49, 1103}, {100, 2, 1, 50, 1106}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Tile(5, 14).map = 1;
    Draw(c.leaves);
    if (c.leaves < 10) script.ExpectRand(0, 360, 0);
    Miss();  // flower
    Draw(c.dessert);
    Miss();  // tree
    Draw(c.fence);
    if (c.fence < 2) Draw(c.fenceKind);
    Draw(0);  // a tortoise's chance, taken away by the object
    Step(5);
    EXPECT_EQ(Tile(5, 14).map, c.want);
  }
  EXPECT_TRUE(Entities(30).empty());
}

TEST_F(Meadow, ATortoiseNeedsEmptyNeighboursAndRoom) {
  struct Case {
    int x, left, right, draw;
    bool added;
  } cases[] = {
      {0, 1, 1, 2, true},  {0, 1, -1, 2, false}, {11, 1, -1, 2, true}, {11, 14, 1, 2, false},
      {5, 3, 1, 2, false}, {5, 1, 14, 2, false}, {5, 1, 1, 3, false},  {5, -1, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.x << " left " << c.left << " right " << c.right);
    // Entities outlive a case, so all but the player go before the next one is counted.
    for (int i = 0; i < TPlayers::kSlots; i++)
      if (i != game->me) game->players.Remove(i);
    SetRow(14, std::vector<int>(12, 1));
    if (c.x > 0) Tile(c.x - 1, 14).map = c.left;
    if (c.x < 11) Tile(c.x + 1, 14).map = c.right;
    Miss(4);
    // A draw of 2 adds the tortoise and 3 does not.
    Draw(c.draw);
    if (c.added) script.ExpectRnd(0.01f, 0.05f, 0.02f);
    Step(c.x);
    ASSERT_EQ(Entities(30).size(), c.added ? 1u : 0u);
    if (c.added) {
      const TPlayerData& t = *Entities(30)[0];
      EXPECT_EQ(t.model, gModelTortuga);
      EXPECT_FLOAT_EQ(t.xpos, c.x);
      EXPECT_FLOAT_EQ(t.ypos, 14) << "a tortoise stands on its own row";
      EXPECT_EQ(t.dir, 180);
      EXPECT_FLOAT_EQ(t.speed, 0.02f);
      EXPECT_FLOAT_EQ(t.scale, 0.9f);
      EXPECT_EQ(Tile(c.x, 14).map, 1);
    }
  }
}

TEST_F(Meadow, TwoTortoisesNeverStartSideBySide) {
  for (int x : {4, 5, 6}) {
    Miss(4);
    Hit();
    // Column 5 draws its speed too, although its tortoise is refused because one already stands at
    // 4.
    script.ExpectRnd(0.01f, 0.05f, 0.02f);
    Step(x);
  }
  ASSERT_EQ(Entities(30).size(), 2u);
  EXPECT_FLOAT_EQ(Entities(30)[1]->xpos, 6);
}

}  // namespace
