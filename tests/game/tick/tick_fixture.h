// A headless game on a fake clock whose hooks the tick suites can watch: the
// redraw, the scroll's shift, the entity update and the splat bursts are
// recorded (and the bursts can be stood in for).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

class WatchedGame : public TMLightMap {
 public:
  int RedrawGL() override;
  int MapShift() override;
  int MonsterUpdate() override;
  int EmitBlock(int model, float x, float y, float z) override;

  std::vector<std::string> calls;  // "RedrawGL", "MapShift", "MonsterUpdate", "EmitBlock"
  bool ownBursts = false;          // false: EmitBlock only records
  int aInputAtRedraw = -1;
};

// Serves scripted values to the first draws (checking their kind and
// bounds), then draws of its own; records every draw. For rules whose
// draws run on into the row generator's.
class RecordingRandom : public RandomSource {
 public:
  struct Draw {
    bool isInt;
    double a, b, value;
  };
  explicit RecordingRandom(uint32_t seed) : state_(seed | 1) {}
  RecordingRandom& ExpectRand(int a, int b, int value);
  int Rand(int a, int b) override;
  float Rnd(float a, float b) override;

  std::vector<Draw> draws;
  std::string problems;

 private:
  uint32_t Next();
  std::vector<Draw> script_;
  uint32_t state_;
};

class TickTest : public testing::Test {
 protected:
  static constexpr int kNow = 100000;
  TickTest();

  TPlayerData& Chicken() { return *game->players.Data[size_t(game->me)]; }
  TMapData& Tile(int x, int y) { return *game->Cell(x, y); }
  // Grass everywhere, no entity but the chicken at (5, 8) facing forward,
  // on the play page with nothing scrolling, paused or timed.
  void PlayField();
  int Tick(int timer = 0) { return game->MTimer(timer); }
  // Holds the directions for one tick: any of "L", "R", "U", "D", "F" (fire).
  void Hold(const std::string& inputs);
  // Holds, ticks, then ticks once with nothing held: a hop on release.
  void Release(const std::string& inputs);
  int Entities() const;  // live entities but the chicken

  FakeClock clock{kNow};
  std::unique_ptr<WatchedGame> game;
};
