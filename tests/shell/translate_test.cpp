// SDL events into the queue: ids, fields, canvases and menu hotkeys; and
// the loop's wait on the window system.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstring>

#include "platform/video/events.h"
#include "platform/video/video.h"
#include "platform/video/video_internal.h"
#include "source/shell/tracktouch.h"
#include "tests/support/watchdog.h"
#include "tests/support/x_window.h"

namespace {

class Translate : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VideoInit()) GTEST_SKIP() << "no display";
    window = CreateAppWindow("translate", 100, 100, 1024, 640);
    ASSERT_NE(window, nullptr);
    page = CreateCanvas(window, 0, 0, 1024, 640, CANVAS_PAGE);
    gl = CreateCanvas(window, 256, 160, 512, 320, CANVAS_GL);
    FocusCanvas(page);
    const int menu = AddWindowMenu(window, "Window");
    AddMenuItem(window, menu, "Minimize", 1000, 77, MODIFIER_COMMAND);
    id = SDL_GetWindowID(SDLWindowOf(window));
    Settle();
  }
  void TearDown() override {
    if (window) FreeAppWindow(window);
    FlushEvents();
  }
  // Drops what the window system reports about the new window.
  void Settle() {
    SDL_Delay(50);
    TEvent e;
    while (PollEvent(e)) {
    }
  }
  // The queued events with the ids of interest.
  std::vector<TEvent> Take(std::initializer_list<int> ids) {
    std::vector<TEvent> out;
    TEvent e;
    while (PollEvent(e))
      for (int i : ids)
        if (e.id == i) out.push_back(e);
    return out;
  }
  void Key(Uint32 type, SDL_Scancode code, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = id;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }

  TWindow* window = nullptr;
  TCanvas* page = nullptr;
  TCanvas* gl = nullptr;
  Uint32 id = 0;
};

TEST_F(Translate, KeysBecomeKeyCodesWithModifierBits) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LSHIFT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LCTRL, 1);
  Key(SDL_KEYUP, SDL_SCANCODE_A, KMOD_RGUI);
  Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  const auto events = Take({EVENT_KEYDOWN, EVENT_KEYREPEAT, EVENT_KEYUP});
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].id, EVENT_KEYDOWN);
  EXPECT_EQ(events[0].data, 65);
  EXPECT_EQ(events[0].mods, MODIFIER_CONTROL | MODIFIER_SHIFT);
  EXPECT_EQ(events[0].source, page);
  EXPECT_EQ(events[1].id, EVENT_KEYREPEAT);
  EXPECT_EQ(events[2].id, EVENT_KEYUP);
  EXPECT_EQ(events[2].mods, MODIFIER_COMMAND);
  EXPECT_EQ(events[3].data, 160);
}

TEST_F(Translate, TextArrivesOneCharacterAtATime) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = id;
  std::strcpy(e.text.text, "a\xC2\xA7\xE2\x82\xAC");  // a, section sign, euro sign
  SDL_PushEvent(&e);
  const auto events = Take({EVENT_KEYCHAR});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].data, 'a');
  EXPECT_EQ(events[1].data, 167);
  EXPECT_EQ(events[2].data, 0x20AC);
}

TEST_F(Translate, PointerEventsComeFromTheCanvasUnderThePointer) {
  Motion(300, 200);  // over the GL canvas
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.windowID = id;
  b.button.button = SDL_BUTTON_RIGHT;
  b.button.x = 300;
  b.button.y = 200;
  SDL_PushEvent(&b);
  Motion(10, 20);  // over the page only
  const auto events = Take({EVENT_MOUSEMOVE, EVENT_MOUSEDOWN});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].source, gl);
  EXPECT_EQ(events[0].x, 44);
  EXPECT_EQ(events[0].y, 40);
  EXPECT_EQ(events[1].id, EVENT_MOUSEDOWN);
  EXPECT_EQ(events[1].data, MOUSE_RIGHT);
  EXPECT_EQ(events[2].source, page);
  EXPECT_EQ(events[2].x, 10);
  EXPECT_TRUE(MouseButtonHeld(MOUSE_RIGHT));
  FlushInputState();
}

TEST_F(Translate, WheelAndGesturesRunDownTheCanvasChain) {
  CTrackpadHandler* handler = CreateTrackpadHandler(gl);
  Motion(300, 200);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.windowID = id;
  w.wheel.y = -3;
  w.wheel.preciseY = -3.0f;
  SDL_PushEvent(&w);
  SDL_Event g{};
  g.type = SDL_MULTIGESTURE;
  g.mgesture.dDist = 0.05f;
  g.mgesture.dTheta = 0.0f;
  SDL_PushEvent(&g);
  g.mgesture.dDist = 0.0f;
  g.mgesture.dTheta = float(M_PI / 18);
  SDL_PushEvent(&g);
  const auto events = Take({EVENT_MOUSEWHEEL, EVENT_GESTURESWIPE, EVENT_GESTURESTART, EVENT_GESTUREMAGNIFY,
                            EVENT_GESTUREROTATE});
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].id, EVENT_MOUSEWHEEL);
  EXPECT_EQ(events[0].data, -3);
  EXPECT_EQ(events[0].source, gl);
  EXPECT_EQ(events[0].x, 44);
  EXPECT_EQ(events[1].id, EVENT_GESTURESWIPE);
  EXPECT_EQ(events[1].y, -3);
  EXPECT_EQ(events[2].id, EVENT_GESTURESTART);
  EXPECT_EQ(events[3].id, EVENT_GESTUREMAGNIFY);
  EXPECT_EQ(std::bit_cast<float>(events[3].data), 0.05f);
  EXPECT_EQ(events[4].id, EVENT_GESTUREROTATE);
  EXPECT_NEAR(std::bit_cast<float>(events[4].data), -10.0f, 1e-4);
  DestroyTrackpadHandler(handler);
}

TEST_F(Translate, MenuHotkeysPostTheMenuEventInsteadOfTheKey) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_M, KMOD_LGUI);
  Key(SDL_KEYDOWN, SDL_SCANCODE_M, KMOD_LGUI, 1);
  Key(SDL_KEYDOWN, SDL_SCANCODE_M, KMOD_LGUI | KMOD_LSHIFT);  // other modifiers: an ordinary key
  const auto events = Take({EVENT_MENUACTION, EVENT_KEYDOWN, EVENT_KEYREPEAT});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].id, EVENT_MENUACTION);
  EXPECT_EQ(events[0].data, 1000);
  EXPECT_EQ(static_cast<TMenuItem*>(events[0].source)->text, "Minimize");
  EXPECT_EQ(events[1].id, EVENT_KEYDOWN);
  EXPECT_TRUE(ActivateMenuItem(window, 1000));
  EXPECT_FALSE(ActivateMenuItem(window, 1234));
  EXPECT_EQ(Take({EVENT_MENUACTION}).size(), 1u);
}

TEST_F(Translate, WindowAndApplicationEvents) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  e.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&e);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  const auto events = Take({EVENT_WINDOWCLOSE, EVENT_APPSUSPEND, EVENT_APPRESUME, EVENT_MOUSELEAVE,
                            EVENT_APPTERMINATE});
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].id, EVENT_WINDOWCLOSE);
  EXPECT_EQ(events[1].id, EVENT_APPSUSPEND);
  EXPECT_EQ(events[2].id, EVENT_APPRESUME);
  EXPECT_EQ(events[3].source, page);
  EXPECT_EQ(events[4].id, EVENT_APPTERMINATE);
}

// A window shown, restored or uncovered asks for its picture again; the
// several a restore brings wait in the queue as one.
TEST_F(Translate, ShownRestoredAndExposedAskForThePictureOnce) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  for (const Uint8 what : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED}) {
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  const auto events = Take({EVENT_WINDOWEXPOSE});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].source, window);
  SDL_PushEvent(&e);
  EXPECT_EQ(Take({EVENT_WINDOWEXPOSE}).size(), 1u) << "the next, once the first was taken";
}

TEST_F(Translate, ResizedWindowCarriesItsLockedCanvases) {
  LockCanvasLayout(page);
  LockCanvasLayout(gl);
  SetWindowShape(window, 100, 100, 800, 500);
  EXPECT_EQ(CanvasWidth(page), 800);
  EXPECT_EQ(CanvasHeight(page), 500);
  EXPECT_EQ(CanvasWidth(gl), 512 - 224);
  EXPECT_EQ(CanvasX(gl), 256);
}

// Within this a wait of a fraction of a second must have ended, on a loaded
// machine too; a wait that ignores its limit never does.
constexpr std::chrono::seconds kWaitBound{30};

// Takes what the window system still says of the new window, until a wait
// of ms passes with nothing coming.
void WaitForQuiet(int ms) {
  const Watchdog watchdog(kWaitBound, "the end of a " + std::to_string(ms) + " ms wait with nothing coming");
  TEvent e;
  while (WaitEventTimeout(e, ms)) {
  }
}

// With nothing coming, a wait on the window system ends at its limit.
TEST_F(Translate, AWaitWithNothingComingEndsAtItsLimit) {
  WaitForQuiet(200);
  TEvent e;
  EXPECT_FALSE(WaitEventTimeout(e, 0));
}

// An event Xlib read in while the program awaited an answer on the
// window's connection (the loop asks the server of a new window's place
// between SDL's reading and its wait) is no longer on the connection: the
// wait must end for it at once rather than sleep to its limit. Waited on
// directly: a queue's wait begins with SDL's reading, which would take it.
TEST_F(Translate, AnEventReadInWhileAnAnswerWasAwaitedEndsTheWaitAtOnce) {
  WaitForQuiet(200);
  // Another client's close, taken by the server before this returns.
  ASSERT_TRUE(CloseXWindow("translate", getpid()));
  SDL_Rect place;
  ASSERT_TRUE(ClientGeometry(SDLWindowOf(window), place));
  constexpr int kLimitMs = 10000;
  const auto start = std::chrono::steady_clock::now();
  WaitWindowEvent(kLimitMs);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kLimitMs))
      << "the wait slept to its limit over the close Xlib held";
  EXPECT_EQ(Take({EVENT_WINDOWCLOSE}).size(), 1u);
}

}  // namespace
