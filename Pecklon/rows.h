// The row generator's stages, shared by its files: the frame in
// rows_frame.cpp runs them in order for one new row of the tile map.
//
// The order of the random draws is part of every stage, so each one draws
// exactly where its rule says and nowhere else.
#pragma once

#include "Pecklon/varnixdata.h"

// Zone flags above the zone number (low four bits) of mapZone and internalZone.
inline constexpr int kZoneMask = 0xf;
inline constexpr int kZoneMixed = 0x8;
inline constexpr int kPathMaze = 0x80;
inline constexpr int kZoneLanes = 0x100;  // lane rows; in the arcade maze also circuit rows
inline constexpr int kPathOpen = 0x200;
inline constexpr int kPathCorridor = 0x400;
inline constexpr int kOptionBlocks = 0x800;
inline constexpr int kOptionCobwebs = 0x1000;
inline constexpr int kOptionVacuums = 0x2000;

inline constexpr int kZoneMeadow = 1;
inline constexpr int kZoneBamboo = 2;
inline constexpr int kZoneMine = 3;
inline constexpr int kZoneGraveyard = 4;
inline constexpr int kZoneBeach = 5;
inline constexpr int kZoneDesert = 6;
inline constexpr int kZoneArcade = 7;

// Drawn once a row before its cell loop; only the zone steps read them.
struct RowValues {
  int row = 0;
  int circuitRow = 0;  // the arcade maze lays circuit floor
  float rowSpeed = 0;  // the circuit's spark speed, never 0
  int spanStart = -1;  // desert water over columns spanStart..spanEnd - 1;
  int spanEnd = -1;    // both -1 when the row has none
};

namespace rows {

// Lays the walkable cells (object code 1) of a row by mapZone's path style.
void LayPath(TVarnixData& w, int row);
// Settles internalZone; in mixed zones re-chooses the zone every ten points
// and may put a treasure chest into the row.
void SettleZone(TVarnixData& w, int row);
// The row values, with the row counted in mapPosition between them.
RowValues DrawRowValues(TVarnixData& w, int row);

// Zone steps: one walkable cell (x, v.row), columns visited in order.
void MeadowCell(TVarnixData& w, const RowValues& v, int x);
void BambooCell(TVarnixData& w, const RowValues& v, int x);
void MineCell(TVarnixData& w, const RowValues& v, int x);
void GraveyardCell(TVarnixData& w, const RowValues& v, int x);
void BeachCell(TVarnixData& w, const RowValues& v, int x);
void DesertCell(TVarnixData& w, const RowValues& v, int x);
void ArcadeCell(TVarnixData& w, const RowValues& v, int x);

// The graveyard's last cell step: a cow skull, cross or tomb now and then.
void GraveMarker(TMapData& cell);
// Ends every column visit in every zone: finishes the maze walls that reach
// in from the row below (1141 -> 1140) and from the left (1142 -> 1143).
void JoinMazeWalls(TVarnixData& w, int x, int row);

// The passes over the finished row, in order.
void BeachShore(TVarnixData& w, int row);
void LaneRow(TVarnixData& w, int row);
void BlockFloors(TVarnixData& w, int row);
void Cobwebs(TVarnixData& w, int row);
void VacuumHoles(TVarnixData& w, int row);
void ScatterPickups(TVarnixData& w, int row);

// The object and floor codes of a cell, or kOffMap for a place off the map.
inline constexpr int kOffMap = -1000;
inline int ObjectAt(const TVarnixData& w, int x, int y) {
  const TMapData* c = w.Cell(x, y);
  return c ? c->map : kOffMap;
}
inline int FloorAt(const TVarnixData& w, int x, int y) {
  const TMapData* c = w.Cell(x, y);
  return c ? c->Floor : kOffMap;
}

}  // namespace rows
