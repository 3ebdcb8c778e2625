// The control store: appending by page, grid layout, hit tests, groups and
// page tabs.
#include <gtest/gtest.h>

#include "source/shell/mcontrol.h"

namespace {

// Values are grid cells, not pixels, in the order AddControl takes them: {2, 4, 0, 4} starts at
// column 2, spans 4 columns, starts at row 0 and spans 4 rows.
struct Placement {
  float x, w, y, h;
};

// Adds a plain control (draw type and type 1) on the current page.
int Add(TVarnixControl& s, Placement p, int id = 0, int indent = 0, int shown = 1, int live = 1, int type = 1,
        const std::string& text = "") {
  s.AddControl(type, type, 0, 0, id, 0, p.x, p.w, 0, p.y, p.h, indent, 0, 1, shown, live, 0, text, "", 0, 100, 0,
               0, 0, "");
  // ControlCount is the index of the newest control rather than a count, so the first call on a
  // fresh store returns 0 and the result can go straight to Control().
  return s.ControlCount;
}

TEST(ControlStore, LayoutFollowsGridInsetAndUsableHeight) {
  struct Case {
    const char* what;
    int gridX, gridY, width, height, status;
    Placement place;
    int indent;
    int nX, nY, nWidth, nHeight, nX1, nXMid;
  };
  // In the first row a cell is 1000 / 50 = 20 pixels wide, so the place spans 40..120. The indent
  // gives 8 * 0.75 = 6 off each side: nX is 46 and nWidth 80 - 12 = 68. In the second the inset is
  // 4.5: nX is 44.5 cut to 44, while nWidth loses the full 9 and is 71. The third must match the
  // second, since 718 - 18 is again 700.
  const Case cases[] = {
      {"inset 8 x 0.75 below 900", 50, 40, 1000, 850, 0, {2, 4, 0, 4}, 8, 46, 6, 68, 73, 114, 80},
      {"inset 8 x 0.5625 below 800", 50, 40, 1000, 700, 0, {2, 4, 0, 4}, 8, 44, 4, 71, 61, 115, 79},
      {"status strip taken off", 50, 40, 1000, 718, 18, {2, 4, 0, 4}, 8, 44, 4, 71, 61, 115, 79},
      {"game canvas on 80 x 40", 80, 40, 1024, 640, 0, {0, 80, 0, 40}, 0, 0, 0, 1024, 640, 1024, 512},
      {"fractional cells", 80, 40, 1024, 640, 0, {0.5f, 1.5f, 2, 1}, 0, 6, 32, 19, 16, 25, 15},
      {"full inset at 900 and above", 10, 10, 1000, 1000, 0, {1, 2, 1, 2}, 10, 110, 110, 180, 180, 290, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVarnixControl s;
    s.AppGridX = c.gridX;
    s.AppGridY = c.gridY;
    s.AddPage(0);
    Add(s, c.place, 0, c.indent);
    s.ResetControlPositions(c.width, c.height, c.status);
    const TMControl& k = *s.Control(0);
    EXPECT_EQ(k.nX, c.nX);
    EXPECT_EQ(k.nY, c.nY);
    EXPECT_EQ(k.nWidth, c.nWidth);
    EXPECT_EQ(k.nHeight, c.nHeight);
    EXPECT_EQ(k.nX1, c.nX1);
    EXPECT_EQ(k.nXMid, c.nXMid);
    EXPECT_EQ(k.nY1, k.nY + k.nHeight);
    EXPECT_EQ(k.nYMid, k.nY + k.nHeight / 2);
  }
}

TEST(ControlStore, FileListThumbsComeFromItsSize) {
  TVarnixControl s;
  s.AppGridX = 10;
  s.AppGridY = 10;
  s.AddPage(0);
  Add(s, {0, 6, 0, 5}, 0, 0, 1, 1, 7);
  s.ResetControlPositions(1000, 1000, 0);
  // The place is 600 x 500 pixels with no indent, and integer division leaves 2 thumbs across and
  // 22 down.
  EXPECT_EQ(s.Control(0)->nThumbX, 600 / 280);
  EXPECT_EQ(s.Control(0)->nThumbY, 500 / 22);
}

class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 100 x 100 grid laid out on 100 x 100 pixels makes one cell one pixel, so the placements
    // below can be read directly as coordinates.
    s.AppGridX = 100;
    s.AppGridY = 100;
    s.AddPage(0);
    a = Add(s, {10, 20, 10, 20});  // 10..30
    b = Add(s, {20, 20, 20, 20});  // 20..40, over a
    s.ResetControlPositions(100, 100, 0);
  }
  TVarnixControl s;
  int a = -1, b = -1;
};

TEST_F(HitTest, LaterControlWinsThenTheRememberedOneIsTriedFirst) {
  // The calls share the remembered control, so their order matters. Here b, added after a, wins
  // the overlap 20..30.
  EXPECT_EQ(s.GetControl(0, 25, 25), b);
  EXPECT_EQ(s.GetControl(0, 15, 15), a);
  // a is remembered: a point in both answers a once, then the scan finds b.
  EXPECT_EQ(s.GetControl(0, 25, 25), a);
  EXPECT_EQ(s.GetControl(0, 25, 25), b);
  EXPECT_EQ(s.GetControl(0, 90, 90), -1);
  EXPECT_EQ(s.CurrentControl, -1);
}

TEST_F(HitTest, EdgesInclusiveAndControlsMustBeLiveEnabledAndOnALayer) {
  EXPECT_EQ(s.CheckControl(30, 30, a), a);
  EXPECT_EQ(s.CheckControl(31, 30, a), -1);
  EXPECT_EQ(s.CheckControl(10, 10, a), a);
  EXPECT_EQ(s.CheckControl(9, 10, a), -1);
  // bShown is tested as a bit mask. 2 lacks the bit of the layer in view, so the control cannot be
  // hit; 3 holds both bits and is hit again.
  s.Control(a)->bShown = 2;  // page layer 1
  EXPECT_EQ(s.CheckControl(15, 15, a), -1);
  s.Control(a)->bShown = 3;
  EXPECT_EQ(s.CheckControl(15, 15, a), a);
  s.Control(a)->bEnabled = 0;
  EXPECT_EQ(s.CheckControl(15, 15, a), -1);
  s.Control(a)->bEnabled = 1;
  s.Control(a)->bLive = 0;
  EXPECT_EQ(s.CheckControl(15, 15, a), -1);
  EXPECT_EQ(s.CheckControl(15, 15, 99), -1);
  EXPECT_EQ(s.CheckControl(15, 15, -1), -1);
}

TEST(ControlStore, EmptyStoreAndBadPagesAnswerNothing) {
  TVarnixControl s;
  EXPECT_EQ(s.GetControl(0, 0, 0), -1);
  EXPECT_EQ(s.GetControl(-1, 0, 0), -1);
  EXPECT_EQ(s.GetControl(100, 0, 0), -1);
  EXPECT_EQ(s.FindControl(100, 0), -1);
  EXPECT_EQ(s.GetFirstControl(100), nullptr);
  testing::internal::CaptureStdout();
  s.DebugControlList();
  s.AddPage(100);  // refused: the page tables end at 99
  s.AddPage(-1);
  const std::string out = testing::internal::GetCapturedStdout();
  // DebugControlList writes "Page=" on a control's line, so its absence means that a store without
  // controls lists nothing.
  EXPECT_EQ(out.find("Page="), std::string::npos);
  EXPECT_EQ(s.CurrentPage, 0);
  // Main and sub page numbers outside 0..13 are ignored.
  s.AddMainPage(14, "x", "y", 1);
  s.AddSubPage(0, 14, "x", "y", 1);
  s.NewSubPage(3, 14, 0);
  EXPECT_EQ(s.CurrentMainPage, -1);
}

TEST(ControlStore, ControlAddedAfterLayoutKeepsAZeroRectangle) {
  TVarnixControl s;
  s.AddPage(0);
  Add(s, {0, 10, 0, 10});
  s.ResetControlPositions(560, 400, 0);
  const int late = Add(s, {20, 10, 20, 10});
  EXPECT_EQ(s.Control(late)->nWidth, 0);
  // The layout has already run, so the late control sits at 0, 0 without a size. Inclusive edges
  // still give it that single point, where it beats the older control; (5, 5) and (1, 0) lie
  // outside it.
  EXPECT_EQ(s.GetControl(0, 0, 0), late);
  EXPECT_EQ(s.GetControl(0, 5, 5), 0);
  EXPECT_EQ(s.CheckControl(1, 0, late), -1);
}

TEST(ControlStore, ArrayGrowsPastItsFirst101Slots) {
  TVarnixControl s;
  s.AddPage(0);
  // Indices 0..100 fill the 101 slots exactly. The next control makes the array 100 slots longer,
  // and control 5 is read afterwards to show that growing keeps the contents.
  for (int i = 0; i <= 100; ++i) Add(s, {0, 1, 0, 1}, i);
  EXPECT_EQ(s.PageData.size(), 101u);
  Add(s, {0, 1, 0, 1}, 101);
  EXPECT_EQ(s.PageData.size(), 201u);
  EXPECT_EQ(s.Control(5)->nID, 5);
  EXPECT_EQ(s.Control(101)->nArrayPos, 101);
}

TEST(ControlStore, GroupsMaskShownWhileTheyAreAdded) {
  TVarnixControl s;
  s.Init();
  s.AddPage(0);
  auto marker = [&](int type, int id, const char* caption) { return Add(s, {0, 1, 0, 1}, id, 0, 1, 0, type, caption); };
  // The indices become: 0 and 1 the start markers, 2 x, 3 the inner end, 4 y, 5 the outer end, 6
  // z. The inner "off" hides x until its end marker; y then follows the outer group again.
  marker(71, 1, "on");
  marker(71, 2, "off");
  const int x = Add(s, {0, 1, 0, 1});
  marker(72, 2, "");
  const int y = Add(s, {0, 1, 0, 1});
  marker(72, 1, "");
  const int z = Add(s, {0, 1, 0, 1});
  EXPECT_EQ(s.Control(x)->bShown, 0);
  EXPECT_EQ(s.Control(y)->bShown, 1);
  EXPECT_EQ(s.Control(z)->bShown, 1);
  // After the first marker a shown value is masked to the group bit.
  EXPECT_EQ(s.Control(Add(s, {0, 1, 0, 1}, 0, 0, 2))->bShown, 0);

  s.HideGroup(1);
  EXPECT_EQ(s.Control(y)->bShown, 0);
  EXPECT_EQ(s.Control(0)->bShown, 0);  // the start marker is inside
  s.ShowGroup(1, 1);
  // ShowGroup writes to everything from the start marker up to the end marker, so x appears too
  // although its inner group was added as off.
  EXPECT_EQ(s.Control(x)->bShown, 1);
  EXPECT_EQ(s.Control(y)->bShown, 1);
  EXPECT_EQ(s.Control(5)->nType, 72);
  EXPECT_EQ(s.Control(5)->bShown, 1);  // the end marker is not, and kept its own value
}

TEST(ControlStore, UnbalancedGroupMarkersStayInBounds) {
  TVarnixControl s;
  s.Init();
  s.AddPage(0);
  Add(s, {0, 1, 0, 1}, 1, 0, 1, 0, 72);  // an end with nothing open
  Add(s, {0, 1, 0, 1}, 1, 0, 1, 0, 72);
  for (int i = 0; i < 25; ++i) Add(s, {0, 1, 0, 1}, i, 0, 1, 0, 71, "off");
  EXPECT_EQ(s.Control(Add(s, {0, 1, 0, 1}))->bShown, 0);
  // These are five more ends than starts. The surplus must leave the store as if no group were
  // open, so the control added last keeps its shown value of 1.
  for (int i = 0; i < 30; ++i) Add(s, {0, 1, 0, 1}, i, 0, 1, 0, 72);
  EXPECT_EQ(s.Control(Add(s, {0, 1, 0, 1}))->bShown, 1);
}

TEST(ControlStore, PageTabsTakeNamesHelpAndKeys) {
  TVarnixControl s;
  s.Init();
  // Names go in before the tabs, because adding a tab already composes its text: "F", the id plus
  // one, then the name, so id 2 gives "F3Edit". The sub page tab carries only its sub number 0;
  // "Voices" is found through the main page the store is on, 2.
  s.AddMainPage(2, "Edit", "Edit help", 0);
  s.AddSubPage(2, 0, "Voices", "Sub help", 0);
  EXPECT_EQ(s.nMainPageKey[2], -1);  // a key of 0 is not stored
  s.NewSubPage(4, 2, 0);
  EXPECT_EQ(s.SubPageArray[2][0], 4);
  EXPECT_EQ(s.CurrentPage, 4);
  const int tab = Add(s, {0, 1, 0, 1}, 2, 0, 1, 1, 19);
  const int hidden = Add(s, {0, 1, 0, 1}, 5, 0, 1, 1, 19);
  const int sub = Add(s, {0, 1, 0, 1}, 0, 0, 1, 1, 18);
  const int check = Add(s, {0, 1, 0, 1}, 0, 0, 1, 1, 4);
  EXPECT_EQ(s.Control(tab)->strText, "F3Edit");
  EXPECT_EQ(s.Control(tab)->strTipText, "Edit help");
  EXPECT_EQ(s.Control(hidden)->strText, "F6");
  EXPECT_EQ(s.Control(hidden)->bShown, 0);
  EXPECT_EQ(s.Control(sub)->strText, " 1Voices");
  EXPECT_EQ(s.Control(sub)->strTipText, "Sub help");
  EXPECT_EQ(s.Control(check)->bCheck, 1);
  EXPECT_EQ(s.GotTips, 1);
  // A tab whose main page number has no entry gets no name.
  EXPECT_EQ(s.Control(Add(s, {0, 1, 0, 1}, 20, 0, 1, 1, 19))->strText, "F21");
}

TEST(ControlStore, FirstLiveControlOfAPageGetsTheFocus) {
  TVarnixControl s;
  s.Init();
  s.AddPage(0);
  Add(s, {0, 1, 0, 1}, 0, 0, 1, 1, 25);  // the prompt line never does
  const int first = Add(s, {0, 1, 0, 1});
  Add(s, {0, 1, 0, 1});
  // The prompt line has index 0, so first is 1. The control added after it is just as live but
  // does not take the focus over.
  EXPECT_EQ(s.PageActive[0], first);
  EXPECT_EQ(s.LiveControl(), s.Control(first));
}

TEST(ControlStore, FindControlStaysInsideThePage) {
  TVarnixControl s;
  s.Init();
  s.AddPage(0);
  // Page 0 holds indices 0..9, page 1 holds 10 and 11, page 2 holds 12. A search of page 1 that
  // began too early would meet a 7 on page 0, and one that ran on would meet the 9 of page 2.
  for (int i = 0; i < 10; ++i) Add(s, {0, 1, 0, 1}, 7);
  s.AddPage(1);
  Add(s, {0, 1, 0, 1}, 3);
  Add(s, {0, 1, 0, 1}, 7);
  s.AddPage(2);
  Add(s, {0, 1, 0, 1}, 9);
  EXPECT_EQ(s.FindControl(1, 7), 11);
  EXPECT_EQ(s.FindControl(1, 9), -1);
  EXPECT_EQ(s.FindControl(0, 3), -1);
  EXPECT_EQ(s.FindControl(2, 9), 12);
}

TEST(ControlStore, SwapExchangesPlacementOnly) {
  TVarnixControl s;
  s.AddPage(0);
  Add(s, {1, 2, 3, 4}, 10, 5);
  Add(s, {5, 6, 7, 8}, 20, 9);
  s.Control(0)->nUser1 = 11;
  s.SwapControlPositions(0, 1);
  // Neither -1 nor 50 has a control, so both calls must leave control 0 as the first swap made it.
  s.SwapControlPositions(0, -1);
  s.SwapControlPositions(0, 50);
  EXPECT_EQ(s.Control(0)->bXPos, 5);
  EXPECT_EQ(s.Control(0)->bYCount, 8);
  EXPECT_EQ(s.Control(0)->bIndent, 9);
  // nUser1 travels with the placement, while nID stays where it was.
  EXPECT_EQ(s.Control(1)->nUser1, 11);
  EXPECT_EQ(s.Control(0)->nID, 10);
}

TEST(ControlStore, DebugListPrintsOneLinePerControl) {
  TVarnixControl s;
  s.AddPage(3);
  Add(s, {0, 1, 0, 1}, 0, 0, 1, 1, 48, "P1");
  testing::internal::CaptureStdout();
  s.DebugControlList();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Page=3  Control=0  Type=48  P1\n");
}

}  // namespace
