/*
 * Sets up a game whose overlay drawing is recorded, and filters that record by text or by model
 * for the tests.
 */
#include "tests/game/hud/hud_fixture.h"

#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/render/modelgl.h"

HudTest::HudTest() {
  InitModelGL();  // the camera
  auto seam = std::make_unique<TRecordDrawSeam>();
  // Taken before the move, which leaves seam empty; the game owns the recorder from then on.
  rec = seam.get();
  game->draw = std::move(seam);
  canvas.nWidth = 1024;
  canvas.nHeight = 640;
  // The overlay view the map frame leaves behind.
  rec->SetView(1024, 640, 2);
  rec->calls.clear();
  // Read after SetView, so the sizes belong to the overlay view.
  x2d = Camera->X2d;
  y2d = Camera->Y2d;
  sizing = Camera->sizing;
}

void HudTest::Hud() {
  rec->calls.clear();
  game->GLDrawHUD(&canvas);
}

std::vector<TDrawCall> HudTest::Texts(const std::string& text) const {
  std::vector<TDrawCall> out;
  for (const TDrawCall& c : rec->calls)
    if (c.op == "text" && c.text == text) out.push_back(c);
  return out;
}

std::vector<TDrawCall> HudTest::Models(int model) const {
  std::vector<TDrawCall> out;
  for (const TDrawCall& c : rec->calls)
    if (c.op == "model" && c.n == model) out.push_back(c);
  return out;
}
