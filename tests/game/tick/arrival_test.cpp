// What the tile a hop lands on does (object, then floor), and what the tile
// under the chicken does on every play tick.
#include "tests/game/tick/tick_fixture.h"

namespace {

// The chicken at (5, 8) hops forward onto (5, 9).
class ArrivalTest : public TickTest {
 protected:
  // The cases also call this by hand to get a fresh field between the rows of a table. MapTime
  // starts at 0.1 so that a gain shows against a known base.
  void SetUp() override {
    PlayField();
    game->MapTime = 0.1f;
  }
  TMapData& Target() { return Tile(5, 9); }
  void Hop() { game->CheckNewPos(0, 1); }
};

// A row gives the code picked up, the code left behind, the tile's scale afterwards, the gain on
// the time bar, the bonus threshold and the food's model. Tiles start at scale 2.5, so code 9 is
// the one row here whose scale changes.
TEST_F(ArrivalTest, TrailPickupsLeaveTheirTileFeedTheTimeBarAndCountTowardABonus) {
  struct Case {
    int code, leaves;
    float scale, time;
    int threshold;
    int* food;
  } cases[] = {
      {6, 1, 2.5f, 0.02f, 15, &gModelLolly},     {7, 3, 2.5f, 0.005f, 15, &gModelCoffee},
      {8, 2, 2.5f, 0.005f, 12, &gModelCoffee},   {9, 2, 0.8f, 0.005f, 10, &gModelPresent},
      {12, 1, 2.5f, 0.005f, 20, &gModelIceCream}, {13, 1, 2.5f, 0.005f, 12, &gModelBurger},
      {55, 1, 2.5f, 0.0f, 30, &gModelCherry},    {59, 1, 2.5f, 0.005f, 20, &gModelBrolly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // One short of the threshold after this pickup: no draw at all.
    SetUp();
    // The pickup adds one: for the lolly, with threshold 15, the count goes from 13 to 14 and
    // stays short.
    game->mapBlips = c.threshold - 2;
    Target().map = c.code;
    Target().scale = 2.5f;
    {
      ScriptedRandom none;
      ScopedRandomSource use(none);
      Hop();
      EXPECT_EQ(none.problems, "");
    }
    EXPECT_EQ(Target().map, c.leaves);
    EXPECT_FLOAT_EQ(Target().scale, c.scale);
    EXPECT_FLOAT_EQ(game->MapTime, 0.1f + c.time);
    EXPECT_EQ(game->mapBlips, c.threshold - 1);

    // Reaching the threshold already has the chance of a drop, carrying this food.
    SetUp();
    // Now the lolly's count goes from 14 to 15, which brings on the draws.
    game->mapBlips = c.threshold - 1;
    Target().map = c.code;
    Tile(4, 22).map = 1;
    ScriptedRandom draws;
    // The first draw, 12 out of 100, grants the drop, and the second, 4, is the column where it
    // lands in row 22. The tile then holds code 70 with the food's model index in its scale, and
    // the count starts again from 0.
    draws.ExpectRand(0, 100, 12).ExpectRand(2, 9, 4);
    {
      ScopedRandomSource use(draws);
      Hop();
    }
    EXPECT_EQ(draws.problems, "");
    EXPECT_EQ(Tile(4, 22).map, 70);
    EXPECT_EQ(Tile(4, 22).scale, float(*c.food));
    EXPECT_EQ(game->mapBlips, 0);
  }
}

TEST_F(ArrivalTest, EggsDucklingsKeysAndPills) {
  // Just 0.0001 above the slowest speed, so that the egg's slowdown would overshoot and has to be
  // cut off at minSpeed.
  game->mapSpeed = game->minSpeed + 0.0001f;
  const int eggs = game->meegg;
  Target().map = 50;
  Hop();
  EXPECT_EQ(Target().map, 1);
  EXPECT_EQ(game->mapSpeed, game->minSpeed);  // never below the slowest
  EXPECT_EQ(game->meegg, eggs + 1);

  SetUp();
  game->mapSpeed = 0.5f;
  Target().map = 51;
  Hop();
  EXPECT_EQ(Target().map, 1);
  EXPECT_FLOAT_EQ(game->mapSpeed, 0.5004f);  // ducklings know no limit

  // The key adds 0.2 up to a cap of 0.25: 0.0 becomes 0.2, and 0.1 stops at 0.25 instead of 0.3. A
  // bar already over the cap, 0.27, is brought down to it.
  for (float bar : {0.0f, 0.1f, 0.27f}) {
    SetUp();
    game->MapTime = bar;
    Target().map = 53;
    Hop();
    EXPECT_EQ(Target().map, 1);
    EXPECT_FLOAT_EQ(game->MapTime, bar < 0.05f ? bar + 0.2f : 0.25f);
  }

  SetUp();
  Target().map = 54;
  Hop();
  EXPECT_EQ(Target().map, 1);
  EXPECT_EQ(game->mapGhostTime, kNow + 8000);
}

TEST_F(ArrivalTest, GrainMakesTheChickenEatThenBloat) {
  // Grain adds 0.05 under the same cap of 0.25: 0.1 becomes 0.15, 0.22 stops at 0.25, and 0.3
  // comes down to 0.25.
  for (float bar : {0.1f, 0.22f, 0.3f}) {
    SetUp();
    game->MapTime = bar;
    Target().map = 52;
    ScriptedRandom draws;
    draws.ExpectRand(500, 1000, 700);
    {
      ScopedRandomSource use(draws);
      Hop();
    }
    EXPECT_EQ(draws.problems, "");
    EXPECT_EQ(Target().map, 1);
    EXPECT_EQ(Chicken().input_wait, kNow + 700);
    EXPECT_EQ(Chicken().isBig, kNow + 2200);
    EXPECT_EQ(Chicken().model, gModelchickenEat);
    EXPECT_FLOAT_EQ(game->MapTime, std::min(bar + 0.05f, 0.25f));
  }
}

TEST_F(ArrivalTest, ACobwebHoldsTheChickenAndDropsASpiderEveryTime) {
  struct Case {
    int score;
    // The start height is 6 less one for each full 200 points: 199 still gives 6, 250 gives 5,
    // 1100 gives 6 - 5 = 1 and 1250 gives 0.
    float height;
  } cases[] = {{0, 6}, {199, 6}, {250, 5}, {1100, 1}, {1250, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    SetUp();
    game->GameScore = c.score;
    Target().map = 57;
    ScriptedRandom draws;
    draws.ExpectRand(350, 700, 400);
    {
      ScopedRandomSource use(draws);
      Hop();
    }
    EXPECT_EQ(Target().map, 57);
    EXPECT_EQ(Chicken().input_wait, kNow + 400);
    ASSERT_EQ(Entities(), 1);
    // Entities does not count the chicken, so with a count of 1 the spider sits in slot 1.
    const TPlayerData& spider = *game->players.Data[1];
    EXPECT_EQ(spider.kind, 61);
    EXPECT_EQ(spider.model, gModelSpiderdrop);
    EXPECT_EQ(spider.xpos, 5);
    EXPECT_EQ(spider.ypos, 9);
    EXPECT_EQ(spider.heightpos, c.height);
    EXPECT_FLOAT_EQ(spider.speed, -0.1f);
    EXPECT_EQ(spider.scale, 1.0f);
    EXPECT_EQ(spider.checkHeight, 1);
  }
  // A full entity table: no spider, the wait all the same.
  SetUp();
  // The chicken already holds a slot, so asking for kSlots more is sure to fill the table.
  for (int i = 0; i < TPlayers::kSlots; ++i) game->players.Add(15, gModelPanda, 0, 0, 0, 0, 0, 1);
  Target().map = 57;
  Hop();
  EXPECT_EQ(Entities(), TPlayers::kSlots - 1);
  // The wait is not scripted here, so the check uses the lowest value of its range, 350.
  EXPECT_GE(Chicken().input_wait, kNow + 350);
}

TEST_F(ArrivalTest, TheGoldKeyOpensTheGatesFromTheChickensRowUp) {
  // Columns 5 and 6 hold the two halves of the gates, and column 4 holds a gate half that must
  // stay shut because it is outside the pair.
  for (int r = 2; r < kMapRows; ++r) {
    Tile(5, r).map = 1123;
    Tile(6, r).map = 1124;
    Tile(4, r).map = 1123;
  }
  Chicken().ypos = 2;
  // Laid after the loop, which would otherwise overwrite the key with a gate. The hop from row 2
  // lands on row 3, so row 2 stays shut and the rows from 3 up open: 1123 becomes 16 and 1124
  // becomes 17.
  Tile(5, 3).map = 18;
  Hop();
  EXPECT_EQ(Tile(5, 3).map, 1);
  EXPECT_EQ(Tile(6, 3).map, 17);
  for (int r = 4; r < kMapRows; ++r) {
    EXPECT_EQ(Tile(5, r).map, 16);
    EXPECT_EQ(Tile(6, r).map, 17);
  }
  EXPECT_EQ(Tile(5, 2).map, 1123);
  EXPECT_EQ(Tile(6, 2).map, 1124);
  EXPECT_EQ(Tile(4, 10).map, 1123);
}

TEST_F(ArrivalTest, AChestScattersPickupsAroundItAndPutsTheChickenBack) {
  Target().map = 14;
  Tile(5, 8).Floor = 3;  // the chicken is put back on water
  ScriptedRandom draws;
  // Rows 8 to 10, left to right, the chest's own cell skipped.
  for (int v : {1, 8, 9, 10, 11, 12, 5, 3}) draws.ExpectRand(1, 12, v);
  // The ninth draw is the wait for the water the chicken is put back on, so it comes after the
  // eight pickups.
  draws.ExpectRand(250, 500, 300);
  {
    ScopedRandomSource use(draws);
    // The stored place is the cell the chicken returns to, so the water there finds it unmoved and
    // makes no splash.
    Chicken().StorePos();
    Hop();
  }
  EXPECT_EQ(draws.problems, "");
  EXPECT_TRUE(draws.Exhausted());
  // In the order of the draws, 1 and 8 give 50, 9 and 10 give 52, 11 gives 51, 12 gives 53, and 5
  // and 3 give 50. The middle cell is the opened chest, 1122.
  const int expect[3][3] = {{50, 50, 52}, {52, 1122, 51}, {53, 50, 50}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Tile(4 + c, 8 + r).map, expect[r][c]) << c << ", " << r;
  EXPECT_EQ(Chicken().xpos, 5);
  EXPECT_EQ(Chicken().ypos, 8);  // on its old cell, whose pickup it does not take
  EXPECT_EQ(game->mapZoneExtra, 0x100);
  EXPECT_EQ(Chicken().input_wait, kNow + 300);
  EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "EmitBlock"), 0);  // not moved since drawn

  // At the left edge and the bottom row only the cells on the map draw.
  SetUp();
  Chicken().xpos = Chicken().xposOld = 1;
  Chicken().ypos = Chicken().yposOld = 0;
  Tile(0, 0).map = 14;
  ScriptedRandom edge;
  // Around (0, 0) just (1, 0), (0, 1) and (1, 1) are on the map, hence three draws; 11 gives
  // pickup 51 in all three.
  for (int i = 0; i < 3; ++i) edge.ExpectRand(1, 12, 11);
  {
    ScopedRandomSource use(edge);
    game->CheckNewPos(-1, 0);
  }
  EXPECT_EQ(edge.problems, "");
  EXPECT_TRUE(edge.Exhausted());
  EXPECT_EQ(Tile(0, 0).map, 1122);
  EXPECT_EQ(Tile(1, 0).map, 51);
  EXPECT_EQ(Tile(0, 1).map, 51);
  EXPECT_EQ(Tile(1, 1).map, 51);
  EXPECT_EQ(Chicken().xpos, 1);
}

TEST_F(ArrivalTest, ZoneDoorsStartTheDoorDelay) {
  for (int code = 81; code <= 87; ++code) {
    SetUp();
    // An old zone value with other bits set, to show that the door replaces it whole: code 84
    // leaves plain 4.
    game->mapZone = 0x208;
    Target().map = code;
    Hop();
    EXPECT_EQ(game->mapZone, code - 80);
    EXPECT_EQ(game->mapEnterLevel, kNow + 2000);
    EXPECT_EQ(Target().map, code);
  }
}

TEST_F(ArrivalTest, FireKillsUnlessACardPutsItOut) {
  Target().Floor = 6;
  Hop();
  EXPECT_EQ(game->mapDeath, 0);
  EXPECT_EQ(Chicken().model, gModelRoastchicken);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);

  SetUp();
  Target().Floor = 6;
  // The card's number equals the mapDeath value it prevents, 0 for fire. Using it sets the slot to
  // -1 and turns the burning floor 6 into 8.
  game->playedCard2 = 0;
  Hop();
  EXPECT_EQ(game->playedCard2, -1);
  EXPECT_EQ(Target().Floor, 8);
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  EXPECT_EQ(Chicken().model, gModelchicken);
}

TEST_F(ArrivalTest, WaterHoldsTheChickenAndSplashesWhenItMoved) {
  struct Case {
    int floor;
    bool drawnHere;  // the frame stored the chicken's place after the hop
    int wait;
    bool splash;
  } cases[] = {{3, false, 300, true}, {3, true, 300, false}, {10, false, 0, true},
               {10, true, 0, false},  {14, false, 0, false}, {2, false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    SetUp();
    Target().Floor = c.floor;
    Chicken().StorePos();
    // This makes the stored row equal the row hopped to, so the chicken counts as not moved since
    // it was drawn.
    if (c.drawnHere) Chicken().oldYpos = 9;
    ScriptedRandom draws;
    // Scripted just for the floors that hold the chicken, so that a draw on another floor shows up
    // in problems.
    if (c.wait) draws.ExpectRand(250, 500, c.wait);
    {
      ScopedRandomSource use(draws);
      Hop();
    }
    EXPECT_EQ(draws.problems, "");
    EXPECT_EQ(Chicken().input_wait, c.wait ? kNow + c.wait : 0);
    EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "EmitBlock"), c.splash ? 1 : 0);
  }
}

TEST_F(ArrivalTest, AHopBetweenColumnsOnlySnapsOntoTheGrid) {
  struct Case {
    // From x = 5.3 a sideways hop stops at the nearer grid column on that side, 5 or 6, instead of
    // going a full step. A hop up or down moves one row and settles x on 5.
    float dx, dy, x, y;
  } cases[] = {{-1, 0, 5, 9}, {1, 0, 6, 9}, {0, 1, 5, 10}, {0, -1, 5, 8}};
  for (const Case& c : cases) {
    SetUp();
    Chicken().xpos = 5.3f;
    Chicken().ypos = 9;
    // All nine cells around get a zone door on a burning floor, so an effect would show wherever
    // the chicken ended up.
    for (int x = 4; x <= 6; ++x)
      for (int y = 8; y <= 10; ++y) {
        Tile(x, y).map = 81;
        Tile(x, y).Floor = 6;
      }
    game->CheckNewPos(c.dx, c.dy);
    EXPECT_EQ(Chicken().xpos, c.x);
    EXPECT_EQ(Chicken().ypos, c.y);
    EXPECT_EQ(game->mapEnterLevel, 0);  // nothing on the tile takes effect
    EXPECT_EQ(game->GamePage, PAGE_PLAY);
  }
}

// ---- The tile under the chicken, every play tick ------------------------------

TEST_F(ArrivalTest, ACobwebUnderTheChickenLetsASpiderLoose) {
  struct Case {
    int chance;
    int startRow;  // object code at (3, 1)
    bool spider;
  } cases[] = {{14, 1, true}, {15, 1, false}, {14, -1, false}};
  for (const Case& c : cases) {
    SetUp();
    Tile(5, 8).map = 58;
    Tile(3, 1).map = c.startRow;
    ScriptedRandom draws;
    draws.ExpectRand(0, 100, c.chance);
    // These draws are the spider's scale, its speed, used with a minus sign, and its start column.
    // They are scripted for the hole case too, since they come before the start tile is looked at.
    if (c.chance < 15) draws.ExpectRnd(0.5f, 0.8f, 0.6f).ExpectRnd(0.04f, 0.09f, 0.05f).ExpectRand(0, 11, 3);
    {
      ScopedRandomSource use(draws);
      Tick();
    }
    EXPECT_EQ(draws.problems, "");
    EXPECT_EQ(Tile(5, 8).map, 58);
    ASSERT_EQ(Entities(), c.spider ? 1 : 0);
    if (!c.spider) continue;
    const TPlayerData& s = *game->players.Data[1];
    EXPECT_EQ(s.kind, 63);
    EXPECT_EQ(s.model, gModelSpider);
    EXPECT_EQ(s.xpos, 3);
    EXPECT_EQ(s.heightpos, 1);
    EXPECT_EQ(s.dir, 180);
    EXPECT_FLOAT_EQ(s.speed, -0.05f);
    EXPECT_FLOAT_EQ(s.scale, 0.6f);
  }
}

TEST_F(ArrivalTest, BonusesUnderTheChicken) {
  Tile(5, 8).map = 71;
  Tick();
  EXPECT_EQ(Tile(5, 8).map, 1);

  SetUp();  // a parachute still in the air is not taken
  Chicken().model = gModelchickenFall;
  Tile(5, 8).map = 70;
  // A data1 of 1 means still in the air; the 0.9 used further down is already low enough to be
  // taken.
  Tile(5, 8).data1 = 1;
  Tick();
  EXPECT_EQ(Tile(5, 8).map, 70);
  EXPECT_EQ(Chicken().model, gModelchicken);
  EXPECT_EQ(Chicken().transition, 0);

  // endlessModel has five places, so progress 0 and 4 write the first and the last, while 5 has no
  // place left: the list stays as it was, but the progress still goes up to 6.
  for (int progress : {0, 4, 5}) {
    SCOPED_TRACE(progress);
    SetUp();
    game->mapProgress = progress;
    game->mapmazeratio = 15;
    game->MapTime = 0.2f;
    game->endlessModel = {1, 2, 3, 4, 5};
    Tile(5, 8).map = 70;
    Tile(5, 8).data1 = 0.9f;
    // A bonus carries its food's model index in scale, and that number is what goes into
    // endlessModel.
    Tile(5, 8).scale = 77.0f;
    Tick();
    EXPECT_EQ(Tile(5, 8).map, 1);
    EXPECT_FLOAT_EQ(game->MapTime, 0.4f);  // no cap
    EXPECT_EQ(game->mapProgress, progress + 1);
    std::array<int, 5> models = {1, 2, 3, 4, 5};
    if (progress < 5) models[size_t(progress)] = 77;
    EXPECT_EQ(game->endlessModel, models);
    EXPECT_EQ(game->mapmazeratio, -5);
    EXPECT_EQ(Chicken().transition, -(kNow + 1200));
  }
}

TEST_F(ArrivalTest, AChuteDropsTheChicken) {
  Tile(5, 8).map = 21;
  Tick();
  EXPECT_EQ(game->mapDeath, 10);
  EXPECT_EQ(Chicken().model, gModelchickenFall);
  EXPECT_EQ(Chicken().splat, 2);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
}

TEST_F(ArrivalTest, AHoleTakesTheChickenAfter150Ms) {
  Tile(5, 8).map = -1;
  Tick();
  EXPECT_EQ(Chicken().time, kNow + 150);
  EXPECT_EQ(Chicken().model, gModelchickenFall);
  EXPECT_EQ(Chicken().splat, 2);
  // The deadline itself still spares the chicken; it falls once the clock is past it, at 151 ms.
  clock.Advance(150);
  Tick();
  EXPECT_EQ(Chicken().splat, 1);  // still within the 150 ms
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  clock.Advance(1);
  Tick();
  EXPECT_EQ(game->mapDeath, 3);
  EXPECT_EQ(Chicken().splat, 2);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
}

TEST_F(ArrivalTest, AnOldHoleDeadlineTakesTheChickenAtTheNextHole) {
  Tile(5, 8).map = -1;
  // A time other than 0 counts as a running deadline, so no new 150 ms are granted.
  Chicken().time = kNow - 5000;  // left over from a hole it hopped off
  Tick();
  EXPECT_EQ(game->mapDeath, 3);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
}

TEST_F(ArrivalTest, BloatedAndGiantChickensOnHoles) {
  Tile(5, 8).map = -1;
  // A bloated chicken gets no 150 ms: the first tick on the hole is its last.
  Chicken().isBig = kNow + 1;
  Tick();
  EXPECT_EQ(game->mapDeath, 11);
  EXPECT_EQ(Chicken().model, gModelchickenFall);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);

  SetUp();
  Tile(5, 8).map = -1;
  // While the growth lasts the hole is ignored, so no deadline is set and time stays 0.
  Chicken().transition = kNow + 5000;
  Tick();
  Tick();
  EXPECT_EQ(Chicken().time, 0);
  EXPECT_EQ(Chicken().model, gModelchicken);
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
}

TEST_F(ArrivalTest, ASavingCardFillsTheHoleForGood) {
  struct Case {
    bool bloated;
    int floor;
    float fall;
    int floorAfter;
  } cases[] = {{false, 1, 0, 1}, {true, 1, 0, 1}, {false, 7, -4.5f, 4}, {true, 7, -6, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    SetUp();
    TMapData& hole = Tile(5, 8);
    hole.map = -1;
    hole.Floor = c.floor;
    hole.fall = c.fall;
    // As with fire, the card number matches the death it prevents: 3 for an ordinary hole, 11 for
    // a bloated chicken on one.
    game->playedCard1 = c.bloated ? 11 : 3;
    if (c.bloated) Chicken().isBig = kNow + 1;
    else Chicken().time = kNow - 1;
    Tick();
    EXPECT_EQ(game->playedCard1, -1);
    EXPECT_EQ(game->GamePage, PAGE_PLAY);
    EXPECT_EQ(hole.map, 1);
    EXPECT_EQ(hole.Floor, c.floorAfter);
    EXPECT_EQ(hole.fall, 0);  // a fallen block rests again
    EXPECT_EQ(Chicken().time, 0);
    EXPECT_EQ(Chicken().splat, 1);
  }
}

TEST_F(ArrivalTest, AnyOtherTileGivesAFallingChickenItsLookBack) {
  Chicken().model = gModelchickenFall;
  Tile(5, 8).map = 3;
  Tick();
  EXPECT_EQ(Chicken().model, gModelchicken);
}

}  // namespace
