// Arcade maze cells: floors, wall starts with their set-backs, monsters,
// robots, holes, power pills and blips.
#include "rows_fixture.h"

namespace {

// Fills single cells of row 14 with the random draws scripted beforehand, then checks the object,
// floor and entities left behind. The draws must be queued in the order the cell takes them:
// forward wall, sideways wall, monster, robot or hole, pill, blip. Column, progress and earlier
// results decide which of them are taken, so a case queues just those its cell asks for.
// Neighbours to the left and in row 13 matter to the walls and are set before the step.
class Arcade : public RowsTest {
 protected:
  void Step(int x, const RowValues& v) { rows::ArcadeCell(*game, v, x); }
  void Step(int x) { Step(x, Values(14)); }
};

// A forward start that stays (1141) takes no sideways draw, but one set back to 1 does: the pickup
// case queues 50 after its 9. A draw of 9 hits and 10 misses for the forward wall.
TEST_F(Arcade, WallStartsStayOnlyWhereTheirWallCanBeFinished) {
  struct Case {
    const char* what;
    int x, left, below, belowRight;
    int forwardDraw, sidewaysDraw;  // -1: not drawn
    int want;
  } cases[] = {
      {"forward in column 0", 0, 0, 1, 1, 9, -1, 1141},
      {"forward beside an empty cell", 4, 1, 1, 1, 9, -1, 1141},
      {"forward beside a pickup is set back", 4, 55, 1, 1, 9, 50, 1},
      {"sideways", 4, 1, 1, 1, 10, 9, 1142},
      {"sideways over a sideways start", 4, 1, 1142, 1, 10, 9, 1},
      {"sideways under a forward wall's far end", 4, 1, 1, 1141, 10, 9, 1},
      {"sideways beside a wall", 4, 1143, 1, 1, 10, 9, 1},
      {"sideways over a forward start stays", 4, 1, 1141, 1, 10, 9, 1142},
      {"no sideways start in column 11", 11, 1, 1, 0, 10, -1, 1},
      {"column 0 checks the row below", 0, 0, 1, 1141, 10, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRow(13, std::vector<int>(12, 1));
    SetRow(14, std::vector<int>(12, 1));
    if (c.x > 0) Tile(c.x - 1, 14).map = c.left;
    Tile(c.x, 13).map = c.below;
    if (c.x < 11) Tile(c.x + 1, 13).map = c.belowRight;
    Draw(c.forwardDraw);
    if (c.sidewaysDraw >= 0) Draw(c.sidewaysDraw);
    Miss(3);  // monster, pill, blip
    Step(c.x);
    EXPECT_EQ(Tile(c.x, 14).map, c.want);
    EXPECT_EQ(Tile(c.x, 14).Floor, 9);
    EXPECT_TRUE(script.Exhausted());
  }
}

TEST_F(Arcade, ACircuitRowLaysCircuitWithTheRowSpeedOnEveryVisitedCell) {
  RowValues v = Values(14);
  v.circuitRow = 1;
  v.rowSpeed = -0.07f;
  for (int x : {0, 5}) {
    Draw(x == 5 ? 9 : 100);  // column 5 keeps a forward start
    if (x == 0) Miss();
    Miss(3);
    Step(x, v);
    EXPECT_EQ(Tile(x, 14).Floor, 11);
    EXPECT_FLOAT_EQ(Tile(x, 14).data1, -0.07f);
  }
  // A value set beforehand shows up any write by the ordinary floor.
  Tile(7, 14).data1 = 12;
  Miss(5);
  Step(7);
  EXPECT_EQ(Tile(7, 14).Floor, 9);
  EXPECT_FLOAT_EQ(Tile(7, 14).data1, 12) << "arcade floor leaves data1 alone";
  EXPECT_EQ(game->mapWeatherChange, 0);
  EXPECT_EQ(game->mapWeather, 0);
}

// Pick 3 gives kind 34 facing 180 at progress 1. At progress 0 it leads to a second pick instead:
// 1 gives kind 30, 2 gives kind 34 facing 0.
TEST_F(Arcade, MonstersByTheirPickWithMonster2OnlyAfterTheFirstBonus) {
  struct Case {
    int progress, first, second;  // second: -1 not drawn
    int kind, dir;
    float speedLow, speedHigh;
  } cases[] = {
      {0, 3, 1, 30, 180, 0.025f, 0.05f},
      {0, 3, 2, 34, 0, 0.025f, 0.05f},
      {1, 3, -1, 34, 180, 0.1f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.progress);
    // The last two cases both make kind 34, so a monster left over would turn the expected count
    // of 1 into 2.
    for (int i = 0; i < TPlayers::kSlots; i++)
      if (i != game->me) game->players.Remove(i);
    game->mapProgress = c.progress;
    Tile(5, 14).map = 1;
    Miss(2);
    Draw(4);
    script.ExpectRand(1, 3, c.first);
    if (c.second >= 0) script.ExpectRand(1, 2, c.second);
    script.ExpectRnd(c.speedLow, c.speedHigh, c.speedLow);
    if (c.progress > 0) Miss();  // robot
    Miss(2);
    Step(5);
    ASSERT_EQ(Entities(c.kind).size(), 1u);
    const TPlayerData& m = *Entities(c.kind)[0];
    EXPECT_EQ(m.model, c.kind == 30 ? gModelArcade1 : c.dir == 0 ? gModelArcade3 : gModelArcade2);
    EXPECT_EQ(m.dir, c.dir);
    EXPECT_FLOAT_EQ(m.xpos, 5.5f);
    EXPECT_FLOAT_EQ(m.ypos, 15);
    EXPECT_FLOAT_EQ(m.scale, 1.1f);
    EXPECT_EQ(Tile(5, 14).map, 1) << "the monster leaves its cell empty";
  }
}

TEST_F(Arcade, NoMonsterAtTheSidesOrOverAWallStart) {
  struct Case {
    int x, below;
  } cases[] = {{0, 1}, {11, 1}, {5, 1141}, {5, 1142}};
  for (const Case& c : cases) {
    Tile(c.x, 13).map = c.below;
    Tile(c.x, 14).map = 1;
    // Column 11 takes no sideways draw, so it queues one wall miss. The monster's chance is still
    // drawn where none may stand, but no pick or speed follows.
    Miss(c.x < 11 ? 2 : 1);
    Hit();  // the monster's chance
    Miss(2);
    Step(c.x);
    Tile(c.x, 13).map = 1;
  }
  EXPECT_TRUE(Entities(30).empty());
  EXPECT_TRUE(Entities(34).empty());
}

// At progress 2 a chance of 1 leads to a second draw: 49 makes a hole (-1), 50 a robot (56). At
// progress 1 the robot comes without it.
TEST_F(Arcade, RobotsAndHolesComeWithBonusesThenAPillOrABlip) {
  struct Case {
    int progress, chance, second;  // second -1: not drawn
    int pill, blip, want;
  } cases[] = {
      {0, -1, -1, 100, 100, 1}, {0, -1, -1, 0, 0, 54},    {0, -1, -1, 100, 19, 55}, {1, 1, -1, 0, 0, 56},
      {2, 1, 49, 0, 0, -1},     {2, 1, 50, 100, 100, 56}, {2, 2, -1, 100, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << " " << c.chance << " " << c.second);
    game->mapProgress = c.progress;
    Tile(5, 14).map = 1;
    Miss(3);
    if (c.chance >= 0) Draw(c.chance);
    if (c.second >= 0) Draw(c.second);
    // Pill and blip are drawn even over a robot or hole, which stays. When both hit an empty cell,
    // the pill (54) wins.
    Draw(c.pill);
    Draw(c.blip);
    Step(5);
    EXPECT_EQ(Tile(5, 14).map, c.want);
  }
}

}  // namespace
