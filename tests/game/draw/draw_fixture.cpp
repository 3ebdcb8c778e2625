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
