// The beat-slice views on the recording device: markers, their labels,
// colours and hover, the envelope, the play line and the time-frame cursor,
// what the views leave behind, and their agreement with the hit tests.
#include <algorithm>
#include <map>

#include "platform/video/events.h"
#include "source/sampler/beatslice.h"
#include "tests/sampler/view_fixture.h"

namespace {

// A bank whose stereo beat-slice view records what the mono view handed it.
class SliceBank : public TVoices {
 public:
  int Display2DBeatSliceStereo(int v, int sv, int x, int y, int w, int h, int r, int b, int z, int red, int g,
                               int bl, int timeFrame, int framed) override {
    handed = timeFrame;
    TVoices::Display2DBeatSliceStereo(v, sv, x, y, w, h, r, b, z, red, g, bl, timeFrame, framed);
    return 7;
  }
  int handed = -1;
};

// A view at (10, 20), 102 x 100 with bounds 111 and 119: 100 columns.
constexpr int kSliceX = 10, kSliceY = 20, kSliceW = 102, kSliceH = 100, kSliceRight = 111, kSliceBottom = 119;

class SliceView : public ViewTestOf<SliceBank> {
 protected:
  void SetUp() override {
    ViewTestOf::SetUp();
    BeatSliceResetGlobals();
    BeatSliceRatio = 1;
    SetMousePosition(-100, -100);
    // Away from every marker's extent, which starts as 0..0.
    bank.ActualTimeFramePos = -50;
  }
  void TearDown() override { BeatSliceResetGlobals(); }
  static void Slices(const std::vector<int>& points) {
    int k = 1;
    for (int p : points) BeatSlices[k++] = p;
    BeatSlices[k] = 0;
    BeatSlicesCount = k;
  }
  // Frames counting up from 0, as words: value = frame, both channels.
  TVoice& Ramp(int frames, int channels = 1) {
    std::vector<int16_t> words;
    for (int f = 0; f < frames; ++f)
      for (int c = 0; c < channels; ++c) words.push_back(int16_t(f));
    return Put(1, 1, words, channels);
  }
  int Draw(int timeFrame = 1 << 30, int zoomed = 0, int framed = 0) {
    rec.calls.clear();
    return bank.Display2DBeatSlice(1, 1, kSliceX, kSliceY, kSliceW, kSliceH, kSliceRight, kSliceBottom, zoomed, 1, 2, 3, timeFrame, framed);
  }
  // Filled rectangles of a size, as their left edge, colour and alpha.
  std::vector<DrawCall> RectsOf(float w, float h) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : Rects())
      if (c.xy[2] - c.xy[0] == w && c.xy[5] - c.xy[1] == h) out.push_back(c);
    return out;
  }
  bool HasText(int x, int y, const std::string& text) const {
    for (const DrawCall& c : rec.Of(DrawCall::Text))
      if (c.xy[0] == float(x) && c.xy[1] == float(y) && c.text == text) return true;
    return false;
  }
  // The filled rectangle with this corner and size, or null.
  const DrawCall* RectAt(int x, int y, float w, float h) const {
    for (const DrawCall& c : rec.calls)
      if (c.kind == DrawCall::Rect && c.xy[0] == float(x) && c.xy[1] == float(y) && c.xy[2] - c.xy[0] == w &&
          c.xy[5] - c.xy[1] == h)
        return &c;
    return nullptr;
  }
};

TEST_F(SliceView, MarkersLabelsAndColoursRunInThirtyTwos) {
  Ramp(1000);
  // A marker a column for slices 1 to 34 (ten frames a column).
  std::vector<int> points;
  for (int k = 0; k < 34; ++k) points.push_back(k * 10);
  Slices(points);
  std::fill(BeatSlice.begin(), BeatSlice.end(), 3000);
  EXPECT_EQ(Draw(), 0);
  // Slice k stands in column k: its letter (black under white) at x + k + 4,
  // its number at x + k + 20.
  EXPECT_TRUE(HasText(kSliceX + 1 + 4, kSliceY + 7, "A"));
  EXPECT_TRUE(HasText(kSliceX + 1 + 20, kSliceY + 6, "1"));
  EXPECT_TRUE(HasText(kSliceX + 32 + 4, kSliceY + 7, "A"));
  EXPECT_TRUE(HasText(kSliceX + 32 + 20, kSliceY + 6, "32"));
  EXPECT_TRUE(HasText(kSliceX + 33 + 4, kSliceY + 7, "B"));
  EXPECT_TRUE(HasText(kSliceX + 33 + 20, kSliceY + 6, "1"));
  EXPECT_TRUE(HasText(kSliceX + 34 + 20, kSliceY + 6, "2"));
  for (int k = 1; k <= 34; ++k) {
    EXPECT_EQ(BeatSliceStart[k], k);
    EXPECT_EQ(BeatSliceEnd[k], k + 24);
  }
  // Label tabs: slice 5 in interface colour 5, slice 32 in the waveform's grey.
  std::map<int, DrawCall> tabs;
  for (const DrawCall& c : RectsOf(16, 30)) tabs[int(c.xy[0]) - kSliceX - 1] = c;
  ASSERT_EQ(tabs.size(), 34u);
  EXPECT_EQ((std::array{tabs[5].r, tabs[5].g, tabs[5].b}), (std::array{230, 10, 0}));
  EXPECT_EQ((std::array{tabs[32].r, tabs[32].g, tabs[32].b}), (std::array{170, 170, 170}));
  EXPECT_FLOAT_EQ(tabs[5].alpha, 0.8f);
  // The envelope after slice 5's marker takes slice 5's colour, at 0.3,
  // spanning 3000 / 682 = 4 rows each side of the middle row 70.
  bool seen = false;
  for (const DrawCall& c : Lines())
    if (c.xy[0] == kSliceX + 6 && c.xy[2] == kSliceX + 6 && c.alpha == 0.3f) {
      EXPECT_EQ((std::array{c.r, c.g, c.b}), (std::array{230, 10, 0}));
      EXPECT_EQ(c.xy[1], 74.0f);
      EXPECT_EQ(c.xy[3], 66.0f);
      seen = true;
    }
  EXPECT_TRUE(seen);
  // Each marker draws the remove box picture, tinted 250 grey.
  const auto images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 34u);
  EXPECT_EQ(images[0].xy[0], float(kSliceX + 1 + 4));
  EXPECT_EQ(images[0].xy[1], float(kSliceY + kSliceH - 24));
  EXPECT_EQ(images[0].xy[4] - images[0].xy[0], 16.0f);
  EXPECT_EQ(images[0].xy[5] - images[0].xy[1], 18.0f);
  EXPECT_EQ(images[0].r, 250);
}

TEST_F(SliceView, MouseAndCursorHighlightAMarker) {
  Ramp(1000);
  Slices({0, 500});  // slice 2 in column 51
  const int col = kSliceX + 51;
  struct Case {
    const char* why;
    int mx, my;
    bool over, wideTab;
    float tabAlpha, boxAlpha;
  };
  const Case cases[] = {
      {"tab", col + 3, kSliceY + 35, true, true, 1.0f, 0.5f},
      {"remove box", col + 21, kSliceBottom, true, false, 0.5f, 1.0f},
      {"band between", col + 3, kSliceY + 50, false, false, 0.8f, 0.8f},
      {"left of the marker", col - 1, kSliceY + 5, false, false, 0.8f, 0.8f},
      {"outside the view", col + 3, kSliceBottom + 1, false, false, 0.8f, 0.8f},
  };
  for (const Case& c : cases) {
    SetMousePosition(c.mx, c.my);
    bank.ActualTimeFramePos = -50;
    Draw();
    EXPECT_EQ(BeatSliceOver, c.over ? 2 : -1) << c.why;
    EXPECT_EQ(RectsOf(22, 36).size(), c.wideTab ? 1u : 0u) << c.why;
    // The hovered marker: a 3-pixel bar, a 17 x 31 tab and a 24 x 30 box;
    // a plain one a 16 x 30 tab and a 22 x 30 box.
    EXPECT_EQ(RectAt(col - 1, kSliceY, 3, kSliceH) != nullptr, c.over) << c.why;
    const DrawCall* tab = RectAt(col + 1, kSliceY, c.over ? 17 : 16, c.over ? 31 : 30);
    const DrawCall* box = RectAt(col + 1, kSliceY + kSliceH - 30, c.over ? 24 : 22, 30);
    ASSERT_TRUE(tab && box) << c.why;
    EXPECT_FLOAT_EQ(tab->alpha, c.tabAlpha) << c.why;
    EXPECT_FLOAT_EQ(box->alpha, c.boxAlpha) << c.why;
  }

  // The cursor drawn inside slice 2's marker leaves it hovered whole on the
  // next draw, wherever the mouse is.
  SetMousePosition(-100, -100);
  Draw(520);
  EXPECT_EQ(bank.ActualTimeFramePos, 52);
  EXPECT_EQ(BeatSliceOver, -1);
  Draw();
  EXPECT_EQ(BeatSliceOver, 2);
  ASSERT_EQ(RectsOf(22, 36).size(), 1u);
  EXPECT_FLOAT_EQ(RectsOf(24, 30)[0].alpha, 1.0f);
  EXPECT_FLOAT_EQ(RectsOf(17, 31)[0].alpha, 1.0f);
}

TEST_F(SliceView, PlayLineCursorAndWhatTheViewLeaves) {
  TVoice& v = Ramp(1000);
  Slices({0, 300});
  channel->playing = 1;
  channel->position = 255;
  bank.ActualTimeFrame = bank.ActualTimeFramePos = -5;
  EXPECT_EQ(Draw(401), 0);
  // Columns show frames 0, 10, ...: the play line at the first column
  // reaching 255 (column 27, drawn at x + 28), the cursor at the first
  // reaching 401 (column 42: white at x + 41, black at x + 42).
  EXPECT_EQ(Marks(255, 255, 0), (std::vector<float>{kSliceX + 28}));
  EXPECT_EQ(Marks(255, 255, 255), (std::vector<float>{kSliceX + 41}));
  EXPECT_EQ(Marks(0, 0, 0), (std::vector<float>{kSliceX + 42}));
  EXPECT_TRUE(HasText(kSliceX + 42 + 5, kSliceBottom - 32, "Pos:410"));
  EXPECT_TRUE(HasText(kSliceX + 42 + 5, kSliceBottom - 16, "Val:410"));
  EXPECT_EQ(bank.ActualTimeFrame, 410);
  EXPECT_EQ(bank.ActualTimeFramePos, 41);
  EXPECT_EQ(bank.GetTimeFrame(1, 1), 410);
  EXPECT_EQ(v.WindowStart, 0);
  EXPECT_EQ(v.WindowEnd, 1000);

  // Zoomed on 500..1000: a cursor before the range draws nothing and keeps
  // the last position; a play position before it draws at the first column.
  v.EditWindowStart = 500, v.EditWindowEnd = 1000;
  Draw(100, 1);
  EXPECT_TRUE(Marks(255, 255, 255).empty());
  EXPECT_EQ(bank.ActualTimeFrame, 410);
  EXPECT_EQ(Marks(255, 255, 0), (std::vector<float>{kSliceX + 2}));
  EXPECT_EQ(v.WindowStart, 500);
  EXPECT_EQ(v.WindowEnd, 1000);
  channel->playing = 0;
  Draw(1 << 30, 1);
  EXPECT_TRUE(Marks(255, 255, 0).empty());
}

TEST_F(SliceView, FirstSegmentAtSevenTenthsAndTheFrame) {
  Ramp(1000);
  Draw(1 << 30, 0, 1);
  std::vector<float> alphas;
  for (const DrawCall& c : Lines())
    if (c.r == 170 && c.g == 170 && c.xy[2] == c.xy[0] + 1) alphas.push_back(c.alpha);
  ASSERT_EQ(alphas.size(), 100u);
  EXPECT_FLOAT_EQ(alphas[0], 0.7f);
  EXPECT_FLOAT_EQ(alphas[1], 1.0f);
  // Overview: grey 90 behind, the dark panel at 0.1.
  const auto whole = RectsOf(kSliceW, kSliceH);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].r, 90);
  ASSERT_EQ(RectsOf(kSliceW - 2, kSliceH - 5).size(), 1u);
  EXPECT_FLOAT_EQ(RectsOf(kSliceW - 2, kSliceH - 5)[0].alpha, 0.1f);
}

TEST_F(SliceView, StereoThroughTheMonoEntry) {
  TVoice& v = Ramp(1000, 2);
  Slices({0, 500});
  // The mono view hands timeFrame on doubled and answers 0 itself.
  EXPECT_EQ(Draw(300), 0);
  EXPECT_EQ(bank.handed, 600);
  EXPECT_EQ(bank.ActualTimeFrame, 600);  // words
  EXPECT_EQ(bank.GetTimeFrame(1, 1), 600);
  EXPECT_EQ(v.WindowEnd, 1000);  // frames
  // Two wave lines a column, the left channel about the first quarter.
  int upper = 0, lower = 0;
  for (const DrawCall& c : Lines())
    if (c.r == 170 && c.xy[2] == c.xy[0] + 1) (c.xy[3] < kSliceY + kSliceH / 2 ? upper : lower)++;
  EXPECT_EQ(upper, 100);
  EXPECT_EQ(lower, 100);

  // Empty pairs: the mono view answers 0 and leaves the hover, the stereo 1.
  BeatSliceOver = 9;
  EXPECT_EQ(bank.Display2DBeatSlice(1, 2, kSliceX, kSliceY, kSliceW, kSliceH, kSliceRight, kSliceBottom, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(BeatSliceOver, 9);
  EXPECT_EQ(bank.TVoices::Display2DBeatSliceStereo(1, 2, kSliceX, kSliceY, kSliceW, kSliceH, kSliceRight, kSliceBottom, 0, 0, 0, 0, 0, 1), 1);
  bank.Channel[1][1].reset();  // no channel: drawn as an empty pair
  EXPECT_EQ(bank.TVoices::Display2DBeatSliceStereo(1, 1, kSliceX, kSliceY, kSliceW, kSliceH, kSliceRight, kSliceBottom, 0, 0, 0, 0, 0, 1), 1);
}

TEST_F(SliceView, MovedSliceFollowsTheMouse) {
  Ramp(1020);  // 10 frames a pixel over the full width
  Slices({0, 500});
  BeatSliceMove = 2;
  SetMousePosition(kSliceX + 25, -100);
  Draw();
  EXPECT_EQ(BeatSlicePlayhead, 250);
  BeatSliceRatio = 4;
  Slices({0, 100});
  Draw();
  EXPECT_EQ(BeatSlicePlayhead, 62);
  BeatSliceMove = 3;  // no such marker: nothing moves
  BeatSlicePlayhead = -1;
  Draw();
  EXPECT_EQ(BeatSlicePlayhead, -1);
}

// Every marker a view draws is where its hit test finds it, in mono and in
// stereo (whose markers may trail their points by two columns), including
// points crowded into one column and points before an edit window.
TEST_F(SliceView, HitTestsFindEveryMarkerTheViewDraws) {
  const std::vector<int> points = {0, 5, 12, 13, 40, 41, 42, 55, 192, 195, 300, 301, 302, 303, 700};
  struct Case {
    int channels, editStart, editEnd, width;
  };
  const Case cases[] = {{1, 0, -1, kSliceW}, {2, 0, -1, kSliceW}, {1, 190, 400, kSliceW}, {2, 190, 400, kSliceW}, {1, 0, -1, 37},
                        {2, 30, 900, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, edit " << c.editStart << ".." << c.editEnd
                                    << ", width " << c.width);
    TVoice& v = Ramp(1000, c.channels);
    v.EditWindowStart = c.editStart, v.EditWindowEnd = c.editEnd;
    BeatSliceRatio = c.channels;
    Slices(points);
    auto extents = [&](auto&& run) {
      std::fill(std::begin(BeatSliceStart), std::end(BeatSliceStart), -1);
      run();
      return std::vector<int>(BeatSliceStart, BeatSliceStart + BeatSlicesCount + 1);
    };
    SetMousePosition(-100, -100);
    const auto drawn = extents([&] {
      bank.Display2DBeatSlice(1, 1, kSliceX, kSliceY, c.width, kSliceH, kSliceRight, kSliceBottom, 1, 0, 0, 0, 1 << 30, 0);
    });
    SetMousePosition(kSliceX, kSliceY + 60);  // inside the view, over no tab or box
    const auto hit =
        extents([&] { EXPECT_EQ(bank.Check2DBeatSlice(1, 1, kSliceX, kSliceY, c.width, kSliceH, kSliceRight, kSliceBottom), 0); });
    EXPECT_EQ(drawn, hit);
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](int i) { return i > 0; }), 0);
  }
}

}  // namespace
