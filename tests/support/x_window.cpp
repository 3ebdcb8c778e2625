#include "tests/support/x_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>
#include <vector>

#include "tests/support/started_process.h"

namespace {

// Windows come and go while we walk the tree (other tests run beside us):
// a request about a window gone fails quietly instead of ending the process.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

Display* Open() {
  XSetErrorHandler(IgnoreErrors);
  return XOpenDisplay(nullptr);
}

// Up to count 32-bit items of the window's property (Xlib hands them out
// as longs).
std::vector<long> Property(Display* display, Window window, const char* name, Atom type, long count) {
  Atom actual;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, count, False, type, &actual,
                         &format, &items, &after, &data) == Success &&
      data && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + items);
  }
  if (data) XFree(data);
  return values;
}

long PidOf(Display* display, Window window) {
  const std::vector<long> pid = Property(display, window, "_NET_WM_PID", XA_CARDINAL, 1);
  return pid.size() == 1 ? pid[0] : -1;
}

Window Find(Display* display, Window under, const std::string& title, int pid) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name && PidOf(display, children[i]) == pid) found = children[i];
      XFree(name);
    }
    if (!found) found = Find(display, children[i], title, pid);
  }
  if (children) XFree(children);
  return found;
}

// Where a manager says no frame, the frame it shows: the window on the root
// that the client lies in, or the client itself, borders included.
void OuterFrame(Display* display, Window window, XWindowSeen& seen) {
  Window top = window, root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  for (;;) {
    if (!XQueryTree(display, top, &root, &parent, &children, &count)) return;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    top = parent;
  }
  XWindowAttributes outer;
  if (!XGetWindowAttributes(display, top, &outer)) return;
  seen.frameX = outer.x;
  seen.frameY = outer.y;
  seen.frameWidth = outer.width + 2 * outer.border_width;
  seen.frameHeight = outer.height + 2 * outer.border_width;
}

// Runs f(display, window) on the window titled title of pid; false when it
// is not there.
template <typename F>
bool WithWindow(const std::string& title, int pid, F f) {
  Display* display = Open();
  if (!display) return false;
  const Window window = Find(display, DefaultRootWindow(display), title, pid);
  if (window) {
    f(display, window);
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}

// A client message to the root window about the window, as pagers send them
// (source indication 2).
void SendToRoot(Display* display, Window window, const char* type, long a, long b, long c) {
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = a;
  e.xclient.data.l[1] = b;
  e.xclient.data.l[2] = c;
  e.xclient.data.l[3] = 2;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// How long an X server may take to start on a loaded machine.
constexpr std::chrono::seconds kServerStart(60);

// Starts the program with the environment given. -1, errno set, when it
// could not be run (not installed): the started process reports a failed
// exec through a pipe that a successful one closes. The started process
// allocates nothing before its exec: another thread of the test may have
// held the allocator's lock at the fork, and would never let it go there.
pid_t Spawn(const std::vector<const char*>& argv, const ChildEnvironment& environment) {
  std::vector<char*> args;
  for (const char* a : argv) args.push_back(const_cast<char*>(a));
  args.push_back(nullptr);
  const std::vector<char*> envp = environment.Pointers();
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    DetachFromTest();
    execvpe(args[0], args.data(), envp.data());
    const int error = errno;
    if (write(report[1], &error, sizeof error) < 0) _exit(126);
    _exit(127);
  }
  close(report[1]);
  int error = 0;
  ssize_t got;
  while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (pid > 0 && got == sizeof error) {
    waitpid(pid, nullptr, 0);
    errno = error;
    return -1;
  }
  return pid;
}

// Ends the program: asked first, killed when it has not ended within a
// few seconds (fluxbox now and then locks up in its own SIGTERM handler,
// and a manager stuck on a display going away must not hold the test).
void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  EndsWithin(pid, std::chrono::seconds(5));
}

// How long a manager may take to start on a loaded machine.
constexpr std::chrono::seconds kManagerStart(60);

// True once the manager shows a window asked to show, before end. A manager
// may say it runs before it takes windows: openbox drops a window's request
// to show made while it still starts, and that window would never show.
// So a window of the support's own asks again each second until it shows.
bool TakesWindows(std::chrono::steady_clock::time_point end) {
  Display* display = Open();
  if (!display) return false;
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0);
  XStoreName(display, probe, "probe");
  bool shown = false;
  while (!shown && std::chrono::steady_clock::now() < end) {
    XMapWindow(display, probe);
    XSync(display, False);
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!shown && std::chrono::steady_clock::now() < std::min(again, end)) {
      XWindowAttributes seen;
      shown = XGetWindowAttributes(display, probe, &seen) && seen.map_state == IsViewable;
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!shown) XUnmapWindow(display, probe);
  }
  XDestroyWindow(display, probe);
  XCloseDisplay(display);
  return shown;
}

// The window a manager names as its own on the root (_NET_SUPPORTING_WM_CHECK),
// or 0.
Window NamedManager(Display* display) {
  const std::vector<long> check = Property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
  return check.empty() ? 0 : Window(check[0]);
}

// True once a window manager runs on the display (it has named a window of
// its own on the root other than before, the one named when it started,
// and set the work area where it keeps one; twm, which does neither, holds
// the root's redirection), within limit.
bool WaitForManager(WindowManager manager, std::chrono::seconds limit, Window before) {
  const bool workArea = manager != WindowManager::Dwm && manager != WindowManager::I3;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (Display* display = Open()) {
      const Window root = DefaultRootWindow(display);
      XWindowAttributes attributes;
      const Window named = NamedManager(display);
      const bool up =
          manager == WindowManager::Twm
              ? XGetWindowAttributes(display, root, &attributes) &&
                    (attributes.all_event_masks & SubstructureRedirectMask) != 0
              : named != 0 && named != before &&
                    (!workArea || !Property(display, root, "_NET_WORKAREA", XA_CARDINAL, 4).empty());
      XCloseDisplay(display);
      if (up) return TakesWindows(end);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// IceWM's own settings for the tests, written into the build tree by the
// build (nothing left in a temporary folder). By default it takes the left
// Super key for its Start menu and passes it on or not as its timing falls,
// so on a busy machine a Ctrl+Super chord reaches the program without its
// Super.
std::string IceWMSettings() { return PECKLON_ICEWM_SETTINGS; }

// A home of its own for a manager, for as long as it runs: managers write
// their settings, caches and logs under HOME and the XDG folders (fluxbox
// ~/.fluxbox, openbox ~/.cache/openbox), and the account's own never change
// what the tests see. Named as the tests' own folders are, so that the
// folder of a test process that ended without removing it is swept.
std::string MakeManagerHome(WindowManager manager) {
  std::string name = (std::filesystem::path(testing::TempDir()) /
                      ("pecklon-" + std::to_string(getpid()) + "-" + ManagerName(manager) + "-XXXXXX"))
                         .string();
  if (!mkdtemp(name.data())) return "";
  if (manager == WindowManager::Fluxbox) {
    // No wallpaper: its setter opens a message window of its own when it
    // finds no picture, which would take the focus.
    std::filesystem::create_directory(name + "/.fluxbox");
    std::ofstream(name + "/.fluxbox/overlay") << "background: none\n";
  }
  return name;
}

pid_t StartManager(WindowManager manager, const std::string& home, bool replacing) {
  ChildEnvironment environment;
  environment.Set("HOME", home)
      .Set("XDG_CONFIG_HOME", home + "/.config")
      .Set("XDG_CACHE_HOME", home + "/.cache")
      .Set("XDG_DATA_HOME", home + "/.local/share")
      .Set("XDG_STATE_HOME", home + "/.local/state");
  // i3's settings and its command socket in its home, which goes with it.
  const std::string i3Settings = home + "/i3config";
  std::vector<const char*> argv;
  switch (manager) {
    case WindowManager::Openbox: argv = {"openbox", "--sm-disable"}; break;
    case WindowManager::IceWM:
      argv = {"icewm"};
      environment.Set("ICEWM_PRIVCFG", IceWMSettings());
      break;
    case WindowManager::Fluxbox: argv = {"fluxbox"}; break;
    case WindowManager::Dwm: argv = {"dwm"}; break;
    case WindowManager::Twm: argv = {"twm", "-f", PECKLON_TWM_SETTINGS}; break;
    // With no greeting over the screen as it starts.
    case WindowManager::Ctwm: argv = {"ctwm", "--nowelcome"}; break;
    case WindowManager::Blackbox: argv = {"blackbox"}; break;
    case WindowManager::Cwm: argv = {"cwm"}; break;
    // Its own font is none that a bare X server has: without one it ends.
    case WindowManager::Evilwm: argv = {"evilwm", "-fn", "fixed"}; break;
    case WindowManager::I3:
      std::ofstream(i3Settings) << "# i3 config file (v4)\nfont pango:DejaVu Sans 8\nipc-socket " << home << "/ipc\n";
      argv = {"i3", "-c", i3Settings.c_str()};
      break;
    case WindowManager::Bare: return -1;
  }
  if (replacing) argv.push_back("--replace");
  return Spawn(argv, environment);
}

// Starts the manager on the display DISPLAY names and waits until it runs;
// what went wrong, or "" once it runs.
std::string StartAndAwait(WindowManager manager, pid_t& pid, std::string& home,
                          std::chrono::seconds limit = kManagerStart, bool replacing = false) {
  const std::string name = ManagerName(manager);
  home = MakeManagerHome(manager);
  if (home.empty()) return "could not make a home for " + name + " (" + std::strerror(errno) + ")";
  Window before = 0;
  if (Display* display = Open()) {
    before = NamedManager(display);
    XCloseDisplay(display);
  }
  pid = StartManager(manager, home, replacing);
  if (pid <= 0) return "could not run " + name + " (" + std::strerror(errno) + "): is it installed?";
  if (!WaitForManager(manager, limit, before))
    return name + " did not start on the display within " + std::to_string(limit.count()) + " s";
  return "";
}

// Stops the manager and removes the home it had.
void StopManager(pid_t pid, const std::string& home) {
  Stop(pid);
  std::error_code ignored;
  if (!home.empty()) std::filesystem::remove_all(home, ignored);
}

testing::AssertionResult ReadyUnless(const std::string& problem) {
  return problem.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << problem;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const XWindowSeen& s) {
  if (!s.found) return out << "no such window";
  out << "client " << s.x << ", " << s.y << " " << s.width << " x " << s.height << "; frame " << s.frameX << ", "
      << s.frameY << " " << s.frameWidth << " x " << s.frameHeight;
  if (!s.shown) out << "; not shown";
  if (s.fullScreen) out << "; full screen";
  if (s.maximized) out << "; maximised";
  if (s.focused) out << "; focused";
  if (s.dialog) out << "; a dialog";
  if (s.minWidth || s.minHeight) out << "; at least " << s.minWidth << " x " << s.minHeight;
  return out;
}

XWindowSeen FindXWindow(const std::string& title, int pid) {
  XWindowSeen seen;
  WithWindow(title, pid, [&seen](Display* display, Window window) {
    XWindowAttributes attributes;
    Window child;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &seen.x, &seen.y, &child))
      return;
    seen.found = true;
    seen.shown = attributes.map_state == IsViewable;
    seen.width = attributes.width;
    seen.height = attributes.height;
    // left, right, top, bottom, around the client's own border (cwm gives
    // the client one)
    std::vector<long> frame = Property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (frame.size() == 4) {
      const int border = attributes.border_width;
      seen.frameX = seen.x - border - int(frame[0]);
      seen.frameY = seen.y - border - int(frame[2]);
      seen.frameWidth = seen.width + 2 * border + int(frame[0] + frame[1]);
      seen.frameHeight = seen.height + 2 * border + int(frame[2] + frame[3]);
    } else {
      seen.frameX = seen.x, seen.frameY = seen.y, seen.frameWidth = seen.width, seen.frameHeight = seen.height;
      OuterFrame(display, window, seen);
    }
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const Atom wide = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    for (long state : Property(display, window, "_NET_WM_STATE", XA_ATOM, 32)) {
      seen.fullScreen |= Atom(state) == full;
      seen.maximized |= Atom(state) == wide;
    }
    Window focus;
    int revert;
    XGetInputFocus(display, &focus, &revert);
    seen.focused = focus == window;
    Window owner;
    seen.dialog = XGetTransientForHint(display, window, &owner);
    XSizeHints hints;
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize))
      seen.minWidth = hints.min_width, seen.minHeight = hints.min_height;
  });
  return seen;
}

namespace {

// True once the window manager has dealt with everything that came to it
// before the call (a manager deals with its news in order), false when end
// passes first: it is asked to move a window of the test's own that never
// shows, which a manager carries out as asked, and a bare server at once.
bool ManagerCaughtUp(std::chrono::steady_clock::time_point end) {
  Display* display = Open();
  if (!display) return false;
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XMoveWindow(display, probe, 1, 0);
  bool moved = false;
  for (;;) {
    XWindowAttributes now;
    moved = XGetWindowAttributes(display, probe, &now) && now.x == 1;
    if (moved || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  XDestroyWindow(display, probe);
  XCloseDisplay(display);
  return moved;
}

}  // namespace

XWindowSeen XWindowWhen(const std::string& title, int pid, const std::function<bool(const XWindowSeen&)>& done,
                        std::chrono::milliseconds limit, std::chrono::milliseconds still) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + limit;
  XWindowSeen seen = FindXWindow(title, pid), standing = seen;
  auto since = Clock::now();
  for (;;) {
    const auto now = Clock::now();
    if (!(seen == standing)) standing = seen, since = now;
    if (now >= end || (done(seen) && still.count() == 0)) return seen;
    if (done(seen) && now - since >= still) {
      // Still once the manager has caught up as well: a step of its own
      // that a crowded machine held it off from taking would show by now.
      if (!ManagerCaughtUp(end)) return seen;
      const XWindowSeen after = FindXWindow(title, pid);
      if (after == seen) return seen;
      seen = after;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    seen = FindXWindow(title, pid);
  }
}

bool SayXFrame(const std::string& title, int pid, int left, int right, int top, int bottom) {
  return WithWindow(title, pid, [=](Display* display, Window window) {
    const long frame[] = {left, right, top, bottom};
    XChangeProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(frame), 4);
  });
}

bool MoveXWindow(const std::string& title, int pid, int x, int y) {
  return WithWindow(title, pid, [x, y](Display* display, Window window) { XMoveWindow(display, window, x, y); });
}

bool CloseXWindow(const std::string& title, int pid) {
  return WithWindow(title, pid, [](Display* display, Window window) {
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
  });
}

XWindowImage GrabXWindow(const std::string& title, int pid) {
  XWindowImage grab;
  WithWindow(title, pid, [&grab](Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image) return;
    grab.width = attributes.width;
    grab.height = attributes.height;
    grab.pixels.reserve(size_t(grab.width) * size_t(grab.height));
    for (int y = 0; y < grab.height; ++y)
      for (int x = 0; x < grab.width; ++x) grab.pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
  });
  return grab;
}

XCover::XCover(int x, int y, int width, int height, uint32_t rgb, const char* title) {
  Display* display = Open();
  if (!display) return;
  display_ = display;
  XSetWindowAttributes attributes = {};
  attributes.override_redirect = title ? False : True;
  attributes.background_pixel = rgb;
  window_ = XCreateWindow(display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height), 0,
                          CopyFromParent, InputOutput, static_cast<Visual*>(CopyFromParent),
                          CWOverrideRedirect | CWBackPixel, &attributes);
  if (title) {
    XStoreName(display, window_, title);
    const long pid = getpid();
    XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  }
  XMapRaised(display, window_);
  XSync(display, False);
  // A manager maps the window it frames in its own time.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    XWindowAttributes seen;
    shown_ = XGetWindowAttributes(display, window_, &seen) && seen.map_state == IsViewable;
    if (shown_ || std::chrono::steady_clock::now() >= end) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

XCover::~XCover() {
  if (!display_) return;
  XDestroyWindow(static_cast<Display*>(display_), window_);
  XCloseDisplay(static_cast<Display*>(display_));
}

void XCover::Hide() {
  if (!display_) return;
  XUnmapWindow(static_cast<Display*>(display_), window_);
  XSync(static_cast<Display*>(display_), False);
  shown_ = false;
}

XMoveRequests::XMoveRequests() {
  Display* display = Open();
  if (!display) return;
  display_ = display;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
}

XMoveRequests::~XMoveRequests() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

int XMoveRequests::Count() {
  auto* display = static_cast<Display*>(display_);
  if (!display) return count_;
  XSync(display, False);
  const Atom move = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
  while (XPending(display) > 0) {
    XEvent e;
    XNextEvent(display, &e);
    if (e.type == ClientMessage && e.xclient.message_type == move) ++count_;
  }
  return count_;
}

bool RequestXWindowState(const std::string& title, int pid, WindowState state, bool on) {
  return WithWindow(title, pid, [state, on](Display* display, Window window) {
    auto atom = [display](const char* name) { return long(XInternAtom(display, name, False)); };
    switch (state) {
      case WindowState::FullScreen:
        SendToRoot(display, window, "_NET_WM_STATE", on ? 1 : 0, atom("_NET_WM_STATE_FULLSCREEN"), 0);
        break;
      case WindowState::Maximized:
        SendToRoot(display, window, "_NET_WM_STATE", on ? 1 : 0, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                   atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
        break;
      case WindowState::Hidden:
        SendToRoot(display, window, "_NET_WM_STATE", on ? 1 : 0, atom("_NET_WM_STATE_HIDDEN"), 0);
        break;
    }
  });
}

bool SayXState(const std::string& title, int pid, WindowState state) {
  return WithWindow(title, pid, [state](Display* display, Window window) {
    std::vector<Atom> atoms;
    auto add = [&](const char* name) { atoms.push_back(XInternAtom(display, name, False)); };
    switch (state) {
      case WindowState::FullScreen:
        add("_NET_WM_STATE_FULLSCREEN");
        break;
      case WindowState::Maximized:
        add("_NET_WM_STATE_MAXIMIZED_VERT");
        add("_NET_WM_STATE_MAXIMIZED_HORZ");
        break;
      case WindowState::Hidden:
        add("_NET_WM_STATE_HIDDEN");
        break;
    }
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
  });
}

bool SayNoXState(const std::string& title, int pid) {
  return WithWindow(title, pid, [](Display* display, Window window) {
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    nullptr, 0);
  });
}

bool IconifyXWindow(const std::string& title, int pid) {
  return WithWindow(title, pid, [](Display* display, Window window) {
    XIconifyWindow(display, window, DefaultScreen(display));
  });
}

bool ActivateXWindow(const std::string& title, int pid) {
  return WithWindow(title, pid, [](Display* display, Window window) {
    SendToRoot(display, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);
  });
}

bool MapXWindow(const std::string& title, int pid, bool mapped) {
  return WithWindow(title, pid, [mapped](Display* display, Window window) {
    if (mapped)
      XMapWindow(display, window);
    else
      XUnmapWindow(display, window);
  });
}

bool ResizeXWindow(const std::string& title, int pid, int width, int height) {
  return WithWindow(title, pid, [width, height](Display* display, Window window) {
    XResizeWindow(display, window, unsigned(width), unsigned(height));
  });
}

void PressKeysAsAPerson(std::initializer_list<const char*> keys) {
  Display* display = Open();
  if (!display) return;
  auto press = [display](const char* key, bool down) {
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
    if (code) XTestFakeKeyEvent(display, code, down, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  };
  for (const char* key : keys) press(key, true);
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) press(*key, false);
  XCloseDisplay(display);
}

namespace {

void SetKey(const std::string& key, bool down) {
  Display* display = Open();
  if (!display) return;
  if (down) XAutoRepeatOff(display);
  if (const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key.c_str())))
    XTestFakeKeyEvent(display, code, down, CurrentTime);
  if (!down) XAutoRepeatOn(display);
  XCloseDisplay(display);
}

}  // namespace

XKeyHeld::XKeyHeld(const char* key) : key_(key) { SetKey(key_, true); }

XKeyHeld::~XKeyHeld() { SetKey(key_, false); }

XArea XWorkArea() {
  XArea area;
  if (Display* display = Open()) {
    area.width = DisplayWidth(display, DefaultScreen(display));
    area.height = DisplayHeight(display, DefaultScreen(display));
    const std::vector<long> work = Property(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL, 4);
    if (work.size() == 4) area = XArea{int(work[0]), int(work[1]), int(work[2]), int(work[3])};
    XCloseDisplay(display);
  }
  return area;
}

TestDesktop::TestDesktop(int width, int height, WindowManager manager, XTransport transport) {
  problem_ = "Xvfb did not start";
  int ends[2];
  if (pipe(ends) != 0) return;
  const std::string fd = std::to_string(ends[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = fork();
  if (server_ == 0) {  // allocates nothing before its exec (see Spawn)
    close(ends[0]);
    DetachFromTest();
    const bool tcp = transport == XTransport::Tcp;
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), tcp ? "-listen" : "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  // Xvfb names its display once it is ready, in two writes: the number,
  // then a newline. The pipe stays open until the newline has come, or the
  // second write fails and the server ends.
  std::string number;
  char c = 0;
  const auto end = std::chrono::steady_clock::now() + kServerStart;
  for (pollfd ready{ends[0], POLLIN, 0}; std::chrono::steady_clock::now() < end;) {
    if (poll(&ready, 1, 100) <= 0) continue;
    if (read(ends[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ends[0]);
  if (c != '\n' || number.empty()) {
    problem_ += " within " + std::to_string(kServerStart.count()) + " s";
    return;
  }
  problem_.clear();
  display_ = (transport == XTransport::Tcp ? "127.0.0.1:" : ":") + number;
  if (const char* saved = std::getenv("DISPLAY")) hadDisplay_ = true, savedDisplay_ = saved;
  setenv("DISPLAY", display_.c_str(), 1);
  if (manager != WindowManager::Bare) problem_ = StartAndAwait(manager, manager_, managerHome_);
}

testing::AssertionResult TestDesktop::Ready() const { return ReadyUnless(problem_); }

void TestDesktop::Lose() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  EndsWithin(server_, std::chrono::seconds(10));
  server_ = -1;
}

TestDesktop::~TestDesktop() {
  StopManager(manager_, managerHome_);
  Stop(server_);
  if (display_.empty()) return;
  if (hadDisplay_)
    setenv("DISPLAY", savedDisplay_.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

void UnlistXHint(const char* hint) {
  Display* display = Open();
  if (!display) return;
  const Window root = DefaultRootWindow(display);
  const long atom = long(XInternAtom(display, hint, False));
  std::vector<long> list = Property(display, root, "_NET_SUPPORTED", XA_ATOM, 4096);
  std::erase(list, atom);
  std::vector<Atom> atoms(list.begin(), list.end());
  XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
  XCloseDisplay(display);
}

void NameXRootWindow(int times) {
  Display* display = Open();
  if (!display) return;
  for (int i = 0; i < times; ++i) XStoreName(display, DefaultRootWindow(display), std::to_string(i).c_str());
  XSync(display, False);
  XCloseDisplay(display);
}

void NameAGoneManager() {
  Display* display = Open();
  if (!display) return;
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                  XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&gone), 1);
  XDestroyWindow(display, gone);
  XCloseDisplay(display);
}

ManagerOnDisplay::ManagerOnDisplay(WindowManager manager, std::chrono::seconds startLimit, bool replacing) {
  problem_ = StartAndAwait(manager, pid_, home_, startLimit, replacing);
}

testing::AssertionResult ManagerOnDisplay::Ready() const { return ReadyUnless(problem_); }

ManagerOnDisplay::~ManagerOnDisplay() { StopManager(pid_, home_); }

const char* ManagerName(WindowManager manager) {
  switch (manager) {
    case WindowManager::Openbox: return "openbox";
    case WindowManager::IceWM: return "icewm";
    case WindowManager::Fluxbox: return "fluxbox";
    case WindowManager::Dwm: return "dwm";
    case WindowManager::Twm: return "twm";
    case WindowManager::I3: return "i3";
    case WindowManager::Ctwm: return "ctwm";
    case WindowManager::Blackbox: return "blackbox";
    case WindowManager::Cwm: return "cwm";
    case WindowManager::Evilwm: return "evilwm";
    case WindowManager::Bare: break;
  }
  return "none";
}
