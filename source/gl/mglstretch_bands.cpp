#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "source/gl/mglstretch.h"

// The bands are claimed in order from one counter by both threads; a band
// may be claimed only while a buffer is free for it, that is fewer than
// kAhead bands past the last one copied. Each buffer says which band it
// holds once stretched.
class TStretchBands::TShared {
 public:
  TShared() : helper_([this] { Serve(); }) {}
  ~TShared() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    helper_.join();
  }
  TShared(const TShared&) = delete;
  TShared& operator=(const TShared&) = delete;

  void Start(const TStretch& stretch, const uint32_t* picture, int width, int height, float keep) {
    std::lock_guard lock(mutex_);
    job_ = {&stretch, picture, width, height, keep, (height + kRows - 1) / kRows};
    for (auto& buffer : buffers_) buffer.resize(size_t(width) * kRows);
    for (auto& slot : ready_) slot.store(-1, std::memory_order_relaxed);
    claimed_.store(0, std::memory_order_relaxed);
    copied_.store(0, std::memory_order_relaxed);
    own_.Forget();
    ++generation_;
    open_ = true;
    changed_.notify_all();
  }

  const uint32_t* Take(int band) {
    std::atomic<int>& slot = ready_[size_t(band % kAhead)];
    for (;;) {
      const int ready = slot.load(std::memory_order_acquire);
      if (ready == band) return buffers_[size_t(band % kAhead)].data();
      // A band not yet claimed is stretched here; one the helper has is
      // waited for.
      int next = 0;
      if (Claim(next))
        Stretch(next, own_);
      else
        slot.wait(ready, std::memory_order_acquire);
    }
  }

  void Copied(int band) {
    copied_.store(band + 1, std::memory_order_release);
    copied_.notify_one();
  }

  void Finish() {
    std::unique_lock lock(mutex_);
    open_ = false;
    changed_.wait(lock, [this] { return !busy_; });
  }

 private:
  struct TJob {
    const TStretch* stretch = nullptr;
    const uint32_t* picture = nullptr;
    int width = 0, height = 0;
    float keep = 1;
    int bands = 0;
  };

  // The next band, if there is one and a buffer is free for it.
  bool Claim(int& band) {
    int next = claimed_.load(std::memory_order_relaxed);
    while (next < job_.bands && next < copied_.load(std::memory_order_acquire) + kAhead) {
      if (claimed_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) {
        band = next;
        return true;
      }
    }
    return false;
  }

  void Stretch(int band, TStretch::TRowPair& pair) {
    const int first = band * kRows, end = std::min(job_.height, first + kRows);
    job_.stretch->Rows(job_.picture, first, end, buffers_[size_t(band % kAhead)].data(), true,
                       job_.keep, pair);
    std::atomic<int>& slot = ready_[size_t(band % kAhead)];
    slot.store(band, std::memory_order_release);
    slot.notify_one();
  }

  void Serve() {
    TStretch::TRowPair pair;
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stop_ || (open_ && generation_ != seen); });
      if (stop_) return;
      seen = generation_;
      busy_ = true;
      lock.unlock();
      pair.Forget();
      for (;;) {
        int band = 0;
        if (Claim(band)) {
          Stretch(band, pair);
          continue;
        }
        const int copied = copied_.load(std::memory_order_acquire);
        const int claimed = claimed_.load(std::memory_order_relaxed);
        if (claimed >= job_.bands) break;
        // Every buffer waits for its copy.
        if (claimed >= copied + kAhead) copied_.wait(copied, std::memory_order_acquire);
      }
      lock.lock();
      busy_ = false;
      changed_.notify_all();
    }
  }

  TJob job_;  // set under the mutex; the helper reads it once it has seen the new generation
  std::array<std::vector<uint32_t>, kAhead> buffers_;
  std::array<std::atomic<int>, kAhead> ready_{};  // the band each buffer holds
  std::atomic<int> claimed_{0}, copied_{0};
  TStretch::TRowPair own_;  // the caller's
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t generation_ = 0;
  bool open_ = false, busy_ = false, stop_ = false;
  std::thread helper_;  // last: it starts once the rest is made
};

TStretchBands::TStretchBands() : shared_(std::make_unique<TShared>()) {}

TStretchBands::~TStretchBands() = default;

void TStretchBands::Start(const TStretch& stretch, const uint32_t* picture, int width, int height,
                          float keep) {
  shared_->Start(stretch, picture, width, height, keep);
}

const uint32_t* TStretchBands::Take(int band) { return shared_->Take(band); }

void TStretchBands::Copied(int band) { shared_->Copied(band); }

void TStretchBands::Finish() { shared_->Finish(); }
