/*
 * Gives the game a recording seam and keeps a plain pointer to it, so a test can draw a frame and
 * read its calls back.
 */
#include "tests/game/draw/draw_fixture.h"

#include "source/render/modelgl.h"

DrawTest::DrawTest() : clock(100000) {
  InitModelGL();  // the camera
  auto seam = std::make_unique<TRecordDrawSeam>();
  rec = seam.get();
  game->draw = std::move(seam);
  canvas.nWidth = 1024;
  canvas.nHeight = 640;
}

void DrawTest::Frame() {
  rec->calls.clear();
  game->GLDrawMap(&canvas);
}

std::vector<TDrawCall> DrawTest::ModelsAt(float x, float z) const {
  std::vector<TDrawCall> out;
  // Positions are compared exactly, without a tolerance.
  for (const TDrawCall& c : rec->calls)
    if (c.op == "model" && X(c) == x && Z(c) == z) out.push_back(c);
  return out;
}
