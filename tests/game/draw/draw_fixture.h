// A headless game that draws into the recording form of the drawing seam,
// with a fake clock and the test model indices.
#pragma once

#include "Pecklon/draw_seam.h"
#include "platform/system/runtime.h"
#include "tests/game/support/game_fixture.h"

class DrawTest : public GameTest {
 protected:
  DrawTest();

  // The canvas the frame draws on: 1024 x 640.
  TMControl canvas;
  TRecordDrawSeam* rec = nullptr;  // owned by game->draw
  FakeClock clock;
};
