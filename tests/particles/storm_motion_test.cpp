/*
 * Checks how a particle pool adds particles, moves them and works out the look a drawer gets, with
 * a clock set by hand in place of real time. Adding stamps birth and death from that clock, the
 * pool update moves by the time passed since then, and StepLook takes its step as an argument and
 * reads the clock for the particle's age. A random script lists the bounds and the result of each
 * draw in order, and serves the code only while its ScopedRandomSource exists. Reordering draws in
 * the code therefore breaks these tests even when the spread of values stays the same.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

#include "platform/system/runtime.h"
#include "source/particles/mglstorm3.h"
#include "source/particles/mrange.h"

namespace {

// Each speed is its base plus one draw within its own jitter: x 0.5 + 0.02 = 0.52, y 0.6 - 0.05 =
// 0.55, z 0.7 + 0.1 = 0.8. The draws run z, y, x, so the 0.3 bound comes first.
TEST(StormAdd, Add2FillsTheParticleAndJittersZThenYThenX) {
  FakeClock clock(1000);
  ScriptedRandom rnd;
  rnd.ExpectRnd(-0.3f, 0.3f, 0.1f).ExpectRnd(-0.2f, 0.2f, -0.05f).ExpectRnd(-0.1f, 0.1f, 0.02f);
  // The second particle has no jitter but still makes its three draws, which keeps the random
  // sequence the same length for each Add2.
  rnd.ExpectRnd(-0.0f, 0.0f, 0).ExpectRnd(-0.0f, 0.0f, 0).ExpectRnd(-0.0f, 0.0f, 0);
  ScopedRandomSource guard(rnd);
  TStorm s;
  s.init(4);
  s.oldtime = 7;
  int i = s.Add2(3, 4, 5, 9, 250, 1, 2, 3, 0.5f, 0.6f, 0.7f, 0.1f, 0.2f, 0.3f, 1, 0.4f, 2, 0.5f,
                 0.1f, 0.2f, 0.3f);
  int j = s.Add2(0, 0, 1, 9, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  EXPECT_EQ("", rnd.problems);
  EXPECT_TRUE(rnd.Exhausted());
  ASSERT_GE(i, 0);
  const TSParticle& p = s.particle[i];
  EXPECT_FLOAT_EQ(0.52f, p.xMov);
  EXPECT_FLOAT_EQ(0.55f, p.yMov);
  EXPECT_FLOAT_EQ(0.8f, p.zMov);
  EXPECT_EQ(1, p.isLive);
  EXPECT_EQ(1000, p.birth);
  EXPECT_EQ(1250, p.deathTime);
  EXPECT_EQ(9, p.model);
  EXPECT_EQ(3, p.flatFacing);
  EXPECT_EQ(4, p.ParticleA);
  EXPECT_EQ(5, p.ParticleB);
  EXPECT_EQ(1, p.AddMethod);  // GL_ONE: additive
  EXPECT_EQ(0x303, s.particle[j].AddMethod);
  EXPECT_EQ((std::array<float, 6>{1, 2, 3, 1, 2, 3}),
            (std::array<float, 6>{p.x, p.y, p.z, p.px, p.py, p.pz}));
  EXPECT_EQ((std::array<float, 7>{0, 0.4f, 2, 0.5f, 0.1f, 0.2f, 0.3f}),
            (std::array<float, 7>{p.yGrav, p.windFX, p.scale, p.alpha, p.red, p.green, p.blue}));
  // Add2 moves oldtime up to the clock, from 7 to 1000; Add leaves it alone, as the next test
  // shows.
  EXPECT_EQ(1000, s.oldtime);
  EXPECT_EQ(j, s.currentPrt);
  EXPECT_EQ(0, s.locked2);
}

TEST(StormAdd, AddIsAtRestAndKeepsTheSlotsLook) {
  FakeClock clock(500);
  ScriptedRandom rnd;  // Add draws nothing
  ScopedRandomSource guard(rnd);
  TStorm s;
  s.init(2);
  // The slot's first owner gets values unlike those Add sets, so that what Add resets and what it
  // leaves behind can be told apart.
  int i = s.Add2(1, 6, 7, 3, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0.9f, 1, 0.25f, 0.5f, 0.6f, 0.7f);
  s.particle[i].xMov = 4;
  s.particle[i].yGrav = -2;
  s.Remove(i);
  s.oldtime = 3;
  // The Add2 above drew three times without a script. Clearing the reports makes the empty check
  // at the end speak for Add alone.
  rnd.problems.clear();

  struct {
    // The size loses its fraction towards zero: 2.9 becomes 2, -1.5 becomes -1 and 0.5 becomes 0.
    float size, scale;
  } sizes[] = {{2.9f, 2}, {-1.5f, -1}, {0.5f, 0}};
  for (auto c : sizes) {
    int k = s.Add(8, 40, 1, 2, 3, c.size);
    ASSERT_EQ(i, k);
    const TSParticle& p = s.particle[k];
    EXPECT_EQ(c.scale, p.scale) << c.size;
    EXPECT_EQ((std::array<float, 5>{0, 0, 0, 0, 0}),
              (std::array<float, 5>{p.xMov, p.yMov, p.zMov, p.yGrav, p.windFX}));
    EXPECT_EQ(540, p.deathTime);
    EXPECT_EQ(8, p.model);
    // Left from the earlier particle in this slot.
    EXPECT_EQ(6, p.ParticleA);
    EXPECT_EQ(1, p.AddMethod);
    EXPECT_EQ(0.25f, p.alpha);
    EXPECT_EQ(0.6f, p.green);
    // Freeing the slot lets the next pass get the same index again, which the ASSERT above relies
    // on.
    s.Remove(k);
  }
  EXPECT_EQ(3, s.oldtime);
  EXPECT_EQ("", rnd.problems);
}

// 1000 + INT_MAX does not fit an int, so the death time is held at INT_MAX. A wrapped sum would be
// negative, and the update at 5000 would take the particle for dead.
TEST(StormAdd, HugeLifeDoesNotWrapIntoThePast) {
  FakeClock clock(1000);
  TStorm s;
  s.init(2);
  int i = s.Add2(0, 0, 1, 0, INT_MAX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  EXPECT_EQ(INT_MAX, s.particle[i].deathTime);
  clock.Set(5000);
  s.Update(0, 0, 0, 0);
  EXPECT_EQ(i, s.Head);
}

// The step is f = 10 ms x scale 2 = 20. Position uses the yGrav from before the step, and only
// then does yGrav lose 0.001 x 20 = 0.02, so gravity first shows in y on the second call.
TEST(StormMotion, StepUsesScaledTimeAndTheGravityGatheredBefore) {
  TSParticle p;
  p.x = 1;
  p.y = 2;
  p.z = 3;
  p.xMov = 0.1f;
  p.yMov = 0.2f;
  p.zMov = -0.1f;
  p.scale = 2;
  p.Update(0.001f, 10, 0.05f, 0, 0.01f);  // f = 20
  EXPECT_FLOAT_EQ(1, p.px);
  EXPECT_FLOAT_EQ(2, p.py);
  EXPECT_FLOAT_EQ(4, p.x);      // 1 + (0.1 + 0.05) * 20
  EXPECT_FLOAT_EQ(6, p.y);      // gravity not yet felt
  EXPECT_FLOAT_EQ(1.2f, p.z);   // 3 + (-0.1 + 0.01) * 20
  EXPECT_FLOAT_EQ(-0.02f, p.yGrav);
  p.Update(0.001f, 10, 0, 0, 0);
  EXPECT_FLOAT_EQ(6, p.py);
  EXPECT_FLOAT_EQ(9.6f, p.y);   // 6 + (0.2 - 0.02) * 20
  EXPECT_FLOAT_EQ(-0.04f, p.yGrav);
}

TEST(StormMotion, PoolUpdateScalesTheWindByEachParticle) {
  FakeClock clock(0);
  TStorm s;
  s.init(4);
  int calm = s.Add2(0, 0, 1, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  int windy = s.Add2(0, 0, 1, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1);
  clock.Set(10);
  // Add2 left oldtime at 0, so this step is 10 ms long. Wind is multiplied by windFX, 0 for one
  // particle and 0.5 for the other, while gravity reaches both in full: 0.01 x 10 = 0.1.
  s.Update(0.01f, 2, 4, -6);
  EXPECT_EQ(0, s.particle[calm].x);
  EXPECT_FLOAT_EQ(10, s.particle[windy].x);  // 2 * 0.5 * 10 ms
  EXPECT_FLOAT_EQ(20, s.particle[windy].y);
  EXPECT_FLOAT_EQ(-30, s.particle[windy].z);
  EXPECT_FLOAT_EQ(-0.1f, s.particle[calm].yGrav);
}

// Neither setter takes an index, so a caller must use them before adding the next particle.
TEST(StormMotion, SetDirectionAndWindActOnTheLastAdded) {
  FakeClock clock;
  TStorm s;
  s.init(4);
  s.Add2(0, 0, 1, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  int last = s.Add2(0, 0, 1, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  s.SetDirection(1, 2, 3);
  s.SetWindFX(0.7f);
  const TSParticle& p = s.particle[last];
  EXPECT_EQ((std::array<float, 4>{1, 2, 3, 0.7f}),
            (std::array<float, 4>{p.xMov, p.yMov, p.zMov, p.windFX}));
}

// ---- The look a drawer gets --------------------------------------------------

struct LookFixture : testing::Test {
  FakeClock clock{0};
  ScriptedRandom rnd;
  TStorm s;
  TStormDefine def;
  int i = -1;

  void SetUp() override {
    s.init(4);
    // Born at 0 with a life of 1000, so a clock of 250 means t = 0.25. No script is installed yet,
    // and these draws use up nothing a test expects.
    i = s.Add2(0, 0, 1, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0.5f, 1, 1, 1);
  }
  // The seven draws of one look with every bound at 0.
  void ExpectQuietDraws() {
    // Mix, size, rotation and alpha draw from 0 up to their bound; red, green and blue draw to
    // both sides of 0.
    for (int k = 0; k < 4; ++k) rnd.ExpectRnd(0, 0, 0);
    for (int k = 0; k < 3; ++k) rnd.ExpectRnd(-0.0f, 0.0f, 0);
  }
  // Step and wind are 0, so only the age changes the look. EXPECT is used because a gtest ASSERT
  // cannot stand in a function that returns a value.
  TStormLook LookAt(int now, float r = 1, float g = 1, float b = 1) {
    clock.Set(now);
    TStormLook look{};
    ScopedRandomSource guard(rnd);
    EXPECT_TRUE(s.StepLook(&def, i, 0, r, g, b, 0, 0, 0, look));
    return look;
  }
};

// Red falls to 0 at t = 0.25 while green rises to 1, then green gives way to blue over the other
// 0.75. At 0.55, blue is 0.3 / 0.75 = 0.4.
TEST_F(LookFixture, DefaultDefinitionFollowsTheAgeAndRampsRedGreenBlue) {
  struct {
    int now;
    float t, red, green, blue;
  } cases[] = {
      {0, 0, 1, 0, 0},
      {100, 0.1f, 0.6f, 0.4f, 0},
      {250, 0.25f, 0, 1, 0},
      {550, 0.55f, 0, 0.6f, 0.4f},
      {999, 0.999f, 0, 0.001333f, 0.998667f},
      // Drawn after its death without being removed: the curves start over.
      {1250, 0.25f, 0, 1, 0},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.now);
    ExpectQuietDraws();
    TStormLook l = LookAt(c.now);
    EXPECT_FLOAT_EQ(c.t, l.mix);
    EXPECT_FLOAT_EQ(c.t, l.size);
    EXPECT_FLOAT_EQ(180 * c.t, l.rotation);
    EXPECT_FLOAT_EQ(0.5f * c.t, l.alpha);  // fade times the particle's alpha
    // The table's colours are rounded to six decimals, too coarse for EXPECT_FLOAT_EQ.
    EXPECT_NEAR(c.red, l.red, 1e-5);
    EXPECT_NEAR(c.green, l.green, 1e-5);
    EXPECT_NEAR(c.blue, l.blue, 1e-5);
  }
  EXPECT_EQ("", rnd.problems);
  EXPECT_TRUE(rnd.Exhausted());
}

TEST_F(LookFixture, RandomOffsetsAreDrawnAtEveryDrawInChannelOrder) {
  def.ABRandom = 0.01f;
  def.ScaleRandom = 0.02f;
  def.rotateRandom = 0.03f;
  def.alphaRandom = 0.04f;
  def.colARandom = 0.05f;
  def.colBRandom = 0.06f;
  // At t = 0.1: the A segment of the ramp.
  rnd.ExpectRnd(0, 0.01f, 0.005f).ExpectRnd(0, 0.02f, 0.01f).ExpectRnd(0, 0.03f, 0.02f);
  rnd.ExpectRnd(0, 0.04f, 0.03f);
  rnd.ExpectRnd(-0.05f, 0.05f, 0.01f).ExpectRnd(-0.05f, 0.05f, -0.02f);
  rnd.ExpectRnd(-0.05f, 0.05f, 0.03f);
  // The offset is added before any scaling: rotation is 180 x (0.1 + 0.02), and green is (0.4 -
  // 0.02) times its tint of 0.5.
  TStormLook a = LookAt(100, 1, 0.5f, 2);
  EXPECT_FLOAT_EQ(0.105f, a.mix);
  EXPECT_FLOAT_EQ(0.11f, a.size);
  EXPECT_FLOAT_EQ(180 * 0.12f, a.rotation);
  EXPECT_FLOAT_EQ(0.5f * 0.13f, a.alpha);
  EXPECT_FLOAT_EQ(0.61f, a.red);             // ramp times the tint
  EXPECT_FLOAT_EQ(0.5f * 0.38f, a.green);
  EXPECT_FLOAT_EQ(2 * 0.03f, a.blue);
  // Same age, other draws: the look jitters. At t = 0.5 the B bound is used.
  rnd.ExpectRnd(0, 0.01f, 0).ExpectRnd(0, 0.02f, 0).ExpectRnd(0, 0.03f, 0);
  rnd.ExpectRnd(0, 0.04f, 0);
  rnd.ExpectRnd(-0.06f, 0.06f, 0.06f).ExpectRnd(-0.06f, 0.06f, 0).ExpectRnd(-0.06f, 0.06f, 0);
  TStormLook b = LookAt(500);
  EXPECT_FLOAT_EQ(0.5f, b.mix);
  EXPECT_FLOAT_EQ(0.06f, b.red);
  EXPECT_EQ("", rnd.problems);
  EXPECT_TRUE(rnd.Exhausted());
}

TEST_F(LookFixture, ChannelsUseBaseTimeWidthAndKind) {
  def.scaleRotStart = 0.1f;
  def.scaleTime = 0.5f;
  def.scaleWidth = 2;    // t = 0.6: 0.1 + fmod(0.6, 0.5) * 2 = 0.3
  def.ABMix = 8;         // triangle
  def.ABTime = 0.25f;    // fmod(0.6, 0.25) = 0.1 -> 0.2
  def.rotatekind = 4;    // held top
  def.alphakind = 22;
  def.alphaTime = 0;     // remainder by 0: not a number, so the step stays low
  ExpectQuietDraws();
  TStormLook l = LookAt(600);
  EXPECT_FLOAT_EQ(0.3f, l.size);
  EXPECT_FLOAT_EQ(0.2f, l.mix);
  // The held top is 359, not 360.
  EXPECT_EQ(359.0f, l.rotation);
  // This also proves the missing number does not leak out, since a NaN never compares equal.
  EXPECT_EQ(0.0f, l.alpha);
  EXPECT_EQ("", rnd.problems);
}

TEST_F(LookFixture, LifeOfZeroStaysAtAgeZero) {
  s.particle[i].life = 0;
  ExpectQuietDraws();
  TStormLook l = LookAt(123);
  EXPECT_EQ(0.0f, l.mix);
  EXPECT_EQ(0.0f, l.rotation);
  EXPECT_EQ(1.0f, l.red);
}

// A negative life runs the age from 0 towards -1 and repeats every |life| ms.
TEST_F(LookFixture, NegativeLifeRunsTheAgeBelowZero) {
  s.particle[i].life = -400;
  // 100 / -400 is -0.25, and 500 leaves the same remainder of 100.
  for (int now : {100, 500}) {
    SCOPED_TRACE(now);
    ExpectQuietDraws();
    TStormLook l = LookAt(now);
    EXPECT_FLOAT_EQ(GetRange01(-0.25f, def.ABMix, 0), l.mix);
    EXPECT_FLOAT_EQ(GetRange360(-0.25f, def.rotatekind, 0), l.rotation);
  }
}

TEST_F(LookFixture, StepMovesByDtUnderTheDefinitionsGravityAndWind) {
  TSParticle& p = s.particle[i];
  p.xMov = 0.01f;
  p.windFX = 2;
  p.scale = 0.5f;
  def.gravity = 0.1f;
  ExpectQuietDraws();
  clock.Set(10);
  TStormLook look{};
  ScopedRandomSource guard(rnd);
  // The move follows the 40 passed in, times scale 0.5, and not the clock's 10.
  ASSERT_TRUE(s.StepLook(&def, i, 40, 1, 1, 1, 0.5f, 0, 0, look));  // f = 20
  EXPECT_FLOAT_EQ(20.2f, p.x);  // (0.01 + 0.5 * 2) * 20
  EXPECT_FLOAT_EQ(-2, p.yGrav);
}

TEST_F(LookFixture, NoDefinitionOrNoParticleGivesNoLook) {
  TStormLook look{};
  ScopedRandomSource guard(rnd);
  EXPECT_FALSE(s.StepLook(nullptr, i, 10, 1, 1, 1, 0, 0, 0, look));
  // The pool has four slots, so 4 is the first index past its end.
  for (int bad : {-1, 4, 99}) EXPECT_FALSE(s.StepLook(&def, bad, 10, 1, 1, 1, 0, 0, 0, look));
  EXPECT_EQ("", rnd.problems);  // nothing drawn
}

}  // namespace
