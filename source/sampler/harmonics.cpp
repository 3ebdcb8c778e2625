// Harmonic wavetables: source waves, tables and the edit menu.
#include "source/sampler/harmonics.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"

THarmonicSource HarmonicSource;

// ---- THarmonicSource ------------------------------------------------------------------

int THarmonicSource::Init() {
  // 2000 steps of 0.18 degrees make one full turn of 360, so entry 2000 closes the cycle that
  // entry 0 opens.
  const double step = double(0.18f);
  float tri = 0, saw = 0;
  for (int i = 0; i <= 2000; i++) {
    Source[0][i] = float(32767 * Sin(i * step));
    Source[1][i] = i < 1000 ? 32767.0f : -32767.0f;
    Source[2][i] = tri;
    // Climbs to about 32150 at entry 500, falls until entry 1501 and then climbs back to near
    // zero.
    tri = i < 500 || i > 1500 ? tri + 64.3f : tri - 64.3f;
    Source[3][i] = saw;
    saw += 32.3f;
    // Wraps half-way through the cycle: entry 1014 holds about 32752 and entry 1015 restarts at
    // -32767.
    if (saw >= 32767.0f) saw = -32767.0f;
  }
  return 0;
}

int THarmonicSource::FillSource(float mid, int wave) {
  if (wave < 0 || wave > 3) return 0;
  // CurrentSource still holds this shape, so the rebuild is skipped. Running Init again does not
  // reset this memory.
  if (wave == CurrentWave && mid == CurrentMid) return 0;
  CurrentWave = wave;
  CurrentMid = mid;
  const float* src = Source[wave];
  // c is the entry where the second half of the cycle begins. A mid of 0.25 gives 500: source
  // entries 0 to 1000 are squeezed into 0..500 at a step of 2, and the rest is stretched over
  // 501..1999 at a step of about 0.667.
  const int c = std::clamp(int(2000.0 * double(mid)), 0, 2000);
  // Handled apart because the scale below would divide by zero; c = 2000 is kept out of the second
  // half for the same reason.
  if (c == 0) {
    CurrentSource[0] = src[0];
  } else {
    const float s1 = float(1000.0 / c);
    // Stops at 1999 because c can be 2000, one past the end of CurrentSource.
    for (int i = 0; i <= std::min(c, 1999); i++) CurrentSource[i] = src[std::min(2000, int(double(i) * s1))];
  }
  if (c < 2000) {
    const float s2 = float(1000.0 / (2000 - c));
    for (int i = c + 1; i < 2000; i++) CurrentSource[i] = src[std::min(2000, int(double(i - c) * s2 + 1000.0))];
  }
  return 0;
}

// Goes through FillSource, so drawing a preview replaces the contents of CurrentSource. It also
// leaves its own draw alpha and colour set.
int THarmonicSource::DrawSource(int x, int y, int width, int height, float mid, int wave) {
  SetDrawAlpha(0.4f);
  const int half = height / 2;
  const int yc = y + half;
  // Keeps the trace 2 pixels inside the half height: at a height of 64, full scale reaches about
  // 30 pixels from the centre line.
  const double k = (half - 2) / 32768.0;
  SetDrawColor(0, 70, 0);
  DrawRect(float(x), float(y), float(width), float(height));
  SetDrawColor(0, 0, 0);
  MFrame(float(x), float(y), float(width), float(height));
  SetDrawColor(170, 220, 0);
  if (mid < 0.01f) return 0;
  if (wave >= 0 && wave <= 3) {
    FillSource(mid, wave);
    if (width <= 2) return 0;
    // Spreads 2000 entries over width - 2 columns, hence the width check above. A width of 202
    // gives a step of 10, and the loop ends before the index reaches 2000.
    const double step = 2000.0 / (width - 2);
    int p = int(yc - CurrentSource[0] * k);
    for (int i = 1; i < width && i * step < 2000; i++) {
      const int q = int(yc - CurrentSource[int(i * step)] * k);
      DrawLine(float(x + i - 1), float(p), float(x + i), float(q));
      p = q;
    }
  } else if (wave == 4 || wave == 5) {
    static const char* const kHelp[2][4] = {
        {"Every 8 harmonics is the next subvoice", "Example:", "  Harmonic 1-8 = subvoice +1",
         "  Harmonic 9-16 = subvoice +2, etc"},
        {"Each harmonic is a subvoice", "Example:", "  Harmonic 1 = subvoice 1", "  Harmonic 2 = subvoice 2, etc"}};
    for (int line = 0; line < 4; line++) DrawText(kHelp[wave - 4][line], float(x + 10), float(y + 10 + 16 * line));
  }
  return 0;
}

// ---- THarmonics ---------------------------------------------------------------------

int THarmonics::Reset() {
  DoFilter(121, 0);
  MidPoint = 0.5f;
  nType = 1;
  Waveform = 0;
  return 0;
}

// Codes 120 and 121 ignore the harmonic but are still refused when it is out of range, so callers
// pass 0 with them.
int THarmonics::DoFilter(int code, int harmonic) {
  if (harmonic < 0 || harmonic > 47) return 0;
  switch (code) {
    case 100: values[harmonic] = 1.0f - values[harmonic]; break;
    case 101: values[harmonic] = 0.0f; break;
    case 120:
      for (float& v : values) v = 1.0f - v;
      break;
    case 121:
      for (float& v : values) v = 0.0f;
      break;
    default: break;
  }
  return 0;
}

// ---- TAllHarmonics --------------------------------------------------------------------

int TAllHarmonics::Init() {
  // Tables count from 1. Running this again replaces the objects, so THarmonics pointers taken
  // earlier become invalid.
  for (int t = 1; t <= kTables; t++) {
    Wavetable[t] = std::make_unique<THarmonics>();
    Wavetable[t]->Reset();
  }
  CurrentHarmonic = 0;
  CurrentTable = 1;
  return 0;
}

// Resets the tables' contents only; the current table and harmonic, TableAmount and Clipping are
// kept.
int TAllHarmonics::Reset() {
  for (int t = 1; t <= kTables; t++)
    if (Wavetable[t]) Wavetable[t]->Reset();
  return 0;
}

// Null for table 0, for an index out of range and for the tables before Init has run.
THarmonics* TAllHarmonics::Table(int table) const {
  return table >= 1 && table <= kTables ? Wavetable[table].get() : nullptr;
}

float TAllHarmonics::GetValue(int table, int harmonic, int code) {
  // The unsigned casts turn negative numbers into huge ones, so one comparison covers both ends.
  // Table 0 passes, which serves the codes that need no table; these too are refused when either
  // index is out of range.
  if (unsigned(table) > unsigned(kTables) || unsigned(harmonic) > 47u) return 1.0f;
  THarmonics* t = Table(table);
  switch (code) {
    case 10: return t ? t->values[harmonic] : 1.0f;
    case 11: return t ? float(t->nType) : 1.0f;
    case 12: return float(CurrentHarmonic);
    case 13:
      // Reading can change state here: SetValue accepts 0 as the current table, and this lifts it
      // to 1.
      if (CurrentTable < 1) CurrentTable = 1;
      return float(CurrentTable);
    case 14: return t ? t->MidPoint : 1.0f;
    case 15: return t ? float(t->Waveform) : 1.0f;
    case 16: return float(TableAmount);
    case 17: return float(Clipping);
    default: return 1.0f;
  }
}

int TAllHarmonics::SetValue(int table, int harmonic, int code, float value) {
  if (unsigned(table) > unsigned(kTables) || unsigned(harmonic) > 47u) return 0;
  // Both ends are included, and a NaN fails the comparisons, so it is refused.
  const auto in = [value](float lo, float hi) { return value >= lo && value <= hi; };
  THarmonics* t = Table(table);
  switch (code) {
    case 10:
      if (t && in(0, 1)) t->values[harmonic] = value;
      break;
    case 11:
      if (t && in(1, 3)) t->nType = int(value);
      break;
    case 12:
      if (in(0, 48)) CurrentHarmonic = int(value);
      break;
    case 13:
      if (in(0, 256)) {
        // TableAmount 1 to 4 allows 32, 64, 128 or 256 tables. At 3, a request for 200 selects
        // 128, so code 16 has to be set before code 13 to reach a higher table.
        const int limit = TableAmount == 2 ? 64 : TableAmount == 3 ? 128 : TableAmount == 4 ? 256 : 32;
        CurrentTable = std::min(int(value), limit);
      }
      break;
    case 14:
      if (t && in(0, 1)) t->MidPoint = value;
      break;
    case 15:
      if (t && in(0, 5)) t->Waveform = int(value);
      break;
    case 16:
      if (in(1, 4)) TableAmount = int(value);
      break;
    case 17:
      if (in(1, 3)) Clipping = int(value);
      break;
    default: break;
  }
  return 0;
}

int TAllHarmonics::DoFilter(int table, int harmonic, int code) {
  THarmonics* t = Table(table);
  if (!t) return 0;
  // The argument order differs: code comes first in THarmonics::DoFilter and last here.
  if (code == 100 || code == 101) t->DoFilter(code, harmonic);
  else if (code == 120 || code == 121) t->DoFilter(code, 0);
  return 0;
}

// ---- THarmonicEditList ------------------------------------------------------------------

namespace {

struct MenuRow {
  int category;
  const char* text;
  int code;
};

// Headings and "-" rows carry code 0. An edit may be listed under several categories with the same
// code, as 41 is under 0, 5 and 6. The row with the negative category ends the table.
constexpr MenuRow kHarmonicMenu[] = {
    {0, "Edit", 0}, {0, "Copy Current Harmonic", 3}, {0, "Paste Current Harmonic", 4},
    {0, "Copy All Harmonics", 1}, {0, "Paste All Harmonics", 2}, {0, "-", 0}, {0, "Mark/Unmark (A)", 41},
    {0, "Mark/Unmark (B)", 42}, {0, "Mark/Unmark All", 51}, {0, "-", 0}, {0, "Compute this Harmonic", 5},
    {0, "Compute all Harmonics", 6},
    {1, "Reset", 0}, {1, "Zero Current Harmonic", 12}, {1, "Zero All Harmonics", 11}, {1, "-", 0},
    {1, "Unify Input Waveforms", 13},
    {2, "Tuning", 0}, {2, "Tune Up (make sharp)", 61}, {2, "Tune Down (make flat)", 62},
    {2, "Finetune Up (make sharp)", 63}, {2, "Finetune Down (make flat)", 64},
    {3, "Direction", 0}, {3, "Invert Current Harmonic", 22}, {3, "Invert All Harmonics", 21},
    {3, "Left/Right Flip", 23},
    {4, "Gain", 0}, {4, "Increase Active", 31}, {4, "Decrease Active", 32}, {4, "FadeIn Active", 33},
    {4, "Fadeout Active", 34},
    {5, "Mark Wavetable", 0}, {5, "Mark/Unmark (A)", 41}, {5, "Mark/Unmark (B)", 42}, {5, "Mark/Unmark All", 51},
    {5, "Unmark (A) & (B)", 50}, {5, "-", 0}, {5, "Goto Mark (A)", 48}, {5, "Goto Mark (B)", 49},
    {6, "Mark Operations", 0}, {6, "Mark/Unmark (A)", 41}, {6, "Mark/Unmark (B)", 42}, {6, "Mark/Unmark All", 51},
    {6, "-", 0}, {6, "Fill (A to B)", 43}, {6, "Merge (A to B)", 44}, {6, "Mix (A to B)", 45}, {6, "-", 0},
    {6, "Fadein (A to B)", 52}, {6, "Fadeout (A to B)", 53}, {6, "-", 0}, {6, "Fade Ends (A to B)", 54},
    {6, "Compare & Mix (A to B)", 55}, {6, "-", 0}, {6, "PPG Mix & Fade (A to B)", 56},
    {-999, "", 0},
};

}  // namespace

int THarmonicEditList::Init() {
  DoInit();
  int last = -1;
  for (const MenuRow& row : kHarmonicMenu) {
    // Each call receives the previous call's result, so the rows must be added in table order. The
    // end row is passed on as well, since the check comes after the call.
    last = SetData(last, row.category, row.text, row.code);
    if (row.category < 0) break;
  }
  return 0;
}
