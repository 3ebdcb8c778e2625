/*
 * Keeps the game's logical inputs for two ticks and reads the joystick through one code numbering.
 * StoreOld has to run before a tick's new values are written, or the last tick's state is lost.
 * ButtonDown tests a bound code, GetButton finds a code to bind and GetJoyString names it; the
 * three share the kAxes table, so they agree on which code is which side of an axis. GetKeyString
 * names keyboard codes from a separate table.
 */
#include "source/shell/marcadeinput.h"

#include <array>

#include "platform/input/joystick.h"

namespace {

constexpr int kFirstAxisCode = 64;
constexpr int kLastAxisCode = 79;

// The axis each pair of input codes from 64 reads, with its letter.
struct AxisCode {
  char letter;
  JoyAxis axis;
  bool hat;
};
// The place in the table gives the code its meaning: entry (code - 64) / 2, so 66 and 67 are the
// two sides of Y. Reordering the entries would change what existing bindings read.
constexpr AxisCode kAxes[8] = {
    {'X', JoyAxis::X, false}, {'Y', JoyAxis::Y, false}, {'Z', JoyAxis::Z, false},
    {'R', JoyAxis::R, false}, {'U', JoyAxis::U, false}, {'V', JoyAxis::V, false},
    {'H', JoyAxis::X, true},  {'W', JoyAxis::Wheel, false},
};

// The joystick service reads a centred hat as -1, which would pass for the
// hat pushed to its low side; a centred hat is no input, so it reads as an
// axis at rest.
float AxisValue(int port, const AxisCode& axis) {
  if (!axis.hat) return JoyAxisValue(port, axis.axis);
  const float hat = JoyHat(port);
  return hat < 0.0f ? 0.0f : hat;
}

// The pairs GetButton scans, in order (Z and R are left out).
constexpr int kScanned[] = {0, 1, 4, 5, 6, 7};

std::array<const char*, 256> BuildKeyNames() {
  std::array<const char*, 256> names{};
  // The braces above leave null pointers, and GetKeyString makes a std::string from an entry,
  // which must not be null. The empty text stands for codes without a name.
  names.fill("");
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const kPad[] = {"pd 0", "pd 1", "pd 2", "pd 3", "pd 4",
                                     "pd 5", "pd 6", "pd 7", "pd 8", "pd 9"};
  static const char* const kFunction[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                          "F7", "F8", "F9", "F10", "F11", "F12"};
  for (int i = 0; i < 10; ++i) names[48 + i] = kDigits[i];
  for (int i = 0; i < 26; ++i) names[65 + i] = kLetters[i];
  for (int i = 0; i < 10; ++i) names[96 + i] = kPad[i];
  for (int i = 0; i < 12; ++i) names[112 + i] = kFunction[i];
  struct Named {
    int code;
    const char* name;
  };
  static const Named kNamed[] = {
      {8, "Back"},     {9, "Tab"},      {12, "Del"},    {13, "Ret"},    {19, "Pause"},    {20, "CpsLk"},
      {27, "Esc"},     {32, "Space"},   {33, "Pg Up"},  {34, "Pg Dn"},  {35, "End"},      {36, "Home"},
      {37, "Left"},    {38, "Up"},      {39, "Right"},  {40, "Down"},   {41, "Sel"},      {42, "'print"},
      {43, "Execute"}, {44, "Screen"},  {45, "Ins"},    {46, "Del"},    {47, "Help"},     {91, "LCmd"},
      {92, "RCmd"},    {106, "pd *"},   {107, "pd +"},  {109, "pd -"},  {110, "pd ."},    {111, "pd /"},
      {144, "NumLk"},  {145, "Scr k"},  {160, "LShft"}, {161, "RShft"}, {162, "LCtrl"},   {163, "RCtrl"},
      {164, "LAlt"},   {165, "RAlt"},   {186, ";"},     {187, "="},     {188, ","},       {189, "-"},
      {190, "."},      {191, "/"},      {192, "`"},     {219, "["},     {221, "]"},       {222, "'"},
      {226, "\\"},
  };
  for (const Named& n : kNamed) names[n.code] = n.name;
  return names;
}

}  // namespace

int TArcadeInput::StoreOld() {
  aOldInput = aInput;
  aOldFire1 = aFire1;
  aOldFire2 = aFire2;
  aOldFire3 = aFire3;
  aOldFire4 = aFire4;
  aOldUp = aUp;
  aOldDown = aDown;
  aOldLeft = aLeft;
  aOldRight = aRight;
  aOldStraifLeft = aStraifLeft;
  aOldStraifRight = aStraifRight;
  return 0;
}

int TArcadeInput::Reset() {
  aInput = aFire1 = aFire2 = aFire3 = aFire4 = 0;
  aUp = aDown = aLeft = aRight = aStraifLeft = aStraifRight = 0;
  return 0;
}

int TArcadeInput::ResetOld() {
  aOldInput = aOldFire1 = aOldFire2 = aOldFire3 = aOldFire4 = 0;
  aOldUp = aOldDown = aOldLeft = aOldRight = aOldStraifLeft = aOldStraifRight = 0;
  return 0;
}

int TArcadeInput::SetPS3() { return 0; }

// The defaults are read from a freshly made object, so the member initialisers in the header stay
// the one place that defines them. The key codes and the four _joy_stick_ directions keep their
// current values.
int TArcadeInput::SetXBox() {
  const TArcadeInput defaults;
  _joy_back = defaults._joy_back;
  _joy_select = defaults._joy_select;
  _joy_start = defaults._joy_start;
  _joy_fire1 = defaults._joy_fire1;
  _joy_fire2 = defaults._joy_fire2;
  _joy_fire3 = defaults._joy_fire3;
  _joy_fire4 = defaults._joy_fire4;
  _joy_stick1fire = defaults._joy_stick1fire;
  _joy_stick2fire = defaults._joy_stick2fire;
  _joy_left_top = defaults._joy_left_top;
  _joy_right_top = defaults._joy_right_top;
  _joy_up = defaults._joy_up;
  _joy_down = defaults._joy_down;
  _joy_left = defaults._joy_left;
  _joy_right = defaults._joy_right;
  return 0;
}

// Codes outside 64 to 79 go to the button test unchanged. Inside, half the offset picks the axis
// and an odd offset means the high side: 67 has offset 3, so entry 1 (Y), active above 0.4.
int ButtonDown(int port, int code) {
  if (code < kFirstAxisCode || code > kLastAxisCode) return JoyDown(port, code) ? 1 : 0;
  int offset = code - kFirstAxisCode;
  float value = AxisValue(port, kAxes[offset / 2]);
  bool high = offset % 2 == 1;
  return (high ? value > 0.4f : value < -0.4f) ? 1 : 0;
}

// Buttons win over axes, and the lowest number wins among them. The 0.8 limit is stricter than
// ButtonDown's 0.4, so a stick at 0.5 counts as active there but is not picked up for binding. U
// at -0.9 is pair 4, low side, which gives 64 + 8 = 72.
int GetButton(int port) {
  for (int button = 0; button < 32; ++button) {
    if (JoyDown(port, button)) return button;
  }
  for (int pair : kScanned) {
    float value = AxisValue(port, kAxes[pair]);
    if (value < -0.8f) return kFirstAxisCode + pair * 2;
    if (value > 0.8f) return kFirstAxisCode + pair * 2 + 1;
  }
  return -1;
}

// An even offset is the low side, "L", and an odd one the high side, "R": 65 gives "PotXR", while
// 78 has offset 14, so entry 7, and gives "PotWL".
std::string GetJoyString(int code) {
  if (code >= 0 && code < kFirstAxisCode) return "But" + std::to_string(code);
  if (code > kLastAxisCode || code < 0) return "";
  int offset = code - kFirstAxisCode;
  return std::string("Pot") + kAxes[offset / 2].letter + (offset % 2 ? "R" : "L");
}

std::string GetKeyString(int code) {
  // Built on the first call and kept. The entries point to string literals, so they stay valid for
  // the whole run.
  static const std::array<const char*, 256> kNames = BuildKeyNames();
  if (code < 0 || code > 255) return "";
  return kNames[code];
}
