// The path styles: which cells of a new row are walkable ground.
#include <algorithm>

#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {
namespace {

// Walkable, with floor tints drawn red, green, blue.
void Open(TMapData& cell, float low) {
  cell.map = 1;
  cell.floorred = Rnd(low, 1.1f);
  cell.floorgreen = Rnd(low, 1.1f);
  cell.floorblue = Rnd(low, 1.1f);
}

// Sets the object code of a cell in column Rand(lo, hi), tints untouched.
void SetRandomColumn(TVarnixData& w, int row, int lo, int hi, int code) {
  if (TMapData* c = w.Cell(Rand(lo, hi), row)) c->map = code;
}

void OpenRow(TVarnixData& w, int row) {
  for (int x = 0; x < TVarnixData::width; x++) Open(*w.Cell(x, row), 0.95f);
}

// A corridor whose edges drift by single steps, at least mapmin wide, with
// holes punched in and cells opened beside it.
void CorridorRow(TVarnixData& w, int row) {
  if (Rand(0, 100) < 10) w.mapleft--;
  if (Rand(0, 100) < 10) w.mapleft++;
  if (Rand(0, 100) < 10) w.mapright--;
  if (Rand(0, 100) < 10) w.mapright++;
  if (w.mapmin > 2 && w.mapProgress % 20 == 19) w.mapmin--;

  if (w.mapright < w.mapleft + w.mapmin) w.mapright = w.mapleft + w.mapmin;
  if (w.mapleft < 0) w.mapleft = 0;
  if (w.mapleft > 11 - w.mapmin) w.mapleft = 11 - w.mapmin;
  if (w.mapright < w.mapmin) w.mapright = w.mapmin;
  if (w.mapright > 11) w.mapright = 11;

  for (int x = std::max(w.mapleft, 0); x <= std::min(w.mapright, TVarnixData::width1); x++)
    Open(*w.Cell(x, row), 0.85f);

  const int passes = w.mapProgress / 40 + 1;
  for (int i = 0; i < passes; i++) {
    if (Rand(0, 100) < 40) SetRandomColumn(w, row, 0, 11, -1);
    if (Rand(0, 100) < 50) SetRandomColumn(w, row, 0, 11, -1);
    if (Rand(0, 100) < 50) SetRandomColumn(w, row, 0, 11, 1);
    if (Rand(0, 100) < 50) SetRandomColumn(w, row, 0, 11, 1);
    if (Rand(0, 100) < 50) SetRandomColumn(w, row, 1, 10, 1);
    if (Rand(0, 100) < 50) SetRandomColumn(w, row, 2, 9, 1);
  }
}

// A one-column path that runs straight for 1 to 3 rows, then joins the old
// column to a new one in a single row; other cells open by mapmazeratio.
void MazeRow(TVarnixData& w, int row) {
  w.mapmazecount--;
  if (w.mapmazecount == -1) {
    w.mapmazecount = Rand(1, 3);
    w.mapleft = w.mapright = w.mapmazepos;
  } else if (w.mapmazecount == 0) {
    w.mapmazepos = Rand(0, 11);
    if (w.mapmazepos < w.mapleft) {
      w.mapleft = w.mapmazepos;
    } else if (w.mapmazepos > w.mapright) {
      w.mapright = w.mapmazepos;
    }
  }
  for (int x = 0; x < TVarnixData::width; x++) {
    const bool onPath = w.mapleft <= x && x <= w.mapright;
    if (onPath || Rand(0, 100) < w.mapmazeratio) Open(*w.Cell(x, row), 0.95f);
  }
}

}  // namespace

void LayPath(TVarnixData& w, int row) {
  if (w.mapZone & kPathOpen) {
    OpenRow(w, row);
  } else if (w.mapZone & kPathCorridor) {
    CorridorRow(w, row);
  } else if (w.mapZone & kPathMaze) {
    MazeRow(w, row);
  }
}

}  // namespace rows
