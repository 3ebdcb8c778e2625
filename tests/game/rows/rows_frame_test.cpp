// The frame of the row generator: the order of its stages, the zone
// dispatch of the cell loop and the rows it refuses.
#include "rows_fixture.h"

namespace {

class RowFrame : public RowsTest {
 protected:
  // The draws of one walkable cell of a zone when every chance misses, at
  // score 0 and before the first bonus.
  void MissCell(int zone, int x) {
    switch (zone) {
      case kZoneMeadow: Miss(5); break;
      case kZoneBamboo: Miss(5); break;
      case kZoneMine: Miss(5); break;
      case kZoneGraveyard:
        Miss(3);  // floor, dead tree, fire
        script.ExpectRand(20, 40, 30);
        Miss(4);  // ghost, clump, mushroom, marker
        break;
      case kZoneBeach: Miss(x < 11 ? 6 : 5); break;
      case kZoneDesert: Miss(5); break;
      case kZoneArcade: Miss(x < 11 ? 5 : 4); break;
    }
  }
};

TEST_F(RowFrame, EveryZoneFillsThePathOfEveryStyleBetweenRowValuesAndPickups) {
  struct Zone {
    int zone;
    int floor;
    int weatherChange;
  } zones[] = {
      {kZoneMeadow, 1, 0}, {kZoneBamboo, 1, 1}, {kZoneMine, 5, 1},   {kZoneGraveyard, 9, 1},
      {kZoneBeach, 2, 0},  {kZoneDesert, 2, 0}, {kZoneArcade, 9, 0},
  };
  struct Style {
    int flag;
    int first, last;  // the walkable columns it lays here
  } styles[] = {{kPathOpen, 0, 11}, {kPathCorridor, 2, 6}, {kPathMaze, 5, 5}};
  for (const Zone& z : zones) {
    for (const Style& st : styles) {
      // A beach path that meets holes grows pools and a shore: its own test.
      if (z.zone == kZoneBeach && st.flag != kPathOpen) continue;
      SCOPED_TRACE(testing::Message() << "zone " << z.zone << " style " << st.flag);
      FillMap(8, 1);
      SetRow(14, std::vector<int>(12, -1));
      game->mapZone = z.zone | st.flag;
      game->mapPosition = 6;
      game->mapWeather = 3;
      game->mapWeatherChange = 7;
      game->mapleft = 2;
      game->mapright = 6;
      game->mapmin = 4;
      game->mapmazecount = 5;
      if (st.flag == kPathMaze) game->mapleft = game->mapright = 5;
      game->mapmazeratio = 0;

      if (st.flag == kPathOpen) Tints(12);
      if (st.flag == kPathCorridor) {
        Miss(4);
        Tints(5, 0.85f);
        Miss(6);
      }
      if (st.flag == kPathMaze) {
        for (int x = 0; x < 12; x++) (x == 5) ? Tints(1) : Miss();
      }
      PlainRowValues();
      for (int x = st.first; x <= st.last; x++) MissCell(z.zone, x);
      NoPickups(st.last - st.first + 1);

      EXPECT_EQ(game->AddMapLine(14), 0);
      for (int x = 0; x < 12; x++) {
        const bool path = x >= st.first && x <= st.last;
        EXPECT_EQ(Tile(x, 14).map, path ? 1 : -1) << x;
        EXPECT_EQ(Tile(x, 14).Floor, path ? z.floor : 8) << x;
      }
      EXPECT_EQ(game->internalZone, game->mapZone);
      EXPECT_EQ(game->mapPosition, 7);
      EXPECT_EQ(game->mapWeatherChange, z.weatherChange);
      EXPECT_EQ(game->mapWeather, z.weatherChange ? 3 : 0);
      ASSERT_TRUE(script.Exhausted());
    }
  }
}

TEST_F(RowFrame, WithoutAPathStyleTheRowStaysHolesYetDrawsItsValuesAndJoinsWalls) {
  game->mapZone = kZoneArcade;
  SetRow(14, {1, 1, 1, 1141, 1, 1, 1, 1, 1, 1, 1, 1});
  SetRow(15, std::vector<int>(12, -1));
  PlainRowValues();

  game->AddMapLine(15);
  EXPECT_EQ(Objects(15), (std::vector<int>{-1, -1, -1, 1140, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Tile(3, 15).Floor, 9);
  EXPECT_EQ(Tile(2, 15).Floor, 1);
  EXPECT_EQ(game->mapPosition, 1);
}

TEST_F(RowFrame, ZoneNumbersWithoutAZoneStepLeaveTheCellsToThePickups) {
  // A mixed-zone run that kept zone 12 from elsewhere: no re-choice at a
  // score ending in 3, no chest, no fallback to the meadow.
  game->mapZone = kPathOpen | kZoneMixed;
  game->internalZone = 12;
  game->previouszone = 5;
  game->GameScore = 3;
  FillMap(5, 1);
  SetRow(14, std::vector<int>(12, -1));
  Tints(12);
  Miss();  // chest
  PlainRowValues();
  NoPickups(12);

  game->AddMapLine(14);
  EXPECT_EQ(Floors(14), std::vector<int>(12, 5));
  EXPECT_EQ(game->internalZone, 12);
  EXPECT_EQ(game->previouszone, 3);
}

TEST_F(RowFrame, RowsWithoutARowBelowOrOffTheMapAreLeftAlone) {
  game->mapZone = kZoneMeadow | kPathOpen;
  for (int row : {-3, 0, 24, 100}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(game->AddMapLine(row), 0);
  }
  EXPECT_EQ(Objects(0), std::vector<int>(12, 1));
  EXPECT_EQ(game->mapPosition, 0);
}

TEST_F(RowFrame, ACellMadeWalkableBehindTheLoopGetsNoZoneStep) {
  // The beach turns the hole left of its path into sinking water after that
  // hole's turn: it gets no sand, scenery or crab draw of its own; the
  // pickups take it like any walkable cell.
  game->mapZone = kZoneBeach | kPathMaze;
  game->mapmazecount = 5;  // the span stays on columns 3 and 4
  game->mapleft = 3;
  game->mapright = 4;
  game->mapmazeratio = 0;
  FillMap(7, 1);
  SetRow(14, std::vector<int>(12, -1));
  for (int x = 0; x < 12; x++) {
    if (x == 3 || x == 4) {
      Tints(1);
    } else {
      Miss();  // the maze ratio
    }
  }
  PlainRowValues();
  Miss(7);  // column 3: the shark of its pool, then deck chair to crab
  Miss(6);  // column 4
  Miss(2);  // the shore's sharks, columns 6 and 5
  NoPickups(5);

  game->AddMapLine(14);
  EXPECT_EQ(Objects(14), (std::vector<int>{-1, -1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Floors(14), (std::vector<int>{7, 7, 10, 3, 2, 3, 10, 7, 7, 7, 7, 7}));
}

}  // namespace

namespace {

TEST_F(RowsTest, RowValuesDrawCircuitSpeedAndSpanAroundTheRowCount) {
  struct Case {
    int zone;
    int circuit, sign, span, start, end;
    int wantCircuit;
    float wantSpeed;
  } cases[] = {
      {kZoneArcade | kZoneLanes, 19, 49, 14, 8, 9, 1, -0.03f},
      {kZoneArcade | kZoneLanes, 20, 50, 15, -1, -1, 0, 0.03f},
      {kZoneArcade, -1, 50, 14, 0, 11, 0, 0.03f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.circuit);
    game->mapZone = c.zone;
    if (c.circuit >= 0) Draw(c.circuit);
    script.ExpectRnd(0.03f, 0.09f, 0.03f);
    Draw(c.sign);
    Draw(c.span);
    if (c.start >= 0) script.ExpectRand(0, 8, c.start).ExpectRand(c.start + 1, 11, c.end);
    const int before = game->mapPosition;
    const RowValues v = rows::DrawRowValues(*game, 14);
    EXPECT_EQ(v.circuitRow, c.wantCircuit);
    EXPECT_FLOAT_EQ(v.rowSpeed, c.wantSpeed);
    EXPECT_EQ(v.spanStart, c.start);
    EXPECT_EQ(v.spanEnd, c.end);
    EXPECT_EQ(game->mapPosition, before + 1);
  }
}

}  // namespace
