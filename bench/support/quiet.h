// What the load benchmarks share: stopwatches, and running a loader with its
// progress lines sent nowhere.
#pragma once

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The CPU time of the calling thread, the kernel's work for it included: on
// a machine that others load too it varies less than the time on the clock.
inline double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Runs f with standard output sent nowhere.
template <class F>
void Quietly(F f) {
  std::fflush(stdout);
  const int saved = dup(1);
  std::FILE* null = std::fopen("/dev/null", "w");
  if (null) dup2(fileno(null), 1);
  f();
  std::fflush(stdout);
  if (saved >= 0) {
    dup2(saved, 1);
    close(saved);
  }
  if (null) std::fclose(null);
}

}  // namespace bench
