/*
 * Runs DrawChickenPass on the fixture's map and checks both what it draws and what it changes,
 * since the pass also settles the eye, sinks the chicken, ends giant mode and breathes fire. Each
 * case sets the chicken, its tile or the clock, runs the pass, then reads the recorded model and
 * shadow. A model's recorded floats hold the position at 0 to 2, the heading at 4, scale at 6,
 * y-scale at 7 and colour with alpha at 8 to 11.
 */
#include <gtest/gtest.h>

#include "Pecklon/Pecklon_data.h"
#include "source/models/modeldefine.h"
#include "source/models/stormdefine.h"
#include "source/particles/mglstorm3.h"
#include "tests/game/drawactors/drawactors_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using ChickenPassTest = DrawTest;

// The figures fit a step of 0.1 a frame: 11 falls to about 6.1 by frame 49 and, with float
// rounding, just under 6 at frame 50. Frames 51 to 60 must then change nothing.
TEST_F(ChickenPassTest, EyeSettlesInFiftyFramesAfterADeathAndStays) {
  Chicken().splat = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    game->DrawChickenPass(0);
    if (frame == 49) {
      EXPECT_GT(game->eyeCam, 6.0f);
    }
  }
  EXPECT_FLOAT_EQ(5.9999909f, game->eyeCam);

  // A standing chicken leaves the eye alone.
  game->eyeCam = 11;
  Chicken().splat = 1;
  game->DrawChickenPass(0);
  EXPECT_EQ(11.0f, game->eyeCam);
}

// Sink grows by 0.02 a frame, and fifty float additions reach only 0.9999996, so the fifty-first
// frame is the first to pass 1. Both outcomes clear the sink; they differ in page, splat and
// floor.
TEST_F(ChickenPassTest, SinkingWaterDrownsOnTheFiftyFirstFrameUnlessACardSaves) {
  struct Case {
    int card;
    int page, splat, floor;
  } cases[] = {
      {-1, PAGE_DEATH, 0, 10},  // no card: the chicken drowns
      {2, PAGE_PLAY, 1, 2},     // a card of the cause: the tile turns to sand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    game->GamePage = PAGE_PLAY;
    game->mapDeathAward = -1.1f;
    game->playedCard1 = c.card;
    Chicken().splat = 1;
    Chicken().sink = 0;
    Tile(5, 5).Floor = 10;
    for (int frame = 1; frame <= 50; ++frame) game->DrawChickenPass(0);
    EXPECT_FLOAT_EQ(0.9999996f, Chicken().sink);
    EXPECT_EQ(PAGE_PLAY, game->GamePage);
    rec->calls.clear();
    game->DrawChickenPass(0);
    EXPECT_EQ(c.page, game->GamePage);
    EXPECT_EQ(c.splat, Chicken().splat);
    EXPECT_EQ(c.floor, Tile(5, 5).Floor);
    EXPECT_EQ(0.0f, Chicken().sink);
    // Drawn at its deepest on that frame.
    ASSERT_EQ(1u, Models().size());
    // The picture uses the sink held before this frame's step: 0.6 - 0.2 - 0.9999996 is about
    // -0.6.
    EXPECT_FLOAT_EQ(RowHeight(5) - 0.2f - 0.9999996f, Models()[0].f[1]);
  }
}

// Mid-hop the chicken is drawn halfway between its old and new positions and 0.25 higher. Floors 3
// and 14 lower it by 0.2, so the hop onto floor 3 nets 0.05. The drawn z is minus the row.
TEST_F(ChickenPassTest, GroundWaterAndHopLift) {
  struct Case {
    float x, y, xOld, yOld;
    int floor;
    float h, drawnX, drawnZ;
  } cases[] = {
      {5, 5, 5, 5, 1, RowHeight(5), 5, -5},
      {5, 6, 5, 5, 1, RowHeight(6) + 0.25f, 5, -5.5f},        // mid-hop, new tile's height
      {6, 5, 5, 5, 3, RowHeight(5) + 0.05f, 5.5f, -5},        // hop onto water
      {5, 5, 5, 5, 14, RowHeight(5) - 0.2f, 5, -5},
      {11.5f, 5, 11.5f, 5, 1, RowHeight(5) + 1, 11.5f, -5},    // column 11's height
      {-0.5f, 5, -0.5f, 5, 1, RowHeight(5), -0.5f, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    rec->calls.clear();
    Chicken().xpos = c.x, Chicken().ypos = c.y, Chicken().xposOld = c.xOld, Chicken().yposOld = c.yOld;
    Tile(int(c.x < 0 ? 0 : c.x), int(c.y)).Floor = c.floor;
    game->DrawChickenPass(0);
    Tile(int(c.x < 0 ? 0 : c.x), int(c.y)).Floor = 1;
    ASSERT_EQ(1u, Models().size());
    EXPECT_FLOAT_EQ(c.drawnX, Models()[0].f[0]);
    EXPECT_FLOAT_EQ(c.h, Models()[0].f[1]);
    EXPECT_FLOAT_EQ(c.drawnZ, Models()[0].f[2]);
    EXPECT_FLOAT_EQ(c.x, Chicken().oldXpos);  // StorePos
  }
}

// Columns -1 and 12 are off the map, while -0.5 and 11.5 still draw in the test above. The 3 in
// oldXpos is a marker that storing the position would overwrite.
TEST_F(ChickenPassTest, OffTheMapNothingRunsButTheEyeAndSinkStay) {
  for (float x : {-1.0f, 12.0f}) {
    Chicken().xpos = Chicken().xposOld = x;
    Chicken().splat = 0;
    Chicken().sink = 0.5f;
    Chicken().oldXpos = 3;
    game->DrawChickenPass(0);
    EXPECT_EQ(0u, rec->calls.size());
    EXPECT_EQ(11.0f, game->eyeCam);
    EXPECT_EQ(0.5f, Chicken().sink);
    EXPECT_EQ(3.0f, Chicken().oldXpos);
  }
}

// A negative transition is minus the start time of a pending giant mode; a positive one is its
// end. Once the clock passes the start, the end is set 10000 ms ahead: 101220 gives 111220. The
// sizes fit a flicker of now / 20 modulo 2, so 104001 gives 0 and 104020 gives 1. With exactly
// 1000 ms left the size is still steady, and the mode is cleared one ms after its end, on a frame
// still drawn large.
TEST_F(ChickenPassTest, GiantModePhasesWithTheirSizesTintsAndFireRolls) {
  constexpr int E = kNow + 5000;
  struct Case {
    int transition, now;
    float scale, tint;
    int after;
    bool rolls;  // the fire breath's Rand(0, 100)
  } cases[] = {
      {-(kNow + 1200), kNow + 1200, 0.8f, 0.8f, -(kNow + 1200), false},  // pending, flicker 0
      {-(kNow + 1200), kNow + 1220, 1.2f, 0.8f, kNow + 11220, true},     // ends pending
      {E, E - 1000, 1.4f, 0.3f, E, true},
      {E, E - 999, 1.1f, 0.7f, E, true},  // last second, flicker 0
      {E, E - 980, 1.4f, 0.7f, E, true},  // flicker 1
      {E, E, 1.1f, 0.7f, E, true},
      {E, E + 1, 1.1f, 0.7f, 0, false},
      {0, kNow, 0.8f, 1.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    rec->calls.clear();
    clock.Set(c.now);
    Chicken().transition = c.transition;
    ScriptedRandom random;
    if (c.rolls) random.ExpectRand(0, 100, 60);  // no particle
    {
      ScopedRandomSource use(random);
      game->DrawChickenPass(0);
    }
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ("", random.problems);
    EXPECT_EQ(c.after, Chicken().transition);
    ASSERT_EQ(1u, Models().size());
    EXPECT_FLOAT_EQ(c.scale, Models()[0].f[6]);
    EXPECT_FLOAT_EQ(c.tint, Models()[0].f[8]);
    EXPECT_FLOAT_EQ(1.0f, Models()[0].f[9]);
    EXPECT_FLOAT_EQ(c.tint, Models()[0].f[10]);
    EXPECT_FLOAT_EQ(c.scale, rec->Of("shadow")[0].f[6]);
  }
}

// The factors multiply. Splat scales the height and crouching takes 0.8 of it; bloating widens by
// 1.4, or 1.2 when crouching, with height 0.8 either way. Giant and bloated together give 1.4 x
// 1.4 = 1.96. The door lift of 5 adds to both the drawn height and the y-scale, turning 1 into 6.
TEST_F(ChickenPassTest, BloatedCrouchingStretchedAndTheDoorLift) {
  struct Case {
    int aInput, splat, transition;
    bool bloated;
    float doorDelay;
    float scale, yScale, h;
  } cases[] = {
      {0, 1, 0, false, 0, 0.8f, 1, 0},
      {1, 1, 0, false, 0, 0.8f, 0.8f, 0},
      {0, 1, 0, true, 0, 0.8f * 1.4f, 0.8f, 0},
      {1, 1, 0, true, 0, 0.8f * 1.2f, 0.8f, 0},
      {0, 2, 0, false, 0, 0.8f, 2, 0},
      {1, 2, 0, false, 0, 0.8f, 1.6f, 0},
      {0, 0, 0, true, 0, 1.12f, 0, 0},
      {0, 1, kNow + 5000, true, 0, 1.96f, 0.8f, 0},  // giant and bloated
      {0, 1, 0, false, 500, 0.8f, 6, 5},             // door lift 5
      {0, 1, 0, false, 2000, 0.8f, 1, 0},
  };
  ScriptedRandom random;  // the giant row's fire roll
  random.ExpectRand(0, 100, 100);
  ScopedRandomSource use(random);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    rec->calls.clear();
    game->GameInput.aInput = c.aInput;
    Chicken().splat = c.splat;
    Chicken().transition = c.transition;
    // Bloating lasts while isBig is later than the clock; an equal time is already over.
    Chicken().isBig = c.bloated ? kNow + 1 : kNow;
    game->mapEnterLevel = c.doorDelay > 0 ? kNow + int(c.doorDelay) : 0;
    game->DrawChickenPass(c.doorDelay);
    ASSERT_EQ(1u, Models().size());
    EXPECT_FLOAT_EQ(c.scale, Models()[0].f[6]);
    EXPECT_FLOAT_EQ(c.yScale, Models()[0].f[7]);
    EXPECT_FLOAT_EQ(RowHeight(5) + c.h, Models()[0].f[1]);
    EXPECT_FLOAT_EQ(270, Models()[0].f[4]);
    // The shadow: plain S, 0.002 above the drawn height.
    TDrawCall shadow = rec->Of("shadow")[0];
    EXPECT_FLOAT_EQ(RowHeight(5) + c.h + 0.002f, shadow.f[7]);
  }
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(ChickenPassTest, FireBreathStartsAheadWithItsJitterDrawnZYX) {
  FreshRenderState();
  int fire = MakeEmitter();
  auto def = std::make_unique<TStormDefine>();
  def->FlatFacing = 2;
  ::Models[size_t(fire)]->StormDefs = std::move(def);
  gParticleFire = fire;
  Chicken().transition = kNow + 5000;
  Chicken().dir = 0;  // facing -x
  ScriptedRandom random;
  // A roll of 59 breathes fire where 60, in the giant mode test, does not. The three jitters
  // differ, so drawing them in another order would show in the speeds.
  random.ExpectRand(0, 100, 59)
      .ExpectRnd(-0.0003f, 0.0003f, 0.0001f)   // z
      .ExpectRnd(-0.0003f, 0.0003f, 0.0002f)   // y
      .ExpectRnd(-0.0003f, 0.0003f, 0.0003f);  // x
  {
    ScopedRandomSource use(random);
    game->DrawChickenPass(0);
  }
  ASSERT_TRUE(Storm[2]);
  ASSERT_EQ(1, Storm[2]->ParticleCount);
  const auto& p = Storm[2]->particle[size_t(Storm[2]->Head)];
  // Half a tile ahead of the chicken at x 5. The x speed below is -0.002 plus the 0.0003 jitter.
  EXPECT_NEAR(4.5f, p.x, 1e-6);
  EXPECT_FLOAT_EQ(1, p.y);
  EXPECT_NEAR(-5, p.z, 1e-6);
  EXPECT_NEAR(-0.0017f, p.xMov, 1e-7);
  EXPECT_NEAR(0.0002f, p.yMov, 1e-7);
  EXPECT_NEAR(0.0001f, p.zMov, 1e-7);
}

}  // namespace
