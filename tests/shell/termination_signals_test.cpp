// SIGTERM and SIGINT as a program meets them: caught unless ignored when it
// starts, never held, taken through the queue once its loop has begun and
// raised again once it has ended in order, ending it at once before that or
// when a second request comes. Each case runs in a process of its own, set
// up as a program's main sets itself up; what that process finds wrong it
// says on standard error as it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/system/process.h"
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
  struct sigaction caught[2] {}, now {};
  const int signals[] = {SIGTERM, SIGINT};
  for (int k = 0; k < 2; ++k) sigaction(signals[k], nullptr, &caught[k]);
  EndOnTerminationSignals();
  PrepareStandardStreams();
  if (windowEvents && !VideoInit()) EndCase(98, "no display for the window system's events");
  for (int k = 0; k < 2; ++k)
    if (sigaction(signals[k], nullptr, &now), now.sa_handler != caught[k].sa_handler)
      EndCase(97, std::string("the handler of ") + strsignal(signals[k]) + " was replaced");
  TEvent e;
  PollEvent(e);
}

std::map<int, std::string> OpenFiles(pid_t pid);

void SendLater(int signal, std::chrono::milliseconds after = 100ms) {
  std::thread([signal, after] {
    std::this_thread::sleep_for(after);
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

// A program still loading (its queue not read yet) ends at once, as the
// signal ends it, however long the load would take.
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
        testing::KilledBySignal(signal), "");
  }
}

// Once the program has ended in order (its exit handlers run), the signal
// that asked for the end ends it, so that a shell sees it ended by that
// signal (130 for SIGINT, 143 for SIGTERM) and stops a loop of programs.
TEST_F(TerminationSignals, AfterItsOrderlyEndTheProgramEndsByTheSignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(
        {
          StartAsAProgram(false);
          std::atexit([] { std::fputs("ended in order\n", stderr); });
          kill(getpid(), signal);
          const Watchdog watchdog(kSignalBound, "the terminate event after the signal");
          if (WaitEvent().id != EVENT_APPTERMINATE) EndCase(1, "the wait gave another event first");
          std::exit(0);
        },
        testing::KilledBySignal(signal), "ended in order");
  }
}

// A static object of the case's process that says, once armed, when it is
// gone: the program's static objects are gone before the signal ends it.
struct SaysWhenGone {
  bool armed = false;
  ~SaysWhenGone() {
    if (armed) std::fputs("static objects gone\n", stderr);
  }
} g_saysWhenGone;

// The program's end by the signal comes last, whichever thread ends it:
// after its static objects are gone and its buffered output is written,
// on a thread that holds the signal too (SDL's threads hold them all).
TEST_F(TerminationSignals, TheSignalEndsTheProgramLastWhicheverThreadEndsIt) {
  for (const bool holdingThread : {false, true}) {
    SCOPED_TRACE(holdingThread ? "exit on a thread that holds the signal" : "exit on the main thread");
    EXPECT_EXIT(
        {
          g_saysWhenGone.armed = true;
          // Into the error stream, which the case reads, through a stream of
          // its own that holds it in its buffer until the end writes it (the
          // standard output is flushed with C++'s streams, at their end).
          FILE* log = fdopen(dup(STDERR_FILENO), "w");
          static char buffer[4096];
          if (!log || std::setvbuf(log, buffer, _IOFBF, sizeof buffer) != 0) EndCase(1, "no stream");
          std::fputs("still buffered", log);
          StartAsAProgram(false);
          kill(getpid(), SIGTERM);
          const Watchdog watchdog(kSignalBound, "the terminate event after the signal");
          if (WaitEvent().id != EVENT_APPTERMINATE) EndCase(2, "the wait gave another event first");
          if (holdingThread) {
            std::thread([] {
              sigset_t all;
              sigfillset(&all);
              pthread_sigmask(SIG_BLOCK, &all, nullptr);
              std::exit(0);
            }).join();
          }
          std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "static objects gone\nstill buffered");
  }
}

// A status the program chooses as it ends (a failure) is its own: the
// signal that asked for the end leaves it so.
TEST_F(TerminationSignals, AStatusTheProgramChoseIsKept) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(
        {
          StartAsAProgram(false);
          kill(getpid(), signal);
          const Watchdog watchdog(kSignalBound, "the terminate event after the signal");
          if (WaitEvent().id != EVENT_APPTERMINATE) EndCase(1, "the wait gave another event first");
          std::exit(3);
        },
        testing::ExitedWithCode(3), "");
  }
}

// The terminal's Ctrl+C, as a user presses it: the kernel's SIGINT to the
// terminal's foreground process group, from no process. Each press is a
// request of its own: the second ends a program the first has not.
TEST_F(TerminationSignals, EachCtrlCAtTheTerminalIsARequestOfItsOwn) {
  EXPECT_EXIT(
      {
        // A session of its own, whose terminal is a new pseudo-terminal.
        if (setsid() < 0) EndCase(1, "no session of its own");
        const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) EndCase(1, "no terminal");
        if (open(ptsname(terminal), O_RDWR | O_CLOEXEC) < 0) EndCase(1, "no terminal");
        StartAsAProgram(false);
        const auto press = [terminal] {
          if (write(terminal, "\x03", 1) != 1) EndCase(2, "no Ctrl+C");
        };
        press();
        TEvent e;
        if (!WaitEventTimeout(e, 5000) || e.id != EVENT_APPTERMINATE) EndCase(3, "no terminate event after Ctrl+C");
        std::thread([press] {
          std::this_thread::sleep_for(300ms);
          press();
        }).detach();
        const Watchdog watchdog(kSignalBound, "the end of a stuck program after a second Ctrl+C");
        for (;;) pause();
      },
      testing::KilledBySignal(SIGINT), "");
}

// How a sender signals the program: as kill, a shell and `timeout` do
// (SI_USER), with sigqueue (SI_QUEUE), or to its main thread alone (tgkill,
// as raise does: SI_TKILL).
enum class Sent { ByKill, ByQueue, ToTheMainThread };

void Send(Sent how, pid_t program, int signal) {
  switch (how) {
    case Sent::ByKill: kill(program, signal); break;
    case Sent::ByQueue: sigqueue(program, signal, sigval{}); break;
    case Sent::ToTheMainThread: syscall(SYS_tgkill, program, program, signal); break;
  }
}

// Whether the signal still waits to be delivered to the program (to the
// process, or to its main thread), as its /proc status says. Plain calls
// only: the sender is forked from a process with threads.
bool Undelivered(pid_t program, int signal) {
  char path[64], text[8192];
  std::snprintf(path, sizeof path, "/proc/%d/status", int(program));
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t size = 0;
  for (ssize_t got; size < sizeof text - 1 && (got = read(fd, text + size, sizeof text - 1 - size)) > 0;)
    size += size_t(got);
  close(fd);
  text[size] = 0;
  for (const char* field : {"SigPnd:", "ShdPnd:"})
    if (const char* at = std::strstr(text, field); at && (std::strtoull(at + 7, nullptr, 16) >> (signal - 1) & 1))
      return true;
  return false;
}

// Sends the program the signals from a process of its own, each after the
// first once the program has taken the one before (two sent at once would
// be one delivery), apartMs later: the second once the program's loop has
// the end (its write into taken), any later one once the one before has
// been delivered. The first waits for the same when afterTheFirst. It ends
// with the program, whatever the program's end.
pid_t SendFromAnother(const std::vector<int>& signals, int apartMs, Sent how, bool afterTheFirst, const int taken[2]) {
  const pid_t program = getpid();
  const pid_t sender = fork();
  if (sender != 0) return sender;
  close(taken[1]);
  for (size_t k = 0; k < signals.size(); ++k) {
    char byte;
    if (k == 1 || (k == 0 && afterTheFirst)) {
      if (read(taken[0], &byte, 1) != 1) _exit(1);
    } else if (k > 1) {
      while (Undelivered(program, signals[k - 1])) std::this_thread::sleep_for(1ms);
    }
    if (k > 0 || afterTheFirst) std::this_thread::sleep_for(std::chrono::milliseconds(apartMs));
    Send(how, program, signals[k]);
  }
  _exit(0);
}

// The program after one sender's signals, or two senders' SIGTERM each:
// its loop ends, and it goes on ending in order unless a second request
// ends it first.
[[noreturn]] void EndAfterSignalsFrom(const std::vector<int>& oneSenders, int apartMs, Sent how) {
  StartAsAProgram(false);
  int taken[2];
  if (pipe(taken) != 0) EndCase(1, "no pipe");
  std::vector<pid_t> senders;
  if (oneSenders.empty()) {
    senders = {SendFromAnother({SIGTERM}, apartMs, how, false, taken),
               SendFromAnother({SIGTERM}, apartMs, how, true, taken)};
  } else {
    senders = {SendFromAnother(oneSenders, apartMs, how, false, taken)};
  }
  Watchdog watchdog(kSignalBound, "the terminate event after the signals", [&senders] {
    for (const pid_t sender : senders) kill(sender, SIGKILL);
  });
  if (WaitEvent().id != EVENT_APPTERMINATE) EndCase(2, "the wait gave another event first");
  watchdog.Done();
  if (write(taken[1], "x", 1) != 1) EndCase(3, "no write");
  const auto sending = kSignalBound + std::chrono::milliseconds(apartMs) * oneSenders.size();
  for (const pid_t sender : senders) EndsWithin(sender, sending);
  std::this_thread::sleep_for(300ms);
  std::_Exit(0);
}

// One sender's signals within a second of its first (`timeout` signals the
// program, then its process group), sent in any of the ways a process
// sends them, are one request, which the program's loop ends in order; a
// later one, another signal, or another sender's, ends a program that has
// not. The second runs from the first signal, however many came since.
TEST_F(TerminationSignals, OneSendersSignalsWithinASecondOfItsFirstAreOneRequest) {
  const struct {
    const char* name;
    std::vector<int> oneSenders;  // empty: two senders, a SIGTERM each
    int apartMs;
    Sent how;
    int killedBy;  // 0: ended in order
  } cases[] = {{"one sender, at once", {SIGTERM, SIGTERM}, 0, Sent::ByKill, 0},
               {"one sender, 0.5 s apart", {SIGTERM, SIGTERM}, 500, Sent::ByKill, 0},
               {"one sender, 1.5 s apart", {SIGTERM, SIGTERM}, 1500, Sent::ByKill, SIGTERM},
               {"one sender, three 0.7 s apart", {SIGTERM, SIGTERM, SIGTERM}, 700, Sent::ByKill, SIGTERM},
               {"one sender's sigqueue, 0.1 s apart", {SIGTERM, SIGTERM}, 100, Sent::ByQueue, 0},
               {"one sender's tgkill, 0.1 s apart", {SIGTERM, SIGTERM}, 100, Sent::ToTheMainThread, 0},
               {"one sender, SIGTERM then SIGINT at once", {SIGTERM, SIGINT}, 0, Sent::ByKill, SIGINT},
               {"two senders, at once", {}, 0, Sent::ByKill, SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.killedBy)
      EXPECT_EXIT(EndAfterSignalsFrom(c.oneSenders, c.apartMs, c.how), testing::KilledBySignal(c.killedBy), "");
    else
      EXPECT_EXIT(EndAfterSignalsFrom(c.oneSenders, c.apartMs, c.how), testing::ExitedWithCode(0), "");
  }
}

// A signal ignored when the program starts is not for it (a script's
// background job ignores SIGINT, nohup SIGHUP): it stays ignored, in the
// program and in every process it starts.
[[noreturn]] void IgnoreFromTheStart(int signal) {
  ::signal(signal, SIG_IGN);
  StartAsAProgram(false);
  struct sigaction now {};
  if (sigaction(signal, nullptr, &now), now.sa_handler != SIG_IGN) EndCase(1, "the signal is caught");
  kill(getpid(), signal);
  TEvent e;
  if (WaitEventTimeout(e, 300) && e.id == EVENT_APPTERMINATE) EndCase(2, "the signal ended the program");
  const pid_t child = fork();
  if (child == 0) {
    struct sigaction inherited {};
    sigaction(signal, nullptr, &inherited);
    _exit(inherited.sa_handler == SIG_IGN ? 0 : 1);
  }
  int status = 0;
  if (!EndsWithin(child, kSignalBound, &status) || status != 0) EndCase(3, "a started process does not ignore it");
  std::_Exit(0);
}

TEST_F(TerminationSignals, SignalsIgnoredAtTheStartStayIgnored) {
  for (const int signal : {SIGTERM, SIGINT, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(IgnoreFromTheStart(signal), testing::ExitedWithCode(0), "");
  }
}

// The system call a task waits in, as its /proc folder names it (-1 when
// running or gone).
long CallOf(const std::string& task) {
  long call = -1;
  std::ifstream(task + "syscall") >> call;
  return call;
}

// Whether the thread comes to wait in read within kSignalBound.
bool InItsRead(const std::atomic<pid_t>& thread) {
  const auto deadline = std::chrono::steady_clock::now() + kSignalBound;
  for (; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(1ms))
    if (thread != 0 && CallOf("/proc/self/task/" + std::to_string(thread) + "/") == SYS_read) return true;
  return false;
}

// A signal may be taken by any thread of the program: taken by one that
// waits in a call, it still ends the program through the queue, and the
// call goes on rather than failing with EINTR.
TEST_F(TerminationSignals, ASignalTakenByAnotherThreadEndsThroughTheQueueAndItsCallGoesOn) {
  EXPECT_EXIT(
      {
        StartAsAProgram(false);
        int ends[2];
        if (pipe(ends) != 0) EndCase(1, "no pipe");
        std::promise<ssize_t> got;
        std::atomic<pid_t> readerId{0};
        std::thread reader([&] {
          readerId = gettid();
          char byte = 0;
          got.set_value(read(ends[0], &byte, 1));
        });
        if (!InItsRead(readerId)) EndCase(5, "the thread never came to its read");
        pthread_kill(reader.native_handle(), SIGTERM);
        const Watchdog watchdog(kSignalBound, "the terminate event after the other thread's signal");
        if (WaitEvent().id != EVENT_APPTERMINATE) EndCase(2, "the wait gave another event first");
        if (write(ends[1], "x", 1) != 1) EndCase(3, "no write");
        if (got.get_future().get() != 1) EndCase(4, std::string("the read failed: ") + strerror(errno));
        reader.join();
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// The descriptors this process has open, by number, as /proc names them.
std::map<int, std::string> OpenFiles(pid_t pid) {
  std::map<int, std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    files[fd] = std::filesystem::read_symlink(entry.path(), error).string();
  }
  return files;
}

// The handler leaves errno as it found it, when a call of its own fails
// too: here its write into a full pipe.
[[noreturn]] void SignalWhileErrnoIsSet() {
  const std::map<int, std::string> before = OpenFiles(getpid());
  CatchTerminationSignals();
  TEvent e;
  PollEvent(e);
  int filled = 0;
  for (const auto& [fd, name] : OpenFiles(getpid())) {
    if (before.count(fd) || (fcntl(fd, F_GETFL) & O_ACCMODE) != O_WRONLY) continue;
    fcntl(fd, F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0 || write(fd, block.data(), 1) > 0) {
    }
    ++filled;
  }
  if (filled != 1) EndCase(1, "no signal pipe to fill");
  errno = EDOM;
  raise(SIGTERM);
  if (errno != EDOM) EndCase(2, std::string("errno after the handler: ") + strerror(errno));
  std::_Exit(0);
}

TEST_F(TerminationSignals, TheHandlerLeavesErrnoAsItFoundIt) {
  EXPECT_EXIT(SignalWhileErrnoIsSet(), testing::ExitedWithCode(0), "");
}

// The first signal asks for the end; a second request, while the program
// is stuck in a call that never returns, ends it as that signal does by
// default.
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
          SendLater(c.second, 1500ms);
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
      if (pipe2(said, O_CLOEXEC) != 0 || dup2(said[1], STDOUT_FILENO) < 0) EndCase(1, "no pipe");
      started.system = std::async(std::launch::async, [] { return std::system("echo $$; exec sleep 60 >&-"); });
      started.pid = pid_t(std::atoi(FirstLine(said[0]).c_str()));
      break;
    }
  }
  return started;
}

// A hex mask of /proc's status holds none of the signals the program
// catches.
bool Free(const std::string& mask) {
  const unsigned long long bits = std::stoull(mask, nullptr, 16);
  return (bits & (1ull << (SIGTERM - 1) | 1ull << (SIGINT - 1) | 1ull << (SIGPIPE - 1))) == 0;
}

// The held and ignored signals of the process once it sleeps in sleep (its
// loader done with the files it opens); empty when it never does within
// kSignalBound.
std::pair<std::string, std::string> SleepsSignals(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid) + "/";
  const auto deadline = std::chrono::steady_clock::now() + kSignalBound;
  auto sleeping = [&proc] {
    std::string comm;
    std::ifstream(proc + "comm") >> comm;
    const long call = CallOf(proc);
    return comm == "sleep" && (call == SYS_clock_nanosleep || call == SYS_nanosleep);
  };
  while (!sleeping() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  if (!sleeping()) return {};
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
  const std::map<int, std::string> inherited = OpenFiles(getpid());
  StartAsAProgram(true);
  // With its window shown: every connection and descriptor the window
  // system brings is open.
  if (!CreateAppWindow("starts", 40, 40, 200, 150)) EndCase(1, "no window");
  TEvent e;
  WaitEventTimeout(e, 100);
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
  // What it holds beside its standard streams it has from the test, which
  // started this process, never from the program.
  for (const auto& [fd, name] : OpenFiles(started.pid)) {
    const bool fromTheTest = std::any_of(inherited.begin(), inherited.end(), [&](const auto& f) { return f.second == name; });
    if (fd > STDERR_FILENO && !fromTheTest) fail(5, "started holding the program's " + name);
  }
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
// signals neither held nor ignored and none of the program's descriptors
// open (its window's among them), and a SIGTERM ends it.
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
