// Harmonic effects: a sub-voice's sample edited as a row of equal waves.
// Factors named single precision are floats; products and sums are doubles,
// truncated at the end and wrapped to 16 bits.
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "source/sampler/samplefx.h"
#include "source/sampler/voice.h"

namespace {

using samplefx::CheckedTrunc;
using samplefx::Wrap16;

// Edits a sub-voice's 16-bit sample in place, mostly as a row of equal waves. HarmonicEffect
// checks the request, stops the sub-voice and passes a Waves view to the helper for the code;
// codes 7 to 10 use the plain run of values instead. Waves owns nothing and At checks no bounds,
// so the helpers depend on the checks made in HarmonicEffect.
struct Waves {
  std::span<int16_t> p;
  int64_t size;  // values a wave
  int16_t& At(int64_t wave, int64_t j) const { return p[size_t(wave * size + j)]; }
};

// The value wraps instead of stopping at the limit: 40000 is stored as -25536. Fractions are cut
// toward zero.
void Put(int16_t& to, double value) { to = Wrap16(CheckedTrunc(value)); }

// Codes 2 to 5 over waves first..last, position by position.
void Blend(const Waves& w, int code, int first, int last) {
  // At least 2 here, since HarmonicEffect refuses codes 2 to 5 with no wave between the ends; the
  // divisions below rely on it.
  const int d = last - first;
  for (int64_t j = 0; j < w.size; j++) {
    // Both ends are read before any write, because code 4 overwrites the first wave and code 5 the
    // last.
    const double x0 = w.At(first, j), x1 = w.At(last, j);
    const float s = float(1.0 / d);
    switch (code) {
      case 2: {
        // A straight line between the end waves: 100 and 500 with d = 4 give 200, 300 and 400.
        const float inc = float((x1 - x0) / d);
        float a = float(x0);
        for (int k = 1; k < d; k++) {
          a = a + inc;
          Put(w.At(first + k, j), a);
        }
        break;
      }
      case 3:
        for (int k = 1; k < d; k++)
          Put(w.At(first + k, j), w.At(first + k, j) * (double(s) * (d - k)) + x1 * (double(s) * k));
        break;
      case 4:
        // Fades in toward the last wave, which stays as it is: with d = 4 the shares are 0, 0.25,
        // 0.5 and 0.75.
        for (int k = 0; k < d; k++) Put(w.At(first + k, j), x1 * (double(s) * k));
        break;
      case 5:
        for (int k = 1; k <= d; k++) Put(w.At(first + k, j), x0 * (double(s) * (d - k)));
        break;
    }
  }
}

void EdgeFades(const Waves& w, int first, int last) {
  // The division is whole, so 128 values give a ramp of 21; waves below 126 values get the minimum
  // of 20. In waves under 40 values the two ramps overlap and the middle is scaled by both.
  const float e = std::max(float(w.size / 6), 20.0f);
  const float s = 1.0f / e;
  for (int wave = first; wave <= last; wave++)
    for (int64_t j = 0; j <= CheckedTrunc(double(e) - 1.0); j++) {
      const double front = w.At(wave, j), back = w.At(wave, w.size - 1 - j);
      Put(w.At(wave, j), front * (double(j) * double(s)));
      Put(w.At(wave, w.size - 1 - j), back * (double(j) * double(s)));
    }
}

// Codes 7 to 10: the whole sample read at i x f, raw, in the order that
// reads every value before it is rewritten.
void Resize(std::span<int16_t> p, int by, bool shrink) {
  const int64_t n = int64_t(p.size());
  if (shrink) {
    // With f above 1 each read lies at or ahead of the write, so going forward is right. For n =
    // 1000 and by = 100, position 899 takes value 998 and the last 100 become 0.
    const float f = float(double(n) / double(n - by));
    for (int64_t i = 0; i < n; i++) {
      const double at = double(i) * double(f);
      p[size_t(i)] = at >= double(n) ? int16_t(0) : p[size_t(CheckedTrunc(at))];
    }
  } else {
    const float f = float(double(n - by) / double(n));
    // Here reads lie at or behind the write, so the walk runs backward; forward, it would read
    // values already replaced. For 1000 and 100, position 999 takes value 899.
    for (int64_t i = n - 1; i >= 0; i--) p[size_t(i)] = p[size_t(CheckedTrunc(double(i) * double(f)))];
  }
}

// Needs no copy, as each wave is averaged with the next one before that one changes. The last wave
// stays as it was.
void PairAverage(const Waves& w, int first, int last) {
  for (int wave = first + 1; wave <= last; wave++)
    for (int64_t j = 0; j < w.size; j++) {
      const double a = w.At(wave - 1, j), b = w.At(wave, j);
      Put(w.At(wave - 1, j), a + (b - a) / 2);
    }
}

void SmoothAcross(const Waves& w, int first, int last) {
  // Each wave also reads the two before it, which are already rewritten by then, so the old values
  // are kept aside.
  std::vector<int> copy;
  copy.reserve(size_t((last - first + 1) * w.size));
  for (int wave = first; wave <= last; wave++)
    for (int64_t j = 0; j < w.size; j++) copy.push_back(w.At(wave, j));
  auto old = [&](int wave, int64_t j) { return double(copy[size_t((wave - first) * w.size + j)]); };
  // The weights are not rescaled when neighbours fall outside first..last: a single selected wave
  // comes out at 0.6 of its level.
  const double own = 0.6f, near = 0.3f, far = 0.1f;
  for (int wave = first; wave <= last; wave++)
    for (int64_t j = 0; j < w.size; j++) {
      double sum = old(wave, j) * own;
      if (wave - 1 >= first) sum += old(wave - 1, j) * near;
      if (wave - 2 >= first) sum += old(wave - 2, j) * far;
      if (wave + 1 <= last) sum += old(wave + 1, j) * near;
      if (wave + 2 <= last) sum += old(wave + 2, j) * far;
      Put(w.At(wave, j), sum);
    }
}

}  // namespace

// Waves first and last count from 0 but source counts from 1. The result is 0 whether the edit ran
// or was refused.
int TVoices::HarmonicEffect(int v, int sv, int code, int source, int first, int last) {
  TVoice* voice = InTable(v, sv) ? Sounding(v, sv) : nullptr;
  if (!voice || !voice->SamplePtr) return 0;
  const bool whole = code >= 7 && code <= 10;
  if (!whole && (first == -1 || last == -1)) return 0;
  const int64_t held = int64_t(voice->Frames()) * voice->Channels();
  // Limited to the values really held, so the view cannot run past the sample.
  const int64_t n = std::min<int64_t>(int64_t(GetLength(v, sv)) * (voice->CurrChannel == 2 ? 2 : 1), held);
  const int t = GetWavetableAmount(CheckedTrunc(GetHarmonic(v, sv, 0, 0, 16)));
  // A remainder belongs to no wave: 1000 values in 32 waves give 31 each, and the last 8 stay
  // untouched.
  const Waves w{{voice->SamplePtr, size_t(std::max<int64_t>(n, 0))}, n / t};
  // Swapped before the range check, so a selection made backward, such as 5 to 2, is accepted.
  if (last < first) std::swap(first, last);
  if (!whole && (first < 0 || last >= t)) return 0;
  if (code == 1 && (source < 1 || source > t)) return 0;
  if (code >= 2 && code <= 5 && last - first < 2) return 0;
  // The fade ramp is at least 20 long and would leave a shorter wave.
  if (code == 6 && w.size < 20) return 0;
  if (whole && n <= (code <= 8 ? 100 : 10)) return 0;
  // Comes after all the checks, so a refused request does not interrupt playing.
  Stop(v, sv);
  if (!whole && w.size == 0) code = 0;  // no value lies in a wave
  switch (code) {
    case 1:
      for (int wave = first; wave <= last; wave++)
        if (wave != source - 1)
          std::copy_n(&w.At(source - 1, 0), w.size, &w.At(wave, 0));
      break;
    case 2: case 3: case 4: case 5: Blend(w, code, first, last); break;
    case 6: EdgeFades(w, first, last); break;
    case 7: case 8: Resize(w.p, 100, code == 7); break;
    case 9: case 10: Resize(w.p, 10, code == 9); break;
    case 11: PairAverage(w, first, last); break;
    case 12: SmoothAcross(w, first, last); break;
    default: break;
  }
  voice->SampleModified = 1;
  return 0;
}
