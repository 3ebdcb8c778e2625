/*
 * Plays a mixer sample and edits its settings by forwarding to the fa_ functions with the stored
 * pointer. Play and Cue meet in Start, which decides whether the caller's channel object can be
 * returned or a new one must wrap the handle the mixer chose. The settings live in the mixer, not
 * in this object, so getters ask for them afresh on each call. InitFunctions computes ten
 * modulation shapes and stores them point by point through SetFunction.
 */
#include <cmath>

#include "audio/driver/zurovezav.h"
#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_sample.h"
#include "platform/system/runtime.h"

// The sample's life ends with the last shared pointer to the sound, so a raw pointer from
// GetAudioSample must not be relied on beyond that.
TZuroVezavSound::~TZuroVezavSound() { fa_FreeSound(fa_sound); }

// Stores the handle as given, null included, and leaves the record argument unused.
std::shared_ptr<TZuroVezavSound> TZuroVezavSound::CreateWithSound(sample* handle, const std::shared_ptr<TAudioSample>&) {
  auto s = std::make_shared<TZuroVezavSound>();
  s->fa_sound = handle;
  return s;
}

TChannelPtr TZuroVezavSound::Play(const TChannelPtr& channel) { return Start(channel, 0); }
// Same path as Play, but asks the mixer for a paused channel, which SetPaused(0) can then release.
TChannelPtr TZuroVezavSound::Cue(const TChannelPtr& channel) { return Start(channel, 1); }

TChannelPtr TZuroVezavSound::Start(const TChannelPtr& channel, int paused) {
  // A null channel gives a null pointer here too, so the test below must look at both to tell "no
  // channel" from "a channel of another driver".
  auto* own = dynamic_cast<TZuroVezavChannel*>(channel.get());
  if (channel && !own) return nullptr;  // a channel of another driver
  // 0 tells the mixer that no channel was named; a channel object that has been stopped also ends
  // up here as 0.
  const int handle = own ? own->fa_channel : 0;
  const int h = fa_PlaySound(fa_sound, paused, handle);
  // Handle 0 means nothing was started, and wrapping it would give the caller a channel that
  // controls nothing.
  if (h == 0) return nullptr;
  // The caller's object already owns this handle. A second object around it would free the channel
  // as soon as either one died.
  if (own && own->fa_channel == h) return channel;
  // The mixer chose another handle, for instance because the caller's was 0 after Stop. The
  // caller's object stays unchanged, so the returned pointer is the one that controls the sound.
  return TZuroVezavChannel::CreateWithChannel(h);
}

// The order of the tests matters: the null check on fa_sound must come before its bits field is
// read.
int TZuroVezavSound::SampleBits() {
  // 16 unless the mixer holds the frames as bytes.
  return fa_sound && fa_GetSoundSample(fa_sound) && fa_sound->bits == 8 ? 8 : 16;
}

void* TZuroVezavSound::GetAudioSample() { return fa_GetSoundSample(fa_sound); }
int TZuroVezavSound::GetAudioSampleLength() { return fa_GetSoundSampleLength(fa_sound); }
int TZuroVezavSound::GetAudioSampleMono() { return fa_GetSoundSampleMono(fa_sound); }
int TZuroVezavSound::GetHertzFreq() { return fa_GetSoundHertz(fa_sound); }
int TZuroVezavSound::SetHertzFreq(int hz) { return fa_SetSoundHertz(fa_sound, hz), 0; }
int TZuroVezavSound::SetFunction(int shape, int point, int value) {
  return fa_SetSoundFunction(fa_sound, shape, point, value), 0;
}
int TZuroVezavSound::GetFunction(int shape, int point) { return fa_GetSoundFunction(fa_sound, shape, point); }
int TZuroVezavSound::SetPlayheadStart(int frame) { return fa_SetSoundPlayheadStart(fa_sound, frame), 0; }
int TZuroVezavSound::SetLoopStart(int frame) { return fa_SetSoundLoopStart(fa_sound, frame), 0; }
int TZuroVezavSound::SetLoopLength(int frames) { return fa_SetSoundLoopLength(fa_sound, frames), 0; }
int TZuroVezavSound::GetLoop() { return fa_GetSoundLoop(fa_sound); }
int TZuroVezavSound::GetIsLooped() { return fa_GetSoundIsLooped(fa_sound); }
int TZuroVezavSound::SetIsLooped(int flag) { return fa_SetSoundIsLooped(fa_sound, flag), 0; }
// The short names stand for delay, attack, decay, sustain and release, in the order the header
// declares them. The mixer takes the five as one set for envelope env.
int TZuroVezavSound::SetADSR(int env, int d, int a, int dc, int su, int r) {
  return fa_SetSoundADSR(fa_sound, env, d, a, dc, su, r), 0;
}
int TZuroVezavSound::GetDelay(int env) { return fa_GetSoundDelay(fa_sound, env); }
int TZuroVezavSound::GetAttack(int env) { return fa_GetSoundAttack(fa_sound, env); }
int TZuroVezavSound::GetDecay(int env) { return fa_GetSoundDecay(fa_sound, env); }
int TZuroVezavSound::GetSustain(int env) { return fa_GetSoundSustain(fa_sound, env); }
int TZuroVezavSound::GetRelease(int env) { return fa_GetSoundRelease(fa_sound, env); }
int TZuroVezavSound::SetWaveTableAmount(int n) { return fa_SetSoundWaveTableAmount(fa_sound, n), 0; }
int TZuroVezavSound::GetWaveTableAmount() { return fa_GetSoundWaveTableAmount(fa_sound); }
int TZuroVezavSound::SetWaveLoopStart(int step) { return fa_SetSoundWaveLoopStart(fa_sound, step), 0; }
int TZuroVezavSound::SetWaveLength(int waves) { return fa_SetSoundWaveLength(fa_sound, waves), 0; }
int TZuroVezavSound::SetIsWaveTable(int flag) { return fa_SetSoundIsWavetable(fa_sound, flag), 0; }
int TZuroVezavSound::GetIsWaveTable() { return fa_GetSoundIsWavetable(fa_sound); }
int TZuroVezavSound::SetIsPPGWaveTable(int flag) { return fa_SetSoundIsPPGWavetable(fa_sound, flag), 0; }
int TZuroVezavSound::GetIsPPGWaveTable() { return fa_GetSoundIsPPGWavetable(fa_sound); }
int TZuroVezavSound::WaveLoopStart() { return fa_GetSoundWaveLoopStart(fa_sound); }
int TZuroVezavSound::WaveLength() { return fa_GetSoundWaveLength(fa_sound); }
int TZuroVezavSound::WaveTable(int step) { return fa_GetSoundWaveTable(fa_sound, step); }
int TZuroVezavSound::WaveTableRepeat(int step) { return fa_GetSoundWaveTableRepeat(fa_sound, step); }
int TZuroVezavSound::SetWaveTable(int step, int wave) { return fa_SetSoundWaveTable(fa_sound, step, wave), 0; }
int TZuroVezavSound::SetWaveTableRepeat(int step, int count) {
  return fa_SetSoundWaveTableRepeat(fa_sound, step, count), 0;
}
// Sets the wave and the repeat count of a step in one mixer call, where SetWaveTable and
// SetWaveTableRepeat each set one of them.
int TZuroVezavSound::SetWaveTableRep(int step, int wave, int count) {
  return fa_SetSoundWaveTableRep(fa_sound, step, wave, count), 0;
}
int TZuroVezavSound::SetLFOWave(int lfo, int shape) { return fa_SetSoundLFOWave(fa_sound, lfo, shape), 0; }
int TZuroVezavSound::GetLFOWave(int lfo) { return fa_GetSoundLFOWave(fa_sound, lfo); }
int TZuroVezavSound::SetLFOTime(int lfo, int mode) { return fa_SetSoundLFOTime(fa_sound, lfo, mode), 0; }
int TZuroVezavSound::GetLFOTime(int lfo) { return fa_GetSoundLFOTime(fa_sound, lfo); }
int TZuroVezavSound::SetLFOHertzRate(int lfo, int rate) { return fa_SetSoundLFOHertzRate(fa_sound, lfo, rate), 0; }
int TZuroVezavSound::GetLFOHertzRate(int lfo) { return fa_GetSoundLFOHertzRate(fa_sound, lfo); }
int TZuroVezavSound::SetLFOSteps(int lfo, int steps) { return fa_SetSoundLFOSteps(fa_sound, lfo, steps), 0; }
int TZuroVezavSound::GetLFOSteps(int lfo) { return fa_GetSoundLFOSteps(fa_sound, lfo); }
int TZuroVezavSound::SetLFOStep(int lfo, int step, int value) {
  return fa_SetSoundLFOStep(fa_sound, lfo, step, value), 0;
}
int TZuroVezavSound::GetLFOStep(int lfo, int step) { return fa_GetSoundLFOStep(fa_sound, lfo, step); }
int TZuroVezavSound::SetLFOOffset(int lfo, int offset) { return fa_SetSoundLFOOffset(fa_sound, lfo, offset), 0; }
int TZuroVezavSound::GetLFOOffset(int lfo) { return fa_GetSoundLFOOffset(fa_sound, lfo); }
// The matrix row is handed to the mixer as the index of an LFO level.
int TZuroVezavSound::SetMatrixLevel(int row, int level) { return fa_SetSoundLFOLevel(fa_sound, row, level), 0; }
// Only the upper end is capped: a stored 150 reads as 100, while a negative level passes through
// unchanged.
int TZuroVezavSound::GetMatrixLevel(int row) { return std::min(fa_GetSoundLFOLevel(fa_sound, row), 100); }
int TZuroVezavSound::SetModMatrix(int row, int column, int on) {
  return fa_SetSoundModMatrix(fa_sound, row, column, on), 0;
}
int TZuroVezavSound::GetModMatrix(int row, int column) { return fa_GetSoundModMatrix(fa_sound, row, column); }
// The five Rotor setters return the mixer's answer instead of a fixed 0, so their results can
// differ from those of the other setters.
int TZuroVezavSound::SetRotorActive(int flag) { return fa_SetSoundRotorActive(fa_sound, flag); }
int TZuroVezavSound::GetRotorActive() { return fa_GetSoundRotorActive(fa_sound); }
int TZuroVezavSound::SetRotorTime(int ms) { return fa_SetSoundRotorTime(fa_sound, ms); }
int TZuroVezavSound::GetRotorTime() { return fa_GetSoundRotorTime(fa_sound); }
int TZuroVezavSound::SetRotorCount(int n) { return fa_SetSoundRotorCount(fa_sound, n); }
int TZuroVezavSound::GetRotorCount() { return fa_GetSoundRotorCount(fa_sound); }
int TZuroVezavSound::SetRotor(int step, int value) { return fa_SetSoundRotor(fa_sound, step, value); }
int TZuroVezavSound::GetRotor(int step) { return fa_GetSoundRotor(fa_sound, step); }
int TZuroVezavSound::SetRotorLevel(int step, int level) { return fa_SetSoundRotorLevel(fa_sound, step, level); }
int TZuroVezavSound::GetRotorLevel(int step) { return fa_GetSoundRotorLevel(fa_sound, step); }
int TZuroVezavSound::SetLFOVertical(int lfo, int offset) {
  return fa_SetSoundLFOVerticalOffset(fa_sound, lfo, offset), 0;
}
int TZuroVezavSound::GetLFOVertical(int lfo) { return fa_GetSoundLFOVerticalOffset(fa_sound, lfo); }
int TZuroVezavSound::SetLFOScale(int lfo, int scale) { return fa_SetSoundLFOScale(fa_sound, lfo, scale), 0; }
int TZuroVezavSound::GetLFOScale(int lfo) { return fa_GetSoundLFOScale(fa_sound, lfo); }

// ---- The LFO shapes ------------------------------------------------------------------------

namespace {
// Drops the fraction toward zero, so 416.5 becomes 416 and -416.5 becomes -416. The value must fit
// an int, which the shapes below do with ease.
int Trunc(double v) { return int(v); }
}  // namespace

// Fills shapes 0 to 9, one cycle of 1000 points each. Shape 9 is drawn at random, so a further
// call replaces it with new values while the others come out the same.
int TZuroVezavSound::InitFunctions() {
  // The divisors turn a point into an angle in degrees: 1000 / 2.7777 is about 360, a full turn,
  // and 1000 / 11.088 about 90, a quarter turn. The float literals fix the rounding; plain doubles
  // could move a truncated point by one.
  const double sinStep = double(2.7777f), slopeStep = double(11.088f);
  int held = 0;
  for (int i = 0; i < 1000; i++) {
    // Stretches a quarter sine from 0..1 to -1000..1000: point 0 gives -1000 and point 500 about
    // 416.
    const double slope = Sin(i / slopeStep) * 2000 - 1000;
    // Runs the same curve four times as fast, so it reaches the top near point 250, where shapes 7
    // and 8 go over to a constant.
    const double pulse = Sin(4 * i / slopeStep) * 2000 - 1000;
    SetFunction(0, i, Trunc(Sin(i / sinStep) * 1000));
    SetFunction(5, i, Trunc(slope));
    SetFunction(6, i, Trunc(-slope));
    SetFunction(7, i, i < 250 ? Trunc(pulse) : 1000);
    SetFunction(8, i, i < 250 ? Trunc(-pulse) : -1000);
    // Draws a new level at points 0, 50, 100 and so on and keeps it in between, which makes 20
    // steps per cycle. held must therefore live outside the loop.
    if (i % 50 == 0) held = Rand(-1000, 1000);
    SetFunction(9, i, held);
    // A triangle whose pieces meet without a jump: point 250 gives 1000, 500 gives 0, 750 gives
    // -1000 and 999 gives -4.
    SetFunction(1, i, i < 250 ? 4 * i : i < 750 ? 2000 - 4 * i : 4 * i - 4000);
    // A rising saw that starts at 0, reaches 998 at point 499, jumps to -1000 at 500 and climbs
    // back to -2.
    SetFunction(2, i, i < 500 ? 2 * i : 2 * i - 2000);
    // The falling mirror of shape 2: -998 at point 499, then 1000 at point 500.
    SetFunction(3, i, i < 500 ? -2 * i : 2000 - 2 * i);
    SetFunction(4, i, i < 500 ? 1000 : -1000);
  }
  return 0;
}
