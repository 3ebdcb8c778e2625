// The X-rotated composite draw: placement on the GL matrix, the tilt and
// channels on the vertex copies, and the tint.
#include "objects_fixture.h"
#include "platform/system/runtime.h"
#include "source/editor/modelgl_objects.h"
#include "source/render/modelgl.h"

namespace {

struct XRotDraw : ObjectsGL {
  int tri = 0;
  void SetUp() override {
    ObjectsGL::SetUp();
    tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  }
  // Corner k of the triangle as the draw left it in RVertexes.
  TVertex Copy(int model, int k) const { return RVertexes[Models[size_t(model)]->VertexStart + k]; }
};

std::vector<TPrimitive> Draw(int model, float tilt = 0, float r = 1) {
  return Capture([&] { DrawGL3dModelXRot2(model, nullptr, 0, 0, 0, 0, tilt, 1, 1, r, 1, 1); });
}

TEST_F(XRotDraw, MatrixPlacesTheTiltTurnsTheCopies) {
  auto prims =
      Capture([&] { DrawGL3dModelXRot2(tri, nullptr, 1, 2, 3, 0, 30, 2, 3, 1.5f, 0.5f, -1); });
  ASSERT_EQ(prims.size(), 1u);
  ExpectAt(prims[0].c[0], 1, -2, -3);
  ExpectAt(prims[0].c[1], 3, -2, -3);
  ExpectAt(prims[0].c[2], 1, 1, -3);  // the tilt does not show
  EXPECT_FLOAT_EQ(prims[0].c[0].r, 1);  // capped
  EXPECT_FLOAT_EQ(prims[0].c[0].g, 0.5f);
  EXPECT_FLOAT_EQ(prims[0].c[0].a, 1);
  // The copies carry the tilt, negated: (0, 1, 0) turned -30 degrees about X.
  const TVertex top = Copy(tri, 2);
  EXPECT_NEAR(top.y, 0.8660254, 1e-5);
  EXPECT_NEAR(top.z, -0.5, 1e-5);
  EXPECT_EQ(ModelviewDepth(), 1);

  glDisable(GL_CULL_FACE);
  prims = Capture([&] { DrawGL3dModelXRot2(tri, nullptr, 1, 0, 0, 180, 0, 2, 1, 1, 1, 1); });
  ASSERT_EQ(prims.size(), 1u);
  ExpectAt(prims[0].c[1], -1, 0, 0);  // turned about Y on the matrix
}

TEST_F(XRotDraw, ChannelRule) {
  FakeClock clock(GlobalTime);
  struct Case {
    const char* name;
    int run, speed, wave, send, t;
    float red;     // of the drawn tint
    float copyX;   // RVertexes x of (1, 0, 0)
    float copyZ;   // RVertexes z of (0, 1, 0)
  } cases[] = {
      {"square at 400 tints black", 1, 1, 3, 11, 400, 0, 1, 0},
      {"square at 600 keeps the tint", 1, 1, 3, 11, 600, 1, 1, 0},
      {"no channel while the clock stands", 0, 1, 3, 11, 400, 1, 1, 0},
      {"no channel without speed", 1, 0, 3, 11, 400, 1, 1, 0},
      {"quarter step at 300 scales x by 0.25", 1, 1, 1, 6, 300, 1, 0.25f, 0},
      {"quarter step at 300 tilts 90 degrees", 1, 1, 1, 0, 300, 1, 1, 1},
      {"moves do nothing", 1, 1, 0, 3, 300, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Models[size_t(tri)]->AnimCount = -1;
    TAnim& ch = AddChannel(tri);
    ch.speed = c.speed;
    ch.fSpeed = 1;
    ch.wave = c.wave;
    ch.send = c.send;
    ch.scale = 9;  // not read
    gAnimRun = c.run;
    clock.Set(GlobalTime + c.t);
    glDisable(GL_CULL_FACE);
    const auto prims = Draw(tri);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_FLOAT_EQ(prims[0].c[0].r, c.red);
    EXPECT_NEAR(Copy(tri, 1).x, c.copyX, 1e-6);
    EXPECT_NEAR(Copy(tri, 2).z, c.copyZ, 1e-6);
  }
}

TEST_F(XRotDraw, GroupMembersShareThePlacementAndTheTint) {
  FakeClock clock(GlobalTime + 500);
  gAnimRun = 1;
  const int group = MakeGroup();
  for (int slot : {0, 1, 2}) AddMember(group, slot, tri).Move = {5, 5, 5};  // not applied
  TGroup& dim = *Models[size_t(group)]->GroupObjects[1];
  TAnim& half = AddChannel(dim);
  half.fSpeed = 1;  // h = 0.5; members need no speed
  half.send = 11;
  dim.Scale = {2, 1, 1};
  const auto prims = Draw(group);
  ASSERT_EQ(prims.size(), 3u);
  const float red[3] = {1, 0.5f, 0.5f};  // the member and every later one
  for (int i = 0; i < 3; i++) {
    EXPECT_FLOAT_EQ(prims[size_t(i)].c[0].r, red[i]) << i;
    ExpectAt(prims[size_t(i)].c[1], 1, 0, 0);
  }
  EXPECT_EQ(ModelviewDepth(), 1);

  for (int slot : {0, 1, 2}) Models[size_t(group)]->GroupObjects[size_t(slot)]->Visible = 0;
  EXPECT_TRUE(Draw(group).empty());
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(XRotDraw, OtherKindsAndMissingModelsDrawNothing) {
  for (int model : {MakeTree(1), MakeEmitter(), -1, 5000}) {
    EXPECT_TRUE(Draw(model).empty()) << model;
    EXPECT_EQ(ModelviewDepth(), 1);
  }
}

}  // namespace
