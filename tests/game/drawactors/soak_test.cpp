// The whole game headless for 10,000 ticks: every page, random input, zone
// doors and deaths, each tick followed by its frame through the empty form
// of the draw seam, on a fake clock and a seeded generator. The sanitizers
// watch it; the checks below hold the frame's own state in range.
#include <gtest/gtest.h>

#include "tests/game/drawactors/drawactors_fixture.h"

namespace {

constexpr int kTicks = 10000;

class SoakTest : public DrawTest {
 protected:
  SoakTest() {
    game->draw = std::make_unique<TEmptyDrawSeam>();
    rec = nullptr;
    canvas.nWidth = 1024;
    canvas.nHeight = 640;
  }
  void StartRun() {
    game->NewMap();
    game->ResetMapVars();
    game->mapDeath = -1;
    game->mapDeathAward = -1.1f;
    game->GamePage = PAGE_PLAY;
  }
  TMControl canvas;
};

TEST_F(SoakTest, TenThousandTicksThroughEveryPage) {
  SeedRnd(1234);
  game->AppActive = 1;
  const int visits[] = {PAGE_OPTIONS, PAGE_CARDS, PAGE_SHOP, PAGE_MENU};
  int deaths = 0, doors = 0, deathTicks = 0;
  StartRun();
  for (int i = 0; i < kTicks; ++i) {
    clock.Advance(33);
    const TArcadeInput& in = game->GameInput;
    for (int key : {in._key_left, in._key_right, in._key_up, in._key_down}) game->KeyState[key] = 0;
    const int pick = Rand(0, 9);
    if (pick < 6)
      game->KeyState[pick == 0 ? in._key_left : pick == 1 ? in._key_right : pick == 5 ? in._key_down : in._key_up] = 1;
    // Weather comes and goes; now and then a zone door opens.
    if (i % 700 == 0) game->mapWeatherChange = 1, game->mapWeather = Rand(0, 4);
    if (i % 900 == 450 && game->GamePage == PAGE_PLAY) {
      game->mapEnterLevel = MilliSecs() + 2000;
      ++doors;
    }
    if (i % 1300 == 650) Chicken().transition = -(MilliSecs() + 1200);
    game->MTimer(0);
    game->MGLDraw(&canvas);

    ASSERT_GE(game->mapWeather, 0);
    ASSERT_LE(game->mapWeather, 4);
    ASSERT_GE(game->mapWeatherFloat, -0.02f);
    ASSERT_LE(game->mapWeatherFloat, 4.02f);
    ASSERT_GE(game->eyeCam, 5.9f);
    ASSERT_LE(game->eyeCam, 11.0f);
    ASSERT_GE(Chicken().sink, 0.0f);
    ASSERT_LE(Chicken().sink, 1.02f);

    if (game->GamePage == PAGE_DEATH && ++deathTicks == 30) {
      deathTicks = 0;
      ++deaths;
      // A tour of the other pages before the next run.
      game->GamePage = visits[deaths % 4];
    } else if (game->GamePage != PAGE_PLAY && game->GamePage != PAGE_DEATH && i % 60 == 59) {
      StartRun();
    }
  }
  RecordProperty("deaths", deaths);
  RecordProperty("doors", doors);
  EXPECT_GT(deaths, 0);
}

}  // namespace
