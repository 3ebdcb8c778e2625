#include "platform/video/events.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/video/video_internal.h"

namespace {

std::mutex g_mutex;
std::condition_variable g_arrived;
std::deque<TEvent> g_queue;
// Set (under g_mutex) once a termination signal came; it stays.
bool g_endAsked = false;
// Set (under g_mutex) when a poll or wait has just given the terminate
// event: the poll after it finds the queue empty, so that a loop that takes
// every waiting event ends; the one after that gives it again.
bool g_endGiven = false;
// Set once the program first reads its queue: its loop, which sees the
// terminate event, has begun.
std::atomic<bool> g_queueRead{false};

struct Hook {
  int handle;
  TEmitHook hook;
  void* context;
};
std::mutex g_hookMutex;
std::vector<Hook> g_hooks;
int g_nextHook = 1;

std::atomic<int> g_nextUserId{0x20000};

struct Poster {
  int handle;
  void (*stop)(void*);
  void* context;
};
std::mutex g_posterMutex;
std::vector<Poster> g_posters;
int g_nextPoster = 1;

// Defined after the queue's state and initialised at run time (its own
// constructor), so it is destroyed before that state: at the program's end
// it stops every posting thread while the queue is still whole.
struct StopPostersAtEnd {
  StopPostersAtEnd() {}
  ~StopPostersAtEnd() {
    std::vector<Poster> posters;
    {
      std::lock_guard lock(g_posterMutex);
      posters.swap(g_posters);
    }
    for (const Poster& p : posters) p.stop(p.context);
  }
} g_stopPostersAtEnd;

std::array<std::atomic<bool>, 4> g_buttons{};
std::array<std::atomic<bool>, 256> g_keys{};
// Packed so that a reader on another thread never sees half of a move.
std::atomic<uint64_t> g_mouse{0};

uint64_t PackMouse(int x, int y) { return uint64_t(uint32_t(x)) << 32 | uint32_t(y); }

void TrackInput(const TEvent& e) {
  switch (e.id) {
    case EVENT_MOUSEDOWN:
    case EVENT_MOUSEUP:
      if (e.data >= 1 && e.data <= 3) g_buttons[e.data] = e.id == EVENT_MOUSEDOWN;
      g_mouse = PackMouse(e.x, e.y);
      break;
    case EVENT_MOUSEMOVE:
      g_mouse = PackMouse(e.x, e.y);
      break;
    case EVENT_KEYDOWN:
    case EVENT_KEYUP:
      if (e.data >= 0 && e.data <= 255) g_keys[e.data] = e.id == EVENT_KEYDOWN;
      break;
    default:
      break;
  }
}

void Emit(const TEvent& e) {
  TrackInput(e);
  std::vector<Hook> hooks;
  {
    std::lock_guard lock(g_hookMutex);
    hooks = g_hooks;
  }
  for (const Hook& h : hooks) h.hook(e, h.context);
}

void Wake() {
  g_arrived.notify_one();
  WakeWindowEvents();
}

// polling: a poll rather than a wait, which gives the terminate event
// every time.
bool Pop(TEvent& e, bool polling) {
  std::lock_guard lock(g_mutex);
  g_queueRead = true;
  if (g_endAsked) {
    if (polling && g_endGiven) {
      g_endGiven = false;
      return false;
    }
    g_endGiven = true;
    e = TEvent{};
    e.id = EVENT_APPTERMINATE;
    return true;
  }
  if (g_queue.empty()) return false;
  e = g_queue.front();
  g_queue.pop_front();
  return true;
}

}  // namespace

void PostEvent(const TEvent& event) {
  Emit(event);
  {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(event);
  }
  Wake();
}

bool PostEventOnce(const TEvent& event) {
  {
    std::lock_guard lock(g_mutex);
    for (const TEvent& q : g_queue)
      if (q.id == event.id && q.source == event.source) return false;
  }
  // The check and the post are not one step, but only the poster itself
  // (one timer thread per source) adds such events, so no twin can slip in.
  PostEvent(event);
  return true;
}

void AskToEnd() {
  {
    std::lock_guard lock(g_mutex);
    g_endAsked = true;
  }
  Wake();
}

bool QueueReadYet() { return g_queueRead; }

namespace {

bool Take(TEvent& event, bool polling) {
  if (WindowEventsActive()) TranslatePendingEvents();
  return Pop(event, polling);
}

}  // namespace

bool PollEvent(TEvent& event) { return Take(event, true); }

namespace {

// ms below 0: no limit.
bool WaitFor(TEvent& event, int ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
  for (;;) {
    if (Take(event, false)) return true;
    int left = ms;
    if (ms >= 0) {
      left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      if (left <= 0) return false;
    }
    if (WindowEventsActive()) {
      // Posts from other threads wake this wait (WakeWindowEvents).
      WaitWindowEvent(left);
    } else {
      std::unique_lock lock(g_mutex);
      auto ready = [] { return g_endAsked || !g_queue.empty(); };
      if (ms < 0)
        g_arrived.wait(lock, ready);
      else
        g_arrived.wait_until(lock, deadline, ready);
    }
  }
}

}  // namespace

bool WaitEventTimeout(TEvent& event, int ms) { return WaitFor(event, ms < 0 ? 0 : ms); }

TEvent WaitEvent() {
  TEvent e;
  WaitFor(e, -1);
  return e;
}

int QueuedEventCount() {
  std::lock_guard lock(g_mutex);
  return int(g_queue.size());
}

void PurgeEvents(const void* source) {
  std::lock_guard lock(g_mutex);
  std::erase_if(g_queue, [source](const TEvent& e) { return e.source == source; });
}

void FlushEvents() {
  std::lock_guard lock(g_mutex);
  g_queue.clear();
}

int AllocUserEventId(const std::string& description) {
  (void)description;
  return g_nextUserId++;
}

int AddQueuePoster(void (*stop)(void*), void* context) {
  std::lock_guard lock(g_posterMutex);
  g_posters.push_back({g_nextPoster, stop, context});
  return g_nextPoster++;
}

void RemoveQueuePoster(int handle) {
  std::lock_guard lock(g_posterMutex);
  std::erase_if(g_posters, [handle](const Poster& p) { return p.handle == handle; });
}

void JoinPosterThread(std::thread& thread) {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id())
    thread.detach();
  else
    thread.join();
}

int AddEmitHook(TEmitHook hook, void* context) {
  std::lock_guard lock(g_hookMutex);
  g_hooks.push_back({g_nextHook, hook, context});
  return g_nextHook++;
}

void RemoveEmitHook(int handle) {
  std::lock_guard lock(g_hookMutex);
  std::erase_if(g_hooks, [handle](const Hook& h) { return h.handle == handle; });
}

bool MouseButtonHeld(int button) { return button >= 1 && button <= 3 && g_buttons[button]; }

bool KeyHeld(int key) { return key >= 0 && key <= 255 && g_keys[key]; }

void MousePosition(int* x, int* y) {
  const uint64_t m = g_mouse;
  *x = int(uint32_t(m >> 32));
  *y = int(uint32_t(m));
}

void SetMousePosition(int x, int y) { g_mouse = PackMouse(x, y); }

void FlushInputState() {
  for (auto& b : g_buttons) b = false;
  for (auto& k : g_keys) k = false;
}
