// A SIGTERM ends either program within seconds, whenever it comes: before
// the window system is up, just as the window shows, and while the program
// waits for input at rest; and the program is seen ended by that signal.
// Several starts run side by side, as on a busy desktop, each sent its
// signal at a moment of its own. From a shell, as scripts start them, the
// programs end as a shell expects of a program that ends in order.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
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
    EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGTERM)
        << HowItEnded(child.status) << "\n" << FileText(output);
  }
}

TEST(ProgramSignals, ATerminationSignalEndsEitherProgramAsTheSignalDoes) {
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

// The program a shell started: its child, once there is one.
pid_t ProgramOf(pid_t shell) {
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children");
  pid_t pid = -1;
  children >> pid;
  return pid;
}

// Each program run by a script through bash, in a process group of its own
// as a terminal's job: a Ctrl+C (SIGINT to the group) stops the script, a
// SIGINT the script ignores is not for the program, and `timeout`'s
// SIGTERM, sent to the program and then to its group, is seen as such.
TEST(ProgramSignals, AShellSeesHowTheProgramEnded) {
  const std::string dir = TestTempDir();
  const struct {
    const char* name;
    const char* script;  // $0 is the program, $1 its log
    int signal;          // sent to the group once the loop runs; 0: none
    const char* expected;  // the script's output
    int shellKilledBy;     // 0: the script ends with status 0
  } cases[] = {
      {"a Ctrl+C stops the script", "\"$0\" >\"$1\" 2>&1; echo after: $?", SIGINT, "", SIGINT},
      {"an ignored SIGINT is not for the program", "trap '' INT; \"$0\" >\"$1\" 2>&1; echo after: $?", SIGINT, "after: 143\n", 0},
      {"timeout's SIGTERM", "timeout --preserve-status 3 \"$0\" >\"$1\" 2>&1; echo after: $?", 0, "after: 143\n", 0},
  };
  for (const bool voiceBank : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(voiceBank ? "voicebank: " : "the game: ") + c.name);
      const std::string output = dir + "script.txt", log = dir + "program.txt";
      Child shell(output, ChildRun()
                              .Program("/bin/bash")
                              .Args({"-c", c.script, voiceBank ? VOICEBANK_EXE : PECKLON_EXE, log})
                              .Env("XDG_DATA_HOME", dir + "data")
                              .Errors(dir + "shell-errors.txt")
                              .InChild([] { setpgid(0, 0); }));
      const std::string title = voiceBank ? kVoiceBankTitle : kGameTitle;
      pid_t program = -1;
      const auto shown = [&] {
        program = ProgramOf(shell.pid);
        return program > 0 && FindXWindow(title, program).shown;
      };
      const auto begun = Clock::now();
      while (!shown() && !shell.Ended() && Clock::now() < begun + std::chrono::minutes(2))
        std::this_thread::sleep_for(milliseconds(50));
      if (c.signal) {
        // Mostly with its loop begun (the window shows before the first
        // picture is made); a signal that comes before ends it the same way.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        kill(-shell.pid, c.signal);
        if (c.signal == SIGINT && !c.shellKilledBy) {
          // Still running a second on (how long a wrong end could take to
          // show has no bound), then ended by a SIGTERM of its own.
          std::this_thread::sleep_for(std::chrono::seconds(1));
          EXPECT_TRUE(FindXWindow(title, program).shown) << "the ignored SIGINT ended the program";
          kill(program, SIGTERM);
        }
      }
      ASSERT_TRUE(shell.Wait(std::chrono::seconds(30))) << "the script never ended\n" << FileText(log);
      if (c.shellKilledBy)
        EXPECT_TRUE(WIFSIGNALED(shell.status) && WTERMSIG(shell.status) == c.shellKilledBy)
            << HowItEnded(shell.status) << "\n" << FileText(output) << FileText(log);
      else
        EXPECT_TRUE(WIFEXITED(shell.status) && WEXITSTATUS(shell.status) == 0) << HowItEnded(shell.status);
      EXPECT_EQ(FileText(output), c.expected) << FileText(log);
    }
  }
}

}  // namespace
