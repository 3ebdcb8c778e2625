// The game's controls as logical inputs (fire buttons, directions, strafing)
// for this tick and the last, with the key and joystick input bound to each;
// and the one numbering of joystick inputs ("input codes") with their names.
//
// Input codes: 0..63 buttons; 64..79 the low and high side of the X, Y, Z,
// R, U and V axes, the hat and the wheel, in pairs (a centred hat is
// neither side of it); -1 nothing.
#pragma once

#include <string>

class TArcadeInput {
 public:
  // This tick's inputs, 0 or 1.
  int aInput = 0;  // 1 when any input was set
  int aFire1 = 0, aFire2 = 0, aFire3 = 0, aFire4 = 0;
  int aUp = 0, aDown = 0, aLeft = 0, aRight = 0;
  int aStraifLeft = 0, aStraifRight = 0;
  // The last tick's copies.
  int aOldInput = 0;
  int aOldFire1 = 0, aOldFire2 = 0, aOldFire3 = 0, aOldFire4 = 0;
  int aOldUp = 0, aOldDown = 0, aOldLeft = 0, aOldRight = 0;
  int aOldStraifLeft = 0, aOldStraifRight = 0;
  int aSelect = 0, aBack = 0, aStart = 0;

  // Key codes bound to the inputs.
  int _key_up = 38;
  int _key_down = 40;
  int _key_left = 37;
  int _key_right = 39;
  int _key_straifLeft = 188;
  int _key_straifRight = 190;
  int _key_fire1 = 164;
  int _key_fire2 = 162;
  int _key_fire3 = 160;
  int _key_fire4 = 32;
  int _key_select = 13;

  // Input codes bound to the inputs.
  int _joy_back = 9;
  int _joy_select = 10;
  int _joy_start = 8;
  int _joy_fire1 = 0;
  int _joy_fire2 = 1;
  int _joy_fire3 = 2;
  int _joy_fire4 = 3;
  int _joy_stick1fire = 6;
  int _joy_stick2fire = 7;
  int _joy_left_top = 4;
  int _joy_right_top = 5;
  int _joy_up = 11;
  int _joy_down = 12;
  int _joy_left = 13;
  int _joy_right = 14;
  int _joy_stick_left = 64;
  int _joy_stick_right = 65;
  int _joy_stick_up = 66;
  int _joy_stick_down = 67;

  // Copies the eleven inputs (aInput to aStraifRight) into their old twins.
  int StoreOld();
  // Clears the eleven inputs.
  int Reset();
  // Clears the eleven old twins.
  int ResetOld();
  int SetPS3();
  // Puts the fifteen button bindings back to their defaults.
  int SetXBox();
};

// 1 while the input is active on the joystick port (an axis side past 0.4).
int ButtonDown(int port, int code);
// The input the player is pressing, for binding: the first button 0..31
// down, else an axis side past 0.8 (X, Y, U, V, hat, wheel), else -1.
int GetButton(int port);
// "But5", "PotXL", ...; "" for codes that name no input.
std::string GetJoyString(int code);
// The short name of a key code ("LAlt", "pd 7"); "" for keys without one
// and codes outside 0..255.
std::string GetKeyString(int code);
