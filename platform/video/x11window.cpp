// The X window as the window manager keeps it: its frame, its place, and
// its full-screen and maximised states (_NET_WM_STATE). Apart from
// video.cpp because Xlib's macros clash with the rest.
//
// With a manager, a place is asked of the manager and the full-screen state
// goes through it, which remembers where the window stood; on a bare server
// nobody frames, places or remembers, so the window is moved and sized by
// hand, and its state is written where a manager would write it.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/system/runtime.h"
#include "platform/video/video_internal.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

// A manager answers a request within a few of its turns; one that has not
// answered after this long will not.
constexpr int kManagerWaitMs = 1000;

struct TX11 {
  Display* display = nullptr;
  Window window = 0;
  explicit operator bool() const { return display != nullptr; }
  Atom Intern(const char* name) const { return XInternAtom(display, name, False); }
  Window Root() const { return DefaultRootWindow(display); }
};

TX11 X11Of(SDL_Window* sdl) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return TX11{info.info.x11.display, info.info.x11.window};
}

// Up to count 32-bit items of a property (Xlib hands them out as longs).
std::vector<long> Property(const TX11& x, Window window, const char* name, Atom type, long count) {
  Atom actual;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(x.display, window, x.Intern(name), 0, count, False, type, &actual, &format, &items, &after,
                         &data) == Success &&
      data && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + items);
  }
  if (data) XFree(data);
  return values;
}

bool g_xErrorSeen = false;

int NoteXError(Display*, XErrorEvent*) {
  g_xErrorSeen = true;
  return 0;
}

// A manager that runs names a window of its own on the root, which names
// itself the same way; a name left behind by a manager that has gone names
// a window that is gone too, and asking about that one brings an X error,
// which Xlib's own handler would answer by ending the program.
bool ManagerRuns(const TX11& x) {
  const std::vector<long> check = Property(x, x.Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
  if (check.size() != 1) return false;
  XSync(x.display, False);
  g_xErrorSeen = false;
  const auto previous = XSetErrorHandler(NoteXError);
  const std::vector<long> self = Property(x, Window(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
  XSync(x.display, False);
  XSetErrorHandler(previous);
  return !g_xErrorSeen && self.size() == 1 && self[0] == check[0];
}

// A message about the window to the manager, through the root window.
// Its data: up to five values, the rest 0.
void SendToManager(const TX11& x, Window window, const char* type, std::initializer_list<long> data) {
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = x.Intern(type);
  e.xclient.format = 32;
  std::copy_n(data.begin(), std::min<size_t>(data.size(), 5), e.xclient.data.l);
  XSendEvent(x.display, x.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(x.display);
}

// Polls until done() or the manager's time is up.
template <typename Done>
bool WaitFor(Done done) {
  const int end = MilliSecs() + kManagerWaitMs;
  for (;;) {
    if (done()) return true;
    if (MilliSecs() >= end) return false;
    SDL_Delay(5);
  }
}

TFrame FrameProperty(const TX11& x, Window window, bool& said) {
  const std::vector<long> v = Property(x, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
  said = v.size() == 4;
  if (!said) return {};
  return TFrame{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

// The frame the manager gives the window, asked of it when it has not said.
TFrame AskFrame(const TX11& x, Window window) {
  bool said = false;
  TFrame frame = FrameProperty(x, window, said);
  if (said || !ManagerRuns(x)) return frame;
  SendToManager(x, window, "_NET_REQUEST_FRAME_EXTENTS", {});
  WaitFor([&] { return frame = FrameProperty(x, window, said), said; });
  return frame;
}

bool StateHas(const TX11& x, Atom state) {
  for (long s : Property(x, x.window, "_NET_WM_STATE", XA_ATOM, 32))
    if (Atom(s) == state) return true;
  return false;
}

// Where the window's client area lies on the root window.
bool ClientPlace(const TX11& x, int& rootX, int& rootY) {
  Window child;
  return XTranslateCoordinates(x.display, x.window, x.Root(), 0, 0, &rootX, &rootY, &child);
}

// The client area lies at place's root position with its size.
bool HasGeometry(const TX11& x, const SDL_Rect& place) {
  int rootX = 0, rootY = 0;
  XWindowAttributes now;
  return ClientPlace(x, rootX, rootY) && XGetWindowAttributes(x.display, x.window, &now) && rootX == place.x &&
         rootY == place.y && now.width == place.w && now.height == place.h;
}

}  // namespace

bool WindowManaged(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  return x && ManagerRuns(x);
}

TFrame WindowFrame(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  return x ? AskFrame(x, x.window) : TFrame{};
}

TFrame ExpectedFrame() {
  // The manager's guess for a window not yet shown, asked for one made for
  // the purpose on a connection of its own.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  TX11 x{display, 0};
  TFrame frame;
  if (ManagerRuns(x)) {
    XSetWindowAttributes attributes = {};
    x.window = XCreateWindow(display, x.Root(), 0, 0, 100, 100, 0, CopyFromParent, InputOutput, CopyFromParent, 0,
                             &attributes);
    const Atom normal = x.Intern("_NET_WM_WINDOW_TYPE_NORMAL");
    XChangeProperty(display, x.window, x.Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&normal), 1);
    frame = AskFrame(x, x.window);
    XDestroyWindow(display, x.window);
  }
  XCloseDisplay(display);
  return frame;
}

void PlaceUnshownWindow(SDL_Window* sdl, int clientX, int clientY) {
  // SDL moves the window where it thinks it is as it shows it.
  SDL_SetWindowPosition(sdl, clientX, clientY);
  const TX11 x = X11Of(sdl);
  if (!x) return;
  // Static gravity: the place asked for is the client area's, whatever the
  // manager's frame; managers differ in how they read a place otherwise.
  XSizeHints* hints = XAllocSizeHints();
  long supplied = 0;
  XGetWMNormalHints(x.display, x.window, hints, &supplied);
  hints->flags |= USPosition | PWinGravity;
  hints->x = clientX;
  hints->y = clientY;
  hints->win_gravity = StaticGravity;
  XSetWMNormalHints(x.display, x.window, hints);
  XFree(hints);
  XMoveWindow(x.display, x.window, clientX, clientY);
  XFlush(x.display);
}

void MoveManagedWindow(SDL_Window* sdl, int clientX, int clientY, int width, int height) {
  const TX11 x = X11Of(sdl);
  if (!x) return;
  // Gravity, the four values given, and the application as the source.
  constexpr long kFlags = StaticGravity | 0xF00 | 1L << 12;
  SendToManager(x, x.window, "_NET_MOVERESIZE_WINDOW", {kFlags, clientX, clientY, width, height});
  WaitFor([&] { return HasGeometry(x, SDL_Rect{clientX, clientY, width, height}); });
}

void SettleShownWindow(SDL_Window* sdl, int clientX, int clientY) {
  const TX11 x = X11Of(sdl);
  if (!x || !ManagerRuns(x)) return;
  // The manager frames the window in its own time; until then it stands
  // where it was made.
  WaitFor([&] {
    bool said = false;
    FrameProperty(x, x.window, said);
    return said;
  });
  int rootX = 0, rootY = 0;
  if (ClientPlace(x, rootX, rootY) && (rootX != clientX || rootY != clientY)) {
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    MoveManagedWindow(sdl, clientX, clientY, width, height);
  }
}

TWindowState ManagedState(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  if (!x) return {};
  return TWindowState{StateHas(x, x.Intern("_NET_WM_STATE_FULLSCREEN")),
                      StateHas(x, x.Intern("_NET_WM_STATE_MAXIMIZED_HORZ")) &&
                          StateHas(x, x.Intern("_NET_WM_STATE_MAXIMIZED_VERT"))};
}

void AskFullScreen(SDL_Window* sdl, bool on) {
  const TX11 x = X11Of(sdl);
  if (!x) return;
  const Atom full = x.Intern("_NET_WM_STATE_FULLSCREEN");
  SendToManager(x, x.window, "_NET_WM_STATE", {on ? 1 : 0, long(full), 0, 1});
  // The next toggle reads the state: it must see this one done.
  WaitFor([&] { return StateHas(x, full) == on; });
}

void SetBareFullScreen(SDL_Window* sdl, bool on, const SDL_Rect& place) {
  const TX11 x = X11Of(sdl);
  if (!x) return;
  const Atom state = x.Intern("_NET_WM_STATE");
  if (on) {
    const Atom full = x.Intern("_NET_WM_STATE_FULLSCREEN");
    XChangeProperty(x.display, x.window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&full), 1);
  } else {
    XDeleteProperty(x.display, x.window, state);
  }
  XMoveResizeWindow(x.display, x.window, place.x, place.y, unsigned(std::max(place.w, 1)),
                    unsigned(std::max(place.h, 1)));
  XFlush(x.display);
  // SDL learns of the new geometry from the server's answer.
  WaitFor([&] { return HasGeometry(x, place); });
}

#else

bool WindowManaged(SDL_Window*) { return false; }
TFrame WindowFrame(SDL_Window*) { return {}; }
TFrame ExpectedFrame() { return {}; }
void PlaceUnshownWindow(SDL_Window* sdl, int clientX, int clientY) { SDL_SetWindowPosition(sdl, clientX, clientY); }
void MoveManagedWindow(SDL_Window*, int, int, int, int) {}
void SettleShownWindow(SDL_Window*, int, int) {}
TWindowState ManagedState(SDL_Window*) { return {}; }
void AskFullScreen(SDL_Window*, bool) {}
void SetBareFullScreen(SDL_Window*, bool, const SDL_Rect&) {}

#endif
