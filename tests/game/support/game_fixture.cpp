/*
 * Builds the game without a window for the rule suites: the model globals are numbered first, then
 * Init runs, then its timer is stopped.
 */
#include "tests/game/support/game_fixture.h"

void AssignTestModelIndices() {
  int index = 6;
  for (const TModelListEntry& entry : kModelList) *entry.global = index++;
}

void ClearModelIndices() {
  for (const TModelListEntry& entry : kModelList) *entry.global = -1;
}

std::unique_ptr<TMLightMap> MakeHeadlessGame() {
  auto game = std::make_unique<TMLightMap>();
  game->Init();
  game->EndTimer(0);
  return game;
}

GameTest::GameTest() {
  AssignTestModelIndices();
  game = MakeHeadlessGame();
}

// The other fields of a cell, such as scale and fall, keep their values.
void GameTest::FillMap(int floor, int object) {
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) {
      TMapData* cell = game->Cell(x, y);
      cell->Floor = floor;
      cell->map = object;
    }
}
