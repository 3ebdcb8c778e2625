// The whole game headless under random input for a stretch of game time:
// keys (the direction keys, pause keys and any other), the pad, pointer
// moves, presses and drags on every page, each tick followed by its frame
// through the empty form of the draw seam, on a fake clock and a seeded
// generator. The sanitizers watch it; the checks below hold the world in
// range; resident memory at the end must stay within a few per cent of that
// after the first minute.
//
//   game_soak [minutes of game time, default 60] [seed]
//
// Prints the pages visited, the deaths and zone doors, and the memory
// figures; exits 1 on a broken check.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/input/joystick.h"
#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "tests/game/support/game_fixture.h"

namespace {

constexpr int kTicksAMinute = 30 * 60;
constexpr int kW = 1024, kH = 640;
// Growth allowed between the first minute and the end.
constexpr double kMemorySlack = 0.05;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Spot {
  int x, y;
};

// Places worth pressing on each page (menu, play, death, options, cards,
// shop): its buttons, cards, slots, sliders and binding fields.
const std::vector<Spot> kSpots[6] = {
    {{512, 500}, {60, 600}, {960, 600}},
    {{990, 60}, {512, 300}},
    {{512, 500}},
    {{40, 30}, {300, 160}, {700, 160}, {300, 270}, {255, 371}, {150, 470}, {360, 470}, {255, 580},
     {765, 371}, {660, 470}, {870, 470}, {765, 580}},
    {{40, 30}, {170, 40}, {510, 40}, {850, 40}, {170, 120}, {280, 120}, {400, 120}, {510, 120}, {620, 120},
     {730, 120}, {850, 120}, {300, 270}, {600, 270}, {283, 440}, {680, 440}},
    {{40, 30}, {700, 440}},
};

class Soak {
 public:
  explicit Soak(unsigned seed) {
    // The generated models, so that splats, rain and bursts fill the
    // particle pools as in the game.
    InitModelGL();
    ModelDir = std::string(RESOURCE_DIR) + "/models/";
    StartPecklonData();
    game_ = MakeHeadlessGame();
    game_->draw = std::make_unique<TEmptyDrawSeam>();
    game_->AppActive = 1;
    canvas_.nDrawType = 48;  // the game's GL canvas
    canvas_.nWidth = kW;
    canvas_.nHeight = kH;
    canvas_.nYMid = kH / 2;
    SeedRnd(seed);
  }

  // One tick of game time: input, the tick, the frame, the checks.
  bool Tick(int i) {
    clock_.Advance(i % 3 == 0 ? 34 : 33);  // 30 a second
    RandomInput();
    // Weather comes and goes; now and then the chicken turns giant.
    if (i % 700 == 0) game_->mapWeatherChange = 1, game_->mapWeather = Rand(0, 4);
    if (i % 1300 == 650) game_->players.Data[size_t(game_->me)]->transition = -(MilliSecs() + 1200);
    const int page = game_->GamePage;
    game_->MTimer(0);
    game_->MGLDraw(&canvas_);
    if (page == PAGE_PLAY && game_->GamePage == PAGE_DEATH) ++deaths;
    if (page == PAGE_PLAY && game_->mapEnterLevel != 0 && enterLevel_ == 0) ++doors;
    enterLevel_ = game_->mapEnterLevel;
    ++visits[PageIndex(game_->GamePage)];
    return Sane(i);
  }

  int deaths = 0, doors = 0;
  int visits[6] = {};

 private:
  static int PageIndex(int page) {
    switch (page) {
      case PAGE_MENU: return 0;
      case PAGE_PLAY: return 1;
      case PAGE_DEATH: return 2;
      case PAGE_OPTIONS: return 3;
      case PAGE_CARDS: return 4;
      default: return 5;
    }
  }

  void RandomInput() {
    TMLightMap& g = *game_;
    const TArcadeInput& in = g.GameInput;
    // Now and then a run heads left for the first zone door: five hops,
    // each a key held for a tick.
    const bool runStarts = g.GamePage == PAGE_PLAY && lastPage_ != PAGE_PLAY;
    lastPage_ = g.GamePage;
    if (runStarts && Rand(0, 1) == 0) {
      doorHops_ = 11;
      std::fill(std::begin(g.KeyState), std::end(g.KeyState), 0);
      for (int b = 0; b < 64; ++b) pad_.SetButton(b, false);
      for (int a = 0; a < 7; ++a) pad_.SetAxis(JoyAxis(a), 0);
      pad_.SetHat(-1);
    }
    if (g.GamePage != PAGE_PLAY) doorHops_ = 0;
    if (doorHops_ > 0) {
      const int key = in._key_left;
      g.KeyState[key] = doorHops_-- % 2 == 0 ? 1 : 0;
      if (g.KeyState[key]) g.MKeyDown(0, 0, key, 0, 0, 0, 0, &canvas_);
      return;
    }
    // Keys: mostly the bound directions, held a few ticks, sometimes the
    // pause keys or any key at all.
    if (Rand(0, 3) == 0) {
      const int pick = Rand(0, 20);
      const int code = pick < 4    ? in._key_left
                       : pick < 10 ? in._key_up
                       : pick < 13 ? in._key_right
                       : pick < 16 ? in._key_down
                       : pick < 18 ? (Rand(0, 1) ? 80 : 27)
                                   : Rand(0, 255);
      if (g.KeyState[code] == 0 && Rand(0, 1) == 0) {
        g.KeyState[code] = 1;
        g.MKeyDown(0, 0, code, 0, 0, 0, 0, &canvas_);
      } else if (g.KeyState[code] != 0) {
        g.KeyState[code] = 0;
        g.MKeyUp(0, 0, code, 0, 0, 0, &canvas_);
      }
    }
    // The pad: buttons, the stick and the hat now and then.
    if (Rand(0, 20) == 0) pad_.SetButton(Rand(0, 20), Rand(0, 2) == 0);
    if (Rand(0, 30) == 0) pad_.SetAxis(JoyAxis(Rand(0, 5)), Rnd(-1, 1));
    if (Rand(0, 60) == 0) pad_.SetHat(Rand(0, 8) == 8 ? -1.0f : float(Rand(0, 7)) * 0.125f);
    // The pointer: moves, presses at the pages' places or anywhere, drags
    // with the button held, releases; a rare press off the canvas.
    // A run is played mostly with the keys.
    const int act = Rand(0, g.GamePage == PAGE_PLAY ? 40 : 9);
    if (act < 3) {
      Move(Rnd(-20, kW + 20), Rnd(-20, kH + 20));
    } else if (act == 3 && !down_) {
      const std::vector<Spot>& spots = kSpots[PageIndex(g.GamePage)];
      const Spot s = Rand(0, 7) > 0 ? spots[size_t(Rand(0, int(spots.size()) - 1))] : Spot{Rand(0, kW - 1), Rand(0, kH - 1)};
      Move(float(s.x), float(s.y));
      down_ = true;
      game_->AppMouseDown = 1;
      g.MMouseDown(x_, y_, 0, 0, 0, Rand(0, 50) == 0 ? &offCanvas_ : &canvas_);
    } else if (act == 4 && down_) {
      down_ = false;
      game_->AppMouseDown = 0;
      g.MMouseUp(x_, y_, 0, 0, 0, Rand(0, 50) == 0 ? &offCanvas_ : &canvas_);
    } else if (act == 5 && Rand(0, 200) == 0) {
      g.MMouseWheel(Rand(0, 1), x_, y_, 1, &canvas_);
    }
  }

  void Move(float x, float y) {
    x_ = int(x);
    y_ = int(y);
    game_->AppMouseX = x_;
    game_->AppMouseY = y_;
    game_->MMouseMove(x_, y_, 0, 0, 0, down_ ? 1 : 0, &canvas_);
  }

  bool Fail(int i, const std::string& what) {
    std::printf("tick %d: %s\n", i, what.c_str());
    return false;
  }

  bool Sane(int i) {
    const TMLightMap& g = *game_;
    const TPlayerData& me = *g.players.Data[size_t(g.me)];
    if (!(g.mapPos >= 0 && g.mapPos < 1)) return Fail(i, "scroll phase " + std::to_string(g.mapPos));
    if (!(me.xpos >= -1 && me.xpos <= 12 && me.ypos <= 16)) return Fail(i, "chicken off the map");
    if (g.GamePage == PAGE_PLAY && g.GamePause == 0 && me.ypos < -9) return Fail(i, "chicken behind the back edge");
    if (g.mapWeather < 0 || g.mapWeather > 4) return Fail(i, "weather " + std::to_string(g.mapWeather));
    if (!(g.mapWeatherFloat >= -0.02f && g.mapWeatherFloat <= 4.02f)) return Fail(i, "weather easing");
    if (!(g.eyeCam >= 5.9f && g.eyeCam <= 11.0f)) return Fail(i, "eye " + std::to_string(g.eyeCam));
    if (!(me.sink >= 0 && me.sink <= 1.02f)) return Fail(i, "sink " + std::to_string(me.sink));
    for (int c = 0; c < g.cardCount; ++c)
      if (g.AwardCard[size_t(c)]->count < 0 || g.AwardCard[size_t(c)]->count > 3)
        return Fail(i, "card " + std::to_string(c) + " count " + std::to_string(g.AwardCard[size_t(c)]->count));
    for (int slot : {g.playedCard1, g.playedCard2, g.currentCard})
      if (slot < -1 || slot >= g.cardCount) return Fail(i, "card slot " + std::to_string(slot));
    return true;
  }

  FakeClock clock_{1000};
  FakeJoystick pad_;
  std::unique_ptr<TMLightMap> game_;
  TMControl canvas_, offCanvas_;
  int x_ = 0, y_ = 0;
  bool down_ = false;
  int doorHops_ = 0;
  int lastPage_ = PAGE_MENU;
  int enterLevel_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int minutes = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
  const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1234u;
  const int ticks = minutes * kTicksAMinute;
  Soak soak(seed);
  double firstMinute = 0;
  for (int i = 1; i <= ticks; ++i) {
    if (!soak.Tick(i)) return 1;
    if (i == kTicksAMinute) firstMinute = ResidentMiB();
  }
  const double end = ResidentMiB();
  static const char* const kNames[] = {"menu", "play", "death", "options", "cards", "shop"};
  std::printf("%d ticks (%d minutes of game time), seed %u: %d deaths, %d zone doors\n", ticks, minutes, seed,
              soak.deaths, soak.doors);
  for (int p = 0; p < 6; ++p) std::printf("  %-8s %7d ticks\n", kNames[p], soak.visits[p]);
  std::printf("resident memory: %.1f MiB after the first minute, %.1f MiB at the end (%+.1f%%)\n", firstMinute, end,
              100.0 * (end - firstMinute) / firstMinute);
  for (int v : soak.visits)
    if (v == 0) {
      std::printf("a page was never visited\n");
      return 1;
    }
  if (soak.deaths == 0 || soak.doors == 0) {
    std::printf("no death or no zone door\n");
    return 1;
  }
  if (end > firstMinute * (1 + kMemorySlack)) {
    std::printf("resident memory grew by more than %.0f%%\n", 100 * kMemorySlack);
    return 1;
  }
  return 0;
}
