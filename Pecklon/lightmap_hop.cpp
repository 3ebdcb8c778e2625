// The chicken's turns while a direction is held, its hops on release, and
// the hop itself.
#include <cmath>

#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

// One 45-degree step toward target; left only ever lowers dir.
void TurnToward(int& dir, int target) {
  if (dir > target)
    dir -= 45;
  else if (dir < target && target != 0)
    dir += 45;
}

}  // namespace

int TMLightMap::TurnChicken() {
  TPlayerData* chicken = players.Get(me);
  if (!chicken) return 0;
  // Every held direction turns in the same tick, each from the last one's dir.
  if (GameInput.aLeft) TurnToward(chicken->dir, 0);
  if (GameInput.aRight) TurnToward(chicken->dir, 180);
  if (GameInput.aUp) TurnToward(chicken->dir, 270);
  if (GameInput.aDown) TurnToward(chicken->dir, 90);
  return 0;
}

int TMLightMap::HopOnRelease(int& died) {
  TPlayerData* chicken = players.Get(me);
  if (!chicken) return 0;
  const bool giant = chicken->transition != 0;
  auto dead = [&] { return died != 0 || GamePage == PAGE_DEATH; };
  // Outside giant mode a blocking object stops the hop.
  auto open = [&](float x, float y) {
    if (giant) return true;
    const TMapData* target = CellAt(x, y);
    return target && target->map < 100;
  };
  auto hop = [&](float dx, float dy, int dir) {
    CheckNewPos(dx, dy);
    chicken->dir = dir;
  };
  // Giant mode flattens whatever it lands on.
  auto trample = [&] {
    if (!giant) return;
    TMapData* under = CellAt(chicken->xpos, chicken->ypos);
    if (under && under->map > 99) under->map = 1;
  };

  const TArcadeInput& in = GameInput;
  if (in.aOldLeft && !dead()) {
    if (chicken->xpos <= 0) {
      chicken->xpos = -1;
      died |= AddDeathCard(10);
      GamePage = PAGE_DEATH;
    } else if (open(chicken->xpos - 1, chicken->ypos)) {
      hop(-1, 0, 0);
      trample();
    }
  }
  if (in.aOldRight && !dead()) {
    if (chicken->xpos >= 11) {
      chicken->xpos = 12;
      died |= AddDeathCard(10);
      GamePage = PAGE_DEATH;
    } else if (open(chicken->xpos + 1, chicken->ypos)) {
      hop(1, 0, 180);
      trample();
    }
  }
  if (in.aOldUp && !dead() && chicken->ypos < 16 && open(chicken->xpos, chicken->ypos + 1)) {
    hop(0, 1, 270);
    mepos += 1;
    if (mepos > GameScore) GameScore = mepos;
    trample();
  }
  if (in.aOldDown && !dead() && chicken->ypos > 0 && open(chicken->xpos, chicken->ypos - 1)) {
    hop(0, -1, 90);
    mepos -= 1;
    trample();
  }
  return 0;
}

int TMLightMap::CheckNewPos(float dx, float dy) {
  TPlayerData* chicken = players.Get(me);
  if (!chicken) return 0;
  const float whole = std::trunc(chicken->xpos);
  const float f = chicken->xpos - whole;
  // Between two columns the hop only snaps onto the grid.
  if (f == 0)
    chicken->xpos += dx;
  else
    chicken->xpos = dx <= 0 ? whole : whole + dx;
  chicken->ypos += dy;
  if (chicken->xpos < 0 || chicken->xpos > 11 || f != 0) return 0;
  ArrivalTile();
  return 0;
}
