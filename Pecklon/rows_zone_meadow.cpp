// Meadow cells: grass with leaves, flowers, desserts, trees past score 100,
// fences, and now and then a tortoise walking its row.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {

void MeadowCell(TVarnixData& w, const RowValues& v, int x) {
  TMapData& cell = *w.Cell(x, v.row);
  w.mapWeatherChange = 0;
  w.mapWeather = 0;
  cell.Floor = 1;

  // Each placement draws whatever came before; the last hit decides the
  // object and earlier fields stay behind it.
  if (Rand(0, 100) < 10) {
    cell.map = 3;
    cell.scale = Rand(0, 360);
  }
  if (Rand(0, 100) < 10) {
    cell.map = 2;
    cell.scale = Rnd(0.2f, 0.6f);
    cell.red = Rnd(0.5f, 1.0f);
    cell.green = Rnd(0.5f, 1.0f);
    cell.blue = Rnd(0.5f, 1.0f);
  }
  if (Rand(0, 100) < 3) cell.map = 13;
  if (w.GameScore > 100 && Rand(0, 100) < 8) {
    cell.map = 1101;
    cell.scale = Rnd(0.5f, 1.5f);
  }
  if (Rand(0, 100) < 2) cell.map = Rand(0, 100) < 50 ? 1103 : 1106;

  // The right neighbour still holds what the path left; the left one has
  // had its turn, so anything on it rules the tortoise out.
  if (Rand(0, 100) < 3 && cell.map == 1 && (x == 11 || ObjectAt(w, x + 1, v.row) == 1) &&
      (x == 0 || ObjectAt(w, x - 1, v.row) == 1)) {
    w.players.AddUnique(30, gModelTortuga, x, v.row, 0, 180, Rnd(0.01f, 0.05f), 0.9f);
  }
}

}  // namespace rows
