// TVarnix2: the mouse dispatchers. Each finds the control under the pointer
// on the current page, applies its type's behaviour, keeps the pressed,
// hovered and wheel controls, and calls the hooks with positions relative to
// the control (window positions when there is none).
#include "platform/system/runtime.h"
#include "source/shell/varnix2.h"

int TVarnix2::EventMouseDown(int x, int y, int ctrl, int cmd, int shift) {
  CurrentMoveCtrl = -1;
  PrevClickTime = ClickTime;
  ClickTime = MilliSecs();
  const int h = GetControl(CurrentPage, x, y);
  TMControl* c = Control(h);
  if (c && c->bLive != 0 && cmd != 0) {
    // Command-click only moves the page's focus.
    PageActive[size_t(CurrentPage)] = h;
    return 0;
  }
  CurrentDownCtrl = h;
  if (c) ControlPressLook(c);
  if (EditControl != 0) {
    EditControl = 0;
    RedrawUI();
  }
  if (!c || c->bEnabled == 0 || c->bShown == 0) return 0;
  if (CatchDoubleClick != 0 && ClickTime - PrevClickTime < DoubleClickTime &&
      EventMouseDoubleClick(x - c->nX, y - c->nY, ctrl, cmd, shift, c) != 0)
    return 0;
  if (EventReturnPressed(x, y, c, ctrl, cmd, shift, 1) != 0) {
    RedrawUI();
    return 0;
  }
  CurrentDownCtrl = h;
  MouseDownX = x - c->nX;
  MouseDownY = y - c->nY;
  MMouseDown(MouseDownX, MouseDownY, ctrl, cmd, shift, c);
  return 0;
}

int TVarnix2::EventMouseDoubleClick(int x, int y, int ctrl, int cmd, int shift, TMControl* control) {
  if (control && BrowserDoubleClick(control) == 1) return 1;
  return MDoubleClick(x, y, ctrl, cmd, shift, control);
}

int TVarnix2::EventMouseUp(int x, int y, int ctrl, int cmd, int shift) {
  CurrentMoveCtrl = -1;
  PrevDownCtrl = CurrentDownCtrl;
  TMControl* down = Control(CurrentDownCtrl);
  if (!down) return 0;
  if ((down->bStyle & 0x100) != 0) {
    down->bSelected = 0;
    RedrawUI();
  }
  const int h = GetControl(CurrentPage, x, y);
  if (h == CurrentDownCtrl) {
    const int relY = y - down->nY;
    if (MouseDownY - 4 < relY && relY < MouseDownY + 4)
      MMouseClicked(x - down->nX, relY, ctrl, cmd, shift, down);
    else
      MMouseDragClicked(x - down->nX, relY, ctrl, cmd, shift, down);
  }
  ControlReleaseLook(down);
  CurrentDownCtrl = -1;
  if (h == -1) {
    MMouseUp(x, y, ctrl, cmd, shift, nullptr);
  } else if (TMControl* c = UsableControl(h)) {
    MMouseUp(x - c->nX, y - c->nY, ctrl, cmd, shift, c);
  }
  return 0;
}

void TVarnix2::UpdateHover(int hit) {
  bool changed = false;
  TMControl* previous = Control(CurrentTipControl);
  if (hit == -1) {
    if (previous && previous->bOver != 0) previous->bOver = 0, changed = true;
    if (CurrentTipControl != -1) CurrentTipControl = -1, changed = true;
    if (GotTips != 0 && !AppTipTxt.empty()) AppTipTxt.clear(), changed = true;
  } else if (hit != CurrentTipControl) {
    if (previous) previous->bOver = 0;
    TMControl* c = Control(hit);
    if (c) c->bOver = 1;
    CurrentTipControl = hit;
    if (GotTips != 0 && c) AppTipTxt = c->strTipText;
    changed = true;
  }
  if (changed) RedrawUI();
}

int TVarnix2::EventMouseMove(int x, int y, int ctrl, int cmd, int shift, int down) {
  const int h = AppPersistantCtrls != 0 && CurrentDownCtrl >= 0 && down != 0 ? CurrentDownCtrl
                                                                            : GetControl(CurrentPage, x, y);
  CurrentMoveCtrl = h;
  if (TMControl* pressed = Control(CurrentDownCtrl)) {
    if (ControlDrag(pressed, x, y, ctrl, cmd, shift, down) != 0) return 0;
  }
  UpdateHover(h);
  TMControl* c = Control(h);
  // The cursor hook, and over a control the move hook, relative to it.
  auto report = [&] {
    if (!c) {
      MMouseCursor(x, y, ctrl, cmd, shift, down, nullptr);
      return;
    }
    MMouseCursor(x - c->nX, y - c->nY, ctrl, cmd, shift, down, c);
    MMouseMove(x - c->nX, y - c->nY, ctrl, cmd, shift, down, c);
  };
  report();
  if (down == 0 || (GotTips == 0 && !c)) return 0;
  // With the button held the hooks hear of the move a second time.
  if (!c || (c->bEnabled != 0 && c->bShown != 0 && c->bLive != 0)) report();
  return 0;
}

int TVarnix2::EventMouseWheel(int x, int y, int total, int, int, int shift) {
  const int d = total - nOldMZ;
  if (d == 1 || d == -1) {
    // A single step picks the wheel control anew.
    CurrentWheelCtrl = -1;
    const int h = GetControl(CurrentPage, x, y);
    if (h == -1) {
      nOldMZ = total;
      return 0;
    }
    CurrentWheelCtrl = h;
    CurrentWheelX = x;
    CurrentWheelY = y;
  } else if (!Control(CurrentWheelCtrl)) {
    // The latch may name no control at all (control 0 of an empty store).
    nOldMZ = total;
    return 0;
  }
  int direction = 2;
  if (total > nOldMZ)
    direction = 1;
  else if (total < nOldMZ)
    direction = 0;
  TMControl* c = Control(CurrentWheelCtrl);
  if (direction != 2 && ControlWheel(c, direction, shift) != 0) RedrawUI();
  MMouseWheel(direction, x, y, total, c);
  nOldMZ = total;
  return 0;
}
