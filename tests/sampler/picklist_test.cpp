// The two-level pick list, the harmonic edit menu and the source preview:
// their logic, and their drawing recorded at the 2D layer.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw2d/recording_driver.h"
#include "platform/draw/draw2d.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mimage.h"
#include "source/sampler/harmonics.h"
#include "source/sampler/voice.h"

namespace {

// Drives the pick list through its keys, wheel and clicks, then draws it and the harmonic source
// into a recording driver whose calls are inspected. A list holds categories with their own
// entries, codes and remembered selection, and shares one scroll position. Filled builds the small
// list that the input and drawing tests start from. PickDraw needs the graphics started once and a
// font set before each drawing.
constexpr int kDown = 40, kUp = 38;

TMultiList Filled() {
  TMultiList l;
  l.DoInit();
  int last = -1;
  const struct {
    int category;
    const char* name;
    int code;
  } rows[] = {{0, "First", 0}, {0, "one", 1},  {0, "-", 0},    {0, "two", 2}, {0, "-", 0},
              {2, "Third", 0}, {1, "lead", 7}, {0, "-x", 8},   {2, "z", 0}};
  // SetData returns the category it last opened, and the next call needs that value to tell a new
  // category's title row from an entry.
  for (const auto& r : rows) last = l.SetData(last, r.category, r.name, r.code);
  return l;
}

TEST(PickList, Fill) {
  TMultiList fresh;
  EXPECT_EQ(fresh.SetData(-1, -1, "x", 0), -1);
  EXPECT_EQ(fresh.CoreEffectCount, 5);
  TMultiList l = Filled();
  // The count is the highest category index, not a number of categories: 2 here means 0 to 2, with
  // 1 skipped by the rows and left unnamed.
  EXPECT_EQ(l.CoreEffectCount, 2);
  EXPECT_EQ(l.CoreEffect[1], "");
  EXPECT_EQ(l.CoreSubCount[0], 4);
  EXPECT_EQ(l.CoreSubCount[1], 0);
  EXPECT_EQ(l.CoreSubCount[2], 3);  // rows of a lower category land in the last opened one
  EXPECT_EQ(l.CoreSubEffect[2][0], "lead");
  // No more than 12 categories and 50 entries a category.
  TMultiList big;
  int last = -1;
  for (int c = 0; c < 14; c++) last = big.SetData(last, c, "C" + std::to_string(c), 0);
  // Index 11 is the twelfth category; the two titles after it open nothing, so the entries added
  // next land in category 11.
  EXPECT_EQ(big.CoreEffectCount, 11);
  for (int e = 0; e < 60; e++) big.SetData(last, 0, "e", e);
  EXPECT_EQ(big.CoreSubCount[11], 50);
  EXPECT_EQ(big.CoreSubFilter[11][49], 49);
}

TEST(PickList, KeysWheelAndClicks) {
  TMultiList l = Filled();
  l.SetHeight(99);
  // Rows are 20 pixels high, so a height of 99 shows four whole ones.
  EXPECT_EQ(l.CoreSubDisplayed, 4);
  const struct {
    int key, selected, start;
  } keys[] = {{kDown, 2, 0}, {kDown, 3, 0}, {kDown, 3, 0}, {kUp, 2, 0}, {kUp, 0, 0}, {kUp, 0, 0}, {99, 0, 0}};
  // The entries are one, separator, two, separator. Down from 0 skips the separator at 1 and
  // reaches 2, a further Down rests on 3, and Up returns by the same way to 0.
  for (const auto& k : keys) {
    l.KeyDownPick(k.key);
    EXPECT_EQ(l.CoreSubSelected[0], k.selected) << k.key;
    EXPECT_EQ(l.CoreSubStart, k.start);
  }
  EXPECT_EQ(l.GetEffect(), 1);
  EXPECT_EQ(l.GetEffectName(), "one");
  EXPECT_EQ(l.MouseDownPick(25), 0);  // a separator
  // 45 / 20 is row 2, the entry "two"; 85 gives row 4, and the last entry is 3.
  EXPECT_EQ(l.MouseDownPick(45), 1);
  EXPECT_EQ(l.GetEffect(), 2);
  EXPECT_EQ(l.MouseDownPick(85), 0);  // past the last entry
  EXPECT_EQ(l.MouseDownPick(-1), 0);
  l.MouseWheel(0);
  l.MouseWheel(0);
  // Wheel code 0 scrolls down one row and 1 scrolls up one; the 5 below changes nothing.
  EXPECT_EQ(l.CoreSubStart, 2);
  l.MouseWheel(1);
  EXPECT_EQ(l.CoreSubStart, 1);
  l.MouseWheel(5);
  EXPECT_EQ(l.CoreSubStart, 1);
  EXPECT_EQ(l.MouseDownBrowse(45), 1);
  EXPECT_EQ(l.CoreSelected, 2);
  // Choosing another category returns the shared scroll position to the top, while each category
  // keeps its own selected entry.
  EXPECT_EQ(l.CoreSubStart, 0);
  EXPECT_EQ(l.MouseDownBrowse(61), 0);
  l.KeyDownBrowse(kDown);
  EXPECT_EQ(l.CoreSelected, 2);
  l.KeyDownBrowse(kUp);
  // Stepping by key also reaches category 1, which has no name or entries.
  EXPECT_EQ(l.CoreSelected, 1);
  EXPECT_EQ(l.CoreSubSelected[0], 2);  // remembered
  // A negative selection answers nothing.
  l.CoreSelected = 0;
  l.CoreSubSelected[0] = -1;
  EXPECT_EQ(l.GetEffect(), 0);
  EXPECT_EQ(l.GetEffectName(), "");
}

class PickDraw : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartMGraphics();
    ImageFont = LoadImageFont(SansFontPath(), 12);
  }
  void SetUp() override {
    SetImageFont(ImageFont);
    MAlpha(1);
  }
  void TearDown() override { SetImageFont(nullptr); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const DrawCall& c : rec.Of(DrawCall::Text)) out.push_back(c.text);
    return out;
  }
  RecordingDriver rec;
};

TEST_F(PickDraw, PickRows) {
  TMultiList l = Filled();
  l.CoreSelected = 2;
  l.CoreSubSelected[2] = 1;
  l.CoreSubDisplayed = 5;
  l.CoreSubEffect[2][1] = "-later";
  l.DrawPick(10, 20, 200, 100, 0);
  const auto texts = Texts();
  ASSERT_GE(texts.size(), 3u);
  // The leading "l" of "lead" is a marker that is not drawn as text; the loop icon stands in its
  // place.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "ead"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "(unfinished)   later"), texts.end());
  // The highlight bar of the selected row in the highlight colour.
  bool bar = false;
  for (const DrawCall& c : rec.Of(DrawCall::Rect))
    bar |= c.r == AppHL.r && c.g == AppHL.g && c.b == AppHL.b && c.xy[1] == 20 + 20 + 1;
  EXPECT_TRUE(bar);

  // A scrolled list: its first two rows at 0.4 and 0.6, then the fade.
  rec.calls.clear();
  TMultiList sep = Filled();
  sep.CoreSubStart = 1;
  sep.CoreSubDisplayed = 3;
  sep.DrawPick(0, 0, 100, 60, 0);
  const auto lines = rec.Of(DrawCall::Line);
  std::vector<float> sepAlpha;
  for (const DrawCall& c : lines)
    if (c.r == 220) sepAlpha.push_back(c.alpha);
  ASSERT_EQ(sepAlpha.size(), 2u);  // two separators
  EXPECT_FLOAT_EQ(sepAlpha[0], 0.3f);
  const auto rowTexts = rec.Of(DrawCall::Text);
  ASSERT_GE(rowTexts.size(), 1u);
  // The first visible row is a separator, drawn as a line, so the first text belongs to the row
  // after it.
  EXPECT_EQ(rowTexts[0].text, "two");
}

TEST_F(PickDraw, LoopEntryDrawsTheLoopIcon) {
  TMultiList l = Filled();
  l.CoreSelected = 2;
  l.CoreSubDisplayed = 5;
  l.DrawPick(10, 20, 200, 100, 0);
  // One frame of "editloop": the first 16 pixels of the strip, in a 16 x 16
  // box 3 pixels into its row and 2 down, at alpha 0.7.
  const auto icons = rec.Of(DrawCall::Image);
  ASSERT_EQ(icons.size(), 1u);
  const DrawCall& icon = icons[0];
  EXPECT_EQ(icon.src[0], 0.0f);
  EXPECT_EQ(icon.src[2], 16.0f);
  EXPECT_EQ(icon.xy[0], 13.0f);
  EXPECT_EQ(int(icon.xy[1] - 2 - 20) % 20, 0);
  float right = icon.xy[0], bottom = icon.xy[1];
  // The recorded image has four corners as x, y pairs; their largest values give the right and
  // bottom edges.
  for (int i = 0; i < 4; i++) right = std::max(right, icon.xy[2 * i]), bottom = std::max(bottom, icon.xy[2 * i + 1]);
  EXPECT_EQ(right - icon.xy[0], 16.0f);
  EXPECT_EQ(bottom - icon.xy[1], 16.0f);
  EXPECT_FLOAT_EQ(icon.alpha, 0.7f);
  EXPECT_EQ(icon.r + icon.g + icon.b, 3 * 255);
  ASSERT_GE(Images->GetWidth(MGetImage("editloop.png", 16)), 16);
}

TEST_F(PickDraw, BrowseAndSource) {
  THarmonicEditList menu;
  menu.Init();
  EXPECT_EQ(menu.CoreEffectCount, 6);
  EXPECT_EQ(menu.CoreEffect[6], "Mark Operations");
  EXPECT_EQ(menu.CoreSubCount[0], 11);
  EXPECT_EQ(menu.CoreSubEffect[0][4], "-");
  EXPECT_EQ(menu.CoreSubFilter[6][14], 56);
  menu.CoreSelected = 5;
  menu.CoreSubSelected[5] = 6;
  // Codes run on across the categories, so entry 6 of category 5 answers 49 and not its own index.
  EXPECT_EQ(menu.GetEffect(), 49);
  EXPECT_EQ(menu.GetEffectName(), "Goto Mark (B)");
  // Wide enough for every folder's name whole (a narrower list cuts them).
  menu.DrawBrowse(0, 0, 160, 200, 0);
  const auto texts = Texts();
  EXPECT_EQ(texts.front(), "Edit");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Mark Wavetable"), texts.end());

  SamplerStartup();
  rec.calls.clear();
  HarmonicSource.DrawSource(0, 0, 100, 60, 0.005f, 0);
  // At 0.005 for the fifth argument nothing is drawn inside the frame; at 0.5 the contents appear,
  // chosen by the last argument.
  EXPECT_EQ(rec.Of(DrawCall::Line).size(), 4u);  // the outline only
  rec.calls.clear();
  HarmonicSource.DrawSource(0, 0, 100, 60, 0.5f, 5);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Each harmonic is a subvoice", "Example:", "  Harmonic 1 = subvoice 1",
                                               "  Harmonic 2 = subvoice 2, etc"}));
  rec.calls.clear();
  HarmonicSource.DrawSource(0, 0, 100, 60, 0.5f, 4);
  EXPECT_EQ(Texts()[0], "Every 8 harmonics is the next subvoice");
  rec.calls.clear();
  HarmonicSource.DrawSource(0, 0, 100, 60, 0.5f, 0);
  EXPECT_EQ(rec.Of(DrawCall::Line).size(), 4u + 97u);
}

}  // namespace
