// TVarnix2: construction, the empty hooks, the collection pacer and the
// wheel total.
#include "source/shell/varnix2.h"

#include <malloc.h>

#include "platform/system/runtime.h"
#include "platform/video/timer.h"

// Stays 0 until the first TVarnix2 is constructed, when StartVarnix2 stores the allocated id.
int EVENT_CUSTOMEVENT = 0;
int myMouseZ = 0;

const TEvent* checkMouseZ(int, const TEvent* data, void*) {
  // Deltas are signed and add up: 1, 1 and -1 leave the total 1 higher. Null data is passed
  // through untouched.
  if (data && data->id == EVENT_MOUSEWHEEL) myMouseZ += data->data;
  return data;
}

namespace {

// Runs once per process, however many TVarnix2 objects are made. A second run would add the hook
// again, counting every wheel delta twice, and would replace the event id already in use.
void StartVarnix2() {
  static bool started = false;
  if (started) return;
  started = true;
  EVENT_CUSTOMEVENT = AllocUserEventId("CustomEvent");
  AddEmitHook([](const TEvent& e, void* context) { checkMouseZ(0, &e, context); }, nullptr);
}

// The cast to a signed type lets the subtractions in TGarbage go below zero when memory has been
// freed since the baseline.
int64_t HeapBytes() { return int64_t(mallinfo2().uordblks); }

}  // namespace

// ---- TGarbage -------------------------------------------------------------------

TGarbage::TGarbage(ByteCounter counter) : counter_(counter ? std::move(counter) : ByteCounter(HeapBytes)) {
  // Read through counter_, so the baseline and the later readings come from the same source.
  GarbageMem = counter_();
}

// Growth of 65535 bytes still gives 0 and 65536 gives 1. The baseline is not moved here, so the
// answer stays 1 until usage falls again.
int TGarbage::Check() { return counter_() - GarbageMem > 65535 ? 1 : 0; }

int TGarbage::DebugPrint() {
  Print(std::to_string(counter_() - GarbageMem));
  return 0;
}

// ---- TVarnix2 -------------------------------------------------------------------

TVarnix2::TVarnix2() : garbage(std::make_unique<TGarbage>()) { StartVarnix2(); }

TVarnix2::~TVarnix2() {
  // Taken by reference so that the slot itself is nulled, not a copy of the pointer.
  for (TTimer*& t : Timer) {
    FreeTimer(t);
    t = nullptr;
  }
  // Ends the song timer's worker here, while the other members still exist, instead of leaving it
  // to member destruction.
  threadTime.reset();
}

int TVarnix2::MGLDraw(TMControl*) { return 0; }
int TVarnix2::MPreDraw(TMControl*) { return 0; }
int TVarnix2::MCustomDraw(TMControl*, int) { return 0; }
int TVarnix2::MResize() { return 0; }
int TVarnix2::MMouseClicked(int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MMouseDragClicked(int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MMouseDown(int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MEditChanged(TMControl*) { return 0; }
int TVarnix2::MMouseUp(int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MDoubleClick(int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MMouseMove(int, int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MMouseCursor(int, int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MMouseWheel(int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MKeyUp(int, int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MKeyPlusMinus(int, int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MKeyDown(int, int, int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MReturnDown(int, int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MMenu(int, int, void*) { return 0; }
int TVarnix2::MSongTimer() { return 0; }
int TVarnix2::MStopSongTimer() { return 0; }
int TVarnix2::MTimer(int) { return 0; }
int TVarnix2::MFullSwipe(int, TMControl*) { return 0; }
int TVarnix2::MSwipe(int, int, TMControl*) { return 0; }
int TVarnix2::MRotate(int, TMControl*) { return 0; }
int TVarnix2::MMagnify(int, int, int, int, TMControl*) { return 0; }
int TVarnix2::MTrueMagnify(float, TMControl*) { return 0; }
int TVarnix2::MGestureStart(TMControl*) { return 0; }
int TVarnix2::MTransport() { return 0; }
int TVarnix2::MFullScreen() { return 0; }
// Unlike the other hooks here this one does work, so an override has to redraw by itself or call
// this version.
int TVarnix2::MExposed() { return RedrawUI(); }
int TVarnix2::CustomInit(TMControl*) { return 0; }
