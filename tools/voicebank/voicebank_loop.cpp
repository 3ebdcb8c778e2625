// voicebank: the event loop. Drawing the page costs tens of milliseconds on
// a software renderer, more than the gap between a held key's auto-repeats,
// so a loop that drew for every event fell ever further behind its queue.
// Here a turn takes every event waiting and draws once at the end. A
// drawing held back for its frame bounds the next wait, and so does a
// sounding note, whose play line moves with no input at all; with nothing
// to draw the loop sleeps until an event comes. So it does while nobody
// sees the window: the window system's word that it shows again draws it.
#include <algorithm>

#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "tools/voicebank/voicebank.h"

int TVoiceBankApp::ProgMain() {
  BeginLoop();
  while (!QuitRequested()) RunTurn(-1);
  return 0;
}

void TVoiceBankApp::RunTurn(int waitMs) {
  // While a channel plays its line moves: the page is drawn every frame,
  // and once more after the last one ends, so that its line goes.
  if (lineShown_ || AnyChannelPlays()) pageChanged_ = true;
  if (drawAgainAt_ >= 0 && MilliSecs() >= drawAgainAt_) {
    drawAgainAt_ = -1;
    pageChanged_ = true;
  }
  // A page held back for its frame, or to be drawn again after a size
  // change, waits no longer than until it is due.
  auto until = [&waitMs](int due) {
    const int rest = std::max(due - MilliSecs(), 0);
    waitMs = waitMs < 0 ? rest : std::min(waitMs, rest);
  };
  const bool seen = !WindowOutOfSight(AppWindow);
  if (seen && pageChanged_) until(drawnAt_ + kFrameMs);
  if (seen && drawAgainAt_ >= 0) until(drawAgainAt_);
  TEvent event;
  const bool got = waitMs < 0 ? (event = WaitEvent(), true) : WaitEventTimeout(event, waitMs);
  holdDraws_ = true;
  if (got) {
    DispatchEvent(event);
    RunPendingEvents();
  }
  holdDraws_ = false;
  if (pageChanged_ && MilliSecs() - drawnAt_ >= kFrameMs) RedrawUI();
}

int TVoiceBankApp::RedrawUI() {
  if (holdDraws_) {
    pageChanged_ = true;
    return 0;
  }
  pageChanged_ = false;
  drawnAt_ = MilliSecs();
  lineShown_ = AnyChannelPlays();
  return TVarnix2::RedrawUI();
}

bool TVoiceBankApp::AnyChannelPlays() const {
  // The views read the same state for their play lines.
  if (!bank) return false;
  return std::any_of(loaded_.begin(), loaded_.end(),
                     [this](int sv) { return ChannelPlaying(bank->Channel[kVoice][sv]) != 0; });
}
