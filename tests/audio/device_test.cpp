// The engine on SDL's own drivers: the dummy device renders in real time,
// the disk device captures the stream, and a driver SDL does not have
// leaves the silent Null driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "audio/driver/zurovezav.h"
#include "audio/objects/sound.h"
#include "platform/system/runtime.h"
#include "tests/support/temp_dir.h"

namespace {

TSoundPtr Numbered(int frames) {
  auto record = CreateAudioSample(frames, 44100, SF_MONO16);
  int16_t* v = reinterpret_cast<int16_t*>(record->data());
  for (int i = 0; i < frames; i++) v[i] = int16_t((i * 7) % 30000 - 15000);
  return LoadSound(record, 0);
}

// Waits up to `ms` for the condition, on the real clock.
template <class F>
bool WaitFor(int ms, F done) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (done()) return true;
    Delay(10);
  }
  return done();
}

// What has played is measured against the time since the start, which a
// busy machine holding this thread off lengthens with it.
TEST(AudioDevice, DummyDeviceRendersInRealTime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SetAudioDriver("ZuroVezav"), 1);
  auto sound = Numbered(22050);  // half a second
  TChannelPtr channel = AllocChannel();
  const int start = MilliSecs();
  ASSERT_EQ(sound->Play(channel), channel);
  EXPECT_TRUE(WaitFor(2000, [&] { return channel->GetPosition() > 0; }));
  const int early = channel->GetPosition();
  const int since = MilliSecs() - start + 1;
  // The device takes 1024 frames at a time, each once the last has had its
  // time (SDL's dummy waits 23 ms for 23.2 ms of sound): two buffers at most
  // ahead of the time.
  EXPECT_LE(early, since * 44.1 * 1.01 + 2 * 1024) << "frames played " << since << " ms after the start";
  EXPECT_TRUE(WaitFor(3000, [&] { return channel->Playing() == 0; }));
  EXPECT_EQ(channel->GetPosition(), 22050);
  EXPECT_GE(channel->GetPlayTime(), 400);
  SetAudioDriver("Null");
}

TEST(AudioDevice, DiskDeviceCapturesTheSampleBitForBit) {
  const std::string path = TestTempDir() + "stream.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  ASSERT_EQ(SetAudioDriver("ZuroVezav"), 1);
  const int frames = 13000;
  auto sound = Numbered(frames);
  const int16_t* s = static_cast<const int16_t*>(sound->GetAudioSample());
  TChannelPtr channel = AllocChannel();
  sound->Play(channel);
  EXPECT_TRUE(WaitFor(3000, [&] { return channel->Playing() == 0; }));
  SetAudioDriver("Null");  // closes the device and its file

  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  // After its fade-in block (at most one SDL buffer of 1024 frames) the
  // voice is the sample itself, in both channels.
  const int from = 2048;
  size_t at = 0;
  while (at + 1 < out.size() && !(out[at] == s[from] && out[at + 2] == s[from + 1])) at += 2;
  ASSERT_LT(at + size_t(2 * (frames - from)), out.size() + 1);
  for (int k = 0; k < frames - from; k++) {
    ASSERT_EQ(out[at + size_t(2 * k)], s[from + k]) << k;
    ASSERT_EQ(out[at + size_t(2 * k) + 1], s[from + k]) << k;
  }
}

// In a process of its own, so that nothing has chosen a driver yet.
TEST(AudioDeviceDeathTest, NoSuchSdlDriverLeavesTheNullDriverAndInertObjects) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
        TChannelPtr channel = AllocChannel();
        auto sound = Numbered(1000);
        bool ok = GetAudioDriver()->Name() == "Null" && channel && !dynamic_cast<TZuroVezavChannel*>(channel.get());
        ok = ok && sound && sound->GetAudioSampleLength() == 0 && sound->GetAudioSample() == nullptr;
        TChannelPtr played = sound->Play(channel);
        ok = ok && played && played->Playing() == 0 && played->GetPosition() == 0;
        ok = ok && sound->Copy() && sound->Copy()->GetAudioSampleLength() == 0;
        ok = ok && SetAudioDriver("ZuroVezav") == 0 && GetAudioDriver()->Name() == "Null";
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The run ends with the device still playing: the exit hook closes it and
// joins its thread before anything it uses goes, and the sanitizers find
// nothing to report.
TEST(AudioDeviceDeathTest, ExitWhilePlayingIsClean) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto sound = Numbered(44100);
        TChannelPtr channel = sound->Play(nullptr);
        const bool ok = GetAudioDriver()->Name() == "ZuroVezav" && channel && WaitFor(2000, [&] {
                          return channel->GetPosition() > 0;
                        });
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
