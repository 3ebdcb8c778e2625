// What a window manager and the user see of the X display: another
// program's top-level window, the desktop's usable area, and a desktop of a
// test's own (a virtual screen of a chosen size, with or without a window
// manager). Kept apart from the tests because Xlib's macros clash with them.
#pragma once

#include <sys/types.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

struct XWindowSeen {
  bool found = false;
  int x = 0, y = 0, width = 0, height = 0;  // client area, on the root window
  // The whole frame: the client area with the manager's title bar and
  // borders (_NET_FRAME_EXTENTS, or the manager's window it lies in where
  // the manager says none), and any border of the client window itself;
  // the client area where no manager frames it.
  int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
  bool fullScreen = false, maximized = false;  // its _NET_WM_STATE
  bool shown = false;                          // mapped, on a mapped parent
  bool focused = false;                        // the keyboard focus on it
  bool dialog = false;                         // transient for a window (WM_TRANSIENT_FOR)
  // The minimum size it tells the manager of (WM_NORMAL_HINTS); 0 x 0
  // when it tells of none.
  int minWidth = 0, minHeight = 0;
  bool operator==(const XWindowSeen&) const = default;
};
// For a failed check's message.
std::ostream& operator<<(std::ostream& out, const XWindowSeen& seen);

// The window titled title of the process pid (by its _NET_WM_PID), if it is
// there now. Other tests may show windows of the same title at once.
XWindowSeen FindXWindow(const std::string& title, int pid);
// The window once done holds of it and it has stood still for still (a
// manager carries a request out in steps, and says the state it gives
// before it has moved the frame), and still once the manager has dealt
// with everything that came to it by then, or as it last stood when limit
// passes.
XWindowSeen XWindowWhen(const std::string& title, int pid, const std::function<bool(const XWindowSeen&)>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(30),
                        std::chrono::milliseconds still = std::chrono::milliseconds(300));
// Says the window's frame as a manager does (_NET_FRAME_EXTENTS: left,
// right, top, bottom); false when it is not there.
bool SayXFrame(const std::string& title, int pid, int left, int right, int top, int bottom);
// Asks that the window's client area move to (x, y), as a program may ask
// of a window (the manager carries it out); false when it is not there.
bool MoveXWindow(const std::string& title, int pid, int x, int y);
// Asks that window to close (WM_DELETE_WINDOW); false when it is not there.
bool CloseXWindow(const std::string& title, int pid);

// What the screen shows of the window's client area now: 0xRRGGBB a pixel,
// row by row. Empty when the window is not there or not on the screen.
struct XWindowImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
XWindowImage GrabXWindow(const std::string& title, int pid);
// Most of the picture is not black: an unmapped window shown again is black
// until its program draws it.
inline bool XWindowDrawn(const XWindowImage& grab) {
  const auto black = std::count(grab.pixels.begin(), grab.pixels.end(), 0u);
  return !grab.pixels.empty() && size_t(black) * 2 < grab.pixels.size();
}

// Asks the window manager, as a pager or wmctrl does, to add (or remove)
// the window's full-screen, maximised or minimised (hidden) state; false
// when it is not there. A hidden state removed shows the window again
// without giving it the focus.
enum class WindowState { FullScreen, Maximized, Hidden };
bool RequestXWindowState(const std::string& title, int pid, WindowState state, bool on);
// Says the window's state as a manager does once it has carried such a
// request out (_NET_WM_STATE), with no other change; false when it is not
// there.
bool SayXState(const std::string& title, int pid, WindowState state);
// Says the window has none of those states, as a manager does once it has
// taken them away; false when it is not there.
bool SayNoXState(const std::string& title, int pid);
// Asks the manager to minimise the window, and to show it again.
bool IconifyXWindow(const std::string& title, int pid);
bool ActivateXWindow(const std::string& title, int pid);
// Unmaps the window, or maps it again, as its program may; on a bare
// server nobody then sees it, or it shows again. False when it is not there.
bool MapXWindow(const std::string& title, int pid, bool mapped);
// Sizes the window as a tiling manager sizes its tile, smaller than the
// minimum it asked for too (a bare server holds no window to its hints).
bool ResizeXWindow(const std::string& title, int pid, int width, int height);

// Presses the keys (X keysym names, as "Control_L", "Super_L", "f") one
// after another as a person does, holds them a moment, and lets them go in
// the reverse order; the keyboard focus takes them.
void PressKeysAsAPerson(std::initializer_list<const char*> keys);

// A key (an X keysym name) held down as a finger kept on it, from its making
// to its end; the keyboard focus takes it. The server's auto-repeat is off
// meanwhile, so that the held key says nothing more until it is let go.
class XKeyHeld {
 public:
  explicit XKeyHeld(const char* key);
  ~XKeyHeld();
  XKeyHeld(const XKeyHeld&) = delete;
  XKeyHeld& operator=(const XKeyHeld&) = delete;

 private:
  std::string key_;
};

// Counts, from its making on, the requests to move or size a window that
// programs send the window manager as a pager does (_NET_MOVERESIZE_WINDOW,
// sent to the root window, where any client may hear them); a plain
// request (a configure request) reaches the manager alone.
class XMoveRequests {
 public:
  XMoveRequests();
  ~XMoveRequests();
  XMoveRequests(const XMoveRequests&) = delete;
  XMoveRequests& operator=(const XMoveRequests&) = delete;
  // The count so far, the server's news read first.
  int Count();

 private:
  void* display_ = nullptr;  // Display*, kept out of the tests' sight
  int count_ = 0;
};

// A window of the test's own in one colour (0xRRGGBB) over a rectangle of
// the screen, shown once the constructor returns. Untitled, the manager
// leaves it be (override-redirect): it takes no focus. Titled, it is an
// ordinary window of this process (its _NET_WM_PID) that the manager frames
// and can be asked to focus (ActivateXWindow). Hide uncovers what lay under
// it.
class XCover {
 public:
  XCover(int x, int y, int width, int height, uint32_t rgb, const char* title = nullptr);
  ~XCover();
  XCover(const XCover&) = delete;
  XCover& operator=(const XCover&) = delete;
  bool Shown() const { return shown_; }
  void Hide();

 private:
  void* display_ = nullptr;  // Display*, kept out of the tests' sight
  unsigned long window_ = 0;
  bool shown_ = false;
};

struct XArea {
  int x = 0, y = 0, width = 0, height = 0;
};
// Where a window's frame of size along one axis starts when asked for at
// position: moved in from the area's far edge where it would reach past
// it, and never before the area's start.
inline int FittedStart(int position, int size, int start, int length) {
  return std::max(start, std::min(position, start + length - size));
}

// The screen less the manager's panels (_NET_WORKAREA), or the whole
// screen where no manager says.
XArea XWorkArea();

// Bare: no manager. Fluxbox says a window's frame only once it shows; dwm
// tiles and says no frame at all; twm frames but says nothing (no EWMH); i3
// tiles too, and gives a window less than its minimum when it splits the
// screen; ctwm and blackbox name themselves (EWMH) and frame windows, but
// say no frame either; blackbox keeps a toolbar below the usable area. cwm
// puts no window in a frame of its own but gives the client itself a
// border; evilwm's frame is a border alone, which it says.
enum class WindowManager { Bare, Openbox, IceWM, Fluxbox, Dwm, Twm, I3, Ctwm, Blackbox, Cwm, Evilwm };

// How clients reach a test's X server: its local socket, or TCP on the
// loopback, as through SSH's X forwarding (there a server that goes shows
// as a connection with something to read, not one hung up).
enum class XTransport { LocalSocket, Tcp };

// An X server of the test's own with one screen of width x height, and the
// window manager asked for, running once the constructor returns (Ready(),
// which otherwise says what did not start). DISPLAY names it, for the test
// process and the programs it starts, until the desktop goes.
class TestDesktop {
 public:
  TestDesktop(int width, int height, WindowManager manager = WindowManager::Bare,
              XTransport transport = XTransport::LocalSocket);
  ~TestDesktop();
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;
  testing::AssertionResult Ready() const;
  const std::string& Display() const { return display_; }
  // Ends the server as it ends when told to (SIGTERM), closing every
  // connection, and returns once it is gone. (A server killed outright
  // leaves its lock file behind, and two servers that start at that moment
  // elsewhere may both take its display.)
  void Lose();

 private:
  pid_t server_ = -1, manager_ = -1;
  std::string display_, savedDisplay_, problem_, managerHome_;
  bool hadDisplay_ = false;
};

// Takes the hint out of the manager's list of those it keeps on the root
// window (_NET_SUPPORTED), as a manager that changes what it keeps does.
void UnlistXHint(const char* hint);
// Names the root window times times over, as a status bar names it each
// second, and returns once the server has taken every name.
void NameXRootWindow(int times);

// Leaves on the root window the name of a manager's window that is gone,
// as a manager killed without a word does (_NET_SUPPORTING_WM_CHECK).
void NameAGoneManager();

// A window manager started on the display the test already has (DISPLAY);
// stopped when it goes. Ready() as the desktop's, once the manager runs or
// startLimit has passed. replacing: it takes the display from the manager
// that runs there (--replace, which openbox, icewm, i3 and ctwm take).
class ManagerOnDisplay {
 public:
  explicit ManagerOnDisplay(WindowManager manager, std::chrono::seconds startLimit = std::chrono::seconds(60),
                            bool replacing = false);
  ~ManagerOnDisplay();
  ManagerOnDisplay(const ManagerOnDisplay&) = delete;
  ManagerOnDisplay& operator=(const ManagerOnDisplay&) = delete;
  testing::AssertionResult Ready() const;

 private:
  pid_t pid_ = -1;
  std::string problem_, home_;
};

// The name a test prints for the manager: "none", "openbox", "icewm",
// "fluxbox", "dwm", "twm", "i3", "ctwm", "blackbox", "cwm" or "evilwm".
const char* ManagerName(WindowManager manager);
