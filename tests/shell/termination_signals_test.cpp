// SIGTERM and SIGINT as a program meets them: caught, never held, taken
// through the queue once its loop has begun, and ending it at once before
// that or when a second one comes. Each case runs in a process of its own,
// set up as a program's main sets itself up; what that process finds wrong
// it says on standard error as it ends.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "platform/video/events.h"
#include "platform/video/video.h"
#include "tests/support/started_process.h"

namespace {

using namespace std::chrono_literals;

// Within this of a signal its effect must have come, on a loaded machine
// too; a fault shows as a wait with no end.
constexpr auto kSignalBound = 5s;

[[noreturn]] void EndCase(int status, const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::_Exit(status);
}

// Ends the case, saying what never came, once kSignalBound has passed.
void Watchdog(const char* what) {
  std::thread([what] {
    std::this_thread::sleep_for(kSignalBound);
    EndCase(99, what);
  }).detach();
}

// As a program sets itself up: the signals caught (before main), the queue
// taking them, the window system's events read when asked, and its loop
// begun (its queue read once).
// SDL, started, leaves the signals to the program.
void StartAsAProgram(bool windowEvents) {
  CatchTerminationSignals();
  struct sigaction caught {}, now {};
  sigaction(SIGTERM, nullptr, &caught);
  EndOnTerminationSignals();
  if (windowEvents && !VideoInit()) EndCase(98, "no display for the window system's events");
  for (const int signal : {SIGTERM, SIGINT})
    if (sigaction(signal, nullptr, &now), now.sa_handler != caught.sa_handler)
      EndCase(97, std::string("the handler of ") + strsignal(signal) + " was replaced");
  TEvent e;
  PollEvent(e);
}

void SendLater(int signal) {
  std::thread([signal] {
    std::this_thread::sleep_for(100ms);
    kill(getpid(), signal);
  }).detach();
}

class TerminationSignals : public testing::Test {
 protected:
  // Each case in a process started afresh: the signals' handling is the
  // whole process's, and SDL's video is started once per process.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The queue's own wait (a condition variable) and SDL's, each blocked with
// no limit, are woken by the signal.
TEST_F(TerminationSignals, AWaitWithNoLimitGetsTheEndWithinSeconds) {
  for (const bool windowEvents : {false, true}) {
    SCOPED_TRACE(windowEvents ? "waiting in SDL" : "waiting on the queue alone");
    EXPECT_EXIT(
        {
          StartAsAProgram(windowEvents);
          SendLater(SIGTERM);
          Watchdog("no terminate event within 5 s of the SIGTERM");
          if (WaitEvent().id != EVENT_APPTERMINATE) EndCase(1, "the wait gave another event first");
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
}

// Once the end is asked, a loop that takes every waiting event ends, and
// every later turn of any loop still finds the end.
TEST_F(TerminationSignals, APollDrainEndsAndLaterPollsAndWaitsGetTheEndAgain) {
  EXPECT_EXIT(
      {
        StartAsAProgram(false);
        TEvent e;
        kill(getpid(), SIGTERM);
        Watchdog("a wait with no limit never gave the terminate event again");
        if (!WaitEventTimeout(e, 5000) || e.id != EVENT_APPTERMINATE) EndCase(1, "no terminate event after the signal");
        int drained = 0;
        while (PollEvent(e))
          if (++drained > 3 || e.id != EVENT_APPTERMINATE) EndCase(2, "a drain of the queue never ended");
        const bool again = PollEvent(e) && e.id == EVENT_APPTERMINATE;
        if (!again || PollEvent(e)) EndCase(3, "the poll after a drain did not give the end once");
        if (!WaitEventTimeout(e, 0) || e.id != EVENT_APPTERMINATE || WaitEvent().id != EVENT_APPTERMINATE)
          EndCase(4, "a wait did not give the end at once");
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// A program still loading (its queue not read yet) ends at once with status
// 0, however long the load would take.
TEST_F(TerminationSignals, BeforeItsLoopBeginsTheProgramEndsAtOnce) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(
        {
          CatchTerminationSignals();
          EndOnTerminationSignals();
          SendLater(signal);
          Watchdog("still loading 5 s after the signal");
          for (;;) pause();
        },
        testing::ExitedWithCode(0), "");
  }
}

// The first signal asks for the end; a second, while the program is stuck
// in a call that never returns, ends it as that signal does by default.
TEST_F(TerminationSignals, ASecondSignalEndsAProgramStuckInACall) {
  const struct {
    int first, second;
  } cases[] = {{SIGTERM, SIGTERM}, {SIGINT, SIGTERM}, {SIGTERM, SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.first)) + ", then " + strsignal(c.second));
    EXPECT_EXIT(
        {
          StartAsAProgram(false);
          kill(getpid(), c.first);
          TEvent e;
          if (!WaitEventTimeout(e, 5000) || e.id != EVENT_APPTERMINATE) EndCase(1, "no terminate event after the signal");
          SendLater(c.second);
          Watchdog("still running 5 s after the second signal");
          for (;;) pause();
        },
        testing::KilledBySignal(c.second), "");
  }
}

// The program's ways of starting a process.
enum class Way { ForkExec, Spawn, VforkExec, System };

const char* Named(Way way) {
  switch (way) {
    case Way::ForkExec: return "fork + exec";
    case Way::Spawn: return "posix_spawn";
    case Way::VforkExec: return "vfork + exec";
    case Way::System: return "system()";
  }
  return "";
}

// The started process: a shell that writes its pid and its held and ignored
// signals on standard output, then sleeps.
constexpr const char* kReporter = "echo $$; grep -E '^Sig(Blk|Ign)' /proc/$$/status; exec sleep 60 >/dev/null";

// The three lines of the report, or as much as came within kSignalBound.
std::string ReadReport(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + kSignalBound;
  while (std::count(text.begin(), text.end(), '\n') < 3) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    char buffer[256];
    if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) break;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, size_t(got));
  }
  return text;
}

// Starts the reporter the given way; the future holds system()'s status.
std::future<int> StartReporter(Way way, const std::string& command) {
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  char** args = const_cast<char**>(argv);
  switch (way) {
    case Way::ForkExec:
      if (fork() == 0) {
        execve("/bin/sh", args, environ);
        _exit(127);
      }
      break;
    case Way::Spawn: {
      pid_t pid = 0;
      posix_spawn(&pid, "/bin/sh", nullptr, nullptr, args, environ);
      break;
    }
    case Way::VforkExec:
      if (vfork() == 0) {
        execve("/bin/sh", args, environ);
        _exit(127);
      }
      break;
    case Way::System: return std::async(std::launch::async, [command] { return std::system(command.c_str()); });
  }
  return {};
}

// A hex mask of /proc's status holds neither signal.
bool Free(const std::string& mask) {
  const unsigned long long bits = std::stoull(mask, nullptr, 16);
  return (bits & (1ull << (SIGTERM - 1) | 1ull << (SIGINT - 1))) == 0;
}

// Starts the reporter the given way from a program, checks what it says,
// and sends it a SIGTERM, which must end it.
[[noreturn]] void StartAndEndAReporter(Way way) {
  StartAsAProgram(true);
  int report[2];
  if (pipe(report) != 0 || dup2(report[1], STDOUT_FILENO) < 0) EndCase(1, "no pipe");
  std::future<int> system = StartReporter(way, kReporter);
  std::istringstream in(ReadReport(report[0]));
  pid_t pid = 0;
  std::string name, blocked, ignored;
  if (!(in >> pid >> name >> blocked >> name >> ignored)) EndCase(1, "the started process never reported");
  if (!Free(blocked) || !Free(ignored))
    EndCase(2, "started with the signals held (" + blocked + ") or ignored (" + ignored + ")");
  kill(pid, SIGTERM);
  int status = 0;
  const bool ended = system.valid() ? system.wait_for(kSignalBound) == std::future_status::ready
                                    : EndsWithin(pid, kSignalBound, &status);
  if (!ended) EndCase(3, "the SIGTERM did not end the started process");
  if (system.valid()) status = system.get();
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) EndCase(4, "it ended otherwise than by the SIGTERM");
  std::_Exit(0);
}

// Every process the program starts, however it starts it, begins with the
// signals neither held nor ignored, and a SIGTERM ends it.
TEST_F(TerminationSignals, StartedProcessesBeginWithTheSignalsFree) {
  for (const Way way : {Way::ForkExec, Way::Spawn, Way::VforkExec, Way::System}) {
    SCOPED_TRACE(Named(way));
    EXPECT_EXIT(StartAndEndAReporter(way), testing::ExitedWithCode(0), "");
  }
}

// A child forked from the program keeps its handler until it execs: a
// signal sent to it ends it, and never reaches the program's queue.
TEST_F(TerminationSignals, AForkedChildIsEndedByItsSignalAndLeavesTheQueueAlone) {
  EXPECT_EXIT(
      {
        StartAsAProgram(false);
        const pid_t child = fork();
        if (child == 0)
          for (;;) pause();
        kill(child, SIGTERM);
        int status = 0;
        if (!EndsWithin(child, kSignalBound, &status) || !WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM)
          EndCase(1, "the forked child was not ended by its SIGTERM");
        TEvent e;
        if (WaitEventTimeout(e, 300) && e.id == EVENT_APPTERMINATE) EndCase(2, "the child's signal ended the program");
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
