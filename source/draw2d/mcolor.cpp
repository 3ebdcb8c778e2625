/*
 * Keeps a fixed table of named RGB colours and turns an index, a name or a packed number into a
 * TMColor. A name is first resolved to an index by FindColour, and every setter except Copy ends
 * in SetCol, which keeps the float components in step with the integers. StartMColor packs the
 * table into gIntColor, while MultiplyColor and ModifyColor work on the layer's current drawing
 * colour without a TMColor.
 */
#include "source/draw2d/mcolor.h"

#include <algorithm>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"

int gIntColor[kNamedColours];

namespace {

// A row's position is its colour index, so inserting a row renumbers those after it, and kMaroon
// and kNamedColours must follow. Names must be lower case, because FindColour lowers only the text
// it looks for.
struct Named {
  const char* name;
  int r, g, b;
};

// Index 17 has a second name, "darkred", tried right after "maroon".
constexpr Named kColours[kNamedColours] = {
    {"white", 255, 255, 255},     {"lightestgrey", 220, 220, 220}, {"snowgrey", 200, 200, 200},
    {"lightergrey", 180, 180, 180}, {"grey", 127, 128, 128},       {"darkgrey", 64, 64, 64},
    {"red", 255, 0, 0},           {"green", 0, 255, 0},           {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},      {"cyan", 0, 255, 255},          {"magenta", 255, 0, 255},
    {"purple", 128, 0, 128},      {"lightpurple", 255, 0, 128},   {"darkblue", 0, 0, 128},
    {"orange", 255, 165, 0},      {"brown", 165, 42, 42},         {"maroon", 128, 0, 0},
    {"violet", 141, 56, 201},     {"lightviolet", 173, 88, 233},  {"skyblue", 198, 222, 255},
    {"lightblue", 173, 223, 255}, {"duskblue", 91, 140, 231},     {"pink", 247, 120, 161},
    {"lightgreen", 40, 210, 40},  {"seagreen", 78, 137, 117},     {"springgreen", 74, 160, 44},
    {"darkgreen", 37, 65, 23},    {"lime", 108, 196, 23},         {"lemon", 238, 250, 74},
    {"apricot", 255, 243, 128},   {"gold", 212, 160, 23},         {"lightgold", 253, 208, 23},
    {"darkgold", 175, 120, 23},   {"khaki", 130, 120, 57},        {"darkorange", 195, 86, 23},
    {"yellowgreen", 177, 251, 23}, {"olive", 128, 128, 0},        {"darkpurple", 70, 27, 126},
    {"plum", 185, 59, 143},       {"coral", 247, 101, 65},        {"lightcoral", 231, 116, 113},
    {"salmon", 230, 116, 81},     {"lightsalmon", 249, 150, 107}, {"sandybrown", 238, 154, 77},
    {"hotpink", 246, 96, 171},    {"darkhotpink", 125, 34, 82},   {"black", 0, 0, 0},
    {"darkestgrey", 34, 34, 34},  {"lightgrey", 148, 148, 148},   {"darkergrey", 96, 96, 96},
};

constexpr int kMaroon = 17;

// The first index whose text or name equals the lower-cased name, or -1.
int FindColour(const std::string& name) {
  std::string lower = Lower(name);
  // Numbers are compared as text and not parsed: "17" and "maroon" both give 17, but "017" matches
  // nothing.
  for (int i = 0; i < kNamedColours; ++i) {
    if (lower == std::to_string(i) || lower == kColours[i].name) return i;
    if (i == kMaroon && lower == "darkred") return i;
  }
  return -1;
}

// Clamped to 0..255 before truncating, so huge products and sums cannot wrap.
int ToByte(double v) { return v > 255 ? 255 : (v > 0 ? Int(v) : 0); }

}  // namespace

int TMColor::SetNum(int n) {
  // The -1 that FindColour returns for an unknown name ends here as white.
  if (n < 0 || n >= kNamedColours) return SetCol(255, 255, 255);
  return SetCol(kColours[n].r, kColours[n].g, kColours[n].b);
}

int TMColor::SetName(const std::string& name) { return SetNum(FindColour(name)); }

int TMColor::GetNum(const std::string& name) const { return std::max(FindColour(name), 0); }

int TMColor::Copy(const TMColor& other) {
  *this = other;
  return 0;
}

int TMColor::SetRGB(int packed) { return SetCol((packed >> 16) & 255, (packed >> 8) & 255, packed & 255); }

int TMColor::GetIntCol(int red, int green, int blue) const {
  return ((red & 255) << 16) + ((green & 255) << 8) + (blue & 255);
}

int TMColor::SetCol(int red, int green, int blue) {
  r = red;
  g = green;
  b = blue;
  fr = float(r / 255.0);
  fg = float(g / 255.0);
  fb = float(b / 255.0);
  return 0;
}

// Clamping loses information, so opposite steps need not cancel: 34 less 75 gives 0, and adding 75
// again gives 75.
int TMColor::Modify(int delta) {
  return SetCol(ToByte(double(r) + delta), ToByte(double(g) + delta), ToByte(double(b) + delta));
}

// Scales only what is sent to the layer; the stored colour stays as it is.
int TMColor::SetFGDark(float factor) const {
  SetDrawColor(Int(r * factor), Int(g * factor), Int(b * factor));
  return 0;
}

int TMColor::SetFG() const {
  SetDrawColor(r, g, b);
  return 0;
}

int StartMColor() {
  static bool started = false;
  if (started) return 0;
  started = true;
  TMColor colour;
  for (int n = 0; n < kNamedColours; ++n) {
    colour.SetNum(n);
    // Orange (255, 165, 0) becomes 0xFFA500. Entries are zero until this loop has run.
    gIntColor[n] = colour.GetIntCol(colour.r, colour.g, colour.b);
  }
  return 0;
}

// Reads the drawing colour back and replaces it, so calls compound and truncation adds up: 165
// halved is 82, and doubled again 164.
int MultiplyColor(float factor) {
  int r, g, b;
  GetDrawColor(&r, &g, &b);
  SetDrawColor(ToByte(r * factor), ToByte(g * factor), ToByte(b * factor));
  return 0;
}

int ModifyColor(int delta) {
  int r, g, b;
  GetDrawColor(&r, &g, &b);
  SetDrawColor(ToByte(double(r) + delta), ToByte(double(g) + delta), ToByte(double(b) + delta));
  return 0;
}
