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

}  // namespace
