// A bank on the ZuroVezav driver whose output is the manual device under the
// fake clock: the output counts as open, no audio thread runs, every render
// repeats. The Application Support folder is the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/driver/zurovezav.h"
#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "platform/system/runtime.h"
#include "source/sampler/voice.h"
#include "tests/support/temp_dir.h"

// A channel of the mixer that also records what the bank asks of it.
class SpyChannel : public TZuroVezavChannel {
 public:
  // A mixer channel is allocated because each override records its argument and then forwards to
  // the base class, so the bank's requests still take effect.
  SpyChannel() { fa_channel = fa_AllocChannel(); }
  int SetVolume(float v) override { volume = v; return TZuroVezavChannel::SetVolume(v); }
  int SetPan(float p) override { pan = p; return TZuroVezavChannel::SetPan(p); }
  int SetRate(float r) override { rate = r; return TZuroVezavChannel::SetRate(r); }
  int SetStartDelay(float ms) override { delay = ms; return TZuroVezavChannel::SetStartDelay(ms); }
  int SetPlayStart(int s) override { playStart = s; return TZuroVezavChannel::SetPlayStart(s); }
  int SetPlayEnd(int s) override { playEnd = s; return TZuroVezavChannel::SetPlayEnd(s); }
  int KeyUp() override { keyUps++; return TZuroVezavChannel::KeyUp(); }
  int SetAllFxSend(float s0, float s1, float s2, float s3, float s4, float s5, float s6, float s7, float d) override {
    sends = {s0, s1, s2, s3, s4, s5, s6, s7, d};
    return TZuroVezavChannel::SetAllFxSend(s0, s1, s2, s3, s4, s5, s6, s7, d);
  }
  // Starting values mark setters not called yet; sends stays empty until SetAllFxSend, then holds
  // nine entries with d last.
  float volume = -1, pan = -9, rate = -1, delay = -1;
  int playStart = -9, playEnd = -9, keyUps = 0;
  std::vector<float> sends;
};

class SamplerTest : public testing::Test {
 protected:
  void SetUp() override {
    SamplerStartup();
    SamplerResetGlobals();
    dir = TestTempDir();
    App_SupportDir = dir + "support/";
    std::filesystem::create_directories(App_SupportDir);
    // A failed ASSERT leaves SetUp at once and skips the test body, but TearDown still runs and
    // may find bank null.
    ASSERT_EQ(SetAudioDriver("ZuroVezav"), 1);
    device = new manualaudio();
    ASSERT_EQ(fa_Reset(device), 0);
    SeedRnd(7);
    SeedMixerRandom(7);
    bank = std::make_unique<TVoices>();
    bank->Init();
  }
  void TearDown() override {
    // The bank is released while its driver is still selected.
    bank.reset();
    SamplerResetGlobals();
    SetAudioDriver("Null");
  }

  // A record of `frames` frames whose values count from `base` by `step`.
  static std::shared_ptr<TAudioSample> Record(int frames, int channels = 1, int base = 0, int step = 37) {
    auto r = CreateAudioSample(frames, 44100, channels == 1 ? SF_MONO16 : SF_STEREO16);
    auto* p = reinterpret_cast<int16_t*>(r->data());
    // Stereo words count straight on through both channels, so left and right differ by one step.
    // Base 101 gives -9899, -9862 and so on; a non-negative base stays within -10000 to 9999.
    for (int i = 0; i < frames * channels; i++) p[i] = int16_t((base + i * step) % 20000 - 10000);
    return r;
  }
  TVoice* Load(int v, int sv, int frames, int channels = 1, const std::string& alias = "al") {
    // The base differs per slot so that mixed-up slots show: v 2, sv 3 starts at 203 - 10000 =
    // -9797.
    EXPECT_EQ(bank->TransferToVoice(v, sv, Record(frames, channels, v * 100 + sv), "dir/", "name.wav", alias, 0, 0, 0),
              1);
    return bank->Pair(v, sv);
  }
  // The cast is unchecked, so s must be a non-null TZuroVezavSound; the raw pointer keeps nothing
  // alive.
  static sample* Mixer(const TSoundPtr& s) { return std::static_pointer_cast<TZuroVezavSound>(s)->fa_sound; }
  std::shared_ptr<SpyChannel> Spy(int v, int sv) {
    auto spy = std::make_shared<SpyChannel>();
    bank->Channel[v][sv] = spy;
    return spy;
  }
  std::vector<int16_t> Pull(int frames, int step = 512) {
    std::vector<int16_t> out(size_t(frames) * 2);
    for (int at = 0; at < frames;) {
      const int got = device->pull(out.data() + size_t(at) * 2, std::min(step, frames - at));
      // If the device stops delivering, the rest of out stays zero at full length.
      if (got <= 0) break;
      at += got;
      // Advances by a whole step even after a short last block, in whole milliseconds: 512 frames
      // give 11, and a step below 45 gives 0, so the clock would stand still.
      clock.Advance(step * 1000 / 44100);
    }
    return out;
  }

  FakeClock clock{1000};
  manualaudio* device = nullptr;
  std::unique_ptr<TVoices> bank;
  std::string dir;
};
