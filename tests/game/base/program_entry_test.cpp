// The program entry on the real shell: the set-up of the application object
// in this process, and the game program itself, run until its window is
// closed the way a person closes it, and both programs without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Pecklon/program.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/sampler/harmonics.h"
#include "source/sampler/note.h"
#include "source/render/modelgl.h"
#include "tests/game/base/child_program.h"
#include "tests/support/x_window.h"
#include "tests/support/temp_dir.h"

namespace {

const std::vector<std::string> kProgress = {"Setting up varnix", "Grid", "Read", "Window", "Show", "Init",
                                            "Load Particle Map"};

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
  // Asked for at (500, 200), moved in from an edge it would reach past.
  EXPECT_EQ(WindowX(game->AppWindow), FittedStart(500, 1024, 0, DesktopWidth()));
  EXPECT_EQ(WindowY(game->AppWindow), FittedStart(200, 640, 0, DesktopHeight()));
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

TEST(ProgramEntry, TheProgramRunsUntilItsWindowIsClosed) {
  for (const WindowManager manager : {WindowManager::Bare, WindowManager::Openbox}) {
    SCOPED_TRACE(ManagerName(manager));
    TestDesktop desktop(1366, 768, manager);
    ASSERT_TRUE(desktop.Ready());
    const std::string log = TestTempDir() + "out.txt";
    Child child(log);
    ASSERT_GT(child.pid, 0);
    const XWindowSeen seen = WaitForXWindow(child, kGameTitle);
    ASSERT_FALSE(child.ended) << "the program ended before its window showed";
    ASSERT_TRUE(seen.shown) << "no window titled " << kGameTitle;
    EXPECT_EQ(seen.width, 1024);
    EXPECT_EQ(seen.height, 640);
    const XArea area = XWorkArea();
    EXPECT_EQ(seen.frameX, FittedStart(500, seen.frameWidth, area.x, area.width));
    EXPECT_EQ(seen.frameY, FittedStart(200, seen.frameHeight, area.y, area.height));

    // Still running a moment later: the event loop waits for events.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_FALSE(child.Ended()) << "the program did not stay in its event loop";

    // Close it as a window manager does.
    EXPECT_TRUE(CloseXWindow(kGameTitle, child.pid));
    ASSERT_TRUE(child.Wait(std::chrono::seconds(60))) << "the program did not end when its window was closed";
    EXPECT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(WEXITSTATUS(child.status), 0);

    const std::string output = FileText(log);
    EXPECT_EQ(output.find("Error loading"), std::string::npos) << output;
    std::vector<std::string> want = kProgress;
    want.push_back("ParticleMap OK");
    EXPECT_EQ(Progress(output), want) << output;
  }
}

// Without a display neither program can open its window: each says so in
// one line that names the display it could not open, or says that none is
// set, and ends with a failure status, instead of running on without a
// window. Nor does it leave anything behind in a new account: no data
// folder, no preset file, in $XDG_DATA_HOME or under the home folder.
TEST(ProgramEntry, WithoutADisplayTheProgramsSayWhyAndEnd) {
  struct Case {
    const char* display;  // null: DISPLAY not set
    const char* reason;
    bool dataHome;  // XDG_DATA_HOME set; else the data folder would go under the home folder
  };
  const Case cases[] = {{nullptr, "no display: DISPLAY is not set", true},
                        {":999", "cannot open the display \":999\"", false}};
  for (const char* program : {PECKLON_EXE, VOICEBANK_EXE})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + " DISPLAY=" + (c.display ? c.display : "(unset)"));
      const std::string dir = TestTempDir();
      const std::string log = dir + "nodisplay.txt", errors = dir + "nodisplay-errors.txt";
      const std::string home = dir + "home", data = dir + "data";
      std::filesystem::create_directory(home);
      ChildRun run = ChildRun().Program(program).WithoutDisplay().Errors(errors).Env("HOME", home);
      if (c.dataHome) run.Env("XDG_DATA_HOME", data);
      else run.Unset("XDG_DATA_HOME");
      Child child(log, c.display ? run.Env("DISPLAY", c.display) : run);
      ASSERT_GT(child.pid, 0);
      ASSERT_TRUE(child.Wait(std::chrono::seconds(30))) << "still running 30 seconds later";
      const std::string output = FileText(log) + FileText(errors);
      EXPECT_TRUE(WIFEXITED(child.status)) << output;
      EXPECT_EQ(WEXITSTATUS(child.status), 1) << output;
      EXPECT_FALSE(std::filesystem::exists(data)) << "made its data folder";
      EXPECT_TRUE(std::filesystem::is_empty(home)) << "wrote into the home folder";
      // The reason closes standard error, and no line of the window's making
      // stands before it.
      const std::vector<std::string> lines = Lines(FileText(errors));
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), std::string("Cannot open the window: ") + c.reason) << output;
      for (const char* old : {"glewInit", "GL context", "CreateWindow", "VideoInit"})
        EXPECT_EQ(output.find(old), std::string::npos) << output;
    }
}

}  // namespace
