/*
 * Checks the beat-slice detector and the editing of its table against hand-made envelopes and
 * click tracks. The envelope holds one value per block of samples; detection looks for jumps in it
 * and writes their block numbers into a table whose entry 0 is 0 and whose closing 0 stands at
 * index BeatSlicesCount. Envelope and table are globals, so the fixture resets them around each
 * test, while the steps inside a test build on one another.
 */
#include "source/sampler/beatslice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BeatSliceTest : public testing::Test {
 protected:
  void SetUp() override { BeatSliceResetGlobals(); }
  void TearDown() override { BeatSliceResetGlobals(); }
  // BeatSliceCount is the index of the last block, not the number of blocks. The array is grown
  // first because the copy writes without a bounds check.
  static void SetEnvelope(const std::vector<int>& v) {
    BeatSliceArrayCheck(static_cast<int>(v.size()));
    std::copy(v.begin(), v.end(), BeatSlice.begin());
    BeatSliceCount = static_cast<int>(v.size()) - 1;
  }
  static std::vector<int> Envelope(int n) { return {BeatSlice.begin(), BeatSlice.begin() + n}; }
  static std::vector<int> Table() { return {BeatSlices, BeatSlices + BeatSlicesCount + 1}; }
};

// The count is 2 even when no point is found, for entry 0 and the sample start in entry 1; one
// point makes it 3.
TEST_F(BeatSliceTest, ComputeJumpIsStrictlyAbove) {
  for (auto [change, points] : {std::pair{2048, 0}, std::pair{2049, 1}}) {
    BeatSliceClear();
    std::vector<int> v(300, 0);
    for (int b = 200; b < 300; b++) v[b] = change;
    SetEnvelope(v);
    BeatSliceCompute(2048, 128);
    EXPECT_EQ(BeatSlicesCount, points + 2) << change;
    if (points) EXPECT_EQ(Table(), (std::vector<int>{0, 0, 200, 0}));
    else EXPECT_EQ(Table(), (std::vector<int>{0, 0, 0}));
  }
}

// Block 200 lies 200 after the start but only 100 after the refused candidate at 100, so it is
// refused too. Block 428 lies exactly 128 after 300, which is enough.
TEST_F(BeatSliceTest, ComputeMeasuresTheGapFromEveryCandidate) {
  // Build a staircase so that each listed block is the only candidate.
  std::vector<int> stairs(600, 0);
  int level = 0;
  for (int b = 0; b < 600; b++) {
    if (b == 100 || b == 200 || b == 300 || b == 428) level += 3000;
    stairs[b] = level;
  }
  SetEnvelope(stairs);
  BeatSliceCompute(2048, 128);
  EXPECT_EQ(Table(), (std::vector<int>{0, 0, 428, 0}));
}

TEST_F(BeatSliceTest, DetectionOnAFewPointsAndNone) {
  std::vector<int> stairs(1000, 0);
  int level = 0;
  for (int b = 0; b < 1000; b++) {
    if (b == 150 || b == 400 || b == 900) level += 3000;
    stairs[b] = level;
  }
  SetEnvelope(stairs);
  BeatSliceCompute(2048, 128);
  EXPECT_EQ(BeatSlicesCount, 5);
  EXPECT_EQ(Table(), (std::vector<int>{0, 0, 150, 400, 900, 0}));

  BeatSliceClear();
  SetEnvelope(std::vector<int>(50, 7));
  BeatSliceCompute(2048, 128);
  EXPECT_EQ(Table(), (std::vector<int>{0, 0, 0}));
}

// The level flips every 130 blocks, 300 times in all, and falls count as changes just like rises.
// Entry 1 is the sample start, so 252 points fill entries 2 to 253, the last at 129 + 251 * 130 =
// 32759, and entry 254 is left for the closing 0.
TEST_F(BeatSliceTest, DetectionKeepsTheFirst252Points) {
  std::vector<int> v(300 * 130, 0);
  int level = 0;
  for (size_t b = 0; b < v.size(); b++) {
    if (b % 130 == 129) level = level ? 0 : 5000;
    v[b] = level;
  }
  SetEnvelope(v);
  BeatSliceCompute(2048, 128);
  EXPECT_EQ(BeatSlicesCount, kBeatSliceCountLimit);
  EXPECT_EQ(BeatSlices[2], 129);
  EXPECT_EQ(BeatSlices[253], 129 + 251 * 130);
  EXPECT_EQ(BeatSlices[254], 0);
}

TEST_F(BeatSliceTest, SmoothingMiniEnvelopes) {
  // The window spans the block and the two after it, and the sum is divided by the width: 270 / 2
  // = 135. The last two blocks have no full window ahead and keep their values.
  SetEnvelope({90, 90, 90});
  BeatSliceCollect2(2);
  EXPECT_EQ(Envelope(3), (std::vector<int>{135, 90, 90}));

  // A window whose minimum is below an eighth of its mean keeps the minimum.
  SetEnvelope({1, 1000, 1000, 5});
  BeatSliceCollect2(2);
  EXPECT_EQ(Envelope(4), (std::vector<int>{1, 5, 1000, 5}));

  // Works in place, so each falling value is averaged with its already smoothed predecessor. A
  // rise is kept as it is.
  SetEnvelope({1000, 0, 0, 0});
  BeatSliceAverageFalling();
  EXPECT_EQ(Envelope(4), (std::vector<int>{1000, 500, 250, 125}));
  SetEnvelope({0, 1000});
  BeatSliceAverageFalling();
  EXPECT_EQ(Envelope(2), (std::vector<int>{0, 1000}));

  SetEnvelope({0, 100, 100});
  BeatSliceAverage();
  EXPECT_EQ(Envelope(3), (std::vector<int>{0, 50, 75}));
  // Each block becomes its absolute difference to the next, |10 - 40| = 30 and |40 - 5| = 35; the
  // last has no successor and stays.
  SetEnvelope({10, 40, 5});
  BeatSliceCollect();
  EXPECT_EQ(Envelope(3), (std::vector<int>{30, 35, 5}));

  // A width below 1 is refused.
  SetEnvelope({3, 4});
  BeatSliceCollect2(0);
  BeatSliceCollect2(-5);
  EXPECT_EQ(Envelope(2), (std::vector<int>{3, 4}));
}

TEST_F(BeatSliceTest, ArrayCheckGrowsInStepsOf1000) {
  for (auto [block, max] : {std::pair{1000, 1001}, std::pair{1001, 2001}, std::pair{5000, 5001}}) {
    BeatSliceResetGlobals();
    BeatSlice[1000] = 77;
    BeatSliceArrayCheck(block);
    EXPECT_EQ(BeatSliceMax, max) << block;
    EXPECT_EQ(static_cast<int>(BeatSlice.size()), max);
    EXPECT_EQ(BeatSlice[1000], 77);
    if (max > 1001) { EXPECT_EQ(BeatSlice[max - 1], 0); }
  }
  // Growing block by block copies the envelope a logarithmic number of times.
  BeatSliceResetGlobals();
  int moves = 0;
  const int* data = BeatSlice.data();
  for (int b = 0; b < 1000000; b += 1000) {
    BeatSliceArrayCheck(b);
    if (BeatSlice.data() != data) moves++, data = BeatSlice.data();
  }
  // For this thousandfold growth a vector that doubles needs 10 moves, one that grows by half
  // needs 18.
  EXPECT_LT(moves, 20);
}

TEST_F(BeatSliceTest, AddAndRemove) {
  BeatSliceAdd(1200);
  EXPECT_EQ(Table(), (std::vector<int>{0, 100, 0}));
  BeatSliceAdd(2400);  // beyond the last point: before the closing 0
  BeatSliceAdd(600);
  EXPECT_EQ(Table(), (std::vector<int>{0, 50, 100, 200, 0}));
  BeatSliceStart[2] = 11, BeatSliceEnd[2] = 35;
  // 1211 / 12 is block 100 again. The new point goes in at entry 3, so entry 2 keeps its extent.
  BeatSliceAdd(1200 + 11);  // same block: after the equal point
  EXPECT_EQ(Table(), (std::vector<int>{0, 50, 100, 100, 200, 0}));
  EXPECT_EQ(BeatSliceStart[2], 11);

  BeatSliceRatio = 0;  // held at 1
  BeatSliceAdd(7);
  EXPECT_EQ(BeatSlices[1], 7);
  BeatSliceRatio = 12;
  BeatSliceRemove(1);
  EXPECT_EQ(Table(), (std::vector<int>{0, 50, 100, 100, 200, 0}));

  // Refused: negative, entry 0, the closing entry and beyond.
  for (int bad : {-1, 0, 5, 6, 300}) {
    BeatSliceRemove(bad);
    EXPECT_EQ(Table(), (std::vector<int>{0, 50, 100, 100, 200, 0})) << bad;
  }
  // Four points are left, so the last six calls meet only the closing entry and must not take the
  // count below 1.
  for (int i = 0; i < 10; i++) BeatSliceRemove(1);
  EXPECT_EQ(BeatSlicesCount, 1);
  EXPECT_EQ(Table(), (std::vector<int>{0, 0}));
  EXPECT_GE(BeatSlicesCount, 0);
}

TEST_F(BeatSliceTest, AddStopsAtTheCapacity) {
  for (int i = 1; i <= 300; i++) BeatSliceAdd(i * 12);
  EXPECT_EQ(BeatSlicesCount, kBeatSliceCountLimit);
  EXPECT_EQ(BeatSlices[253], 253);
  EXPECT_EQ(BeatSlices[254], 0);
  EXPECT_EQ(BeatSlices[255], 0);
}

TEST_F(BeatSliceTest, SelectionEditsNeedTheMode) {
  BeatSliceAdd(120), BeatSliceAdd(240);
  BeatSliceEditSelect();
  BeatSliceEditInvert();
  EXPECT_EQ(std::vector<int>(BeatSliceEnable, BeatSliceEnable + 4), (std::vector<int>{0, 0, 0, 0}));
  BeatSliceEditEnable = 1;
  BeatSliceEnable[1] = 1;
  BeatSliceEditInvert();
  // The flags in use run from 0 to BeatSlicesCount inclusive, here 0 to 3; flag 4 lies behind them
  // and stays 0.
  EXPECT_EQ(std::vector<int>(BeatSliceEnable, BeatSliceEnable + 5), (std::vector<int>{1, 0, 1, 1, 0}));
  BeatSliceEditClear();
  EXPECT_EQ(std::vector<int>(BeatSliceEnable, BeatSliceEnable + 4), (std::vector<int>{0, 0, 0, 0}));
  BeatSliceEditSelect();
  EXPECT_EQ(std::vector<int>(BeatSliceEnable, BeatSliceEnable + 5), (std::vector<int>{1, 1, 1, 1, 0}));
}

// A click track: silence with short full-scale bursts at the given blocks.
std::vector<int16_t> ClickTrack(int blocks, const std::vector<int>& onsets) {
  const int ratio = 12;
  std::vector<int16_t> s(static_cast<size_t>(blocks) * ratio, 0);
  for (int b : onsets)
    for (int i = b * ratio; i < (b + 40) * ratio && i < static_cast<int>(s.size()); i++) s[i] = (i % 2) ? 20000 : -20000;
  return s;
}

TEST_F(BeatSliceTest, ClickTrackIsFoundAtItsBlocks) {
  const std::vector<int> onsets{300, 500, 700, 1300, 1800};
  for (int stereo : {0, 1}) {
    const std::vector<int16_t> s = ClickTrack(2400, onsets);
    // Blocks count words, not frames: 28800 words make 2400 blocks in mono and stereo alike, so
    // the same onsets and the last index 2399 hold for both.
    const int frames = static_cast<int>(s.size()) / (stereo + 1);
    FindBeatSlices(s.data(), frames, stereo, BeatSliceRatio);
    std::vector<int> found(BeatSlices + 2, BeatSlices + BeatSlicesCount);
    // The forward window moves a rise up to one window early.
    ASSERT_EQ(found.size(), onsets.size()) << stereo;
    for (size_t i = 0; i < onsets.size(); i++) {
      EXPECT_LE(found[i], onsets[i]) << stereo;
      EXPECT_GE(found[i], onsets[i] - 12) << stereo;
    }
    EXPECT_EQ(BeatSlices[1], 0);
    EXPECT_EQ(BeatSlices[BeatSlicesCount], 0);
    EXPECT_EQ(BeatSliceCount, 2399);
  }
}

TEST_F(BeatSliceTest, DetectionGuards) {
  int16_t few[5] = {9000, 9000, 9000, 9000, 9000};
  FindBeatSlices(few, 5, 0, 12);  // shorter than a block
  EXPECT_EQ(BeatSliceCount, -1);
  EXPECT_EQ(Table(), (std::vector<int>{0, 0, 0}));
  BeatSliceAdd(120);
  FindBeatSlices(few, 5, 0, 0);  // refused: the table stays
  FindBeatSlices(few, 5, 0, -3);
  EXPECT_EQ(BeatSlicesCount, 3);
  // No frames with a valid ratio is accepted: the table is rebuilt and the added point is gone.
  FindBeatSlices(nullptr, 0, 1, 12);
  EXPECT_EQ(BeatSlicesCount, 2);
}

}  // namespace
