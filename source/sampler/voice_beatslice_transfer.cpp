// The beat-slice transfer: each slice of a sub-voice's sample becomes the
// sample of a sub-voice of its own.
#include <algorithm>
#include <cstdint>
#include <string>

#include "source/sampler/beatslice.h"
#include "source/sampler/voice.h"
#include "source/sound/soundio.h"

namespace {

// Slices of this many frames or fewer end the transfer.
constexpr int kShortestSlice = 10;

struct Target {
  int voice, sub;
  void Advance() {
    if (++sub > 32) sub = 1, ++voice;
  }
  bool Valid() const { return voice <= 32; }
};

}  // namespace

int TVoices::ApplyBeatSlice(int v, int sv) {
  TVoice* source = Sounding(v, sv);
  if (!source || BeatSlicesCount < 1 || BeatSliceVoice == v) return 0;
  const int channels = source->CurrChannel;
  if (channels != 1 && channels != 2) return 0;
  if (BeatSliceVoice < 1 || BeatSliceVoice > 32) return 0;
  // Held while the slices are copied out of it.
  const TSoundPtr keep = source->Sound;
  const int16_t* samples = source->SamplePtr;
  // The slice points may have come from another sample: nothing is read
  // past the words this sound holds.
  const int64_t frames = source->Frames();
  const int64_t total = frames * std::min(channels, std::max(source->Channels(), 1));
  if (!samples || total <= 0) return 0;
  const std::string alias = source->strAlias;
  const int64_t ratio = std::max(BeatSliceRatio, 1);
  const int count = std::min(BeatSlicesCount, kBeatSliceCountLimit);

  Target target{BeatSliceVoice, 1};
  int k = 1;
  for (int steps = (33 - BeatSliceVoice) * 32; steps > 0 && k <= count; --steps, ++k) {
    const int64_t startWord = int64_t{BeatSlices[k]} * ratio;
    const bool last = BeatSlices[k + 1] == 0;
    const int64_t words = last ? total - startWord : (int64_t{BeatSlices[k + 1]} - BeatSlices[k]) * ratio;
    int64_t length = words / channels;
    if (length < kShortestSlice) length = (total - startWord) / channels;
    if (startWord < 0 || startWord >= total) length = 0;
    length = std::min(length, (total - startWord) / channels);
    if (length <= kShortestSlice) break;
    if (!BeatSliceEditEnable || BeatSliceEnable[k - 1]) {
      if (auto sample = SoundIOLoadPartial(samples, static_cast<int>(length), channels, static_cast<int>(startWord))) {
        // The source's own sub-voice is never a target: its sample is the
        // one being read.
        if (target.voice == v && target.sub == sv) target.Advance();
        if (!target.Valid()) break;
        TransferToVoice(target.voice, target.sub, sample, "", "", alias + " " + std::to_string(k), channels, 0, 0);
        target.Advance();
        if (!target.Valid()) break;
      }
    }
    if (last) break;
  }
  return 0;
}
