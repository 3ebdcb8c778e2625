// Beach cells: sand, a pool where the path meets a hole on its left, deck
// chairs, sandcastles, leaves, buckets, palms that grow with the score, and
// crabs on empty sand.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {

void BeachCell(TVarnixData& w, const RowValues& v, int x) {
  TMapData& cell = *w.Cell(x, v.row);
  w.mapWeatherChange = 0;
  w.mapWeather = 0;
  cell.Floor = 2;

  // The hole on the left has had its turn: it becomes walkable sinking
  // water that gets no zone step, and this cell the water beside it.
  TMapData* left = w.Cell(x - 1, v.row);
  if (left && left->map == -1) {
    cell.Floor = 3;
    left->map = 1;
    left->Floor = 10;
    if (Rand(0, 100) < 10) w.players.AddUnique(11, gModelShark, x - 0.5f, v.row + 1, 0, 0, 0, 1);
  }
  if (Rand(0, 100) < 4) {
    cell.Floor = 2;
    cell.map = 1105;
    cell.scale = Rand(-1, 1) * 45 + 90;
  }
  if (Rand(0, 100) < 4) {
    cell.Floor = 2;
    cell.map = 5;
    cell.scale = Rand(0, 8) * 45;
  }
  if (Rand(0, 100) < 4) {
    cell.Floor = 2;
    cell.map = 10;
    cell.scale = Rand(0, 8) * 45;
  }
  if (Rand(0, 100) < 6) {  // a bucket keeps the water under it
    cell.map = 12;
    cell.scale = Rand(-90, 90);
  }
  if (Rand(0, 100) < w.GameScore / 20) {
    cell.Floor = 2;
    cell.map = 1102;
    cell.scale = Rnd(2.0f, 3.5f);
    cell.data1 = Rand(0, 260);
  }
  if (x < 11 && cell.map == 1 && Rand(0, 100) < 5) {
    float speed = Rnd(0.03f, 0.09f);
    const int kind = Rand(30, 31);
    if (kind == 30) speed = -speed;
    w.players.AddUnique(kind, gModelKrab, x + 0.5f, v.row + 1, 0, 180, speed, 0.7f);
  }
}

}  // namespace rows
