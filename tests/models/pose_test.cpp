// Poses, keyframe timelines and the bone records.
#include <gtest/gtest.h>

#include "source/models/bonesystem.h"
#include "source/models/modeldefine_pose.h"

namespace {

// Keys at frames 500 (slot 3), 0 (slot 7) and 500 (slot 1) of 2000.
TAnimTimeline ThreeKeys() {
  TAnimTimeline t;
  // A new timeline has slot 0 at frame 0, which would count as a key. Init leaves all slots
  // without one.
  t.Init();
  t.Frame[3] = 500;
  t.Frame[7] = 0;
  t.Frame[1] = 500;
  // The play order and the first and last key are worked out here from Frame, so it has to follow
  // the last change to a frame.
  t.Reform();
  return t;
}

TEST(Timeline, ReformSortsTheKeys) {
  TAnimTimeline t;
  EXPECT_EQ(t.Time, 2000);
  EXPECT_EQ(t.ARef, -1);
  EXPECT_EQ(t.Frame[0], 0);
  t.Init();
  t.Reform();
  for (int p : t.PlayRef) EXPECT_EQ(p, -1);
  // With no key the first position lies above the last one, and both references stay -1.
  EXPECT_EQ(t.FirstPos, 99999999);
  EXPECT_EQ(t.LastPos, -1);
  t.GetPositions(500);
  EXPECT_EQ(t.ARef, -1);
  EXPECT_EQ(t.BRef, -1);
  // Without keys the mix is the time over the length: 500 / 2000.
  EXPECT_FLOAT_EQ(t.ABMix, 0.25f);

  t = ThreeKeys();
  // Sorted by frame, then by slot, so slot 1 comes before slot 3 at frame 500; -1 ends the list.
  EXPECT_EQ(std::vector<int>(t.PlayRef, t.PlayRef + 4), (std::vector<int>{7, 1, 3, -1}));
  EXPECT_EQ(t.FirstPos, 0);
  EXPECT_EQ(t.FirstRef, 7);
  EXPECT_EQ(t.LastPos, 500);
  // Of the two keys on the last frame the lower slot is named, although slot 3 is played last.
  EXPECT_EQ(t.LastRef, 1);
}

TEST(Timeline, GetPositions) {
  // At 250 the time is halfway from slot 7 to slot 1. At 1250 it is past the last key: the mix is
  // (1250 - 500) / (2000 - 500) = 0.5, with no B unless the timeline loops, when A is LastRef and
  // B the first key. A time exactly on a key already has that key as A.
  struct Case {
    int loop;
    int time;
    float t;
    int a, b;
    float mix;
  } cases[] = {
      {0, 2000, 250, 7, 1, 0.5f},  {0, 2000, 1250, 3, -1, 0.5f}, {1, 2000, 1250, 1, 7, 0.5f},
      {0, 2000, 0, 7, 1, 0.0f},    {0, 2000, 500, 3, -1, 0.0f},
      // A and B on one position: the mix is 0, not a division by zero.
      {0, 500, 600, 3, -1, 0.0f},  {1, 500, 600, 1, 7, 0.0f},
  };
  for (const Case& c : cases) {
    TAnimTimeline t = ThreeKeys();
    t.loop = c.loop;
    t.Time = c.time;
    t.GetPositions(c.t);
    EXPECT_EQ(t.ARef, c.a) << c.t << " loop " << c.loop;
    EXPECT_EQ(t.BRef, c.b) << c.t << " loop " << c.loop;
    EXPECT_FLOAT_EQ(t.ABMix, c.mix) << c.t << " loop " << c.loop;
  }
  // Before the first key the mix runs from time 0 to the first key.
  TAnimTimeline t;
  t.Init();
  t.Frame[0] = 400;
  t.Reform();
  t.GetPositions(100);
  EXPECT_EQ(t.ARef, -1);
  EXPECT_EQ(t.BRef, 0);
  // 100 / 400, the share of the way to the first key.
  EXPECT_FLOAT_EQ(t.ABMix, 0.25f);
}

TEST(Timeline, ScalesAndCopies) {
  TAnimTimeline t = ThreeKeys();
  // Keeps each key as a fraction of the length, 500 / 2000 = 0.25, and -1 for a slot without a
  // key. It must run before Time changes, so that ReScale can turn 0.25 of 1000 into frame 250.
  t.SetScales();
  EXPECT_FLOAT_EQ(t.PlayScale[3], 0.25f);
  EXPECT_FLOAT_EQ(t.PlayScale[7], 0.0f);
  EXPECT_FLOAT_EQ(t.PlayScale[0], -1.0f);
  t.Time = 1000;
  t.ReScale();
  EXPECT_EQ(t.Frame[3], 250);
  EXPECT_EQ(t.Frame[7], 0);
  EXPECT_EQ(t.LastPos, 250);

  // A timeline of length 0 records no fraction: the keys keep their frames.
  t.Time = 0;
  // Dividing by a length of 0 is avoided by storing -1, and ReScale leaves frames with that mark
  // alone.
  t.SetScales();
  EXPECT_FLOAT_EQ(t.PlayScale[3], -1.0f);
  t.Time = 3000;
  t.ReScale();
  EXPECT_EQ(t.Frame[3], 250);

  TAnimTimeline copy;
  // A marker to show that Copy does not carry FirstRef over, while LastRef is copied.
  copy.FirstRef = 9;
  copy.Copy(&t);
  EXPECT_EQ(copy.Time, 3000);
  EXPECT_EQ(copy.Frame[3], 250);
  EXPECT_EQ(copy.PlayRef[0], 7);
  EXPECT_EQ(copy.LastRef, t.LastRef);
  EXPECT_EQ(copy.FirstRef, 9);
  // A null source leaves the target as it was.
  copy.Copy(nullptr);
  EXPECT_EQ(copy.Time, 3000);
}

TEST(Pose, InitAndCopy) {
  TPose pose;
  EXPECT_EQ(pose.rig, -1);
  pose.rig = 8;
  pose.xrot[49] = 30;
  pose.zrot[0] = -5;
  TPose other;
  other.Copy(&pose);
  EXPECT_EQ(other.rig, 8);
  EXPECT_EQ(other.xrot[49], 30.0f);
  EXPECT_EQ(other.zrot[0], -5.0f);
  other.Copy(nullptr);
  EXPECT_EQ(other.rig, 8);
  // Init clears the rotations but keeps the rig.
  other.Init();
  EXPECT_EQ(other.xrot[49], 0.0f);
  EXPECT_EQ(other.rig, 8);
}

TEST(Bones, Defaults) {
  const TBone bone;
  EXPECT_EQ(bone.name, "");
  EXPECT_EQ(bone.kind, 0);
  EXPECT_EQ(bone.refNumber, 0);
  EXPECT_EQ(bone.selected, 0);
  EXPECT_TRUE(!bone.parent && !bone.child && !bone.nxtHub && !bone.nxtBone);
  EXPECT_EQ(bone.Part, -1);
  EXPECT_EQ(bone.scalex, 0.5f);
  EXPECT_EQ(bone.scaley, 1.0f);
  EXPECT_EQ(bone.scalez, 1.0f);
  for (float v : {bone.movex, bone.movey, bone.movez, bone.rotx, bone.roty, bone.rotz,
                  bone.keyxmin, bone.keyxmax, bone.keyymin, bone.keyymax, bone.keyzmin,
                  bone.keyzmax}) {
    EXPECT_EQ(v, 0.0f);
  }
  EXPECT_EQ(bone.keyx, 90.0f);
  EXPECT_EQ(bone.keyy, -90.0f);
  EXPECT_EQ(bone.keyz, 90.0f);
  for (int v : {bone.red, bone.green, bone.blue, bone.screenx, bone.screeny, bone.screenwidth,
                bone.screenheight, bone.isMoving}) {
    EXPECT_EQ(v, 0);
  }

  const TKeyFrame key;
  EXPECT_EQ(key.key.size(), 48u);
  for (const auto& slot : key.key) EXPECT_EQ(slot, nullptr);
  const TBoneFrame frame;
  EXPECT_EQ(frame.rotx + frame.roty + frame.rotz, 0.0f);
  const TBoneEdit edit;
  // The OR of the fields is 0 only if each of them is 0.
  EXPECT_EQ(edit.edit | edit.currentbone | edit.downx | edit.downy, 0);
}

}  // namespace
