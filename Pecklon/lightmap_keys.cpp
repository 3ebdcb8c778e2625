// Keys and pads: the pause keys of the play page, the capture of the
// direction keys on the options page, the fire keys' release that resumes a
// paused run, and the tick's reading of the key table and pad port 0 into the
// logical inputs of GameInput.
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

constexpr int kKeyP = 80;
constexpr int kKeyEscape = 27;

// Only codes that index the key table can be bound or looked up.
bool KeyCodeInTable(int key) { return key >= 0 && key < 256; }

// Shift, Ctrl, Alt and Super, left and right: the keys that begin chords.
constexpr int kModifierKeys[] = {160, 161, 162, 163, 164, 165, 91, 92};

bool IsModifierKey(int key) {
  for (int m : kModifierKeys)
    if (key == m) return true;
  return false;
}

}  // namespace

bool TMLightMap::ModifierKeyHeld() const {
  for (int m : kModifierKeys)
    if (KeyState[m] != 0) return true;
  return false;
}

bool TMLightMap::GivesInput(int key) const {
  const TArcadeInput& in = GameInput;
  return key == in._key_fire1 || key == in._key_fire2 || key == in._key_left || key == in._key_right ||
         key == in._key_up || key == in._key_down;
}

int TMLightMap::EventMenu(int eventId, int itemId, void* source) {
  // A menu hotkey's own key never reaches MKeyDown: the held modifier was
  // part of its chord.
  loneModifierKey = -1;
  return TVarnixData::EventMenu(eventId, itemId, source);
}

int TMLightMap::MKeyDown(int, int, int key, int, int, int, int repeat, TMControl*) {
  // Any new key down while a modifier is held makes the modifier part of a
  // chord; a modifier pressed with nothing else held may be a fire key's press.
  if (repeat == 0) {
    bool othersHeld = false;
    for (int k = 0; k < 256 && !othersHeld; ++k) othersHeld = k != key && KeyState[k] != 0;
    loneModifierKey = IsModifierKey(key) && !othersHeld ? key : -1;
  }
  if (GamePage == PAGE_OPTIONS) {
    if (KeyCodeInTable(key)) {
      TArcadeInput& in = GameInput;
      switch (GameMouseEdit) {
        case ITEM_KEY_LEFT:
          in._key_left = key;
          break;
        case ITEM_KEY_RIGHT:
          in._key_right = key;
          break;
        case ITEM_KEY_UP:
          in._key_up = key;
          break;
        case ITEM_KEY_DOWN:
          in._key_down = key;
          break;
        default:
          break;
      }
    }
    // Any key ends a capture; a pad one keeps its old button.
    GameMouseEdit = -1;
  } else if (GamePage == PAGE_PLAY && (key == kKeyP || key == kKeyEscape)) {
    GamePause = GamePause == 0 ? 1 : 0;
  }
  return 0;
}

int TMLightMap::MKeyUp(int, int, int key, int, int, int, TMControl*) {
  if (key != loneModifierKey) return 0;
  loneModifierKey = -1;
  // A fire key on a modifier, pressed and released with no other key: no
  // chord came, so it resumes as the tick's other inputs do.
  if (GamePage == PAGE_PLAY && GamePause != 0 && GivesInput(key)) GamePause = 0;
  return 0;
}

int TMLightMap::GetGameInput() {
  TArcadeInput& in = GameInput;
  auto key = [this](int code) { return KeyCodeInTable(code) && KeyState[code] != 0; };
  auto pad = [](int code) { return ButtonDown(0, code) != 0; };
  auto set = [&in](int& flag) {
    flag = 1;
    in.aInput = 1;
  };
  // The pad is read only when the key is not held.
  if (pad(in._joy_fire3)) set(in.aFire3);
  if (key(in._key_fire2) || pad(in._joy_fire2)) set(in.aFire2);
  if (key(in._key_fire1) || pad(in._joy_fire1)) set(in.aFire1);
  if (key(in._key_right) || pad(in._joy_right) || pad(in._joy_stick_right)) set(in.aRight);
  if (key(in._key_left) || pad(in._joy_left) || pad(in._joy_stick_left)) set(in.aLeft);
  if (key(in._key_up) || pad(in._joy_up) || pad(in._joy_stick_up)) set(in.aUp);
  if (key(in._key_down) || pad(in._joy_down) || pad(in._joy_stick_down)) set(in.aDown);
  return 0;
}
