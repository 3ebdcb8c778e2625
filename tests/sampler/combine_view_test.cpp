#include "tests/sampler/view_fixture.h"

namespace {

using CombineViewTest = ViewTest;

// The first column (from 1) whose trace line lies flat on row `centre`, or
// -1; `perColumn` lines are drawn a column.
int FirstFlat(const std::vector<DrawCall>& lines, int centre, int perColumn) {
  for (size_t i = 0; i < lines.size(); i += perColumn)
    if (lines[i].xy[1] == centre && lines[i].xy[3] == centre) return int(i / perColumn) + 1;
  return -1;
}

TEST_F(CombineViewTest, SpanSetsTheTimeAxisAndTheResult) {
  struct Case {
    int channels, frameSpan, result, firstFlat;
  };
  // 1000 frames of 20000 over 400 columns (width 402), y 0, height 100.
  const Case cases[] = {
      {1, 4000, 1000, 101},  // s = 10: columns 1 .. 100 show frames 0 .. 990
      {1, 500, 500, -1},     // only the first 500 frames
      {1, 0, 0, 1},          {1, -5, -5, 1},
      {2, 500, 1000, -1},    // a stereo span widens to the whole sample
      {2, 4000, 4000, 101},  {2, 0, 1000, -1},
  };
  for (const Case& c : cases) {
    Put(1, 1, std::vector<int16_t>(size_t(1000) * c.channels, 20000), c.channels);
    rec.calls.clear();
    EXPECT_EQ(bank.DisplayCombine2D(1, 1, 0, 0, 402, 100, 402, 100, 0, 0, 0, c.frameSpan, 0), c.result)
        << c.channels << " " << c.frameSpan;
    const std::vector<DrawCall> lines = LinesIn(170, 170, 170);
    ASSERT_EQ(lines.size(), 400u * c.channels);
    EXPECT_EQ(FirstFlat(lines, c.channels == 1 ? 50 : 25, c.channels), c.firstFlat) << c.channels << " " << c.frameSpan;
    EXPECT_EQ(lines[0].alpha, 0.7f);
  }
}

TEST_F(CombineViewTest, RowsOfTheExtremes) {
  // y 100, height 100; three columns read frames 0, 1 and 2.
  Put(1, 1, {32767, 0, -32768});
  bank.DisplayCombine2D(1, 1, 0, 100, 5, 100, 5, 200, 0, 0, 0, 3, 0);
  std::vector<DrawCall> lines = LinesIn(170, 170, 170);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].xy[1], 101);
  EXPECT_EQ(lines[0].xy[3], 101);
  EXPECT_EQ(lines[1].xy[3], 150);
  EXPECT_EQ(lines[2].xy[3], 198);

  Put(1, 1, {32767, 32767, 0, 0, -32768, -32768}, 2);
  rec.calls.clear();
  bank.DisplayCombine2D(1, 1, 0, 100, 5, 100, 5, 200, 0, 0, 0, 3, 0);
  lines = LinesIn(170, 170, 170);
  ASSERT_EQ(lines.size(), 6u);
  const float left[] = {101, 125, 148}, right[] = {151, 175, 198};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(lines[2 * i].xy[3], left[i]);
    EXPECT_EQ(lines[2 * i + 1].xy[3], right[i]);
  }
}

TEST_F(CombineViewTest, OnePlayLineWhereADrawnColumnReachesThePosition) {
  const struct {
    int playing, position, frameSpan;
    std::vector<float> marks;
  } cases[] = {
      {0, 500, 1000, {}},
      {1, 500, 1000, {202}},  // s = 2.5: column 201 reaches frame 500
      {1, 1500, 1000, {}},    // past the span
      {1, 1500, 4000, {}},    // in the flat part
      {1, 0, 1000, {2}},
  };
  for (const auto& c : cases) {
    Put(1, 1, std::vector<int16_t>(1000, 100));
    channel->playing = c.playing, channel->position = c.position;
    rec.calls.clear();
    bank.DisplayCombine2D(1, 1, 0, 0, 402, 100, 402, 120, 0, 0, 0, c.frameSpan, 0);
    EXPECT_EQ(Marks(255, 255, 0), c.marks) << c.position << " " << c.frameSpan;
    for (const DrawCall& m : LinesIn(255, 255, 0)) EXPECT_TRUE(m.xy[1] == 1 && m.xy[3] == 119);
  }
}

}  // namespace
