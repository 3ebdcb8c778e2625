// The sub-voice: its sound, overview, playing, control snapshots and one
// level of undo and redo.
#include "source/sampler/voice.h"

#include <cstring>

#include "platform/system/runtime.h"
#include "source/sampler/voicefilter.h"

int WaveCountOfTable(int voiceTable) {
  return voiceTable == VOICE_TABLE64 ? 64 : voiceTable == VOICE_TABLE128 ? 128 : 32;
}

namespace {

// A 16-bit little-endian record of the same frames: 8-bit data is unsigned
// and takes the high byte, big-endian data is swapped.
std::shared_ptr<TAudioSample> As16Bit(const std::shared_ptr<TAudioSample>& in) {
  if (!in) return nullptr;
  switch (in->format) {
    // Data already in this layout is handed back as the same shared record, not a copy.
    case SF_MONO16:
    case SF_STEREO16: return in;
    case SF_MONO16BE: return ConvertAudioSample(*in, SF_MONO16);
    case SF_STEREO16BE: return ConvertAudioSample(*in, SF_STEREO16);
    case SF_MONO8:
    case SF_STEREO8: {
      const int channels = in->format == SF_MONO8 ? 1 : 2;
      auto out = CreateAudioSample(in->length, in->hertz, channels == 1 ? SF_MONO16 : SF_STEREO16);
      if (!out) return nullptr;
      // The smaller of the two sizes keeps the loop inside the input when a record holds fewer
      // bytes than its length promises.
      const size_t n = std::min(in->bytes.size(), size_t(in->length) * size_t(channels));
      auto* dst = reinterpret_cast<int16_t*>(out->data());
      // Centring on 128 maps 128 to 0, 0 to -32768 and 255 to 32512, so the result always fits 16
      // bits.
      for (size_t i = 0; i < n; i++) dst[i] = int16_t((int(in->bytes[i]) - 128) * 256);
      return out;
    }
    default: return nullptr;
  }
}

}  // namespace

// Both control snapshots are allocated up front because CopyControlData does nothing when given a
// null target.
TVoice::TVoice()
    : UndoSoundData(std::make_unique<TVoiceData>()), RedoSoundData(std::make_unique<TVoiceData>()) {}

// Defined here because voice.h only declares TFilter, and destroying the unique_ptr that holds one
// needs the full type.
TVoice::~TVoice() = default;

int TVoice::Frames() const { return Sound ? Sound->GetAudioSampleLength() : 0; }
int TVoice::Channels() const { return Sound ? Sound->GetAudioSampleMono() : 0; }

// SamplePtr borrows the buffer of Sound and owns nothing, so it has to be renewed whenever Sound
// changes or it could outlive its data.
void TVoice::SetSound(TSoundPtr sound) {
  Sound = std::move(sound);
  SamplePtr = Sound ? static_cast<int16_t*>(Sound->GetAudioSample()) : nullptr;
}

int TVoice::Init() { return ResetVoice(); }

int TVoice::Stop(const TChannelPtr& channel) {
  if (GotSound && channel) PauseChannel(channel);
  return 0;
}

int TVoice::Play(const TChannelPtr& channel, float trackedRate, float fixedRate, float volume, int mute) {
  // GotSound can be 0 while Sound is still set: ResetData clears the flag alone, and playing is
  // refused until FillData or RefillData sets it again.
  if (!GotSound || !Sound || !channel) return 0;
  const float rate = KeyboardTracking ? trackedRate : fixedRate;
  // The channel hands its start delay to the voice it starts or restarts:
  // set before, so that this note is delayed, not the next.
  channel->SetStartDelay(float(MixStartDelay));
  if (channel->Playing()) {
    PauseChannel(channel);
    InitChannel(channel);
  } else {
    CueSound(Sound, channel);
  }
  SetChannelRate(channel, rate);
  float level = 0;
  if (mute == -99) level = MixMute ? 0.0f : mixvolume * volume;
  else if (mute == 0) level = mixvolume * volume;
  SetChannelVolume(channel, level);
  // MixPan is kept in hundredths, so 50 reaches the channel as 0.5.
  SetChannelPan(channel, MixPan / 100.0f);
  ResumeChannel(channel);
  return 1;
}

int TVoice::PlayPart(const TChannelPtr& channel, float trackedRate, float fixedRate, int start, int end) {
  if (!GotSound || !Sound || !channel) return 0;
  const float rate = KeyboardTracking ? trackedRate : fixedRate;
  // The channel's play range counts 16-bit values, not frames.
  const int ch = std::max(Channels(), 1);
  // A negative bound is passed on unscaled. For a stereo sound, frame 100 becomes value 200.
  channel->SetPlayStart(start >= 0 ? start * ch : start);
  channel->SetPlayEnd(end >= 0 ? end * ch : end);
  channel->SetStartDelay(float(MixStartDelay));
  CueSound(Sound, channel);
  SetChannelRate(channel, rate);
  SetChannelVolume(channel, MixMute ? 0.0f : mixvolume);
  SetChannelPan(channel, MixPan / 100.0f);
  ResumeChannel(channel);
  return 1;
}

int TVoice::SoundFromSample(const std::shared_ptr<TAudioSample>& sample) {
  // Clearing first means a failed load leaves GotSound at 0 and a blank overview. SetSound then
  // drops the old sound even when the new one is null.
  ResetData();
  TSoundPtr sound = LoadSound(As16Bit(sample), 0);
  SetSound(sound);
  if (!Sound) return 0;
  FillData();
  return 1;
}

int TVoice::Transfer(const std::shared_ptr<TAudioSample>& sample, const std::string& folder, const std::string& name,
                     const std::string& alias, int) {
  // The result is not looked at: the names are taken and 1 is returned even when no sound was
  // made, so a caller that needs one must check Sound.
  SoundFromSample(sample);
  dir = folder;
  Name = name;
  strAlias = alias;
  return 1;
}

int TVoice::ResetData() {
  std::memset(data, 0, sizeof data);
  GotSound = 0;
  CurrChannel = 0;
  CurrBits = 8;
  return 0;
}

// Puts settings and view state back to their start values but leaves Sound, SamplePtr, Harmonics
// and the undo and redo sounds in place. Clearing CanUndo and CanRedo is what makes Undo and Redo
// refuse the old snapshots.
int TVoice::ResetVoice() {
  ResetData();
  VoiceType = OldVoiceType = VOICE_ONESHOT;
  VoiceTable = VOICE_TABLE128;
  SampleModified = ControlModified = 0;
  Segment = 0;
  SegmentLength = 128;
  dir.clear(), Name.clear(), strAlias.clear();
  CurrDisplay = 10;
  CurrSegment = 0;
  SegmentSize = 128;
  SegmentStep = 1;
  WindowStart = 0, WindowEnd = -1;
  EditWindowStart = 0, EditWindowEnd = -1;
  HighlightStart = 0, HighlightEnd = -1;
  LoopStart = 0, LoopEnd = -1, LoopXFade = 0;
  Mouse3dX = 180, Mouse3dY = 0;
  Spacing3d = 1.0f;
  ActiveLFO = ActiveEnvelope = 0;
  mixvolume = 0.7f;
  KeyboardTracking = 1;
  MixPan = 0;
  MixMute = MixSolo = 0;
  DrumVolume = 0.7f, DrumPan = 0, DrumNote = 45;
  MixStartDelay = 0;
  RealMixVolume = 0;
  CanRedo = CanUndo = 0;
  MarkA = MarkB = -1;
  loaded = 0;
  return 0;
}

int TVoice::SetLoop() {
  if (!Sound) return 0;
  Sound->SetLoopStart(LoopStart);
  Sound->SetLoopLength(LoopEnd - LoopStart);
  return 0;
}

float TVoice::GetHarmonic(int table, int harmonic, int code) {
  // The tables are built on first use, by a read as well as by a write, so a sub-voice that never
  // touches harmonics carries none.
  if (!Harmonics) {
    Harmonics = std::make_unique<TAllHarmonics>();
    Harmonics->Init();
  }
  return Harmonics->GetValue(table, harmonic, code);
}

float TVoice::SetHarmonic(int table, int harmonic, int code, float value) {
  if (!Harmonics) {
    Harmonics = std::make_unique<TAllHarmonics>();
    Harmonics->Init();
  }
  Harmonics->SetValue(table, harmonic, code, value);
  return 0.0f;
}

// The loop limits must match the array sizes in TVoiceData, and PasteControlData must mirror every
// field read here: a control added on one side only would be lost over an undo or redo.
int TVoice::CopyControlData(const TSoundPtr& sound, TVoiceData* d, const std::string& label) {
  if (!sound || !d) return 0;
  Print("Copy Control=" + label);
  for (int e = 0; e < 4; e++) {
    d->nDelay[e] = sound->GetDelay(e);
    d->nAttack[e] = sound->GetAttack(e);
    d->nDecay[e] = sound->GetDecay(e);
    d->nSustain[e] = sound->GetSustain(e);
    d->nRelease[e] = sound->GetRelease(e);
    d->fWave[e] = float(sound->GetLFOWave(e));
    d->fHertz[e] = float(sound->GetLFOHertzRate(e));
    d->fOffset[e] = float(sound->GetLFOOffset(e));
    d->fVOffset[e] = float(sound->GetLFOVertical(e));
    d->fSync[e] = float(sound->GetLFOTime(e));
    d->fScale[e] = float(sound->GetLFOScale(e));
  }
  for (int s = 0; s < 128; s++) {
    d->nMode1Position[s] = sound->WaveTable(s);
    d->nMode1Repeat[s] = sound->WaveTableRepeat(s);
  }
  for (int k = 0; k < 16; k++) d->nRotorLevel[k] = sound->GetRotorLevel(k);
  d->nRotorActive = sound->GetRotorActive();
  d->nRotorTime = sound->GetRotorTime();
  d->nRotorCount = sound->GetRotorCount();
  for (int r = 0; r < 15; r++) {
    d->nMatrixLevel[r] = sound->GetMatrixLevel(r);
    for (int c = 0; c < 17; c++) d->nMatrix[r][c] = sound->GetModMatrix(r, c);
  }
  return 0;
}

int TVoice::PasteControlData(const TVoiceData* d, const TSoundPtr& sound, const std::string& label) {
  if (!sound || !d) return 0;
  Print("Paste Control=" + label);
  for (int e = 0; e < 4; e++) {
    sound->SetADSR(e, d->nDelay[e], d->nAttack[e], d->nDecay[e], d->nSustain[e], d->nRelease[e]);
    // The snapshot holds LFO values as floats while the setters take whole numbers. Integers up to
    // 16777216 pass through a float unchanged.
    sound->SetLFOWave(e, int(d->fWave[e]));
    sound->SetLFOHertzRate(e, int(d->fHertz[e]));
    sound->SetLFOOffset(e, int(d->fOffset[e]));
    sound->SetLFOVertical(e, int(d->fVOffset[e]));
    sound->SetLFOTime(e, int(d->fSync[e]));
    sound->SetLFOScale(e, int(d->fScale[e]));
  }
  for (int s = 0; s < 128; s++) {
    sound->SetWaveTable(s, d->nMode1Position[s]);
    sound->SetWaveTableRepeat(s, d->nMode1Repeat[s]);
  }
  for (int k = 0; k < 16; k++) sound->SetRotorLevel(k, d->nRotorLevel[k]);
  sound->SetRotorActive(d->nRotorActive);
  sound->SetRotorTime(d->nRotorTime);
  sound->SetRotorCount(d->nRotorCount);
  for (int r = 0; r < 15; r++) {
    sound->SetMatrixLevel(r, d->nMatrixLevel[r]);
    for (int c = 0; c < 17; c++) sound->SetModMatrix(r, c, d->nMatrix[r][c]);
  }
  return 0;
}

// Takes the controls and a duplicate of the sound, replacing any earlier undo snapshot, since only
// one level is kept.
int TVoice::SetUndo() {
  if (!Sound) return 0;
  CopyControlData(Sound, UndoSoundData.get(), "undo");
  UndoSound = Sound->Copy();
  UndoSound->CopyData(Sound);
  CanUndo = 1;
  return 0;
}

int TVoice::SetRedo() {
  if (!Sound) return 0;
  CopyControlData(Sound, RedoSoundData.get(), "redo");
  RedoSound = Sound->Copy();
  RedoSound->CopyData(Sound);
  CanRedo = 1;
  return 0;
}

int TVoice::Undo() {
  if (!CanUndo || !UndoSound) return 0;
  // The present state must be saved before SetSound replaces it. If an edit turned A into B, Undo
  // stores B for redo and brings back A; Redo then stores A for undo and brings back B.
  SetRedo();
  CanUndo = 0;
  // A fresh duplicate is installed, so the sub-voice does not share its sound object with the
  // stored snapshot.
  TSoundPtr sound = UndoSound->Copy();
  sound->CopyData(UndoSound);
  SetSound(sound);
  CurrChannel = UndoSound->GetAudioSampleMono();
  // RefillData renews the overview but, unlike FillData, leaves the window, highlight and marks as
  // they were.
  RefillData(Channels(), Frames(), SamplePtr);
  // This must follow SetSound, because the controls are written into whatever Sound holds at that
  // moment.
  PasteControlData(UndoSoundData.get(), Sound, "undo");
  return 1;
}

int TVoice::Redo() {
  if (!CanRedo || !RedoSound) return 0;
  SetUndo();
  CanRedo = 0;
  TSoundPtr sound = RedoSound->Copy();
  sound->CopyData(RedoSound);
  SetSound(sound);
  CurrChannel = RedoSound->GetAudioSampleMono();
  RefillData(Channels(), Frames(), SamplePtr);
  PasteControlData(RedoSoundData.get(), Sound, "redo");
  return 1;
}

// The sub-voice gets its own duplicate, and the caller's sound stays separate. The answer is 0
// both for a null sound and after success.
int TVoice::CreateFromSound(const TSoundPtr& sound) {
  if (!sound) return 0;
  TSoundPtr copy = sound->Copy();
  copy->CopyData(sound);
  SetSound(copy);
  CurrChannel = sound->GetAudioSampleMono();
  FillData();
  return 0;
}

void TVoice::Overview(int channels, int frames, const int16_t* p, int bound) {
  if (!p) frames = 0;
  if (channels == 1) {
    // Dividing by 511 spreads the slots from end to end: 5110 frames give a step of 10, so slot 1
    // reads index 10. Slot 511 lands about at index 5110, past the bound, and is stored as 0.
    const float step = float(frames) / 511.0f;
    for (int i = 0; i < 512; i++) {
      const int idx = int(float(i) * step);
      // The sign is flipped, so a sample of 32767 is stored as -1 and negative samples come out
      // positive.
      data[i] = idx >= 0 && idx < bound ? -float(p[idx]) / 32767.0f : 0.0f;
    }
  } else {
    const float step = float(frames) / 255.0f;
    for (int i = 0; i < 512; i += 2) {
      // Slots go in pairs, left in the even one and right in the odd one, which leaves 256 frames.
      // With 2550 frames the step is 10, and i = 2 gives 20 / 2, frame 10.
      const int f = int(float(i) * step) / 2;
      data[i] = 2 * f < bound ? -float(p[2 * f]) / 32767.0f : 0.0f;
      data[i + 1] = 2 * f + 1 < bound ? -float(p[2 * f + 1]) / 32767.0f : 0.0f;
    }
  }
}

int TVoice::RefillData(int channels, int frames, int16_t* address) {
  SamplePtr = address;
  // A channel count of 0 takes the stereo path with a bound of -1, so nothing is read and the
  // overview becomes all zeros.
  if (channels == 1) Overview(1, frames, address, frames - 1);
  else Overview(2, frames, address, std::min(channels, 2) * frames - 1);
  GotSound = 1;
  return 0;
}

int TVoice::FillData() {
  if (!Sound) return 0;
  const int ch = Channels(), n = Frames();
  SamplePtr = static_cast<int16_t*>(Sound->GetAudioSample());
  WindowStart = 0, WindowEnd = n;
  // Highlight and marks refer to positions in the previous data, so they are dropped along with
  // the old window.
  HighlightStart = HighlightEnd = -1;
  MarkA = MarkB = -1;
  // For other channel counts the overview and CurrChannel keep their earlier values, yet GotSound
  // is still set below.
  if (ch == 1 || ch == 2) {
    CurrChannel = ch;
    Overview(ch, n, SamplePtr, ch == 1 ? n - 1 : 2 * n - 1);
  }
  GotSound = 1;
  return 0;
}
