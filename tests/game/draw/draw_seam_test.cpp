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
