// The editor's group branch: member placement, set 5, member channels and
// their translation sums, member materials, the axis gizmo and member
// emitters.
#include <cmath>

#include "edit_fixture.h"
#include "platform/system/runtime.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"

namespace {

// Adds an empty group to the editor fixture. The base set-up runs first, since the tests fill the
// group with the triangle made there.
struct EditGroup : EditGL {
  int group = 0;
  void SetUp() override {
    EditGL::SetUp();
    group = MakeGroup();
  }
  TModel& Group() { return *Models[size_t(group)]; }
  // Makes or reuses a channel that puts out a constant: with scale 0 only the offset remains,
  // whatever the time. AnimCount is raised to the highest slot used, because it holds the last
  // index and not a count.
  static TAnim& Channel(TGroup& g, int slot, int send, float offset) {
    TAnim& a = g.AnimGroup.Make(size_t(slot));
    a.send = send;
    a.offset = offset;
    a.scale = 0;
    g.AnimCount = std::max(g.AnimCount, slot);
    return a;
  }
};

// The move is mirrored in y and z, so (1, 2, 3) lands at (1, -2, -3). For the second member the
// move (1, 0, 0) is first scaled to (2, 0, 0) and then turned by -90 about z to (0, -2, 0), which
// fixes the order of the three steps.
TEST_F(EditGroup, MembersArePlacedInOrderAndTheMoveIsMirrored) {
  TGroup& a = AddMember(group, 0, tri);
  a.Move = {1, 2, 3};
  TGroup& b = AddMember(group, 1, tri);
  b.BRotate = {0, 0, 90};  // base turn -90 about z, then the move
  b.Scale = {2, 2, 2};
  b.Move = {1, 0, 0};
  Models[size_t(tri)]->LOD = 0;  // not consulted
  const auto prims = Draw(group);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_NEAR(prims[0].c[0].x, 1, 1e-4);
  EXPECT_NEAR(prims[0].c[0].y, -2, 1e-4);
  EXPECT_NEAR(prims[0].c[0].z, -3, 1e-4);
  EXPECT_NEAR(prims[1].c[0].x, 0, 1e-4);
  EXPECT_NEAR(prims[1].c[0].y, -2, 1e-4);  // move scaled by 2, then turned
  EXPECT_EQ(ModelviewDepth(), 1);
}

// The group's 40, 50 and 60 degrees must not show in set 5. Its y is the member's angle less 90
// degrees: 0 gives -90, or -1.5707964, and 30 gives -60, or -1.0471976.
TEST_F(EditGroup, SetFiveCarriesTheMemberAnglesOnly) {
  TGroup& m = AddMember(group, 0, tri);
  Draw(group, 40, 50, 60);
  TQuad4 s5 = CurrentTexCoord(5);
  EXPECT_EQ(s5.x, 0.0f);
  EXPECT_EQ(s5.y, -1.5707964f);
  EXPECT_EQ(s5.z, -1.0f);
  EXPECT_EQ(s5.w, 0.0f);
  m.Rotate.y = 30;
  Draw(group);
  EXPECT_EQ(CurrentTexCoord(5).y, -1.0471976f);
}

// Translation channels add up within one member: 0.5 + 0.5 puts the first particle at x 1. The
// sums start again from 0 for the next member, but the tint carries on: channel 11 halves it, so
// the triangle two members later has red 1 * 0.5 and green 0.8 * 0.5 = 0.4. Particles keep red 1.
TEST_F(EditGroup, TranslationSumsAndATintChannelForLaterMembers) {
  const int emitter = MakeEmitter();
  Models[size_t(emitter)]->StormDefs->Emit = 0;
  TGroup& first = AddMember(group, 0, emitter);
  Channel(first, 0, 3, 0.5f);
  Channel(first, 1, 3, 0.5f);
  Channel(first, 2, 5, 0.25f);
  Channel(first, 3, 11, 0.5f);
  first.AnimGroup.Drop(4);  // empty slots are passed over
  // The last index is 4, the dropped slot, so the loop over the channels does reach the empty one.
  first.AnimCount = 4;
  TGroup& second = AddMember(group, 1, emitter);
  second.Move = {0, 0, 7};
  AddMember(group, 2, tri);
  FakeClock clock(100);
  const auto prims = Draw(group, 0, 0, 0, 1, 0.8f, 1);
  ASSERT_NE(Storm[0], nullptr);
  ASSERT_EQ(Storm[0]->ParticleCount, 2);
  const TSParticle& newest = Storm[0]->particle[size_t(Storm[0]->Head)];
  // nxt leads from the newest particle to the one emitted before it.
  const TSParticle& older = Storm[0]->particle[size_t(newest.nxt)];
  EXPECT_EQ(older.x, 1.0f);
  EXPECT_EQ(older.z, 0.25f);  // +v although the member moved by -v
  EXPECT_EQ(newest.x, 0.0f);  // the next member starts from 0
  EXPECT_EQ(newest.z, 7.0f);
  EXPECT_EQ(newest.red, 1.0f);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_FLOAT_EQ(prims[0].c[0].r, 0.5f);  // tinted by the first member's channel
  EXPECT_FLOAT_EQ(prims[0].c[0].g, 0.4f);
}

// A new member has zero materials, and two zeros packed as a + (b + 100) * 100 give the 10000 seen
// throughout. The voxel is checked in the same group, because both kinds of member must send the
// same smooth value.
TEST_F(EditGroup, NewMemberMaterialOfMeshAndVoxelMembers) {
  const int voxel = MakeVoxel(0, 0, 0, white);
  AddMember(group, 0, tri);
  Draw(group);
  struct Expect {
    int set;
    TQuad4 v;
  } mesh[] = {{4, {10000, 10000, -1, 0}}, {6, {10000, 10000, -1, 10000}},
              {7, {10000, 10000, -1, 0}}};
  for (const auto& e : mesh) {
    const TQuad4 got = CurrentTexCoord(e.set);
    EXPECT_EQ(got.x, e.v.x) << e.set;
    EXPECT_EQ(got.y, e.v.y) << e.set;
    EXPECT_EQ(got.z, e.v.z) << e.set;
    EXPECT_EQ(got.w, e.v.w) << e.set;
  }
  EXPECT_EQ(CurrentFogCoord(), 10000.0f);
  EXPECT_EQ(CurrentNormal().x, 65535.0f);
  EXPECT_EQ(CurrentNormal().y, 0.0f);
  EXPECT_EQ(CurrentNormal().z, 255.0f);
  // The triangle is removed so that the twelve primitives counted below are the voxel's alone.
  Group().GroupObjects[0].reset();
  AddMember(group, 3, voxel);
  glDisable(GL_CULL_FACE);
  EXPECT_EQ(Capture([&] {
              DrawGL3dModelGame2Edit(group, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
              glDisable(GL_CULL_FACE);
            }).size(),
            12u);
  EXPECT_EQ(CurrentTexCoord(7).w, 10000.0f);
}

// Sets up a selected member with the modifier on, the state in which the gizmo is shown.
// CurrentGroupModifier shows it, and GroupModifierActive decides which arrow is filled as well.
struct EditGizmo : EditGroup {
  TGroup* member = nullptr;
  void SetUp() override {
    EditGroup::SetUp();
    // A member that draws nothing, so no drawer turns culling on before the gizmo.
    const int quiet = MakeEmitter();
    // 4 names no pool, so this emitter adds no particles either, and everything captured belongs
    // to the gizmo.
    Models[size_t(quiet)]->StormDefs->FlatFacing = 4;
    member = &AddMember(group, 2, quiet);
    Group().GroupObjectSelect = 2;
    CurrentGroupModifier = 1;
    GroupModifierActive = 0;
  }
  // These are globals that outlive the fixture; left set, they would add a gizmo to the group
  // draws of later tests.
  void TearDown() override { CurrentGroupModifier = GroupModifierActive = 0; }
};

TEST_F(EditGizmo, OutlinesThreeArrowsAndSendsItsSets) {
  // The gizmo is drawn over nearer geometry, so the depth test is enabled beforehand to show at
  // the end that the draw leaves it on.
  glEnable(GL_DEPTH_TEST);
  auto prims = Draw(group);
  // The outlines of the x, y and z arrows (built-in models 3, 2, 1), three
  // edges per face.
  ASSERT_EQ(prims.size(), size_t(3 * (FacesOf(3) + FacesOf(2) + FacesOf(1))));
  EXPECT_EQ(prims[0].corners, 2);
  const TRGBAColor& x = Colors[FaceCols[Models[3]->FaceStart].col1];
  EXPECT_FLOAT_EQ(prims[0].c[0].r, x.r);
  EXPECT_FLOAT_EQ(prims[0].c[0].g, x.g);
  EXPECT_NEAR(prims[0].c[0].a, 0.7f, 1e-3);
  const struct {
    int set;
    TQuad4 v;
  } sets[] = {{1, {9, 2, -1, 0}}, {2, {9, 2, -1, 0}}, {3, {1, 1, 0, 0}}, {4, {100, 0, -1, 1}}};
  for (const auto& e : sets) {
    const TQuad4 got = CurrentTexCoord(e.set);
    EXPECT_EQ(got.x, e.v.x) << e.set;
    EXPECT_EQ(got.y, e.v.y) << e.set;
    EXPECT_EQ(got.z, e.v.z) << e.set;
    EXPECT_EQ(got.w, e.v.w) << e.set;
  }
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(ModelviewDepth(), 1);
  CurrentGroupModifier = 0;
  EXPECT_TRUE(Draw(group).empty());
  CurrentGroupModifier = 1;
  member->Visible = 0;  // a hidden selected member shows no gizmo
  EXPECT_TRUE(Draw(group).empty());
}

// The codes are not model numbers: 1 fills model 3, 2 fills model 2 and 4 fills model 1. Other
// values, such as 3, add nothing to the outlines.
TEST_F(EditGizmo, OnlyCodesOneTwoAndFourFillAnArrow) {
  struct Case {
    int active;
    int filled;  // the arrow model filled; -1 none
  } cases[] = {{0, -1}, {1, 3}, {2, 2}, {3, -1}, {4, 1}, {5, -1}, {6, -1}};
  const size_t outlines = size_t(3 * (FacesOf(3) + FacesOf(2) + FacesOf(1)));
  for (const Case& c : cases) {
    GroupModifierActive = c.active;
    const auto prims = Draw(group);
    ASSERT_EQ(prims.size(), outlines + size_t(c.filled >= 0 ? FacesOf(c.filled) : 0))
        << c.active;
    if (c.filled < 0) continue;
    // The filled arrow is drawn after the outlines, so the last primitive is its last face and
    // takes the colour of FaceEnd. Alpha 1 also sets it apart from the outlines at 0.7.
    const TCorner& k = prims.back().c[0];
    const TModel& arrow = *Models[size_t(c.filled)];
    const TRGBAColor& col = Colors[FaceCols[arrow.FaceEnd].col1];
    EXPECT_FLOAT_EQ(k.r, col.r) << c.active;
    EXPECT_FLOAT_EQ(k.g, col.g) << c.active;
    EXPECT_EQ(k.a, 1.0f) << c.active;
  }
}

// The gizmo follows the member's mirrored move, (1, 2, 0) to (1, -2, 0), but not its scale: it
// stays at half a unit although the member has scale 4. The second half checks real pixels, to
// show that it is drawn over what is already there.
TEST_F(EditGizmo, HalfAUnitAtTheUnscaledMoveOverEarlierGeometry) {
  member->Scale = {4, 4, 4};
  member->Move = {1, 2, 0};
  GroupModifierActive = 1;
  glDisable(GL_CULL_FACE);
  // Draws the filled arrow directly with the expected matrix. The gizmo's last triangle then has
  // to match one of these within 1e-4.
  const auto want = Capture([] {
    glPushMatrix();
    glTranslatef(1, -2, 0);
    glScalef(0.5f, 0.5f, 0.5f);
    DrawGLColModel3(3, 0, 0, 0);
    glPopMatrix();
  });
  ASSERT_FALSE(want.empty());
  glDisable(GL_CULL_FACE);
  auto prims = Capture([&] {
    DrawGL3dModelGame2Edit(group, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    glDisable(GL_CULL_FACE);
  });
  const TPrimitive& arrow = prims.back();
  bool found = false;
  for (const auto& w : want) {
    found = found || (std::abs(w.c[0].x - arrow.c[0].x) < 1e-4 && std::abs(w.c[0].y - arrow.c[0].y) < 1e-4 &&
                      std::abs(w.c[1].x - arrow.c[1].x) < 1e-4 && std::abs(w.c[2].z - arrow.c[2].z) < 1e-4);
  }
  EXPECT_TRUE(found);
  // A wall drawn before, nearer the eye, does not hide the arrow.
  member->Scale = {1, 1, 1};
  member->Move = {0, 0, 0};
  // Scale 8 makes the arrow large enough to read a pixel well inside it, at the centre of its last
  // triangle.
  const auto big = Capture([&] {
    DrawGL3dModelGame2Edit(group, nullptr, 0, 0, 0, 0, 0, 0, 8, 1, 1, 1, 1);
  });
  const TPrimitive& t = big.back();
  const float cx = (t.c[0].x + t.c[1].x + t.c[2].x) / 3, cy = (t.c[0].y + t.c[1].y + t.c[2].y) / 3;
  // The wall is drawn with the depth test on, so it fills the depth buffer. If the gizmo were
  // tested against it, the pixel would read the wall's blue instead of the arrow's colour.
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor4f(0, 0, 1, 1);
  glBegin(GL_TRIANGLES);
  glVertex3f(-30, -30, 40);
  glVertex3f(30, -30, 40);
  glVertex3f(0, 30, 40);
  glEnd();
  DrawGL3dModelGame2Edit(group, nullptr, 0, 0, 0, 0, 0, 0, 8, 1, 1, 1, 1);
  const TCorner& k = t.c[0];
  const unsigned p = PixelAt(cx, cy);
  EXPECT_NEAR(Red(p), k.r * 255, 2);
  EXPECT_NEAR(Green(p), k.g * 255, 2);
  EXPECT_NEAR(Blue(p), k.b * 255, 2);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

// A group with one emitter as its member. The vertex at x 0.5 and the move (1, 2, 3) make
// particles start at (1.5, 2, 3): unlike a mesh member's, the emission point is not mirrored.
struct EditEmitter : EditGroup {
  int emitter = 0;
  TGroup* member = nullptr;
  void SetUp() override {
    EditGroup::SetUp();
    emitter = MakeModel(MODEL_STORM, {{0.5f, 0, 0}}, {}, "emitter");
    member = &AddMember(group, 0, emitter);
    member->Move = {1, 2, 3};
  }
  TStormDefine& Def() { return *Models[size_t(emitter)]->StormDefs; }
  // Returns -1 while the pool has not been created, which keeps that state apart from an existing
  // pool with no particles.
  static int Live() { return Storm[0] ? Storm[0]->ParticleCount : -1; }
};

// At 1000 exactly the interval has passed but not been exceeded, so the draw creates the pool,
// with its message, and emits nothing. At 1001 the particle appears and the member records that
// time. The time is kept per member, so several members can share one emitter model without
// delaying each other.
TEST_F(EditEmitter, IntervalIsStrictAndThePoolComesFirst) {
  FakeClock clock(0);
  Def().Emit = 1;
  Def().emitrate = 1000;
  member->StormLastEmit = 0;
  clock.Set(1000);
  testing::internal::CaptureStdout();
  Draw(group);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Storm3 Init count=750\n");
  EXPECT_EQ(Live(), 0);
  clock.Set(1001);
  Draw(group);
  ASSERT_EQ(Live(), 1);
  const TSParticle& p = Storm[0]->particle[size_t(Storm[0]->Head)];
  EXPECT_EQ(p.x, 1.5f);
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_EQ(p.z, 3.0f);
  EXPECT_EQ(p.scale, 1.0f);
  EXPECT_EQ(p.alpha, 1.0f);
  EXPECT_EQ(member->StormLastEmit, 1001);
  EXPECT_EQ(Def().LastEmit, 0);  // the member keeps its own time
  Def().Emit = 0;  // every draw, the clock standing still
  Draw(group);
  Draw(group);
  EXPECT_EQ(Live(), 3);
}

// The jitter is added to the recorded emission time, which shifts the next one. After an emission
// at 5000, a jitter of -200 records 4800, and the next can come from 5801; +200 records 5200, and
// the next can come from 6201.
TEST_F(EditEmitter, JitterBoundsTheNextEmission) {
  Def().Emit = 1;
  Def().emitrate = 1000;
  Def().EmitRandom = 200;
  Def().lifeRandom = 500;
  Def().life = 100;
  struct Case {
    int jitter, life;
  } cases[] = {{-200, 0}, {200, 500}, {0, 250}};
  for (const Case& c : cases) {
    // Each case starts from fresh models, so that Live() counts its own particles. SetUp also
    // renews the emitter id and the member pointer, and the definition's values have to be set
    // again on the new model.
    ResetModelStore();
    SetUp();
    Def().Emit = 1;
    Def().emitrate = 1000;
    Def().EmitRandom = 200;
    Def().life = 100;
    Def().lifeRandom = 500;
    FakeClock clock(5000);
    member->StormLastEmit = 0;
    ScriptedRandom script;
    // The script fixes the random calls in their order: first the jitter, then the extra life,
    // then three draws with an empty range.
    script.ExpectRand(-200, 200, c.jitter).ExpectRand(0, 500, c.life);
    script.ExpectRnd(0, 0, 0).ExpectRnd(0, 0, 0).ExpectRnd(0, 0, 0);
    {
      // The script serves the first emission only. The later draws use the normal source, since
      // just their number is checked.
      ScopedRandomSource use(script);
      Draw(group);
    }
    EXPECT_EQ(script.problems, "") << c.jitter;
    ASSERT_EQ(Live(), 1);
    EXPECT_EQ(Storm[0]->particle[size_t(Storm[0]->Head)].life, 100 + c.life);
    const int t = 5000 + c.jitter;
    EXPECT_EQ(member->StormLastEmit, t);
    // Never before T + 801, always on the first draw after T + 1200.
    clock.Set(5000 + 800);
    Draw(group);
    EXPECT_EQ(Live(), 1) << c.jitter;
    clock.Set(t + 1000);
    Draw(group);
    EXPECT_EQ(Live(), 1) << c.jitter;
    clock.Set(5000 + 1201);
    Draw(group);
    EXPECT_EQ(Live(), 2) << c.jitter;
  }
}

// A pool number outside 0 to 3 creates no pool and leaves the member's time alone. A full pool
// behaves differently: the particle is refused, yet the time moves on, so the emitter waits a
// whole interval before it tries again.
TEST_F(EditEmitter, NoPoolOutsideTheFourAndARefusalStillRestarts) {
  FakeClock clock(50000);
  member->StormLastEmit = 0;
  Def().EmitRandom = 0;
  for (int pool : {4, -1}) {
    Def().FlatFacing = pool;
    Draw(group);
  }
  for (const auto& p : Storm) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(member->StormLastEmit, 0);
  Def().FlatFacing = 0;
  Def().Emit = 1;
  Def().emitrate = 10;
  Draw(group);
  ASSERT_EQ(Live(), 1);
  // Fill the pool: the next due emission is refused, and still restarts the interval.
  while (Storm[0]->PoolCount > 0) {
    Storm[0]->Add2(0, 0, 0, emitter, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  }
  // PoolCount is down to 0 here, so no entry is free. At 50100 the interval of 10 has long passed
  // and an emission is due; with EmitRandom 0 the recorded time must be exactly the clock's.
  const int full = Live();
  clock.Set(50100);
  Draw(group);
  EXPECT_EQ(Live(), full);
  EXPECT_EQ(member->StormLastEmit, 50100);
}

}  // namespace
