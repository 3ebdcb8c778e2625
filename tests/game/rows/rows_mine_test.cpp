// Mine cells.
#include "rows_fixture.h"

namespace {

// Checks rows::MineCell on a single cell of row 14 by scripting its draws in order and reading
// back object, floor and weather.
class Mine : public RowsTest {
 protected:
  void Step(int x) { rows::MineCell(*game, Values(14), x); }
};

TEST_F(Mine, EachPlacementDrawsInOrderAndTheHoleComesLast) {
  TMapData& cell = Tile(3, 14);
  game->mapWeather = 2;
  Hit();  // gold
  Hit();  // a mushroom clump over it
  script.ExpectRnd(0.2f, 0.6f, 0.4f).ExpectRnd(0.5f, 1, 0.6f).ExpectRnd(0.75f, 1, 0.8f).ExpectRnd(0.75f, 1, 0.9f);
  Hit();  // a rock over the clump, keeping its tint
  // The second draw is a count of quarter turns, so 2 becomes 180 in data1.
  script.ExpectRnd(0.5f, 1.5f, 1.2f).ExpectRand(0, 3, 2);
  Miss();  // fire
  Draw(9);
  // This draw follows only because the 9 before it passed.
  Draw(8);  // no hole: 8 is not below 8
  Step(3);
  EXPECT_EQ(cell.map, 1104);
  EXPECT_EQ(cell.Floor, 5);
  EXPECT_FLOAT_EQ(cell.scale, 1.2f);
  EXPECT_FLOAT_EQ(cell.data1, 180);
  EXPECT_FLOAT_EQ(cell.red, 0.6f);
  EXPECT_EQ(game->mapWeatherChange, 1);
  EXPECT_EQ(game->mapWeather, 2);

  cell.map = 1;
  Miss(4);
  Draw(9);
  Draw(7);
  Step(3);
  EXPECT_EQ(cell.map, -1);
}

TEST_F(Mine, FireFloorComesFromScore20) {
  struct Case {
    int score, draw;
    bool fire;
  } cases[] = {{19, 0, false}, {20, 0, true}, {20, 1, false}, {39, 0, true}, {40, 1, true}, {2020, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    game->GameScore = c.score;
    Tile(3, 14).map = 1;
    Miss(3);
    // Fire needs a draw below score / 20 in whole numbers: 39 gives 1, so only 0 burns, while 2020
    // gives 101 and even 100 burns.
    Draw(c.draw);
    Miss();
    Step(3);
    EXPECT_EQ(Tile(3, 14).Floor, c.fire ? 6 : 5);
  }
}

}  // namespace
