// The program entry on the real shell: the set-up of the application object
// in this process, and the game program itself, run until its window is
// closed the way a person closes it, and both programs without a display.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Pecklon/program.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/sampler/harmonics.h"
#include "source/sampler/note.h"
#include "source/render/modelgl.h"
#include "tests/game/base/x_window.h"
#include "tests/support/temp_dir.h"

namespace {

const std::vector<std::string> kProgress = {"Setting up varnix", "Grid", "Read", "Window", "Show", "Init",
                                            "Load Particle Map"};

// The lines of text, in order.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The progress lines among the output, in the order they came.
std::vector<std::string> Progress(const std::string& output) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(output))
    for (const std::string& p : kProgress)
      if (line == p || line == "ParticleMap OK") {
        found.push_back(line);
        break;
      }
  return found;
}

TEST(ProgramEntry, SetsUpTheGameAndItsWindowOnTheShell) {
  InitModelGL();
  ModelDir = std::string(RESOURCE_DIR) + "/models/";  // the start-up keeps an existing folder
  ASSERT_EQ(note.PureNote[57], 0.0f);  // nothing in this test program started the sampler
  testing::internal::CaptureStdout();
  std::unique_ptr<TMLightMap> game = SetUpGame();
  const std::string output = testing::internal::GetCapturedStdout();

  // The sampler units' start-up ran: the note table and the source waves.
  EXPECT_EQ(note.GetPureNote(57), 2.0f);
  EXPECT_EQ(note.GetPureNote(45), 1.0f);
  EXPECT_EQ(HarmonicSource.Source[1][999], 32767.0f);
  EXPECT_NEAR(HarmonicSource.Source[0][500], 32767.0f, 0.01f);

  EXPECT_EQ(output.find("Error loading"), std::string::npos) << output;
  EXPECT_EQ(Progress(output), kProgress) << output;  // no particle map beside the test program
  ASSERT_NE(game->AppWindow, nullptr);
  EXPECT_EQ(WindowTitle(game->AppWindow), "Base Game Version 1");
  EXPECT_EQ(WindowX(game->AppWindow), 500);
  EXPECT_EQ(WindowY(game->AppWindow), 200);
  EXPECT_EQ(WindowWidth(game->AppWindow), 1024);
  EXPECT_EQ(WindowHeight(game->AppWindow), 640);
  EXPECT_EQ(game->AppShowStatus, 0);
  EXPECT_EQ(game->GamePage, PAGE_MENU);
  EXPECT_EQ(game->me, 0);
  EXPECT_EQ(game->mapPos, 0.0f);
  EXPECT_EQ(game->GetTimer(0), 30);
  EXPECT_EQ(game->TextureMapName, "sprites.png");
  EXPECT_EQ(ParticleMapName, "particles.jpg");

  // The loop draws the page once, which lays the canvas over the window,
  // then runs until the window is closed.
  TEvent close;
  close.id = EVENT_WINDOWCLOSE;
  close.source = game->AppWindow;
  PostEvent(close);
  EXPECT_EQ(game->ProgMain(), 0);
  const TMControl* canvas = game->Control(0);
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(game->AppGlCanvas, nullptr);
  EXPECT_EQ(canvas->nX, 0);
  EXPECT_EQ(canvas->nY, 0);
  EXPECT_EQ(canvas->nWidth, 1024);
  EXPECT_EQ(canvas->nHeight, 640);
}

// ---- The game program ---------------------------------------------------------

bool WaitForExit(pid_t pid, int* status, std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A program, started with its output into a file, on the display of the
// test or, withoutDisplay, on none (SDL choosing its video driver itself);
// killed when the test leaves before it has ended.
struct Child {
  explicit Child(const std::string& log, const char* program = PECKLON_EXE, bool withoutDisplay = false) {
    pid = fork();
    if (pid == 0) {
      int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      if (withoutDisplay)
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
      execl(program, program, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Child() {
    if (pid > 0 && !ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  pid_t pid;
  bool ended = false;
};

TEST(ProgramEntry, TheProgramRunsUntilItsWindowIsClosed) {
  const std::string log = TestTempDir() + "out.txt";
  Child child(log);
  const pid_t pid = child.pid;
  ASSERT_GT(pid, 0);
  const std::string title = "Base Game Version 1";
  XWindowSeen seen;
  int status = 0;
  bool exited = false;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!seen.found && std::chrono::steady_clock::now() < end) {
    seen = FindXWindow(title, pid);
    if (!seen.found && waitpid(pid, &status, WNOHANG) == pid) {
      exited = child.ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(exited) << "the program ended before its window showed";
  ASSERT_TRUE(seen.found) << "no window titled " << title;
  EXPECT_EQ(seen.width, 1024);
  EXPECT_EQ(seen.height, 640);
  EXPECT_EQ(seen.x, 500);
  EXPECT_EQ(seen.y, 200);

  // Still running a moment later: the event loop waits for events.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  if (waitpid(pid, &status, WNOHANG) == pid) child.ended = true;
  ASSERT_FALSE(child.ended) << "the program did not stay in its event loop";

  // Close it as a window manager does.
  EXPECT_TRUE(CloseXWindow(title, pid));
  ASSERT_TRUE(child.ended = WaitForExit(pid, &status, std::chrono::seconds(60)))
      << "the program did not end when its window was closed";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream in(log);
  const std::string output{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(output.find("Error loading"), std::string::npos) << output;
  std::vector<std::string> want = kProgress;
  want.push_back("ParticleMap OK");
  EXPECT_EQ(Progress(output), want) << output;
}

// Without a display neither program can open its window: each says so in
// one line with the reason and ends with a failure status, instead of
// running on without a window.
TEST(ProgramEntry, WithoutADisplayTheProgramsSayWhyAndEnd) {
  for (const char* program : {PECKLON_EXE, VOICEBANK_EXE}) {
    SCOPED_TRACE(program);
    const std::string log = TestTempDir() + "nodisplay.txt";
    Child child(log, program, true);
    ASSERT_GT(child.pid, 0);
    int status = 0;
    ASSERT_TRUE(child.ended = WaitForExit(child.pid, &status, std::chrono::seconds(5)))
        << "still running 5 seconds later";
    std::ifstream in(log);
    const std::string output{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(WIFEXITED(status)) << output;
    EXPECT_NE(WEXITSTATUS(status), 0) << output;
    // The reason closes the output, and no line of the window's making
    // stands before it.
    const std::vector<std::string> lines = Lines(output);
    const std::string head = "Cannot open the window: ";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind(head, 0), 0u) << output;
    EXPECT_GT(lines.back().size(), head.size()) << output;
    for (const char* old : {"glewInit", "GL context", "CreateWindow", "VideoInit"})
      EXPECT_EQ(output.find(old), std::string::npos) << output;
  }
}

}  // namespace
