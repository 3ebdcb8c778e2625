// A mixer on the manual device under the fake clock: the test pulls every
// render step itself. Expected output is worked out here from the mixer's
// formulas, apart from the mixer's own code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "platform/system/runtime.h"

class MixerTest : public testing::Test {
 protected:
  void SetUp() override {
    device = new manualaudio();
    ASSERT_EQ(fa_Reset(device), 0);
    SeedMixerRandom(12345);
  }
  void TearDown() override {
    fa_Close();
    for (sample* s : samples) fa_FreeSound(s);
  }

  // Render steps of `step` frames until `frames` are pulled, the clock
  // moving `msPerStep` after each; interleaved left, right.
  std::vector<int16_t> Pull(int frames, int step = 4096, int msPerStep = 0) {
    std::vector<int16_t> out(size_t(frames) * 2);
    for (int at = 0; at < frames;) {
      const int got = device->pull(out.data() + size_t(at) * 2, std::min(step, frames - at));
      EXPECT_GT(got, 0);
      if (got <= 0) break;
      at += got;
      clock.Advance(msPerStep);
    }
    return out;
  }

  sample* Make(const void* data, int frames, int bits, int channels, int hertz = 44100, int loop = 0) {
    sample* s = fa_CreateSound(frames, bits, channels, hertz, data, loop);
    EXPECT_NE(s, nullptr);
    if (s) samples.push_back(s);
    return s;
  }
  sample* Mono16(const std::vector<int16_t>& v, int hertz = 44100, int loop = 0) {
    return Make(v.data(), int(v.size()), 16, 1, hertz, loop);
  }

  FakeClock clock{1000};
  manualaudio* device = nullptr;
  std::vector<sample*> samples;
};

// A test signal: distinct values, both signs, no long runs.
inline std::vector<int16_t> Ramp(int n, int mul = 37, int span = 20000) {
  std::vector<int16_t> v(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) v[size_t(i)] = int16_t((i * mul) % span - span / 2);
  return v;
}

// ---- The formulas ------------------------------------------------------------------------

inline int16_t Clamp16(int64_t v) { return int16_t(std::clamp<int64_t>(v, -32768, 32767)); }
// One voice's contribution converted alone: (gain x value) >> 8, then >> 4.
inline int16_t Out(int gain, int value) { return Clamp16(((int64_t(gain) * value) >> 8) >> 4); }
// The fade-in volume of frame j of a first block of `count` frames to `vol`.
inline int FadeVol(int vol, int count, int j) {
  const int64_t inc = (int64_t(vol) << 8) / count;
  return int((inc * j) >> 8);
}
// 16-bit mono value at a 32.32 position.
inline int Interp16(const std::vector<int16_t>& s, uint64_t pos) {
  const int64_t i = int64_t(pos >> 32), f = int64_t((pos >> 16) & 0xFFFF);
  const int a = s[size_t(i)], b = size_t(i + 1) < s.size() ? s[size_t(i + 1)] : s.back();
  return a + int((f * (b - a)) >> 16);
}
