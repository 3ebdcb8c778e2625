// The page redraw and the control drawing steps, recorded instead of drawn.
#include <gtest/gtest.h>

#include "platform/draw/imagefont.h"
#include "source/draw2d/mgraphics.h"
#include "tests/shell/shell_fixtures.h"

namespace {

// Runs the page code against a driver that records clears, lines and quads, and an app that logs
// its hooks, so each test compares what was asked for and in what order. SetUp leaves one empty
// page on an 80 x 40 grid at 1024 x 640 with the status strip off. A test adds its controls and
// settings first, then calls Start, which lays them out and lifts the block on redraws, and only
// then redraws. The page selection tests check the page tables and the overlay's return instead of
// drawing.
class PageRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Init();
    app.SetGrid(80, 40);
    app.AddPage(0);
    app.AppMinWidth = 1024;
    app.AppMinHeight = 640;
    app.SetShowStatus(0);
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    testing::internal::GetCapturedStdout();
    // These are globals and outlive the app: the colour one test sets with SetBG would otherwise
    // reach the next, which expects black at first.
    AppBG = 0;
    AppBGRed = AppBGGreen = AppBGBlue = 70;
  }
  // The loop's start: lays out and allows redraws.
  void Start() {
    app.ResetGraphics();
    // ResetGraphics alone does not allow drawing; while this flag is set, RedrawUI returns without
    // a clear.
    app.AppRedrawingUI = 0;
  }
  RecordingApp app;
  RecordingDriver driver;
};

TEST_F(PageRedraw, NothingIsDrawnBeforeTheLoopStarts) {
  app.ResetGraphics();
  app.RedrawUI();
  EXPECT_TRUE(driver.clears.empty());
}

TEST_F(PageRedraw, ClearsToTheBackgroundUnlessAnOverlayIsUp) {
  Start();
  app.RedrawUI();
  ASSERT_EQ(driver.clears.size(), 1u);
  EXPECT_EQ(driver.clears[0].r, 0);  // black until SetBG
  app.SetBG(68, 68, 68);
  app.RedrawUI();
  EXPECT_EQ(driver.clears.back().g, 68);
  // With an overlay up the redraw skips the clear, so the count stays at the two made before. The
  // flag must still come back to 0, or later redraws would be refused.
  app.PageOverlay = 1;
  app.RedrawUI();
  EXPECT_EQ(driver.clears.size(), 2u);
  EXPECT_EQ(app.AppRedrawingUI, 0);
}

// Nothing keeps the window's picture while it is hidden: the window
// system's request for it draws the page again.
TEST_F(PageRedraw, ExposedWindowIsDrawnAgain) {
  Start();
  app.DispatchEvent(Event(EVENT_WINDOWEXPOSE));
  EXPECT_EQ(driver.clears.size(), 1u);
}

TEST_F(PageRedraw, TooSmallOrBadPageDrawsNothing) {
  app.AppMinWidth = 29;
  app.AppWidth = 29;
  Start();
  app.RedrawUI();
  // Wide enough again, so that page 100 is refused for its number and not for the size.
  app.AppWidth = 1024;
  app.RedrawPage(100);
  EXPECT_TRUE(driver.clears.empty());
}

TEST_F(PageRedraw, ControlsAreDrawnInIndexOrderAndOnlyWithASize) {
  app.logPreDraw = true;
  // Each four are x, width, y and height in grid cells.
  app.AddControls({{0, 10, 0, 10}, {10, 10, 0, 10}, {20, 0, 0, 10}});  // the third has no width
  Start();
  app.log.clear();
  app.RedrawUI();
  EXPECT_EQ(app.log, (std::vector<std::string>{"MPreDraw #0", "MPreDraw #1"}));
}

TEST_F(PageRedraw, PageWithoutItsFirstControlDrawsOnlyTheBackground) {
  app.logPreDraw = true;
  app.AddControls({{0, 10, 0, 10}});
  app.AddPage(1);  // starts past the last control
  Start();
  app.log.clear();
  app.RedrawPage(1);
  EXPECT_TRUE(app.log.empty());
  EXPECT_EQ(driver.clears.size(), 1u);
}

TEST_F(PageRedraw, DebugGridLinesEveryCellBrighterEveryFifth) {
  Start();
  app.SetShowGrid(1);
  app.RedrawUI();
  // 80 upright lines come first, then 40 level ones. Cells are 1024 / 80 = 12.8 by 640 / 40 = 16,
  // and the first line of each kind lies one cell in, so number 79 falls on the right edge at 80 *
  // 12.8 = 1024.
  ASSERT_EQ(driver.lines.size(), 120u);
  EXPECT_FLOAT_EQ(driver.lines[0].x0, 12.8f);
  EXPECT_EQ(driver.lines[0].r, 64);
  EXPECT_EQ(driver.lines[4].r, 144);
  EXPECT_FLOAT_EQ(driver.lines[79].x0, 1024.0f);
  EXPECT_FLOAT_EQ(driver.lines[79].y1, 640.0f);
  EXPECT_FLOAT_EQ(driver.lines[80].y0, 16.0f);
  EXPECT_FLOAT_EQ(driver.lines[80].x1, 1024.0f);
}

TEST_F(PageRedraw, StatusStripIsLighterWhileInactive) {
  // Set before Start, since the layout takes the strip's height off the page: its top is at 640 -
  // 18 = 622.
  app.SetShowStatus(1);
  Start();
  app.InitStatus(100, 110, 120);
  for (int active : {1, 0}) {
    driver.quads.clear();
    app.AppActive = active;
    app.RedrawUI();
    ASSERT_EQ(driver.quads.size(), 1u);
    // Inactive adds 50 to each channel checked: 100 becomes 150 and 120 becomes 170.
    EXPECT_EQ(driver.quads[0].r, active ? 100 : 150);
    EXPECT_EQ(driver.quads[0].b, active ? 120 : 170);
    EXPECT_FLOAT_EQ(driver.quads[0].y0, 622.0f);
  }
}

TEST_F(PageRedraw, ResetGraphicsPicksFontTypeAndStripBySize) {
  if (SansFontPath().empty()) GTEST_SKIP() << "no font on this machine";
  struct Types : RecordingApp {
    int type = 0;
    // Notes the type asked for and loads nothing, which is why a font is put in ImageFont by hand
    // below.
    int FontInit(int t) override { return type = t; }
  };
  // Height counts as well as width: 1600 x 1100 gets type 4 and a strip of 20, 1600 x 1000 type 3
  // and 18.
  const struct {
    int w, h, type, strip;
  } cases[] = {{1800, 1100, 5, 24}, {1600, 1100, 4, 20}, {1100, 800, 1, 18},
               {1200, 900, 2, 18}, {1600, 1000, 3, 18}};
  ImageFont = LoadImageFont(SansFontPath(), 13);
  for (const auto& c : cases) {
    Types t;
    t.AppMinWidth = c.w;
    t.AppMinHeight = c.h;
    t.ResetGraphics();
    EXPECT_EQ(t.type, c.type) << c.w << "x" << c.h;
    EXPECT_EQ(t.AppStatusHeight, c.strip);
    EXPECT_EQ(t.AppGraphicHeight, c.h - c.strip);
  }
  // Without the strip, a size that gave type 5 leaves the type at 0 and the graphic keeps all 1100
  // rows.
  Types off;
  off.SetShowStatus(0);
  off.AppMinWidth = 1800;
  off.AppMinHeight = 1100;
  off.ResetGraphics();
  EXPECT_EQ(off.type, 0);
  EXPECT_EQ(off.AppGraphicHeight, 1100);
  ImageFont = nullptr;
}

TEST_F(PageRedraw, DrawControlStepsByLayerEnableAndDrawType) {
  app.logPreDraw = true;
  app.AddControls({{0, 10, 0, 10}});
  app.AddControl(100000, 1, 0, 0, 0, 80, 10, 10, 40, 0, 10, 0, 0, 1, 1, 0, 0, "", "", 0, 0, 0, 0, 0, "");
  Start();
  TMControl* c = app.Control(0);
  app.log.clear();
  c->bShown = 2;  // not on the page's layer 1
  app.DrawControl(c, 1);
  EXPECT_TRUE(app.log.empty());
  // bShown is a set of layer bits: 3 holds bit 1, which 2 lacked, so the control is now drawn,
  // though disabled and therefore at alpha 0.3.
  c->bShown = 3;
  c->bEnabled = 0;
  app.DrawControl(c, -999);
  EXPECT_EQ(app.log, std::vector<std::string>{"MPreDraw #0"});
  EXPECT_FLOAT_EQ(g_fAlpha, 0.3f);
  int x, y, w, h;
  GetViewport(&x, &y, &w, &h);
  EXPECT_EQ(w, c->nWidth);
  // A custom picture: the hook, and the focus mark only for a live control.
  app.log.clear();
  app.DrawControl(app.Control(1), 100000);
  EXPECT_EQ(app.log, (std::vector<std::string>{"MPreDraw #1", "MCustomDraw 0 #1"}));
  EXPECT_FLOAT_EQ(g_fAlpha, 1.0f);
  // Nothing is checked afterwards: a null control only has to be passed over.
  app.DrawControl(nullptr, 1);
}

TEST_F(PageRedraw, PageSelectionFollowsTheTables) {
  struct Pages : RecordingApp {
    std::vector<int> inits;
    int MPageInit(int page) override {
      inits.push_back(page);
      return 0;
    }
  } p;
  p.Init();
  p.AddMainPage(0, "Mix", "", 0);
  p.AddMainPage(1, "Edit", "", 0);
  p.AddSubPage(1, 0, "Voice", "", 0);
  p.AddSubPage(1, 10, "Far", "", 0);
  // Arguments are page, main page, sub page. The numbers run against the order of entry, so a page
  // can only be found through the table: main 1 with sub 0 is page 2.
  p.NewSubPage(3, 1, 10);
  p.NewSubPage(2, 1, 0);
  p.NewSubPage(1, 0, 0);
  p.SetPage(0);
  p.SetMainPage(1);
  EXPECT_EQ(p.CurrentPage, 2);
  EXPECT_EQ(p.strMainSubTitle, "*** Edit, Voice ***");
  p.SetPage(2);  // the page shown: no MPageInit
  // Stays on page 2 although main 1, sub 10 is entered as page 3; SetMultiMainSubPage(10) is what
  // moves there.
  p.SetSubPage(10);
  EXPECT_EQ(p.CurrentPage, 2);
  p.SetMultiMainSubPage(10);
  EXPECT_EQ(p.CurrentPage, 3);
  p.SetMultiMainSubPage(14);
  p.SetMainSubPage(1, 5);  // no page there
  p.SetMainSubPage(0, 0);
  EXPECT_EQ(p.CurrentPage, 1);
  p.SetMainPage(14);
  p.SetPage(100);
  EXPECT_EQ(p.CurrentPage, 1);
  EXPECT_EQ(p.PreviousPage, 3);
  // Only real changes of page call the hook; the repeated page and the unknown ones leave no
  // entry.
  EXPECT_EQ(p.inits, (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(PageRedraw, OverlayReturnsToThePageUnderIt) {
  app.AddControls({{0, 10, 0, 10}});
  app.AddPage(5);
  app.AddControls({{0, 10, 0, 10}, {10, 10, 0, 10}});
  Start();
  app.SetPage(0);
  app.SetPageOverlay(1, 5);
  EXPECT_EQ(app.PageActive[5], 1);
  // Holds the page to go back to. Page 0 is a valid one, so no overlay is told by -1.
  EXPECT_EQ(app.PageOverlayCall, 0);
  app.SetPage(5);
  app.SetPageOverlay(0, 5);
  EXPECT_EQ(app.CurrentPage, 0);
  EXPECT_EQ(app.PageOverlay, 0);
  EXPECT_EQ(app.PageOverlayCall, -1);
}

TEST_F(PageRedraw, GridOfNoCellsIsRefused) {
  app.SetGrid(0, 40);
  app.SetGrid(80, -1);
  EXPECT_EQ(app.GridX, 80);
  EXPECT_EQ(app.AppGridY, 40);
  app.AppGridX = 0;  // set behind its back: the layout still divides safely
  app.AddControls({{1, 1, 1, 1}});
  app.ResetControlPositions(1024, 640, 0);
  // A grid of 0 columns counts as one: a control one cell wide takes the full 1024.
  EXPECT_EQ(app.Control(0)->nWidth, 1024);
}

}  // namespace
