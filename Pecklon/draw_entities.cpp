// The entity pass of the map frame: the walk over the entity table, the
// visibility test, the heading and the dispatch by kind; the lane movers.
#include "Pecklon/draw_entities.h"

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

void TMLightMap::DrawEntityPass(float doorDelay) {
  for (int i = 0; i < TPlayers::kSlots; ++i) {
    if (i == me) continue;
    TPlayerData* e = players.Get(i);
    if (!e || !(e->model > -1) || !(MilliSecs() > e->input_wait) || !(e->ypos < 22)) continue;
    // While a zone door opens the entities spin down to their heading.
    DrawEntity(*e, Int(double(float(e->dir) + doorDelay)));
  }
}

void TMLightMap::DrawEntity(TPlayerData& e, int heading) {
  switch (e.kind) {
    case 10:
    case 11:
    case 12:
      DrawLaneMover(*this, e, heading);
      break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 20:
    case 50:
      DrawCreature(*this, e, heading);
      break;
    case 60:
      DrawEgg(*this, e);
      break;
    case 61:
    case 62:
      DrawDroppingSpider(*this, e);
      break;
    case 63:
      DrawRunningSpider(*this, e, heading);
      break;
    case 36:
    case 37:
    case 38:
    case 39:
      DrawFireBeam(*this, e, heading);
      break;
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 41:
    case 42:
    case 43:
    case 44:
      DrawArcadeMonster(*this, e, heading);
      break;
    default:
      break;  // the chicken's kind and unknown kinds draw nothing
  }
}

void DrawFlatCopy(TMLightMap& game, const TPlayerData& e, float x, float y, float z, int heading,
                  float alpha) {
  game.draw->Model(e.model, x, y, z, 0, float(heading), 0, e.scale + 0.1f, 0, 0, 0, 0, alpha);
}

void DrawLaneMover(TMLightMap& game, const TPlayerData& e, int heading) {
  float h = game.DrawnHeight(0, e.ypos) + 0.05f;
  // Fades over the three tiles outside either edge; not clamped.
  float fade = 1;
  if (e.xpos < 0)
    fade = 1 + e.xpos / 3;
  else if (e.xpos > 11)
    fade = 1 - (e.xpos - 11) / 3;
  float x = e.xpos - 0.5f;
  float z = -e.ypos;
  bool tinted = e.kind == 10;
  bool wheels = e.kind == 10 || e.kind == 12;
  game.draw->Model(e.model, x, h, z, 0, float(heading), 0, e.scale, 1, tinted ? e.red : 1,
                   tinted ? e.green : 1, tinted ? e.blue : 1, fade);
  if (wheels) game.draw->Model(gModelCarBase, x, h, z, 0, float(heading), 0, e.scale, 1, 1, 1, 1, fade);
  DrawFlatCopy(game, e, x, h - 0.0002f, z, heading, fade * 0.3f);
}
