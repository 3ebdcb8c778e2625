// The tile objects that move with the clock or change the world as they are
// drawn: cobwebs, rings, the wind-up key, the robot and its beams, the
// duckling, the parachute bonus, the bonus star and the zone doors.
#include <cmath>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/draw_objects.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

constexpr float kLift = 0.002f;

// A model index held in a float field; a value no int can hold names none.
int ModelIndexOf(float value) {
  return value > -2147483648.0f && value < 2147483648.0f ? int(value) : -1;
}

// The door's bonus model pulses with one clock reading and spins with a
// second, then its zone's emblem stands still inside it.
void DrawZoneDoor(const TTileDraw& t, int emblem, float emblemTurn, float emblemScale,
                  float emblemYScale) {
  const float pulse = float(1 + Sin(MilliSecs() / 4));
  const float spin = float((MilliSecs() / 2) % 360);
  t.Object(gModelBonus, t.h, spin, pulse, 0.75f);
  t.Object(emblem, t.h, emblemTurn, emblemScale, emblemYScale);
}

}  // namespace

int TMLightMap::DrawLiveObject(const TTileDraw& t) {
  TMapData& cell = t.cell;
  const float h = t.h, up = t.h + kLift;
  switch (cell.map) {
    case 57: t.Object(gModelCobweb, h, cell.scale, 1, 1, 1, 1, 1, 0.5f); break;
    case 58: {
      // Every pulsing web pulses in step; below 0 GL takes it as clear.
      const float pulse = float(0.1 + 0.3 * Sin(MilliSecs() / 12));
      t.Object(gModelCobweb, h, cell.scale, 1, 1, 0, 1, 1, pulse);
      break;
    }
    case 59:
      t.Object(gModelRings, h, float(Sin(MilliSecs() / 4) * 180), 0.75f, 1);
      t.Flat(gModelRings, h, float(Sin(MilliSecs() / 4) * 180), 0.85f);
      break;
    case 53:
      t.Object(gModelKey, h, 0, 0.75f, 1);
      t.Flat(gModelKey, up, cell.scale, 0.85f);
      break;
    case 56: DrawRobot(t); break;
    case 51:
      t.Object(gModelDuck, h, cell.scale, 0.75f, 1);
      t.Flat(gModelDuck, up, cell.scale, 0.85f);
      if (!WorldHeld()) cell.scale = float(double(cell.scale) + double(Rnd(1, 4)));
      break;
    case 70: {
      // The parachute floats the food down 0.02 a drawn frame; its shadow
      // grows from nothing at the drop height 6.
      if (cell.data1 > 0) {
        if (!WorldHeld()) cell.data1 -= 0.02f;
        t.Object(gModelChute, h + cell.data1 + 0.4f, 0, 2.2f, 1);
      }
      const int food = ModelIndexOf(cell.scale);
      t.Object(food, h + cell.data1, 0, 0.7f, 1);
      t.Flat(food, h, 0, 0.12f * (6 - cell.data1));
      break;
    }
    case 71: {
      const int star = ModelIndexOf(cell.scale);
      t.Object(star, h + 0.5f, float((MilliSecs() / 25) % 360), 1.5f, 1);
      t.Flat(star, up, float((MilliSecs() / 25) % 360), 1.6f);
      break;
    }
    case 81: DrawZoneDoor(t, gModelFLower, 150, 0.8f, 1); break;
    case 82: DrawZoneDoor(t, gModelBlossom, 180, 1.2f, 1.2f); break;
    case 83: DrawZoneDoor(t, gModelShroom, 150, 0.8f, 1); break;
    case 84: DrawZoneDoor(t, gModelTC, 90, 1.3f, 1); break;
    case 85: DrawZoneDoor(t, gModelDeckChair, 150, 0.8f, 1); break;
    case 86: DrawZoneDoor(t, gModelCacti1, 0, 1.3f, 1); break;
    default: break;
  }
  return 0;
}

// The robot faces the way the chicken faces, and now and then fires a beam
// along its column toward the chicken's row, or along its row toward the
// chicken's column. The beam starts at the row's index, not its drawn depth.
int TMLightMap::DrawRobot(const TTileDraw& t) {
  const TPlayerData* chicken = players.Get(me);
  const float dir = chicken ? float(chicken->dir) : 0.0f;
  t.Object(gModelRobot, t.h, dir, 0.75f, 1);
  t.Flat(gModelRobot, t.h + kLift, dir, 0.85f);
  if (!chicken || WorldHeld() || Rand(0, 100) >= 1) return 0;
  int kind = -1, heading = 0;
  if (Rand(0, 100) < 50) {
    const int row = int(chicken->ypos);
    kind = t.r > row ? 39 : t.r < row ? 38 : -1;
    heading = 90;
  } else {
    const int column = int(chicken->xpos);
    kind = t.c < column ? 37 : t.c > column ? 36 : -1;
  }
  if (kind != -1) players.AddUnique(kind, gModelRay, float(t.c) + 0.5f, float(t.r), 0, heading, 0.095f, 0.5f);
  return 0;
}
