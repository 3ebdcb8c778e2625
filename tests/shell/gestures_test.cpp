// Trackpad gestures: the handler that turns gesture messages into events,
// and the dispatchers that turn events into coarse steps.
#include <gtest/gtest.h>

#include <bit>

#include "platform/video/video.h"
#include "source/shell/tracktouch.h"
#include "tests/shell/shell_fixtures.h"

namespace {

// Checks trackpad gestures in two halves. In the first, handlers linked into a canvas's responder
// chain post gestures to the event queue, which is drained in order and compared. In the second,
// events go straight to a RecordingApp, whose log shows which hooks ran and for which control. The
// queue is shared, so handler tests flush it before they start. Magnify and rotate amounts travel
// as the bits of a float in the integer data field.
std::vector<TEvent> Drain() {
  std::vector<TEvent> out;
  TEvent e;
  while (PollEvent(e)) out.push_back(e);
  return out;
}

TEST(TrackpadHandler, PostsEachGestureWithItsFieldsAndPassesItOn) {
  FlushEvents();
  TCanvas canvas;
  CTrackpadHandler* h = CreateTrackpadHandler(&canvas);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(canvas.nextResponder, h);
  canvas.Magnify(0.25f);
  canvas.Rotate(-10.0f);
  canvas.Swipe(-1.0f, 0.0f);
  canvas.ScrollWheel(0, 0.0f, 0.6f);
  canvas.ScrollWheel(-2, 0.0f, -2.7f);
  canvas.BeginGesture(1.5f, -1.5f);
  const std::vector<TEvent> events = Drain();
  // Six calls give eight events because each of the two ScrollWheel calls posts a wheel event and
  // then a swipe, at 3 and 4 and at 5 and 6.
  ASSERT_EQ(events.size(), 8u);  // two wheel events come from the canvas itself
  EXPECT_EQ(events[0].id, EVENT_GESTUREMAGNIFY);
  EXPECT_EQ(std::bit_cast<float>(events[0].data), 0.25f);
  EXPECT_EQ(events[0].x, 0);
  EXPECT_EQ(events[0].source, nullptr);
  EXPECT_EQ(events[0].mods, 0);
  EXPECT_EQ(events[1].id, EVENT_GESTUREROTATE);
  EXPECT_EQ(std::bit_cast<float>(events[1].data), -10.0f);
  EXPECT_EQ(events[2].id, EVENT_GESTURESWIPE);
  EXPECT_EQ(events[2].x, -1);
  EXPECT_EQ(events[2].data, 0);
  EXPECT_EQ(events[3].id, EVENT_MOUSEWHEEL);
  EXPECT_EQ(events[4].id, EVENT_GESTURESWIPE);
  // Fractions are cut toward zero: 0.6 becomes 0, -2.7 becomes -2, and the start's 1.5 and -1.5
  // become 1 and -1.
  EXPECT_EQ(events[4].y, 0);
  EXPECT_EQ(events[5].id, EVENT_MOUSEWHEEL);
  EXPECT_EQ(events[5].data, -2);
  EXPECT_EQ(events[6].y, -2);
  EXPECT_EQ(events[7].id, EVENT_GESTURESTART);
  EXPECT_EQ(events[7].x, 1);
  EXPECT_EQ(events[7].y, -1);
  DestroyTrackpadHandler(h);
  EXPECT_EQ(canvas.nextResponder, nullptr);
  FlushEvents();
}

TEST(TrackpadHandler, TwoHandlersPostTwiceAndUnlinkInAnyOrder) {
  FlushEvents();
  TCanvas canvas;
  TResponder after;
  canvas.nextResponder = &after;
  CTrackpadHandler* inner = CreateTrackpadHandler(&canvas);
  CTrackpadHandler* outer = CreateTrackpadHandler(&canvas);
  // A new handler goes in right behind the canvas, so the chain is now canvas, outer, inner,
  // after.
  EXPECT_EQ(inner->nextResponder, &after);
  canvas.Magnify(0.1f);
  canvas.BeginGesture(0, 0);
  EXPECT_EQ(Drain().size(), 3u);  // magnify twice, gesture start once
  // This one sits in the middle of the chain, so its removal has to mend outer's link and leave
  // the canvas's alone.
  DestroyTrackpadHandler(inner);  // the one put in first goes first
  EXPECT_EQ(canvas.nextResponder, outer);
  EXPECT_EQ(outer->nextResponder, &after);
  outer->removeHandler();
  // A second removal changes nothing, and destroying a handler that is already unlinked must leave
  // the chain as it is.
  outer->removeHandler();
  EXPECT_EQ(canvas.nextResponder, &after);
  DestroyTrackpadHandler(outer);
  EXPECT_EQ(CreateTrackpadHandler(nullptr), nullptr);
}

class GestureDispatch : public ::testing::Test {
 protected:
  // One control covers the whole 80 by 40 grid, so an event at any grid position lands on control
  // 0, the "#0" in the log.
  void SetUp() override {
    app.Init();
    app.SetGrid(80, 40);
    app.AddPage(0);
    app.AddControls({{0, 80, 0, 40}});
    app.ResetControlPositions(1024, 640, 0);
  }
  void Magnify(float amount) { app.DispatchEvent(Event(EVENT_GESTUREMAGNIFY, std::bit_cast<int>(amount))); }
  // The fixed 7 shows up in no expected hook line: only dx makes steps.
  void Swipe(int dx) { app.DispatchEvent(Event(EVENT_GESTURESWIPE, 0, 0, dx, 7)); }
  RecordingApp app;
};

TEST_F(GestureDispatch, MagnifyTakesOneStepPerGesture) {
  // The rows run in order on one app and share its latch. The first 0.05 gives step 64 and sets
  // MagTrip; the same amount again, with the latch set, gives 2; 0.005 gives no step and clears
  // it, so -0.05 can later give 128.
  const struct {
    float amount;
    std::vector<std::string> hooks;
    int latch;
  } cases[] = {
      {0.05f, {"MTrueMagnify #0", "MMagnify 64 0 0 0 #0"}, 1},
      {0.05f, {"MTrueMagnify #0", "MMagnify 2 0 0 0 #0"}, 1},
      {0.005f, {"MTrueMagnify #0"}, 0},
      {0.04f, {"MTrueMagnify #0", "MMagnify 2 0 0 0 #0"}, 0},  // 0.04 as a float gives n = 3
      {-0.05f, {"MTrueMagnify #0", "MMagnify 128 0 0 0 #0"}, 1},
      {-0.0005f, {}, 0},
      {0.009f, {"MTrueMagnify #0"}, 0},
  };
  for (const auto& c : cases) {
    app.log.clear();
    Magnify(c.amount);
    EXPECT_EQ(app.log, c.hooks) << c.amount;
    EXPECT_EQ(app.MagTrip, c.latch) << c.amount;
  }
}

TEST_F(GestureDispatch, SwipeStepsOnLargeDeltasAndRearms) {
  for (int dx : {5, 6, 1, -4, 0}) Swipe(dx);
  // 5 steps and sets the latch, so 6 is reported only as a full swipe. 1 is small enough to rearm,
  // which lets -4 step. The final 0 logs nothing but clears SwipeTrip.
  const std::vector<std::string> expected = {"MFullSwipe 5 #0", "MSwipe 1 5 #0", "MFullSwipe 6 #0",
                                             "MFullSwipe 1 #0", "MFullSwipe -4 #0", "MSwipe 4 -4 #0"};
  EXPECT_EQ(app.log, expected);
  EXPECT_EQ(app.SwipeTrip, 0);
}

TEST_F(GestureDispatch, RotateStartAndControlLookup) {
  app.DispatchEvent(Event(EVENT_GESTUREROTATE, std::bit_cast<int>(0.0f)));
  app.DispatchEvent(Event(EVENT_GESTUREROTATE, std::bit_cast<int>(-0.5f)));
  app.DispatchEvent(Event(EVENT_GESTURESTART));
  // A rotation of exactly 0 falls on the 512 side; only a negative one gives 256.
  EXPECT_EQ(app.log, (std::vector<std::string>{"MRotate 512 #0", "MRotate 256 #0", "MGestureStart #0"}));
  // Over no control, or a disabled one, gestures are dropped and latches kept.
  app.log.clear();
  app.MagTrip = 1;
  app.Control(0)->bEnabled = 0;
  // On an enabled control so small an amount would clear the latch, so MagTrip staying 1 shows
  // that the event was dropped before reaching it.
  Magnify(0.0f);
  Swipe(9);
  app.DispatchEvent(Event(EVENT_GESTURESTART));
  EXPECT_TRUE(app.log.empty());
  EXPECT_EQ(app.MagTrip, 1);
}

TEST_F(GestureDispatch, FileListsScrollByAColumnUnlessTurnedOff) {
  // This list lies over the first control and takes the gestures, hence "#1" in the log below.
  app.AddControl(7, 7, 0, 0, 0, 80, 0, 80, 40, 0, 40, 0, 0, 1, 1, 1, 0, "", "", 0, 0, 50, 0, 0, "");
  app.ResetControlPositions(1024, 640, 0);
  TMControl* list = app.Control(1);
  const int column = list->nThumbY;
  ASSERT_GT(column, 0);
  Swipe(5);
  EXPECT_EQ(list->nPos, 50 - column);
  // Rearms the latch that the swipe of 5 set; without it the -5 would not step and the list would
  // not come back to 50.
  Swipe(0);
  Swipe(-5);
  EXPECT_EQ(list->nPos, 50);
  app.UseTrackPadFile = 0;
  app.log.clear();
  Swipe(0);
  Swipe(5);
  EXPECT_EQ(list->nPos, 50);
  EXPECT_EQ(app.log.back(), "MSwipe 2 5 #1");
  // A spread opens the selected entry as a double click at (0, 0) would.
  app.UseTrackPadFile = 1;
  app.log.clear();
  Magnify(0.05f);
  // The double click comes between the two magnify hooks. The step is 64 because no earlier spread
  // in this test has set the latch.
  EXPECT_EQ(app.log,
            (std::vector<std::string>{"MTrueMagnify #1", "MDoubleClick 0 0 0 0 0 #1", "MMagnify 64 0 0 0 #1"}));
}

}  // namespace
