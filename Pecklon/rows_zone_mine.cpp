// Mine cells: dirt with gold, mushroom clumps, rocks, fire floor that grows
// with the score, and holes. The weather may change.
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {

void MineCell(TVarnixData& w, const RowValues& v, int x) {
  TMapData& cell = *w.Cell(x, v.row);
  w.mapWeatherChange = 1;
  cell.Floor = 5;
  if (Rand(0, 100) < 5) cell.map = 6;
  if (Rand(0, 100) < 10) {
    cell.map = 4;
    cell.scale = Rnd(0.2f, 0.6f);
    cell.red = Rnd(0.5f, 1.0f);
    cell.green = Rnd(0.75f, 1.0f);
    cell.blue = Rnd(0.75f, 1.0f);
  }
  if (Rand(0, 100) < 10) {
    cell.map = 1104;
    cell.scale = Rnd(0.5f, 1.5f);
    cell.data1 = 90 * Rand(0, 3);
  }
  // Fire goes under whatever object the cell holds.
  if (Rand(0, 100) < w.GameScore / 20) cell.Floor = 6;
  if (Rand(0, 100) < 10 && Rand(0, 100) < 8) cell.map = -1;
}

}  // namespace rows
