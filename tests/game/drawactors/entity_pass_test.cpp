/*
 * Runs DrawEntityPass over entities spawned one case at a time and checks the models it records:
 * which are drawn, where, and in what tint. An entity's own model comes first; where there is a
 * flat copy it comes last, just below the ground height. Cases clear the record and call
 * RemoveMonsters before spawning, because the pass draws whatever the table holds. The clock
 * stands at kNow, so waits, power time and pulses are set relative to it and give fixed values.
 */
#include <gtest/gtest.h>

#include "Pecklon/Pecklon_data.h"
#include "tests/game/drawactors/drawactors_fixture.h"

namespace {

using EntityPassTest = DrawTest;

// What the pass draws for one entity of each kind: the models in order, and
// per draw its y, y-scale and alpha (the flat copy: y-scale 0, alpha 0.3).
TEST_F(EntityPassTest, EveryKindToItsDrawing) {
  // A number of its own, so that the entity's model can be told from the wheel base and the egg.
  const int own = 500;
  const float g = RowHeight(7) + 0.05f;  // the row's ground at column 0
  struct Draw {
    int model;
    float y, yScale, a;
  };
  // Height counts differently by kind: 15 adds it to the ground, 16 ignores it, and 61 uses it
  // alone, with its copy at 0.0002. Kinds 61 and 63 keep y-scale 1 in the copy, 20, 36 and 60 have
  // no copy, and 60 draws the egg model whatever its own is.
  struct Case {
    int kind;
    float x, y, height;
    std::vector<Draw> draws;
  } cases[] = {
      {10, 4.5f, 7, 0, {{own, g, 1, 1}, {gModelCarBase, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {11, 4.5f, 7, 0, {{own, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {12, 4.5f, 7, 0, {{own, g, 1, 1}, {gModelCarBase, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {15, 4.5f, 7, 1.3f, {{own, g + 1.3f, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {16, 4.5f, 7, 1.3f, {{own, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {17, 4.5f, 7, 0, {{own, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {18, 4.5f, 7, 0, {{own, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {50, 4.5f, 7, 0, {{own, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {20, 4.5f, 7, -0.6f, {{own, g - 0.6f, 1, 1}}},
      {60, 4.5f, -7, 0, {{gModelEgg, 1, 1, 1}}},
      {61, 4.5f, 7, 2, {{own, 2, 1, 1}, {own, 0.0002f, 1, 0.3f}}},
      {63, 4, 7, 0, {{own, g, 1, 1}, {own, g - 0.0002f, 1, 0.3f}}},
      {36, 4.5f, 7, 0, {{own, RowHeight(7) + 0.05f, 1, 1}}},
      {30, 4.5f, 7, 0, {{own, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {33, 4.5f, 7, 0, {{own, g, 1, 1}, {own, g - 0.0002f, 0, 0.3f}}},
      {0, 4.5f, 7, 0, {}},
      {1, 4.5f, 7, 0, {}},
      {64, 4.5f, 7, 0, {}},
  };
  ScriptedRandom random;
  ScopedRandomSource use(random);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    rec->calls.clear();
    game->RemoveMonsters();
    TPlayerData& e = Spawn(c.kind, own, c.x, c.y);
    e.heightpos = c.height;
    // Kind 63 takes two rolls in each pass, so they are queued before it runs; the check for
    // exhaustion after the loop needs both to have been taken.
    if (c.kind == 63) random.ExpectRand(-7, 7, 0).ExpectRand(-7, 7, 0);
    game->DrawEntityPass(0);
    std::vector<TDrawCall> models = Models();
    ASSERT_EQ(c.draws.size(), models.size());
    for (size_t i = 0; i < models.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(c.draws[i].model, models[i].n);
      EXPECT_FLOAT_EQ(c.draws[i].y, models[i].f[1]);
      EXPECT_FLOAT_EQ(c.draws[i].yScale, models[i].f[7]);
      EXPECT_FLOAT_EQ(c.draws[i].a, models[i].f[11]);
    }
  }
  EXPECT_TRUE(random.Exhausted());
  EXPECT_EQ("", random.problems);
}

// The rows sit on both sides of each limit. Model 0 draws and -1 does not; a wait must lie before
// the clock, so kNow hides the entity and kNow - 1 shows it; row 21.99 draws and 22 does not. A
// door delay is added to the heading, 180 + 1500 = 1680, but 0.9 adds nothing.
TEST_F(EntityPassTest, VisibilityTestAndHeading) {
  struct Case {
    int model, inputWait;
    float y;
    float doorDelay;
    int drawn;  // model draws; -1 none
    float heading;
  } cases[] = {
      {7, 0, 5, 0, 2, 180},    {0, 0, 5, 0, 2, 180},        {-1, 0, 5, 0, 0, 0},
      {7, kNow, 5, 0, 0, 0},   {7, kNow - 1, 5, 0, 2, 180}, {7, 0, 21.99f, 0, 2, 180},
      {7, 0, 22, 0, 0, 0},     {7, 0, 5, 1500, 2, 1680},    {7, 0, 5, 0.9f, 2, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    rec->calls.clear();
    game->RemoveMonsters();
    TPlayerData& e = Spawn(11, c.model, 4, c.y, 180);
    e.input_wait = c.inputWait;
    game->DrawEntityPass(c.doorDelay);
    ASSERT_EQ(size_t(c.drawn), Models().size());
    if (c.drawn) {
      EXPECT_FLOAT_EQ(c.heading, Models()[0].f[4]);
    }
  }
  // The chicken's slot is never drawn by this pass.
  rec->calls.clear();
  game->RemoveMonsters();
  Chicken().kind = 11;
  game->DrawEntityPass(0);
  EXPECT_EQ(0u, rec->calls.size());
}

// Alpha falls by a third for each column beyond 0 or 11: at 12.5 it is 1 - 1.5 / 3 = 0.5. It is
// not clamped, so 15.5 gives -0.5. The flat copy is black, a little larger, and takes 0.3 of the
// same fade.
TEST_F(EntityPassTest, LaneMoversFadeAtTheEdgesAndOnlyKindTenIsTinted) {
  for (auto [x, fade] : std::vector<std::pair<float, float>>{
           {-3, 0}, {-1.5f, 0.5f}, {0, 1}, {11, 1}, {12.5f, 0.5f}, {14, 0}, {15.5f, -0.5f}}) {
    SCOPED_TRACE(x);
    rec->calls.clear();
    game->RemoveMonsters();
    TPlayerData& e = Spawn(10, 9, x, 3);
    e.red = 0.7f, e.green = 1, e.blue = 0.6f;
    game->DrawEntityPass(0);
    auto m = Models();
    ASSERT_EQ(3u, m.size());
    EXPECT_FLOAT_EQ(fade, m[0].f[11]);
    EXPECT_FLOAT_EQ(x - 0.5f, m[0].f[0]);
    EXPECT_FLOAT_EQ(-3, m[0].f[2]);
    EXPECT_FLOAT_EQ(0.7f, m[0].f[8]);
    EXPECT_FLOAT_EQ(0.6f, m[0].f[10]);
    EXPECT_FLOAT_EQ(1, m[1].f[8]);                 // the wheel base
    EXPECT_FLOAT_EQ(fade * 0.3f, m[2].f[11]);      // the flat copy
    EXPECT_FLOAT_EQ(0, m[2].f[8]);
    EXPECT_FLOAT_EQ(1.1f, m[2].f[6]);
  }
  rec->calls.clear();
  game->RemoveMonsters();
  TPlayerData& e = Spawn(12, 9, 4, 3);
  e.red = 0.7f;
  game->DrawEntityPass(0);
  EXPECT_FLOAT_EQ(1, Models()[0].f[8]);
}

// The egg climbs 0.05 a frame, so twenty steps after the first draw take it from 1 to 2. Its ypos
// is used as z directly, where other kinds negate the row.
TEST_F(EntityPassTest, EggRisesFromItsRowAndTheSpiderHangsOnAWhiteThread) {
  TPlayerData& egg = Spawn(60, 1, 4, -7);
  for (int frame = 0; frame < 21; ++frame) game->DrawEntityPass(0);
  auto m = Models();
  ASSERT_EQ(21u, m.size());
  EXPECT_FLOAT_EQ(1, m[0].f[1]);
  EXPECT_NEAR(2, m[20].f[1], 1e-5);
  EXPECT_FLOAT_EQ(-7, m[0].f[2]);
  EXPECT_FLOAT_EQ(0.6f, m[0].f[6]);
  // 100000 / 50 is 2000, which leaves a heading of 200.
  EXPECT_FLOAT_EQ(float((kNow / 50) % 360), m[0].f[4]);
  egg.model = -1;

  game->RemoveMonsters();
  rec->calls.clear();
  TPlayerData& spider = Spawn(62, 8, 3, 9);
  spider.heightpos = 2;
  game->DrawEntityPass(0);
  ASSERT_EQ(4u, rec->calls.size());
  EXPECT_EQ("color", rec->calls[0].op);
  EXPECT_EQ((std::vector<float>{1, 1, 1, 0.7f}), rec->calls[0].f);
  EXPECT_EQ("line", rec->calls[1].op);
  // The thread starts 0.3 above the spider's height of 2 and ends at 12. Its colour has to be set
  // by the call just before it.
  EXPECT_EQ((std::vector<float>{3, 2.3f, -9, 3, 12, -9}), rec->calls[1].f);
  EXPECT_FLOAT_EQ(0.25f, rec->calls[2].f[9]);  // an orange spider
}

// The tint needs both willKill and power time left; a deadline equal to the clock counts as over.
// Kind 32 flashes from 2000 ms down, while kind 30 keeps its steady blue to the last millisecond.
// Kinds 32 and 41 are drawn half a row nearer to zero, at -5.5 for row 6.
TEST_F(EntityPassTest, PowerTimeTintsAndTheGhostsPulse) {
  struct Tint {
    float r, g, b, a;
  };
  struct Case {
    int kind, willKill, left;  // ms of power time left
    Tint tint;
    float z;
  } cases[] = {
      {30, 1, 0, {1, 1, 1, 1}, -6},
      {30, 1, 8000, {0, 0.5f, 1, 0.75f}, -6},
      {30, 1, 1, {0, 0.5f, 1, 0.75f}, -6},  // side walkers never flash
      {30, 0, 8000, {1, 1, 1, 1}, -6},      // eyes
      {32, 1, 2001, {0, 0.5f, 1, 0.75f}, -5.5f},
      {32, 1, 2000, {float(Sin(kNow / 2)), 0.25f, 1, 0.75f}, -5.5f},
      {32, 1, 0, {1, 1, 1, 1}, -5.5f},
      {32, 0, 5000, {1, 1, 1, 1}, -5.5f},
      {41, 1, 5000, {1, 0.5f, 1, float(0.75 + 0.25 * Sin(kNow / 3))}, -5.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10000 + c.left);
    rec->calls.clear();
    game->RemoveMonsters();
    TPlayerData& e = Spawn(c.kind, 3, 4, 6);
    e.willKill = c.willKill;
    game->mapGhostTime = kNow + c.left;
    game->DrawEntityPass(0);
    auto m = Models();
    ASSERT_EQ(2u, m.size());
    EXPECT_FLOAT_EQ(c.tint.r, m[0].f[8]);
    EXPECT_FLOAT_EQ(c.tint.g, m[0].f[9]);
    EXPECT_FLOAT_EQ(c.tint.b, m[0].f[10]);
    EXPECT_FLOAT_EQ(c.tint.a, m[0].f[11]);
    EXPECT_FLOAT_EQ(c.z, m[0].f[2]);
    EXPECT_FLOAT_EQ(c.z, m[1].f[2]);
    // The copy keeps 0.3 even when the body is translucent, unlike a lane mover's, which fades
    // with it.
    EXPECT_FLOAT_EQ(0.3f, m[1].f[11]);
  }
}

TEST_F(EntityPassTest, NoCellIsReadOffTheMap) {
  // A grid walker at column 12 stands on column 11; one at row 0 is not
  // drawn; a beam off the map is not drawn.
  TPlayerData& walker = Spawn(35, 3, 12, 4);
  game->DrawEntityPass(0);
  ASSERT_EQ(2u, Models().size());
  // Column 11's extra 1 shows which column was read: 0.5 + 1 + 0.05 = 1.55.
  EXPECT_FLOAT_EQ(RowHeight(4) + 1 + 0.05f, Models()[0].f[1]);
  walker.ypos = 0;
  rec->calls.clear();
  game->DrawEntityPass(0);
  EXPECT_EQ(0u, Models().size());
  game->RemoveMonsters();
  for (auto [x, y] : std::vector<std::pair<float, float>>{{-0.1f, 4}, {12, 4}, {4, 0}, {4, 23}}) {
    Spawn(37, 3, x, y);
  }
  // The one beam on the map, just inside both edges: x 0 counts, and a row must be above 0. All
  // five beams are in the table for the pass below, and only this one may draw.
  Spawn(37, 3, 0, 0.01f);
  rec->calls.clear();
  game->DrawEntityPass(0);
  ASSERT_EQ(1u, Models().size());
  EXPECT_FLOAT_EQ(-0.5f, Models()[0].f[0]);
}

}  // namespace
