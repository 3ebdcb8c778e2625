/*
 * Checks the translation from SDL scancodes, which stand for key positions, to the virtual key
 * numbers used as key codes. A table pins chosen keys, and a sweep over every scancode checks the
 * range of the results, where -1 means that the key has no code.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/input/keycodes.h"

TEST(KeyCodes, ScancodesGiveVirtualKeyNumbers) {
  // SDL puts 0 after 9, both in the digit row and on the keypad, while the codes put it before 1
  // (48 and 96). One fixed offset therefore cannot serve all ten digits.
  struct Case {
    int scancode, code;
  } cases[] = {
      {SDL_SCANCODE_A, 65},           {SDL_SCANCODE_Z, 90},          {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},           {SDL_SCANCODE_0, 48},          {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_BACKSPACE, 8},
      {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_UP, 38},         {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},        {SDL_SCANCODE_F1, 112},        {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_KP_0, 96},        {SDL_SCANCODE_KP_9, 105},      {SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDL_SCANCODE_COMMA, 188},      {SDL_SCANCODE_PERIOD, 190},    {SDL_SCANCODE_SEMICOLON, 186},
      {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_NONUSBACKSLASH, 226},
      {SDL_SCANCODE_DELETE, 46},      {SDL_SCANCODE_INSERT, 45},     {SDL_SCANCODE_PAGEUP, 33},
      // Left and right modifiers are keys of their own.
      {SDL_SCANCODE_LSHIFT, 160},     {SDL_SCANCODE_RSHIFT, 161},    {SDL_SCANCODE_LCTRL, 162},
      {SDL_SCANCODE_RCTRL, 163},      {SDL_SCANCODE_LALT, 164},      {SDL_SCANCODE_RALT, 165},
      {SDL_SCANCODE_LGUI, 91},        {SDL_SCANCODE_RGUI, 92},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromScancode(c.scancode), c.code) << "scancode " << c.scancode;
}

TEST(KeyCodes, KeysWithoutCodeAndOutOfRangeGiveMinusOne) {
  EXPECT_EQ(KeyCodeFromScancode(SDL_SCANCODE_UNKNOWN), -1);
  EXPECT_EQ(KeyCodeFromScancode(SDL_SCANCODE_LANG1), -1);
  EXPECT_EQ(KeyCodeFromScancode(-5), -1);
  // SDL_NUM_SCANCODES is a count, so it is the first value past the last scancode.
  EXPECT_EQ(KeyCodeFromScancode(SDL_NUM_SCANCODES), -1);
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    int code = KeyCodeFromScancode(s);
    EXPECT_TRUE(code >= -1 && code <= 255) << s;
  }
}
