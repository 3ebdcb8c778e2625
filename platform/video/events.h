// The one event queue of the program. Window-system events are translated
// into it (see video.h), timers and the song thread post into it, and tests
// post scripted events into it.
#pragma once

#include <string>
#include <thread>

// Ids of the queue's own events.
enum : int {
  EVENT_APPSUSPEND = 257,
  EVENT_APPRESUME = 258,
  EVENT_APPTERMINATE = 259,
  EVENT_KEYDOWN = 513,
  EVENT_KEYUP = 514,
  EVENT_KEYCHAR = 515,
  EVENT_KEYREPEAT = 516,
  EVENT_MOUSEDOWN = 1025,
  EVENT_MOUSEUP = 1026,
  EVENT_MOUSEMOVE = 1027,
  EVENT_MOUSEWHEEL = 1028,
  EVENT_MOUSEENTER = 1029,
  EVENT_MOUSELEAVE = 1030,
  EVENT_TIMERTICK = 2049,
  // The window system asks for the window's picture again: it was shown,
  // restored or uncovered, and what it showed before is gone.
  EVENT_WINDOWEXPOSE = 8193,
  EVENT_WINDOWMOVE = 16385,
  EVENT_WINDOWSIZE = 16386,
  EVENT_WINDOWCLOSE = 16387,
  EVENT_MENUACTION = 32769,
};

// Fixed user ids of the trackpad gestures (negative as 32-bit ints).
constexpr int EVENT_GESTURESTART = int(0x80000058u);
constexpr int EVENT_GESTUREMAGNIFY = int(0x80000059u);
constexpr int EVENT_GESTURESWIPE = int(0x8000005Au);
constexpr int EVENT_GESTUREROTATE = int(0x8000005Bu);

// Modifier bits of an event.
enum : int { MODIFIER_SHIFT = 1, MODIFIER_CONTROL = 2, MODIFIER_OPTION = 4, MODIFIER_COMMAND = 8 };

// Mouse buttons as events carry them in data.
enum : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 3 };

struct TEvent {
  int id = 0;
  void* source = nullptr;  // the canvas, window, timer or menu item it came from
  int data = 0;            // key code, button, wheel delta, menu tag, or float bits
  int mods = 0;            // MODIFIER_* bits
  int x = 0;
  int y = 0;
  void* extra = nullptr;
};

// Adds an event to the queue; safe from any thread. The emit hooks see it
// first, on the posting thread.
void PostEvent(const TEvent& event);
// As PostEvent, unless an event with the same id and source is already
// queued; true when it was posted. Timers use it so that a slow loop never
// finds more than one tick of a timer waiting.
bool PostEventOnce(const TEvent& event);

// Main thread: takes the next event, translating pending window-system
// events first. False when the queue is empty.
bool PollEvent(TEvent& event);
// Main thread: blocks until an event arrives, using no processor meanwhile.
TEvent WaitEvent();
// As WaitEvent with a limit in milliseconds (below 0 counts as 0); false
// when it ran out.
bool WaitEventTimeout(TEvent& event, int ms);

// Catches SIGTERM and SIGINT, unless the program was started with them
// ignored (a script's background job, nohup): those stay ignored. Until the
// program first reads its queue (its loop has begun), either ends it at
// once, as the signal does; from then on it ends through the queue
// (EndOnTerminationSignals), and once the program has ended in order with
// status 0, its static objects gone and its output flushed, the signal is
// raised again with its default action, so that its parent sees it ended
// by that signal (130 or 143 in a shell); a status of its own (a failure)
// is kept. Two of one signal from one process within a second are one
// request (`timeout` signals the program, then its process group); each
// the kernel sends for the terminal (Ctrl+C) is a request of its own.
// A request that comes once the program's end has begun (its main thread
// has called exit or returned from main, or it has lost its display)
// leaves the end as it is: a status of its own stays. Another request that
// comes before the program has ended ends it as the signal does by
// default, or with the status of a lost display. Nothing is held or ignored, so every process
// the program starts begins with the signals as the program found them,
// however it is started: exec gives caught signals back their default
// action. A program runs it from its .preinit_array, so that none ends it
// by default before main.
void CatchTerminationSignals();
// From here on a caught SIGTERM or SIGINT ends the program through the
// queue: waits return EVENT_APPTERMINATE at once, every time, and polls
// give it once per drain (after it, one poll finds the queue empty, so
// that a loop that takes every waiting event ends; the next gives it
// again). Catches the signals when CatchTerminationSignals has not, and
// keeps SDL from catching them itself. Called first thing in main, before
// SDL starts.
void EndOnTerminationSignals();

int QueuedEventCount();
// Drops every queued event whose source is source (a stopped timer's tick).
void PurgeEvents(const void* source);
// Drops every queued event.
void FlushEvents();

// A new user event id, distinct from every other id; description is kept
// for the log only.
int AllocUserEventId(const std::string& description);

// A thread that posts into the queue (a timer) registers how to stop it.
// When the program ends, exit runs the static destructors while such threads
// still run (Xlib calls exit when the display goes away): the queue stops
// every registered poster before it is taken down. stop may be called on
// any thread, the poster's own included, and more than once.
int AddQueuePoster(void (*stop)(void* context), void* context);
void RemoveQueuePoster(int handle);
// For a poster's stop: joins its thread, or lets it go when called on that
// thread itself (a program may call exit on any thread).
void JoinPosterThread(std::thread& thread);

// Hooks that see every event as it is emitted, before it is queued. They may
// run on any posting thread.
using TEmitHook = void (*)(const TEvent& event, void* context);
int AddEmitHook(TEmitHook hook, void* context);
void RemoveEmitHook(int handle);

// Input state kept from the emitted events (mouse buttons 1..3, key codes
// 0..255), as a program polls it between events.
bool MouseButtonHeld(int button);
bool KeyHeld(int key);
// The pointer's position as the last mouse button or move event carried it
// (in its canvas's pixels), for views that poll the mouse while they draw.
// Set overrides it until the next such event.
void MousePosition(int* x, int* y);
void SetMousePosition(int x, int y);
// Forgets every held button and key.
void FlushInputState();
