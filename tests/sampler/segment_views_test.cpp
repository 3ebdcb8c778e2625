#include <algorithm>
#include <cmath>

#include "tests/sampler/view_fixture.h"

namespace {

using SegmentViewsTest = ViewTest;

// Grid 500 x 600: cells of 50 x 50, box n at (50 (n % 10), 50 (n / 10)).
constexpr int kGridW = 500, kGridH = 600, kCell = 50;

// The boxes drawn highlighted, by number.
std::vector<int> LitBoxes(const RecordingDriver& rec) {
  std::vector<int> out;
  for (const DrawCall& c : rec.Of(DrawCall::Rect))
    if (c.r == 13 && c.g == 121 && c.b == 111 && c.alpha == 0.3f)
      out.push_back(int(c.xy[1] - 2) / kCell * 10 + int(c.xy[0] - 2) / kCell);
  return out;
}

TEST_F(SegmentViewsTest, GridHighlightsTheBoxAtTheWindowStart) {
  struct Case {
    int channels, size, step, windowStart, lit, segment;
  };
  const Case cases[] = {
      {1, 128, 1, 128, 1, 1}, {1, 128, 1, 129, 2, 2}, {1, 128, 1, 0, 0, 0},
      {1, 128, 2, 512, 2, 4}, {2, 128, 1, 256, 2, 2},
  };
  for (const Case& c : cases) {
    TVoice* voice = &Silent(1, 1, 10000, c.channels);
    voice->SegmentSize = c.size, voice->SegmentStep = c.step, voice->WindowStart = c.windowStart;
    voice->CurrSegment = -7;
    rec.calls.clear();
    const int result = c.channels == 2 ? bank.DisplaySegmentsStereo(1, 1, 0, 0, kGridW, kGridH, 0, 0, 0, 0, 0)
                                       : bank.DisplaySegments(1, 1, 0, 0, kGridW, kGridH, 0, 0, 0, 0, 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(LitBoxes(rec), std::vector<int>{c.lit}) << c.windowStart;
    EXPECT_EQ(voice->CurrSegment, c.segment) << c.windowStart;
    EXPECT_EQ(GetDrawAlpha(), 1.0f);
  }
}

TEST_F(SegmentViewsTest, GridDrawsOnlyBoxesThatStartInsideTheSampleAndRunsFlatPastItsEnd) {
  TVoice* voice = &Put(1, 1, std::vector<int16_t>(1000, 20000));
  voice->WindowStart = 5000;  // no box lit: CurrSegment kept
  voice->CurrSegment = 9;
  bank.DisplaySegments(1, 1, 0, 0, kGridW, kGridH, 0, 0, 0, 0, 0);
  EXPECT_EQ(RectsIn(40, 40, 40).size(), 8u);  // boxes 0 .. 7
  EXPECT_EQ(voice->CurrSegment, 9);
  // Box 7 (frames 896 ..) reaches frame 1000 and ends on its centre row.
  const std::vector<DrawCall> trace = LinesIn(160, 160, 160);
  ASSERT_FALSE(trace.empty());
  const DrawCall& last = trace.back();
  EXPECT_EQ(last.xy[2], 7 * kCell + 45 + 1);
  EXPECT_EQ(last.xy[3], -2 + kCell / 2);
  EXPECT_LT(trace[trace.size() - 40].xy[3], -2 + kCell / 2);  // earlier in box 7: the sample above the centre
}

TEST_F(SegmentViewsTest, SingleViewShowsTheCurrentSegmentAtItsScale) {
  std::vector<int16_t> words(4000, 0);
  std::fill(words.begin() + 1024, words.begin() + 1152, int16_t(32767));
  TVoice* voice = &Put(1, 1, words);
  voice->SegmentSize = 128, voice->SegmentStep = 2, voice->CurrSegment = 4;  // frame 1024
  bank.DisplaySegment(1, 1, 0, 0, 206, 100, 0, 0, 0, 0, 0);
  // Centre 48, scale 32767 div 42 = 780: the peak on row 5 all along.
  const std::vector<DrawCall> trace = LinesIn(160, 160, 160);
  ASSERT_EQ(trace.size(), 200u);
  for (const DrawCall& c : trace) EXPECT_TRUE(c.xy[1] == 5 && c.xy[3] == 5) << c.xy[0];

  // A segment before the data, or past its end, shows only the background;
  // a view 16 high has no scale and draws flat.
  for (int segment : {-1, 16}) {
    voice->CurrSegment = segment;
    rec.calls.clear();
    EXPECT_EQ(bank.DisplaySegment(1, 1, 0, 0, 206, 100, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(rec.calls.size(), 1u) << segment;
  }
  voice->CurrSegment = 4;
  rec.calls.clear();
  bank.DisplaySegment(1, 1, 0, 0, 206, 16, 0, 0, 0, 0, 0);
  for (const DrawCall& c : LinesIn(160, 160, 160)) EXPECT_EQ(c.xy[3], 6.0f);
}

TEST_F(SegmentViewsTest, StereoGridShowsLeftAboveAndRightBelow) {
  std::vector<int16_t> words(2000);
  for (size_t i = 0; i < words.size(); i++) words[i] = i % 2 ? -32768 : 32767;
  TVoice* voice = &Put(1, 1, words, 2);
  voice->WindowStart = 900;
  bank.DisplaySegmentsStereo(1, 1, 0, 0, kGridW, kGridH, 0, 0, 0, 0, 0);
  // q = 12, scale 32767 / 4: left peaks 4 rows above row 14, right 4 below row 36.
  const std::vector<DrawCall> trace = LinesIn(160, 160, 160);
  ASSERT_EQ(trace.size(), 2u * 44 * 8);  // 1000 frames: boxes 0 .. 7, two traces of 44 lines each
  EXPECT_EQ(trace[0].xy[3], 10.0f);
  EXPECT_EQ(trace[1].xy[3], 40.0f);
}

TEST_F(SegmentViewsTest, PlayMarkerOnceAtTheFirstColumnReachingIt) {
  TVoice* voice = &Silent(1, 1, 10000);
  voice->SegmentSize = 128, voice->SegmentStep = 2, voice->WindowStart = 0;
  bank.DisplaySegments(1, 1, 0, 0, kGridW, kGridH, 0, 0, 0, 0, 0);
  EXPECT_TRUE(LinesIn(255, 255, 0).empty());  // not playing

  channel->playing = 1, channel->position = 130;  // in the gap after box 0: marked at box 1's first column
  rec.calls.clear();
  bank.DisplaySegments(1, 1, 0, 0, kGridW, kGridH, 0, 0, 0, 0, 0);
  std::vector<DrawCall> yellow = LinesIn(255, 255, 0);
  ASSERT_FALSE(yellow.empty());
  EXPECT_EQ(yellow[0].xy[0], kCell + 5);
  EXPECT_EQ(yellow[0].xy[1], 3);
  EXPECT_EQ(yellow[0].xy[3], kCell - 4);
  // The rest of that box's trace is yellow too, the next boxes grey again.
  for (const DrawCall& c : yellow) EXPECT_LT(c.xy[0], 2 * kCell);
}

}  // namespace
