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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <utility>
#include <string>
#include <thread>

#include "platform/video/events.h"
#include "platform/video/video.h"
#include "tests/support/started_process.h"
#include "tests/support/watchdog.h"

namespace {

using namespace std::chrono_literals;

// Within this of a signal its effect must have come, on a loaded machine
// too; a fault shows as a wait with no end.
constexpr auto kSignalBound = 5s;

[[noreturn]] void EndCase(int status, const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::_Exit(status);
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
          const Watchdog watchdog(kSignalBound, "the terminate event after the SIGTERM");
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
        const Watchdog watchdog(kSignalBound, "the terminate event again, from every poll and wait");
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
          const Watchdog watchdog(kSignalBound, "the end of a program still loading, after the signal");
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
          const Watchdog watchdog(kSignalBound, "the end of a program stuck in a call, after the second signal");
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

// A started process: sleep, run straight, or through the shell that
// system() starts, which says its pid and becomes sleep (a shell clears
// its held signals itself; sleep keeps those it was started with).
struct Started {
  pid_t pid = -1;
  std::future<int> system;  // system()'s status
};

// The first line written into fd within kSignalBound.
std::string FirstLine(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + kSignalBound;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    char buffer[64];
    if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) break;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, size_t(got));
  }
  return text;
}

Started Start(Way way) {
  const char* argv[] = {"sleep", "60", nullptr};
  char** args = const_cast<char**>(argv);
  Started started;
  switch (way) {
    case Way::ForkExec:
      if ((started.pid = fork()) == 0) {
        execv("/bin/sleep", args);
        _exit(127);
      }
      break;
    case Way::Spawn: posix_spawn(&started.pid, "/bin/sleep", nullptr, nullptr, args, environ); break;
    case Way::VforkExec:
      if ((started.pid = vfork()) == 0) {
        execv("/bin/sleep", args);
        _exit(127);
      }
      break;
    case Way::System: {
      int said[2];
      if (pipe(said) != 0 || dup2(said[1], STDOUT_FILENO) < 0) EndCase(1, "no pipe");
      started.system = std::async(std::launch::async, [] { return std::system("echo $$; exec sleep 60 >&-"); });
      started.pid = pid_t(std::atoi(FirstLine(said[0]).c_str()));
      break;
    }
  }
  return started;
}

// A hex mask of /proc's status holds neither signal.
bool Free(const std::string& mask) {
  const unsigned long long bits = std::stoull(mask, nullptr, 16);
  return (bits & (1ull << (SIGTERM - 1) | 1ull << (SIGINT - 1))) == 0;
}

// The held and ignored signals of the process once it runs sleep; empty
// when it never does within kSignalBound.
std::pair<std::string, std::string> SleepsSignals(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid) + "/";
  const auto deadline = std::chrono::steady_clock::now() + kSignalBound;
  for (std::string comm; comm != "sleep" && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(10ms))
    std::ifstream(proc + "comm") >> comm;
  std::ifstream status(proc + "status");
  std::string line, blocked, ignored;
  while (std::getline(status, line)) {
    if (line.rfind("SigBlk:", 0) == 0) blocked = line.substr(8);
    if (line.rfind("SigIgn:", 0) == 0) ignored = line.substr(8);
  }
  return {blocked, ignored};
}

// Starts a process the given way from a program, looks at its signals,
// and sends it a SIGTERM, which must end it.
[[noreturn]] void StartAndEnd(Way way) {
  StartAsAProgram(true);
  Started started = Start(way);
  if (started.pid <= 0) EndCase(1, "the process did not start");
  // It shares the case's error stream, which is read to its end.
  auto fail = [&started](int status, const std::string& why) {
    kill(started.pid, SIGKILL);
    EndCase(status, why);
  };
  const auto [blocked, ignored] = SleepsSignals(started.pid);
  if (blocked.empty() || ignored.empty()) fail(1, "the started process never ran sleep");
  if (!Free(blocked) || !Free(ignored))
    fail(2, "started with the signals held (" + blocked + ") or ignored (" + ignored + ")");
  kill(started.pid, SIGTERM);
  int status = 0;
  const bool ended = started.system.valid()
                         ? started.system.wait_for(kSignalBound) == std::future_status::ready
                         : EndsWithin(started.pid, kSignalBound, &status);
  if (!ended) fail(3, "the SIGTERM did not end the started process");
  if (started.system.valid()) status = started.system.get();
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) EndCase(4, "it ended otherwise than by the SIGTERM");
  std::_Exit(0);
}

// Every process the program starts, however it starts it, begins with the
// signals neither held nor ignored, and a SIGTERM ends it.
TEST_F(TerminationSignals, StartedProcessesBeginWithTheSignalsFree) {
  for (const Way way : {Way::ForkExec, Way::Spawn, Way::VforkExec, Way::System}) {
    SCOPED_TRACE(Named(way));
    EXPECT_EXIT(StartAndEnd(way), testing::ExitedWithCode(0), "");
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
