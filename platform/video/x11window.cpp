// The X window as the window manager keeps it: its frame, its place, and
// its full-screen and maximised states (_NET_WM_STATE). Apart from
// video.cpp because Xlib's macros clash with the rest.
//
// With a manager, a place is asked of the manager and the full-screen state
// goes through it, which remembers where the window stood; on a bare server
// nobody frames, places or remembers, so the window is moved and sized by
// hand, and its state is written where a manager would write it.
//
// Managers differ in what they answer and when (one says a new window's
// frame before it shows, another only after, a tiling one never, and many
// say none and show it only as the window they put the client in), so the
// program asks only for what the manager lists in _NET_SUPPORTED (learnt
// again whenever a manager comes, goes or is replaced) and never waits for
// an answer longer than a frame: what comes later is learnt from the window
// system's events (placement.cpp).
#include <SDL.h>
#include <SDL_syswm.h>

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/video/video_internal.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

using std::chrono::milliseconds;

// A manager that carries out a request at all does so within a few of its
// turns; one that has not after this long will not.
constexpr milliseconds kManagerWait{1000};
// The longest the drawing thread waits for an answer that may never come:
// one frame at 30 a second.
constexpr milliseconds kFrameWait{33};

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

std::string LostServerLine(const char* display) {
  return std::string("Lost the display \"") + display + "\": the connection to its X server is broken\n";
}

// Said once, whichever way the loss is met.
std::atomic<bool> g_lossSaid{false};

// Xlib's own words for a lost server take two lines where the system gives
// a reason (a connection reset): one line, naming the display, says it.
// Xlib then ends the program with status 1, on the thread that met the
// loss, which is always the main one.
int SayLostServer(Display* display) {
  EndingWithStatus(1);
  if (!g_lossSaid.exchange(true)) std::fputs(LostServerLine(DisplayString(display)).c_str(), stderr);
  return 0;
}

// What the crash handler of the GL library's set-up (TSettingUpGL) reads,
// all made before it is installed.
constexpr int kMostConnections = 16;
struct TSetUpWatch {
  pid_t mainThread = 0;
  // The program's connections to the server (SDL's, the watch's).
  int connections[kMostConnections] = {};
  int count = 0;
  std::string line;
  struct sigaction previous {};
} g_setUp;

// Whether the two sockets are connected to one address.
bool SamePeer(int a, int b) {
  sockaddr_storage first{}, second{};
  socklen_t firstSize = sizeof first, secondSize = sizeof second;
  return getpeername(a, reinterpret_cast<sockaddr*>(&first), &firstSize) == 0 &&
         getpeername(b, reinterpret_cast<sockaddr*>(&second), &secondSize) == 0 && firstSize == secondSize &&
         std::memcmp(&first, &second, firstSize) == 0;
}

// The descriptors of every connection the program holds to the server that
// probe is connected to.
int ConnectionsLike(int probe, int* connections, int most) {
  int count = 0;
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) {
    connections[count++] = probe;
    return count;
  }
  while (const dirent* entry = readdir(fds)) {
    const int fd = std::atoi(entry->d_name);
    struct stat about {};
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || fd == dirfd(fds) || fstat(fd, &about) != 0 ||
        !S_ISSOCK(about.st_mode) || count == most)
      continue;
    if (fd == probe || SamePeer(fd, probe)) connections[count++] = fd;
  }
  closedir(fds);
  return count;
}

// Whether the server has closed one of the program's connections, which it
// does only as it goes: the one the GL library crashed on is closed by
// then. Async-signal-safe.
bool ServerGone() {
  for (int k = 0; k < g_setUp.count; ++k) {
    pollfd ready{g_setUp.connections[k], POLLIN | POLLRDHUP, 0};
    if (poll(&ready, 1, 0) > 0 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR))) return true;
  }
  return false;
}

void OnCrashSettingUp(int signal, siginfo_t* info, void*) {
  // A fault of the main thread's own (si_code above 0; a signal sent with
  // kill or raise has none) with the server gone: an answer never came.
  if (info->si_code > 0 && gettid() == g_setUp.mainThread && ServerGone()) {
    if (!g_lossSaid.exchange(true)) {
      [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, g_setUp.line.data(), g_setUp.line.size());
    }
    _exit(1);
  }
  // Anything else is whoever's came before (the sanitizer's report, or
  // the default action): a fault meets it as the instruction runs again; a
  // signal sent, which would not come again, is sent once more to this
  // thread, as it came, and taken as the handler returns.
  sigaction(signal, &g_setUp.previous, nullptr);
  if (info->si_code <= 0) syscall(SYS_rt_tgsigqueueinfo, getpid(), gettid(), signal, info);
}

bool g_xErrorSeen = false;

int NoteXError(Display*, XErrorEvent*) {
  g_xErrorSeen = true;
  return 0;
}

// A connection of its own on which the server tells of any change to the
// display's manager: a manager started after the program, or one that
// replaces another, names itself anew on the root window
// (_NET_SUPPORTING_WM_CHECK, _NET_SUPPORTED), one that goes takes its named
// window with it, and one that frames windows puts the program's in a
// window of its own as it comes and leaves them on the root as it goes,
// whether it names itself or not (twm). Every other change to the root's
// properties comes too (a status bar's name each second, the focus the
// manager notes): the server keeps what its client has not read for as long
// as the program runs, so the event loop's wait reads them as they come
// (AwaitWindowSystem). Like every connection of the program's, it is used
// on the main thread alone: Xlib ends the program on whichever thread meets
// a lost server.
class TManagerWatch {
 public:
  // Opens the connection to the display DISPLAY names (SDL's), unless
  // already open.
  void Open() {
    if (display_ || !(display_ = XOpenDisplay(nullptr))) return;
    checkAtom_ = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    supportedAtom_ = XInternAtom(display_, "_NET_SUPPORTED", False);
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
    XSync(display_, False);
  }

  // At the video's end. Not at the program's: a server lost on the way out
  // would have Xlib end the program again within its end.
  void Close() {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
    news_ = false;
    check_ = 0;
  }

  // Runs f on the connection, if open, and reads what its requests brought.
  template <typename F>
  void With(F f) {
    if (!display_) return;
    f(display_);
    ReadQueued();
  }

  // The manager's window, whose end is news.
  void Follow(Window check) { check_ = check; }

  // Whether news came since the last look.
  bool TakeNews() {
    ReadQueued();
    return std::exchange(news_, false);
  }

  // The connection's descriptor, for the loop to wait on; -1 when closed.
  int Descriptor() const { return display_ ? ConnectionNumber(display_) : -1; }
  const char* Name() const { return display_ ? DisplayString(display_) : ""; }

  // Reads every event that has come, without waiting for more.
  void ReadQueued() {
    while (display_ && XEventsQueued(display_, QueuedAfterReading) > 0) {
      XEvent e;
      XNextEvent(display_, &e);
      news_ |= e.type == ReparentNotify || (e.type == DestroyNotify && e.xdestroywindow.window == check_) ||
               (e.type == PropertyNotify && (e.xproperty.atom == checkAtom_ || e.xproperty.atom == supportedAtom_));
    }
  }

 private:
  Display* display_ = nullptr;
  Atom checkAtom_ = 0, supportedAtom_ = 0;
  Window check_ = 0;
  bool news_ = false;
};
TManagerWatch g_watch;

// What the display's manager is: learnt again at the next question after
// news of a change, which costs no round trip to the server until some
// comes.
struct TManager {
  bool known = false;
  bool runs = false;
  // The window it names as its own, where it names itself (and lists
  // what it keeps).
  Window check = 0;
  std::vector<long> supported;  // _NET_SUPPORTED
  // It lists _NET_MOVERESIZE_WINDOW but did nothing with the program's own
  // (evilwm takes it from pagers only).
  bool movesIgnored = false;
};
TManager g_manager;

// The window a manager that runs names on the root as its own, which names
// itself the same way, or 0; a name left behind by a manager that has gone
// names a window that is gone too, and asking about that one brings an X
// error, which Xlib's own handler would answer by ending the program. The
// window named is watched for its end.
Window ManagerWindow(const TX11& x) {
  const std::vector<long> check = Property(x, x.Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
  if (check.size() != 1) return 0;
  XSync(x.display, False);
  g_xErrorSeen = false;
  const auto previous = XSetErrorHandler(NoteXError);
  const std::vector<long> self = Property(x, Window(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
  XSync(x.display, False);
  g_watch.With([&](Display* watch) {
    XSelectInput(watch, Window(check[0]), StructureNotifyMask);
    XSync(watch, False);
  });
  XSetErrorHandler(previous);
  const Window named = !g_xErrorSeen && self.size() == 1 && self[0] == check[0] ? Window(check[0]) : 0;
  g_watch.Follow(named);
  return named;
}

const TManager& Manager(const TX11& x) {
  // The watch, open since the video started, hears of a manager that comes
  // while this one is asked about.
  if (g_manager.known && !g_watch.TakeNews()) return g_manager;
  TManager& m = g_manager;
  m = TManager{};
  m.known = true;
  m.check = ManagerWindow(x);
  if (m.check) {
    m.runs = true;
    m.supported = Property(x, x.Root(), "_NET_SUPPORTED", XA_ATOM, 4096);
  } else {
    // One that names nothing (twm) still holds the root's redirection,
    // which only a manager holds.
    XWindowAttributes root;
    m.runs = XGetWindowAttributes(x.display, x.Root(), &root) &&
             (root.all_event_masks & SubstructureRedirectMask) != 0;
  }
  return m;
}

bool ManagerRuns(const TX11& x) { return Manager(x).runs; }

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

// Polls until done() or the time is up, on the steady clock: the program's
// own clock may stand still (a test's).
template <typename Done>
bool WaitFor(milliseconds limit, Done done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    SDL_Delay(2);
  }
}

// The manager lists the hint among those it keeps (_NET_SUPPORTED).
bool ManagerOffers(const TX11& x, const char* hint) {
  const std::vector<long>& supported = Manager(x).supported;
  return std::find(supported.begin(), supported.end(), long(x.Intern(hint))) != supported.end();
}

TFrame FrameProperty(const TX11& x, Window window, bool& said) {
  const std::vector<long> v = Property(x, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
  said = v.size() == 4 && std::all_of(v.begin(), v.end(), [](long e) { return e >= 0 && e < 10000; });
  if (!said) return {};
  return TFrame{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

// The frame of a window put into one of the manager's own that says no
// frame: the top window it lies in, borders included, around the client
// area. Not said while the window lies on the root.
TFrame ParentFrame(const TX11& x, bool& said) {
  said = false;
  Window top = x.window, root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  for (;;) {
    if (!XQueryTree(x.display, top, &root, &parent, &children, &count)) return {};
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    top = parent;
  }
  XWindowAttributes outer, client;
  int clientX = 0, clientY = 0;
  Window child;
  if (top == x.window || !XGetWindowAttributes(x.display, top, &outer) ||
      !XGetWindowAttributes(x.display, x.window, &client) ||
      !XTranslateCoordinates(x.display, x.window, root, 0, 0, &clientX, &clientY, &child))
    return {};
  const int outerWidth = outer.width + 2 * outer.border_width, outerHeight = outer.height + 2 * outer.border_width;
  const TFrame frame{clientX - outer.x, outer.x + outerWidth - clientX - client.width, clientY - outer.y,
                     outer.y + outerHeight - clientY - client.height};
  said = frame.left >= 0 && frame.right >= 0 && frame.top >= 0 && frame.bottom >= 0;
  return said ? frame : TFrame{};
}

// A manager that frames windows where they are put, and says no frame
// (lists no _NET_FRAME_EXTENTS): whether it names itself (ctwm, blackbox,
// sawfish, which keep a maximised state as such a manager does) or not
// (twm). A tiling one (dwm, i3) keeps neither.
bool FramesUnsaid(const TX11& x) {
  const TManager& m = Manager(x);
  return m.runs && !ManagerOffers(x, "_NET_FRAME_EXTENTS") &&
         (!m.check || ManagerOffers(x, "_NET_WM_STATE_MAXIMIZED_VERT"));
}

// The border the manager has given the window itself (cwm, dwm), around
// its client area.
int ClientBorder(const TX11& x) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(x.display, x.window, &attributes) ? attributes.border_width : 0;
}

TFrame Around(const TFrame& frame, int border) {
  return TFrame{frame.left + border, frame.right + border, frame.top + border, frame.bottom + border};
}

// The frame the manager has said, or, from one that frames windows and
// says no frame, the one it shows. A border on the window itself lies
// outside its client area whatever else the manager says of its frame.
TFrame KnownFrame(const TX11& x, bool& said) {
  const int border = ClientBorder(x);
  const TFrame frame = FrameProperty(x, x.window, said);
  if (said || !FramesUnsaid(x)) return Around(frame, border);
  // Measured around the client, its border included.
  const TFrame parent = ParentFrame(x, said);
  if (said) return parent;
  // One that puts the client in no window of its own (cwm) has framed it
  // once it has given it a border.
  said = border > 0;
  return Around({}, border);
}

// Asks the manager for the frame it will give the window, where it offers
// that; the answer comes as the window's _NET_FRAME_EXTENTS.
bool RequestFrame(const TX11& x, Window window) {
  if (!ManagerRuns(x) || !ManagerOffers(x, "_NET_REQUEST_FRAME_EXTENTS")) return false;
  SendToManager(x, window, "_NET_REQUEST_FRAME_EXTENTS", {});
  return true;
}

// The frame the manager has said, waiting a frame's time at most when asked.
TFrame SaidFrame(const TX11& x, Window window, bool asked, bool& said) {
  TFrame frame = FrameProperty(x, window, said);
  if (!said && asked) WaitFor(kFrameWait, [&] { return frame = FrameProperty(x, window, said), said; });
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

void SayLostServers() { XSetIOErrorHandler(SayLostServer); }

void AwaitWindowSystem(SDL_Window* sdl, int wake, int ms) {
  pollfd ready[3] = {{wake, POLLIN, 0}};
  nfds_t count = 1;
  if (const TX11 x = X11Of(sdl)) {
    // What the program asked for goes out before it sleeps; events read in
    // already, while an answer was awaited, wait for no one.
    XFlush(x.display);
    if (XEventsQueued(x.display, QueuedAlready) > 0) return;
    ready[count++] = {ConnectionNumber(x.display), POLLIN, 0};
  }
  const int watch = g_watch.Descriptor();
  if (watch >= 0) ready[count++] = {watch, POLLIN, 0};
  if (poll(ready, count, ms) <= 0) return;
  if (ready[0].revents) {
    uint64_t woken;
    [[maybe_unused]] const ssize_t got = read(wake, &woken, sizeof woken);
  }
  // A lost server shows here too (readable, or hung up): the read meets it.
  if (watch >= 0 && ready[count - 1].revents) g_watch.ReadQueued();
}

void OpenManagerWatch() { g_watch.Open(); }

TSettingUpGL::TSettingUpGL() {
  // The watch's connection, open since the video started, finds the
  // program's others to the same server.
  const int probe = g_watch.Descriptor();
  if (probe < 0) return;
  // Nothing is left to write when the crash's end comes.
  std::fflush(nullptr);
  g_setUp.mainThread = gettid();
  g_setUp.count = ConnectionsLike(probe, g_setUp.connections, kMostConnections);
  g_setUp.line = LostServerLine(g_watch.Name());
  struct sigaction crash {};
  crash.sa_sigaction = OnCrashSettingUp;
  crash.sa_flags = SA_SIGINFO;
  sigemptyset(&crash.sa_mask);
  held_ = sigaction(SIGSEGV, &crash, &g_setUp.previous) == 0;
}

TSettingUpGL::~TSettingUpGL() {
  if (held_) sigaction(SIGSEGV, &g_setUp.previous, nullptr);
}

bool WindowManaged(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  return x && ManagerRuns(x);
}

bool ManagerKeepsFrames(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  return x && ManagerRuns(x) && (ManagerOffers(x, "_NET_FRAME_EXTENTS") || FramesUnsaid(x));
}

void ForgetManager() {
  g_watch.Close();
  g_manager = TManager{};
}

void FollowManagerOver(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  if (!x) return;
  Manager(x);
  g_watch.With([&](Display* watch) {
    XSelectInput(watch, x.window, StructureNotifyMask);
    XFlush(watch);
  });
}

TFrame WindowFrame(SDL_Window* sdl, bool* said) {
  bool known = false;
  const TX11 x = X11Of(sdl);
  const TFrame frame = x ? KnownFrame(x, known) : TFrame{};
  if (said) *said = known;
  return frame;
}

void RequestWindowFrame(SDL_Window* sdl) {
  if (const TX11 x = X11Of(sdl)) RequestFrame(x, x.window);
}

TFrame AnsweredFrame(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  if (!x) return {};
  bool said = false;
  return SaidFrame(x, x.window, ManagerRuns(x) && ManagerOffers(x, "_NET_REQUEST_FRAME_EXTENTS"), said);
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
    bool said = false;
    frame = SaidFrame(x, x.window, RequestFrame(x, x.window), said);
    XDestroyWindow(display, x.window);
  }
  XCloseDisplay(display);
  return frame;
}

// SDL marks a new window transient for the root window (a dialog of the
// whole screen) where the server has not yet learnt the name of Motif's
// decoration hints, as on a display whose manager never asked for it (twm):
// that manager then frames it as a dialog, with no title bar to move it by,
// and whether it does depends on which programs ran on the display before.
void MarkMainWindow(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  if (!x) return;
  Window owner = 0;
  if (XGetTransientForHint(x.display, x.window, &owner) && owner == x.Root())
    XDeleteProperty(x.display, x.window, XA_WM_TRANSIENT_FOR);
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

bool ClientGeometry(SDL_Window* sdl, SDL_Rect& place) {
  const TX11 x = X11Of(sdl);
  XWindowAttributes now;
  if (!x || !ClientPlace(x, place.x, place.y) || !XGetWindowAttributes(x.display, x.window, &now)) return false;
  place.w = now.width;
  place.h = now.height;
  return true;
}

void MoveManagedWindow(SDL_Window* sdl, int clientX, int clientY, int width, int height) {
  const TX11 x = X11Of(sdl);
  if (!x) return;
  // A window's place is its border's corner (a border the manager gave it).
  const int border = ClientBorder(x);
  const int windowX = clientX - border, windowY = clientY - border;
  if (ManagerOffers(x, "_NET_MOVERESIZE_WINDOW") && !g_manager.movesIgnored) {
    // Gravity, the four values given, and the application as the source.
    constexpr long kFlags = StaticGravity | 0xF00 | 1L << 12;
    SendToManager(x, x.window, "_NET_MOVERESIZE_WINDOW", {kFlags, windowX, windowY, width, height});
  } else {
    // A plain request, which the manager reads by the window's static gravity.
    XMoveResizeWindow(x.display, x.window, windowX, windowY, unsigned(std::max(width, 1)),
                      unsigned(std::max(height, 1)));
    XFlush(x.display);
  }
}

void ManagerIgnoredMove(SDL_Window* sdl) {
  if (const TX11 x = X11Of(sdl); x && ManagerOffers(x, "_NET_MOVERESIZE_WINDOW")) g_manager.movesIgnored = true;
}

bool FrameEvent(const SDL_SysWMmsg* message) {
  if (!message || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& e = message->msg.x11.event;
  switch (e.type) {
    case MapNotify:
    case ConfigureNotify:
    case ReparentNotify:
      return true;
    case PropertyNotify:
      return e.xproperty.atom == XInternAtom(e.xproperty.display, "_NET_FRAME_EXTENTS", False);
    default:
      return false;
  }
}

TWindowState ManagedState(SDL_Window* sdl) {
  const TX11 x = X11Of(sdl);
  if (!x) return {};
  return TWindowState{StateHas(x, x.Intern("_NET_WM_STATE_FULLSCREEN")),
                      StateHas(x, x.Intern("_NET_WM_STATE_MAXIMIZED_HORZ")) &&
                          StateHas(x, x.Intern("_NET_WM_STATE_MAXIMIZED_VERT"))};
}

bool AskFullScreen(SDL_Window* sdl, bool on) {
  const TX11 x = X11Of(sdl);
  if (!x || !ManagerRuns(x) || !ManagerOffers(x, "_NET_WM_STATE_FULLSCREEN")) return false;
  const Atom full = x.Intern("_NET_WM_STATE_FULLSCREEN");
  SendToManager(x, x.window, "_NET_WM_STATE", {on ? 1 : 0, long(full), 0, 1});
  // The next toggle reads the state: it must see this one done.
  WaitFor(kManagerWait, [&] { return StateHas(x, full) == on; });
  return true;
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
  // With no border: a manager that has gone may have left one of its own
  // on the window (dwm), which would push the client area off its place.
  XWindowChanges changes = {};
  changes.x = place.x;
  changes.y = place.y;
  changes.width = std::max(place.w, 1);
  changes.height = std::max(place.h, 1);
  XConfigureWindow(x.display, x.window, CWX | CWY | CWWidth | CWHeight | CWBorderWidth, &changes);
  XFlush(x.display);
  // SDL learns of the new geometry from the server's answer.
  WaitFor(kManagerWait, [&] { return HasGeometry(x, place); });
}

void TellMinimumSize(SDL_Window* sdl, bool told) {
  const TX11 x = X11Of(sdl);
  if (!x) return;
  // Straight to the window system: SDL, setting a size limit, moves the
  // window back to where it last saw it, and a window just out of full
  // screen would go back to the screen's corner.
  XSizeHints* hints = XAllocSizeHints();
  long supplied = 0;
  XGetWMNormalHints(x.display, x.window, hints, &supplied);
  if (told) {
    SDL_GetWindowMinimumSize(sdl, &hints->min_width, &hints->min_height);
    hints->flags |= PMinSize;
  } else {
    hints->flags &= ~PMinSize;
  }
  XSetWMNormalHints(x.display, x.window, hints);
  XFree(hints);
  XFlush(x.display);
}

void FitFullScreenAgain(SDL_Window* sdl, const SDL_Rect& screen) {
  const TX11 x = X11Of(sdl);
  if (!x || WaitFor(kFrameWait, [&] { return HasGeometry(x, screen); })) return;
  AskFullScreen(sdl, false);
  AskFullScreen(sdl, true);
}

#else

void OpenManagerWatch() {}
TSettingUpGL::TSettingUpGL() {}
TSettingUpGL::~TSettingUpGL() {}
void SayLostServers() {}
void AwaitWindowSystem(SDL_Window*, int wake, int ms) {
  pollfd ready{wake, POLLIN, 0};
  if (poll(&ready, 1, ms) > 0) {
    uint64_t woken;
    [[maybe_unused]] const ssize_t got = read(wake, &woken, sizeof woken);
  }
}
bool WindowManaged(SDL_Window*) { return false; }
void ForgetManager() {}
void FollowManagerOver(SDL_Window*) {}
bool ManagerKeepsFrames(SDL_Window*) { return false; }
TFrame WindowFrame(SDL_Window*, bool* said) {
  if (said) *said = false;
  return {};
}
void RequestWindowFrame(SDL_Window*) {}
TFrame AnsweredFrame(SDL_Window*) { return {}; }
TFrame ExpectedFrame() { return {}; }
void MarkMainWindow(SDL_Window*) {}
void PlaceUnshownWindow(SDL_Window* sdl, int clientX, int clientY) { SDL_SetWindowPosition(sdl, clientX, clientY); }
bool ClientGeometry(SDL_Window*, SDL_Rect&) { return false; }
void MoveManagedWindow(SDL_Window*, int, int, int, int) {}
void ManagerIgnoredMove(SDL_Window*) {}
bool FrameEvent(const SDL_SysWMmsg*) { return false; }
TWindowState ManagedState(SDL_Window*) { return {}; }
bool AskFullScreen(SDL_Window*, bool) { return false; }
void SetBareFullScreen(SDL_Window*, bool, const SDL_Rect&) {}
void TellMinimumSize(SDL_Window*, bool) {}
void FitFullScreenAgain(SDL_Window*, const SDL_Rect&) {}

#endif
