// A seeded soak: many thousand rows of every zone and of mixed zones,
// scrolled as the game scrolls them, each checked for what must hold of
// every row. Runs under the sanitizers, which also hold every cell lookup
// to the map.
#include <algorithm>
#include <map>
#include <set>

#include "rows_fixture.h"

namespace {

// Generates long runs of rows from seeded random numbers and checks rules that hold whatever was
// drawn, instead of scripting the draws. Scroll moves the map and its entities down, Generate
// makes the row on top, and Check compares that row with the one below it. Check also counts the
// object and floor codes it meets, and ExpectSeen then fails if a listed code never came up, so a
// rule cannot pass merely because its case was absent.
constexpr int kRows = 10000;

// These are the values Check accepts in a cell's map field. A new object code has to be added here
// or the soak stops at its first appearance.
const std::set<int> kObjects = {-1,   1,    2,    3,    4,    5,    6,    8,    9,    10,   12,   13,   14,
                                30,   31,   32,   33,   34,   35,   50,   51,   52,   53,   54,   55,   56,
                                57,   58,   59,   1101, 1102, 1103, 1104, 1105, 1106, 1109, 1110, 1111, 1112,
                                1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1140, 1141, 1142, 1143};

bool IsTortoiseOrCrab(const TPlayerData& p) { return p.model == gModelTortuga || p.model == gModelKrab; }

class RowSoak : public RowsGame {
 protected:
  RowSoak() {
    // Drops left by earlier falling blocks: a new block must not inherit one.
    for (int y = 0; y < kMapRows; y++)
      for (int x = 0; x < kMapColumns; x++) Tile(x, y).fall = -5;
    // The fixed seed makes a failing run repeat exactly.
    SeedRnd(20261214);
  }

  // The scroll without its traffic: every row and entity one row down.
  void Scroll() {
    // Rows are copied from the bottom up, so each source row is still unshifted when it is read.
    // The other direction would spread row 23 over the whole map.
    for (int y = 0; y < 23; y++)
      for (int x = 0; x < 12; x++) Tile(x, y).copy(Tile(x, y + 1));
    // Only the object is cleared. The other fields keep the values of the last row 23, so the
    // generator meets leftovers there.
    for (int x = 0; x < 12; x++) Tile(x, 23).map = -1;
    for (int i = 0; i < TPlayers::kSlots; i++) {
      TPlayerData* p = game->players.Used(i);
      if (!p || i == game->me) continue;
      p->ypos -= 1;
      // Removing entities that leave the map frees their slots for those of later rows.
      if (p->ypos < 0) game->players.Remove(i);
    }
  }

  // A zone level's first rows, as its start makes them.
  void LevelRows() {
    // Rows are made upwards because each is checked against the one below. Row 10 meets row 9 of
    // the level before, and that level's entities stay as well.
    for (int row = 10; row < 24; row++) {
      for (int x = 0; x < 12; x++) Tile(x, row).map = -1;
      Generate(row);
    }
  }

  // Makes one row and checks it against the row below.
  void Generate(int row) {
    bool before[TPlayers::kSlots];
    // Slots already in use are noted so that Check can tell which entities this row added.
    for (int i = 0; i < TPlayers::kSlots; i++) before[i] = game->players.Used(i) != nullptr;
    // The pair 3 and 7 marks the weather as untouched. No zone sets the change flag to 7, so Check
    // can see whether the row wrote to it.
    game->mapWeather = 3;
    game->mapWeatherChange = 7;
    game->AddMapLine(row);
    Check(row, before);
  }

  void Check(int row, const bool* before) {
    const int zone = game->internalZone & kZoneMask;
    // A lane row is recognised by its object in column 0, with codes 30 to 35.
    const int lane = Tile(0, row).map;
    const int prevLane = Tile(0, row - 1).map;
    for (int x = 0; x < 12; x++) {
      const TMapData& cell = Tile(x, row);
      seen[cell.map]++;
      seenFloors[cell.Floor]++;
      ASSERT_TRUE(kObjects.count(cell.map)) << "object " << cell.map << " at " << x;
      ASSERT_TRUE(cell.Floor >= -1 && cell.Floor <= 14 && cell.Floor != 0) << "floor " << cell.Floor;
      if (cell.Floor == 7) {
        ASSERT_EQ(cell.fall, 0) << "a falling block starts level";
      }
      const int below = Tile(x, row - 1).map;
      // Objects 1141 and 1140 form a pair across two rows: 1140 must follow directly above 1141
      // unless a lane takes that row, and it may not appear without it.
      if (below == 1141 && (lane < 30 || lane > 35)) {
        ASSERT_EQ(cell.map, 1140) << x;
      }
      if (cell.map == 1140) {
        ASSERT_EQ(below, 1141) << x;
      }
      // Objects 1142 and 1143 are a pair within one row, left and right, so 1142 cannot stand in
      // column 11.
      if (cell.map == 1142) {
        ASSERT_LT(x, 11);
        ASSERT_EQ(Tile(x + 1, row).map, 1143) << x;
      }
      if (cell.map == 1143) {
        ASSERT_EQ(Tile(x - 1, row).map, 1142) << x;
      }
      ASSERT_FALSE(x == 0 && cell.map == 14) << "a chest in column 0";
    }
    if (zone == kZoneMeadow) {
      if (lane == 31) {
        ASSERT_EQ(prevLane, 30) << "a second road without a first";
      }
      // The flag is tested because a new level may drop the lanes right after a row of 30.
      if (prevLane == 30 && (game->internalZone & kZoneLanes)) {
        ASSERT_TRUE(lane == 30 || lane == 31) << "a first road without a second";
      }
    }
    if (zone == kZoneBamboo && lane == 34) {
      ASSERT_NE(prevLane, 34);
    }
    // Only a repeat of the same lane is barred here; 32 may follow 35.
    if (zone == kZoneDesert && (lane == 32 || lane == 35)) {
      ASSERT_NE(prevLane, lane);
    }
    if (zone == kZoneDesert) {
      ASSERT_NE(Tile(11, row).Floor, 3) << "water in column 11";
    }

    // Zones that clear the weather set both fields to 0. The others set the change flag to 1 and
    // leave the weather at 3.
    const bool clears = zone == kZoneMeadow || zone == kZoneBeach || zone == kZoneDesert || zone == kZoneArcade;
    const bool untouched = game->mapWeatherChange == 7 && game->mapWeather == 3;
    if (!untouched) {
      ASSERT_EQ(game->mapWeatherChange, clears ? 0 : 1) << "zone " << zone;
      ASSERT_EQ(game->mapWeather, clears ? 0 : 3) << "zone " << zone;
    }

    for (int i = 0; i < TPlayers::kSlots; i++) {
      const TPlayerData* p = game->players.Used(i);
      if (!p || before[i]) continue;
      // The kind is recorded before the filter below, so entities other than walkers count too.
      kinds.insert(p->kind);
      if (!IsTortoiseOrCrab(*p)) continue;
      for (int j = 0; j < TPlayers::kSlots; j++) {
        const TPlayerData* q = game->players.Used(j);
        // A new walker is compared with older ones as well as with those of its own row. Columns 4
        // and 6 pass, 4 and 5 do not.
        if (!q || j == i || !IsTortoiseOrCrab(*q) || q->ypos != p->ypos) continue;
        ASSERT_GE(std::abs(q->xpos - p->xpos), 2.0f) << "two walkers side by side";
      }
    }
  }

  // The soak must have met what it checks: every code here came up.
  void ExpectSeen(std::initializer_list<int> objects, std::initializer_list<int> floors) {
    for (int code : objects) EXPECT_GT(seen[code], 0) << "object " << code;
    for (int code : floors) EXPECT_GT(seenFloors[code], 0) << "floor " << code;
    // The counts restart so that each zone has to produce its own codes, while kinds keeps
    // collecting over all zones.
    seen.clear();
    seenFloors.clear();
  }

  std::map<int, int> seen, seenFloors;
  std::set<int> kinds;  // of the entities made
};

TEST_F(RowSoak, EveryZoneLevelKeepsItsRowsSound) {
  for (int zone = kZoneMeadow; zone <= kZoneArcade; zone++) {
    SCOPED_TRACE(zone);
    for (int i = 0; i < kRows; i++) {
      // With 10000 rows this gives 40 levels a zone.
      if (i % 250 == 0) {
        // A new level: a path style and options as a zone door's level gets them.
        static const int kStyles[] = {kPathOpen, kPathCorridor, kPathMaze};
        game->mapZone = zone | kStyles[Rand(0, 2)];
        for (int option : {kZoneLanes, kOptionVacuums, kOptionCobwebs, kOptionBlocks})
          if (Rand(0, 100) < 35) game->mapZone |= option;
        game->mapmin = 4;
        // The ratio falls from 100 to 3 over the levels, so mazes run from one extreme nearly to
        // the other.
        game->mapmazeratio = 100 - i / 100;
        LevelRows();
        if (HasFatalFailure()) return;
      }
      // The score climbs to 2499, which brings in placements that depend on it, such as the
      // meadow's trees above 100.
      game->GameScore = i / 4;
      game->mapProgress = i / 1500;
      Scroll();
      Generate(23);
      // A failed ASSERT only returns from Check, so the loop has to stop itself.
      if (HasFatalFailure()) return;
      ASSERT_EQ(game->internalZone, game->mapZone);
    }
    switch (zone) {
      case kZoneMeadow: ExpectSeen({3, 2, 13, 1101, 1103, 1106, 30, 31, 50, 51, 52, 53, 57, 58}, {1, 4, 7}); break;
      case kZoneBamboo: ExpectSeen({59, 1104, 1114, 1115, 1116, 1117, 34}, {1, 13}); break;
      case kZoneMine: ExpectSeen({-1, 4, 6, 1104, 32}, {5, 6}); break;
      case kZoneGraveyard: ExpectSeen({3, 4, 9, 1109, 1110, 1111, 1112, 1113, 34}, {6, 8, 9, 13}); break;
      case kZoneBeach: ExpectSeen({5, 10, 12, 1102, 1105, 33}, {2, 3, 10, 12}); break;
      case kZoneDesert: ExpectSeen({2, 8, 1109, 1118, 1119, 1120, 1121, 32, 35}, {2, 3, 10, 12, 14}); break;
      case kZoneArcade: ExpectSeen({-1, 54, 55, 56, 1140, 1141, 1142, 1143}, {9, 11}); break;
    }
  }
  for (int kind : {11, 15, 16, 17, 20, 30, 31, 34, 41}) EXPECT_TRUE(kinds.count(kind)) << "no entity of kind " << kind;
}

TEST_F(RowSoak, MixedZonesReChooseAmongTheFirstSixOncePerTen) {
  game->mapZone = kZoneMixed | kPathOpen;
  game->mapmin = 9;
  int score = 0;
  int lastDigit = 0;
  for (int i = 0; i < kRows; i++) {
    if (i == kRows / 2) game->mapZoneExtra = kZoneLanes;  // a chest was opened
    if (i % 3 == 0) score += Rand(0, 20) == 0 ? 2 : 1;    // now and then a digit is skipped
    game->GameScore = score;
    const int zoneBefore = game->internalZone;
    const int mapZoneBefore = game->mapZone;
    Scroll();
    Generate(23);
    if (HasFatalFailure()) return;
    const int digit = score % 10;
    // lastDigit mirrors the game's previouszone. A score going from 9 to 11 skips the digit 0 and
    // so brings no new choice.
    const bool mayChange = digit == 0 && lastDigit != 0;
    if (!mayChange && i > 0) {
      ASSERT_EQ(game->mapZone, mapZoneBefore) << "score " << score;
      // A row without a zone is left out because the meadow fallback rewrites it.
      if ((zoneBefore & kZoneMask) != 0) {
        ASSERT_EQ(game->internalZone, zoneBefore);
      }
    }
    const int zone = game->internalZone & kZoneMask;
    ASSERT_TRUE(zone >= 1 && zone <= 6) << zone;
    ASSERT_TRUE(game->mapZone & kZoneMixed);
    // The extras join mapZone only at a re-choice, so the lanes are looked for on those rows
    // alone.
    if (mayChange && i > kRows / 2) {
      ASSERT_TRUE(game->mapZone & kZoneLanes) << "the chest's lanes";
    }
    lastDigit = digit;
  }
  ExpectSeen({14, 30, 31, 1117, 1102, 1118, 6}, {1, 2, 5, 9});
  EXPECT_TRUE(kinds.count(50)) << "no chest entity";
}

TEST_F(RowSoak, WaterSpansNeverReachColumn11) {
  for (int i = 0; i < kRows; i++) {
    const RowValues v = rows::DrawRowValues(*game, 23);
    if (v.spanStart == -1) {
      ASSERT_EQ(v.spanEnd, -1);
      continue;
    }
    ASSERT_GE(v.spanStart, 0);
    ASSERT_LE(v.spanStart, 8);
    ASSERT_GT(v.spanEnd, v.spanStart);
    // spanEnd lies one past the last water column, so 11 still means that water ends at column 10.
    ASSERT_LE(v.spanEnd, 11);
    ASSERT_NE(v.rowSpeed, 0);
  }
  // Each call moves mapPosition on by one, whether or not it drew a span.
  EXPECT_EQ(game->mapPosition, kRows);
}

}  // namespace
