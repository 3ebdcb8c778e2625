// What the tile under the chicken does on every play tick: cobwebs, bonus
// drops, chutes and holes.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

// A card saved the chicken over a hole: the hole is filled for good. The
// hole of a fallen block becomes a block at rest, or the frame would let it
// fall through again at once and the card would be spent for nothing.
void FillHole(TMapData& tile) {
  tile.map = 1;
  if (tile.Floor == 7) {
    tile.Floor = 4;
    tile.fall = 0;
  }
}

}  // namespace

int TMLightMap::StandingTile(int& died) {
  TPlayerData* chicken = players.Get(me);
  if (!chicken || !(chicken->xpos > -1 && chicken->xpos < 12 && chicken->ypos > -1)) return 0;
  TMapData* tile = CellAt(chicken->xpos, chicken->ypos);
  if (!tile) return 0;
  const int now = MilliSecs();
  auto unfall = [&] {
    if (chicken->model == gModelchickenFall) chicken->model = gModelchicken;
  };

  switch (tile->map) {
    case 58:  // a cobweb lets a spider loose now and then
      if (Rand(0, 100) < 15) {
        const float scale = Rnd(0.5f, 0.8f);
        const float speed = -Rnd(0.04f, 0.09f);
        const int c = Rand(0, 11);
        const TMapData* start = Cell(c, 1);
        if (start && start->map != -1) players.Add(63, gModelSpider, float(c), 1, 1, 180, speed, scale);
      }
      break;
    case 71:  // bonus star
      tile->map = 1;
      break;
    case 70:  // parachute bonus, taken once it is down
      unfall();
      if (tile->data1 < 1) {
        MapTime += 0.2f;
        // Five entries hold the bonuses shown; later ones are counted only.
        if (mapProgress < int(endlessModel.size())) endlessModel[size_t(mapProgress)] = int(tile->scale);
        mapProgress += 1;
        tile->map = 1;
        mapmazeratio -= 20;
        chicken->transition = -(now + 1200);
      }
      break;
    case 21:  // chute
      died |= AddDeathCard(10);
      chicken->model = gModelchickenFall;
      chicken->splat = 2;
      GamePage = PAGE_DEATH;
      break;
    case -1:
      StandOnHole(*tile, died);
      break;
    default:
      unfall();
      break;
  }
  return 0;
}

int TMLightMap::StandOnHole(TMapData& tile, int& died) {
  TPlayerData& chicken = *players.Get(me);
  const int now = MilliSecs();
  if (now < chicken.isBig) {  // bloated: straight down
    const int r = AddDeathCard(11);
    died |= r;
    if (r == 1) {
      chicken.model = gModelchickenFall;
      chicken.splat = 2;
      GamePage = PAGE_DEATH;
    } else {
      chicken.time = 0;
      FillHole(tile);
      chicken.splat = 1;
    }
    return 0;
  }
  if (chicken.transition != 0) return 0;  // a giant stands over holes
  chicken.model = gModelchickenFall;
  chicken.splat = 2;
  // The deadline stays when the chicken leaves the hole early, so the next
  // hole it meets takes it at once.
  if (chicken.time == 0) {
    chicken.time = now + 150;
  } else if (now > chicken.time) {
    const int r = AddDeathCard(3);
    died |= r;
    if (r == 1) {
      GamePage = PAGE_DEATH;
    } else {
      chicken.time = 0;
      FillHole(tile);
      chicken.splat = 1;
    }
  } else {
    chicken.splat = 1;
  }
  return 0;
}
