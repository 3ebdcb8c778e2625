// Bamboo garden cells: checkered grass, flowers and leaves, blocking
// scenery whose mix moves with the score, rings, and pandas by their trees.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {
namespace {

// Pagoda, else blossom (from score 7), rock (below score 140) or bamboo.
void Scenery(TMapData& cell, int score) {
  if (Rand(0, 100) < 5) {
    cell.map = 1115;
  } else if (Rand(0, 100) < score / 7) {
    cell.map = 1116;
    cell.data1 = Rnd(1.5f, 2.6f);
    cell.scale = Rand(0, 360);
  } else if (Rand(0, 100) < 70 - score / 2) {
    cell.map = 1104;  // turned by whatever data1 the cell holds
    cell.scale = Rnd(0.85f, 1.5f);
  } else {
    cell.map = 1114;
    cell.data1 = Rnd(0.4f, 0.7f);
    cell.scale = Rand(0, 360);
  }
}

// A bamboo tree with its panda on the side of the row's middle; never two
// trees side by side. The tree stands whether or not the panda found room.
void PandaTree(TVarnixData& w, TMapData& cell, int x, int row) {
  TMapData* left = w.Cell(x - 1, row);
  if (left && left->map == 1117) return;
  if (x < 6) {
    w.players.AddUnique(15, gModelPanda, x + 1, row + 1, 1.3f, 90, 0, 1.3f);
    cell.scale = 0;
  } else {
    w.players.AddUnique(15, gModelPanda, x - 0.2f, row + 1, 1.3f, 270, 0, 1.3f);
    left->map = 1;  // x >= 6 always has a left neighbour
    cell.scale = 180;
  }
  cell.map = 1117;
}

}  // namespace

void BambooCell(TVarnixData& w, const RowValues& v, int x) {
  TMapData& cell = *w.Cell(x, v.row);
  w.mapWeatherChange = 1;
  cell.Floor = 1;
  // Consecutive rows darken opposite columns; nothing resets the tints first.
  if ((w.mapPosition ^ x) & 1) {
    cell.floorred -= 0.1f;
    cell.floorgreen -= 0.3f;
    cell.floorblue -= 0.1f;
  }
  if (Rand(0, 100) < 10) {
    cell.map = 2;
    cell.scale = Rnd(0.2f, 0.6f);
    cell.red = Rnd(0.5f, 1.0f);
    cell.green = Rnd(0.5f, 1.0f);
    cell.blue = Rnd(0.5f, 1.0f);
  }
  if (Rand(0, 100) < 10) {
    cell.map = 3;
    cell.scale = Rand(0, 360);
  }
  if (Rand(0, 100) < 10) Scenery(cell, w.GameScore);
  if (Rand(0, 100) < 5) cell.map = 59;
  if (Rand(0, 100) < 1) PandaTree(w, cell, x, v.row);
}

}  // namespace rows
