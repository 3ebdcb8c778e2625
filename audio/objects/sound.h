// The sound layer's objects: a playable sound, a channel that plays voices
// of sounds, and the exchangeable driver that makes both. The classes here
// are silent: every playback and setting operation does nothing and answers
// 0 until a driver's subclass gives it meaning. The sample-editing
// operations are built here once for every driver.
//
// Objects are shared: whoever keeps a sound or a channel holds a shared
// pointer to it, and the last holder's release frees its sample or channel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audiosample.h"

class TReadStream;
class TChannel;
class TSound;
using TSoundPtr = std::shared_ptr<TSound>;
using TChannelPtr = std::shared_ptr<TChannel>;

class TSound : public std::enable_shared_from_this<TSound> {
 public:
  virtual ~TSound() = default;

  // Starts a voice of the sound on `channel` (null: a new channel); answers
  // the channel playing it, or null. Cue starts it paused.
  virtual TChannelPtr Play(const TChannelPtr& channel);
  virtual TChannelPtr Cue(const TChannelPtr& channel);

  // A sound of the current driver from a record, or from what the loader
  // reads (a path, a stream, bytes in memory). Flag bit 0: looped.
  static TSoundPtr Load(const std::shared_ptr<TAudioSample>& sample, int flags);
  static TSoundPtr Load(const std::string& path, int flags);
  static TSoundPtr Load(TReadStream& stream, int flags);

  // Editing: each builds a new 44100 Hz sound of default settings from the
  // receiver's frames, or answers the receiver itself when it makes
  // nothing. Positions and lengths are frames.
  virtual int TestCut(int start, int end);
  virtual TSoundPtr Insert(int pos, const TSoundPtr& clip, int reverse);
  virtual TSoundPtr Cut(int start, int end);
  virtual TSoundPtr CopyRange(int start, int end);
  virtual TSoundPtr Copy();
  virtual int CopyData(const TSoundPtr& src);
  virtual TSoundPtr Extend(const TSoundPtr& sound, float factor);
  virtual TSoundPtr StereoToMono(const TSoundPtr& sound, int mode);
  virtual TSoundPtr MonoToStereo(const TSoundPtr& sound, int mode);

  // The frames (16-bit, or 8-bit for a sound made from an 8-bit record),
  // their count and the channel count.
  virtual void* GetAudioSample() { return nullptr; }
  virtual int GetAudioSampleLength() { return 0; }
  virtual int GetAudioSampleMono() { return 0; }
  virtual int GetHertzFreq() { return 0; }
  virtual int SetHertzFreq(int) { return 0; }
  virtual int SetFunction(int, int, int) { return 0; }
  virtual int GetFunction(int, int) { return 0; }
  virtual int InitFunctions() { return 0; }
  virtual int SetPlayheadStart(int) { return 0; }
  virtual int SetLoopStart(int) { return 0; }
  virtual int SetLoopLength(int) { return 0; }
  virtual int GetLoop() { return 0; }
  virtual int GetIsLooped() { return 0; }
  virtual int SetIsLooped(int) { return 0; }
  virtual int SetADSR(int, int, int, int, int, int) { return 0; }
  virtual int GetDelay(int) { return 0; }
  virtual int GetAttack(int) { return 0; }
  virtual int GetDecay(int) { return 0; }
  virtual int GetSustain(int) { return 0; }
  virtual int GetRelease(int) { return 0; }
  virtual int SetWaveTableAmount(int) { return 0; }
  virtual int GetWaveTableAmount() { return 0; }
  virtual int SetWaveLoopStart(int) { return 0; }
  virtual int SetWaveLength(int) { return 0; }
  virtual int SetIsWaveTable(int) { return 0; }
  virtual int GetIsWaveTable() { return 0; }
  virtual int SetIsPPGWaveTable(int) { return 0; }
  virtual int GetIsPPGWaveTable() { return 0; }
  virtual int WaveLoopStart() { return 0; }
  virtual int WaveLength() { return 0; }
  virtual int WaveTable(int) { return 0; }
  virtual int WaveTableRepeat(int) { return 0; }
  virtual int SetWaveTable(int, int) { return 0; }
  virtual int SetWaveTableRepeat(int, int) { return 0; }
  virtual int SetWaveTableRep(int, int, int) { return 0; }
  virtual int SetLFOWave(int, int) { return 0; }
  virtual int GetLFOWave(int) { return 0; }
  virtual int SetLFOTime(int, int) { return 0; }
  virtual int GetLFOTime(int) { return 0; }
  virtual int SetLFOHertzRate(int, int) { return 0; }
  virtual int GetLFOHertzRate(int) { return 0; }
  virtual int SetLFOSteps(int, int) { return 0; }
  virtual int GetLFOSteps(int) { return 0; }
  virtual int SetLFOStep(int, int, int) { return 0; }
  virtual int GetLFOStep(int, int) { return 0; }
  virtual int SetLFOOffset(int, int) { return 0; }
  virtual int GetLFOOffset(int) { return 0; }
  virtual int SetMatrixLevel(int, int) { return 0; }
  virtual int GetMatrixLevel(int) { return 0; }
  virtual int SetModMatrix(int, int, int) { return 0; }
  virtual int GetModMatrix(int, int) { return 0; }
  virtual int SetRotorActive(int) { return 0; }
  virtual int GetRotorActive() { return 0; }
  virtual int SetRotorTime(int) { return 0; }
  virtual int GetRotorTime() { return 0; }
  virtual int SetRotorCount(int) { return 0; }
  virtual int GetRotorCount() { return 0; }
  virtual int SetRotor(int, int) { return 0; }
  virtual int GetRotor(int) { return 0; }
  virtual int SetRotorLevel(int, int) { return 0; }
  virtual int GetRotorLevel(int) { return 0; }
  virtual int SetLFOVertical(int, int) { return 0; }
  virtual int GetLFOVertical(int) { return 0; }
  virtual int SetLFOScale(int, int) { return 0; }
  virtual int GetLFOScale(int) { return 0; }

 protected:
  // Bits of one value of the frames: the editing operations take 16 only.
  virtual int SampleBits() { return 16; }

 private:
  TSoundPtr Self() { return shared_from_this(); }
  // A new sound of `frames` frames and the receiver's channel count whose
  // frames `fill` writes; the receiver when none can be made.
  template <class Fill>
  TSoundPtr Make(int frames, int channels, Fill fill);
};

class TChannel {
 public:
  virtual ~TChannel() = default;
  virtual int Stop() { return 0; }
  virtual int SetPaused(int) { return 0; }
  virtual int SetVolume(float) { return 0; }
  virtual int SetPan(float) { return 0; }
  virtual int SetDepth(float) { return 0; }
  virtual int SetRate(float) { return 0; }
  virtual int Playing() { return 0; }
  virtual int Restart() { return 0; }
  virtual int SetAllFxSend(float, float, float, float, float, float, float, float, float) { return 0; }
  virtual int SetFXSend(float, float) { return 0; }
  virtual int GetFXSend(float) { return 0; }
  virtual int SetStartDelay(float) { return 0; }
  virtual int GetStartDelay() { return 0; }
  virtual int SetPlayStart(int) { return 0; }
  virtual int SetPlayEnd(int) { return 0; }
  virtual int ResetPlayStartEnd() { return 0; }
  virtual int GetHertzFreq() { return 0; }
  virtual int GetPosition() { return 0; }
  virtual int GetPlayTime() { return 0; }
  virtual int GetPlayPosition() { return 0; }
  virtual int GetWaveTruePlayPosition() { return 0; }
  virtual int GetWavePlayPosition() { return 0; }
  virtual int SetWavetable(int) { return 0; }
  virtual int Wavetable() { return 0; }
  virtual int WaveLoopStart() { return 0; }
  virtual int WaveLength() { return 0; }
  virtual int GetWaveTablePlayhead() { return 0; }
  virtual int WaveTableRepeatPlayhead() { return 0; }
  virtual int SetLFOHertz(int, float) { return 0; }
  virtual int GetLFO(int) { return 0; }
  virtual int KeyUp() { return 0; }
  virtual int SetAudioFX(int, int, int) { return 0; }
  virtual int GetAudioFX(int, int) { return 0; }
  virtual int SetAudioFXRoute(float) { return 0; }
  virtual int GetAudioFXRoute() { return 0; }
};

// An audio back end with a name. Every driver joins the driver list when it
// is made (newest first) and stays in it. This class is the silent "Null"
// driver.
class TAudioDriver {
 public:
  TAudioDriver();
  virtual ~TAudioDriver() = default;
  TAudioDriver(const TAudioDriver&) = delete;
  TAudioDriver& operator=(const TAudioDriver&) = delete;

  virtual std::string Name() { return "Null"; }
  virtual int Startup() { return 1; }
  virtual int Shutdown() { return 0; }
  virtual TSoundPtr CreateSound(const std::shared_ptr<TAudioSample>& sample, int flags);
  virtual TChannelPtr AllocChannel();
  virtual TSoundPtr LoadSound(const std::shared_ptr<TAudioSample>& sample, int flags);

  TAudioDriver* _succ = nullptr;  // the next driver of the list
};

// ---- Module functions -------------------------------------------------------------------
// The channel functions take a channel; a null one does nothing and answers 0.

// The current driver: the first call starts "ZuroVezav", or the "Null"
// driver when it does not start.
TAudioDriver* GetAudioDriver();
TSoundPtr LoadSound(const std::shared_ptr<TAudioSample>& sample, int flags);
TSoundPtr LoadSound(const std::string& path, int flags);
TChannelPtr PlaySound(const TSoundPtr& sound, const TChannelPtr& channel = nullptr);
TChannelPtr CueSound(const TSoundPtr& sound, const TChannelPtr& channel = nullptr);
TChannelPtr AllocChannel();
int StopChannel(const TChannelPtr& channel);
int ChannelPlaying(const TChannelPtr& channel);
int GetPosition(const TChannelPtr& channel);
int SetChannelVolume(const TChannelPtr& channel, float volume);
int SetChannelPan(const TChannelPtr& channel, float pan);
int SetChannelDepth(const TChannelPtr& channel, float depth);
int SetChannelRate(const TChannelPtr& channel, float rate);
int PauseChannel(const TChannelPtr& channel);
int ResumeChannel(const TChannelPtr& channel);
int InitChannel(const TChannelPtr& channel);
int SetChannelStartDelay(const TChannelPtr& channel, float ms);
int GetChannelStartDelay(const TChannelPtr& channel);
// The drivers' names in list order (newest first), at most 100.
std::vector<std::string> AudioDrivers();
int AudioDriverExists(const std::string& name);
// Shuts the current driver down and starts the named one (any case);
// 1 when it started, else 0 with the "Null" driver current.
int SetAudioDriver(const std::string& name);
