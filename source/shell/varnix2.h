// The application object's top framework class: its hooks (empty, for the
// application to override), the event loop, the dispatchers that route each
// event to a control and a hook, the timers, the song timer, titles, fonts
// and small services.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/video/events.h"
#include "source/shell/muidraw2.h"

class TTimer;

// The user event id the song timer posts ("CustomEvent").
extern int EVENT_CUSTOMEVENT;
// Running total of every mouse-wheel delta, kept as the events are emitted.
extern int myMouseZ;
// The emission hook that keeps myMouseZ; returns data unchanged.
const TEvent* checkMouseZ(int id, const TEvent* data, void* context);

// Paces collections by the memory in use above the level at its creation.
// Memory here is reclaimed by its owners, so a due collection has nothing
// left to do; Check only reports it.
class TGarbage {
 public:
  using ByteCounter = std::function<int64_t()>;
  // counter: the bytes allocated now (the heap's by default).
  explicit TGarbage(ByteCounter counter = {});
  // 1 when 64 KB or more above the baseline (a collection is due), else 0.
  int Check();
  int DebugPrint();

  int64_t GarbageMem;

 private:
  ByteCounter counter_;
};

// The song timer's record, shared with its worker thread, which posts
// EVENT_CUSTOMEVENT every MilliSecTime ms while Working is set.
class TThreadTimer {
 public:
  TThreadTimer();
  // Ends the worker thread ("END THREAD").
  ~TThreadTimer();
  // Sets both words and wakes the worker when it idles.
  void Start(int milliSecs);
  void Stop();

  int ID = 999;
  std::atomic<int> Working{0};
  std::atomic<int> MilliSecTime{300};

 private:
  static void ThreadMain(TThreadTimer* record);
  // Ends the worker; again does nothing more.
  void End();
  std::mutex mutex_;
  std::condition_variable wake_;
  bool ending_ = false;
  std::thread thread;
  const int poster_;
};

class TVarnix2 : public TMUIDraw2 {
 public:
  static constexpr int DoubleClickTime = 250;
  static constexpr int kTimers = 4;

  TVarnix2();
  ~TVarnix2() override;

  // ---- Hooks of the application ---------------------------------------------
  int MGLDraw(TMControl* control) override;
  int MPreDraw(TMControl* control) override;
  int MCustomDraw(TMControl* control, int live) override;
  int MResize() override;
  virtual int MMouseClicked(int x, int y, int ctrl, int cmd, int shift, TMControl* control);
  virtual int MMouseDragClicked(int x, int y, int ctrl, int cmd, int shift, TMControl* control);
  virtual int MMouseDown(int x, int y, int ctrl, int cmd, int shift, TMControl* control);
  virtual int MEditChanged(TMControl* control);
  virtual int MMouseUp(int x, int y, int ctrl, int cmd, int shift, TMControl* control);
  virtual int MDoubleClick(int x, int y, int ctrl, int cmd, int shift, TMControl* control);
  virtual int MMouseMove(int x, int y, int ctrl, int cmd, int shift, int down, TMControl* control);
  virtual int MMouseCursor(int x, int y, int ctrl, int cmd, int shift, int down, TMControl* control);
  virtual int MMouseWheel(int direction, int x, int y, int total, TMControl* control);
  virtual int MKeyUp(int x, int y, int key, int ctrl, int cmd, int shift, TMControl* control);
  virtual int MKeyPlusMinus(int x, int y, int ctrl, int cmd, int shift, int flag, TMControl* control);
  virtual int MKeyDown(int x, int y, int key, int ctrl, int cmd, int shift, int repeat, TMControl* control);
  virtual int MReturnDown(int x, int y, int ctrl, int cmd, int shift, TMControl* control);
  virtual int MMenu(int eventId, int itemId, void* source);
  virtual int MSongTimer();
  virtual int MStopSongTimer();
  virtual int MTimer(int timer);
  virtual int MFullSwipe(int dx, TMControl* control);
  virtual int MSwipe(int direction, int dx, TMControl* control);
  virtual int MRotate(int direction, TMControl* control);
  virtual int MMagnify(int direction, int ctrl, int cmd, int shift, TMControl* control);
  virtual int MTrueMagnify(float amount, TMControl* control);
  virtual int MGestureStart(TMControl* control);
  virtual int MTransport();
  virtual int MFullScreen();
  // The window system asks for the window's picture again (shown, restored
  // or uncovered, and nothing kept what it showed): draws the page.
  virtual int MExposed();
  virtual int CustomInit(TMControl* control);

  // ---- Services ---------------------------------------------------------------
  int FontInit(int type) override;
  // The file-icon strips of the file browser.
  virtual int InitFileImages(const std::string& smallName, int smallFrameWidth, const std::string& monoName,
                             int monoFrameWidth, const std::string& bigName);
  virtual int ShowPrimitiveUI(int firstId, int lastId, int show);
  virtual int ShowLeftHiddenUI(int firstId, int lastId, int show);
  virtual int SetUsePersistantCtrls(int on);
  virtual int SetUseDoubleClick(int on);
  virtual int SetVersion(const std::string& text);
  virtual int SetDocumentTitle(const std::string& path);
  virtual int SetTitle(const std::string& name);
  virtual int GetTimer(int timer);
  virtual int SetSongTimer(float hz);
  virtual int EndSongTimer();
  virtual int SetTimer(int timer, int hz);
  virtual int EndTimer(int timer);

  // ---- Dispatchers ----------------------------------------------------------
  virtual int EventSong();
  virtual int EventTimer();
  virtual int EventRotate(int x, int y, float amount);
  virtual int EventGestureStart(int x, int y);
  virtual int EventMagnify(int x, int y, int ctrl, int cmd, int shift, float amount);
  virtual int EventSwipe(int x, int y, int dx, int dy);
  virtual int EventMenu(int eventId, int itemId, void* source);
  virtual int EventKeyDown(int x, int y, int key, int ctrl, int cmd, int shift, int repeat);
  virtual int EventKeyUp(int x, int y, int key, int ctrl, int cmd, int shift);
  virtual int EventKeyPlusMinus(int x, int y, int ctrl, int cmd, int shift, int flag);
  virtual int EventReturnPressed(int x, int y, TMControl* control, int ctrl, int cmd, int shift, int mouse);
  virtual int EventMouseMove(int x, int y, int ctrl, int cmd, int shift, int down);
  virtual int EventMouseDoubleClick(int x, int y, int ctrl, int cmd, int shift, TMControl* control);
  virtual int EventMouseUp(int x, int y, int ctrl, int cmd, int shift);
  virtual int EventMouseDown(int x, int y, int ctrl, int cmd, int shift);
  virtual int EventMouseWheel(int x, int y, int total, int ctrl, int cmd, int shift);

  // ---- Built-in behaviour of control types ------------------------------------
  // What a control type does of its own inside the dispatchers above; the
  // control types with behaviour of their own fill these in.
  // A key on the live control; returns the key code handed on to MKeyDown.
  virtual int ControlKeyBehaviour(TMControl* control, int key, int ctrl, int cmd, int shift);
  // The look of a control as the mouse goes down on it and comes up.
  virtual int ControlPressLook(TMControl* control);
  virtual int ControlReleaseLook(TMControl* control);
  // A move while the control is pressed; 1 when the drag took the event.
  virtual int ControlDrag(TMControl* control, int x, int y, int ctrl, int cmd, int shift, int down);
  // A wheel step (direction 1 rose, 0 fell) on the control; 1 when its value changed.
  virtual int ControlWheel(TMControl* control, int direction, int shift);
  // The file browser's listing in use goes up one folder (a pinch on a file list).
  virtual int BrowserFolderUp();
  // The file browser's controls (file list, places view, folder and
  // favourite buttons): a key (returns the key code handed on), a wheel
  // step (1 when the value changed) and a press (its result, or -1 for a
  // control that is not the browser's).
  virtual int BrowserKeyBehaviour(TMControl* control, int key);
  virtual int BrowserWheel(TMControl* control, int rose);
  virtual int BrowserPress(int x, int y, TMControl* control, int ctrl, int cmd, int shift, int mouse);
  // A double click on a file list opens its current entry: 1 when a folder
  // or disk image was entered.
  virtual int BrowserDoubleClick(TMControl* control);

  // ---- Focus navigation --------------------------------------------------------
  // Presses the live control of the current page as a click at x, y would.
  virtual int ControlDown(int x, int y, int ctrl, int cmd, int shift);
  // Makes index the live control of the current page, without a redraw.
  virtual int ControlLive(int index);
  // Direction from point 1 to point 2 in degrees, 0 to below 360 (90 is down).
  virtual float GetAngle2D(float x1, float y1, float x2, float y2);
  virtual float GetDistance2D(float x1, float y1, float x2, float y2);
  // The nearest usable control within cone degrees of direction becomes
  // live; its index, or -1 when there is none.
  virtual int ControlFromAngle(int direction, int cone);
  virtual int ControlNextLeft();
  virtual int ControlNextRight();
  virtual int ControlNextUp();
  virtual int ControlNextDown();
  // The previous and next usable control of the page, wrapping.
  virtual int ControlPrev();
  virtual int ControlNext();
  // Shown on a visible layer, live and enabled: a control that can take the focus.
  bool FocusUsable(const TMControl* control) const;

  // ---- The loop ---------------------------------------------------------------
  // Runs the event loop until the application is told to quit; returns 0.
  virtual int ProgMain();
  // What the loop does before its first event: the key state cleared, the
  // trackpad and graphics set up and the page drawn. A program that runs
  // its own loop starts with it.
  void BeginLoop();
  // Hands one event to its dispatcher by id.
  int DispatchEvent(const TEvent& event);
  // Dispatches the events already queued, without waiting or pausing, until
  // the queue is empty or a quit arrives; returns how many were dispatched.
  int RunPendingEvents();
  bool QuitRequested() const { return quit_; }

  std::unique_ptr<TGarbage> garbage;
  TTimer* Timer[kTimers] = {};
  int TimerHertz[kTimers] = {};
  std::unique_ptr<TThreadTimer> threadTime;
  int PrevClickTime = 0;
  int ClickTime = 0;
  int CatchDoubleClick = 0;
  int CurrentWheelCtrl = 0;
  int CurrentWheelX = 0;
  int CurrentWheelY = 0;
  int SwipeTrip = 0;
  int MagTrip = 0;
  int UseTrackPadFile = 1;
  int controlKeyDown = 0;
  int shiftKeyDown = 0;
  int commandKeyDown = 0;
  int oldKeyDown = -1;
  int oldControlKeyDown = 0;
  // The wheel total when the application was made (0 at the program's
  // start): the total runs on across the applications of one process, and a
  // later one's first wheel step is still one step.
  int nOldMZ = myMouseZ;
  int nOldMX = 0;
  int nOldMY = 0;
  int PrevDownCtrl = -1;
  int CurrentDownCtrl = -1;
  int CurrentCursor = 0;
  int CurrentTipControl = -1;
  int ActivatePageButton = 0;
  int LastMainPage = -1;
  int KEY_MULTIPAGE = -1;
  int KeyState[256] = {};

 private:
  void StoreModifiers(int mods);
  void MouseMoveEvent(const TEvent& event);
  void ApplicationResumed();
  void RebuildTitle();
  void UpdateHover(int hit);
  int ControlNextDirection(int direction);
  int ControlWalk(int step);
  // The control under a gesture, when enabled and shown.
  TMControl* GestureControl(int x, int y);

  bool quit_ = false;
  // The loop's pointer position, set by every mouse move.
  int loopX_ = 0, loopY_ = 0;
  const TEvent* current_ = nullptr;  // the event being dispatched
};
