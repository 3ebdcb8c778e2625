// The zone of a new row: a zone level's own, or in mixed zones one drawn
// anew every ten points, with a treasure chest now and then.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {
namespace {

// Zones 1 to 6: mixed zones never reach the arcade maze.
void ReChooseZone(TVarnixData& w) {
  w.internalZone = Rand(1, 6);
  w.mapZone &= 0x1f;  // the zone number and the mixed flag stay
  switch (Rand(1, 3)) {
    case 1: w.mapZone |= kPathOpen; break;
    case 2: w.mapZone |= kPathMaze; break;
    default: w.mapZone |= kPathCorridor; break;
  }
  if (Rand(0, 100) < 50) w.mapZone |= kZoneLanes;
  w.mapZone |= w.mapZoneExtra;
}

// Grass beside the chest, then either a chest entity on that grass (the
// mimic) or a closed chest object in the next column, turned to face the
// middle of the row. Column 0 never holds the chest.
void PlaceChest(TVarnixData& w, int row) {
  const int c = Rand(1, 11);
  TMapData& grass = *w.Cell(c - 1, row);
  grass.map = 1;
  grass.Floor = 1;
  if (Rand(0, 100) < 40) {
    w.players.AddUnique(50, gModelChest, c - 0.5f, row + 1, 1.3f, 90, 0, 1.3f);
    return;
  }
  TMapData& chest = *w.Cell(c, row);
  chest.map = 14;
  chest.scale = c < 4 ? 40 : c > 7 ? -40 : 0;
}

}  // namespace

void SettleZone(TVarnixData& w, int row) {
  if (!(w.mapZone & kZoneMixed)) {
    w.internalZone = w.mapZone;
    return;
  }
  const int digit = w.GameScore % 10;
  if (digit == 0 && w.previouszone != 0) ReChooseZone(w);
  if (Rand(0, 100) < 7) PlaceChest(w, row);
  if ((w.internalZone & kZoneMask) == 0) w.internalZone = kZoneLanes | kZoneMeadow;
  w.previouszone = digit;
}

}  // namespace rows
