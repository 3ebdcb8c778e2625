// SDL events into the queue.
#include <SDL.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/input/keycodes.h"
#include "platform/video/video_internal.h"

namespace {

std::atomic<bool> g_eventsOn{false};
// What wakes the main thread's wait: an eventfd rather than an SDL event,
// whose wake-up SDL sends through the X server from the posting thread.
// Made once and kept for the program's life, so that a thread may write it
// at any moment.
std::atomic<int> g_wake{-1};

TWindow* g_pointerWindow = nullptr;
int g_pointerX = 0, g_pointerY = 0;
bool g_gestureOn = false;

int ModsFromSDL(unsigned m) {
  int mods = 0;
  if (m & KMOD_SHIFT) mods |= MODIFIER_SHIFT;
  if (m & KMOD_CTRL) mods |= MODIFIER_CONTROL;
  if (m & KMOD_ALT) mods |= MODIFIER_OPTION;
  if (m & KMOD_GUI) mods |= MODIFIER_COMMAND;
  return mods;
}

void Post(int id, void* source, int data = 0, int mods = 0, int x = 0, int y = 0) {
  TEvent e;
  e.id = id;
  e.source = source;
  e.data = data;
  e.mods = mods;
  e.x = x;
  e.y = y;
  PostEvent(e);
}

TCanvas* PageCanvas(TWindow* w) {
  TCanvas* c = CanvasAt(w, 0, 0);
  return c && c->kind == CANVAS_PAGE ? c : nullptr;
}

// Posts a pointer event from the canvas under (x, y), in its coordinates.
void PostPointer(int id, TWindow* w, int x, int y, int data) {
  g_pointerWindow = w;
  g_pointerX = x;
  g_pointerY = y;
  TCanvas* c = CanvasAt(w, x, y);
  const int cx = c ? c->x : 0, cy = c ? c->y : 0;
  Post(id, c, data, CurrentModifiers(), x - cx, y - cy);
}

TCanvas* CanvasUnderPointer() {
  TWindow* w = g_pointerWindow ? g_pointerWindow : LastWindow();
  return CanvasAt(w, g_pointerX, g_pointerY);
}

int ButtonFromSDL(int b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
    default: return 0;
  }
}

void TranslateWindowEvent(const SDL_WindowEvent& we) {
  TWindow* w = WindowFromSDL(we.windowID);
  if (!w) return;
  switch (we.event) {
    case SDL_WINDOWEVENT_CLOSE: Post(EVENT_WINDOWCLOSE, w); break;
    // A manager's full screen, begun or ended by whoever asked, moves or
    // sizes the window.
    case SDL_WINDOWEVENT_MOVED:
      FollowFullScreen(w);
      ReportWindowMove(w);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      FollowFullScreen(w);
      ReportWindowSize(w);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED: {
      // One request waiting is enough: a window shown again brings several.
      TEvent expose;
      expose.id = EVENT_WINDOWEXPOSE;
      expose.source = w;
      PostEventOnce(expose);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: Post(EVENT_APPRESUME, nullptr); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Post(EVENT_APPSUSPEND, nullptr); break;
    case SDL_WINDOWEVENT_ENTER: Post(EVENT_MOUSEENTER, PageCanvas(w)); break;
    case SDL_WINDOWEVENT_LEAVE: Post(EVENT_MOUSELEAVE, PageCanvas(w)); break;
    default: break;
  }
}

void TranslateKey(const SDL_KeyboardEvent& ke) {
  const int key = KeyCodeFromScancode(ke.keysym.scancode);
  if (key < 0) return;
  const int mods = ModsFromSDL(ke.keysym.mod);
  if (ke.type == SDL_KEYUP) {
    Post(EVENT_KEYUP, FocusedCanvas(), key, mods);
    return;
  }
  TWindow* w = WindowFromSDL(ke.windowID);
  if (!w) w = LastWindow();
  // A menu hotkey is the menu's: its key events never reach the program.
  for (const TMenu& menu : WindowMenus(w))
    for (const auto& item : menu.items)
      if (item->key == key && item->mods == mods) {
        if (!ke.repeat) ActivateMenuHotkey(w, key, mods);
        return;
      }
  Post(ke.repeat ? EVENT_KEYREPEAT : EVENT_KEYDOWN, FocusedCanvas(), key, mods);
}

void TranslateText(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    int c = *s++, extra = 0;
    if (c >= 0xF0) c &= 0x07, extra = 3;
    else if (c >= 0xE0) c &= 0x0F, extra = 2;
    else if (c >= 0xC0) c &= 0x1F, extra = 1;
    for (; extra > 0 && (*s & 0xC0) == 0x80; --extra) c = c << 6 | (*s++ & 0x3F);
    Post(EVENT_KEYCHAR, FocusedCanvas(), c, CurrentModifiers());
  }
}

void TranslateWheel(const SDL_MouseWheelEvent& me) {
  TCanvas* c = CanvasUnderPointer();
  if (!c) return;
  const float flip = me.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  c->ScrollWheel(int(me.y * flip), me.preciseX * flip, me.preciseY * flip);
}

void TranslateGesture(const SDL_MultiGestureEvent& ge) {
  TCanvas* c = CanvasUnderPointer();
  if (!c) return;
  if (!g_gestureOn) {
    g_gestureOn = true;
    c->BeginGesture(0, 0);
  }
  if (ge.dDist != 0) c->Magnify(ge.dDist);
  // SDL measures the angle with y downward; the gesture events count
  // counter-clockwise on the screen as positive.
  if (ge.dTheta != 0) c->Rotate(float(-ge.dTheta * 180.0 / M_PI));
}

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: Post(EVENT_APPTERMINATE, nullptr); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
    case SDL_MOUSEMOTION:
      PostPointer(EVENT_MOUSEMOVE, WindowFromSDL(e.motion.windowID), e.motion.x, e.motion.y, 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (int button = ButtonFromSDL(e.button.button))
        PostPointer(e.type == SDL_MOUSEBUTTONDOWN ? EVENT_MOUSEDOWN : EVENT_MOUSEUP,
                    WindowFromSDL(e.button.windowID), e.button.x, e.button.y, button);
      break;
    case SDL_MOUSEWHEEL: TranslateWheel(e.wheel); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key); break;
    case SDL_TEXTINPUT: TranslateText(e.text.text); break;
    case SDL_MULTIGESTURE: TranslateGesture(e.mgesture); break;
    case SDL_FINGERUP: g_gestureOn = false; break;
    case SDL_SYSWMEVENT: FollowWindowSystem(e.syswm.msg); break;
    default: break;
  }
}

}  // namespace

bool WindowEventsActive() { return g_eventsOn; }

bool StartWindowEvents() {
  if (g_wake < 0) g_wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (g_wake < 0) return false;
  g_eventsOn = true;
  return true;
}

void StopWindowEvents() {
  g_eventsOn = false;
  g_pointerWindow = nullptr;
}

void TranslatePendingEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
  LookAfterPlacings(false);
}

void WaitWindowEvent(int ms) {
  // A placing ends on time, whether or not the window system has more to say.
  TWindow* w = LastWindow();
  AwaitWindowSystem(w ? SDLWindowOf(w) : nullptr, g_wake, PlacingWait(ms));
}

void WakeWindowEvents() {
  const uint64_t one = 1;
  if (const int wake = g_wake; wake >= 0) {
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
  }
}

int CurrentModifiers() { return g_eventsOn ? ModsFromSDL(SDL_GetModState()) : 0; }

void ForgetPointerWindow(const TWindow* window) {
  if (g_pointerWindow == window) g_pointerWindow = nullptr;
}

void PointerIn(const TCanvas* canvas, int& x, int& y) {
  x = y = 0;
  if (canvas && canvas->window && canvas->window == g_pointerWindow) {
    x = g_pointerX - canvas->x;
    y = g_pointerY - canvas->y;
  }
}
