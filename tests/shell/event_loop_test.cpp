// The event loop: each event id reaches its dispatcher and the hooks with
// the key table, the modifiers, the loop's pointer position and the control
// under it.
#include <gtest/gtest.h>

#include <bit>

#include "platform/video/video.h"
#include "tests/shell/shell_fixtures.h"

namespace {

// A page of two controls, the left and right halves of 1024 x 640.
void TwoHalves(RecordingApp& app) {
  app.Init();
  app.SetGrid(80, 40);
  app.AddPage(0);
  app.AddControls({{0, 40, 0, 40}, {40, 40, 0, 40}});
  // No window: the page takes its minimum size.
  app.AppMinWidth = 1024;
  app.AppMinHeight = 640;
}

class EventLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushEvents();
    FlushInputState();
    // The wheel as at the program's start.
    myMouseZ = app.nOldMZ = 0;
    TwoHalves(app);
  }
  void TearDown() override { FlushEvents(); }

  RecordingApp app;  // first: its start-up selects the GL device, which the recorder replaces
  RecordingDriver driver;
};

TEST_F(EventLoop, ScriptedEventsReachTheirHooks) {
  int menuSource = 0, foreignTimer = 0;
  app.InitStatus(130, 130, 130);
  app.SetTimer(1, 1);
  const std::vector<TEvent> script = {
      Event(EVENT_MOUSEMOVE, 0, 0, 100, 100),
      Event(EVENT_MOUSEMOVE, 0, 0, 101, 100),  // under 2 pixels: not reported
      Event(EVENT_MOUSEDOWN, MOUSE_LEFT, MODIFIER_SHIFT),
      Event(EVENT_MOUSEUP, MOUSE_LEFT),
      Event(EVENT_MOUSEMOVE, 0, 0, 600, 50),
      Event(EVENT_KEYDOWN, 65, MODIFIER_CONTROL | MODIFIER_COMMAND | MODIFIER_OPTION),
      Event(EVENT_KEYREPEAT, 65, MODIFIER_CONTROL | MODIFIER_COMMAND),
      Event(EVENT_KEYUP, 65),
      Event(EVENT_KEYDOWN, 300),  // no entry of the key table
      Event(EVENT_KEYUP, -1),
      Event(EVENT_KEYCHAR, 65),
      Event(EVENT_KEYCHAR, 167, MODIFIER_SHIFT),
      Event(EVENT_MOUSEWHEEL, 1),
      Event(EVENT_MENUACTION, 5000, 0, 0, 0, &menuSource),
      Event(EVENT_TIMERTICK, 0, 0, 0, 0, app.Timer[1]),
      Event(EVENT_TIMERTICK, 0, 0, 0, 0, &foreignTimer),
      Event(EVENT_CUSTOMEVENT),
      Event(EVENT_APPSUSPEND),
      Event(12345),
      Event(EVENT_WINDOWSIZE),
      Event(EVENT_GESTUREROTATE, std::bit_cast<int>(-10.0f)),
      Event(EVENT_WINDOWCLOSE),
      Event(EVENT_KEYDOWN, 66),  // after the close: never dispatched
  };
  for (const TEvent& e : script) PostEvent(e);
  testing::internal::CaptureStdout();
  EXPECT_EQ(app.ProgMain(), 0);
  testing::internal::GetCapturedStdout();

  const std::vector<std::string> expected = {
      "MMouseCursor 100 100 0 0 0 0 #0",
      "MMouseMove 100 100 0 0 0 0 #0",
      "MReturnDown 101 100 0 0 1 #0",
      "MMouseDown 101 100 0 0 1 #0",
      "MMouseClicked 101 100 0 0 0 #0",
      "MMouseUp 101 100 0 0 0 #0",
      "MMouseCursor 88 50 0 0 0 0 #1",
      "MMouseMove 88 50 0 0 0 0 #1",
      "MMouseCursor 600 50 2 8 0 0 #0",
      "MKeyDown 600 50 65 2 8 0 0 #0 held=1",
      "MMouseCursor 600 50 2 8 0 0 #0",
      "MKeyDown 600 50 65 2 8 0 1 #0 held=1",
      "MKeyUp 600 50 65 0 0 0 -",
      "MMouseCursor 600 50 0 0 0 0 #0",
      "MKeyDown 600 50 300 0 0 0 0 #0",
      "MKeyUp 600 50 -1 0 0 0 -",
      "MKeyPlusMinus 600 50 0 0 1 0 -",
      "MMouseWheel 1 600 50 1 #1",
      "MMenu 32769 5000",
      "MTimer 1",
      "MSongTimer",
      "MResize",
      "MRotate 256 #1",
  };
  EXPECT_EQ(app.log, expected);
  EXPECT_EQ(app.StatusRed, 120);
  EXPECT_EQ(app.StatusBlue, 120);
  EXPECT_EQ(app.KeyState[65], 0);
  EXPECT_EQ(app.oldKeyDown, -1);
  EXPECT_EQ(app.AppActive, 0);
  EXPECT_EQ(app.AppMouseDownX, 101);
  EXPECT_EQ(app.nOldMX, 600);
  EXPECT_EQ(QueuedEventCount(), 1);
}

TEST_F(EventLoop, ModifiersAreStoredAsTheirBitValues) {
  app.DispatchEvent(Event(EVENT_KEYDOWN, 162, MODIFIER_CONTROL | MODIFIER_SHIFT));
  EXPECT_EQ(app.controlKeyDown, 2);
  EXPECT_EQ(app.shiftKeyDown, 1);
  EXPECT_EQ(app.commandKeyDown, 0);
  EXPECT_EQ(app.oldControlKeyDown, 1);
  EXPECT_EQ(app.oldKeyDown, 162);
  EXPECT_EQ(app.KeyState[162], 1);
  // A release with control still held keeps the combination flag.
  app.DispatchEvent(Event(EVENT_KEYUP, 65, MODIFIER_CONTROL));
  EXPECT_EQ(app.oldControlKeyDown, 1);
  app.DispatchEvent(Event(EVENT_KEYUP, 162, MODIFIER_COMMAND));
  EXPECT_EQ(app.commandKeyDown, 8);
  EXPECT_EQ(app.oldControlKeyDown, 0);
  EXPECT_EQ(app.oldKeyDown, -1);
  EXPECT_EQ(app.KeyState[162], 0);
  // A repeat leaves the table and the last key alone.
  app.DispatchEvent(Event(EVENT_KEYREPEAT, 70));
  EXPECT_EQ(app.KeyState[70], 0);
  EXPECT_EQ(app.oldKeyDown, -1);
}

TEST_F(EventLoop, MovesFromTheGLCanvasAreMadeWindowRelative) {
  app.ResetControlPositions(1024, 640, 0);
  TCanvas canvas;  // stands in for the GL canvas at (10, 20)
  canvas.x = 10;
  canvas.y = 20;
  app.AppGlCanvas = &canvas;
  app.DispatchEvent(Event(EVENT_MOUSEMOVE, 0, 0, 5, 5, &canvas));
  EXPECT_EQ(app.nOldMX, 15);
  EXPECT_EQ(app.nOldMY, 25);
  EXPECT_EQ(app.AppMouseX, 5);
  EXPECT_EQ(app.AppMouseY, 5);
  EXPECT_EQ(app.log.back(), "MMouseMove 15 25 0 0 0 0 #0");
  // The same numbers from the page canvas are window positions already;
  // (5, 5) is far enough from (15, 25) to be reported.
  app.DispatchEvent(Event(EVENT_MOUSEMOVE, 0, 0, 5, 5, nullptr));
  EXPECT_EQ(app.nOldMX, 5);
  // A press uses the loop's position, whatever the event carries.
  app.DispatchEvent(Event(EVENT_MOUSEDOWN, MOUSE_LEFT, 0, 900, 900));
  EXPECT_EQ(app.log.back(), "MMouseDown 5 5 0 0 0 #0");
  app.AppGlCanvas = nullptr;
}

TEST_F(EventLoop, MoveWithTheButtonHeldReportsTwice) {
  app.ResetControlPositions(1024, 640, 0);
  PostEvent(Event(EVENT_MOUSEDOWN, MOUSE_LEFT));  // the polled button follows the emitted events
  FlushEvents();
  app.DispatchEvent(Event(EVENT_MOUSEMOVE, 0, 0, 700, 300));
  EXPECT_EQ(app.AppMouseDown, 1);
  const std::vector<std::string> expected = {
      "MMouseCursor 188 300 0 0 0 1 #1", "MMouseMove 188 300 0 0 0 1 #1",
      "MMouseCursor 188 300 0 0 0 1 #1", "MMouseMove 188 300 0 0 0 1 #1"};
  EXPECT_EQ(app.log, expected);
}

TEST_F(EventLoop, WheelTotalCountsEveryEmittedDelta) {
  app.ResetControlPositions(1024, 640, 0);
  app.DispatchEvent(Event(EVENT_MOUSEMOVE, 0, 0, 100, 100));
  app.log.clear();
  // Both deltas are in the total before the first event is dispatched.
  PostEvent(Event(EVENT_MOUSEWHEEL, 1));
  PostEvent(Event(EVENT_MOUSEWHEEL, 2));
  EXPECT_EQ(myMouseZ, 3);
  EXPECT_EQ(app.RunPendingEvents(), 2);
  // A jump of 3 uses the control latched before: none yet but control 0.
  PostEvent(Event(EVENT_MOUSEWHEEL, -1));
  app.RunPendingEvents();
  const std::vector<std::string> expected = {"MMouseWheel 1 100 100 3 #0", "MMouseWheel 2 100 100 3 #0",
                                             "MMouseWheel 0 100 100 2 #0"};
  EXPECT_EQ(app.log, expected);
}

TEST(EventLoopEmpty, WheelOnAStoreWithoutControlsCallsNoHook) {
  FlushEvents();
  myMouseZ = 0;
  RecordingApp app;
  PostEvent(Event(EVENT_MOUSEWHEEL, 3));  // a jump: the latch names control 0, which does not exist
  PostEvent(Event(EVENT_MOUSEWHEEL, 1));
  PostEvent(Event(EVENT_APPTERMINATE));
  PostEvent(Event(EVENT_MOUSEWHEEL, 1));
  EXPECT_EQ(app.RunPendingEvents(), 3);  // stops at the quit
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_TRUE(app.log.empty());
  EXPECT_EQ(app.nOldMZ, 5);  // the total already holds the wheel event still queued
  FlushEvents();
}

// The wheel total runs on across the applications of one process: one made
// after it moved on still reads its first step as a single step, on the
// control under the pointer.
TEST(EventLoopLater, AnApplicationCountsTheWheelFromTheTotalItFinds) {
  FlushEvents();
  myMouseZ = 4;  // turned under an earlier application
  RecordingApp app;
  RecordingDriver driver;
  TwoHalves(app);
  app.ResetControlPositions(1024, 640, 0);
  app.DispatchEvent(Event(EVENT_MOUSEMOVE, 0, 0, 600, 100));
  app.log.clear();
  PostEvent(Event(EVENT_MOUSEWHEEL, -1));
  app.RunPendingEvents();
  EXPECT_EQ(app.log, std::vector<std::string>{"MMouseWheel 0 600 100 3 #1"});
}

TEST(Garbage, CollectionIsDueFrom64KBAboveTheBaseline) {
  int64_t bytes = 1000;
  TGarbage garbage([&bytes] { return bytes; });
  const struct {
    int64_t above;
    int due;
  } cases[] = {{0, 0}, {65535, 0}, {65536, 1}, {1 << 20, 1}, {-500, 0}};
  for (const auto& c : cases) {
    bytes = 1000 + c.above;
    EXPECT_EQ(garbage.Check(), c.due) << c.above;
  }
  EXPECT_EQ(garbage.GarbageMem, 1000);  // the baseline never moves
}

TEST_F(EventLoop, KeysWithoutALiveControlOrWithShift) {
  app.ResetControlPositions(1024, 640, 0);
  app.PageActive[0] = -1;
  app.DispatchEvent(Event(EVENT_KEYDOWN, 65));
  app.DispatchEvent(Event(EVENT_KEYUP, 65));
  app.DispatchEvent(Event(EVENT_KEYCHAR, 167));
  EXPECT_TRUE(app.log.empty());
  EXPECT_EQ(app.KeyState[65], 0);
  app.DispatchEvent(Event(EVENT_KEYDOWN, 65, MODIFIER_SHIFT));
  EXPECT_EQ(app.log, std::vector<std::string>{"MKeyDown 0 0 65 0 0 1 0 - held=1"});
}

TEST_F(EventLoop, PressOutsideEveryControlCallsNoHookAndItsReleaseNone) {
  app.ResetControlPositions(1024, 640, 0);
  app.DispatchEvent(Event(EVENT_MOUSEMOVE, 0, 0, 2000, 2000));
  app.log.clear();
  app.DispatchEvent(Event(EVENT_MOUSEDOWN, MOUSE_LEFT));
  app.DispatchEvent(Event(EVENT_MOUSEUP, MOUSE_LEFT));
  EXPECT_TRUE(app.log.empty());
  EXPECT_EQ(app.CurrentDownCtrl, -1);
}

TEST_F(EventLoop, ReleaseFarFromThePressHeightIsADrag) {
  app.ResetControlPositions(1024, 640, 0);
  const struct {
    int dy;
    const char* hook;
  } cases[] = {{3, "MMouseClicked"}, {-3, "MMouseClicked"}, {4, "MMouseDragClicked"}, {-4, "MMouseDragClicked"}};
  for (const auto& c : cases) {
    app.log.clear();
    app.EventMouseDown(100, 100, 0, 0, 0);
    app.EventMouseUp(150, 100 + c.dy, 0, 0, 0);
    ASSERT_GE(app.log.size(), 3u);
    EXPECT_EQ(app.log[2].substr(0, app.log[2].find(' ')), c.hook) << c.dy;
  }
}

TEST_F(EventLoop, CommandClickOnlyMovesTheFocus) {
  app.ResetControlPositions(1024, 640, 0);
  app.EventMouseDown(700, 100, 0, 8, 0);
  EXPECT_EQ(app.PageActive[0], 1);
  EXPECT_TRUE(app.log.empty());
}

TEST_F(EventLoop, HoverFollowsThePointerAndFillsTheTip) {
  app.AddControl(1, 1, 0, 0, 0, 80, 0, 10, 40, 30, 10, 0, 0, 1, 1, 1, 0, "", "tip", 0, 0, 0, 0, 0, "");
  app.ResetControlPositions(1024, 640, 0);
  app.EventMouseMove(50, 600, 0, 0, 0, 0);
  EXPECT_EQ(app.CurrentTipControl, 2);
  EXPECT_EQ(app.Control(2)->bOver, 1);
  EXPECT_EQ(app.AppTipTxt, "tip");
  app.EventMouseMove(700, 100, 0, 0, 0, 0);
  EXPECT_EQ(app.Control(2)->bOver, 0);
  EXPECT_EQ(app.Control(1)->bOver, 1);
  EXPECT_EQ(app.AppTipTxt, "");
  app.EventMouseMove(5000, 5000, 0, 0, 0, 0);
  EXPECT_EQ(app.CurrentTipControl, -1);
  EXPECT_EQ(app.Control(1)->bOver, 0);
}

}  // namespace
