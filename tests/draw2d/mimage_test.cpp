/*
 * Checks the image cache and the functions that draw images by name, using real PNG files and a
 * recorder. GetImage turns a name into a slot; the frame sizes kept for that slot help pick the
 * source rectangle of a draw, and the recorded quad shows where it landed. The earlier cases use a
 * cache of their own, while the last goes through the global Images behind the by-name functions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "draw2d/recording_driver.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mimage.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// PNG fixtures in a folder of their own; names are absolute paths.
class ImageCache : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartMGraphics(); }
  void SetUp() override {
    dir_ = TestTempDir();
    cache_.Init();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    SetDrawOrigin(0, 0);
  }
  std::string Png(const std::string& name, int w, int h) {
    TPixmap pixmap(w, h, PixelFormat::RGBA8);
    std::string path = (dir_ / name).string();
    EXPECT_TRUE(SavePixmapPNG(pixmap, path));
    return path;
  }
  fs::path dir_;
  TMImages cache_;
  RecordingDriver rec_;
};

void ExpectQuad(const DrawCall& c, float x, float y, float w, float h) {
  ASSERT_EQ(c.kind, DrawCall::Image);
  EXPECT_NEAR(c.xy[0], x, 1e-3);
  EXPECT_NEAR(c.xy[1], y, 1e-3);
  EXPECT_NEAR(c.xy[4] - c.xy[0], w, 1e-3);
  EXPECT_NEAR(c.xy[5] - c.xy[1], h, 1e-3);
}

void ExpectSourceNear(const DrawCall& c, float x, float y, float w, float h) {
  EXPECT_NEAR(c.src[0], x, 1e-3);
  EXPECT_NEAR(c.src[1], y, 1e-3);
  EXPECT_NEAR(c.src[2], w, 1e-3);
  EXPECT_NEAR(c.src[3], h, 1e-3);
}

}  // namespace

TEST_F(ImageCache, LookupLoadsOnceAndKeepsFrameSizes) {
  std::string strip = Png("strip.png", 64, 16);
  EXPECT_EQ(cache_.GetImage(strip, -1), 0);
  // With -1 the 64 x 16 strip gets frames as wide as the image is high, 16.
  EXPECT_EQ(cache_.nFWidth[0], 16);
  EXPECT_EQ(cache_.nFHeight[0], 16);
  EXPECT_EQ(cache_.strTrueFile[0], strip);
  fs::remove(strip);
  EXPECT_EQ(cache_.GetImage(strip, 20), 0);  // no file access, frame width kept
  EXPECT_EQ(cache_.nFWidth[0], 16);
  EXPECT_EQ(cache_.GetImage(Png("other.png", 64, 16), 20), 1);
  EXPECT_EQ(cache_.nFWidth[1], 20);
  EXPECT_EQ(cache_.nFHeight[1], 16);
  EXPECT_EQ(cache_.GetWidth(1), 64);
  EXPECT_EQ(cache_.GetHeight(1), 16);
  // nCount is the highest slot in use, not the number of images: two images give 1.
  EXPECT_EQ(cache_.nCount, 1);
}

TEST_F(ImageCache, NamesAreCaseSensitiveAndBadFilesFail) {
  std::string lower = Png("a.png", 4, 4);
  std::string upper = Png("A.png", 4, 4);
  EXPECT_EQ(cache_.GetImage(lower, -1), 0);
  EXPECT_EQ(cache_.GetImage(upper, -1), 1);
  EXPECT_EQ(cache_.GetImage("", -1), -1);
  EXPECT_EQ(cache_.GetImage((dir_ / "missing.png").string(), -1), -1);
  std::string fake = (dir_ / "fake.png").string();
  std::ofstream(fake) << "not an image at all";
  EXPECT_EQ(cache_.GetImage(fake, -1), -1);
  EXPECT_EQ(cache_.nCount, 1);
}

TEST_F(ImageCache, FullCacheRefusesNewNames) {
  std::string path = Png("one.png", 2, 2);
  // The count is raised by hand to spare filling the cache. The file exists, so only the lack of
  // room can refuse it.
  cache_.nCount = cache_.MaxImages;
  EXPECT_EQ(cache_.SetImage(path), -1);
}

TEST_F(ImageCache, DrawsOnlyFilledSlots) {
  cache_.GetImage(Png("d.png", 8, 8), -1);
  // Only slot 0 was loaded, so 1 and 255 name no image, and -1 has to be refused before it serves
  // as an index.
  for (int slot : {256, -1, 1, 255}) cache_.draw(0, 0, 10, 10, slot);
  EXPECT_TRUE(rec_.calls.empty());
  cache_.draw(0, 0, 10, 10, 0);
  EXPECT_EQ(rec_.calls.size(), 1u);
}

TEST_F(ImageCache, FramesBandsAndTheOrigin) {
  int slot = cache_.GetImage(Png("grid.png", 40, 20), 10);
  cache_.SetFrameHeight(slot, 10);
  SetDrawOrigin(100, 100);
  cache_.drawFramePart(0, 0, 8, 40, slot, 1, 0, 0.5f);  // top half into the top half, origin added
  ExpectQuad(rec_.calls[0], 100, 100, 8, 20);
  ExpectSourceNear(rec_.calls[0], 10, 0, 10, 10);
  cache_.drawCustomFramePart(0, 0, 8, 40, 10, 10, slot, 1, 0, 0.5f);  // stretched over all of it
  ExpectQuad(rec_.calls[1], 100, 100, 8, 40);
  ExpectSourceNear(rec_.calls[1], 10, 0, 10, 10);
  cache_.drawFrameLine(5, 5, 8, 8, slot, 2, 1);  // a grid cell; no origin
  ExpectQuad(rec_.calls[2], 5, 5, 8, 8);
  ExpectSourceNear(rec_.calls[2], 20, 10, 10, 10);
  cache_.drawFrameLinePart(5, 5, 8, 8, slot, 2, 1, 0.25f);
  ExpectQuad(rec_.calls[3], 5, 5, 8, 5);
  ExpectSourceNear(rec_.calls[3], 20, 10, 10, 5);
  cache_.drawFrameCenter(50, 50, 11, 9, slot, 3);  // full image height
  // The centre is 150, 150 with the origin added, less the whole-number halves 11 / 2 = 5 and 9 /
  // 2 = 4.
  ExpectQuad(rec_.calls[4], 145, 146, 11, 9);
  ExpectSourceNear(rec_.calls[4], 30, 0, 10, 20);
}

TEST_F(ImageCache, ImagesByNameKeepTheSlotProtocol) {
  std::string name = (dir_ / "icon").string();
  Png("icon.png", 8, 8);
  // The slot is the caller's memory of a name: -1 means not looked up yet, -2 means looked up and
  // not found, and 0 or more is a loaded image. An empty name stays at -1. The name is given
  // without its extension and still finds icon.png.
  EXPECT_EQ(MImage(0, 0, 10, 10, -1, ""), -1);
  EXPECT_EQ(MImage(0, 0, 10, 10, -1, name + "-gone"), -2);
  EXPECT_EQ(MImage(0, 0, 10, 10, -2, name), -2);  // not searched again
  EXPECT_TRUE(rec_.calls.empty());
  int slot = MImage(0, 0, 10, 10, -1, name);
  ASSERT_GE(slot, 0);
  ASSERT_EQ(rec_.calls.size(), 1u);
  EXPECT_EQ(rec_.calls[0].r + rec_.calls[0].g + rec_.calls[0].b, 765);  // drawn white

  rec_.calls.clear();
  MDrawImageControl(100, 50, 60, 40, slot, name, 1, 0);
  ASSERT_EQ(rec_.calls.size(), 2u);
  ExpectQuad(rec_.calls[0], 125, 55, 22, 22);  // the black shadow first
  EXPECT_EQ(rec_.calls[0].r, 0);
  ExpectQuad(rec_.calls[1], 125, 53, 22, 22);
  rec_.calls.clear();
  MDrawImageControl(100, 50, 60, 40, slot, name, 1, 1);
  // 119 centres the 22-wide image in the control: 100 + (60 - 22) / 2. With a last argument of 0
  // it sits 6 further right.
  ExpectQuad(rec_.calls[0], 119, 55, 22, 22);

  rec_.calls.clear();
  SetDrawColor(10, 20, 30);
  MImageFrameCol(0, 0, 8, 8, slot, name, 4, 1);  // tinted, frame width recorded
  EXPECT_EQ(rec_.calls[0].r, 10);
  ExpectSourceNear(rec_.calls[0], 4, 0, 4, 8);
  // GetImage keeps the width of a slot that is already loaded; this call sets it, and the slot
  // still holds 4 afterwards.
  EXPECT_EQ(Images->nFWidth[slot], 4);
}
