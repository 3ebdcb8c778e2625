#include "platform/input/keycodes.h"

#include <SDL_scancode.h>

#include <array>

namespace {

// Scancodes are positions on the keyboard, so the punctuation keys are named
// by where they sit on a US board, with the extra ISO key beside left shift
// as 226 (the backslash key of a British layout). The US backslash key shares
// that code, so that it is named and types "\\" and "|" like it; the ISO key
// beside Return keeps 220.
constexpr std::array<short, SDL_NUM_SCANCODES> BuildTable() {
  std::array<short, SDL_NUM_SCANCODES> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = short(65 + i);
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = short(49 + i);
  t[SDL_SCANCODE_0] = 48;
  t[SDL_SCANCODE_RETURN] = 13;
  t[SDL_SCANCODE_RETURN2] = 13;
  t[SDL_SCANCODE_KP_ENTER] = 13;
  t[SDL_SCANCODE_ESCAPE] = 27;
  t[SDL_SCANCODE_BACKSPACE] = 8;
  t[SDL_SCANCODE_TAB] = 9;
  t[SDL_SCANCODE_SPACE] = 32;
  t[SDL_SCANCODE_MINUS] = 189;
  t[SDL_SCANCODE_EQUALS] = 187;
  t[SDL_SCANCODE_LEFTBRACKET] = 219;
  t[SDL_SCANCODE_RIGHTBRACKET] = 221;
  t[SDL_SCANCODE_BACKSLASH] = 226;
  t[SDL_SCANCODE_NONUSHASH] = 220;
  t[SDL_SCANCODE_SEMICOLON] = 186;
  t[SDL_SCANCODE_APOSTROPHE] = 222;
  t[SDL_SCANCODE_GRAVE] = 192;
  t[SDL_SCANCODE_COMMA] = 188;
  t[SDL_SCANCODE_PERIOD] = 190;
  t[SDL_SCANCODE_SLASH] = 191;
  t[SDL_SCANCODE_NONUSBACKSLASH] = 226;
  t[SDL_SCANCODE_CAPSLOCK] = 20;
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = short(112 + i);
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = short(124 + i);
  t[SDL_SCANCODE_PRINTSCREEN] = 44;
  t[SDL_SCANCODE_SCROLLLOCK] = 145;
  t[SDL_SCANCODE_PAUSE] = 19;
  t[SDL_SCANCODE_INSERT] = 45;
  t[SDL_SCANCODE_HOME] = 36;
  t[SDL_SCANCODE_PAGEUP] = 33;
  t[SDL_SCANCODE_DELETE] = 46;
  t[SDL_SCANCODE_END] = 35;
  t[SDL_SCANCODE_PAGEDOWN] = 34;
  t[SDL_SCANCODE_RIGHT] = 39;
  t[SDL_SCANCODE_LEFT] = 37;
  t[SDL_SCANCODE_DOWN] = 40;
  t[SDL_SCANCODE_UP] = 38;
  t[SDL_SCANCODE_NUMLOCKCLEAR] = 144;
  t[SDL_SCANCODE_KP_DIVIDE] = 111;
  t[SDL_SCANCODE_KP_MULTIPLY] = 106;
  t[SDL_SCANCODE_KP_MINUS] = 109;
  t[SDL_SCANCODE_KP_PLUS] = 107;
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = short(97 + i);
  t[SDL_SCANCODE_KP_0] = 96;
  t[SDL_SCANCODE_KP_PERIOD] = 110;
  t[SDL_SCANCODE_APPLICATION] = 93;
  t[SDL_SCANCODE_MENU] = 93;
  t[SDL_SCANCODE_EXECUTE] = 43;
  t[SDL_SCANCODE_HELP] = 47;
  t[SDL_SCANCODE_SELECT] = 41;
  t[SDL_SCANCODE_CLEAR] = 12;
  t[SDL_SCANCODE_KP_CLEAR] = 12;
  t[SDL_SCANCODE_MUTE] = 173;
  t[SDL_SCANCODE_VOLUMEDOWN] = 174;
  t[SDL_SCANCODE_VOLUMEUP] = 175;
  t[SDL_SCANCODE_LCTRL] = 162;
  t[SDL_SCANCODE_LSHIFT] = 160;
  t[SDL_SCANCODE_LALT] = 164;
  t[SDL_SCANCODE_LGUI] = 91;
  t[SDL_SCANCODE_RCTRL] = 163;
  t[SDL_SCANCODE_RSHIFT] = 161;
  t[SDL_SCANCODE_RALT] = 165;
  t[SDL_SCANCODE_RGUI] = 92;
  return t;
}

constexpr auto kTable = BuildTable();

}  // namespace

int KeyCodeFromScancode(int sdlScancode) {
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return -1;
  return kTable[sdlScancode];
}
