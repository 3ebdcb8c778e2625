// Arcade maze cells: arcade or circuit floor, the first halves of two-cell
// walls, arcade monsters, and robots, holes, power pills and blips.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {
namespace {

// A wall start stays only in column 0 or beside an empty left cell, so
// walls never touch one another.
bool LeftBlocks(const TVarnixData& w, int x, int row) { return x > 0 && ObjectAt(w, x - 1, row) != 1; }

void WallStarts(TVarnixData& w, TMapData& cell, int x, int row) {
  if (Rand(0, 100) < 10) {
    cell.map = 1141;  // runs forward into the next row
    if (LeftBlocks(w, x, row)) cell.map = 1;
  }
  if (cell.map == 1 && x < 11 && Rand(0, 100) < 10) {
    cell.map = 1142;  // runs sideways into the next column
    // Not over another sideways wall, and not where its far end would take
    // the tile that a forward wall of the row below reaches into.
    if (ObjectAt(w, x, row - 1) == 1142 || ObjectAt(w, x + 1, row - 1) == 1141 || LeftBlocks(w, x, row)) cell.map = 1;
  }
}

void Monster(TVarnixData& w, int x, int row) {
  int pick = Rand(1, 3);
  if (w.mapProgress == 0) pick = Rand(1, 2);  // no monster 2 before the first bonus
  const float px = x + 0.5f;
  const float py = row + 1;
  if (pick == 1) {
    w.players.AddUnique(30, gModelArcade1, px, py, 0, 180, Rnd(0.025f, 0.05f), 1.1f);
  } else if (pick == 2) {
    w.players.AddUnique(34, gModelArcade3, px, py, 0, 0, Rnd(0.025f, 0.05f), 1.1f);
  } else {
    w.players.AddUnique(34, gModelArcade2, px, py, 0, 180, Rnd(0.1f, 0.2f), 1.1f);
  }
}

}  // namespace

void ArcadeCell(TVarnixData& w, const RowValues& v, int x) {
  TMapData& cell = *w.Cell(x, v.row);
  w.mapWeatherChange = 0;
  w.mapWeather = 0;
  if (v.circuitRow) {
    cell.Floor = 11;
    cell.data1 = v.rowSpeed;
  } else {
    cell.Floor = 9;
  }
  WallStarts(w, cell, x, v.row);

  const int below = ObjectAt(w, x, v.row - 1);
  if (Rand(0, 100) < 5 && cell.map == 1 && below != 1141 && x < 11 && x > 0 && below != 1142) Monster(w, x, v.row);

  if (w.mapProgress > 0 && Rand(0, 100) < 2 && cell.map == 1)
    cell.map = w.mapProgress > 1 && Rand(0, 100) < 50 ? -1 : 56;
  if (Rand(0, 100) < 1 && cell.map == 1) cell.map = 54;
  if (Rand(0, 100) < 20 && cell.map == 1) cell.map = 55;
}

}  // namespace rows
