// A view's labels on the recording device: its read-outs and help stand
// over its own drawing, on a box of the view's grey that hides the trace or
// landscape where they stand; and in views as small as voicebank's in small
// windows, every label stands whole and apart, box and words together, or
// is left out, and never over a slice's remove box.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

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
    // The foot of the box under the text before, whose box must meet this one's.
    std::optional<float> above;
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
      // No row of the trace between a read-out's lines.
      if (above) {
        EXPECT_GE(*above, backing[1]) << "a row between the boxes";
      }
      above = backing[3];
    }
  }
}

// What a person would find wrong with the labels drawn into a view: a text
// not whole inside the view, a text over an earlier one (a text and its
// shadow a pixel off are one label), a box or picture drawn over a text,
// or a label box, as `labelBox` tells them, with no text standing in it.
// One line a fault; empty when there is none.
std::string LabelFaults(const std::vector<DrawCall>& calls, const std::function<bool(const DrawCall&)>& labelBox) {
  auto overlap = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
  };
  std::ostringstream faults;
  for (auto t = calls.begin(); t != calls.end(); ++t) {
    if (t->kind != DrawCall::Text) continue;
    const auto box = Box(*t);
    const int* v = t->view;
    if (box[0] < v[0] || box[1] < v[1] || box[2] > v[0] + v[2] || box[3] > v[1] + v[3])
      faults << "\"" << t->text << "\" not whole inside its view\n";
    for (auto o = calls.begin(); o != t; ++o) {
      if (o->kind != DrawCall::Text) continue;
      const bool shadow =
          o->text == t->text && std::abs(o->xy[0] - t->xy[0]) <= 1 && std::abs(o->xy[1] - t->xy[1]) <= 1;
      if (!shadow && overlap(Box(*o), box)) faults << "\"" << t->text << "\" over \"" << o->text << "\"\n";
    }
    for (auto o = t + 1; o != calls.end(); ++o)
      if ((o->kind == DrawCall::Rect || o->kind == DrawCall::Image) && overlap(Box(*o), box))
        faults << "a box drawn over \"" << t->text << "\" at " << box[0] << ", " << box[1] << "\n";
  }
  for (auto r = calls.begin(); r != calls.end(); ++r) {
    if (r->kind != DrawCall::Rect || !labelBox(*r)) continue;
    const auto box = Box(*r);
    const bool worded = std::any_of(r + 1, calls.end(), [&](const DrawCall& t) {
      return t.kind == DrawCall::Text && box[0] <= t.xy[0] && t.xy[0] < box[2] && box[1] <= t.xy[1] && t.xy[1] < box[3];
    });
    if (!worded) faults << "a label box at " << box[0] << ", " << box[1] << " without its text\n";
  }
  return faults.str();
}

// voicebank's edit view and beat-slice view, as wide and high as in its
// window of 1200 x 860 and in windows made smaller than its minimum (on a
// bare server, or in a tiling manager's tile): 640 x 480, 500 x 400 and
// 300 x 260.
struct ViewSize {
  int w, h;
};
constexpr ViewSize kEditSizes[] = {{880, 180}, {320, 95}, {180, 76}, {138, 45}};
constexpr ViewSize kSliceSizes[] = {{880, 232}, {320, 122}, {180, 98}, {138, 58}};

// The highlight's range labels and the cross-fade label, over highlights
// wide and narrow and at either edge, in the edit views (mono with the
// cursor's read-out, and stereo) and the stereo waveform: whole and apart,
// each box with its words, or left out.
TEST_F(ViewText, RangeLabelsStandWholeAndApartInViewsOfEverySize) {
  constexpr int x = 2, y = 150;
  std::vector<int16_t> both;
  for (int16_t word : Sine()) both.insert(both.end(), {word, word});
  for (TVoice* v : {&Put(1, 1, Sine()), &Put(1, 2, both, 2)}) {
    v->EditWindowStart = v->WindowStart = 0, v->EditWindowEnd = v->WindowEnd = 2000;
    v->LoopStart = 300, v->LoopEnd = 1800, v->LoopXFade = 650;
  }
  SetMousePosition(-100, -100);
  const struct {
    const char* name;
    int start, end;
  } highlights[] = {{"wide", 200, 1400}, {"narrow", 600, 700}, {"at the right edge", 1930, 1995},
                    {"at the left edge", 5, 60}};
  const struct {
    const char* name;
    std::function<void(int w, int h)> draw;
  } views[] = {
      {"mono edit", [&](int w, int h) { bank.Display2DEdit(1, 1, x, y, w, h, x + w, y + h, 1, 90, 150, 240, 100, 1); }},
      {"stereo edit",
       [&](int w, int h) { bank.Display2DEdit(1, 2, x, y, w, h, x + w, y + h, 1, 90, 150, 240, 100, 1); }},
      {"stereo waveform", [&](int w, int h) { bank.Display2D(1, 2, x, y, w, h, x + w, y + h, 1, 1, 90, 150, 240); }},
  };
  const auto labelBox = [](const DrawCall& r) {
    return Coloured(r, 255, 0, 0) || Coloured(r, 0, 200, 0) || Coloured(r, 200, 0, 0);
  };
  int shown = 0;
  for (const auto& view : views)
    for (const ViewSize& size : kEditSizes)
      for (const auto& highlight : highlights) {
        SCOPED_TRACE(testing::Message() << view.name << " " << size.w << " x " << size.h << ", highlight "
                                        << highlight.name);
        for (int sv : {1, 2})
          bank.Pair(1, sv)->HighlightStart = highlight.start, bank.Pair(1, sv)->HighlightEnd = highlight.end;
        rec.calls.clear();
        SetViewport(x, y, size.w, size.h);
        view.draw(size.w, size.h);
        EXPECT_EQ(LabelFaults(rec.calls, labelBox), "");
        shown += int(std::count_if(rec.calls.begin(), rec.calls.end(), labelBox));
      }
  EXPECT_GT(shown, 0) << "no label shows in any view";
}

// The beat-slice view with five slices, the third close behind the second:
// the cursor's read-out stands beside the cursor only where it leaves every
// slice's remove box in sight, the one under the cursor and the ones after
// it; the slices' tabs stand whole and apart or are left out, box and all.
TEST_F(ViewText, RemoveBoxesStayInSightBesideTheReadOut) {
  constexpr int x = 2, y = 150;
  TVoice& v = Put(1, 1, Sine());
  v.EditWindowStart = 0, v.EditWindowEnd = 2000;
  BeatSliceRatio = 1;
  const int points[] = {0, 500, 540, 1000, 1500};
  for (int k = 0; k < 5; k++) BeatSlices[k + 1] = points[k];
  BeatSlices[6] = 0;
  BeatSlicesCount = 6;
  SetMousePosition(-100, -100);
  const struct {
    const char* name;
    int frame;
  } cursors[] = {{"on the first slice", 0}, {"just before the second", 480}, {"clear of the slices", 1200}};
  for (const ViewSize& size : kSliceSizes)
    for (const auto& cursor : cursors) {
      SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << ", cursor " << cursor.name);
      // Drawn twice, as the window draws it again: the first drawing leaves
      // the markers' places behind, by which the cursor picks the marker it
      // stands on.
      for (int drawing = 0; drawing < 2; drawing++) {
        rec.calls.clear();
        SetViewport(x, y, size.w, size.h);
        bank.Display2DBeatSlice(1, 1, x, y, size.w, size.h, x + size.w, y + size.h, 1, 90, 150, 240, cursor.frame,
                                1);
      }
      // A tab hangs from the view's top edge, short of its foot.
      EXPECT_EQ(LabelFaults(rec.calls,
                            [&](const DrawCall& r) { return r.xy[1] == float(y) && Box(r)[3] < float(y + size.h); }),
                "");
      int boxes = 0;
      for (auto box = rec.calls.begin(); box != rec.calls.end(); ++box) {
        if (box->kind != DrawCall::Rect || !Coloured(*box, 150, 0, 0)) continue;
        boxes++;
        // Close slices' remove boxes overlap; nothing else is drawn over one.
        EXPECT_TRUE(std::none_of(box + 1, rec.calls.end(), [&](const DrawCall& d) {
          return (d.kind == DrawCall::Text || (d.kind == DrawCall::Rect && !Coloured(d, 150, 0, 0))) &&
                 Reaches(d, Box(*box));
        })) << "the remove box at " << box->xy[0] << " hidden";
      }
      EXPECT_EQ(boxes, 5);
      if (size.w == kSliceSizes[0].w) {
        // The tab close behind another is the one left out.
        for (const char* number : {"1", "2", "4", "5"}) EXPECT_NE(TextCall(number), nullptr) << number;
        EXPECT_EQ(TextCall("3"), nullptr);
        if (cursor.frame == 1200) {
          EXPECT_NE(TextCall("Pos:1200"), nullptr) << "no read-out where it has room";
        }
      }
    }
}

}  // namespace
