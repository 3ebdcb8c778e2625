// Runs of 16-bit sample words, the small fixtures of the edit, filter and
// effect tests.
#pragma once

#include <cstdint>
#include <vector>

// n words from `from`, `step` apart.
inline std::vector<int16_t> Ramp(int n, int from = 0, int step = 1) {
  std::vector<int16_t> v(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) v[size_t(i)] = int16_t(from + i * step);
  return v;
}
