/*
 * Draws one voice through Display3d and Display3dTrue and checks the draw calls that the recording
 * driver collects. Each test fills slot 1, 1, sets the segment fields, clears rec.calls and calls
 * a view, because calls left from an earlier drawing would spoil the counts. A row is a fixed run
 * of lines, 100 in Display3d and 101 in the true view at width 212, so a line's index gives its
 * row. The checks cover row counts and the density limit, message colours, the window start and
 * play marks, and the effect of the spacing.
 */
#include <algorithm>
#include <cmath>

#include "tests/sampler/view_fixture.h"

namespace {

using View3dTest = ViewTest;

const char* const kDense = "The density of the current Segment Length and Step Size is too high";
const char* const kHelp =
    "Click and drag with the mouse to change the angle of view, Press Shift+mouse to alter the spacing.";

// Rows drawn, from the lines in row colours (no play mark drawn).
int RowsDrawn(const RecordingDriver& rec, int linesPerRow) {
  int lines = 0;
  for (const DrawCall& c : rec.Of(DrawCall::Line))
    if ((c.r == 160 && c.g == 160) || (c.r == 255 && c.g == 40)) lines++;
  return lines / linesPerRow;
}

TEST_F(View3dTest, RowCountsAndTheDensityLimit) {
  struct Case {
    int frames, channels, size, step;
    int rows3d, rowsTrue;  // -1: too dense
  };
  // A row starts every size * step frames: 128 with step 2 gives 44100 / 256 = 172.3, so starts 0
  // to 172. The 199 and 200 row cases sit on either side of the limit.
  const Case cases[] = {
      {44100, 1, 1024, 1, 44, 44},  // 43 full rows and the part row from 44032
      {44100, 1, 128, 1, -1, -1},   // 344 rows
      {44100, 1, 128, 2, 173, 173},  // rows 0 .. 172
      {199 * 64, 1, 64, 1, 199, 199},
      {200 * 64, 1, 64, 1, -1, -1},
      {150 * 64, 2, 64, 1, 150, -1},  // the true view counts stereo rows twice
  };
  // w 212: hw 106; Display3d draws 100 lines a row, the true view 101.
  for (const Case& c : cases) {
    TVoice* voice = &Silent(1, 1, c.frames, c.channels);
    voice->SegmentSize = c.size, voice->SegmentStep = c.step;
    for (bool trueView : {false, true}) {
      rec.calls.clear();
      const int result = trueView ? bank.Display3dTrue(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0)
                                  : bank.Display3d(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0);
      const int expected = trueView ? c.rowsTrue : c.rows3d;
      if (expected < 0) {
        EXPECT_EQ(result, 1) << c.frames << " " << trueView;
        ASSERT_NE(TextCall(kDense), nullptr);
        EXPECT_NE(TextCall("Increase Segment Length and/or Segment Step to view in 3d."), nullptr);
        EXPECT_EQ(TextCall(kHelp), nullptr);
      } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(RowsDrawn(rec, trueView ? 101 : 100), expected) << c.frames << " " << trueView;
        EXPECT_EQ(TextCall(kDense), nullptr);
        // The help text belongs to the true view alone, and only when the rows are drawn.
        EXPECT_EQ(TextCall(kHelp) != nullptr, trueView);
      }
    }
  }
}

TEST_F(View3dTest, DensityMessageColours) {
  TVoice* voice = &Silent(1, 1, 44100);
  voice->SegmentSize = 128;
  // The true view has to run first: it draws its message with the caller's alpha of 0.8, while
  // Display3d switches to 0.5 and leaves it set.
  SetDrawAlpha(0.8f);
  bank.Display3dTrue(1, 1, 10, 20, 212, 300, 0, 320, 0, 0, 0);
  const DrawCall* grey = TextCall(kDense);
  ASSERT_NE(grey, nullptr);
  EXPECT_TRUE(Coloured(*grey, 160, 160, 160) && grey->alpha == 0.8f && grey->xy[0] == 10 && grey->xy[1] == 20);
  rec.calls.clear();
  bank.Display3d(1, 1, 10, 20, 212, 300, 0, 320, 0, 0, 0);
  const DrawCall* white = TextCall(kDense);
  ASSERT_NE(white, nullptr);
  EXPECT_TRUE(Coloured(*white, 255, 255, 255) && white->alpha == 0.5f);
  EXPECT_EQ(rec.Of(DrawCall::Text)[1].xy[1], 36);
  EXPECT_EQ(GetDrawAlpha(), 0.5f);
}

TEST_F(View3dTest, FirstRowAtOrAfterTheWindowStartIsRed) {
  // Rows start every 1024 frames. A start of 1025 lies just past row 1, so the next row, at 2048,
  // is the red one.
  const struct {
    int windowStart, redRow;
  } cases[] = {{0, 0}, {1024, 1}, {1025, 2}, {2047, 2}};
  for (const auto& c : cases) {
    TVoice* voice = &Silent(1, 1, 10240);
    voice->SegmentSize = 1024, voice->WindowStart = c.windowStart;
    for (bool trueView : {false, true}) {
      rec.calls.clear();
      if (trueView)
        bank.Display3dTrue(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0);
      else
        bank.Display3d(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0);
      const std::vector<DrawCall> lines = rec.Of(DrawCall::Line);
      const size_t perRow = trueView ? 101 : 100;
      std::vector<int> red;
      // Only the first line of each row is sampled, and the comparison also fails if a second row
      // turns red.
      for (size_t i = 0; i < lines.size(); i += perRow)
        if (Coloured(lines[i], 255, 40, 40)) red.push_back(int(i / perRow));
      EXPECT_EQ(red, std::vector<int>{c.redRow}) << c.windowStart << " " << trueView;
    }
  }
}

TEST_F(View3dTest, PlayPositionMarkedOnceAndTheRestOfItsRowYellow) {
  TVoice* voice = &Silent(1, 1, 10240);
  // Frame 9000 puts the red row at 9 (frame 9216), well away from the play position in row 2.
  voice->SegmentSize = 1024, voice->WindowStart = 9000;
  for (bool trueView : {false, true}) {
    // The previous pass left the channel playing, so it is stopped again before checking that no
    // yellow appears.
    channel->playing = 0;
    rec.calls.clear();
    trueView ? bank.Display3dTrue(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0)
             : bank.Display3d(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0);
    EXPECT_TRUE(LinesIn(255, 255, 0).empty());
    channel->playing = 1, channel->position = 2100;  // row 2, about point 7 of 101
    rec.calls.clear();
    trueView ? bank.Display3dTrue(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0)
             : bank.Display3d(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0);
    const std::vector<DrawCall> yellow = LinesIn(255, 255, 0);
    // The mark and the row's lines after it; one mark only, so 1 + the rest of row 2.
    const int marks = int(std::count_if(yellow.begin(), yellow.end(), [](const DrawCall& c) {
      return c.xy[0] == c.xy[2] && std::abs(c.xy[1] - c.xy[3]) >= 20;
    }));
    EXPECT_EQ(marks, 1) << trueView;
    // Position 2100 is 52 frames past the start of row 2 at 2048, so most of the row turns yellow
    // but not its first lines.
    EXPECT_GT(yellow.size(), 80u);
    EXPECT_LT(yellow.size(), 101u);
  }
}

TEST_F(View3dTest, TrueViewAnglesAndSpacing) {
  std::vector<int16_t> words(8192);
  for (size_t i = 0; i < words.size(); i++) words[i] = int16_t(i % 64 < 32 ? 20000 : -20000);
  TVoice* voice = &Put(1, 1, words);
  voice->SegmentSize = 512;
  // The spacing spreads the rows in depth; 70 and more (and non-numbers) are
  // held to the smallest depth instead of dividing by zero.
  std::vector<float> spread;
  for (float spacing : {1.0f, 60.0f, 69.0f, 70.0f, 500.0f, NAN, INFINITY}) {
    voice->Spacing3d = spacing;
    // The angle is set afresh on each pass, so that spacing alone changes the picture.
    voice->Mouse3dX = 0, voice->Mouse3dY = 150;
    rec.calls.clear();
    EXPECT_EQ(bank.Display3dTrue(1, 1, 0, 0, 212, 300, 212, 300, 0, 0, 0), 0);
    for (const DrawCall& c : rec.calls)
      EXPECT_TRUE(std::isfinite(c.xy[0]) && std::isfinite(c.xy[1]) && std::isfinite(c.xy[2]) && std::isfinite(c.xy[3]))
          << spacing;
    const std::vector<DrawCall> lines = rec.Of(DrawCall::Line);
    // 8192 words in segments of 512 make 16 rows.
    ASSERT_EQ(lines.size(), 16u * 101);
    spread.push_back(std::abs(lines[1500].xy[0] - lines[0].xy[0]) + std::abs(lines[1500].xy[1] - lines[0].xy[1]));
  }
  EXPECT_GT(spread[1], spread[0]);
  // Exact equality holds because 69, 70 and 500 all end at the same depth; NAN and INFINITY are
  // checked only for finite coordinates and the line count.
  EXPECT_EQ(spread[3], spread[2]);
  EXPECT_EQ(spread[4], spread[2]);
}

}  // namespace
