// The event queue and its timers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/video/events.h"
#include "platform/video/timer.h"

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

// The timer's ticks that reach a consumer sleeping 5 ms after each event
// over two seconds.
int TicksInTwoSeconds(TTimer* timer) {
  int got = 0;
  const auto end = std::chrono::steady_clock::now() + 2s;
  TEvent e;
  while (WaitEventTimeout(e, int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    end - std::chrono::steady_clock::now()).count()))) {
    if (e.id == EVENT_TIMERTICK && e.source == timer) ++got;
    std::this_thread::sleep_for(5ms);  // a slow consumer must not slow the timer
  }
  return got;
}

TEST(Timers, KeepTheirRateWithoutDrift) {
  FlushEvents();
  TTimer* timer = CreateTimer(30.0f);
  ASSERT_NE(timer, nullptr);
  // A timer that drifts loses ticks in every window. One whose thread the
  // machine held off for a whole period skips that deadline, as it should
  // (no bursts after a stall): a short window is measured again, twice at
  // most, before it counts as a fault. More ticks than deadlines never pass.
  int got = 0;
  for (int window = 0; window < 3 && got < 59; ++window) {
    got = TicksInTwoSeconds(timer);
    ASSERT_LE(got, 61);
  }
  EXPECT_GE(got, 59);
  FreeTimer(timer);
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
    const auto t0 = std::chrono::steady_clock::now();
    FreeTimer(timer);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1s);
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
