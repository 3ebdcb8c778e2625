// The driver that plays through the mixer: "ZuroVezav", and its twin
// "ZuroVezav CoreAudio". Sounds own one mixer sample; channels hold one
// mixer channel handle.
#pragma once

#include <string>

#include "audio/objects/sound.h"

// A forward declaration is enough because this header only passes pointers; code that reads a
// sample's fields, as SampleBits does, has to include audio/mixer/mixer_sample.h.
class sample;

// Puts one mixer sample behind the TSound interface. Apart from Start, SampleBits, InitFunctions
// and GetMatrixLevel, the overrides pass fa_sound and their arguments straight to an fa_ call. The
// Rotor setters return the mixer's answer; the other setters return 0.
class TZuroVezavSound : public TSound {
 public:
  ~TZuroVezavSound() override;

  TChannelPtr Play(const TChannelPtr& channel) override;
  TChannelPtr Cue(const TChannelPtr& channel) override;
  void* GetAudioSample() override;
  int GetAudioSampleLength() override;
  int GetAudioSampleMono() override;
  int GetHertzFreq() override;
  int SetHertzFreq(int hz) override;
  // Writes one point of a shape table; InitFunctions uses shapes 0 to 9 and points 0 to 999.
  int SetFunction(int shape, int point, int value) override;
  int GetFunction(int shape, int point) override;
  int InitFunctions() override;
  int SetPlayheadStart(int frame) override;
  int SetLoopStart(int frame) override;
  int SetLoopLength(int frames) override;
  int GetLoop() override;
  int GetIsLooped() override;
  int SetIsLooped(int flag) override;
  int SetADSR(int env, int delay, int attack, int decay, int sustain, int release) override;
  int GetDelay(int env) override;
  int GetAttack(int env) override;
  int GetDecay(int env) override;
  int GetSustain(int env) override;
  int GetRelease(int env) override;
  int SetWaveTableAmount(int n) override;
  int GetWaveTableAmount() override;
  int SetWaveLoopStart(int step) override;
  int SetWaveLength(int waves) override;
  int SetIsWaveTable(int flag) override;
  int GetIsWaveTable() override;
  int SetIsPPGWaveTable(int flag) override;
  int GetIsPPGWaveTable() override;
  int WaveLoopStart() override;
  int WaveLength() override;
  int WaveTable(int step) override;
  int WaveTableRepeat(int step) override;
  int SetWaveTable(int step, int wave) override;
  int SetWaveTableRepeat(int step, int count) override;
  int SetWaveTableRep(int step, int wave, int count) override;
  int SetLFOWave(int lfo, int shape) override;
  int GetLFOWave(int lfo) override;
  int SetLFOTime(int lfo, int mode) override;
  int GetLFOTime(int lfo) override;
  int SetLFOHertzRate(int lfo, int rate) override;
  int GetLFOHertzRate(int lfo) override;
  int SetLFOSteps(int lfo, int steps) override;
  int GetLFOSteps(int lfo) override;
  int SetLFOStep(int lfo, int step, int value) override;
  int GetLFOStep(int lfo, int step) override;
  int SetLFOOffset(int lfo, int offset) override;
  int GetLFOOffset(int lfo) override;
  int SetMatrixLevel(int row, int level) override;
  int GetMatrixLevel(int row) override;
  int SetModMatrix(int row, int column, int on) override;
  int GetModMatrix(int row, int column) override;
  int SetRotorActive(int flag) override;
  int GetRotorActive() override;
  int SetRotorTime(int ms) override;
  int GetRotorTime() override;
  int SetRotorCount(int n) override;
  int GetRotorCount() override;
  int SetRotor(int step, int value) override;
  int GetRotor(int step) override;
  int SetRotorLevel(int step, int level) override;
  int GetRotorLevel(int step) override;
  int SetLFOVertical(int lfo, int offset) override;
  int GetLFOVertical(int lfo) override;
  int SetLFOScale(int lfo, int scale) override;
  int GetLFOScale(int lfo) override;

  // A sound owning the mixer sample `handle`; the record is not kept.
  static std::shared_ptr<TZuroVezavSound> CreateWithSound(sample* handle, const std::shared_ptr<TAudioSample>& record);
  // The mixer keeps no loop query: both answer 0.
  int GetLoopStart() { return 0; }
  int GetLoopLength() { return 0; }

  // Freed by the destructor, so one pointer must belong to one object only. It can be null, and
  // code that looks inside must test it first.
  sample* fa_sound = nullptr;

 protected:
  // Answers 8 only when the sample exists, has frames and its bits field is 8; a null handle gives
  // 16.
  int SampleBits() override;

 private:
  // Shared body of Play and Cue. Gives null for a channel of another driver and when the mixer
  // returns handle 0.
  TChannelPtr Start(const TChannelPtr& channel, int paused);
};

// Wraps one mixer channel by its integer handle. The object frees the handle when it dies, unless
// Stop has already given it up.
class TZuroVezavChannel : public TChannel {
 public:
  ~TZuroVezavChannel() override;

  int Stop() override;
  int SetPaused(int flag) override;
  int SetVolume(float v) override;
  int SetPan(float p) override;
  int SetDepth(float d) override;
  int SetRate(float r) override;
  int Playing() override;
  int Restart() override;
  int SetAllFxSend(float s0, float s1, float s2, float s3, float s4, float s5, float s6, float s7, float direct) override;
  int SetFXSend(float send, float level) override;
  int GetFXSend(float send) override;
  int SetStartDelay(float ms) override;
  int GetStartDelay() override;
  int SetPlayStart(int offset) override;
  int SetPlayEnd(int position) override;
  int ResetPlayStartEnd() override;
  int GetHertzFreq() override;
  int GetPosition() override;
  int GetPlayTime() override;
  int GetPlayPosition() override;
  int GetWaveTruePlayPosition() override;
  int GetWavePlayPosition() override;
  int SetWavetable(int flag) override;
  int Wavetable() override;
  int WaveLoopStart() override;
  int WaveLength() override;
  int GetWaveTablePlayhead() override;
  int WaveTableRepeatPlayhead() override;
  int SetLFOHertz(int lfo, float hz) override;
  int GetLFO(int lfo) override;
  int KeyUp() override;
  // This and the three calls below act on the mixer's global effects: the channel's own handle
  // plays no part, so a change is not limited to this channel.
  int SetAudioFX(int code, int unit, int value) override;
  int GetAudioFX(int code, int unit) override;
  int SetAudioFXRoute(float route) override;
  int GetAudioFXRoute() override;
  int Position();

  // The new object takes over the handle and will free it, so no second object may be made for the
  // same one.
  static std::shared_ptr<TZuroVezavChannel> CreateWithChannel(int handle);

  // 0 means no channel: the value before CreateWithChannel sets it and again after Stop.
  int fa_channel = 0;
};

class TZuroVezavAudioDriver : public TAudioDriver {
 public:
  std::string Name() override { return _name; }
  // Gives 1 on success and 0 when fa_Init answers -1.
  int Startup() override;
  int Shutdown() override;
  // Turns big-endian 16-bit data into native order, then cuts the frame count to the bytes
  // present: at 4 bytes per frame, a length of 1000 with 3000 bytes plays 750 frames. Bit 0 of
  // flags asks for a loop.
  TSoundPtr CreateSound(const std::shared_ptr<TAudioSample>& sample, int flags) override;
  // Null when the mixer hands out handle 0.
  TChannelPtr AllocChannel() override;

  // A new driver, which joins the driver list and stays there.
  static TZuroVezavAudioDriver* Create(const std::string& name, int mode);

  std::string _name;
  int _mode = 0;
};
