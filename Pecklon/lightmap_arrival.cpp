// What the tile the chicken hops onto does: its object (trail pickups,
// eggs, grain, keys, chests, doors...), then its floor (fire, water).
#include <algorithm>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

struct TrailPickup {
  int code;
  int leaves;      // the object left behind
  float time;      // added to the time bar, without a cap
  int threshold;   // pickups before a bonus drop
  const int* food; // the bonus's model
};

const TrailPickup kTrail[] = {
    {6, 1, 0.02f, 15, &gModelLolly},      // gold
    {7, 3, 0.005f, 15, &gModelCoffee},    // leaves hiding a pickup
    {8, 2, 0.005f, 12, &gModelCoffee},    // coin
    {9, 2, 0.005f, 10, &gModelPresent},   // mushroom
    {12, 1, 0.005f, 20, &gModelIceCream}, // bucket
    {13, 1, 0.005f, 12, &gModelBurger},   // dessert
    {55, 1, 0.0f, 30, &gModelCherry},     // blip
    {59, 1, 0.005f, 20, &gModelBrolly},   // rings
};

}  // namespace

int TMLightMap::ArrivalTile() {
  TPlayerData* chicken = players.Get(me);
  TMapData* tile = chicken ? CellAt(chicken->xpos, chicken->ypos) : nullptr;
  if (!tile) return 0;
  const int now = MilliSecs();
  const int code = tile->map;

  const auto trail = std::find_if(std::begin(kTrail), std::end(kTrail), [&](const TrailPickup& p) { return p.code == code; });
  if (trail != std::end(kTrail)) {
    tile->map = trail->leaves;
    if (code == 9) tile->scale = 0.8f;  // the mushroom's flower is small
    mapBlips += 1;
    MapTime += trail->time;
    CheckBlips(trail->threshold, *trail->food);
  } else if (code == 50) {  // egg
    tile->map = 1;
    mapSpeed -= 0.00025f;
    meegg += 1;
    if (mapSpeed < minSpeed) mapSpeed = minSpeed;
  } else if (code == 51) {  // duckling
    tile->map = 1;
    mapSpeed += 0.0004f;
  } else if (code == 52) {  // grain
    tile->map = 1;
    chicken->input_wait = now + Rand(500, 1000);
    chicken->model = gModelchickenEat;
    chicken->isBig = chicken->input_wait + 1500;
    MapTime = std::min(MapTime + 0.05f, 0.25f);
  } else if (code == 53) {  // wind-up key
    tile->map = 1;
    MapTime = std::min(MapTime + 0.2f, 0.25f);
  } else if (code == 54) {  // power pill
    tile->map = 1;
    mapGhostTime = now + 8000;
  } else if (code == 57) {  // cobweb: it stays, and every arrival drops a spider
    chicken->input_wait = now + Rand(350, 700);
    const int slot = players.Add(61, gModelSpiderdrop, chicken->xpos, chicken->ypos, float(6 - GameScore / 200), 0,
                                 -0.1f, 1.0f);
    if (TPlayerData* spider = players.Get(slot)) spider->checkHeight = 1;
  } else if (code == 18) {  // gold key
    tile->map = 1;
    OpenGate(int(chicken->ypos));
  } else if (code == 14) {
    OpenChest();
  } else if (code >= 81 && code <= 87) {  // zone door
    mapEnterLevel = now + 2000;
    mapZone = code - 80;
  }

  // The floor where the chicken now stands: an opened chest put it back.
  TMapData* floor = CellAt(chicken->xpos, chicken->ypos);
  if (!floor) return 0;
  if (floor->Floor == 6) {
    if (AddDeathCard(0) == 1) {
      chicken->model = gModelRoastchicken;
      chicken->splat = 1;
      GamePage = PAGE_DEATH;
    } else {
      floor->Floor = 8;  // the saving card puts the fire out
    }
  } else if (floor->Floor == 3 || floor->Floor == 10) {
    if (floor->Floor == 3) chicken->input_wait = now + Rand(250, 500);
    // Only a chicken that moved since it was last drawn splashes.
    if (chicken->CheckNewPos() == 1) EmitBlock(gParticleSplash, chicken->xpos, 0, -chicken->ypos - 1);
  }
  return 0;
}

int TMLightMap::OpenGate(int fromRow) {
  for (int r = fromRow; r < height; ++r) {
    if (TMapData* left = Cell(5, r); left && left->map == 1123) left->map = 16;
    if (TMapData* right = Cell(6, r); right && right->map == 1124) right->map = 17;
  }
  return 0;
}

int TMLightMap::OpenChest() {
  TPlayerData* chicken = players.Get(me);
  if (!chicken) return 0;
  const int cx = int(chicken->xpos), cy = int(chicken->ypos);
  for (int r = int(chicken->ypos - 1); r <= int(chicken->ypos + 1); ++r) {
    for (int c = int(chicken->xpos - 1); c <= int(chicken->xpos + 1); ++c) {
      TMapData* cell = Cell(c, r);
      if (!cell || (c == cx && r == cy)) continue;
      const int pick = Rand(1, 12);
      cell->map = pick <= 8 ? 50 : pick <= 10 ? 52 : pick == 11 ? 51 : 53;
    }
  }
  mapZoneExtra = 0x100;
  if (TMapData* chest = Cell(cx, cy)) chest->map = 1122;
  chicken->xpos = chicken->xposOld;
  chicken->ypos = chicken->yposOld;
  return 0;
}
