// The ground of the tile walk: the lane markings beyond the map's edges and
// each tile's floor, with water lowering what stands on it and the falling
// block shaking, sinking and leaving a hole.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

enum : int {
  FLOOR_GRASS = 1,
  FLOOR_SAND = 2,
  FLOOR_WATER = 3,
  FLOOR_BLOCK = 4,
  FLOOR_DIRT = 5,
  FLOOR_FIRE = 6,
  FLOOR_FALLING = 7,
  FLOOR_COBBLES = 8,
  FLOOR_ARCADE = 9,
  FLOOR_SINKING = 10,
  FLOOR_CIRCUIT = 11,
  FLOOR_SAND_TRACK = 12,
  FLOOR_GROOVE = 13,
  FLOOR_WATER2 = 14,
  FLOOR_COBBLES_FADED = 15,
};

// The lane model of a row by its column-0 object code; false for a row
// without markings.
bool LaneModel(int code, int& model) {
  switch (code) {
    case 32: model = gModelRails; return true;
    case 30: model = gModelRoad; return true;
    case 31: model = gModelRoadb; return true;
    default: return false;
  }
}

}  // namespace

// A road or rail row runs on for three columns beyond each edge, fading.
int TMLightMap::DrawLaneMarkings(int r, float lift, float depth) {
  const TMapData* first = Cell(0, r);
  if (!first) return 0;
  int model = -1;
  if (!LaneModel(first->map, model)) return 0;
  static constexpr float kX[6] = {-1, -2, -3, 12, 13, 14};
  static constexpr float kAlpha[6] = {0.75f, 0.5f, 0.25f, 0.75f, 0.5f, 0.25f};
  for (int i = 0; i < 6; i++) draw->Model(model, kX[i], lift, -depth, 0, 0, 0, 1, 1, 1, 1, 1, kAlpha[i]);
  return 0;
}

float TMLightMap::DrawFloor(int c, int r, float y, float depth) {
  TMapData* cell = Cell(c, r);
  if (!cell) return y;
  const float z = -depth, fr = cell->floorred, fg = cell->floorgreen, fb = cell->floorblue;
  auto ground = [&](int model, float red, float green, float blue, float alpha) {
    draw->Model(model, float(c), y, z, 0, 0, 0, 1, 1, red, green, blue, alpha);
  };
  switch (cell->Floor) {
    case FLOOR_GRASS: ground(gModelGrass, fr, fg, fb, 1); break;
    case FLOOR_SAND: ground(gModelSand, fr, fg, fb, 1); break;
    case FLOOR_WATER:
    case FLOOR_WATER2:
      ground(gModelWater, 1, 1, 1, 1);
      y -= 0.1f;
      break;
    case FLOOR_BLOCK: ground(gModelBlock, fr, fg, fb, 1); break;
    case FLOOR_DIRT: ground(gModelDirt, fr, fg, fb, 1); break;
    case FLOOR_FIRE: ground(gModelFire, fr, fg, fb, 1); break;
    case FLOOR_FALLING: {
      // Shakes for two rows above its fall row, then sinks 0.1 a drawn
      // frame. The block stands at the shaken tile height plus its fall,
      // counting the row's own height once. Paused, it shakes in place.
      const float row = float(r);
      const bool moves = !WorldHeld();
      if (row < cell->scale + 2) {
        y += Rnd(-0.1f, 0.1f);
        if (row < cell->scale && moves) cell->fall -= 0.1f;
      }
      y += cell->fall;
      if (moves) cell->height = y;
      ground(gModelBlock, fr, fg, fb, 1);
      if (y < -4 && moves) cell->map = -1;
      break;
    }
    case FLOOR_COBBLES: ground(gModelCobbles, fr, fr, fr, 1); break;
    case FLOOR_ARCADE: ground(gModelArcade, 1, 1, 1, 1); break;
    case FLOOR_SINKING:
      ground(gModelWater, 0.7f, 0.7f, 0.7f, 1);
      y -= 0.2f;
      break;
    case FLOOR_CIRCUIT: ground(gModelCircuit, 1, 1, 1, 1); break;
    case FLOOR_SAND_TRACK: ground(gModelSandTrack, fr, fg, fb, 1); break;
    case FLOOR_GROOVE: ground(gModelGroove, 1, 1, 1, 1); break;
    case FLOOR_COBBLES_FADED: ground(gModelCobbles, fr, fr, fr, 0.3f); break;
    default: break;
  }
  return y;
}
