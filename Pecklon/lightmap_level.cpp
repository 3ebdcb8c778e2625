// The start of a zone level behind a zone door: its path style and level
// options, a fenced start yard with a key and a gate, and the rows beyond.
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

int TMLightMap::NewLevel() {
  RemoveMonsters();
  mapEnterLevel = 0;

  switch (Rand(1, 3)) {
    case 1: mapZone |= 0x200; break;  // open
    case 2: mapZone |= 0x400; break;  // drifting corridor
    default: mapZone |= 0x80; break;  // maze
  }
  if (Rand(0, 100) < 40) mapZone |= 0x100;   // lane rows
  if (Rand(0, 100) < 30) mapZone |= 0x2000;  // vacuum holes
  if (Rand(0, 100) < 30) mapZone |= 0x1000;  // cobwebs
  if (Rand(0, 100) < 30) mapZone |= 0x800;   // blocks

  // The yard: a cobbled lane between holes, fire either side of the gate row.
  for (int r = 0; r <= 9; ++r) {
    for (int c = 0; c < width; ++c) {
      TMapData& cell = *Cell(c, r);
      cell.map = -1;
      cell.Floor = 8;
      if (r == 9) {
        cell.map = 1;
        if (c < 4 || c > 7) cell.Floor = 6;
      }
      if (c >= 4 && c <= 7) cell.map = 1;
    }
  }
  for (int r = 10; r < height; ++r) {
    for (int c = 0; c < width; ++c) Cell(c, r)->map = -1;
    AddMapLine(r);
  }
  // Beyond the gate the way is always open.
  Cell(5, 10)->map = 1;
  Cell(6, 10)->map = 1;
  Cell(5, 11)->map = 1;
  Cell(6, 11)->map = 1;

  Cell(4, 9)->map = 1111;
  Cell(4, 9)->scale = 0;
  Cell(5, 9)->map = 1123;
  Cell(6, 9)->map = 1124;
  Cell(7, 9)->map = 1111;
  Cell(7, 9)->scale = 0;

  const int keyRow = Rand(4, 8);
  TMapData& key = *Cell(Rand(0, 100) < 50 ? 8 : 3, keyRow);
  key.map = 18;
  key.Floor = 8;

  if (TPlayerData* chicken = players.Get(me)) {
    chicken->xpos = 5.0f;
    chicken->ypos = 5.0f;
  }
  return 0;
}
