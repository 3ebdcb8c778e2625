// The hub map: the fixed start of every run and the menu's background, with
// a random gold-key place, rails speeds and crab speeds.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

struct Place {
  int x, y;
};

// The gold key's eight islands, by Rand(1, 8); those of row 21 stand in
// sinking water and get cobbles under them.
constexpr Place kKeyPlaces[] = {{2, 21}, {8, 21}, {9, 21}, {3, 21}, {3, 16}, {8, 16}, {1, 21}, {10, 21}};
// Zone doors 81 to 86 at the ends of the side strips.
constexpr Place kDoors[] = {{0, 7}, {11, 7}, {0, 13}, {11, 13}, {0, 19}, {11, 19}};
// Chute pits flank each door, and the strips of row 1.
constexpr int kChuteRows[] = {6, 8, 12, 14, 18, 20};
constexpr int kSideColumns[] = {0, 1, 2, 3, 8, 9, 10, 11};
constexpr Place kCrabs[] = {{3, 18}, {4, 19}, {5, 20}};

}  // namespace

int TMLightMap::NewMap() {
  RemoveMonsters();
  mapZone = 0x208;  // open rows, mixed zones
  mapZoneExtra = 0;
  mapBlips = 0;
  mapProgress = 0;
  mapmin = 9;
  mapPosition = 0;
  mapRoadCount = 0;
  mapEnterLevel = 0;
  card1ypos = card2ypos = -0.85f;  // no used card is flying off

  // Every tile below lies on the map.
  auto tile = [this](int x, int y) -> TMapData& { return *Cell(x, y); };

  float railSpeed = Rnd(0.03f, 0.09f);
  if (Rand(0, 100) < 50) railSpeed = -railSpeed;

  for (int y = 0; y < kMapRows; y++) {
    for (int x = 0; x < kMapColumns; x++) {
      TMapData& t = tile(x, y);
      t.map = -1;
      t.Floor = 8;
      if (y <= 4) {
        t.Floor = 9;
      } else if (y <= 9) {
        t.Floor = 1;
      } else if (y == 18 || y == 20) {
        t.Floor = 3;
      } else if (y == 19) {
        t.Floor = 2;
      } else if (y == 21) {
        t.Floor = 10;
      } else if (y == 22) {
        t.map = 32;
        t.data1 = railSpeed * Rnd(1.5f, 4.0f);
      }
    }
    if (y != 22)
      for (int x = 4; x <= 7; x++) tile(x, y).map = 1;
    if ((y + 3) / 3 % 2 == 1) {  // the corridor widens every other band of three rows
      tile(3, y).map = tile(8, y).map = 1;
      if (y % 3 == 1) {  // with side strips through open gates
        tile(2, y).map = tile(9, y).map = 15;
        tile(1, y).map = tile(10, y).map = 1;
      }
    }
  }
  for (int n = 0; n < 6; n++) tile(kDoors[n].x, kDoors[n].y).map = 81 + n;
  for (int x : {1, 10})
    for (int y : kChuteRows) tile(x, y).map = 21;
  for (int x : {1, 10})
    for (int y : kChuteRows) tile(x, y).Floor = -1;
  tile(4, 13).map = 52;
  tile(7, 13).map = 51;
  for (int y : {7, 1}) tile(4, y).map = tile(7, y).map = 50;
  // The far row: a locked gate between two tomb posts.
  for (int x : kSideColumns) tile(x, 23).map = 1;
  tile(4, 23).map = tile(7, 23).map = 1111;
  tile(4, 23).scale = tile(7, 23).scale = 0.0f;
  tile(5, 23).map = 1123;
  tile(6, 23).map = 1124;

  const Place key = kKeyPlaces[Rand(1, 8) - 1];
  if (key.y == 21) tile(key.x, key.y).Floor = 8;
  tile(key.x, key.y).map = 18;

  tile(11, 16).map = 19;
  tile(11, 16).Floor = 15;
  for (int x : kSideColumns) tile(x, 23).Floor = 6;

  // A crab that the chicken's old place refuses stays away.
  for (const Place& crab : kCrabs)
    players.AddUnique(30, gModelKrab, float(crab.x), float(crab.y), 0.0f, 180, Rnd(0.03f, 0.09f), 0.7f);

  if (TPlayerData* chicken = players.Get(me)) {
    chicken->Reset();
    chicken->xpos = 5.0f;
    chicken->ypos = 7.0f;
    chicken->model = gModelchicken;
  }
  GameScore = 0;
  return 0;
}
