// Joysticks by port: buttons, axes from -1 to 1, and the hat. A pad that
// SDL knows as a game controller is read through that mapping: X, Y the left
// stick, Z the left trigger, R, U the right stick, V the right trigger (the
// triggers rest at 0), the d-pad as buttons 11 to 14 (up, down, left, right)
// and no hat.
#pragma once

enum class JoyAxis { X, Y, Z, R, U, V, Wheel };

// True while the numbered button of the joystick on the port is down; false
// for a port without a joystick and for a button it does not have.
bool JoyDown(int port, int button);
// The axis from -1 to 1; 0 when the joystick or axis is missing.
float JoyAxisValue(int port, JoyAxis axis);
// The hat: -1 while centred, otherwise its position 0..7 (0 up, clockwise)
// times 0.125; 0 when the joystick has no hat.
float JoyHat(int port);
// Number of joysticks attached.
int JoyCount();

// A stand-in for the joystick service, for tests and replays.
class JoystickSource {
 public:
  virtual ~JoystickSource() = default;
  virtual bool Down(int port, int button) = 0;
  virtual float Axis(int port, JoyAxis axis) = 0;
  virtual float Hat(int port) = 0;
  virtual int Count() = 0;
};

// Serves every joystick query until removed with nullptr.
void SetJoystickSource(JoystickSource* source);

// One pretend joystick with a hat on port 0 whose state a test sets; other
// ports are empty. Installs itself for its lifetime.
class FakeJoystick : public JoystickSource {
 public:
  FakeJoystick();
  ~FakeJoystick() override;
  FakeJoystick(const FakeJoystick&) = delete;
  FakeJoystick& operator=(const FakeJoystick&) = delete;

  void SetButton(int button, bool down);
  void SetAxis(JoyAxis axis, float value);
  void SetHat(float value) { hat_ = value; }

  bool Down(int port, int button) override;
  float Axis(int port, JoyAxis axis) override;
  float Hat(int port) override;
  int Count() override { return 1; }

 private:
  static constexpr int kButtons = 64;
  bool buttons_[kButtons] = {};
  float axes_[7] = {};
  float hat_ = -1.0f;
};
