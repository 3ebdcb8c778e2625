// The zone of a new row: zone levels, the mixed zones' re-choice every ten
// points, the meadow fallback and the treasure chests.
#include "rows_fixture.h"

namespace {

// Checks rows::SettleZone, which settles a new row's zone and may then place a chest on it. The
// tests set score, previouszone and the zone fields, script the draws and compare the fields
// afterwards. The draws come in a fixed order: zone, path style and lanes if the zone is chosen
// anew, then the chest's chance. The fixture starts in a mixed zone, since a plain zone level
// draws nothing.
class ZoneChoice : public RowsTest {
 protected:
  ZoneChoice() { game->mapZone = kZoneMixed | kPathOpen; }
};

TEST_F(ZoneChoice, AZoneLevelRowTakesMapZoneWholeAndDrawsNothing) {
  game->mapZone = kZoneGraveyard | kPathCorridor | kZoneLanes | kOptionVacuums;
  game->previouszone = 7;
  // Score 30 after digit 7 would bring a re-choice in a mixed zone, so the unchanged 7 shows that
  // this path is skipped.
  game->GameScore = 30;
  rows::SettleZone(*game, 14);
  EXPECT_EQ(game->internalZone, game->mapZone);
  EXPECT_EQ(game->previouszone, 7);
}

TEST_F(ZoneChoice, TheZoneIsReChosenOnTheFirstRowAtAMultipleOfTen) {
  struct Case {
    int score, previous;
    bool rechoice;
  } cases[] = {
      {30, 9, true}, {40, 3, true}, {30, 0, false}, {0, 0, false}, {31, 0, false}, {11, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score * 100 + c.previous);
    game->mapZone = kZoneMixed | kPathOpen;
    game->internalZone = kZoneBeach;
    game->GameScore = c.score;
    // previouszone holds the last digit of the score at the previous row. A 0 there means this
    // multiple of ten has had its choice, which is why 30 after 0 draws nothing.
    game->previouszone = c.previous;
    if (c.rechoice) {
      script.ExpectRand(1, 6, 3).ExpectRand(1, 3, 1);
      Miss();  // lanes
    }
    Miss();  // chest
    rows::SettleZone(*game, 14);
    EXPECT_EQ(game->internalZone, c.rechoice ? kZoneMine : kZoneBeach);
    EXPECT_EQ(game->previouszone, c.score % 10);
    EXPECT_TRUE(script.Exhausted());
  }
}

TEST_F(ZoneChoice, AReChoiceClearsPathAndOptionsThenAddsAStyleLanesAndTheExtras) {
  struct Case {
    int pathDraw, lanesDraw, extra, want;
  } cases[] = {
      {1, 49, 0, kPathOpen | kZoneLanes},
      {2, 50, 0, kPathMaze},
      {3, 50, kZoneLanes, kPathCorridor | kZoneLanes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pathDraw);
    // The bits 0x10 and kZoneBamboo must survive, while the old corridor, lanes and cobwebs must
    // go.
    game->mapZone = kZoneMixed | 0x10 | kZoneBamboo | kPathCorridor | kZoneLanes | kOptionCobwebs;
    game->mapZoneExtra = c.extra;
    game->GameScore = 20;
    game->previouszone = 9;
    script.ExpectRand(1, 6, 6).ExpectRand(1, 3, c.pathDraw);
    // Lanes come at 49 and not at 50. The third case misses with 50 and still gets them from
    // mapZoneExtra.
    Draw(c.lanesDraw);
    Miss();
    rows::SettleZone(*game, 14);
    EXPECT_EQ(game->mapZone, kZoneMixed | 0x10 | kZoneBamboo | c.want);
    EXPECT_EQ(game->internalZone, kZoneDesert) << "the new zone comes without flags";
  }
}

TEST_F(ZoneChoice, ScoresSittingOnAMultipleOfTenReChooseOnce) {
  game->previouszone = 8;
  int rechoices = 0;
  // The choice falls on the first 30 and the first 50. The step from 39 to 41 passes over 40
  // without one.
  for (int score : {29, 30, 30, 30, 31, 39, 41, 50, 50}) {
    game->GameScore = score;
    // This has to be worked out before SettleZone overwrites previouszone.
    const bool expected = score % 10 == 0 && game->previouszone != 0;
    if (expected) {
      rechoices++;
      script.ExpectRand(1, 6, 1).ExpectRand(1, 3, 1);
      Miss();
    }
    Miss();
    rows::SettleZone(*game, 23);
  }
  EXPECT_EQ(rechoices, 2);
}

TEST_F(ZoneChoice, ARowWithoutAZoneFallsBackToTheMeadowWithLanes) {
  struct Case {
    int before, after;
  } cases[] = {{0, 0x101}, {0x2000, 0x101}, {0x105, 0x105}, {kZoneArcade, kZoneArcade}};
  // Only a missing zone number counts: 0x2000 has a flag but no zone and is replaced whole, while
  // 0x105 stays.
  for (const Case& c : cases) {
    game->internalZone = c.before;
    game->previouszone = 1;
    game->GameScore = 1;
    Miss();
    rows::SettleZone(*game, 14);
    EXPECT_EQ(game->internalZone, c.after) << c.before;
  }
}

TEST_F(ZoneChoice, AChestObjectTurnsToTheRowsMiddleAndNeverStandsInColumnZero) {
  struct Case {
    int column;
    float turn;
  } cases[] = {{1, 40}, {3, 40}, {4, 0}, {7, 0}, {8, -40}, {11, -40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // Digit 1 after digit 1 rules out a re-choice, so the chest's draws come first.
    game->previouszone = 1;
    game->GameScore = 1;
    SetRow(14, std::vector<int>(12, -1));
    for (int x = 0; x < 12; x++) Tile(x, 14).Floor = 5;
    Hit();
    // The column is drawn from 1 because the grass goes into the cell to its left.
    script.ExpectRand(1, 11, c.column);
    Draw(40);  // an object, not an entity
    rows::SettleZone(*game, 14);
    EXPECT_EQ(Tile(c.column - 1, 14).map, 1);
    EXPECT_EQ(Tile(c.column - 1, 14).Floor, 1);
    EXPECT_EQ(Tile(c.column, 14).map, 14);
    EXPECT_EQ(Tile(c.column, 14).Floor, 5) << "the chest keeps the floor it had";
    // For a chest object the cell's scale field carries the turn in degrees.
    EXPECT_FLOAT_EQ(Tile(c.column, 14).scale, c.turn);
  }
  EXPECT_TRUE(Entities(50).empty());
}

TEST_F(ZoneChoice, AChestEntityStandsOnTheGrassItMakesUnlessItsPlaceIsTaken) {
  game->previouszone = 1;
  game->GameScore = 1;
  SetRow(14, std::vector<int>(12, -1));
  Hit();
  script.ExpectRand(1, 11, 6);
  // A draw of 39 is the last that makes an entity; 40 makes an object.
  Draw(39);
  rows::SettleZone(*game, 14);
  ASSERT_EQ(Entities(50).size(), 1u);
  const TPlayerData& chest = *Entities(50)[0];
  EXPECT_EQ(chest.model, gModelChest);
  // Drawn column 6 puts the grass at 5 and the chest at 5.5, one row above the new one.
  EXPECT_FLOAT_EQ(chest.xpos, 5.5f);
  EXPECT_FLOAT_EQ(chest.ypos, 15);
  EXPECT_FLOAT_EQ(chest.heightpos, 1.3f);
  EXPECT_EQ(chest.dir, 90);
  EXPECT_FLOAT_EQ(chest.scale, 1.3f);
  EXPECT_EQ(Objects(14), (std::vector<int>{-1, -1, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1}));

  // Another chest entity one column on is refused; its grass stays.
  Hit();
  // Column 7 would put the second chest at 6.5, too near the first. The grass at 6 is laid all the
  // same.
  script.ExpectRand(1, 11, 7);
  Draw(0);
  rows::SettleZone(*game, 14);
  EXPECT_EQ(Entities(50).size(), 1u);
  EXPECT_EQ(Tile(6, 14).map, 1);
  EXPECT_EQ(Tile(6, 14).Floor, 1);
}

}  // namespace
