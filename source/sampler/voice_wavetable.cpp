// The wavetable calculation: one wave of a sub-voice's sample from its
// harmonic table of the same number, written in place.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "source/sampler/voice.h"

int TVoices::GetWavetableAmount(int amount) {
  switch (amount) {
    case 1: return 32;
    case 2: return 64;
    case 4: return 256;
    default: return 128;
  }
}

namespace {

// The 16-bit values of a sub-voice, counted over all channels.
int Values(const TVoice& voice) { return voice.Frames() * (voice.CurrChannel == 2 ? 2 : 1); }

// A value of a sound that the engine may be playing: read and written
// whole, as the render thread does.
int16_t Load(int16_t* p) { return std::atomic_ref<int16_t>(*p).load(std::memory_order_relaxed); }
void Store(int16_t* p, int16_t v) { std::atomic_ref<int16_t>(*p).store(v, std::memory_order_relaxed); }

}  // namespace

int TVoices::CalculateTable(int v, int sv, int, int amount, int wave) {
  TVoice* target = Sounding(v, sv);
  if (!target) return 0;
  const int waves = GetWavetableAmount(amount);
  if (wave < 1 || wave > waves) return 0;
  const int n = Values(*target);
  const int L = n / waves;
  const int start = L * (wave - 1);
  if (L <= 0) return 0;
  std::vector<int64_t> acc(size_t(L), 0);
  const int form = int(GetHarmonic(v, sv, wave, 0, 15));
  const float* lev = target->Harmonics->Wavetable[wave]->values;

  if (form >= 0 && form <= 3) {
    HarmonicSource.FillSource(GetHarmonic(v, sv, wave, 0, 14), form);
    const float* S = HarmonicSource.CurrentSource;
    float phase = 0.0f;
    const float step = 2000.0f / float(L);
    for (int i = 0; i < L; i++) {
      int64_t sum = 0;
      for (int h = 1; h <= 48; h++) {
        const int k = int(std::fmod(double(h) * double(phase), 2000.0));
        sum = int64_t(double(sum) + double(S[k]) * double(lev[h - 1]));
      }
      acc[size_t(i)] = sum;
      phase += step;
    }
  } else if (form == 4 || form == 5) {
    // Source j: waveform 4 reads sub-voice sv + 1.. (8 speeds each), 5
    // every other sub-voice of the voice at its own speed. Each source's
    // data is read where its sound holds it now.
    struct Src {
      int16_t* data = nullptr;
      int len = 0, speed = 1;
    } src[33];
    for (int j = 1; j <= 32; j++) {
      const int s = form == 4 ? std::min(sv + (j - 1) / 8 + 1, 32) : j;
      if (form == 5 && j == sv) continue;
      TVoice* from = Sounding(v, s);
      if (!from) continue;
      src[j].data = static_cast<int16_t*>(from->Sound->GetAudioSample());
      src[j].len = src[j].data ? Values(*from) : 0;
      src[j].speed = form == 4 ? (j - 1) % 8 + 1 : 1;
    }
    for (int i = 0; i < L; i++) {
      const int64_t pos = int64_t(start) + i;
      int64_t sum = 0;
      for (int j = 1; j <= 32; j++) {
        const int64_t at = pos * src[j].speed;
        if (!src[j].data || at >= src[j].len) continue;
        sum = int64_t(double(sum) + double(Load(src[j].data + at)) * double(lev[j - 1]));
      }
      acc[size_t(i)] = sum;
    }
  }

  const float clip = GetHarmonic(v, sv, 0, 0, 17);
  int16_t* out = static_cast<int16_t*>(target->Sound->GetAudioSample());
  target->SamplePtr = out;
  if (!out) return 0;
  if (clip == 1.0f) {
    int64_t peak = 32767;
    for (int64_t a : acc) peak = std::max(peak, a < 0 ? -a : a);
    const float scale = float(double(peak) / 32767.0);
    for (int i = 0; i < L; i++) Store(out + start + i, int16_t(int64_t(double(acc[size_t(i)]) / scale)));
  } else if (clip == 2.0f) {
    for (int i = 0; i < L; i++) Store(out + start + i, int16_t(std::clamp<int64_t>(acc[size_t(i)], -32767, 32767)));
  } else if (clip == 3.0f) {
    for (int i = 0; i < L; i++) Store(out + start + i, int16_t(uint16_t(uint64_t(acc[size_t(i)]) & 0xFFFF)));
  }
  return 0;
}

int TVoices::ReFillData(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  voice->RefillData(voice->Channels(), voice->Frames(), static_cast<int16_t*>(voice->Sound->GetAudioSample()));
  return 0;
}
