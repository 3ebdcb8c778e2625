// The camera's drawing aids read back through GL feedback and the current
// state: normals and tangents, test quads, triangles, the behaviour-driven
// particles and the emitter gizmo.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/system/runtime.h"
#include "render/gl_capture.h"
#include "source/gl/mglcamera.h"
#include "source/particles/mglbehaviour.h"
#include "source/particles/mglemitter2.h"
#include "support/gl_context.h"

namespace {

class CameraAids : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl_.Ok()) << gl_.Error();
    StandardView();
    glDisable(GL_CULL_FACE);
  }
  TestGLContext gl_{64, 64};
  TGLCamera cam_;
};

struct V3 {
  float x, y, z;
};

void ExpectVec(V3 want, float x, float y, float z) {
  EXPECT_NEAR(want.x, x, 1e-6);
  EXPECT_NEAR(want.y, y, 1e-6);
  EXPECT_NEAR(want.z, z, 1e-6);
}

TEST(CameraMaths, NormalsTangentsAndBinormals) {
  TGLCamera c;
  c.CalculateSurfaceNormal(0, 0, 0, 1, 0, 0, 0, 1, 0);
  ExpectVec({0, 0, 1}, c.SNX, c.SNY, c.SNZ);
  c.CalculateSurfaceNormal(0, 0, 0, 0, 0, 4, 3, 0, 0);  // not unit length before
  ExpectVec({0, 1, 0}, c.SNX, c.SNY, c.SNZ);

  struct { V3 n, tangent; } cases[] = {
      {{0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {-1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}}};  // the tie takes C2
  for (auto k : cases) {
    c.CalculateTangent(k.n.x, k.n.y, k.n.z);
    ExpectVec(k.tangent, c.STX, c.STY, c.STZ);
  }
  // The binormal crosses the stored surface normal (0, 1, 0), not the argument.
  c.CalculateTangentBinormal(0, 0, 1);
  ExpectVec({-1, 0, 0}, c.STX, c.STY, c.STZ);
  ExpectVec({0, 0, 1}, c.SBX, c.SBY, c.SBZ);

  // Degenerate input leaves zeros, not NaN.
  c.CalculateSurfaceNormal(1, 1, 1, 2, 2, 2, 3, 3, 3);
  ExpectVec({0, 0, 0}, c.SNX, c.SNY, c.SNZ);
  c.CalculateTangentBinormal(0, 0, 0);
  ExpectVec({0, 0, 0}, c.STX, c.STY, c.STZ);
  ExpectVec({0, 0, 0}, c.SBX, c.SBY, c.SBZ);
}

TEST(CameraMaths, DebugLinesNameTheEyeLookatAndAngles) {
  TGLCamera c;
  c.SetEye(1, 2.5f, 10);
  auto lines = c.DebugLines();
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ("Eye x=1.00000000 y=2.50000000 z=10.0000000", lines[0].text);
  EXPECT_EQ("Lookat x=0.00000000 y=0.00000000 z=0.00000000", lines[1].text);
  EXPECT_EQ(0, lines[2].text.find("Eye rotate x="));
  EXPECT_EQ(0, lines[3].text.find("Lookat rotate x="));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(10, lines[size_t(k)].x);
    EXPECT_EQ(10 + 20 * k, lines[size_t(k)].y);
  }
}

TEST_F(CameraAids, DrawDebugWritesItsTextNearTheTopLeft) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  cam_.DrawDebug();
  int lit = 0;
  for (int y = 10; y < 26; ++y)
    for (int x = 10; x < 60; ++x) lit += (gl_.ReadPixel(x, y) >> 24) > 128;
  EXPECT_GT(lit, 10);
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(CameraAids, QuadxInEachPlane) {
  struct { int plane; V3 normal; int corners[2]; } planes[] = {
      {1, {0, 0, -1}, {0, 1}}, {2, {0, 1, 0}, {0, 2}}, {3, {-1, 0, 0}, {1, 2}}};
  for (auto p : planes) {
    SCOPED_TRACE(p.plane);
    auto prims = Capture([&] { cam_.Quadx(1, p.plane, 0, 0, 0, 0, 0, 0, 2); });
    // Per triangle: its normal line, then the triangle.
    ASSERT_EQ(4u, prims.size());
    EXPECT_EQ(2, prims[0].corners);
    EXPECT_EQ(3, prims[1].corners);
    EXPECT_EQ(2, prims[2].corners);
    EXPECT_EQ(3, prims[3].corners);
    ExpectVec(p.normal, cam_.SNX, cam_.SNY, cam_.SNZ);
    TQuad4 n = CurrentNormal();
    ExpectVec(p.normal, n.x, n.y, n.z);
    // The first triangle's texture corners (0, 0), (0, 1), (1, 1); the second's (1, 1), (1, 0), (0, 0).
    EXPECT_EQ(0, prims[1].c[0].s);
    EXPECT_EQ(1, prims[1].c[1].t);
    EXPECT_EQ(1, prims[3].c[0].s);
    EXPECT_EQ(0, prims[3].c[1].t);
  }
  // Plane 1, seen from the front: the corners of the first triangle.
  auto prims = Capture([&] { cam_.Quadx(1, 1, 1, 2, 0, 0, 0, 0, 2); });
  EXPECT_NEAR(-1, prims[1].c[0].x, 1e-4);  // (-2, -2) moved by (1, 2)
  EXPECT_NEAR(0, prims[1].c[0].y, 1e-4);
  EXPECT_NEAR(3, prims[1].c[2].x, 1e-4);
  EXPECT_NEAR(4, prims[1].c[2].y, 1e-4);

  // Plane 4 draws nothing but still places the matrix.
  EXPECT_TRUE(Capture([&] { cam_.Quadx(1, 4, 3, 0, 0, 0, 0, 0, 1); }).empty());
  float m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(3, m[12]);
  glLoadIdentity();
}

TEST_F(CameraAids, AddTriangleWithDrawZeroDrawsOnlyItsNormal) {
  auto prims = Capture([&] { cam_.AddTriangle(0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0); });
  ASSERT_EQ(1u, prims.size());
  EXPECT_EQ(2, prims[0].corners);
  EXPECT_NEAR(1, prims[0].c[0].x, 1e-4);  // from the second corner
  EXPECT_NEAR(1, prims[0].c[1].x, 1e-4);
  EXPECT_NEAR(1, prims[0].c[1].z, 1e-4);  // one unit along +z
}

TEST_F(CameraAids, DrawQuadRotateColoursItsCorners) {
  auto prims = Capture([&] { cam_.DrawQuadRotate(0, 0, 0, 2, 0); });
  ASSERT_EQ(2u, prims.size());
  const TCorner& a = prims[0].c[0];
  EXPECT_NEAR(2, a.x, 1e-4);
  EXPECT_EQ(1, a.g);  // green at (s, s)
  EXPECT_EQ(1, prims[0].c[1].r);  // red at (-s, s)
  EXPECT_EQ(1, prims[0].c[2].b);  // blue at (s, -s)
  glLoadIdentity();
}

class BehaviourParticles : public CameraAids {
 protected:
  void SetUp() override {
    CameraAids::SetUp();
    ASSERT_EQ(3, CheckForValidBehaviour(3));
    b_ = Behaviours[3].get();
    for (TSimpleBehaviour* c : {&b_->xsize, &b_->ysize}) {
      c->nRangeType = 4;  // full all the way: the value is nMin + nMax
      c->SetMinMax(0.5f, 1);
    }
    for (TSimpleBehaviour* c : {&b_->randomSize, &b_->randomRotate, &b_->zrotate, &b_->xrotate,
                                &b_->yrotate})
      c->SetMinMax(0, 0);
  }
  FakeClock clock_{10000};
  TParticleBehaviour* b_ = nullptr;
};

TEST_F(BehaviourParticles, AgeDecidesWhetherAndWithWhichRampEntryItDraws) {
  b_->AColor.red[100] = 0.25f;
  b_->AColor.red[50] = 0.75f;
  b_->CColor.alpha[100] = 0.5f;
  ScriptedRandom rnd;
  for (int k = 0; k < 5; ++k) rnd.ExpectRnd(0, 0, 0);
  {
    ScopedRandomSource g(rnd);
    // Age equal to its life: the last ramp entry.
    auto prims = Capture([&] {
      EXPECT_EQ(1, cam_.DrawParticleTrue(0, 0, 0, 9000, 1000, 3, 0, 0, 0, 0, 0, 0, 0, 0));
    });
    ASSERT_EQ(2u, prims.size());  // the quad as two triangles
    EXPECT_NEAR(1.5f, std::fabs(prims[0].c[0].x), 1e-4);  // w = 0.5 + 1
    EXPECT_EQ(0.25f, CurrentColor().x);
    TQuad4 set1 = CurrentTexCoord(1), set2 = CurrentTexCoord(2);
    EXPECT_EQ(31, set1.x);
    EXPECT_EQ(21, set1.y);
    EXPECT_EQ(0.5f, set2.x);
    EXPECT_EQ(34, set2.y);
  }
  EXPECT_EQ("", rnd.problems);
  // One millisecond later it has expired.
  EXPECT_EQ(0, cam_.DrawParticleTrue(0, 0, 0, 8999, 1000, 3, 0, 0, 0, 0, 0, 0, 0, 0));
  // A negative life loops: age 2500 of 1000 is half way.
  for (int k = 0; k < 5; ++k) rnd.ExpectRnd(0, 0, 0);
  {
    ScopedRandomSource g(rnd);
    EXPECT_EQ(1, cam_.DrawParticleTrue(0, 0, 0, 7500, -1000, 3, 0, 0, 0, 0, 0, 0, 0, 0));
  }
  EXPECT_EQ(0.75f, CurrentColor().x);
  // No life, an empty slot or one outside the registry: nothing.
  EXPECT_EQ(0, cam_.DrawParticleTrue(0, 0, 0, 9000, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(0, cam_.DrawParticleTrue(0, 0, 0, 9000, 1000, 48, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(0, cam_.DrawParticle2dTrue(0, 0, 0, 9000, 1000, 50, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(0, cam_.DrawParticleDebugTrue(0, 0, 0, 9000, 1000, -1));
}

TEST_F(BehaviourParticles, RandomTermsFollowEachChannelInOrder) {
  b_->randomSize.nRangeType = b_->randomRotate.nRangeType = 4;
  b_->randomSize.SetMinMax(0.2f, 0);
  b_->randomRotate.SetMinMax(0.3f, 0);
  ScriptedRandom rnd;
  rnd.ExpectRnd(0, 0.2f, 0.1f).ExpectRnd(0, 0.2f, 0.2f);                              // w, h
  rnd.ExpectRnd(0, 0.3f, 0).ExpectRnd(0, 0.3f, 0).ExpectRnd(0, 0.3f, 0.25f);         // x, y, z turns
  {
    ScopedRandomSource g(rnd);
    auto prims = Capture([&] { cam_.DrawParticleTrue(0, 0, 0, 9500, 1000, 3, 0, 0, 0, 0, 0, 0, 0, 0); });
    ASSERT_EQ(2u, prims.size());
    // z turned by 0.25 x 360 = 90 degrees: the 1.6 x 1.7 rectangle stands upright.
    float xs = 0, ys = 0;
    for (int k = 0; k < 3; ++k) {
      xs = std::max(xs, std::fabs(prims[0].c[k].x));
      ys = std::max(ys, std::fabs(prims[0].c[k].y));
    }
    EXPECT_NEAR(1.7f, xs, 1e-4);
    EXPECT_NEAR(1.6f, ys, 1e-4);
  }
  EXPECT_EQ("", rnd.problems);
  EXPECT_TRUE(rnd.Exhausted());
}

TEST_F(BehaviourParticles, DebugParticleSetsCyanEvenWhenExpired) {
  glColor4f(0, 0, 0, 1);
  EXPECT_EQ(0, cam_.DrawParticleDebugTrue(0, 0, 0, 0, 1000, 3));
  TQuad4 c = CurrentColor();
  EXPECT_EQ(0, c.x);
  EXPECT_EQ(1, c.y);
  EXPECT_EQ(1, c.z);
  auto prims = Capture([&] { EXPECT_EQ(1, cam_.DrawParticle2dDebugTrue(0, 0, 0, 9500, 1000, 3)); });
  EXPECT_EQ(4u, prims.size());  // the outline
  EXPECT_EQ(1, CurrentColor().x);  // yellow
}

TEST_F(CameraAids, EmitterGizmo) {
  ASSERT_EQ(6, CheckForValidEmitter(6));
  gEmitters[6]->spreadx = 1;
  gEmitters[6]->spready = 0.5f;
  gEmitters[6]->spreadz = 2;
  EXPECT_TRUE(Capture([&] { cam_.GLDrawEmitter(-1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1); }).empty());
  EXPECT_TRUE(Capture([&] { cam_.GLDrawEmitter(30, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1); }).empty());

  // draw 0: the frame alone (face 4, shaft 1, head 4, axes 2), all dark red.
  auto frame = Capture([&] { cam_.GLDrawEmitter(6, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1); });
  ASSERT_EQ(11u, frame.size());
  for (const TPrimitive& p : frame) {
    EXPECT_NEAR(0.7f, p.c[1].r, 1e-6);
    EXPECT_EQ(0, p.c[1].g);
  }

  ScriptedRandom rnd;
  for (int k = 0; k < 5; ++k) {
    rnd.ExpectRnd(-1, 1, 0).ExpectRnd(-2, 2, 0).ExpectRnd(0, 1, 0.5f);
    rnd.ExpectRnd(-1, 1, 0).ExpectRnd(-1, 1, 0).ExpectRnd(-1, 1, 1);  // preset 6 directions
  }
  ScopedRandomSource g(rnd);
  auto all = Capture([&] { cam_.GLDrawEmitter(6, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1); });
  ASSERT_EQ(16u, all.size());
  // A spray line from P + 0.5 A to there + 1.5 A, in cyan.
  const TPrimitive& spray = all[11];
  EXPECT_NEAR(0.5f, spray.c[0].y, 1e-4);
  EXPECT_NEAR(2.0f, spray.c[1].y, 1e-4);
  EXPECT_EQ(1, spray.c[0].g);
  EXPECT_EQ(1, spray.c[0].b);
  EXPECT_EQ("", rnd.problems);
  EXPECT_TRUE(rnd.Exhausted());
}

}  // namespace
