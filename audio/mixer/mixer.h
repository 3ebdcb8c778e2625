// The mixer's module interface: plain functions over one software mixer that
// renders 44100 Hz stereo 16-bit output on the output device's thread.
// Every function here runs on the main thread.
//
// Channels are ints: slot 1..4095 in bits 0..11 and the slot's generation
// above them; 0 is none. A channel function given 0, a stale or freed
// handle, or called with no device open answers its failure value (0 unless
// noted) and changes nothing. A query on a handle whose slot is empty makes
// a settings object there, which the next voice started on it takes over.
#pragma once

#include <climits>
#include <cstdint>

class sample;
class audiodevice;

// ---- Device ----------------------------------------------------------------------

// Opens the SDL output and resets the mixer onto it (closing any device
// already open). 0, or -1 when no device opens.
int fa_Init();
// Takes ownership of `device` and resets it: a new mixer and channel table.
// Any device already open is closed first. -1 (and the device deleted) when
// the device is null or fails its reset.
int fa_Reset(audiodevice* device);
// Stops the device (its thread joined), frees the channel table, the mixer
// and its voices. Samples stay valid while their sounds hold them.
int fa_Close();

// ---- Channels ----------------------------------------------------------------------

int fa_AllocChannel();
// The channel's voice plays on to its end; a paused one is let go at once.
int fa_FreeChannel(int h);
// Starts a voice of `s` on channel h (0: on a new channel, freed when the
// voice ends), paused when `paused` is not 0. Answers the channel the voice
// plays on, or h when nothing started (0 for h = 0: no new channel is kept).
int fa_PlaySound(sample* s, int paused, int h);
int fa_StopChannel(int h);
int fa_ChannelRestart(int h);
int fa_ChannelStatus(int h);
int fa_ChannelPosition(int h);
int fa_ChannelPlayPosition(int h);
int fa_ChannelPlayTime(int h);
int fa_ChannelKeyUp(int h);
int fa_ChannelWaveTruePlayPosition(int h);
int fa_ChannelWavePlayPosition(int h);
int fa_ChannelWaveLength(int h);
int fa_ChannelWaveLoopStart(int h);
int fa_ChannelWaveTablePlayhead(int h);
int fa_ChannelWaveTableRepeatPlayhead(int h);  // failure value 1
// A voice's sample's rate; 0 for a settings object; -1 without a channel
// table, 1 for the other failures.
int fa_GetChannelHertzFreq(int h);
int fa_SetChannelPlayStart(int h, int samples);
int fa_SetChannelPlayEnd(int h, int samples);
int fa_ResetChannelPlayStartEnd(int h);
int fa_SetChannelWavetable(int h, int on);
int fa_SetChannelPaused(int h, int on);
// Volume and depth 1.0 = 4096, pan -1..1 = -4096..4096, each held to 16
// bits; rate 1.0 = 65536.
int fa_SetChannelVolume(int h, float v);
int fa_SetChannelRate(int h, float r);
int fa_SetChannelPan(int h, float p);
int fa_SetChannelDepth(int h, float d);
// Send levels 0..7 in percent, then the direct level in per mille.
int fa_SetChannelAllFXSend(int h, int s0, int s1, int s2, int s3, int s4, int s5, int s6, int s7, int direct);
int fa_SetChannelFXSend(int h, int k, int level);
int fa_GetChannelFXSend(int h, int k);
int fa_SetChannelStartDelay(int h, int ms);
int fa_GetChannelStartDelay(int h);
int fa_SetChannelLFORate(int h, int lfo, float hz);
int fa_GetChannelLFO(int h, int lfo);

// ---- Effects ------------------------------------------------------------------------

int fa_SetGlobalFX(int code, int unit, int value);
int fa_GetGlobalFX(int code, int unit);
int fa_SetGlobalFXRoute(int route);
int fa_GetGlobalFXRoute();

// ---- Samples -------------------------------------------------------------------------
// Null or the failure value while no device is open.

// `loop` INT_MIN uses `data` in place (it must hold length + 1 frames);
// otherwise the sample copies `length` frames of `data` when given. Null for
// a negative or too large length or a channel count other than 1 or 2.
constexpr int kSoundInPlace = INT_MIN;
sample* fa_CreateSound(int length, int bits, int channels, int hertz, const void* data, int loop);
int fa_WriteSound(sample* s, const void* data, int frames);
// Drops the creator's hold, with or without a device.
int fa_FreeSound(sample* s);
void* fa_GetSoundSample(sample* s);
int fa_GetSoundSampleLength(sample* s);
int fa_GetSoundSampleMono(sample* s);
int fa_GetSoundHertz(sample* s);
int fa_SetSoundHertz(sample* s, int hz);
int fa_GetSoundLoop(sample* s);
int fa_GetSoundIsLooped(sample* s);
int fa_SetSoundIsLooped(sample* s, int on);
int fa_SetSoundLoopStart(sample* s, int frame);
int fa_SetSoundLoopLength(sample* s, int frames);
int fa_GetSoundLoopStart(sample* s);
int fa_GetSoundLoopLength(sample* s);
int fa_SetSoundPlayheadStart(sample* s, int frame);
int fa_SetSoundADSR(sample* s, int k, int delay, int attack, int decay, int sustain, int release);
int fa_GetSoundDelay(sample* s, int k);
int fa_GetSoundAttack(sample* s, int k);
int fa_GetSoundDecay(sample* s, int k);
int fa_GetSoundSustain(sample* s, int k);
int fa_GetSoundRelease(sample* s, int k);
int fa_SetSoundLFOWave(sample* s, int k, int wave);
int fa_GetSoundLFOWave(sample* s, int k);
int fa_SetSoundLFOTime(sample* s, int k, int t);
int fa_GetSoundLFOTime(sample* s, int k);
int fa_SetSoundLFOHertzRate(sample* s, int k, int mhz);
int fa_GetSoundLFOHertzRate(sample* s, int k);
int fa_SetSoundLFOOffset(sample* s, int k, int offset);
int fa_GetSoundLFOOffset(sample* s, int k);
int fa_SetSoundLFOVerticalOffset(sample* s, int k, int offset);
int fa_GetSoundLFOVerticalOffset(sample* s, int k);
int fa_SetSoundLFOScale(sample* s, int k, int scale);
int fa_GetSoundLFOScale(sample* s, int k);
int fa_SetSoundLFOLevel(sample* s, int row, int percent);
int fa_GetSoundLFOLevel(sample* s, int row);
int fa_SetSoundLFOSteps(sample* s, int k, int steps);
int fa_GetSoundLFOSteps(sample* s, int k);
int fa_SetSoundLFOStep(sample* s, int k, int step, int value);
int fa_GetSoundLFOStep(sample* s, int k, int step);
int fa_SetSoundFunction(sample* s, int shape, int point, int value);
int fa_GetSoundFunction(sample* s, int shape, int point);
int fa_SetSoundModMatrix(sample* s, int row, int col, int on);
int fa_GetSoundModMatrix(sample* s, int row, int col);
int fa_SetSoundRotorActive(sample* s, int on);
int fa_GetSoundRotorActive(sample* s);
int fa_SetSoundRotorTime(sample* s, int ms);
int fa_GetSoundRotorTime(sample* s);
int fa_SetSoundRotorCount(sample* s, int n);
int fa_GetSoundRotorCount(sample* s);
int fa_SetSoundRotorLevel(sample* s, int step, int percent);
int fa_GetSoundRotorLevel(sample* s, int step);
int fa_SetSoundRotor(sample* s, int step, int value);
int fa_GetSoundRotor(sample* s, int step);
int fa_SetSoundIsWavetable(sample* s, int on);
int fa_GetSoundIsWavetable(sample* s);
int fa_SetSoundIsPPGWavetable(sample* s, int on);
int fa_GetSoundIsPPGWavetable(sample* s);
int fa_SetSoundWaveLength(sample* s, int n);
int fa_GetSoundWaveLength(sample* s);
int fa_SetSoundWaveLoopStart(sample* s, int step);
int fa_GetSoundWaveLoopStart(sample* s);
int fa_SetSoundWaveTableAmount(sample* s, int n);
int fa_GetSoundWaveTableAmount(sample* s);
int fa_SetSoundWaveTable(sample* s, int step, int wave);
int fa_SetSoundWaveTableRepeat(sample* s, int step, int count);
int fa_SetSoundWaveTableRep(sample* s, int step, int wave, int count);
int fa_GetSoundWaveTable(sample* s, int step);
int fa_GetSoundWaveTableRepeat(sample* s, int step);

// The sample-and-hold LFO shape draws from a generator of the mixer's own,
// on the render thread; tests seed it while no device runs.
void SeedMixerRandom(uint32_t seed);
