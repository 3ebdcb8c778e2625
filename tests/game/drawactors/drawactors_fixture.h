// A headless game drawing into the recording form of the draw seam, on a
// flat map of grass at known heights, with a stopped clock and an entity
// table holding only the chicken.
#pragma once

#include <vector>

#include "Pecklon/draw_seam.h"
#include "platform/system/runtime.h"
#include "tests/game/support/game_fixture.h"

class DrawTest : public GameTest {
 protected:
  static constexpr int kNow = 100000;

  DrawTest();
  ~DrawTest() override;

  // A new entity in the first free slot; its record.
  TPlayerData& Spawn(int kind, int model, float x, float y, int dir = 0, float scale = 1.0f);
  // The recorded model draws, in order.
  std::vector<TDrawCall> Models() const { return rec->Of("model"); }
  // Row r's drawn height, as the tile loop would store it: 0.1 x (r + 1)
  // on every column, column 11 one higher.
  static float RowHeight(int r) { return 0.1f * float(r + 1); }

  TRecordDrawSeam* rec = nullptr;
  FakeClock clock{kNow};
};
