// The sample effects as plain functions over a sound's 16-bit samples.
// `p` is the whole sample array (stereo interleaved, left at even indices);
// s and e are sample indices of the range, both included, with 0 <= s and
// e < p.size() unless a function says otherwise; s > e is an empty range.
// Results are stored as their low 16 bits unless a rule saturates.
#pragma once

#include <cstdint>
#include <span>

namespace samplefx {

using Samples = std::span<int16_t>;
using ConstSamples = std::span<const int16_t>;

// Truncation toward zero; NaN and infinities give 0, other values past the
// int range stop at its limits.
int CheckedTrunc(double x);
// The low 16 bits of v as a sample, without signed overflow.
inline int16_t Wrap16(long long v) { return int16_t(uint16_t(static_cast<unsigned long long>(v))); }

// ---- Combining a second sound (samplefx_combine.cpp) ------------------------------------
int Merge(int a, int b);
int16_t AddWrapped(int a, int b);
// Edit codes 2, 4, 6, 8 to 14 of the pasted samples `q` into `p` from sample
// `position`; other codes, and a position outside 0..p.size(), do nothing.
// The wrapped part stops at the end of `p`.
void Paste(Samples p, ConstSamples q, int position, int code);
// Codes -5 (all), -6 (left), -7 (right): p[0..e] read from q rotated by a
// samples over a length of e; a is taken modulo e. Reads outside q and
// writes outside p are skipped.
void Rotate(Samples p, ConstSamples q, int e, int a, int code);
// Codes -4 to -1 over 0..z (z the left sample of the last frame); false,
// changing nothing, for a outside 0..z.
bool Shift(Samples p, int z, int a, int code);
// Codes 147 (exchange), 148 (right into left), 149 (left into right) over
// the pairs i, i + 1 for i = s, s + 2, ... <= e; a pair past the end is skipped.
void ChannelCopy(Samples p, int s, int e, int code);

// ---- Speed changes and scramble (samplefx_speed.cpp) ------------------------------------
constexpr float kStep1005 = 1.005f, kStep105 = 1.05f;
// Speed up by q (121, 125); reads past the last sample give 0.
void SpeedUp(Samples p, int s, int e, float q);
void OctaveUp(Samples p, int s, int e);
void SlowDown(Samples p, int s, int e, float q);
void OctaveDown(Samples p, int s, int e);
// 64 random pairs of the 128 blocks of (e - s) div 128 samples trade places.
void Scramble(Samples p, int s, int e);

// ---- Sign, bit and noise effects (samplefx_bits.cpp) ------------------------------------
// The new value of a sample under codes 64 to 68 and 106 to 110.
int16_t BitRule(int code, int16_t v);
bool IsBitCode(int code);
void ApplyBitRule(Samples p, int s, int e, int code);
void RandomWalkNoise(Samples p, int s, int e);
// The sample white noise makes of the draw n.
int16_t WhiteNoiseValue(int n);
void WhiteNoise(Samples p, int s, int e);

// ---- Click removal, smoothing, reverse and levels (samplefx_level.cpp) ------------------
void RemoveClick(Samples p, int s, int e, int channels);
void Smooth(Samples p, int s, int e, int channels);
void Reverse(Samples p, int s, int e, int channels);
void Normalise(Samples p, int s, int e);
// 45 gain 1.1, 46 gain 0.9, saturated at -32767..32767.
void Gain(Samples p, int s, int e, float g);
// 41, 42, 48 to 51: the fades and gain ramps.
void Ramp(Samples p, int s, int e, int code);
// 52 swell, 53 dip.
void Swell(Samples p, int s, int e, int code);
void Silence(Samples p, int s, int e);

}  // namespace samplefx
