/*
 * Checks the arcade input object, the joystick code functions and the names of key and joystick
 * codes. Joystick codes form one number range: buttons from 0 to 63, then pairs from 64 to 79 in
 * which the even code is the negative direction and the odd one the positive. ButtonDown answers
 * for one given code past 0.4, while GetButton looks for an active code and wants more than 0.8.
 * FakeJoystick supplies the state of port 0.
 */
#include <gtest/gtest.h>

#include "platform/input/joystick.h"
#include "source/shell/marcadeinput.h"
#include "source/shell/varnix2.h"

TEST(ArcadeInput, NewObjectHasDefaultBindingsAndNoInput) {
  TArcadeInput input;
  EXPECT_EQ(input._key_up, 38);
  EXPECT_EQ(input._key_fire1, 164);
  EXPECT_EQ(GetKeyString(input._key_fire1), "LAlt");
  EXPECT_EQ(input._joy_stick_down, 67);
  EXPECT_EQ(input.aInput + input.aFire1 + input.aUp + input.aOldInput + input.aSelect, 0);
}

TEST(ArcadeInput, StoreOldResetAndResetOld) {
  TArcadeInput input;
  input.aFire1 = input.aStraifRight = input.aInput = 1;
  input.aSelect = 1;
  // StoreOld has to run before Reset; the other way round the old twins would receive the cleared
  // values.
  input.StoreOld();
  input.Reset();
  EXPECT_EQ(input.aOldFire1, 1);
  EXPECT_EQ(input.aOldStraifRight, 1);
  EXPECT_EQ(input.aOldInput, 1);
  EXPECT_EQ(input.aFire1, 0);
  EXPECT_EQ(input.aStraifRight, 0);
  EXPECT_EQ(input.aSelect, 1);  // the menu inputs have no twins and are not reset
  input.ResetOld();
  EXPECT_EQ(input.aOldFire1 + input.aOldStraifRight + input.aOldInput, 0);
}

TEST(ArcadeInput, SetXBoxRestoresOnlyTheButtonBindings) {
  TArcadeInput input;
  // All four values are changed first, so the test can tell a restored binding (7 back to 0, 1
  // back to 14) from one left alone (70 and 87).
  input._joy_fire1 = 7;
  input._joy_right = 1;
  input._joy_stick_left = 70;
  input._key_up = 87;
  input.SetXBox();
  EXPECT_EQ(input._joy_fire1, 0);
  EXPECT_EQ(input._joy_right, 14);
  EXPECT_EQ(input._joy_stick_left, 70);
  EXPECT_EQ(input._key_up, 87);
}

// One tick as the game reads it: each input is on when its key is held in
// the application object's key state or its joystick input is active on
// port 0.
TEST(ArcadeInput, TickReadsKeyStateAndJoystick) {
  FakeJoystick joystick;
  TVarnix2 app;
  // This points at the application's own array, so the key set below shows through it.
  const int* keyState = app.KeyState;
  TArcadeInput input;
  app.KeyState[164] = 1;                   // left alt held
  // Negative Y is up, so the code for down, 67, stays off and aDown remains 0.
  joystick.SetAxis(JoyAxis::Y, -0.9f);     // stick pushed up
  joystick.SetButton(input._joy_fire4, true);
  // The helper only sets flags and never clears them, so it relies on a fresh or reset object. One
  // hit also raises the shared aInput.
  auto read = [&](int key, int code, int& field) {
    if (keyState[key] || ButtonDown(0, code)) field = input.aInput = 1;
  };
  read(input._key_up, input._joy_stick_up, input.aUp);
  read(input._key_down, input._joy_stick_down, input.aDown);
  read(input._key_fire1, input._joy_fire1, input.aFire1);
  read(input._key_fire4, input._joy_fire4, input.aFire4);
  read(input._key_fire2, input._joy_fire2, input.aFire2);
  EXPECT_EQ(input.aUp, 1);
  EXPECT_EQ(input.aDown, 0);
  EXPECT_EQ(input.aFire1, 1);
  EXPECT_EQ(input.aFire4, 1);
  EXPECT_EQ(input.aFire2, 0);
  EXPECT_EQ(input.aInput, 1);
}

TEST(ArcadeInput, ButtonDownReadsAxesPastPointFourStrictly) {
  FakeJoystick joystick;
  struct Case {
    JoyAxis axis;
    float value;
    int code, down;
  } cases[] = {
      {JoyAxis::X, -0.5f, 64, 1}, {JoyAxis::X, -0.4f, 64, 0}, {JoyAxis::X, 0.5f, 64, 0},
      {JoyAxis::X, 0.41f, 65, 1}, {JoyAxis::X, 0.4f, 65, 0},  {JoyAxis::Y, -1.0f, 66, 1},
      {JoyAxis::Z, 0.9f, 69, 1},  {JoyAxis::R, -1.0f, 70, 1}, {JoyAxis::U, 0.5f, 73, 1},
      {JoyAxis::V, -0.6f, 74, 1}, {JoyAxis::Wheel, 1.0f, 79, 1},
  };
  for (const Case& c : cases) {
    joystick.SetAxis(c.axis, c.value);
    EXPECT_EQ(ButtonDown(0, c.code), c.down) << "code " << c.code << " value " << c.value;
    // Centring the axis again leaves one axis at most off zero in each case.
    joystick.SetAxis(c.axis, 0);
  }
}

TEST(ArcadeInput, ButtonDownPassesOtherCodesToTheButtonTest) {
  FakeJoystick joystick;
  joystick.SetButton(9, true);
  EXPECT_EQ(ButtonDown(0, 9), 1);
  EXPECT_EQ(ButtonDown(0, 8), 0);
  EXPECT_EQ(ButtonDown(1, 9), 0);  // no joystick on port 1
  EXPECT_EQ(ButtonDown(0, -1), 0);
  EXPECT_EQ(ButtonDown(0, 80), 0);
}

// The centred value -1 is past both limits, so read like a plain axis an idle hat would report
// code 76 for ever.
TEST(ArcadeInput, CentredHatIsNoInput) {
  FakeJoystick joystick;  // hat centred: -1
  EXPECT_EQ(ButtonDown(0, 76), 0);
  EXPECT_EQ(ButtonDown(0, 77), 0);
  EXPECT_EQ(GetButton(0), -1);
  joystick.SetHat(0.875f);  // the last position
  EXPECT_EQ(GetButton(0), 77);
  EXPECT_EQ(ButtonDown(0, 77), 1);
  joystick.SetHat(0.75f);
  EXPECT_EQ(GetButton(0), -1);
  EXPECT_EQ(ButtonDown(0, 77), 1);  // past 0.4
  EXPECT_EQ(ButtonDown(0, 76), 0);
}

TEST(ArcadeInput, GetButtonScansButtonsFirstThenAxesPastPointEight) {
  FakeJoystick joystick;
  joystick.SetHat(0.5f);  // off centre, below 0.8
  EXPECT_EQ(GetButton(0), -1);
  joystick.SetAxis(JoyAxis::X, -0.5f);
  EXPECT_EQ(GetButton(0), -1);
  joystick.SetAxis(JoyAxis::X, -1.0f);
  EXPECT_EQ(GetButton(0), 64);
  joystick.SetButton(3, true);
  joystick.SetButton(20, true);
  // Two buttons and an axis are active: the lower button wins over button 20, and both go before X
  // at 64.
  EXPECT_EQ(GetButton(0), 3);
  joystick.SetButton(3, false);
  joystick.SetButton(20, false);
  joystick.SetButton(40, true);  // only buttons 0..31 are scanned
  // Button 40 stays held from here to the end and is passed over each time, as is the hat at 0.5.
  EXPECT_EQ(GetButton(0), 64);
  joystick.SetAxis(JoyAxis::X, 0);
  joystick.SetAxis(JoyAxis::R, 1.0f);  // Z and R are not scanned
  joystick.SetAxis(JoyAxis::Z, -1.0f);
  EXPECT_EQ(GetButton(0), -1);
  EXPECT_EQ(ButtonDown(0, 71), 1);
  joystick.SetAxis(JoyAxis::V, 0.9f);
  joystick.SetAxis(JoyAxis::U, -0.81f);
  EXPECT_EQ(GetButton(0), 72);  // U before V
  joystick.SetAxis(JoyAxis::Wheel, 1.0f);
  joystick.SetAxis(JoyAxis::U, 0);
  // V is still at 0.9 from above, so with U centred its code 75 comes before the wheel's 79.
  EXPECT_EQ(GetButton(0), 75);
  EXPECT_EQ(GetButton(1), -1);
}

TEST(ArcadeInput, JoyStrings) {
  struct Case {
    int code;
    const char* name;
  } cases[] = {
      {0, "But0"},   {5, "But5"},   {63, "But63"}, {64, "PotXL"}, {65, "PotXR"}, {66, "PotYL"},
      {69, "PotZR"}, {70, "PotRL"}, {73, "PotUR"}, {74, "PotVL"}, {76, "PotHL"}, {77, "PotHR"},
      {78, "PotWL"}, {79, "PotWR"}, {80, ""},      {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetJoyString(c.code), c.name) << c.code;
}

// Two codes may share a name, as 12 and 46 do. Codes without a name and codes outside 0 to 255
// give an empty string.
TEST(ArcadeInput, KeyStrings) {
  struct Case {
    int code;
    const char* name;
  } cases[] = {
      {164, "LAlt"}, {42, "'print"}, {108, ""},     {12, "Del"},   {46, "Del"},   {8, "Back"},  {48, "0"},
      {57, "9"},     {65, "A"},      {90, "Z"},     {96, "pd 0"},  {105, "pd 9"}, {106, "pd *"}, {111, "pd /"},
      {112, "F1"},   {123, "F12"},   {124, ""},     {145, "Scr k"}, {160, "LShft"}, {91, "LCmd"}, {226, "\\"},
      {222, "'"},    {220, ""},      {0, ""},       {255, ""},     {256, ""},     {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetKeyString(c.code), c.name) << c.code;
}
