// A tiling manager may give the window less than the minimum it asks for.
// The pages are then laid out for the window as it is, as full screen lays
// them out for any screen: each page's canvas and view cover the window and
// no more, and a click where a page's grid puts an item works that item.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/video/video.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "tests/game/play/play_driver.h"

namespace {

struct TileSize {
  int width, height;
};

class SmallWindow : public testing::Test {
 protected:
  TPlayDriver play{11};
  TMLightMap& game() { return play.game(); }

  // The page is drawn for the window: the canvas control, laid out on the
  // page's grid (which may round a pixel off), covers the window and lies
  // within it; the GL canvas and the view's shape are the control's.
  void ExpectLaidOutFor(const TileSize& tile, const char* page) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(play.RunTicks(2));
    EXPECT_EQ(WindowWidth(game().AppWindow), tile.width);
    EXPECT_EQ(WindowHeight(game().AppWindow), tile.height);
    const TMControl* canvas = game().AppGLDraw >= 0 ? game().Control(game().AppGLDraw) : nullptr;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->nX, 0);
    EXPECT_EQ(canvas->nY, 0);
    EXPECT_NEAR(canvas->nWidth, tile.width, 1);
    EXPECT_NEAR(canvas->nHeight, tile.height, 1);
    EXPECT_LE(canvas->nWidth, tile.width);
    EXPECT_LE(canvas->nHeight, tile.height);
    ASSERT_NE(game().AppGlCanvas, nullptr);
    EXPECT_EQ(CanvasWidth(game().AppGlCanvas), canvas->nWidth);
    EXPECT_EQ(CanvasHeight(game().AppGlCanvas), canvas->nHeight);
    ASSERT_NE(Camera, nullptr);
    EXPECT_NEAR(Camera->X2d / Camera->Y2d, float(canvas->nWidth) / float(canvas->nHeight), 1e-4);
  }

  // A click at (fx, fy) of the window's width and height.
  bool ClickAt(const TileSize& tile, float fx, float fy, const std::function<bool()>& done) {
    return play.Click(int(fx * float(tile.width)), int(fy * float(tile.height)), done);
  }
};

TEST_F(SmallWindow, EveryPageIsLaidOutForATileSmallerThanTheMinimum) {
  // Half of a 1366 x 768 screen beside another window, the whole of a
  // 1024 x 600 screen less a tiling manager's bar and title, and a corner.
  for (const TileSize tile : {TileSize{679, 724}, TileSize{1020, 556}, TileSize{420, 300}}) {
    SCOPED_TRACE(std::to_string(tile.width) + " x " + std::to_string(tile.height));
    ASSERT_TRUE(play.ResizeAsATilingManager(tile.width, tile.height)) << "the window never took the size";
    ASSERT_EQ(game().GamePage, PAGE_MENU);
    ExpectLaidOutFor(tile, "menu");

    // The cards button, bottom left; its slider, and the back button.
    ASSERT_TRUE(ClickAt(tile, 0.04f, 0.96f, [&] { return game().GamePage == PAGE_CARDS; }));
    ExpectLaidOutFor(tile, "cards");
    ASSERT_TRUE(ClickAt(tile, 7 / 9.0f - 0.01f, 3.5f / 8, [&] { return game().cardSlider > 0.9f; }))
        << "the slider's right end; the slider stands at " << game().cardSlider;
    ASSERT_TRUE(ClickAt(tile, 0.03f, 0.03f, [&] { return game().GamePage == PAGE_MENU; }));

    // Options, bottom right: a key's field, then back.
    ASSERT_TRUE(ClickAt(tile, 0.97f, 0.96f, [&] { return game().GamePage == PAGE_OPTIONS; }));
    ExpectLaidOutFor(tile, "options");
    ASSERT_TRUE(ClickAt(tile, 2.5f / 10, 3.5f / 6, [&] { return game().GameMouseEdit == TMLightMap::ITEM_KEY_UP; }));
    ASSERT_TRUE(ClickAt(tile, 0.03f, 0.03f, [&] { return game().GamePage == PAGE_MENU; }));

    // Play, bottom middle; the pause button, top right, within its 140
    // pixels' height; any click resumes.
    ASSERT_TRUE(ClickAt(tile, 0.5f, 0.75f, [&] { return game().GamePage == PAGE_PLAY; }));
    ExpectLaidOutFor(tile, "play");
    ASSERT_TRUE(play.Click(tile.width - tile.width / 20, std::min(40, tile.height / 10),
                           [&] { return game().GamePause == 1; }));
    ExpectLaidOutFor(tile, "paused");
    ASSERT_TRUE(ClickAt(tile, 0.5f, 0.5f, [&] { return game().GamePause == 0; }));

    // The time bar runs out: the death card, and its play button back to the menu.
    game().MapTime = -0.34f;
    ASSERT_TRUE(play.RunUntil([&] { return game().GamePage == PAGE_DEATH; }, 30));
    ExpectLaidOutFor(tile, "death");
    ASSERT_TRUE(ClickAt(tile, 0.5f, 0.75f, [&] { return game().GamePage == PAGE_MENU; }));
  }
}

}  // namespace
