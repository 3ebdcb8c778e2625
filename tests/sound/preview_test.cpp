// The preview: the loader's own channel on the engine's manual device, and
// the overview.
#include <cmath>

#include "audio/driver/zurovezav.h"
#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "tests/sound/loader_support.h"

namespace {

class Preview : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SetAudioDriver("ZuroVezav"), 1);
    device = new manualaudio();
    ASSERT_EQ(fa_Reset(device), 0);
  }
  void TearDown() override { SetAudioDriver("Null"); }
  // Renders n frames and answers the left value of the last one.
  int Pull(int n) {
    std::vector<int16_t> out(size_t(2 * n));
    device->pull(out.data(), n);
    return out[size_t(2 * n - 2)];
  }
  manualaudio* device = nullptr;
};

TEST_F(Preview, PlaysItsLoopOnItsOwnChannel) {
  TSoundIO io;
  ASSERT_TRUE(io.Channel);
  EXPECT_EQ(io.PlayTempVol(1, 1), 0);  // nothing loaded
  EXPECT_EQ(io.GetPlayhead(), -1);
  std::vector<int16_t> frames(100, 8000);
  const std::string path = TestTempDir() + "loop.wav";
  Printed([&] {
    SoundIOSaveRolandWav(path, "Loop", 1, 10, 90, 0, 100, frames.data());
    ASSERT_EQ(io.LoadTemp(path), 1);
  });
  ASSERT_EQ(io.PlayTempVolPan(1, 1, 0), 1);
  const int h = std::static_pointer_cast<TZuroVezavChannel>(io.Channel)->fa_channel;
  for (int k = 0; k < 8; k++) EXPECT_EQ(fa_GetChannelFXSend(h, k), 0);
  EXPECT_EQ(fa_GetChannelFXSend(h, 8), 1000);

  // Past its end the voice runs round frames 10 to 89.
  const int loud = Pull(1000);
  EXPECT_EQ(io.Playing(), 1);
  const int head = io.GetPlayhead();
  EXPECT_GE(head, 10);
  EXPECT_LT(head, 90);
  // Eighty frames later it stands where it stood: the loop is 80 frames.
  Pull(80);
  EXPECT_EQ(io.GetPlayhead(), head);
  Pull(40);
  EXPECT_EQ(io.GetPlayhead(), head + 40 < 90 ? head + 40 : head - 40);
  EXPECT_NE(loud, 0);

  io.SetTempVol(0.5f);
  const int half = Pull(1000);
  EXPECT_NEAR(half, loud / 2, std::abs(loud) / 20 + 2);

  // Stopping pauses the voice where it stands.
  io.StopTemp();
  EXPECT_EQ(io.Playing(), 0);
  EXPECT_EQ(Pull(100), 0);
  ResumeChannel(io.Channel);
  EXPECT_EQ(io.Playing(), 1);
}

TEST_F(Preview, OverviewPoints) {
  TSoundIO io;
  auto mono = CreateAudioSample(1000, 44100, SF_MONO16);
  auto* m = reinterpret_cast<int16_t*>(mono->data());
  for (int i = 0; i < 1000; i++) m[i] = int16_t(i * 30 - 15000);
  io.TempSample = mono;
  io.FillTempData();
  EXPECT_EQ(io.CurrChannel, 1);
  for (int i : {0, 1, 200, 510}) EXPECT_FLOAT_EQ(io.data[i], m[i * 1000 / 511] / 32767.0f) << i;
  EXPECT_EQ(io.data[511], 0.0f);

  auto stereo = CreateAudioSample(1000, 44100, SF_STEREO16);
  auto* s = reinterpret_cast<int16_t*>(stereo->data());
  for (int i = 0; i < 2000; i++) s[i] = int16_t(i * 15 - 15000);
  io.TempSample = stereo;
  io.FillTempData();
  EXPECT_EQ(io.CurrChannel, 2);
  EXPECT_FLOAT_EQ(io.data[256], s[2 * 501] / 32767.0f);
  EXPECT_FLOAT_EQ(io.data[257], s[2 * 501 + 1] / 32767.0f);
  EXPECT_EQ(io.data[510], 0.0f);
  EXPECT_EQ(io.data[511], 0.0f);
  EXPECT_EQ(io.GotSound, 1);
}

}  // namespace
