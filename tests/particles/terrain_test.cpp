// The terrain generator: sizes, water, merging, colouring, cutting, the
// control-point generator, the brush and smoothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/system/runtime.h"
#include "source/particles/mglterrain.h"

namespace {

// Valid only for cells inside the size given to Init: land gives null elsewhere, and this
// dereferences it.
float& H(TTerrain& t, int i, int j) { return t.land(i, j)->height; }

struct WaterGuard {  // the water square's side is a global: keep tests apart
  int saved = MAX_MAPWATER;
  // Running in the destructor, the restore also happens when a failed ASSERT leaves the test
  // early.
  ~WaterGuard() { MAX_MAPWATER = saved; }
};

// The side is held between 10 and 511, so the last valid index after asking for 600 is 510. A
// second Init clears height and sets strata, but direction survives.
TEST(Terrain, InitHoldsTheSizeAndResetsTheCellsInUse) {
  TTerrain t;
  EXPECT_EQ(nullptr, t.land(0, 0));
  t.Init(0, 5);
  EXPECT_EQ(10, t.maxTiles);
  t.Init(1.5f, 600);
  EXPECT_EQ(511, t.maxTiles);
  ASSERT_NE(nullptr, t.land(510, 510));
  EXPECT_EQ(nullptr, t.land(511, 0));
  EXPECT_EQ(nullptr, t.land(-1, 0));
  H(t, 3, 4) = 7;
  t.land(3, 4)->direction = 2;
  t.Init(2, 20);
  const TTerrainItem& c = *t.land(3, 4);
  EXPECT_EQ(0, c.height);
  EXPECT_EQ(2, c.direction);  // kept
  EXPECT_EQ(2, c.strata);
  EXPECT_EQ(-1, c.modelEntity);
  EXPECT_EQ(-1, c.hasMonk);
  EXPECT_EQ(0, t.isWater);
}

TEST(Terrain, OperationsBeforeInitDoNothing) {
  TTerrain t, other;
  // The partner gets cells, so the merges below can only be stopped by t having none.
  other.Init(0, 10);
  SeedRnd(5);
  uint32_t seed = RndSeed();
  t.InitWater(0, 1, 12);
  t.update();
  t.Merge(&other);
  t.SwapMerge(&other);
  t.SetColor(1, 1, 1);
  t.Chop(0);
  t.Perlin(10, 3, 50, 77, 4);
  t.Sculpt(1, 1, 1, 1, 1, nullptr);
  t.smooth(0.5f);
  EXPECT_EQ(seed, RndSeed());  // Perlin did not even reseed
  EXPECT_EQ(nullptr, t.land(0, 0));
}

TEST(Terrain, WaterStartsWithinItsSpeedsAndKeepsASmallSideOut) {
  WaterGuard guard;
  MAX_MAPWATER = 64;
  TTerrain t;
  t.Init(0, 80);
  SeedRnd(11);
  // A side of 5 is not taken over, so the square stays at 64 and the cells beyond it get no speed.
  t.InitWater(0, 0.5f, 5);
  EXPECT_EQ(64, MAX_MAPWATER);
  EXPECT_EQ(1, t.isWater);
  EXPECT_EQ(-0.5f, t.min_height);
  EXPECT_EQ(0.5f, t.max_height);
  for (int i = 0; i < 80; ++i)
    for (int j = 0; j < 80; ++j) {
      float d = t.land(i, j)->direction, h = H(t, i, j);
      if (i < 64 && j < 64) {
        // The lowest speed is 0.1 either way, so no water cell stands still.
        EXPECT_TRUE((d > -0.5f && d <= -0.1f) || (d >= 0.1f && d < 0.5f)) << d;
        EXPECT_TRUE(h >= 0 && h < 0.5f) << h;
      } else {
        EXPECT_EQ(0, d);
      }
    }
}

TEST(Terrain, WaterDrawsSpeedSignThenHeightPerCell) {
  WaterGuard guard;
  TTerrain t;
  t.Init(0, 10);
  ScriptedRandom rnd;
  for (int k = 0; k < 100; ++k) {
    // The first cell: speed 0.5 x 0.1 raised to 0.1, falls, height 0.25.
    rnd.ExpectRnd(0, 1, k == 0 ? 0.1f : 0.6f).ExpectRnd(0, 1, k == 0 ? 0.5f : 0.7f);
    rnd.ExpectRnd(0, 1, k == 0 ? 0.25f : 0);
  }
  {
    ScopedRandomSource g(rnd);
    t.InitWater(1, 2, 10);
  }
  EXPECT_EQ("", rnd.problems);
  EXPECT_TRUE(rnd.Exhausted());
  EXPECT_FLOAT_EQ(-0.1f, t.land(0, 0)->direction);
  EXPECT_FLOAT_EQ(1.5f, H(t, 0, 0));
  EXPECT_FLOAT_EQ(0.3f, t.land(0, 1)->direction);
}

// One update adds direction x 0.02 to the height: 0.3 + 0.01 = 0.31. 0.495 would reach 0.505, so
// it is held at the bound of 0.5 and its direction turns; the lower bound mirrors this.
TEST(Terrain, WaterMovesAndTurnsAtItsBoundsAndMarksFade) {
  WaterGuard guard;
  TTerrain t;
  t.Init(0, 10);
  t.InitWater(0, 0.5f, 10);
  struct { float h, d, h2, d2; } cases[] = {
      {0.3f, 0.5f, 0.31f, 0.5f}, {0.495f, 0.5f, 0.5f, -0.5f}, {-0.495f, -0.5f, -0.5f, 0.5f}};
  for (int k = 0; k < 3; ++k) {
    H(t, 0, k) = cases[k].h;
    t.land(0, k)->direction = cases[k].d;
  }
  t.land(9, 9)->red2 = -1;
  t.update();
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(cases[k].h2, H(t, 0, k));
    EXPECT_FLOAT_EQ(cases[k].d2, t.land(0, k)->direction);
  }
  EXPECT_FLOAT_EQ(-0.3f, t.land(9, 9)->red2);
}

// The global takes the 40 asked for although this terrain has 12 cells a side, so a loop over the
// water must be bounded by both.
TEST(Terrain, AWaterSquareLargerThanTheCellsIsHeldToThem) {
  WaterGuard guard;
  MAX_MAPWATER = 64;
  TTerrain t;
  t.Init(0, 12);
  t.InitWater(0, 0.5f, 40);
  EXPECT_EQ(40, MAX_MAPWATER);
  t.update();  // walks 12 x 12, never past the cells made
  EXPECT_EQ(nullptr, t.land(12, 0));
}

// The winner brings its colour and strata along, not just its height. Above zero it is taken
// exactly, 3 over 2 giving 3, but below zero -0.4 over -1 ends at -0.46.
TEST(Terrain, MergeTakesTheHigherCellSoftenedBelowZero) {
  TTerrain a, b;
  a.Init(1, 10);
  b.Init(4, 10);
  H(a, 0, 0) = -1.0f;
  H(b, 0, 0) = -0.4f;
  b.land(0, 0)->red = 0.7f;
  H(a, 0, 1) = 2;
  H(b, 0, 1) = 3;
  H(a, 0, 2) = 5;
  H(b, 0, 2) = 1;
  a.Merge(&b);
  EXPECT_FLOAT_EQ(-0.46f, H(a, 0, 0));
  EXPECT_FLOAT_EQ(0.7f, a.land(0, 0)->red);
  EXPECT_EQ(4, a.land(0, 0)->strata);
  EXPECT_EQ(3, H(a, 0, 1));
  EXPECT_EQ(5, H(a, 0, 2));
  EXPECT_EQ(1, a.land(0, 2)->strata);
  EXPECT_EQ(1, H(b, 0, 2));  // Merge leaves the other alone
  // A null partner must be harmless.
  a.Merge(nullptr);
}

// Where b is higher the two cells trade places. Where a is higher, b gets a copy of a's cell and
// its own is lost: b's 1 becomes 5, colour included.
TEST(Terrain, SwapMergeHandsTheOldCellsToTheOther) {
  TTerrain a, b;
  a.Init(1, 10);
  b.Init(4, 10);
  H(a, 0, 1) = 2;
  H(b, 0, 1) = 3;
  H(a, 0, 2) = 5;
  a.land(0, 2)->green = 0.5f;
  H(b, 0, 2) = 1;
  a.SwapMerge(&b);
  EXPECT_EQ(3, H(a, 0, 1));
  EXPECT_EQ(2, H(b, 0, 1));
  EXPECT_EQ(1, b.land(0, 1)->strata);
  EXPECT_EQ(5, H(a, 0, 2));
  EXPECT_EQ(5, H(b, 0, 2));
  EXPECT_EQ(0.5f, b.land(0, 2)->green);
}

TEST(Terrain, MergeWithASmallerPartnerWorksOverTheSharedCells) {
  TTerrain big, small;
  big.Init(0, 30);
  small.Init(0, 10);
  for (int i = 0; i < 10; ++i) H(small, i, i) = 1;
  // Only the 10 x 10 corner both have is visited. The swap moves the 1s into big, and the Merge
  // after it keeps them, as small now holds 0 there.
  big.SwapMerge(&small);
  big.Merge(&small);
  EXPECT_EQ(1, H(big, 9, 9));
  EXPECT_EQ(0, H(big, 20, 20));
  EXPECT_EQ(nullptr, small.land(20, 20));
}

TEST(Terrain, ColouringByHeight) {
  TTerrain t;
  t.Init(0, 10);
  float heights[] = {-0.5f, -1.0f, -8.0f, -20.0f, 3.0f};
  // The factors fit 1 + 0.1 h with a floor of 0.2: -1 gives 0.9, while -8 and -20 both give 0.2. A
  // cell at -0.5 is still at full colour.
  float factors[] = {1.0f, 0.9f, 0.2f, 0.2f, 1.0f};
  for (int k = 0; k < 5; ++k) H(t, 1, k) = heights[k];
  t.SetColor(1, 0.5f, 0.25f);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(factors[k], t.land(1, k)->red);
    EXPECT_FLOAT_EQ(0.5f * factors[k], t.land(1, k)->green);
  }
  // These globals end at the side less one.
  EXPECT_EQ(9, terrainMapX);
  EXPECT_EQ(9, terrainMapZ);

  // Darkening multiplies the colour already there, so repeated calls add up: the cell at -20 goes
  // from 0.2 to 0.04.
  t.DarkenOceans();  // below 0: 1 + 0.04 h, at least 0.2
  EXPECT_FLOAT_EQ(0.98f, t.land(1, 0)->red);
  EXPECT_FLOAT_EQ(0.2f * 0.2f, t.land(1, 3)->red);
  t.DarkenHeights();  // above 0: 1 - 0.05 h
  EXPECT_FLOAT_EQ(0.85f, t.land(1, 4)->red);
  EXPECT_FLOAT_EQ(1.0f, t.land(5, 5)->red);  // at the level: neither

  // With the level at -100, every cell now stands above the water, even the one at -20.
  t.waterHeight = -100;
  H(t, 5, 5) = 1;  // its neighbours at 0: a = 1/3, off by 2/3
  // The last argument is the limit on the difference: 2/3 is over 0.5, so the peak is not flat.
  t.AddFlats(0.1f, 0.2f, 0.3f, 0.5f);
  EXPECT_FLOAT_EQ(0.1f, t.land(4, 4)->red);   // flat
  EXPECT_FLOAT_EQ(1.0f, t.land(5, 5)->red);   // a slope keeps its colour
}

// The part beyond the level is turned back, scaled by 0.3 and a draw: 3 over 1 becomes 1 - 0.3 x 2
// x 0.5 = 0.7. Only cells beyond the level draw, so one scripted draw per call is enough.
TEST(Terrain, ChopFoldsPeaksAndChopBaseRaisesTroughsWithOneDrawEach) {
  TTerrain t;
  t.Init(0, 10);
  H(t, 0, 0) = 3;
  H(t, 2, 5) = -2;
  ScriptedRandom rnd;
  rnd.ExpectRnd(0, 1, 0.5f);
  {
    ScopedRandomSource g(rnd);
    t.Chop(1);  // only (0, 0) stands above 1
  }
  EXPECT_FLOAT_EQ(1 - 0.3f * 2 * 0.5f, H(t, 0, 0));
  rnd.ExpectRnd(0, 1, 1.0f);
  {
    ScopedRandomSource g(rnd);
    t.ChopBase(-1);
  }
  EXPECT_FLOAT_EQ(-1 + 0.3f * 1, H(t, 2, 5));
  EXPECT_EQ("", rnd.problems);
  EXPECT_TRUE(rnd.Exhausted());
}

TEST(Terrain, PerlinSignsFollowTheDownChance) {
  // At 0 and 100 percent the sign no longer depends on the draws, so each height in row 0 must
  // agree.
  for (int down : {0, 100}) {
    SCOPED_TRACE(down);
    TTerrain t;
    t.Init(0, 100);
    t.Perlin(8, 10, down, 1234, 1);  // control points reach past the far edge
    int positive = 0, negative = 0;
    for (int j = 0; j < 100; ++j) {
      // A height of exactly 0 counts for neither side and would make a total fall short of 100.
      float h = H(t, 0, j);
      positive += h > 0;
      negative += h < 0;
    }
    EXPECT_EQ(down == 0 ? 100 : 0, positive);
    EXPECT_EQ(down == 0 ? 0 : 100, negative);
    EXPECT_EQ(1234u, RndSeed());
  }
}

// With this few tiles just row 0 is written, all to one height, and the 7 planted at (5, 5) shows
// that other rows are not cleared.
TEST(Terrain, PerlinOnTenTilesMakesRowZeroFlatAndLeavesTheRest) {
  TTerrain t;
  t.Init(0, 10);
  H(t, 5, 5) = 7;
  t.Perlin(9, 2, 50, 42, 3);
  float first = H(t, 0, 0);
  EXPECT_NE(0, first);
  for (int j = 0; j < 10; ++j) EXPECT_FLOAT_EQ(first, H(t, 0, j));
  EXPECT_EQ(7, H(t, 5, 5));
  EXPECT_EQ(0, H(t, 9, 0));
  TTerrain u;
  u.Init(0, 10);
  u.Perlin(9, -1, 50, 42, 3);  // a negative count does nothing
  EXPECT_EQ(0, H(u, 0, 0));
}

TEST(Terrain, PerlinWrapsTheLastStretchOntoRowZero) {
  TTerrain t;
  t.Init(0, 60);
  t.Perlin(20, 4, 50, 7, 1);  // noise 1, half 0: Rand(1, 1) adds exactly 1
  // The last row is interpolated towards row 0 and ends on its heights, + 1.
  for (int j = 0; j < 60; j += 7) EXPECT_NEAR(H(t, 0, j) + 1, H(t, 59, j), 1e-4) << j;
}

// Below zero the result is (m - 1) - fmod(-v, m): -1 gives 9 - 1 = 8, and -10 gives 9 - 0 = 9.
TEST(Terrain, GetModWrapsNegativeValues) {
  TTerrain t;
  EXPECT_FLOAT_EQ(3.5f, t.GetMod(3.5f, 10));
  EXPECT_FLOAT_EQ(8, t.GetMod(-1, 10));
  EXPECT_FLOAT_EQ(9, t.GetMod(-10, 10));
  EXPECT_FLOAT_EQ(2, t.GetMod(12, 10));
}

// A reference of the brush over a copy of the heights, wrapping at side m.
std::vector<float> SculptReference(std::vector<float> h, int n, int ci, int target, int cj,
                                   int radius, float strength) {
  auto at = [&](int i, int j) -> float& { return h[size_t(i * n + j)]; };
  // With ten cells the brush wraps at 9, so column 9 lands on 0, and -1 lands on 8 - 1 = 7.
  float m = float(n - 1);
  auto wrap = [&](float v) {
    return int(v >= 0 ? std::fmod(v, m) : (m - 1) - std::fmod(-v, m));
  };
  // The heights change in place and later cells read neighbours already changed, so the columns
  // must stay the outer loop to match the brush.
  for (int x = cj - radius; x <= cj + radius; ++x)
    for (int y = ci - radius; y <= ci + radius; ++y) {
      int J = wrap(float(x)), I = wrap(float(y));
      int Jm = wrap(float(J - 1)), Jp = wrap(float(J + 1)), Im = wrap(float(I - 1)),
          Ip = wrap(float(I + 1));
      float here = at(I, J);
      float c = here * (1 - strength) + target * strength;
      // Seven cells count: the pulled one, its four direct neighbours and the two diagonals in the
      // next row.
      float a = (c + at(Im, J) + at(Ip, J) + at(I, Jm) + at(I, Jp) + at(Ip, Jm) + at(Ip, Jp)) / 7;
      // One call moves a cell by at most 2, however far away the target is.
      at(I, J) = std::clamp(a * strength + here * (1 - strength), here - 2, here + 2);
    }
  return h;
}

TEST(Terrain, SculptPullsTowardsTheTargetWrappingAtTheEdges) {
  TTerrain t;
  t.Init(1, 10);
  std::vector<float> start(100);
  // Copy and terrain get the same uneven heights, so a wrong neighbour or order shows up in the
  // sums.
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) start[size_t(i * 10 + j)] = H(t, i, j) = float((i * 7 + j * 3) % 5);
  t.Sculpt(0, 4, 8, 2, 0.6f, nullptr);  // around a corner: wraps both ways
  std::vector<float> want = SculptReference(start, 10, 0, 4, 8, 2, 0.6f);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) EXPECT_FLOAT_EQ(want[size_t(i * 10 + j)], H(t, i, j)) << i << "," << j;
  // The mark: 0.02 x fs x (distance / 2 / radius) + 0.01, fs = 0.8.
  EXPECT_FLOAT_EQ(-0.01f, t.land(0, 8)->red2);
  // Two rows up and two columns left of the centre: the brush wraps with the
  // side less one, so row -2 is row 6.
  EXPECT_FLOAT_EQ(-(0.02f * 0.8f * 1.0f + 0.01f), t.land(6, 6)->green2);
}

TEST(Terrain, SculptStrataFloorAndRadiusZero) {
  TTerrain t, floor;
  t.Init(3, 10);
  t.Sculpt(4, 9, 4, 2, 1, nullptr);  // stratum above 2: nothing
  EXPECT_EQ(0, H(t, 4, 4));
  EXPECT_EQ(0, t.land(4, 4)->red2);

  t.Init(2, 10);
  floor.Init(0, 10);
  H(floor, 4, 4) = 5;
  // A radius of 0 touches just the centre cell.
  t.Sculpt(4, -9, 4, 0, 1, &floor);  // strength 1: fs = 1 halved on stratum 2
  // The floor holds the target up: (5 + six zeros) / 7.
  EXPECT_FLOAT_EQ(5.0f / 7, H(t, 4, 4));
  EXPECT_FLOAT_EQ(-0.01f, t.land(4, 4)->blue2);  // radius 0 marks 0.01

  TTerrain small;  // a floor of fewer cells holds nothing up beyond them
  small.Init(0, 10);
  TTerrain wide;
  wide.Init(0, 20);
  // With no floor cell at (15, 15) the target stays -7, and (-7 + six zeros) / 7 = -1.
  wide.Sculpt(15, -7, 15, 0, 1, &small);
  EXPECT_FLOAT_EQ(-1.0f, H(wide, 15, 15));
}

// Smoothing wraps at the full side of 10, not at 9 as the brush does. The reference also works in
// place, column by column, so its sums see the same changed neighbours.
TEST(Terrain, SmoothBlendsTowardsSevenCellsWrappingInPlace) {
  TTerrain t;
  t.Init(0, 10);
  std::vector<float> h(100);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) h[size_t(i * 10 + j)] = H(t, i, j) = float((i * 3 + j * j) % 7);
  t.smooth(0.7f);
  auto at = [&](int i, int j) -> float& { return h[size_t(i * 10 + j)]; };
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) {
      // Adding 9 steps back by one without the negative remainder that i - 1 would give at 0.
      int im = (i + 9) % 10, ip = (i + 1) % 10, jm = (j + 9) % 10, jp = (j + 1) % 10;
      float s = at(i, j) + at(im, j) + at(ip, j) + at(i, jm) + at(i, jp) + at(ip, jm) + at(ip, jp);
      at(i, j) = s / 7 * 0.7f + 0.3f * at(i, j);
    }
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) EXPECT_FLOAT_EQ(at(i, j), H(t, i, j)) << i << "," << j;
}

// HeightToDirection stores the heights and DirectionToHeight brings them back, undoing the noise.
// The same field holds the water speed, so an InitWater in between would overwrite the stored
// heights.
TEST(Terrain, StrataNoiseAndTheDirectionCopy) {
  TTerrain t;
  t.Init(0, 10);
  H(t, 1, 1) = -3;
  // Just cells lower than -1 change stratum; those at 0 keep theirs.
  t.CreateStrataBelow(-1, 4);
  EXPECT_EQ(4, t.land(1, 1)->strata);
  EXPECT_EQ(0, t.land(2, 2)->strata);
  t.HeightToDirection();
  EXPECT_EQ(-3, t.land(1, 1)->direction);
  t.NoiseAdd(0.5f);
  EXPECT_GE(H(t, 2, 2), 0);
  EXPECT_LT(H(t, 2, 2), 0.5f);
  t.DirectionToHeight();
  EXPECT_EQ(-3, H(t, 1, 1));
  EXPECT_EQ(0, H(t, 2, 2));
}

}  // namespace
