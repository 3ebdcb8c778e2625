/*
 * Checks the random generator, the millisecond clock and the small maths and text helpers. The
 * random source and the clock can each be replaced for a scope: an object on the stack serves the
 * calls, and the real one is back once it is gone. The tests for these therefore put the
 * replacement in an inner block and look at the real source after it. The rest are tables of
 * inputs and expected results.
 */
#include "platform/system/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

TEST(Random, SeedRepeatsTheSameDraws) {
  auto draws = [] {
    std::vector<double> v;
    for (int i = 0; i < 50; ++i) {
      v.push_back(Rand(-3, 7));
      v.push_back(Rnd(2.0f, 5.0f));
    }
    return v;
  };
  SeedRnd(77);
  std::vector<double> first = draws();
  SeedRnd(77);
  EXPECT_EQ(draws(), first);
  // RndSeed gives the seed last set, not a state that moves on: it is still 77 after a hundred
  // draws.
  EXPECT_EQ(RndSeed(), 77u);
  SeedRnd(78);
  EXPECT_NE(draws(), first);
}

TEST(Random, DrawsStayInTheirBoundsAndCoverThem) {
  SeedRnd(1);
  int seen[11] = {};
  for (int i = 0; i < 20000; ++i) {
    int r = Rand(0, 10);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 10);
    ++seen[r];
    float f = Rnd(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LT(f, 1.0f);
  }
  for (int n : seen) EXPECT_GT(n, 1500);  // about 1818 each
  EXPECT_EQ(Rand(4, 4), 4);
  int swapped = Rand(9, 5);
  EXPECT_TRUE(swapped >= 5 && swapped <= 9);
  int wide = Rand(INT_MIN, INT_MAX);  // the whole range must not overflow
  (void)wide;
  // A float range too narrow to hold a value below b still never gives b.
  float b = std::nextafter(1.0f, 2.0f);
  // The bounds are one float step apart: 1 + 0.75 * (b - 1) already rounds up to b, so plain
  // scaling would return the excluded bound.
  for (int i = 0; i < 1000; ++i) ASSERT_LT(Rnd(1.0f, b), b);
}

TEST(Random, ScriptedSourceServesAndChecksDraws) {
  ScriptedRandom script;
  script.ExpectRand(0, 100, 42).ExpectRnd(0.0f, 1.0f, 0.25f).ExpectRand(1, 6, 3);
  {
    ScopedRandomSource use(script);
    EXPECT_EQ(Rand(0, 100), 42);
    EXPECT_FLOAT_EQ(Rnd(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Rand(1, 5), 3);  // wrong bounds: served, but recorded
    EXPECT_EQ(Rand(0, 9), 0);  // nothing queued: the low bound, recorded
  }
  // Exhausted looks at the queue alone: the third draw used up its entry in spite of its wrong
  // bounds.
  EXPECT_TRUE(script.Exhausted());
  EXPECT_NE(script.problems.find("draw 3: Rand(1, 5), expected Rand(1, 6)"), std::string::npos);
  EXPECT_NE(script.problems.find("draw 4: unexpected Rand(0, 9)"), std::string::npos);
  // Removed again: the generator is back.
  SeedRnd(5);
  int a = Rand(0, 1000);
  SeedRnd(5);
  EXPECT_EQ(Rand(0, 1000), a);
}

TEST(Clock, FakeClockReplacesTheRealOne) {
  int real = MilliSecs();
  EXPECT_GE(real, 0);
  {
    FakeClock clock(1000);
    EXPECT_EQ(MilliSecs(), 1000);
    clock.Advance(33);
    EXPECT_EQ(MilliSecs(), 1033);
  }
  int after = MilliSecs();
  EXPECT_GE(after, real);
  EXPECT_LT(after, real + 60000);
}

// The audio thread reads the clock while a test puts its fake clock in and
// takes it out again: that thread must never call half a clock, nor one
// already gone.
TEST(Clock, ReadOnAnotherThreadWhileFakeClocksComeAndGo) {
  std::atomic<bool> done{false};
  std::atomic<long> reads{0};
  std::thread reader([&] {
    while (!done) {
      const int now = MilliSecs();
      EXPECT_GE(now, 0);
      ++reads;
    }
  });
  while (reads == 0) std::this_thread::yield();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
    // Counting up from 0 keeps each fake time non-negative, as the reader expects.
    FakeClock clock(i);
    clock.Advance(1);
  }
  // Must come before join, or the reader would loop for ever.
  done = true;
  reader.join();
}

TEST(Maths, DegreesAndTruncation) {
  EXPECT_NEAR(Sin(30), 0.5, 1e-12);
  EXPECT_NEAR(Cos(60), 0.5, 1e-12);
  EXPECT_NEAR(ATan2(1, 0), 90.0, 1e-12);
  // Both signs count: atan(y / x) alone would give 45 here.
  EXPECT_NEAR(ATan2(-1, -1), -135.0, 1e-12);
  struct {
    double in;
    int out;
  } cases[] = {{2.9, 2}, {-2.9, -2}, {0.0, 0}, {-0.5, 0}, {2147483647.0, INT_MAX},
               {3e9, INT_MIN}, {-3e9, INT_MIN}, {NAN, INT_MIN}};
  // Truncation is towards zero, so -2.9 gives -2 where floor would give -3. Values outside int, on
  // either side, and NaN all give INT_MIN.
  for (auto c : cases) EXPECT_EQ(Int(c.in), c.out) << c.in;
}

TEST(Text, NumbersAndPaths) {
  EXPECT_EQ(FloatText(10.0), "10.0000000");
  EXPECT_EQ(FloatText(0.5f), "0.500000000");
  EXPECT_EQ(FloatText(1.0f / 3.0f), "0.333333343");
  EXPECT_EQ(Lower("Z-Bamboo.3DO"), "z-bamboo.3do");
  struct {
    const char* path;
    // Only a dot in the last part starts an extension, so a.b/file has none. The folder comes
    // without its final slash, except for the root.
    const char *ext, *name, *noExt, *all, *dir;
  } cases[] = {
      {"res/models/z-chest open.3do", "3do", "z-chest open.3do", "res/models/z-chest open",
       "z-chest open", "res/models"},
      {"a.b/file", "", "file", "a.b/file", "file", "a.b"},
      {"noext", "", "noext", "noext", "noext", ""},
      {"/top.png", "png", "top.png", "/top", "top", "/"},
  };
  for (auto c : cases) {
    EXPECT_EQ(ExtractExt(c.path), c.ext) << c.path;
    EXPECT_EQ(StripDir(c.path), c.name) << c.path;
    EXPECT_EQ(StripExt(c.path), c.noExt) << c.path;
    EXPECT_EQ(StripAll(c.path), c.all) << c.path;
    EXPECT_EQ(ExtractDir(c.path), c.dir) << c.path;
  }
}
