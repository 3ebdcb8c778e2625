// Planar shadows: the model squashed onto the ground plane in black at 0.3
// of its alpha, placed and animated like the composite draw.
#include "gl_fixture.h"
#include "source/models/bonesystem.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"

namespace {

struct ShadowDraw : RenderGL {
  void SetUp() override {
    RenderGL::SetUp();
    glRotatef(90, 1, 0, 0);  // from above: screen (x, -z), depth y
  }
  // A flat square of the x-z plane at height y, facing up.
  static int Floor(float half, float y, int color) {
    return MakeModel(MODEL_MESH, {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}},
                     {{0, 1, 2, color, color, color}, {0, 2, 3, color, color, color}});
  }
  static std::vector<TPrimitive> Shadow(int model, float x, float z, float rotY, float scale,
                                        float groundY) {
    return Capture([&] {
      DrawGL3dModelShadow(model, nullptr, x, 99, z, 0, rotY, 0, scale, groundY, 1, 0);
    });
  }
};

TEST_F(ShadowDraw, LeavesSeventyPercentOfTheFloor) {
  const int floor = Floor(6, 0, TestColor(200, 100, 50));
  // A box that stands above the floor: its shadow falls straight down.
  const int box = Floor(1, 2, TestColor(255, 0, 0, 255));
  DrawGL3dModelGame2(floor, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
  DrawGL3dModelShadow(box, nullptr, 0, 0, 0, 0, 0, 0, 1, 0.002f, 1, 0);
  // The view shows (x, -z); the shadow covers |x|, |z| < 1.1.
  const unsigned shaded = PixelAt(0.5f, 0.5f), lit = PixelAt(3, 3);
  EXPECT_NEAR(Red(lit), 200, 1);
  EXPECT_NEAR(Red(shaded), 140, 2);
  EXPECT_NEAR(Green(shaded), 70, 2);
  EXPECT_NEAR(Blue(shaded), 35, 2);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(ShadowDraw, FlatBlackAndScaledByScalePlusATenth) {
  const int box = Floor(1, 2, TestColor(255, 255, 255, 128));
  const auto prims = Shadow(box, 1, 0, 0, 0, 0.5f);
  ASSERT_EQ(prims.size(), 2u);
  for (const TCorner& c : prims[0].c) {
    EXPECT_NEAR(c.z, 0.5f, 1e-4);  // at the ground height
    EXPECT_EQ(c.r + c.g + c.b, 0.0f);
    EXPECT_NEAR(c.a, 0.3f * 128 / 255, 1e-3);
  }
  EXPECT_NEAR(prims[0].c[0].x, 1 - 0.1f, 1e-4);  // scale 0 still leaves 0.1
}

TEST_F(ShadowDraw, ChannelsMoveTheShadowButTintAndHeightDoNot) {
  const int box = Floor(1, 2, TestColor(255, 255, 255));
  TModel& m = *Models[size_t(box)];
  m.AnimCount = 0;
  TAnim& c = *m.AnimModel[0];
  c.scale = 0;
  c.offset = 2;
  const float x0 = Shadow(box, 0, 0, 0, 1, 0)[0].c[0].x;
  for (int send : {4, 7, 11}) {
    c.send = send;
    const auto prims = Shadow(box, 0, 0, 0, 1, 0);
    ASSERT_EQ(prims.size(), 2u) << send;
    EXPECT_NEAR(prims[0].c[0].x, x0, 1e-4) << send;
    EXPECT_EQ(prims[0].c[0].r, 0.0f) << send;
  }
  c.send = 3;  // moves 2 along the model's x, times the scale 1.1
  EXPECT_NEAR(Shadow(box, 0, 0, 0, 1, 0)[0].c[0].x, x0 + 2.2f, 1e-4);
}

TEST_F(ShadowDraw, GroupMembersCastTheirShadows) {
  const int box = Floor(1, 2, TestColor(255, 255, 255));
  const int group = MakeGroup();
  AddMember(group, 3, box).Move = {2, 5, 0};
  AddMember(group, 4, box).Visible = 0;
  const auto prims = Shadow(group, 0, 0, 0, 0.9f, 0);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_NEAR(prims[0].c[0].x, 2 - 1, 1e-4);
  EXPECT_NEAR(prims[0].c[0].z, 0, 1e-4);
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(ShadowDraw, OnlyMeshesAndGroupsCastAShadow) {
  const int box = Floor(1, 2, TestColor(255, 255, 255));
  const int tree = MakeTree(30);
  AddTreePart(tree, 0, box);
  const int rig = MakeModel(MODEL_BONES, {{0, 0, 0}, {0, 1, 0}}, {});
  Models[size_t(rig)]->BoneSystem = std::make_shared<TBone>();
  Models[size_t(rig)]->BoneSystem->Part = box;
  const int masked = Floor(1, 2, TestColor(255, 255, 255));
  Models[size_t(masked)]->LOD = 256;
  const int emitter = MakeEmitter();
  const int font = MakeFont(20);
  glMultiTexCoord4f(GL_TEXTURE5, 7, 7, 7, 7);
  for (int model : {tree, rig, emitter, font, masked, -1, int(Models.size())}) {
    EXPECT_TRUE(Shadow(model, 0, 0, 0, 1, 0).empty()) << model;
    EXPECT_EQ(ModelviewDepth(), 1);
  }
  EXPECT_EQ(CurrentTexCoord(5).x, 7.0f);
  EXPECT_EQ(Storm[0], nullptr);
}

}  // namespace
