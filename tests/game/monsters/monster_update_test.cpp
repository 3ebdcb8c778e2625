// Each kind of entity moving on a small map: lane movers, tornados, venom,
// side walkers, grid walkers, fire beams, vacuums, chests, snakes and
// spiders, the scroll shift, the zone-door delay and power time.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/monsters/monsters_fixture.h"

namespace {

using MonsterUpdate = MonsterTest;

// The car stands on the chicken and mapPos is 0, so without the delay the first pass would shift
// it, move it and end the game by a touch. Unchanged coordinates and PAGE_PLAY show that the delay
// holds back all three.
TEST_F(MonsterUpdate, NothingMovesOrTouchesDuringTheZoneDoorDelay) {
  game->mapEnterLevel = kNow + 1;
  game->mapPos = 0.0f;
  const int car = Spawn(10, gModelCar, 5.0f, 10.0f, 0.1f);
  PlaceChicken(5.0f, 10.0f);
  Update();
  EXPECT_EQ(Slot(car).xpos, 5.0f);
  EXPECT_EQ(Slot(car).ypos, 10.0f);
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  // One millisecond brings the clock to exactly mapEnterLevel, and at that value the delay is
  // already over. The phase leaves 0 as well, so this pass moves the car by its speed alone: 5.0 -
  // 0.1 = 4.9.
  clock.Advance(1);
  game->mapPos = 0.5f;
  Update();
  EXPECT_EQ(Slot(car).xpos, 4.9f);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
}

TEST_F(MonsterUpdate, TheScrollShiftLowersEveryEntityFirstAndDropsWhatFallsBelowRowZero) {
  game->mapPos = 0.0f;
  // The shift takes it to -0.5, and a step of 0.9 would then bring it back to 0.4. Finding the
  // slot free shows that the check for row zero comes before the entity's own move.
  const int low = Spawn(17, gModelnado, 3.0f, 0.5f, 0.9f);  // would climb back onto the map
  // The shift leaves it at exactly 0.0, which is not below row zero; it goes because a lane mover
  // ends below row 1.
  const int lane = Spawn(10, gModelCar, 8.0f, 1.0f, 0.1f);  // in row 0 after the shift: too low
  const int panda = Spawn(15, gModelPanda, 2.0f, 5.0f);
  Update();
  EXPECT_TRUE(Free(low));
  EXPECT_TRUE(Free(lane));
  EXPECT_EQ(Slot(panda).ypos, 4.0f);
  game->mapPos = 0.03f;
  Update();
  EXPECT_EQ(Slot(panda).ypos, 4.0f) << "only a tick with the phase exactly 0 shifts";
}

TEST_F(MonsterUpdate, AnEggPopMadeOnAShiftTickIntoALaterSlotGoesInTheSamePass) {
  game->mapPos = 0.0f;
  // A transition time ahead of the clock makes the touch remove the crab and count it in meegg.
  Chicken().transition = kNow + 5000;
  const int crab = Spawn(15, gModelKrab, 5.0f, 11.0f);  // shifted onto the chicken's row
  PlaceChicken(5.0f, 10.0f);
  Update();
  EXPECT_TRUE(Free(crab));
  EXPECT_EQ(game->meegg, 1);
  EXPECT_TRUE(Free(crab + 1)) << "the egg pop at row -10 was shifted below row 0";
  // Free() asks Used(), while this reads the raw table. A slot that is unused yet holds an object
  // is the evidence that the pop was made there and then removed, rather than never made.
  EXPECT_NE(game->players.Data[size_t(crab + 1)], nullptr);
}

// The speed is subtracted from xpos, so a positive speed drives left and a negative one right.
// After three passes the car is at 0.05 - 0.3 = -0.25 and the saw at 5.0 + 0.75 = 5.75. Leaving
// the side of the map does not end a lane mover; only its row does.
TEST_F(MonsterUpdate, LaneMoversDriveAgainstTheirSpeedUntilBelowRowOne) {
  const int car = Spawn(11, gModelCar3, 0.05f, 3.0f, 0.1f);
  const int shark = Spawn(11, gModelShark, 8.0f, 3.0f, 0.0f);
  const int back = Spawn(12, gModelSaw, 5.0f, 6.0f, -0.25f);
  for (int n = 0; n < 3; n++) Update();
  EXPECT_FLOAT_EQ(Slot(car).xpos, -0.25f) << "off the side, still driving";
  EXPECT_EQ(Slot(shark).xpos, 8.0f);
  EXPECT_FLOAT_EQ(Slot(back).xpos, 5.75f);
  // Row 0.99 is just under the limit of 1, so the next pass frees the car, while the shark in row
  // 3 stays although it never moves.
  Slot(car).ypos = 0.99f;
  Update();
  EXPECT_TRUE(Free(car));
  EXPECT_FALSE(Free(shark));
}

TEST_F(MonsterUpdate, TornadosTurnBackAtObstaclesAndTheFarEdge) {
  // Here y is the row the tornado lands on, not where it starts, and floor and object describe the
  // tile at column 4, row 5.
  struct Case {
    const char* what;
    int floor, object;
    float y, speed;
    bool turns;
  };
  const Case cases[] = {
      {"open ground", 1, 1, 5.0f, 0.5f, false}, {"a hole", 1, -1, 5.0f, 0.5f, true},
      {"a falling block", 7, 1, 5.0f, 0.5f, true}, {"scenery", 1, 1101, 5.0f, 0.5f, true},
      {"scenery at 1100 is not", 1, 1100, 5.0f, 0.5f, false}, {"past row 23", 1, 1, 23.25f, 0.25f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->RemoveMonsters();
    Tile(4, 5).Floor = c.floor;
    Tile(4, 5).map = c.object;
    // Starting one step short of c.y makes the single pass land exactly on the row under test. A
    // blocked tornado is not put back: it stays on the obstacle and only its speed changes sign,
    // so the next step leads away.
    const int nado = Spawn(17, gModelnado, 4.0f, c.y - c.speed, c.speed);
    Update();
    EXPECT_EQ(Slot(nado).ypos, c.y) << "the step is kept";
    EXPECT_EQ(Slot(nado).speed, c.turns ? -c.speed : c.speed);
    Tile(4, 5).Floor = 1;
    Tile(4, 5).map = 1;
  }
  // One step takes it from 0.05 to -0.05. The near edge removes a tornado, whereas the far edge
  // turns it back.
  const int falling = Spawn(17, gModelnado, 4.0f, 0.05f, -0.1f);
  Update();
  EXPECT_TRUE(Free(falling));
}

TEST_F(MonsterUpdate, SnakesFaceTheChickenAndSpitVenomOnlyPastAScoreOf100) {
  PlaceChicken(3.0f, 10.0f);
  const int snake = Spawn(16, gModelSnake, 6.0f, 14.0f);  // 4 columns right, 4 rows ahead
  // The heading uses the plain difference of 3 columns and 4 rows: -90 - 36.87 = -126.87, which
  // the cast cuts toward zero to -126. The venom flies along this whole-degree heading, so the
  // expected values below must use dir and not the exact angle.
  const int dir = int(-90.0 - std::atan2(3.0, 4.0) * 180.0 / 3.141592653589793);
  struct Case {
    int score;
    float chickenX;
    bool draws;
    int roll;
    bool spits;
  };
  // The cases share one snake and run in this order because only the last one fills the slot after
  // it. That case also puts the chicken back at column 3, on which the heading and distance checks
  // after the loop depend.
  const Case cases[] = {
      {100, 3.0f, false, 0, false},   // never at 100 or less: not even a draw
      {101, -2.5f, false, 0, false},  // nor 6 away or more
      {101, 3.0f, true, 2, false},    // 2 in 101
      {101, 3.0f, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "score " << c.score << " roll " << c.roll);
    game->GameScore = c.score;
    Chicken().xpos = c.chickenX;
    ScriptedRandom random;
    // The draw is queued only where one is expected. Together the checks on problems and
    // Exhausted() then fix the number of draws, so a snake that rolls when it should not fails the
    // case even if it spits nothing.
    if (c.draws) random.ExpectRand(0, 100, c.roll);
    {
      ScopedRandomSource scope(random);
      Update();
    }
    EXPECT_EQ(random.problems, "");
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ(Free(snake + 1), !c.spits);
  }
  EXPECT_EQ(Slot(snake).dir, dir);
  // Distance is measured from half a column right of the chicken's xpos: 6.0 - 3.5 = 2.5 columns.
  // The heading above uses the full 3 columns, so the two must not be worked out from one shared
  // difference.
  EXPECT_FLOAT_EQ(Slot(snake).DistanceToMe, std::hypot(2.5f, 4.0f));

  // The venom takes the slot after the snake's, which the same pass still reaches, and that is why
  // it has already moved when the test looks at it.
  const TPlayerData& venom = Slot(snake + 1);
  EXPECT_EQ(venom.kind, 18);
  EXPECT_EQ(venom.model, gModelRay2);
  EXPECT_EQ(venom.dir, dir);
  EXPECT_EQ(venom.scale, 0.5f);
  // It was thrown at the snake's place and has flown one step since.
  EXPECT_NEAR(venom.xpos, 6.0f + 0.075 * std::cos(dir * 3.141592653589793 / 180.0), 1e-6);
  EXPECT_NEAR(venom.ypos, 14.0f + 0.075 * std::sin(dir * 3.141592653589793 / 180.0), 1e-6);
  EXPECT_NEAR(venom.speedx, 0.075 * std::cos(dir * 3.141592653589793 / 180.0), 1e-7);
  EXPECT_NEAR(venom.speedy, 0.075 * std::sin(dir * 3.141592653589793 / 180.0), 1e-7);
}

TEST_F(MonsterUpdate, VenomFliesStraightAndEndsOffTheMap) {
  const int venom = Spawn(18, gModelRay2, 0.05f, 20.0f);
  // Venom moves by speedx and speedy, which Spawn does not take, so they are set on the slot. One
  // step gives 0.05 - 0.075 = -0.025, left of column 0.
  Slot(venom).speedx = -0.075f;
  Slot(venom).speedy = 0.05f;
  Update();
  EXPECT_TRUE(Free(venom));
  const int edge = Spawn(18, gModelRay2, 11.0f, 22.5f);
  // The first step reaches 23.0, which is kept, and the second 23.5, which ends it. The limit is
  // therefore "greater than 23", not "23 or more".
  Slot(edge).speedy = 0.5f;
  Update();
  EXPECT_FALSE(Free(edge)) << "row 23 exactly is still on the map";
  Update();
  EXPECT_TRUE(Free(edge));
}

// Unlike a lane mover, a side walker adds its speed to xpos. At an obstacle the sign of the speed
// changes and the step is kept, as for tornados. The tortoise and arcade monster 1 also turn their
// heading, while the crab goes on facing the same way.
TEST_F(MonsterUpdate, SideWalkersTurnAtEdgesAndObstaclesAndSomeFaceAbout) {
  struct Case {
    const char* what;
    int* model;
    float x, speed;
    int floor, object;
    bool turns;
    int dirAfter;
  };
  // Each walker starts with heading 180. One that faces about gets 180 + 180 = 360, which is not
  // brought back to 0.
  const Case cases[] = {
      {"crab on open ground", &gModelKrab, 5.0f, 0.5f, 1, 1, false, 180},
      {"crab at a hole keeps its heading", &gModelKrab, 5.0f, 0.5f, 1, -1, true, 180},
      {"tortoise at a falling block", &gModelTortuga, 5.0f, 0.5f, 7, 1, true, 360},
      {"arcade monster 1 at scenery", &gModelArcade1, 5.0f, 0.5f, 1, 1105, true, 360},
      {"tortoise on water walks on", &gModelTortuga, 5.0f, 0.5f, 3, 1, false, 180},
      {"crab past column 11", &gModelKrab, 10.75f, 0.5f, 1, 1, true, 180},
      {"crab before column 0", &gModelKrab, 0.25f, -0.5f, 1, 1, true, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->RemoveMonsters();
    FillMap(1, 1);
    // The tile is the one under the new position. For the last two cases the cast gives int(11.25)
    // = 11 and int(-0.25) = 0, so the write stays on the map although the walker has left it.
    Tile(int(c.x + c.speed), 12).Floor = c.floor;
    Tile(int(c.x + c.speed), 12).map = c.object;
    const int walker = Spawn(30, *c.model, c.x, 12.0f, c.speed, 0.0f, 180);
    Update();
    EXPECT_EQ(Slot(walker).xpos, c.x + c.speed) << "the step is kept";
    EXPECT_EQ(Slot(walker).speed, c.turns ? -c.speed : c.speed);
    EXPECT_EQ(Slot(walker).dir, c.dirAfter);
  }
}

TEST_F(MonsterUpdate, ASideWalkerOnRow24SeesNothingThere) {
  // Row 24 lies past the tile rows, which end at 23. The walker has to go on without a tile
  // lookup: it neither turns nor stops.
  const int crab = Spawn(31, gModelKrab, 5.0f, 24.0f, 0.5f);
  Update();
  EXPECT_EQ(Slot(crab).xpos, 5.5f);
  EXPECT_EQ(Slot(crab).speed, 0.5f);
}

// The draw from 1 to 4 picks both the new kind, which is the direction of travel, and the matching
// dir. Arcade monsters (32 to 35) and ghosts (41 to 44) each have their own table, so the same
// draw means different headings for them.
TEST_F(MonsterUpdate, BlockedGridWalkersStepBackAndDrawANewHeading) {
  struct Case {
    int kind;
    int* model;
    int draw;
    int kindAfter, dirAfter;
  };
  // Draw 3 gives kind 34 or 41 again, the heading that was just blocked. The draw does not leave
  // out the old direction, so a walker may stay where it is for more than one tick.
  const Case cases[] = {
      {34, &gModelArcade3, 1, 33, -90}, {34, &gModelArcade3, 2, 32, 90}, {34, &gModelArcade2, 3, 34, 180},
      {34, &gModelArcade3, 4, 35, 0},   {41, &gModelGhost, 1, 44, 0},    {41, &gModelGhost, 2, 43, 180},
      {41, &gModelGhost, 3, 41, 270},   {41, &gModelGhost, 4, 42, 90},
  };
  // From column 5.0 a step of 0.25 to the left gives 4.75, and row 8.5 counts as row 8, so the
  // walker looks at exactly this tile.
  Tile(4, 8).map = 1120;  // a cactus left of the walker
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " draw " << c.draw);
    game->RemoveMonsters();
    const int walker = Spawn(c.kind, *c.model, 5.0f, 8.5f, 0.25f);
    ScriptedRandom random;
    random.ExpectRand(1, 4, c.draw);
    {
      ScopedRandomSource scope(random);
      Update();
    }
    EXPECT_EQ(random.problems, "");
    // Unlike tornados and side walkers, a blocked grid walker does not keep its step: both
    // coordinates return to where they were.
    EXPECT_EQ(Slot(walker).xpos, 5.0f);
    EXPECT_EQ(Slot(walker).ypos, 8.5f);
    EXPECT_EQ(Slot(walker).kind, c.kindAfter);
    EXPECT_EQ(Slot(walker).dir, c.dirAfter);
  }
}

TEST_F(MonsterUpdate, GridWalkersAreBlockedByEdgesHolesSceneryAndFire) {
  struct Case {
    const char* what;
    int kind;
    float x, y;
    int floor, object;  // of the tile it steps onto
    bool blocked;
  };
  const Case cases[] = {
      {"open ground", 32, 5.0f, 8.0f, 1, 1, false},
      {"a hole", 32, 5.0f, 8.0f, 1, -1, true},
      {"fire", 33, 5.0f, 8.0f, 6, 1, true},
      {"scenery", 35, 5.0f, 8.0f, 1, 1141, true},
      {"below row 0", 33, 5.0f, 0.1f, 1, 1, true},
      {"past row 22", 43, 5.0f, 22.0f, 1, 1, true},
      {"left of column 0", 34, 0.1f, 8.0f, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->RemoveMonsters();
    FillMap(1, 1);
    const int walker = Spawn(c.kind, gModelArcade3, c.x, c.y, 0.25f);
    float nx = c.x, ny = c.y;
    // This repeats the direction of each kind: 32 and 43 go up the rows, 33 down, 34 left and 35
    // right. It yields the tile to prepare and the position expected when nothing blocks the way.
    if (c.kind == 32 || c.kind == 43) ny += 0.25f;
    if (c.kind == 33) ny -= 0.25f;
    if (c.kind == 34) nx -= 0.25f;
    if (c.kind == 35) nx += 0.25f;
    // Steps off the map, such as 0.1 - 0.25 = -0.15, have no tile to write, so the edge alone must
    // block them.
    if (nx >= 0 && ny >= 0 && nx < 12 && ny < 24) {
      Tile(int(nx), int(ny)).Floor = c.floor;
      Tile(int(nx), int(ny)).map = c.object;
    }
    ScriptedRandom random;
    // A blocked walker makes exactly one draw and a free one none. The value 2 is arbitrary here,
    // since only the position is checked afterwards.
    if (c.blocked) random.ExpectRand(1, 4, 2);
    {
      ScopedRandomSource scope(random);
      Update();
    }
    EXPECT_EQ(random.problems, "");
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ(Slot(walker).xpos, c.blocked ? c.x : nx);
    EXPECT_EQ(Slot(walker).ypos, c.blocked ? c.y : ny);
  }
}

// Between columns 11 and 12 the walker still sees the object of column 11 but not its floor. It
// gets from 11.5 to 12.0 across the fire, and only the step to 12.25 is blocked.
TEST_F(MonsterUpdate, AGridWalkerPastColumn11LooksAtColumn11UntilColumn12) {
  Tile(11, 8).Floor = 6;  // fire does not stop it out there
  const int walker = Spawn(35, gModelArcade3, 11.5f, 8.0f, 0.25f);
  Update();
  EXPECT_EQ(Slot(walker).xpos, 11.75f);
  Update();
  EXPECT_EQ(Slot(walker).xpos, 12.0f);
  ScriptedRandom random;
  // Draw 4 means kind 35 again, so the walker keeps heading right and can be used for the second
  // half of the test.
  random.ExpectRand(1, 4, 4);
  {
    ScopedRandomSource scope(random);
    Update();
  }
  EXPECT_EQ(Slot(walker).xpos, 12.0f) << "blocked once past column 12";
  EXPECT_EQ(random.problems, "");

  Tile(11, 8).map = -1;
  Slot(walker).xpos = 11.25f;
  random.ExpectRand(1, 4, 4);
  {
    ScopedRandomSource scope(random);
    Update();
  }
  EXPECT_EQ(Slot(walker).xpos, 11.25f) << "a hole in column 11 blocks it";
}

TEST_F(MonsterUpdate, FireBeamsFlyToTheirEdgeAndEndThere) {
  struct Case {
    int kind;
    float x, y;
    bool gone;
  };
  // One step is 0.095, and each pair of cases lies on both sides of an edge. Kind 36 from 0.05
  // reaches -0.045 and ends, while from 0.1 it reaches 0.005 and stays. The far edges are column
  // 11 for kind 37 and row 20 for kind 38.
  const Case cases[] = {
      {36, 0.05f, 5.0f, true}, {36, 0.1f, 5.0f, false}, {37, 10.95f, 5.0f, true}, {37, 10.9f, 5.0f, false},
      {38, 20.0f, 5.0f, true}, {38, 19.9f, 5.0f, false}, {39, 5.0f, 0.05f, true}, {39, 5.0f, 0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << ", " << c.y);
    game->RemoveMonsters();
    // For kind 38 the x field of the case holds the starting row, because that beam ends at a high
    // row; the column is then fixed at 5.
    const float x = c.kind == 38 ? 5.0f : c.x;
    const float y = c.kind == 38 ? c.x : c.y;
    const int beam = Spawn(c.kind, gModelRay, x, y, 0.095f);
    Update();
    EXPECT_EQ(Free(beam), c.gone);
  }
}

TEST_F(MonsterUpdate, PowerTimeTurnsBeamsAndGridWalkersBackAtHalfSpeedOnly) {
  // Power time lasts while the clock is below mapGhostTime, so it covers the first pass and is
  // over after Advance(1).
  game->mapGhostTime = kNow + 1;
  const int beam = Spawn(36, gModelRay, 5.0f, 3.0f, 0.095f);
  const int walker = Spawn(35, gModelArcade2, 5.0f, 6.0f, 0.1f);
  const int crab = Spawn(30, gModelKrab, 5.0f, 9.0f, 0.1f);
  const int car = Spawn(10, gModelCar, 5.0f, 12.0f, 0.1f);
  const int nado = Spawn(17, gModelnado, 5.0f, 15.0f, 0.1f);
  // Kind 36 normally flies left and is checked only against column 0. Turned back, it goes to
  // 10.98 + 0.0475 = 11.0275 and has to survive there.
  const int edge = Spawn(36, gModelRay, 10.98f, 17.0f, 0.095f);  // turned back past column 11
  Update();
  EXPECT_FLOAT_EQ(Slot(beam).xpos, 5.0475f);
  EXPECT_FLOAT_EQ(Slot(walker).xpos, 4.95f);
  EXPECT_FLOAT_EQ(Slot(crab).xpos, 5.1f);
  EXPECT_FLOAT_EQ(Slot(car).xpos, 4.9f);
  EXPECT_FLOAT_EQ(Slot(nado).ypos, 15.1f);
  EXPECT_FALSE(Free(edge));
  EXPECT_GT(Slot(edge).xpos, 11.0f) << "not removed while it flies the other way";
  clock.Advance(1);
  Update();
  // With power time over, the beam flies left again at full speed: 5.0475 - 0.095 = 4.9525.
  EXPECT_FLOAT_EQ(Slot(beam).xpos, 4.9525f);
}

TEST_F(MonsterUpdate, VacuumsRiseAndPullOnlyInTheChickensRowFromTheirNozzleSide) {
  struct Case {
    const char* what;
    float vacuumX;
    int dir;
    float chickenX, chickenY;
    float height, pull;
  };
  // Distance again counts from half a column right of the chicken: 5.0 + 0.5 - 1.5 = 4 in the
  // first case. Heading 90 pulls a chicken on the right and 270 one on the left, in both cases
  // toward the vacuum, which explains the two signs of pull.
  const Case cases[] = {
      {"distance 4: up to -0.3, no pull", 1.5f, 90, 5.0f, 10.0f, -0.3f, 0.0f},
      {"distance 3 on the nozzle side", 2.0f, 90, 4.5f, 10.0f, 0.0f, -0.0125f},
      {"distance 3, nozzle facing away", 7.0f, 90, 3.5f, 10.0f, 0.0f, 0.0f},
      {"distance 3, nozzle the other way", 8.0f, 270, 4.5f, 10.0f, 0.0f, 0.0125f},
      {"distance 6: down at -0.6", 1.5f, 90, 7.0f, 10.0f, -0.6f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->RemoveMonsters();
    const int vax = Spawn(20, gModelVax, c.vacuumX, 10.0f, 0.0f, 0.0f, c.dir);
    PlaceChicken(c.chickenX, c.chickenY);
    Update();
    EXPECT_NEAR(Slot(vax).heightpos, c.height, 1e-6);
    EXPECT_NEAR(Chicken().xpos, c.chickenX + c.pull, 1e-6);
  }
  game->RemoveMonsters();
  const int vax = Spawn(20, gModelVax, 2.0f, 10.0f, 0.0f, -0.6f, 90);
  PlaceChicken(4.5f, 10.5f);  // half a row off: asleep
  Update();
  EXPECT_EQ(Slot(vax).heightpos, -0.6f);
  // 999 stands in for a distance when the chicken is in another row. The chicken is 3 columns
  // away, near enough to wake the vacuum in its own row, so the half row alone keeps it down.
  EXPECT_EQ(Slot(vax).DistanceToMe, 999.0f);
  EXPECT_EQ(Chicken().xpos, 4.5f);
}

TEST_F(MonsterUpdate, AChestShowsAMimicNearTheChickenAndOpensForGood) {
  const int chest = Spawn(50, gModelChest, 5.0f, 10.0f);
  struct Step {
    float x, y;
    int* model;
    float scale;
  };
  // One chest goes through the steps in order, so each starts from the state the last one left.
  // The mimic shows at 3.4 and hides again at 3.6, but once the third step has opened the chest,
  // even a distance of 8 does not close it.
  const Step steps[] = {
      {4.5f, 6.6f, &gModelChestMimic, 1.7f},  // distance 3.4
      {4.5f, 6.4f, &gModelChest, 1.5f},       // 3.6
      {5.4f, 10.0f, &gModelMimicOpen, 1.7f},  // 0.9, just outside the touch window
      {4.5f, 2.0f, &gModelMimicOpen, 1.7f},   // open whatever the distance
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "chicken at " << s.x << ", " << s.y);
    PlaceChicken(s.x, s.y);
    Update();
    EXPECT_EQ(Slot(chest).model, *s.model);
    EXPECT_EQ(Slot(chest).scale, s.scale);
  }
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  PlaceChicken(2.0f, 7.0f);
  Update();
  // An open chest still turns to the chicken. The difference is 3 columns and 3 rows, about -45
  // degrees before the cast.
  EXPECT_EQ(Slot(chest).dir, int(-std::atan2(3.0, 3.0) * 180.0 / 3.141592653589793));
}

TEST_F(MonsterUpdate, ADroppingSpiderFallsThenClimbsAwayAboveHeight5) {
  const int spider = Spawn(61, gModelSpiderdrop, 8.0f, 15.0f, -0.1f, 6.0f);
  Slot(spider).checkHeight = 1;
  float last = 6.0f;
  int ticks = 0;
  // The height is read before each pass, so last holds the value from before the pass that changed
  // the kind. With last at 0.5 or more and the new height below 0.5, the change came on the first
  // tick under the limit. The tick bound lets a spider that never lands fail the test instead of
  // hanging it.
  while (Slot(spider).kind == 61 && ticks++ < 100) {
    last = Slot(spider).heightpos;
    Update();
  }
  EXPECT_GE(last, 0.5f);
  EXPECT_LT(Slot(spider).heightpos, 0.5f);
  while (!Free(spider) && ticks++ < 200) {
    last = Slot(spider).heightpos;
    Update();
  }
  ASSERT_TRUE(Free(spider));
  EXPECT_LE(last, 5.0f);
  EXPECT_GT(last + 0.1f, 5.0f) << "removed on the tick it first climbs above 5";
}

TEST_F(MonsterUpdate, CrawlingSpidersClimbAndEndAtHolesSceneryWaterAndFire) {
  struct Case {
    const char* what;
    int floor, object;       // the tile it reaches, row 6
    int aheadObject;         // the tile after it, row 7
    bool gone, burst;
  };
  // The step of 0.15 leads from row 5.9 to 6.05, so row 6 is the tile reached and row 7 the one
  // ahead. Only water and fire make a burst; a hole or scenery removes the spider without any
  // draw.
  const Case cases[] = {
      {"open ground", 1, 1, 1, false, false}, {"a hole", 1, -1, 1, true, false},
      {"scenery ahead", 1, 1, 1112, true, false}, {"water", 3, 1, 1, true, true},
      {"fire", 6, 1, 1, true, true}, {"sinking water is no water", 10, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->RemoveMonsters();
    FillMap(1, 1);
    Tile(3, 6).Floor = c.floor;
    Tile(3, 6).map = c.object;
    Tile(3, 7).map = c.aheadObject;
    const int spider = Spawn(63, gModelSpider, 3.0f, 5.9f, -0.15f);
    ScriptedRandom random;
    ExpectBursts(random, c.burst ? 1 : 0);
    {
      ScopedRandomSource scope(random);
      Update();
    }
    EXPECT_EQ(random.problems, "");
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ(Free(spider), c.gone);
    if (!c.gone) {
      EXPECT_FLOAT_EQ(Slot(spider).ypos, 6.05f);
    }
  }
  const int high = Spawn(63, gModelSpider, 3.0f, 17.9f, -0.15f);
  Update();
  EXPECT_TRUE(Free(high)) << "gone above row 18";
}

TEST_F(MonsterUpdate, AnEntityRemovedByItsMoveNeverTouchesTheChicken) {
  PlaceChicken(0.0f, 5.0f);
  // The step to -0.045 removes the beam. A touch test made after that, on the stale entity, would
  // still find it on the chicken and take the game off PAGE_PLAY.
  Spawn(36, gModelRay, 0.05f, 5.0f, 0.095f);  // ends this tick right on the chicken
  Update();
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
}

}  // namespace
