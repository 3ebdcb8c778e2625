// Both programs started where people run them: with a command line, with
// standard streams closed or read by nobody, without the game's resources,
// and beside preset files that cannot be read.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Pecklon/program.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/render/modelgl.h"
#include "tests/game/base/child_program.h"
#include "tests/support/x_window.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramStart, CommandLines) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    int status;
    const char* output;  // how standard output starts
    const char* error;   // how standard error starts
  };
  const Case cases[] = {
      {PECKLON_EXE, {"-h"}, 0, "usage: pecklon\n", ""},
      {PECKLON_EXE, {"--help"}, 0, "usage: pecklon\n", ""},
      {PECKLON_EXE, {"--fullscreen"}, 2, "", "pecklon: unknown option '--fullscreen'\nusage: pecklon\n"},
      {PECKLON_EXE, {"level1"}, 2, "", "pecklon: unexpected argument 'level1'\nusage: pecklon\n"},
      {VOICEBANK_EXE, {"--help"}, 0, "usage: voicebank [sample files...]\n", ""},
      {VOICEBANK_EXE, {"-q", "a.wav"}, 2, "", "voicebank: unknown option '-q'\nusage: voicebank"},
  };
  const std::string dir = TestTempDir();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
    // Without a display: a program that took the line for a start would
    // end at once, saying it cannot open its window.
    Child child(dir + "out.txt",
                ChildRun().Program(c.program).Args(c.args).WithoutDisplay().Errors(dir + "err.txt"));
    ASSERT_TRUE(child.Wait(std::chrono::seconds(10)));
    const std::string output = FileText(dir + "out.txt"), error = FileText(dir + "err.txt");
    ASSERT_TRUE(WIFEXITED(child.status)) << output << error;
    EXPECT_EQ(WEXITSTATUS(child.status), c.status) << output << error;
    EXPECT_EQ(output.rfind(c.output, 0), 0u) << output;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    if (!*c.output) {
      EXPECT_EQ(output, "");
    }
    if (!*c.error) {
      EXPECT_EQ(error, "");
    }
  }
}

// The program shows its window, stays in its loop, and ends with status 0
// when the window is closed.
void RunsUntilClosed(Child& child, const char* title) {
  ASSERT_GT(child.pid, 0);
  const XWindowSeen seen = WaitForXWindow(child, title);
  ASSERT_TRUE(seen.found) << "no window; ended: " << child.ended << " status " << child.status;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_FALSE(child.Ended()) << "ended with status " << child.status;
  EXPECT_TRUE(CloseXWindow(title, child.pid));
  ASSERT_TRUE(child.Wait(std::chrono::seconds(60))) << "the program did not end when its window was closed";
  EXPECT_TRUE(WIFEXITED(child.status)) << "status " << child.status;
  EXPECT_EQ(WEXITSTATUS(child.status), 0);
}

// Started with its standard streams closed, a program must not take the X
// connection for its output; piped into a reader that has gone (as into
// "head -1"), its log lines must neither kill it nor stop it.
TEST(ProgramStart, ClosedStreamsAndAGoneReader) {
  const std::string dir = TestTempDir();
  for (const auto& [program, title] : {std::pair{PECKLON_EXE, kGameTitle}, std::pair{VOICEBANK_EXE, kVoiceBankTitle}}) {
    {
      SCOPED_TRACE(std::string(program) + " with 0, 1 and 2 closed");
      Child child(dir + "unused.txt", ChildRun().Program(program).Env("XDG_DATA_HOME", dir + "data").InChild([] {
        for (int fd = 0; fd <= 2; fd++) close(fd);
      }));
      RunsUntilClosed(child, title);
    }
    {
      SCOPED_TRACE(std::string(program) + " into a pipe nobody reads");
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      Child child(dir + "unused.txt", ChildRun().Program(program).Env("XDG_DATA_HOME", dir + "data").InChild([&ends] {
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
      }));
      close(ends[0]);
      close(ends[1]);
      RunsUntilClosed(child, title);
    }
  }
}

TEST(ProgramStart, WithoutItsResourcesTheGameSaysWhereItLookedAndEnds) {
  const std::string dir = TestTempDir();
  const std::string program = dir + "bare/pecklon";
  fs::create_directories(dir + "bare");
  fs::copy_file(PECKLON_EXE, program);
  Child child(dir + "out.txt", ChildRun().Program(program.c_str()).Errors(dir + "err.txt"));
  ASSERT_TRUE(child.Wait(std::chrono::seconds(10))) << "still running without its resources";
  EXPECT_FALSE(FindXWindow(kGameTitle, child.pid).found);
  ASSERT_TRUE(WIFEXITED(child.status));
  EXPECT_EQ(WEXITSTATUS(child.status), 1);
  EXPECT_EQ(FileText(dir + "err.txt"), "Cannot find the game's resources folder: " + dir + "bare/resources/\n");
  EXPECT_EQ(FileText(dir + "out.txt"), "");
}

// Preset files that stand and cannot be read stay as they are, a FIFO among
// them never holds the program up, and only the missing one is made.
TEST(ProgramStart, VoiceBankLeavesPresetFilesItCannotRead) {
  const std::string dir = TestTempDir();
  const std::string plinzor = dir + "data/Plinzor/";
  fs::create_directories(plinzor);
  ASSERT_EQ(mkfifo((plinzor + "lfostub.ini").c_str(), 0644), 0);
  fs::create_symlink("gone.ini", plinzor + "Envelopestub.ini");
  const std::string data = dir + "data";
  const BankRun run(dir, ChildRun().Env("XDG_DATA_HOME", data));
  ASSERT_TRUE(run.shown) << "held up by its preset files\n" << run.output << run.errors;
  ASSERT_TRUE(run.ended);
  const std::string& output = run.output;
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(plinzor + "lfostub.ini")));
  EXPECT_TRUE(fs::is_symlink(plinzor + "Envelopestub.ini"));
  EXPECT_EQ(fs::read_symlink(plinzor + "Envelopestub.ini"), "gone.ini");
  EXPECT_TRUE(fs::is_regular_file(plinzor + "Rotorstub.ini"));
  for (const auto& [name, reason] : {std::pair{"lfostub.ini", "cannot be read (not a plain file)"},
                                     std::pair{"Envelopestub.ini", "no such file"}})
    EXPECT_NE(output.find("ini file cannot be read, left as it is: " + plinzor + name + ": " + reason + "\n"),
              std::string::npos)
        << output;
}

// The full-screen key's menu item makes the window cover the screen, on a
// display without a window manager as well, and brings it back after.
TEST(ProgramStart, TheFullScreenKeyCoversTheScreenAndComesBack) {
  InitModelGL();
  ModelDir = std::string(RESOURCE_DIR) + "/models/";
  testing::internal::CaptureStdout();
  std::unique_ptr<TMLightMap> game = SetUpGame();
  testing::internal::GetCapturedStdout();
  ASSERT_NE(game->AppWindow, nullptr);
  const int width = DesktopWidth(), height = DesktopHeight();
  // The X server carries the request out in its own time.
  auto seenWhen = [](const std::function<bool(const XWindowSeen&)>& done) {
    return XWindowWhen(kGameTitle, getpid(), done);
  };
  const XWindowSeen placed = seenWhen([](const XWindowSeen& s) { return s.found; });
  ASSERT_TRUE(placed.found) << "the window never showed";
  game->EventMenu(EVENT_MENUACTION, MENU_FULLSCREEN, nullptr);
  XWindowSeen seen = seenWhen([&](const XWindowSeen& s) { return s.width == width; });
  EXPECT_EQ(seen.x, 0) << seen;
  EXPECT_EQ(seen.y, 0) << seen;
  EXPECT_EQ(seen.width, width) << seen;
  EXPECT_EQ(seen.height, height) << seen;

  game->EventMenu(EVENT_MENUACTION, MENU_FULLSCREEN, nullptr);
  seen = seenWhen([](const XWindowSeen& s) { return s.width == 1024; });
  EXPECT_EQ(seen.x, placed.x) << seen;
  EXPECT_EQ(seen.y, placed.y) << seen;
  EXPECT_EQ(seen.width, 1024) << seen;
  EXPECT_EQ(seen.height, 640);
}

}  // namespace
