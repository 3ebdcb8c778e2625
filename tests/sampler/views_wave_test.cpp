// The waveform views on the recording device.
#include <algorithm>
#include <cmath>

#include "tests/sampler/view_fixture.h"

namespace {

// A bank whose 3D and segment views, and stereo waveform view, record the
// call and answer its own number.
class HandBank : public TVoices {
 public:
  int Display3d(int, int, int x, int, int, int, int, int, int, int, int) override { return Took(11, x); }
  int Display3dTrue(int, int, int x, int, int, int, int, int, int, int, int) override { return Took(12, x); }
  int DisplaySegment(int, int, int x, int, int, int, int, int, int, int, int) override { return Took(13, x); }
  int DisplaySegmentStereo(int, int, int x, int, int, int, int, int, int, int, int) override { return Took(23, x); }
  int DisplaySegments(int, int, int x, int, int, int, int, int, int, int, int) override { return Took(14, x); }
  int DisplaySegmentsStereo(int, int, int x, int, int, int, int, int, int, int, int) override { return Took(24, x); }
  int Display2DStereo(int v, int sv, int x, int y, int w, int h, int r, int b, int z, int hl, int red, int g,
                      int bl) override {
    stereoHighlight = hl;
    return Took(2, x) + 0 * TVoices::Display2DStereo(v, sv, x, y, w, h, r, b, z, hl, red, g, bl);
  }
  int Took(int view, int x) {
    took = view;
    tookX = x;
    return 100 + view;
  }
  int took = 0, tookX = 0, stereoHighlight = -1;
};

using WaveHandOff = ViewTestOf<HandBank>;

TEST_F(WaveHandOff, ZoomedDisplayTypesAndStereoGoToTheirViews) {
  struct Case {
    int display, channels, zoomed, highlight, view;
  };
  const Case cases[] = {
      {11, 1, 1, 0, 11}, {12, 1, 1, 0, 12}, {13, 1, 1, 0, 13}, {13, 2, 1, 0, 23}, {14, 1, 1, 0, 14},
      {14, 2, 1, 0, 24}, {12, 2, 1, 0, 12}, {13, 2, 0, 0, 2},  {10, 2, 1, 1, 2},  {12, 1, 1, 1, 0},
      {13, 1, 0, 0, 0},  {15, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "display " << c.display << " channels " << c.channels << " zoomed "
                                    << c.zoomed << " highlight " << c.highlight);
    TVoice& v = Silent(1, 1, 100, c.channels);
    v.CurrDisplay = c.display;
    bank.took = 0;
    rec.calls.clear();
    const int r = bank.Display2D(1, 1, 7, 0, 50, 40, 57, 40, c.zoomed, c.highlight, 1, 2, 3);
    EXPECT_EQ(bank.took, c.view);
    if (c.view) {
      EXPECT_EQ(r, 100 + c.view);
      EXPECT_EQ(bank.tookX, 7);
    } else {
      EXPECT_EQ(r, 0);
      EXPECT_FALSE(rec.calls.empty());
    }
    if (c.view == 2) {
      EXPECT_EQ(bank.stereoHighlight, c.highlight);
    }
    EXPECT_EQ(v.CurrDisplay, c.display);
  }
}

using WaveView = ViewTest;

TEST_F(WaveView, EmptyPairsDrawNothing) {
  TVoice& noSound = Silent(1, 2, 10);
  noSound.Sound = nullptr;
  Silent(1, 3, 10);
  bank.Channel[1][3] = nullptr;
  for (int sv : {1, 2, 3}) {
    EXPECT_EQ(bank.Display2D(1, sv, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(bank.Display2DStereo(1, sv, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(bank.Display2DStereox(1, sv, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 0), 1);
  }
  EXPECT_EQ(bank.Display2D(40, -1, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 0), 1);
  EXPECT_TRUE(rec.calls.empty());
}

// Overview of display type 13: one aligned segment marked, its overlay one
// segment wide, the grid and the segment it starts.
TEST_F(WaveView, SegmentOverviewMarksGridAndCurrentSegment) {
  TVoice& v = Silent(1, 1, 44100);
  v.CurrDisplay = 13;
  v.SegmentSize = 4410;
  v.WindowStart = 10000;
  v.CurrSegment = 7;
  EXPECT_EQ(bank.Display2D(1, 1, 10, 0, 402, 60, 412, 60, 0, 0, 0, 0, 0), 0);
  std::vector<float> red;
  for (const DrawCall& c : Lines())
    if (c.r == 255 && c.g == 40 && c.xy[2] == c.xy[0] + 1) red.push_back(c.xy[0]);
  ASSERT_FALSE(red.empty());
  EXPECT_EQ(red.front(), 91);
  EXPECT_EQ(red.back(), 131);
  EXPECT_EQ(red.size(), 41u);
  // The overlay: black fill at 0.2 from the window-start column, 40 wide.
  bool overlay = false;
  for (const DrawCall& c : Rects())
    overlay |= c.r == 0 && std::fabs(c.alpha - 0.2f) < 1e-6f && c.xy[0] == 91 && c.xy[2] == 131;
  EXPECT_TRUE(overlay);
  std::vector<float> grid;
  for (const DrawCall& c : Lines())
    if (c.r == 0 && std::fabs(c.alpha - 0.15f) < 1e-6f) grid.push_back(c.xy[0]);
  ASSERT_EQ(grid.size(), 9u);
  EXPECT_EQ(grid[0], 51);
  EXPECT_EQ(grid[1], 91);
  EXPECT_EQ(grid.back(), 371);
  EXPECT_EQ(v.CurrSegment, 1);
  EXPECT_EQ(v.WindowStart, 10000);
  EXPECT_EQ(v.WindowEnd, -1);
}

// Rows of values: positive values rise above the centre, the scale is an
// integer quotient, and the words read as signed.
TEST_F(WaveView, RowsOfValues) {
  // Mono, y 100 and height 100: centre 150, scale 682; the overview of
  // seven frames across seven columns shows one frame a column.
  Put(1, 1, {32767, 682, 1, 0, -1, -682, -32768});
  bank.Display2D(1, 1, 0, 100, 9, 100, 9, 200, 0, 0, 0, 0, 0);
  std::vector<float> rows;
  for (const DrawCall& c : Segments()) rows.push_back(c.xy[3]);
  EXPECT_EQ(rows, (std::vector<float>{101, 149, 149, 150, 150, 151, 198}));

  // Stereo at height 102: the first form's bands centre on rows 25 and 76
  // and part at 51; the second's centre on 25 and 77 and part at 50.
  struct Case {
    bool second;
    std::vector<float> left, right;
    float separator;
  };
  const Case cases[] = {{false, {1, 1, 25, 25, 48, 48}, {99, 99, 76, 76, 52, 52}, 51},
                        {true, {1, 1, 25, 25, 48, 48}, {100, 100, 77, 77, 53, 53}, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second ? "second form" : "first form");
    Put(1, 2, {int16_t(0x7FFF), int16_t(0x8000), int16_t(0xFFFF), 0, int16_t(0x8000), 0x7FFF}, 2);
    rec.calls.clear();
    if (c.second)
      bank.Display2DStereox(1, 2, 0, 0, 8, 102, 8, 102, 0, 0, 0, 0, 0);
    else
      bank.Display2DStereo(1, 2, 0, 0, 8, 102, 8, 102, 0, 0, 0, 0, 0);
    std::vector<float> left, right;
    for (const DrawCall& s : Segments()) (s.xy[3] < c.separator ? left : right).push_back(s.xy[3]);
    if (c.second) {
      // Each column steps a whole frame at a step of one word: every column stays on frame 0.
      EXPECT_EQ(left, std::vector<float>(6, 1));
      EXPECT_EQ(right, std::vector<float>(6, 100));
    } else {
      EXPECT_EQ(left, c.left);
      EXPECT_EQ(right, c.right);
    }
    std::vector<std::pair<float, int>> separators;
    for (const DrawCall& l : Lines())
      if (l.xy[1] == l.xy[3] && l.xy[0] == 0 && l.xy[2] == 8) separators.push_back({l.xy[1], l.r});
    EXPECT_EQ(separators, (std::vector<std::pair<float, int>>{{c.separator, 0}, {c.separator + 1, 190}}));
  }
}

// The second stereo form's overview of 10,000 words across 100 columns.
TEST_F(WaveView, SecondStereoOverviewMarksItsWindow) {
  struct Case {
    int display;
    float firstRed, lastRed, overlayLeft, overlayRight;
  };
  for (const Case& c : {Case{10, 21, 31, 21, 32}, Case{13, 19, 21, 19, 21}}) {
    SCOPED_TRACE(c.display);
    TVoice& v = Silent(1, 1, 5000, 2);
    v.CurrDisplay = c.display;
    v.WindowStart = 1000, v.WindowEnd = 1500;
    rec.calls.clear();
    EXPECT_EQ(bank.Display2DStereox(1, 1, 0, 0, 102, 102, 102, 102, 0, 0, 0, 0, 0), 0);
    std::vector<float> red;
    for (const DrawCall& s : Segments())
      if (s.r == 255 && s.g == 40 && (red.empty() || red.back() != s.xy[0])) red.push_back(s.xy[0]);
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red.front(), c.firstRed);
    EXPECT_EQ(red.back(), c.lastRed);
    bool overlay = false;
    for (const DrawCall& r : Rects())
      overlay |= Near(r.alpha, 0.2f) && r.xy[0] == c.overlayLeft && r.xy[2] == c.overlayRight;
    EXPECT_TRUE(overlay);
    std::vector<float> grid;
    for (const DrawCall& l : Lines())
      if (Near(l.alpha, 0.15f)) grid.push_back(l.xy[0]);
    if (c.display == 13) {
      ASSERT_GE(grid.size(), 2u);
      EXPECT_FLOAT_EQ(grid[0], 3.56f);
      EXPECT_FLOAT_EQ(grid[1], 6.12f);
    } else {
      EXPECT_TRUE(grid.empty());
    }
  }
}

// Columns carry whole frames: a step of 3.9 words moves two words a column,
// so 200 columns show the first 400 words of a 780-word window.
TEST_F(WaveView, SecondStereoStepsWholeFrames) {
  std::vector<int16_t> words(2000);
  for (size_t i = 0; i < words.size(); ++i) words[i] = int16_t(i * 16);
  TVoice& v = Put(1, 1, words, 2);
  v.WindowStart = 0, v.WindowEnd = 390;
  channel->playing = 1, channel->position = 199;  // word 398, the last shown
  bank.Display2DStereox(1, 1, 0, 0, 202, 400, 202, 400, 1, 0, 0, 0, 0);
  EXPECT_EQ(Marks(255, 255, 0), std::vector<float>{201});
  channel->position = 200;
  rec.calls.clear();
  bank.Display2DStereox(1, 1, 0, 0, 202, 400, 202, 400, 1, 0, 0, 0, 0);
  EXPECT_TRUE(Marks(255, 255, 0).empty());
}

// The overview of the defaults runs red through the whole sample under an
// overlay from x + 1 to right - 1; a window past the last column's position
// leaves the overlay starting at -1.
TEST_F(WaveView, OverviewWindowOverlay) {
  struct Case {
    int start;
    float left, right;
    size_t red;
  };
  for (const Case& c : {Case{0, 11, 109, 98}, Case{995, -1, 109, 0}}) {
    TVoice& v = Silent(1, 1, 1000);
    v.WindowStart = c.start;
    rec.calls.clear();
    bank.Display2D(1, 1, 10, 0, 100, 50, 110, 50, 0, 0, 0, 0, 0);
    size_t red = 0;
    for (const DrawCall& s : Segments()) red += s.r == 255 && s.g == 40;
    EXPECT_EQ(red, c.red);
    bool overlay = false;
    for (const DrawCall& r : Rects()) overlay |= Near(r.alpha, 0.2f) && r.xy[0] == c.left && r.xy[2] == c.right;
    EXPECT_TRUE(overlay) << c.start;
  }
}

// The loop tints its columns white and, like the highlight, switches the
// waveform from 0.7 to full alpha from its first column on; a wavetable
// marks the wave in play instead of the loop.
TEST_F(WaveView, LoopAndWaveInPlay) {
  TVoice& v = Silent(1, 1, 1000);
  v.LoopStart = 400, v.LoopEnd = 600;
  bank.Display2D(1, 1, 0, 0, 102, 50, 102, 50, 1, 0, 0, 0, 0);
  const auto segs = Segments();
  ASSERT_EQ(segs.size(), 100u);
  // Column i shows frame 10 (i - 1); the loop covers columns 41 to 61.
  for (const DrawCall& s : segs) {
    const int i = int(s.xy[0]);
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(s.alpha, i < 41 ? 0.7f : 1.0f);
    EXPECT_EQ(s.r, i >= 41 && i <= 61 ? 255 : 170);
  }
  EXPECT_EQ(Marks(255, 255, 255).size(), 21u);

  // 65536 frames of 64 waves, wave 3 in play: frames 3072 to 4096.
  TVoice& w = Put(1, 2, std::vector<int16_t>(65536), 1, 64);
  w.LoopStart = 0, w.LoopEnd = 60000;
  channel->playhead = 3;
  rec.calls.clear();
  bank.Display2D(1, 2, 0, 0, 258, 50, 258, 50, 0, 0, 0, 0, 0);
  EXPECT_EQ(Marks(255, 255, 255), (std::vector<float>{14, 15, 16, 17, 18}));
}

// The play line stands once, at the first column that reaches the play
// position; none for a channel that is not playing or a position past the
// last column. A window under 400 frames is widened to 400.
TEST_F(WaveView, PlayLineAndNarrowWindow) {
  struct Case {
    int playing, position;
    std::vector<float> marks;
  };
  const Case cases[] = {{0, 1000, {}}, {1, 0, {2}}, {1, 1000, {2}}, {1, 1399, {401}}, {1, 1400, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    TVoice& v = Silent(1, 1, 2000);
    v.WindowStart = 1000, v.WindowEnd = 1100;
    channel->playing = c.playing, channel->position = c.position;
    rec.calls.clear();
    bank.Display2D(1, 1, 0, 0, 402, 50, 402, 50, 1, 0, 0, 0, 0);
    EXPECT_EQ(Marks(255, 255, 0), c.marks);
    EXPECT_EQ(v.WindowEnd, 1100);
  }
}

// The stereo forms label the highlight's ends when zoomed: the first form
// at the columns whose interval holds them, the second only at tinted
// columns; the second form shows the highlight whenever the window reaches
// the sample's end, `highlight` or not.
TEST_F(WaveView, StereoHighlightLabels) {
  struct Case {
    bool second;
    int highlight, start, end;
    float startLine, endLine;  // the red label lines, -1 for none
  };
  const Case cases[] = {
      {false, 1, 100, 200, 52, 101}, {true, 1, 100, 200, 52, 101},  {true, 0, 100, 200, 52, 101},
      {false, 0, 100, 200, -1, -1},  {false, 1, -50, 200, -1, 101},  {false, 1, 900, 950, 201, -1},
      {true, 1, 900, 950, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.second << " " << c.highlight << " " << c.start);
    // 400 frames, 800 words over 200 columns: four words, two frames, a
    // column; frame 100 is the position of column 51, frame 200 lies in the
    // intervals of columns 100 and 101.
    TVoice& v = Silent(1, 1, 400, 2);
    v.HighlightStart = c.start, v.HighlightEnd = c.end;
    rec.calls.clear();
    if (c.second)
      bank.Display2DStereox(1, 1, 0, 0, 202, 100, 202, 100, 1, c.highlight, 9, 9, 9);
    else
      bank.Display2DStereo(1, 1, 0, 0, 202, 100, 202, 100, 1, c.highlight, 9, 9, 9);
    std::vector<float> expected;
    if (c.startLine >= 0) expected.push_back(c.startLine);
    if (c.endLine >= 0) expected.push_back(c.endLine);
    EXPECT_EQ(Marks(255, 0, 0), expected);
    const auto texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Start"), c.startLine >= 0 ? 1 : 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "End"), c.endLine >= 0 ? 1 : 0);
  }
}

}  // namespace
