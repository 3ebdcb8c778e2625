// Rendered output, bit for bit, against the formulas.
#include "tests/audio/mixer_fixture.h"

#include "audio/mixer/mixer_voice.h"

namespace {

constexpr int kLead = 882;  // 20 ms at 44100 Hz

using MixerOutput = MixerTest;

TEST_F(MixerOutput, OneVoiceLeadsInFadesInThenPlaysTheSample) {
  const auto s = Ramp(20000);
  const int h = fa_PlaySound(Mono16(s), 0, 0);
  ASSERT_NE(h, 0);
  const auto out = Pull(3 * 4096);
  for (int f = 0; f < kLead; f++) ASSERT_EQ(out[2 * f], 0) << f;
  // The fade-in fills what the lead leaves of the first step: 3214 frames.
  const int count = 4096 - kLead;
  for (int j = 0; j < count; j++) {
    // The increment is 1048576 / 3214 = 326 in 1/256 units, so the last fade frame has volume 4091
    // and the next step jumps to 4096.
    const int16_t want = Out(FadeVol(4096, count, j), s[size_t(j)]);
    ASSERT_EQ(out[2 * (kLead + j)], want) << j;
    ASSERT_EQ(out[2 * (kLead + j) + 1], want) << j;
  }
  for (int f = 4096; f < 3 * 4096; f++) {
    // Gain 4096 is unity: the shifts by 8 and 4 undo it exactly, so the output equals the sample.
    ASSERT_EQ(out[2 * f], s[size_t(f - kLead)]) << f;
    ASSERT_EQ(out[2 * f + 1], s[size_t(f - kLead)]) << f;
  }
}

TEST_F(MixerOutput, TwoVoicesSumAndClamp) {
  std::vector<int16_t> a(10000), b(10000);
  for (int i = 0; i < 10000; i++) {
    // The periods of 2 and 3 give sums of -50000, 40000, -20000 and 10000, so both limits are hit
    // and unclamped sums are checked too.
    a[size_t(i)] = int16_t(i % 2 ? 30000 : -30000);
    b[size_t(i)] = int16_t(i % 3 ? 10000 : -20000);
  }
  fa_PlaySound(Mono16(a), 0, 0);
  fa_PlaySound(Mono16(b), 0, 0);
  const auto out = Pull(2 * 4096);
  // Starts at the second step, where both fades are over and the gains are unity.
  for (int f = 4096; f < 2 * 4096; f++) {
    const int i = f - kLead;
    ASSERT_EQ(out[2 * f], Clamp16(a[size_t(i)] + b[size_t(i)])) << f;
  }
}

TEST_F(MixerOutput, PanHoldsAfterTheFirstBlock) {
  const auto s = Ramp(20000);
  struct Case {
    float pan;
    // Pan lowers the far side only: -0.5 leaves the left at 4096 and halves the right to 2048.
    int left, right;  // gains
  } cases[] = {{1.0f, 0, 4096}, {-0.5f, 4096, 2048}, {0.0f, 4096, 4096}};
  for (const Case& c : cases) {
    const int h = fa_AllocChannel();
    fa_SetChannelPan(h, c.pan);
    fa_PlaySound(Mono16(s), 0, h);
    const auto out = Pull(2 * 4096);
    for (int f = 4096; f < 2 * 4096; f++) {
      const int v = s[size_t(f - kLead)];
      ASSERT_EQ(out[2 * f], Out(c.left, v)) << c.pan << " " << f;
      ASSERT_EQ(out[2 * f + 1], Out(c.right, v)) << c.pan << " " << f;
    }
    fa_StopChannel(h);
    Pull(4096);
  }
}

// Rates and sample rates as 16.16 steps, the positions interpolated.
TEST_F(MixerOutput, RatesStepThroughTheSampleInterpolated) {
  // The large jumps between neighbours make a small error in position show up in the output.
  const auto s = Ramp(40000, 1237, 60000);
  struct Case {
    float rate;
    int hertz;
    // Source frames per output frame times 65536, rounded down: 0.3 gives 19660, not 19661. Half
    // the sample rate steps just like half the rate.
    int64_t step;
  } cases[] = {{0.5f, 44100, 32768}, {2.0f, 44100, 131072}, {1.0f, 22050, 32768}, {0.3f, 44100, 19660}};
  for (const Case& c : cases) {
    const int h = fa_AllocChannel();
    fa_SetChannelRate(h, c.rate);
    fa_PlaySound(Mono16(s, c.hertz), 0, h);
    const auto out = Pull(2 * 4096);
    uint64_t pos = 0;
    const int count = 4096 - kLead;
    for (int j = 0; j < count; j++) {
      ASSERT_EQ(out[2 * (kLead + j)], Out(FadeVol(4096, count, j), Interp16(s, pos))) << c.rate << " " << j;
      // Shifting by 16 turns the 16.16 step into the 32.32 form of the position. The position
      // advances through the fade too, so the second step carries on from it.
      pos += uint64_t(c.step) << 16;
    }
    for (int f = 4096; f < 2 * 4096; f++) {
      ASSERT_EQ(out[2 * f], Clamp16(Interp16(s, pos))) << c.rate << " " << f;
      pos += uint64_t(c.step) << 16;
    }
    fa_StopChannel(h);
    Pull(4096);
  }
}

TEST_F(MixerOutput, EightBitMonoAndStereo) {
  std::vector<uint8_t> mono(9000), stereo(2 * 9000);
  for (int i = 0; i < 9000; i++) {
    mono[size_t(i)] = uint8_t(i * 7);
    stereo[size_t(2 * i)] = uint8_t(i * 5);
    stereo[size_t(2 * i + 1)] = uint8_t(255 - i * 3);
  }
  // Unsigned bytes are centred on 128: 128 becomes 0, 0 becomes -32768 and 255 becomes 32512.
  auto value = [](int byte) { return (byte << 8) - 32768; };
  fa_PlaySound(Make(mono.data(), 9000, 8, 1), 0, 0);
  auto out = Pull(2 * 4096);
  for (int f = 4096; f < 2 * 4096; f++) {
    ASSERT_EQ(out[2 * f], Out(4096, value(mono[size_t(f - kLead)]))) << f;
    ASSERT_EQ(out[2 * f + 1], out[2 * f]);
  }
  // Lets the mono voice run out: 7310 of its 9000 frames have played, and the rest would mix into
  // the stereo check.
  Pull(4096);
  fa_PlaySound(Make(stereo.data(), 9000, 8, 2), 0, 0);
  out = Pull(2 * 4096);
  for (int f = 4096; f < 2 * 4096; f++) {
    ASSERT_EQ(out[2 * f], Out(4096, value(stereo[size_t(2 * (f - kLead))]))) << f;
    ASSERT_EQ(out[2 * f + 1], Out(4096, value(stereo[size_t(2 * (f - kLead) + 1)]))) << f;
  }
}

TEST_F(MixerOutput, StereoSixteenBitInterpolatesEachSide) {
  std::vector<int16_t> st(2 * 12000);
  for (int i = 0; i < 12000; i++) {
    st[size_t(2 * i)] = int16_t((i * 91) % 30000 - 15000);
    st[size_t(2 * i + 1)] = int16_t(15000 - (i * 53) % 30000);
  }
  const int h = fa_AllocChannel();
  fa_SetChannelRate(h, 0.75f);
  fa_PlaySound(Make(st.data(), 12000, 16, 2), 0, h);
  const auto out = Pull(2 * 4096);
  // For stereo the position counts single samples, two to a frame, so rate 0.75 moves it by 1.5
  // per output frame. The first step has already played 3214 frames.
  uint64_t pos = uint64_t(4096 - kLead) * (uint64_t(49152) * 2 << 16);  // samples, 32.32
  for (int f = 4096; f < 2 * 4096; f++) {
    const int64_t i = int64_t(pos >> 32), frame = i / 2;
    // The low bit of the sample index is half a frame, so it becomes the top bit of the 16-bit
    // fraction. After one output frame the position is 1.5: index 1 and a half give 32768 + 16384
    // = 49152, or 0.75 of a frame.
    const int64_t f16 = ((i & 1) << 15) | int64_t((pos & 0xFFFFFFFFu) >> 17);
    auto side = [&](int c) {
      // Interpolates toward the same side of the next frame, two values on, so left and right
      // never mix.
      const int a = st[size_t(2 * frame + c)], b = st[size_t(2 * frame + 2 + c)];
      return a + int((f16 * (b - a)) >> 16);
    };
    ASSERT_EQ(out[2 * f], Clamp16(side(0))) << f;
    ASSERT_EQ(out[2 * f + 1], Clamp16(side(1))) << f;
    pos += uint64_t(49152) * 2 << 16;
  }
}

// Frames a voice plays, read back from the output at unity gain.
std::vector<int> Heard(const std::vector<int16_t>& out, int from, int to) {
  // Takes the left side only, from frame `from` up to but not including `to`.
  std::vector<int> v;
  for (int f = from; f < to; f++) v.push_back(out[2 * f]);
  return v;
}

TEST_F(MixerOutput, LoopRepeatsItsRangeAndPlayRangeBoundsAOneShot) {
  std::vector<int16_t> s(2000);
  // Each value is its frame number plus 1, so the output tells which frame played and 0 can only
  // mean silence.
  for (int i = 0; i < 2000; i++) s[size_t(i)] = int16_t(i + 1);
  sample* looped = Mono16(s, 44100, 1);
  fa_SetSoundLoopStart(looped, 1000);
  fa_SetSoundLoopLength(looped, 500);
  const int h = fa_PlaySound(looped, 0, 0);
  auto out = Pull(3 * 4096);
  for (int f = 4096; f < 3 * 4096; f++) {
    const int played = f - kLead;
    // The part before the loop plays once. Frame 1500 goes back to 1000, and output frame 4096,
    // the 3215th played, holds sample frame 1214.
    const int want = played < 1500 ? played : 1000 + (played - 1500) % 500;
    ASSERT_EQ(out[2 * f], want + 1) << f;
  }
  EXPECT_EQ(fa_ChannelStatus(h) & 4, 4);
  // Without the stop the endless loop would sound under the next check.
  fa_StopChannel(h);

  const int c = fa_AllocChannel();
  fa_SetChannelPlayStart(c, 100);
  fa_SetChannelPlayEnd(c, 1600);
  fa_PlaySound(Mono16(s), 0, c);
  out = Pull(2 * 4096);
  const auto heard = Heard(out, 4096, 4096 + 1600);
  for (int k = 0; k < 1600; k++) {
    const int played = 4096 - kLead + k + 100;  // frame of the sample
    ASSERT_EQ(heard[size_t(k)], played < 1600 ? played + 1 : 0) << k;
  }
  EXPECT_EQ(fa_ChannelStatus(c), 1);
}

TEST_F(MixerOutput, StartDelayKeepsSilentFor520Ms) {
  const auto s = Ramp(40000);
  const int h = fa_AllocChannel();
  fa_SetChannelStartDelay(h, 500);
  fa_PlaySound(Mono16(s), 0, h);
  // 441 frames are 10 ms at 44100 Hz, so the fake clock moves in time with the audio.
  const auto out = Pull(26000, 441, 10);
  // The 500 ms delay plus the usual 20 ms of lead. This is exactly 52 steps of 441, so the fade-in
  // takes one whole step.
  const int first = 520 * 441 / 10;  // 22932
  for (int f = 0; f < first; f++) ASSERT_EQ(out[2 * f], 0) << f;
  for (int j = 0; j < 441; j++) ASSERT_EQ(out[2 * (first + j)], Out(FadeVol(4096, 441, j), s[size_t(j)])) << j;
  EXPECT_EQ(out[2 * (first + 441)], s[441]);
}

TEST_F(MixerOutput, PauseHoldsThePlaceAndResumesWithoutARamp) {
  const auto s = Ramp(40000);
  const int h = fa_PlaySound(Mono16(s), 0, 0);
  Pull(2 * 4096);
  // 8192 frames pulled less the lead: 7310.
  const int at = fa_ChannelPlayPosition(h);
  fa_SetChannelPaused(h, 1);
  auto out = Pull(4096);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
  EXPECT_EQ(fa_ChannelPlayPosition(h), at);
  fa_SetChannelPaused(h, 0);
  out = Pull(4096);
  // Full volume from the first frame on; a new fade-in would fail at f = 0.
  for (int f = 0; f < 4096; f++) ASSERT_EQ(out[2 * f], s[size_t(at + f)]) << f;
}

TEST_F(MixerOutput, StopSilencesAndAOneShotEndsQueryable) {
  const auto s = Ramp(6000);
  const int stopped = fa_PlaySound(Mono16(s), 0, fa_AllocChannel());
  Pull(4096);
  fa_StopChannel(stopped);
  auto out = Pull(4096);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
  EXPECT_EQ(fa_ChannelStatus(stopped), 0);  // the handle is free now

  const int h = fa_PlaySound(Mono16(s), 0, fa_AllocChannel());
  // A voice counts as playing as soon as it is started, before the first render step.
  EXPECT_EQ(fa_ChannelStatus(h), 2);
  Pull(3 * 4096);
  // The lead and 6000 frames end in the second step. Unlike a stop, running out keeps the handle,
  // with status 1 and the position at the sample's length, and later steps must not change either.
  EXPECT_EQ(fa_ChannelStatus(h), 1);
  EXPECT_EQ(fa_ChannelPosition(h), 6000);
  Pull(4096);
  EXPECT_EQ(fa_ChannelStatus(h), 1);
  EXPECT_EQ(fa_ChannelPosition(h), 6000);
}

TEST_F(MixerOutput, RestartPlaysFromTheStartWithAFreshFadeIn) {
  const auto s = Ramp(40000);
  const int h = fa_PlaySound(Mono16(s), 0, fa_AllocChannel());
  Pull(3 * 4096);
  fa_ChannelRestart(h);
  const auto out = Pull(2 * 4096);
  // A restart has no lead, so the fade covers the whole step and the volume of frame j is simply
  // j.
  for (int j = 0; j < 4096; j++) ASSERT_EQ(out[2 * j], Out(FadeVol(4096, 4096, j), s[size_t(j)])) << j;
  for (int f = 4096; f < 2 * 4096; f++) ASSERT_EQ(out[2 * f], s[size_t(f)]) << f;
  EXPECT_EQ(fa_ChannelPosition(h), 2 * 4096);
}

TEST_F(MixerOutput, VolumeAndRateRampWithinABlock) {
  const auto s = Ramp(60000, 1237, 60000);
  const int h = fa_PlaySound(Mono16(s), 0, fa_AllocChannel());
  Pull(2 * 4096);
  // The place in the sample after two steps, less the lead, as a 32.32 position.
  uint64_t pos = uint64_t(2 * 4096 - kLead) << 32;
  fa_SetChannelVolume(h, 0.5f);
  auto out = Pull(4096);
  // The change per frame in 1/256 units: -128, or half a volume unit. Frame 1000 has volume 3596,
  // and 2048 is reached only as the next step begins.
  const int64_t volinc = (int64_t(2048 - 4096) << 8) / 4096;
  for (int j = 0; j < 4096; j++) {
    const int vol = int(((int64_t(4096) << 8) + volinc * j) >> 8);
    ASSERT_EQ(out[2 * j], Out(vol, Interp16(s, pos))) << j;
    pos += uint64_t(1) << 32;
  }
  fa_SetChannelRate(h, 2.0f);
  out = Pull(4096);
  // Grows the 16.16 step by 16 per frame, from 65536 toward 131072, with 16 more bits kept for the
  // fraction.
  const int64_t stepinc = ((int64_t(131072) - 65536) << 16) / 4096;
  for (int j = 0; j < 4096; j++) {
    // The value is taken before the position moves, so the first frame of the ramp still follows
    // the old rate.
    ASSERT_EQ(out[2 * j], Out(2048, Interp16(s, pos))) << j;
    const int64_t step = ((int64_t(65536) << 16) + stepinc * j) >> 16;
    pos += uint64_t(step) << 16;
  }
  // The ramp covers 6143.5 frames, from 11406 to 17549.5, and the position reported is rounded
  // down.
  EXPECT_EQ(fa_ChannelPlayPosition(h), int(pos >> 32));
}

TEST_F(MixerOutput, Mix16ClampsAndARequestTakesAtMost4096Frames) {
  mixer m(kMixerLength);
  m.rate = 44100;
  // The accumulator carries 4 extra bits: 600000 >> 4 is 37500 and clamps, while 1600 gives 100.
  m.acc[0][0] = 600000;
  m.acc[0][1] = -600000;
  m.acc[0][2] = 1600;
  int16_t out[4];
  m.mix16(out, 4);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  EXPECT_EQ(out[2], 100);
  // Converting also clears the accumulator, or this step would sound again in the next.
  EXPECT_EQ(m.acc[0][0], 0);

  std::vector<int16_t> big(2 * 8192);
  // A caller that wants more has to ask again, as the fixture's Pull does in its loop.
  EXPECT_EQ(device->pull(big.data(), 8192), 4096);
}

}  // namespace
