// A paused run through the game's own tick and frame: every step that the
// frame takes on the world stands still while the picture goes on drawing,
// the timed states keep their time, and all goes on from where it stood
// once P resumes.
#include <gtest/gtest.h>

#include "Pecklon/Pecklon_data.h"
#include "tests/game/draw/draw_fixture.h"

namespace {

constexpr int kKeyP = 80;

struct HeldStep {
  const char* name;
  void (*arrange)(TMLightMap& game, TPlayerData& chicken);
  float (*probe)(const TMLightMap& game, const TPlayerData& chicken);
};

void PrintTo(const HeldStep& s, std::ostream* os) { *os << s.name; }

TMapData& ChickenTile(TMLightMap& g, const TPlayerData& c) { return *g.CellAt(c.xpos, c.ypos); }

const HeldStep kSteps[] = {
    {"sinking water", [](TMLightMap& g, TPlayerData& c) { ChickenTile(g, c).Floor = 10; },
     [](const TMLightMap&, const TPlayerData& c) { return c.sink; }},
    {"falling block",
     [](TMLightMap& g, TPlayerData&) {
       g.Cell(3, 4)->Floor = 7;
       g.Cell(3, 4)->scale = 10;  // already past its fall row
     },
     [](const TMLightMap& g, const TPlayerData&) { return g.Cell(3, 4)->fall; }},
    {"parachute bonus",
     [](TMLightMap& g, TPlayerData&) {
       g.Cell(3, 10)->map = 70;
       g.Cell(3, 10)->data1 = 6;
       g.Cell(3, 10)->scale = float(gModelBurger);
     },
     [](const TMLightMap& g, const TPlayerData&) { return g.Cell(3, 10)->data1; }},
    {"duckling", [](TMLightMap& g, TPlayerData&) { g.Cell(2, 10)->map = 51; },
     [](const TMLightMap& g, const TPlayerData&) { return g.Cell(2, 10)->scale; }},
    {"rising egg", [](TMLightMap& g, TPlayerData&) { g.players.Add(60, gModelEgg, 2, -12, 0, 0, 0, 1); },
     [](const TMLightMap& g, const TPlayerData&) {
       for (int i = 0; i < TPlayers::kSlots; ++i)
         if (const TPlayerData* e = g.players.Used(i); e && e->kind == 60) return e->heightpos;
       return -1.0f;
     }},
    {"eye settling after a death", [](TMLightMap& g, TPlayerData& c) { c.splat = 0, g.eyeCam = 11; },
     [](const TMLightMap& g, const TPlayerData&) { return g.eyeCam; }},
    {"giant mode ending", [](TMLightMap&, TPlayerData& c) { c.transition = MilliSecs() + 1; },
     [](const TMLightMap&, const TPlayerData& c) { return float(c.transition != 0); }},
    {"weather", [](TMLightMap& g, TPlayerData&) { g.mapWeather = 4, g.mapWeatherFloat = 0; },
     [](const TMLightMap& g, const TPlayerData&) { return g.mapWeatherFloat; }},
    {"zone door's level", [](TMLightMap& g, TPlayerData&) { g.mapEnterLevel = MilliSecs() + 1; },
     [](const TMLightMap& g, const TPlayerData&) { return float(g.mapEnterLevel != 0); }},
    {"row heights",
     [](TMLightMap& g, TPlayerData&) {
       g.mapSpeed = g.minSpeed = 0.1f;
       g.Cell(6, 16)->height = 0;
     },
     [](const TMLightMap& g, const TPlayerData&) { return g.Cell(6, 16)->height; }},
};

// A play page on plain grass with nothing moving on it.
class PlayTest : public DrawTest {
 protected:
  PlayTest() {
    FillMap(1, 1);  // grass, nothing on it
    game->RemoveMonsters();
    game->GamePage = PAGE_PLAY;
    game->AppActive = 1;
    game->mapSpeed = game->minSpeed = 0;
  }
  // One tick and the frame its redraw draws.
  void TickAndFrame() {
    clock.Advance(33);
    game->MTimer(0);
    game->MGLDraw(&canvas);
  }
  void KeyP() { game->MKeyDown(0, 0, kKeyP, 0, 0, 0, 0, &canvas); }
};

class PausedFrame : public PlayTest, public testing::WithParamInterface<HeldStep> {
 protected:
  PausedFrame() { TickAndFrame(); }  // the game's clock stands at a tick
};

TEST_P(PausedFrame, StandsStillWhilePausedAndGoesOnAfter) {
  const HeldStep& step = GetParam();
  TPlayerData& chicken = Chicken();
  step.arrange(*game, chicken);
  KeyP();
  ASSERT_EQ(game->GamePause, 1);
  const float held = step.probe(*game, chicken);
  for (int i = 0; i < 200; ++i) {  // nearly seven seconds
    rec->calls.clear();
    TickAndFrame();
    ASSERT_EQ(step.probe(*game, chicken), held) << "after " << i + 1 << " paused frames";
  }
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  EXPECT_GT(rec->Count("model"), 100);  // the picture still draws
  EXPECT_EQ(game->GameScore, 0);

  KeyP();
  ASSERT_EQ(game->GamePause, 0);
  TickAndFrame();
  EXPECT_NE(step.probe(*game, chicken), held) << "the resumed run does not go on";
}

INSTANTIATE_TEST_SUITE_P(EveryStepOfTheFrame, PausedFrame, testing::ValuesIn(kSteps));

// Paused on sinking water near the end: the resumed run drowns at the
// frame the paused one would have, counted in unpaused frames.
TEST_F(PlayTest, PausedSinkingDrownsOnlyAfterTheResume) {
  game->CellAt(Chicken().xpos, Chicken().ypos)->Floor = 10;
  int frames = 0;
  for (; frames < 40; ++frames) TickAndFrame();
  KeyP();
  for (int i = 0; i < 300; ++i) TickAndFrame();
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  KeyP();
  while (game->GamePage == PAGE_PLAY && frames < 100) {
    TickAndFrame();
    ++frames;
  }
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
  EXPECT_EQ(frames, 51);  // 0.02 a frame past 1
  TickAndFrame();
  EXPECT_EQ(game->GamePause, 0);
}

// The timed states keep what they had left when the pause began: half a
// second to go before a three-second pause is about half a second after it.
TEST_F(PlayTest, TimedStatesKeepTheirTimeLeftOverAPause) {
  const int car = game->players.Add(10, gModelCar, -3, 12, 0, 0, 0, 1);
  TPlayerData& c = Chicken();
  TickAndFrame();
  const int now = MilliSecs();
  struct Wait {
    const char* name;
    int* deadline;
  } waits[] = {
      {"hop wait", &c.input_wait},     {"fall into a hole", &c.time},
      {"bloated", &c.isBig},           {"giant mode", &c.transition},
      {"power time", &game->mapGhostTime}, {"zone door", &game->mapEnterLevel},
      {"entity's wait", &game->players.Data[size_t(car)]->input_wait},
  };
  for (const Wait& w : waits) *w.deadline = now + 500;
  KeyP();
  for (int i = 0; i < 90; ++i) TickAndFrame();
  KeyP();
  for (const Wait& w : waits) {
    const int left = *w.deadline - MilliSecs();
    EXPECT_GT(left, 400) << w.name;
    EXPECT_LE(left, 500) << w.name;
  }

  // Pending giant mode is held as minus its start time; a wait already
  // over stays over.
  c.transition = -(MilliSecs() + 500);
  const int over = c.isBig = MilliSecs() - 10;
  KeyP();
  for (int i = 0; i < 90; ++i) TickAndFrame();
  EXPECT_NEAR(float(-c.transition - MilliSecs()), 500.0f, 34.0f);
  EXPECT_EQ(c.isBig, over);
}

}  // namespace
