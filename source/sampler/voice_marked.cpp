// Marked sub-voice operations: the marked pair's samples added, faded in or
// out, or its level imposed, onto the target pair's samples in place. The
// arithmetic is single precision, truncated and wrapped to 16 bits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/system/runtime.h"
#include "source/sampler/samplefx.h"
#include "source/sampler/voice.h"

namespace {

// Combines the samples of a marked sub-voice into those of a target, one value at a time. The
// public methods differ only in the Combine value they pass to Run, which looks up both pairs,
// stops the target, rewrites its samples and then calls FillData. The marked samples are only
// read.
enum class Combine { Add, FadeIn, FadeOut, Apply };

// Counts single values, not frames, so 1000 stereo frames make 2000. A missing sound or pointer
// gives 0, which keeps the loop in Run from touching a null pointer.
int64_t SampleCount(const TVoice& voice) {
  return voice.Sound && voice.SamplePtr ? int64_t(std::max(voice.Sound->GetAudioSampleLength(), 0)) * voice.CurrChannel
                                        : 0;
}

int Run(TVoices& bank, int v, int sv, int mv, int msv, Combine op) {
  TVoice* target = TVoices::InTable(v, sv) ? bank.Pair(v, sv) : nullptr;
  TVoice* marked = TVoices::InTable(mv, msv) ? bank.Pair(mv, msv) : nullptr;
  if (!target || !marked) return 0;
  bank.Stop(v, sv);
  const int64_t t = SampleCount(*target), m = SampleCount(*marked);
  if (op == Combine::Add) Print(std::to_string(t) + " " + std::to_string(m));
  const float g1 = bank.GetVolume(v, sv, 1), g2 = bank.GetVolume(mv, msv, 1);
  // With m at 0 the loop does not run, so this quotient goes unused.
  const float step = 1.0f / float(m);
  int16_t* a = target->SamplePtr;
  const int16_t* b = marked->SamplePtr;
  float scale = 0.0f;
  // Target samples beyond the marked length are left as they are, without even g1 applied.
  const int64_t n = std::min(t, m);
  for (int64_t i = 0; i < n; i++) {
    float value = 0.0f;
    switch (op) {
      case Combine::Add: value = float(a[i]) * g1 + float(b[i]) * g2; break;
      // The ramp spans the marked sample, not the shorter of the two: with m = 1000 and a target
      // of 500, it ends at 0.499.
      case Combine::FadeIn: value = float(a[i]) * g1 + (float(i) * step) * float(b[i]) * g2; break;
      case Combine::FadeOut: value = float(a[i]) * g1 + (float(m - i) * step) * float(b[i]) * g2; break;
      case Combine::Apply:
        // The level is renewed every 50 samples from the next 51 marked ones.
        if (i % 50 == 0) {
          int peak = 0;
          // Widened to int before abs, since 32768 does not fit in 16 bits. A peak of 16384 gives
          // a scale of 0.5.
          for (int64_t j = i; j <= i + 50 && j < m; j++) peak = std::max(peak, std::abs(int(b[j])));
          scale = float(peak) / 32768.0f;
        }
        value = float(a[i]) * scale;
        break;
    }
    a[i] = samplefx::Wrap16(samplefx::CheckedTrunc(double(value)));
  }
  target->FillData();
  return 0;
}

}  // namespace

int TVoices::MarkedSubVoiceSwap(int, int, int, int) { return 0; }
int TVoices::MarkedSubVoiceAdd(int v, int sv, int mv, int msv) { return Run(*this, v, sv, mv, msv, Combine::Add); }
int TVoices::MarkedSubVoiceFadein(int v, int sv, int mv, int msv) {
  return Run(*this, v, sv, mv, msv, Combine::FadeIn);
}
int TVoices::MarkedSubVoiceFadeout(int v, int sv, int mv, int msv) {
  return Run(*this, v, sv, mv, msv, Combine::FadeOut);
}
int TVoices::MarkedSubVoiceApply(int v, int sv, int mv, int msv) { return Run(*this, v, sv, mv, msv, Combine::Apply); }
