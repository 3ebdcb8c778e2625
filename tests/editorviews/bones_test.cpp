// Bone editing and the drawing of rigs and poses in the flat views.
#include <string>

#include "editorviews/views_fixture.h"
#include "source/models/modeldefine_pose.h"

namespace {

// The frame lines of the bone points, without the parent point's square,
// which takes the frame's colour while the rig has no current bone.
std::vector<DrawCall> FrameLines(const std::vector<DrawCall>& calls) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls)
    if (c.kind == DrawCall::Line) out.push_back(c);
  return out;
}

// root -> A (child) -> B (child), B -> C (next bone, a sibling of B); A, B
// and C hang from the bone they are linked to.
class Rig : public Views {
 protected:
  void SetUp() override {
    Views::SetUp();
    rig = BuildRig({0, 0, 0.5f}, {0, 1, 0.5f});  // V0.z is not 0
    root = MakeBone(1, 0, 0, 0);
    a = MakeBone(2, 1, 0, 0, 200, 0, 200);
    b = MakeBone(3, 0, 1, 0);
    c = MakeBone(4, 0, 0, 1);
    root->child = a;
    a->parent = root.get();
    a->child = b;
    b->parent = a.get();
    b->nxtBone = c;
    c->parent = a.get();
    Models[size_t(rig)]->BoneSystem = root;
    Rotated(rig, kScale);
  }
  TModel& R() { return *Models[size_t(rig)]; }
  void Current(const std::shared_ptr<TBone>& bone) { R().CurrentBone = bone; }

  static constexpr float kScale = 40;
  int rig = -1;
  std::shared_ptr<TBone> root, a, b, c;
};

TEST_F(Rig, MoveBoneMovesTheCurrentJointAndWhatHangsFromIt) {
  Current(root);
  // The rig origin is (0, 1, -0.5): V1 with its z turned over.
  MoveBone(rig, 101, 0, 2, 3, 0, 0, 0, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(root->movex, 2);
  EXPECT_FLOAT_EQ(root->movey, 2);
  EXPECT_FLOAT_EQ(a->movex, 1) << "children keep their offsets";
  MoveBone(rig, 102, 0, 5, 5, 1, 1, 0, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(root->movex, 2) << "both axes locked";
  MoveBone(rig, 102, 0, 5, 1.5f, 1, 0, 0, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(root->movez, -1) << "-py - oz";
  EXPECT_FLOAT_EQ(root->movex, 2);
  MoveBone(rig, 104, 0, 9, 9, 0, 0, 0, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(root->movex, 2) << "no such view";
  R().CurrentBone.reset();
  MoveBone(rig, 101, 0, 9, 9, 0, 0, 0, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(root->movex, 2) << "no current bone";
  MoveBone(-1, 101, 0, 9, 9, 0, 0, 0, 0, 0, nullptr);
}

TEST_F(Rig, AmmendBoneKeepsTheBonesHangingFromTheCurrentOneInPlace) {
  Current(a);
  AmmendBone(rig, 101, 0, 3, 3, 0, 0, 0, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(a->movex, 3);
  EXPECT_FLOAT_EQ(a->movey, 2);
  EXPECT_FLOAT_EQ(boneMoveDiffX, -2);
  EXPECT_FLOAT_EQ(boneMoveDiffY, -2);
  EXPECT_FLOAT_EQ(boneMoveDiffZ, 0);
  EXPECT_FLOAT_EQ(b->movex, -2) << "compensated";
  EXPECT_FLOAT_EQ(b->movey, -1);
  EXPECT_FLOAT_EQ(c->movex, 0) << "a sibling reached through B is not";
  AmmendBone(rig, 101, 0, 0, 0, 1, 1, 0, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(boneMoveDiffX, 0) << "both locks store no displacement";
  EXPECT_FLOAT_EQ(b->movex, -2);
}

// The drawing puts the moved joint under the pointer in every view, with
// the rig's V0.z not 0.
TEST_F(Rig, AMovedJointIsDrawnUnderThePointer) {
  Current(b);
  const int X = 300, Y = 200;
  const float px = 1.25f, py = -0.75f;  // model units from the view centre
  struct Case {
    int code;
    int (*view)(int, int, int, int, int, float);
    float* ax;
    float* ay;
  } cases[] = {{101, DrawModelFront, &boneFrontX, &boneFrontY},
               {102, DrawModelTop, &boneTopX, &boneTopY},
               {103, DrawModelLeft, &boneSideX, &boneSideY}};
  for (const Case& k : cases) {
    MoveBone(rig, k.code, 0, px, py, 0, 0, 0, 0, 0, nullptr);
    k.view(rig, X, Y, 0, 1, kScale);
    EXPECT_FLOAT_EQ(*k.ax, X + px * kScale) << k.code;
    EXPECT_FLOAT_EQ(*k.ay, Y - py * kScale) << k.code;
  }
  EXPECT_EQ(b->selected, 1);
  EXPECT_EQ(a->selected, 0);
}

TEST_F(Rig, KeyAnglesFollowThePointerAroundTheAnchor) {
  Current(a);
  boneFrontX = 100, boneFrontY = 100;
  struct Case {
    float x, y, key;
  } cases[] = {{150, 100, 0}, {100, 50, 90}, {50, 100, 180}, {100, 100, 270}};
  for (const Case& k : cases) {
    AlignBone(rig, 101, 0, k.x, k.y, 0, 0, nullptr);
    EXPECT_FLOAT_EQ(a->keyz, k.key) << k.x << "," << k.y;
  }
  a->keyz = 90;
  AlignBoneMin(rig, 101, 0, 100, 50, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(a->keyzmin, 0) << "pointer on the key";
  a->keyzmax = 100;
  AlignBoneMin(rig, 101, 0, 150, 100, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(a->keyzmin, 0) << "a full turn is refused";
  a->keyzmax = 0;
  AlignBoneMin(rig, 101, 0, 150, 100, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(a->keyzmin, -270);
  AlignBoneMax(rig, 101, 0, 150, 100, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(a->keyzmax, 0) << "span would reach 360";
  a->keyzmin = 0;
  AlignBoneMax(rig, 101, 0, 150, 100, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(a->keyzmax, 90);
  // Top view: the default keyy of -90 is stored as 270 first.
  EXPECT_FLOAT_EQ(a->keyy, -90);
  boneTopX = 10, boneTopY = 10;
  AlignBoneMin(rig, 102, 0, 10, 20, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(a->keyy, 270);
  EXPECT_FLOAT_EQ(a->keyymin, 0);
  AlignBone(rig, 104, 0, 10, 20, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(a->keyy, 270);
}

TEST_F(Rig, AlignBonePosePrintsWhereTheRigsEndLanded) {
  const int pose = BuildPose(rig);
  testing::internal::CaptureStdout();
  AlignBonePose(pose, 102, 0, 3, -4, 1.5f, 2.25f);
  AlignBonePose(pose, 107, 0, 1, 2, 0, 0);
  const std::string out = testing::internal::GetCapturedStdout();
  // V1 rotated: (0, -40, 20); top view: (0 + 1.5, 2.25 - 20).
  EXPECT_EQ(out,
            " xy to 0=3 -4   xp/yp=1.50000000 2.25000000  bone xy=1.50000000 -17.7500000\n"
            " xy to 0=1 2   xp/yp=0.00000000 0.00000000  bone xy=1.50000000 -17.7500000\n");
  EXPECT_EQ(DrawState().green, 150);
}

TEST_F(Rig, BonesDrawLinksRingsNumbersAndTheCurrentMarks) {
  Current(b);
  DrawModelFront(rig, 100, 100, 0, 1, 100);
  std::vector<std::string> labels;
  for (const DrawCall& k : rec.Of(DrawCall::Text)) labels.push_back(k.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4"}));
  // Links: root and A in orange (no parent; parent is the root), B and C
  // in A's colour. The current ring is blue in the front view.
  EXPECT_FALSE(InColour(200, 0, 200).empty());
  EXPECT_FALSE(InColour(0, 0, 255).empty());
  EXPECT_EQ(b->selected, 1);
  EXPECT_EQ(root->selected + a->selected + c->selected, 0);
  // B's joint: origin (0, 1, -0.5), plus A (1, 0, 0) and B (0, 1, 0).
  EXPECT_FLOAT_EQ(boneFrontX, 200);
  EXPECT_FLOAT_EQ(boneFrontY, -100);
  // C hangs from A's joint, as B does: both links start there, (200, 0).
  int fromA = 0;
  for (const DrawCall& k : InColour(200, 0, 200)) fromA += k.xy[0] == 200 && k.xy[1] == 0;
  EXPECT_EQ(fromA, 2);
}

TEST_F(Rig, ALinkedLoopEndsTheWalk) {
  c->nxtBone = root;  // C leads back to the root
  Current(c);
  DrawModelLeft(rig, 0, 0, 0, 1, 10);
  MoveBone(rig, 101, 0, 1, 1, 0, 0, 0, 0, 0, nullptr);
  AmmendBone(rig, 101, 0, 1, 1, 0, 0, 0, 0, 0, nullptr);
  AlignBone(rig, 101, 0, 1, 1, 0, 0, nullptr);
  EXPECT_EQ(rec.Of(DrawCall::Text).size(), 4u) << "each bone once";
  const int pose = BuildPose(rig);
  rec.calls.clear();
  DrawModelTop(pose, 0, 0, 0, 1, 10);
  EXPECT_EQ(InColour(55, 155, 255).size(), 4u * 4) << "one frame per bone";
}

// Bone points of a pose, scale 100 from the parent point (200, 150).
TEST_F(Rig, PoseBonePointsInEachView) {
  const int pose = BuildPose(rig);
  struct Case {
    float mx, my, mz;
    float front[2], top[2], left[2];
  } cases[] = {{1, 0, 0, {300, 150}, {300, 150}, {200, 150}},
               {0, 1, 0, {200, 50}, {200, 150}, {200, 50}},
               {0, 0, 1, {200, 150}, {200, 250}, {100, 150}}};
  for (const Case& k : cases) {
    auto bone = MakeBone(1, k.mx, k.my, k.mz);
    const float* want[3] = {k.front, k.top, k.left};
    for (int view = 1; view <= 3; view++) {
      rec.calls.clear();
      DrawPoseBone(bone.get(), pose, view, 1, 0, 0, 100, 200, 150, 0, 0, 0);
      const auto frame = FrameLines(InColour(55, 155, 255));
      ASSERT_EQ(frame.size(), 4u);
      EXPECT_FLOAT_EQ(frame[0].xy[0], want[view - 1][0] - 3) << view;
      EXPECT_FLOAT_EQ(frame[0].xy[1], want[view - 1][1] - 3) << view;
    }
  }
  // A pose angle zrot of 90 on a bone turns its child's (1, 0, 0) down the
  // screen; refNumbers outside 1..50 read angle 0.
  auto parent = MakeBone(2, 0, 0, 0);
  auto child = MakeBone(99, 1, 0, 0);
  parent->child = child;
  Models[size_t(pose)]->Pose->zrot[1] = 90;
  rec.calls.clear();
  DrawPoseBone(parent.get(), pose, 1, 1, 0, 0, 100, 200, 150, 0, 0, 0);
  const auto frames = FrameLines(InColour(55, 155, 255));
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_NEAR(frames[4].xy[0], 200 - 3, 1e-3);
  EXPECT_NEAR(frames[4].xy[1], 250 - 3, 1e-3);
  parent->child.reset();
}

TEST_F(Rig, PoseGaugeShowsTheNeedleAndTheLimits) {
  const int pose = BuildPose(rig);
  auto bone = MakeBone(1, 0, 0, 0);
  bone->keyz = 0, bone->keyzmin = -45, bone->keyzmax = 45;
  R().CurrentBone = bone;
  DrawPoseBone(bone.get(), pose, 1, 1, 0, 0, 100, 200, 150, 0, 0, 0);
  EXPECT_EQ(bone->selected, 1);
  const auto needle = InColour(200, 200, 200);
  ASSERT_FALSE(needle.empty());
  EXPECT_NEAR(needle[0].xy[2], 230, 1e-3) << "straight right";
  EXPECT_NEAR(needle[0].xy[3], 150, 1e-3);
  const auto lower = InColour(255, 100, 100);
  ASSERT_EQ(lower.size(), 1u);
  EXPECT_GT(lower[0].xy[2], 200);
  EXPECT_LT(lower[0].xy[3], 150) << "up and to the right";
  const auto upper = InColour(100, 255, 100);
  ASSERT_FALSE(upper.empty());
  EXPECT_GT(upper[0].xy[3], 150) << "down and to the right";
  // The parent point's square is yellow once the rig has a current bone.
  const auto rects = rec.Of(DrawCall::Rect);
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0].b, 0);
  EXPECT_FLOAT_EQ(rects[0].xy[0], 199);
}

}  // namespace
