// The beat-slice hit tests as a table of mouse positions, and the read-back
// of the time-frame cursor.
#include "platform/video/events.h"
#include "source/sampler/beatslice.h"
#include "tests/sampler/sampler_fixture.h"

namespace {

class SliceHitTest : public SamplerTest {
 protected:
  void SetUp() override {
    SamplerTest::SetUp();
    BeatSliceResetGlobals();
  }
  void TearDown() override {
    BeatSliceResetGlobals();
    SamplerTest::TearDown();
  }
  // Slice points in blocks; the closing 0 follows them.
  static void Slices(std::initializer_list<int> points) {
    int k = 1;
    for (int p : points) BeatSlices[k++] = p;
    BeatSlices[k] = 0;
    BeatSlicesCount = k;
  }
  int Hit(int mx, int my, bool stereoEntry = false) {
    SetMousePosition(mx, my);
    return stereoEntry ? bank->Check2DBeatSliceStereo(1, 1, kX, kY, 102, 100, 111, 119)
                       : bank->Check2DBeatSlice(1, 1, kX, kY, 102, 100, 111, 119);
  }
  static constexpr int kX = 10, kY = 20;
};

struct HitCase {
  int mx, my, mono, stereo;
  const char* why;
};

// A view at (10, 20), 102 x 100, inclusive bounds 111 and 119: 100 columns of
// ten frames. Slice points (in frames) 0, 192, 195 and 500 stand in columns
// 1, 21, none and 51 for the mono rule; the stereo rule, which lets a marker
// trail its point by two columns, marks 195 in column 22.
TEST_F(SliceHitTest, MousePositionsToSlices) {
  const HitCase cases[] = {
      {11, 20, 1, 1, "top left of slice 1's tab"},
      {10, 20, 0, 0, "on the marker's own left edge"},
      {32, 40, 1, 1, "over the tabs of 1 and 2: the lower number"},
      {33, 40, 2, 2, "past slice 1's tab"},
      {53, 40, 0, 3, "slice 3's tab exists for the stereo rule only"},
      {40, 55, 2, 2, "last row of the tab"},
      {40, 56, 0, 0, "band between tab and box"},
      {40, 90, 0, 0, "band, last row"},
      {40, 91, -2, -2, "first row of the remove box"},
      {61, 119, -4, -4, "remove box on the bottom bound"},
      {83, 30, 0, 0, "one right of slice 4's tab"},
      {111, 20, 0, 0, "on the right bound"},
      {112, 20, -9999, -9999, "right of the view"},
      {61, 120, -9999, -9999, "below the view"},
      {50, 19, -9999, -9999, "above the view"},
      {9, 50, -9999, -9999, "left of the view"},
  };
  for (int channels : {1, 2}) {
    bank->NewVoices();
    ASSERT_NE(Load(1, 1, 1000, channels), nullptr);
    // Blocks of one frame for either sample.
    BeatSliceRatio = channels;
    Slices({0, 192, 195, 500});
    for (const HitCase& c : cases) {
      const int expected = channels == 1 ? c.mono : c.stereo;
      EXPECT_EQ(Hit(c.mx, c.my), expected) << c.why << " channels " << channels;
      if (channels == 2) {
        EXPECT_EQ(Hit(c.mx, c.my, true), expected) << c.why;
      }
    }
  }
}

TEST_F(SliceHitTest, ExtentsOfMarkersPassedAreWritten) {
  ASSERT_NE(Load(1, 1, 1000), nullptr);
  BeatSliceRatio = 1;
  Slices({0, 192, 195, 500});
  BeatSliceStart[3] = BeatSliceEnd[3] = 77;
  EXPECT_EQ(Hit(40, 60), 0);
  EXPECT_EQ(BeatSliceStart[1], 1);
  EXPECT_EQ(BeatSliceEnd[1], 25);
  EXPECT_EQ(BeatSliceStart[2], 21);
  EXPECT_EQ(BeatSliceStart[4], 51);
  EXPECT_EQ(BeatSliceEnd[4], 75);
  EXPECT_EQ(BeatSliceStart[3], 77);  // passed over: no marker, no extent
  // A hit stops the walk: later markers keep what they had.
  BeatSliceStart[4] = 5;
  EXPECT_EQ(Hit(40, 30), 2);
  EXPECT_EQ(BeatSliceStart[4], 5);
  EXPECT_EQ(BeatSliceOver, -1);  // the hit tests leave the hover alone
}

TEST_F(SliceHitTest, EditWindowIsWalkedAndPointsBeforeItAreSkipped) {
  TVoice* voice = Load(1, 1, 1000);
  ASSERT_NE(voice, nullptr);
  BeatSliceRatio = 1;
  Slices({0, 192, 195, 500});
  // Five frames a column from frame 100: slice 1 lies before the range.
  voice->EditWindowStart = 100, voice->EditWindowEnd = 600;
  EXPECT_EQ(Hit(11, 30), 0);
  EXPECT_EQ(Hit(30, 30), 2);   // column 20 holds 192
  EXPECT_EQ(Hit(52, 30), 3);   // column 21 holds 195
  EXPECT_EQ(Hit(91, 100), -4); // column 81 holds 500
  // An edit window reaching past the sample is held inside it.
  voice->EditWindowStart = -400, voice->EditWindowEnd = 5000;
  EXPECT_EQ(Hit(11, 30), 1);
}

TEST_F(SliceHitTest, NoAnswerWithoutSlicesColumnsOrPair) {
  ASSERT_NE(Load(1, 1, 1000), nullptr);
  SetMousePosition(11, 20);
  BeatSlicesCount = 1;
  EXPECT_EQ(bank->Check2DBeatSlice(1, 1, kX, kY, 102, 100, 111, 119), 0);
  Slices({0, 192});
  EXPECT_EQ(bank->Check2DBeatSlice(1, 1, kX, kY, 2, 100, 111, 119), 0);  // no column
  EXPECT_EQ(bank->Check2DBeatSlice(1, 1, kX, kY, 102, 100, 111, 119), 1);
  // Held counts and ratios never read past the tables.
  BeatSlicesCount = 400, BeatSliceRatio = 0;
  EXPECT_EQ(bank->Check2DBeatSlice(1, 1, kX, kY, 102, 100, 111, 119), 1);
  EXPECT_EQ(bank->Check2DBeatSlice(1, 2, kX, kY, 102, 100, 111, 119), -9999);
  EXPECT_EQ(bank->Check2DBeatSliceStereo(1, 2, kX, kY, 102, 100, 111, 119), -9999);
  bank->Pair(1, 1)->Sound.reset();
  EXPECT_EQ(bank->Check2DBeatSlice(1, 1, kX, kY, 102, 100, 111, 119), -9999);
  EXPECT_EQ(bank->Check2DBeatSlice(40, 1, kX, kY, 102, 100, 111, 119), -9999);
}

TEST_F(SliceHitTest, TimeFrameInsideTheSampleOnly) {
  Load(1, 1, 1000);
  Load(1, 2, 1000, 2);
  struct {
    int sv, frame, expected;
  } cases[] = {
      {1, 999, 999}, {1, 1000, -1}, {2, 1999, 1999}, {2, 2000, -1}, {3, 0, -1},  // 3: empty pair
  };
  for (const auto& c : cases) {
    bank->ActualTimeFrame = c.frame;
    EXPECT_EQ(bank->GetTimeFrame(1, c.sv), c.expected) << c.sv << " " << c.frame;
  }
}

}  // namespace
