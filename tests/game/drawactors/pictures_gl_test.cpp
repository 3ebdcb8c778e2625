// The game's frame in its real window with the real shaders and models:
// each zone, a storm and a giant chicken, saved under test-output/game/ for
// a person to judge, with the checks a person would make.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/runtime.h"
#include "tests/game/support/game_pictures.h"

namespace {

constexpr int kWidth = kPictureWidth, kHeight = kPictureHeight;

class PicturesTest : public GamePicturesTest {
 protected:
  // A level of the zone (0: the hub map) with the start yard scrolled away,
  // clear weather, the chicken in the middle.
  void LayZone(int zone) {
    SeedRnd(uint32_t(77 + zone));
    game().NewMap();
    game().ResetMapVars();
    game().GamePage = PAGE_PLAY;
    game().mapWeather = 0;
    game().mapWeatherFloat = 0;
    game().maplightning = 0;
    game().mapWeatherChange = 0;
    if (zone > 0) {
      game().mapZone = zone;
      game().NewLevel();
      for (int i = 0; i < 24; ++i) {
        game().MapShift();
        game().MonsterUpdate();
      }
      game().mapWeather = 0;
      game().mapWeatherChange = 0;
    }
    game().mapPos = 0.5f;
  }
};

TEST_F(PicturesTest, EveryZoneUnderTheSkyRim) {
  const char* names[] = {"hub", "meadow", "bamboo", "mine", "graveyard", "beach", "desert", "arcade"};
  for (int zone = 0; zone <= 7; ++zone) {
    SCOPED_TRACE(names[zone]);
    LayZone(zone);
    Draw();  // the renderer settles
    Picture p = Frame();
    Save(p, std::string("zone-") + names[zone] + ".png");
    // The sky's rim colour (0.11, 0.22, 0.26) in the top left corner; the
    // egg counter of the play page's header covers the top right one.
    ExpectNear(p.At(2, 2), 28, 56, 66, 6);
    // The ground is not one colour.
    std::vector<unsigned> seen;
    for (int y = kHeight / 2; y < kHeight; y += 16)
      for (int x = 0; x < kWidth; x += 16) seen.push_back(p.At(x, y));
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 8);
  }
}

TEST_F(PicturesTest, StormIsDarkerAndLightningInverts) {
  LayZone(2);
  Draw();
  Picture clear = Frame();
  game().mapWeather = 4;
  game().mapWeatherFloat = 4;
  for (int i = 0; i < 60; ++i) Draw();  // the rain builds up
  // The bolt on this frame; a frame whose own roll (one in a hundred) also
  // flashed is drawn again, so the storm shows dark.
  for (int i = 0; i < 20 && (i == 0 || game().maplightning == 1); ++i) {
    game().maplightning = 1;
    Draw();
  }
  const Picture storm = Read();
  ASSERT_EQ(0, game().maplightning);
  Save(storm, "weather-storm.png");
  EXPECT_LT(storm.Brightness(), clear.Brightness() * 0.8);

  // A flash, one roll in a hundred: the composite inverts its frame only.
  for (int i = 0; i < 3000 && game().maplightning == 0; ++i) Draw();
  ASSERT_EQ(1, game().maplightning);
  const Picture flash = Read();
  Save(flash, "weather-flash.png");
  Draw();
  for (int i = 0; i < 50 && game().maplightning == 1; ++i) Draw();
  const Picture after = Read();
  EXPECT_GT(flash.Brightness(), after.Brightness() * 1.2);
}

TEST_F(PicturesTest, GiantBannerAndTheStateAFrameLeaves) {
  LayZone(1);
  TPlayerData& me = *game().players.Data[size_t(game().me)];
  me.transition = MilliSecs() + 8000;
  Draw();
  Picture giant = Frame();
  Save(giant, "giant.png");

  GLint fbo = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  EXPECT_EQ(0, fbo);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(1, depth);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
  EXPECT_EQ(1, depth);
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
