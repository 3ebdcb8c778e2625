// The forward scroll of the map, one row at a time, with the traffic its
// lane rows send; and the bonus drop that trail pickups earn.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

struct Vehicle {
  const int* model;
  int kind;
  float scale;
};

// Road and sand-track traffic, by Rand(1, 13).
const Vehicle kVehicles[13] = {
    {&gModelCar, 10, 0.8f},   {&gModelCar2, 10, 0.95f},  {&gModelCar3, 10, 0.95f}, {&gModelCar4, 10, 0.95f},
    {&gModelCar6, 10, 0.8f},  {&gModelCar5, 11, 0.6f},   {&gModelCar7, 11, 0.85f}, {&gModelCar8, 11, 0.4f},
    {&gModelCar9, 10, 1.0f},  {&gModelCar10, 10, 1.0f},  {&gModelCar11, 12, 0.8f}, {&gModelCar12, 12, 1.0f},
    {&gModelCar13, 11, 0.8f},
};

// Mixed-lane wagons, by Rand(0, 5); all of kind 11.
const Vehicle kWagons[6] = {
    {&gModelCar5, 11, 0.6f},  {&gModelMineCargo, 11, 0.85f}, {&gModelCart1, 11, 1.0f},
    {&gModelCart2, 11, 1.0f}, {&gModelCart2, 11, 1.0f},      {&gModelCart1, 11, 1.0f},
};

// A mine cart, sometimes manned, and then perhaps loaded: the last of the
// three loads drawn wins.
int MineCartModel() {
  if (Rand(0, 100) >= 20) return gModelMineCart;
  int model = gModelMineCartMan;
  if (Rand(0, 100) < 20) model = gModelMineCargo;
  if (Rand(0, 100) < 20) model = gModelMineCartThing;
  if (Rand(0, 100) < 20) model = gModelMineCartGold;
  return model;
}

}  // namespace

int TMLightMap::MapShift() {
  if (MilliSecs() < mapEnterLevel) return 0;
  for (int r = 0; r < height1; ++r) {
    for (int c = 0; c < width; ++c) Cell(c, r)->copy(*Cell(c, r + 1));
    SendTraffic(r);
  }
  for (int c = 0; c < width; ++c) Cell(c, height1)->map = -1;
  AddMapLine(height1);
  particleRowShift = 1;  // the particle pass moves pool 2 one row nearer, once
  return 0;
}

int TMLightMap::SendTraffic(int r) {
  const TMapData& lane = *Cell(0, r);
  const float s = lane.data1;
  // Movers enter beyond the edge they drive away from, on the row as it was
  // before this shift: the same tick's entity update lowers them to r.
  const float x = s > 0 ? 14.0f : -3.0f;
  const int dir = s > 0 ? 0 : 180;
  const float y = float(r + 1);
  auto send = [&](int kind, int model, float speed, float scale) {
    return players.AddUnique(kind, model, x, y, 0, dir, speed, scale);
  };

  if (lane.Floor == 11 && Rand(0, 100) < 35) send(11, gModelSpark, s, 1.3f);
  switch (lane.map) {
    case 32:  // rails
      if (Rand(0, 100) < 35) send(11, MineCartModel(), s, 0.8f);
      break;
    case 34:  // saws run at twice the lane's speed
      if (Rand(0, 100) < 25) send(11, gModelSaw, 2 * s, 1.0f);
      break;
    case 30:
    case 31:
    case 33:  // roads and sand tracks
      if (Rand(0, 100) < 25) {
        const Vehicle& v = kVehicles[Rand(1, 13) - 1];
        if (TPlayerData* car = players.Get(send(v.kind, *v.model, s, v.scale))) {
          car->red = Rnd(0.5f, 1.0f);
          car->green = Rnd(0.5f, 1.0f);
          car->blue = Rnd(0.5f, 1.0f);
          switch (Rand(1, 3)) {  // one channel at full strength
            case 1: car->red = 1.0f; break;
            case 2: car->green = 1.0f; break;
            default: car->blue = 1.0f; break;
          }
        }
      }
      break;
    case 35:  // mixed lane
      if (Rand(0, 100) < 25) {
        const Vehicle& v = kWagons[Rand(0, 5)];
        send(v.kind, *v.model, s, v.scale);
      }
      break;
    default:
      break;
  }
  return 0;
}

int TMLightMap::CheckBlips(int threshold, int model) {
  if (mapBlips < threshold) return 0;
  if (Rand(0, 100) >= 13) return 0;
  // Up to 17 columns are drawn; only a cell found in the first ten counts.
  int draws = 0;
  TMapData* found = nullptr;
  while (true) {
    const int c = Rand(2, 9);
    if (++draws == 17) break;
    TMapData* cell = Cell(c, 22);
    if (cell && cell->map > -1) {
      found = cell;
      break;
    }
  }
  if (!found || draws > 10) return 0;
  mapBlips = 0;
  if (mapProgress == 4) {
    found->map = 71;  // bonus star
    found->scale = float(gModelStar);
  } else {
    found->map = 70;  // parachute bonus, starting 6 up
    found->data1 = 6;
    found->scale = float(model);
  }
  return 0;
}
