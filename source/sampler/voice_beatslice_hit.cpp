// The beat-slice hit tests, which place the slice markers exactly as the
// views draw them, and the time-frame read-back.
#include <algorithm>

#include "platform/video/events.h"
#include "source/sampler/beatslice_markers.h"
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

using namespace voiceview;

SliceRange BeatSliceRange(const TVoice& voice, bool useEdit, int wordsPerFrame) {
  const int64_t total = int64_t{voice.Frames()} * wordsPerFrame;
  int64_t start = 0, end = total;
  if (useEdit && voice.EditWindowEnd >= 0) {
    start = std::clamp<int64_t>(int64_t{voice.EditWindowStart} * wordsPerFrame, 0, total);
    end = std::clamp<int64_t>(int64_t{voice.EditWindowEnd} * wordsPerFrame, start, total);
  }
  return {static_cast<int>(start), static_cast<int>(end)};
}

namespace {

constexpr int kNoHit = -9999;

bool Inside(int mx, int my, int x, int y, int right, int bottom) {
  return my >= y && my <= bottom && mx >= x && mx <= right;
}

// Walks the columns of the view the hit tests stand for; markers passed
// beside the mouse get their extents written, as a draw would.
int HitWalk(const TVoice& voice, int wordsPerFrame, int lag, int x, int y, int width, int height, int mx, int my) {
  const SliceRange range = BeatSliceRange(voice, true, wordsPerFrame);
  const float step = ColumnStep(double(range.end) - range.start, width);
  SliceMarkerWalk walk(step, lag);
  int hit = 0;
  Columns(width, float(range.start), step, Advance::Accumulate, [&](int i, float p) {
    if (hit || walk.Done()) return;
    const int k = walk.At(p);
    if (!k) return;
    switch (MarkerHit(i, mx, my, x, y, height)) {
      case MarkerPart::Tab: hit = k; break;
      case MarkerPart::Remove: hit = -k; break;
      case MarkerPart::None:
        BeatSliceStart[k] = i;
        BeatSliceEnd[k] = i + 24;
        break;
    }
  });
  return hit;
}

}  // namespace

int TVoices::GetTimeFrame(int v, int sv) {
  const TVoice* voice = FindPair(*this, v, sv).voice;
  if (!voice) return -1;
  const int64_t limit = int64_t{voice->Frames()} * (voice->CurrChannel > 1 ? 2 : 1);
  return ActualTimeFrame < limit ? ActualTimeFrame : -1;
}

int TVoices::Check2DBeatSliceStereo(int v, int sv, int x, int y, int width, int height, int right, int bottom) {
  const TVoice* voice = FindPair(*this, v, sv).voice;
  if (!voice) return kNoHit;
  int mx, my;
  MousePosition(&mx, &my);
  if (!Inside(mx, my, x, y, right, bottom)) return kNoHit;
  // The stereo view lets a marker fall up to two columns behind its point.
  return HitWalk(*voice, 2, 2, x, y, width, height, mx, my);
}

int TVoices::Check2DBeatSlice(int v, int sv, int x, int y, int width, int height, int right, int bottom) {
  const TVoice* voice = FindPair(*this, v, sv).voice;
  if (!voice) return kNoHit;
  if (voice->CurrChannel > 1) return Check2DBeatSliceStereo(v, sv, x, y, width, height, right, bottom);
  int mx, my;
  MousePosition(&mx, &my);
  if (!Inside(mx, my, x, y, right, bottom)) return kNoHit;
  return HitWalk(*voice, 1, 1, x, y, width, height, mx, my);
}
