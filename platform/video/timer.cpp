#include "platform/video/timer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/video/events.h"

class TTimer {
 public:
  explicit TTimer(float hz)
      : rate(hz),
        thread([this] { Run(); }),
        poster(AddQueuePoster([](void* timer) { static_cast<TTimer*>(timer)->Stop(); }, this)) {}
  ~TTimer() { Stop(); }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    JoinPosterThread(thread);
    RemoveQueuePoster(poster);
    PurgeEvents(this);
  }

  void Run() {
    using Clock = std::chrono::steady_clock;
    const auto period = Period();
    const auto start = Clock::now();
    long long n = 1;
    std::unique_lock lock(mutex);
    for (;;) {
      // Every deadline counts from the start, so lateness never accumulates.
      const auto due = start + period * n;
      if (wake.wait_until(lock, due, [this] { return stopping; })) return;
      TEvent e;
      e.id = EVENT_TIMERTICK;
      e.source = this;
      // Posted unlocked: a stop from within the post (the program ending
      // there) must not wait for this thread's own lock.
      lock.unlock();
      const bool posted = PostEventOnce(e);
      lock.lock();
      if (posted) ++ticks;
      // After a stall, skip the deadlines already past instead of bursting.
      const auto now = Clock::now();
      n = std::max(n + 1, (long long)((now - start) / period) + 1);
    }
  }

  // One tick's time, kept within what the clock can count: a huge rate would
  // round it to zero nanoseconds (deadlines that never move on, and a
  // division by it), a rate near zero overflow them. No loop keeps up with
  // more than a tick a microsecond anyway.
  std::chrono::steady_clock::duration Period() const {
    const double seconds = std::clamp(1.0 / double(rate), 1e-6, 1e9);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  }

  const float rate;
  std::atomic<int> ticks{0};
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::thread thread;
  const int poster;
};

TTimer* CreateTimer(float hz) {
  if (!(hz > 0.0f)) return nullptr;
  return new TTimer(hz);
}

void StopTimer(TTimer* timer) {
  if (timer) timer->Stop();
}

void FreeTimer(TTimer* timer) { delete timer; }

float TimerRate(const TTimer* timer) { return timer ? timer->rate : 0.0f; }

int TimerTicks(const TTimer* timer) { return timer ? timer->ticks.load() : 0; }
