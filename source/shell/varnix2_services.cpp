// TVarnix2: event timers, the song timer, titles, fonts and control switches.
#include <algorithm>
#include <climits>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "platform/video/timer.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mimage.h"
#include "source/shell/appfuncs.h"
#include "source/shell/varnix2.h"

// ---- Event timers ---------------------------------------------------------------

int TVarnix2::SetTimer(int timer, int hz) {
  if (timer < 0 || timer >= kTimers) return 0;
  if (hz <= 0) {
    // No period fits; timers are stopped with EndTimer.
    Print("SetTimer: no rate " + std::to_string(hz));
    return 0;
  }
  // A timer already running at this rate is left alone, so a repeated call does not restart its
  // period.
  if (TimerHertz[timer] == hz) return 0;
  // The old timer is freed before its slot takes the new one; past this point nothing else here
  // refers to it.
  FreeTimer(Timer[timer]);
  Timer[timer] = CreateTimer(float(hz));
  TimerHertz[timer] = hz;
  return 0;
}

int TVarnix2::EndTimer(int timer) {
  if (timer < 0 || timer >= kTimers) return 0;
  // Zeroing the rate lets a later SetTimer with the same hz through its equality test. Left at 50,
  // SetTimer(t, 50) would return early and the timer would stay stopped.
  TimerHertz[timer] = 0;
  StopTimer(Timer[timer]);
  return 0;
}

// -1 for a slot out of range, 0 for one that was ended, otherwise the rate in hertz.
int TVarnix2::GetTimer(int timer) { return timer < 0 || timer >= kTimers ? -1 : TimerHertz[timer]; }

// ---- Song timer -----------------------------------------------------------------

TThreadTimer::TThreadTimer()
    : thread(ThreadMain, this),
      poster_(AddQueuePoster([](void* record) { static_cast<TThreadTimer*>(record)->End(); }, this)) {}

TThreadTimer::~TThreadTimer() { End(); }

// Reached from the destructor and from the callback registered with the queue. Nothing clears
// ending_ again, so a Start after this posts no more ticks.
void TThreadTimer::End() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot test it, miss the notification and then fall
    // asleep.
    ending_ = true;
  }
  wake_.notify_all();
  // The lock must be released by now: the worker has to take it again to leave its wait, and
  // joining while holding it would deadlock.
  JoinPosterThread(thread);
  RemoveQueuePoster(poster_);
}

// On a running timer the new period counts from the next tick, because the wait in progress heeds
// only ending_. An idle worker wakes and ticks at once.
void TThreadTimer::Start(int milliSecs) {
  {
    std::lock_guard lock(mutex_);
    // The period first, so the worker never ticks with a stale one.
    MilliSecTime = milliSecs;
    Working = 1;
  }
  wake_.notify_all();
}

void TThreadTimer::Stop() {
  std::lock_guard lock(mutex_);
  // No wake-up is needed: the worker sees this when its present wait ends and then goes idle. A
  // post already under way can still arrive after Stop returns.
  Working = 0;
}

// Posts first and waits afterwards, so the first tick comes straight after Start and the real
// interval is the period plus the time the post takes.
void TThreadTimer::ThreadMain(TThreadTimer* record) {
  Print("THREAD " + std::to_string(record->ID));
  std::unique_lock lock(record->mutex_);
  while (!record->ending_) {
    if (record->Working != 0) {
      TEvent e;
      e.id = EVENT_CUSTOMEVENT;
      // Posted unlocked: an end from within the post must not wait for
      // this thread's own lock.
      lock.unlock();
      PostEvent(e);
      lock.lock();
      // A period under 1 ms would flood the queue.
      const auto period = std::chrono::milliseconds(std::max(int(record->MilliSecTime), 1));
      record->wake_.wait_for(lock, period, [record] { return record->ending_; });
    } else {
      // Idle: sleep until started again or ended.
      record->wake_.wait(lock, [record] { return record->ending_ || record->Working != 0; });
    }
  }
  Print("END THREAD");
}

int TVarnix2::SetSongTimer(float hz) {
  // Written as a negated test so that NaN is refused too.
  if (!(hz > 0.0f)) {
    Print("SetSongTimer: no rate " + FloatText(hz));
    return 0;
  }
  // Milliseconds per tick: 50 Hz gives 20. A tiny rate can exceed the int range and is capped
  // below; a rate above 1000 Hz ends up at the worker's 1 ms minimum.
  const float period = 1000.0f / hz;
  if (!threadTime) threadTime = std::make_unique<TThreadTimer>();
  threadTime->Start(period >= float(INT_MAX) ? INT_MAX : Int(period));
  return 0;
}

int TVarnix2::EndSongTimer() {
  // The worker is only put to sleep, so the next SetSongTimer reuses the same thread.
  if (threadTime) threadTime->Stop();
  MStopSongTimer();
  return 0;
}

// ---- Titles ---------------------------------------------------------------------

int TVarnix2::SetVersion(const std::string& text) {
  // App_Title is composed in SetTitle, so a new version shows only after the next SetTitle.
  App_Version = text;
  return 0;
}

void TVarnix2::RebuildTitle() {
  // With App_Title "Demo 1.0" and document "a.mod" the title reads: Demo 1.0, Current song is
  // 'a.mod'.
  SetApplicationTitle(App_Document.empty() ? App_Title : App_Title + ", Current song is '" + App_Document + "'");
}

int TVarnix2::SetTitle(const std::string& name) {
  App_Name = name;
  App_Title = name + " " + App_Version;
  RebuildTitle();
  return 0;
}

int TVarnix2::SetDocumentTitle(const std::string& path) {
  App_Document = StripDir(path);
  RebuildTitle();
  SetAppTitle(ApplicationTitle());
  return 0;
}

// ---- Fonts ----------------------------------------------------------------------

namespace {

// The interface font from the system's font folders, else the sans font.
ImageFontPtr LoadInterfaceFont(const std::string& file, int size) {
  // Folders are tried in order and the first font that loads wins.
  for (const char* folder : {"/library/fonts/", "/system/library/fonts/"})
    if (ImageFontPtr font = LoadImageFont(std::string(folder) + file, size, true)) return font;
  const std::string sans = SansFontPath();
  return sans.empty() ? nullptr : LoadImageFont(sans, size, true);
}

}  // namespace

int TVarnix2::FontInit(int type) {
  Print("Font Init=" + std::to_string(type));
  static const int kSizes[] = {10, 11, 13, 14, 15};
  // Types 1 to 5 pick a size and others fall back to 13; type 4 gives 14, and 28 for ImageFont2.
  const int size = type >= 1 && type <= 5 ? kSizes[type - 1] : 13;
  // AppFontSize holds the type, not the size in kSizes, so asking for the current type again loads
  // nothing.
  if (type != AppFontSize) {
    ImageFont = LoadInterfaceFont(AppFont, size);
    ImageFont2 = LoadInterfaceFont(AppFont, size * 2);
  }
  AppFontSize = type;
  return 0;
}

int TVarnix2::InitFileImages(const std::string& smallName, int smallFrameWidth, const std::string& monoName,
                             int monoFrameWidth, const std::string& bigName) {
  AppFileImage = MGetImage(smallName, smallFrameWidth);
  AppMonoFileImage = MGetImage(monoName, monoFrameWidth);
  // The big image is optional: an empty name keeps the one already set.
  if (!bigName.empty()) AppBigFileImage = MGetImage(bigName, 128);
  return 0;
}

// ---- Controls and switches ------------------------------------------------------

int TVarnix2::ShowPrimitiveUI(int firstId, int lastId, int show) {
  const int first = FindControl(CurrentPage, firstId);
  if (first < 0) return 0;
  Control(first)->bShown = show;
  // Runs in index order up to and including lastId; if that id does not follow, the run goes on to
  // the last control or the first null one.
  for (int i = first + 1; i <= ControlCount; ++i) {
    TMControl* c = Control(i);
    if (!c) break;
    c->bShown = show;
    if (c->nID == lastId) break;
  }
  return 0;
}

// Hides controls by moving them 500 to the left instead of clearing bShown. The sign of bXPos is
// the only record of the state, so hiding twice shifts once: 40 becomes -460 and comes back to 40.
// This relies on visible positions of 0 to 499.
int TVarnix2::ShowLeftHiddenUI(int firstId, int lastId, int show) {
  const int first = FindControl(CurrentPage, firstId);
  if (first < 0) return 0;
  for (int i = first; i <= ControlCount; ++i) {
    TMControl* c = Control(i);
    if (!c) break;
    if (show != 0 && c->bXPos < 0)
      c->bXPos += 500;
    else if (show == 0 && c->bXPos > -1)
      c->bXPos -= 500;
    if (c->nID == lastId) break;
  }
  return 0;
}

int TVarnix2::SetUsePersistantCtrls(int on) {
  AppPersistantCtrls = on;
  return 0;
}

int TVarnix2::SetUseDoubleClick(int on) {
  CatchDoubleClick = on;
  return 0;
}
