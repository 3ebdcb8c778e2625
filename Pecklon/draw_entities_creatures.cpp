// Entity cases of the creatures on the map: panda, snake, tornado, venom,
// vacuum and chest; eggs, spiders and fire beams.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/draw_entities.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

// One degree every 50 ms, read from the clock at each draw.
float Spin() { return float((MilliSecs() / 50) % 360); }

}  // namespace

void DrawCreature(TMLightMap& game, const TPlayerData& e, int heading) {
  float g = game.DrawnHeight(0, e.ypos) + 0.05f;
  bool lifted = e.kind == 15 || e.kind == 20;  // panda and vacuum
  float x = e.xpos - 0.5f;
  float z = -e.ypos;
  game.draw->Model(e.model, x, lifted ? g + e.heightpos : g, z, 0, float(heading), 0, e.scale, 1,
                   1, 1, 1, 1);
  if (e.kind != 20) DrawFlatCopy(game, e, x, g - 0.0002f, z, heading, 0.3f);
}

void DrawEgg(TMLightMap& game, TPlayerData& e) {
  // An egg's ypos holds its row negated: z = ypos is the row it was laid on.
  game.draw->Model(gModelEgg, e.xpos, 1 + e.heightpos, e.ypos, 0, Spin(), 0, 0.6f, 1, 1, 1, 1, 1);
  if (!game.WorldHeld()) e.heightpos = e.heightpos + 0.05f;
}

void DrawDroppingSpider(TMLightMap& game, const TPlayerData& e) {
  game.draw->Color(1, 1, 1, 0.7f);
  game.draw->Line(e.xpos, e.heightpos + 0.3f, -e.ypos, e.xpos, e.heightpos + 10, -e.ypos);
  game.draw->Model(e.model, e.xpos, e.heightpos, -e.ypos, 0, Spin(), 0, e.scale, 1, 1, 0.25f, 0, 1);
  game.draw->Model(e.model, e.xpos, 0.0002f, -e.ypos, 0, Spin(), 0, e.scale, 1, 0, 0, 0, 0.3f);
}

void DrawRunningSpider(TMLightMap& game, const TPlayerData& e, int heading) {
  float g = game.DrawnHeight(0, e.ypos) + 0.05f;
  // The spider and its copy tremble apart.
  game.draw->Model(e.model, e.xpos, g, -e.ypos, 0, float(heading + Rand(-7, 7)), 0, e.scale, 1, 1,
                   1, 0, 1);
  game.draw->Model(e.model, e.xpos, g - 0.0002f, -e.ypos, 0, float(heading + Rand(-7, 7)), 0,
                   e.scale, 1, 0, 0, 0, 0.3f);
}

void DrawFireBeam(TMLightMap& game, const TPlayerData& e, int heading) {
  if (!(e.ypos > 0 && e.ypos < 23 && e.xpos >= 0 && e.xpos < 12)) return;
  float y = game.DrawnHeight(e.xpos, e.ypos) + 0.05f;
  game.draw->Model(e.model, e.xpos - 0.5f, y, -e.ypos, 0, float(heading), 0, e.scale, 1, 1, 1, 1, 1);
}
