// Pasting a second sound into a sample, rotations read from a second sound,
// shifts within the sample, and the channel copies.
#include <cmath>
#include <limits>
#include <utility>

#include "source/sampler/samplefx.h"

namespace samplefx {

// Mixes or copies a second sound into a sample and moves samples within one. Paste writes q from a
// position through a small per-code step, Rotate reads q at a turned offset, while Shift and
// ChannelCopy work on p alone. Merge and AddWrapped are the two mixing rules Paste uses.
int CheckedTrunc(double x) {
  if (!std::isfinite(x)) return 0;
  if (x >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (x <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(x);
}

// Same signs keep the larger magnitude: 100 and 300 give 300. Opposite signs are averaged, so 5
// and -8 give -2.
int Merge(int a, int b) {
  if (a >= 0 && b >= 0) return a > b ? a : b;
  if (a <= 0 && b <= 0) return a < b ? a : b;
  return (a + b) >> 1;  // toward minus infinity
}

int16_t AddWrapped(int a, int b) { return Wrap16(a + b); }

void Paste(Samples p, ConstSamples q, int position, int code) {
  const int64_t t = int64_t(p.size()), n = int64_t(q.size());
  if (position < 0 || position > t) return;
  const bool reversed = code == 4 || code == 8;
  const bool wraps = code == 6 || code == 8 || code == 10 || code == 14;
  auto put = [&](int64_t d, int64_t r) {
    const int b = q[size_t(reversed ? n - 1 - r : r)];
    switch (code) {
      case 2: case 4: case 6: case 8: p[size_t(d)] = int16_t(Merge(p[size_t(d)], b)); break;
      case 9: case 10: p[size_t(d)] = int16_t(b); break;
      case 11: case 12: {
        // Both indices of a frame map to one channel: for code 11, 6 and 7 both go to 7.
        const int64_t target = 2 * (d / 2) + (code == 11 ? 1 : 0);
        if (target < t) p[size_t(target)] = int16_t(b);
        break;
      }
      case 13: case 14: p[size_t(d)] = AddWrapped(p[size_t(d)], b); break;
      default: break;
    }
  };
  const int64_t room = t - position;
  int64_t r = 0;
  // With 10 samples, position 7 and 6 pasted, q[0..2] land at 7..9; a wrapping code then puts
  // q[3..5] at 0..2.
  for (; r < n && r < room; r++) put(position + r, r);
  if (wraps)
    for (; r < n && r - room < t; r++) put(r - room, r);
}

void Rotate(Samples p, ConstSamples q, int e, int a, int code) {
  const int64_t t = int64_t(p.size()), n = int64_t(q.size());
  if (e < 0) return;
  const int64_t len = e;
  // Brings a negative a into 0..len - 1: -3 with len 10 gives 7. A zero length skips the division.
  int64_t amt = len > 0 ? ((int64_t(a) % len) + len) % len : 0;
  auto read = [&](int64_t j, int64_t& v) {
    if (j < 0 || j >= n) return false;
    v = q[size_t(j)];
    return true;
  };
  for (int64_t i = 0; i <= len && i < t; i++) {
    int64_t j, dst, src;
    switch (code) {
      case -5: j = i + amt; dst = i; src = j < len ? j : j - len; break;
      case -6: j = 2 * ((i + amt) / 2); dst = 2 * (i / 2); src = j < len ? j : 2 * ((j - len) / 2); break;
      case -7: j = 2 * ((i + amt) / 2) + 1; dst = 2 * (i / 2) + 1; src = j < len ? j : 2 * ((j - len) / 2) + 1; break;
      default: return;
    }
    int64_t v;
    if (dst < t && read(src, v)) p[size_t(dst)] = int16_t(v);
  }
}

bool Shift(Samples p, int z, int a, int code) {
  if (z < 0 || size_t(z) >= p.size() || a < 0 || a > z) return false;
  switch (code) {
    case -4: case -3:
      // Runs downward so that each source is read before it is overwritten.
      for (int i = z; i >= a; i--) p[size_t(i)] = p[size_t(i - a)];
      if (code == -3)
        for (int i = 0; i <= a; i++) p[size_t(i)] = 0;
      return true;
    case -2: case -1:
      // Here the source lies at or above the target, so the copy runs upward.
      for (int i = 0; i <= a; i++) p[size_t(i)] = p[size_t(i + z - a)];
      if (code == -1)
        for (int i = a; i <= z; i++) p[size_t(i)] = 0;
      return true;
    default: return false;
  }
}

void ChannelCopy(Samples p, int s, int e, int code) {
  // Pairs start at s, so s must be even for left to be a left sample; a pair starting at e also
  // uses e + 1.
  for (int64_t i = s; i <= e && i + 1 < int64_t(p.size()); i += 2) {
    int16_t& left = p[size_t(i)];
    int16_t& right = p[size_t(i + 1)];
    switch (code) {
      case 147: std::swap(left, right); break;
      case 148: left = right; break;
      case 149: right = left; break;
      default: return;
    }
  }
}

}  // namespace samplefx
