// Click removal, smoothing, reverse and the amplitude effects. Steps and
// factors named single precision are floats and their rounding shows in the
// results; each product is then formed in double and truncated.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/system/runtime.h"
#include "source/sampler/samplefx.h"

namespace samplefx {

namespace {

// A straight line from P[first] to P[last] over the samples first, first +
// stride, ..., last, its running value summed in single precision.
void Bridge(Samples p, int64_t first, int64_t last, int64_t stride) {
  // Callers pass ends a whole number of strides apart; equal ends would divide by zero below.
  const int64_t steps = (last - first) / stride;
  if (steps == 0) return;
  const float step = float(p[size_t(last)] - p[size_t(first)]) / float(steps);
  float v = float(p[size_t(first)]);
  for (int64_t i = first; i <= last; i += stride) {
    p[size_t(i)] = Wrap16(CheckedTrunc(v));
    v = v + step;
  }
}

// One smoothing pass from `from` to `to` (either direction) at `stride`.
void SmoothPass(Samples p, int64_t from, int64_t to, int64_t stride) {
  if (from < 0 || to < 0) return;
  const int64_t dir = to >= from ? stride : -stride;
  if ((to - from) / dir < 1) return;
  // prev holds the value from before smoothing, so the pass never feeds on its own output: 0, 100,
  // 200 becomes 0, 50, 150.
  int prev = p[size_t(from)];
  for (int64_t i = from + dir; dir > 0 ? i <= to : i >= to; i += dir) {
    const int old = p[size_t(i)];
    p[size_t(i)] = int16_t((old + prev) / 2);
    prev = old;
  }
}

void Scale(Samples p, int64_t i, double factor) { p[size_t(i)] = Wrap16(CheckedTrunc(p[size_t(i)] * factor)); }

}  // namespace

void RemoveClick(Samples p, int s, int e, int channels) {
  Print("  Remove Click");
  if (s >= e) return;
  int64_t first = -1, last = -1;
  int prev = p[size_t(s)];
  for (int64_t i = int64_t(s) + 1; i <= e; i++) {
    // Integer division makes 2080 the smallest jump that counts: 2079 / 32 is 64, 2080 / 32 is 65.
    // The first jump sets first, each later one overwrites last.
    if (std::abs((p[size_t(i)] - prev) / 32) > 64) (first >= 0 ? last : first) = i;
    prev = p[size_t(i)];
  }
  if (first < 0) return;
  if (last < 0) last = e;
  if (channels == 1) {
    Bridge(p, first, last, 1);
    return;
  }
  // Rounded down to even, both ends name a frame's left value, so each channel gets a line of its
  // own.
  const int64_t f = first / 2 * 2, l = last / 2 * 2;
  if (size_t(l + 1) >= p.size()) return;
  Bridge(p, f, l, 2);
  Bridge(p, f + 1, l + 1, 2);
}

void Smooth(Samples p, int s, int e, int channels) {
  if (s > e) return;
  if (channels == 1) {
    SmoothPass(p, s, e, 1);
    SmoothPass(p, e, s, 1);
    return;
  }
  // Each pass ends on the last index of its stride within the range.
  auto lastOf = [&](int64_t from) { return from + (e - from) / 2 * 2; };
  // With s = 2 and e = 9 the first two passes run 2 to 8 and 9 back to 3, the next two 3 to 9 and
  // 8 back to 4, so both channels are smoothed each way.
  auto firstOf = [&](int64_t from, int64_t down) { return from - (from - down) / 2 * 2; };
  SmoothPass(p, s, lastOf(s), 2);
  SmoothPass(p, e, firstOf(e, s), 2);
  if (int64_t(s) + 1 <= e - 1) {
    SmoothPass(p, s + 1, lastOf(s + 1), 2);
    SmoothPass(p, e - 1, firstOf(e - 1, s + 1), 2);
  }
}

void Reverse(Samples p, int s, int e, int channels) {
  if (s > e) return;
  if (channels == 2) {
    // Whole frames are swapped, so left and right keep their sides. The frame at e2 stays put, as
    // p[e] does in mono: s = 0, e = 8 swaps 0 with 6 and 2 with 4.
    const int64_t s2 = s / 2 * 2, e2 = e / 2 * 2, frames = (e2 - s2) / 2;
    for (int64_t k = 0; k < frames / 2; k++) {
      const int64_t a = s2 + 2 * k, b = e2 - 2 - 2 * k;
      std::swap(p[size_t(a)], p[size_t(b)]);
      std::swap(p[size_t(a + 1)], p[size_t(b + 1)]);
    }
    return;
  }
  std::reverse(p.begin() + s, p.begin() + e);
}

void Normalise(Samples p, int s, int e) {
  int64_t high = 0, low = 0;
  for (int64_t i = s; i <= e; i++) {
    high = std::max<int64_t>(high, p[size_t(i)]);
    low = std::min<int64_t>(low, p[size_t(i)]);
  }
  // A sample of -32768 gives a peak of 32768, which keeps the factor at 1 and leaves the range
  // untouched.
  const int64_t peak = std::max(high, -low);
  float factor = 1.0f;
  if (peak < 32768) factor = 32767.0f / float(peak);
  if (factor == 1.0f) return;
  for (int64_t i = s; i <= e; i++) Scale(p, i, double(factor));
}

void Gain(Samples p, int s, int e, float g) {
  // The limits are symmetric, so even a gain of 1 turns -32768 into -32767.
  for (int64_t i = s; i <= e; i++)
    p[size_t(i)] = int16_t(std::clamp(CheckedTrunc(p[size_t(i)] * double(g)), -32767, 32767));
}

void Ramp(Samples p, int s, int e, int code) {
  const float depth = code == 41 || code == 42 ? 1.0f : 0.5f;
  const float step = depth / float(int64_t(e) - s);
  double base = 0, sign = 1;
  // The factor runs 0 to 1 for 41, 1 to 0 for 42, 1.5 to 1 for 48, 1 to 1.5 for 49, 0.5 to 1 for
  // 50 and 1 to 0.5 for 51.
  switch (code) {
    case 41: base = 0.0; break;
    case 42: base = 1.0; sign = -1; break;
    case 48: base = 1.5; sign = -1; break;
    case 49: base = 1.0; break;
    case 50: base = 0.5; break;
    case 51: base = 1.0; sign = -1; break;
    default: return;
  }
  for (int64_t i = s; i <= e; i++) Scale(p, i, base + sign * (double(i - s) * double(step)));
}

void Swell(Samples p, int s, int e, int code) {
  const int64_t n = int64_t(e) - s, h = n / 2;
  const float step = 0.5f / float(n);
  const double sign = code == 52 ? 1 : -1;
  const double peak = code == 52 ? 1.25 : 0.75;
  for (int64_t i = s; i <= e; i++) {
    // For n = 100 the step is 0.005: code 52 climbs from 1 to 1.25 at s + 50 and returns to 1 at
    // e, while other codes dip to 0.75.
    const double factor =
        i < s + h ? 1.0 + sign * (double(i - s) * double(step)) : peak - sign * (double(i - s - h) * double(step));
    Scale(p, i, factor);
  }
}

void Silence(Samples p, int s, int e) {
  for (int64_t i = s; i <= e; i++) p[size_t(i)] = 0;
}

}  // namespace samplefx
