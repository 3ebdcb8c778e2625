// Marked sub-voice operations on small fixtures.
#include <vector>

#include "tests/sampler/sampler_fixture.h"

namespace {

using V = std::vector<int16_t>;

// Checks operations that combine a target sub-voice with a marked one by storing small int16
// sounds in the bank and reading the samples back. Put loads a sound and sets its volume, an
// operation rewrites the target's samples, and Data copies out every interleaved sample. The
// arguments name the target pair first and the marked pair second, and the table case checks that
// the marked sound is left unchanged.
class MarkedTest : public SamplerTest {
 protected:
  TVoice* Put(int v, int sv, const V& values, int channels = 1, float volume = 1.0f) {
    auto r = CreateAudioSample(int(values.size()) / channels, 44100, channels == 1 ? SF_MONO16 : SF_STEREO16);
    std::memcpy(r->data(), values.data(), values.size() * 2);
    bank->TransferToVoice(v, sv, r, "dir/", "name.wav", "al", 0, 0, 0);
    bank->SetVolume(v, sv, 1, volume);
    return bank->Pair(v, sv);
  }
  V Data(int v, int sv) {
    const TSoundPtr& s = bank->Pair(v, sv)->Sound;
    const auto* p = static_cast<const int16_t*>(s->GetAudioSample());
    return V(p, p + s->GetAudioSampleLength() * s->GetAudioSampleMono());
  }
};

}  // namespace

TEST_F(MarkedTest, AddFadesAndApply) {
  using Op = int (TVoices::*)(int, int, int, int);
  struct Case { Op op; V target, marked; float g1, g2; V want; };
  // In the first row the marked 10 at volume 0.5 adds 5 to the target's 100, giving 105; samples
  // past the marked sound's end keep their values.
  const std::vector<Case> cases = {
      {&TVoices::MarkedSubVoiceAdd, {100, 200, 300, 400, 500}, {10, 20}, 1.0f, 0.5f, {105, 210, 300, 400, 500}},
      {&TVoices::MarkedSubVoiceAdd, {32767}, {32767}, 0.7f, 0.7f, {int16_t(45873 - 65536)}},  // wraps
      {&TVoices::MarkedSubVoiceFadein, V(6, 0), V(4, 1000), 1.0f, 1.0f, {0, 250, 500, 750, 0, 0}},
      {&TVoices::MarkedSubVoiceFadeout, V(6, 0), V(4, 1000), 1.0f, 1.0f, {1000, 750, 500, 250, 0, 0}},
      {&TVoices::MarkedSubVoiceApply, V(60, 1000), V(60, 0), 1.0f, 1.0f, V(60, 0)},          // silence
      {&TVoices::MarkedSubVoiceApply, V(3, 1000), {-16384, 0, 5}, 1.0f, 1.0f, V(3, 500)},
      {&TVoices::MarkedSubVoiceSwap, V(3, 7), V(3, 9), 1.0f, 1.0f, V(3, 7)},
  };
  for (const auto& c : cases) {
    Put(1, 1, c.target, 1, c.g1);
    Put(2, 2, c.marked, 1, c.g2);
    testing::internal::CaptureStdout();
    (bank.get()->*c.op)(1, 1, 2, 2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Data(1, 1), c.want);
    EXPECT_EQ(Data(2, 2), c.marked);
  }
  // Apply follows the marked level block by block: full scale keeps the
  // first 50 samples, the next block scales by its own peak.
  V marked(100, 0);
  // The level is the block's peak over 32768: 32768 gives 1.0 for samples 0 to 49, and 8192 gives
  // 0.25 for samples 50 to 99, so 1000 becomes 250.
  marked[0] = -32768;
  marked[70] = 8192;
  Put(1, 1, V(100, 1000));
  Put(2, 2, marked);
  bank->MarkedSubVoiceApply(1, 1, 2, 2);
  V want(100, 1000);
  std::fill(want.begin() + 50, want.end(), int16_t(250));
  EXPECT_EQ(Data(1, 1), want);
}

TEST_F(MarkedTest, SelfStereoAndEmptyPairs) {
  Put(1, 1, {100, -200, 300}, 1, 0.5f);
  testing::internal::CaptureStdout();
  bank->MarkedSubVoiceAdd(1, 1, 1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "3 3\n");
  // Added to itself at volume 0.5, a sound comes back unchanged, since 100 x 0.5 + 100 x 0.5 is
  // 100.
  EXPECT_EQ(Data(1, 1), (V{100, -200, 300}));
  // A stereo target pairs its interleaved samples with the mono ones.
  Put(1, 2, {1, 2, 3, 4}, 2);
  Put(1, 3, {10, 20, 30}, 1);
  testing::internal::CaptureStdout();
  bank->MarkedSubVoiceAdd(1, 2, 1, 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "4 3\n");
  EXPECT_EQ(Data(1, 2), (V{11, 22, 33, 4}));
  // An empty pair on either side makes the operation do nothing.
  bank->MarkedSubVoiceAdd(1, 2, 9, 9);
  bank->MarkedSubVoiceApply(9, 9, 1, 2);
  EXPECT_EQ(Data(1, 2), (V{11, 22, 33, 4}));
}

TEST_F(MarkedTest, StopsTheTargetFirst) {
  Put(1, 1, V(4000, 300));
  Put(1, 2, V(4000, 300));
  bank->PlayNote(1, 1, 1.0f);
  ASSERT_TRUE(bank->Channel[1][1]->Playing());
  bank->MarkedSubVoiceAdd(1, 1, 1, 2);
  EXPECT_FALSE(bank->Channel[1][1]->Playing());
}
