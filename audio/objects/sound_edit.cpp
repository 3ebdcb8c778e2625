// The sample-editing operations. They read the receiver's 16-bit frames and
// build every result as a new record for the current driver; the receiver
// never changes.
#include <algorithm>
#include <cstring>

#include "audio/objects/sound.h"

// Runs fill before the driver sees the record, so CreateSound gets finished frames. fill must
// write frames * channels values and may capture locals by reference, since it is done before Make
// returns. Self() needs the receiver to be held by a shared pointer.
template <class Fill>
TSoundPtr TSound::Make(int frames, int channels, Fill fill) {
  auto record = CreateAudioSample(frames, 44100, channels == 1 ? SF_MONO16 : SF_STEREO16);
  if (!record) return Self();
  fill(reinterpret_cast<int16_t*>(record->data()));
  TSoundPtr made = GetAudioDriver()->CreateSound(record, 0);
  return made ? made : Self();
}

namespace {

// Copies `values` 16-bit values; an empty range may have no address at all.
void Put(int16_t* to, const int16_t* from, int64_t values) {
  if (values > 0) std::memcpy(to, from, size_t(values) * sizeof(int16_t));
}

// The receiver's frames as the editing operations see them.
struct Frames {
  const int16_t* data;
  int len;
  int ch;
  bool usable;  // 16-bit frames of one or two channels
};

}  // namespace

namespace {
Frames Read(TSound& s, int bits) {
  Frames f{static_cast<const int16_t*>(s.GetAudioSample()), s.GetAudioSampleLength(), s.GetAudioSampleMono(), false};
  // GetAudioSampleMono gives the channel count. The silent base sound answers 0 there, so it is
  // unusable and edits on it return the receiver.
  f.usable = bits == 16 && (f.ch == 1 || f.ch == 2) && f.len >= 0 && (f.data || f.len == 0);
  return f;
}
}  // namespace

// Answers 1 for a negative start or a range shorter than 1, 2 for a start above the upper limit,
// and -1 when neither applies. The subtraction is 64-bit because an extreme end would overflow an
// int.
int TSound::TestCut(int start, int end) {
  if (start < 0 || int64_t(end) - start < 1) return 1;
  if (int64_t(start) > int64_t(GetAudioSampleLength()) * GetAudioSampleMono()) return 2;
  return -1;
}

// Puts clip before frame pos; pos equal to the length appends. With frames A B C, clip X Y and pos
// 1 the result is A X Y B C, or A Y X B C when reversed. Whole frames are reversed, so left and
// right keep their sides.
TSoundPtr TSound::Insert(int pos, const TSoundPtr& clip, int reverse) {
  if (!clip) return Self();
  const Frames f = Read(*this, SampleBits());
  const Frames c = Read(*clip, clip->SampleBits());
  if (c.len < 1 || !f.usable || !c.usable || c.ch != f.ch || pos < 0 || pos > f.len) return Self();
  // Make takes the frame count as an int, so a longer sum is refused.
  if (int64_t(f.len) + c.len > 0x7FFFFFFF) return Self();
  return Make(f.len + c.len, f.ch, [&](int16_t* out) {
    const int ch = f.ch;
    Put(out, f.data, int64_t(pos) * ch);
    for (int k = 0; k < c.len; k++) {
      const int from = reverse ? c.len - 1 - k : k;
      Put(out + size_t(pos + k) * ch, c.data + size_t(from) * ch, ch);
    }
    Put(out + size_t(pos + c.len) * ch, f.data + size_t(pos) * ch, int64_t(f.len - pos) * ch);
  });
}

// An end past the data is clamped: of 10 frames, cutting 8 to 20 removes 2 and keeps 8. A start
// equal to the length removes nothing and gives a full copy.
TSoundPtr TSound::Cut(int start, int end) {
  const Frames f = Read(*this, SampleBits());
  int64_t count = int64_t(end) - start;
  if (!f.usable || start < 0 || count < 1 || start > f.len) return Self();
  count = std::min<int64_t>(count, f.len - start);
  const int kept = f.len - int(count);
  return Make(kept, f.ch, [&](int16_t* out) {
    Put(out, f.data, int64_t(start) * f.ch);
    Put(out + size_t(start) * f.ch, f.data + size_t(start + count) * f.ch, int64_t(kept - start) * f.ch);
  });
}

TSoundPtr TSound::CopyRange(int start, int end) {
  const Frames f = Read(*this, SampleBits());
  int64_t count = int64_t(end) - start;
  if (!f.usable || start < 0 || count < 1 || start > f.len) return Self();
  // Of 10 frames, the range 8 to 20 comes down to frames 8 and 9.
  count = std::min<int64_t>(count, f.len - start);
  return Make(int(count), f.ch, [&](int16_t* out) {
    Put(out, f.data + size_t(start) * f.ch, count * f.ch);
  });
}

TSoundPtr TSound::Copy() {
  const Frames f = Read(*this, SampleBits());
  if (!f.usable) return Self();
  return Make(f.len, f.ch, [&](int16_t* out) { Put(out, f.data, int64_t(f.len) * f.ch); });
}

// Copies settings, not frames, and changes the receiver in place. The loop range comes from the
// source's WaveLength and WaveLoopStart.
int TSound::CopyData(const TSoundPtr& src) {
  if (!src) return 0;
  SetIsLooped(src->GetIsLooped());
  SetIsWaveTable(src->GetIsWaveTable());
  SetIsPPGWaveTable(src->GetIsPPGWaveTable());
  SetLoopLength(src->WaveLength());
  SetLoopStart(src->WaveLoopStart());
  for (int env = 0; env < 4; env++)
    SetADSR(env, src->GetDelay(env), src->GetAttack(env), src->GetDecay(env), src->GetSustain(env), src->GetRelease(env));
  return 0;
}

// Works on the receiver and ignores the sound passed in. Frames are not resampled: 1000 frames at
// factor 0.5 keep the first 500 as they are.
TSoundPtr TSound::Extend(const TSoundPtr&, float factor) {
  const Frames f = Read(*this, SampleBits());
  if (factor < 0.1f || factor > 4.0f || factor == 1.0f || !f.usable) return Self();
  const int newLen = int(double(f.len) * double(factor));
  return Make(newLen, f.ch, [&](int16_t* out) {
    Put(out, f.data, int64_t(std::min(f.len, newLen)) * f.ch);
  });
}

TSoundPtr TSound::StereoToMono(const TSoundPtr&, int mode) {
  const Frames f = Read(*this, SampleBits());
  if (!f.usable || f.ch != 2) return Self();
  return Make(f.len, 1, [&](int16_t* out) {
    for (int i = 0; i < f.len; i++) {
      const int l = f.data[2 * i], r = f.data[2 * i + 1];
      // Other modes add the sides without halving, so 20000 + 20000 is clamped to 32767.
      out[i] = int16_t(mode == 1 ? l : mode == 2 ? r : std::clamp(l + r, -32767, 32767));
    }
  });
}

TSoundPtr TSound::MonoToStereo(const TSoundPtr&, int mode) {
  const Frames f = Read(*this, SampleBits());
  if (!f.usable || f.ch != 1) return Self();
  return Make(f.len, 2, [&](int16_t* out) {
    for (int i = 0; i < f.len; i++) {
      const int16_t s = f.data[i];
      // Mode 3 takes the next value on the right; after the last there is none.
      const int16_t next = i + 1 < f.len ? f.data[i + 1] : 0;
      // Mode 1 fills only the left, mode 2 only the right. Mode 3 turns 5, 7, 9 into the pairs 5
      // 7, 7 9, 9 0; other modes double the value.
      out[2 * i] = mode == 2 ? 0 : s;
      out[2 * i + 1] = mode == 1 ? 0 : mode == 3 ? next : s;
    }
  });
}
