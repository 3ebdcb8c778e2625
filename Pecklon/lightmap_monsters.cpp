// The per-tick update of every entity but the chicken: the scroll shift,
// the movement of each kind, and then the meeting with the chicken.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

bool Blocking(const TMapData& t) { return t.map > 1100; }

// Side walkers turn back at the map's side edges, holes, falling blocks and
// scenery; the step that met the obstacle is kept for this tick.
void MoveSideWalker(const TMLightMap& g, TPlayerData& e) {
  e.xpos += e.speed;
  bool turn = e.xpos < 0.0f || e.xpos > 11.0f;
  // A walker laid on row 23 of a new level stands on row 24 until the next
  // shift: off the map there is nothing to turn at.
  if (!turn)
    if (const TMapData* t = g.CellAt(e.xpos, e.ypos)) turn = t->map == -1 || t->Floor == 7 || Blocking(*t);
  if (!turn) return;
  e.speed = -e.speed;
  if (e.model == gModelTortuga || e.model == gModelArcade1) e.dir += 180;
}

// A tornado runs along its column and turns back past row 23 and at the
// obstacles of a side walker.
void TurnTornado(const TMLightMap& g, TPlayerData& e) {
  bool turn = e.ypos > 23.0f;
  if (!turn)
    if (const TMapData* t = g.CellAt(e.xpos, e.ypos)) turn = t->map == -1 || t->Floor == 7 || Blocking(*t);
  if (turn) e.speed = -e.speed;
}

// Arcade monsters (32..35) and ghosts (41..44) walk the grid; a blocked step
// is taken back and a new heading drawn, which may be the blocked one again.
void MoveGridWalker(const TMLightMap& g, TPlayerData& e, float step) {
  const float x0 = e.xpos, y0 = e.ypos;
  switch (e.kind) {
    case 34: case 41: e.xpos -= step; break;
    case 35: case 42: e.xpos += step; break;
    case 32: case 43: e.ypos += step; break;
    default: e.ypos -= step; break;  // 33, 44
  }
  bool blocked = e.ypos < 0.0f || e.xpos < 0.0f || e.xpos > 12.0f || e.ypos > 22.0f;
  if (!blocked) {
    // Between columns 11 and 12 the walker looks at column 11, where fire
    // does not stop it.
    const bool inside = e.xpos <= 11.0f;
    if (const TMapData* t = g.Cell(inside ? Int(e.xpos) : 11, Int(e.ypos)))
      blocked = Blocking(*t) || t->map == -1 || (inside && t->Floor == 6);
  }
  if (!blocked) return;
  e.xpos = x0;
  e.ypos = y0;
  struct Heading {
    int arcade, ghost, dir;
  };
  static constexpr Heading kHeadings[] = {{33, 44, -90}, {32, 43, 90}, {34, 41, 180}, {35, 42, 0}};
  const Heading& h = kHeadings[Rand(1, 4) - 1];
  e.kind = e.kind >= 41 ? h.ghost : h.arcade;
  e.dir = h.dir;
  if (e.model == gModelGhost) e.dir += 90;  // the ghost's model faces sideways
}

// Rises out of its hole and pulls while the chicken is in its row, from the
// side its nozzle faces only.
void MoveVacuum(TMLightMap& g, TPlayerData& e, TPlayerData& c) {
  if (e.ypos != c.ypos) return;
  const float d = g.GetDistance(e.xpos, e.ypos, e.heightpos, c.xpos + 0.5f, c.ypos, c.heightpos);
  e.DistanceToMe = d;
  e.heightpos = -0.6f;
  if (d < 5.0f) e.heightpos = (1.5f - 0.3f * d) - 0.6f;
  if (d >= 3.5f) return;
  const float pull = (3.5f - d) * 0.025f;
  if (e.dir == 90 && c.xpos > e.xpos)
    c.xpos -= pull;
  else if (e.dir == 270 && c.xpos < e.xpos)
    c.xpos += pull;
}

// A chest shows itself as a mimic when the chicken comes near, and opens for
// good once it is nearer than 1.
void MoveChest(TMLightMap& g, TPlayerData& e, const TPlayerData& c) {
  const float d = g.GetDistance(e.xpos, e.ypos, 1.0f, c.xpos + 0.5f, c.ypos, 1.0f);
  e.DistanceToMe = d;
  e.dir = Int(-ATan2(e.xpos - c.xpos, e.ypos - c.ypos));
  if (e.model == gModelMimicOpen) return;
  if (d < 1.0f) {
    e.model = gModelMimicOpen;
    e.scale = 1.7f;
  } else if (d < 3.5f) {
    e.model = gModelChestMimic;
    e.scale = 1.7f;
  } else {
    e.model = gModelChest;
    e.scale = 1.5f;
  }
}

// Faces the chicken and, past a score of 100, may spit venom at where it is now.
void MoveSnake(TMLightMap& g, TPlayerData& e, const TPlayerData& c) {
  const float d = g.GetDistance(e.xpos, e.ypos, e.heightpos, c.xpos + 0.5f, c.ypos, c.heightpos);
  e.DistanceToMe = d;
  e.dir = Int(-90.0 - ATan2(e.xpos - c.xpos, e.ypos - c.ypos));
  if (!(g.GameScore > 100 && d < 6.0f && Rand(0, 100) < 2)) return;
  const int k = g.players.Add(18, gModelRay2, e.xpos, e.ypos, 0.0f, e.dir, 0.075f, 0.5f);
  if (TPlayerData* venom = g.players.Get(k)) {
    venom->speedx = float(0.075 * Cos(e.dir));
    venom->speedy = float(0.075 * Sin(e.dir));
  }
}

// Moves the entity by its kind; false when the move took it off the table.
bool Move(TMLightMap& g, int i, TPlayerData& e, TPlayerData& c) {
  // Power time sends beams and grid walkers backwards at half speed.
  const float step = MilliSecs() < g.mapGhostTime ? -0.5f * e.speed : e.speed;
  bool gone = false;
  switch (e.kind) {
    case 10: case 11: case 12:  // lane movers; they may run past the sides
      e.xpos -= e.speed;
      gone = e.ypos < 1.0f;
      break;
    case 16: MoveSnake(g, e, c); break;
    case 17:
      e.ypos += e.speed;
      gone = e.ypos < 0.0f;
      if (!gone) TurnTornado(g, e);
      break;
    case 18:  // venom
      e.ypos += e.speedy;
      e.xpos += e.speedx;
      gone = e.xpos < 0.0f || e.xpos > 11.0f || e.ypos < 0.0f || e.ypos > 23.0f;
      break;
    case 20: MoveVacuum(g, e, c); break;
    case 30: case 31: MoveSideWalker(g, e); break;
    case 32: case 33: case 34: case 35:
    case 41: case 42: case 43: case 44: MoveGridWalker(g, e, step); break;
    // Fire beams end at the edge they fly towards; turned back by power
    // time they come again once it ends.
    case 36:
      e.xpos -= step;
      gone = e.xpos < 0.0f;
      break;
    case 37:
      e.xpos += step;
      gone = e.xpos > 11.0f;
      break;
    case 38:
      e.ypos += step;
      gone = e.ypos > 20.0f;
      break;
    case 39:
      e.ypos -= step;
      gone = e.ypos < 0.0f;
      break;
    case 50: MoveChest(g, e, c); break;
    case 61:  // a dropping spider falls, then climbs back
      e.heightpos += e.speed;
      if (e.heightpos < 0.5f) e.kind = 62;
      break;
    case 62:
      e.heightpos -= e.speed;
      gone = e.heightpos > 5.0f;
      break;
    case 63: {  // a crawling spider climbs the rows
      e.ypos -= e.speed;
      const TMapData* here = g.CellAt(e.xpos, e.ypos);
      const TMapData* ahead = g.CellAt(e.xpos, e.ypos + 1.0f);
      gone = e.ypos > 18.0f || (here && here->map == -1) || (ahead && Blocking(*ahead));
      if (!gone && here && (here->Floor == 3 || here->Floor == 6)) {
        g.EmitBlock(gParticleSplat, e.xpos, 0.0f, -e.ypos);
        gone = true;
      }
      break;
    }
    default: break;  // pandas, egg pops and the rest stand still
  }
  if (gone) g.players.Remove(i);
  return !gone;
}

}  // namespace

int TMLightMap::MonsterUpdate() {
  if (MilliSecs() < mapEnterLevel) return 0;  // the zone-door delay holds the world still
  TPlayerData* c = players.Get(me);
  if (!c) return 0;
  // Entities added during the pass are met later in it when their slot comes after.
  for (int i = 0; i < TPlayers::kSlots; i++) {
    if (i == me) continue;
    TPlayerData* e = players.Used(i);
    if (!e) continue;
    if (mapPos == 0.0f) {  // the tick has just shifted the map one row down
      e->ypos -= 1.0f;
      if (e->ypos < 0.0f) {
        players.Remove(i);
        continue;
      }
    }
    if (Move(*this, i, *e, *c)) MeetChicken(i, *e, *c);
  }
  return 0;
}
