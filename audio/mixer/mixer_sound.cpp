// The sample functions: creating samples and setting what voices read.
#include <algorithm>
#include <climits>

#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"

namespace {

bool Up(const sample* s) { return io && s; }

template <class F>
int Get(sample* s, int failure, F f) {
  // The null and device tests happen here, so the lambdas can take a plain reference; range checks
  // on indices stay with each getter.
  return Up(s) ? f(*s) : failure;
}

// Runs a setter; 1 when it stored, 0 when refused or without a device.
template <class F>
int Set(sample* s, bool accepted, F f) {
  // `accepted` is worked out before the sample is tested for null, so callers may build it from
  // their arguments only.
  if (!Up(s) || !accepted) return 0;
  f(*s);
  return 1;
}

bool Lfo(int k) { return k >= 0 && k <= 3; }

}  // namespace

sample* fa_CreateSound(int length, int bits, int channels, int hertz, const void* data, int loop) {
  if (!io || length < 0 || (channels != 1 && channels != 2)) return nullptr;
  const int64_t framebytes = channels * (bits == 8 ? 1 : 2);
  // Counts the guard frame too, in 64 bits so that the product cannot overflow. For 16-bit stereo,
  // 4 bytes a frame, the longest accepted length is 536870910.
  if ((int64_t(length) + 1) * framebytes > INT_MAX) return nullptr;
  sample* s = NewSample();
  // Without data there is nothing to use in place, so the sample allocates its own zeroed frames.
  // A block used in place must be writable, because setloop stores the guard frame in it, and must
  // outlive the sample.
  const bool inPlace = loop == kSoundInPlace && data;
  s->init(length, hertz, channels, bits, inPlace ? const_cast<void*>(data) : nullptr);
  if (!inPlace && data) s->write(data, length, 0);
  // Comes after the write because it copies the first or last frame into the guard frame.
  s->setloop(loop);
  return s;
}

int fa_WriteSound(sample* s, const void* data, int frames) {
  // The read position is fixed at 0, so frames are taken until `written` reaches the length; after
  // that the answer is 0.
  return Get(s, 0, [&](sample& x) { return x.write(data, frames, 0); });
}

// Skips the device test, so a hold can be dropped without one. The frames live on while another
// holder, such as a voice, remains.
int fa_FreeSound(sample* s) {
  if (s) s->free();
  return 0;
}

void* fa_GetSoundSample(sample* s) { return Up(s) ? s->data : nullptr; }
int fa_GetSoundSampleLength(sample* s) { return Get(s, 0, [](sample& x) { return x.length; }); }
// Answers the channel count, 1 or 2, not a yes or no.
int fa_GetSoundSampleMono(sample* s) { return Get(s, 0, [](sample& x) { return x.channels; }); }
int fa_GetSoundHertz(sample* s) { return Get(s, 0, [](sample& x) { return x.hertz; }); }
int fa_SetSoundHertz(sample* s, int hz) { return Set(s, true, [&](sample& x) { x.hertz = hz; }); }
int fa_GetSoundLoop(sample* s) { return Get(s, 0, [](sample& x) { return x.loop; }); }
int fa_GetSoundIsLooped(sample* s) { return Get(s, 0, [](sample& x) { return int(x.islooped); }); }
// Changes only the flag, not `loop` or the guard frame. A playing voice adds its looping bit at
// the next block, and clearing the flag does not take that bit away.
int fa_SetSoundIsLooped(sample* s, int on) { return Set(s, true, [&](sample& x) { x.islooped = on; }); }
int fa_SetSoundLoopStart(sample* s, int f) { return Set(s, true, [&](sample& x) { x.loopstart = f; }); }
// Start and length are in frames and stored unchecked; the render holds them within the data.
// Start 1000 with length 500 plays to frame 1500, then wraps back by 500. The length is also the
// size of one wave in a wavetable.
int fa_SetSoundLoopLength(sample* s, int f) { return Set(s, true, [&](sample& x) { x.looplength = f; }); }
int fa_GetSoundLoopStart(sample* s) { return Get(s, 0, [](sample& x) { return int(x.loopstart); }); }
int fa_GetSoundLoopLength(sample* s) { return Get(s, 0, [](sample& x) { return int(x.looplength); }); }
// Read when a voice starts or restarts, so a playing voice does not jump.
int fa_SetSoundPlayheadStart(sample* s, int f) { return Set(s, true, [&](sample& x) { x.playheadstart = f; }); }

int fa_SetSoundADSR(sample* s, int k, int d, int a, int dc, int su, int r) {
  // Always accepted: setdadsr sends a bad k to envelope 0 and raises negative values to 0.
  return Set(s, true, [&](sample& x) { x.setdadsr(k, d, a, dc, su, r); });
}

namespace {
// An envelope value while envelope k is in use, else the unset answer.
int Envelope(sample* s, int k, relaxed<int> (sample::*field)[4], int unset) {
  return Get(s, unset, [&](sample& x) { return Lfo(k) && x.dadsrset[k] ? int((x.*field)[k]) : unset; });
}
}  // namespace

int fa_GetSoundDelay(sample* s, int k) { return Envelope(s, k, &sample::delay, 0); }
int fa_GetSoundAttack(sample* s, int k) { return Envelope(s, k, &sample::attack, 0); }
int fa_GetSoundDecay(sample* s, int k) { return Envelope(s, k, &sample::decay, 0); }
// 4095 matches the full level the render uses for an envelope that was never set.
int fa_GetSoundSustain(sample* s, int k) { return Envelope(s, k, &sample::sustain, 4095); }
int fa_GetSoundRelease(sample* s, int k) { return Envelope(s, k, &sample::release, 0); }

int fa_SetSoundLFOWave(sample* s, int k, int w) {
  // Shapes 0 to 8 read the shared table, while 9 holds a random value for each cycle. Voices copy
  // the shape at their start.
  return Set(s, Lfo(k) && w >= 0 && w <= 9, [&](sample& x) { x.lfowave[k] = w; });
}
int fa_GetSoundLFOWave(sample* s, int k) { return Get(s, 0, [&](sample& x) { return Lfo(k) ? int(x.lfowave[k]) : 0; }); }
int fa_SetSoundLFOTime(sample* s, int k, int t) {
  // 0 runs the phase from the voice's start, 1 from the clock, which keeps voices of equal rate
  // and offset in step.
  return Set(s, Lfo(k) && (t == 0 || t == 1), [&](sample& x) { x.lfotime[k] = t; });
}
int fa_GetSoundLFOTime(sample* s, int k) { return Get(s, 0, [&](sample& x) { return Lfo(k) ? int(x.lfotime[k]) : 0; }); }
int fa_SetSoundLFOHertzRate(sample* s, int k, int r) {
  // In thousandths of a hertz: 2500 becomes 2.5 points a millisecond, a cycle of 400 ms over the
  // 1000 points when nothing modulates the rate.
  return Set(s, Lfo(k) && r >= 0, [&](sample& x) { x.lfohertzrate[k] = r; });
}
int fa_GetSoundLFOHertzRate(sample* s, int k) {
  return Get(s, 0, [&](sample& x) { return Lfo(k) ? int(x.lfohertzrate[k]) : 0; });
}
int fa_SetSoundLFOOffset(sample* s, int k, int o) {
  return Set(s, Lfo(k), [&](sample& x) { x.lfooffset[k] = std::clamp(o, 0, 999); });
}
int fa_GetSoundLFOOffset(sample* s, int k) { return Get(s, 0, [&](sample& x) { return Lfo(k) ? int(x.lfooffset[k]) : 0; }); }
int fa_SetSoundLFOVerticalOffset(sample* s, int k, int v) {
  // The render adds four times this value, so 999 shifts the output by 3996 before the level is
  // applied.
  return Set(s, Lfo(k), [&](sample& x) { x.lfovoffset[k] = std::clamp(v, -999, 999); });
}
int fa_GetSoundLFOVerticalOffset(sample* s, int k) {
  return Get(s, 0, [&](sample& x) { return Lfo(k) ? int(x.lfovoffset[k]) : 0; });
}
int fa_SetSoundLFOScale(sample* s, int k, int v) {
  // Thousandths, so -500 stores -0.5. Anything from 1000 up stores 0.999, just under the default
  // of 1.
  return Set(s, Lfo(k), [&](sample& x) { x.lfoscale[k] = v >= 1000 ? 0.999f : float(std::max(v, -999)) / 1000.0f; });
}
int fa_GetSoundLFOScale(sample* s, int k) {
  return Get(s, 0, [&](sample& x) { return Lfo(k) ? int(float(x.lfoscale[k]) * 1000.0f) : 0; });
}
int fa_SetSoundLFOLevel(sample* s, int row, int pct) {
  // A percentage with no clamp, so 150 stores 1.5. Rows 0 to 3 are the LFO levels, 4 to 7 scale
  // the envelopes, 8 to 11 the inverted envelopes, and 12 the rotor.
  return Set(s, row >= 0 && row < kMatrixLevels, [&](sample& x) { x.lfolevel[row] = float(pct) / 100.0f; });
}
int fa_GetSoundLFOLevel(sample* s, int row) {
  return Get(s, 0, [&](sample& x) {
    if (row < 0 || row >= kMatrixLevels) return 0;
    const float v = float(x.lfolevel[row]) * 100.0f;
    // Converting a NaN or an out-of-range float to int is undefined, so NaN gives 0 and the upper
    // bound is the largest float below 2^31.
    return v == v ? int(std::clamp(v, -2147483648.0f, 2147483520.0f)) : 0;
  });
}
int fa_SetSoundLFOSteps(sample* s, int k, int n) {
  return Set(s, Lfo(k), [&](sample& x) { x.lfosteps[k] = std::clamp(n, 1, 7); });
}
int fa_GetSoundLFOSteps(sample* s, int k) { return Get(s, 0, [&](sample& x) { return Lfo(k) ? int(x.lfosteps[k]) : 0; }); }
int fa_SetSoundLFOStep(sample* s, int k, int j, int v) {
  // Step index and value are clamped, not refused: j = 9 writes step 7.
  return Set(s, Lfo(k), [&](sample& x) { x.lfostep[k][std::clamp(j, 0, 7)] = std::clamp(v, 0, 47); });
}
int fa_GetSoundLFOStep(sample* s, int k, int j) {
  return Get(s, 0, [&](sample& x) { return Lfo(k) ? int(x.lfostep[k][std::clamp(j, 0, 7)]) : 0; });
}

// The shape table is shared: the sample only tells that a device runs.
int fa_SetSoundFunction(sample*, int shape, int point, int v) {
  if (!io || shape < 0 || shape >= kLFOShapes) return 0;
  // Clamping the point keeps a write inside its own shape: shape 2, point 1500 lands on entry
  // 2999. Playing voices read the table directly, so they follow the change.
  lfofunction[shape * kLFOPoints + std::clamp(point, 0, kLFOPoints - 1)] = v;
  return 1;
}
int fa_GetSoundFunction(sample*, int shape, int point) {
  if (!io || shape < 0 || shape >= kLFOShapes) return 0;
  return lfofunction[shape * kLFOPoints + std::clamp(point, 0, kLFOPoints - 1)];
}

namespace {
bool Cell(int row, int col) { return row >= 0 && row < kMatrixRows && col >= 0 && col < kMatrixColumns; }
}  // namespace

int fa_SetSoundModMatrix(sample* s, int row, int col, int on) {
  // Rows 0 to 3 are LFOs, 4 to 7 envelopes, 8 to 11 inverted envelopes and 12 the rotor. Columns
  // 12 to 15 route a row to amplitude, pitch, wave and pan.
  return Set(s, Cell(row, col), [&](sample& x) { x.modmatrix[row][col] = on != 0; });
}
int fa_GetSoundModMatrix(sample* s, int row, int col) {
  return Get(s, 0, [&](sample& x) { return Cell(row, col) ? int(x.modmatrix[row][col]) : 0; });
}
// Copied into a voice at its start or restart; a playing voice keeps its own switch.
int fa_SetSoundRotorActive(sample* s, int on) { return Set(s, true, [&](sample& x) { x.rotoractive = on; }); }
int fa_GetSoundRotorActive(sample* s) { return Get(s, 0, [](sample& x) { return int(x.rotoractive); }); }
// Compared with the clock once a block, so steps fall on block boundaries and a new time acts at
// once.
int fa_SetSoundRotorTime(sample* s, int ms) { return Set(s, true, [&](sample& x) { x.rotortime = ms; }); }
int fa_GetSoundRotorTime(sample* s) { return Get(s, 250, [](sample& x) { return int(x.rotortime); }); }
int fa_SetSoundRotorCount(sample* s, int n) {
  return Set(s, n >= 2 && n <= 16, [&](sample& x) { x.rotorcount = n; });
}
int fa_GetSoundRotorCount(sample* s) { return Get(s, 4, [](sample& x) { return int(x.rotorcount); }); }
int fa_SetSoundRotorLevel(sample* s, int j, int pct) {
  return Set(s, j >= 0 && j < kRotorSlots, [&](sample& x) {
    // The percentage is kept for the getter, while the render reads only the factor.
    x.rotorlevel[j] = pct;
    x.rotorfactor[j] = float(pct) / 100.0f;
  });
}
int fa_GetSoundRotorLevel(sample* s, int j) {
  return Get(s, 0, [&](sample& x) { return j >= 0 && j < kRotorSlots ? int(x.rotorlevel[j]) : 0; });
}
int fa_SetSoundRotor(sample* s, int j, int v) {
  return Set(s, j >= 1 && j <= 16, [&](sample& x) { x.rotorfactor[j - 1] = float(v); });
}
int fa_GetSoundRotor(sample* s, int j) {
  return Get(s, 1, [&](sample& x) { return j >= 1 && j <= 16 ? int(x.rotorlevel[j]) : 0; });
}
// Read only when a voice starts; a restart keeps the mode the voice already has.
int fa_SetSoundIsWavetable(sample* s, int on) { return Set(s, true, [&](sample& x) { x.iswavetable = on; }); }
int fa_GetSoundIsWavetable(sample* s) { return Get(s, 0, [](sample& x) { return int(x.iswavetable); }); }
// When on, each wave end picks its wave from the first table entry plus the modulation, instead of
// stepping through the sequence.
int fa_SetSoundIsPPGWavetable(sample* s, int on) { return Set(s, true, [&](sample& x) { x.isppgwavetable = on; }); }
int fa_GetSoundIsPPGWavetable(sample* s) { return Get(s, 0, [](sample& x) { return int(x.isppgwavetable); }); }
// Held to the 128 steps of the sequence.
int fa_SetSoundWaveLength(sample* s, int n) {
  return Set(s, true, [&](sample& x) { x.wavelength = std::min(n, kWaveSteps); });
}
int fa_GetSoundWaveLength(sample* s) { return Get(s, 1, [](sample& x) { return int(x.wavelength); }); }
// The step the sequence resumes from after its last one; -1 ends the voice there.
int fa_SetSoundWaveLoopStart(sample* s, int k) { return Set(s, true, [&](sample& x) { x.waveloopstart = k; }); }
int fa_GetSoundWaveLoopStart(sample* s) { return Get(s, -1, [](sample& x) { return int(x.waveloopstart); }); }
int fa_SetSoundWaveTableAmount(sample* s, int n) { return Set(s, true, [&](sample& x) { x.wavetableamount = n; }); }
int fa_GetSoundWaveTableAmount(sample* s) { return Get(s, 0, [](sample& x) { return int(x.wavetableamount); }); }
int fa_SetSoundWaveTable(sample* s, int i, int w) {
  // The -1 leaves the repeat count alone. An index outside the table is ignored, yet the call
  // still answers 1.
  return Set(s, true, [&](sample& x) { x.setwavetable(i, w, -1); });
}
int fa_SetSoundWaveTableRepeat(sample* s, int i, int n) {
  // A repeat of 3 sounds the wave for three passes: the count falls to 2, then 1, and the third
  // wave end steps on.
  return Set(s, true, [&](sample& x) { x.setwavetable(i, -1, n); });
}
int fa_SetSoundWaveTableRep(sample* s, int i, int w, int n) {
  return Set(s, true, [&](sample& x) { x.setwavetable(i, w, n); });
}
int fa_GetSoundWaveTable(sample* s, int i) {
  // setwavetable stores no negative wave, so -1 cannot be mistaken for an entry.
  return Get(s, -1, [&](sample& x) { return i >= 0 && i < kWaveSteps ? int(x.wavetable[i]) : -1; });
}
int fa_GetSoundWaveTableRepeat(sample* s, int i) {
  return Get(s, -1, [&](sample& x) { return i >= 0 && i < kWaveSteps ? int(x.wavetablerepeat[i]) : -1; });
}
