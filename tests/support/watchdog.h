// A limit on a test's waits for what another thread or process must do.
#pragma once

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// Ends the test process once limit has passed without Done(), after
// rescue, if any (which ends what the process started): a fault that would hang
// the test until the runner's timeout fails it at once, saying what never
// came.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, std::string what, std::function<void()> rescue = {})
      : what_(std::move(what)), thread_([this, limit, rescue] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "never came within %lld s: %s\n", static_cast<long long>(limit.count()),
                         what_.c_str());
            std::fflush(stderr);
            if (rescue) rescue();
            _exit(1);
          }
        }) {}
  ~Watchdog() { Done(); }
  void Done() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};
