// The editor composite draw: what each model kind draws, the set-5 angles,
// the tint cap, model channels, the glyph branch, the preview forest and
// storm models.
#include <cmath>

#include "edit_fixture.h"
#include "platform/system/runtime.h"
#include "source/models/bonesystem.h"
#include "source/models/modeldefine_pose.h"
#include "source/models/quat.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"
#include "source/render/mrand.h"

namespace {

using EditDraw = EditGL;

// Tells outlines from filled faces by corner count: 2 for a line, 3 for a triangle.
int Count(const std::vector<TPrimitive>& prims, int corners) {
  int n = 0;
  for (const auto& p : prims) n += p.corners == corners;
  return n;
}

// Builds one model of each kind, draws each alone and counts what comes out. A storm yields no
// primitives because its draw adds a particle instead, which the pool check at the end confirms.
// Ids that name no model, 999 and -1, must draw nothing and still leave the matrix stack balanced.
TEST_F(EditDraw, EachKindDrawsItsOwnWayAndLeavesTheStack) {
  const int group = MakeGroup();
  // The member goes into slot 4 with the slots before it empty, so the draw has to pass over the
  // gaps.
  AddMember(group, 4, tri);
  const int voxel = MakeVoxel(0, 0, 0, white);
  const int storm = MakeEmitter();
  // Emit 0 emits on every draw, so the single draw of this model leaves exactly one particle
  // whatever the clock says.
  Models[size_t(storm)]->StormDefs->Emit = 0;
  const int font = MakeFont(10);
  // A glyph needs both a model and its selection flag to be drawn in the editor.
  Models[size_t(font)]->FontDefs->model[33] = tri;
  Models[size_t(font)]->FontDefs->selection[33] = 1;
  const int rig = MakeModel(MODEL_BONES, {{0, 0, 0}, {0, 1, 0}}, {});
  Models[size_t(rig)]->BoneSystem = std::make_shared<TBone>();
  const int pose = MakeModel(MODEL_POSED, {}, {});
  Models[size_t(pose)]->Pose = std::make_shared<TPose>();
  // A pose has no bones of its own here: it names the rig by index, so the rig must be made first,
  // and the same four lines are expected for both.
  Models[size_t(pose)]->Pose->rig = rig;
  const int tree = MakeTree(20);
  AddTreePart(tree, 0, tri).visible = 1;
  const int timeline = MakeModel(MODEL_TIMELINE, {}, {});
  auto& line = Models[size_t(timeline)]->TimeLine;
  line = std::make_shared<TAnimTimeline>();
  line->Init();
  line->Model[0] = tri;
  line->ARef = 0;
  const int image = MakeModel(MODEL_IMAGE, {}, {});
  struct Case {
    const char* kind;
    int model, triangles, lines;
  } cases[] = {
      {"mesh", tri, 1, 0},      {"group", group, 1, 0}, {"voxel", voxel, 12, 0},
      {"storm", storm, 0, 0},   {"font", font, 1, 0},   {"bone rig", rig, 0, 4},
      {"pose", pose, 0, 4},     {"image", image, 0, 0}, {"timeline", timeline, 1, 0},
      {"missing", 999, 0, 0},   {"negative", -1, 0, 0},
  };
  for (const Case& c : cases) {
    // Culling also acts on captured geometry, so without this a triangle facing away would be
    // missing from the counts, depending on what was drawn before.
    glDisable(GL_CULL_FACE);  // the leaf drawers leave culling on
    const auto prims = Draw(c.model, 10, 20, 30);
    EXPECT_EQ(Count(prims, 3), c.triangles) << c.kind;
    EXPECT_EQ(Count(prims, 2), c.lines) << c.kind;
    // Depth 1 is the base matrix alone: every push made during the draw has been popped.
    EXPECT_EQ(ModelviewDepth(), 1) << c.kind;
  }
  // The forest: twelve copies of the tree.
  glDisable(GL_CULL_FACE);
  EXPECT_GT(Count(Draw(tree), 3), 0);
  EXPECT_EQ(ModelviewDepth(), 1);
  ASSERT_NE(Storm[0], nullptr);
  EXPECT_EQ(Storm[0]->ParticleCount, 1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The geometry turns by all three angles, taking (1, 0, 0) to (0.7071, 0.7071, 0) for 45 degrees
// about z. Set 5 carries only x and y, in radians: 90 and 180 arrive as pi/2 and pi, z is a
// constant -1, and w stays 0 even with a z angle given.
TEST_F(EditDraw, MeshTurnsByAllAnglesButSendsNoZAngle) {
  auto prims = Draw(tri, 0, 0, 45);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_NEAR(prims[0].c[1].x, std::sqrt(0.5f), 1e-4);  // (1, 0, 0) turned 45 about z
  EXPECT_NEAR(prims[0].c[1].y, std::sqrt(0.5f), 1e-4);
  EXPECT_EQ(CurrentTexCoord(5).w, 0.0f);
  Draw(tri, 90, 180, 0);
  const TQuad4 s5 = CurrentTexCoord(5);
  EXPECT_EQ(s5.x, float(M_PI / 2));
  EXPECT_EQ(s5.y, float(M_PI));
  EXPECT_EQ(s5.z, -1.0f);
  EXPECT_EQ(s5.w, 0.0f);
}

// The cap works from above only: 1.5 becomes 1, while -0.3 is sent as it is. The tint's own alpha
// is 1, so the corner keeps the face colour's 128 / 255, about 0.502.
TEST_F(EditDraw, TintIsCappedAtOneAndAlphaIsOne) {
  const int grey = TestColor(255, 255, 255, 128);
  const int m = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, grey, grey, grey}});
  const auto prims = Draw(m, 0, 0, 0, 1.5f, 0.2f, -0.3f);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_FLOAT_EQ(prims[0].c[0].r, 1.0f);
  EXPECT_FLOAT_EQ(prims[0].c[0].g, 0.2f);
  EXPECT_FLOAT_EQ(CurrentColor().z, -0.3f);  // feedback clamps; the colour sent does not
  EXPECT_NEAR(prims[0].c[0].a, 128 / 255.0f, 1e-3);
}

// AnimCount is the index of the last channel, not a number of channels, so 0 still runs slot 0 and
// moves x by 2. With 5, which reaches past the channels present, not even slot 0 runs and x stays
// 0.
TEST_F(EditDraw, ModelChannelsRunAndAnOverlongCountRunsNone) {
  TModel& m = *Models[size_t(tri)];
  m.AnimCount = 0;
  m.AnimModel[0]->send = 3;  // translate x by offset + h * scale
  m.AnimModel[0]->offset = 2;
  // The channel's wave depends on the running time, so the time is fixed to make the translation
  // exactly the offset.
  gRunTime = 0;
  auto prims = Draw(tri);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_NEAR(prims[0].c[0].x, 2, 1e-4);
  m.AnimCount = 5;
  prims = Draw(tri);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_NEAR(prims[0].c[0].x, 0, 1e-4);
}

struct EditFont : EditGL {
  int font = 0;
  void SetUp() override {
    EditGL::SetUp();
    font = MakeFont(10);
  }
  TFontDefine& Defs() { return *Models[size_t(font)]->FontDefs; }
};

// Slots 0 and 95 draw in slot order. The other four each miss one condition: slot 10 is not
// selected, 20 holds a group instead of a mesh, 30 has no glyph, and 40 holds an id without a
// model.
TEST_F(EditFont, AllSlotsSelectedGlyphsOnlyOverOneAnother) {
  const int red = TestColor(255, 0, 0);
  const int other = MakeModel(MODEL_MESH, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0, 1, 2, red, red, red}});
  const int notMesh = MakeGroup();
  Defs().model[0] = tri;
  Defs().selection[0] = 1;
  Defs().model[95] = other;
  Defs().selection[95] = 1;
  Defs().model[10] = tri;  // not selected
  Defs().model[20] = notMesh;
  Defs().selection[20] = 1;
  Defs().selection[30] = 1;  // no glyph
  Defs().model[40] = 4242;   // names no model
  Defs().selection[40] = 1;
  const auto prims = Draw(font);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_NEAR(prims[0].c[1].x, 1, 1e-4);
  EXPECT_NEAR(prims[1].c[1].x, 2, 1e-4);  // same origin: no advance
  EXPECT_EQ(prims[1].c[0].g, 0.0f);
  EXPECT_EQ(ModelviewDepth(), 1);
}

// The font and the glyph get different values, so each number shows its source. Two values are
// packed as a + (b + 100) * 100: smooth 2 gives 10200 and SSScatter 5 gives 10500, both the
// font's, whereas shine 3 is the value set on the glyph. Setting is2Sided on the font draws the
// triangle twice and sends smooth unpacked.
TEST_F(EditFont, FontMaterialAndSidednessWinOverTheGlyphs) {
  TModel& glyph = *Models[size_t(tri)];
  glyph.reflect = 7;
  glyph.smooth = 9;
  glyph.SSScatter = 8;
  glyph.shine = 3;
  glyph.is2Sided = 1;  // the font's own setting decides
  TModel& f = *Models[size_t(font)];
  f.reflect = 1;
  f.smooth = 2;
  f.SSScatter = 5;
  Defs().model[1] = tri;
  Defs().selection[1] = 1;
  glDisable(GL_CULL_FACE);
  auto prims = Draw(font);
  EXPECT_EQ(prims.size(), 1u);
  EXPECT_EQ(CurrentTexCoord(4).x, float(1 + (3 + 100) * 100));
  EXPECT_EQ(CurrentTexCoord(4).y, float(0 + (5 + 100) * 100));
  EXPECT_EQ(CurrentTexCoord(7).w, float(0 + (2 + 100) * 100));  // packed: one-sided drawer
  f.is2Sided = 1;
  glDisable(GL_CULL_FACE);
  prims = Draw(font);
  EXPECT_EQ(prims.size(), 2u);
  EXPECT_EQ(CurrentTexCoord(7).w, 2.0f);  // smooth alone
}

TEST_F(EditDraw, ForestCopiesRepeatTheirJitter) {
  const int tree = MakeTree(20);
  TTreePart& trunk = AddTreePart(tree, 0, tri);
  trunk.visible = 1;
  glDisable(GL_CULL_FACE);
  const auto first = Draw(tree);
  glDisable(GL_CULL_FACE);
  const auto second = Draw(tree);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  // Exact equality is intended: both draws must read the same entries of the jitter table, not
  // merely similar ones.
  for (size_t i = 0; i < first.size(); i++) {
    EXPECT_EQ(first[i].c[0].x, second[i].c[0].x) << i;
    EXPECT_EQ(first[i].c[2].y, second[i].c[2].y) << i;
  }
  // Each copy puts the jitter table back: where it stood before does not matter.
  GLRand->SetPos(77);
  glDisable(GL_CULL_FACE);
  const auto third = Draw(tree);
  ASSERT_EQ(third.size(), first.size());
  EXPECT_EQ(third.back().c[1].x, first.back().c[1].x);
  // The first copy stands at (-2, 0, -1) turned by 30 degrees.
  const double a = 30 * M_PI / 180;
  // A turn about y gives x = -2 cos 30 - 1 sin 30 = -1.732 - 0.5 = -2.232. The wide tolerance of
  // 0.6 leaves room for the copy's jitter.
  EXPECT_NEAR(first[0].c[0].x, -2 * std::cos(a) - std::sin(a), 0.6);
}

// The storm's one vertex has three different non-zero coordinates, so a swapped, turned or scaled
// axis would show in the particle's position.
struct EditStorm : EditGL {
  int storm = 0;
  void SetUp() override {
    EditGL::SetUp();
    storm = MakeModel(MODEL_STORM, {{0.5f, 0.25f, 2}}, {}, "storm");
  }
  TStormDefine& Def() { return *Models[size_t(storm)]->StormDefs; }
};

// Angles, scale 4, alpha 0.5 and tint 0.3 are passed only to show that none reaches the particle.
// Its position is plain addition: (1 + 0.5, 2 + 0.25, 3 + 2) = (1.5, 2.25, 5). FlatFacing chooses
// the pool, here Storm[2].
TEST_F(EditStorm, EmitsAtItsFirstVertexPlusTheOffsetAtScaleAndAlphaOne) {
  FakeClock clock(1000);
  Def().Emit = 0;
  Def().FlatFacing = 2;
  const auto prims = Capture([&] {
    DrawGL3dModelGame2Edit(storm, nullptr, 1, 2, 3, 10, 20, 30, 4, 0.5f, 0.3f, 0.3f, 0.3f);
  });
  EXPECT_TRUE(prims.empty());
  ASSERT_NE(Storm[2], nullptr);
  ASSERT_EQ(Storm[2]->ParticleCount, 1);
  // Head is the index of the newest particle in the pool.
  const TSParticle& p = Storm[2]->particle[size_t(Storm[2]->Head)];
  EXPECT_EQ(p.x, 1.5f);
  EXPECT_EQ(p.y, 2.25f);
  EXPECT_EQ(p.z, 5.0f);
  EXPECT_EQ(p.scale, 1.0f);
  EXPECT_EQ(p.alpha, 1.0f);
  EXPECT_EQ(p.red, 1.0f);
  DrawGL3dModelGame2Edit(storm, nullptr, 1, 2, 3, 0, 0, 0, 1, 1, 1, 1, 1);
  EXPECT_EQ(Storm[2]->ParticleCount, 2);  // Emit 0: every draw
  // 5 names no pool, so this draw adds nothing and the count stays at 2.
  Def().FlatFacing = 5;
  DrawGL3dModelGame2Edit(storm, nullptr, 1, 2, 3, 0, 0, 0, 1, 1, 1, 1, 1);
  EXPECT_EQ(Storm[2]->ParticleCount, 2);
}

TEST_F(EditStorm, WithoutAVertexItEmitsAtTheOffsetAlone) {
  FakeClock clock(1000);
  const int bare = MakeEmitter();
  // Ranges include both ends, so an end one below the start makes an empty range.
  Models[size_t(bare)]->VertexEnd = Models[size_t(bare)]->VertexStart - 1;
  Models[size_t(bare)]->StormDefs->Emit = 0;
  DrawGL3dModelGame2Edit(bare, nullptr, 1, 2, 3, 0, 0, 0, 1, 1, 1, 1, 1);
  ASSERT_NE(Storm[0], nullptr);
  const TSParticle& p = Storm[0]->particle[size_t(Storm[0]->Head)];
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.z, 3.0f);
}

// The storm's vertex is at the origin, so the particle shows the wrapper's offset alone: 2 and 3
// arrive as -2 and -3.
TEST_F(EditDraw, WrapperFlipsYAndZAndDropsXAndZTurns) {
  const int storm = MakeModel(MODEL_STORM, {{0, 0, 0}}, {}, "storm");
  Models[size_t(storm)]->StormDefs->Emit = 0;
  FakeClock clock(10);
  DrawGL3dModelGame(storm, nullptr, 1, 2, 3, 0, 1, 1, 1, 1, 1);
  const TSParticle& p = Storm[0]->particle[size_t(Storm[0]->Head)];
  EXPECT_EQ(p.y, -2.0f);
  EXPECT_EQ(p.z, -3.0f);
  vector3d in{1, 2, 3}, out{};
  XYZRotateGame(out, in);
  EXPECT_EQ(out.z, 3.0f);
}

}  // namespace
