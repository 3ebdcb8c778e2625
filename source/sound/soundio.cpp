// The loader's record, its preview playback, its overview and the load
// ending that every load runs.
#include "source/sound/soundio.h"

#include <algorithm>
#include <cstring>

#include "platform/system/runtime.h"

TSoundIO::TSoundIO() : Channel(AllocChannel()) {}

int TSoundIO::Init() { return ResetTempData(); }

// Stops playback and blanks the overview but keeps Sound and TempSample; GotSound at 0 is what
// makes the play methods refuse them.
int TSoundIO::ResetTempData() {
  std::fill(std::begin(data), std::end(data), 0.0f);
  GotSound = 0;
  CurrChannel = 0;
  CurrBits = 8;
  if (Channel) StopTemp();
  return 0;
}

int TSoundIO::StopTemp() {
  PauseChannel(Channel);
  return 0;
}

int TSoundIO::KeyUp() {
  if (Channel) Channel->KeyUp();
  return 0;
}

int TSoundIO::SetTempVol(float volume) {
  if (Sound && GotSound == 1) SetChannelVolume(Channel, volume);
  return 0;
}

int TSoundIO::SetTempFreq(float rate) {
  if (Sound && GotSound == 1) SetChannelRate(Channel, rate);
  return 0;
}

// Common path of the PlayTemp methods; a null volume or pan leaves that setting of the channel
// untouched.
int TSoundIO::Play(float rate, const float* sends, const float* volume, const float* pan) {
  if (!Sound || GotSound == 0) return 0;
  // Loop points count only when the start lies before the end: 100 and 500 give a loop of 400
  // frames. Equal points mean no loop.
  if (LpStart < LpEnd) {
    Sound->SetIsLooped(1);
    Sound->SetIsWaveTable(0);
    Sound->SetIsPPGWaveTable(0);
    Sound->SetLoopStart(LpStart);
    Sound->SetLoopLength(LpEnd - LpStart);
    Sound->SetPlayheadStart(0);
  }
  CueSound(Sound, Channel);
  if (Channel)
    Channel->SetAllFxSend(sends[0], sends[1], sends[2], sends[3], sends[4], sends[5], sends[6], sends[7], sends[8]);
  SetChannelRate(Channel, rate);
  if (volume) SetChannelVolume(Channel, *volume);
  if (pan) SetChannelPan(Channel, *pan);
  // Comes last, so that the sends, rate, volume and pan are in place before the channel runs.
  ResumeChannel(Channel);
  return 1;
}

namespace {
// Nothing to the eight effect sends, the full 1000 to the direct output in the last place.
constexpr float kDry[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1000};
}

int TSoundIO::PlayTempVol(float rate, float volume) { return Play(rate, kDry, &volume, nullptr); }
int TSoundIO::PlayTempVolPan(float rate, float volume, float pan) { return Play(rate, kDry, &volume, &pan); }
int TSoundIO::PlayTemp(float rate) { return Play(rate, kDry, nullptr, nullptr); }

int TSoundIO::PlayTempVoice(float rate, float s0, float s1, float s2, float s3, float s4, float s5, float s6, float s7,
                            float direct) {
  const float sends[9] = {s0, s1, s2, s3, s4, s5, s6, s7, direct};
  return Play(rate, sends, nullptr, nullptr);
}

// Answers 1, not 0, when there is no sample.
int TSoundIO::GetLength() { return TempSample ? TempSample->length : 1; }

int TSoundIO::Playing() { return Sound && GotSound == 1 && Channel && Channel->Playing() != 0 ? 1 : 0; }

// -1 when nothing is playing, since 0 is a valid position.
int TSoundIO::GetPlayhead() {
  if (!Sound || GotSound == 0 || !Channel || Channel->Playing() == 0) return -1;
  return Channel->GetPlayPosition();
}

// Reduces TempSample to the 512 floats of data by picking evenly spaced values, not peaks, and
// sets GotSound so that playback is allowed.
int TSoundIO::FillTempData() {
  if (!TempSample) {
    ResetTempData();
    return 0;
  }
  // Points into TempSample's own buffer, so it holds only as long as that sample does.
  SegmentPtr = reinterpret_cast<int16_t*>(TempSample->data());
  const int len = TempSample->length;
  auto value = [&](int64_t index) {
    int16_t v;
    std::memcpy(&v, TempSample->data() + index * 2, 2);
    return float(v) / 32767.0f;
  };
  if (TempSample->format == SF_MONO16) {
    CurrChannel = 1;
    // The last step lands on len itself: 5110 frames give a step of 10 and a final index of 5110.
    // The range test below turns such points into 0, and an empty sample into silence.
    const float step = float(len) / 511.0f;
    for (int i = 0; i < 512; i++) {
      const int idx = int(float(i) * step);
      data[i] = idx >= 0 && idx < len - 1 ? value(idx) : 0.0f;
    }
  } else if (TempSample->format == SF_STEREO16) {
    CurrChannel = 2;
    const float step = float(len) / 255.0f;
    // Stereo values alternate left and right, so data holds 256 pairs. The index is 64-bit because
    // twice the length can exceed an int.
    const int64_t last = 2 * int64_t(len) - 1;
    for (int k = 0; k < 256; k++) {
      const int64_t f = int(float(k) * step);
      data[2 * k] = 2 * f < last ? value(2 * f) : 0.0f;
      data[2 * k + 1] = 2 * f + 1 < last ? value(2 * f + 1) : 0.0f;
    }
  }
  GotSound = 1;
  return 0;
}

int TSoundIO::SetTempSound(const std::string& name) {
  TempSound = name;
  return 0;
}

std::string TSoundIO::RefusalText() const {
  switch (Refused) {
    case Refusal::Unreadable: return UnreadableWhy.empty() ? "cannot be read" : UnreadableWhy;
    case Refusal::NotSample: return "not a sample file it reads";
    case Refusal::Format: return "a sample format it does not read";
    case Refusal::Compressed: return "compressed data, which it does not read";
    case Refusal::Sizes: return "sizes that do not fit the file";
    case Refusal::NoFrames: return "empty: no sample frames";
    case Refusal::None: break;
  }
  return "refused by the loader";
}

// Answers 1 only when a shown sample was cleared; a second failure in a row answers 0.
int TSoundIO::LoadFailed() {
  ResetTempData();
  if (DataType == SOUND_WAVE) {
    DataType = SOUND_CLEAR;
    return 1;
  }
  return 0;
}

// Turns a reader's result into the loader's state. Success needs both a result of 1 and a
// TempSample; the return value tells whether the shown sample changed.
int TSoundIO::LoadEnding(int result, const std::string& path) {
  if (result != 1 || !TempSample) {
    // The headerless readers refuse only a file too short for its layout.
    Refuse(Refusal::Sizes);
    return LoadFailed();
  }
  Refused = Refusal::None;
  // Loop points come from the file: hold them within the sample.
  if (LpStart < LpEnd) {
    // For 1000 frames, 900..1200 becomes 900..1000. Points wholly beyond the end, such as
    // 1500..2000, both become 1000, and Play then does not loop.
    LpStart = std::clamp(LpStart, 0, TempSample->length);
    LpEnd = std::clamp(LpEnd, 0, TempSample->length);
  }
  // Follows the clamping, so the new Sound is never played with loop points outside its sample.
  Sound = LoadSound(TempSample, 0);
  TempSound = path;
  FillTempData();
  GotSound = 1;
  DataType = SOUND_WAVE;
  return 1;
}

std::shared_ptr<TAudioSample> TSoundIO::NewSample(int64_t frames, int format) {
  // Checked while still 64-bit, because the cast to int below would silently change a larger
  // count.
  if (frames < 0 || frames > INT32_MAX) return nullptr;
  return CreateAudioSample(int(frames), 44100, format);
}

std::shared_ptr<TAudioSample> TSoundIO::NewSampleForOverwrite(int64_t frames, int format) {
  auto sample = frames < 0 || frames > INT32_MAX ? nullptr : CreateAudioSampleForOverwrite(int(frames), 44100, format);
  // Unlike NewSample, this records why it failed, so RefusalText can tell an empty file from one
  // with impossible sizes.
  if (!sample) Refuse(frames == 0 ? Refusal::NoFrames : Refusal::Sizes);
  return sample;
}
