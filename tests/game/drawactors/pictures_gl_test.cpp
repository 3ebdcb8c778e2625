// The game's frame in its real window with the real shaders and models:
// each zone, a storm and a giant chicken, saved under test-output/game/ for
// a person to judge, with the checks a person would make.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Pecklon/program.h"
#include "platform/image/pixmap.h"
#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/gl/mglshader.h"
#include "source/render/modelgl.h"

namespace {

constexpr int kWidth = 1024, kHeight = 640;

struct Picture {
  std::vector<unsigned> rgb;  // 0xRRGGBB, row 0 at the top
  unsigned At(int x, int y) const { return rgb[size_t(y * kWidth + x)]; }
  double Brightness() const {
    double sum = 0;
    for (unsigned p : rgb) sum += double((p >> 16) + (p >> 8 & 255) + (p & 255));
    return sum / double(rgb.size());
  }
};

class PicturesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitModelGL();
    ModelDir = std::string(RESOURCE_DIR) + "/models/";
    ShaderDir = std::string(RESOURCE_DIR) + "/shaders/";
    game_ = SetUpGame().release();
    // One turn of the loop lays the canvas over the window and builds the
    // renderer.
    TEvent close;
    close.id = EVENT_WINDOWCLOSE;
    close.source = game_->AppWindow;
    PostEvent(close);
    game_->ProgMain();
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  TMLightMap& game() { return *game_; }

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
  // One frame of the page, read back from the window before the flip.
  Picture Frame() {
    TMControl* canvas = game().Control(game().AppGLDraw);
    EXPECT_NE(canvas, nullptr);
    EXPECT_TRUE(SelectCanvas(game().AppGlCanvas));
    glViewport(0, 0, kWidth, kHeight);
    game().MGLDraw(canvas);
    Picture p;
    p.rgb.resize(size_t(kWidth * kHeight));
    std::vector<unsigned char> px(size_t(kWidth * kHeight * 4));
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const unsigned char* q = &px[size_t(((kHeight - 1 - y) * kWidth + x) * 4)];
        p.rgb[size_t(y * kWidth + x)] = unsigned(q[0]) << 16 | unsigned(q[1]) << 8 | q[2];
      }
    return p;
  }
  static void Save(const Picture& p, const std::string& name) {
    TPixmap out(kWidth, kHeight, PixelFormat::RGBA8);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) out.WritePixel(x, y, 0xff000000u | p.At(x, y));
    std::filesystem::create_directories("test-output/game");
    EXPECT_TRUE(SavePixmapPNG(out, "test-output/game/" + name));
  }
  static void ExpectNear(unsigned p, int r, int g, int b, int tolerance) {
    EXPECT_NEAR(int(p >> 16), r, tolerance);
    EXPECT_NEAR(int(p >> 8 & 255), g, tolerance);
    EXPECT_NEAR(int(p & 255), b, tolerance);
  }

  static TMLightMap* game_;
};

TMLightMap* PicturesTest::game_ = nullptr;

TEST_F(PicturesTest, EveryZoneUnderTheSkyRim) {
  const char* names[] = {"hub", "meadow", "bamboo", "mine", "graveyard", "beach", "desert", "arcade"};
  for (int zone = 0; zone <= 7; ++zone) {
    SCOPED_TRACE(names[zone]);
    LayZone(zone);
    Frame();  // the renderer settles
    Picture p = Frame();
    Save(p, std::string("zone-") + names[zone] + ".png");
    // The sky's rim colour (0.11, 0.22, 0.26) in the top corners.
    ExpectNear(p.At(2, 2), 28, 56, 66, 6);
    ExpectNear(p.At(kWidth - 3, 2), 28, 56, 66, 6);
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
  Frame();
  Picture clear = Frame();
  game().mapWeather = 4;
  game().mapWeatherFloat = 4;
  for (int i = 0; i < 60; ++i) Frame();  // the rain builds up
  game().maplightning = 1;  // the bolt on this frame
  Picture storm = Frame();
  Save(storm, "weather-storm.png");
  EXPECT_LT(storm.Brightness(), clear.Brightness() * 0.8);

  // A flash, one roll in a hundred: the composite inverts its frame only.
  Picture flash;
  for (int i = 0; i < 3000 && game().maplightning == 0; ++i) flash = Frame();
  ASSERT_EQ(1, game().maplightning);
  Save(flash, "weather-flash.png");
  Picture after = Frame();
  for (int i = 0; i < 50 && game().maplightning == 1; ++i) after = Frame();
  EXPECT_GT(flash.Brightness(), after.Brightness() * 1.2);
}

TEST_F(PicturesTest, GiantBannerAndTheStateAFrameLeaves) {
  LayZone(1);
  TPlayerData& me = *game().players.Data[size_t(game().me)];
  me.transition = MilliSecs() + 8000;
  Frame();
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
