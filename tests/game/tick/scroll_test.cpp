// The scroll: its cadence within the tick, the row shift, the traffic that
// lane rows send, and the bonus drop.
#include <cstring>

#include "tests/game/tick/tick_fixture.h"

namespace {

// Each tick adds 0.03, so 33 ticks reach about 0.99, and the 34th passes 1 and shifts the map. As
// mapPos restarts at 0, every round takes 34 ticks again; a carried rest would make the next round
// shorter.
TEST_F(TickTest, At003TheMapShiftsOnEvery34thTick) {
  PlayField();
  game->GamePage = PAGE_CARDS;  // scrolls, with no play rules in the way
  game->mapSpeed = 0.03f;
  for (int shift = 1; shift <= 3; ++shift) {
    for (int i = 1; i <= 33; ++i) Tick();
    EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "MapShift"), shift - 1);
    EXPECT_LT(game->mapPos, 1.0f);
    Tick();
    EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "MapShift"), shift);
    EXPECT_EQ(game->mapPos, 0.0f);  // not 0.02: the rest is dropped
    EXPECT_EQ(Chicken().ypos, 8 - shift);
  }
}

// At 0.5 a tick, the first tick only gets halfway and the second reaches 1 and shifts. Were the
// entities updated before the shift, the new saw would miss its lowering and stand at 6, not 5.
TEST_F(TickTest, TheShiftComesBeforeTheEntityUpdateWhichLowersEveryone) {
  PlayField();
  game->mapSpeed = 0.5f;
  const int panda = game->players.Add(15, gModelPanda, 2, 12, 0, 0, 0, 1);
  Tile(0, 6).map = 34;  // a saw lane arriving on row 5
  Tile(0, 6).data1 = 0.1f;
  RecordingRandom draws(5);
  // Only the first draw is scripted, and it goes to the saw lane; the new top row draws from the
  // generator seeded with 5.
  draws.ExpectRand(0, 100, 0);  // the saw's chance
  {
    ScopedRandomSource use(draws);
    Tick();
    EXPECT_EQ(game->players.Data[size_t(panda)]->ypos, 12);
    Tick();
  }
  EXPECT_EQ(draws.problems, "");
  const std::vector<std::string> order = {"MonsterUpdate", "RedrawGL", "MapShift", "MonsterUpdate", "RedrawGL"};
  EXPECT_EQ(game->calls, order);
  EXPECT_EQ(game->players.Data[size_t(panda)]->ypos, 11);
  EXPECT_EQ(Chicken().ypos, 7);
  const TPlayerData* saw = nullptr;
  for (int i = 0; i < TPlayers::kSlots; ++i)
    if (const TPlayerData* p = game->players.Used(i); p && p->model == gModelSaw && p->ypos < 20) saw = p;
  ASSERT_NE(saw, nullptr);
  EXPECT_EQ(saw->ypos, 5);  // entered at 6, lowered by the same tick's update
  // A saw runs at twice its lane's speed, 2 * 0.1 = 0.2, and has moved once from its entry at 14.
  EXPECT_FLOAT_EQ(saw->xpos, 14 - 0.2f);
}

// The start values make any activity show: 0.9 + 0.5 would shift the map, a time bar five seconds
// behind would step, the car would drive and the release would hop. While mapEnterLevel lies ahead
// of the clock, none of this may happen.
TEST_F(TickTest, NothingScrollsOrMovesBehindAZoneDoor) {
  PlayField();
  game->mapSpeed = 0.5f;
  game->mapPos = 0.9f;
  game->mapEnterLevel = kNow + 2000;
  game->MapTime = 0.2f;
  game->MapNextTime = kNow - 5000;
  const int car = game->players.Add(10, gModelCar, 8, 12, 0, 0, 0.1f, 1);
  Release("U");
  EXPECT_FLOAT_EQ(game->mapPos, 0.9f);
  EXPECT_EQ(game->players.Data[size_t(car)]->xpos, 8);
  EXPECT_EQ(Chicken().ypos, 8);
  EXPECT_FLOAT_EQ(game->MapTime, 0.2f);
  EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "MonsterUpdate"), 0);

  // The shift itself refuses while the delay runs.
  Tile(3, 5).data1 = 42;
  // If the rows moved down, this 30 would land on row 6 and the 42 on row 4, so a shift that
  // copies before it tests the delay is caught.
  Tile(0, 7).map = 30;
  game->particleRowShift = 0;
  game->MapShift();
  EXPECT_EQ(game->particleRowShift, 0);  // no row shift, no particle shift
  EXPECT_EQ(Tile(3, 5).data1, 42);
  EXPECT_EQ(Entities(), 1);
  EXPECT_EQ(Tile(0, 6).map, 1);  // nothing moved down
}

TEST_F(TickTest, AShiftCopiesEveryRowDownFieldForField) {
  PlayField();
  // Builds each cell's values from its column and row, so a copy from the wrong place shows:
  // column 3 of row 2 gets v = 203. Floor stays within 2 to 6 and map is -1 or at least 1100, so
  // no row here sends a spark or a mover.
  auto fill = [](TMapData& t, int c, int r) {
    const float v = float(c + 100 * r);
    t.Floor = 2 + (c + r) % 5;
    t.map = (c * 7 + r) % 3 == 0 ? -1 : 1100 + r;
    t.scale = v + 0.1f, t.height = v + 0.2f, t.fall = -v, t.red = v + 0.3f, t.green = v + 0.4f;
    t.blue = v + 0.5f, t.floorred = v + 0.6f, t.floorgreen = v + 0.7f, t.floorblue = v + 0.8f, t.data1 = 0;
  };
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) fill(Tile(c, r), c, r);
  game->mapZone = 1 | 0x200;  // a meadow row touches no other row
  // The rows are copied within the same storage, so the address of the first cell must be the same
  // after the shift.
  const TMapData* cell = game->Cell(0, 0);
  game->particleRowShift = 0;
  game->MapShift();
  EXPECT_EQ(game->Cell(0, 0), cell);
  EXPECT_EQ(game->particleRowShift, 1);  // the particle pass moves pool 2 once for it
  // The top row is left out because the shift generates it anew; row r must now hold what fill
  // gave row r + 1.
  for (int r = 0; r < kMapRows - 1; ++r)
    for (int c = 0; c < kMapColumns; ++c) {
      TMapData want;
      fill(want, c, r + 1);
      const TMapData& got = Tile(c, r);
      // Comparing the bytes takes in the whole struct, so a field added to TMapData is covered
      // without another check here.
      ASSERT_EQ(std::memcmp(&got, &want, sizeof want), 0) << c << ", " << r;
    }
}

// The old top row moves down to row 22, so a 1107 still on row 23 would be a cell that the
// generator never set. The call list also shows that the shift by itself neither updates the
// entities nor redraws.
TEST_F(TickTest, AShiftGeneratesTheNewTopRow) {
  PlayField();
  for (int c = 0; c < kMapColumns; ++c) Tile(c, 23).map = 1107;  // a code no row lays
  game->mapZone = 1 | 0x200;
  SeedRnd(7);
  game->MapShift();
  EXPECT_EQ(game->calls, std::vector<std::string>{"MapShift"});
  int walkable = 0;
  for (int c = 0; c < kMapColumns; ++c) {
    EXPECT_NE(Tile(c, 23).map, 1107) << c;
    walkable += Tile(c, 23).map != -1;
  }
  EXPECT_GT(walkable, 0);
}

// Traffic for a lane row arriving on row 4: entering at row 5.
struct Traffic {
  const char* name;
  int floor, code;
  float speed;
  std::vector<int> rands;  // Rand results in order; -1 ends a refused or missed chance
  // The red, green and blue tints of a vehicle, in draw order; empty for movers that are not
  // tinted.
  std::vector<float> rnds;
  int kind;
  // The table is built before the fixture assigns the model indices, so it keeps the address and
  // reads the index in the test. Null means that no mover may be sent.
  int* model;
  // A positive speed enters at 14 with dir 0; zero or a negative one enters at -3 with dir 180.
  float x;
  int dir;
  float moverSpeed, scale;
};

// Named by its name alone: its bytes hold a pointer, different every run.
void PrintTo(const Traffic& t, std::ostream* os) { *os << t.name; }

class TrafficTest : public TickTest, public testing::WithParamInterface<Traffic> {};

TEST_P(TrafficTest, SendsItsMover) {
  const Traffic& t = GetParam();
  PlayField();
  TMapData& lane = Tile(0, 4);
  lane.Floor = t.floor;
  lane.map = t.code;
  lane.data1 = t.speed;
  ScriptedRandom draws;
  // The draws of each rule, in order: the bounds follow from the rule.
  size_t i = 0, j = 0;
  // Takes the next value from the table and scripts it with the bounds the rule must ask for, so
  // both the order and the range of the draws are checked.
  auto nextRand = [&](int a, int b) { draws.ExpectRand(a, b, t.rands[i++]); };
  // The floor's spark is drawn before the lane code's own mover, so a row with both uses its first
  // value here.
  if (t.floor == 11) nextRand(0, 100);
  if (t.code == 32) {
    nextRand(0, 100);
    if (t.rands[0] < 35) {
      nextRand(0, 100);
      // All three draws are made whatever they give, and a later one below 20 overrides an earlier
      // one: 19, 50, 50 is cargo, 0, 19, 50 is the thing and 0, 0, 0 is gold. With none below 20
      // the cart is manned.
      if (t.rands[1] < 20) nextRand(0, 100), nextRand(0, 100), nextRand(0, 100);
    }
  } else if (t.code == 34) {
    nextRand(0, 100);
  } else if (t.code == 30 || t.code == 31 || t.code == 33 || t.code == 35) {
    nextRand(0, 100);
    // The value just consumed is the chance; only when it is below 25 does a second draw pick the
    // mover, from 0 to 5 for code 35 and from 1 to 13 for the others.
    if (t.rands[i - 1] < 25) nextRand(t.code == 35 ? 0 : 1, t.code == 35 ? 5 : 13);
  }
  for (; j < t.rnds.size(); ++j) draws.ExpectRnd(0.5f, 1.0f, t.rnds[j]);
  if (!t.rnds.empty()) nextRand(1, 3);
  {
    ScopedRandomSource use(draws);
    game->SendTraffic(4);
  }
  EXPECT_EQ(draws.problems, "");
  EXPECT_TRUE(draws.Exhausted());
  if (!t.model) {
    EXPECT_EQ(Entities(), 0);
    return;
  }
  ASSERT_EQ(Entities(), 1);
  // On the cleared field the first mover sent takes slot 1.
  const TPlayerData& m = *game->players.Data[1];
  EXPECT_EQ(m.kind, t.kind);
  EXPECT_EQ(m.model, *t.model);
  EXPECT_EQ(m.xpos, t.x);
  EXPECT_EQ(m.ypos, 5);
  EXPECT_EQ(m.heightpos, 0);
  EXPECT_EQ(m.dir, t.dir);
  EXPECT_FLOAT_EQ(m.speed, t.moverSpeed);
  EXPECT_FLOAT_EQ(m.scale, t.scale);
  if (t.rnds.empty()) {
    EXPECT_EQ(m.red + m.green + m.blue, 3.0f);
  } else {
    // The last draw picks one channel to be raised to full: the car's tints 0.5, 0.7, 0.9 with a
    // last draw of 2 give 0.5, 1.0, 0.9.
    const int full = t.rands.back();
    EXPECT_EQ(m.red, full == 1 ? 1.0f : t.rnds[0]);
    EXPECT_EQ(m.green, full == 2 ? 1.0f : t.rnds[1]);
    EXPECT_EQ(m.blue, full == 3 ? 1.0f : t.rnds[2]);
  }
}

// The chances are tested on both sides of their limits: 34 sends and 35 does not for sparks and
// carts, 24 and 25 for the rest. car13 covers a speed of exactly zero.
INSTANTIATE_TEST_SUITE_P(
    Rules, TrafficTest,
    testing::Values(
        Traffic{"spark", 11, 1, 0.05f, {34}, {}, 11, &gModelSpark, 14, 0, 0.05f, 1.3f},
        Traffic{"no_spark", 11, 1, 0.05f, {35}, {}, 0, nullptr, 0, 0, 0, 0},
        Traffic{"cart", 1, 32, -0.04f, {34, 20}, {}, 11, &gModelMineCart, -3, 180, -0.04f, 0.8f},
        Traffic{"manned", 1, 32, 0.04f, {0, 19, 20, 20, 20}, {}, 11, &gModelMineCartMan, 14, 0, 0.04f, 0.8f},
        Traffic{"cargo", 1, 32, 0.04f, {0, 0, 19, 50, 50}, {}, 11, &gModelMineCargo, 14, 0, 0.04f, 0.8f},
        Traffic{"thing", 1, 32, 0.04f, {0, 0, 0, 19, 50}, {}, 11, &gModelMineCartThing, 14, 0, 0.04f, 0.8f},
        Traffic{"gold", 1, 32, 0.04f, {0, 0, 0, 0, 0}, {}, 11, &gModelMineCartGold, 14, 0, 0.04f, 0.8f},
        Traffic{"no_cart", 1, 32, 0.04f, {35}, {}, 0, nullptr, 0, 0, 0, 0},
        Traffic{"saw", 1, 34, 0.05f, {24}, {}, 11, &gModelSaw, 14, 0, 0.1f, 1.0f},
        Traffic{"no_saw", 1, 34, 0.05f, {25}, {}, 0, nullptr, 0, 0, 0, 0},
        Traffic{"car", 1, 30, 0.06f, {0, 1, 2}, {0.5f, 0.7f, 0.9f}, 10, &gModelCar, 14, 0, 0.06f, 0.8f},
        Traffic{"car2", 1, 31, -0.06f, {0, 2, 1}, {0.6f, 0.7f, 0.8f}, 10, &gModelCar2, -3, 180, -0.06f, 0.95f},
        Traffic{"car3", 1, 30, 0.06f, {0, 3, 3}, {0.6f, 0.7f, 0.8f}, 10, &gModelCar3, 14, 0, 0.06f, 0.95f},
        Traffic{"car4", 1, 30, 0.06f, {0, 4, 1}, {0.6f, 0.7f, 0.8f}, 10, &gModelCar4, 14, 0, 0.06f, 0.95f},
        Traffic{"car6", 1, 30, 0.06f, {0, 5, 1}, {0.6f, 0.7f, 0.8f}, 10, &gModelCar6, 14, 0, 0.06f, 0.8f},
        Traffic{"car5", 1, 33, 0.06f, {0, 6, 1}, {0.6f, 0.7f, 0.8f}, 11, &gModelCar5, 14, 0, 0.06f, 0.6f},
        Traffic{"car7", 1, 30, 0.06f, {0, 7, 1}, {0.6f, 0.7f, 0.8f}, 11, &gModelCar7, 14, 0, 0.06f, 0.85f},
        Traffic{"car8", 1, 30, 0.06f, {0, 8, 1}, {0.6f, 0.7f, 0.8f}, 11, &gModelCar8, 14, 0, 0.06f, 0.4f},
        Traffic{"car9", 1, 30, 0.06f, {0, 9, 1}, {0.6f, 0.7f, 0.8f}, 10, &gModelCar9, 14, 0, 0.06f, 1.0f},
        Traffic{"car10", 1, 30, 0.06f, {0, 10, 1}, {0.6f, 0.7f, 0.8f}, 10, &gModelCar10, 14, 0, 0.06f, 1.0f},
        Traffic{"car11", 1, 30, 0.06f, {0, 11, 1}, {0.6f, 0.7f, 0.8f}, 12, &gModelCar11, 14, 0, 0.06f, 0.8f},
        Traffic{"car12", 1, 30, 0.06f, {0, 12, 1}, {0.6f, 0.7f, 0.8f}, 12, &gModelCar12, 14, 0, 0.06f, 1.0f},
        Traffic{"car13", 1, 30, 0.0f, {24, 13, 1}, {0.6f, 0.7f, 0.8f}, 11, &gModelCar13, -3, 180, 0.0f, 0.8f},
        Traffic{"no_car", 1, 33, 0.06f, {25}, {}, 0, nullptr, 0, 0, 0, 0},
        Traffic{"wagon0", 1, 35, 0.06f, {0, 0}, {}, 11, &gModelCar5, 14, 0, 0.06f, 0.6f},
        Traffic{"wagon1", 1, 35, 0.06f, {0, 1}, {}, 11, &gModelMineCargo, 14, 0, 0.06f, 0.85f},
        Traffic{"wagon2", 1, 35, 0.06f, {0, 2}, {}, 11, &gModelCart1, 14, 0, 0.06f, 1.0f},
        Traffic{"wagon3", 1, 35, 0.06f, {0, 3}, {}, 11, &gModelCart2, 14, 0, 0.06f, 1.0f},
        Traffic{"wagon4", 1, 35, 0.06f, {0, 4}, {}, 11, &gModelCart2, 14, 0, 0.06f, 1.0f},
        Traffic{"wagon5", 1, 35, -0.06f, {24, 5}, {}, 11, &gModelCart1, -3, 180, -0.06f, 1.0f},
        // A spark takes the entry point; the mover drawn after it is refused.
        Traffic{"spark_first", 11, 34, 0.05f, {0, 0}, {}, 11, &gModelSpark, 14, 0, 0.05f, 1.3f},
        Traffic{"other_code", 1, 36, 0.05f, {}, {}, 0, nullptr, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<Traffic>& info) { return std::string(info.param.name); });

// A mover is refused while another on its row is less than 2 away from the entry point. For 14
// that means between 12 and 16, for -3 between -5 and -1, and the limits themselves are free.
TEST_F(TickTest, AMoverIsRefusedNearItsEntryPoint) {
  struct Case {
    float speed, other;
    bool sent;
  } cases[] = {{0.05f, 12.01f, false}, {0.05f, 15.99f, false}, {0.05f, 12.0f, true},  {0.05f, 16.0f, true},
               {-0.05f, -1.01f, false}, {-0.05f, -4.99f, false}, {-0.05f, -1.0f, true}, {-0.05f, -5.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    PlayField();
    game->players.Add(11, gModelSaw, c.other, 5, 0, 0, 0, 1);
    Tile(0, 4).map = 34;
    Tile(0, 4).data1 = c.speed;
    ScriptedRandom draws;
    draws.ExpectRand(0, 100, 0);
    {
      ScopedRandomSource use(draws);
      game->SendTraffic(4);
    }
    EXPECT_EQ(Entities(), c.sent ? 2 : 1);
  }
  // A refused vehicle draws no tints.
  PlayField();
  game->players.Add(11, gModelSaw, 13, 5, 0, 0, 0, 1);
  Tile(0, 4).map = 30;
  Tile(0, 4).data1 = 0.05f;
  ScriptedRandom draws;
  // The chance and the kind are still drawn, so the entry point is tested after them and before
  // the tints.
  draws.ExpectRand(0, 100, 0).ExpectRand(1, 13, 1);
  {
    ScopedRandomSource use(draws);
    game->SendTraffic(4);
  }
  EXPECT_EQ(draws.problems, "");
  EXPECT_TRUE(draws.Exhausted());
}

// ---- The bonus drop -------------------------------------------------------------

class BlipTest : public TickTest {
 protected:
  // Fills row 22 with holes but for column 7, so the scripted column draws decide whether a drop
  // finds a place. The 0.25 shows later whether a drop wrote data1. Tests may call this again to
  // start over.
  void SetUp() override {
    PlayField();
    for (int c = 0; c < kMapColumns; ++c) Tile(c, 22).map = -1;
    Tile(7, 22).map = 1130;  // the only cell that takes a drop
    Tile(7, 22).data1 = 0.25f;
    game->mapBlips = 12;
  }
  // Runs CheckBlips against the draws; returns the problems.
  std::string Drop(ScriptedRandom& draws, int threshold = 12) {
    // An empty result means that the draws matched the script and none was left unused.
    ScopedRandomSource use(draws);
    game->CheckBlips(threshold, gModelBurger);
    return draws.problems + (draws.Exhausted() ? "" : "draws left over");
  }
};

TEST_F(BlipTest, BelowTheThresholdNothingIsDrawn) {
  ScriptedRandom draws;
  EXPECT_EQ(Drop(draws, 13), "");
  EXPECT_EQ(game->mapBlips, 12);
}

// Rand(0, 100) has 101 results, and 0 to 12 are hits. A miss leaves mapBlips at 12, so the next
// check can try again, while a drop sets it back to 0.
TEST_F(BlipTest, ADropIs13In101) {
  ScriptedRandom miss;
  miss.ExpectRand(0, 100, 13);
  EXPECT_EQ(Drop(miss), "");
  EXPECT_EQ(game->mapBlips, 12);
  ScriptedRandom hit;
  hit.ExpectRand(0, 100, 12).ExpectRand(2, 9, 7);
  EXPECT_EQ(Drop(hit), "");
  EXPECT_EQ(game->mapBlips, 0);
  EXPECT_EQ(Tile(7, 22).map, 70);
  EXPECT_EQ(Tile(7, 22).data1, 6);
  EXPECT_EQ(Tile(7, 22).scale, float(gModelBurger));
}

// The search goes on for up to 17 draws, but a cell found after the tenth is not used: 9 holes
// first means a find on draw 10 and a drop, 10 holes a find on draw 11 and none. A failed search
// leaves mapBlips as it was.
TEST_F(BlipTest, OnlyACellFoundInTheFirstTenDrawsCounts) {
  struct Case {
    int holesFirst;  // draws on holes before column 7
    bool dropped;
    int draws;
  } cases[] = {{9, true, 10}, {10, false, 11}, {15, false, 16}, {16, false, 17}, {40, false, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holesFirst);
    SetUp();
    ScriptedRandom draws;
    draws.ExpectRand(0, 100, 0);
    // 2 + i % 5 runs through columns 2 to 6, which are all holes, and never hits 7 early.
    for (int i = 0; i < c.draws; ++i) draws.ExpectRand(2, 9, i < c.holesFirst ? 2 + i % 5 : 7);
    EXPECT_EQ(Drop(draws), "");
    EXPECT_EQ(Tile(7, 22).map, c.dropped ? 70 : 1130);
    EXPECT_EQ(game->mapBlips, c.dropped ? 0 : 12);
  }
}

// The star has its own code, 71, and leaves data1 alone, where the burger wrote 6.
TEST_F(BlipTest, AfterFourBonusesADropIsAStar) {
  game->mapProgress = 4;
  ScriptedRandom draws;
  draws.ExpectRand(0, 100, 0).ExpectRand(2, 9, 7);
  EXPECT_EQ(Drop(draws), "");
  EXPECT_EQ(Tile(7, 22).map, 71);
  EXPECT_EQ(Tile(7, 22).scale, float(gModelStar));
  EXPECT_EQ(Tile(7, 22).data1, 0.25f);
}

}  // namespace
