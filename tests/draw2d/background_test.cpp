// Backgrounds and check buttons, recorded at the 2D layer.
#include "draw2d/kit_fixture.h"
#include "source/draw2d/mbackground.h"
#include "source/draw2d/mimage.h"

namespace {

class Background : public KitTest {};

}  // namespace

TEST_F(Background, ThemePanelFillsAndShadesItsTop) {
  MBackground(10, 20, 100, 80, 110, 100, 2, 0, 0, "");
  std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
  ASSERT_EQ(rects.size(), 1u);
  ExpectRect(rects[0], 10, 20, 100, 80);
  EXPECT_EQ(rects[0].r, 51);
  EXPECT_EQ(rects[0].b, 51);
  // The top fade: black at 30 to clear, the last gradient set.
  EXPECT_EQ(g_bAlpha, 30);
  EXPECT_EQ(g_bAlpha2, 0);
}

TEST_F(Background, FlatPanelInTheStartingColour) {
  MBackground(0, 0, 50, 50, 50, 50, 8, 0, 0, "");
  MBackground(0, 0, 50, 50, 50, 50, 0x808, 0, 0, "");
  std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].r, 100);
  EXPECT_EQ(rects[1].r, 140);
}

TEST_F(Background, TilesRepeatFromTheTopLeftPastTheEdges) {
  const std::string tile = Png("tile.png", 64, 64);
  MBackground(30, 40, 100, 100, 130, 140, 11, 0, 0, tile.substr(0, tile.size() - 4));
  std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 4u);
  const float want[4][2] = {{30, 40}, {94, 40}, {30, 104}, {94, 104}};
  for (int i = 0; i < 4; ++i) {
    ExpectRect(images[i], want[i][0], want[i][1], 64, 64);
    EXPECT_EQ(images[i].r, 255);
  }
  // A missing picture draws no tile but still its shading.
  rec.calls.clear();
  MBackground(0, 0, 100, 100, 100, 100, 14, 0, 0, dir_ + "nothing");
  EXPECT_TRUE(rec.Of(DrawCall::Image).empty());
  EXPECT_EQ(g_bAlpha2, 120);  // the right shade came last
}

TEST_F(Background, ConsoleFacePanelsAndDividers) {
  for (int x : {0, 200}) {
    rec.calls.clear();
    MBackground(x, 10, 112, 60, x + 112, 70, 3, 0, 0, "");
    std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
    ASSERT_EQ(rects.size(), 3u);
    ExpectRect(rects[0], float(x), 10, 30, 60);
    ExpectRect(rects[1], float(x + 82), 10, 30, 60);
    ExpectRect(rects[2], float(x + 30), 10, 52, 60);
    // The frame's four lines, then the dividers and the middle bar.
    std::vector<DrawCall> lines = rec.Of(DrawCall::Line);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_FLOAT_EQ(lines[4].xy[0], float(x + 30));
    EXPECT_FLOAT_EQ(lines[5].xy[0], float(x + 82));
    EXPECT_FLOAT_EQ(lines[6].xy[0], float(x + 90));
    EXPECT_FLOAT_EQ(lines[6].xy[3], 68);  // down to y1 - 2
    EXPECT_FLOAT_EQ(lines[7].xy[1], 40);  // the bar across the middle
    EXPECT_EQ(lines[8].r, 0);
  }
}

TEST_F(Background, StretchedPictureAndTheOverlayState) {
  const std::string pic = Png("pic.png", 20, 10);
  const std::string name = pic.substr(0, pic.size() - 4);
  MBackground(300, 200, 90, 70, 390, 270, 12, 0, 0, name);
  MBackground(300, 200, 90, 70, 390, 270, 4, 0, 0, name);
  std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 2u);
  ExpectRect(images[0], 300, 200, 90, 70);
  ExpectRect(images[1], 300, 200, 20, 10);  // the picture type: its own size

  MBackground(15, 25, 60, 40, 75, 65, 0, 0, 0, "");
  int v[4];
  GetViewport(&v[0], &v[1], &v[2], &v[3]);
  EXPECT_EQ(v[0], 15);
  EXPECT_EQ(v[1], 25);
  EXPECT_EQ(v[2], 60);
  EXPECT_EQ(v[3], 40);
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 0.4f);
  // A type past the table is the plain shade.
  rec.calls.clear();
  MBackground(0, 0, 10, 10, 10, 10, 300, 0, 0, "");
  ASSERT_EQ(rec.Of(DrawCall::Rect).size(), 1u);
  EXPECT_EQ(rec.Of(DrawCall::Rect)[0].r, 0);
}

TEST_F(Background, CheckBoxWithItsLabel) {
  EXPECT_EQ(MCheckButton(40, 60, 100, 20, 0, 0, 0x12, 7, 0, "Loop", 1, 0, 0, 0), 7);
  std::vector<DrawCall> lines = rec.Of(DrawCall::Line);
  ASSERT_EQ(lines.size(), 4u);  // the box: x + w - h .. right end
  EXPECT_FLOAT_EQ(lines[0].xy[0], 120);
  EXPECT_FLOAT_EQ(lines[0].xy[2], 139);
  std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
  ASSERT_EQ(rects.size(), 1u);
  ExpectRect(rects[0], 123, 63, 14, 14);
  std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FLOAT_EQ(texts[0].xy[0], float(40 + (80 - W("Loop")) / 2));

  rec.calls.clear();
  MCheckButton(40, 60, 100, 20, 0, 0, 0, 7, 0, "Loop", 0, 0, 0, 0);
  EXPECT_TRUE(rec.Of(DrawCall::Rect).empty());  // not selected: an empty box
}

TEST_F(Background, OtherCheckStylesAreButtons) {
  const std::string icon = Png("loop.png", 8, 8);
  const std::string text = "  " + icon.substr(0, icon.size() - 4);
  // The key image face looks its icon up: MButton's slot comes back.
  const int slot = MCheckButton(0, 0, 100, 30, 0, 6, 0, -1, 0, text, 0, 0, 0, 0);
  EXPECT_GE(slot, 0);
  EXPECT_EQ(Images->strFile[slot], icon.substr(0, icon.size() - 4) + ".png");
  EXPECT_EQ(MCheckButton(0, 0, 100, 30, 0, 1, 0, 5, 0, "Loop", 0, 0, 0, 0), 5);
}
