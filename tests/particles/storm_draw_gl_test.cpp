// The particle drawers read back from a real GL context: where each one puts
// its particle, how big, and in which colour.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"
#include "source/particles/mglstorm3.h"
#include "support/gl_context.h"

namespace {

// An orthographic box of -8..8 on a 64-pixel window: 4 pixels per unit.
enum class View { Front, Top, Side, Bottom, Tilt };

void SetView(View v) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-8, 8, -8, 8, -50, 50);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  switch (v) {
    case View::Front: break;                             // screen (x, y)
    case View::Top: glRotatef(90, 1, 0, 0); break;       // from +y: screen (x, -z)
    case View::Side: glRotatef(-90, 0, 1, 0); break;     // from +x: screen (-z, y)
    case View::Bottom: glRotatef(-90, 1, 0, 0); break;   // from -y: screen (x, z)
    case View::Tilt: glRotatef(45, 1, 0, 0); break;      // screen (x, 0.707 (y - z))
  }
}

struct Probe {
  float sx, sy;     // screen position in view units
  float r, g, b;    // expected colour; (0, 0, 0) is background
};

Probe Black(float sx, float sy) { return {sx, sy, 0, 0, 0}; }

struct DrawerFixture : testing::Test {
  TestGLContext ctx{64, 64};

  void SetUp() override {
    ASSERT_TRUE(ctx.Ok()) << ctx.Error();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
  }
  void Clear(bool depth) {
    if (depth) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void ExpectProbe(const Probe& p) {
    int px = int((p.sx + 8) * 4), py = int((8 - p.sy) * 4);
    unsigned c = ctx.ReadPixel(px, py);
    int got[3] = {int(c >> 24), int(c >> 16 & 255), int(c >> 8 & 255)};
    float want[3] = {p.r, p.g, p.b};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(std::lround(want[k] * 255), got[k], 2)
          << "channel " << k << " at (" << p.sx << ", " << p.sy << ")";
  }
};

// A live particle at (2, 1, -1) with its own colour (0.5, 1, 1) and scale 2.
TSParticle Sample() {
  TSParticle p;
  p.isLive = 1;
  p.x = 2;
  p.y = 1;
  p.z = -1;
  p.scale = 2;
  p.red = 0.5f;
  p.green = 1;
  p.blue = 1;
  p.ParticleA = 3;
  p.ParticleB = 4;
  p.AddMethod = GL_ONE;
  return p;
}

struct DrawCase {
  const char* name;
  View view;
  bool depth;
  std::function<void(TSParticle&)> draw;
  std::vector<Probe> probes;
};

TEST_F(DrawerFixture, EachDrawerPlacesSizesAndColoursItsParticle) {
  // Offset (1, 0, 0) puts the sample's centre at (3, 1, -1); size 0.5 times
  // scale 2 gives a half size of 1 for the quads.
  const DrawCase cases[] = {
      {"facing: own colour times the tint", View::Front, false,
       [](TSParticle& p) { p.DrawFacing(1, 0, 0, 0, 0, 0, 0.3f, 0.5f, 1, 0.5f, 1, 1); },
       {{3, 1, 0.5f, 0.5f, 1}, {2.25f, 0.25f, 0.5f, 0.5f, 1}, {3.75f, 1.75f, 0.5f, 0.5f, 1},
        Black(1.75f, 1), Black(4.25f, 1), Black(3, 2.25f), Black(3, -0.25f)}},
      {"facing: rot1 turns it edge-on", View::Front, false,
       [](TSParticle& p) { p.DrawFacing(1, 0, 0, 90, 0, 0, 0.3f, 0.5f, 1, 1, 1, 1); },
       {Black(3, 1.5f), Black(3, 0.5f)}},
      {"facing: rotation spins it about its centre", View::Front, false,
       [](TSParticle& p) { p.DrawFacing(1, 0, 0, 0, 0, 45, 0.3f, 0.5f, 1, 1, 1, 1); },
       {{4.0f, 1, 0.5f, 1, 1}, {3, 2.25f, 0.5f, 1, 1}, Black(3.85f, 1.85f)}},
      {"flat: lies down whatever rot1, plain tint", View::Top, false,
       [](TSParticle& p) { p.DrawFlat(1, 0, 0, 0, 0, 0, 0.3f, 0.5f, 1, 0.5f, 0.25f, 1); },
       {{3, 1, 1, 0.5f, 0.25f}, {2.25f, 0.25f, 1, 0.5f, 0.25f}, Black(1.75f, 1),
        Black(4.25f, 1), Black(3, 2.25f)}},
      // Half size 2; k = 2 lifts y to 2, which the tilted view shows as a
      // centre at 0.707 * (2 + 1) = 2.12 with its z extent squashed to 1.41.
      {"square: a diamond at k times y", View::Tilt, false,
       [](TSParticle& p) { p.DrawSquare(1, 0, 0, 0, 0, 0, 0.3f, 1, 2, 0.25f, 1, 0.5f, 1); },
       {{3, 2.12f, 0.25f, 1, 0.5f}, {4.6f, 2.12f, 0.25f, 1, 0.5f}, {3, 3.2f, 0.25f, 1, 0.5f},
        Black(4.2f, 3.02f), Black(1.8f, 1.22f), Black(3, 0.3f), Black(5.25f, 2.12f)}},
      {"3d: ignores the offset", View::Front, false,
       [](TSParticle& p) { p.Draw3d(4, 4, 0, 0, 0, 0, 0.3f, 0.5f, 0.2f, 0.4f, 0.6f, 1); },
       {{2, 1, 0.2f, 0.4f, 0.6f}, {1.25f, 1.75f, 0.2f, 0.4f, 0.6f}, Black(6, 5),
        Black(3.25f, 1)}},
      {"3d: a pool index other than 0 lays it flat", View::Front, false,
       [](TSParticle& p) {
         p.flatFacing = 1;
         p.Draw3d(0, 0, 0, 0, 0, 0, 0.3f, 0.5f, 1, 1, 1, 1);
       },
       {Black(2, 1.5f), Black(2, 0.5f)}},
      // Cube of half edge 0.5 * 2 * 0.5 * 2 = 1 at (3, 1, -1); the angles of
      // the viewer change nothing. Shades: front 1.0, top 1.1, sides 0.9,
      // bottom 0.8.
      {"voxel: front face", View::Front, true,
       [](TSParticle& p) { p.DrawVoxel(1, 0, 0, 37, 80, 0, 0.3f, 1, 0.5f, 0.6f, 0.8f, 1); },
       {{3, 1, 0.5f, 0.6f, 0.8f}, {3.75f, 1.75f, 0.5f, 0.6f, 0.8f}, Black(4.25f, 1),
        Black(3, -0.25f)}},
      {"voxel: top face", View::Top, true,
       [](TSParticle& p) { p.DrawVoxel(1, 0, 0, 37, 80, 0, 0.3f, 1, 0.5f, 0.6f, 0.8f, 1); },
       {{3, 1, 0.55f, 0.66f, 0.88f}, {2.25f, 0.25f, 0.55f, 0.66f, 0.88f}, Black(1.75f, 1)}},
      {"voxel: side face", View::Side, true,
       [](TSParticle& p) { p.DrawVoxel(1, 0, 0, 37, 80, 0, 0.3f, 1, 0.5f, 0.6f, 0.8f, 1); },
       {{1, 1, 0.45f, 0.54f, 0.72f}, Black(2.25f, 1)}},
      {"voxel: bottom face", View::Bottom, true,
       [](TSParticle& p) { p.DrawVoxel(1, 0, 0, 37, 80, 0, 0.3f, 1, 0.5f, 0.6f, 0.8f, 1); },
       {{3, -1, 0.4f, 0.48f, 0.64f}, Black(3, 0.25f)}},
      // Motion does not change the shape: a moving voxel is the same cube of
      // half edge 1 at (3, 1), nothing drawn behind it along its motion.
      {"voxel: a moving one is the same cube", View::Front, true,
       [](TSParticle& p) {
         p.xMov = 0.02f;
         p.yMov = -0.03f;
         p.yGrav = -0.01f;
         p.DrawVoxel(1, 0, 0, 37, 80, 0, 0.3f, 1, 0.5f, 0.6f, 0.8f, 1);
       },
       {{3, 1, 0.5f, 0.6f, 0.8f}, {3.75f, 1.75f, 0.5f, 0.6f, 0.8f},
        {2.25f, 0.25f, 0.5f, 0.6f, 0.8f}, Black(3, 2.25f), Black(3, 3.75f), Black(1.75f, 1),
        Black(0.5f, 2.5f), Black(4.25f, 1), Black(3, -0.25f)}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetView(c.view);
    Clear(c.depth);
    TSParticle p = Sample();
    c.draw(p);
    for (const Probe& probe : c.probes) ExpectProbe(probe);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(1, depth) << "matrix pushed and popped";
  }
}

TEST_F(DrawerFixture, DrawersLeaveTextureSetOneAndTheBlendAsTheySetThem) {
  struct {
    const char* name;
    std::function<void(TSParticle&)> draw;
    bool sends;
  } cases[] = {
      {"facing", [](TSParticle& p) { p.DrawFacing(0, 0, 0, 0, 0, 0, 0.3f, 1, 1, 1, 1, 1); }, true},
      {"flat", [](TSParticle& p) { p.DrawFlat(0, 0, 0, 0, 0, 0, 0.3f, 1, 1, 1, 1, 1); }, true},
      {"3d", [](TSParticle& p) { p.Draw3d(0, 0, 0, 0, 0, 0, 0.3f, 1, 1, 1, 1, 1); }, true},
      {"voxel", [](TSParticle& p) { p.DrawVoxel(0, 0, 0, 0, 0, 0, 0.3f, 1, 1, 1, 1, 1); }, true},
      {"square", [](TSParticle& p) { p.DrawSquare(0, 0, 0, 0, 0, 0, 0.3f, 1, 1, 1, 1, 1, 1); },
       false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    glMultiTexCoord4f(GL_TEXTURE1, 9, 9, 9, 9);
    glBlendFunc(GL_ONE, GL_ZERO);
    TSParticle p = Sample();
    c.draw(p);
    glActiveTexture(GL_TEXTURE1);
    float set1[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, set1);
    glActiveTexture(GL_TEXTURE0);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    if (c.sends) {
      EXPECT_EQ((std::vector<float>{3, 4, -1, 0.3f}), std::vector<float>(set1, set1 + 4));
      EXPECT_EQ(GL_SRC_ALPHA, src);
      EXPECT_EQ(GL_ONE, dst);
    } else {
      EXPECT_EQ((std::vector<float>{9, 9, 9, 9}), std::vector<float>(set1, set1 + 4));
      EXPECT_EQ(GL_ZERO, dst);
    }
  }
}

TEST_F(DrawerFixture, ParticleNeverAddedIsNotDrawn) {
  SetView(View::Front);
  Clear(false);
  TSParticle p = Sample();
  p.isLive = 0;
  p.DrawFacing(1, 0, 0, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1);
  p.DrawVoxel(1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  ExpectProbe(Black(3, 1));
}

TEST_F(DrawerFixture, CrossIn2dViews) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 64, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  struct {
    int view, cx, cy;
  } cases[] = {{0, 26, 26}, {1, 26, 40}, {2, 10, 26}, {7, 0, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.view);
    Clear(false);
    glColor4f(1, 1, 0, 1);
    TSParticle p = Sample();
    p.x = 3;
    p.y = 2;
    p.z = 5;
    p.Draw2d(20, 30, 2, c.view);
    auto at = [&](int x, int y) { return ctx.ReadPixel(x, y) >> 8; };
    EXPECT_EQ(0xFFFF00u, at(c.cx, c.cy));
    EXPECT_EQ(0xFFFF00u, at(c.cx + 5, c.cy));
    EXPECT_EQ(0xFFFF00u, at(c.cx, c.cy + 5));
    EXPECT_EQ(0u, at(c.cx + 6, c.cy));
    EXPECT_EQ(0u, at(c.cx, c.cy + 6));
    EXPECT_EQ(0u, at(c.cx + 1, c.cy + 1));
    if (c.cx >= 5) {
      EXPECT_EQ(0xFFFF00u, at(c.cx - 5, c.cy));
      EXPECT_EQ(0xFFFF00u, at(c.cx, c.cy - 5));
      EXPECT_EQ(0u, at(c.cx - 6, c.cy));
    }
  }
}

// ---- The pass the game runs over pool 2 -------------------------------------

struct PassFixture : DrawerFixture {
  FakeClock clock{1000};
  std::vector<std::unique_ptr<TModel>> saved;
  int emitter = 3, plain = 4;

  void SetUp() override {
    DrawerFixture::SetUp();
    saved.swap(Models);
    Models.resize(6);
    Models[size_t(emitter)] = std::make_unique<TModel>();
    Models[size_t(emitter)]->nType = MODEL_STORM;
    auto def = std::make_unique<TStormDefine>();
    def->scalekind = 4;   // full size all life
    def->alphakind = 4;
    def->rotatekind = 3;  // no spin
    def->FlatFacing = 2;
    Models[size_t(emitter)]->StormDefs = std::move(def);
    Models[size_t(plain)] = std::make_unique<TModel>();  // no definition
  }
  void TearDown() override { Models.swap(saved); }
  int Add(int model, int life, float x, float y, float xmov) {
    testing::internal::CaptureStdout();
    if (!pool) {
      pool = std::make_unique<TStorm>();
      pool->init(750);
    }
    testing::internal::GetCapturedStdout();
    return pool->Add2(2, 0, 1, model, life, x, y, 0, xmov, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1);
  }
  std::unique_ptr<TStorm> pool;
};

TEST_F(PassFixture, VoxelPassMovesExpiresAndDrawsGreenAtAQuarterLife) {
  int moving = Add(emitter, 1000, -3, 2, 0.01f);
  Add(emitter, 100, -4, -4, 0);  // gone by the pass
  int orphan = Add(plain, 1000, 4, -4, 0);
  clock.Set(1250);  // a quarter of the mover's life: the colour ramp is at green

  SetView(View::Front);
  Clear(true);
  DrawStormPass(pool.get(), TStormDrawer::Voxel, 30, 60, 0, 0, 0);

  // dt 250 ms times scale 2 times 0.01 moves the mover from x = -3 to 2.
  EXPECT_FLOAT_EQ(2, pool->particle[moving].x);
  ExpectProbe({2, 2, 0, 1, 0});
  ExpectProbe({2.75f, 2.75f, 0, 1, 0});  // half edge 1
  ExpectProbe(Black(3.25f, 2));
  ExpectProbe(Black(-3, 2));
  ExpectProbe(Black(-4, -4));  // expired and removed, not drawn
  ExpectProbe(Black(4, -4));   // kept, but there is nothing to draw it with
  std::vector<int> live;
  for (int i = pool->Head; i != -1; i = pool->particle[i].nxt) live.push_back(i);
  EXPECT_EQ((std::vector<int>{orphan, moving}), live);
  EXPECT_EQ(1250, pool->oldtime);
  EXPECT_EQ(0, pool->Locked);

  // A second pass in the same millisecond does not move anything.
  DrawStormPass(pool.get(), TStormDrawer::Voxel, 0, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(2, pool->particle[moving].x);

  // A pass right after an add steps by the time since the previous pass,
  // although the add stamped oldtime: 250 ms more move the mover 5 on.
  clock.Set(1500);
  Add(emitter, 1000, 0, 0, 0);
  EXPECT_EQ(1500, pool->oldtime);
  DrawStormPass(pool.get(), TStormDrawer::Voxel, 0, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(7, pool->particle[moving].x);

  // The stepping form moves and expires alike and draws nothing.
  clock.Set(1750);
  Clear(true);
  DrawStormPass(pool.get(), TStormDrawer::Step, 0, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(12, pool->particle[moving].x);
  ExpectProbe(Black(0, 0));
}

TEST_F(PassFixture, EmptyOrMissingPoolIsSkipped) {
  EXPECT_EQ(0, DrawStormPass(nullptr, TStormDrawer::Voxel, 0, 0, 0, 0, 0));
  int i = Add(emitter, 10, 0, 0, 0);
  pool->Remove(i);
  pool->oldtime = 5;
  DrawStormPass(pool.get(), TStormDrawer::Facing, 0, 0, 0, 0, 0);
  EXPECT_EQ(5, pool->oldtime);  // no live particle: no pass at all
}

}  // namespace
