// The game base: construction values, the slider, the canvas size and the
// folder fallbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "Pecklon/glx.h"
#include "platform/system/files.h"
#include "source/gl/mglshader.h"
#include "source/render/modelgl.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(GameBase, ConstructionValues) {
  TGLX g;
  EXPECT_EQ(g.GamePage, 11);
  EXPECT_EQ(g.GameSoundVol, 1.0f);
  EXPECT_EQ(g.GameMusicVol, 1.0f);
  EXPECT_EQ(g.GameMouseOver, -1);
  EXPECT_EQ(g.GameMouseEdit, -1);
  EXPECT_EQ(g.GLXXRes, 640);
  EXPECT_EQ(g.GLXYRes, 480);
  EXPECT_EQ(g.GameInputInvertY, 1);
  for (int v : {g.GameTime, g.GameCurrentLevel, g.GamePause, g.GameScore, g.GameTopScore, g.GameJoyInput,
                g.GameGotAward})
    EXPECT_EQ(v, 0);
  // GLX and the two differences stay 0 until GLXSetRes is called, although the resolution already
  // reads 640 x 480.
  for (float v : {g.GLXXDiff, g.GLXYDiff, g.GLX, g.GameSlider}) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(g.SoundDir, AppDir() + "/resources/sounds/");
  EXPECT_EQ(g.GameInput._key_up, 38) << "the input map has its default bindings";
}

// The slider runs between inner ends 30 inside min and max. For 100..400 they are 130 and 370, so
// 190 gives 60 / 240 = 0.25. For 100..160 both ends fall on 130, leaving no span. A position or
// end that is NaN gives 0.
TEST(GameBase, SetGameSliderKeepsToZeroToOne) {
  struct Case {
    float pos, min, max, want;
  };
  const Case cases[] = {
      {130, 100, 400, 0.0f}, {250, 100, 400, 0.5f}, {370, 100, 400, 1.0f}, {100, 100, 400, 0.0f},
      {500, 100, 400, 1.0f}, {190, 100, 400, 0.25f},
      // A zero span: right of the inner end 1, at or left of it 0.
      {200, 100, 160, 1.0f}, {130, 100, 160, 0.0f}, {120, 100, 160, 0.0f},
      // A reversed span never leaves the range.
      {400, 300, 100, 0.0f}, {50, 300, 100, 1.0f},
      {NAN, 100, 400, 0.0f}, {250, NAN, 400, 0.0f},
  };
  for (const Case& c : cases) {
    TGLX g;
    // No case expects 0.75, so a call that left the slider alone would fail.
    g.GameSlider = 0.75f;
    EXPECT_EQ(g.SetGameSlider(c.pos, c.min, c.max), 0);
    EXPECT_NEAR(g.GameSlider, c.want, 1e-6) << c.pos << " on " << c.min << ".." << c.max;
    // Strict bounds, since EXPECT_NEAR would let a value slightly above 1 or below 0 through.
    EXPECT_TRUE(g.GameSlider >= 0 && g.GameSlider <= 1);
  }
}

TEST(GameBase, GLXSetResIgnoresSizesUnderTen) {
  TGLX g;
  g.GLXSetRes(1024, 640);
  EXPECT_EQ(g.GLXXRes, 1024);
  EXPECT_EQ(g.GLXYRes, 640);
  // GLX is the width over the height times 0.413: 1.6 * 0.413 = 0.6608.
  EXPECT_NEAR(g.GLX, 0.6608, 1e-6);
  EXPECT_FLOAT_EQ(g.GLXXDiff, 2.0f / 1024);
  EXPECT_FLOAT_EQ(g.GLXYDiff, 2.0f / 640);
  // One side under ten is enough to refuse both, and the earlier size stays whole.
  for (auto [w, h] : {std::pair{9, 640}, std::pair{1024, 9}, std::pair{-5, -5}}) {
    g.GLXSetRes(w, h);
    EXPECT_EQ(g.GLXXRes, 1024);
    EXPECT_EQ(g.GLXYRes, 640);
    EXPECT_NEAR(g.GLX, 0.6608, 1e-6);
  }
  g.GLXSetRes(10, 10);
  EXPECT_NEAR(g.GLX, 0.413, 1e-6);
}

TEST(GameBase, FolderFallbacksKeepFoldersAndReplaceTheRest) {
  const std::string dir = TestTempDir();
  const std::string file = dir + "plain";
  // A plain file exists but is no folder, so a check for mere existence would wrongly keep it.
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // Both folders are globals that other tests in the process may read. They are put back at the
  // end, so an ASSERT added in between could skip that.
  const std::string savedModels = ModelDir, savedShaders = ShaderDir;

  ModelDir = dir;
  ShaderDir = dir;
  SettleGameFolders();
  EXPECT_EQ(ModelDir, dir);
  EXPECT_EQ(ShaderDir, dir);

  ModelDir = dir + "missing/";
  ShaderDir = file;
  SettleGameFolders();
  EXPECT_EQ(ModelDir, AppDir() + "/resources/models/");
  EXPECT_EQ(ShaderDir, AppDir() + "/resources/shaders/");

  ModelDir = savedModels, ShaderDir = savedShaders;
}

}  // namespace
