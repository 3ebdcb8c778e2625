// The sample effects as plain functions, on small fixtures compared whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/system/runtime.h"
#include "source/sampler/samplefx.h"
#include "tests/sampler/sample_words.h"

using namespace samplefx;

namespace {

using V = std::vector<int16_t>;

}  // namespace

// Converting a double that does not fit an int is undefined in C++, so the function has to settle
// these cases first. Infinities and NaN give 0, a finite value that is too large gives the limit,
// and the rest is cut towards zero.
TEST(SampleFx, CheckedTruncTurnsNonNumbersIntoZero) {
  EXPECT_EQ(CheckedTrunc(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(CheckedTrunc(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(CheckedTrunc(-std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(CheckedTrunc(-2.9), -2);
  EXPECT_EQ(CheckedTrunc(1e300), INT32_MAX);
}

// With equal signs Merge keeps the value further from zero, and a 0 gives way to the other value.
// With opposite signs it takes half the sum rounded down: 100 and -300 give -100, 1 and -2 give
// -1. AddWrapped keeps the low 16 bits, so 32767 + 1 becomes -32768.
TEST(SampleFx, MergeAndAdd) {
  struct Case { int a, b, merge, add; };
  for (const Case c : {Case{300, 100, 300, 400}, {-100, -300, -300, -400}, {100, -300, -100, -200},
                       {0, -5, -5, -5}, {5, 0, 5, 5}, {1, -2, -1, -1}, {32767, 1, 32767, -32768},
                       {-32768, -1, -32768, 32767}}) {
    EXPECT_EQ(Merge(c.a, c.b), c.merge) << c.a << " " << c.b;
    EXPECT_EQ(AddWrapped(c.a, c.b), c.add) << c.a << " " << c.b;
  }
}

TEST(SampleFx, PastesFitOverrunAndWrap) {
  struct Case { int code, position; V q, want; };
  const V silent(8, 0);
  // Positions count samples. In the case of code 10 at 4, the values 1 to 4 fill samples 4 to 7,
  // then 5 to 12 wrap to samples 0 to 7 and overwrite them, and 13 to 20 are dropped because the
  // wrapped part does not go round twice.
  const std::vector<Case> cases = {
      {9, 2, {1, 2, 3}, {0, 0, 1, 2, 3, 0, 0, 0}},          // fits
      {9, 6, {1, 2, 3}, {0, 0, 0, 0, 0, 0, 1, 2}},          // one past the end: dropped
      {10, 6, {1, 2, 3}, {3, 0, 0, 0, 0, 0, 1, 2}},         // ... wrapped to sample 0
      {4, 4, {1, 2, 3}, {0, 0, 0, 0, 3, 2, 1, 0}},          // reversed merge
      {8, 6, {1, 2, 3}, {1, 0, 0, 0, 0, 0, 3, 2}},          // reversed wrapping merge
      {10, 8, {1, 2, 3}, {1, 2, 3, 0, 0, 0, 0, 0}},         // position T: all wrapped
      {10, 9, {1, 2, 3}, silent},                           // past T: nothing
      {9, -1, {1, 2, 3}, silent},                           // negative: nothing
      {10, 4, Ramp(20, 1), {5, 6, 7, 8, 9, 10, 11, 12}},    // the wrapped part stops at the end
      {14, 7, {5, 6}, {6, 0, 0, 0, 0, 0, 0, 5}},            // wrapping add
  };
  for (const auto& c : cases) {
    // Paste ignores these codes. Codes 1 and 3 insert and so need a longer sound, which cannot be
    // done inside the given vector.
    for (int code : {1, 3, 5, 7}) {
      V p = silent;
      Paste(p, c.q, c.position, code);
      EXPECT_EQ(p, silent) << code;
    }
    V p = silent;
    Paste(p, c.q, c.position, c.code);
    EXPECT_EQ(p, c.want) << "code " << c.code << " at " << c.position;
  }
  V m = {300, -100, 100, 0, 5};
  Paste(m, V{100, -300, -300, -5, 0}, 0, 2);
  EXPECT_EQ(m, (V{300, -300, -100, -5, 5}));
  V a = {32767, -32768, 100};
  Paste(a, V{1, -1, -300}, 0, 13);
  EXPECT_EQ(a, (V{-32768, 32767, -200}));
}

TEST(SampleFx, OneChannelPastes) {
  // Stereo destination L0 R0 L1 R1 L2 R2 (10.. values) and pasted frames a b, c d.
  const V dst = {10, 11, 20, 21, 30, 31};
  V left = dst, right = dst;
  // Of each pasted pair the second value is used, 2 and then 4. Code 12 writes them to the left
  // samples 2 and 4, code 11 to the right samples 3 and 5, and the other channel stays.
  Paste(left, V{1, 2, 3, 4}, 2, 12);
  Paste(right, V{1, 2, 3, 4}, 2, 11);
  EXPECT_EQ(left, (V{10, 11, 2, 21, 4, 31}));
  EXPECT_EQ(right, (V{10, 11, 20, 2, 30, 4}));
  V odd = {0, 0, 0};  // code 11 at the last sample of an odd mono sample
  Paste(odd, V{7}, 2, 11);
  // The write would go to sample 3, one past the end, so nothing changes.
  EXPECT_EQ(odd, (V{0, 0, 0}));
}

TEST(SampleFx, RotationsReadFromTheSource) {
  V mono = {0, 0, 0, 0, 0};
  // The end, 4, is the last index written and also the length of the rotation. Sample i reads
  // source (i + 1) % 4, so the fifth sample reads 20 again.
  Rotate(mono, V{10, 20, 30, 40}, 4, 1, -5);
  EXPECT_EQ(mono, (V{20, 30, 40, 10, 20}));
  const V src = {1, 101, 2, 102, 3, 103, 4, 104};  // L0 R0 .. L3 R3
  struct Case { int code; V want; };
  // Codes -6 and -7 write one channel and leave the other at 0. With code -7 the end of 7 leaves
  // the right values 101 to 103 in the rotation, so 104 does not appear and 102 comes round again.
  for (const auto& c : {Case{-6, {2, 0, 3, 0, 4, 0, 1, 0}}, Case{-7, {0, 102, 0, 103, 0, 101, 0, 102}},
                        Case{-5, {2, 102, 3, 103, 4, 1, 101, 2}}}) {
    V p(8, 0);
    Rotate(p, src, 7, 2, c.code);
    EXPECT_EQ(p, c.want) << c.code;
    V wrapped(8, 0);  // the amount is taken modulo the rotation's length
    Rotate(wrapped, src, 7, 2 + 7 * 3, c.code);
    EXPECT_EQ(wrapped, c.want) << c.code;
  }
  // -7 with an even end never writes past the sound nor reads past the source.
  V even = {0, 0, 0, 0, 0};
  Rotate(even, V{1, 2, 3}, 4, 1, -7);
  EXPECT_EQ(even, (V{0, 2, 0, 2, 0}));
  // An empty source leaves the destination as it was, where a remainder by its length would divide
  // by zero.
  Rotate(even, V{}, 4, 1, -5);
  EXPECT_EQ(even, (V{0, 2, 0, 2, 0}));
}

// z is the last index that takes part and a the distance. Codes -4 and -3 move towards the end, -2
// and -1 towards the start; -3 and -1 also silence the part left behind. By 2 that is three
// samples, as -3 clears 0 to 2. In the stereo cases z is 4, so the final 31 stays.
TEST(SampleFx, Shifts) {
  struct Case { int code, z, a; V in, want; };
  const V m = {1, 2, 3, 4, 5};
  const V st = {10, 11, 20, 21, 30, 31};
  const std::vector<Case> cases = {
      {-4, 4, 2, m, {1, 2, 1, 2, 3}}, {-3, 4, 2, m, {0, 0, 0, 2, 3}},
      {-2, 4, 2, m, {3, 4, 5, 4, 5}}, {-1, 4, 2, m, {3, 4, 0, 0, 0}},
      {-4, 4, 0, m, m},               {-3, 4, 0, m, {0, 2, 3, 4, 5}},
      {-2, 4, 0, m, {5, 2, 3, 4, 5}}, {-1, 4, 0, m, {0, 0, 0, 0, 0}},
      {-4, 4, 2, st, {10, 11, 10, 11, 20, 31}}, {-3, 4, 2, st, {0, 0, 0, 11, 20, 31}},
      {-2, 4, 2, st, {20, 21, 30, 21, 30, 31}}, {-1, 4, 2, st, {20, 21, 0, 0, 0, 31}},
  };
  for (const auto& c : cases) {
    V p = c.in;
    EXPECT_TRUE(Shift(p, c.z, c.a, c.code));
    EXPECT_EQ(p, c.want) << c.code << " by " << c.a;
  }
  // A distance below 0 or past z is refused: Shift returns false and the samples stay as they
  // were.
  for (int a : {-1, 5, INT32_MAX, INT32_MIN}) {
    V p = m;
    EXPECT_FALSE(Shift(p, 4, a, -4));
    EXPECT_EQ(p, m);
  }
}

// s and e are the sample indices at which the first and last frame begin. Code 148 copies right
// over left, 149 left over right, and 147 exchanges them.
TEST(SampleFx, ChannelCopies) {
  const V in = {10, 11, 20, 21, 30, 31, 40, 41};  // frames 1 and 2 (s 2, e 4)
  struct Case { int code; V want; };
  for (const auto& c : {Case{148, {10, 11, 21, 21, 31, 31, 40, 41}}, Case{149, {10, 11, 20, 20, 30, 30, 40, 41}},
                        Case{147, {10, 11, 21, 20, 31, 30, 40, 41}}}) {
    V p = in;
    ChannelCopy(p, 2, 4, c.code);
    EXPECT_EQ(p, c.want) << c.code;
  }
  V mono = {1, 2, 3};  // the last mono sample has no partner
  ChannelCopy(mono, 0, 2, 147);
  EXPECT_EQ(mono, (V{2, 1, 3}));
}

TEST(SampleFx, SpeedUp) {
  // On a ramp each value equals its index, so the output shows which source sample was read.
  V p = Ramp(1001);
  SpeedUp(p, 0, 1000, kStep1005);
  for (int i = 0; i < 200; i++) ASSERT_EQ(p[size_t(i)], i);
  // Output i reads source i times the step, cut to a whole number: 200 * 1.005 is 201, so source
  // 200 is skipped. The 996 outputs and the 4 skipped sources use up 0 to 999, and the rest of the
  // range is silenced.
  EXPECT_EQ(p[200], 201);
  EXPECT_EQ(p[995], 999);
  for (int i = 996; i <= 1000; i++) EXPECT_EQ(p[size_t(i)], 0);
  // Exactly the sources 200, 401, 602 and 803 are skipped.
  V kept(p.begin(), p.begin() + 996), want;
  for (int i = 0; i <= 999; i++)
    if (i != 200 && i != 401 && i != 602 && i != 803) want.push_back(int16_t(i));
  EXPECT_EQ(kept, want);

  V q = Ramp(101);
  SpeedUp(q, 0, 100, kStep105);
  V want105;
  // The gaps between skipped sources are 21, 21 and 20, so this list pins the rounding of the step
  // as well as its size. The loop stops at 96 outputs and the resize adds the five zeros that
  // follow.
  for (int i = 0; want105.size() < 96; i++)
    if (i != 21 && i != 42 && i != 63 && i != 83) want105.push_back(int16_t(i));
  want105.resize(101, 0);
  EXPECT_EQ(q, want105);

  V short201 = Ramp(201), expect201 = Ramp(201);
  SpeedUp(short201, 0, 200, kStep1005);
  expect201[200] = 0;
  EXPECT_EQ(short201, expect201);

  V tail = Ramp(4);  // reads never pass the end of the sound
  // Output 1 reads source 2, from 2.5. Output 2 would read source 5, past the end, and becomes 0.
  SpeedUp(tail, 0, 3, 2.5f);
  EXPECT_EQ(tail, (V{0, 2, 0, 0}));
}

TEST(SampleFx, OctavesAndSlowDown) {
  V up = Ramp(10), down = Ramp(10), down11 = Ramp(11);
  OctaveUp(up, 0, 9);
  OctaveDown(down, 0, 9);
  OctaveDown(down11, 0, 10);
  EXPECT_EQ(up, (V{0, 2, 4, 6, 8, 0, 0, 0, 0, 0}));
  EXPECT_EQ(down, (V{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
  // The pairs line up with the end of the range, so with 11 samples it is the 0 at the start that
  // appears once.
  EXPECT_EQ(down11, (V{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));

  V s = Ramp(1001);
  SlowDown(s, 0, 1000, kStep1005);
  for (int i = 0; i <= 194; i++) ASSERT_EQ(s[size_t(i)], 194) << i;
  EXPECT_EQ((V{s[195], s[196], s[197], s[999], s[1000]}), (V{195, 195, 196, 995, 995}));

  V r = Ramp(1600);
  // The same stretch as above moved by 500, which makes 194 into 694. Samples 499 and 1501 just
  // outside the range show that it keeps to its bounds.
  SlowDown(r, 500, 1500, kStep1005);
  for (int i = 500; i <= 694; i++) ASSERT_EQ(r[size_t(i)], 694) << i;
  EXPECT_EQ(r[499], 499);
  EXPECT_EQ(r[1501], 1501);

  V f = Ramp(101);
  SlowDown(f, 0, 100, kStep105);
  for (int i = 0; i <= 14; i++) ASSERT_EQ(f[size_t(i)], 14) << i;
  EXPECT_EQ(f[15], 15);
  EXPECT_EQ((V{f[99], f[100]}), (V{95, 95}));
}

TEST(SampleFx, SignAndBitRulesOverAllInputs) {
  using Rule = int (*)(int);
  struct Case { int code; Rule rule; };
  // Each one-line rule works on ints and keeps the low 16 bits at the end.
  const Case cases[] = {
      {64, [](int v) { return -v; }},
      {65, [](int v) { return v ^ 0x8000; }},
      {66, [](int v) { return v < 0 ? -32768 - v : v; }},
      {67, [](int v) { return v > 0 ? 32768 - v : -32768 - v; }},
      {68, [](int v) { return v < 0 ? v + 0x535F : v; }},
      {106, [](int v) { return v & 0xFE00; }},
      {107, [](int v) { return v & 0xFA00; }},
      {108, [](int v) { return v & 0xF700; }},
      {109, [](int v) { return v & 0xEE00; }},
      {110, [](int v) { return v < 0 ? -((1 - v) / 2) : v / 2; }},
  };
  V all(65536);
  // Holds each 16-bit value once, from -32768 up, so index i stands for the input i - 32768.
  for (int i = 0; i < 65536; i++) all[size_t(i)] = int16_t(i - 32768);
  for (const auto& c : cases) {
    V p = all;
    ApplyBitRule(p, 0, 65535, c.code);
    // Counts mismatches instead of checking each sample, so a wrong rule gives one message and not
    // thousands.
    int wrong = 0;
    for (int i = 0; i < 65536; i++) wrong += p[size_t(i)] != int16_t(uint16_t(c.rule(i - 32768) & 0xFFFF));
    EXPECT_EQ(wrong, 0) << c.code;
  }
  struct Listed { int code; V in, want; };
  const V five = {-32768, -1, 0, 1, 32767};
  // Written out as numbers, these do not depend on the lambdas above. Code 64 leaves -32768 alone
  // because 32768 keeps the same low 16 bits. Code 68 adds 21343 to negative values, so -32768
  // becomes -11425. Code 110 halves and rounds down, so -3 gives -2 and 3 gives 1.
  for (const auto& c : {Listed{64, five, {-32768, 1, 0, -1, -32767}}, Listed{65, five, {0, 32767, -32768, -32767, -1}},
                        Listed{66, five, {0, -32767, 0, 1, 32767}}, Listed{67, five, {0, -32767, -32768, 32767, 1}},
                        Listed{68, five, {-11425, 21342, 0, 1, 32767}},
                        Listed{110, {-32768, -3, -1, 0, 3, 32767}, {-16384, -2, -1, 0, 1, 16383}},
                        Listed{106, {511, 512, -1, -513}, {0, 512, -512, -1024}}}) {
    V p = c.in;
    ApplyBitRule(p, 0, int(p.size()) - 1, c.code);
    EXPECT_EQ(p, c.want) << c.code;
  }
}

namespace {

// Block 0 pairs with 127; block 1 first draws the taken 127, then 2; every
// later odd block pairs with the next one: 64 pairs, one redraw.
void ScriptScramble(ScriptedRandom& draws) {
  // The arguments are the expected bounds and the value to return. A block draws from the blocks
  // after it, and the second draw for block 1 has the same bounds because 127 was taken.
  draws.ExpectRand(1, 127, 127).ExpectRand(2, 127, 127).ExpectRand(2, 127, 2);
  // The even blocks were already taken as partners and draw nothing, so these are 62 draws and the
  // script has 65 in all.
  for (int i = 3; i < 127; i += 2) draws.ExpectRand(i + 1, 127, i + 1);
}

int PartnerOf(int block) {
  if (block == 0) return 127;
  if (block == 127) return 0;
  return block % 2 ? block + 1 : block - 1;
}

}  // namespace

TEST(SampleFx, ScrambleExchangesSixtyFourPairs) {
  ScriptedRandom draws;
  ScriptScramble(draws);
  // Declared after the script, so it is destroyed first, while the script still exists.
  ScopedRandomSource guard(draws);
  // The block length is (e - s) / 128, here 261 / 128 = 2.
  const int s = 3, b = 2, e = s + 128 * b + 5;  // the tail s + 256 .. e stays
  V p = Ramp(e + 3);
  Scramble(p, s, e);
  EXPECT_TRUE(draws.Exhausted());
  EXPECT_EQ(draws.problems, "");
  V want = Ramp(e + 3);
  // Builds the result from the pairing alone: block 0, samples 3 and 4, must hold what block 127
  // had, the values 257 and 258.
  for (int n = 0; n < 128; n++)
    for (int k = 0; k < b; k++) want[size_t(s + n * b + k)] = int16_t(s + PartnerOf(n) * b + k);
  EXPECT_EQ(p, want);
}

TEST(SampleFx, ScrambleBelowOneBlockDrawsAndKeeps) {
  ScriptedRandom draws;
  ScriptScramble(draws);
  ScopedRandomSource guard(draws);
  V p = Ramp(128), want = p;
  // e - s is 127, which makes the block length 0. The partners are still drawn, so the random
  // sequence moves on by the same 65 draws, but no sample moves.
  Scramble(p, 0, 127);
  EXPECT_TRUE(draws.Exhausted());
  EXPECT_EQ(p, want);
}

TEST(SampleFx, RandomWalkNoise) {
  ScriptedRandom draws;
  const int picks[] = {5, -1, -32768, 32767, 0, -7, -7, -7};
  for (int n : picks) draws.ExpectRand(-32768, 32767, n);
  ScopedRandomSource guard(draws);
  V p(10, 1234);
  // The first sample of the range becomes 0 without a draw, so eight picks serve samples 2 to 9.
  // Just the sign of a pick counts, with 0 as positive: the walk goes half way to 32767 or to
  // -32767, cut towards zero. From 0 the pick 5 gives 16383, then -1 gives (16383 - 32767) / 2 =
  // -8192.
  RandomWalkNoise(p, 1, 9);
  EXPECT_EQ(draws.problems, "");
  EXPECT_EQ(p, (V{1234, 0, 16383, -8192, -20479, 6144, 19455, -6656, -19711, -26239}));
}

TEST(SampleFx, RandomWalkStaysInRange) {
  SeedRnd(99);
  V p(5000, 0);
  RandomWalkNoise(p, 0, 4999);
  EXPECT_EQ(p[0], 0);
  // The first step goes from 0 half way to either limit, so its size is known whatever the draw.
  EXPECT_EQ(std::abs(int(p[1])), 16383);
  for (int16_t v : p) ASSERT_GE(v, -32767);
}

TEST(SampleFx, WhiteNoiseValues) {
  struct Case { int n, value; };
  for (const Case c : {Case{0, 0}, {1, 0}, {2, 1}, {-1, -2}, {16383, 16382}, {32767, -32768}, {-32767, 32767},
                       {-32768, 32766}})
    EXPECT_EQ(WhiteNoiseValue(c.n), c.value) << c.n;
  ScriptedRandom draws;
  draws.ExpectRand(-32768, 32767, 2).ExpectRand(-32768, 32767, -1);
  ScopedRandomSource guard(draws);
  V p = {9, 9, 9, 9};
  // Both ends of the range are written with one draw each, and the 9s around it stay.
  WhiteNoise(p, 1, 2);
  EXPECT_EQ(p, (V{9, 1, -2, 9}));
}

TEST(SampleFx, ClickRemoval) {
  struct Case { int s, e, channels; V in, want; };
  // The repair draws a straight line between the first and last flagged samples, which keep their
  // values. In the first case it runs from 5000 at sample 5 to 70 at sample 7, so the middle
  // becomes 2535. In the third it climbs from 3000 to 3300 in steps of 100.
  const std::vector<Case> cases = {
      {0, 8, 1, {0, 10, 20, 30, 40, 5000, 5010, 70, 80}, {0, 10, 20, 30, 40, 5000, 2535, 70, 80}},
      {0, 6, 1, {40, 5000, 60, 70, 80, 90, 100}, {40, 5000, 60, 70, 80, 90, 100}},
      {0, 6, 1, {0, 0, 0, 3000, 3500, 3100, 3300}, {0, 0, 0, 3000, 3100, 3200, 3300}},
      {0, 5, 1, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    V p = c.in;
    RemoveClick(p, c.s, c.e, c.channels);
    EXPECT_EQ(p, c.want);
  }
  // Stereo: the first flag in frame 3, the last in frame 8; each channel
  // gets its own line across frames 3..8.
  V st(20, 0);
  for (int f = 0; f < 10; f++) {
    st[size_t(2 * f)] = int16_t(100 * f);
    st[size_t(2 * f + 1)] = int16_t(-50 * f);
  }
  st[7] = 3000;   // right of frame 3
  st[16] = 9000;  // left of frame 8
  V want = st;
  // Frames 3 and 8 are five steps apart. Left goes from 300 to 9000, right from 3000 to -400,
  // since each line joins its own channel's values even where the flag was in the other.
  const float lstep = float(9000 - 300) / 5.0f, rstep = float(-400 - 3000) / 5.0f;
  float l = 300, r = 3000;
  for (int k = 0; k <= 5; k++, l += lstep, r += rstep) {
    want[size_t(6 + 2 * k)] = int16_t(l);
    want[size_t(7 + 2 * k)] = int16_t(r);
  }
  RemoveClick(st, 0, 19, 2);
  EXPECT_EQ(st, want);
}

TEST(SampleFx, SmoothAndReverse) {
  struct Case { V in, want; };
  // Inner samples take a quarter of each neighbour and half of themselves, which turns 1000 into
  // 250, 500, 250. The neighbours must be the old values: reading the already smoothed 500 would
  // make the last one 125.
  for (const auto& c : {Case{{0, 0, 0, 1000, 0, 0, 0}, {0, 0, 250, 500, 250, 0, 0}},
                        Case{{-3, 0, 0, -1000, 0, 0, 3}, {-2, 0, -250, -500, -250, 0, 1}}}) {
    V p = c.in;
    Smooth(p, 0, int(p.size()) - 1, 1);
    EXPECT_EQ(p, c.want);
  }
  V st = {0, 0, 0, 0, 0, 0, 1000, 400, 0, 0, 0, 0, 0, 0};  // 7 frames
  // Neighbours are those of the same channel, so 1000 and 400 spread separately over frames 2 to
  // 4.
  Smooth(st, 0, 12, 2);  // the right channel runs to frame 5
  EXPECT_EQ(st, (V{0, 0, 0, 0, 250, 100, 500, 200, 250, 100, 0, 0, 0, 0}));

  V m = Ramp(10);
  // The last sample of the range stays in place, and in stereo the last frame, 5 and 15, does.
  Reverse(m, 0, 9, 1);
  EXPECT_EQ(m, (V{8, 7, 6, 5, 4, 3, 2, 1, 0, 9}));
  V sr = {0, 10, 1, 11, 2, 12, 3, 13, 4, 14, 5, 15};
  Reverse(sr, 0, 11, 2);
  EXPECT_EQ(sr, (V{4, 14, 3, 13, 2, 12, 1, 11, 0, 10, 5, 15}));
  V one = {7};
  Smooth(one, 0, 0, 1);
  Reverse(one, 0, 0, 1);
  EXPECT_EQ(one, V{7});
}

TEST(SampleFx, NormaliseAndGains) {
  struct Case { V in, want; };
  // The peak is scaled to 32767 and the results cut towards zero: with a peak of 200, 50 becomes
  // 8191. A range that peaks at -32768 and a silent one, which has no peak to divide by, are left
  // as they are.
  for (const auto& c : {Case{{100, -200, 50}, {16383, -32767, 8191}}, Case{{16384, -16384, 1}, {32767, -32767, 1}},
                        Case{{-32768, 5}, {-32768, 5}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
    V p = c.in;
    Normalise(p, 0, int(p.size()) - 1);
    EXPECT_EQ(p, c.want);
  }
  V up = {1000, 30000, -32768}, down = {1000, 100, 10};
  Gain(up, 0, 2, 1.1f);
  Gain(down, 0, 2, 0.9f);
  // Gain clamps to 32767 and -32767, so -32768 does not come back. In the line below, 0.9f is
  // slightly less than 0.9, and 1000 is cut to 899.
  EXPECT_EQ(up, (V{1100, 32767, -32767}));
  EXPECT_EQ(down, (V{899, 89, 8}));
}

TEST(SampleFx, FadesRampsSwellAndDip) {
  struct Case { int code; V in, want; };
  const V tens(11, 10000), thousands9(9, 1000), thousands8(8, 1000);
  // Code 48 falls from a gain of 1.5 to 1 and wraps instead of clamping: 30000 * 1.5 = 45000 is
  // stored as -20536. Code 52 swells to 1.25 in the middle and returns, 53 dips to 0.75. V(5,
  // 30000) with round brackets means five samples of 30000.
  const std::vector<Case> cases = {
      {42, tens, {10000, 8999, 7999, 6999, 5999, 4999, 3999, 2999, 1999, 999, 0}},
      {41, tens, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}},
      {48, V(5, 30000), {-20536, -24286, -28036, -31786, 30000}},
      {52, thousands9, {1000, 1062, 1125, 1187, 1250, 1187, 1125, 1062, 1000}},
      {53, thousands9, {1000, 937, 875, 812, 750, 812, 875, 937, 1000}},
      {52, thousands8, {1000, 1071, 1142, 1250, 1178, 1107, 1035, 964}},
      {53, V(2, 30000), {22500, -28036}},
  };
  for (const auto& c : cases) {
    V p = c.in;
    // With a vector as its first argument Ramp is the effect from samplefx, not the helper that
    // builds test samples.
    if (c.code >= 52) Swell(p, 0, int(p.size()) - 1, c.code);
    else Ramp(p, 0, int(p.size()) - 1, c.code);
    EXPECT_EQ(p, c.want) << c.code;
  }
  // A one-sample range: an infinite step, a factor that is no number, a 0.
  for (int code : {41, 42, 48, 49, 50, 51, 52, 53, 44}) {
    // The neighbours of 5 show that nothing outside the one-sample range is written.
    V p = {5, 1234, 5};
    if (code >= 52) Swell(p, 1, 1, code);
    else if (code == 44) Silence(p, 1, 1);
    else Ramp(p, 1, 1, code);
    EXPECT_EQ(p, (V{5, 0, 5})) << code;
  }
}
