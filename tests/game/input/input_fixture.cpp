/*
 * Sizes the shared canvas; a probe switches pages, moves unheld and reads the item.
 */
#include "tests/game/input/input_fixture.h"

InputTest::InputTest() {
  canvas.nDrawType = 48;
  canvas.nWidth = 1024;
  canvas.nHeight = 640;
  canvas.nYMid = 320;
}

int InputTest::ItemAt(int page, int x, int y) {
  game->GamePage = page;
  Move(x, y);
  return game->GameMouseOver;
}
