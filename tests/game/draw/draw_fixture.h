// A headless game that draws into the recording form of the drawing seam,
// with a fake clock and the test model indices.
#pragma once

#include <vector>

#include "Pecklon/draw_seam.h"
#include "platform/system/runtime.h"
#include "tests/game/support/game_fixture.h"

class DrawTest : public GameTest {
 protected:
  DrawTest();

  // One map frame, with the record of the previous one dropped first.
  void Frame();
  // The model draws of the last frame standing at (x, z), in order.
  std::vector<TDrawCall> ModelsAt(float x, float z) const;

  TMControl canvas;                // 1024 x 640
  TRecordDrawSeam* rec = nullptr;  // owned by game->draw
  FakeClock clock;
};

// A recorded model draw's arguments by name.
inline float X(const TDrawCall& c) { return c.f[0]; }
inline float Y(const TDrawCall& c) { return c.f[1]; }
inline float Z(const TDrawCall& c) { return c.f[2]; }
inline float RotY(const TDrawCall& c) { return c.f[4]; }
inline float Scale(const TDrawCall& c) { return c.f[6]; }
inline float YScale(const TDrawCall& c) { return c.f[7]; }
inline float Alpha(const TDrawCall& c) { return c.f[11]; }
