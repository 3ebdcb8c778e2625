// Entity case of the arcade monsters: side walkers, grid walkers and
// ghosts, frightened and flashing in power time.
#include "Pecklon/draw_entities.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

void DrawArcadeMonster(TMLightMap& game, const TPlayerData& e, int heading) {
  bool side = e.kind == 30 || e.kind == 31;
  bool ghost = e.kind >= 41;
  if (!side && !(e.ypos > 0)) return;
  // A walker stopped at column 12 stands on column 11's height.
  float h = game.DrawnHeight(e.xpos, e.ypos) + 0.05f;
  float r = 1, g = 1, b = 1, a = 1;
  bool scared = e.willKill != 0 && MilliSecs() < game.mapGhostTime;
  if (ghost) {
    g = 0.5f;
    a = float(0.75 + 0.25 * Sin(MilliSecs() / 3));
  } else if (scared && (side || MilliSecs() + 2000 < game.mapGhostTime)) {
    r = 0, g = 0.5f, a = 0.75f;
  } else if (scared) {  // a grid walker's last 2000 ms flash
    r = float(Sin(MilliSecs() / 2)), g = 0.25f, a = 0.75f;
  }
  float x = e.xpos - 0.5f;
  float z = side ? -e.ypos : -e.ypos + 0.5f;
  game.draw->Model(e.model, x, h, z, 0, float(heading), 0, e.scale, 1, r, g, b, a);
  DrawFlatCopy(game, e, x, h - 0.0002f, z, heading, 0.3f);
}
