// The renderer's start-up, seen from a process of its own: it runs once.
#include <gtest/gtest.h>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/render/modelgl.h"
#include "source/render/mrand.h"

namespace {

// The first, second and last values of the table of "tree".
constexpr float kTreeFirst = 0.47510105f, kTreeSecond = 0.24985644f, kTreeLast = 0.30926353f;

TEST(RendererStartUp, MakesTheSharedStateOnce) {
  FakeClock clock(5000);
  testing::internal::CaptureStdout();
  EXPECT_EQ(InitModelGL(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "seed='tree' seednum=1748\n");

  ASSERT_NE(Camera, nullptr);
  EXPECT_EQ(Camera->EyePosX, 0.0f);
  EXPECT_EQ(Camera->EyePosY, 3.0f);
  EXPECT_EQ(Camera->EyePosZ, 3.0f);
  EXPECT_EQ(Camera->LookatPosY, 0.0f);
  EXPECT_EQ(Camera->ViewType, 2);
  EXPECT_EQ(CamView, 2);

  TGLShader* shaders[] = {Shader, LightShader, PostShader, DeferredShader, ParticleShader};
  for (int i = 0; i < 5; i++) {
    ASSERT_NE(shaders[i], nullptr);
    EXPECT_EQ(shaders[i]->ProgramObject, 0);
    for (int j = 0; j < i; j++) EXPECT_NE(shaders[i], shaders[j]);
  }

  ASSERT_TRUE(nFullrot && nFullxy);
  EXPECT_NE(nFullrot.get(), nFullxy.get());
  for (const TTransform* t : {nFullrot.get(), nFullxy.get()}) {
    EXPECT_EQ(t->scale, 1.0f);
    EXPECT_EQ(t->x, 0.0f);
    EXPECT_EQ(t->y, 130.0f);
    EXPECT_EQ(t->z, 0.0f);
  }
  // The facing angles the game draws its particles with.
  EXPECT_EQ(Int(nFullrot->x + 90), 90);
  EXPECT_EQ(Int(180 - nFullrot->y), 50);

  EXPECT_EQ(TextureDir, AppResourceDir() + "textures/");
  EXPECT_EQ(ModelDir, AppResourceDir() + "models/");
  EXPECT_EQ(GlobalTime, 5000);

  // GLRand holds the table of "tree" whatever the clock seeded before it,
  // with the cursor by its first entry; these values are the same on every run.
  ASSERT_TRUE(GLRand);
  testing::internal::CaptureStdout();
  TStaticRand fresh;
  fresh.Init("tree");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(GLRand->num, fresh.num);
  EXPECT_EQ(GLRand->pos, Int(double(GLRand->num[0]) * 1000));
  EXPECT_FLOAT_EQ(GLRand->num[0], kTreeFirst);
  EXPECT_FLOAT_EQ(GLRand->num[1], kTreeSecond);
  EXPECT_FLOAT_EQ(GLRand->num[999], kTreeLast);

  // A second call changes nothing and prints nothing.
  TStaticRand* table = GLRand.get();
  TGLCamera* camera = Camera;
  const int pos = GLRand->pos;
  clock.Set(9000);
  testing::internal::CaptureStdout();
  EXPECT_EQ(InitModelGL(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(GLRand.get(), table);
  EXPECT_EQ(GLRand->pos, pos);
  EXPECT_EQ(Camera, camera);
  EXPECT_EQ(GlobalTime, 5000);
}

TEST(RendererStartUp, GlobalsHoldTheirLoadValues) {
  EXPECT_EQ(gLevelOfDetail, 127);
  EXPECT_EQ(gAnimRun, 0);
  EXPECT_EQ(gRunTime, 0);
  EXPECT_EQ(GLTreeScale, 2.0f);
  EXPECT_EQ(GLWindPower, 0.0f);
  EXPECT_EQ(GLFontModel, -1);
  EXPECT_EQ(GLFontWidth, 0.0f);
  EXPECT_EQ(gFontMix, 0.0f);
  EXPECT_EQ(GLFontRed + GLFontGreen + GLFontBlue + GLFontAlpha, 4.0f);
  EXPECT_EQ(GLLightOn, 1);
}

}  // namespace
