// The debug reports and the editor's gizmos, counted through GL feedback,
// and one picture of them all for a person to judge.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "gl_test_support.h"
#include "platform/image/pixmap.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/video/glinfo.h"
#include "render/gl_capture.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglgizmos.h"
#include "source/particles/mglbehaviour.h"
#include "source/particles/mglemitter2.h"

namespace {

class Gizmos : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl_.Ok()) << gl_.Error();
    // A box wide enough for the axis floor and walls, so nothing is clipped.
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-40, 40, -40, 40, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  TestGLContext gl_{64, 64};
  TGLCamera cam_;
};

struct Count {
  int lines = 0, polygons = 0;
};

Count CountOf(const std::vector<TPrimitive>& prims) {
  Count c;
  for (const TPrimitive& p : prims) (p.corners == 2 ? c.lines : c.polygons)++;
  return c;
}

TEST_F(Gizmos, AxisFlagsChooseFloorWallsGridAndAxes) {
  // Feedback reports each quad as two triangles.
  struct { int flags, lines, polygons; } cases[] = {
      {0, 0, 0}, {2, 0, 0}, {1, 46, 0}, {3, 130, 0}, {4, 0, 20}, {8, 0, 40}, {15, 130, 60}};
  for (auto k : cases) {
    SCOPED_TRACE(k.flags);
    Count c = CountOf(Capture([&] { GLDrawAxis(cam_, k.flags); }));
    EXPECT_EQ(k.lines, c.lines);
    EXPECT_EQ(k.polygons, c.polygons);
  }
  GLDrawAxis(cam_, 4);
  TQuad4 n = CurrentNormal();
  EXPECT_FLOAT_EQ(1, n.y);
  GLDrawAxis(cam_, 8);  // the back wall's normal comes last
  n = CurrentNormal();
  EXPECT_FLOAT_EQ(1, n.z);
  EXPECT_FLOAT_EQ(1, cam_.SNZ);

  // With flag 1 alone the grid has no line through the origin but the axes.
  int throughOrigin = 0;
  for (const TPrimitive& p : Capture([&] { GLDrawAxis(cam_, 1); }))
    if (p.c[0].r < 0.5f && p.c[0].g < 0.5f && p.c[0].b < 0.5f && std::fabs(p.c[0].x) < 1e-3 &&
        std::fabs(p.c[1].x) < 1e-3)
      ++throughOrigin;
  EXPECT_EQ(0, throughOrigin);
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(Gizmos, LightFamilyAndWindCounts) {
  struct { const char* name; std::function<void()> draw; int lines; } cases[] = {
      {"ray", [] { GLDrawRay(0, 0, 0, 1, 1, 1, 1, 0, 0); }, 13},
      {"light 0", [] { GLDrawLight(0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1); }, 17},
      {"light 20", [] { GLDrawLight(20, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1); }, 20},
      {"light 10", [] { GLDrawLight(10, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1); }, 7 * 17},
      {"small 10", [] { GLDrawLightSmall(10, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1); }, 7 * 17},
      {"small debug", [] { GLDrawLightSmallDebug(0, 1, 2, 3, 1, 1, 1, 1, 1, 0, 0, 1); }, 20},
      {"light2 99", [] { GLDrawLight2(99, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1); }, 5},
      {"light2 20", [] { GLDrawLight2(20, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1); }, 8},
      {"light2 12", [] { GLDrawLight2(12, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 3); }, 5},
      {"light2 10", [] { GLDrawLight2(10, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1); }, 5 + 6 * 17},
      {"light2 2", [] { GLDrawLight2(2, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 5); }, 4 + 3 + 3 * 37},
      {"wind", [] { GLDrawWindSmall(0, 0, 0, 1, 0, 0, 1, 1, 1); }, 21},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.lines, CountOf(Capture(k.draw)).lines);
  }
}

TEST_F(Gizmos, LightTwoDirectionsAndCircles) {
  StandardView();  // feedback corners in units of the -8..8 box
  // Type 12: the direction line is size times D long.
  auto prims = Capture([] { GLDrawLight2(12, 0, 0, 0, 2, 1, 0, 1, 1, 0, 0, 3); });
  ASSERT_EQ(5u, prims.size());
  EXPECT_NEAR(6, prims[4].c[1].x, 1e-3);
  EXPECT_NEAR(3, prims[4].c[1].y, 1e-3);
  // Type 2 at size 5: 37 segments a circle, radius about 0.99 x size; the
  // xy circle comes first of every three.
  prims = Capture([] { GLDrawLight2(2, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 5); });
  ASSERT_EQ(118u, prims.size());
  for (size_t k = 7; k < prims.size(); k += 3) {
    float r = std::hypot(prims[k].c[1].x, prims[k].c[1].y);
    EXPECT_NEAR(0.7 * 5 * std::sqrt(2.0), r, 1e-3);
  }
  // Type 10 passes D on unchanged: the copies' rays end at D itself.
  prims = Capture([] { GLDrawLight2(10, 0, 0, 0, 5, 0, 0, 1, 1, 0, 0, 1); });
  const TPrimitive& copyRay = prims[5 + 12];  // the first copy's segment after its cube
  EXPECT_NEAR(1, copyRay.c[0].x, 1e-3);
  EXPECT_NEAR(5, copyRay.c[1].x, 1e-3);
}

TEST_F(Gizmos, DebugReports) {
  int flags = GLContextFlags();
  auto modes = CaptureLines([] { DebugModes(); });
  ASSERT_EQ(5u, modes.size());
  EXPECT_EQ("backbuffer=2", modes[0]);
  EXPECT_EQ("depthbuffer=8", modes[1]);
  EXPECT_EQ("alphabuffer=" + std::to_string(flags & 4), modes[2]);
  EXPECT_EQ("stencilbuffer=16", modes[3]);
  EXPECT_EQ("accumbuffer=0", modes[4]);
  auto version = CaptureLines([] { DebugGLVersion(); });
  ASSERT_EQ(1u, version.size());
  EXPECT_EQ("GL_VERSION_3_0", version[0]);  // Mesa gives a 4.5 compatibility context

  glEnable(GL_TEXTURE_2D);
  DebugInitText();
  EXPECT_EQ(GL_FALSE, glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(GL_TRUE, glIsEnabled(GL_BLEND));
}

// Every gizmo from an editor-like camera, for a person to look at.
TEST(GizmoPicture, EditorViewOfEveryGizmo) {
  TestGLContext gl(640, 480);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  TGLCamera cam;
  cam.SetEye(-13, 11, 19);
  cam.SetLookat(2, 5, -3);
  cam.SetView(640, 480, 2);
  glViewport(0, 0, 640, 480);
  glClearColor(0.18f, 0.2f, 0.23f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glLineWidth(2);

  GLDrawAxis(cam, 15);
  GLDrawRay(-6, 1, 6, -3, 4, 3, 1, 0.8f, 0.2f);
  GLDrawLight(20, 4, 6, 4, 2, 0, 2, 1, 1, 0.3f, 0, 1);
  GLDrawLight(10, -4, 9, -4, -4, 0, -4, 1, 0.5f, 0.2f, 0, 1);
  GLDrawLightSmallDebug(0, 6, 3, -6, 6, 0, -6, 0.4f, 1, 0.4f, 0, 1);
  GLDrawLight2(2, 0, 12, 0, 0, -1, 0, 0.6f, 0.8f, 1, 0, 1.5f);
  GLDrawLight2(20, -7, 5, 6, 0, -0.5f, 0, 1, 0.3f, 0.8f, 0, 1);
  GLDrawWindSmall(7, 8, 6, 5, 7, 6, 0.8f, 0.9f, 1);

  ASSERT_EQ(4, CheckForValidEmitter(4));
  gEmitters[4]->spreadx = 0.5f;
  gEmitters[4]->spreadz = 0.5f;
  SeedRnd(7);
  cam.GLDrawEmitter(4, 1, 2, 0.2f, 3, 0, 3, 0, 1.5f, 0, 0, 0, 0, 1.5f);

  ASSERT_EQ(9, CheckForValidBehaviour(9));
  TParticleBehaviour& b = *Behaviours[9];
  b.xsize.SetMinMax(0.3f, 0.4f);
  b.ysize.SetMinMax(0.3f, 0.4f);
  FakeClock clock(20000);
  glMatrixMode(GL_MODELVIEW);
  for (int k = 0; k < 6; ++k) {
    glColor4f(1, 1, 1, 1);
    cam.DrawParticle2dTrue(-3 + float(k) * 1.2f, 3 + float(k % 2), 5, 20000 - 1500 * k, 10000, 9, 0,
                           0, 0, 0, 0, float(k) * 15);
  }

  // The back buffer, bottom row first, into a pixmap top row first.
  TPixmap pixels(640, 480, PixelFormat::RGBA8);
  std::vector<uint8_t> rows(size_t(640) * 480 * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  int lit = 0;
  for (int y = 0; y < 480; ++y) {
    const uint8_t* row = &rows[size_t(479 - y) * 640 * 4];
    std::copy(row, row + 640 * 4, pixels.Row(y));
    for (int x = 0; x < 640; ++x) lit += std::equal(row + 4 * x, row + 4 * x + 3, rows.data()) ? 0 : 1;
  }
  EXPECT_GT(lit, 640 * 480 / 5);
  CreateDir(OUTPUT_DIR);
  EXPECT_TRUE(SavePixmapPNG(pixels, OUTPUT_DIR "/gizmos.png"));
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
