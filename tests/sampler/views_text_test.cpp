// A view's read-outs and help stand over its own drawing, on the recording
// device: nothing of the view is drawn over them, and a box of the view's
// grey hides the trace or landscape that runs where they stand.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>

#include "platform/draw/draw2d.h"
#include "platform/video/events.h"
#include "source/sampler/beatslice.h"
#include "tests/sampler/view_fixture.h"

namespace {

class ViewText : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ImageFont = LoadImageFont(SansFontPath(), 12);
    ASSERT_TRUE(ImageFont);
    SetImageFont(ImageFont);
    BeatSliceResetGlobals();
  }
  void TearDown() override {
    // The other views' tests draw with no clip rectangle set.
    SetViewport(0, 0, 0, 0);
    BeatSliceResetGlobals();
    SetImageFont(nullptr);
    ImageFont.reset();
  }
};

// A loud sine of 4000 frames, 20 frames a period: the trace fills the view.
std::vector<int16_t> Sine() {
  std::vector<int16_t> words(4000);
  for (size_t f = 0; f < words.size(); ++f) words[f] = int16_t(std::lround(30000 * std::sin(2 * M_PI * f / 20.0)));
  return words;
}

// The box a call draws in, as left, top, right, bottom; a text's from its
// font's width and line height.
std::array<float, 4> Box(const DrawCall& c) {
  if (c.kind == DrawCall::Text) return {c.xy[0], c.xy[1], c.xy[0] + TextWidth(c.text), c.xy[1] + TextHeight(c.text)};
  const int corners = c.kind == DrawCall::Line ? 2 : 4;
  std::array<float, 4> box{c.xy[0], c.xy[1], c.xy[0], c.xy[1]};
  for (int k = 1; k < corners; ++k) {
    box[0] = std::min(box[0], c.xy[2 * k]), box[2] = std::max(box[2], c.xy[2 * k]);
    box[1] = std::min(box[1], c.xy[2 * k + 1]), box[3] = std::max(box[3], c.xy[2 * k + 1]);
  }
  return box;
}
// A drawing that reaches into a text's box: a line's pixels lie from its
// first coordinate up to its last, a box's up to its far edge.
bool Reaches(const DrawCall& c, const std::array<float, 4>& text) {
  const auto b = Box(c);
  const float edge = c.kind == DrawCall::Line ? 1 : 0;
  return b[0] < text[2] && text[0] < b[2] + edge && b[1] < text[3] && text[1] < b[3] + edge;
}

// Views about as large as voicebank's in its 300 x 260 tile, 143 x 44 at (2, 150),
// showing a loud sine whose trace or landscape runs where their text stands.
TEST_F(ViewText, ReadOutsAndHelpStandOverTheViewsDrawing) {
  constexpr int x = 2, y = 150, w = 143, h = 44;
  TVoice& v = Put(1, 1, Sine());
  v.EditWindowStart = 0, v.EditWindowEnd = 2000;
  v.HighlightStart = v.HighlightEnd = -1;
  v.SegmentSize = 100, v.SegmentStep = 1;
  SetMousePosition(-100, -100);
  struct Case {
    const char* view;
    std::function<void()> draw;
    std::vector<std::string> texts;  // by their beginnings
    int grey;                         // the view's background
    int floor;                        // where its frame begins below the text
  };
  const Case cases[] = {
      {"edit", [&] { bank.Display2DEdit(1, 1, x, y, w, h, x + w, y + h, 1, 90, 150, 240, 500, 1); },
       {"Pos:", "Val:"}, 27, y + h - 3},
      {"beat slices", [&] { bank.Display2DBeatSlice(1, 1, x, y, w, h, x + w, y + h, 1, 90, 150, 240, 500, 1); },
       {"Pos:", "Val:"}, 27, y + h - 3},
      {"true 3D", [&] { bank.Display3dTrue(1, 1, x, y, w, h, x + w, y + h, 0, 0, 0); }, {"Click and drag"}, 30,
       y + h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    rec.calls.clear();
    SetViewport(x, y, w, h);
    c.draw();
    for (const std::string& words : c.texts) {
      SCOPED_TRACE(words);
      const auto text = std::find_if(rec.calls.begin(), rec.calls.end(), [&](const DrawCall& d) {
        return d.kind == DrawCall::Text && d.text.starts_with(words);
      });
      ASSERT_NE(text, rec.calls.end());
      auto box = Box(*text);
      box[3] = std::min(box[3], float(c.floor));
      EXPECT_TRUE(std::any_of(rec.calls.begin(), text, [&](const DrawCall& d) {
        return d.kind == DrawCall::Line && Reaches(d, box);
      })) << "the case has no trace where the text stands";
      EXPECT_TRUE(std::none_of(text + 1, rec.calls.end(), [&](const DrawCall& d) { return Reaches(d, box); }))
          << "drawn over";
      // Last under it: a box of the view's grey that covers it.
      const auto under = std::find_if(std::make_reverse_iterator(text), rec.calls.rend(),
                                      [&](const DrawCall& d) { return Reaches(d, box); });
      ASSERT_NE(under, rec.calls.rend());
      const auto backing = Box(*under);
      EXPECT_EQ(under->kind, DrawCall::Rect);
      EXPECT_TRUE(Coloured(*under, c.grey, c.grey, c.grey) && under->alpha == 1.0f)
          << under->r << " at " << under->alpha;
      EXPECT_TRUE(backing[0] <= box[0] && backing[1] <= box[1] && box[2] <= backing[2] && box[3] <= backing[3]);
    }
  }
}

}  // namespace
