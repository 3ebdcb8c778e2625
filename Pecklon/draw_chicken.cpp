// The chicken pass of the map frame: where and how high the chicken stands,
// the eye settling after a death, water and drowning, giant mode, and the
// chicken's model, shadow and fire breath.
#include <algorithm>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"
#include "source/render/modelgl_emit.h"

namespace {

enum : int { FLOOR_SAND = 2, FLOOR_WATER = 3, FLOOR_SINKING = 10, FLOOR_DEEP_WATER = 14 };
enum : int { CAUSE_DROWNED = 2 };

// 0 or 1, changing every 20 ms: the flicker of giant mode.
int Flicker() { return (MilliSecs() / 20) % 2; }

}  // namespace

float TMLightMap::DrawnHeight(float x, float y) const {
  int c = std::clamp(Int(x), 0, width - 1);
  int r = std::clamp(Int(y), 0, height - 1);
  return Cell(c, r)->height;
}

void TMLightMap::DrawChickenPass(float doorDelay) {
  TPlayerData* chicken = players.Get(me);
  if (!chicken) return;
  TPlayerData& c = *chicken;
  if (!(c.ypos > -1 && c.xpos > -1 && c.xpos < 12)) return;

  // Ground: a chicken just outside column 0 stands on column 0, one
  // between columns 11 and 12 on column 11.
  float ground = DrawnHeight(std::clamp(c.xpos, 0.0f, 11.0f), c.ypos);

  // A paused run draws the chicken as it stands: no sinking, no change of
  // giant mode, no settling of the eye.
  const bool moves = !WorldHeld();
  if (moves && c.splat != 1 && eyeCam > 6) eyeCam = eyeCam - 0.1f;

  float x = (c.xpos + c.xposOld) * 0.5f;
  float row = (c.ypos + c.yposOld) * 0.5f;
  float z = -row;
  float h = ground;
  if (x != c.xposOld || row != c.yposOld) h += 0.25f;  // mid-hop

  TMapData* tile = Cell(std::clamp(Int(c.xpos), 0, width - 1), std::clamp(Int(c.ypos), 0, height - 1));
  switch (tile->Floor) {
    case FLOOR_WATER:
    case FLOOR_DEEP_WATER:
      h -= 0.2f;
      c.sink = 0;
      break;
    case FLOOR_SINKING:
      h -= 0.2f;
      if (c.transition == 0) h -= c.sink;  // giant mode holds the sinking
      if (c.transition == 0 && moves) {
        c.sink = c.sink + 0.02f;
        if (c.sink > 1.0f) {
          c.sink = 0;
          if (AddDeathCard(CAUSE_DROWNED) != 0) {
            c.splat = 0;
            GamePage = PAGE_DEATH;
          } else {
            tile->Floor = FLOOR_SAND;
          }
        }
      }
      break;
    default:
      c.sink = 0;
      break;
  }

  // Giant mode: pending (negative: minus its start time), giant (positive:
  // its end time), normal (0).
  float scale = 0.8f;
  float tint = 1.0f;
  if (c.transition < 0) {
    tint = 0.8f;
    if (moves && MilliSecs() > -c.transition) c.transition = MilliSecs() + 10000;
    scale += 0.4f * float(Flicker());
  } else if (c.transition > 0) {
    tint = 0.3f;
    if (MilliSecs() > c.transition - 1000) {
      scale += 0.3f + 0.3f * float(Flicker());
      tint = 0.7f;
    } else {
      scale += 0.6f;
    }
    if (moves && MilliSecs() > c.transition) c.transition = 0;
  }

  float stretch = float(c.splat);
  if (MilliSecs() < mapEnterLevel) {  // the zone door lifts the chicken
    float lift = (2000 - doorDelay) / 300;
    h += lift;
    stretch += lift;
  }

  bool crouching = GameInput.aInput != 0;
  bool bloated = MilliSecs() < c.isBig;
  float modelScale = scale;
  if (bloated) modelScale = scale * (crouching ? 1.2f : 1.4f);
  float yScale = crouching || bloated ? 0.8f * stretch : stretch;
  float heading = float(c.dir);
  draw->Model(c.model, x, h, z, 0, heading, 0, modelScale, yScale, tint, 1, tint, 1);
  draw->Shadow(c.model, x, h, z, 0, heading, 0, scale, h + 0.002f);

  if (c.transition > 0 && Rand(0, 100) < 60) {
    double a = 270 - c.dir;
    float jz = Rnd(-0.0003f, 0.0003f);
    float jy = Rnd(-0.0003f, 0.0003f);
    float jx = Rnd(-0.0003f, 0.0003f);
    EmitGLParticleDirection(gParticleFire, float(c.xpos + 0.5 * Sin(a)), 1,
                            float(-c.ypos - 0.5 * Cos(a)), float(0.002 * Sin(a) + jx), jy,
                            float(-0.002 * Cos(a) + jz), 1, 1, 1, 1, 1);
  }

  c.StorePos();
}
