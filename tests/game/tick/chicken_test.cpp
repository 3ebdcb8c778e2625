// The play page's rules for the chicken: turning, hops on release, the edges,
// giant mode, the score, the maze ratio, the time bar and the pause.
#include "tests/game/tick/tick_fixture.h"

namespace {

TEST_F(TickTest, HeldDirectionsTurnTheChicken45DegreesEachInOrder) {
  struct Case {
    int dir;
    const char* held;
    int after;
  } cases[] = {
      {90, "L", 45},   {0, "L", 0},      {-90, "L", -90},  {90, "R", 135},  {225, "R", 180}, {180, "R", 180},
      {90, "U", 135},  {315, "U", 270},  {270, "U", 270},  {0, "D", 45},    {135, "D", 90},  {90, "LU", 90},
      {180, "RD", 135}, {270, "LRUD", 180}, {90, "F", 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.held) + " from " + std::to_string(c.dir));
    PlayField();
    Chicken().dir = c.dir;
    Hold(c.held);
    Tick();
    EXPECT_EQ(Chicken().dir, c.after);
    EXPECT_EQ(Chicken().xpos, 5);  // held inputs never hop
    EXPECT_EQ(Chicken().ypos, 8);
  }
}

TEST_F(TickTest, ReleasesHopLeftRightUpDownInOneTick) {
  struct Case {
    const char* released;
    float x, y;
    int dir, mepos;
  } cases[] = {
      {"L", 4, 8, 0, 0},  {"R", 6, 8, 180, 0}, {"U", 5, 9, 270, 1},
      {"D", 5, 7, 90, -1}, {"LU", 4, 9, 270, 1}, {"RD", 6, 7, 90, -1}, {"LR", 5, 8, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.released);
    PlayField();
    Release(c.released);
    EXPECT_EQ(Chicken().xpos, c.x);
    EXPECT_EQ(Chicken().ypos, c.y);
    EXPECT_EQ(Chicken().dir, c.dir);
    EXPECT_EQ(game->mepos, c.mepos);
    EXPECT_EQ(game->GameScore, std::max(c.mepos, 0));
    EXPECT_EQ(game->GamePage, PAGE_PLAY);
  }
}

TEST_F(TickTest, AReleaseInsideTheInputWaitIsLost) {
  PlayField();
  Chicken().input_wait = kNow;  // the clock must be past it
  Release("U");
  EXPECT_EQ(Chicken().ypos, 8);
  clock.Advance(1);
  Tick();
  EXPECT_EQ(Chicken().ypos, 8);
  Release("U");
  EXPECT_EQ(Chicken().ypos, 9);
}

TEST_F(TickTest, BlockedHopsAndTheForwardLimit) {
  PlayField();
  Tile(5, 9).map = 100;
  Tile(4, 8).map = 1101;
  Chicken().dir = 90;
  Release("LU");
  EXPECT_EQ(Chicken().xpos, 5);
  EXPECT_EQ(Chicken().ypos, 8);
  EXPECT_EQ(Chicken().dir, 90);  // a blocked hop changes nothing
  EXPECT_EQ(game->mepos, 0);

  PlayField();
  Tile(5, 9).map = 99;
  Release("U");
  EXPECT_EQ(Chicken().ypos, 9);

  PlayField();
  Chicken().ypos = 16;
  Release("U");
  EXPECT_EQ(Chicken().ypos, 16);
  Chicken().ypos = 15;
  Release("U");
  EXPECT_EQ(Chicken().ypos, 16);
}

TEST_F(TickTest, HoppingOffASideEdgeKillsEvenAGiant) {
  for (int giant : {0, 5000}) {
    for (const char* side : {"L", "R"}) {
      SCOPED_TRACE(std::string(side) + (giant ? " giant" : ""));
      PlayField();
      Chicken().transition = giant;
      Chicken().xpos = side[0] == 'L' ? 0 : 11;
      Release(std::string(side) + "U");  // the later hop of the tick is skipped
      EXPECT_EQ(Chicken().xpos, side[0] == 'L' ? -1 : 12);
      EXPECT_EQ(Chicken().ypos, 8);
      EXPECT_EQ(game->mapDeath, 10);
      EXPECT_EQ(game->GamePage, PAGE_DEATH);
      EXPECT_EQ(game->mepos, 0);
    }
  }
}

TEST_F(TickTest, ASideEdgeWhileADeathRunsStillShowsTheDeathPage) {
  PlayField();
  game->mapDeathAward = -1.9999f;
  Chicken().xpos = 0;
  Release("LU");
  EXPECT_EQ(Chicken().xpos, -1);
  EXPECT_EQ(Chicken().ypos, 8);  // no hop looks up a cell off the map
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
}

TEST_F(TickTest, TheBackEdge) {
  PlayField();
  Chicken().ypos = 1;
  Release("D");
  EXPECT_EQ(Chicken().ypos, 0);
  EXPECT_EQ(game->mapDeath, 10);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);

  PlayField();  // a death already runs: the chicken is put back on row 8
  game->mapDeathAward = -1.9999f;
  Chicken().ypos = 0.5f;
  Tick();
  EXPECT_EQ(Chicken().ypos, 8);
  EXPECT_EQ(game->GamePage, PAGE_PLAY);

  PlayField();  // a chicken carried off the map by a killer
  game->mapDeathAward = -1.9999f;
  Chicken().xpos = 0;
  Chicken().ypos = -10;
  Tick();
  EXPECT_EQ(Chicken().ypos, -10);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
}

TEST_F(TickTest, GiantModeHopsThroughSceneryAndFlattensIt) {
  PlayField();
  Chicken().transition = -(kNow + 1200);
  Tile(5, 9).map = 1105;
  Tile(6, 9).map = 100;
  Release("U");
  EXPECT_EQ(Chicken().ypos, 9);
  EXPECT_EQ(Tile(5, 9).map, 1);
  Release("R");
  EXPECT_EQ(Chicken().xpos, 6);
  EXPECT_EQ(Tile(6, 9).map, 1);
}

TEST_F(TickTest, TheScoreSkips99AndRaisesTheSlowestScroll) {
  PlayField();
  game->mepos = game->GameScore = 98;
  const float minSpeed = game->minSpeed;
  Release("U");
  EXPECT_EQ(game->GameScore, 100);
  EXPECT_FLOAT_EQ(game->minSpeed, minSpeed + 0.0005f);
  Release("U");
  EXPECT_EQ(game->mepos, 100);
  EXPECT_EQ(game->GameScore, 100);
  Release("U");
  EXPECT_EQ(game->GameScore, 101);
  EXPECT_FLOAT_EQ(game->minSpeed, minSpeed + 0.0005f);
}

TEST_F(TickTest, TheMazeRatioFallsEveryFivePointsDownTo10) {
  struct Case {
    int score, ratio, next;
    int ratioAfter, nextAfter;
  } cases[] = {
      {10, 100, 10, 98, 15}, {15, 98, 15, 96, 20}, {20, 96, 20, 94, 25}, {14, 98, 15, 98, 15},
      {25, 12, 25, 10, 30},  {30, 10, 30, 10, 30}, {35, -30, 35, -30, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    PlayField();
    game->GameScore = c.score;
    game->mapmazeratio = c.ratio;
    game->mapmazenextpos = c.next;
    Tick();
    EXPECT_EQ(game->mapmazeratio, c.ratioAfter);
    EXPECT_EQ(game->mapmazenextpos, c.nextAfter);
  }
}

TEST_F(TickTest, TheTimeBarStepsOnceATickAndCatchesUp) {
  PlayField();
  game->MapTime = 0.2f;
  game->MapNextTime = kNow;  // the clock must be past it
  Tick();
  EXPECT_FLOAT_EQ(game->MapTime, 0.2f);
  game->MapNextTime = kNow - 2500;  // seconds owed from a door delay
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(game->MapNextTime, kNow + 500);
  EXPECT_NEAR(game->MapTime, 0.17f, 1e-6);
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
}

// Twenty pauses in 1.3 s of play cost the time bar what its 40 played ticks
// cost, one step, whether P or a held input lifts each of them: the step
// after the pauses comes the played time of a second after the last.
TEST_F(TickTest, PausesCostTheTimeBarOnlyThePlayedTicks) {
  for (const bool byInput : {false, true}) {
    SCOPED_TRACE(byInput ? "lifted by a held input" : "lifted by P");
    PlayField();
    game->MapTime = 0.25f;
    game->MapNextTime = MilliSecs() + 1000;
    int played = 0;
    auto step = [&] {
      clock.Advance(33);
      played += game->GamePause == 0 ? 33 : 0;
      Tick();
    };
    auto keyP = [&] { game->MKeyDown(0, 0, 80, 0, 0, 0, 0, nullptr); };
    for (int i = 0; i < 20; ++i) {
      step();
      keyP();
      ASSERT_EQ(game->GamePause, 1);
      if (byInput) Hold("F");
      step();
      if (!byInput) keyP();
      ASSERT_EQ(game->GamePause, 0);
    }
    while (played < 1320) step();
    EXPECT_FLOAT_EQ(game->MapTime, 0.24f);
    EXPECT_EQ(game->MapNextTime - MilliSecs(), 2000 - played);
  }
}

TEST_F(TickTest, AnEmptyTimeBarKillsWithCause1) {
  PlayField();
  game->MapTime = -0.335f;
  game->MapNextTime = kNow - 1;
  Tick();
  EXPECT_EQ(game->GamePage, PAGE_PLAY);  // -0.345 is not yet below -0.35
  game->MapNextTime = kNow - 1;
  Tick();
  EXPECT_EQ(game->mapDeath, 1);
  EXPECT_EQ(Chicken().model, gModelchickenDead);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
}

TEST_F(TickTest, ASuspendedAppPausesUntilAnyInput) {
  PlayField();
  game->mapSpeed = 0.5f;
  game->AppActive = 0;
  Release("U");
  EXPECT_EQ(game->GamePause, 1);
  EXPECT_EQ(Chicken().ypos, 8);
  EXPECT_EQ(game->mapPos, 0.0f);
  game->AppActive = 1;
  Tick();
  EXPECT_EQ(game->GamePause, 1);  // resuming the app does not lift the pause
  clock.Advance(10000);
  game->MapTime = 0.2f;
  Hold("F");
  Tick();
  EXPECT_EQ(game->GamePause, 0);
  EXPECT_EQ(game->MapNextTime, kNow + 1000000 + 10000);  // moved on by the paused time
  EXPECT_EQ(game->mapPos, 0.0f);  // the lifting tick does nothing else
  EXPECT_EQ(Chicken().ypos, 8);
  Tick();
  EXPECT_FLOAT_EQ(game->mapPos, 0.5f);
  EXPECT_FLOAT_EQ(game->MapTime, 0.2f);  // the paused time is not counted
}

}  // namespace
