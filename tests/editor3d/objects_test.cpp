// The clock form of the CPU-placed draws' channels, the surface normal and
// the boxes of meshes and groups.
#include <gtest/gtest.h>

#include "render/render_fixture.h"
#include "source/editor/modelgl_objects.h"
#include "source/render/modelgl.h"

namespace {

TEST(ClockChannel, PhaseAndAngleByWave) {
  struct Case {
    int wave;
    float fSpeed;
    double t;
    double h, angle;
  } cases[] = {
      {1, 1, 249, 0, 0},    {1, 1, 250, 0.25, 90},  {1, 1, 500, 0.5, 180},
      {1, 1, 750, 0.75, 270},
      {2, 1, 250, 0.5, 100},  // 2h, 2d
      {2, 1, 750, 0.5, -300},  // 2 - 2h, -2d
      {3, 1, 499, 0, 0},    {3, 1, 500, 1, 180},
      {7, 1, 1250, 0.25, 250},  // saw: the phase wraps, the angle does not
      {0, -1, 250, -0.25, -50},  // the remainder keeps the sign
      {0, 2, 100, 0.2, 40},
  };
  for (const Case& c : cases) {
    TAnim a;
    a.wave = c.wave;
    a.fSpeed = c.fSpeed;
    a.scale = 5;  // neither scale, offset nor reverse plays a part
    a.offset = 3;
    a.reverse = 1;
    const TClockChannel k = ClockChannelValue(a, c.t);
    EXPECT_NEAR(k.h, c.h, 1e-9) << c.wave << " at " << c.t;
    EXPECT_NEAR(k.angle, c.angle, 1e-4) << c.wave << " at " << c.t;
  }
  TAnim late;
  late.fSpeed = 1;
  late.timeoffset = 300;
  EXPECT_NEAR(ClockChannelValue(late, 100).h, 0.4, 1e-9);
}

TEST(SurfaceNormal, UnitOrZero) {
  struct Case {
    float p[9];
    float n[3];
  } cases[] = {
      {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1}},
      {{0, 0, 0, 0, 1, 0, 1, 0, 0}, {0, 0, -1}},
      {{0, 0, 0, 0, 0, 4, 3, 0, 0}, {0, 1, 0}},  // made unit
      {{1, 1, 1, 2, 2, 2, 3, 3, 3}, {0, 0, 0}},  // no area
      {{5, 5, 5, 5, 5, 5, 5, 5, 5}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const float* p = c.p;
    CalculateSurfaceNormal(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    EXPECT_FLOAT_EQ(surfaceNormalX, c.n[0]);
    EXPECT_FLOAT_EQ(surfaceNormalY, c.n[1]);
    EXPECT_FLOAT_EQ(surfaceNormalZ, c.n[2]);
  }
}

struct Bounds : testing::Test {
  void SetUp() override { FreshRenderState(); }
  static void SetBox(float lo, float hi) {
    CollideXMin = CollideyMin = CollidezMin = lo;
    CollideXMax = CollideyMax = CollidezMax = hi;
  }
  static void ExpectBox(float x0, float x1, float y0, float y1, float z0, float z1) {
    EXPECT_FLOAT_EQ(CollideXMin, x0);
    EXPECT_FLOAT_EQ(CollideXMax, x1);
    EXPECT_FLOAT_EQ(CollideyMin, y0);
    EXPECT_FLOAT_EQ(CollideyMax, y1);
    EXPECT_FLOAT_EQ(CollidezMin, z0);
    EXPECT_FLOAT_EQ(CollidezMax, z1);
  }
};

TEST_F(Bounds, MeshBoxAndItsThickness) {
  const int flat = MakeModel(MODEL_MESH, {{2, 1, -3}, {2, 4, 5}, {2, 2, 0}}, {});
  GetGLModelBoundsPure(flat, 1);
  ExpectBox(2, 2, 1, 4, -3, 5);  // measured alone: no thickness
  GetGLModelBounds(flat, 1);
  ExpectBox(1.99f, 2, 1, 4, -3, 5);
  GetGLModelBounds(flat, 0.5f);  // stored vertices times scale, z as stored
  ExpectBox(0.99f, 1, 0.5f, 2, -1.5f, 2.5f);
}

TEST_F(Bounds, WhatKeepsThePreviousBox) {
  const int none = MakeModel(MODEL_MESH, {}, {});
  const int tree = MakeTree(1);
  for (int model : {none, tree}) {
    SetBox(-1, 3);
    GetGLModelBounds(model, 1);
    ExpectBox(-1, 3, -1, 3, -1, 3);
    SetBox(3, 3);  // only the thickness rule runs
    GetGLModelBounds(model, 1);
    ExpectBox(2.99f, 3, 2.99f, 3, 2.99f, 3);
  }
  SetBox(-1, 3);
  GetGLModelBoundsPure(none, 1);
  GetGLModelBounds(-1, 1);
  GetGLModelBounds(5000, 1);
  ExpectBox(-1, 3, -1, 3, -1, 3);
}

TEST_F(Bounds, GroupIsTheUnionOfItsShownMembers) {
  const int a = MakeModel(MODEL_MESH, {{1, 1, 1}, {2, 2, 2}}, {});
  const int b = MakeModel(MODEL_MESH, {{-1, 5, 1}, {0, 6, 1}}, {});
  const int group = MakeGroup();
  // Slot 0 empty: the box starts from the first measured member, so it
  // need not hold the origin.
  AddMember(group, 2, a).Move = {10, 0, 0};  // moved, not scaled
  AddMember(group, 3, b);
  AddMember(group, 4, b).Visible = 0;
  AddMember(group, 5, b).Deleted = 1;
  AddMember(group, 6, b).Move = {-50, -50, -50};
  Models[size_t(group)]->GroupObjects[6]->Visible = 0;
  AddMember(group, 7, 5000);  // names no model
  GetGLModelBounds(group, 2);
  ExpectBox(-2, 14, 2, 12, 2, 4);

  // A group with nothing to measure keeps the box it had.
  const int bare = MakeGroup();
  AddMember(bare, 0, b).Visible = 0;
  SetBox(-1, 3);
  GetGLModelBounds(bare, 1);
  ExpectBox(-1, 3, -1, 3, -1, 3);
}

}  // namespace
