// The row generator's frame: one new row of the tile map, stage by stage.
#include "Pecklon/lightmap.h"
#include "Pecklon/rows.h"

namespace {

using ZoneStep = void (*)(TVarnixData&, const RowValues&, int);

// By zone number; 0 and 8 to 15 have no zone step.
constexpr ZoneStep kZoneSteps[16] = {
    nullptr,         rows::MeadowCell, rows::BambooCell, rows::MineCell, rows::GraveyardCell,
    rows::BeachCell, rows::DesertCell, rows::ArcadeCell,
};

}  // namespace

int TMLightMap::AddMapLine(int row) {
  // The zone steps read the row below; row 0 has none.
  if (row < 1 || row > height1) return 0;

  rows::LayPath(*this, row);
  rows::SettleZone(*this, row);
  const RowValues v = rows::DrawRowValues(*this, row);

  for (int x = 0; x < width; x++) {
    // Only a cell walkable when its turn comes gets the zone step; one that a
    // later column's step opens (a pool, a panda's clearing) gets none.
    if (rows::ObjectAt(*this, x, row) == 1) {
      if (ZoneStep step = kZoneSteps[internalZone & kZoneMask]) step(*this, v, x);
    }
    rows::JoinMazeWalls(*this, x, row);
  }

  if ((internalZone & kZoneMask) == kZoneBeach) rows::BeachShore(*this, row);
  if (internalZone & kZoneLanes) rows::LaneRow(*this, row);
  if (mapZone & kOptionBlocks) rows::BlockFloors(*this, row);
  if (mapZone & kOptionCobwebs) rows::Cobwebs(*this, row);
  if (mapZone & kOptionVacuums) rows::VacuumHoles(*this, row);
  rows::ScatterPickups(*this, row);
  return 0;
}
