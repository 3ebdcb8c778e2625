// TVarnix2: the trackpad gesture dispatchers. A gesture acts on the control
// under the last reported pointer position; magnify and swipe take one coarse
// step per gesture, held back by a latch until the gesture calms down.
#include "platform/system/runtime.h"
#include "source/shell/varnix2.h"

namespace {
constexpr int kFileList = 7;
// Not only an internal mark: MMagnify receives it when a magnify takes no step, and MSwipe when
// the file list's trackpad use is switched off.
constexpr int kNoStep = 2;
constexpr int kSwipePositive = 1, kSwipeNegative = 4;
constexpr int kMagnifyOut = 64, kMagnifyIn = 128;
constexpr int kRotatePositive = 512, kRotateNegative = 256;
}  // namespace

TMControl* TVarnix2::GestureControl(int x, int y) { return UsableControl(GetControl(CurrentPage, x, y)); }

int TVarnix2::EventGestureStart(int x, int y) {
  if (TMControl* c = GestureControl(x, y)) MGestureStart(c);
  return 0;
}

int TVarnix2::EventRotate(int x, int y, float amount) {
  // An amount of exactly 0 counts as a positive rotation.
  if (TMControl* c = GestureControl(x, y)) MRotate(amount >= 0 ? kRotatePositive : kRotateNegative, c);
  return 0;
}

int TVarnix2::EventMagnify(int x, int y, int ctrl, int cmd, int shift, float amount) {
  int direction = kNoStep;
  TMControl* c = GestureControl(x, y);
  if (!c) return 0;
  // The amount in hundredths. A step needs more than 3 of them, so 0.05 is enough and 0.02 is not;
  // MTrueMagnify gets the fine amounts regardless of the latch.
  const int n = Int(double(amount) * 100.0);
  if (amount > 0.001f || amount < -0.001f) MTrueMagnify(amount, c);
  if (amount > 0) {
    if (MagTrip == 0 && n > 3) direction = kMagnifyOut, MagTrip = 1;
  } else if (MagTrip == 0 && n < -3) {
    direction = kMagnifyIn, MagTrip = 1;
  }
  // A reading near zero ends the gesture: it releases the latch for the next step and skips
  // MMagnify.
  if (n == 0) {
    MagTrip = 0;
    return 0;
  }
  if (c->nType == kFileList) {
    // Switching this off stops only the list's own reaction; the hook below is still called.
    if (UseTrackPadFile == 0) direction = kNoStep;
    if (direction == kMagnifyIn) {
      BrowserFolderUp();
      RedrawUI();
    } else if (direction == kMagnifyOut) {
      EventMouseDoubleClick(0, 0, ctrl, cmd, shift, c);
      RedrawUI();
    }
  }
  MMagnify(direction, ctrl, cmd, shift, c);
  return 0;
}

int TVarnix2::EventSwipe(int x, int y, int dx, int) {
  int direction = kNoStep;
  TMControl* c = GestureControl(x, y);
  if (!c) return 0;
  if (dx != 0) MFullSwipe(dx, c);
  // The latch is tested before it is updated, or no swipe could ever step. For dx values of 5, 8,
  // 1 and -4, the 5 steps, the 8 is held back, the 1 releases the latch and the -4 steps the other
  // way.
  if (SwipeTrip == 0 && (dx > 2 || dx < -2)) direction = dx < 0 ? kSwipeNegative : kSwipePositive;
  SwipeTrip = dx > -3 && dx < 3 ? 0 : dx;
  if (direction == kNoStep) return 0;
  if (c->nType == kFileList) {
    if (UseTrackPadFile == 0) direction = kNoStep;
    if (direction == kSwipePositive) {
      c->nPos -= c->nThumbY;
      RedrawUI();
    } else if (direction == kSwipeNegative) {
      c->nPos += c->nThumbY;
      RedrawUI();
    }
  }
  MSwipe(direction, dx, c);
  return 0;
}
