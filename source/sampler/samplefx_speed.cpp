// Speed changes that resample a range in place, and the block scramble.
// The read position is a float on purpose: its rounding is part of the result.
#include <array>
#include <utility>

#include "platform/system/runtime.h"
#include "source/sampler/samplefx.h"

namespace samplefx {

namespace {

// The end of the part that a speed change keeps: s + (e - s) / q.
int Midpoint(int s, int e, float q) { return CheckedTrunc(double(s) + double(e - s) / double(q)); }

void SpeedUpTo(Samples p, int s, int e, int m, float q) {
  const int64_t total = int64_t(p.size());
  float r = float(s);
  for (int64_t i = s; i <= m; i++) {
    const int64_t from = CheckedTrunc(r);
    p[size_t(i)] = from < total ? p[size_t(from)] : 0;
    r = r + q;
  }
  for (int64_t i = int64_t(m) + 1; i <= e; i++) p[size_t(i)] = 0;
}

}  // namespace

void SpeedUp(Samples p, int s, int e, float q) { SpeedUpTo(p, s, e, Midpoint(s, e, q), q); }

void OctaveUp(Samples p, int s, int e) { SpeedUpTo(p, s, e, s + (e - s) / 2, 2.0f); }

void SlowDown(Samples p, int s, int e, float q) {
  const int m = Midpoint(s, e, q);
  float r = float(m);
  for (int64_t k = 0; k <= int64_t(m) - s; k++) {
    const int16_t v = p[size_t(CheckedTrunc(r))];
    const double at = double(e) - double(k) * double(q);
    const int first = CheckedTrunc(at), second = CheckedTrunc(at - 1.0);
    if (first >= s) p[size_t(first)] = v;
    if (second >= s) p[size_t(second)] = v;
    r = r - 1.0f;
  }
}

void OctaveDown(Samples p, int s, int e) {
  const int m = s + (e - s) / 2;
  for (int64_t k = 0; k <= int64_t(m) - s; k++) {
    const int16_t v = p[size_t(m - k)];
    const int64_t first = e - 2 * k;
    if (first >= s) p[size_t(first)] = v;
    if (first - 1 >= s) p[size_t(first - 1)] = v;
  }
}

void Scramble(Samples p, int s, int e) {
  constexpr int kBlocks = 128;
  const int64_t b = e > s ? (int64_t(e) - s) / kBlocks : 0;
  std::array<int, kBlocks> partner;
  partner.fill(-1);
  for (int i = 0; i < kBlocks - 1; i++) {
    if (partner[size_t(i)] != -1) continue;
    int j;
    do j = Rand(i + 1, kBlocks - 1);
    while (partner[size_t(j)] != -1);
    partner[size_t(j)] = i;
    partner[size_t(i)] = j;
  }
  for (int i = 0; i < kBlocks - 1; i++) {
    const int j = partner[size_t(i)];
    if (j < 0) continue;
    partner[size_t(i)] = partner[size_t(j)] = -1;
    for (int64_t k = 0; k < b; k++) std::swap(p[size_t(s + i * b + k)], p[size_t(s + j * b + k)]);
  }
}

}  // namespace samplefx
