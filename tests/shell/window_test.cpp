// The application object on a real window: the game's set-up, the GL canvas
// and its context, resizes, and the window menu.
#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/video/video.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/support/watchdog.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The back buffer's pixel at (x, y) from the top of the window.
Rgb ReadBack(int x, int y, int windowHeight) {
  unsigned char p[4] = {};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

// Records what the GL hooks find and runs a script on timer ticks.
class CanvasApp : public RecordingApp {
 public:
  int resizes = 0, draws = 0, mresizes = 0;
  int canvasW = 0, canvasH = 0;
  bool contextCurrent = true;
  GLint viewport[4] = {};
  Rgb pageUnder{-1, -1, -1};
  int tick = 0;
  std::function<void(CanvasApp&, int)> script;

  bool OnGLContext() const { return SDL_GL_GetCurrentContext() == CanvasGLContext(AppGlCanvas); }
  int MGLResize(TMControl*) override {
    ++resizes;
    contextCurrent = contextCurrent && OnGLContext();
    canvasW = CanvasWidth(AppGlCanvas);
    canvasH = CanvasHeight(AppGlCanvas);
    return 0;
  }
  int MGLDraw(TMControl*) override {
    ++draws;
    contextCurrent = contextCurrent && OnGLContext();
    glGetIntegerv(GL_VIEWPORT, viewport);
    pageUnder = ReadBack(20, 20, AppHeight);
    return 0;
  }
  int MResize() override { return ++mresizes, 0; }
  int MTimer(int) override {
    if (script) script(*this, ++tick);
    return 0;
  }
};

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushEvents();
    if (!VideoInit()) GTEST_SKIP() << "no display";
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    output = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", output.c_str());
    FlushEvents();
  }
  // The game's configuration: one GL canvas control over the whole grid.
  void ConfigureGame(CanvasApp& app) {
    app.SetBG(68, 68, 68);
    app.SetVersion("Version 1");
    app.SetTitle("Base Game");
    app.InitStatus(130, 130, 130);
    app.SetGrid(80, 40);
    app.AddPage(0);
    app.PageLayer[0] = 1;
    app.AddControl(48, 48, 0, 0, 99, 80, 0, 80, 40, 0, 40, 0, 0, 1, 1, 1, 0, "P1", "", 0, 0, 0, 25, 25, "");
    app.SetWindowPos(500, 200);
    app.SetGraphicsResize(1024, 640, -1, -1, -1, -1);
    app.SetShowStatus(0);
    app.SetShowGrid(0);
  }
  // Runs the loop until the timer's script asks for its end: a loop whose
  // wait the timer's posts never wake fails here, not at the runner's limit.
  static void RunToTheScriptsEnd(CanvasApp& app) {
    const Watchdog watchdog(std::chrono::seconds(30), "the end of the loop, which the timer's script asks for");
    app.ProgMain();
  }
  std::string output;
};

TEST_F(Window, GameSetUpOpensItsWindowWithTheCanvasOverIt) {
  CanvasApp app;
  ConfigureGame(app);
  ASSERT_NE(app.AppWindow, nullptr);
  // Asked for at x 500, the window would reach past the screen's right edge:
  // it is moved in from it.
  EXPECT_EQ(WindowX(app.AppWindow), std::min(500, DesktopWidth() - 1024));
  EXPECT_EQ(WindowY(app.AppWindow), 200);
  EXPECT_EQ(WindowWidth(app.AppWindow), 1024);
  EXPECT_EQ(WindowHeight(app.AppWindow), 640);
  EXPECT_EQ(WindowTitle(app.AppWindow), "Base Game Version 1");
  EXPECT_EQ(app.AppDefaultWidth, 1024);
  EXPECT_EQ(app.AppMinHeight, 640);
  EXPECT_EQ(app.AppMaxWidth, 1024);
  const auto& menus = WindowMenus(app.AppWindow);
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].title, "Window");
  EXPECT_EQ(menus[0].items.size(), 6u);
  EXPECT_EQ(menus[0].items[3]->text, "Full Screen");
  EXPECT_EQ(menus[0].items[3]->mods, MODIFIER_COMMAND | MODIFIER_CONTROL);
  EXPECT_EQ(menus[1].items[0]->text, "Base Game Version 1 Help");
  EXPECT_EQ(app.resizes, 0);  // no redraw before the loop

  app.SetTimer(0, 30);
  app.script = [](CanvasApp& a, int tick) {
    a.RedrawGL();
    if (tick == 5) PostEvent(Event(EVENT_APPTERMINATE));
  };
  RunToTheScriptsEnd(app);
  EXPECT_EQ(app.resizes, 1);
  EXPECT_EQ(app.canvasW, 1024);
  EXPECT_EQ(app.canvasH, 640);
  EXPECT_GE(app.draws, 6);
  EXPECT_TRUE(app.contextCurrent);
  EXPECT_EQ(app.viewport[2], 1024);
  EXPECT_EQ(app.viewport[3], 640);
  EXPECT_EQ(app.AppGLDraw, 0);
  EXPECT_EQ(app.StatusRed, 120);
  // Nothing drawn by the view: the page's background is under it.
  EXPECT_EQ(app.pageUnder.r, 68);
  EXPECT_EQ(app.pageUnder.g, 68);
  EXPECT_EQ(app.pageUnder.b, 68);
}

TEST_F(Window, EveryGraphicsResetBuildsTheCanvasAgainAtItsNewSize) {
  CanvasApp app;
  ConfigureGame(app);
  app.SetTimer(0, 30);
  app.script = [](CanvasApp& a, int tick) {
    if (tick == 2) SetWindowShape(a.AppWindow, 50, 50, 1200, 800);  // the minimum is 1024 x 640
    if (tick == 8) PostEvent(Event(EVENT_APPRESUME));  // redraws, keeping the canvas
    if (tick == 10) PostEvent(Event(EVENT_APPTERMINATE));
  };
  RunToTheScriptsEnd(app);
  EXPECT_EQ(app.mresizes, 1);
  EXPECT_EQ(app.resizes, 2);
  EXPECT_EQ(app.canvasW, 1200);
  EXPECT_EQ(app.canvasH, 800);
  EXPECT_EQ(app.viewport[2], 1200);
  EXPECT_EQ(app.AppActive, 1);
  EXPECT_TRUE(app.contextCurrent);
}

TEST_F(Window, PartCanvasDrawsOverThePageInItsOwnContext) {
  struct PartApp : CanvasApp {
    Rgb inside{}, outside{};
    GLboolean pageDepthTest = GL_TRUE;
    int MGLResize(TMControl* c) override {
      glClearColor(0, 0, 1, 1);  // lives in the canvas's context only
      glEnable(GL_DEPTH_TEST);
      return CanvasApp::MGLResize(c);
    }
    int MGLDraw(TMControl* c) override {
      CanvasApp::MGLDraw(c);
      glClear(GL_COLOR_BUFFER_BIT);
      inside = ReadBack(512, 320, AppHeight);
      outside = ReadBack(20, 20, AppHeight);
      return 0;
    }
  } app;
  app.SetBG(200, 0, 0);
  app.SetGrid(80, 40);
  app.AddPage(0);
  app.AddControl(48, 48, 0, 0, 99, 80, 20, 40, 40, 10, 20, 0, 0, 1, 1, 1, 0, "", "", 0, 0, 0, 0, 0, "");
  app.SetWindowPos(100, 100);
  app.SetGraphicsResize(1024, 640, -1, -1, -1, -1);
  app.SetShowStatus(0);
  app.SetTimer(0, 30);
  app.script = [](CanvasApp& a, int tick) {
    // The view alone, after flips: the page must come back from its copy.
    a.RedrawGL();
    auto& p = static_cast<PartApp&>(a);
    glGetBooleanv(GL_DEPTH_TEST, &p.pageDepthTest);
    if (tick == 3) PostEvent(Event(EVENT_APPTERMINATE));
  };
  RunToTheScriptsEnd(app);
  EXPECT_EQ(app.viewport[0], 256);
  EXPECT_EQ(app.viewport[1], 160);
  EXPECT_EQ(app.viewport[2], 512);
  EXPECT_EQ(app.viewport[3], 320);
  EXPECT_EQ(app.inside.b, 255);
  EXPECT_EQ(app.inside.r, 0);
  EXPECT_EQ(app.outside.r, 200);
  EXPECT_EQ(app.outside.b, 0);
  EXPECT_EQ(app.pageDepthTest, GL_FALSE);
  EXPECT_EQ(SDL_GL_GetCurrentContext(), CanvasGLContext(app.AppCanvas));
}

TEST_F(Window, CanvasBeyondTheGridIsNeverMade) {
  CanvasApp app;
  app.SetGrid(80, 40);
  app.AddPage(0);
  app.AddControl(48, 48, 0, 0, 99, 80, 81, 10, 40, 0, 10, 0, 0, 1, 1, 1, 0, "", "", 0, 0, 0, 0, 0, "");
  app.SetGraphicsResize(1024, 640, -1, -1, -1, -1);
  app.AppRedrawingUI = 0;
  app.RedrawUI();
  EXPECT_EQ(app.AppGlCanvas, nullptr);
  EXPECT_EQ(app.AppGLDraw, -1);
  app.SetGrid(90, 40);
  app.RedrawUI();
  app.RedrawUI();
  EXPECT_NE(app.AppGlCanvas, nullptr);
  EXPECT_EQ(app.resizes, 1);
}

TEST_F(Window, MinimumSizeRaisesTheWindowButNotTheDefault) {
  CanvasApp app;
  app.SetGraphicsResize(800, 600, 1024, 700, -1, -1);
  EXPECT_EQ(WindowWidth(app.AppWindow), 1024);
  EXPECT_EQ(WindowHeight(app.AppWindow), 700);
  EXPECT_EQ(app.AppDefaultWidth, 800);
  EXPECT_EQ(app.AppDefaultHeight, 600);
  EXPECT_EQ(app.AppMaxWidth, 800);
  EXPECT_EQ(app.AppMaxHeight, 600);
}

TEST_F(Window, OnlyTheDocumentTitleRetitlesTheWindowOnScreen) {
  CanvasApp app;
  app.SetVersion("Version 1");
  app.SetTitle("Base Game");
  app.SetGraphicsResize(640, 480, -1, -1, -1, -1);
  app.SetTitle("Renamed");
  EXPECT_EQ(WindowTitle(app.AppWindow), "Base Game Version 1");
  app.SetDocumentTitle("/songs/demo/tune.voices");
  EXPECT_EQ(WindowTitle(app.AppWindow), "Renamed Version 1, Current song is 'tune.voices'");
}

TEST_F(Window, RestoreToDefaultFromFullSize) {
  CanvasApp app;
  app.SetWindowPos(0, 0);
  app.SetGraphicsResize(DesktopWidth(), DesktopHeight(), -1, -1, -1, -1);
  ASSERT_EQ(app.AppFullScreen, 1);
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  app.EventMenu(EVENT_MENUACTION, MENU_RESTOREDEFAULT, nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  const size_t restore = out.find("VarnixEventMenu MENU_RESTOREDEFAULT\nFULLSCREEN\n");
  EXPECT_NE(restore, std::string::npos);
  EXPECT_NE(out.find("VarnixEventMenu MENU_FULLSCREEN\n"), std::string::npos);
  EXPECT_EQ(app.log, std::vector<std::string>{"MFullScreen"});
  EXPECT_EQ(app.AppResize, 1);
  EXPECT_EQ(WindowX(app.AppWindow), 200);
  EXPECT_EQ(WindowY(app.AppWindow), 100);
  // Other menu items go to the application.
  app.EventMenu(EVENT_MENUACTION, 4242, nullptr);
  EXPECT_EQ(app.log.back(), "MMenu 32769 4242");
}

TEST_F(Window, MovesByTheProgramAreReportedOnce) {
  CanvasApp app;
  app.SetWindowPos(300, 250);
  app.SetGraphicsResize(640, 480, 640, 480, -1, -1);
  app.RunPendingEvents();
  app.AppXPos = app.AppYPos = -1;
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  // "Restore To Default" puts the window back at (200, 100), at its size.
  app.EventMenu(EVENT_MENUACTION, MENU_RESTOREDEFAULT, nullptr);
  // The server reports the move in its own time; a second report would
  // follow close behind the first.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(app.AppXPos == 200 && app.AppYPos == 100) && std::chrono::steady_clock::now() < end) {
    app.RunPendingEvents();
    SDL_Delay(10);
  }
  for (int i = 0; i < 10; ++i) {
    app.RunPendingEvents();
    SDL_Delay(10);
  }
  std::string out = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  EXPECT_EQ(app.AppXPos, 200);
  EXPECT_EQ(app.AppYPos, 100);
  size_t moves = 0;
  for (size_t at = out.find("app move"); at != std::string::npos; at = out.find("app move", at + 1)) ++moves;
  EXPECT_EQ(moves, 1u) << out;
  EXPECT_NE(out.find("app move x=200 y=100\n"), std::string::npos);
  // The same place again is no move.
  SetWindowShape(app.AppWindow, 200, 100, 640, 480);
  app.RunPendingEvents();
  out = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  EXPECT_EQ(out.find("app move"), std::string::npos);
}

}  // namespace
