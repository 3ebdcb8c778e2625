// The game object run headless for thousands of ticks: the menu page, then
// play with random input, on a fake clock and a seeded generator. The
// sanitizers and the invariants below watch it.
#include "tests/game/tick/tick_fixture.h"

namespace {

constexpr int kTicks = 5000;  // a page, about three minutes of play

void ExpectSane(const TMLightMap& g) {
  const TPlayerData& me = *g.players.Data[size_t(g.me)];
  ASSERT_GE(g.mapPos, 0.0f);
  ASSERT_LT(g.mapPos, 1.0f);
  ASSERT_GE(me.xpos, -1.0f);
  ASSERT_LE(me.xpos, 12.0f);
  ASSERT_LE(me.ypos, 16.0f);
  if (g.GamePage == PAGE_PLAY) {
    ASSERT_GE(me.ypos, 0.0f);
  }
  ASSERT_GE(g.mapProgress, 0);
}

TEST_F(TickTest, RunsTheMenuAndThenPlaysHeadless) {
  SeedRnd(2024);
  game->ownBursts = true;
  game->AppActive = 1;
  ASSERT_EQ(game->GamePage, PAGE_MENU);
  for (int i = 0; i < kTicks; ++i) {
    clock.Advance(33);
    Tick();
    ExpectSane(*game);
    // The hub's crabs can run the chicken over even here.
    if (game->GamePage != PAGE_MENU) game->SetMenuPage();
  }

  // Runs from the hub, the doors' levels started as the frame would start
  // them.
  auto startRun = [&] {
    game->NewMap();
    game->ResetMapVars();
    game->mapDeath = -1;
    game->mapDeathAward = -1.1f;
    game->GamePage = PAGE_PLAY;
  };
  startRun();
  int runs = 1, levels = 0, best = 0, deathTicks = 0;
  for (int i = 0; i < kTicks; ++i) {
    clock.Advance(33);
    // A key held for a tick hops at its release; up comes most often.
    const TArcadeInput& in = game->GameInput;
    for (int key : {in._key_left, in._key_right, in._key_up, in._key_down}) game->KeyState[key] = 0;
    const int pick = Rand(0, 9);
    if (pick < 6) game->KeyState[pick == 0 ? in._key_left : pick == 1 ? in._key_right : pick == 5 ? in._key_down : in._key_up] = 1;
    Tick();
    ExpectSane(*game);
    if (game->mapEnterLevel > 0 && MilliSecs() >= game->mapEnterLevel) {
      game->NewLevel();
      ++levels;
    }
    best = std::max(best, game->GameScore);
    // A second on the death page, then the next run.
    if (game->GamePage == PAGE_DEATH && ++deathTicks == 30) {
      deathTicks = 0;
      startRun();
      ++runs;
    }
  }
  EXPECT_GT(best, 5);
  RecordProperty("runs", runs);
  RecordProperty("levels", levels);
}

}  // namespace
