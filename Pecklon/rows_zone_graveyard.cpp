// Graveyard cells: arcade floor and cobbles, dead trees and fire that grow
// with the score, ghosts, mushrooms, leaves and grave markers. The weather
// may change.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {

void GraveMarker(TMapData& cell) {
  if (Rand(0, 100) >= 5) return;
  const int k = Rand(1, 7);
  if (k <= 3) {
    cell.map = 1109;
    cell.scale = Rand(-90, 90);
  } else if (k <= 5) {
    cell.map = 1112;
    cell.scale = Rand(-4, 4) * 10;
  } else {
    cell.map = k == 6 ? 1111 : 1113;
    cell.scale = Rand(0, 3) * 90;
  }
}

void GraveyardCell(TVarnixData& w, const RowValues& v, int x) {
  TMapData& cell = *w.Cell(x, v.row);
  w.mapWeatherChange = 1;
  cell.Floor = Rand(0, 100) < 30 ? 8 : 9;
  if (Rand(0, 100) < w.GameScore / 20) {
    cell.map = 1110;
    cell.scale = Rnd(2.0f, 3.5f);
    cell.data1 = Rand(0, 260);
  }
  // Both fire draws are made for every cell, the chance before the divisor.
  const int fire = Rand(0, 100);
  if (fire < w.GameScore / Rand(20, 40)) cell.Floor = 6;
  if (Rand(0, 100) < 3 && cell.map == 1 && x < 11)
    w.players.AddUnique(41, gModelGhost, x + 0.5f, v.row + 1, 0, 0, Rnd(0.025f, 0.05f), 1.0f);

  // The last three placements look at nothing: the last hit stands.
  if (Rand(0, 100) < 5) {
    cell.map = 4;
    cell.scale = Rnd(0.2f, 0.6f);
    cell.red = Rnd(0.5f, 1.0f);
    cell.green = Rnd(0.75f, 1.0f);
    cell.blue = Rnd(0.75f, 1.0f);
  }
  if (Rand(0, 100) < 5) {
    if (Rand(0, 100) < 40) {
      cell.map = 9;
    } else {
      cell.map = 3;
      cell.scale = Rand(0, 360);
    }
  }
  GraveMarker(cell);
}

}  // namespace rows
