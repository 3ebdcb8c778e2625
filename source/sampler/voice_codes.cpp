// The parameter codes: one getter and one setter of a sub-voice's mix and
// playing controls, keyed by code.
#include <algorithm>

#include "source/sampler/voice.h"

// Reads and writes the controls of one sub-voice through a pair of switches over the same codes,
// then answers three small queries about its sound. Each function first looks the sub-voice up
// with Pair and falls back to a neutral value when there is none. The two switches do not mirror
// each other: code 17 can only be read, and 22 to 24 can only be set, acting on the channel of the
// pair. Code 2 stores RealMixVolume but reads back the product with mixvolume, so 0.8 set over a
// mixvolume of 0.5 reads as 0.4.
float TVoices::GetVolume(int v, int sv, int code) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0.0f;
  switch (code) {
    case 1: return voice->mixvolume;
    case 2: return voice->mixvolume * voice->RealMixVolume;
    case 5: return voice->Sound ? float(voice->Sound->GetHertzFreq()) : 0.0f;
    case 6: return float(rootnote[v][sv]);
    case 7: return float(voice->VoiceType);
    case 9: return float(voice->VoiceTable);
    case 10: return voice->MixPan;
    case 11: return float(voice->KeyboardTracking);
    case 12: return float(voice->MixSolo);
    case 13: return float(voice->MixMute);
    case 14: return voice->Sound ? float(voice->Sound->WaveTable(0)) : 0.0f;
    case 15: return float(voice->MarkA);
    case 16: return float(voice->MarkB);
    case 17: return note.GetPureNote(rootnote[v][sv] + 45);
    case 18: return float(voice->MixStartDelay);
    case 19: return voice->DrumVolume;
    case 20: return voice->DrumPan;
    case 21: return float(voice->DrumNote);
    default: return 0.0f;
  }
}

namespace {

// Anything below zero becomes -1, even -0.5, which plain truncation would turn into 0; 0.9 gives 0
// and 200 gives 127.
int Mark(float value) { return value < 0 ? -1 : value > 127 ? 127 : int(value); }

}  // namespace

// The result is 0 on every path, so a caller cannot tell an unknown code or an absent sub-voice
// from a change that was made.
int TVoices::SetVolume(int v, int sv, int code, float value) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  const TSoundPtr& sound = voice->Sound;
  // Frame count on entry; the cases below divide this value and do not read it again.
  const int L = voice->Frames();
  const TChannelPtr& channel = Channel[v][sv];
  switch (code) {
    case 1: voice->mixvolume = value; break;
    case 2: voice->RealMixVolume = value; break;
    case 5:
      if (sound) sound->SetHertzFreq(int(value));
      break;
    case 6: rootnote[v][sv] = int(value); break;
    case 7: {
      // Stored ahead of the sound check, so a sub-voice without a sound still takes the new type.
      voice->VoiceType = int(value);
      voice->Play(channel, 0.0f, 0.0f, GetVolume(v, sv, 17), -99);
      if (!sound) break;
      if (value == float(VOICE_ONESHOT)) {
        // All three flags are cleared because the sound may still carry those of an earlier
        // wavetable type.
        sound->SetIsLooped(0);
        sound->SetIsWaveTable(0);
        sound->SetIsPPGWaveTable(0);
        sound->SetWaveLength(0);
        sound->SetPlayheadStart(0);
        sound->SetLoopStart(0);
        sound->SetLoopLength(L);
        voice->LoopStart = 0;
        voice->LoopEnd = -1;
        voice->SetLoop();
      } else if (value == float(VOICE_LOOPED)) {
        sound->SetIsLooped(1);
        sound->SetIsWaveTable(0);
        sound->SetIsPPGWaveTable(0);
        sound->SetPlayheadStart(0);
        sound->SetLoopStart(0);
        sound->SetLoopLength(L);
        // LoopStart and LoopEnd are left alone here, so the sub-voice keeps its own loop points,
        // unlike the one-shot case.
        voice->SetLoop();
      } else if (value == float(VOICE_WAVETABLE)) {
        const int n = WaveCountOfTable(voice->VoiceTable);
        Mode1Conform(v, sv);
        // Frames in one wave, rounded down: 2048 frames in 64 waves give 32. Below, SetWaveLength
        // is given the wave count n, while the loop length is w.
        const int w = L / n;
        sound->SetLoopLength(w);
        sound->SetWaveTable(0, 0);
        sound->SetWaveLength(n);
        sound->SetWaveLoopStart(0);
        sound->SetPlayheadStart(0);
        voice->LoopStart = 0;
        voice->LoopEnd = w;
        // Called after both loop fields are set, as in the one-shot case.
        voice->SetLoop();
        sound->SetIsWaveTable(1);
        sound->SetIsPPGWaveTable(1);
      } else if (value == float(VOICE_MODE1)) {
        sound->SetIsWaveTable(1);
        sound->SetIsPPGWaveTable(0);
        const int n = WaveCountOfTable(voice->VoiceTable);
        Mode1Conform(v, sv);
        const int w = L / n;
        sound->SetWaveLength(n);
        sound->SetLoopLength(w);
        sound->SetLoopStart(0);
        voice->LoopStart = 0;
        voice->LoopEnd = w;
      }
      // A restarted voice keeps the playing mode it started with: the note
      // standing still for the change is paused, so that the next note
      // starts afresh with the new type.
      voice->Stop(channel);
      break;
    }
    case 9: {
      voice->VoiceTable = int(value);
      voice->Play(channel, 0.0f, GetVolume(v, sv, 17), 1.0f, 0);
      // Any value other than the two named tables counts as 32 waves, so 1000 frames give a loop
      // of 31.
      const int n = value == float(VOICE_TABLE64) ? 64 : value == float(VOICE_TABLE128) ? 128 : 32;
      if (sound) {
        sound->SetLoopLength(L / n);
        sound->SetLoopStart(0);
      }
      break;
    }
    case 10: voice->MixPan = value; break;
    case 11: voice->KeyboardTracking = int(value); break;
    case 12:
      if (value == 0.0f) {
        voice->MixSolo = 0;
        MixSolo[v] = -1;
      } else {
        // Solo is exclusive within voice v: the flag of each other sub-voice in the loop is
        // cleared as this one is set. Only zero or nonzero matters in value, which is why Filter
        // can pass the sub-voice number.
        for (int k = 1; k < kSize; k++) {
          TVoice* other = Pair(v, k);
          if (!other) continue;
          other->MixSolo = k == sv ? 1 : 0;
          if (k == sv) MixSolo[v] = k;
        }
      }
      break;
    case 13: voice->MixMute = int(value); break;
    case 14:
      if (sound) sound->SetWaveTable(0, int(value));
      break;
    case 15: voice->MarkA = Mark(value); break;
    case 16: voice->MarkB = Mark(value); break;
    case 18: voice->MixStartDelay = int(value); break;
    case 19: voice->DrumVolume = value; break;
    case 20: voice->DrumPan = value; break;
    case 21: voice->DrumNote = int(value); break;
    // Without keyboard tracking the value passed is ignored and the rate comes from the root note
    // through code 17.
    case 22: SetChannelRate(channel, voice->KeyboardTracking ? value : GetVolume(v, sv, 17)); break;
    // The value is scaled to percent before MixPan is added: 0.5 with a MixPan of 70 makes 120, is
    // held at 100 and sent as 1.0.
    case 23: SetChannelPan(channel, std::clamp(value * 100.0f + voice->MixPan, -100.0f, 100.0f) * 0.01f); break;
    case 24: SetChannelVolume(channel, voice->mixvolume * value); break;
    default: break;
  }
  return 0;
}

// Null means either no sub-voice or a sub-voice without a sound.
TSoundPtr TVoices::GetSound(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->Sound : nullptr;
}

// An absent sub-voice counts as mono, which agrees with the 0 that GetStereo gives for it.
float TVoices::GetChannels(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? float(voice->CurrChannel) : 1.0f;
}

float TVoices::GetStereo(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice && voice->CurrChannel == 2 ? 1.0f : 0.0f;
}
