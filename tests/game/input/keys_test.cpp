#include <sstream>
#include <string>

#include "platform/input/joystick.h"
#include "platform/system/runtime.h"
#include "tests/game/input/input_fixture.h"

namespace {

// A pad on port 0 that writes down every query: "b2" for button 2, "X" for
// the X axis, "H" for the hat.
class RecordingPad : public FakeJoystick {
 public:
  bool Down(int port, int button) override {
    log += "b" + std::to_string(button) + " ";
    return FakeJoystick::Down(port, button);
  }
  float Axis(int port, JoyAxis axis) override {
    log += std::string(1, "XYZRUVW"[int(axis)]) + " ";
    return FakeJoystick::Axis(port, axis);
  }
  float Hat(int port) override {
    log += "H ";
    return FakeJoystick::Hat(port);
  }
  std::string log;
};

}  // namespace

// The keys leave the time bar's next step alone: the paused ticks move it on.
TEST_F(InputTest, PauseKeysToggleOnlyOnThePlayPage) {
  FakeClock clock(500);
  game->GamePage = PAGE_PLAY;
  game->MapNextTime = 1500;
  Key(80);
  EXPECT_EQ(game->GamePause, 1);
  clock.Set(7000);
  Key(27);
  EXPECT_EQ(game->GamePause, 0);
  EXPECT_EQ(game->MapNextTime, 1500);
  Key(27);
  Key(65);
  EXPECT_EQ(game->GamePause, 1);
  for (int page : {PAGE_MENU, PAGE_DEATH, PAGE_OPTIONS, PAGE_CARDS, PAGE_SHOP}) {
    game->GamePage = page;
    game->GamePause = 0;
    Key(80);
    Key(27);
    EXPECT_EQ(game->GamePause, 0) << "page " << page;
  }
}

// Left Ctrl and left Alt are fire keys and modifier keys. Held, they may
// begin one of the window's chords, so a paused run resumes when one is
// released with no other key and no menu hotkey come with it. Each event:
// "+k" key k down, "-k" up, "rk" an auto-repeat, "M" a menu hotkey (whose
// own key the window keeps).
TEST_F(InputTest, AFireModifierResumesOnlyWhenReleasedAlone) {
  const struct {
    const char* events;
    int resumes;
  } cases[] = {
      {"+162 -162", 1},          {"+164 r164 -164", 1},     {"+91 -91", 0},
      {"+162 +91 -162 -91", 0},  {"+91 +162 -162 -91", 0},  {"+162 M -162", 0},
      {"+162 +65 -65 -162", 0},  {"+162 +164 -164 -162", 0}, {"+65 +162 -65 -162", 0},
  };
  game->GamePage = PAGE_PLAY;
  for (const auto& c : cases) {
    game->GamePause = 1;
    std::istringstream events(c.events);
    for (std::string e; events >> e;) {
      const int key = e == "M" ? 0 : std::stoi(e.substr(1));
      if (e[0] == '+') {
        game->KeyState[key] = 1;  // as the loop sets it before the hook
        Key(key);
      } else if (e[0] == 'r') {
        game->MKeyDown(0, 0, key, 0, 0, 0, 1, &canvas);
      } else if (e[0] == '-') {
        game->KeyState[key] = 0;
        game->MKeyUp(0, 0, key, 0, 0, 0, nullptr);
      } else {
        game->EventMenu(0, 9999, nullptr);
      }
    }
    EXPECT_EQ(game->GamePause, 1 - c.resumes) << c.events;
  }
}

// Any key code the table holds can be bound, the pause keys and Return
// included; the next key after a capture binds nothing.
TEST_F(InputTest, KeyCaptureStoresAnyKeyOnce) {
  game->GamePage = PAGE_OPTIONS;
  TArcadeInput& in = game->GameInput;
  struct Case {
    int item, key;
    int* binding;
  } cases[] = {{560, 80, &in._key_left},
               {561, 27, &in._key_right},
               {562, 13, &in._key_up},
               {563, 0, &in._key_down},
               {562, 255, &in._key_up}};
  for (const Case& c : cases) {
    game->GameMouseEdit = c.item;
    Key(c.key);
    EXPECT_EQ(*c.binding, c.key) << "item " << c.item;
    EXPECT_EQ(game->GameMouseEdit, -1);
    EXPECT_EQ(game->GamePause, 0);
  }
  Key(90);
  EXPECT_EQ(in._key_up, 255);
}

// The framework hands the hook key codes beyond the key table; those end
// the capture without being bound, and nothing reads the table with them.
TEST_F(InputTest, KeyCodesOutsideTheTableAreNeverBound) {
  game->GamePage = PAGE_OPTIONS;
  for (int key : {256, 1000, -1}) {
    game->GameMouseEdit = 560;
    Key(key);
    EXPECT_EQ(game->GameInput._key_left, 37) << "key " << key;
    EXPECT_EQ(game->GameMouseEdit, -1);
  }
  game->GameInput._key_up = 300;
  game->GameInput._key_down = -5;
  game->GetGameInput();
  EXPECT_EQ(game->GameInput.aInput, 0);
}

// Fire 3, fire 2, fire 1, right, left, up, down; for each, the key, then
// the pad's button, then its stick; the first that holds ends that input.
TEST_F(InputTest, GameInputReadsKeysThenPadInOrder) {
  RecordingPad pad;
  pad.SetHat(0.0f);
  TArcadeInput& in = game->GameInput;
  game->GetGameInput();
  EXPECT_EQ(pad.log, "b2 b1 b0 b14 X b13 X b11 Y b12 Y ");
  EXPECT_EQ(in.aInput, 0);

  pad.log.clear();
  game->KeyState[162] = 1;        // fire 2's key
  game->KeyState[39] = 1;         // right
  pad.SetButton(13, true);        // left on the d-pad
  pad.SetAxis(JoyAxis::Y, 0.5f);  // stick down
  game->GetGameInput();
  EXPECT_EQ(pad.log, "b2 b0 b13 b11 Y b12 Y ");
  EXPECT_EQ(in.aFire2 + in.aRight + in.aLeft + in.aDown, 4);
  EXPECT_EQ(in.aFire1 + in.aFire3 + in.aUp, 0);
  EXPECT_EQ(in.aInput, 1);
}

TEST_F(InputTest, GameInputSetsButNeverClears) {
  MappedPad pad;
  TArcadeInput& in = game->GameInput;
  in.aUp = 1;
  pad.SetButton(2, true);  // fire 3 only on the pad
  game->GetGameInput();
  EXPECT_EQ(in.aFire3, 1);
  EXPECT_EQ(in.aInput, 1);
  EXPECT_EQ(in.aUp, 1);
  // Keys 160 and 32 are bound to fire 3 and 4 but never read.
  in.Reset();
  pad.SetButton(2, false);
  game->KeyState[160] = game->KeyState[32] = 1;
  game->GetGameInput();
  EXPECT_EQ(in.aInput, 0);
}
