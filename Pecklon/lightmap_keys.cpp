// Keys and pads: the pause keys of the play page, the capture of the
// direction keys on the options page, and the tick's reading of the key
// table and pad port 0 into the logical inputs of GameInput.
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

constexpr int kKeyP = 80;
constexpr int kKeyEscape = 27;

// Only codes that index the key table can be bound or looked up.
bool KeyCodeInTable(int key) { return key >= 0 && key < 256; }

}  // namespace

int TMLightMap::MKeyDown(int, int, int key, int, int, int, int, TMControl*) {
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

int TMLightMap::MKeyUp(int, int, int, int, int, int, TMControl*) { return 0; }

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
