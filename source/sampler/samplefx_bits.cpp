// Sign and bit effects, one sample at a time, and the two noises.
#include "platform/system/runtime.h"
#include "source/sampler/samplefx.h"

namespace samplefx {

// Rewrites samples in place, either by a per-sample rule chosen by code or with random noise.
// BitRule answers for one sample and ApplyBitRule runs it over s..e; a code outside the set leaves
// samples as they are. The loops count in 64 bits so that e at the int limit still ends them.
bool IsBitCode(int code) { return (code >= 64 && code <= 68) || (code >= 106 && code <= 110); }

int16_t BitRule(int code, int16_t v) {
  const uint16_t word = uint16_t(v);
  switch (code) {
    // -32768 has no positive counterpart and wraps back to itself.
    case 64: return Wrap16(-int(v));
    case 65: return int16_t(word ^ 0x8000u);
    case 66: return v < 0 ? Wrap16(-32768 - int(v)) : v;
    case 67: return Wrap16(v > 0 ? 32768 - int(v) : -32768 - int(v));
    case 68: return v < 0 ? Wrap16(int(v) + 0x535F) : v;
    case 106: return int16_t(word & 0xFE00u);
    case 107: return int16_t(word & 0xFA00u);
    case 108: return int16_t(word & 0xF700u);
    case 109: return int16_t(word & 0xEE00u);
    case 110: return int16_t(v >> 1);
    default: return v;
  }
}

void ApplyBitRule(Samples p, int s, int e, int code) {
  for (int64_t i = s; i <= e; i++) p[size_t(i)] = BitRule(code, p[size_t(i)]);
}

void RandomWalkNoise(Samples p, int s, int e) {
  if (s > e) return;
  p[size_t(s)] = 0;
  for (int64_t i = int64_t(s) + 1; i <= e; i++) {
    const int target = Rand(-32768, 32767) < 0 ? -32767 : 32767;
    // Each step goes halfway to one limit, so values stay within them: from 0, two upward steps
    // give 16383 and 24575.
    p[size_t(i)] = int16_t((p[size_t(i - 1)] + target) / 2);
  }
}

int16_t WhiteNoiseValue(int n) {
  constexpr float c = 1.0f / 32767.0f;
  return Wrap16(CheckedTrunc((32769.0 * double(n) - 32766.0) * double(c)));
}

void WhiteNoise(Samples p, int s, int e) {
  for (int64_t i = s; i <= e; i++) p[size_t(i)] = WhiteNoiseValue(Rand(-32768, 32767));
}

}  // namespace samplefx
