/*
 * Splits a range of rows into bands and runs them on short-lived threads, joined before the call
 * returns. RowBandsFor picks a band count from the picture size and the usable cores, which a
 * caller can hand to ForRowBands.
 */
#include "source/gl/mglbands.h"

#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {
constexpr long kBandPixels = 65536;
constexpr int kMostBands = 8;
}  // namespace

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

void ForRowBands(int rows, int bands, const std::function<void(int, int)>& work) {
  if (rows <= 0) return;
  bands = std::clamp(bands, 1, rows);
  // Each band ends where the next begins, so no row is lost or repeated: 10 rows in 3 bands start
  // at 0, 3 and 6. The long product keeps large row counts from overflowing int.
  auto first = [&](int band) { return int(long(rows) * band / bands); };
  std::vector<std::thread> helpers;
  helpers.reserve(size_t(bands - 1));
  for (int b = 1; b < bands; ++b) helpers.emplace_back(work, first(b), first(b + 1));
  work(0, first(1));
  for (std::thread& t : helpers) t.join();
}

int RowBandsFor(long pixels) {
  // The affinity is read once, on the first call; later changes to it go unseen.
  static const int cores = UsableCores();
  return int(std::clamp(pixels / kBandPixels, 1L, long(std::min(cores, kMostBands))));
}
