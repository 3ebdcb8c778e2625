// A server lost while the GL library sets up a window, which reads the
// server's answers there without looking whether they came and crashes on
// one that never did: the crash ends the program as a lost server does,
// with its line and status 1. Every other SIGSEGV stays what it would be
// without the set-up's guard: another thread's fault, a signal sent rather
// than caused, a fault with the server still there, or one after the set-up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <thread>

#include "platform/video/video.h"
#include "platform/video/video_internal.h"
#include "tests/support/x_window.h"

namespace {

// A read of memory that is not there, as of an answer never given.
void ReadNowhere() {
  auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  [[maybe_unused]] const char read = *page;
}

// The status of a process whose SIGSEGV came to the handler it had before
// the guard, which stands here for the sanitizer's report or the default
// action (and is quicker than either).
constexpr int kTheHandlerBefore = 42;

void TheHandlerBefore(int) { _exit(kTheHandlerBefore); }

void HandleSegvBeforeTheGuard() {
  struct sigaction before {};
  before.sa_handler = TheHandlerBefore;
  sigemptyset(&before.sa_mask);
  sigaction(SIGSEGV, &before, nullptr);
}

// Whether the thread is now in a poll, as its /proc folder says.
bool InAPoll(pid_t thread) {
  long call = -1;
  std::ifstream("/proc/self/task/" + std::to_string(thread) + "/syscall") >> call;
  return call == SYS_poll || call == SYS_ppoll;
}

enum class Crash {
  Fault,                 // the main thread reads memory that is not there
  FaultOnAnotherThread,  // another thread does
  Killed,                // SIGSEGV sent to the process
  Raised,                // SIGSEGV raised on the main thread
  // The main thread's fault with the server there, the server going while
  // the fault is taken: only a wait for the server's end would see it.
  FaultAsTheServerGoes,
};

struct CrashCase {
  const char* name;
  Crash crash;
  bool serverGone;   // before the crash
  bool guardHeld;    // at the crash; else held earlier and let go
  bool endsAsALoss;  // else as it would without the guard
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

class LostServer : public testing::TestWithParam<CrashCase> {};

TEST_P(LostServer, OnlyTheMainThreadsFaultWithTheServerGoneEndsAsTheLossDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CrashCase& c = GetParam();
  // Made again in the case's own process, which runs the test anew up to
  // the case: there the server is the process's own to lose.
  TestDesktop desktop(640, 480, WindowManager::Bare, XTransport::Tcp);
  ASSERT_TRUE(desktop.Ready());
  auto crashes = [&] {
    if (!VideoInit()) std::exit(98);
    HandleSegvBeforeTheGuard();
    std::optional<TSettingUpGL> settingUp(std::in_place);
    if (!c.guardHeld) settingUp.reset();
    if (c.serverGone) desktop.Lose();
    switch (c.crash) {
      case Crash::Fault: ReadNowhere(); break;
      case Crash::FaultOnAnotherThread: std::thread(ReadNowhere).join(); break;
      case Crash::Killed: kill(getpid(), SIGSEGV); break;
      case Crash::Raised: raise(SIGSEGV); break;
      case Crash::FaultAsTheServerGoes: {
        const pid_t main = pid_t(syscall(SYS_gettid));
        std::thread([&] {
          while (!InAPoll(main)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          desktop.Lose();
        }).detach();
        ReadNowhere();
        break;
      }
    }
    // A signal sent and taken by no one lets the program go on.
    std::exit(99);
  };
  if (c.endsAsALoss) {
    // That server has a number of its own.
    EXPECT_EXIT(crashes(), testing::ExitedWithCode(1),
                "Lost the display \"127\\.0\\.0\\.1:[0-9]+\": the connection to its X server is broken");
  } else {
    EXPECT_EXIT(crashes(), testing::ExitedWithCode(kTheHandlerBefore), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, LostServer,
    testing::Values(
        CrashCase{"MainThreadsFaultServerGone", Crash::Fault, true, true, true},
        CrashCase{"MainThreadsFaultServerThere", Crash::Fault, false, true, false},
        CrashCase{"MainThreadsFaultAsTheServerGoes", Crash::FaultAsTheServerGoes, false, true, false},
        CrashCase{"AnotherThreadsFaultServerGone", Crash::FaultOnAnotherThread, true, true, false},
        CrashCase{"SentToTheProcessServerGone", Crash::Killed, true, true, false},
        CrashCase{"RaisedServerThere", Crash::Raised, false, true, false},
        CrashCase{"MainThreadsFaultAfterTheSetUpServerGone", Crash::Fault, true, false, false}),
    [](const testing::TestParamInfo<CrashCase>& info) { return info.param.name; });

}  // namespace
