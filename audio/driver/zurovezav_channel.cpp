/*
 * Forwards channel calls to the mixer, with the stored handle as the first argument. A handle
 * arrives through CreateWithChannel and leaves either through Stop, which resets it to 0, or
 * through the destructor, which frees it. Setters mostly drop the mixer's result and return 0,
 * while queries pass it on, with Playing, Wavetable and GetLFO reshaping it first. The effect
 * calls near the end bypass the handle and address the mixer's global effects.
 */
#include <algorithm>

#include "audio/driver/zurovezav.h"
#include "audio/mixer/mixer.h"
#include "platform/system/runtime.h"

// After Stop the handle is 0, so a stopped channel is not freed here.
TZuroVezavChannel::~TZuroVezavChannel() {
  if (fa_channel) fa_FreeChannel(fa_channel);
}

std::shared_ptr<TZuroVezavChannel> TZuroVezavChannel::CreateWithChannel(int handle) {
  auto c = std::make_shared<TZuroVezavChannel>();
  c->fa_channel = handle;
  return c;
}

// Clearing the handle detaches this object for good, since nothing here sets it again. Passing the
// object to Play later yields a new channel object instead.
int TZuroVezavChannel::Stop() {
  fa_StopChannel(fa_channel);
  fa_channel = 0;
  return 0;
}

// The comma operator makes the mixer call first and then yields 0, so the mixer's result is
// discarded; the other setters written this way do the same.
int TZuroVezavChannel::SetPaused(int flag) { return fa_SetChannelPaused(fa_channel, flag), 0; }
int TZuroVezavChannel::SetVolume(float v) { return fa_SetChannelVolume(fa_channel, v), 0; }
int TZuroVezavChannel::SetPan(float p) { return fa_SetChannelPan(fa_channel, p), 0; }
int TZuroVezavChannel::SetDepth(float d) { return fa_SetChannelDepth(fa_channel, d), 0; }
int TZuroVezavChannel::SetRate(float r) { return fa_SetChannelRate(fa_channel, r), 0; }

// Status 0, or bit 1 or bit 16 set, counts as not playing. A status of 32 gives 1, while 33 gives
// 0 because bit 1 is set.
int TZuroVezavChannel::Playing() {
  const int state = fa_ChannelStatus(fa_channel);
  return state == 0 || (state & 1) || (state & 16) ? 0 : 1;
}

int TZuroVezavChannel::Restart() { return fa_ChannelRestart(fa_channel), 0; }

// The mixer takes whole numbers, so each float level goes through Int first.
int TZuroVezavChannel::SetAllFxSend(float s0, float s1, float s2, float s3, float s4, float s5, float s6, float s7,
                                    float direct) {
  return fa_SetChannelAllFXSend(fa_channel, Int(s0), Int(s1), Int(s2), Int(s3), Int(s4), Int(s5), Int(s6), Int(s7),
                                Int(direct)),
         0;
}

int TZuroVezavChannel::SetFXSend(float send, float level) {
  return fa_SetChannelFXSend(fa_channel, Int(send), Int(level)), 0;
}
int TZuroVezavChannel::GetFXSend(float send) { return fa_GetChannelFXSend(fa_channel, Int(send)); }
int TZuroVezavChannel::SetStartDelay(float ms) { return fa_SetChannelStartDelay(fa_channel, Int(ms)), 0; }
int TZuroVezavChannel::GetStartDelay() { return fa_GetChannelStartDelay(fa_channel); }
int TZuroVezavChannel::SetPlayStart(int offset) { return fa_SetChannelPlayStart(fa_channel, offset), 0; }
int TZuroVezavChannel::SetPlayEnd(int position) { return fa_SetChannelPlayEnd(fa_channel, position), 0; }
int TZuroVezavChannel::ResetPlayStartEnd() { return fa_ResetChannelPlayStartEnd(fa_channel), 0; }
int TZuroVezavChannel::GetHertzFreq() { return fa_GetChannelHertzFreq(fa_channel); }
int TZuroVezavChannel::GetPosition() { return fa_ChannelPosition(fa_channel); }
int TZuroVezavChannel::GetPlayTime() { return fa_ChannelPlayTime(fa_channel); }
int TZuroVezavChannel::GetPlayPosition() { return fa_ChannelPlayPosition(fa_channel); }
int TZuroVezavChannel::GetWaveTruePlayPosition() { return fa_ChannelWaveTruePlayPosition(fa_channel); }
int TZuroVezavChannel::GetWavePlayPosition() { return fa_ChannelWavePlayPosition(fa_channel); }
int TZuroVezavChannel::SetWavetable(int flag) { return fa_SetChannelWavetable(fa_channel, flag), 0; }
// Tests bit 32 of the same status word that Playing reads, so 34 gives 1 and 2 gives 0.
int TZuroVezavChannel::Wavetable() { return fa_ChannelStatus(fa_channel) & 32 ? 1 : 0; }
int TZuroVezavChannel::WaveLoopStart() { return fa_ChannelWaveLoopStart(fa_channel); }
int TZuroVezavChannel::WaveLength() { return fa_ChannelWaveLength(fa_channel); }
int TZuroVezavChannel::GetWaveTablePlayhead() { return fa_ChannelWaveTablePlayhead(fa_channel); }
int TZuroVezavChannel::WaveTableRepeatPlayhead() { return fa_ChannelWaveTableRepeatPlayhead(fa_channel); }
int TZuroVezavChannel::SetLFOHertz(int lfo, float hz) { return fa_SetChannelLFORate(fa_channel, lfo, hz), 0; }
// Holds the reading to -1000..1000, the range InitFunctions gives its shapes; 1200 reads as 1000.
int TZuroVezavChannel::GetLFO(int lfo) { return std::clamp(fa_GetChannelLFO(fa_channel, lfo), -1000, 1000); }
int TZuroVezavChannel::KeyUp() { return fa_ChannelKeyUp(fa_channel); }
// Unlike the setters that return 0, this one returns the mixer's answer.
int TZuroVezavChannel::SetAudioFX(int code, int unit, int value) { return fa_SetGlobalFX(code, unit, value); }
int TZuroVezavChannel::GetAudioFX(int code, int unit) { return fa_GetGlobalFX(code, unit); }
int TZuroVezavChannel::SetAudioFXRoute(float route) { return fa_SetGlobalFXRoute(Int(route)), 0; }
int TZuroVezavChannel::GetAudioFXRoute() { return fa_GetGlobalFXRoute(); }
int TZuroVezavChannel::Position() { return fa_ChannelPosition(fa_channel); }
