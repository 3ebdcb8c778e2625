// Glue between the event queue, the windows and the window-system translation.
#pragma once

#include "platform/video/events.h"
#include "platform/video/video.h"

struct SDL_Rect;
struct SDL_SysWMmsg;

// True once the window system's events are being read.
bool WindowEventsActive();
// False when the wait's wake-up cannot be made.
bool StartWindowEvents();
void StopWindowEvents();
// Translates every pending window-system event into the queue.
void TranslatePendingEvents();
// Blocks up to ms (-1: no limit) until the window system has something to
// say or WakeWindowEvents is called; what came is translated at the next
// TranslatePendingEvents.
void WaitWindowEvent(int ms);
// Wakes a WaitWindowEvent on the main thread; safe from any thread, and
// never speaks to the X server (only the main thread does).
void WakeWindowEvents();
// A termination signal asks the program to end: every wait and poll gives
// the terminate event from now on (see EndOnTerminationSignals).
void AskToEnd();
// The program has met an end that chose its status (a lost display), and
// ends with it now: a termination signal that comes after changes nothing,
// and a second request ends the program at once with that status.
// Async-signal-safe.
void EndingWithStatus(int status);
// True once the program has read its queue: its loop, which sees the
// terminate event, has begun. Async-signal-safe.
bool QueueReadYet();

TWindow* WindowFromSDL(unsigned sdlWindowId);
// Resizes the window's locked canvases to its present size.
void FollowWindowSize(TWindow* window);
// Posts the size event when the window's size differs from the one last
// reported, after fitting its canvases to it.
void ReportWindowSize(TWindow* window);
// Posts the move event when the window's place differs from the one last
// reported.
void ReportWindowMove(TWindow* window);
// Follows a window-system event while a new window waits for its frame.
void FollowWindowSystem(const SDL_SysWMmsg* message);
// Looks after the place of each new window that waits for its frame: after
// a frame event, or once its time to be looked at has come; stops taking
// the window system's events once none waits.
void LookAfterPlacings(bool frameEvent);
// ms (-1: no limit) cut to the time until a waiting window is to be looked
// at, so that its placing ends on time with no event to wake the program.
int PlacingWait(int ms);
// ---- The window manager (x11window.cpp) ----------------------------------
// Positions given and returned here are the client area's, on the screen.
// Every call is the main thread's.

// From here on a lost X server is said in one line that names its display
// before Xlib ends the program (status 1).
void SayLostServers();
// Opens the connection that hears of the display's manager (see
// WindowManaged), through which TSettingUpGL finds the program's others.
void OpenManagerWatch();
// Held while the GL library sets up a window (its visual, its contexts),
// which reads the server's answers there without looking whether they
// came: a server lost meanwhile crashes it. While held, a fault of the main
// thread once the server has closed the program's connections ends the
// program as a lost server does (its line, status 1); any other SIGSEGV,
// a sent one too, is what it would be without it.
class TSettingUpGL {
 public:
  TSettingUpGL();
  ~TSettingUpGL();
  TSettingUpGL(const TSettingUpGL&) = delete;
  TSettingUpGL& operator=(const TSettingUpGL&) = delete;

 private:
  bool held_ = false;
};
// Waits up to ms (-1: no limit) until the window's connection (none: no
// window yet) or the manager watch's has something to read, or wake (an
// eventfd) is written; reads what came on the watch and the wake.
void AwaitWindowSystem(SDL_Window* sdl, int wake, int ms);

// The title bar and borders a manager draws around a window.
struct TFrame {
  int left = 0, right = 0, top = 0, bottom = 0;
};
struct TWindowState {
  bool fullScreen = false, maximized = false;
};
// True when a window manager runs on the window's display. Asked of the
// display once, and again whenever a manager comes, goes or is replaced,
// until ForgetManager (the video's end).
bool WindowManaged(SDL_Window* sdl);
void ForgetManager();
// Has the manager learnt again, too, when the window is put in a frame
// window of a manager that comes, or left on the root by one that goes:
// one that names itself in no way (twm) tells of itself only so.
void FollowManagerOver(SDL_Window* sdl);
// True when the manager frames windows where they are put: it says the
// frames it draws (_NET_FRAME_EXTENTS), or it says none and shows them (a
// window of its own that it puts the client in); a tiling one does neither.
bool ManagerKeepsFrames(SDL_Window* sdl);
// The window's frame as the manager has said it so far (said: whether it
// has), or, from one that frames windows and says no frame, the window it
// has put the client in; none on a bare server.
TFrame WindowFrame(SDL_Window* sdl, bool* said = nullptr);
// Asks the manager, where it offers that, for the frame it will give a
// window not yet shown; returns at once.
void RequestWindowFrame(SDL_Window* sdl);
// The frame said so far, waiting a frame's time at most for the answer to a
// request where the manager offers them (some answer only once the window
// shows).
TFrame AnsweredFrame(SDL_Window* sdl);
// The frame the manager would give a new window, as far as it says so
// within a frame's time; none without a manager.
TFrame ExpectedFrame();
// Clears, on a window not yet shown, SDL's mark of a dialog over the whole
// screen (see x11window.cpp), so that every manager frames it as a main
// window, title bar and all.
void MarkMainWindow(SDL_Window* sdl);
// Places a window not yet shown, so that it shows there whatever the
// manager's way of reading a place.
void PlaceUnshownWindow(SDL_Window* sdl, int clientX, int clientY);
// Where the client area lies on the screen now, as the server has it.
bool ClientGeometry(SDL_Window* sdl, SDL_Rect& place);
// Asks the manager to move and size a shown window; returns at once (the
// window system tells of the change when done).
void MoveManagedWindow(SDL_Window* sdl, int clientX, int clientY, int width, int height);
// The manager did nothing with the last move asked of it: moves are asked
// of it in the plainest way from then on.
void ManagerIgnoredMove(SDL_Window* sdl);
// True for the window-system events after which a window's frame or place
// may have changed.
bool FrameEvent(const SDL_SysWMmsg* message);
// Its full-screen and maximised states, as the window system holds them.
TWindowState ManagedState(SDL_Window* sdl);
// Asks the manager to add or remove the full-screen state, and waits until
// the state shows the change; false when the manager offers no full screen.
bool AskFullScreen(SDL_Window* sdl, bool on);
// On a bare server: records the full-screen state where a manager would
// (_NET_WM_STATE) and sets the window's place and size by hand.
void SetBareFullScreen(SDL_Window* sdl, bool on, const SDL_Rect& place);
// Tells the manager the window's minimum size (SDL's), or that it has none
// (WM_NORMAL_HINTS).
void TellMinimumSize(SDL_Window* sdl, bool told);
// Once the manager has been told of no minimum, waits a frame at most for
// it to fit the full-screen window to the screen (openbox does so as the
// hints change); one that has not (xfwm4 fits a window to its hints only
// as a full screen begins) is asked to end the full screen and begin it
// again.
void FitFullScreenAgain(SDL_Window* sdl, const SDL_Rect& screen);
// A manager that holds a window to its minimum size does so in full screen
// too (openbox, xfwm4), and leaves the rest of a window larger than the
// screen past the screen's edges: the manager is told of no minimum while
// the window is in full screen, and of its own again once it is out.
// Looked at whenever the window system moves or sizes the window, for the
// full screen may be the manager's own (a pager's request).
void FollowFullScreen(TWindow* window);
// Modifier bits of the keyboard now.
int CurrentModifiers();
// The pointer's last position relative to the canvas (0, 0 when it was
// last seen in another window).
void PointerIn(const TCanvas* canvas, int& x, int& y);
// Forgets the pointer's window when that window goes.
void ForgetPointerWindow(const TWindow* window);
// Posts the menu event of the window's item with this hotkey; false when none has it.
bool ActivateMenuHotkey(TWindow* window, int key, int mods);
