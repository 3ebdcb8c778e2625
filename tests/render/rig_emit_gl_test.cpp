// The bone-rig walk and the emitter branch of the composite draw.
#include "gl_fixture.h"
#include "platform/system/runtime.h"
#include "source/particles/mglstorm3.h"
#include "source/models/bonesystem.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"

namespace {

using RigDraw = RenderGL;

// The centre of each marker cross: four lines through the bone's origin.
std::vector<TCorner> Markers(const std::vector<TPrimitive>& prims) {
  std::vector<TCorner> out;
  // A cross is four lines in a row, and the middle of its first line is the bone's origin.
  // Triangles of bone parts are passed over by their corner count.
  for (size_t i = 0; i + 3 < prims.size(); i++) {
    if (prims[i].corners != 2) continue;
    TCorner c = prims[i].c[0];
    c.x = (prims[i].c[0].x + prims[i].c[1].x) / 2;
    c.y = (prims[i].c[0].y + prims[i].c[1].y) / 2;
    c.z = (prims[i].c[0].z + prims[i].c[1].z) / 2;
    out.push_back(c);
    // Together with the loop's own step this passes the other three lines of the cross.
    i += 3;
  }
  return out;
}

// The root's child is c1, and c2 and c3 follow it through nxtBone.
TEST_F(RigDraw, BonesHangFromTheirChainAndDrawTheirParts) {
  auto root = std::make_shared<TBone>();
  root->selected = 1;
  auto c1 = std::make_shared<TBone>();
  c1->movex = 1;
  auto c2 = std::make_shared<TBone>();
  c2->movey = 1;
  auto c3 = std::make_shared<TBone>();
  c3->movez = 1;
  root->child = c1;
  c1->nxtBone = c2;
  c2->nxtBone = c3;
  const int white = TestColor(255, 255, 255);
  c3->Part = MakeModel(MODEL_MESH, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0, 1, 2, white, white, white}});
  // The second vertex, (1, 2, 0), is where the root's marker is expected, so it places the whole
  // rig.
  const int rig = MakeModel(MODEL_BONES, {{0, 0, 0}, {1, 2, 0}}, {});
  Models[size_t(rig)]->BoneSystem = root;

  const auto prims = Capture([&] {
    DrawGL3dModelGame2(rig, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
  });
  const auto markers = Markers(prims);
  ASSERT_EQ(markers.size(), 4u);
  // c1 adds its move to the root. c2 and c3 each add theirs to c1 and not to one another: c3 lies
  // at (2, 2, 1), without the step in y that c2 made.
  const float expect[4][3] = {{1, 2, 0}, {2, 2, 0}, {2, 3, 0}, {2, 2, 1}};
  for (int i = 0; i < 4; i++) {
    EXPECT_NEAR(markers[size_t(i)].x, expect[i][0], 1e-4) << i;
    EXPECT_NEAR(markers[size_t(i)].y, expect[i][1], 1e-4) << i;
    EXPECT_NEAR(markers[size_t(i)].z, expect[i][2], 1e-4) << i;
  }
  // The selected root's cross is yellow and twice the size.
  EXPECT_EQ(prims[0].c[0].b, 0.0f);
  EXPECT_NEAR(prims[0].c[1].x - prims[0].c[0].x, 0.04f, 1e-4);
  // Each cross is four lines, so prims[4] is the first line of the second cross, that of c1.
  EXPECT_EQ(prims[4].c[0].b, 1.0f);
  EXPECT_NEAR(prims[4].c[1].x - prims[4].c[0].x, 0.02f, 1e-4);
  // C3's part, scaled by 0.5 at C3.
  ASSERT_EQ(prims.back().corners, 3);
  // The part's corner at 2 is halved to 1 and added to the x of 2 where c3 stands.
  EXPECT_NEAR(prims.back().c[1].x, 2 + 1, 1e-4);
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(RigDraw, EmptyRigIsPlacedAndDrawsNothing) {
  const int rig = MakeModel(MODEL_BONES, {{0, 0, 0}, {0, 1, 0}}, {});
  EXPECT_TRUE(Capture([&] {
                DrawGL3dModelGame2(rig, nullptr, 0, 0, 0, 90, 0, 0, 1, 1, 1, 1, 1, 1);
              }).empty());
  // The turn of 90 degrees about x still reaches set 5, as pi / 2, although nothing was drawn.
  EXPECT_FLOAT_EQ(CurrentTexCoord(5).x, 1.5707964f);
  EXPECT_EQ(DrawGL3dRoot(nullptr, nullptr, 0, 0, 0), 0);
}

struct EmitterDraw : RenderGL {
  int emitter = 0;
  void SetUp() override {
    RenderGL::SetUp();
    emitter = MakeEmitter();
  }
  TStormDefine& Def() { return *Models[size_t(emitter)]->StormDefs; }
  void Draw(float x = 1, float scale = 2, float yScale = 0.5f) {
    DrawGL3dModelGame2(emitter, nullptr, x, 2, 3, 10, 20, 30, scale, yScale, 0.5f, 0.5f, 0.5f, 0.5f);
  }
  // -1 means the first pool has not been made, which keeps that case apart from a pool with no
  // particles, 0.
  static int Live() { return Storm[0] ? Storm[0]->ParticleCount : -1; }
};

TEST_F(EmitterDraw, AddsParticlesAtItsRate) {
  FakeClock clock(0);
  // The wait has to be longer than 1000: at 6000 exactly 1000 have passed and nothing comes, at
  // 6001 the first particle does.
  Def().LastEmit = 5000;
  clock.Set(6000);
  Draw();
  EXPECT_EQ(Live(), 0);  // the pool exists, the interval has not passed
  clock.Set(6001);
  Draw();
  Draw(4);  // a second object of the same model waits for the next interval
  ASSERT_EQ(Live(), 1);
  const TSParticle& p = Storm[0]->particle[size_t(Storm[0]->Head)];
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_EQ(p.scale, 2.0f);
  // The particle takes its alpha from the draw, but its red stays 1 although the draw's tint was
  // 0.5.
  EXPECT_EQ(p.alpha, 0.5f);
  EXPECT_EQ(p.red, 1.0f);
  EXPECT_EQ(Def().LastEmit, 6001);
  // The clock moves in steps of 100 and each wait starts at the last emission, so particles come
  // at 7002, 8102, 9202 and so on to 15802. These nine and the first make ten.
  for (int t = 6002; t < 16000; t += 100) {
    clock.Set(t);
    Draw();
  }
  EXPECT_EQ(Live(), 10);
  Def().Emit = 0;
  for (int i = 0; i < 5; i++) Draw();
  // With Emit at 0 every draw adds a particle, even while the clock stands still.
  EXPECT_EQ(Live(), 15);
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(EmitterDraw, TheIntervalIsSpreadByItsRandomShift) {
  FakeClock clock(3000);
  Def().EmitRandom = 50;
  Def().lifeRandom = 10;
  ScriptedRandom script;
  // The calls are listed in the order the draw makes them: the shift of the interval, the spread
  // of the lifetime, then three spreads of zero width.
  script.ExpectRand(-50, 50, -20).ExpectRand(0, 10, 3).ExpectRnd(0, 0, 0).ExpectRnd(0, 0, 0).ExpectRnd(0, 0, 0);
  {
    ScopedRandomSource use(script);
    Draw();
  }
  EXPECT_EQ(script.problems, "");
  // The shift of -20 goes into the stored time, 3000 - 20, so the next particle is due 20 earlier.
  EXPECT_EQ(Def().LastEmit, 2980);
}

TEST_F(EmitterDraw, PoolOutsideTheFourMakesNothing) {
  // The clock is far past the interval, so only the pool number can hold the particles back.
  // FlatFacing picks the pool, and 4 and -1 lie just outside 0 to 3.
  FakeClock clock(100000);
  Def().FlatFacing = 4;
  Draw();
  Def().FlatFacing = -1;
  Draw();
  for (const auto& pool : Storm) EXPECT_EQ(pool, nullptr);
  EXPECT_EQ(Def().LastEmit, 0);
}

}  // namespace
