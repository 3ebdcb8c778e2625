// A view's labels on the recording device: its read-outs and help stand
// over its own drawing, on a box of the view's grey that hides the trace or
// landscape where they stand; and in views as small as voicebank's in small
// windows, every label stands whole and apart, box and words together, or
// is left out, and never over a slice's remove box. The placement itself is
// tried at its exact pixel edges: the view's four, and labels that touch.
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
#include "source/sampler/voice_view_walk.h"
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

// ---- The placement at its pixel edges ----------------------------------------------

namespace vv = voiceview;

// The view the placement cases are drawn in: 200 x 100 at (20, 30).
constexpr vv::Box kView{20, 30, 200, 100};

enum class Placed { Whole, Cut, Out };

// A label's lines and its box stand inside the view up to its last pixel
// on every side, and a pixel past the left, top or bottom edge leave the
// whole label out (past the right edge a line is cut short instead).
TEST_F(ViewText, LabelsStandInsideTheViewToItsLastPixel) {
  const std::string words = "Range End";
  const int w = int(TextWidth(words)), h = int(TextHeight(words));
  ASSERT_GT(w, int(TextWidth("..."))) << "no room to cut the words";
  const int left = kView.x, top = kView.y, right = kView.x + kView.w, bottom = kView.y + kView.h;
  // The lines of a boxed label, well inside the view; the boxes are 50 x 40.
  const std::vector<vv::LineAt> inner = {{words, left + 10, top + 10}};
  const struct {
    const char* name;
    std::vector<vv::LineAt> lines;
    std::optional<vv::Box> box;
    Placed expected;
  } cases[] = {
      {"a line at the top-left corner", {{words, left, top}}, {}, Placed::Whole},
      {"a line ending on the right edge", {{words, right - w, top}}, {}, Placed::Whole},
      {"a line standing on the bottom edge", {{words, left, bottom - h}}, {}, Placed::Whole},
      {"a line one past the left edge", {{words, left - 1, top}}, {}, Placed::Out},
      {"a line one past the top edge", {{words, left, top - 1}}, {}, Placed::Out},
      {"a line one past the bottom edge", {{words, left, bottom - h + 1}}, {}, Placed::Out},
      {"a second line one past the bottom edge", {{words, left, top}, {words, left, bottom - h + 1}}, {}, Placed::Out},
      {"a line one past the right edge", {{words, right - w + 1, top}}, {}, Placed::Cut},
      {"a box filling the view", inner, kView, Placed::Whole},
      {"a box one past the left edge", inner, vv::Box{left - 1, top, 50, 40}, Placed::Out},
      {"a box one past the top edge", inner, vv::Box{left, top - 1, 50, 40}, Placed::Out},
      {"a box one past the right edge", inner, vv::Box{right - 49, top, 50, 40}, Placed::Out},
      {"a box one past the bottom edge", inner, vv::Box{left, bottom - 39, 50, 40}, Placed::Out},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetViewport(kView.x, kView.y, kView.w, kView.h);
    const auto label = vv::PlaceLabel(c.lines, c.box);
    if (c.expected == Placed::Out) {
      EXPECT_FALSE(label) << "placed";
      continue;
    }
    ASSERT_TRUE(label) << "left out";
    for (const vv::PlacedLine& line : label->lines) {
      if (c.expected == Placed::Whole) {
        EXPECT_EQ(line.text, words);
      } else {
        EXPECT_TRUE(line.text != words && line.text.ends_with("...")) << line.text;
        EXPECT_LE(line.box.x + line.box.w, right);
      }
    }
  }
}

// Labels whose rooms only touch, at a side or a corner, both stand; one a
// pixel over a label placed before it, or over a mark kept clear, is left
// out.
TEST_F(ViewText, TouchingLabelsStandOverlappingOnesAreLeftOut) {
  constexpr vv::Box first{100, 70, 60, 30};
  const auto place = [](const vv::Box& b) { return vv::PlaceLabel({{"A", b.x + 2, b.y + 2}}, b); };
  ASSERT_LE(int(TextHeight("A")), first.h - 2) << "the words reach out of their box";
  const struct {
    const char* name;
    bool mark;  // the first a mark kept clear rather than a label
    vv::Box box;
    bool placed;
  } cases[] = {
      {"touching on the right", false, {160, 70, 60, 30}, true},
      {"touching on the left", false, {40, 70, 60, 30}, true},
      {"touching below", false, {100, 100, 60, 30}, true},
      {"touching above", false, {100, 40, 60, 30}, true},
      {"touching at a corner", false, {160, 100, 60, 30}, true},
      {"a pixel over on the right", false, {159, 70, 60, 30}, false},
      {"a pixel over on the left", false, {41, 70, 60, 30}, false},
      {"a pixel over below", false, {100, 99, 60, 30}, false},
      {"a pixel over above", false, {100, 41, 60, 30}, false},
      {"touching a mark on the right", true, {160, 70, 60, 30}, true},
      {"touching a mark below", true, {100, 100, 60, 30}, true},
      {"a pixel over a mark on the right", true, {159, 70, 60, 30}, false},
      {"a pixel over a mark below", true, {100, 99, 60, 30}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetViewport(kView.x, kView.y, kView.w, kView.h);
    if (c.mark) {
      vv::KeepClear(first);
    } else {
      ASSERT_TRUE(place(first));
    }
    EXPECT_EQ(bool(place(c.box)), c.placed);
  }
}

// The same edges as an edit view meets them, one column a frame (2002
// pixels over 2000 frames): the end's box, left of its line, stands against
// the start's box when they touch and gives way to it a column closer; the
// start's box, right of its line, stands with its right edge on the view's
// and is left out a column further right.
TEST_F(ViewText, RangeLabelsMeetAtTheirEdgesInAnEditView) {
  constexpr int x = 2, y = 150, w = 2002, h = 180;
  TVoice& v = Put(1, 1, Sine());
  v.EditWindowStart = 0, v.EditWindowEnd = 2000;
  SetMousePosition(-100, -100);
  const struct {
    const char* name;
    int start, end;
    bool startShown, endShown;
  } cases[] = {
      {"boxes touching", 500, 601, true, true},
      {"boxes a pixel over", 500, 600, true, false},
      {"the start's box on the right edge", 1950, 2100, true, false},
      {"the start's box a pixel past it", 1951, 2100, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v.HighlightStart = c.start, v.HighlightEnd = c.end;
    rec.calls.clear();
    SetViewport(x, y, w, h);
    bank.Display2DEdit(1, 1, x, y, w, h, x + w, y + h, 1, 90, 150, 240, -1, 1);
    EXPECT_EQ(TextCall("Start") != nullptr, c.startShown);
    EXPECT_EQ(TextCall("End") != nullptr, c.endShown);
    EXPECT_EQ(RectsIn(255, 0, 0).size(), size_t(c.startShown) + size_t(c.endShown)) << "boxes and words apart";
  }
}

}  // namespace
