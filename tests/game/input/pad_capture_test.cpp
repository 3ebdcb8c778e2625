#include "platform/input/joystick.h"
#include "tests/game/input/input_fixture.h"

// A pad capture takes only a pad input: a key or a click ends it and the
// field keeps its old button; a key capture still takes its key.
TEST_F(InputTest, KeyOrClickCancelsAPadCaptureKeepingItsButton) {
  struct Case {
    const char* name;
    int x, y;  // the field pressed
    int TArcadeInput::*pad;
    bool byKey;
  } cases[] = {
      {"key during the left button's capture", 612, 424, &TArcadeInput::_joy_left, true},
      {"click during the right button's capture", 816, 424, &TArcadeInput::_joy_right, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MappedPad pad;
    TArcadeInput& in = game->GameInput;
    game->GamePage = PAGE_OPTIONS;
    const int before = in.*c.pad, keyBefore = in._key_left;
    Press(c.x, c.y);
    ASSERT_GE(game->GameMouseEdit, TMLightMap::ITEM_JOY_LEFT);
    game->MTimer(0);  // ticks without pad input
    game->MTimer(0);
    EXPECT_EQ(in.*c.pad, before);
    if (c.byKey)
      Key(37);
    else
      Press(510, 424);  // no item
    EXPECT_EQ(game->GameMouseEdit, -1);
    game->MTimer(0);
    EXPECT_EQ(in.*c.pad, before);
    EXPECT_EQ(in._key_left, keyBefore);  // the key went to no key field
    pad.SetButton(before, true);  // the old button still drives its direction
    game->GetGameInput();
    EXPECT_EQ(in.aInput, 1);
    pad.SetButton(before, false);
  }
  // A key field takes the key.
  Press(102, 424);
  ASSERT_EQ(game->GameMouseEdit, TMLightMap::ITEM_KEY_LEFT);
  Key(65);
  EXPECT_EQ(game->GameMouseEdit, -1);
  EXPECT_EQ(game->GameInput._key_left, 65);
}

// The capture takes the first button, or an axis past 0.8 (Z and R are not
// polled), while the game reads bound axes past 0.4.
TEST_F(InputTest, PadCaptureWaitsForAnInputOnAMappedPad) {
  MappedPad pad;
  TArcadeInput& in = game->GameInput;
  game->GamePage = PAGE_OPTIONS;
  struct Step {
    JoyAxis axis;
    float value;
    int button;
    int bound, edit;
  } steps[] = {
      // Nothing taken: the old button 14 stands.
      {JoyAxis::Z, 1.0f, -1, 14, 541},                                    // a pulled left trigger is Z: not polled
      {JoyAxis::R, -1.0f, -1, 14, 541}, {JoyAxis::X, 0.6f, -1, 14, 541},  // within 0.8
      {JoyAxis::X, 0.9f, -1, 65, -1},   {JoyAxis::X, 0.0f, 14, 14, -1},
  };
  for (const Step& s : steps) {
    pad.SetAxis(JoyAxis::Z, 0);
    pad.SetAxis(JoyAxis::R, 0);
    pad.SetAxis(s.axis, s.value);
    if (s.button >= 0) pad.SetButton(s.button, true);
    game->GameMouseEdit = 541;
    game->CapturePadBinding();
    EXPECT_EQ(in._joy_right, s.bound);
    EXPECT_EQ(game->GameMouseEdit, s.edit);
  }
  // Bound to the stick's right side, 0.6 is past the game's 0.4.
  in._joy_right = 65;
  pad.SetButton(14, false);
  pad.SetAxis(JoyAxis::X, 0.6f);
  game->GetGameInput();
  EXPECT_EQ(in.aRight, 1);
  // Nothing armed: nothing captured.
  pad.SetButton(3, true);
  game->CapturePadBinding();
  EXPECT_EQ(in._joy_left, 13);
}

// A raw pad (one SDL knows no mapping for) reports its hat, centred while
// untouched: that is no input, so a capture waits for the player; a hat
// pushed to its last position is taken.
TEST_F(InputTest, CentredHatOfARawPadIsNoInput) {
  FakeJoystick pad;  // hat centred
  game->GetGameInput();
  EXPECT_EQ(game->GameInput.aInput, 0);
  game->GameMouseEdit = 543;
  game->CapturePadBinding();
  EXPECT_EQ(game->GameInput._joy_down, 12);  // the old button
  EXPECT_EQ(game->GameMouseEdit, 543);  // still waiting
  pad.SetHat(0.875f);
  game->CapturePadBinding();
  EXPECT_EQ(game->GameInput._joy_down, 77);
  EXPECT_EQ(game->GameMouseEdit, -1);
}

TEST_F(InputTest, OptionsPageTickCapturesThePad) {
  MappedPad pad;
  game->GamePage = PAGE_OPTIONS;
  Press(816, 424);
  game->MTimer(0);
  EXPECT_EQ(game->GameMouseEdit, 541);  // still waiting
  pad.SetButton(5, true);
  game->MTimer(0);
  EXPECT_EQ(game->GameInput._joy_right, 5);
  EXPECT_EQ(game->GameMouseEdit, -1);
}
