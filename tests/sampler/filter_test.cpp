// The effect object's entry: frames to sample indices, the end's clamp, the
// refusals and the log lines, on sounds of the mixer.
#include <vector>

#include "source/sampler/voicefilter.h"
#include "tests/sampler/sample_words.h"
#include "tests/sampler/sampler_fixture.h"

namespace {

using V = std::vector<int16_t>;

// Builds sounds from literal values and reads them back after a filter call, so tests can state
// data as lists. The calls of one test share the filter, which shows what an earlier call left in
// SamplePtr.
class FilterTest : public SamplerTest {
 protected:
  TSoundPtr Sound(const V& values, int channels) {
    // values.size() counts samples, not frames: 200 values in two channels make 100 frames.
    auto r = CreateAudioSample(int(values.size()) / channels, 44100, channels == 1 ? SF_MONO16 : SF_STEREO16);
    std::memcpy(r->data(), values.data(), values.size() * 2);
    return LoadSound(r, 0);
  }
  static V Data(const TSoundPtr& s) {
    const auto* p = static_cast<const int16_t*>(s->GetAudioSample());
    return V(p, p + s->GetAudioSampleLength() * s->GetAudioSampleMono());
  }
  // Runs one DoFilter call and answers what it printed.
  std::string Run(const TSoundPtr& s, int start, int end, int effect, int amount = 0, const TSoundPtr& src = nullptr) {
    testing::internal::CaptureStdout();
    filter.DoFilter(s, start, end, effect, amount, src);
    return testing::internal::GetCapturedStdout();
  }
  TFilter filter;
};

}  // namespace

TEST_F(FilterTest, RefusalsPrintOnlyTheFirstLine) {
  auto s = Sound(Ramp(10), 1);
  // In turn: effect 0, an end before the start, a negative end and a negative start. The missing
  // second line shows that the call was turned away before a range was worked out.
  for (auto [start, end, effect] : {std::tuple{0, 5, 0}, {5, 4, 44}, {0, -1, 44}, {-1, 4, 44}}) {
    EXPECT_EQ(Run(s, start, end, effect), "VoiceEffect DoFilter\n");
    EXPECT_EQ(Data(s), Ramp(10));
  }
  EXPECT_EQ(filter.SamplePtr, nullptr);
  EXPECT_EQ(Run(nullptr, 0, 1, 44), "VoiceEffect DoFilter\n");
}

TEST_F(FilterTest, FramesBecomeSampleIndicesAndTheEndIsClamped) {
  auto mono = Sound(Ramp(100), 1);
  EXPECT_EQ(Run(mono, 10, 500, 148), "VoiceEffect DoFilter\nVoiceFilter filter effect=148 nstart=10 nEnd=99\n");
  EXPECT_EQ(filter.SamplePtr, mono->GetAudioSample());
  auto st = Sound(Ramp(200), 2);
  // Frame 10 becomes index 20. The clamped end is the last value, 199, while an end within the
  // sound is its frame's first value: frame 20 gives 40 below.
  EXPECT_EQ(Run(st, 10, 500, 147), "VoiceEffect DoFilter\nVoiceFilter filter effect=147 nstart=20 nEnd=199\n");
  V want = Ramp(200);
  for (int i = 20; i < 200; i += 2) std::swap(want[size_t(i)], want[size_t(i + 1)]);
  EXPECT_EQ(Data(st), want);
  EXPECT_EQ(Run(st, 10, 20, 147), "VoiceEffect DoFilter\nVoiceFilter filter effect=147 nstart=20 nEnd=40\n");
  // The end is included: the pair at 40 and 41 is swapped too. Frames 10 to 20 were swapped once
  // before and are now back in their first order.
  for (int i = 20; i <= 40; i += 2) std::swap(want[size_t(i)], want[size_t(i + 1)]);
  EXPECT_EQ(Data(st), want);
  // Codes outside the table and 63 print both lines and change nothing.
  EXPECT_EQ(Run(mono, 0, 5, 47), "VoiceEffect DoFilter\nVoiceFilter filter effect=47 nstart=0 nEnd=5\n");
  EXPECT_EQ(Run(mono, 0, 5, 63), "VoiceEffect DoFilter\nVoiceFilter filter effect=63 nstart=0 nEnd=5\n");
}

TEST_F(FilterTest, ShiftsTakeNegativeEndsAsZeroAndCheckTheAmount) {
  auto s = Sound({1, 2, 3, 4, 5}, 1);
  EXPECT_EQ(Run(s, -5, -1, -4, 2), "VoiceEffect DoFilter\nVoiceFilter filter effect=-4 nstart=0 nEnd=0\n");
  // The values move up by 2 through to the end of the sound although the range is 0 to 0: 4 and 5
  // fall off, and the first two places keep 1 and 2.
  EXPECT_EQ(Data(s), (V{1, 2, 1, 2, 3}));
  // 5 equals the length of the sound and is already too much.
  for (int amount : {-1, 5, INT32_MAX, INT32_MIN}) {
    Run(s, 0, 4, -1, amount);
    EXPECT_EQ(Data(s), (V{1, 2, 1, 2, 3})) << amount;
  }
  auto st = Sound({10, 11, 20, 21, 30, 31}, 2);
  Run(st, 0, 0, -1, 1);
  EXPECT_EQ(Data(st), (V{20, 21, 0, 0, 0, 31}));
}

TEST_F(FilterTest, RotationsReadTheSourceSound) {
  auto s = Sound({0, 0, 0, 0, 0, 0, 0, 0}, 2);
  auto src = Sound({1, 101, 2, 102, 3, 103, 4, 104}, 2);
  Run(s, 0, 100, -5, 1, src);
  // The values at index 2 to 6 come first, then the last three start again at index 0. The target
  // was zero throughout, so they stem from src.
  EXPECT_EQ(Data(s), (V{2, 102, 3, 103, 4, 1, 101, 2}));
  auto before = Data(s);
  Run(s, 0, 100, -6, 1, nullptr);
  EXPECT_EQ(Data(s), before);
}

TEST_F(FilterTest, EditFilterCombinesTheClipboardSound) {
  auto s = Sound(V(8, 0), 1);
  auto clip = Sound({1, 2, 3}, 1);
  testing::internal::CaptureStdout();
  filter.DoEditFilter(s, 6, 8, clip);
  filter.DoEditFilter(s, 0, 13, clip);
  filter.DoEditFilter(s, 100, 14, clip);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "filter add\nfilter addloop\n");
  EXPECT_EQ(Data(s), (V{2, 2, 3, 0, 0, 0, 3, 2}));
  // Cleared so that the pointer shows which calls get through: code 0 and a null clipboard leave
  // it null, code 5 sets it yet changes no value.
  filter.SamplePtr = nullptr;
  filter.DoEditFilter(s, 0, 0, clip);
  filter.DoEditFilter(s, 0, 9, nullptr);
  EXPECT_EQ(filter.SamplePtr, nullptr);
  filter.DoEditFilter(s, 0, 5, clip);
  EXPECT_EQ(filter.SamplePtr, s->GetAudioSample());
  EXPECT_EQ(Data(s), (V{2, 2, 3, 0, 0, 0, 3, 2}));
}
