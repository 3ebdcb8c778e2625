/*
 * Sets up the bare game for the row suites, queues the random draws a rule is expected to make and
 * reads rows and entities back for comparison. The queueing helpers only append to the shared
 * script, so a test must call them in the rule's own draw order before it runs the rule. After
 * each test the teardown fails on a recorded problem or on draws left over.
 */
#include "rows_fixture.h"

RowsGame::RowsGame() {
  // Nothing from the hub map is left in the way of a spawn.
  for (int i = 0; i < TPlayers::kSlots; i++)
    if (i != game->me) game->players.Remove(i);
  Chicken().xpos = -50;
  Chicken().ypos = -50;
  FillMap(1, 1);
  game->GameScore = 0;
  game->mapProgress = 0;
  game->mapPosition = 0;
  game->mapZone = 0;
  game->mapZoneExtra = 0;
  game->internalZone = 0;
  game->previouszone = 0;
}

void RowsTest::TearDown() {
  EXPECT_EQ(script.problems, "");
  EXPECT_TRUE(script.Exhausted()) << "draws were queued that the rule never made";
}

void RowsTest::Miss(int n) {
  for (int i = 0; i < n; i++) script.ExpectRand(0, 100, 100);
}

void RowsTest::Hit(int n) {
  for (int i = 0; i < n; i++) script.ExpectRand(0, 100, 0);
}

void RowsTest::Tints(int n, float low, float value) {
  for (int i = 0; i < 3 * n; i++) script.ExpectRnd(low, 1.1f, value);
}

void RowsTest::PlainRowValues(bool lanes, float speed) {
  if (lanes) Miss();
  script.ExpectRnd(0.03f, 0.09f, speed);
  Miss();  // sign
  Miss();  // water span
}

void RowsTest::NoPickups(int n) {
  // Each cell takes four draws, and each is queued at its upper bound so that it misses.
  for (int i = 0; i < n; i++) {
    script.ExpectRand(0, 250, 250);
    Miss();
    script.ExpectRand(0, 150, 150);
    Miss();
  }
}

std::vector<int> RowsTest::Objects(int row) {
  std::vector<int> out;
  for (int x = 0; x < 12; x++) out.push_back(Tile(x, row).map);
  return out;
}

std::vector<int> RowsTest::Floors(int row) {
  std::vector<int> out;
  for (int x = 0; x < 12; x++) out.push_back(Tile(x, row).Floor);
  return out;
}

// Needs twelve entries, because the vector is indexed without a length check.
void RowsTest::SetRow(int row, std::vector<int> objects) {
  for (int x = 0; x < 12; x++) Tile(x, row).map = objects[x];
}

// The pointers lead into the game's own table, in slot order.
std::vector<TPlayerData*> RowsTest::Entities(int kind) {
  std::vector<TPlayerData*> out;
  for (int i = 0; i < TPlayers::kSlots; i++) {
    TPlayerData* p = game->players.Used(i);
    if (p && i != game->me && p->kind == kind) out.push_back(p);
  }
  return out;
}
