/*
 * Gives the world state its starting clocks, path variables and tiles, which the row stages then
 * read and change.
 */
#include "Pecklon/varnixdata.h"

#include "platform/system/runtime.h"

TVarnixData::TVarnixData() {
  const int now = MilliSecs();
  // ResetMapVars sets this deadline again; it leaves the two below alone.
  MapNextTime = now + 1000;
  mapCluckHead = now + 1500;
  mapGhostTime = now;
}

TMapData* TVarnixData::CellAt(float x, float y) { return Cell(Int(x), Int(y)); }
const TMapData* TVarnixData::CellAt(float x, float y) const { return Cell(Int(x), Int(y)); }

int TVarnixData::ResetMapVars() {
  mepos = 0;
  mapleft = 2;
  mapright = 5;
  // MazeRow decrements before testing, so its first row reaches 0 and joins columns 2 to 5 to a
  // newly drawn one: drawing 8 opens 2 to 8.
  mapmazecount = 1;
  mapmazepos = mapright;
  mapmazeratio = 100;
  mapmazenextpos = 10;
  mapmin = 4;
  minSpeed = 0.04f;
  mapSpeed = 0.03f;
  MapTime = 0.25f;
  MapNextTime = MilliSecs() + 1000;
  eyeCam = 11.0f;
  nextbonus = 50;
  GameTime = MilliSecs();
  return 0;
}

int TVarnixData::ResetMap() {
  // Row by row, so the three tint draws a tile come in that order.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      TMapData& cell = map[x][y];
      // Clears fields such as scale and data1 that earlier objects left behind.
      cell = TMapData();
      cell.map = 1;
      cell.Floor = 1;
      cell.floorred = Rnd(0.85f, 1.1f);
      cell.floorgreen = Rnd(0.85f, 1.1f);
      cell.floorblue = Rnd(0.85f, 1.1f);
      cell.height = 0;
    }
  return 0;
}

int TVarnixData::GetHighestPoint(float, float) { return 0; }
int TVarnixData::LoadMap(int, int) { return 0; }
