// Beach cells.
#include "rows_fixture.h"

namespace {

class Beach : public RowsTest {
 protected:
  // Row 14 is stepped with the other row values at their defaults. The draws must be queued before
  // the call, in the order the rule makes them.
  void Step(int x) { rows::BeachCell(*game, Values(14), x); }
};

TEST_F(Beach, AHoleLeftOfThePathBecomesSinkingWaterBesideWater) {
  SetRow(14, {-1, -1, -1, 1, 1, -1, 1, 1, 1, 1, 1, 1});
  // Floor 6 marks this hole, so the test can tell that only the hole directly left of the path is
  // rewritten.
  Tile(1, 14).Floor = 6;
  // Column 3: its pool with a shark; column 4 beside it stays sand.
  Hit();
  // Five scenery chances and then the crab. Column 4 queues no shark, because its left neighbour
  // is walkable by then.
  Miss(6);
  Step(3);
  Miss(6);
  Step(4);
  EXPECT_EQ(Objects(14), (std::vector<int>{-1, -1, 1, 1, 1, -1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Tile(2, 14).Floor, 10);
  EXPECT_EQ(Tile(3, 14).Floor, 3);
  EXPECT_EQ(Tile(4, 14).Floor, 2);
  EXPECT_EQ(Tile(1, 14).Floor, 6) << "holes further left stay";
  ASSERT_EQ(Entities(11).size(), 1u);
  // An entity stands in the middle of its cell, so column 2 gives 2.5, while row 14 gives a ypos
  // of 15.
  EXPECT_FLOAT_EQ(Entities(11)[0]->xpos, 2.5f);
  EXPECT_FLOAT_EQ(Entities(11)[0]->ypos, 15);
  EXPECT_EQ(game->mapWeatherChange, 0);

  // Column 0 has no left cell and makes no pool draw.
  Tile(0, 14).map = 1;
  Miss(6);
  Step(0);
  EXPECT_EQ(Tile(0, 14).Floor, 2);
}

TEST_F(Beach, ScatteredObjectsReplaceOneAnotherAndMostLaySandAgain) {
  struct Case {
    int rule;  // 3 deck chair, 4 sandcastle, 5 leaves, 6 bucket, 7 palm
    int turnDraw;
    int want, floor;
    float scale;
  } cases[] = {
      {3, -1, 1105, 2, 45}, {4, 8, 5, 2, 360}, {5, 1, 10, 2, 45}, {6, -90, 12, 3, -90}, {7, 260, 1102, 2, 2.5f},
  };
  game->GameScore = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    SetRow(14, std::vector<int>(12, 1));
    // The hole at column 4 gives column 5 a pool first, so a final floor of 2 shows that the
    // object laid sand over the water.
    Tile(4, 14).map = -1;
    Miss();  // the pool's shark
    for (int rule = 3; rule <= 7; rule++) {
      if (rule != c.rule) {
        Miss();
        continue;
      }
      Hit();
      if (rule == 3) script.ExpectRand(-1, 1, c.turnDraw);
      if (rule == 4 || rule == 5) script.ExpectRand(0, 8, c.turnDraw);
      if (rule == 6) script.ExpectRand(-90, 90, c.turnDraw);
      if (rule == 7) script.ExpectRnd(2.0f, 3.5f, 2.5f).ExpectRand(0, 260, c.turnDraw);
    }
    // No crab draw is queued after the five rules, since the object just placed means the cell is
    // no longer empty.
    Step(5);
    EXPECT_EQ(Tile(5, 14).map, c.want);
    EXPECT_EQ(Tile(5, 14).Floor, c.floor) << "a bucket stands in the pool's water";
    EXPECT_FLOAT_EQ(Tile(5, 14).scale, c.scale);
    if (c.want == 1102) {
      EXPECT_FLOAT_EQ(Tile(5, 14).data1, 260);
    }
    EXPECT_TRUE(script.Exhausted());
  }
}

TEST_F(Beach, PalmsComeFromScore20AndCrabsOnlyOnEmptySandBeforeColumn11) {
  game->GameScore = 19;
  Miss(4);
  Draw(0);  // the palm's bound is 0
  Hit();    // a crab
  script.ExpectRnd(0.03f, 0.09f, 0.05f).ExpectRand(30, 31, 30);
  Step(5);
  ASSERT_EQ(Entities(30).size(), 1u);
  const TPlayerData& crab = *Entities(30)[0];
  EXPECT_EQ(crab.model, gModelKrab);
  EXPECT_FLOAT_EQ(crab.speed, -0.05f) << "kind 30 starts toward column 0";
  EXPECT_FLOAT_EQ(crab.xpos, 5.5f);
  EXPECT_FLOAT_EQ(crab.ypos, 15);
  EXPECT_EQ(crab.dir, 180);
  EXPECT_FLOAT_EQ(crab.scale, 0.7f);

  Miss(5);  // column 11 draws no crab
  Step(11);
  Miss(5);
  Hit();
  // The speed is drawn before the kind. Kind 31 keeps the drawn 0.05, where kind 30 above negated
  // it.
  script.ExpectRnd(0.03f, 0.09f, 0.05f).ExpectRand(30, 31, 31);
  Step(8);
  ASSERT_EQ(Entities(31).size(), 1u);
  EXPECT_FLOAT_EQ(Entities(31)[0]->speed, 0.05f);

  game->GameScore = 20;
  Miss(4);
  Draw(0);
  script.ExpectRnd(2.0f, 3.5f, 2.5f).ExpectRand(0, 260, 0);
  Step(2);
  EXPECT_EQ(Tile(2, 14).map, 1102);
}

}  // namespace
