// Seed texts, the repeatable table and its cursor.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/system/runtime.h"
#include "source/render/mrand.h"

namespace {

// The seeds fit a product that starts at 1 and takes in each character code times 0.06, cut to a
// whole number: "a" gives 5.82 and so 5, "tree" gives 1748.28 and so 1748.
TEST(GetSeed, HashesTextsAsSingleFloatProducts) {
  struct Case {
    std::string text;
    int seed;
  } cases[] = {
      {"tree", 1748},
      {"", 1},
      {"a", 5},
      // Rounding after each of the two multiplications would give 2293949.
      {"deferred", 2293950},
      {std::string(12, 'e'), INT_MIN},  // passes 2^31 at the twelfth character
      {std::string("ab\0c", 4), 0},     // a code of 0 zeroes the product
  };
  for (const Case& c : cases) EXPECT_EQ(GetSeed(c.text), c.seed) << '"' << c.text << '"';
  // Eleven characters give about 405 million, still within an int.
  EXPECT_GT(GetSeed(std::string(11, 'e')), 0);
}

TEST(GetSeed, RandomNamesTheCurrentSeedInCapitalsOnly) {
  SeedRnd(4321);
  EXPECT_EQ(GetSeed("RANDOM"), 4321);
  // In small letters the word is hashed like any other text.
  EXPECT_NE(GetSeed("random"), 4321);
}

TEST(SetSeed, PrintsTheSeedLineAndSeeds) {
  SeedRnd(1);
  testing::internal::CaptureStdout();
  SetSeed("tree");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "seed='tree' seednum=1748\n");
  EXPECT_EQ(RndSeed(), 1748u);
}

TEST(SetSeed, RandomGoesOnWhereTheSequenceStands) {
  SeedRnd(77);
  Rnd(0, 1);
  SeedRnd(77);
  Rnd(0, 1);
  // This is the second value of the sequence of 77. Had SetSeed("RANDOM") seeded again with 77,
  // the Rnd after it would repeat the first.
  const float expected = Rnd(0, 1);
  SeedRnd(77);
  Rnd(0, 1);
  testing::internal::CaptureStdout();
  SetSeed("RANDOM");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Rnd(0, 1), expected);
}

TStaticRand CountingTable() {
  TStaticRand t;
  // Each entry holds its own index, so a value read back tells which entry was read.
  for (int i = 0; i < TStaticRand::kSize; i++) t.num[size_t(i)] = float(i);
  return t;
}

// The sign of the position is dropped and the rest wraps at 1000: -234 reads entry 235, and
// INT_MIN, with 2147483648 in place of its sign, reads 649.
TEST(StaticRand, CursorStepsBeforeItReads) {
  struct Case {
    int setPos;
    float next;
  } cases[] = {{-234, 235}, {999, 0}, {0, 1}, {1234, 235}, {INT_MIN, 649}};
  for (const Case& c : cases) {
    TStaticRand t = CountingTable();
    t.SetPos(c.setPos);
    EXPECT_EQ(t.random(), c.next) << "SetPos(" << c.setPos << ")";
  }
  TStaticRand t = CountingTable();
  t.SetPos(-234);
  // SetPos stores the position as given, and the wrapping happens when an entry is read.
  EXPECT_EQ(t.pos, -234);
}

TEST(StaticRand, ResetTakesTheFirstEntry) {
  TStaticRand t = CountingTable();
  t.num[0] = 1.0f;
  t.reset();
  // The new position is the first entry times 1000, cut to a whole number, so 1.0 gives 1000 and
  // 0.4567 gives 456.
  EXPECT_EQ(t.pos, 1000);
  EXPECT_EQ(t.random(), 1.0f);  // num[1]
  t.num[0] = 0.4567f;
  t.reset();
  EXPECT_EQ(t.pos, 456);
}

TEST(StaticRand, RandomPosReadsAheadOfTheCursor) {
  TStaticRand t = CountingTable();
  t.SetPos(998);
  // The cursor steps to 999 first, and 999 + 5 wraps to entry 4. The offset does not move the
  // cursor.
  EXPECT_EQ(t.randomPos(5), 4.0f);
  EXPECT_EQ(t.pos, 999);
  t.SetPos(0);
  EXPECT_EQ(t.randomPos(-3), 998.0f);  // wrapped rather than read out of the table
}

TEST(StaticRand, SameSeedTextSameTableWhateverCameBefore) {
  testing::internal::CaptureStdout();
  SeedRnd(1);
  TStaticRand a;
  a.Init("tree");
  SeedRnd(987654);
  // A draw from the generator moves it on, which must not show in the table that follows.
  Rand(0, 100);
  TStaticRand b;
  b.Init("tree");
  TStaticRand c;
  c.Init("leaf");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(a.num, b.num);
  EXPECT_EQ(a.pos, b.pos);
  EXPECT_NE(a.num, c.num);
  for (float v : a.num) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  // Initialising c re-seeded the generator but left a alone.
  EXPECT_EQ(a.num, b.num);
}

TEST(Fastrand, StaysInRangeAndRefusesAnEmptyOne) {
  for (int i = 0; i < 200; i++) {
    const int v = fastrand(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 4);
  }
  // With the bounds the wrong way round the lower argument comes back.
  EXPECT_EQ(fastrand(5, 4), 5);
  EXPECT_EQ(fastrand(INT_MIN, INT_MIN), INT_MIN);
}

}  // namespace
