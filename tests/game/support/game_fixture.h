// The game without a window: a TMLightMap set up as the program entry's
// Init leaves it, with model globals that tell the models apart, for the
// rule suites.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"

// Gives the model global of list entry n (1 to 131) the index 5 + n, as if
// each file had loaded into one model after the six built-in ones. No file
// is read.
void AssignTestModelIndices();
// Every model global -1, as when no file loads.
void ClearModelIndices();

// A TMLightMap after Init, made without a window and with its tick timer
// stopped again: a fresh map, the chicken in slot me, the cards, the menu
// page. Model globals must be set first (AssignTestModelIndices).
std::unique_ptr<TMLightMap> MakeHeadlessGame();

// A suite fixture holding a headless game over the test model indices.
class GameTest : public testing::Test {
 protected:
  GameTest();

  TPlayerData& Chicken() { return *game->players.Data[game->me]; }
  // The tile at (x, y), which must lie on the map.
  TMapData& Tile(int x, int y) {
    TMapData* cell = game->Cell(x, y);
    EXPECT_NE(cell, nullptr) << "tile " << x << ", " << y << " is off the map";
    return cell ? *cell : offMap_;
  }
  // Every tile the given floor and object code.
  void FillMap(int floor, int object);

  std::unique_ptr<TMLightMap> game;

 private:
  TMapData offMap_;
};
