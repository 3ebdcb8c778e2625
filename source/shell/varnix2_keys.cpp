// TVarnix2: the key dispatchers. The live control of the current page gets
// the key first (its type's behaviour), then the application's hooks.
#include "platform/system/runtime.h"
#include "source/shell/varnix2.h"

int TVarnix2::EventKeyDown(int x, int y, int key, int ctrl, int cmd, int shift, int repeat) {
  if (CurrentMoveCtrl == -1) CurrentDownCtrl = -1;
  // Shifted keys bypass the live control and reach the hook with no control. During text editing
  // they must go on, because EditText needs shift to translate the key.
  if (shift != 0 && EditControl == 0) {
    MKeyDown(x, y, key, ctrl, cmd, shift, repeat, nullptr);
    return 0;
  }
  TMControl* live = LiveControl();
  if (!live) return 0;
  MMouseCursor(x, y, ctrl, cmd, shift, 0, live);
  if (PageOverlay == 0 && ActivatePageButton != 0) {
    // Keys 112 to 121 select main pages 0 to 9. Further down, key 49 selects sub page 0 and 57 sub
    // page 8.
    if (key >= 112 && key <= 121)
      SetMainPage(key - 112);
    else if (KEY_MULTIPAGE >= 0 && key == KEY_MULTIPAGE)
      Print("Varnix eventkeydown multipage");
    else if (key >= 48 && key <= 57)
      SetSubPage(key - 49);
  }
  // A page key may have changed the page.
  live = LiveControl();
  if (!live) return 0;
  const int hookKey = ControlKeyBehaviour(live, key, ctrl, cmd, shift);
  // Return acts as a press on the live control after its type has seen the key. If the press is
  // used up, MKeyDown does not hear of it.
  if (key == 13 && EventReturnPressed(x, y, live, ctrl, cmd, shift, 0) != 0) {
    RedrawUI();
    return 0;
  }
  MKeyDown(x, y, hookKey, ctrl, cmd, shift, repeat, live);
  return 0;
}

int TVarnix2::EventKeyUp(int x, int y, int key, int ctrl, int cmd, int shift) {
  // A live control is required, yet the hook is given none.
  if (LiveControl()) MKeyUp(x, y, key, ctrl, cmd, shift, nullptr);
  return 0;
}

int TVarnix2::EventKeyPlusMinus(int x, int y, int ctrl, int cmd, int shift, int flag) {
  if (CurrentMoveCtrl == -1) CurrentDownCtrl = -1;
  // Shift is treated as in EventKeyDown: outside text editing the hook is called without a
  // control.
  if (shift != 0 && EditControl == 0) {
    MKeyPlusMinus(x, y, ctrl, cmd, shift, flag, nullptr);
  } else if (TMControl* live = LiveControl()) {
    MKeyPlusMinus(x, y, ctrl, cmd, shift, flag, live);
  }
  return 0;
}
