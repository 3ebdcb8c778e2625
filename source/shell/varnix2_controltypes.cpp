// TVarnix2: what control types do of their own inside the dispatchers. The
// types here have none; the types with behaviour of their own extend these.
#include "source/shell/varnix2.h"

int TVarnix2::ControlKeyBehaviour(TMControl*, int key, int, int, int) { return key; }

int TVarnix2::ControlPressLook(TMControl*) { return 0; }

int TVarnix2::ControlReleaseLook(TMControl*) { return 0; }

int TVarnix2::ControlDrag(TMControl*, int, int, int, int, int, int) { return 0; }

int TVarnix2::ControlWheel(TMControl*, int, int) { return 0; }

int TVarnix2::BrowserFolderUp() { return 0; }

// A control type without a press of its own asks the application.
int TVarnix2::EventReturnPressed(int x, int y, TMControl* control, int ctrl, int cmd, int shift, int) {
  CurrentDownCtrl = -1;
  return MReturnDown(x, y, ctrl, cmd, shift, control);
}
