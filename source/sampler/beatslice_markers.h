// Where the beat-slice views and their hit tests place the slice markers, so
// that both agree on which slice stands at which column.
//
// The views walk their columns left to right with a float position that grows
// by a fixed step; each column tests one slice only, in order. A slice is
// marked at the first column whose block reaches its point, unless by then
// its point lies `lag` or more columns back (the mono view allows one column,
// the stereo view two); either way the walk moves on to the next slice.
#pragma once

#include <algorithm>

#include "source/sampler/beatslice.h"

class TVoice;

// The range a beat-slice view shows, in positions (frames, or words of a
// stereo sample): the edit window when `useEdit` holds and one is set, else
// the whole sample; held inside 0..total.
struct SliceRange {
  int start = 0, end = 0;
};
SliceRange BeatSliceRange(const TVoice& voice, bool useEdit, int wordsPerFrame);

class SliceMarkerWalk {
 public:
  SliceMarkerWalk(float step, int lag)
      : count_(std::clamp(BeatSlicesCount, 0, kBeatSliceCountLimit)),
        ratio_(static_cast<float>(std::max(BeatSliceRatio, 1))),
        step_(step),
        lag_(lag) {}

  // The slice to test next; 1 to count + 1.
  int Next() const { return k_; }
  // True once no slice is left to place.
  bool Done() const { return count_ < 2 || k_ > count_; }
  // The slice whose marker stands at the column of position pos, or 0; call
  // once a column, in order.
  int At(float pos) {
    if (count_ < 2 || k_ > count_ || pos / ratio_ < static_cast<float>(BeatSlices[k_])) return 0;
    float back = pos;
    for (int i = 0; i < lag_; ++i) back -= step_;
    const int k = k_++;
    return back / ratio_ <= static_cast<float>(BeatSlices[k]) ? k : 0;
  }

 private:
  int count_;
  float ratio_;
  float step_;
  int lag_;
  int k_ = 1;
};

// The rows of a marker's label tab and remove box that the mouse hits.
enum class MarkerPart { None, Tab, Remove };
inline MarkerPart MarkerHit(int column, int mx, int my, int x, int y, int height) {
  if (mx <= x + column - 1 || mx >= x + column + 22) return MarkerPart::None;
  if (my < y + 36) return MarkerPart::Tab;
  if (my > y + height - 30) return MarkerPart::Remove;
  return MarkerPart::None;
}
