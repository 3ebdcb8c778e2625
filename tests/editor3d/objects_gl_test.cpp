// The object drawer and its shadow twin: where the CPU placement puts an
// object, how its channels change the placement, and the colours of a
// group's members.
#include "objects_fixture.h"
#include "platform/system/runtime.h"
#include "source/editor/modelgl_objects.h"
#include "source/render/modelgl.h"

namespace {

using ObjectDraw = ObjectsGL;

using Drawer = int (*)(int, int, float, float, float, float, float, float, float, float, int, int,
                       int, float, float, float, float, float, float, float, float);

// The drawers with every argument the tests do not vary at a neutral value:
// white, opaque, no material flag.
std::vector<TPrimitive> Draw(Drawer draw, int model, float x, float y, float z, float rotY,
                             float extraScale = 1, int useRotX = 1, float rotX = 0) {
  return Capture([&] {
    draw(model, useRotX, x, y, z, rotX, rotY, 0, 1, extraScale, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
  });
}

// A Y turn that leaves the mesh unturned in the model drawer, and the one
// that does so in the shadow twin, which turns meshes 180 degrees further.
constexpr float kModelStraight = 180.0f;
constexpr float kShadowStraight = 0.0f;

TEST_F(ObjectDraw, ShadowLandsMirroredAndTurnedHalfRound) {
  // Both windings, so that one face faces the view whichever way it turns.
  const int tri = MakeModel(MODEL_MESH, {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}},
                            {{0, 1, 2, white, white, white}, {0, 2, 1, white, white, white}});
  auto model = Draw(DrawGL3DObjectModel, tri, 1, 2, 3, kModelStraight);
  ASSERT_EQ(model.size(), 1u);
  ExpectAt(model[0].c[0], 2, 2, 3);
  ExpectAt(model[0].c[1], 3, 2, 3);
  ExpectAt(model[0].c[2], 2, 3, 3);

  // The same call's shadow sits at (x, -y, -z), the mesh half a turn round.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  auto shadow = Draw(DrawGL3DObjectModelShadow, tri, 1, 2, 3, kModelStraight);
  ASSERT_EQ(shadow.size(), 1u);
  ExpectAt(shadow[0].c[0], 0, -2, -3);
  ExpectAt(shadow[0].c[1], 0, -1, -3);
  ExpectAt(shadow[0].c[2], -1, -2, -3);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));  // only the function is set

  // useRotX 0 drops the X turn; with it, half a turn about X puts the
  // triangle upside down in either drawer.
  for (Drawer d : {DrawGL3DObjectModel, DrawGL3DObjectModelShadow}) {
    const float straight = d == DrawGL3DObjectModel ? kModelStraight : kShadowStraight;
    auto plain = Draw(d, tri, 0, 0, 0, straight);
    auto noX = Draw(d, tri, 0, 0, 0, straight, 1, 0, 180);
    ASSERT_EQ(noX.size(), 1u);
    ExpectAt(noX[0].c[2], plain[0].c[2].x, plain[0].c[2].y, plain[0].c[2].z);
    auto flipped = Draw(d, tri, 0, 0, 0, straight, 1, 1, 180);
    ASSERT_EQ(flipped.size(), 1u);
    ExpectAt(flipped[0].c[0], 1, 0, 0);
    ExpectAt(flipped[0].c[1], 1, -1, 0);
  }
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(ObjectDraw, ExtraScaleSpreadsFaces) {
  const int tri = Triangle({1, 0, 0}, {2, 0, 0}, {1, 1, 0});
  // The model drawer scales by scale x extraScale and its copy once more:
  // the face twice its size, anchored at four times its distance.
  auto model = Draw(DrawGL3DObjectModel, tri, 0, 0, 0, kModelStraight, 2);
  ASSERT_EQ(model.size(), 1u);
  ExpectAt(model[0].c[0], 4, 0, 0);
  ExpectAt(model[0].c[1], 6, 0, 0);
  ExpectAt(model[0].c[2], 4, 2, 0);
  // The shadow keeps the model's size, anchored at twice the distance.
  auto shadow = Draw(DrawGL3DObjectModelShadow, tri, 0, 0, 0, kShadowStraight, 2);
  ASSERT_EQ(shadow.size(), 1u);
  ExpectAt(shadow[0].c[0], 2, 0, 0);
  ExpectAt(shadow[0].c[1], 3, 0, 0);
  ExpectAt(shadow[0].c[2], 2, 1, 0);
}

// The model drawer's mesh channels follow the game's composite form; a
// move channel (send 3) multiplies x = 1, so the first corner shows v.
TEST_F(ObjectDraw, MeshChannelsInTheCompositeForm) {
  FakeClock clock(GlobalTime);
  struct Case {
    const char* name;
    int run, runTime, t;
    int speed;
    float fSpeed, scale, offset;
    int wave, reverse;
    float v;
  } cases[] = {
      {"manual saw", 0, 2500, 0, 1, 1, 1, 0, 0, 0, 2.5f},
      {"manual saw, scale and offset", 0, 2500, 0, 1, 1, 2, -1, 0, 0, 4},
      {"manual quarter steps", 0, 2500, 0, 1, 1, 1, 0, 1, 0, 0.75f},
      {"manual reversed", 0, 250, 0, 1, 1, 1, 0, 0, 1, 0.75f},
      {"manual triangle", 0, 750, 0, 1, 1, 1, 0, 2, 0, 0.5f},
      {"unknown wave is a saw", 0, 2500, 0, 1, 1, 1, 0, 7, 0, 2.5f},
      {"clock saw", 1, 0, 250, 1, 1, 1, 0, 0, 0, 0.25f},
      {"clock, no speed: manual", 1, 600, 250, 0, 1, 1, 0, 0, 0, 0.6f},
      {"clock reversed quarter steps", 1, 0, 100, 1, 1, 1, 0, 1, 1, 0.75f},
      {"clock reversed square", 1, 0, 100, 1, 1, 1, 0, 3, 1, 1},
      {"clock reversed, speed below 0", 1, 0, 250, 1, -1, 1, 0, 0, 1, 0.75f},
  };
  const int tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Models[size_t(tri)]->AnimCount = -1;
    TAnim& ch = AddChannel(tri);
    ch.send = 3;
    ch.speed = c.speed;
    ch.fSpeed = c.fSpeed;
    ch.scale = c.scale;
    ch.offset = c.offset;
    ch.wave = c.wave;
    ch.reverse = c.reverse;
    gAnimRun = c.run;
    gRunTime = c.runTime;
    clock.Set(GlobalTime + c.t);
    auto prims = Draw(DrawGL3DObjectModel, tri, 1, 0, 0, kModelStraight);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_NEAR(prims[0].c[0].x, c.v, 1e-4);
  }
}

TEST_F(ObjectDraw, MeshChannelTargets) {
  const int tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  gRunTime = 250;  // v = 0.25 on a plain saw
  struct Case {
    int send;
    float scale;  // of the channel: v = 0.25 x scale
    TTestVertex second;  // where corner 2, model (1, 0, 0), lands
    float alpha;
  } cases[] = {
      {0, 1, {1, 0, 0}, 1},      // send 0 takes no part
      {1, 2, {-1, 0, 0}, 1},     // half a turn about Y
      {6, 8, {2, 0, 0}, 1},      // x stretched by 2
      {10, 12, {3, 0, 0}, 1},    // every axis by 3
      {11, 2, {1, 0, 0}, 0.5f},  // the alpha
      {12, 1, {1, 0, 0}, 1},     // the composite draw's X turn is not the object's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.send);
    Models[size_t(tri)]->AnimCount = -1;
    TAnim& ch = AddChannel(tri);
    ch.send = c.send;
    ch.scale = c.scale;
    glDisable(GL_CULL_FACE);
    auto prims = Capture([&] {
      DrawGL3DObjectModel(tri, 1, 0, 0, 0, 0, kModelStraight, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1,
                          1, 1);  // glass: no face culled
    });
    ASSERT_EQ(prims.size(), 1u);
    ExpectAt(prims[0].c[1], c.second.x, c.second.y, c.second.z);
    EXPECT_FLOAT_EQ(prims[0].c[1].a, c.alpha);
  }
}

// Members in slots 0, 2 and 5 (slot 1 empty): colour 1, colour 2, then
// white at alpha a. A member's alpha channel tints it and every later one.
TEST_F(ObjectDraw, GroupMembersTakeColoursByDrawOrder) {
  const int tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const int group = MakeGroup();
  for (int slot : {0, 2, 5, 7}) {
    TGroup& m = AddMember(group, slot, tri);
    m.Rotate.y = -90;  // unturned member
    m.BRotate.y = 90;
    m.isGlass = 1;     // nothing culled
  }
  Models[size_t(group)]->GroupObjects[7]->Deleted = 1;
  Models[size_t(group)]->GroupObjects[5]->is2Sided = 1;  // drawn one-sided all the same
  const auto draw = [&] {
    return Capture([&] {
      DrawGL3DObjectModel(group, 1, 0, 0, 0, 0, kModelStraight, 0, 1, 1, 0, 0, 0, 0.9f, 0.8f,
                          0.7f, 0.6f, 0.1f, 0.2f, 0.3f, 0.4f);
    });
  };
  auto prims = draw();
  ASSERT_EQ(prims.size(), 3u);
  const float want[3][4] = {{0.9f, 0.8f, 0.7f, 0.6f}, {0.1f, 0.2f, 0.3f, 0.4f}, {1, 1, 1, 0.6f}};
  for (int i = 0; i < 3; i++) {
    const TCorner& c = prims[size_t(i)].c[0];
    EXPECT_FLOAT_EQ(c.r, want[i][0]) << i;
    EXPECT_FLOAT_EQ(c.b, want[i][2]) << i;
    EXPECT_FLOAT_EQ(c.a, want[i][3]) << i;
  }

  FakeClock clock(GlobalTime + 500);
  TAnim& fade = AddChannel(*Models[size_t(group)]->GroupObjects[0]);
  fade.fSpeed = 1;  // h = 0.5; the clock form needs no speed or send
  fade.send = 11;
  prims = draw();
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_FLOAT_EQ(prims[0].c[0].r, 0.45f);  // 0.9 x the new alpha
  EXPECT_FLOAT_EQ(prims[0].c[0].a, 0.5f);
  EXPECT_FLOAT_EQ(prims[1].c[0].r, 0.1f);   // colour 2 keeps its tint, takes the alpha
  EXPECT_FLOAT_EQ(prims[1].c[0].a, 0.5f);
  EXPECT_FLOAT_EQ(prims[2].c[0].a, 0.5f);
}

TEST_F(ObjectDraw, MemberChannelsWorkOnTheMembersCopies) {
  FakeClock clock(GlobalTime + 500);  // h = 0.5 for fSpeed 1
  const int tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const int group = MakeGroup();
  TGroup& m = AddMember(group, 0, tri);
  m.Rotate.y = -90;
  m.BRotate.y = 90;
  m.isGlass = 1;
  m.Move = {0, 0, -2};  // a member's z move acts along x
  auto prims = Draw(DrawGL3DObjectModel, group, 0, 0, 0, kModelStraight);
  ASSERT_EQ(prims.size(), 1u);
  ExpectAt(prims[0].c[0], 2, 0, 0);

  TAnim& move = AddChannel(m);
  move.fSpeed = 1;
  move.send = 3;  // z of Move times h
  prims = Draw(DrawGL3DObjectModel, group, 0, 0, 0, kModelStraight);
  ASSERT_EQ(prims.size(), 1u);
  ExpectAt(prims[0].c[0], 1, 0, 0);
  EXPECT_EQ(m.Move.z, -2.0f);  // the member itself is untouched

  // The shadow places the group at (x, -y, z) before the leaves negate z;
  // a group that casts no shadow draws none.
  prims = Draw(DrawGL3DObjectModelShadow, group, 0, 1, 0, kModelStraight);
  ASSERT_EQ(prims.size(), 1u);
  ExpectAt(prims[0].c[0], 1, -1, 0);
  Models[size_t(group)]->castShadow = 0;
  EXPECT_TRUE(Draw(DrawGL3DObjectModelShadow, group, 0, 1, 0, kModelStraight).empty());
}

TEST_F(ObjectDraw, WhatDrawsNothing) {
  const int tree = MakeTree(1);
  const int tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Models[size_t(tri)]->castShadow = 0;
  RVertexes[Models[size_t(tri)]->VertexStart] = {7, 7, 7};
  for (Drawer d : {DrawGL3DObjectModel, DrawGL3DObjectModelShadow}) {
    for (int model : {-1, 5000}) {
      EXPECT_TRUE(Draw(d, model, 0, 0, 0, 0).empty());
      EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));  // no GL call at all
    }
    EXPECT_TRUE(Draw(d, tree, 0, 0, 0, 0).empty());
    EXPECT_EQ(ModelviewDepth(), 1);
  }
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));  // the shadow twin's state, set for the tree
  // A mesh that casts no shadow is not even transformed.
  EXPECT_TRUE(Draw(DrawGL3DObjectModelShadow, tri, 0, 0, 0, 0).empty());
  EXPECT_EQ(RVertexes[Models[size_t(tri)]->VertexStart].x, 7.0f);
}

}  // namespace
