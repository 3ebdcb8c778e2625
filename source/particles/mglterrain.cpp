/*
 * Builds, shapes, colours and animates a square grid of height cells. Init has to run first
 * because it makes the cells: passes built on ForEachCell skip missing ones, but Sculpt and smooth
 * read neighbours without a check. Ground and water share one height field, so InitWater and
 * update overwrite the ground inside the water square. The colour passes read heights as they
 * stand, so they belong after generation and shaping, with SetColor ahead of the darkening passes
 * that scale its result.
 */
#include "source/particles/mglterrain.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/system/runtime.h"

int MAX_MAPWATER = 64;
int terrainMapX = -1;
int terrainMapZ = -1;

// A cell that exists is returned with its contents intact. Unlike the call operator there is no
// bounds check, so both indices must lie in 0..kSide-1.
TTerrainItem& TTerrain::Cells::Make(int i, int j) {
  auto& cell = cells_[size_t(i) * kSide + size_t(j)];
  if (!cell) cell = std::make_unique<TTerrainItem>();
  return *cell;
}

// Chop, ChopBase and NoiseAdd draw random numbers inside this walk, so changing its order changes
// their result for a given seed.
template <typename F>
void TTerrain::ForEachCell(F f) {
  for (int i = 0; i < maxTiles; ++i)
    for (int j = 0; j < maxTiles; ++j)
      if (TTerrainItem* c = land(i, j)) f(*c, i, j);
}

// The water square never reaches past the cells in use.
int TTerrain::WaterSide() const { return std::min(MAX_MAPWATER, maxTiles); }

int TTerrain::Init(float strata, int tiles) {
  maxTiles = std::clamp(tiles, 10, kSide - 1);
  for (int i = 0; i < maxTiles; ++i)
    for (int j = 0; j < maxTiles; ++j) {
      TTerrainItem& c = land.Make(i, j);
      c.height = 0;
      c.strata = strata;
      c.modelEntity = -1;
      c.hasMonk = c.hasEnemy = c.hasFriend = -1;
      c.infected = 0;
    }
  isWater = 0;
  return 0;
}

// The side is stored in a global, so a new value also resizes the water square of every other
// terrain.
int TTerrain::InitWater(float level, float range, int side) {
  if (side >= 10) MAX_MAPWATER = side;
  isWater = 1;
  waterHeight = level;
  min_height = level - range;
  max_height = level + range;
  int n = WaterSide();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      TTerrainItem* c = land(i, j);
      if (!c) continue;
      // The floor of 0.1 keeps every water cell moving; the next draw only picks whether it starts
      // upwards or downwards.
      float speed = std::max(0.5f * Rnd(), 0.1f);
      c->direction = Rnd() <= 0.5f ? -speed : speed;
      c->height = level + range * Rnd();
    }
  return 0;
}

int TTerrain::SetUpdateSpeed(float speed) {
  updateSpeed = speed;
  return 0;
}

void TTerrain::MergeCell(TTerrainItem& mine, TTerrainItem& theirs, bool swap) {
  // The copy is needed for the swap below, which runs after mine may already have been
  // overwritten.
  TTerrainItem old = mine;
  float h = mine.height, o = theirs.height;
  if (o > h) {
    // Below 0 the gain is blended with the old height: -2 over -4 gives f = 0.5 and a result of
    // -3.
    if (o < 0) {
      float f = -o * 0.25f;
      o = (1 - f) * o + f * h;
    }
    mine.height = o;
    mine.red = theirs.red;
    mine.green = theirs.green;
    mine.blue = theirs.blue;
    mine.strata = theirs.strata;
  }
  // Runs even when mine was the higher cell and stayed as it was, so theirs then ends up equal to
  // mine.
  if (swap) {
    theirs.height = old.height;
    theirs.red = old.red;
    theirs.green = old.green;
    theirs.blue = old.blue;
    theirs.strata = old.strata;
  }
}

int TTerrain::Merge(TTerrain* other) {
  if (!other) return 0;
  int n = std::min(maxTiles, other->maxTiles);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (land(i, j) && other->land(i, j)) MergeCell(*land(i, j), *other->land(i, j), false);
  return 0;
}

int TTerrain::SwapMerge(TTerrain* other) {
  if (!other || other == this) return 0;
  int n = std::min(maxTiles, other->maxTiles);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (land(i, j) && other->land(i, j)) MergeCell(*land(i, j), *other->land(i, j), true);
  return 0;
}

int TTerrain::CreateStrataBelow(float level, int strata) {
  ForEachCell([&](TTerrainItem& c, int, int) {
    if (c.height <= level) c.strata = float(strata);
  });
  return 0;
}

int TTerrain::SetColor(float r, float g, float b) {
  ForEachCell([&](TTerrainItem& c, int, int) {
    // Full colour above -1, then darker with depth: 0.5 at -5, and held at 0.2 from -8 down.
    float f = c.height > -1.0f ? 1.0f : std::max(1.0f + 0.1f * c.height, 0.2f);
    c.red = r * f;
    c.green = g * f;
    c.blue = b * f;
  });
  terrainMapX = terrainMapZ = maxTiles - 1;
  return 0;
}

// Scales the present colours, so a second call darkens again; SetColor restores the base. A cell
// at -10 keeps 0.6 of its colour.
int TTerrain::DarkenOceans() {
  ForEachCell([&](TTerrainItem& c, int, int) {
    if (c.height >= waterHeight) return;
    float f = std::max(1.0f + 0.04f * c.height, 0.2f);
    c.red *= f;
    c.green *= f;
    c.blue *= f;
  });
  return 0;
}

// Also cumulative. A cell 10 above the water keeps half its colour.
int TTerrain::DarkenHeights() {
  ForEachCell([&](TTerrainItem& c, int, int) {
    if (c.height <= waterHeight) return;
    float f = 1.0f - 0.05f * (c.height - waterHeight);
    c.red *= f;
    c.green *= f;
    c.blue *= f;
  });
  return 0;
}

int TTerrain::AddFlats(float r, float g, float b, float threshold) {
  // The last row and column are left out because each test needs the next cell both ways. Heights
  // 3, 3.3 and 3.6 with c at 3 average 3.3, so c is painted only for a threshold above 0.3.
  for (int i = 0; i + 1 < maxTiles; ++i)
    for (int j = 0; j + 1 < maxTiles; ++j) {
      TTerrainItem *c = land(i, j), *right = land(i, j + 1), *below = land(i + 1, j);
      if (!c || !right || !below || c->height <= waterHeight) continue;
      float a = (right->height + c->height + below->height) / 3;
      if (std::fabs(a - c->height) < threshold) {
        c->red = r;
        c->green = g;
        c->blue = b;
      }
    }
  return 0;
}

int TTerrain::Chop(float level) {
  ForEachCell([&](TTerrainItem& c, int, int) {
    if (c.height > level)
      c.height = float(double(level) - 0.3 * (double(c.height) - level) * Rnd());
  });
  return 0;
}

int TTerrain::ChopBase(float level) {
  ForEachCell([&](TTerrainItem& c, int, int) {
    if (c.height < level)
      c.height = float(double(level) + 0.3 * (double(level) - c.height) * Rnd());
  });
  return 0;
}

int TTerrain::Perlin(float amplitude, int count, int downChance, int seed, int noise) {
  if (count < 0 || !land(0, 0)) return 0;
  SeedRnd(seed == -1 ? uint32_t(MilliSecs()) : uint32_t(seed));
  // Goes through Make, so a missing cell is created rather than dereferenced as null.
  auto height = [&](int i, int j) -> float& { return land.Make(i, j).height; };
  std::vector<int> heights(size_t(count) + 1), positions(size_t(count) + 1);
  std::vector<int> rows{0};
  int half = int(noise * 0.5);

  for (int r = 0; r < maxTiles;) {
    int pos = 0;
    // Draws height and position for a whole row before writing any of it. If the points stop short
    // of the far edge, the cells beyond keep their earlier heights.
    for (int k = 0; k <= count; ++k) {
      int c = Rand(1, 100);
      int v = Rand(1, Int(amplitude));
      heights[k] = c > downChance ? v : -v;
      positions[k] = pos;
      pos = pos + Rand(1, 20) + 12;
    }
    for (int k = 0; k <= count; ++k) {
      if (positions[k] < maxTiles) {
        height(r, positions[k]) = float(heights[k]);
      } else {
        // A row that reaches the far edge ends where it began.
        positions[k] = maxTiles - 1;
        height(r, positions[k]) = float(heights[0]);
      }
      int span = k > 0 ? positions[k] - positions[k - 1] : 0;
      if (span > 1) {
        float s = height(r, positions[k - 1]);
        float step = (height(r, positions[k]) - s) / float(span);
        // Running to span inclusive rewrites the control point with the accumulated sum. From 0 to
        // 10 over 4 cells the step is 2.5.
        for (int t = 1; t <= span; ++t) {
          s = s + step;
          height(r, positions[k - 1] + t) = s;
        }
      }
    }
    r = r + Rand(1, 20) + 12;
    rows.push_back(r);
  }

  for (size_t k = 1; k < rows.size(); ++k) {
    if (rows[k] >= maxTiles) rows[k] = 0;  // the last stretch wraps back to row 0
    int span = rows[k] - rows[k - 1];
    // Only the final stretch is negative. With 100 tiles and a last control row of 90, the span is
    // 9 and fills rows 91..99, heading for row 0's heights without writing row 0.
    if (span < 0) span = maxTiles + span - 1;
    if (span <= 1) continue;
    for (int j = 0; j < maxTiles; ++j) {
      float s = height(rows[k - 1], j);
      float step = (height(rows[k], j) - s) / float(span);
      for (int t = 1; t <= span; ++t) {
        s = s + step;
        // The noise is added to the stored height and not to s, so it does not build up along a
        // stretch.
        height(rows[k - 1] + t, j) = s + float(Rand(1, noise) - half);
      }
    }
  }
  return 0;
}

int TTerrain::NoiseAdd(float amount) {
  ForEachCell([&](TTerrainItem& c, int, int) { c.height += amount * Rnd(); });
  terrainMapX = terrainMapZ = maxTiles - 1;
  return 0;
}

float TTerrain::GetMod(float value, float modulus) {
  if (value >= 0) return std::fmod(value, modulus);
  return (modulus - 1) - std::fmod(-value, modulus);
}

// ci is the row and cj the column, with target between them. Strata above 2 refuse the brush. The
// work is done in place, so later cells average neighbours that have already moved.
int TTerrain::Sculpt(int ci, int target, int cj, int radius, float strength, TTerrain* floor) {
  TTerrainItem* centre = land(ci, cj);
  if (!centre || ci >= maxTiles || cj >= maxTiles || centre->strata > 2.0f) return 0;
  float fs = 0.5f + 0.5f * strength;
  // fs affects only the depth of the mark, not the height change.
  if (centre->strata == 2.0f) fs *= 0.5f;
  fs = std::min(fs, 1.0f);
  // Wrapping by maxTiles - 1 keeps the brush's indices in 0..maxTiles-2.
  float m = float(maxTiles - 1);
  auto h = [&](int i, int j) { return land(i, j)->height; };
  for (int x = cj - radius; x <= cj + radius; ++x)
    for (int y = ci - radius; y <= ci + radius; ++y) {
      int J = int(GetMod(float(x), m)), Jm = int(GetMod(float(J - 1), m));
      int Jp = int(GetMod(float(J + 1), m));
      int I = int(GetMod(float(y), m)), Im = int(GetMod(float(I - 1), m));
      int Ip = int(GetMod(float(I + 1), m));
      TTerrainItem& cell = *land(I, J);
      float here = cell.height;
      float t = here * (1 - strength) + float(target) * strength;
      // A floor of fewer cells holds nothing up where it has none.
      const TTerrainItem* under =
          floor && I < floor->maxTiles && J < floor->maxTiles ? floor->land(I, J) : nullptr;
      float c = under ? std::max(t, under->height) : t;
      float a = (c + h(Im, J) + h(Ip, J) + h(I, Jm) + h(I, Jp) + h(Ip, Jm) + h(Ip, Jp)) / 7;
      // Strength counts twice, in t and here. With flat ground at 0, target 10, strength 0.5 and
      // no floor, t is 5, a is about 0.71 and the cell rises to about 0.36. One visit moves a cell
      // by 2 at most.
      cell.height = std::clamp(a * strength + here * (1 - strength), here - 2.0f, here + 2.0f);
      // The mark deepens away from the centre; a brush of radius 0 marks 0.01.
      float reach = radius > 0 ? float(std::abs(y - ci) + std::abs(x - cj)) * 0.5f / float(radius)
                               : 0.0f;
      float f = 0.02f * fs * reach + 0.01f;
      cell.red2 -= f;
      cell.green2 -= f;
      cell.blue2 -= f;
    }
  return 0;
}

int TTerrain::smooth(float strength) {
  // The first cell stands for all of them: h dereferences without a check, so Init must have made
  // the whole square.
  if (!land(0, 0)) return 0;
  int n = maxTiles;
  auto h = [&](int i, int j) { return land(i, j)->height; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      int im = i == 0 ? n - 1 : i - 1, ip = i == n - 1 ? 0 : i + 1;
      int jm = j == 0 ? n - 1 : j - 1, jp = j == n - 1 ? 0 : j + 1;
      // Seven samples: the cell, its four direct neighbours and the two diagonals on the ip side.
      // Earlier cells of the sweep already hold smoothed values.
      float sum = h(i, j) + h(im, j) + h(ip, j) + h(i, jm) + h(i, jp) + h(ip, jm) + h(ip, jp);
      land(i, j)->height = sum / 7 * strength + (1 - strength) * h(i, j);
    }
  return 0;
}

int TTerrain::DirectionToHeight() {
  ForEachCell([](TTerrainItem& c, int, int) { c.height = c.direction; });
  return 0;
}

// Saves the heights for DirectionToHeight to bring back. InitWater and a bounce in update write
// direction too, so a saved height in the water square can be lost.
int TTerrain::HeightToDirection() {
  ForEachCell([](TTerrainItem& c, int, int) { c.direction = c.height; });
  return 0;
}

int TTerrain::update() {
  // The marks fade even without water: -0.03 becomes -0.009, then -0.0027.
  ForEachCell([](TTerrainItem& c, int, int) {
    c.red2 *= 0.3f;
    c.green2 *= 0.3f;
    c.blue2 *= 0.3f;
  });
  if (!isWater) return 0;
  int n = WaterSide();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      TTerrainItem* c = land(i, j);
      if (!c) continue;
      c->height += c->direction * updateSpeed;
      // Pinning to the limit before turning keeps the cell in range. With a limit of 0.5, a cell
      // reaching 0.505 is set to 0.5 and moves down on the next call.
      if (c->height > max_height) {
        c->height = max_height;
        c->direction = -c->direction;
      } else if (c->height < min_height) {
        c->height = min_height;
        c->direction = -c->direction;
      }
    }
  return 0;
}
