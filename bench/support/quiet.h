// What the load benchmarks share: a stopwatch, and running a loader with its
// progress lines sent nowhere.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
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
