// A SIGTERM ends either program whenever it comes: before the window
// system is up, just as the window shows, and while the program waits for
// input at rest; and the program is seen ended by that signal. One that
// comes before the window is made ends the program there and then: its
// window never shows. Several starts run side by side, as on a busy
// desktop, each sent its signal at a moment of its own. From a shell, as
// scripts start them, the programs end as a shell expects of a program
// that ends in order.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// Whether a program ends at all once signalled. Its end in order, the
// sanitizers' check at its exit included, took under a second with eight
// programs side by side and three busy loops beside them on their two
// cores: a program still running after this has missed its signal, which
// nothing else would make good (voicebank at rest waits for an event with
// no limit).
constexpr auto kEndWatch = std::chrono::seconds(60);

// When a start is sent its SIGTERM: ms after its first line of output (the
// program's own code runs, its window system is not up yet), after its
// window is first seen shown, or after every other start has ended and its
// window shows, once it then waits with no limit: at rest with the display
// to itself, where no other window's coming or going gives it an event that
// would wake it anyway.
enum class From { FirstLine, Shown, Alone };

struct Start {
  bool voiceBank;
  From from;
  int ms;
  // Taken by a thread of its own other than the main one, as a signal to
  // the process is when the main thread blocks it or is busy: the main
  // thread's wait is then not cut short by the signal, and only the
  // program's own wake-up ends it.
  bool byAnotherThread = false;
};

std::string Describe(const Start& s) {
  const char* from = s.from == From::FirstLine ? ", first line + "
                     : s.from == From::Shown   ? ", shown + "
                                               : ", alone + ";
  return std::string(s.voiceBank ? "voicebank" : "the game") + from + std::to_string(s.ms) + " ms" +
         (s.byAnotherThread ? ", taken by another thread" : "");
}

// A thread of the process other than its main one that does not block
// signal, or the process itself when there is none.
pid_t AnotherThreadTaking(pid_t pid, int signal) {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    const pid_t thread = std::atoi(task.path().filename().c_str());
    std::ifstream status(task.path() / "status");
    for (std::string line; thread != pid && std::getline(status, line);)
      if (line.rfind("SigBlk:", 0) == 0 && !((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1))
        return thread;
  }
  return pid;
}

// Sends signal to the process, or to one of its threads other than the
// main one.
int Send(const Child& child, int signal, bool byAnotherThread) {
  if (!byAnotherThread) return kill(child.pid, signal);
  return int(syscall(SYS_tgkill, child.pid, AnotherThreadTaking(child.pid, signal), signal));
}

// Stops the program where it is (false when it has ended instead, the
// child then holding how).
bool Stop(Child& child) {
  int status = 0;
  kill(child.pid, SIGSTOP);
  if (waitpid(child.pid, &status, WUNTRACED) == child.pid && WIFSTOPPED(status)) return true;
  child.ended = true;
  child.status = status;
  return false;
}

// Starts every program at once and sends each its SIGTERM at its moment.
// A start sent its signal on its first line is stopped first, and looked
// at while it cannot move on: if its window is not made yet, that signal
// came in its start-up, and the window must never show. Whether the end
// came at once is told by what the program did after the signal, not by
// the time it took, which a crowded machine stretches at will.
void RunSideBySide(const std::vector<Start>& starts, const std::string& dir) {
  const std::string data = dir + "data";
  const size_t count = starts.size();
  std::vector<std::unique_ptr<Child>> children;
  for (size_t i = 0; i < count; ++i)
    children.push_back(std::make_unique<Child>(
        dir + "out" + std::to_string(i) + ".txt",
        ChildRun().Program(starts[i].voiceBank ? VOICEBANK_EXE : PECKLON_EXE).Env("XDG_DATA_HOME", data)));
  const auto begun = Clock::now();
  // A start's own moment (its first line, its window shown) has come; its
  // signal is due; sent.
  std::vector<bool> own(count, false);
  std::vector<std::optional<Clock::time_point>> due(count), sent(count);
  // Signalled before its window was made; then seen showing it.
  std::vector<bool> beforeWindow(count, false), showedAfter(count, false);
  auto title = [&](size_t i) { return starts[i].voiceBank ? kVoiceBankTitle : kGameTitle; };
  // Ended, or given up on: its moment never came in time, or it never
  // ended.
  auto done = [&](size_t i, Clock::time_point now) {
    if (children[i]->Ended()) return true;
    return sent[i] ? now >= *sent[i] + kEndWatch : !own[i] && now >= begun + std::chrono::minutes(2);
  };
  auto send = [&](size_t i) {
    Child& child = *children[i];
    if (starts[i].from == From::FirstLine) {
      if (!Stop(child)) return;
      beforeWindow[i] = !FindXWindow(title(i), child.pid).found;
    }
    if (Send(child, SIGTERM, starts[i].byAnotherThread) == 0) sent[i] = Clock::now();
    kill(child.pid, SIGCONT);
  };
  // A window that never shows within two minutes fails its start below; a
  // program signalled is watched until it ends, or kEndWatch has passed.
  for (bool waiting = true; waiting;) {
    waiting = false;
    const auto now = Clock::now();
    for (size_t i = 0; i < count; ++i) {
      Child& child = *children[i];
      if (done(i, now)) continue;
      waiting = true;
      if (sent[i]) {
        if (beforeWindow[i] && !showedAfter[i]) showedAfter[i] = FindXWindow(title(i), child.pid).shown;
        continue;
      }
      if (!own[i])
        own[i] = starts[i].from == From::FirstLine ? !FileText(dir + "out" + std::to_string(i) + ".txt").empty()
                                                   : FindXWindow(title(i), child.pid).shown;
      // Ended with their windows gone from the server (their going, under
      // the pointer too, is an event to the window below), or given up on.
      bool others = true;
      for (size_t j = 0; j < count && others; ++j)
        others = j == i || (children[j]->Ended() ? !FindXWindow(title(j), children[j]->pid).found : done(j, now));
      if (!due[i] && own[i] && (starts[i].from != From::Alone || others)) due[i] = now + milliseconds(starts[i].ms);
      if (!due[i] || now < *due[i]) continue;
      // One that never comes to rest (a later version may keep a timer) is
      // signalled all the same.
      if (starts[i].from != From::Alone || WaitsWithNoLimit(child.pid) || now >= *due[i] + std::chrono::seconds(30))
        send(i);
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(Describe(starts[i]));
    Child& child = *children[i];
    const std::string output = dir + "out" + std::to_string(i) + ".txt";
    if (!sent[i]) {
      ADD_FAILURE() << (child.Ended() ? "ended before its signal, " + HowItEnded(child.status)
                                      : std::string("its window never showed"))
                    << "\n" << FileText(output);
      continue;
    }
    EXPECT_FALSE(showedAfter[i]) << "its start-up went on after the signal: its window showed\n" << FileText(output);
    if (!child.Ended()) {
      ADD_FAILURE() << "still running " << kEndWatch.count() << " s after its SIGTERM\n" << FileText(output);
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
  // up), as their windows show, a moment after, and at rest: the game a
  // moment on, voicebank, which waits for its next event with no limit,
  // with the display to itself (its main thread taking the signal in one
  // round, another thread in the other).
  for (int round = 0; round < 2; ++round) {
    std::vector<Start> starts;
    for (const bool voiceBank : {true, false}) {
      starts.push_back({voiceBank, From::FirstLine, upTo(100)});
      starts.push_back({voiceBank, From::Shown, 0});
      starts.push_back({voiceBank, From::Shown, upTo(400)});
      starts.push_back(voiceBank ? Start{true, From::Alone, 500, round == 1} : Start{false, From::Shown, 1500});
    }
    RunSideBySide(starts, dir);
    if (HasFailure()) return;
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
