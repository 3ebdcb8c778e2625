// Lane rows: a whole row turned into a lane of traffic (roads, rails, sand
// tracks, saws, wagons), laid on the row being generated. The scroll's
// traffic reads the lane code and speed of column 0.
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {
namespace {

void FillLane(TVarnixData& w, int row, int code, int floor, float speed) {
  for (int x = 0; x < TVarnixData::width; x++) {
    TMapData& cell = *w.Cell(x, row);
    cell.map = code;
    cell.Floor = floor;
    cell.data1 = speed;
  }
}

// The mine's rails keep their floors, and every cell its own speed.
void FillRails(TVarnixData& w, int row, float speed) {
  for (int x = 0; x < TVarnixData::width; x++) {
    TMapData& cell = *w.Cell(x, row);
    cell.map = 32;
    cell.data1 = speed * Rnd(1.5f, 4.0f);
  }
}

}  // namespace

void LaneRow(TVarnixData& w, int row) {
  const int zone = w.internalZone & kZoneMask;
  bool candidate = Rand(0, 100) < 10;
  const int resetChance = zone == kZoneMine ? 35 : 20;
  float speed = Rnd(0.03f, 0.09f);
  if (Rand(0, 100) < 50) speed = -speed;
  // The corridor starts again from the whole width, in every zone.
  if (Rand(0, 100) < resetChance) {
    w.mapleft = 0;
    w.mapright = 11;
    candidate = true;
  }

  const int prev = ObjectAt(w, 0, row - 1);
  switch (zone) {
    case kZoneMeadow:
      // Roads come in pairs: a 30 row, then a 31 row unless it is a 30 again.
      // mapRoadCount is reset here and counted nowhere, so the guard holds.
      if (w.mapRoadCount < 5) {
        w.mapRoadCount = 0;
        if (candidate) {
          FillLane(w, row, 30, -1, speed);
        } else if (prev == 30) {
          FillLane(w, row, 31, -1, speed);
        }
      }
      break;
    case kZoneBamboo:
      if (candidate && Rand(0, 100) < 40 && prev != 34) FillLane(w, row, 34, 13, speed * 2.0f);
      break;
    case kZoneMine:
      if (candidate) FillRails(w, row, speed);
      break;
    case kZoneGraveyard:
      if (candidate && Rand(0, 100) < 40) FillLane(w, row, 34, 13, speed);
      break;
    case kZoneBeach:
      if (candidate && Rand(0, 100) < 40) FillLane(w, row, 33, 12, speed);
      break;
    case kZoneDesert:
      if (candidate && Rand(0, 100) < 30) {
        if (Rand(0, 100) < 25 && prev != 32) {
          FillLane(w, row, 32, 12, speed);
        } else if (prev != 35) {
          FillLane(w, row, 35, 12, speed);
        }
      }
      break;
    default: break;
  }
}

}  // namespace rows
