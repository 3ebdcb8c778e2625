/*
 * Builds the known starting state that the draw tests share and empties the global Storm pools
 * before and after each test, so no particle carries over. The game owns the recording seam; rec
 * is a plain pointer into it, taken before the move. Column 11 stands one higher so that a test
 * can tell when its height was used.
 */
#include "tests/game/drawactors/drawactors_fixture.h"

#include "source/models/modeldefine.h"

DrawTest::DrawTest() {
  auto seam = std::make_unique<TRecordDrawSeam>();
  rec = seam.get();
  game->draw = std::move(seam);
  game->RemoveMonsters();
  FillMap(1, 0);
  for (int c = 0; c < TVarnixData::width; ++c)
    for (int r = 0; r < TVarnixData::height; ++r) Tile(c, r).height = RowHeight(r) + (c == 11 ? 1 : 0);
  game->mapGhostTime = 0;
  game->mapEnterLevel = 0;
  TPlayerData& c = Chicken();
  c.xpos = c.xposOld = 5;
  c.ypos = c.yposOld = 5;
  c.transition = 0;
  c.isBig = 0;
  c.dir = 270;
  for (auto& pool : Storm) pool.reset();
}

DrawTest::~DrawTest() {
  for (auto& pool : Storm) pool.reset();
}

TPlayerData& DrawTest::Spawn(int kind, int model, float x, float y, int dir, float scale) {
  int i = game->players.Add(kind, model, x, y, 0, dir, 0, scale);
  EXPECT_GE(i, 0);
  return *game->players.Data[size_t(i)];
}
