// A word shared between the main thread and the render thread: one atomic
// value read and written whole, with no ordering beyond itself. The
// hand-over of whole objects goes through the rings, which order the rest.
#pragma once

#include <atomic>

template <class T>
class relaxed {
 public:
  relaxed(T v = T()) : v_(v) {}
  relaxed(const relaxed&) = delete;
  relaxed& operator=(const relaxed&) = delete;
  operator T() const { return v_.load(std::memory_order_relaxed); }
  T operator=(T v) {
    v_.store(v, std::memory_order_relaxed);
    return v;
  }
  T fetch_or(T bits) { return v_.fetch_or(bits, std::memory_order_relaxed); }
  T fetch_and(T bits) { return v_.fetch_and(bits, std::memory_order_relaxed); }
  bool compare_exchange(T& expected, T desired) {
    return v_.compare_exchange_weak(expected, desired, std::memory_order_relaxed);
  }

 private:
  std::atomic<T> v_;
};
