// The sample edits of a sub-voice and the bank's edit entry. Every edit
// keeps one level of undo, and the synthesis controls of the sound are
// taken out before it and put back after it, so they survive a new sound.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "platform/system/runtime.h"
#include "source/sampler/samplefx.h"
#include "source/sampler/voice.h"
#include "source/sampler/voicefilter.h"

namespace {

// The views after an edit that changes the length or layout.
void ResetView(TVoice& voice, int highlightStart) {
  voice.HighlightStart = highlightStart;
  voice.HighlightEnd = -1;
  voice.WindowStart = 0, voice.WindowEnd = -1;
  voice.EditWindowStart = 0, voice.EditWindowEnd = -1;
}

// Frames start..end - 1 of `sound` as a sound of the clipboard's own: when
// the range makes nothing, a copy of the whole sound, or null when even that
// cannot be made, so the clipboard never shares the sub-voice's data.
TSoundPtr ClipOf(const TSoundPtr& sound, int start, int end) {
  TSoundPtr clip = sound->CopyRange(start, end);
  if (clip == sound) clip = sound->Copy();
  if (clip == sound) return nullptr;
  clip->CopyData(sound);
  return clip;
}

// The clipboard in the channel layout of a sound of `channels` channels.
TSoundPtr ClipboardFor(int channels) {
  TSoundPtr clip = gSoundCopy;
  if (!clip || clip->GetAudioSampleMono() == channels) return clip;
  return channels == 2 ? clip->MonoToStereo(clip, 0) : clip->StereoToMono(clip, 0);
}

}  // namespace

int TVoices::Filter(int v, int sv, int start, int end, int amount, int code) {
  TVoice* voice = InTable(v, sv) ? Pair(v, sv) : nullptr;
  if (!voice) {
    if (code < 1 || code > 4 || !InTable(v, sv)) return 0;
    const int channels = gSoundCopy && gSoundCopy->GetAudioSampleMono() == 2 ? 2 : 1;
    // A silent frame to paste into.
    auto sample = CreateAudioSample(1, 44100, channels == 1 ? SF_MONO16 : SF_STEREO16);
    TransferToVoice(v, sv, sample, "", "New Sound", "New Sound", 0, 0, 0);
    voice = Pair(v, sv);
    if (!voice) return 0;
    voice->MixMute = 0;
    SetVolume(v, sv, 12, float(sv));
    amount = 0;
  } else {
    Stop(v, sv);
  }
  Print(" Voice.Filter start=" + std::to_string(start) + " end=" + std::to_string(end));
  voice->SampleModified = 1;
  voice->DoFilter(start, end, amount, code);
  return 0;
}

int TVoice::DoFilter(int start, int end, int amount, int code) {
  if (!EffectFilter) EffectFilter = std::make_unique<TFilter>();
  Print("Voice DoFilter Effect=" + std::to_string(code));
  if (Sound) {
    CopyControlData(Sound, &gSoundData, "data");
    if (code >= 21 && code <= 23) gSoundCopy = ClipOf(Sound, start, end);
    SetUndo();
    if (!Edit(start, end, amount, code)) return 0;
  }
  if (!Sound) {
    GotSound = 0;
    Print("Filter Error");
    return 0;
  }
  RefillData(Channels(), Frames(), static_cast<int16_t*>(Sound->GetAudioSample()));
  PasteControlData(&gSoundData, Sound, "data");
  return 0;
}

bool TVoice::Edit(int start, int end, int amount, int code) {
  switch (code) {
    case 1: case 3:
      SetSound(Sound->Insert(amount, ClipboardFor(Channels()), code == 3 ? 1 : 0));
      ResetView(*this, 0);
      return true;
    case 2: case 4: case 6: case 8: case 9: case 10: case 11: case 12: case 13: case 14: {
      const int64_t position = int64_t(amount) * CurrChannel;
      const int64_t samples = int64_t(Frames()) * Channels();
      if (position >= 0 && position <= samples) EffectFilter->DoEditFilter(Sound, int(position), code, gSoundCopy);
      return true;
    }
    case 15: case 16: case 17: case 18: {
      static constexpr float kFactor[] = {2.0f, 0.5f, 1.5f, 0.75f};
      SetSound(Sound->Extend(Sound, kFactor[code - 15]));
      ResetView(*this, -1);
      return true;
    }
    case 21:
      if (Sound->TestCut(start, end) == -1) SetSound(Sound->Cut(start, end));
      ResetView(*this, 0);
      return true;
    case 22: return true;
    case 23: EffectFilter->DoFilter(Sound, start, end, 44, amount, gSoundCopy); return true;
    case 24:
      SetSound(Sound->CopyRange(start, end));
      ResetView(*this, 0);
      return true;
    case -121: case -122: case -123: case -124: return CrossFade(code);
    case 141: case 142: case 143: case 150:
      SetSound(Sound->MonoToStereo(Sound, code == 150 ? 3 : code - 141));
      CurrChannel = 2;
      ResetView(*this, -1);
      return true;
    case 144: case 145: case 146:
      SetSound(Sound->StereoToMono(Sound, code - 144));
      CurrChannel = 1;
      ResetView(*this, -1);
      return true;
    case -5: case -6: case -7: {
      const int last = int(std::min<int64_t>(int64_t(std::max(Frames() - 1, 0)) * Channels(), INT32_MAX));
      gSoundCopy = ClipOf(Sound, 0, last);
      EffectFilter->DoFilter(Sound, 0, last, code, amount, gSoundCopy);
      return true;
    }
    default: EffectFilter->DoFilter(Sound, start, end, code, amount, gSoundCopy); return true;
  }
}

bool TVoice::CrossFade(int code) {
  if (LoopXFade < 1 || LoopXFade < LoopStart || LoopXFade > LoopEnd || LoopStart < 0 || LoopEnd < 0) return false;
  const bool fromStart = code == -121 || code == -123;
  const bool halfLevel = code == -123 || code == -124;
  const double middle = (double(LoopEnd) + double(LoopStart)) * 0.5;
  if (fromStart) {
    if (LoopXFade < middle) LoopXFade = int(middle);
  } else if (LoopEnd - LoopXFade > LoopStart) {
    LoopXFade = LoopEnd - LoopStart;
  }
  const int64_t c = CurrChannel == 2 ? 2 : 1;
  const int64_t s = LoopStart * c, e = LoopEnd * c, x = LoopXFade * c, n = e - x;
  const float step = 1.0f / float(n);
  const std::span<int16_t> p(static_cast<int16_t*>(Sound->GetAudioSample()),
                             size_t(std::max(Frames(), 0)) * size_t(std::max(Channels(), 0)));
  // The walk stops at the last frame of the sample.
  const int64_t stop = std::min<int64_t>(e, (int64_t(Frames()) - 1) * c);
  int64_t src = fromStart ? s : s - n;
  float w = 1.0f, w2 = 1.0f;
  for (int64_t i = x; i <= stop; i++, src++) {
    if (src >= 0 && src < int64_t(p.size())) {
      const double a = p[size_t(i)], b = p[size_t(src)];
      const double mixed = a * double(halfLevel ? w2 : w) + b * (1.0 - double(w));
      p[size_t(i)] = samplefx::Wrap16(samplefx::CheckedTrunc(mixed));
    }
    w -= step;
    w2 -= step * 0.5f;
  }
  if (fromStart) {
    LoopStart = samplefx::CheckedTrunc(c == 1 ? double(LoopStart) + double(n) : double(LoopStart) + double(n) * 0.5);
    SetLoop();
  }
  return true;
}
