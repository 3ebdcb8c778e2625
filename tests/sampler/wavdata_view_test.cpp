#include "tests/sampler/view_fixture.h"

namespace {

using WavDataViewTest = ViewTest;

TEST_F(WavDataViewTest, SpanSpreadsTheOverview) {
  TVoice& v = Silent(1, 1, 1000);
  for (int k = 0; k < 512; k++) v.data[k] = float(k) / 512;
  // h 104: half 50, centre y + 52.
  struct Case {
    int width, span;
    size_t lines;
    int lastIndex;  // of the overview, at the last line
  };
  const Case cases[] = {
      {514, -1, 511, 511},  // step 1: data[1] .. data[511] at x + 2 .. x + 512
      {514, 1028, 511, 254},  // about the first half across the whole view
      {514, 257, 254, 511},   // ends about halfway, where the step leaves the overview
      {514, 3, 0, 0},         // no step through the overview: no trace
  };
  for (const Case& c : cases) {
    rec.calls.clear();
    EXPECT_EQ(bank.DisplayWavData(1, 1, 10, 0, c.width, 104, 524, 104, c.span), 1);
    const std::vector<DrawCall> lines = Lines();
    ASSERT_EQ(lines.size(), c.lines) << c.span;
    if (lines.empty()) continue;
    EXPECT_EQ(lines[0].xy[0], 11);
    EXPECT_EQ(lines[0].xy[1], 52);
    EXPECT_EQ(lines.back().xy[2], 11 + float(c.lines));
    EXPECT_EQ(lines.back().xy[3], int(52 + v.data[c.lastIndex] * 50)) << c.span;
  }
}

TEST_F(WavDataViewTest, StereoTracesSeparatorAndLabels) {
  TVoice& v = Silent(1, 1, 1000, 2);
  v.data[4] = -1.0f, v.data[5] = -1.0f;  // a left and a right peak, read by the first column
  rec.calls.clear();
  bank.DisplayWavData(1, 1, 0, 0, 100, 100, 100, 100, -1);
  // h 100: half 48, quarter 24, left centre 26, right centre 74.
  const std::vector<DrawCall> lines = Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].xy[1], 26);  // both traces start on their centres
  EXPECT_EQ(lines[0].xy[3], 2);   // the left peak upward
  EXPECT_EQ(lines[1].xy[1], 74);
  EXPECT_EQ(lines[1].xy[3], 98);  // the right peak downward
  const DrawCall& dark = lines[lines.size() - 2];
  const DrawCall& light = lines.back();
  EXPECT_TRUE(dark.xy[1] == 48 && Coloured(dark, 0, 0, 0) && dark.alpha == 0.2f);
  EXPECT_TRUE(light.xy[1] == 49 && Coloured(light, 205, 205, 205));
  EXPECT_EQ(GetDrawAlpha(), 1.0f);

  for (int h : {80, 81}) {
    rec.calls.clear();
    bank.DisplayWavData(1, 1, 0, 0, 100, h, 300, 200, -1);
    EXPECT_EQ(Texts().size(), h > 80 ? 2u : 0u) << h;
  }
  const DrawCall* left = TextCall("Left");
  const DrawCall* right = TextCall("Right");
  ASSERT_TRUE(left && right);
  EXPECT_TRUE(left->xy[0] == 272 && left->xy[1] == 0 && left->alpha == 0.3f);
  EXPECT_TRUE(right->xy[0] == 266 && right->xy[1] == 182);
}

TEST_F(WavDataViewTest, PlayMarker) {
  Silent(1, 1, 1000);
  const struct {
    int playing, position;
    std::vector<float> marks;
  } cases[] = {{0, 500, {}}, {1, 0, {}}, {1, 500, {11 + 249}}};
  for (const auto& c : cases) {
    channel->playing = c.playing, channel->position = c.position;
    rec.calls.clear();
    bank.DisplayWavData(1, 1, 10, 0, 400, 100, 410, 120, 500);
    EXPECT_EQ(Marks(255, 255, 0), c.marks) << c.position;
  }
}

}  // namespace
