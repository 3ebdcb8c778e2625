/*
 * Runs the real game one frame at a time and turns its frames into Picture values to compare,
 * measure or save. The suite set-up builds one game, held in game_ and shared by the suite's
 * cases, so what one case changes is still there for the next. Draw renders into the back buffer
 * and Read copies that buffer out, so Read belongs after a Draw; Frame does both in that order.
 */
#include "tests/game/support/game_pictures.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Pecklon/program.h"
#include "platform/image/pixmap.h"
#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/gl/mglshader.h"
#include "source/render/modelgl.h"

TMLightMap* GamePicturesTest::game_ = nullptr;

void GamePicturesTest::LayClearHub(uint32_t seed, float pos) {
  // The seed has to be set before NewMap, or it would have no effect on the map laid.
  SeedRnd(seed);
  game().NewMap();
  game().ResetMapVars();
  game().mapWeather = 0;
  game().mapWeatherFloat = 0;
  game().maplightning = 0;
  game().mapWeatherChange = 0;
  game().mapPos = pos;
  game().mapDeath = -1;
  game().mapDeathAward = -1.1f;
}

double Picture::Brightness() const {
  double sum = 0;
  for (unsigned p : rgb) sum += double((p >> 16) + (p >> 8 & 255) + (p & 255));
  return sum / double(rgb.size());
}

int Picture::Differing(const Picture& other, int x0, int y0, int x1, int y1, int tolerance) const {
  int n = 0;
  // Both corners belong to the box. Parts of it off the picture are cut away, and a box wholly
  // outside gives 0.
  for (int y = std::max(y0, 0); y <= std::min(y1, kPictureHeight - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, kPictureWidth - 1); ++x) {
      const unsigned a = At(x, y), b = other.At(x, y);
      for (int shift : {16, 8, 0})
        if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > tolerance) {
          ++n;
          // One channel over the tolerance is enough, and leaving the loop here keeps a pixel from
          // being counted twice.
          break;
        }
    }
  return n;
}

int Picture::Colours(int step) const {
  std::vector<unsigned> seen;
  for (int y = 0; y < kPictureHeight; y += step)
    for (int x = 0; x < kPictureWidth; x += step) seen.push_back(At(x, y));
  // std::unique drops equal neighbours only, so the colours must be sorted first.
  std::sort(seen.begin(), seen.end());
  return int(std::unique(seen.begin(), seen.end()) - seen.begin());
}

void GamePicturesTest::SetUpTestSuite() {
  InitModelGL();
  ModelDir = std::string(RESOURCE_DIR) + "/models/";
  ShaderDir = std::string(RESOURCE_DIR) + "/shaders/";
  game_ = SetUpGame().release();
  TEvent close;
  close.id = EVENT_WINDOWCLOSE;
  close.source = game_->AppWindow;
  // The close event is queued before the loop starts, so ProgMain returns after a turn instead of
  // waiting for a user.
  PostEvent(close);
  game_->ProgMain();
}

void GamePicturesTest::TearDownTestSuite() {
  delete game_;
  game_ = nullptr;
}

Picture GamePicturesTest::Frame() {
  Draw();
  return Read();
}

void GamePicturesTest::Draw() {
  TMControl* canvas = game().Control(game().AppGLDraw);
  EXPECT_NE(canvas, nullptr);
  EXPECT_TRUE(SelectCanvas(game().AppGlCanvas));
  glViewport(0, 0, kPictureWidth, kPictureHeight);
  game().MGLDraw(canvas);
}

Picture GamePicturesTest::Read() {
  Picture p;
  p.rgb.resize(size_t(kPictureWidth * kPictureHeight));
  // Kept from frame to frame: a fresh block of this size costs more in page
  // faults and clearing than the read itself.
  static std::vector<unsigned char> px(size_t(kPictureWidth * kPictureHeight * 4));
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kPictureWidth, kPictureHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      // OpenGL hands over the bottom row first, so the rows are flipped: picture row 0 comes from
      // buffer row 639.
      const unsigned char* q = &px[size_t(((kPictureHeight - 1 - y) * kPictureWidth + x) * 4)];
      p.rgb[size_t(y * kPictureWidth + x)] = unsigned(q[0]) << 16 | unsigned(q[1]) << 8 | q[2];
    }
  return p;
}

void GamePicturesTest::Save(const Picture& p, const std::string& name) {
  TPixmap out(kPictureWidth, kPictureHeight, PixelFormat::RGBA8);
  // Picture has no alpha, so it is filled in as opaque.
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) out.WritePixel(x, y, 0xff000000u | p.At(x, y));
  std::filesystem::create_directories("test-output/game");
  EXPECT_TRUE(SavePixmapPNG(out, "test-output/game/" + name));
}

void GamePicturesTest::ExpectNear(unsigned p, int r, int g, int b, int tolerance) {
  EXPECT_NEAR(int(p >> 16), r, tolerance);
  EXPECT_NEAR(int(p >> 8 & 255), g, tolerance);
  EXPECT_NEAR(int(p & 255), b, tolerance);
}
