// A lost X server (ended, or gone with the SSH session that forwarded its
// display) ends either program once, from its main thread:
// one line on standard error that names the display, and status 1, whatever
// the program was doing; never a crash, an abort or a hang. Over TCP a
// server that goes leaves every connection readable, so that each thread
// that reads one meets the loss at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/base/child_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Whether a program ends at all once the server has gone: it ends within
// a few seconds, the sanitizers' check at its exit included, on a crowded
// machine too; one still running after this never will.
constexpr auto kLossEndWatch = std::chrono::seconds(60);

// A program drawn is looked for asleep in its wait this many times before
// it meets the loss wherever it is: a game behind its ticks on a crowded
// machine draws one frame after another and is seldom or never in its wait,
// and the end must be the same.
constexpr int kRestLooks = 20000;

// When the server goes: a while after the programs' first line of output
// (while they start, set up GL for their windows and load), as their
// windows show, or at rest: their pictures drawn and their main threads
// seen asleep in their waits (voicebank's with no limit, the game's until
// its next tick, as often as it keeps up), where other threads' posts wake
// them. Whatever the
// moment, the end must be the same: the offsets only spread the losses
// over the start.
enum class Moment { FirstLine, Shown, AtRest };

struct Loss {
  std::string name;
  XTransport transport;
  Moment moment;
  int afterMs;
  // A SIGTERM to each program the moment the server has gone: once a
  // program has met the loss, the status the loss gives is kept, whether
  // the program was still starting or not.
  bool thenTerminated;
};

// The lines of the text that name the display (":1" names no ":12").
int LinesNaming(const std::string& text, const std::string& display) {
  const std::vector<std::string> lines = Lines(text);
  return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    for (size_t at = line.find(display); at != std::string::npos; at = line.find(display, at + 1))
      if (at + display.size() == line.size() || !std::isdigit(static_cast<unsigned char>(line[at + display.size()])))
        return true;
    return false;
  }));
}

// A window not yet drawn is of one colour (voicebank's page, drawn, is
// mostly black).
bool Drawn(const char* title, pid_t pid) {
  const XWindowImage grab = GrabXWindow(title, int(pid));
  return std::adjacent_find(grab.pixels.begin(), grab.pixels.end(), std::not_equal_to<>()) != grab.pixels.end();
}

// The process's main thread waits in a poll now, as its /proc folder says.
bool AsleepInItsWait(pid_t pid) {
  long call = -1;
  std::ifstream("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/syscall") >> call;
  return call == SYS_poll || call == SYS_ppoll || call == SYS_select || call == SYS_pselect6;
}

TEST(ProgramLostServer, EitherProgramEndsOnceWithOneLineAndStatusOne) {
  std::vector<Loss> losses = {
      {"TCP, at rest", XTransport::Tcp, Moment::AtRest, 0, false},
      {"TCP, as the windows show", XTransport::Tcp, Moment::Shown, 0, false},
      // Other threads speak up then (the signal's taker wakes the loop): a
      // race each time, run a few times over.
      {"TCP, the programs then sent SIGTERM", XTransport::Tcp, Moment::AtRest, 0, true},
      {"TCP, the programs then sent SIGTERM, again", XTransport::Tcp, Moment::AtRest, 0, true},
      {"local socket, the programs then sent SIGTERM", XTransport::LocalSocket, Moment::AtRest, 0, true},
      {"local socket, at rest", XTransport::LocalSocket, Moment::AtRest, 0, false},
      {"local socket, as the windows show", XTransport::LocalSocket, Moment::Shown, 0, false},
  };
  // Every moment of the start, a few at each of its steps; and some with a
  // SIGTERM behind the loss, which a program still starting would otherwise
  // take as a request to end at once.
  for (int ms = 0; ms <= 350; ms += 25)
    losses.push_back({"TCP, " + std::to_string(ms) + " ms after the first line", XTransport::Tcp, Moment::FirstLine,
                      ms, false});
  for (int ms = 0; ms <= 300; ms += 100)
    losses.push_back({"TCP, " + std::to_string(ms) + " ms after the first line, then SIGTERM", XTransport::Tcp,
                      Moment::FirstLine, ms, true});
  const std::string dir = TestTempDir();
  for (const Loss& loss : losses) {
    SCOPED_TRACE(loss.name);
    TestDesktop desktop(1366, 768, WindowManager::Bare, loss.transport);
    ASSERT_TRUE(desktop.Ready());
    const char* programs[] = {VOICEBANK_EXE, PECKLON_EXE};
    const char* titles[] = {kVoiceBankTitle, kGameTitle};
    std::vector<std::unique_ptr<Child>> children;
    for (int k = 0; k < 2; ++k)
      children.push_back(std::make_unique<Child>(dir + "out" + std::to_string(k) + ".txt",
                                                 ChildRun()
                                                     .Program(programs[k])
                                                     .Env("XDG_DATA_HOME", dir + "data")
                                                     .Errors(dir + "err" + std::to_string(k) + ".txt")));
    // Both started, then both at the moment asked for. A picture once
    // drawn stays so: after it only the wait is looked for, and often.
    bool drawn[2] = {false, false};
    int looks[2] = {0, 0};
    auto reached = [&](int k) {
      switch (loss.moment) {
        case Moment::FirstLine: return !FileText(dir + "out" + std::to_string(k) + ".txt").empty();
        case Moment::Shown: return FindXWindow(titles[k], children[k]->pid).shown;
        case Moment::AtRest:
          if (!drawn[k]) return (drawn[k] = Drawn(titles[k], children[k]->pid)) && AsleepInItsWait(children[k]->pid);
          return AsleepInItsWait(children[k]->pid) || ++looks[k] >= kRestLooks;
      }
      return false;
    };
    // Each seen there once (a wait is left and taken again at each tick).
    // Two minutes with no picture is a program that never starts; the looks
    // for a wait are counted.
    bool came[2] = {false, false};
    const auto begun = Clock::now();
    for (bool looking = false; !(came[0] && came[1]) && !children[0]->Ended() && !children[1]->Ended() &&
                               (looking || Clock::now() < begun + std::chrono::minutes(2));) {
      for (int k = 0; k < 2; ++k) came[k] = came[k] || reached(k);
      looking = (came[0] || drawn[0]) && (came[1] || drawn[1]);
      if (came[0] && came[1]) break;
      std::this_thread::sleep_for(looking ? std::chrono::microseconds(500) : milliseconds(5));
    }
    ASSERT_TRUE(came[0] && came[1]) << "the programs never came to the moment\n"
                                    << FileText(dir + "err0.txt") << FileText(dir + "err1.txt");
    if (loss.afterMs > 0) std::this_thread::sleep_for(milliseconds(loss.afterMs));
    desktop.Lose();
    if (loss.thenTerminated)
      for (const auto& child : children) kill(child->pid, SIGTERM);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(programs[k]);
      Child& child = *children[k];
      const bool ended = child.Wait(kLossEndWatch);
      const std::string errors = FileText(dir + "err" + std::to_string(k) + ".txt");
      if (!ended) {
        ADD_FAILURE() << "still running " << kLossEndWatch.count() << " s after the server went\n" << errors;
        continue;
      }
      // A program still starting that takes the SIGTERM before it meets
      // the loss ends by the signal there and then, and says nothing of
      // the loss; one that has met the loss keeps its status.
      const bool endedBySignal = WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGTERM;
      if (loss.thenTerminated && endedBySignal) {
        EXPECT_EQ(LinesNaming(errors, desktop.Display()), 0) << "the loss said, and then ended by SIGTERM\n"
                                                             << errors;
        continue;
      }
      EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 1) << HowItEnded(child.status) << "\n"
                                                                             << errors;
      EXPECT_EQ(LinesNaming(errors, desktop.Display()), 1) << errors;
    }
    // A program that never ends would have every later loss wait its full
    // watch too.
    if (HasFailure()) return;
  }
}

}  // namespace
