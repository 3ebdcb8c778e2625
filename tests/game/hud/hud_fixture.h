// A headless game drawing its page overlays into the recording form of the
// drawing seam, after the overlay view a map frame leaves, with a fake clock.
#pragma once

#include <string>
#include <vector>

#include "Pecklon/draw_seam.h"
#include "platform/system/runtime.h"
#include "tests/game/support/game_fixture.h"

class HudTest : public GameTest {
 protected:
  static constexpr int kNow = 100000;

  HudTest();

  // One heads-up display frame, with the record of the previous one dropped.
  void Hud();
  // The recorded texts equal to text, in order.
  std::vector<TDrawCall> Texts(const std::string& text) const;
  // The recorded draws of one model, in order.
  std::vector<TDrawCall> Models(int model) const;

  TMControl canvas;  // 1024 x 640
  TRecordDrawSeam* rec = nullptr;  // owned by game->draw
  FakeClock clock{kNow};
  float x2d = 0, y2d = 0, sizing = 0;  // the overlay camera's sizes
};

// A recorded model draw's arguments by name.
namespace model {
inline float X(const TDrawCall& c) { return c.f[0]; }
inline float Y(const TDrawCall& c) { return c.f[1]; }
inline float Z(const TDrawCall& c) { return c.f[2]; }
inline float RotX(const TDrawCall& c) { return c.f[3]; }
inline float RotY(const TDrawCall& c) { return c.f[4]; }
inline float RotZ(const TDrawCall& c) { return c.f[5]; }
inline float Scale(const TDrawCall& c) { return c.f[6]; }
inline float YScale(const TDrawCall& c) { return c.f[7]; }
inline float Alpha(const TDrawCall& c) { return c.f[11]; }
}  // namespace model

// A recorded text draw's arguments by name (its mode is the call's n).
namespace text {
inline int Bold(const TDrawCall& c) { return int(c.f[0]); }
inline float X(const TDrawCall& c) { return c.f[1]; }
inline float Y(const TDrawCall& c) { return c.f[2]; }
inline float Z(const TDrawCall& c) { return c.f[3]; }
inline float P6(const TDrawCall& c) { return c.f[4]; }
inline float P7(const TDrawCall& c) { return c.f[5]; }
inline float P8(const TDrawCall& c) { return c.f[6]; }
inline float Scale(const TDrawCall& c) { return c.f[9]; }
inline float YScale(const TDrawCall& c) { return c.f[10]; }
inline float R(const TDrawCall& c) { return c.f[11]; }
inline float G(const TDrawCall& c) { return c.f[12]; }
inline float B(const TDrawCall& c) { return c.f[13]; }
inline float Alpha(const TDrawCall& c) { return c.f[14]; }
}  // namespace text
