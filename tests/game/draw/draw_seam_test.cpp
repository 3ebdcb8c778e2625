#include <gtest/gtest.h>

#include "Pecklon/draw_seam.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglsystem.h"
#include "tests/game/draw/draw_fixture.h"

using DrawSeamTest = DrawTest;

TEST_F(DrawSeamTest, RecordingKeepsEveryCallInOrderWithItsArguments) {
  rec->Enable(TDrawCap::DepthTest, false);
  rec->Model(12, 1, 2, 3, 4, 5, 6, 7, 8, 0.1f, 0.2f, 0.3f, 0.4f);
  rec->Shadow(13, 1, 2, 3, 0, 90, 0, 1.5f, 0.25f);
  rec->Text("cluck", 1, 5, 0.5f, -0.5f, 0, 10, 13, 0.45f, -0.1f, 1.1f, 0.1f, 1, 0, 0, 0, 0.35f);
  ASSERT_EQ(rec->calls.size(), 4u);
  EXPECT_EQ(rec->calls[0].op, "disable");
  EXPECT_EQ(rec->calls[0].text, "depth");
  const TDrawCall model = rec->Of("model").at(0);
  EXPECT_EQ(model.n, 12);
  EXPECT_EQ(model.f, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(rec->Of("shadow").at(0).f.back(), 0.25f);
  const TDrawCall text = rec->Of("text").at(0);
  EXPECT_EQ(text.text, "cluck");
  EXPECT_EQ(text.n, 5);
  EXPECT_EQ(rec->Count("model"), 1);
}

// The banner and the page overlays lay out by the camera's 2D sizes, so the
// forms without GL must set them as the GL form's SetView does.
TEST_F(DrawSeamTest, FormsWithoutGLGiveTheCameraItsSizes) {
  TEmptyDrawSeam empty;
  for (TDrawSeam* seam : {static_cast<TDrawSeam*>(rec), static_cast<TDrawSeam*>(&empty)}) {
    Camera->X2d = Camera->Y2d = Camera->sizing = 0;
    seam->SetView(1024, 640, 2);
    EXPECT_FLOAT_EQ(Camera->Y2d, 0.413f);
    EXPECT_FLOAT_EQ(Camera->X2d, 0.413f * 1.6f);
    EXPECT_FLOAT_EQ(Camera->sizing, 1.0f);
    seam->SetView(400, 640, 2);
    EXPECT_FLOAT_EQ(Camera->sizing, 0.413f * 0.625f * 2);
  }
  EXPECT_EQ(rec->Count("view"), 2);
  EXPECT_EQ(empty.MakeRenderer(1024, 640), nullptr);
}

// A software renderer draws the scene at half the canvas's sides up to a
// ceiling, so that full screen on a large screen costs about what the
// window does, yet never at fewer pixels than the window's scene; the
// canvas's shape is kept. A hardware renderer draws every pixel.
TEST(SceneSizeTest, SoftwareScenesStopAtTheirCeilingAndKeepTheShape) {
  struct Case {
    int width, height, sceneWidth, sceneHeight;
  };
  const Case cases[] = {{1024, 640, 512, 320},   {1280, 800, 640, 400}, {1920, 1080, 674, 379},
                        {2560, 1440, 674, 379},  {3840, 2160, 674, 379}, {1080, 1920, 379, 674},
                        {5, 3, 3, 2},            {1, 1, 1, 1},           {0, -4, 1, 1},
                        {100000, 1, 50000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const TSceneSize s = SceneSize(c.width, c.height, true);
    EXPECT_EQ(s.width, c.sceneWidth);
    EXPECT_EQ(s.height, c.sceneHeight);
    EXPECT_LE(long(s.width) * s.height, kMaxSoftwareScenePixels);
  }
  // Every size up to the largest screens: within the ceiling, and a full
  // screen never below the 1024 x 640 window's scene.
  for (int w = 1024; w <= 5120; w += 37)
    for (int h = 640; h <= 2880; h += 41) {
      const TSceneSize s = SceneSize(w, h, true);
      ASSERT_LE(long(s.width) * s.height, kMaxSoftwareScenePixels) << w << " x " << h;
      ASSERT_GE(long(s.width) * s.height, 512L * 320) << w << " x " << h;
      ASSERT_NEAR(double(s.width) / s.height, double(w) / h, 0.01 * w / h) << w << " x " << h;
    }
  EXPECT_EQ(SceneSize(2560, 1440, false).width, 2560);
  EXPECT_EQ(SceneSize(2560, 1440, false).height, 1440);
}
