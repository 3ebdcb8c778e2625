// The event queue and its timers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/video/events.h"
#include "platform/video/timer.h"
#include "support/thread_state.h"
#include "support/watchdog.h"
#include "tests/shell/tick_spacing.h"

namespace {

using namespace std::chrono_literals;

TEvent Make(int id, void* source = nullptr, int data = 0) {
  TEvent e;
  e.id = id;
  e.source = source;
  e.data = data;
  return e;
}

TEST(EventQueue, OneWaitingEventPerIdAndSourceWhenPostedOnce) {
  FlushEvents();
  int a = 0, b = 0;
  EXPECT_TRUE(PostEventOnce(Make(EVENT_TIMERTICK, &a)));
  EXPECT_FALSE(PostEventOnce(Make(EVENT_TIMERTICK, &a)));
  EXPECT_TRUE(PostEventOnce(Make(EVENT_TIMERTICK, &b)));
  EXPECT_TRUE(PostEventOnce(Make(EVENT_MOUSEMOVE, &a)));
  EXPECT_EQ(QueuedEventCount(), 3);
  PurgeEvents(&a);
  TEvent e;
  ASSERT_TRUE(PollEvent(e));
  EXPECT_EQ(e.source, &b);
  EXPECT_FALSE(PollEvent(e));
  EXPECT_TRUE(PostEventOnce(Make(EVENT_TIMERTICK, &a)));  // taken out: may come again
  FlushEvents();
}

TEST(EventQueue, HooksSeeEventsAsTheyArePosted) {
  FlushEvents();
  static int seen = 0;
  const int handle = AddEmitHook([](const TEvent& e, void*) { seen += e.data; }, nullptr);
  PostEvent(Make(1, nullptr, 3));
  PostEvent(Make(2, nullptr, 4));
  EXPECT_EQ(seen, 7);
  RemoveEmitHook(handle);
  PostEvent(Make(3, nullptr, 100));
  EXPECT_EQ(seen, 7);
  FlushEvents();
}

TEST(EventQueue, PolledInputFollowsEmittedEvents) {
  FlushInputState();
  PostEvent(Make(EVENT_MOUSEDOWN, nullptr, MOUSE_RIGHT));
  PostEvent(Make(EVENT_KEYDOWN, nullptr, 65));
  PostEvent(Make(EVENT_KEYDOWN, nullptr, 256));
  PostEvent(Make(EVENT_KEYDOWN, nullptr, -3));
  EXPECT_TRUE(MouseButtonHeld(MOUSE_RIGHT));
  EXPECT_FALSE(MouseButtonHeld(MOUSE_LEFT));
  EXPECT_TRUE(KeyHeld(65));
  EXPECT_FALSE(KeyHeld(256));
  PostEvent(Make(EVENT_KEYUP, nullptr, 65));
  EXPECT_FALSE(KeyHeld(65));
  FlushInputState();
  EXPECT_FALSE(MouseButtonHeld(MOUSE_RIGHT));
  FlushEvents();
}

TEST(EventQueue, PolledMouseFollowsPointerEventsOnly) {
  SetMousePosition(-1, -1);
  int x = 0, y = 0;
  MousePosition(&x, &y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  TEvent e = Make(EVENT_MOUSEMOVE, nullptr, 0);
  e.x = 120, e.y = -7;
  PostEvent(e);
  e = Make(EVENT_KEYDOWN, nullptr, 65);  // carries no position
  e.x = 1, e.y = 2;
  PostEvent(e);
  MousePosition(&x, &y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, -7);
  e = Make(EVENT_MOUSEDOWN, nullptr, MOUSE_LEFT);
  e.x = 30, e.y = 40;
  PostEvent(e);
  MousePosition(&x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  FlushInputState();
  FlushEvents();
}

TEST(EventQueue, WaitReturnsOnAPostFromAnotherThreadOrTimesOut) {
  FlushEvents();
  TEvent e;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(WaitEventTimeout(e, 30));
  EXPECT_GE(std::chrono::steady_clock::now() - t0, 25ms);
  std::thread poster([] {
    std::this_thread::sleep_for(20ms);
    PostEvent(Make(77));
  });
  e = WaitEvent();
  EXPECT_EQ(e.id, 77);
  poster.join();
  EXPECT_NE(AllocUserEventId("a"), AllocUserEventId("b"));
}

// Once taken by the queue (its loop has begun: it has been read), a
// SIGTERM ends the waits with the terminate event, and the polls once per
// drain; a process the program starts has the signals free: held, they
// would leave it unable to be ended by them.
TEST(EventQueue, ATerminationSignalEndsTheWaitsAndStartedProcessesCanBeEnded) {
  EXPECT_EXIT(
      {
        EndOnTerminationSignals();
        TEvent e;
        PollEvent(e);
        kill(getpid(), SIGTERM);
        if (!WaitEventTimeout(e, 30000) || e.id != EVENT_APPTERMINATE) std::_Exit(1);
        if (PollEvent(e) || !PollEvent(e) || e.id != EVENT_APPTERMINATE) std::_Exit(2);
        const pid_t child = fork();
        if (child == 0) {
          sigset_t held;
          pthread_sigmask(SIG_SETMASK, nullptr, &held);
          _exit(sigismember(&held, SIGTERM) || sigismember(&held, SIGINT) ? 3 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
      },
      testing::ExitedWithCode(0), "");
}

// Waits up to five seconds for the timer's first post: on a busy machine its
// thread may not run for a while after it starts.
bool FirstTick(TTimer* timer) {
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (TimerTicks(timer) == 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  return TimerTicks(timer) > 0;
}

// When each tick was posted, as the emit hook sees it on the timer's own
// thread, and that thread.
struct Posts {
  std::mutex mutex;
  std::vector<std::chrono::steady_clock::time_point> times;
  pid_t thread = 0;
  size_t Count() {
    std::lock_guard lock(mutex);
    return times.size();
  }
  pid_t Thread() {
    std::lock_guard lock(mutex);
    return thread;
  }
};

void RecordPost(const TEvent& e, void* context) {
  if (e.id != EVENT_TIMERTICK) return;
  const auto now = std::chrono::steady_clock::now();
  auto* posts = static_cast<Posts*>(context);
  std::lock_guard lock(posts->mutex);
  posts->times.push_back(now);
  posts->thread = ThisThreadId();
}

// Judged by the spacing of its ticks (see Spacing), which a busy machine
// cannot make look like drift, and by its thread's sleeps: one a tick as it
// waits for the next deadline, give or take a lock it waited for, where a
// thread that spins until a deadline has none and one that polls has many.
TEST(Timers, KeepTheirRateWithoutDrift) {
  FlushEvents();
  Watchdog watchdog(60s, "61 ticks of a 30 Hz timer");
  Posts posts;
  const int hook = AddEmitHook(RecordPost, &posts);
  TTimer* timer = CreateTimer(30.0f);
  ASSERT_NE(timer, nullptr);
  TEvent e;
  auto takeTicksUntil = [&](size_t posted) {
    while (posts.Count() < posted)
      if (WaitEventTimeout(e, 100) && e.id == EVENT_TIMERTICK)
        std::this_thread::sleep_for(5ms);  // a slow consumer must not slow the timer
  };
  takeTicksUntil(1);
  const pid_t thread = posts.Thread();
  const size_t firstTicks = posts.Count();
  const long firstSleeps = ThreadSleeps(thread);
  takeTicksUntil(61);
  const long sleeps = ThreadSleeps(thread) - firstSleeps;
  const long ticks = long(posts.Count() - firstTicks);
  FreeTimer(timer);
  RemoveEmitHook(hook);
  FlushEvents();

  const TickSpacing s = Spacing(posts.times, 30);
  EXPECT_LE(s.ticks - 1, s.periods + 1) << "more ticks than deadlines";
  EXPECT_GT(s.early, 0) << "no tick came within a period of the one before: the timer drifts or runs slow";
  EXPECT_GT(s.late, 0) << "no tick came later than a period after the one before: the timer runs fast";
  EXPECT_GE(sleeps, ticks / 2) << "the timer's thread slept " << sleeps << " times in " << ticks << " ticks";
  EXPECT_LE(sleeps, 4 * ticks + 10) << "the timer's thread slept " << sleeps << " times in " << ticks << " ticks";
}

TEST(Timers, NeverMoreThanOneTickWaitsAndStoppingTakesItBack) {
  FlushEvents();
  TTimer* timer = CreateTimer(200.0f);
  ASSERT_TRUE(FirstTick(timer));
  std::this_thread::sleep_for(100ms);  // twenty deadlines pass unread
  EXPECT_EQ(QueuedEventCount(), 1);
  EXPECT_EQ(TimerTicks(timer), 1);
  StopTimer(timer);
  StopTimer(timer);
  EXPECT_EQ(QueuedEventCount(), 0);
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(QueuedEventCount(), 0);
  FreeTimer(timer);
  EXPECT_EQ(CreateTimer(0.0f), nullptr);
  EXPECT_EQ(CreateTimer(-1.0f), nullptr);
}

TEST(Timers, ExtremeRatesTickAndStopSafely) {
  const struct {
    float hz;
    bool ticks;
  } cases[] = {{1e10f, true}, {3e38f, true}, {1e-30f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    FlushEvents();
    TTimer* timer = CreateTimer(c.hz);
    if (c.ticks) {
      EXPECT_TRUE(FirstTick(timer));
    } else {
      std::this_thread::sleep_for(20ms);
      EXPECT_EQ(TimerTicks(timer), 0);
    }
    EXPECT_LE(QueuedEventCount(), 1);
    {
      // A stop that waited for the timer's next deadline would wait for ever.
      Watchdog watchdog(20s, "the timer's stop");
      FreeTimer(timer);
    }
    EXPECT_EQ(QueuedEventCount(), 0);
  }
}

// A program may end (exit, or Xlib's exit when the display goes away) with
// its timers still ticking: they must stop before the queue they post into
// is taken down, or they post into freed memory.
TEST(Timers, TheProgramEndsCleanlyWhileTimersTick) {
  EXPECT_EXIT(
      {
        static TTimer* ticking[4];  // reachable: not a leak at the end
        for (TTimer*& timer : ticking) timer = CreateTimer(1e6f);
        std::this_thread::sleep_for(20ms);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
