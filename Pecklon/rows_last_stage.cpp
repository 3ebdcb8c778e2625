// The end of a row: maze wall joints after every column, then the beach's
// shore, the level options (blocks, cobwebs, vacuum holes) and the pickups
// scattered over every row. Each pass sees the cells the one before left.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {

void JoinMazeWalls(TVarnixData& w, int x, int row) {
  TMapData& cell = *w.Cell(x, row);
  if (ObjectAt(w, x, row - 1) == 1141) {
    cell.Floor = 9;
    cell.map = 1140;
  }
  if (x > 0 && ObjectAt(w, x - 1, row) == 1142) {
    cell.Floor = 9;
    cell.map = 1143;
  }
}

// Right to left, so each hole is judged on its left cells as the cell loop
// left them: walkable, hole, hole, hole ends walkable, water, sinking water,
// hole.
void BeachShore(TVarnixData& w, int row) {
  for (int x = TVarnixData::width1; x >= 2; x--) {
    TMapData& cell = *w.Cell(x, row);
    if (cell.map != -1) continue;
    if (ObjectAt(w, x - 1, row) == 1) {
      cell.Floor = 3;
    } else if (ObjectAt(w, x - 2, row) == 1) {
      cell.Floor = 10;
    } else {
      continue;
    }
    cell.map = 1;
    if (Rand(0, 100) < 10) w.players.AddUnique(11, gModelShark, x + 0.5f, row + 1, 0, 0, 0, 1);
  }
}

void BlockFloors(TVarnixData& w, int row) {
  for (int x = 0; x < TVarnixData::width; x++) {
    TMapData& cell = *w.Cell(x, row);
    if (cell.map != 1 || Rand(0, 100) >= 10 || Rand(0, 100) >= 20) continue;
    if (Rand(0, 100) < 50) {
      cell.Floor = 7;
      cell.scale = Rand(2, 9);  // the row below which it drops
      cell.fall = 0;            // a new block starts level, whatever fell here before
    } else {
      cell.Floor = 4;
    }
  }
}

void Cobwebs(TVarnixData& w, int row) {
  for (int x = 0; x < TVarnixData::width; x++) {
    TMapData& cell = *w.Cell(x, row);
    if (cell.map != 1) continue;
    if (Rand(0, 100) < 2) cell.map = 58;
    if (Rand(0, 100) < 4) {
      cell.map = 57;
      cell.scale = Rand(0, 3) * 90;
    }
  }
}

void VacuumHoles(TVarnixData& w, int row) {
  for (int x = 0; x < TVarnixData::width; x++) {
    TMapData& cell = *w.Cell(x, row);
    if (cell.map != 1 || Rand(0, 100) >= w.GameScore / 8) continue;
    cell.map = -1;
    if (Rand(0, 100) < 30) {
      const int dir = Rand(0, 1) * 180 + 90;
      w.players.AddUnique(20, gModelVax, x + 0.5f, row + 1, -0.6f, dir, 0, 1);
    }
  }
}

// Four independent draws a walkable cell; the last hit stands.
void ScatterPickups(TVarnixData& w, int row) {
  for (int x = 0; x < TVarnixData::width; x++) {
    TMapData& cell = *w.Cell(x, row);
    if (cell.map != 1) continue;
    if (Rand(0, 250) < 1) cell.map = 53;
    if (Rand(0, 100) < 2) cell.map = 50;
    if (Rand(0, 150) < 2) cell.map = 52;
    if (Rand(0, 100) < 2) cell.map = 51;
  }
}

}  // namespace rows
