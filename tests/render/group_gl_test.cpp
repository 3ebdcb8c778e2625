// Group models in the composite draw: every member placed, turned, animated
// and tinted on its own, with its own material block.
#include <cmath>

#include "gl_fixture.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"

namespace {

struct GroupDraw : RenderGL {
  int white = 0, tri = 0, group = 0;
  void SetUp() override {
    // The base set-up empties the model store, so the colour and both models have to be made after
    // it. Model numbers taken earlier would no longer name anything.
    RenderGL::SetUp();
    white = TestColor(255, 255, 255);
    // One small triangle with its first corner at the member's origin.
    tri = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, white, white, white}});
    group = MakeGroup();
  }
  std::vector<TPrimitive> DrawGroup(float r = 1, float g = 1, float b = 1) {
    return Capture([&] {
      DrawGL3dModelGame2(group, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, r, g, b, 1);
      // Culling is switched off again after the draw, still inside the capture, so that a test
      // drawing twice starts each draw from the state SetUp left.
      glDisable(GL_CULL_FACE);
    });
  }
};

// The members sit in slots 0, 5 and 130 with gaps between them. The primitives come back in slot
// order, so prims[0], prims[1] and prims[2] belong to those three.
TEST_F(GroupDraw, MembersArePlacedTurnedAndTintedEachOnItsOwn) {
  AddMember(group, 0, tri).Move = {1, 2, 3};  // moved by (1, -2, -3)
  TGroup& turned = AddMember(group, 5, tri);
  turned.Rotate = {0, 0, 90};  // a turn of -90 about z: (1, 0, 0) goes to (0, -1, 0)
  turned.red3 = 0.5f;
  TGroup& scaled = AddMember(group, 130, tri);
  scaled.Scale = {2, 3, 1};
  scaled.Move = {1, 0, 0};  // moved after the scale: by 2
  const auto prims = DrawGroup(1, 0.5f, 1);
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_NEAR(prims[0].c[0].x, 1, 1e-4);
  EXPECT_NEAR(prims[0].c[0].y, -2, 1e-4);
  EXPECT_NEAR(prims[0].c[0].z, -3, 1e-4);
  EXPECT_NEAR(prims[1].c[1].x, 0, 1e-4);
  EXPECT_NEAR(prims[1].c[1].y, -1, 1e-4);
  // Red is the member's red3 of 0.5 times the draw's 1, while green is the draw's own 0.5. The
  // first member's red stays at 1, so red3 acts on its own member alone.
  EXPECT_FLOAT_EQ(prims[1].c[0].r, 0.5f);
  EXPECT_FLOAT_EQ(prims[1].c[0].g, 0.5f);
  EXPECT_FLOAT_EQ(prims[0].c[0].r, 1.0f);
  // The first corner is the member's origin, so it shows the move of 1 times the x scale of 2. The
  // third corner shows the y scale, 1 times 3.
  EXPECT_NEAR(prims[2].c[0].x, 2, 1e-4);
  EXPECT_NEAR(prims[2].c[2].y, 3, 1e-4);
}

TEST_F(GroupDraw, BaseRotationComesBeforeTheMove) {
  TGroup& m = AddMember(group, 0, tri);
  m.BRotate = {0, 0, 90};
  // The first corner lies at the member's origin, so its place in the capture is the move alone,
  // as the base turn carries it.
  m.Move = {1, 0, 0};
  const auto prims = DrawGroup();
  ASSERT_EQ(prims.size(), 1u);
  // The move along x is turned by the base turn of -90 about z.
  EXPECT_NEAR(prims[0].c[0].x, 0, 1e-4);
  EXPECT_NEAR(prims[0].c[0].y, -1, 1e-4);
}

// Slot 0 stays empty, and slots 1 to 5 each hold a member that fails for a different reason. Only
// slot 9 may draw.
TEST_F(GroupDraw, SkipsEmptyHiddenDeletedMaskedAndMissingMembers) {
  AddMember(group, 1, tri).Visible = 0;
  AddMember(group, 2, tri).Deleted = 1;
  const int masked = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, white, white, white}});
  // 128 shares no bit with the 127 that the fixture puts in gLevelOfDetail.
  Models[size_t(masked)]->LOD = 128;
  AddMember(group, 3, masked);
  AddMember(group, 4, int(Models.size()) + 3);
  AddMember(group, 5, -1);
  TGroup& drawn = AddMember(group, 9, tri);
  drawn.Visible = 1;
  Models[size_t(group)]->GroupObjectCount = 0;  // not consulted
  const auto prims = DrawGroup();
  EXPECT_EQ(prims.size(), 1u);
  // A skipped member must leave the matrix stack balanced. Depth 1 is the base matrix alone.
  EXPECT_EQ(ModelviewDepth(), 1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GroupDraw, TintChannelCarriesToLaterMembersOfTheSameDraw) {
  AddMember(group, 0, tri);
  TGroup& dimmer = AddMember(group, 3, tri);
  // The channel in slot 0 runs although AnimCount is 0, as the expected 0.5 shows. A scale of 0
  // leaves the offset as the whole value, so the result does not depend on time.
  dimmer.AnimCount = 0;
  dimmer.AnimGroup.Make(0);
  dimmer.AnimGroup[0]->send = 11;
  dimmer.AnimGroup[0]->scale = 0;
  dimmer.AnimGroup[0]->offset = 0.5f;
  AddMember(group, 7, tri);
  // The second draw shows that the carried tint ends with its draw: the first member is back at
  // full red, and the later two are at 0.5 again rather than 0.25.
  for (int draw = 0; draw < 2; draw++) {
    const auto prims = DrawGroup();
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_FLOAT_EQ(prims[0].c[0].r, 1.0f);
    EXPECT_FLOAT_EQ(prims[1].c[0].r, 0.5f);
    EXPECT_FLOAT_EQ(prims[2].c[0].r, 0.5f);
  }
}

TEST_F(GroupDraw, MemberChannelsActInTheMembersFrame) {
  TGroup& m = AddMember(group, 0, tri);
  m.Rotate = {0, 0, -90};  // turns +90 about z
  m.AnimCount = 0;
  m.AnimGroup.Make(0);
  m.AnimGroup[0]->send = 3;  // translate x by the value
  m.AnimGroup[0]->scale = 0;
  m.AnimGroup[0]->offset = 2;
  const auto prims = DrawGroup();
  ASSERT_EQ(prims.size(), 1u);
  // The channel's 2 along the member's x is turned by +90 about z, so (2, 0) lands at (0, 2).
  EXPECT_NEAR(prims[0].c[0].x, 0, 1e-4);
  EXPECT_NEAR(prims[0].c[0].y, 2, 1e-4);
}

TEST_F(GroupDraw, MemberMaterialSetFiveAndSidesAreTheMembers) {
  Models[size_t(tri)]->is2Sided = 1;
  Models[size_t(tri)]->reflect = 5;
  TGroup& m = AddMember(group, 0, tri);
  m.reflect = 3;
  m.shine = 1;
  m.is2Sided = 0;
  auto prims = Capture([&] {
    DrawGL3dModelGame2(group, nullptr, 0, 0, 0, 45, 45, 45, 1, 1, 1, 1, 1, 1);
  });
  EXPECT_EQ(prims.size(), 1u);
  // The member's reflect 3 and shine 1 pack to 3 + 100 * 1 + 10000. The model's own reflect of 5
  // would have given 10105.
  EXPECT_EQ(CurrentTexCoord(4).x, 10103.0f);
  const TQuad4 set5 = CurrentTexCoord(5);
  EXPECT_EQ(set5.x, 0.0f);
  // Set 5 holds the member's angles in radians with -90 added to y. The 45 degree turns of the
  // whole draw do not enter it.
  EXPECT_EQ(set5.y, float(-90 * 3.141592653589793 / 180));
  EXPECT_EQ(set5.w, 0.0f);
  m.is2Sided = 1;
  Models[size_t(tri)]->is2Sided = 0;
  m.BRotate = {10, 20, 30};
  m.Rotate = {1, 2, 3};
  // Culling applies in feedback mode too, so it is turned off before the primitives of the
  // two-sided draw are counted.
  glDisable(GL_CULL_FACE);
  prims = Capture([&] {
    DrawGL3dModelGame2(group, nullptr, 0, 0, 0, 45, 45, 45, 1, 1, 1, 1, 1, 1);
  });
  EXPECT_EQ(prims.size(), 2u);
  // Base and own angles add up: 10 + 1 = 11 for x, -90 + 20 + 2 = -68 for y, and -(30 + 3) = -33
  // for w.
  EXPECT_FLOAT_EQ(CurrentTexCoord(5).x, float(11 * 3.141592653589793 / 180));
  EXPECT_FLOAT_EQ(CurrentTexCoord(5).y, float(-68 * 3.141592653589793 / 180));
  EXPECT_FLOAT_EQ(CurrentTexCoord(5).w, float(-33 * 3.141592653589793 / 180));
  // The angles are summed in double: a float sum of -90, 0.1 and 0.2 would
  // round to another value.
  m.BRotate = {0.1f, 0.1f, 0.1f};
  m.Rotate = {0.2f, 0.2f, 0.2f};
  Capture([&] { DrawGL3dModelGame2(group, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1); });
  // The comparison is exact, so the expected value takes its steps in double and narrows to float
  // last.
  const double pi = 3.141592653589793, sum = double(0.1f) + double(0.2f);
  EXPECT_EQ(CurrentTexCoord(5).x, float(sum * pi / 180));
  EXPECT_EQ(CurrentTexCoord(5).y, float((-90.0 + double(0.1f) + double(0.2f)) * pi / 180));
  EXPECT_EQ(CurrentTexCoord(5).w, float(-sum * pi / 180));
}

}  // namespace
