// The entry of the sample effects: argument checks, frames to sample
// indices, the log lines and the dispatch by code.
#include "source/sampler/voicefilter.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/system/runtime.h"
#include "source/sampler/samplefx.h"

namespace {

// The 16-bit samples of a sound; empty when it has none.
samplefx::Samples SamplesOf(const TSoundPtr& sound) {
  if (!sound) return {};
  auto* data = static_cast<int16_t*>(sound->GetAudioSample());
  // Taken as 64-bit so that the product of frames and channels below is worked out in 64 bits.
  const int64_t frames = sound->GetAudioSampleLength(), channels = sound->GetAudioSampleMono();
  if (!data || frames <= 0 || channels <= 0) return {};
  return {data, size_t(frames * channels)};
}

}  // namespace

// Both sounds must be present, but either may hold no samples: its span then reaches Paste empty.
// `position` is handed on as given, not scaled by the channel count as DoFilter scales its own
// arguments.
int TFilter::DoEditFilter(const TSoundPtr& sound, int position, int code, const TSoundPtr& pasted) {
  if (!sound || !pasted || code < 1) return 0;
  const samplefx::Samples p = SamplesOf(sound);
  const samplefx::Samples q = SamplesOf(pasted);
  SamplePtr = static_cast<int16_t*>(sound->GetAudioSample());
  if (code == 13) Print("filter add");
  if (code == 14) Print("filter addloop");
  samplefx::Paste(p, q, position, code);
  return 0;
}

int TFilter::DoFilter(const TSoundPtr& sound, int start, int end, int effect, int amount, const TSoundPtr& source) {
  using namespace samplefx;
  Print("VoiceEffect DoFilter");
  // Negative codes never use `start`, and only the rotations use `end`, so negative bounds are
  // raised to 0 here instead of failing the check below.
  if (effect < 0) {
    start = std::max(start, 0);
    end = std::max(end, 0);
  }
  if (!sound || start < 0 || end < 0 || end < start || effect == 0) return 0;
  const Samples p = SamplesOf(sound);
  if (p.empty()) return 0;
  const int64_t channels = sound->GetAudioSampleMono(), frames = sound->GetAudioSampleLength();
  const int64_t width = channels == 1 ? 1 : 2;
  const int64_t last = int64_t(p.size()) - 1;
  const int64_t s64 = width * start, a64 = width * int64_t(amount);
  // The end is held at the last sample index. With 1000 stereo frames there are 2000 samples, so
  // an end of 1000 becomes 2000 and is held at 1999.
  const int64_t e64 = std::min(width * end, last);
  // s may lie past the end (an empty range); hold it where an int keeps it.
  const int s = int(std::min<int64_t>(s64, last + 1)), e = int(e64);
  SamplePtr = p.data();
  Print("VoiceFilter filter effect=" + std::to_string(effect) + " nstart=" + std::to_string(s64) +
        " nEnd=" + std::to_string(e));
  // Index of the last frame's first sample: 1998 for 1000 stereo frames. The shifts take this in
  // place of the range's end.
  const int z = int((frames - 1) * channels);
  // Doubling can carry a stereo amount past int: 1500000000 becomes 3000000000, and the rotations
  // and shifts are then skipped rather than run with a wrapped value.
  const bool amountFits = a64 >= INT32_MIN && a64 <= INT32_MAX;
  switch (effect) {
    case -7: case -6: case -5: {
      // A null or empty source yields an empty span, which leaves the target unrotated.
      const Samples q = SamplesOf(source);
      if (!q.empty() && amountFits) Rotate(p, q, e, int(a64), effect);
      break;
    }
    case -4: case -3: case -2: case -1:
      if (amountFits) Shift(p, z, int(a64), effect);
      break;
    case 147: case 148: case 149: ChannelCopy(p, s, e, effect); break;
    case 121: SpeedUp(p, s, e, kStep1005); break;
    case 125: SpeedUp(p, s, e, kStep105); break;
    case 123: OctaveUp(p, s, e); break;
    case 122: SlowDown(p, s, e, kStep1005); break;
    case 126: SlowDown(p, s, e, kStep105); break;
    case 124: OctaveDown(p, s, e); break;
    case 61: Scramble(p, s, e); break;
    case 104: RandomWalkNoise(p, s, e); break;
    case 105: WhiteNoise(p, s, e); break;
    case 101: RemoveClick(p, s, e, int(channels)); break;
    case 103: Smooth(p, s, e, int(channels)); break;
    case 62: Reverse(p, s, e, int(channels)); break;
    case 43: Normalise(p, s, e); break;
    case 45: Gain(p, s, e, 1.1f); break;
    case 46: Gain(p, s, e, 0.9f); break;
    case 41: case 42: case 48: case 49: case 50: case 51: Ramp(p, s, e, effect); break;
    case 52: case 53: Swell(p, s, e, effect); break;
    case 44: Silence(p, s, e); break;
    // A code that is neither listed nor a bit code changes no samples. The result is 0 here too,
    // so callers cannot tell it from an applied effect.
    default:
      if (IsBitCode(effect)) ApplyBitRule(p, s, e, effect);
      break;
  }
  return 0;
}
