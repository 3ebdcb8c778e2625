// Named colours: an RGB colour set by index, by name, by packed 0xRRGGBB or
// by components, that can make itself the drawing colour; and two functions
// that shift the drawing colour in place.
#pragma once

#include <string>

constexpr int kNamedColours = 51;

class TMColor {
 public:
  TMColor() = default;
  TMColor(int red, int green, int blue) { SetCol(red, green, blue); }

  int r = 0, g = 0, b = 0;
  float fr = 0, fg = 0, fb = 0;  // each the int / 255

  int GetRed() const { return r; }
  int GetGreen() const { return g; }
  int GetBlue() const { return b; }
  // The colour of the table index; white outside 0..50.
  int SetNum(int n);
  // By index text ("0".."50") or name, after lower-casing; white when
  // nothing matches exactly.
  int SetName(const std::string& name);
  // The index SetName would pick, 0 when none.
  int GetNum(const std::string& name) const;
  int Copy(const TMColor& other);
  int SetRGB(int packed);
  int GetIntCol(int red, int green, int blue) const;
  // Stores the components as given, unclamped.
  int SetCol(int red, int green, int blue);
  // Adds delta to each component, clamped to 0..255.
  int Modify(int delta);
  int SetFGDark(float factor) const;
  int SetFG() const;
};

// Six fields, opaque red with l and s at 255; nothing uses it.
struct TRGBALColor {
  int r = 255, g = 0, b = 0, a = 255, l = 255, s = 255;
};

// Packed 0xRRGGBB of each named colour, filled by the unit start-up.
extern int gIntColor[kNamedColours];

// Unit start-up (runs once). Returns 0.
int StartMColor();

// Scales the drawing colour by factor, each product truncated and clamped.
int MultiplyColor(float factor);
// Adds delta to each component of the drawing colour, clamped.
int ModifyColor(int delta);
