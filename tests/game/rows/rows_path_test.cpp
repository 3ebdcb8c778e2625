// The path styles of a new row: open, drifting corridor and maze.
#include "rows_fixture.h"

namespace {

class RowPath : public RowsTest {
 protected:
  RowPath() {
    SetRow(14, std::vector<int>(12, -1));
    FillTints(0.5f);
  }
  void FillTints(float t) {
    for (int x = 0; x < 12; x++) Tile(x, 14).floorred = Tile(x, 14).floorgreen = Tile(x, 14).floorblue = t;
  }
  // The corridor's six gap draws, all missing.
  void NoGaps() { Miss(6); }
};

TEST_F(RowPath, OpenRowsMakeEveryCellWalkableWithTintsDrawnRedGreenBlue) {
  game->mapZone = kPathOpen | kPathCorridor | kPathMaze;  // open is tested first
  Tile(4, 14).Floor = 6;
  for (int x = 0; x < 12; x++) {
    script.ExpectRnd(0.95f, 1.1f, 0.96f).ExpectRnd(0.95f, 1.1f, 0.97f).ExpectRnd(0.95f, 1.1f, 1.05f);
  }
  rows::LayPath(*game, 14);
  EXPECT_EQ(Objects(14), std::vector<int>(12, 1));
  EXPECT_FLOAT_EQ(Tile(11, 14).floorred, 0.96f);
  EXPECT_FLOAT_EQ(Tile(11, 14).floorgreen, 0.97f);
  EXPECT_FLOAT_EQ(Tile(11, 14).floorblue, 1.05f);
  EXPECT_EQ(Tile(4, 14).Floor, 6) << "no path style sets a floor";
}

TEST_F(RowPath, WithoutAPathStyleNothingIsLaid) {
  game->mapZone = kZoneMeadow | kZoneLanes;
  rows::LayPath(*game, 14);
  EXPECT_EQ(Objects(14), std::vector<int>(12, -1));
}

TEST_F(RowPath, CorridorEdgesDriftNarrowAndClampInOrder) {
  struct Case {
    const char* what;
    int left, right, min, progress;
    int draws[4];  // left - 1, left + 1, right - 1, right + 1
    int wantLeft, wantRight, wantMin;
  } cases[] = {
      {"drifts apart", 3, 8, 4, 0, {0, 100, 100, 0}, 2, 9, 4},
      {"left off the map", 0, 5, 4, 0, {0, 100, 100, 100}, 0, 5, 4},
      {"left off and narrow", 0, 3, 4, 0, {0, 100, 0, 100}, 0, 4, 4},
      {"left too far right", 8, 11, 4, 0, {100, 0, 100, 100}, 7, 11, 4},
      {"right off the map", 5, 11, 4, 0, {100, 100, 100, 0}, 5, 11, 4},
      {"narrows at progress 19", 2, 7, 5, 19, {100, 100, 100, 100}, 2, 7, 4},
      {"narrows at progress 39", 2, 4, 3, 39, {100, 100, 100, 100}, 2, 4, 2},
      {"keeps its width at progress 18", 2, 7, 5, 18, {100, 100, 100, 100}, 2, 7, 5},
      {"never narrower than 2", 2, 4, 2, 19, {100, 100, 100, 100}, 2, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRow(14, std::vector<int>(12, -1));
    game->mapZone = kPathCorridor;
    game->mapleft = c.left;
    game->mapright = c.right;
    game->mapmin = c.min;
    game->mapProgress = c.progress;
    for (int d : c.draws) Draw(d);
    Tints(c.wantRight - c.wantLeft + 1, 0.85f);
    NoGaps();

    rows::LayPath(*game, 14);
    EXPECT_EQ(game->mapleft, c.wantLeft);
    EXPECT_EQ(game->mapright, c.wantRight);
    EXPECT_EQ(game->mapmin, c.wantMin);
    for (int x = 0; x < 12; x++) EXPECT_EQ(Tile(x, 14).map, x >= c.wantLeft && x <= c.wantRight ? 1 : -1) << x;
    EXPECT_TRUE(script.Exhausted());
  }
}

TEST_F(RowPath, CorridorGapsPunchHolesAndOpenCellsWithoutNewTints) {
  game->mapZone = kPathCorridor;
  game->mapleft = 2;
  game->mapright = 6;
  game->mapmin = 4;
  game->mapProgress = 40;  // two passes
  Miss(4);
  Tints(5, 0.85f, 0.9f);
  // First pass: holes at 3 and 4, cells opened at 9, 0, 10 and 9.
  Draw(39);
  script.ExpectRand(0, 11, 3);
  Draw(49);
  script.ExpectRand(0, 11, 4);
  Draw(49);
  script.ExpectRand(0, 11, 9);
  Draw(49);
  script.ExpectRand(0, 11, 0);
  Draw(49);
  script.ExpectRand(1, 10, 10);
  Draw(49);
  script.ExpectRand(2, 9, 9);
  // Second pass: only the 40-chance hole, at 6; the rest miss on their edge.
  Draw(39);
  script.ExpectRand(0, 11, 6);
  Draw(50);
  Draw(50);
  Draw(50);
  Draw(50);
  Draw(50);

  rows::LayPath(*game, 14);
  EXPECT_EQ(Objects(14), (std::vector<int>{1, -1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1}));
  EXPECT_FLOAT_EQ(Tile(2, 14).floorgreen, 0.9f);
  EXPECT_FLOAT_EQ(Tile(9, 14).floorgreen, 0.5f) << "an opened cell keeps its tints";
}

TEST_F(RowPath, MazeRunsStraightThenJoinsOldAndNewColumnInOneRow) {
  game->mapZone = kPathMaze;
  game->mapmazeratio = 30;
  game->mapleft = 2;
  game->mapright = 9;

  // Count runs out: the span collapses to the maze's column for 1 to 3 rows.
  game->mapmazecount = 0;
  game->mapmazepos = 5;
  script.ExpectRand(1, 3, 2);
  for (int x = 0; x < 12; x++) {
    if (x != 5) Draw(x == 8 ? 29 : 30);  // one cell off the path opens by the ratio
    if (x == 5 || x == 8) Tints(1);
  }
  rows::LayPath(*game, 14);
  EXPECT_EQ(game->mapmazecount, 2);
  EXPECT_EQ(game->mapleft, 5);
  EXPECT_EQ(game->mapright, 5);
  EXPECT_EQ(Objects(14), (std::vector<int>{-1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, -1}));
  ASSERT_TRUE(script.Exhausted());

  // Two rows on, a new column: the span widens to reach it for one row.
  game->mapmazecount = 1;
  script.ExpectRand(0, 11, 1);
  game->mapmazeratio = 0;  // only the span, though every cell off it still draws
  SetRow(14, std::vector<int>(12, -1));
  for (int x = 0; x < 12; x++) {
    if (x >= 1 && x <= 5) {
      Tints(1);
    } else {
      Hit();
    }
  }
  rows::LayPath(*game, 14);
  EXPECT_EQ(game->mapmazepos, 1);
  EXPECT_EQ(game->mapleft, 1);
  EXPECT_EQ(game->mapright, 5);
  EXPECT_EQ(Objects(14), (std::vector<int>{-1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(RowPath, MazeColumnInsideTheSpanLeavesItAsItIs) {
  game->mapZone = kPathMaze;
  game->mapmazeratio = 0;
  game->mapmazecount = 1;
  game->mapleft = 0;
  game->mapright = 11;  // after a corridor reset
  script.ExpectRand(0, 11, 7);
  Tints(12);
  rows::LayPath(*game, 14);
  EXPECT_EQ(game->mapleft, 0);
  EXPECT_EQ(game->mapright, 11);
  EXPECT_EQ(Objects(14), std::vector<int>(12, 1));
}

}  // namespace
