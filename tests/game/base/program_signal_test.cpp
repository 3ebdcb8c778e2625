// A SIGTERM ends either program with status 0, within seconds, whenever it
// comes: before the window system is up, just as the window shows, and
// while the program waits for input at rest. Several starts run side by
// side, as on a busy desktop, each sent its signal at a moment of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/base/child_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Within this of its SIGTERM a program has ended, on a loaded machine and
// with the sanitizers' check at its exit.
constexpr auto kEndBound = std::chrono::seconds(5);

// When a start is sent its SIGTERM: ms after its first line of output (the
// program's own code runs, its window system is not up yet), or ms after its
// window is first seen shown.
struct Start {
  bool voiceBank;
  bool afterShown;
  int ms;
};

std::string Describe(const Start& s) {
  return std::string(s.voiceBank ? "voicebank" : "the game") + (s.afterShown ? ", shown + " : ", first line + ") +
         std::to_string(s.ms) + " ms";
}

std::string HowItEnded(int status) {
  if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "ended oddly";
}

// Starts every program at once and sends each its SIGTERM at its moment.
void RunSideBySide(const std::vector<Start>& starts, const std::string& dir) {
  const std::string data = dir + "data";
  std::vector<std::unique_ptr<Child>> children;
  for (size_t i = 0; i < starts.size(); ++i)
    children.push_back(std::make_unique<Child>(
        dir + "out" + std::to_string(i) + ".txt",
        ChildRun().Program(starts[i].voiceBank ? VOICEBANK_EXE : PECKLON_EXE).Env("XDG_DATA_HOME", data)));
  const auto begun = Clock::now();
  std::vector<std::optional<Clock::time_point>> due(starts.size());
  std::vector<std::optional<Clock::time_point>> sent(starts.size());
  auto ready = [&](size_t i) {
    if (!starts[i].afterShown) return !FileText(dir + "out" + std::to_string(i) + ".txt").empty();
    return FindXWindow(starts[i].voiceBank ? kVoiceBankTitle : kGameTitle, children[i]->pid).shown;
  };
  // A window that never shows within two minutes fails its start below.
  for (bool waiting = true; waiting && Clock::now() < begun + std::chrono::minutes(2);) {
    waiting = false;
    for (size_t i = 0; i < starts.size(); ++i) {
      if (sent[i] || children[i]->Ended()) continue;
      waiting = true;
      if (!due[i] && ready(i)) due[i] = Clock::now() + milliseconds(starts[i].ms);
      if (due[i] && Clock::now() >= *due[i] && kill(children[i]->pid, SIGTERM) == 0) sent[i] = Clock::now();
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  for (size_t i = 0; i < starts.size(); ++i) {
    SCOPED_TRACE(Describe(starts[i]));
    Child& child = *children[i];
    const std::string output = dir + "out" + std::to_string(i) + ".txt";
    if (!sent[i]) {
      ADD_FAILURE() << (child.Ended() ? "ended before its signal, " + HowItEnded(child.status)
                                      : std::string("its window never showed"))
                    << "\n" << FileText(output);
      continue;
    }
    const auto left = std::chrono::ceil<std::chrono::seconds>(*sent[i] + kEndBound - Clock::now());
    if (!child.Wait(std::max(left, std::chrono::seconds(0)))) {
      ADD_FAILURE() << "still running " << kEndBound.count() << " s after its SIGTERM\n" << FileText(output);
      continue;
    }
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0)
        << HowItEnded(child.status) << "\n" << FileText(output);
  }
}

TEST(ProgramSignals, ATerminationSignalEndsEitherProgramWithStatusZero) {
  const std::string dir = TestTempDir();
  std::random_device seed;
  std::mt19937 random(seed());
  auto upTo = [&random](int ms) { return std::uniform_int_distribution<int>(0, ms)(random); };
  // Each round: both programs as they start (before the window system is
  // up), as their windows show, a moment after, and at rest.
  for (int round = 0; round < 2; ++round) {
    std::vector<Start> starts;
    for (const bool voiceBank : {true, false}) {
      starts.push_back({voiceBank, false, upTo(100)});
      starts.push_back({voiceBank, true, 0});
      starts.push_back({voiceBank, true, upTo(400)});
      starts.push_back({voiceBank, true, 1500});
    }
    RunSideBySide(starts, dir);
  }
}

}  // namespace
