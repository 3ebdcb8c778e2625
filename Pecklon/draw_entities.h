// The drawing cases of the entity pass, one per family of entity kinds.
// Each draws one visible entity at its heading (degrees) through the game's
// draw seam.
#pragma once

class TMLightMap;
class TPlayerData;

// Lane movers, kinds 10 to 12: body (kind 10 in its own tint), wheel base
// (10 and 12), flat copy; faded beyond the map's sides.
void DrawLaneMover(TMLightMap& game, const TPlayerData& e, int heading);
// Panda, snake, tornado, venom, vacuum and chest (15 to 18, 20, 50).
void DrawCreature(TMLightMap& game, const TPlayerData& e, int heading);
// The egg pop (60), which rises 0.05 a frame.
void DrawEgg(TMLightMap& game, TPlayerData& e);
// The dropping spider on its thread (61, 62) and the running spider (63).
void DrawDroppingSpider(TMLightMap& game, const TPlayerData& e);
void DrawRunningSpider(TMLightMap& game, const TPlayerData& e, int heading);
// Fire beams (36 to 39); nothing outside the map.
void DrawFireBeam(TMLightMap& game, const TPlayerData& e, int heading);
// Side walkers (30, 31), grid walkers (32 to 35) and ghosts (41 to 44),
// tinted by power time.
void DrawArcadeMonster(TMLightMap& game, const TPlayerData& e, int heading);

// The flat black copy of an entity's model on the ground under it.
void DrawFlatCopy(TMLightMap& game, const TPlayerData& e, float x, float y, float z, int heading,
                  float alpha);
