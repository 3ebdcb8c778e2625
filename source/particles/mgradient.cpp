/*
 * Turns a few edited stops into full colour and opacity tables and hands single entries to OpenGL.
 * The setters record a stop and touch one table entry; CalculateSpread must follow to fill the
 * entries between stops. The GL calls read only the tables, so they show the last spread plus any
 * entries set since.
 */
#include "source/particles/mgradient.h"

#include <GL/glew.h>

#include <algorithm>

#include "platform/system/runtime.h"

namespace {

int ClampStop(int stop) { return std::clamp(stop, 0, TGradient::kStops - 1); }

int EntryAt(float pos) {
  return std::clamp(Int(pos), 0, TGradient::kEntries - 1);
}

// One walk over the stops: every segment from a stop to the next set one is
// filled by repeated single-precision additions, so a segment's last entry
// holds the accumulated value and the next segment overwrites it.
template <int N>
void Spread(const int* const (&edits)[N], float* const (&tables)[N]) {
  // The channels share their stops: one set component makes the stop count for all N.
  auto isSet = [&](int s) {
    for (int c = 0; c < N; ++c)
      if (edits[c][s] >= 0) return true;
    return false;
  };
  // Stop 0 is used as the start without testing it; the constructor sets it.
  int i = 0;
  while (i < TGradient::kStops - 1) {
    int j = i + 1;
    while (j < TGradient::kStops && !isSet(j)) ++j;
    // With no later stop set, entries past the last one keep their old values.
    if (j == TGradient::kStops) return;
    float span = float(j - i) * 12.5f;
    for (int c = 0; c < N; ++c) {
      float v = float(edits[c][i]) / 255.0f;
      // Opacity 0 at stop 0 and 1 at stop 4 gives a span of 50 and a step of 0.02.
      float d = (float(edits[c][j]) / 255.0f - v) / span;
      for (int k = TGradient::StopEntry(i); k <= TGradient::StopEntry(j); ++k) {
        tables[c][k] = v;
        v = v + d;
      }
    }
    i = j;
  }
}

}  // namespace

int TGradient::StopEntry(int stop) { return int(float(stop) * 12.5f); }

TGradient::TGradient() {
  // The edit arrays have no initial values, so they must be marked unset before any stop is set or
  // spread.
  std::fill(std::begin(redEdit), std::end(redEdit), -1);
  std::fill(std::begin(greenEdit), std::end(greenEdit), -1);
  std::fill(std::begin(blueEdit), std::end(blueEdit), -1);
  std::fill(std::begin(alphaEdit), std::end(alphaEdit), -1);
  SetEditCol(0, 1, 1, 0);
  SetEditAlpha(0, 0);
  SetEditCol(4, 0, 1, 0);
  SetEditAlpha(4, 1);
  SetEditCol(8, 1, 0, 1);
  SetEditAlpha(8, 0);
  CalculateSpread();
}

int TGradient::CalculateSpread() {
  CalculateRGBSpread();
  CalculateAlphaSpread();
  return 0;
}

int TGradient::CalculateRGBSpread() {
  Spread<3>({redEdit, greenEdit, blueEdit}, {red, green, blue});
  return 0;
}

int TGradient::CalculateAlphaSpread() {
  Spread<1>({alphaEdit}, {alpha});
  return 0;
}

int TGradient::SetEditCol(int stop, float r, float g, float b) {
  stop = ClampStop(stop);
  int k = StopEntry(stop);
  red[k] = r;
  green[k] = g;
  blue[k] = b;
  // Truncates, so 0.5 is stored as 127 and a later spread replaces the exact table value with
  // about 0.498.
  redEdit[stop] = int(r * 255.0f);
  greenEdit[stop] = int(g * 255.0f);
  blueEdit[stop] = int(b * 255.0f);
  return 0;
}

int TGradient::SetEditAlpha(int stop, float a) {
  stop = ClampStop(stop);
  alpha[StopEntry(stop)] = a;
  alphaEdit[stop] = int(a * 255.0f);
  return 0;
}

int TGradient::SetGLColor(float pos) {
  int k = EntryAt(pos);
  glColor4f(red[k], green[k], blue[k], alpha[k]);
  return 0;
}

int TGradient::SetGLRGB(float pos) {
  int k = EntryAt(pos);
  glSecondaryColor3f(red[k], green[k], blue[k]);
  return 0;
}
