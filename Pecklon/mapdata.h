// One tile of the 12 x 24 tile map: its floor code, its object code, tints
// and two per-code parameters. The codes' meanings live with the rules that
// place, test and draw them.
#pragma once

inline constexpr int kMapColumns = 12;
inline constexpr int kMapRows = 24;

class TMapData {
 public:
  int Floor = -1;   // floor code; -1 no ground
  int map = -1;     // object code; -1 a hole, 1 empty
  float scale = 1;  // size, turn, a model index (codes 70, 71) or a falling block's row
  float height = 0; // drawn ground height, recomputed every frame
  float fall = 0;   // a falling block's drop
  float red = 1, green = 1, blue = 1;               // object tint
  float floorred = 1, floorgreen = 1, floorblue = 1;  // floor tint
  float data1 = 0;  // lane speed, a bonus's height, a size or a turn

  // Takes every field of src; the scroll moves rows down with it.
  int copy(const TMapData& src) {
    *this = src;
    return 0;
  }
};
