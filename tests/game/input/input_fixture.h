// The headless game with its canvas at 1024 x 640, and the pointer driven
// through the hooks as the event loop drives them: a move, then a press or
// a release.
#pragma once

#include "Pecklon/lightmap.h"
#include "platform/input/joystick.h"
#include "tests/game/support/game_fixture.h"

class InputTest : public GameTest {
 protected:
  InputTest();

  // The item under (x, y) on the page.
  int ItemAt(int page, int x, int y);
  void Move(int x, int y, int held = 0) { game->MMouseMove(x, y, 0, 0, 0, held, &canvas); }
  void Press(int x, int y) {
    Move(x, y);
    game->MMouseDown(x, y, 0, 0, 0, &canvas);
  }
  void Release(int x, int y) { game->MMouseUp(x, y, 0, 0, 0, &canvas); }
  void Key(int key) { game->MKeyDown(0, 0, key, 0, 0, 0, 0, &canvas); }
  TCardData& Card(int index) { return *game->AwardCard[index]; }

  TMControl canvas;
};

// A pad read through SDL's game-controller mapping: triggers (Z, V) rest at
// 0, the d-pad is buttons 11 to 14 and there is no hat.
class MappedPad : public FakeJoystick {
 public:
  MappedPad() { SetHat(0.0f); }
};
