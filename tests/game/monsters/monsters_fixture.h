// A headless game with an empty entity table (but the chicken), a plain map
// of empty grass, a stopped clock and no scroll shift, on which each test
// lays the few tiles and entities it needs.
#pragma once

#include "platform/system/runtime.h"
#include "tests/game/support/game_fixture.h"

class MonsterTest : public GameTest {
 protected:
  static constexpr int kNow = 100000;

  MonsterTest();

  // A new entity; its slot, which the test expects to get.
  int Spawn(int kind, int model, float x, float y, float speed = 0.0f, float height = 0.0f, int dir = 0);
  TPlayerData& Slot(int i) { return *game->players.Data[size_t(i)]; }
  bool Free(int i) { return game->players.Used(i) == nullptr; }
  void PlaceChicken(float x, float y);
  // One pass of the monster update.
  void Update() { game->MonsterUpdate(); }

  FakeClock clock{kNow};
};

// Queues the 20 draws of one splat burst, the only draws a touch makes.
void ExpectBursts(ScriptedRandom& random, int bursts);
