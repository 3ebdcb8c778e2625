// Emitter, spawner and behaviour registries, the emitter's draw, and the
// behaviour channels over time.
#include <gtest/gtest.h>

#include "platform/system/runtime.h"
#include "source/particles/mglbehaviour.h"
#include "source/particles/mglemitter2.h"
#include "source/particles/mrange.h"

namespace {

TEST(Registries, CheckFillsSlotsAndReappliesPresetsBelowTwenty) {
  // The first refused indices show the registry sizes: slots run 0 to 29 for emitters, 0 to 39 for
  // spawners and 0 to 49 for behaviours.
  EXPECT_EQ(-1, CheckForValidEmitter(30));
  EXPECT_EQ(-1, CheckForValidEmitter(-1));
  EXPECT_EQ(-1, CheckForValidSpawner(40));
  EXPECT_EQ(-1, CheckForValidBehaviour(50));
  EXPECT_EQ(-1, CheckForValidBehaviour(-1));

  // Slot 29: creation defaults, no preset.
  ASSERT_EQ(29, CheckForValidEmitter(29));
  EXPECT_FLOAT_EQ(-0.1f, gEmitters[29]->dirspreadfrom);
  EXPECT_FLOAT_EQ(0.1f, gEmitters[29]->dirspreadto);
  EXPECT_FLOAT_EQ(1.0f, gEmitters[29]->dirspreadx);

  // Slot 5: a changed direction spread is restored, a start spread survives.
  ASSERT_EQ(5, CheckForValidEmitter(5));
  // The second check runs the preset again on the existing object, so 7 goes back to 0.1. The
  // preset does not write spreadx, so 3 stays.
  gEmitters[5]->dirspreadx = 7;
  gEmitters[5]->spreadx = 3;
  TEmitter* same = gEmitters[5].get();
  ASSERT_EQ(5, CheckForValidEmitter(5));
  EXPECT_EQ(same, gEmitters[5].get());
  EXPECT_FLOAT_EQ(0.1f, gEmitters[5]->dirspreadx);
  EXPECT_FLOAT_EQ(3.0f, gEmitters[5]->spreadx);

  // Spawners: slot 0 keeps its creation values, 19 spawns every 1 ms, 25 keeps.
  struct { int slot, rate, time; } spawners[] = {{0, 1, 1000}, {19, 1, 1}, {25, 1, 1000}, {3, 1, 333}};
  // Slots 19 and 3 take preset periods, while 0 and 25 show the creation values of 1 per 1000.
  for (auto c : spawners) {
    SCOPED_TRACE(c.slot);
    ASSERT_EQ(c.slot, CheckForValidSpawner(c.slot));
    EXPECT_EQ(c.rate, gSpawners[c.slot]->rate);
    EXPECT_EQ(c.time, gSpawners[c.slot]->time);
    EXPECT_EQ(10000, gSpawners[c.slot]->Life);
    EXPECT_EQ(10, gSpawners[c.slot]->LifeRandom);
  }

  ASSERT_EQ(7, CheckForValidBehaviour(7));
  TParticleBehaviour* b = Behaviours[7].get();
  ASSERT_EQ(7, CheckForValidBehaviour(7));
  EXPECT_EQ(b, Behaviours[7].get());
}

TEST(Registries, PresetsOutsideTheirTablesChangeNothing) {
  TEmitter e;
  // Indices just outside the emitter presets must leave the creation values as they are.
  e.SetDefault(21);
  e.SetDefault(-1);
  EXPECT_FLOAT_EQ(1.0f, e.dirspreadx);
  EXPECT_FLOAT_EQ(-0.1f, e.dirspreadfrom);
  // Preset 16 sets both ends of the range to -1, so its draw has zero width.
  e.SetDefault(16);
  EXPECT_FLOAT_EQ(0.1f, e.dirspreadz);
  EXPECT_FLOAT_EQ(-1.0f, e.dirspreadfrom);
  EXPECT_FLOAT_EQ(-1.0f, e.dirspreadto);

  TSpawner s;
  // 4 and 77 match neither the creation values nor the preset used below, so a stray write by a
  // refused index would show.
  s.SetSpawn(4, 77);
  s.SetDefault(0);
  s.SetDefault(20);
  EXPECT_EQ(4, s.rate);
  EXPECT_EQ(77, s.time);
  s.SetDefault(11);
  EXPECT_EQ(1, s.rate);
  EXPECT_EQ(50, s.time);
}

TEST(Registries, NewParticleBehaviourChannels) {
  TParticleBehaviour b;
  EXPECT_FLOAT_EQ(0.04f, b.speed.nMin);
  EXPECT_FLOAT_EQ(1.0f, b.speed.nMax);
  EXPECT_EQ(3, b.speed.nRangeType);
  EXPECT_FLOAT_EQ(0.0f, b.zsize.nMin);
  EXPECT_FLOAT_EQ(1.0f, b.zsize.nMax);
  EXPECT_EQ(1, b.zsize.nRangeType);
  EXPECT_EQ(2, b.xsize.nRangeType);
  EXPECT_EQ(2, b.ysize.nRangeType);
  for (const TSimpleBehaviour* c : {&b.weight, &b.randomSize, &b.randomRotate, &b.randomSpeed})
    EXPECT_EQ(3, c->nRangeType);
  EXPECT_EQ(1, b.ABMix.nRangeType);
  EXPECT_EQ(10000, b.CMix.nTime);
  EXPECT_EQ(31, b.ATex);
  EXPECT_EQ(21, b.BTex);
  EXPECT_EQ(34, b.CTex);
  EXPECT_FLOAT_EQ(1.0f, b.AColor.green[50]);
}

// Axes that are not normalised show every term of the sums.
TEST(EmitterVector, SixDrawsInOrderPlaceTheStartAndTheDirection) {
  // Slot 20 lies above the slots whose presets are reapplied. The registry is global, so these
  // fields stay changed for later tests.
  ASSERT_EQ(20, CheckForValidEmitter(20));
  TEmitter& e = *gEmitters[20];
  e.spreadx = 1;
  e.spready = 2;
  e.spreadz = 3;
  e.dirspreadx = 0.5f;
  e.dirspreadz = 0.25f;
  e.dirspreadfrom = 0.1f;
  e.dirspreadto = 0.9f;
  ScriptedRandom rnd;
  // a spans plus or minus spreadx and b plus or minus spreadz, but c starts at 0: with spready 2
  // it runs from 0 to 4, so the start is only raised along U.
  rnd.ExpectRnd(-1, 1, 0.5f).ExpectRnd(-3, 3, -1).ExpectRnd(0, 4, 2);  // a, b, c
  rnd.ExpectRnd(-0.5f, 0.5f, 0.25f).ExpectRnd(-0.25f, 0.25f, 0.125f).ExpectRnd(0.1f, 0.9f, 0.5f);
  {
    // The scripted source must be in place before the call and is released at the end of this
    // block, before its record is checked.
    ScopedRandomSource guard(rnd);
    // U = (0, 2, 0), X = (3, 0, 0), Z = (0, 0, 4), origin (10, 20, 30).
    ASSERT_EQ(1, GetEmitterVector(20, 1, 10, 20, 30, 0, 2, 0, 3, 0, 0, 0, 0, 4));
  }
  EXPECT_EQ("", rnd.problems);
  EXPECT_TRUE(rnd.Exhausted());
  // The start is the origin plus a along X, c along U and b along Z, giving (11.5, 24, 26).
  EXPECT_FLOAT_EQ(10 + 3 * 0.5f, gVecx);
  EXPECT_FLOAT_EQ(20 + 2 * 2, gVecy);
  EXPECT_FLOAT_EQ(30 + 4 * -1, gVecz);
  EXPECT_FLOAT_EQ(3 * 0.25f, gVecDirx);
  // The first direction draw scales X, the second Z and the third U, giving 0.75 and -0.5 for x
  // and z. Here 1 from the third draw plus 4 from c makes 5.
  EXPECT_FLOAT_EQ(2 * 0.5f + 2 * 2, gVecDiry);  // carries c along the up axis
  EXPECT_FLOAT_EQ(-(4 * 0.125f), gVecDirz);      // z mirrored
}

TEST(EmitterVector, PresetTwoWithoutSpreadLeavesAlongTheUpAxis) {
  ASSERT_EQ(2, CheckForValidEmitter(2));
  // The draws are not scripted here; the seed keeps them repeatable, and the result must equal the
  // up axis whatever they give.
  SeedRnd(99);
  ASSERT_EQ(1, GetEmitterVector(2, 1, 1, 2, 3, 0.2f, 0.5f, 0.7f, 1, 0, 0, 0, 0, 1));
  EXPECT_FLOAT_EQ(1, gVecx);
  EXPECT_FLOAT_EQ(2, gVecy);
  EXPECT_FLOAT_EQ(3, gVecz);
  EXPECT_FLOAT_EQ(0.2f, gVecDirx);
  EXPECT_FLOAT_EQ(0.5f, gVecDiry);
  EXPECT_FLOAT_EQ(-0.7f, gVecDirz);
}

TEST(EmitterVector, RefusedCallsWriteNothing) {
  // 42 marks the outputs, so a refused call that writes either one is noticed.
  gVecx = gVecDirz = 42;
  ScriptedRandom rnd;  // no draw expected
  ScopedRandomSource guard(rnd);
  ASSERT_EQ(2, CheckForValidEmitter(2));
  // Slot 2 is filled, so only the 0 in the second argument can cause this refusal.
  EXPECT_EQ(0, GetEmitterVector(2, 0, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1));
  EXPECT_EQ(0, GetEmitterVector(-1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1));
  EXPECT_EQ(0, GetEmitterVector(30, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1));
  // Index 28 is in range but must still be empty, so no test sharing this process may fill that
  // slot earlier.
  EXPECT_EQ(0, GetEmitterVector(28, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1));  // empty slot
  EXPECT_EQ(42, gVecx);
  EXPECT_EQ(42, gVecDirz);
  EXPECT_EQ("", rnd.problems);
}

TEST(Channels, PositionFollowsTheAgeWithTheSignOfTheRemainder) {
  // With the clock at 10000 and a period of 1000, a birth at 7500 gives age 2500, remainder 500
  // and position 0.5. A birth 250 ahead gives -0.25, and an offset of -1300 leaves -300, hence
  // -0.3.
  FakeClock clock(10000);
  TSimpleBehaviour c;
  c.nTime = 1000;
  c.nRangeType = 1;
  c.SetMinMax(2, 4);
  struct { int birth, offset; float pos; } cases[] = {
      {10000 - 2500, 0, 0.5f}, {10000 + 250, 0, -0.25f}, {10000, 300, 0.3f}, {10000, -1300, -0.3f}};
  for (auto k : cases) {
    SCOPED_TRACE(k.birth);
    EXPECT_FLOAT_EQ(k.pos, c.Position(k.birth, k.offset));
    EXPECT_FLOAT_EQ(GetRange(2, 4, k.pos, 1, 0), c.GetValue(k.birth, k.offset));
    EXPECT_FLOAT_EQ(GetRange01(k.pos, 1, 0), c.GetValue01(k.birth, k.offset));
  }
  // GetValue0 matches a zero offset, and GetPos takes the position directly without using the
  // clock.
  EXPECT_FLOAT_EQ(GetRange(2, 4, 0.5f, 1, 0), c.GetValue0(10000 - 2500));
  EXPECT_FLOAT_EQ(GetRange(2, 4, 0.75f, 1, 0), c.GetPos(0.75f));
}

TEST(Channels, GetValue01IgnoresTheRangeAndAZeroPeriodStaysAtZero) {
  FakeClock clock(5000);
  TSimpleBehaviour c;
  c.nMin = 5;
  c.nMax = 10;
  c.nTime = 1000;
  c.nRangeType = 2;
  // Age 400 over a period of 1000 is position 0.4; the 5 to 10 range must not affect this result.
  EXPECT_FLOAT_EQ(GetRange01(0.4f, 2, 0), c.GetValue01(5000 - 400, 0));
  // A period of zero or less has no usable remainder, so the position is held at 0 whatever the
  // birth time.
  for (int period : {0, -20}) {
    c.nTime = period;
    EXPECT_EQ(0.0f, c.Position(1234, 0));
    EXPECT_FLOAT_EQ(GetRange(5, 10, 0, 2, 0), c.GetValue0(1234));
  }
}

}  // namespace
