// TVarnix2: the event loop, the table that routes events by id, and the
// menu, timer and song dispatchers.
#include <algorithm>
#include <bit>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "platform/video/video.h"
#include "source/shell/varnix2.h"

// Sets the starting state that ProgMain's loop relies on: no key held, a pointer position of 0, 0
// until the first move, and quit_ cleared so that the loop can be entered again after an earlier
// quit.
void TVarnix2::BeginLoop() {
  std::fill(std::begin(KeyState), std::end(KeyState), 0);
  StatusRed = StatusGreen = StatusBlue = 120;
  InitTrackpad();
  ResetGraphics();
  SetDrawBlend(BlendMode::Alpha);
  AppRedrawingUI = 0;
  RedrawUI();
  quit_ = false;
  loopX_ = loopY_ = 0;
}

// Blocks in WaitEvent between events. quit_ is tested only after an event has been dispatched, so
// setting it elsewhere does not by itself wake a waiting loop.
int TVarnix2::ProgMain() {
  BeginLoop();
  while (!quit_) {
    const TEvent event = WaitEvent();
    DispatchEvent(event);
    Delay(2);
  }
  return 0;
}

// Handles what is already queued without waiting and returns how many events that was. quit_ is
// tested before polling, so once a quit is seen no further event is taken from the queue.
int TVarnix2::RunPendingEvents() {
  int count = 0;
  TEvent event;
  while (!quit_ && PollEvent(event)) {
    DispatchEvent(event);
    ++count;
  }
  return count;
}

// These hold the masked bits, not 0 or 1, so they are to be compared with 0.
void TVarnix2::StoreModifiers(int mods) {
  controlKeyDown = mods & MODIFIER_CONTROL;
  shiftKeyDown = mods & MODIFIER_SHIFT;
  commandKeyDown = mods & MODIFIER_COMMAND;
}

int TVarnix2::DispatchEvent(const TEvent& e) {
  // EventTimer reads the event's source through this pointer. It is valid only during the dispatch
  // and is cleared at the end, since the event belongs to the caller.
  current_ = &e;
  const int key = e.data;
  // Guards the writes to KeyState; a key code outside 0 to 255 is still dispatched, but its state
  // is not recorded.
  const bool keyInTable = key >= 0 && key < 256;
  if (e.id == EVENT_CUSTOMEVENT) {
    EventSong();
  } else {
    switch (e.id) {
      case EVENT_APPTERMINATE:
      case EVENT_WINDOWCLOSE: quit_ = true; break;
      case EVENT_MENUACTION: EventMenu(EVENT_MENUACTION, e.data, e.source); break;
      case EVENT_GESTURESTART: EventGestureStart(nOldMX, nOldMY); break;
      // The float amount travels as raw bits in the integer data field. It has to be
      // reinterpreted, not converted: the bits 0x3F800000 mean 1.0, while a conversion would give
      // 1065353216.
      case EVENT_GESTUREMAGNIFY:
        EventMagnify(nOldMX, nOldMY, e.mods & MODIFIER_CONTROL, e.mods & MODIFIER_COMMAND, e.mods & MODIFIER_SHIFT,
                     std::bit_cast<float>(e.data));
        break;
      // Here e.x and e.y carry the swipe's movement, not a position.
      case EVENT_GESTURESWIPE: EventSwipe(nOldMX, nOldMY, e.x, e.y); break;
      case EVENT_GESTUREROTATE: EventRotate(nOldMX, nOldMY, std::bit_cast<float>(e.data)); break;
      case EVENT_MOUSELEAVE: AppMouseIn = 0; break;
      case EVENT_MOUSEENTER:
        garbage->Check();
        AppMouseIn = 1;
        break;
      case EVENT_MOUSEDOWN:
        AppMouseDown = 1;
        // Button, wheel and key events use the position kept by MouseMoveEvent rather than their
        // own.
        AppMouseDownX = loopX_;
        AppMouseDownY = loopY_;
        AppMouseIn = 1;
        StoreModifiers(e.mods);
        EventMouseDown(loopX_, loopY_, controlKeyDown, commandKeyDown, shiftKeyDown);
        break;
      case EVENT_MOUSEUP:
        AppMouseDown = 0;
        AppMouseIn = 1;
        StoreModifiers(e.mods);
        EventMouseUp(loopX_, loopY_, controlKeyDown, commandKeyDown, shiftKeyDown);
        break;
      case EVENT_MOUSEWHEEL:
        StoreModifiers(e.mods);
        // myMouseZ is a running total; EventMouseWheel works out the step from the total it saw
        // last.
        EventMouseWheel(loopX_, loopY_, myMouseZ, controlKeyDown, commandKeyDown, shiftKeyDown);
        break;
      case EVENT_MOUSEMOVE: MouseMoveEvent(e); break;
      case EVENT_KEYCHAR:
        if (e.data == 167) {
          StoreModifiers(e.mods);
          EventKeyPlusMinus(loopX_, loopY_, controlKeyDown, commandKeyDown, shiftKeyDown, 0);
        }
        break;
      case EVENT_KEYUP:
        StoreModifiers(e.mods);
        if (keyInTable) KeyState[key] = 0;
        EventKeyUp(loopX_, loopY_, key, controlKeyDown, commandKeyDown, shiftKeyDown);
        if (controlKeyDown == 0) oldControlKeyDown = 0;
        oldKeyDown = -1;
        break;
      case EVENT_KEYREPEAT:
        StoreModifiers(e.mods);
        // A repeat passes 1 as its last argument and leaves KeyState and oldKeyDown as the first
        // press set them.
        EventKeyDown(loopX_, loopY_, key, controlKeyDown, commandKeyDown, shiftKeyDown, 1);
        break;
      case EVENT_KEYDOWN:
        StoreModifiers(e.mods);
        if (controlKeyDown != 0) oldControlKeyDown = 1;
        if (keyInTable) KeyState[key] = 1;
        EventKeyDown(loopX_, loopY_, key, controlKeyDown, commandKeyDown, shiftKeyDown, 0);
        // Set after the dispatch, so while EventKeyDown runs this still holds the previous value.
        oldKeyDown = key;
        break;
      case EVENT_TIMERTICK:
        garbage->Check();
        EventTimer();
        break;
      case EVENT_WINDOWMOVE:
        // The window's own position is preferred; the event's is used only when there is no
        // window.
        AppXPos = AppWindow ? WindowX(AppWindow) : e.x;
        AppYPos = AppWindow ? WindowY(AppWindow) : e.y;
        Print("app move x=" + std::to_string(AppXPos) + " y=" + std::to_string(AppYPos));
        break;
      case EVENT_WINDOWSIZE:
        ResetGraphics();
        MResize();
        RedrawUI();
        break;
      // Nothing keeps the window's picture while it is hidden or covered. A
      // window shown again after redraws were left out is drawn at once,
      // whatever the program does with an expose.
      case EVENT_WINDOWEXPOSE:
        if (PageOwed())
          RedrawUI();
        else
          MExposed();
        break;
      case EVENT_APPSUSPEND:
        Print("app suspend");
        AppActive = 0;
        RedrawUI();
        break;
      case EVENT_APPRESUME: ApplicationResumed(); break;
      default: break;
    }
  }
  current_ = nullptr;
  return 0;
}

void TVarnix2::MouseMoveEvent(const TEvent& e) {
  loopX_ = e.x;
  loopY_ = e.y;
  // Moves of under 2 pixels are not reported.
  if (loopX_ >= nOldMX - 1 && loopX_ <= nOldMX + 1 && loopY_ >= nOldMY - 1 && loopY_ <= nOldMY + 1) return;
  AppMouseX = e.x;
  AppMouseY = e.y;
  // Moves reported by the canvas are relative to it, so its origin is added to get the window
  // position that the dispatchers expect.
  if (AppGlCanvas && e.source == AppGlCanvas) {
    loopX_ += CanvasX(AppGlCanvas);
    loopY_ += CanvasY(AppGlCanvas);
  }
  AppMouseIn = 1;
  // A held button sets the flag even if its press was not seen here; clearing it is left to
  // EVENT_MOUSEUP.
  if (MouseButtonHeld(MOUSE_LEFT)) AppMouseDown = 1;
  StoreModifiers(e.mods);
  EventMouseMove(loopX_, loopY_, controlKeyDown, commandKeyDown, shiftKeyDown, AppMouseDown);
  // The old position changes only with a reported move, so slow movement adds up. Without a canvas
  // offset, from x = 100 a move to 101 is dropped and one to 102 is reported, measured against
  // 100.
  nOldMX = loopX_;
  nOldMY = loopY_;
}

void TVarnix2::ApplicationResumed() {
  garbage->Check();
  FlushInputState();
  Print("app resume");
  AppActive = 1;
  if (AppResize != 0) FocusCanvas(AppCanvas);
  RedrawUI();
}

int TVarnix2::EventMenu(int eventId, int itemId, void* source) {
  // Shared by the full-screen item and the restore item. The flag is read back from FullSize after
  // the switch, not flipped, and is up to date when MFullScreen runs.
  auto toggleFullScreen = [this] {
    ToggleFullScreen(AppWindow);
    Print("VarnixEventMenu MENU_FULLSCREEN");
    AppFullScreen = FullSize();
    MFullScreen();
  };
  switch (itemId) {
    case MENU_MINIMIZE: MinimizeWindow(AppWindow); break;
    case MENU_MAXIMIZE:
      MaximizeWindow(AppWindow);
      AppFullScreen = FullSize();
      break;
    case MENU_RESTOREDEFAULT:
      Print("VarnixEventMenu MENU_RESTOREDEFAULT");
      // Full screen is left first, so that the default size and position below are applied to an
      // ordinary window.
      if (FullSize()) {
        Print("FULLSCREEN");
        toggleFullScreen();
      }
      AppResize = 1;
      SetWindowShape(AppWindow, 200, 100, AppDefaultWidth, AppDefaultHeight);
      SetShowStatus(AppShowStatus);
      SetShowGrid(GridShow);
      ResetGraphics();
      AppFullScreen = FullSize();
      RedrawUI();
      break;
    case MENU_FULLSCREEN: toggleFullScreen(); break;
    default: MMenu(eventId, itemId, source); break;
  }
  return 0;
}

// Finds the timer by comparing the current event's source with each slot, skipping empty ones, and
// gives the hook the slot's index. Outside a dispatch there is no current event and nothing
// happens.
int TVarnix2::EventTimer() {
  if (!current_) return 0;
  for (int i = 0; i < kTimers; ++i) {
    if (Timer[i] && current_->source == Timer[i]) {
      MTimer(i);
      break;
    }
  }
  return 0;
}

int TVarnix2::EventSong() { return MSongTimer(); }
