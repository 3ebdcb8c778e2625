// A square heightfield with the operations that generate, shape, colour,
// merge and animate it. It wraps at its edges: generation ends the last row
// on the first row's heights, and smoothing and the brush take neighbours
// across the edges. Nothing draws it here; the colours are prepared for a
// drawer.
#pragma once

#include <memory>
#include <vector>

class TTerrainItem {
 public:
  float height = 0.0f;
  float direction = 0.0f;  // a water cell's vertical speed, or a saved height
  float strata = 0.0f;
  int modelEntity = 0;
  int model3d = 0;
  int hasMonk = -1;
  int hasEnemy = -1;
  int hasFriend = -1;
  int infected = 0;
  float red = 0.0f, green = 0.0f, blue = 0.0f;
  float red2 = 0.0f, green2 = 0.0f, blue2 = 0.0f;  // the brush's mark, fading each update
};

// Side of the animated water square.
extern int MAX_MAPWATER;
// Set to the last cell in use by SetColor and NoiseAdd.
extern int terrainMapX, terrainMapZ;

class TTerrain {
 public:
  static constexpr int kSide = 512;

  // The cells: land(i, j) is null until Init makes it, and for indices off
  // the 512 x 512 grid.
  class Cells {
   public:
    Cells() : cells_(size_t(kSide) * kSide) {}
    TTerrainItem* operator()(int i, int j) const {
      if (i < 0 || j < 0 || i >= kSide || j >= kSide) return nullptr;
      return cells_[size_t(i) * kSide + size_t(j)].get();
    }
    TTerrainItem& Make(int i, int j);

   private:
    std::vector<std::unique_ptr<TTerrainItem>> cells_;
  };

  Cells land;
  float max_height = 0.5f;
  float min_height = -0.5f;
  int maxTiles = 10;  // cells in use along a side: land(0..maxTiles-1, 0..maxTiles-1)
  int isWater = 0;
  float waterHeight = 0.0f;
  float waterMovement = 0.1f;
  float updateSpeed = 0.02f;

  virtual ~TTerrain() = default;

  // Size held to 10..511; makes the missing cells and resets every cell in
  // use to flat ground of the given stratum; switches the water off.
  virtual int Init(float strata, int tiles);
  // A side below 10 keeps the previous water square.
  virtual int InitWater(float level, float range, int side);
  virtual int SetUpdateSpeed(float speed);
  // Takes the other terrain's cell wherever it stands higher (softened below
  // 0); SwapMerge also hands the receiver's old cells to the other.
  virtual int Merge(TTerrain* other);
  virtual int SwapMerge(TTerrain* other);
  virtual int CreateStrataBelow(float level, int strata);
  virtual int SetColor(float r, float g, float b);
  virtual int DarkenOceans();
  virtual int DarkenHeights();
  virtual int AddFlats(float r, float g, float b, float threshold);
  // Fold the heights above (below) level back under (over) it by a random
  // share of up to 30 per cent of their excess.
  virtual int Chop(float level);
  virtual int ChopBase(float level);
  // Random control points on random control rows, interpolated along the
  // rows and then down every column with noise. Reseeds the shared generator
  // (with the clock for seed -1).
  virtual int Perlin(float amplitude, int count, int downChance, int seed, int noise);
  virtual int NoiseAdd(float amount);
  // The brush's wrapping remainder: GetMod(-1, 10) is 8.
  virtual float GetMod(float value, float modulus);
  // Pulls the heights around land(ci, cj) towards target, never below floor.
  virtual int Sculpt(int ci, int target, int cj, int radius, float strength, TTerrain* floor);
  virtual int smooth(float strength);
  virtual int DirectionToHeight();
  virtual int HeightToDirection();
  // One animation step: the brush's marks fade and the water moves.
  virtual int update();

 private:
  // Every cell in use, i outer and j inner; cells not made yet are skipped.
  template <typename F>
  void ForEachCell(F f);
  int WaterSide() const;
  // The merge of one cell pair; swap hands the receiver's old cell over.
  static void MergeCell(TTerrainItem& mine, TTerrainItem& theirs, bool swap);
};
