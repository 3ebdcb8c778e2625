// A timer judged by when its ticks came rather than by how many came in a
// set time: a busy machine holds a timer's thread off now and then, which
// costs a timer that keeps to its schedule a deadline, so a count over a
// set time falls short with no fault; the spacing of the ticks does not.
#pragma once

#include <chrono>
#include <cmath>
#include <vector>

struct TickSpacing {
  int ticks = 0;
  double periods = 0;  // from the first tick to the last
  // Gaps of about one period between ticks that end short of it, and past it.
  int early = 0;
  int late = 0;
};

// A timer that counts every deadline from its start gives deadline n's
// tick at start + n periods plus that tick's lateness, which a busy machine
// makes longer but never below zero. Two ticks a deadline apart are then a
// period apart give or take the change in lateness: short of it after a
// tick later than the next, past it before one, and both come as long as
// the lateness varies at all. A timer that counts each period from its last
// tick (one that drifts) or runs slow is never short of a period; one that
// runs fast is never past it. At most one tick comes a deadline, so the
// ticks are at most the periods from the first to the last, and one more.
inline TickSpacing Spacing(const std::vector<std::chrono::steady_clock::time_point>& times, double hz) {
  using Seconds = std::chrono::duration<double>;
  TickSpacing s;
  s.ticks = int(times.size());
  if (times.size() < 2) return s;
  s.periods = Seconds(times.back() - times.front()).count() * hz;
  for (size_t k = 1; k < times.size(); ++k) {
    const double gap = Seconds(times[k] - times[k - 1]).count() * hz;
    if (std::lround(gap) != 1) continue;  // a deadline skipped, or two ticks near one
    if (gap < 1) ++s.early;
    if (gap > 1) ++s.late;
  }
  return s;
}
