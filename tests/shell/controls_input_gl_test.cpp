// A page of a control of every behaviour type in a real window, driven by
// keys, text, pointer, button and wheel events pushed into SDL's own queue
// and trackpad gestures posted to the program's queue, all run through the
// loop's dispatch; then drawn for a person to judge
// (test-output/controls-input.png and controls-input.txt).
#include <SDL.h>
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/draw2d/mimage.h"
#include "support/temp_dir.h"
#include "tests/shell/page_capture.h"
#include "tests/shell/shell_fixtures.h"

namespace {

class InputPage : public RecordingApp {
 public:
  std::vector<uint32_t> frame;
  int RedrawStatus(int unused) override {
    TVarnix2::RedrawStatus(unused);
    frame = ReadBackBuffer(AppWidth, AppHeight);
    return 0;
  }
};

class ControlsInputGL : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushEvents();
    if (!VideoInit()) GTEST_SKIP() << "no display";
    testing::internal::CaptureStdout();
    app.SetBG(40, 44, 52);
    app.InitStatus(90, 90, 96);
    app.SetGrid(kColumns, kRows);
    app.AddPage(0);
    app.FontInit(3);
    app.SetWindowPos(0, 0);
    app.SetUseDoubleClick(1);
    app.InitFileImages("fileicons.png", 28, "fileicons-mono.png", 28, "fileicons-big.png");
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", out.c_str());
    FlushEvents();
  }
  TMControl& Add(int drawType, int type, int id, float x, float w, float y, float h, const std::string& text = "",
                 int min = 0, int max = 100, int pos = 0) {
    app.AddControl(drawType, type, 0, 0x12, id, kColumns, x, w, kRows, y, h, 0, 0, 1, 1, 1, 0, text, "", min, max, pos,
                   0, 0, "");
    return *app.Control(app.ControlCount);
  }
  void Start() {
    app.SetGraphicsResize(1280, 800, -1, -1, -1, -1);
    SetDrawBlend(BlendMode::Alpha);
    app.AppActive = 1;
    app.AppRedrawingUI = 0;
    app.RedrawUI();
    id = SDL_GetWindowID(SDLWindowOf(app.AppWindow));
  }
  void Push(SDL_Event e) {
    SDL_PushEvent(&e);
    app.RunPendingEvents();
  }
  void Move(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id, e.motion.x = x, e.motion.y = y;
    Push(e);
  }
  void Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = id, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    Push(e);
  }
  // A click at the middle of a control, offset by dx.
  void Click(const TMControl& c, int dx = -1, int dy = -1) {
    const int x = c.nX + (dx < 0 ? c.nWidth / 2 : dx), y = c.nY + (dy < 0 ? c.nHeight / 2 : dy);
    Move(x, y);
    Button(SDL_MOUSEBUTTONDOWN, x, y);
    Button(SDL_MOUSEBUTTONUP, x, y);
    clock.Advance(1000);  // no double click unless asked for
  }
  void Key(SDL_Scancode code, Uint16 mod = 0) {
    for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = id, e.key.keysym.scancode = code, e.key.keysym.mod = mod;
      Push(e);
    }
  }
  void Wheel(int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id, e.wheel.y = dy, e.wheel.preciseY = float(dy);
    Push(e);
  }
  void Magnify(float amount) {
    TEvent e;
    e.id = EVENT_GESTUREMAGNIFY;
    e.data = std::bit_cast<int>(amount);
    PostEvent(e);
    app.RunPendingEvents();
  }

  static constexpr int kColumns = 128, kRows = 80;
  FakeClock clock{1000};
  InputPage app;
  Uint32 id = 0;
};

}  // namespace

TEST_F(ControlsInputGL, EveryBehaviourTypeThroughTheQueue) {
  // A level below the case's folder, so that the Up button's way leads
  // into that folder: the button never goes up to a folder that holds the
  // home place, and the temporary folder may hold it (HOME in /tmp).
  const std::string root = TestTempDir() + "browse/";
  for (const char* d : {"Kits", "Loops", "Vocals"}) std::filesystem::create_directories(root + d);
  for (const char* f : {"bass.wav", "drums.aif", "notes.txt"}) std::ofstream(root + f) << f;

  TMControl& text = Add(49, 49, 0, 2, 40, 2, 4, "abc");
  TMControl& wide = Add(40, 40, 0, 2, 40, 8, 4, "", 0, 100, 0);
  TMControl& slider = Add(40, 29, 0, 2, 40, 14, 4, "", 0, 100, 50);
  TMControl& slider2 = Add(40, 30, 0, 2, 40, 20, 4, "", 0, 9, 0);
  TMControl& knob = Add(33, 33, 0, 46, 8, 2, 8, "knob", 0, 100, 95);
  TMControl& bounded = Add(33, 34, 0, 56, 8, 2, 8, "knob", 0, 100, 95);
  knob.nRange = bounded.nRange = 64;
  TMControl& momentary = Add(1, 1, 0, 46, 10, 12, 3, "Hold");
  TMControl& select = Add(1, 3, 0, 57, 10, 12, 3, "Select");
  TMControl& toggle = Add(4, 4, 0, 68, 10, 12, 3, "Toggle", 0, 100, 0);
  TMControl* radio[4];
  for (int i = 0; i < 4; ++i)
    radio[i] = &Add(5, 5, 10 + i, 46 + 11 * i, 10, 16, 3, "Radio " + std::to_string(i + 1), 10, 13);
  TMControl& clear = Add(6, 6, 0, 90, 10, 20, 3, "Clear", 10, 13);
  TMControl& tab = Add(19, 19, 1, 46, 12, 20, 3, "Page 2");
  TMControl& places = Add(10, 10, 0, 2, 20, 27, 40);
  TMControl& list = Add(7, 7, 0, 23, 60, 27, 40);
  TMControl& up = Add(8, 8, 0, 84, 8, 27, 3, "Up");
  TMControl& addFav = Add(11, 11, 0, 84, 8, 31, 3, "Add");
  TMControl& delFav = Add(12, 12, 0, 84, 8, 35, 3, "Remove");
  app.Folder[0] = std::make_unique<TMFolder>();
  app.Folder[0]->SetDir(root);
  TMFolder& f = *app.Folder[0];
  Start();
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(app.Favorite);  // the places view made them on its first draw

  // The wide slider: a press 30 pixels in changes nothing, further in sets it.
  Click(wide, 30);
  EXPECT_EQ(wide.nPos, 0);
  Click(wide, wide.nWidth / 2);
  EXPECT_EQ(wide.nPos, 50);
  Key(SDL_SCANCODE_RIGHT);  // the focus is elsewhere: a key goes to the live control
  // Sliders step by the wheel; with Shift by a fortieth of the range.
  Move(slider.nXMid, slider.nYMid);
  Wheel(-1);
  EXPECT_EQ(slider.nPos, 51);
  Move(slider2.nXMid, slider2.nYMid);
  for (int i = 0; i < 12; ++i) Wheel(-1);
  EXPECT_EQ(slider2.nPos, 9);
  // The knobs: a press makes one live, Up and Right turn it; 33 wraps, 34 stops.
  Click(knob);
  EXPECT_EQ(app.PageActive[0], knob.nArrayPos);
  knob.nPos = 95;
  Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(knob.nPos, 5);
  app.PageActive[0] = bounded.nArrayPos;
  Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(bounded.nPos, 100);
  // Buttons.
  Move(momentary.nXMid, momentary.nYMid);
  Button(SDL_MOUSEBUTTONDOWN, momentary.nXMid, momentary.nYMid);
  EXPECT_EQ(momentary.bSelected, 1);
  Button(SDL_MOUSEBUTTONUP, momentary.nXMid, momentary.nYMid);
  EXPECT_EQ(momentary.bSelected, 0);
  Click(select);
  EXPECT_EQ(select.bSelected, 1);
  Click(toggle);
  EXPECT_EQ(toggle.bSelected, 1);
  Click(*radio[1]);
  Click(*radio[2]);
  EXPECT_EQ(radio[1]->bSelected, 0);
  EXPECT_EQ(radio[2]->bSelected, 1);
  Click(clear);
  EXPECT_EQ(radio[2]->bSelected, 0);
  Click(*radio[2]);
  Click(tab);  // a tab of a main page this page set does not have: nothing to switch to
  EXPECT_EQ(app.CurrentPage, 0);

  // The file list: a press selects, Down moves on, a spread opens the
  // folder, a pinch comes back up; the favourite buttons add and remove.
  Click(list, 10, 5);
  EXPECT_EQ(app.PageActive[0], list.nArrayPos);
  EXPECT_EQ(list.nPos, 0);
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(f.CurrFile, "Loops");
  Move(list.nX + 20, list.nY + 20);
  Magnify(0.05f);
  EXPECT_EQ(f.CurrDir, root + "Loops/");
  Magnify(0.0f);
  Magnify(-0.05f);
  EXPECT_EQ(f.CurrDir, root);
  Magnify(0.0f);
  app.RedrawUI();
  EXPECT_EQ(list.nPos, 1);  // the folder just left
  Click(addFav);
  EXPECT_EQ(app.Favorite->MaxUser, app.Favorite->StartUser + 1);
  Click(up);
  EXPECT_EQ(f.CurrDir, GetPreviousDir(root));
  Click(places, 10, (app.Favorite->StartUser + 1) * 22 + 5);  // the favourite's row
  EXPECT_EQ(f.CurrDir, root);
  app.RedrawUI();
  Click(delFav);
  EXPECT_EQ(app.Favorite->MaxUser, app.Favorite->StartUser);
  Click(addFav);
  // Double click on a folder entry opens it; the second click came 249 ms on.
  Move(list.nX + 10, list.nY + 5 + 22 * 2);
  Button(SDL_MOUSEBUTTONDOWN, list.nX + 10, list.nY + 5 + 44);
  Button(SDL_MOUSEBUTTONUP, list.nX + 10, list.nY + 5 + 44);
  app.RedrawUI();
  clock.Advance(249);
  Button(SDL_MOUSEBUTTONDOWN, list.nX + 10, list.nY + 5 + 44);
  Button(SDL_MOUSEBUTTONUP, list.nX + 10, list.nY + 5 + 44);
  EXPECT_EQ(f.CurrDir, root + "Vocals/");
  Key(SDL_SCANCODE_BACKSPACE);
  EXPECT_EQ(f.CurrDir, root);
  clock.Advance(1000);

  // Last, the text field: a click starts editing at the end, keys type.
  Click(text);
  EXPECT_EQ(app.EditControl, 1);
  EXPECT_EQ(app.EditPos, 3);
  Key(SDL_SCANCODE_D);
  Key(SDL_SCANCODE_E, KMOD_LSHIFT);
  Key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(text.strText, "abcdE");
  EXPECT_EQ(app.EditPos, 4);
  app.RedrawUI();

  const std::string out = std::string(OUTPUT_DIR) + "/";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(SaveFrames({app.frame}, 1280, 800, 1, out + "controls-input.png"));
  std::ofstream(out + "controls-input.txt")
      << "controls-input.png: a page of every control behaviour after keys, clicks, wheel steps and gestures "
         "sent through the event queue, 1280 x 800.\n"
         "Left: the text field being edited (\"abcdE\", cursor before the E), the wide slider set to 50 by a "
         "press, a slider stepped to 51 by the wheel, a slider of range 0..9 at its top.\n"
         "Right: the wrapping knob turned from 95 to 5, the bounded knob stopped at 100; Hold released, Select "
         "and Toggle on, Radio 3 selected after a clear, a page tab.\n"
         "Below: the places with the favourite added by Add, the file list of the fixture folder with the "
         "folder just left selected, and the Up, Add and Remove buttons.\n";
}
