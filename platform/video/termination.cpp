// SIGTERM and SIGINT, taken as a program that ends in order takes them:
// through its queue once its loop has begun, and then, its end done, by
// the signal itself, so that whoever started it (a shell, a loop in a
// script, `timeout`) sees it ended by that signal.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <SDL_hints.h>

#include "platform/video/events.h"
#include "platform/video/video_internal.h"

#if defined(__SANITIZE_ADDRESS__)
#define PECKLON_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PECKLON_LEAK_CHECK 1
#endif
#endif
#ifdef PECKLON_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Two of one signal from one sender within this are one request: `timeout`
// sends its SIGTERM to the program and at once to its process group, which
// the program is in. A later one, or one from another sender, is a second
// request, which a program still not ended after the first must obey.
constexpr uint32_t kOneRequestMs = 1000;

// The handler's state, set before it is installed. The pid is the process
// it was installed for: a child forked from it keeps the handler until its
// exec, and must neither take the parent's way to end nor write into the
// parent's pipe.
pid_t g_catcher = 0;
int g_signalPipe[2] = {-1, -1};

// The request the program ends for, 0 until one comes: its time (ms, low
// 32 bits), sender and signal in one word, so that a handler running on
// another thread at the same moment sees all of it or nothing.
std::atomic<uint64_t> g_request{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free);

uint64_t Request(int signal, const siginfo_t& info) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = uint32_t(uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000);
  // A pid fits in 22 bits (the kernel's ceiling).
  return uint64_t(ms) << 32 | (uint64_t(uint32_t(info.si_pid)) & 0xFFFFFF) << 8 | uint64_t(signal & 0xFF);
}

// A signal a process sent (kill, raise, sigqueue) names its sender; one the
// kernel sends for the terminal (Ctrl+C) names none, and each such is a
// request of its own: a user's second Ctrl+C is heard.
bool FromAProcess(const siginfo_t& info) {
  return info.si_code == SI_USER || info.si_code == SI_TKILL || info.si_code == SI_QUEUE;
}

bool SameRequest(uint64_t first, uint64_t later) {
  const uint32_t apart = uint32_t(later >> 32) - uint32_t(first >> 32);
  return (first & 0xFFFFFFFF) == (later & 0xFFFFFFFF) && apart < kOneRequestMs;
}

// What the signal does to a program that does not catch it, on this
// thread now, whether or not the thread holds it (a handler holds the
// signals it takes; SDL's threads hold every termination signal).
void EndAsTheSignalDoes(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

// The program's end has begun: its main thread has called exit (or
// returned from main), or it has met an end that chose its status. From
// then on a request neither ends it by the signal nor changes its status:
// the end under way decides (EndByTheRequest).
std::atomic<bool> g_ending{false};
// The status an end the program met chose, -1 while none did; a second
// request ends the program at once with it.
std::atomic<int> g_chosenStatus{-1};

// A thread's own objects go first as it calls exit, before anything
// registered with atexit: this one's end marks the main thread's.
struct TEndWatch {
  void Arm() {}
  ~TEndWatch() { g_ending = true; }
};
thread_local TEndWatch t_endWatch;

// Async-signal-safe work only: the thread that reads the pipe does the rest.
void OnTerminationSignal(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  const uint64_t request = Request(signal, *info);
  uint64_t first = 0;
  if (getpid() != g_catcher) {
    // A forked child, which must not take the parent's way to end.
    EndAsTheSignalDoes(signal);
  } else if (g_request.compare_exchange_strong(first, request)) {
    if (g_ending) {
      // Its end decides: a chosen status stays, and an end with status 0
      // is ended by the signal.
    } else if (!QueueReadYet()) {
      // A program still starting, which has nothing to finish (a save
      // goes through a temporary file and a rename) and no loop yet that
      // would end it.
      EndAsTheSignalDoes(signal);
    } else {
      // A full pipe already holds what wakes the reader.
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
    }
  } else if (!FromAProcess(*info) || !SameRequest(first, request)) {
    // A program asked to end that has not: a long load, a call that never
    // returns or an end that hangs must not keep it alive.
    if (const int status = g_chosenStatus; status >= 0) _exit(status);
    EndAsTheSignalDoes(signal);
  }
  errno = savedErrno;
}

// Once the program has ended in order (its static objects gone, its
// output flushed), a signal that asked for the end ends it, unless the
// program chose a status of its own (a failure, a lost display): that one
// is kept.
void EndByTheRequest(int status, void*) {
  const uint64_t request = g_request;
  if (request == 0 || status != 0 || getpid() != g_catcher) return;
  // exit would flush it only after this handler.
  std::fflush(nullptr);
#ifdef PECKLON_LEAK_CHECK
  // The sanitizer's own check would come after this, and never run.
  __lsan_do_leak_check();
#endif
  EndAsTheSignalDoes(int(request & 0xFF));
}

// Registered before anything else of the program's (before its own early
// set-up, and whether or not it has one), so that it runs once every
// static object is gone.
void RegisterTheEnd() { on_exit(EndByTheRequest, nullptr); }
[[gnu::used, gnu::section(".preinit_array")]] void (*const kRegisterTheEnd)() = RegisterTheEnd;

// The thread that takes the signals from the handler's pipe. Stopped by the
// queue's poster stop, or by its own destructor, whichever comes first at
// the program's end.
struct SignalTaker {
  std::thread thread;
  std::atomic<bool> stops{false};

  void Run() {
    for (;;) {
      char byte = 0;
      const ssize_t got = read(g_signalPipe[0], &byte, 1);
      if (stops) return;
      if (got == 1 && g_request != 0) AskToEnd();
    }
  }
  void Stop() {
    if (!thread.joinable()) return;
    stops = true;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
    JoinPosterThread(thread);
  }
  ~SignalTaker() { Stop(); }
} g_taker;

// Above the standard streams and closed on exec: a program started with its
// streams closed would take the pipe for its output, and a process it
// starts must not hold it.
bool OpenSignalPipe() {
  if (pipe2(g_signalPipe, O_CLOEXEC) != 0) return false;
  for (int& end : g_signalPipe)
    if (end <= STDERR_FILENO) {
      const int above = fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
      close(end);
      end = above;
    }
  if (g_signalPipe[0] < 0 || g_signalPipe[1] < 0) return false;
  fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
  return true;
}

}  // namespace

void EndingWithStatus(int status) {
  g_chosenStatus = status;
  g_ending = true;
}

void CatchTerminationSignals() {
  if (g_catcher == getpid() || !OpenSignalPipe()) return;
  g_catcher = getpid();
  // On the main thread, which runs this before main.
  t_endWatch.Arm();
  struct sigaction catcher {};
  catcher.sa_sigaction = OnTerminationSignal;
  catcher.sa_flags = SA_SIGINFO | SA_RESTART;
  // One handler at a time on a thread: the second signal sees the first
  // recorded.
  sigemptyset(&catcher.sa_mask);
  sigaddset(&catcher.sa_mask, SIGTERM);
  sigaddset(&catcher.sa_mask, SIGINT);
  for (const int signal : {SIGTERM, SIGINT}) {
    // Ignored when the program starts, it is not for the program: a
    // script's background job ignores SIGINT, so that a Ctrl+C at the
    // terminal leaves it running.
    struct sigaction inherited {};
    sigaction(signal, nullptr, &inherited);
    if (inherited.sa_handler != SIG_IGN) sigaction(signal, &catcher, nullptr);
  }
}

void EndOnTerminationSignals() {
  if (g_taker.thread.joinable()) return;
  CatchTerminationSignals();
  // SDL would otherwise turn the signals into a quit event of its own.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  g_taker.thread = std::thread([] { g_taker.Run(); });
  AddQueuePoster([](void*) { g_taker.Stop(); }, nullptr);
}
