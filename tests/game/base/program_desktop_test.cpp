// Both programs on the desktops people have: bare X servers, and window
// managers with their title bars, borders and panels, on a laptop's screen
// and on larger ones. Every expected place is worked out from the desktop
// the test made and the frame the manager drew.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>

#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "platform/video/video_internal.h"
#include "tests/game/base/child_program.h"
#include "tests/support/started_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_window.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Desk {
  int width, height;
  WindowManager manager;
};

std::string Name(const Desk& d) {
  return std::string(ManagerName(d.manager)) + " " + std::to_string(d.width) + "x" + std::to_string(d.height);
}

void PrintTo(const Desk& d, std::ostream* out) { *out << Name(d); }

// A case's name for a desk: "openbox_1366x768".
std::string CaseName(const testing::TestParamInfo<Desk>& info) {
  std::string name = Name(info.param);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Each desk a case of its own: a case starts the programs on one desk only,
// so no case's time grows with the number of desks.
class EachDesk : public testing::TestWithParam<Desk> {};

auto FrameOf(const XWindowSeen& s) { return std::tuple(s.frameX, s.frameY, s.frameWidth, s.frameHeight); }

// Whether the whole frame lies on the area.
bool Within(const XWindowSeen& s, const XArea& area) {
  return s.frameX >= area.x && s.frameY >= area.y && s.frameX + s.frameWidth <= area.x + area.width &&
         s.frameY + s.frameHeight <= area.y + area.height;
}

// Where a program asks its window's frame to stand.
struct Place {
  int x, y;
};
constexpr Place kGameAsked{500, 200}, kVoiceBankAsked{40, 40};

// Whether the window stands where the program puts a frame asked for at
// asked: moved in onto the area from an edge it would reach past. A tiling
// manager gives each window a tile on the area instead.
bool PlacedOn(const XWindowSeen& s, const XArea& area, Place asked, bool tiled) {
  if (tiled) return Within(s, area);
  return s.frameX == FittedStart(asked.x, s.frameWidth, area.x, area.width) &&
         s.frameY == FittedStart(asked.y, s.frameHeight, area.y, area.height);
}

// The window as it stands once shown, placed and still for a moment: a
// program makes its window before it shows it, a manager frames and places
// it in its own time, and the program then moves it to its place, which a
// loaded machine may let it do only well after the manager's placing. A
// window never placed is given as it stands when the wait ends.
XWindowSeen Settled(Child& child, const char* title, Place asked, bool tiled) {
  const XWindowSeen seen = WaitForXWindow(child, title);
  if (!seen.shown) return seen;
  const XArea area = XWorkArea();
  return XWindowWhen(title, child.pid,
                     [&](const XWindowSeen& s) { return s.shown && PlacedOn(s, area, asked, tiled); });
}

// Whether a frame of size along one axis, asked for at asked, starts where
// FittedStart puts it; cwm moves one larger than the area until its client
// area starts at the area's start, its border past it (its choice, as
// IceWM's with its title bar).
bool StartsFitted(const Desk& desk, int frameStart, int clientStart, int asked, int size, int start, int length) {
  return frameStart == FittedStart(asked, size, start, length) ||
         (desk.manager == WindowManager::Cwm && size > length && clientStart == start);
}

// Asked for at (500, 200) and (40, 40), each window's whole frame lies on
// the desktop's usable part, moved in from an edge where it would reach
// past it; voicebank, whose full layout is larger than a laptop's screen,
// is made as large as fits there with its frame, down to its smallest
// layout. Fluxbox says the frame only once the window shows, and twm,
// ctwm and blackbox say none but show it (the window they put the client
// in), whether they name themselves or not: the window is placed again
// then, its title bar on the screen and blackbox's toolbar left clear.
// cwm's frame is a border on the window itself, evilwm's a border it says:
// each counts. Tiling dwm gives each window a tile of its own, which the
// programs take. Each window is a main window, never a dialog, which twm
// would show without a title bar.
using EachWindowOnTheDesk = EachDesk;

TEST_P(EachWindowOnTheDesk, LiesWholeOnTheUsableArea) {
  const Desk desk = GetParam();
  const std::string dir = TestTempDir();
  TestDesktop desktop(desk.width, desk.height, desk.manager);
  ASSERT_TRUE(desktop.Ready());
  const XArea area = XWorkArea();
  if (desk.manager == WindowManager::Blackbox) {
    EXPECT_LT(area.height, desk.height) << "the toolbar left in the usable area";
  }
  const bool tiled = desk.manager == WindowManager::Dwm;
  {
    Child game(dir + "game.txt");
    const XWindowSeen seen = Settled(game, kGameTitle, kGameAsked, tiled);
    ASSERT_TRUE(seen.found) << FileText(dir + "game.txt");
    EXPECT_FALSE(seen.dialog);
    EXPECT_FALSE(game.Ended());
    if (tiled) {
      EXPECT_TRUE(Within(seen, area)) << seen;
    } else {
      EXPECT_EQ(seen.width, 1024);
      EXPECT_EQ(seen.height, 640);
      if (desk.manager != WindowManager::Bare) {
        EXPECT_GT(seen.frameHeight, seen.height) << "not framed";
      }
      EXPECT_TRUE(StartsFitted(desk, seen.frameX, seen.x, kGameAsked.x, seen.frameWidth, area.x, area.width));
      EXPECT_TRUE(StartsFitted(desk, seen.frameY, seen.y, kGameAsked.y, seen.frameHeight, area.y, area.height))
          << seen;
    }
  }
  {
    Child bank(dir + "bank.txt", ChildRun().Program(VOICEBANK_EXE).Env("XDG_DATA_HOME", dir + "data"));
    const XWindowSeen seen = Settled(bank, kVoiceBankTitle, kVoiceBankAsked, tiled);
    ASSERT_TRUE(seen.found) << FileText(dir + "bank.txt");
    EXPECT_FALSE(bank.Ended());
    EXPECT_FALSE(seen.dialog);
    if (tiled) {
      EXPECT_TRUE(Within(seen, area)) << seen;
      return;
    }
    EXPECT_EQ(seen.width, std::clamp(area.width - (seen.frameWidth - seen.width), 800, 1200));
    EXPECT_EQ(seen.height, std::clamp(area.height - (seen.frameHeight - seen.height), 690, 860));
    EXPECT_TRUE(StartsFitted(desk, seen.frameX, seen.x, kVoiceBankAsked.x, seen.frameWidth, area.x, area.width));
    EXPECT_TRUE(StartsFitted(desk, seen.frameY, seen.y, kVoiceBankAsked.y, seen.frameHeight, area.y, area.height))
        << seen;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ProgramDesktop, EachWindowOnTheDesk,
    testing::Values(Desk{1366, 768, WindowManager::Bare}, Desk{1366, 768, WindowManager::Openbox},
                    Desk{1280, 1024, WindowManager::IceWM}, Desk{1920, 1080, WindowManager::Openbox},
                    Desk{1366, 768, WindowManager::Fluxbox}, Desk{1024, 600, WindowManager::Fluxbox},
                    Desk{1920, 1080, WindowManager::Fluxbox}, Desk{1366, 768, WindowManager::Dwm},
                    Desk{1366, 768, WindowManager::Twm}, Desk{1024, 600, WindowManager::Twm},
                    Desk{1366, 768, WindowManager::Ctwm}, Desk{1024, 600, WindowManager::Ctwm},
                    Desk{1366, 768, WindowManager::Blackbox}, Desk{1024, 600, WindowManager::Blackbox},
                    Desk{1366, 768, WindowManager::Cwm}, Desk{1024, 600, WindowManager::Cwm},
                    Desk{1366, 768, WindowManager::Evilwm}, Desk{1024, 600, WindowManager::Evilwm}),
    CaseName);

// Runs work in a child process on the display named (the platform's
// windows are the process's own) and gives what it wrote to the pipe: the
// seconds it took, or a negative number for a failure. A child that takes
// two minutes is killed and counts as a failure.
double InAChild(const std::string& display, const std::function<double()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    setenv("DISPLAY", display.c_str(), 1);
    const double result = work();
    _exit(write(pipeEnds[1], &result, sizeof result) == sizeof result ? 0 : 1);
  }
  close(pipeEnds[1]);
  double result = -1;
  if (pid > 0 && !EndsWithin(pid, std::chrono::minutes(2)))
    ADD_FAILURE() << "the child was still at work after two minutes";
  else if (pid > 0 && read(pipeEnds[0], &result, sizeof result) != sizeof result)
    result = -1;
  close(pipeEnds[0]);
  return result;
}

// Seconds to size, make and show a window as voicebank does (the usable
// size first, asked of the manager, then the window), or -1.
double SecondsToShowAWindow() {
  const auto start = std::chrono::steady_clock::now();
  int width = 0, height = 0;
  TWindow* window = UsableWindowSize(width, height)
                        ? CreateAppWindow("prompt", 40, 40, std::min(width, 1200), std::min(height, 860))
                        : nullptr;
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  return window ? taken.count() : -1;
}

// A manager that answers late or never (fluxbox says a frame only once the
// window shows, dwm says none) costs a program no waiting: its window
// shows about as soon as on a bare server, measured turn about with one
// (the quickest of three each, and of up to eight while the bound is not
// met: a crowded machine may slow the manager itself for a while). A wait
// for an answer that never comes costs a second a request, two or more for
// this window, every turn, which the bound catches: a second more than the
// bare server's time, and a quarter more, as a crowded machine slows both
// desktops alike (up to 4 s on the bare one).
TEST(ProgramDesktop, EachWindowShowsAsPromptlyAsOnABareServer) {
  TestDesktop bareDesktop(1366, 768);
  ASSERT_TRUE(bareDesktop.Ready());
  for (const WindowManager manager : {WindowManager::Fluxbox, WindowManager::Dwm}) {
    SCOPED_TRACE(ManagerName(manager));
    TestDesktop managedDesktop(1366, 768, manager);
    ASSERT_TRUE(managedDesktop.Ready());
    double bare = 1e9, managed = 1e9;
    for (int turn = 0; turn < 8 && (turn < 3 || managed >= 1.25 * bare + 1); ++turn) {
      const double bareTurn = InAChild(bareDesktop.Display(), SecondsToShowAWindow);
      const double managedTurn = InAChild(managedDesktop.Display(), SecondsToShowAWindow);
      ASSERT_GE(bareTurn, 0) << "no window on the bare server";
      ASSERT_GE(managedTurn, 0) << "no window under the manager";
      bare = std::min(bare, bareTurn);
      managed = std::min(managed, managedTurn);
    }
    EXPECT_LT(managed, 1.25 * bare + 1) << "bare " << bare << " s";
  }
}

// The programs' clock may stand still (a test's FakeClock): every wait for
// the window system runs on the steady clock, so a window is made, shown
// and taken to full screen and back under any manager all the same.
TEST(ProgramDesktop, AFrozenClockNeverHoldsAWindowBack) {
  for (const WindowManager manager : {WindowManager::Fluxbox, WindowManager::Dwm, WindowManager::Openbox}) {
    SCOPED_TRACE(ManagerName(manager));
    TestDesktop desktop(1366, 768, manager);
    ASSERT_TRUE(desktop.Ready());
    const double made = InAChild(desktop.Display(), [] {
      FakeClock frozen(1000);
      int width = 0, height = 0;
      TWindow* window = UsableWindowSize(width, height)
                            ? CreateAppWindow("frozen", 40, 40, std::min(width, 800), std::min(height, 600))
                            : nullptr;
      if (!window) return -1.0;
      ToggleFullScreen(window);
      ToggleFullScreen(window);
      return 0.0;
    });
    EXPECT_EQ(made, 0) << "the window was not made, or not taken to full screen and back";
  }
}

// The window system's events that reached SDL's queue.
int SystemEventsQueued(void* count, SDL_Event* e) {
  if (e->type == SDL_SYSWMEVENT) ++*static_cast<int*>(count);
  return 0;
}

// 0 once a window's placing ended, as the program waits for its events
// with no end in sight and nothing else happens (watched from another
// thread, which wakes the wait once it has ended), and the window system's
// events (its own title and place changed) reach the queue no more after
// it. -1: the placing had not ended a minute after the window's making (it
// ends a second after the window stands placed, 10 s at most: a minute is
// no bound on its time, only the sign of a wait that nothing ends); -2: the
// window system's events still came after it had; -3: none came while it
// lasted (nothing to stop).
double PlacingEnds() {
  int queued = 0;
  SDL_AddEventWatch(SystemEventsQueued, &queued);
  int width = 0, height = 0;
  TWindow* window = UsableWindowSize(width, height)
                        ? CreateAppWindow("placing", 40, 40, std::min(width, 800), std::min(height, 600))
                        : nullptr;
  if (!window) return -1;
  std::atomic<bool> ended{false}, over{false};
  std::thread watch([&] {
    const auto end = Clock::now() + std::chrono::minutes(1);
    while (SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) == SDL_ENABLE && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    over = SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) != SDL_ENABLE;
    ended = true;
    PostEvent(TEvent{});
  });
  TEvent e;
  while (!ended) WaitEventTimeout(e, 60000);
  watch.join();
  if (!over) return -1;
  if (queued == 0) return -3;
  queued = 0;
  SetWindowTitle(window, "placed");
  SDL_SetWindowPosition(SDLWindowOf(window), 60, 60);
  for (const auto end = Clock::now() + std::chrono::milliseconds(500); Clock::now() < end;)
    WaitEventTimeout(e, 100);
  return queued == 0 ? 0 : -2;
}

// A new window's place is looked after until it has stood where it belongs
// a moment (10 s at most): that ends on time though the window system has
// nothing more to say.
TEST(ProgramDesktop, ANewWindowsPlacingEndsOnTimeAndTheWindowSystemsEventsStop) {
  for (const WindowManager manager : {WindowManager::Openbox, WindowManager::Fluxbox, WindowManager::Twm}) {
    SCOPED_TRACE(ManagerName(manager));
    TestDesktop desktop(1366, 768, manager);
    ASSERT_TRUE(desktop.Ready());
    const double ended = InAChild(desktop.Display(), PlacingEnds);
    EXPECT_NE(ended, -1) << "the placing never ended";
    EXPECT_NE(ended, -2) << "the window system's events still came through the queue";
    EXPECT_NE(ended, -3) << "no window-system event came while the window was placed";
    if (HasFailure()) return;
  }
}

// 0 once a window made as voicebank makes it stands with its whole frame at
// (40, 40), while the program reads none of its events (a game loads its
// models first); -1 when it never does.
double PlacedBeforeAnyEventIsRead() {
  int width = 0, height = 0;
  if (!UsableWindowSize(width, height) || !CreateAppWindow("unread", 40, 40, std::min(width, 800), 600))
    return -1;
  const XArea area = XWorkArea();
  const XWindowSeen seen = XWindowWhen("unread", getpid(), [&](const XWindowSeen& s) {
    return s.frameHeight > s.height && s.frameX == FittedStart(40, s.frameWidth, area.x, area.width) &&
           s.frameY == FittedStart(40, s.frameHeight, area.y, area.height);
  });
  return seen.frameHeight > seen.height && seen.frameY == FittedStart(40, seen.frameHeight, area.y, area.height)
             ? 0
             : -1;
}

// A manager that says the frame only once the window shows (fluxbox), or
// none at all (twm), has framed it by the time it shows: the window is
// placed by that frame at once, before the program goes on to anything
// else.
TEST(ProgramDesktop, AWindowFramedAsItShowsIsPlacedBeforeItsEventsAreRead) {
  for (const WindowManager manager : {WindowManager::Fluxbox, WindowManager::Twm}) {
    SCOPED_TRACE(ManagerName(manager));
    TestDesktop desktop(1366, 768, manager);
    ASSERT_TRUE(desktop.Ready());
    EXPECT_EQ(InAChild(desktop.Display(), PlacedBeforeAnyEventIsRead), 0) << "not placed by its frame";
  }
}

// True once this process's window titled title is as done holds of it,
// while the program reads its events meanwhile; false after 30 s. since,
// when given, is set to when the last look that found it otherwise began:
// it came to be so no sooner.
bool ReadEventsUntil(const std::string& title, const std::function<bool(const XWindowSeen&)>& done,
                     Clock::time_point* since = nullptr) {
  const auto end = Clock::now() + std::chrono::seconds(30);
  TEvent e;
  for (;;) {
    const auto look = Clock::now();
    if (done(FindXWindow(title, getpid()))) return true;
    if (since) *since = look;
    if (look >= end) return false;
    WaitEventTimeout(e, 20);
  }
}

// Reads the program's events for a while.
void ReadEventsFor(std::chrono::milliseconds time) {
  TEvent e;
  for (const auto end = Clock::now() + time; Clock::now() < end;) WaitEventTimeout(e, 20);
}

// The program follows what the window system has told it by now: a round
// trip on its own connection puts every event the server has sent it in
// its queue, and one look at the queue follows them. Gives when that look
// ended, by which the program had done with them.
Clock::time_point FollowNewsNow(TWindow* window) {
  SDL_Rect place;
  ClientGeometry(SDLWindowOf(window), place);
  TEvent e;
  WaitEventTimeout(e, 0);
  return Clock::now();
}

// The program still looks after a new window's place.
bool Placing() { return SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) == SDL_ENABLE; }

// Once a window has stood where it belongs this long, the program takes a
// move for the user's, and a new frame no longer moves it.
constexpr auto kUsersAfter = std::chrono::seconds(1);

// A try whose outcome hangs on the program's seeing something within a time
// of its own gives this when a crowded machine held the program off past
// that time: the program then rightly does otherwise, and the try tells
// nothing. It is made again with a new window.
constexpr double kHeldOff = -100;

// A window of this process made for one try, and freed after it.
struct TryWindow {
  TryWindow(const std::string& title, int width, int height) : window(CreateAppWindow(title, 40, 40, width, height)) {}
  ~TryWindow() {
    if (window) FreeAppWindow(window);
  }
  TWindow* window;
};

// Runs a try (given its number) until one tells, up to four; each makes a
// window of its own. A window made and freed first makes the GL contexts
// (a while on a software renderer), so that each try's window shows at
// once, and when it came to stand placed is known closely.
double UntilATryTells(const std::function<double(int)>& once) {
  if (!TryWindow("contexts", 200, 100).window) return -1;
  double result = kHeldOff;
  for (int turn = 0; turn < 4 && result == kHeldOff; ++turn) result = once(turn);
  return result;
}

// Says a frame with a top of top late, to a window that stands placed by
// the frame first said, and came to no sooner than placedAfter: once the
// program has seen it standing there, by the manager's word of the move or
// by its own look a quarter of a second after its last request (which came
// before), and a moment more. 0 when the program, having followed the
// frame, still looks after the window's place: it has asked for the place
// the frame calls for. -2 when its placing was over, before the frame or on
// it, within the second after which a move is the user's.
double SayFrameLate(TWindow* window, const std::string& title, Clock::time_point placedAfter, int top) {
  FollowNewsNow(window);
  ReadEventsFor(std::chrono::milliseconds(300));
  auto overEarly = [&](Clock::time_point over) { return over - placedAfter < kUsersAfter ? -2 : kHeldOff; };
  if (!Placing()) return overEarly(Clock::now());
  SayXFrame(title, getpid(), 0, 0, top, 0);
  const auto had = FollowNewsNow(window);
  return Placing() ? 0 : overEarly(had);
}

// 0 once a window placed by the frame twm shows (the window it puts the
// client in), and said another frame a moment later while the program
// reads its events, stands placed by the frame said; -1 when it never
// stood placed, -2 when the frame said late was not followed.
double PlacedAgainByAFrameSaidLate(int turn) {
  const std::string title = "late " + std::to_string(turn);
  auto placedAfter = Clock::now();
  const TryWindow made(title, 800, 600);
  if (!made.window) return -1;
  const XArea area = XWorkArea();
  auto placedBy = [&](int top) {
    return [&, top](const XWindowSeen& s) {
      return s.x == FittedStart(40, s.width, area.x, area.width) &&
             s.y == FittedStart(40, s.height + top, area.y, area.height) + top;
    };
  };
  auto placedByTwm = [](const XWindowSeen& s) { return s.frameHeight > s.height && s.frameY == 40; };
  if (!ReadEventsUntil(title, placedByTwm, &placedAfter)) return -1;
  constexpr int kLateTop = 60;
  if (const double said = SayFrameLate(made.window, title, placedAfter, kLateTop); said != 0) return said;
  return ReadEventsUntil(title, placedBy(kLateTop)) ? 0 : -2;
}

// A frame said after the window first stood placed (fluxbox says its own
// late), as told by the window system's events, places the window again.
TEST(ProgramDesktop, AFrameSaidLatePlacesTheWindowAgain) {
  TestDesktop desktop(1366, 768, WindowManager::Twm);
  ASSERT_TRUE(desktop.Ready());
  const double result = InAChild(desktop.Display(), [] { return UntilATryTells(PlacedAgainByAFrameSaidLate); });
  EXPECT_NE(result, kHeldOff) << "the program was held off past its second in every try";
  EXPECT_NE(result, -1) << "the window never stood placed by twm's frame";
  EXPECT_EQ(result, 0) << "the frame said late was not followed";
}

// 0 when a manager that frames windows, started after the program or
// replacing the one it started under, is learnt as it comes: the window
// made before it gives its frame's corner as the one the manager put it
// in, and a window made after it is placed by that frame. -1: no window;
// -2: the manager did not start; -3: the first window never framed, or its
// corner not the frame's; -4: the second window not placed by its frame.
double LearnsTheManagerThatComes(WindowManager later, bool replacing) {
  TWindow* first = CreateAppWindow("before", 40, 40, 800, 600);
  if (!first) return -1;
  ReadEventsFor(std::chrono::milliseconds(200));
  ManagerOnDisplay manager(later, std::chrono::seconds(60), replacing);
  if (!manager.Ready()) return -2;
  auto framed = [](const XWindowSeen& s) { return s.frameHeight > s.height; };
  if (!ReadEventsUntil("before", framed)) return -3;
  const XWindowSeen seen = XWindowWhen("before", getpid(), framed);
  ReadEventsFor(std::chrono::milliseconds(100));
  if (WindowX(first) != seen.frameX || WindowY(first) != seen.frameY) return -3;
  if (!CreateAppWindow("after", 40, 40, 800, 600)) return -1;
  const XArea area = XWorkArea();
  return ReadEventsUntil("after",
                         [&](const XWindowSeen& s) {
                           return framed(s) && s.frameX == FittedStart(40, s.frameWidth, area.x, area.width) &&
                                  s.frameY == FittedStart(40, s.frameHeight, area.y, area.height);
                         })
             ? 0
             : -4;
}

// The manager is learnt again when one comes after the program started,
// whether it names itself (ctwm: the root window tells) or not (twm: the
// window put in a frame of its own tells), and when one replaces another
// (a tiling one, whose windows are never placed).
TEST(ProgramDesktop, AManagerThatComesAfterTheProgramIsLearnt) {
  struct Case {
    WindowManager first, later;
    bool replacing;
  };
  for (const Case& c : {Case{WindowManager::Bare, WindowManager::Ctwm, false},
                        Case{WindowManager::Bare, WindowManager::Twm, false},
                        Case{WindowManager::I3, WindowManager::Ctwm, true}}) {
    SCOPED_TRACE(std::string(ManagerName(c.later)) + (c.replacing ? " replacing " : " after ") + ManagerName(c.first));
    TestDesktop desktop(1366, 768, c.first);
    ASSERT_TRUE(desktop.Ready());
    EXPECT_EQ(InAChild(desktop.Display(), [c] { return LearnsTheManagerThatComes(c.later, c.replacing); }), 0)
        << "no window (-1), no manager (-2), the first window's frame not followed (-3), the second not placed (-4)";
  }
}

// 0 when a window made under cwm, that lists no maximised state, asked for
// at (500, 200) at 1024 x 640 on a 1366 x 768 screen, stands where cwm put
// it while the program reads its events for longer than a placing takes
// to move it: its frame at the place the program first asked for, reaching
// past the screen's edges by its border (a tile is the manager's to give);
// -1: no window; -2: never framed; -3: moved. droppedLater: the state is
// taken out of the list only once a window has been placed by its frame
// there (the program has learnt the list before), and the window is made
// after that. cwm puts no window in a frame of its own: the list's change
// is the only news the program has of it.
double LeftAsATilerPutIt(bool droppedLater) {
  auto framed = [](const XWindowSeen& s) { return s.shown && s.frameHeight > s.height; };
  auto firstAsked = [](const XWindowSeen& s) {
    return s.frameX == FittedStart(500, s.width, 0, 1366) && s.frameY == FittedStart(200, s.height, 0, 768);
  };
  if (droppedLater) {
    if (!CreateAppWindow("placed", 500, 200, 1024, 640)) return -1;
    if (!ReadEventsUntil("placed", [&](const XWindowSeen& s) { return framed(s) && !firstAsked(s); })) return -2;
    UnlistXHint("_NET_WM_STATE_MAXIMIZED_VERT");
    ReadEventsFor(std::chrono::milliseconds(100));
  }
  if (!CreateAppWindow("tile", 500, 200, 1024, 640)) return -1;
  if (!ReadEventsUntil("tile", framed)) return -2;
  ReadEventsFor(std::chrono::milliseconds(1500));
  return firstAsked(FindXWindow("tile", getpid())) ? 0 : -3;
}

// A manager that frames windows but keeps no maximised state tiles them
// (i3, which puts them in frames of its own), and its tile is not fought:
// shown by cwm, which would move a window as asked, with the state taken
// out of what it lists before the program starts, or while it runs.
TEST(ProgramDesktop, AManagerThatFramesButKeepsNoMaximisedStateIsATiler) {
  for (const bool droppedLater : {false, true}) {
    SCOPED_TRACE(droppedLater ? "taken out of the list while the program runs" : "not listed");
    TestDesktop desktop(1366, 768, WindowManager::Cwm);
    ASSERT_TRUE(desktop.Ready());
    if (!droppedLater) UnlistXHint("_NET_WM_STATE_MAXIMIZED_VERT");
    EXPECT_EQ(InAChild(desktop.Display(), [droppedLater] { return LeftAsATilerPutIt(droppedLater); }), 0)
        << "no window (-1), never framed (-2), moved from where the manager put it (-3)";
  }
}

// 0 when a window's moves are asked of the manager in its own way again
// once a manager that ignored that way (evilwm, which takes it from pagers
// only: the program then asks with plain requests) has been replaced by
// one that takes it (openbox). -1: no window or no manager; -2: still
// asked evilwm in the way it ignores; -3: openbox asked in the plain way.
double MovesAskedTheWayTheManagerNowTakes() {
  TWindow* window = nullptr;
  {
    ManagerOnDisplay evilwm(WindowManager::Evilwm);
    if (!evilwm.Ready() || !(window = CreateAppWindow("moves", 500, 200, 400, 300))) return -1;
    // evilwm puts it a pixel off; the program asks for its place until
    // it sees the request ignored.
    ReadEventsFor(std::chrono::milliseconds(2000));
    XMoveRequests requests;
    SetWindowShape(window, 300, 100, 400, 300);
    ReadEventsFor(std::chrono::milliseconds(200));
    if (requests.Count() != 0) return -2;
  }
  ManagerOnDisplay openbox(WindowManager::Openbox);
  if (!openbox.Ready()) return -1;
  ReadEventsFor(std::chrono::milliseconds(200));
  XMoveRequests requests;
  SetWindowShape(window, 200, 150, 400, 300);
  ReadEventsFor(std::chrono::milliseconds(200));
  return requests.Count() > 0 ? 0 : -3;
}

TEST(ProgramDesktop, MovesAreAskedTheWayTheManagerNowTakes) {
  TestDesktop desktop(1366, 768);
  ASSERT_TRUE(desktop.Ready());
  EXPECT_EQ(InAChild(desktop.Display(), MovesAskedTheWayTheManagerNowTakes), 0)
      << "no window or manager (-1), evilwm still asked its ignored way (-2), openbox asked the plain way (-3)";
}

// The process's sockets (its X connections among them): how many it
// holds, and the bytes that have come to them and wait to be read.
struct Sockets {
  int held = 0;
  long unread = 0;
};
Sockets SocketsNow() {
  Sockets sockets;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    struct stat status;
    int unread = 0;
    if (fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
    ++sockets.held;
    if (ioctl(fd, FIONREAD, &unread) == 0) sockets.unread += unread;
  }
  return sockets;
}

// 0 when a program that waits for its user with no time limit reads every
// change to the root window's properties as it comes: soon after the root
// was named 20,000 times (640 kB of events to each connection that hears
// of them), its connections hold no more than a few events unread, and the
// server keeps none for it. -1: no window; -2: they stay unread.
double RootChangesReadWhileIdle() {
  if (!CreateAppWindow("idle", 40, 40, 400, 300)) return -1;
  constexpr long kFewEvents = 32 * 32;
  std::atomic<bool> done{false};
  std::atomic<double> result{-2};
  std::thread changes([&] {
    NameXRootWindow(20000);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SocketsNow().unread > kFewEvents && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (SocketsNow().unread <= kFewEvents) result = 0;
    done = true;
    PostEvent(TEvent{});
  });
  while (!done) WaitEvent();
  changes.join();
  return result;
}

// A status bar names the root window each second, and a manager notes the
// focus there at each change: the connection that hears of the manager's
// changes hears of these too, and reads them while the program waits.
TEST(ProgramDesktop, TheRootWindowsChangesAreReadWhileTheProgramWaits) {
  TestDesktop desktop(1366, 768);
  ASSERT_TRUE(desktop.Ready());
  EXPECT_EQ(InAChild(desktop.Display(), RootChangesReadWhileIdle), 0)
      << "no window (-1), the changes left unread (-2)";
}

// The threads the process runs.
int ThreadsRunning() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return int(std::distance(begin(tasks), end(tasks)));
}

// The descriptors the process holds.
int DescriptorsHeld() {
  const auto open = std::filesystem::directory_iterator("/proc/self/fd");
  return int(std::distance(begin(open), end(open)));
}

// 0 when the video's end leaves the process with the descriptors and
// threads it had before a window was made: the connection that watches the
// manager is closed, and nothing of the window system stays but what the
// first start of the video made for the program's life. -1: no window; -2:
// a socket left; -3: a thread left; -4: another descriptor left.
double VideoEndLeavesNoConnection() {
  if (!VideoInit()) return -1;
  VideoShutdown();
  const int sockets = SocketsNow().held, threads = ThreadsRunning(), descriptors = DescriptorsHeld();
  for (int turn = 0; turn < 2; ++turn) {
    if (!CreateAppWindow("ends", 40, 40, 400, 300)) return -1;
    ReadEventsFor(std::chrono::milliseconds(200));
    VideoShutdown();
  }
  if (SocketsNow().held != sockets) return -2;
  if (ThreadsRunning() != threads) return -3;
  return DescriptorsHeld() != descriptors ? -4 : 0;
}

TEST(ProgramDesktop, TheVideosEndClosesItsConnections) {
  TestDesktop desktop(1366, 768, WindowManager::Openbox);
  ASSERT_TRUE(desktop.Ready());
  EXPECT_EQ(InAChild(desktop.Display(), VideoEndLeavesNoConnection), 0)
      << "no window (-1), a socket left (-2), a thread left (-3), another descriptor left (-4)";
}

// 0 when full screen goes through a manager that comes after the program
// and puts no window in a frame (dwm, which only the root window tells of),
// and is done by hand again once it has gone (killed, which only the end
// of the window it named tells of). -1: no window; -2: the manager did not
// start; -3: not full screen under it; -4: not back from it; -5: not full
// screen once it had gone.
double FullScreenFollowsTheManagerThatComesAndGoes() {
  TWindow* window = CreateAppWindow("full", 40, 40, 800, 600);
  if (!window) return -1;
  ReadEventsFor(std::chrono::milliseconds(200));
  auto coversScreen = [](const XWindowSeen& s) {
    return s.fullScreen && s.x == 0 && s.y == 0 && s.width == 1366 && s.height == 768;
  };
  {
    ManagerOnDisplay dwm(WindowManager::Dwm);
    if (!dwm.Ready()) return -2;
    // A tiling manager gives the window its tile, and only a manager's own
    // full screen lets it cover the bar above.
    ToggleFullScreen(window);
    if (!ReadEventsUntil("full", coversScreen)) return -3;
    ToggleFullScreen(window);
    if (!ReadEventsUntil("full", [](const XWindowSeen& s) { return !s.fullScreen && s.height < 768; })) return -4;
  }
  ToggleFullScreen(window);
  return ReadEventsUntil("full", coversScreen) ? 0 : -5;
}

// Full screen follows the manager there is now: one that came after the
// program started, and none once it has gone.
TEST(ProgramDesktop, FullScreenFollowsAManagerThatComesAndGoes) {
  TestDesktop desktop(1366, 768);
  ASSERT_TRUE(desktop.Ready());
  EXPECT_EQ(InAChild(desktop.Display(), FullScreenFollowsTheManagerThatComesAndGoes), 0)
      << "no window (-1), no manager (-2), not full screen under it (-3), not back (-4), not full screen after (-5)";
}

// How the first step of a manager's full screen or maximise leaves a window
// (fluxbox's, which says the state last): its frame's borders said gone, the
// window grown, or the window moved with the state said a moment later; or
// a window asked for at no less than the screen's size sized to cover the
// screen, or its frame to fill the usable area, the state said only once
// the program would have pulled it back.
enum class FirstStep { BordersGone, Grown, Moved, ToTheScreen, ToTheUsableArea };

// Once a window the manager has moved after carrying a request out has
// stood this long, the program asks for its place back.
constexpr auto kMovedStill = std::chrono::milliseconds(250);

// 0 when a window of this size asked for at (40, 40), that twm framed, and
// placed again by a frame said late where askedAgain, keeps what the first
// step made of it while the program reads its events past the time its
// place is looked after; -1 when it never stood placed, -2 when the step
// never showed, -3 when the window was pulled back.
double KeptFromTheManagersFirstStep(FirstStep step, bool askedAgain, int width, int height, int turn) {
  const std::string title = "step " + std::to_string(turn);
  auto placedAfter = Clock::now();
  const TryWindow made(title, width, height);
  if (!made.window) return -1;
  // twm keeps no panel: its usable area is the whole screen.
  const XArea area = XWorkArea();
  if (!ReadEventsUntil(
          title,
          [&](const XWindowSeen& s) {
            return s.frameHeight > s.height && s.frameX == FittedStart(40, s.frameWidth, area.x, area.width) &&
                   s.frameY == FittedStart(40, s.frameHeight, area.y, area.height);
          },
          &placedAfter))
    return -1;
  if (askedAgain) {
    // Placed again, as fluxbox's frame said late has it placed: the
    // program has asked for its place.
    constexpr int kLateTop = 60;
    if (const double said = SayFrameLate(made.window, title, placedAfter, kLateTop); said != 0)
      return said == kHeldOff ? said : -1;
    if (!ReadEventsUntil(title, [](const XWindowSeen& s) { return s.y == 40 + kLateTop; })) return -1;
  }
  const XWindowSeen placed = FindXWindow(title, getpid());
  // Where the step puts the client area, for the steps that size it.
  XArea to = area;
  if (step == FirstStep::ToTheUsableArea) {
    const int left = placed.x - placed.frameX, top = placed.y - placed.frameY;
    to = XArea{area.x + left, area.y + top, area.width - (placed.frameWidth - placed.width),
               area.height - (placed.frameHeight - placed.height)};
  }
  constexpr int kGrownHeight = 724, kMovedY = 20;
  std::function<bool(const XWindowSeen&)> stepped;
  switch (step) {
    case FirstStep::BordersGone:
      SayXFrame(title, getpid(), 0, 0, 0, 0);
      stepped = [&](const XWindowSeen& s) {
        return s.x == placed.x && s.y == placed.y && s.width == placed.width && s.height == placed.height &&
               s.frameHeight == s.height;
      };
      break;
    case FirstStep::Grown:
      ResizeXWindow(title, getpid(), placed.width, kGrownHeight);
      stepped = [&](const XWindowSeen& s) {
        return s.x == placed.x && s.y == placed.y && s.width == placed.width && s.height == kGrownHeight;
      };
      break;
    case FirstStep::Moved:
      MoveXWindow(title, getpid(), placed.x, kMovedY);
      stepped = [&](const XWindowSeen& s) {
        return s.x == placed.x && s.y < placed.y && s.width == placed.width && s.height == placed.height;
      };
      break;
    case FirstStep::ToTheScreen:
    case FirstStep::ToTheUsableArea:
      ResizeXWindow(title, getpid(), to.width, to.height);
      MoveXWindow(title, getpid(), to.x, to.y);
      stepped = [&](const XWindowSeen& s) {
        return s.x == to.x && s.y == to.y && s.width == to.width && s.height == to.height;
      };
      break;
  }
  // The program reads nothing meanwhile: it meets the step whole.
  const XWindowSeen first =
      XWindowWhen(title, getpid(), stepped, std::chrono::seconds(30), std::chrono::milliseconds(0));
  if (!stepped(first)) return -2;
  if (step == FirstStep::Moved) {
    // The program sees the move, and the state comes after it, within the
    // time the window stands still before the program asks for its place
    // back: the program saw the move no sooner than it began to look, and
    // looks again, with the state said, only once this look has ended.
    const auto looked = Clock::now();
    if (FollowNewsNow(made.window) - looked >= kMovedStill) return kHeldOff;
    SayXState(title, getpid(), WindowState::Maximized);
  } else if (step == FirstStep::ToTheScreen || step == FirstStep::ToTheUsableArea) {
    // Said once the program, had it taken the step for a move of the
    // manager's own, would have asked for its place back (as soon as the
    // window stood still a quarter of a second).
    ReadEventsFor(std::chrono::milliseconds(500));
    SayXState(title, getpid(), step == FirstStep::ToTheScreen ? WindowState::FullScreen : WindowState::Maximized);
  }
  ReadEventsFor(std::chrono::seconds(2));
  const XWindowSeen last = FindXWindow(title, getpid());
  const bool kept =
      last.x == first.x && last.y == first.y && last.width == first.width && last.height == first.height;
  return kept ? 0 : -3;
}

// Fluxbox carries its full screen and maximise out in steps and says the
// state last: its first step ends the care for a new window's place, or
// holds it off until the state is said, which would otherwise pull the
// window out of it. A window asked for at no less than the screen's size
// (the game's 1024 x 640 on a 1024 x 600 laptop) is not grown by either:
// that it comes to cover the screen, or its frame to fill the usable area,
// is what tells them.
TEST(ProgramDesktop, TheFirstStepOfAManagersFullScreenOrMaximiseIsKept) {
  struct Case {
    FirstStep step;
    bool askedAgain;
    int screenWidth, screenHeight, width, height;
    const char* name;
  };
  const Case cases[] = {
      {FirstStep::BordersGone, false, 1366, 768, 800, 600, "the frame's borders said gone"},
      {FirstStep::Grown, false, 1366, 768, 800, 600, "the window grown"},
      {FirstStep::Moved, true, 1366, 768, 800, 600, "the window placed again, moved, the state said after"},
      {FirstStep::ToTheScreen, false, 1024, 600, 1024, 640, "a large window sized to the screen, full screen said after"},
      {FirstStep::ToTheUsableArea, false, 1024, 600, 1024, 640,
       "a large window's frame sized to the usable area, maximised said after"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDesktop desktop(c.screenWidth, c.screenHeight, WindowManager::Twm);
    ASSERT_TRUE(desktop.Ready());
    EXPECT_EQ(InAChild(desktop.Display(),
                       [c] {
                         return UntilATryTells([c](int turn) {
                           return KeptFromTheManagersFirstStep(c.step, c.askedAgain, c.width, c.height, turn);
                         });
                       }),
              0)
        << "never stood placed (-1), the step never showed (-2), pulled back (-3), held off in every try (" << kHeldOff
        << ")";
  }
}

// 0 when a window that the manager is asked to take to full screen, or to
// maximise, as it shows stays so while the program reads its events
// through the time its place would be looked after; -1 when it does not,
// -2 when it never stood framed, -3 when the manager never carried the
// request out.
double KeptAsTheManagerMadeIt(WindowState state) {
  if (!CreateAppWindow("taken", 40, 40, 800, 600)) return -1;
  // Asked once the window stands framed where it was asked for, while its
  // place is still looked after: a request sent sooner races the program's
  // own move, already on its way to the manager, which neither can see.
  if (!ReadEventsUntil("taken", [](const XWindowSeen& s) {
        return s.frameHeight > s.height && s.frameX == 40 && s.frameY == 40;
      }))
    return -2;
  RequestXWindowState("taken", getpid(), state, true);
  auto kept = [state](const XWindowSeen& seen) {
    return state == WindowState::FullScreen
               ? seen.fullScreen && seen.x == 0 && seen.y == 0 && seen.width == 1366 && seen.height == 768
               : seen.maximized && seen.width > 800 && seen.height > 600;
  };
  // However long a busy manager takes to carry the request out; then as
  // long again as the program looks after a new window's place.
  if (!ReadEventsUntil("taken", kept)) return -3;
  ReadEventsFor(std::chrono::seconds(2));
  return kept(XWindowWhen("taken", getpid(), [](const XWindowSeen&) { return true; })) ? 0 : -1;
}

// The manager's own full screen or maximise, asked for as the window shows,
// ends the care for its place: the window is never pulled back from it.
TEST(ProgramDesktop, TheManagersFullScreenOrMaximiseAsTheWindowShowsIsKept) {
  for (const WindowManager manager : {WindowManager::Openbox, WindowManager::Fluxbox}) {
    SCOPED_TRACE(ManagerName(manager));
    TestDesktop desktop(1366, 768, manager);
    ASSERT_TRUE(desktop.Ready());
    EXPECT_EQ(InAChild(desktop.Display(), [] { return KeptAsTheManagerMadeIt(WindowState::FullScreen); }), 0)
        << "pulled out of full screen (-1), never stood framed (-2), never full screen (-3)";
    EXPECT_EQ(InAChild(desktop.Display(), [] { return KeptAsTheManagerMadeIt(WindowState::Maximized); }), 0)
        << "pulled out of maximised (-1), never stood framed (-2), never maximised (-3)";
  }
}

// The window as it stands once done holds of it and it is still; a failure
// names what never came.
XWindowSeen SeenWhen(const char* title, int pid, const char* what,
                     const std::function<bool(const XWindowSeen&)>& done) {
  const XWindowSeen seen = XWindowWhen(title, pid, done);
  EXPECT_TRUE(done(seen)) << "never came: " << what << "; last seen: " << seen;
  return seen;
}

// Ctrl+Super+F as a person presses it. The keys reach the window that has
// the keyboard focus, which a manager gives in its own time.
void PressFullScreenKey(const char* title, int pid) {
  SeenWhen(title, pid, "the keyboard focus", [](const XWindowSeen& s) { return s.focused; });
  PressKeysAsAPerson({"Control_L", "Super_L", "f"});
}

// In full screen over the whole of a screen of width x height, and no more.
auto CoversScreen(int width, int height) {
  return [width, height](const XWindowSeen& s) {
    return s.x == 0 && s.y == 0 && s.width == width && s.height == height && s.fullScreen;
  };
}

// Out of full screen, framed where then was, as large, and with the
// minimum size it told of then.
auto StandsAs(const XWindowSeen& then) {
  return [then](const XWindowSeen& s) {
    return FrameOf(s) == FrameOf(then) && s.width == then.width && s.height == then.height && !s.fullScreen &&
           s.minWidth == then.minWidth && s.minHeight == then.minHeight;
  };
}

// Ctrl+Super+F, pressed as a person presses it, covers the screen and
// brings the window back to the place and size its frame had, round trip
// after round trip. Under a manager the key also undoes the manager's own
// full screen, and after the manager's maximise it comes back maximised,
// under blackbox too, which says no frame.
using TheFullScreenKeyOnTheDesk = EachDesk;

TEST_P(TheFullScreenKeyOnTheDesk, ComesBackWhereTheWindowWas) {
  const Desk desk = GetParam();
  const std::string dir = TestTempDir();
  TestDesktop desktop(desk.width, desk.height, desk.manager);
  ASSERT_TRUE(desktop.Ready());
  Child game(dir + "game.txt");
  const XWindowSeen placed = Settled(game, kGameTitle, kGameAsked, desk.manager == WindowManager::Dwm);
  ASSERT_TRUE(placed.found) << FileText(dir + "game.txt");
  auto seenWhen = [&game](const char* what, const std::function<bool(const XWindowSeen&)>& done) {
    return SeenWhen(kGameTitle, game.pid, what, done);
  };
  auto fullScreenKey = [&game] { PressFullScreenKey(kGameTitle, game.pid); };
  const auto coversScreen = CoversScreen(desk.width, desk.height);
  for (int trip = 0; trip < 3; ++trip) {
    SCOPED_TRACE("round trip " + std::to_string(trip));
    fullScreenKey();
    seenWhen("the window covering the screen", coversScreen);
    fullScreenKey();
    seenWhen("the window back in its place", StandsAs(placed));
  }
  if (desk.manager == WindowManager::Bare) return;

  ASSERT_TRUE(RequestXWindowState(kGameTitle, game.pid, WindowState::FullScreen, true));
  seenWhen("the manager's own full screen", coversScreen);
  fullScreenKey();
  seenWhen("the window back in its place out of the manager's full screen", StandsAs(placed));
  if (desk.manager == WindowManager::Dwm) return;  // it keeps no maximised state

  ASSERT_TRUE(RequestXWindowState(kGameTitle, game.pid, WindowState::Maximized, true));
  // The manager says the state before it has moved and sized the window
  // (a manager may put the frame's borders past the screen's edges).
  const XWindowSeen maximized = seenWhen("the window maximised on the screen", [&](const XWindowSeen& s) {
    return s.maximized && s.width > 1024 && s.x >= 0 && s.y >= 0 && s.x + s.width <= desk.width &&
           s.y + s.height <= desk.height;
  });
  ASSERT_TRUE(maximized.maximized);
  fullScreenKey();
  seenWhen("the window covering the screen from maximised", coversScreen);
  fullScreenKey();
  seenWhen("the window maximised again", [&](const XWindowSeen& s) {
    return FrameOf(s) == FrameOf(maximized) && s.maximized && !s.fullScreen;
  });
}

INSTANTIATE_TEST_SUITE_P(ProgramDesktop, TheFullScreenKeyOnTheDesk,
                         testing::Values(Desk{1366, 768, WindowManager::Bare}, Desk{1366, 768, WindowManager::Openbox},
                                         Desk{1280, 1024, WindowManager::IceWM},
                                         Desk{1366, 768, WindowManager::Fluxbox}, Desk{1366, 768, WindowManager::Dwm},
                                         Desk{1366, 768, WindowManager::Blackbox}),
                         CaseName);

// On a screen smaller than a window's minimum size (a netbook's 1024 x 600,
// or 800 x 600), full screen covers the screen and no more, whether the
// key or the manager (a pager's request) begins it: under openbox too,
// which holds a window to the minimum it is told of in full screen as well.
// Out of full screen the window stands where it stood, as large, and tells
// its minimum again. The pages are then laid out for the screen, as for a
// tiling manager's tile below the minimum.
using FullScreenOnTheDesk = EachDesk;

TEST_P(FullScreenOnTheDesk, CoversAScreenSmallerThanTheWindowsMinimum) {
  const Desk desk = GetParam();
  struct Program {
    const char *path, *title;
    Place asked;
    int minWidth, minHeight;
  };
  const Program programs[] = {{PECKLON_EXE, kGameTitle, kGameAsked, 1024, 640},
                              {VOICEBANK_EXE, kVoiceBankTitle, kVoiceBankAsked, 800, 690}};
  const std::string dir = TestTempDir();
  TestDesktop desktop(desk.width, desk.height, desk.manager);
  ASSERT_TRUE(desktop.Ready());
  for (const Program& program : programs) {
    SCOPED_TRACE(program.title);
    Child child(dir + "out.txt", ChildRun().Program(program.path).Env("XDG_DATA_HOME", dir + "data"));
    const XWindowSeen placed = Settled(child, program.title, program.asked, false);
    ASSERT_TRUE(placed.found) << FileText(dir + "out.txt");
    ASSERT_EQ(std::tuple(placed.minWidth, placed.minHeight), std::tuple(program.minWidth, program.minHeight))
        << placed;
    // The first step missed ends the case: each later one would wait its
    // full time for nothing.
    auto came = [&](const char* what, const std::function<bool(const XWindowSeen&)>& done) {
      return done(SeenWhen(program.title, child.pid, what, done));
    };
    const auto coversScreen = CoversScreen(desk.width, desk.height);
    PressFullScreenKey(program.title, child.pid);
    ASSERT_TRUE(came("the window covering the screen", coversScreen));
    PressFullScreenKey(program.title, child.pid);
    ASSERT_TRUE(came("the window back in its place", StandsAs(placed)));
    // evilwm keeps no full-screen state: the program's own full screen is
    // the only one there.
    if (desk.manager == WindowManager::Bare || desk.manager == WindowManager::Evilwm) continue;

    ASSERT_TRUE(RequestXWindowState(program.title, child.pid, WindowState::FullScreen, true));
    ASSERT_TRUE(came("the manager's own full screen covering the screen", coversScreen));
    ASSERT_TRUE(RequestXWindowState(program.title, child.pid, WindowState::FullScreen, false));
    ASSERT_TRUE(came("the window back in its place out of the manager's full screen", StandsAs(placed)));
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramDesktop, FullScreenOnTheDesk,
                         testing::Values(Desk{1024, 600, WindowManager::Openbox}, Desk{800, 600, WindowManager::Openbox},
                                         Desk{1024, 600, WindowManager::IceWM}, Desk{800, 600, WindowManager::Fluxbox},
                                         Desk{1024, 600, WindowManager::Evilwm}, Desk{800, 600, WindowManager::Bare}),
                         CaseName);

// A manager killed without a word leaves its window's name on the root
// window, naming a window that is gone: the programs take the desktop for
// a bare one and start as on any.
TEST(ProgramDesktop, AManagerGoneWithoutAWordLeavesABareDesktop) {
  TestDesktop desktop(1366, 768);
  ASSERT_TRUE(desktop.Ready());
  NameAGoneManager();
  const std::string dir = TestTempDir();
  for (const auto& [program, title, asked] :
       {std::tuple{PECKLON_EXE, kGameTitle, kGameAsked}, std::tuple{VOICEBANK_EXE, kVoiceBankTitle, kVoiceBankAsked}}) {
    SCOPED_TRACE(program);
    Child child(dir + "out.txt", ChildRun().Program(program).Env("XDG_DATA_HOME", dir + "data"));
    const XWindowSeen seen = Settled(child, title, asked, false);
    ASSERT_TRUE(seen.shown) << "ended: " << child.ended << " status " << child.status << "\n"
                            << FileText(dir + "out.txt");
    EXPECT_EQ(FrameOf(seen), std::tuple(seen.x, seen.y, seen.width, seen.height)) << "framed by nobody";
  }
}

}  // namespace
