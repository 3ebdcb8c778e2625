// A headless game for the row generator's suites, with a scripted random
// source that checks the kind and bounds of every draw, and helpers that
// queue the draws of whole steps.
#pragma once

#include <vector>

#include "Pecklon/rows.h"
#include "game/support/game_fixture.h"
#include "platform/system/runtime.h"

// A game whose entity table holds the chicken alone, far from every row,
// on a map of empty grass, with the row generator's fields at their start.
class RowsGame : public GameTest {
 protected:
  RowsGame();
};

class RowsTest : public RowsGame {
 protected:

  // Runs after the test body: every queued draw used, none of another kind.
  void TearDown() override;

  // Rand(0, 100) draws: a miss (100) passes no chance, a hit (0) every one.
  void Miss(int n = 1);
  void Hit(int n = 1);
  void Draw(int value) { script.ExpectRand(0, 100, value); }
  // The path's three floor tints for each of n cells.
  void Tints(int n, float low = 0.95f, float value = 1.0f);
  // Row values that make nothing: no circuit row (drawn only with lanes),
  // a positive speed and no water span.
  void PlainRowValues(bool lanes = false, float speed = 0.05f);
  // No pickup on n walkable cells.
  void NoPickups(int n);

  // The row's object codes, floor codes, column 0 to 11.
  std::vector<int> Objects(int row);
  std::vector<int> Floors(int row);
  // The row's object codes, column 0 to 11; the other fields stay.
  void SetRow(int row, std::vector<int> objects);
  // Entities in use, other than the chicken, of a kind.
  std::vector<TPlayerData*> Entities(int kind);

  RowValues Values(int row) {
    RowValues v;
    v.row = row;
    return v;
  }

  ScriptedRandom script;
  ScopedRandomSource scripted{script};
};
