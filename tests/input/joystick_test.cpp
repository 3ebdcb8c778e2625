// The joystick service over SDL, with SDL's virtual pads standing in for
// devices.
#include "platform/input/joystick.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Attaches a virtual pad as port 0; the service opens it at its first query.
SDL_Joystick* AttachPad(Uint16 type, int hats) {
  EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = type;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.nhats = Uint16(hats);
  desc.name = "Virtual pad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  EXPECT_EQ(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  // Both triggers at rest: the far low end of their raw axes.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  return pad;
}

}  // namespace

TEST(Joystick, KnownPadReadsThroughTheControllerMapping) {
  SDL_Joystick* pad = AttachPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0);
  ASSERT_EQ(JoyCount(), 1);
  EXPECT_EQ(JoyAxisValue(0, JoyAxis::Z), 0.0f);  // resting triggers read 0
  EXPECT_EQ(JoyAxisValue(0, JoyAxis::V), 0.0f);
  EXPECT_EQ(JoyHat(0), 0.0f);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  EXPECT_TRUE(JoyDown(0, 13));  // the d-pad's left is button 13
  EXPECT_FALSE(JoyDown(0, 11));
  EXPECT_FALSE(JoyDown(0, SDL_CONTROLLER_BUTTON_MAX));
  EXPECT_EQ(JoyAxisValue(0, JoyAxis::X), 1.0f);
  EXPECT_EQ(JoyAxisValue(0, JoyAxis::V), 1.0f);
  EXPECT_FALSE(JoyDown(1, 0));  // no pad on port 1
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(0);
}

TEST(Joystick, UnknownPadReadsItsRawAxesAndHat) {
  // A pad that was at the port before is forgotten once unplugged.
  SDL_JoystickClose(AttachPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0));
  EXPECT_EQ(JoyAxisValue(0, JoyAxis::Z), 0.0f);
  SDL_JoystickDetachVirtual(0);

  SDL_Joystick* pad = AttachPad(SDL_JOYSTICK_TYPE_UNKNOWN, 1);
  ASSERT_EQ(JoyCount(), 1);
  EXPECT_EQ(JoyAxisValue(0, JoyAxis::U), -1.0f);  // raw axis 4, a resting trigger
  EXPECT_EQ(JoyHat(0), -1.0f);                    // centred
  SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_LEFT);
  SDL_JoystickSetVirtualButton(pad, 2, 1);
  EXPECT_EQ(JoyHat(0), 0.75f);
  EXPECT_TRUE(JoyDown(0, 2));
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(0);
}
