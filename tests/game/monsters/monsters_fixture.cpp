/*
 * Gives each test the same starting state and small helpers to place entities and the chicken;
 * mapPos 0.5 keeps the scroll shift off.
 */
#include "tests/game/monsters/monsters_fixture.h"

MonsterTest::MonsterTest() {
  game->RemoveMonsters();
  FillMap(1, 1);
  game->mapPos = 0.5f;
  game->mapGhostTime = 0;
  game->mapEnterLevel = 0;
  game->GamePage = PAGE_PLAY;
  game->mapDeath = -1;
  PlaceChicken(0.0f, 2.0f);
}

int MonsterTest::Spawn(int kind, int model, float x, float y, float speed, float height, int dir) {
  return game->players.Add(kind, model, x, y, height, dir, speed, 1.0f);
}

void MonsterTest::PlaceChicken(float x, float y) {
  Chicken().xpos = x;
  Chicken().ypos = y;
}

void ExpectBursts(ScriptedRandom& random, int bursts) {
  // Each round queues an integer draw and then a float draw, in that order.
  for (int n = 0; n < 20 * bursts; n++) random.ExpectRand(5, 10, 7).ExpectRnd(0.01f, 0.02f, 0.015f);
}
