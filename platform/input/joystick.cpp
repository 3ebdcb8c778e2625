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

// The SDL joysticks, opened on first use in port order.
class SdlJoysticks {
 public:
  SDL_Joystick* Port(int port) {
    if (!Init() || port < 0) return nullptr;
    SDL_JoystickUpdate();
    int count = SDL_NumJoysticks();
    if (port >= count) return nullptr;
    if (int(open_.size()) < count) open_.resize(count, nullptr);
    if (!open_[port]) open_[port] = SDL_JoystickOpen(port);
    return open_[port];
  }
  int Count() { return Init() ? std::max(0, SDL_NumJoysticks()) : 0; }

 private:
  bool Init() {
    if (!tried_) {
      tried_ = true;
      ok_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }
    return ok_;
  }
  bool tried_ = false, ok_ = false;
  std::vector<SDL_Joystick*> open_;
};

SdlJoysticks& Sdl() {
  static SdlJoysticks joysticks;
  return joysticks;
}

}  // namespace

void SetJoystickSource(JoystickSource* source) { g_source = source; }

bool JoyDown(int port, int button) {
  if (g_source) return g_source->Down(port, button);
  SDL_Joystick* joy = Sdl().Port(port);
  if (!joy || button < 0 || button >= SDL_JoystickNumButtons(joy)) return false;
  return SDL_JoystickGetButton(joy, button) != 0;
}

float JoyAxisValue(int port, JoyAxis axis) {
  if (g_source) return g_source->Axis(port, axis);
  SDL_Joystick* joy = Sdl().Port(port);
  int index = int(axis);  // X, Y, Z, R, U, V are SDL's axes 0 to 5
  if (!joy || axis == JoyAxis::Wheel || index >= SDL_JoystickNumAxes(joy)) return 0.0f;
  return std::clamp(SDL_JoystickGetAxis(joy, index) / 32767.0f, -1.0f, 1.0f);
}

float JoyHat(int port) {
  if (g_source) return g_source->Hat(port);
  SDL_Joystick* joy = Sdl().Port(port);
  if (!joy || SDL_JoystickNumHats(joy) < 1) return 0.0f;
  int position = HatPosition(SDL_JoystickGetHat(joy, 0));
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
