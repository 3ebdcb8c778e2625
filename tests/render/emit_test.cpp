// Particle emission called directly: which pool, how many particles, and
// what each particle is given.
#include <gtest/gtest.h>

#include "platform/system/runtime.h"
#include "render_fixture.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_emit.h"

namespace {

// Storm and Models are globals shared by the tests, so each test starts from a fresh state. Live
// tells a pool that was never made (-1) from one that is made but empty (0). Newest reads the
// particle at the pool's Head and needs the pool to exist.
struct Emission : testing::Test {
  void SetUp() override { FreshRenderState(); }

  TStormDefine& Def(int model) { return *Models[size_t(model)]->StormDefs; }
  static int Live(int pool) { return Storm[size_t(pool)] ? Storm[size_t(pool)]->ParticleCount : -1; }
  static const TSParticle& Newest(int pool) {
    const TStormBase& s = *Storm[size_t(pool)];
    return s.particle[size_t(s.Head)];
  }
};

TEST_F(Emission, EmitterModelAddsOneParticlePerCallWithoutInterval) {
  FakeClock clock(10000);
  const int e = MakeEmitter();
  Def(e).FlatFacing = 2;
  // With LastEmit equal to the clock and so long an emitrate, an interval check would block all 20
  // calls. A single emitter called directly must ignore both fields and leave LastEmit as it was.
  Def(e).emitrate = 100000;
  Def(e).LastEmit = 10000;
  Def(e).windfx = 0.25f;
  for (int i = 0; i < 20; i++) EmitGLParticle(e, 1, 2, 3, 0.75f, 2, 0.5f, 1, 1, 1);
  EXPECT_EQ(Live(2), 20);
  EXPECT_EQ(Def(e).LastEmit, 10000);
  const TSParticle& p = Newest(2);
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.z, 3);
  EXPECT_EQ(p.windFX, 0.75f);  // the caller's, not the definition's
  EXPECT_EQ(p.scale, 2.0f);
  EXPECT_EQ(p.alpha, 0.5f);
  // FlatFacing 2 selects pool 2, and no other pool is made on the way.
  EXPECT_EQ(Storm[0], nullptr);
}

TEST_F(Emission, ColourReachesOnlyPoolThreeCappedAtOne) {
  const int e3 = MakeEmitter();
  Def(e3).FlatFacing = 3;
  const int e1 = MakeEmitter();
  Def(e1).FlatFacing = 1;
  // The same colour goes to both emitters. Pool 3 keeps it with 1.5 cut to 1 and -1 let through,
  // while pool 1 stays white.
  EmitGLParticle(e3, 0, 0, 0, 0, 1, 1, 1.5f, 0.5f, -1);
  EmitGLParticle(e1, 0, 0, 0, 0, 1, 1, 1.5f, 0.5f, -1);
  EXPECT_EQ(Newest(3).red, 1.0f);
  EXPECT_EQ(Newest(3).green, 0.5f);
  EXPECT_EQ(Newest(3).blue, -1.0f);
  EXPECT_EQ(Newest(1).red, 1.0f);
  EXPECT_EQ(Newest(1).green, 1.0f);
  EXPECT_EQ(Newest(1).blue, 1.0f);
}

TEST_F(Emission, GroupEmitsFromEachEmitterMemberOnItsOwnInterval) {
  FakeClock clock(1000);
  const int e = MakeModel(MODEL_STORM, {{0.5f, 0.25f, 0.125f}}, {});
  Def(e).emitrate = 100;
  const int mesh = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 0, 0));
  const int group = MakeGroup();
  // The slots in use have gaps and a mesh sits between the emitters, so the walk over members must
  // pass over empty and non-emitting slots without stopping.
  AddMember(group, 0, e).Move = {1, 0, 0};
  AddMember(group, 2, mesh);
  AddMember(group, 4, e).Move = {0, 2, 0};
  AddMember(group, 7, e).Move = {0, 0, 3};
  for (int slot : {0, 4, 7}) Models[size_t(group)]->GroupObjects[size_t(slot)]->StormLastEmit = 1000;
  // Member 7 starts 50 later than the others. At 1101 members 0 and 4 have waited 101 against a
  // rate of 100 and emit, but member 7 only 51; at 1151 it has waited 101 and the others 50.
  Models[size_t(group)]->GroupObjects[7]->StormLastEmit = 1050;

  EmitGLParticle(group, 10, 20, 30, 0, 1, 1, 1, 1, 1);
  EXPECT_EQ(Live(0), 0);  // the pool is made, but no interval has passed
  clock.Set(1101);
  EmitGLParticle(group, 10, 20, 30, 0, 1, 1, 1, 1, 1);
  ASSERT_EQ(Live(0), 2);  // members 0 and 4; member 7 still waits
  // The newest particle is member 4's, as members emit in slot order. Its place is the caller's
  // position plus the member's Move plus the model's vertex: 20 + 2 + 0.25 in y.
  EXPECT_EQ(Newest(0).y, 20 + 2 + 0.25f);
  EXPECT_EQ(Newest(0).x, 10 + 0.5f);
  EXPECT_EQ(Newest(0).z, 30 + 0.125f);
  EXPECT_EQ(Models[size_t(group)]->GroupObjects[0]->StormLastEmit, 1101);
  EXPECT_EQ(Def(e).LastEmit, 0);  // the model's own time is not the members'
  clock.Set(1151);
  EmitGLParticle(group, 10, 20, 30, 0, 1, 1, 1, 1, 1);
  EXPECT_EQ(Live(0), 3);
}

TEST_F(Emission, DirectionGivesVelocityNoWindAndWhite) {
  const int e = MakeEmitter();
  Def(e).FlatFacing = 3;
  Def(e).windfx = 0.5f;
  Def(e).xmov = 9;
  // The given direction replaces the definition's xmov of 9, wind is zero despite windfx, and the
  // colour of 0.5 is ignored even in pool 3.
  EmitGLParticleDirection(e, 0, 0, 0, 1, 2, 3, 1, 1, 0.5f, 0.5f, 0.5f);
  const TSParticle& p = Newest(3);
  EXPECT_EQ(p.xMov, 1);
  EXPECT_EQ(p.zMov, 3);
  EXPECT_EQ(p.windFX, 0);
  EXPECT_EQ(p.red, 1);
  const int group = MakeGroup();
  AddMember(group, 0, e);
  EmitGLParticleDirection(group, 0, 0, 0, 1, 2, 3, 1, 1, 1, 1, 1);
  // The count stays at 1 because this call, unlike EmitGLParticle, does not emit for a group's
  // members.
  EXPECT_EQ(Live(3), 1);
}

TEST_F(Emission, DrawsTheLifetimeThenTheVelocityJitter) {
  const int e = MakeEmitter();
  Def(e).life = 500;
  Def(e).lifeRandom = 40;
  Def(e).xmovrand = 1;
  EmitGLParticle(e, 0, 0, 0, 0, 1, 1, 1, 1, 1);  // makes the pool first
  ScriptedRandom script;
  // The order of draws is fixed: lifetime first, then three velocity draws with x last. An axis
  // without jitter still draws, from -0.0 to 0.0, so skipping it would shift the values that
  // follow.
  script.ExpectRand(0, 40, 7).ExpectRnd(-0.0f, 0.0f, 0).ExpectRnd(-0.0f, 0.0f, 0).ExpectRnd(-1, 1, 0.5f);
  {
    ScopedRandomSource use(script);
    EmitGLParticle(e, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  }
  EXPECT_EQ(script.problems, "");
  // The drawn 7 is added to the base life of 500.
  EXPECT_EQ(Newest(0).life, 507);
  EXPECT_EQ(Newest(0).xMov, 0.5f);
}

TEST_F(Emission, NothingForMissingModelsDefinitionsOrPools) {
  const int e = MakeEmitter();
  Def(e).FlatFacing = 4;
  const int bare = MakeEmitter();
  Models[size_t(bare)]->StormDefs.reset();
  const int masked = MakeEmitter();
  Models[size_t(masked)]->LOD = 128;
  const int mesh = MakeQuad(0, 0, 1, 1, 0, TestColor(0, 0, 255));
  const int group = MakeGroup();
  AddMember(group, 0, int(Models.size()) + 5);  // a member naming no model
  AddMember(group, 1, bare);
  for (int model : {-1, int(Models.size()), 100000, e, bare, masked, mesh, group}) {
    EmitGLParticle(model, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    EmitGLParticleDirection(model, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  }
  // Null rather than empty pools mean that each refusal comes before a pool is made.
  for (const auto& pool : Storm) EXPECT_EQ(pool, nullptr);
}

TEST_F(Emission, PoolIsMadeOnceWithSevenHundredFiftyParticles) {
  const int e = MakeEmitter();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 800; i++) EmitGLParticle(e, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  // The exact match also fails on a second init line, so the pool is made once over 800 calls. The
  // 50 calls past its size leave the count at 750.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Storm3 Init count=750\n");
  EXPECT_EQ(Live(0), 750);
}

}  // namespace
