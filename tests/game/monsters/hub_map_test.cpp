// The hub map: its golden tiles, the gold key's eight places, the rails, the
// crabs and the chicken, with every draw pinned in order.
#include <gtest/gtest.h>

#include "tests/game/monsters/monsters_fixture.h"

namespace {

// Object codes, farthest row first; the key's eight places read -1 here.
constexpr int kObjects[24][12] = {
    {1, 1, 1, 1, 1111, 1123, 1124, 1111, 1, 1, 1, 1},        // 23
    {32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32},         // 22
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 21
    {-1, 21, -1, 1, 1, 1, 1, 1, 1, -1, 21, -1},               // 20
    {85, 1, 15, 1, 1, 1, 1, 1, 1, 15, 1, 86},                 // 19
    {-1, 21, -1, 1, 1, 1, 1, 1, 1, -1, 21, -1},               // 18
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 17
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, 19},             // 16
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 15
    {-1, 21, -1, 1, 1, 1, 1, 1, 1, -1, 21, -1},               // 14
    {83, 1, 15, 1, 52, 1, 1, 51, 1, 15, 1, 84},               // 13
    {-1, 21, -1, 1, 1, 1, 1, 1, 1, -1, 21, -1},               // 12
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 11
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 10
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 9
    {-1, 21, -1, 1, 1, 1, 1, 1, 1, -1, 21, -1},               // 8
    {81, 1, 15, 1, 50, 1, 1, 50, 1, 15, 1, 82},               // 7
    {-1, 21, -1, 1, 1, 1, 1, 1, 1, -1, 21, -1},               // 6
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 5
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 4
    {-1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1},             // 3
    {-1, -1, -1, 1, 1, 1, 1, 1, 1, -1, -1, -1},               // 2
    {-1, 1, 15, 1, 50, 1, 1, 50, 1, 15, 1, -1},               // 1
    {-1, -1, -1, 1, 1, 1, 1, 1, 1, -1, -1, -1},               // 0
};

// Floor codes, farthest row first, before the key's cobbles.
constexpr int kFloors[24][12] = {
    {6, 6, 6, 6, 8, 8, 8, 8, 6, 6, 6, 6},               // 23
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},               // 22
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},   // 21
    {3, -1, 3, 3, 3, 3, 3, 3, 3, 3, -1, 3},             // 20
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},               // 19
    {3, -1, 3, 3, 3, 3, 3, 3, 3, 3, -1, 3},             // 18
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},               // 17
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 15},              // 16
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},               // 15
    {8, -1, 8, 8, 8, 8, 8, 8, 8, 8, -1, 8},             // 14
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},               // 13
    {8, -1, 8, 8, 8, 8, 8, 8, 8, 8, -1, 8},             // 12
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},               // 11
    {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},               // 10
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},               // 9
    {1, -1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1},             // 8
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},               // 7
    {1, -1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1},             // 6
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},               // 5
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},               // 4
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},               // 3
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},               // 2
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},               // 1
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},               // 0
};

// Column and row of a tile, counted from the near left corner, the way Tile(x, y) takes them.
struct KeyPlace {
  int x, y;
};
// By the draw Rand(1, 8).
constexpr KeyPlace kKeyPlaces[] = {{2, 21}, {8, 21}, {9, 21}, {3, 21}, {3, 16}, {8, 16}, {1, 21}, {10, 21}};

// One factor for each column, all different, so that a draw used for the wrong column shows up in
// the rail check.
constexpr float kRailDraws[12] = {1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f, 3.25f, 3.5f, 3.75f, 3.99f, 1.6f};
// Different for each crab, so a speed tells which crab's draw it was; the last lies just under the
// upper limit.
constexpr float kCrabSpeeds[3] = {0.03f, 0.06f, 0.0899f};

// Builds the hub map from a fixed script, so every random choice in it is known to the test.
// Because the script must be used up exactly, a draw added, dropped or moved in NewMap fails each
// test that calls Build.
class HubMap : public MonsterTest {
 protected:
  // The 18 draws of one hub map, in their order.
  static void Script(ScriptedRandom& random, float base, int sign, int key) {
    // The count is 2 for the rails' base and sign, 12 rail factors, 1 for the key and 3 crab
    // speeds, 18 in all. The ranges are checked as well as the order, so changing a range in
    // NewMap means changing it here.
    random.ExpectRnd(0.03f, 0.09f, base).ExpectRand(0, 100, sign);
    for (float v : kRailDraws) random.ExpectRnd(1.5f, 4.0f, v);
    random.ExpectRand(1, 8, key);
    for (float v : kCrabSpeeds) random.ExpectRnd(0.03f, 0.09f, v);
  }

  // Runs NewMap with the scripted draws as its only random source, then checks that nothing was
  // drawn beyond them and nothing left over.
  void Build(float base, int sign, int key) {
    ScriptedRandom random;
    Script(random, base, sign, key);
    {
      ScopedRandomSource scope(random);
      game->NewMap();
    }
    EXPECT_EQ(random.problems, "");
    EXPECT_TRUE(random.Exhausted());
  }
};

// Only the key's tile depends on a draw; the rest must equal the tables for each of the eight
// values. The map is refilled with other codes before each build, so a tile that NewMap forgets to
// write is caught.
TEST_F(HubMap, TilesMatchTheGoldenTablesWithTheKeyAtEachOfItsPlaces) {
  for (int key = 1; key <= 8; key++) {
    SCOPED_TRACE(testing::Message() << "key draw " << key);
    FillMap(4, 1101);  // whatever the last run left
    Build(0.05f, 0, key);
    // The draw starts at 1, the table at 0.
    const KeyPlace place = kKeyPlaces[key - 1];
    for (int y = 0; y < kMapRows; y++)
      for (int x = 0; x < kMapColumns; x++) {
        const bool isKey = x == place.x && y == place.y;
        // The tables list the farthest row first, so map row y is at index 23 - y: the rails of
        // row 22 are in the second line. The key's tile reads 18 instead of the table's -1.
        EXPECT_EQ(Tile(x, y).map, isKey ? 18 : kObjects[23 - y][x]) << "object at " << x << ", " << y;
        // The key brings its own floor, code 8, which replaces the 10 of row 21; in row 16 the
        // floor is 8 already.
        EXPECT_EQ(Tile(x, y).Floor, isKey ? 8 : kFloors[23 - y][x]) << "floor at " << x << ", " << y;
      }
  }
}

// Each rail tile stores its speed in data1 as sign times base times its column's factor. With a
// base of 0.05 and a first factor of 1.5, column 0 gets -0.075 for a draw of 49 and 0.075 for 50.
// All twelve share the sign, so the row runs one way.
TEST_F(HubMap, RailsShareOneSignedBaseAndLeaveOtherTileFieldsAlone) {
  for (int y = 0; y < kMapRows; y++)
    for (int x = 0; x < kMapColumns; x++) {
      // Marker values: whatever NewMap does not set must still hold them after the build.
      Tile(x, y).floorred = 0.5f + 0.01f * float(x);
      Tile(x, y).red = 0.25f;
      Tile(x, y).scale = 2.5f;
      Tile(x, y).height = -1.0f;
      Tile(x, y).data1 = 7.0f;
    }
  Build(0.05f, 49, 5);  // 49 of 0..100 is below 50: the rails run the other way
  for (int x = 0; x < kMapColumns; x++) EXPECT_EQ(Tile(x, 22).data1, -0.05f * kRailDraws[x]) << x;
  // These two tiles, both with object code 1111, are the only ones whose scale the build changes;
  // it sets them to 0.
  EXPECT_EQ(Tile(4, 23).scale, 0.0f);
  EXPECT_EQ(Tile(7, 23).scale, 0.0f);
  for (int y = 0; y < kMapRows; y++)
    for (int x = 0; x < kMapColumns; x++) {
      if (y != 23 || (x != 4 && x != 7)) {
        EXPECT_EQ(Tile(x, y).scale, 2.5f) << x << ", " << y;
      }
      // Row 22 holds the rails, the only tiles whose data1 is written.
      if (y != 22) {
        EXPECT_EQ(Tile(x, y).data1, 7.0f) << x << ", " << y;
      }
      EXPECT_EQ(Tile(x, y).floorred, 0.5f + 0.01f * float(x));
      EXPECT_EQ(Tile(x, y).red, 0.25f);
      EXPECT_EQ(Tile(x, y).height, -1.0f);
    }

  // The other side of the limit: 50 gives the positive direction. This build runs over the first
  // one's map, so it also shows that old rail speeds are replaced.
  Build(0.05f, 50, 5);
  for (int x = 0; x < kMapColumns; x++) EXPECT_EQ(Tile(x, 22).data1, 0.05f * kRailDraws[x]) << x;
}

// Fills the table, the chicken and the game's fields with leftovers of a run, then checks which
// are reset and which outlive the new map.
TEST_F(HubMap, ClearsTheTableToThreeCrabsAndAPlainChickenAtItsStart) {
  for (int n = 0; n < 5; n++) Spawn(17, gModelnado, 9.0f, 3.0f + float(n));
  TPlayerData& c = Chicken();
  c.transition = 5000;  // giant, sinking, stretched, facing away
  c.sink = 0.5f;
  c.splat = 2;
  c.dir = 270;
  c.kind = 1;
  c.xpos = 8.0f;
  game->GameScore = 42;
  game->GameTopScore = 77;
  game->meegg = 12;
  game->eyeCam = 7.5f;
  game->MapTime = 0.1f;
  game->mapPos = 0.25f;
  game->mapEnterLevel = kNow + 2000;
  game->mapZone = 3;
  game->mapmin = 2;
  game->mapBlips = 9;
  game->mapProgress = 2;
  game->card1ypos = game->card2ypos = 0.3f;
  Build(0.05f, 0, 1);

  const float crabs[3][2] = {{3, 18}, {4, 19}, {5, 20}};
  for (int n = 0; n < 3; n++) {
    SCOPED_TRACE(n);
    TPlayerData& crab = Slot(1 + n);  // the lowest free slots
    EXPECT_EQ(crab.kind, 30);
    EXPECT_EQ(crab.model, gModelKrab);
    EXPECT_EQ(crab.xpos, crabs[n][0]);
    EXPECT_EQ(crab.ypos, crabs[n][1]);
    EXPECT_EQ(crab.heightpos, 0.0f);
    EXPECT_EQ(crab.dir, 180);
    EXPECT_EQ(crab.speed, kCrabSpeeds[n]);
    EXPECT_EQ(crab.scale, 0.7f);
  }
  // Covers slots 4 and 5 too, which held monsters before the build.
  for (int i = 4; i < TPlayers::kSlots; i++) EXPECT_TRUE(Free(i)) << i;

  // The chicken keeps slot 0 and is put back to its plain state: no giant mode, no sinking, not
  // flattened, at its start tile.
  EXPECT_EQ(game->me, 0);
  EXPECT_EQ(c.xpos, 5.0f);
  EXPECT_EQ(c.ypos, 7.0f);
  EXPECT_EQ(c.model, gModelchicken);
  EXPECT_EQ(c.kind, -1);
  EXPECT_EQ(c.transition, 0);
  EXPECT_EQ(c.sink, 0.0f);
  EXPECT_EQ(c.splat, 1);
  EXPECT_EQ(c.dir, -90);

  // The score and the map's progress start over, while the top score, the eggs, eyeCam, MapTime
  // and mapPos carry on from before; clearing those here would change what NewMap means to its
  // callers.
  EXPECT_EQ(game->GameScore, 0);
  EXPECT_EQ(game->GameTopScore, 77);
  EXPECT_EQ(game->mapZone, 520);
  EXPECT_EQ(game->mapZoneExtra, 0);
  EXPECT_EQ(game->mapBlips, 0);
  EXPECT_EQ(game->mapProgress, 0);
  EXPECT_EQ(game->mapmin, 9);
  EXPECT_EQ(game->mapPosition, 0);
  EXPECT_EQ(game->mapRoadCount, 0);
  EXPECT_EQ(game->mapEnterLevel, 0);
  EXPECT_EQ(game->card1ypos, -0.85f);
  EXPECT_EQ(game->card2ypos, -0.85f);
  EXPECT_EQ(game->meegg, 12);
  EXPECT_EQ(game->eyeCam, 7.5f);
  EXPECT_EQ(game->MapTime, 0.1f);
  EXPECT_EQ(game->mapPos, 0.25f);
}

// The crabs are spawned while the chicken still stands where the last run left it, and a spawn on
// top of it is refused. The refused crab leaves no gap: the third one takes slot 2 and slot 3
// stays free. Its speed is drawn before the refusal, so the number of draws is 18 in this case
// too.
TEST_F(HubMap, TheChickensOldPlaceMayRefuseACrab) {
  PlaceChicken(4.0f, 19.0f);  // right on the second crab's place
  Build(0.05f, 0, 1);
  EXPECT_EQ(Slot(1).ypos, 18.0f);
  EXPECT_EQ(Slot(2).ypos, 20.0f);
  EXPECT_EQ(Slot(2).speed, kCrabSpeeds[2]) << "the refused crab's speed is drawn all the same";
  EXPECT_TRUE(Free(3));
}

}  // namespace
