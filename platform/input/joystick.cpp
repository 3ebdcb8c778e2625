#include "platform/input/joystick.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

JoystickSource* g_source = nullptr;

// SDL reports hat positions as bit sets; our positions run clockwise from up.
int HatPosition(Uint8 bits) {
  switch (bits) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 1;
    case SDL_HAT_RIGHT: return 2;
    case SDL_HAT_RIGHTDOWN: return 3;
    case SDL_HAT_DOWN: return 4;
    case SDL_HAT_LEFTDOWN: return 5;
    case SDL_HAT_LEFT: return 6;
    case SDL_HAT_LEFTUP: return 7;
    default: return -1;
  }
}

// A pad that SDL knows as a game controller is read through that mapping:
// its triggers rest at 0 (raw, they rest at the far end of their axis and
// would read as held), and its d-pad is buttons 11 to 14 (up, down, left,
// right), the default direction bindings. Such a pad reports no hat.
struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;
};

// The stick axes first, then the triggers, in the order the raw axes of the
// common pads come: X, Y left stick; Z left trigger; R, U right stick; V
// right trigger.
SDL_GameControllerAxis ControllerAxis(JoyAxis axis) {
  switch (axis) {
    case JoyAxis::X: return SDL_CONTROLLER_AXIS_LEFTX;
    case JoyAxis::Y: return SDL_CONTROLLER_AXIS_LEFTY;
    case JoyAxis::Z: return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    case JoyAxis::R: return SDL_CONTROLLER_AXIS_RIGHTX;
    case JoyAxis::U: return SDL_CONTROLLER_AXIS_RIGHTY;
    case JoyAxis::V: return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    default: return SDL_CONTROLLER_AXIS_INVALID;
  }
}

// The SDL pads, opened on first use in port order.
class SdlJoysticks {
 public:
  const Pad* Port(int port) {
    if (!Init() || port < 0) return nullptr;
    SDL_GameControllerUpdate();
    int count = SDL_NumJoysticks();
    if (port >= count) return nullptr;
    if (int(open_.size()) < count) open_.resize(count);
    Pad& pad = open_[port];
    // A pad unplugged since it was opened gives way to whatever now sits at
    // the port.
    if (pad.controller && !SDL_GameControllerGetAttached(pad.controller)) {
      SDL_GameControllerClose(pad.controller);
      pad.controller = nullptr;
    }
    if (pad.joystick && !SDL_JoystickGetAttached(pad.joystick)) {
      SDL_JoystickClose(pad.joystick);
      pad.joystick = nullptr;
    }
    if (!pad.controller && !pad.joystick) {
      if (SDL_IsGameController(port)) pad.controller = SDL_GameControllerOpen(port);
      if (!pad.controller) pad.joystick = SDL_JoystickOpen(port);
    }
    return pad.controller || pad.joystick ? &pad : nullptr;
  }
  int Count() { return Init() ? std::max(0, SDL_NumJoysticks()) : 0; }

 private:
  bool Init() {
    if (!tried_) {
      tried_ = true;
      ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    return ok_;
  }
  bool tried_ = false, ok_ = false;
  std::vector<Pad> open_;
};

SdlJoysticks& Sdl() {
  static SdlJoysticks joysticks;
  return joysticks;
}

}  // namespace

void SetJoystickSource(JoystickSource* source) { g_source = source; }

bool JoyDown(int port, int button) {
  if (g_source) return g_source->Down(port, button);
  const Pad* pad = Sdl().Port(port);
  if (!pad || button < 0) return false;
  if (pad->controller) {
    return button < SDL_CONTROLLER_BUTTON_MAX &&
           SDL_GameControllerGetButton(pad->controller, SDL_GameControllerButton(button)) != 0;
  }
  return button < SDL_JoystickNumButtons(pad->joystick) && SDL_JoystickGetButton(pad->joystick, button) != 0;
}

float JoyAxisValue(int port, JoyAxis axis) {
  if (g_source) return g_source->Axis(port, axis);
  const Pad* pad = Sdl().Port(port);
  if (!pad || axis == JoyAxis::Wheel) return 0.0f;
  Sint16 raw = 0;
  if (pad->controller) {
    raw = SDL_GameControllerGetAxis(pad->controller, ControllerAxis(axis));
  } else {
    int index = int(axis);  // X, Y, Z, R, U, V are SDL's axes 0 to 5
    if (index >= SDL_JoystickNumAxes(pad->joystick)) return 0.0f;
    raw = SDL_JoystickGetAxis(pad->joystick, index);
  }
  return std::clamp(raw / 32767.0f, -1.0f, 1.0f);
}

float JoyHat(int port) {
  if (g_source) return g_source->Hat(port);
  const Pad* pad = Sdl().Port(port);
  if (!pad || pad->controller || SDL_JoystickNumHats(pad->joystick) < 1) return 0.0f;
  int position = HatPosition(SDL_JoystickGetHat(pad->joystick, 0));
  return position < 0 ? -1.0f : position * 0.125f;
}

int JoyCount() { return g_source ? g_source->Count() : Sdl().Count(); }

FakeJoystick::FakeJoystick() { SetJoystickSource(this); }
FakeJoystick::~FakeJoystick() { SetJoystickSource(nullptr); }

void FakeJoystick::SetButton(int button, bool down) {
  if (button >= 0 && button < kButtons) buttons_[button] = down;
}

void FakeJoystick::SetAxis(JoyAxis axis, float value) { axes_[int(axis)] = value; }

bool FakeJoystick::Down(int port, int button) {
  return port == 0 && button >= 0 && button < kButtons && buttons_[button];
}

float FakeJoystick::Axis(int port, JoyAxis axis) { return port == 0 ? axes_[int(axis)] : 0.0f; }

float FakeJoystick::Hat(int port) { return port == 0 ? hat_ : 0.0f; }
