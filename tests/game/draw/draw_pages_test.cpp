/*
 * Drives whole frames and a resize through the game's own entry points, MGLDraw and MGLResize, and
 * checks the calls that reach the recording seam instead of any pixels. Each test sets the page or
 * the canvas, runs the entry point and reads the record by position, so the order of calls matters
 * as much as their values. The record keeps growing until it is cleared, so loops that judge each
 * case on its own clear it first.
 */
#include <gtest/gtest.h>

#include "Pecklon/lightmap.h"
#include "tests/game/draw/draw_fixture.h"

using DrawPagesTest = DrawTest;

// Which pages draw the map and the fade. With no death running the fade is
// a rect of alpha 0 in the fade's colour; the overlays' panels are opaque.
TEST_F(DrawPagesTest, EachPageDrawsTheMapAndItsOverlay) {
  struct Case {
    int page;
    bool map, fade;
  };
  const Case cases[] = {{9, false, false},  {10, true, true},   {11, true, false},
                        {12, true, true},   {13, false, false}, {14, true, false},
                        {15, false, false}, {16, true, false},  {17, true, false},
                        {18, false, false}, {-1, false, false}};
  for (const Case& c : cases) {
    rec->calls.clear();
    game->GamePage = c.page;
    game->MGLDraw(&canvas);
    EXPECT_EQ(rec->Count("scene"), c.map ? 1 : 0) << "page " << c.page;
    int fades = 0;
    // A fade is a rect whose preceding call set exactly this colour with alpha 0, so an overlay's
    // opaque panel is not counted. Starting at 1 keeps i - 1 inside the record.
    for (size_t i = 1; i < rec->calls.size(); ++i)
      fades += rec->calls[i].op == "rect" && rec->calls[i - 1].op == "color" &&
               rec->calls[i - 1].f == std::vector<float>{0.11f, 0.22f, 0.26f, 0};
    EXPECT_EQ(fades, c.fade ? 1 : 0) << "page " << c.page;
    if (!c.map) {
      EXPECT_TRUE(rec->calls.empty()) << "page " << c.page;
    }
  }
}

TEST_F(DrawPagesTest, TheFadeFollowsTheDeathAward) {
  game->GamePage = PAGE_DEATH;
  // The alphas fit (award + 1.1) / 2: an award of 0 gives 0.55, and -1.9999 gives -0.44995, which
  // is passed on unclamped.
  for (auto [award, alpha] : {std::pair{-1.1f, 0.0f}, {0.0f, 0.55f}, {-1.9999f, -0.44995f}}) {
    game->mapDeathAward = award;
    rec->calls.clear();
    game->MGLDraw(&canvas);
    // The fade lies between the map and the overlay, which starts by
    // selecting its font.
    size_t overlay = 0;
    while (overlay < rec->calls.size() && rec->calls[overlay].op != "font") ++overlay;
    // Guards the unsigned overlay - 5 below, which would wrap round with fewer than five calls
    // before the font.
    ASSERT_GE(overlay, 5u);
    std::vector<std::string> tail;
    for (size_t i = overlay - 5; i < overlay; i++)
      tail.push_back(rec->calls[i].op + (rec->calls[i].text.empty() ? "" : " " + rec->calls[i].text));
    EXPECT_EQ(tail, (std::vector<std::string>{"disable alphatest", "blendalpha", "enable blend", "color", "rect"}));
    const std::vector<float> color = rec->calls[overlay - 2].f;
    EXPECT_FLOAT_EQ(color[0], 0.11f);
    EXPECT_FLOAT_EQ(color[1], 0.22f);
    EXPECT_FLOAT_EQ(color[2], 0.26f);
    EXPECT_NEAR(color[3], alpha, 1e-6) << "award " << award;
    EXPECT_EQ(rec->calls[overlay - 1].f, (std::vector<float>{-1, -1, 2, 2}));
  }
}

TEST_F(DrawPagesTest, ACanvasWithoutPixelsDrawsNoFrame) {
  game->GamePage = PAGE_PLAY;
  // Nothing clears the record between sizes, so the one check at the end covers all three.
  for (auto [w, h] : {std::pair{0, 640}, {1024, 0}, {-5, 10}}) {
    canvas.nWidth = w;
    canvas.nHeight = h;
    game->MGLDraw(&canvas);
  }
  EXPECT_TRUE(rec->calls.empty());
}

TEST_F(DrawPagesTest, ResizeBuildsTheRendererAtTheCanvasSize) {
  testing::internal::CaptureStdout();
  game->MGLResize(&canvas);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "MGLResize\n");
  ASSERT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->calls[0].op, "renderer");
  EXPECT_EQ(rec->calls[0].f, (std::vector<float>{1024, 640}));
  EXPECT_EQ(game->GLXXRes, 1024);
  EXPECT_EQ(game->GLXYRes, 640);
}
