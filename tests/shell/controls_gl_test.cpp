// The control renderer on a real window: hover through the event queue, the
// transport bar's lit and pointed buttons, and a page of every picture for
// a person to judge (test-output/controls.png and controls.txt).
#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/clock/localtime.h"
#include "platform/draw/draw2d.h"
#include "platform/image/pixmap.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/tbitmapfont.h"
#include "source/shell/mtransport.h"
#include "source/shell/varnix2.h"
#include "support/temp_dir.h"
#include "tests/shell/page_capture.h"

namespace {

// Keeps each finished page (read from the back buffer before the flip) and
// runs a hook before each control.
class PageApp : public TVarnix2 {
 public:
  std::vector<uint32_t> frame;  // 0xRRGGBB, rows from the top
  std::vector<std::function<void()>> before;  // by array position
  // Not owned, and left null by tests without a custom-drawn control; MCustomDraw then draws
  // nothing.
  TBitmapFont* font = nullptr;

  int RedrawStatus(int unused) override {
    // The base class draws the strip first, so the copy read next includes it. Each redraw
    // replaces frame, so a test that compares two states must keep the pixels of the first.
    TVarnix2::RedrawStatus(unused);
    frame = ReadBackBuffer(AppWidth, AppHeight);
    return 0;
  }
  int MPreDraw(TMControl* c) override {
    // These three are cleared before each control and only then may its hook set them, so a hook's
    // values last for one control. PageActive is not cleared here: what a hook writes there stays
    // until it is written again.
    TransportCommand = 0;
    EditControl = 0;
    PageOverlay = 0;
    // The list may be shorter than the number of controls and may have empty entries; both mean no
    // hook. Calling an empty std::function would throw.
    if (size_t(c->nArrayPos) < before.size() && before[size_t(c->nArrayPos)]) before[size_t(c->nArrayPos)]();
    return 0;
  }
  int MCustomDraw(TMControl* c, int) override {
    if (!font) return 0;
    SetDrawColor(255, 220, 120);
    font->Draw(c->nX + 4, c->nY + 4, c->strText);
    return 0;
  }
  // There is no bounds check: x and y must lie inside the window, and a redraw must have filled
  // frame.
  uint32_t Pixel(int x, int y) const { return frame[size_t(y) * AppWidth + x]; }
};

// Tests call Open, add their controls, and then call Start. The order matters because a control
// added after the layout keeps a zero rectangle and would not show up.
class ControlsGL : public ::testing::Test {
 protected:
  void SetUp() override {
    // Events left in the queue by an earlier test could otherwise be handled as this test's own.
    FlushEvents();
    if (!VideoInit()) GTEST_SKIP() << "no display";
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", out.c_str());
    FlushEvents();
  }
  // A window of w x h on a grid of columns x rows, with the status strip.
  void Open(PageApp& app, int w, int h, int columns, int rows) {
    // PageOfEveryPicture looks for pixels that differ from this colour, written there as 0x282C34;
    // the two must change together.
    app.SetBG(40, 44, 52);
    app.InitStatus(90, 90, 96);
    app.SetGrid(columns, rows);
    app.AddPage(0);
    app.FontInit(3);
    app.SetWindowPos(0, 0);
    // The size is only noted here and used by Start, which leaves room to add controls in between.
    pending_ = {w, h};
  }
  void Start(PageApp& app) {
    app.SetGraphicsResize(pending_[0], pending_[1], -1, -1, -1, -1);
    SetDrawBlend(BlendMode::Alpha);  // as the main loop sets it
    app.AppActive = 1;
    app.AppRedrawingUI = 0;
    app.RedrawUI();
  }
  void Move(PageApp& app, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The event carries the ID of the app's own window, and x and y are pixels in it.
    // RunPendingEvents is called right after the push, so bOver and frame can be checked as soon
    // as Move returns.
    e.motion.windowID = SDL_GetWindowID(SDLWindowOf(app.AppWindow));
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    app.RunPendingEvents();
  }
  std::vector<int> pending_;
};

}  // namespace

TEST_F(ControlsGL, PointerMovesPutAButtonIntoItsHoverLookAndOut) {
  PageApp app;
  Open(app, 640, 400, 80, 40);
  app.AddControl(1, 1, 0, 0, 1, 80, 10, 20, 40, 10, 5, 0, 0, 1, 1, 1, 0, "Play", "", 0, 0, 0, 0, 0, "");
  Start(app);
  const TMControl* c = app.Control(0);
  ASSERT_GT(c->nWidth, 20);
  // The sample lies 5 pixels inside the left edge at half height, where the face is bare of
  // caption; the grey expected below would not match on a letter.
  const int px = c->nX + 5, py = c->nY + c->nHeight / 2;
  const uint32_t plain = app.Pixel(px, py);
  EXPECT_EQ(plain, 0x949494u);  // the plain face's grey 148

  Move(app, c->nX + c->nWidth / 2, c->nY + c->nHeight / 2);
  EXPECT_EQ(c->bOver, 1);
  const uint32_t lit = app.Pixel(px, py);
  // In a grey all channels are equal, so comparing the lowest byte is enough.
  EXPECT_GT(lit & 0xFF, plain & 0xFF);  // lightened by white

  // The button starts at column 10 of 80, which is pixel 80, so (5, 5) is outside it. The colour
  // must return exactly, not just get darker.
  Move(app, 5, 5);
  EXPECT_EQ(c->bOver, 0);
  EXPECT_EQ(app.Pixel(px, py), plain);
}

TEST_F(ControlsGL, TransportBarLightsPlayAndRecordAndPointsAtStop) {
  PageApp app;
  Open(app, 640, 400, 80, 40);
  app.AddControl(47, 0, 0, 0, 1, 80, 5, 60, 40, 10, 5, 0, 0, 1, 1, 0, 0, "", "", 0, 0, 0, 0, 0, "");
  int command = 0;
  // MPreDraw zeroes TransportCommand before each control, so a value set from the test body would
  // be lost. The hook holds command by reference: changing the variable and redrawing is enough.
  app.before.push_back([&] { TransportCommand = command; });
  Start(app);
  TMControl* c = app.Control(0);
  const float step = c->nWidth / 5.0f;
  auto samples = [&] {
    std::vector<uint32_t> s;
    // The bar starts at pixel 40 and is 480 wide, so a step is 96 and the samples fall at x = 56,
    // 152, 248, 344 and 440, near the left side of each button.
    for (int k = 0; k < 5; ++k) s.push_back(app.Pixel(int(c->nX + 2 + k * step + step * 0.15f), c->nY + c->nHeight / 2));
    return s;
  };
  const std::vector<uint32_t> idle = samples();
  command = 5;
  // bOver counts the buttons from 1, so 3 is the one at sample index 2. The first two samples must
  // not change, which shows that pointing and lighting stay within their own buttons.
  c->bOver = 3;
  app.RedrawUI();
  const std::vector<uint32_t> busy = samples();
  EXPECT_EQ(busy[0], idle[0]);
  EXPECT_EQ(busy[1], idle[1]);
  EXPECT_NE(busy[2], idle[2]);  // pointed at
  EXPECT_NE(busy[3], idle[3]);  // lit
  EXPECT_NE(busy[4], idle[4]);
}

namespace {

// 5 x 7 glyphs, drawn three pixels to a dot, for the bitmap font cell.
const std::pair<char, const char*> kGlyphs[] = {
    {'P', "1111.1...11...11111.1....1....1...."}, {'E', "111111....1....1111.1....1....11111"},
    {'C', ".11111....1....1....1....1.....1111"}, {'K', "1...11..1.1.1..11...1.1..1..1.1...1"},
    {'L', "1....1....1....1....1....1....11111"}, {'O', ".111.1...11...11...11...11...1.111."},
    {'N', "1...111..11.1.11..111...11...11...1"},
};

// Writes the font's image and descriptor into dir; returns the descriptor.
std::string WriteDotFont(const std::string& dir) {
  // A glyph is 15 x 21 pixels in a cell 18 wide. The spare 3 pixels keep neighbours apart in the
  // image and, through xadvance, put one dot of space between drawn letters.
  constexpr int kDot = 3, kW = 5 * kDot, kH = 7 * kDot, kCell = kW + kDot;
  TPixmap image(kCell * 7, kH, PixelFormat::RGBA8);
  std::string fnt = "info face=\"Dots\"\ncommon lineHeight=" + std::to_string(kH + 6) +
                    " base=21 scaleW=" + std::to_string(image.width) + " scaleH=" + std::to_string(kH) +
                    "\npage id=0 file=\"dots.png\"\nchars count=8\n";
  for (int g = 0; g < 7; ++g) {
    // The dots run row by row, five to a row: i = 7 is column 2, row 1, and becomes a 3 x 3 block
    // at x = g * 18 + 6, y = 3.
    for (int i = 0; i < 35; ++i)
      if (kGlyphs[g].second[i] == '1')
        for (int dy = 0; dy < kDot; ++dy)
          for (int dx = 0; dx < kDot; ++dx)
            image.WritePixel(g * kCell + (i % 5) * kDot + dx, (i / 5) * kDot + dy, 0xFFFFFFFFu);
    fnt += "char id=" + std::to_string(int(kGlyphs[g].first)) + " x=" + std::to_string(g * kCell) +
           " y=0 width=" + std::to_string(kW) + " height=" + std::to_string(kH) + " xoffset=0 yoffset=0 xadvance=" +
           std::to_string(kCell) + "\n";
  }
  // The space has no pixels but needs an entry for its advance. It is the eighth character of the
  // count given in the header.
  fnt += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" + std::to_string(kCell) + "\n";
  // The file names are appended directly, so dir must end in a path separator. The descriptor
  // names the image without a folder, so both files belong in the same one.
  EXPECT_TRUE(SavePixmapPNG(image, dir + "dots.png"));
  // The unnamed stream is destroyed at the end of the statement, so the descriptor is closed
  // before its path is returned.
  std::ofstream(dir + "dots.fnt") << fnt;
  return dir + "dots.fnt";
}

// Places controls left to right on the grid, a new row when one is full,
// and names what each shows.
class PageLayout {
 public:
  PageLayout(PageApp& app, int columns, int rows) : app_(app), columns_(columns), rows_(rows) {}

  // The wrap is decided before placing. With the text styles, a caption of 10 and eight labels of
  // 14.5 reach column 126; a ninth would end at 140.5, past 128, and opens a new row. Callers fill
  // in the returned control before the next Add, which can resize the store's array.
  TMControl& Add(const std::string& what, int drawType, float w, float h) {
    if (x_ + w > columns_) NewRow();
    app_.AddControl(drawType, 0, 0, 0x12, 0, columns_, x_, w, rows_, y_, h, 0, 0, 1, 1, 1, 0, "", "", 0, 100, 0, 0, 0,
                    "");
    TMControl& c = *app_.Control(app_.ControlCount);
    cells_.push_back({c.nArrayPos, what});
    x_ += w;
    rowHeight_ = std::max(rowHeight_, h);
    return c;
  }
  // A label in grey naming the cells after it.
  void Caption(const std::string& text, float w, float h) {
    TMControl& c = Add("caption: " + text, 0, w, h);
    c.strText = text;
    // The bits from 11 up hold the colour index, so 16 << 11 is 0x8000. The bits below select
    // effects such as 0x1 for the shadow.
    c.bTextStyle = 0x8000;  // index 16, light grey
    c.bAlign = 0x10;
  }
  void NewRow() {
    x_ = 0;
    // A row is as tall as its tallest cell, plus a gap of 0.4 grid rows. Called on an empty row,
    // this adds the gap alone.
    y_ += rowHeight_ + 0.4f;
    rowHeight_ = 0;
  }
  // The control drawn as current: it is made the page's live one just
  // before it is drawn.
  void Current(TMControl& c) {
    // The hook runs only when the page is drawn, after many more controls were added, so it keeps
    // the index and not the reference.
    const int index = c.nArrayPos;
    Before(c, [this, index] { app_.PageActive[0] = index; });
  }
  void Before(TMControl& c, std::function<void()> hook) {
    // Grows on demand, leaving empty hooks for the controls skipped over. A control has one hook:
    // a second call replaces the first, and Current uses the same slot.
    if (app_.before.size() <= size_t(c.nArrayPos)) app_.before.resize(size_t(c.nArrayPos) + 1);
    app_.before[size_t(c.nArrayPos)] = std::move(hook);
  }
  float Bottom() const { return y_ + rowHeight_; }

  struct Cell {
    int index;
    std::string what;
  };
  const std::vector<Cell>& Cells() const { return cells_; }

 private:
  PageApp& app_;
  int columns_, rows_;
  float x_ = 0, y_ = 0, rowHeight_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace

TEST_F(ControlsGL, PageOfEveryPicture) {
  // The clock is fixed, so the clock, date and weekday cells come out the same on each run.
  FakeLocalTime clock(2026, 12, 5, 9, 30, 0);
  const std::string fontDir = TestTempDir();
  TBitmapFont dots;
  dots.Init(WriteDotFont(fontDir));
  // The list holds eight colours, so kFXUnitsShown must not be greater than 8.
  for (int i = 0; i < kFXUnitsShown; ++i) FXColor[i] = std::vector<int>{4, 9, 11, 17, 1, 26, 2, 18}[size_t(i)];
  FXName[2] = "Echo";
  FXDecal[2] = 3;
  FXDecalColor[2] = 16;
  FXBase[2] = 1 | (4 << 1);

  PageApp app;
  // app keeps a bare pointer to dots, which is declared earlier and therefore destroyed later.
  app.font = &dots;
  constexpr int kColumns = 128, kRows = 80;
  Open(app, 1280, 800, kColumns, kRows);
  app.App_Version = "Version 1.0";
  app.strMainSubTitle = "*** Sampler, Voices ***";
  app.strMainPage[0] = "Sampler";
  app.strMainPage[1] = "Editor";
  app.CurrentMainPage = 0;
  app.CurrentSubPage[0] = 0;
  app.AppTipTxt = "Every picture of the control renderer";
  app.strCursorText = "load demo";
  PageLayout page(app, kColumns, kRows);
  // Only the cells marked current are the page's live control.
  auto reset = [&app] { app.PageActive[0] = -1; };

  // Labels in each text style.
  const std::pair<int, const char*> styles[] = {
      {0, "Plain"},         {0x1, "Shadow"},          {0x2, "Tall"},        {0x4, "Small"},
      {0x8, "E1Embossed"},  {0x10, "S1Stacked"},      {0x20, "Large family"}, {0x40, "Large"},
      {0x22, "Large tall"}, {0xA0, "Large narrow"},   {0x420, "Large wide"}, {0x100, "Raised"},
      {0x200, "Underlined"}, {0x800, "Index 1"},      {0xD800, "Index 27"},  {0x5001, "Orange shadow"},
  };
  page.Caption("Text styles", 10, 3);
  for (auto [style, text] : styles) {
    TMControl& c = page.Add("label, text style " + std::to_string(style), 0, 14.5f, 3);
    c.strText = text;
    c.bTextStyle = style;
    c.bAlign = 0x10;
  }
  page.NewRow();

  // Button faces in their five states.
  struct Face {
    int style;
    const char* name;
    const char* text;
  };
  const Face faces[] = {
      {0, "plain", "Plain"},          {1, "shaded", "Shaded"},        {2, "key", "F1Key"},
      {6, "key image", "  egg"},      {8 | (10 << 11), "bevel", "Bevel"}, {12, "bevel image", "  note"},
      {16 | (12 << 11), "pill", "Pill"}, {32 | (18 << 11), "raised", "Raised"}, {128, "flat", "Flat"},
      {130 | (2 << 11), "glossy", "Glossy"}, {134, "glossy image", "  egg"}, {135, "glossy icon", "play"},
      {512, "glossy strip", "icons16"},   {14, "hidden", ""},
  };
  const char* states[] = {"plain", "selected", "hovered", "disabled", "current"};
  for (const Face& f : faces) {
    // Two faces take 2 * (9 + 5 * 9.8) = 116 columns. The third caption still fits, ending at 125,
    // but its first cell does not, so a caption can close a row while its cells open the next.
    page.Caption(f.name, 9, 3);
    for (int s = 0; s < 5; ++s) {
      // In the other four states the cell would stay blank and fail the check for drawn pixels at
      // the end.
      if (f.style == 14 && s != 4) continue;  // the hidden face shows only the focus highlight
      TMControl& c = page.Add(std::string("button face ") + f.name + ", " + states[s], 1, 9.8f, 3);
      c.bStyle = f.style, c.strText = f.text, c.bTextStyle = 0, c.bIndent = 0;
      // Each state but the last comes from a field of the control. Being current is decided by the
      // page's PageActive, so that state needs a hook at drawing time, and the others use the hook
      // that clears it.
      c.bSelected = s == 1, c.bOver = s == 2, c.bEnabled = s != 3;
      if (s == 4)
        page.Current(c);
      else
        page.Before(c, reset);
    }
  }
  page.NewRow();
  // Pedals and routing faces, taller.
  const char* pedalTexts[] = {"P1204", "3", "P2315", "P1416", "P2512"};
  page.Caption("pedal", 6, 10);
  for (int s = 0; s < 5; ++s) {
    TMControl& c = page.Add(std::string("pedal face \"") + pedalTexts[s] + "\", " + states[s], 1, 7, 10);
    c.bStyle = 26, c.strText = pedalTexts[s];
    c.bSelected = s == 1, c.bOver = s == 2, c.bEnabled = s != 3;
    if (s == 4) page.Current(c); else page.Before(c, reset);
  }
  // The pedals take 6 + 5 * 7 = 41 columns and the routing faces 6 + 5 * 11 = 61, so both groups
  // share one row of 128.
  page.Caption("routing", 6, 10);
  const char* routes[] = {"1", "3", "5", "7", "9"};
  for (int s = 0; s < 5; ++s) {
    TMControl& c = page.Add(std::string("routing face, route ") + routes[s] + ", " + states[s], 1, 11, 10);
    c.bStyle = 27, c.strText = routes[s];
    c.bSelected = s == 1, c.bOver = s == 2, c.bEnabled = s != 3;
    if (s == 4) page.Current(c); else page.Before(c, reset);
  }
  page.NewRow();

  // Check buttons.
  page.Caption("check", 6, 3);
  // The five turns give box off, box on, glossy off, glossy on, and glossy off once more, this
  // time drawn as current.
  for (int s = 0; s < 5; ++s) {
    TMControl& c = page.Add(std::string("check button, ") + (s < 2 ? "box " : "glossy ") + (s % 2 ? "on" : "off"), 4,
                            12, 3);
    c.bStyle = s < 2 ? 0 : 130, c.strText = "Loop", c.bSelected = s % 2, c.bAlign = 0x10;
    if (s == 4) page.Current(c); else page.Before(c, reset);
  }
  // Page tabs and the clock texts.
  for (int t = 0; t < 6; ++t) {
    // t / 2 picks draw type 17, 18 or 19 and t % 2 the id. Id 0 equals the current main and sub
    // page numbers set above and id 1 does not, so each type appears with both.
    const int type = 17 + t / 2;
    TMControl& c = page.Add("page tab, draw type " + std::to_string(type) + ", id " + std::to_string(t % 2), type,
                            t < 2 ? 14 : 8, 3);
    c.bStyle = 130, c.nID = t % 2, c.strText = t % 2 ? "Bus" : "Mix";
    page.Before(c, reset);
  }
  page.NewRow();
  const std::pair<int, const char*> texts[] = {{20, "version"}, {22, "clock"}, {23, "date"}, {24, "weekday"},
                                               {26, "page title"}};
  for (auto [type, name] : texts) {
    TMControl& c = page.Add(name, type, type == 26 ? 22 : 10, 3);
    // This is the shadow bit with colour index 27. strText stays empty, since these cells take
    // their words from the application object and the clock.
    c.bTextStyle = 0x1 | (27 << 11);
  }

  // The eighteen backgrounds.
  page.NewRow();
  for (int type = 0; type < 18; ++type) {
    // Eighteen cells of 7.1 reach column 127.8 and just fit the 128; a slightly wider cell would
    // break the row.
    TMControl& c = page.Add("background type " + std::to_string(type), 16, 7.1f, 5);
    c.bStyle = type, c.strText = "tile";
  }
  page.NewRow();

  // Knobs, image faders, level bars.
  page.Caption("knobs", 5, 7);
  for (int pos : {0, 25, 50, 75, 100}) {
    // The strip's frames are 64 pixels: the knob's size.
    TMControl& c = page.Add("knob at " + std::to_string(pos) + " of 0..100", 33, 7, 7);
    // nRange holds the frame size in pixels, not the range of values. The range is the 0 and 100
    // that PageLayout::Add passes, so nPos 25 is a quarter of the way.
    c.strText = "knob", c.nRange = 64, c.bAlign = 2, c.nPos = pos;
  }
  const int thumb = MGetImage("faderthumb.png", -1);
  // The four faders below draw their thumbs by this number, so there is no point in going on
  // without the image.
  ASSERT_GE(thumb, 0);
  for (int pos : {0, 33, 66, 100}) {
    TMControl& c = page.Add("image fader at " + std::to_string(pos), 30, 4, 11);
    c.nImage2 = thumb, c.nPos = pos;
  }
  for (int pos : {0, 50, 100}) {
    TMControl& c = page.Add("level bar at " + std::to_string(pos), 29, 3, 11);
    c.nPos = pos;
  }
  // Sliders and image buttons beside them.
  for (int pos : {0, 50, 100}) {
    TMControl& c = page.Add("slider at " + std::to_string(pos), 40, 16, 3);
    c.strText = "slider.png", c.nPos = pos;
  }
  page.NewRow();
  struct ImageButton {
    int drawType, style, range, pos;
    const char* text;
    const char* text2;
    const char* what;
  };
  const ImageButton imageButtons[] = {
      {3, 15, 16, 2, "icons16", "Strip", "image button style 15, frame 3"},
      {28, 143, 16, 5, "icons16", "icons16", "image button style 143"},
      {37, 14, 16, 1, "icons16", "Small", "image button style 14"},
      {38, 0, 0, 0, "egg", "", "image button, whole picture"},
      {39, 16, 48, 0, "note", "", "image button style 16, strip frame"},
  };
  for (const ImageButton& b : imageButtons) {
    TMControl& c = page.Add(b.what, b.drawType, 8, 6);
    c.bStyle = b.style, c.nRange = b.range, c.nPos = b.pos, c.strText = b.text, c.strText2 = b.text2;
    c.bSelected = 1;
  }
  {
    TMControl& p = page.Add("picture", 2, 6, 6);
    p.strText = "egg";
    TMControl& s = page.Add("picture strip frame 5", 27, 6, 6);
    s.strText = "icons16", s.nRange = 16, s.nPos = 5;
    TMControl& v = page.Add("picture with value", 36, 8, 6);
    v.strText = "egg", v.nPos = 42, v.strText2 = "Gain";
  }
  {
    // This draw type ends up in PageApp::MCustomDraw. Apart from the "/n", the text keeps to the
    // seven letters of kGlyphs and the space, because the font has no other glyphs.
    TMControl& c = page.Add("bitmap font text (custom draw)", 100000, 22, 6);
    c.strText = "PECK/nLON NOPE";
  }
  page.NewRow();

  // Transport bars for each command, one pointed at stop.
  for (int command = 0; command <= 5; ++command) {
    TMControl& c = page.Add("transport bar, command " + std::to_string(command) + (command == 3 ? ", stop pointed" : ""),
                            47, 21, 3);
    c.bOver = command == 3 ? 3 : 0;
    // The command is captured by value, as the loop variable is gone when the bars are drawn.
    // MPreDraw has just cleared TransportCommand, so each bar sees its own number only.
    page.Before(c, [command] { TransportCommand = command; });
  }
  page.NewRow();
  // Text fields, editing and not, and the prompt line.
  const std::pair<int, int> fields[] = {{0, 0}, {1, 0}, {1, 5}};
  for (auto [editing, pos] : fields) {
    TMControl& c = page.Add(editing ? "text field editing at " + std::to_string(pos) : "text field", 49, 18, 3);
    c.strText = "Piano";
    c.bAlign = 0x10;  // the cursor counts from the left
    page.Before(c, [&app, editing, pos] { app.EditControl = editing, app.EditPos = pos; });
  }
  for (int overlay : {1, 0}) {
    TMControl& c = page.Add(overlay ? "prompt line on an overlay page" : "prompt line, current", 25, 36, 3);
    c.bAlign = 0x10;
    if (overlay)
      page.Before(c, [&app] { app.PageOverlay = 1, app.nCursorOn = 1, app.PageActive[0] = -1; });
    else
      page.Current(c);
  }
  // Cells below row 80 would fall outside the laid-out area, so a page that has grown too long
  // stops here instead of drawing.
  ASSERT_LE(page.Bottom(), float(kRows));

  Start(app);
  // The status strip takes 18 of the 800 pixels. The loop below relies on this height, and Pixel
  // relies on the frame size checked next.
  ASSERT_EQ(app.AppGraphicHeight, 782);
  ASSERT_EQ(int(app.frame.size()), 1280 * 800);

  // Every cell holds something other than the page's background.
  std::string listing;
  for (const auto& cell : page.Cells()) {
    const TMControl* c = app.Control(cell.index);
    int drawn = 0;
    // The loop ends at 782 because the strip's grey would count as drawn. A count above 0 only
    // proves that the cell is not blank; whether the picture is right is left to the person
    // looking at it.
    for (int y = c->nY; y < c->nY1 && y < 782; ++y)
      for (int x = c->nX; x < c->nX1; ++x) drawn += app.Pixel(x, y) != 0x282C34u;
    EXPECT_GT(drawn, 0) << cell.what;
    listing += std::to_string(c->nX) + "," + std::to_string(c->nY) + " " + std::to_string(c->nWidth) + "x" +
               std::to_string(c->nHeight) + ": " + cell.what + "\n";
  }
  listing += "0,782 1280x18: the status strip with a help text and its icon\n";

  const std::string out = std::string(OUTPUT_DIR) + "/";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(SaveFrames({app.frame}, 1280, 800, 1, out + "controls.png"));
  std::ofstream(out + "controls.txt") << "controls.png: every picture of the control renderer on one page, 1280 x 800.\n"
                                         "Cells (x,y wxh: what):\n"
                                      << listing;
  std::error_code ec;
  // With an error_code this overload reports a failure instead of throwing, so a folder that
  // cannot be removed does not fail the test.
  std::filesystem::remove_all(fontDir, ec);
  // The FX tables are not part of app and outlive it, so the values set above would carry over
  // into later tests.
  for (int i = 0; i < kFXUnitsShown; ++i) FXColor[i] = FXDecal[i] = FXDecalColor[i] = FXBase[i] = 0, FXName[i].clear();
}
