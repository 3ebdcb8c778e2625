// The built-in key, press and mouse behaviour of controls, and the focus
// moves, on a page of controls laid out in window pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <SDL_scancode.h>

#include "platform/input/keycodes.h"
#include "platform/system/runtime.h"
#include "source/shell/keytranslate.h"
#include "source/shell/marcadeinput.h"
#include "tests/shell/shell_fixtures.h"

namespace {

// Each test lays out controls by hand on page 0, sends events through the application's own entry
// points, then reads the outcome from the control's fields or from the recording's log. A log
// entry holds the hook's name, its arguments and, after "#", the index of the control concerned.
// The tables of keys and wheel steps build a separate application per case instead, so that
// neither focus nor log carries over.
class ControlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Init();
    app.AddPage(0);
  }
  // A live, enabled, shown control of type at x, y, w, h pixels; its index.
  int Add(int type, int x, int y, int w = 40, int h = 40, int min = 0, int max = 100, int pos = 0, int id = 0) {
    app.AddControl(1, type, 0, 0, id, 80, 0, 1, 40, 0, 1, 0, 0, 1, 1, 1, 0, "", "", min, max, pos, 0, 0, "");
    // ControlCount is the index of the newest control, not a total, so the first control added is
    // 0 and shows up in the log as "#0".
    TMControl* c = app.PageData[size_t(app.ControlCount)].get();
    c->nX = x, c->nY = y, c->nWidth = w, c->nHeight = h;
    // The far edges and midpoints are stored fields, not computed on reading, so they have to be
    // set along with nX and nY. The cone test moves a control by its midpoint alone, since that is
    // the point focus moves measure from.
    c->nX1 = x + w, c->nY1 = y + h, c->nXMid = x + w / 2, c->nYMid = y + h / 2;
    return app.ControlCount;
  }
  TMControl& C(int i) { return *app.PageData[size_t(i)]; }
  // Sets the focus without a press, so no hook is logged; -1 means that no control has it.
  void Live(int i) { app.PageActive[0] = i; }
  void Key(int key, int shift = 0) { app.EventKeyDown(0, 0, key, 0, 0, shift, 0); }
  std::vector<std::string> Hooks(const char* prefix) {
    std::vector<std::string> out;
    // Matches at the start of an entry only, so the results keep the order of the calls, and a
    // hook name inside other text does not count.
    for (const auto& l : app.log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  RecordingApp app;
  RecordingDriver driver;
};

// ---- Focus ------------------------------------------------------------------

TEST_F(ControlInput, AnglesAndTheConeTable) {
  // Window y grows downwards, so angles run clockwise on the screen: 0 is right, 90 down, 180 left
  // and 270 up.
  EXPECT_FLOAT_EQ(app.GetAngle2D(0, 0, 10, 0), 0);
  EXPECT_FLOAT_EQ(app.GetAngle2D(0, 0, 0, 10), 90);
  EXPECT_FLOAT_EQ(app.GetAngle2D(0, 0, -10, 0), 180);
  EXPECT_FLOAT_EQ(app.GetAngle2D(0, 0, 0, -10), 270);
  EXPECT_FLOAT_EQ(app.GetDistance2D(0, 0, 3, -4), 5);
  // Which whole-degree angles each direction accepts with a cone of 8.
  const int from = Add(1, 500, 500, 0, 0);
  const int probe = Add(1, 0, 0, 0, 0);
  for (int direction : {0, 90}) {
    std::vector<int> accepted;
    for (int a = 0; a < 360; ++a) {
      // The half degree keeps each probe in the middle of its whole-degree step. At radius 1000 a
      // degree spans about 17 pixels, so rounding to a pixel cannot push the angle into a
      // neighbouring step.
      const double r = (a + 0.5) * 3.14159265358979 / 180;
      C(probe).nXMid = 500 + int(std::lround(1000 * std::cos(r)));
      C(probe).nYMid = 500 + int(std::lround(1000 * std::sin(r)));
      Live(from);
      if (app.ControlFromAngle(direction, 8) == probe) accepted.push_back(C(probe).nAngle);
    }
    std::vector<int> want;
    // The accepted range around 0 wraps past 359 and takes in 352, a full 8 below, while the range
    // around 90 starts at 83. That makes sixteen angles for one direction and fifteen for the
    // other.
    if (direction == 0) {
      for (int a = 0; a <= 7; ++a) want.push_back(a);
      for (int a = 352; a <= 359; ++a) want.push_back(a);
    } else {
      for (int a = 83; a <= 97; ++a) want.push_back(a);
    }
    EXPECT_EQ(accepted, want) << "direction " << direction;
  }
}

TEST_F(ControlInput, DirectionalMovesPreferTheNarrowConeAndTheLowerIndex) {
  const int live = Add(1, 100, 100, 0, 0);
  const int right = Add(1, 200, 100, 0, 0);       // 0 degrees, 100 away
  const int rightLow = Add(1, 200, 110, 0, 0);    // 5 degrees, 100 away
  const int diagonal = Add(1, 150, 140, 0, 0);    // 38 degrees, 64 away
  const int above = Add(1, 100, 20, 0, 0);
  Live(live);
  // The diagonal control is nearest, but at 38 degrees it lies outside the narrow cone, which is
  // tried first. The two controls inside that cone are equally far in whole pixels, so the lower
  // index wins.
  app.ControlNextRight();
  EXPECT_EQ(app.PageActive[0], right);
  // A cleared bEnabled or a cleared bLive is each enough to drop a control from the search. With
  // both narrow-cone candidates gone, the wide cone finds the diagonal one.
  C(right).bEnabled = 0;
  C(rightLow).bLive = 0;
  Live(live);
  app.ControlNextRight();
  EXPECT_EQ(app.PageActive[0], diagonal);
  Live(live);
  app.ControlNextDown();
  EXPECT_EQ(app.PageActive[0], live);  // 52 degrees off down: outside even the wide cone
  Live(live);
  app.ControlNextUp();
  EXPECT_EQ(app.PageActive[0], above);
  Live(above);
  C(diagonal).bShown = 0;
  app.ControlNextUp();  // nothing above: the focus stays
  EXPECT_EQ(app.PageActive[0], above);
  app.PageActive[0] = -1;
  // Without a live control there is no point to measure from, so the search reports -1.
  EXPECT_EQ(app.ControlFromAngle(0, 8), -1);
}

TEST_F(ControlInput, CyclicWalks) {
  // The types 10 to 14 differ so that the printed lines, which give type and text, identify the
  // control reached.
  for (int i = 0; i < 5; ++i) Add(10 + i, 50 * i, 0);
  for (int i = 0; i < 5; ++i) C(i).strText = "c" + std::to_string(i);
  testing::internal::CaptureStdout();
  Live(4);
  app.ControlNext();
  EXPECT_EQ(app.PageActive[0], 0);
  C(0).bEnabled = 0, C(1).bLive = 0;
  Live(4);
  app.ControlNext();
  EXPECT_EQ(app.PageActive[0], 2);
  Live(-1);
  app.ControlPrev();
  EXPECT_EQ(app.PageActive[0], 4);
  Live(3);
  app.ControlPrev();  // skips 1 and 0, wraps to 4? no: 2 is usable
  EXPECT_EQ(app.PageActive[0], 2);
  Live(2);
  app.ControlPrev();  // 1 and 0 skipped, lands on 4
  // Walking back prints one "Prev Control" for each control tried and a further line on landing;
  // walking forward prints only the landing. The last walk from 2 tries 1, 0 and 4, hence three
  // lines before the result.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Next control = 10 c0\nNext control = 12 c2\nPrev Control\nPrev Control = 14 c4\n"
            "Prev Control\nPrev Control = 12 c2\nPrev Control\nPrev Control\nPrev Control\n"
            "Prev Control = 14 c4\n");
  // A page of hidden controls: one full cycle, the focus back where it was.
  app.PageLayer[0] = 2;
  Live(3);
  testing::internal::CaptureStdout();
  app.ControlNext();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(app.PageActive[0], 3);
}

TEST_F(ControlInput, ControlDownPressesTheLiveControl) {
  const int box = Add(1, 100, 200);
  C(box).bCheck = 1;
  C(box).bSelected = 3;
  Live(box);
  app.ControlDown(110, 230, 2, 0, 1);
  // Any nonzero bSelected counts as on, so the press turns 3 into 0. The hook gets the position
  // relative to the control: 110 - 100 and 230 - 200.
  EXPECT_EQ(C(box).bSelected, 0);
  EXPECT_EQ(app.log.back(), "MMouseDown 10 30 2 0 1 #0");
  C(box).bEnabled = 0;
  app.log.clear();
  app.ControlDown(110, 230, 0, 0, 0);
  EXPECT_TRUE(app.log.empty());
  // A press that got through would have toggled this back to 1.
  EXPECT_EQ(C(box).bSelected, 0);
}

// ---- Keys -------------------------------------------------------------------

TEST_F(ControlInput, EditingText) {
  const int field = Add(49, 0, 0, 200, 20);
  C(field).strText = "abc";
  Live(field);
  Key(13);  // starts editing at the end
  EXPECT_EQ(app.EditControl, 1);
  EXPECT_EQ(app.EditPos, 3);
  EXPECT_EQ(app.log.back(), "MKeyDown 0 0 13 0 0 0 0 #0 held=0");
  app.log.clear();
  Key(46);  // Delete at the end
  EXPECT_EQ(C(field).strText, "abc");
  Key(8);
  EXPECT_EQ(C(field).strText, "ab");
  EXPECT_EQ(app.EditPos, 2);
  // The log was cleared before Delete, so the single entry belongs to Backspace: a key that alters
  // no text reports no change.
  EXPECT_EQ(Hooks("MEditChanged").size(), 1u);
  Key(32);
  Key(65, 1);
  Key(65);
  EXPECT_EQ(C(field).strText, "ab Aa");
  // Six Lefts from position 5, one more than there are characters: the position stops at 0.
  Key(37), Key(37), Key(37), Key(37), Key(37), Key(37);
  EXPECT_EQ(app.EditPos, 0);
  Key(8);  // Backspace at the start
  Key(46);
  EXPECT_EQ(C(field).strText, "b Aa");
  Key(36);  // Home types nothing
  EXPECT_EQ(C(field).strText, "b Aa");
  const auto keys = Hooks("MKeyDown");
  ASSERT_GE(keys.size(), 5u);
  EXPECT_EQ(keys[2], "MKeyDown 0 0 -1 0 0 0 0 #0");  // Space passes as -1
  EXPECT_EQ(keys[3], "MKeyDown 0 0 65 0 0 1 0 #0 held=0");
  // Backspace, the three typed characters and the one effective Delete make five; Delete at the
  // end, Backspace at the start and Home add none.
  EXPECT_EQ(Hooks("MEditChanged").size(), 5u);
  Key(13);
  EXPECT_EQ(app.EditControl, 0);
}

TEST_F(ControlInput, ValueKeysByType) {
  struct Case {
    int type, min, max, pos, key;
    int wantPos, wantThumbX, wantThumbY;
  };
  // Left and Right move knobs and sliders by a tenth of the range in whole numbers, Up and Down by
  // one. For the knobs, nThumbX holds the starting value and nThumbY the change, so their sum is
  // nPos. On a wrap the start is shifted by the range: 95 + 10 gives 5, recorded as -5 and 10.
  const Case cases[] = {
      {40, 0, 110, 100, 39, 120, 0, 0},   // wide slider: tested before the step
      {40, 0, 110, 120, 39, 120, 0, 0},
      {40, 0, 110, 5, 189, -15, 0, 0},
      {33, 0, 100, 95, 39, 5, -5, 10},    // knob wraps
      {33, 0, 100, 0, 40, 99, 100, -1},
      {33, 0, 100, 100, 38, 1, 0, 1},
      {34, 0, 100, 95, 39, 100, 95, 5},   // bounded knob clamps
      {34, 0, 100, 3, 37, 0, 3, -3},
      {33, 0, 100, 50, 65, 50, 50, 0},    // any key records the value
      {29, 0, 9, 4, 39, 4, 0, 0},         // a tenth of 9 is 0
      {29, 0, 9, 4, 37, 4, 0, 0},
      {30, 0, 100, 95, 39, 100, 0, 0},
      {29, 0, 100, 100, 38, 100, 0, 0},
      {29, 0, 100, 5, 37, 0, 0, 0},
      {29, 0, 100, 5, 40, 4, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("type " + std::to_string(k.type) + " pos " + std::to_string(k.pos) + " key " + std::to_string(k.key));
    RecordingApp a;
    a.Init();
    a.AddPage(0);
    a.AddControl(1, k.type, 0, 0, 0, 80, 0, 1, 40, 0, 1, 0, 0, 1, 1, 1, 0, "", "", k.min, k.max, k.pos, 0, 0, "");
    a.PageActive[0] = 0;
    a.EventKeyDown(0, 0, k.key, 0, 0, 0, 0);
    const TMControl& c = *a.PageData[0];
    EXPECT_EQ(c.nPos, k.wantPos);
    // Only the knob types record these two fields; the zeros in the other rows are filler.
    if (k.type == 33 || k.type == 34) {
      EXPECT_EQ(c.nThumbX, k.wantThumbX);
      EXPECT_EQ(c.nThumbY, k.wantThumbY);
    }
    EXPECT_EQ(a.log.back().rfind("MKeyDown 0 0 " + std::to_string(k.key), 0), 0u);
  }
}

TEST_F(ControlInput, ShiftKeysAndPageKeys) {
  const int slider = Add(29, 0, 0, 40, 40, 0, 100, 50);
  Live(slider);
  Key(38, 1);
  // With Shift held the arrow leaves the slider alone, and the hook is called without a control,
  // logged as "-".
  EXPECT_EQ(C(slider).nPos, 50);
  EXPECT_EQ(app.log.back(), "MKeyDown 0 0 38 0 0 1 0 - held=0");
  app.ActivatePageButton = 1;
  app.KEY_MULTIPAGE = 38;
  testing::internal::CaptureStdout();
  Key(38);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Varnix eventkeydown multipage\n");
  // The page key prints its line but does not consume the key: the slider still takes its step.
  EXPECT_EQ(C(slider).nPos, 51);
  EXPECT_EQ(app.log.back(), "MKeyDown 0 0 38 0 0 0 0 #0 held=0");
}

// ---- Presses ----------------------------------------------------------------

TEST_F(ControlInput, ButtonsAndWideSliderPresses) {
  const int toggle = Add(4, 0, 0);
  C(toggle).bSelected = 5;
  EXPECT_EQ(app.EventReturnPressed(10, 10, &C(toggle), 0, 0, 0, 1), 0);
  EXPECT_EQ(C(toggle).bSelected, 0);
  app.EventReturnPressed(10, 10, &C(toggle), 0, 0, 0, 1);
  EXPECT_EQ(C(toggle).bSelected, 1);

  const int slider = Add(40, 100, 0, 260, 20, 0, 100, 5);
  struct Press {
    int d, before, want;
  };
  // The outer 30 pixels at each end take 5 down to 0 and 95 up to 100. The 200 pixels between them
  // map onto the range in tens, rounded down: d 60 is 30 of 200, or 15, which gives 10. Exactly 30
  // and 230 belong to neither zone and change nothing.
  for (const Press p : {Press{10, 5, 0}, {130, 0, 50}, {131, 0, 50}, {30, 77, 77}, {230, 77, 77},
                        {250, 95, 100}, {60, 0, 10}, {40, 0, 0}}) {
    C(slider).nPos = p.before;
    app.EventReturnPressed(100 + p.d, 5, &C(slider), 0, 0, 0, 1);
    EXPECT_EQ(C(slider).nPos, p.want) << "d " << p.d;
  }
  EXPECT_TRUE(Hooks("MReturnDown").empty());
  const int other = Add(48, 0, 0);
  EXPECT_EQ(app.EventReturnPressed(1, 2, &C(other), 0, 0, 0, 0), 0);
  EXPECT_EQ(app.log.back(), "MReturnDown 1 2 0 0 0 #" + std::to_string(other));
}

TEST_F(ControlInput, RadioGroups) {
  // The fillers push the group to indexes 20 to 23 while its ids are 10 to 13, so an id used as an
  // index would fail. A radio button's min and max name the first and last id of its group.
  for (int i = 0; i < 20; ++i) Add(1, 0, 0);
  for (int id = 10; id <= 13; ++id) Add(5, 0, 0, 40, 40, 10, 13, 0, id);  // indexes 20..23
  const int after = Add(1, 0, 0);
  const int clear = Add(6, 0, 0, 40, 40, 10, 13);
  // The neighbours 19 and 24 are switched on as well, to show that clearing stops at the group's
  // edges.
  for (int i = 19; i <= after; ++i) C(i).bSelected = 1;
  app.EventReturnPressed(0, 0, &C(22), 0, 0, 0, 1);
  EXPECT_EQ(C(19).bSelected, 1);
  for (int i = 20; i <= 23; ++i) EXPECT_EQ(C(i).bSelected, i == 22 ? 1 : 0) << i;
  EXPECT_EQ(C(after).bSelected, 1);
  app.EventReturnPressed(0, 0, &C(clear), 0, 0, 0, 1);
  for (int i = 20; i <= 23; ++i) EXPECT_EQ(C(i).bSelected, 0) << i;
  EXPECT_EQ(C(clear).bSelected, 0);
  // A group whose first member is not on the page: the button selects itself only.
  C(20).nID = 99;
  C(after).bSelected = 1;
  app.EventReturnPressed(0, 0, &C(21), 0, 0, 0, 1);
  EXPECT_EQ(C(21).bSelected, 1);
  EXPECT_EQ(C(after).bSelected, 1);
}

TEST_F(ControlInput, FileListPressesAndKeys) {
  const int list = Add(7, 100, 100, 900, 221);
  C(list).nUser1 = 40;
  C(list).nThumbY = 10;
  testing::internal::CaptureStdout();
  // Past a margin of 3 pixels, columns are 280 wide, so this hits the second column, top row: 40
  // scrolled + 10 rows + 0 = 50. The printed 220 is the height less one, and 10 is that divided by
  // the 22-pixel row.
  app.EventMouseDown(100 + 3 + 280 + 5, 105, 0, 0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 0 220 10.0000000\n");
  EXPECT_EQ(C(list).nPos, 50);
  EXPECT_EQ(app.PageActive[0], list);
  EXPECT_EQ(app.CurrentDownCtrl, -1);
  app.log.clear();
  app.EventMouseUp(388, 105, 0, 0, 0);  // the consumed press leaves nothing to release
  EXPECT_TRUE(Hooks("MMouseClicked").empty());
  // From 50 the keys give 51, 52, 51, 61, 71 and 61: Right and the page keys move by one column of
  // 10 rows.
  for (int key : {40, 40, 38, 39, 34, 33}) Key(key);
  EXPECT_EQ(C(list).nPos, 61);
  C(list).nMin = 7;
  Key(36);
  EXPECT_EQ(C(list).nPos, 0);
  EXPECT_EQ(C(list).nMin, 0);
}

// ---- Mouse ------------------------------------------------------------------

TEST_F(ControlInput, DoubleClicksOnTheProgramClock) {
  FakeClock clock(1000);
  Add(1, 0, 0, 100, 100);
  app.SetUseDoubleClick(1);
  // The second press must come less than 250 after the first; at exactly 250 it is a new single
  // click.
  for (const int gap : {249, 250}) {
    app.log.clear();
    app.EventMouseDown(10, 10, 0, 0, 0);
    app.EventMouseUp(10, 10, 0, 0, 0);
    clock.Advance(gap);
    app.EventMouseDown(10, 10, 0, 0, 0);
    EXPECT_EQ(Hooks("MDoubleClick").size(), gap == 249 ? 1u : 0u) << gap;
    app.EventMouseUp(10, 10, 0, 0, 0);
    // Keeps the last press of this round from pairing with the first press of the next.
    clock.Advance(1000);
  }
}

TEST_F(ControlInput, KnobAndWideSliderDrags) {
  const int knob = Add(33, 100, 100, 100, 100, 0, 340, 0);  // centre 150, 150
  struct Point {
    int x, y, want;
  };
  const double r = 3.14159265358979 / 180;
  // The angle runs clockwise from straight down, and the first and last 10 degrees are clamped.
  // With a range of 340 one degree is one unit: left is 90 - 10 = 80, the top 180 - 10 = 170. Five
  // degrees either side of the bottom give the two ends.
  const Point points[] = {
      {150 - int(std::lround(40 * std::sin(5 * r))), 150 + int(std::lround(40 * std::cos(5 * r))), 0},
      {150 + int(std::lround(40 * std::sin(5 * r))), 150 + int(std::lround(40 * std::cos(5 * r))), 340},
      {110, 150, 80},
      {150, 110, 170},
      {190, 150, 260},
  };
  for (const Point& p : points) {
    app.EventMouseDown(150, 150, 0, 0, 0);
    EXPECT_EQ(app.PageActive[0], knob);
    app.log.clear();
    app.EventMouseMove(p.x, p.y, 0, 0, 0, 1);
    EXPECT_EQ(C(knob).nPos, p.want) << p.x << "," << p.y;
    EXPECT_EQ(app.log, std::vector<std::string>{"MMouseMove " + std::to_string(p.x - 100) + " " +
                                                std::to_string(p.y - 100) + " 0 0 0 1 #0"});
    app.EventMouseUp(p.x, p.y, 0, 0, 0);
  }
  const int wide = Add(40, 300, 0, 260, 20, 0, 100, 7);
  // The value carries over from point to point. Offsets 30 and 230 lie outside the track and leave
  // it alone; offset 229 is 199 of 200 pixels, giving 99, because a drag does not round to tens as
  // a press does.
  for (const Point p : {Point{330, 0, 7}, {331, 0, 0}, {529, 0, 99}, {530, 0, 99}}) {
    app.EventMouseDown(430, 5, 0, 8, 0);  // a command-click: pressed stays as it was
    app.CurrentDownCtrl = wide;
    app.EventMouseMove(p.x, 5, 0, 0, 0, 1);
    EXPECT_EQ(C(wide).nPos, p.want) << p.x;
  }
}

TEST_F(ControlInput, WheelSteps) {
  struct Case {
    int type, min, max, pos, delta, shift, want;
  };
  // A rising total lowers a value, except in a file list, where it moves the selection on. A knob
  // wraps by landing on the opposite end. The Shift step is at least 1: 30 / 40 is 0 in whole
  // numbers, yet 10 becomes 11.
  const Case cases[] = {
      {33, 0, 100, 0, 1, 0, 100},   // a knob wraps
      {33, 0, 100, 100, -1, 0, 0},
      {33, 0, 100, 50, -1, 1, 52},  // Shift: a fortieth of the range
      {33, 0, 30, 10, -1, 1, 11},
      {29, 0, 100, 0, 1, 0, 0},     // a slider stops
      {30, 0, 100, 99, -1, 1, 100},
      {40, 0, 100, 1, 1, 0, 0},
      {40, 0, 100, 50, -1, 0, 52},
      {7, 0, 10, 10, 1, 0, 11},     // a file list is not bounded here
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("type " + std::to_string(k.type) + " pos " + std::to_string(k.pos));
    RecordingApp a;
    a.Init();
    a.AddPage(0);
    a.AddControl(1, k.type, 0, 0, 0, 80, 0, 1, 40, 0, 1, 0, 0, 1, 1, 1, 0, "", "", k.min, k.max, k.pos, 0, 0, "");
    TMControl& c = *a.PageData[0];
    c.nX = 0, c.nY = 0, c.nWidth = c.nHeight = 50, c.nX1 = c.nY1 = 50;
    // Wheel totals run on from the one the application found.
    a.EventMouseWheel(10, 10, a.nOldMZ + k.delta, 0, 0, k.shift);
    EXPECT_EQ(c.nPos, k.want);
  }
  // A jump of three steps before any single step goes to control 0.
  Add(29, 0, 0, 50, 50, 0, 100, 10);
  Add(29, 100, 0, 50, 50, 0, 100, 10);
  app.EventMouseWheel(120, 10, app.nOldMZ - 3, 0, 0, 0);
  // The pointer is over control 1, and the jump of three still moves control 0 by a single step.
  EXPECT_EQ(C(0).nPos, 11);
  EXPECT_EQ(C(1).nPos, 10);
}

TEST_F(ControlInput, MomentaryButtonsAndReleases) {
  const int button = Add(1, 0, 0, 100, 100);
  app.EventMouseDown(50, 50, 0, 0, 0);
  EXPECT_EQ(C(button).bSelected, 1);
  // Only vertical travel separates a click from a drag: 30 pixels across and 3 down is still a
  // click, while 4 down is a drag.
  app.EventMouseUp(80, 53, 0, 0, 0);
  EXPECT_EQ(C(button).bSelected, 0);
  EXPECT_EQ(Hooks("MMouseClicked").size(), 1u);
  app.EventMouseDown(50, 50, 0, 0, 0);
  app.EventMouseUp(50, 54, 0, 0, 0);
  EXPECT_EQ(Hooks("MMouseDragClicked").size(), 1u);
}

}  // namespace

// Both backslash keys of US and ISO boards are named and type "\" and "|".
TEST(KeyLayer, BackslashKeysNameAndType) {
  for (const int scancode : {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSBACKSLASH}) {
    // Names and typed text are looked up by key code, so the scancode is converted first; the
    // second argument of KeyTranslate selects the shifted character.
    const int code = KeyCodeFromScancode(scancode);
    EXPECT_EQ(GetKeyString(code), "\\") << scancode;
    EXPECT_EQ(KeyTranslate(code, 0), "\\") << scancode;
    EXPECT_EQ(KeyTranslate(code, 1), "|") << scancode;
  }
}
