// The end of a row: maze wall joints, the beach's shore, lane rows, the
// level options and the scattered pickups.
#include "rows_fixture.h"

namespace {

// Each pass is called directly on a hand-made row, except in the last test, which runs the whole
// row through AddMapLine.
class LastStage : public RowsTest {};

TEST_F(LastStage, MazeJointsFinishWallsFromBelowAndFromTheLeftInAnyZone) {
  struct Case {
    // A 1141 in the row below gives 1140, and a 1142 to the left gives 1143. When both are present
    // the left one wins. Finished pieces, 1140 below and 1143 left, start nothing, and column 0
    // has no left neighbour to read.
    int x, below, left, cell, want;
  } cases[] = {
      {3, 1141, 1, 59, 1140},   {3, 1141, 1, -1, 1140}, {3, 1, 1142, 2, 1143},
      {3, 1141, 1142, 1, 1143}, {0, 1142, 0, 1, 1},     {3, 1140, 1143, 55, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " below " << c.below << " left " << c.left);
    Tile(c.x, 13).map = c.below;
    if (c.x > 0) Tile(c.x - 1, 14).map = c.left;
    Tile(c.x, 14).map = c.cell;
    Tile(c.x, 14).Floor = 2;
    rows::JoinMazeWalls(*game, c.x, 14);
    EXPECT_EQ(Tile(c.x, 14).map, c.want);
    // Only a joint changes the floor, to 9; an untouched cell keeps the 2 set above.
    EXPECT_EQ(Tile(c.x, 14).Floor, c.want == c.cell ? 2 : 9);
  }
}

TEST_F(LastStage, TheShoreTurnsHolesRightOfThePathIntoWaterThenSinkingWater) {
  SetRow(14, {-1, 1, -1, -1, 1, -1, -1, -1, 1, 1, 1, 1});
  for (int x = 0; x < 12; x++) Tile(x, 14).Floor = 2;
  // The draws show the pass running from right to left: 6, 5, 3, 2. Each of the four filled holes
  // takes a shark draw, including those that end as plain water.
  Hit();    // column 6's shark
  Miss(3);  // columns 5, 3 and 2
  rows::BeachShore(*game, 14);
  // Only two holes right of a path cell are filled. Column 7 is the third after column 4, so it
  // stays a hole.
  EXPECT_EQ(Objects(14), (std::vector<int>{-1, 1, 1, 1, 1, 1, 1, -1, 1, 1, 1, 1}));
  EXPECT_EQ(Floors(14), (std::vector<int>{2, 2, 3, 10, 2, 3, 10, 2, 2, 2, 2, 2}));
  ASSERT_EQ(Entities(11).size(), 1u);
  EXPECT_FLOAT_EQ(Entities(11)[0]->xpos, 6.5f);
  EXPECT_FLOAT_EQ(Entities(11)[0]->ypos, 15);

  // Holes in columns 0 and 1 stay, even beside the path.
  SetRow(14, {-1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // Nothing is queued for this call, so a shark draw for column 0 or 1 would count as a problem.
  rows::BeachShore(*game, 14);
  EXPECT_EQ(Tile(0, 14).map, -1);
  EXPECT_EQ(Tile(1, 14).map, -1);
}

TEST_F(LastStage, LaneRowsByZoneOnTheRowBeingGenerated) {
  struct Case {
    const char* what;
    int zone, prev;
    // Candidate passes at 9 and misses at 10, but a row of 30 below yields a 31 even on a miss. A
    // low reset draw opens the full width and also makes the row a candidate: 19 does so in the
    // meadow, while 34 does not.
    int candidate, sign, reset;
    std::vector<int> more;  // the zone's own draws
    int code, floor;        // code 0: no lane
    float speed;
  } cases[] = {
      {"meadow road", kZoneMeadow, 1, 9, 100, 100, {}, 30, -1, 0.05f},
      {"meadow second road", kZoneMeadow, 30, 10, 100, 100, {}, 31, -1, 0.05f},
      {"meadow road after a second road", kZoneMeadow, 31, 10, 100, 100, {}, 0, 0, 0},
      {"meadow road by the reset", kZoneMeadow, 31, 10, 49, 19, {}, 30, -1, -0.05f},
      {"meadow misses the mine's reset", kZoneMeadow, 1, 10, 100, 34, {}, 0, 0, 0},
      {"bamboo saws at twice the speed", kZoneBamboo, 1, 9, 100, 100, {39}, 34, 13, 0.1f},
      {"no bamboo saws after saws", kZoneBamboo, 34, 9, 100, 100, {39}, 0, 0, 0},
      {"bamboo misses", kZoneBamboo, 1, 9, 100, 100, {40}, 0, 0, 0},
      {"graveyard saws after saws", kZoneGraveyard, 34, 9, 100, 100, {39}, 34, 13, 0.05f},
      {"beach sand track", kZoneBeach, 1, 9, 100, 100, {39}, 33, 12, 0.05f},
      {"desert rails", kZoneDesert, 1, 9, 100, 100, {29, 24}, 32, 12, 0.05f},
      {"desert mixed lane after rails", kZoneDesert, 32, 9, 100, 100, {29, 24}, 35, 12, 0.05f},
      {"desert mixed lane", kZoneDesert, 1, 9, 100, 100, {29, 25}, 35, 12, 0.05f},
      {"no desert mixed lane after one", kZoneDesert, 35, 9, 100, 100, {29, 25}, 0, 0, 0},
      {"desert misses", kZoneDesert, 1, 9, 100, 100, {30}, 0, 0, 0},
      {"the arcade maze has none", kZoneArcade, 1, 0, 100, 0, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillMap(5, 1);
    // The previous lane is read from the row below, so filling row 13 decides whether a lane may
    // follow.
    SetRow(13, std::vector<int>(12, c.prev));
    // A wall piece in the row shows that a lane overwrites all twelve columns, whatever they held,
    // and that a row without a lane leaves it alone.
    Tile(3, 14).map = 1140;
    // The pass takes its zone from internalZone; mapZone stays at 0 throughout this test.
    game->internalZone = c.zone | kZoneLanes;
    game->mapleft = 4;
    game->mapright = 8;
    Draw(c.candidate);
    // Speed, sign and reset are drawn even when the candidate missed, and the zone's own draws
    // come after them. A sign draw of 49 makes the speed negative, 100 leaves it positive.
    script.ExpectRnd(0.03f, 0.09f, 0.05f);
    Draw(c.sign);
    Draw(c.reset);
    for (int d : c.more) Draw(d);
    rows::LaneRow(*game, 14);
    // The span is widened by the reset draw alone: the arcade case draws 0 and gets columns 0 to
    // 11 although it lays no lane.
    const bool reset = c.reset < (c.zone == kZoneMine ? 35 : 20);
    EXPECT_EQ(game->mapleft, reset ? 0 : 4);
    EXPECT_EQ(game->mapright, reset ? 11 : 8);
    for (int x = 0; x < 12; x++) {
      const TMapData& cell = Tile(x, 14);
      EXPECT_EQ(cell.map, c.code ? c.code : x == 3 ? 1140 : 1) << x;
      EXPECT_EQ(cell.Floor, c.code ? c.floor : 5) << x;
      if (c.code) {
        EXPECT_FLOAT_EQ(cell.data1, c.speed) << x;
      }
    }
    EXPECT_TRUE(script.Exhausted());
  }
}

TEST_F(LastStage, MineRailsKeepTheirFloorsAndTakeASpeedEachOnTheirOwnRow) {
  FillMap(5, 1);
  game->internalZone = kZoneMine | kZoneLanes;
  Draw(100);
  script.ExpectRnd(0.03f, 0.09f, 0.04f);
  Draw(0);
  Draw(34);  // the mine's reset chance is 35
  // A different factor per column proves that each cell has its own speed. Column 11 draws 1.5 +
  // 2.2 = 3.7, which with the negative sign gives -0.04 * 3.7 = -0.148.
  for (int x = 0; x < 12; x++) script.ExpectRnd(1.5f, 4.0f, 1.5f + 0.2f * x);
  rows::LaneRow(*game, 14);
  EXPECT_EQ(Objects(14), std::vector<int>(12, 32));
  EXPECT_EQ(Floors(14), std::vector<int>(12, 5));
  EXPECT_FLOAT_EQ(Tile(0, 14).data1, -0.04f * 1.5f);
  EXPECT_FLOAT_EQ(Tile(11, 14).data1, -0.04f * (1.5f + 2.2f));
  EXPECT_EQ(Objects(22), std::vector<int>(12, 1)) << "row 22 is left alone";
  EXPECT_EQ(game->mapleft, 0);
}

TEST_F(LastStage, BlocksOnWalkableCellsStartLevelWhateverFellThereBefore) {
  SetRow(14, {1, 1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1});
  Tile(0, 14).fall = -4.5f;  // an earlier block's drop, carried by the scroll
  // Up to three chances decide a cell. Column 0 passes 9, 19 and 49 and becomes a falling block,
  // whose extra draw goes into scale. Column 1 differs only in its 50 and gets floor 4. Column 2
  // stops at 20, so it makes no third draw.
  Draw(9);
  Draw(19);
  Draw(49);
  script.ExpectRand(2, 9, 9);
  Draw(9);
  Draw(19);
  Draw(50);
  Draw(9);
  Draw(20);
  Miss(8);  // column 3 is a hole and draws nothing
  rows::BlockFloors(*game, 14);
  EXPECT_EQ(Tile(0, 14).Floor, 7);
  EXPECT_FLOAT_EQ(Tile(0, 14).scale, 9);
  // The old drop of -4.5 must be cleared, or the new block would start below its row.
  EXPECT_FLOAT_EQ(Tile(0, 14).fall, 0);
  EXPECT_EQ(Tile(1, 14).Floor, 4);
  EXPECT_EQ(Tile(2, 14).Floor, 1);
  EXPECT_EQ(Objects(14), (std::vector<int>{1, 1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(LastStage, CobwebsVacuumHolesAndPickupsTakeOnlyCellsStillWalkable) {
  SetRow(14, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1});
  Tile(1, 14).scale = 7;
  // Cobwebs: both draws on column 0 (57 wins), the nest alone on column 1.
  Draw(1);
  Draw(3);
  script.ExpectRand(0, 3, 3);
  // Column 1 hits on its first draw only, which gives the 58 and takes no turn, so the scale of 7
  // set above survives.
  Draw(1);
  Miss();
  // Two misses for each of columns 2 to 10; column 11 is a hole.
  Miss(2 * 9);
  rows::Cobwebs(*game, 14);
  EXPECT_EQ(Tile(0, 14).map, 57);
  EXPECT_FLOAT_EQ(Tile(0, 14).scale, 270);
  EXPECT_EQ(Tile(1, 14).map, 58);
  EXPECT_FLOAT_EQ(Tile(1, 14).scale, 7);

  // Vacuum holes: none below score 8; at 8 a draw of 0 opens one, with its
  // vacuum facing 90 or 270.
  game->GameScore = 7;
  Draw(0);
  // Columns 0 and 1 now hold cobweb objects, so nine walkable cells remain: column 2 and these
  // eight.
  Miss(8);
  rows::VacuumHoles(*game, 14);
  EXPECT_EQ(Tile(2, 14).map, 1);
  game->GameScore = 8;
  Draw(0);
  Draw(29);
  script.ExpectRand(0, 1, 1);
  // This draw belongs to column 3: at score 8 a 0 opens a hole and a 1 already misses. Columns 4
  // to 10 take the seven misses.
  Draw(1);
  Miss(7);
  rows::VacuumHoles(*game, 14);
  EXPECT_EQ(Tile(2, 14).map, -1);
  ASSERT_EQ(Entities(20).size(), 1u);
  const TPlayerData& vax = *Entities(20)[0];
  EXPECT_EQ(vax.model, gModelVax);
  EXPECT_FLOAT_EQ(vax.xpos, 2.5f);
  EXPECT_FLOAT_EQ(vax.ypos, 15);
  EXPECT_FLOAT_EQ(vax.heightpos, -0.6f);
  EXPECT_EQ(vax.dir, 270);
  // 808 / 8 is 101, above the highest possible draw, so even the 100 queued below opens a hole.
  game->GameScore = 808;  // every walkable cell
  for (int x = 3; x < 11; x++) {
    Draw(100);
    Miss();  // no vacuum
  }
  rows::VacuumHoles(*game, 14);
  EXPECT_EQ(Objects(14), (std::vector<int>{57, 58, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(LastStage, APickupCellKeepsItsLastHit) {
  struct Case {
    // All four draws are made whatever hits, in the order of these fields, and a later hit
    // overwrites an earlier one. With 0, 0, 0, 1 each passes and the duck's 51 remains. The key
    // needs a 0, while the others also pass on 1.
    int key, egg, grain, duck, want;
  } cases[] = {{0, 2, 2, 2, 53}, {0, 1, 2, 2, 50}, {1, 1, 1, 2, 52}, {0, 0, 0, 1, 51}, {1, 2, 2, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    SetRow(14, {1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    script.ExpectRand(0, 250, c.key);
    Draw(c.egg);
    script.ExpectRand(0, 150, c.grain);
    Draw(c.duck);
    rows::ScatterPickups(*game, 14);
    EXPECT_EQ(Tile(0, 14).map, c.want);
  }
}

TEST_F(LastStage, ThePassesRunInOrderAfterTheCellLoop) {
  // One walkable cell in a maze row of a meadow level with every option: a
  // falling block, then no cobweb, then a vacuum hole over the block; the
  // pickups no longer see it.
  game->mapZone = kZoneMeadow | kPathMaze | kOptionBlocks | kOptionCobwebs | kOptionVacuums;
  game->mapmazecount = 5;
  game->mapleft = game->mapright = 5;
  game->mapmazeratio = 0;
  game->GameScore = 8;
  SetRow(14, std::vector<int>(12, -1));
  for (int x = 0; x < 12; x++) {
    if (x == 5) {
      Tints(1);
    } else {
      Miss();
    }
  }
  PlainRowValues();
  Miss(5);  // the meadow cell
  // Three zeros pass all the block chances, so the fourth draw, 4, is the block's scale.
  Draw(0);
  Draw(0);
  Draw(0);
  script.ExpectRand(2, 9, 4);
  Miss(2);  // cobwebs
  Draw(0);
  Miss();  // no vacuum
  // No pickup draws are queued: the only path cell is a hole by then, and a pickup pass placed
  // earlier would make draws the script does not hold.
  game->AddMapLine(14);
  EXPECT_EQ(Tile(5, 14).map, -1);
  // The block's floor is still there under the hole, which shows that the block pass ran while the
  // cell was walkable.
  EXPECT_EQ(Tile(5, 14).Floor, 7);
}

}  // namespace
