// Desert cells: sand and water spans; water in the row below deepens into
// sinking water edged by water edge, with sharks; rocks, skulls, cacti,
// flowers, coins, snakes and tornadoes.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {
namespace {

// Water, sinking water and water edge from the row below and the left.
void Water(TVarnixData& w, const RowValues& v, TMapData& cell, int x) {
  const bool inSpan = v.spanStart > -1 && v.spanStart <= x && x < v.spanEnd;
  cell.Floor = inSpan ? 3 : 2;
  const int below = FloorAt(w, x, v.row - 1);
  TMapData* left = w.Cell(x - 1, v.row);
  if (below == 10) {
    cell.Floor = 14;
  } else if (below == 3) {
    // The sand on the left becomes a walkable edge, whatever stood there.
    if (left && left->Floor == 2) {
      left->Floor = 14;
      left->map = 1;
    }
    cell.Floor = 10;
    if (Rand(0, 100) < 10) w.players.AddUnique(11, gModelShark, x - 0.5f, v.row + 1, 0, 0, 0, 1);
  } else if (x >= 1 && x <= 10 && left->Floor == 10 && below == 2) {
    cell.Floor = 14;
  }
}

// Only on sand: a skull or cactus, a flower or coin, then on a cell still
// empty a snake and a tornado.
void Sand(TVarnixData& w, const RowValues& v, TMapData& cell, int x) {
  if (Rand(0, 100) < 6) {
    if (Rand(0, 100) < 20) {
      cell.map = 1109;
      cell.scale = Rand(-90, 90);
    } else {
      cell.map = 1119 + Rand(0, 2);
      cell.scale = Rnd(0.75f, 1.75f);
      cell.data1 = 90 * Rand(0, 3);
    }
  }
  if (Rand(0, 100) < 10) {
    cell.map = Rand(0, 100) < 60 ? 2 : 8;
    cell.scale = Rnd(0.2f, 0.6f);
    cell.red = Rnd(0.5f, 1.0f);
    cell.green = Rnd(0.5f, 1.0f);
    cell.blue = Rnd(0.5f, 1.0f);
  }
  if (cell.map != 1) return;
  if (Rand(0, 100) < 1) w.players.AddUnique(16, gModelSnake, x + 0.5f, v.row + 1, 0, 0, 0, 1);
  if (Rand(0, 100) < 1) {
    const float scale = Rnd(1.0f, 2.0f);
    const float speed = -Rnd(0.02f, 0.07f);
    w.players.AddUnique(17, gModelnado, x + 0.5f, v.row, 0, 0, speed, scale);
  }
}

}  // namespace

void DesertCell(TVarnixData& w, const RowValues& v, int x) {
  TMapData& cell = *w.Cell(x, v.row);
  w.mapWeatherChange = 0;
  w.mapWeather = 0;
  Water(w, v, cell, x);
  if (Rand(0, 100) < 4) {  // on any floor
    cell.map = 1118;
    cell.scale = Rnd(0.5f, 1.5f);
    cell.data1 = 90 * Rand(0, 3);
  }
  if (cell.Floor == 2) Sand(w, v, cell, x);
}

}  // namespace rows
