// Text and list rows at the exact edge of their room, drawn on the recording
// 2D device: a room one pixel short of a line leaves it out (or, across,
// cuts it with an ellipsis), a room of the line's own size or one more
// takes it whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/draw/draw2d.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mtext.h"
#include "source/sampler/mmultilist.h"
#include "source/sampler/voice_view_walk.h"
#include "tests/draw2d/recording_driver.h"
#include "tools/voicebank/voicebank.h"

namespace {

enum class Shown { No, Cut, Whole, Wrong };

const char* Name(Shown s) {
  switch (s) {
    case Shown::No: return "left out";
    case Shown::Cut: return "cut";
    case Shown::Whole: return "whole";
    default: return "neither whole nor cut to its room";
  }
}

// How `drawn` shows `whole` in `room` pixels across.
Shown Across(const std::string& drawn, const std::string& whole, int room) {
  if (drawn.empty()) return Shown::No;
  if (drawn == whole) return TextWidth(drawn) <= float(room) ? Shown::Whole : Shown::Wrong;
  const bool cut = drawn.size() > 3 && drawn.ends_with("...") && whole.starts_with(drawn.substr(0, drawn.size() - 3));
  return cut && TextWidth(drawn) <= float(room) ? Shown::Cut : Shown::Wrong;
}

class TextEdge : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartMGraphics();
    ImageFont = LoadImageFont(SansFontPath(), 12);
  }
  static void TearDownTestSuite() { ImageFont.reset(); }
  void SetUp() override {
    ASSERT_TRUE(ImageFont);
    SetImageFont(ImageFont);
    SetDrawGraphics(1200, 860);
    MAlpha(1);
  }
  void TearDown() override { SetImageFont(nullptr); }

  // Whether a text of that name was drawn since the last clear.
  bool Drew(const std::string& text) const {
    const auto texts = rec.Of(DrawCall::Text);
    return std::any_of(texts.begin(), texts.end(), [&](const DrawCall& c) { return c.text == text; });
  }
  std::string LastText() const {
    const auto texts = rec.Of(DrawCall::Text);
    return texts.empty() ? std::string() : texts.back().text;
  }

  RecordingDriver rec;
};

// Each subject is drawn in a room `delta` pixels off its line's own size
// (the font's line height down, the text's width across, a list's row
// height) and says how its line showed.
TEST_F(TextEdge, LinesAndRowsAtTheirRoomsEdge) {
  const int line = int(TextHeight(""));
  ASSERT_GT(line, 0);
  const std::string label = "Val:29";
  const int labelWidth = int(TextWidth(label));

  TVoiceBankApp app;
  app.CurrentPage = TVoiceBankApp::kSamplePage;
  const auto help = TVoiceBankApp::HelpLines(TVoiceBankApp::kSamplePage);
  const auto mouse = std::find(help.begin(), help.end(), std::string("Mouse"));
  ASSERT_NE(mouse, help.end());
  // Whether the help shows a line in a panel whose room ends `delta`
  // pixels off the foot of line `last` (from 0); the text stands 4 pixels
  // in from each edge.
  auto helpShows = [&](const char* text, size_t last, int delta) {
    TMControl c;
    c.nID = TVoiceBankApp::kHelp;
    c.nX = 10, c.nY = 20, c.nWidth = 600, c.nHeight = 8 + int(last + 1) * line + delta;
    const auto lines = app.PanelText(c);
    const bool shown = std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
    return shown ? Shown::Whole : Shown::No;
  };

  // Four folders, the last holding four presets.
  TMultiList list;
  const char* const folders[] = {"Slow", "Fast", "Odd", "Even"};
  const char* const presets[] = {"one", "two", "three", "four"};
  for (int k = 0; k < 4; k++) list.CoreEffect[k] = folders[k], list.CoreSubEffect[3][k] = presets[k];
  list.CoreEffectCount = 3;
  list.CoreSubCount[3] = 4;
  list.CoreSelected = 3;
  list.SetHeight(400);

  struct Subject {
    const char* name;
    Shown pixelShort;  // in a room one pixel short; whole in the others
    std::function<Shown(int delta)> draw;
  };
  const Subject subjects[] = {
      {"a view's label down", Shown::No,
       [&](int delta) {
         SetViewport(100, 50, 300, line + delta);
         voiceview::Text(label.c_str(), 100, 50);
         return Drew(label) ? Shown::Whole : Shown::No;
       }},
      {"a view's label across", Shown::Cut,
       [&](int delta) {
         SetViewport(100, 50, labelWidth + delta, 40);
         voiceview::Text(label.c_str(), 100, 50);
         return Across(LastText(), label, labelWidth + delta);
       }},
      {"a line", Shown::Cut,
       [&](int delta) { return Across(FitText(label, labelWidth + delta), label, labelWidth + delta); }},
      // A longer line cut to the label and its ellipsis, which is its line here.
      {"a line cut to its ellipsis", Shown::Cut,
       [&](int delta) {
         const int room = int(TextWidth(label + "...")) + delta;
         return Across(FitText(label + " of 30", room), label + "...", room);
       }},
      {"the ellipsis alone", Shown::No,
       [&](int delta) {
         const int room = int(TextWidth("...")) + delta;
         return Across(FitText(label, room), "...", room);
       }},
      {"a help line", Shown::No, [&](int delta) { return helpShows(help[2], 2, delta); }},
      // The heading stands only with the line under it.
      {"a help section's heading", Shown::No,
       [&](int delta) { return helpShows("Mouse", size_t(mouse - help.begin()) + 1, delta); }},
      {"a preset row", Shown::No,
       [&](int delta) {
         list.DrawPick(10, 20, 180, 3 * TMultiList::kRow + delta, 0);
         return Drew("three") ? Shown::Whole : Shown::No;
       }},
      {"a preset folder", Shown::No,
       [&](int delta) {
         list.DrawBrowse(10, 20, 110, 3 * TMultiList::kRow + delta, -1);
         return Drew("Odd") ? Shown::Whole : Shown::No;
       }},
  };
  for (const Subject& s : subjects)
    for (int delta : {-1, 0, 1}) {
      const char* room = delta < 0 ? "one pixel short" : delta ? "one pixel more" : "exact";
      SCOPED_TRACE(testing::Message() << s.name << ", room " << room);
      rec.calls.clear();
      const Shown want = delta < 0 ? s.pixelShort : Shown::Whole;
      EXPECT_STREQ(Name(s.draw(delta)), Name(want));
    }
}

}  // namespace
