// Harmonic effects on a sample of 32 short waves.
#include <vector>

#include "tests/sampler/sampler_fixture.h"

namespace {

using V = std::vector<int16_t>;
constexpr int kWaves = 32;

class HarmonicFxTest : public SamplerTest {
 protected:
  // A mono sub-voice of 32 waves of `size` values, wave w all `values[w]`
  // (0 past the list), with the harmonic tables set to 32 waves.
  TVoice* Put(const std::vector<int>& values, int size = 2) {
    V data(size_t(kWaves * size), 0);
    for (size_t w = 0; w < values.size(); w++)
      std::fill_n(data.begin() + long(w) * size, size, int16_t(values[w]));
    auto r = CreateAudioSample(int(data.size()), 44100, SF_MONO16);
    std::memcpy(r->data(), data.data(), data.size() * 2);
    bank->TransferToVoice(1, 1, r, "dir/", "name.wav", "al", 0, 0, 0);
    bank->SetHarmonic(1, 1, 0, 0, 16, 1.0f);
    // Cleared last, so that a mark seen later stems from the effect under test.
    bank->Pair(1, 1)->SampleModified = 0;
    return bank->Pair(1, 1);
  }
  // The first value of each of the first `count` waves.
  std::vector<int> Firsts(int count, int size = 2) {
    const int16_t* p = bank->Pair(1, 1)->SamplePtr;
    std::vector<int> out;
    for (int w = 0; w < count; w++) out.push_back(p[w * size]);
    return out;
  }
};

}  // namespace

TEST_F(HarmonicFxTest, WaveEffects) {
  struct Case { int code, source, first, last; std::vector<int> in, want; };
  // Code 2 draws a line between the end waves, whichever is named first; 4 and 5 fade from and to
  // zero; 3 blends each wave with the last one: 400 + 600 x 1/4 = 550. Code 1 copies wave 3
  // counted from 1, the one holding 3. Code 11 averages with the next wave: (100 + 301) / 2 = 200.
  // Code 12 scales 30000 by 1.3 and 1.4 inside the range, and the result wraps: 39000 - 65536 =
  // -26536.
  const std::vector<Case> cases = {
      {2, 0, 0, 4, {0, 9, 9, 9, 1000, 7}, {0, 250, 500, 750, 1000, 7}},
      {2, 0, 4, 0, {0, 9, 9, 9, 1000, 7}, {0, 250, 500, 750, 1000, 7}},
      {4, 0, 0, 4, {9, 9, 9, 9, 1000}, {0, 250, 500, 750, 1000}},
      {5, 0, 0, 4, {1000, 9, 9, 9, 9}, {1000, 750, 500, 250, 0}},
      {3, 0, 0, 4, {0, 400, 400, 400, 1000}, {0, 550, 700, 850, 1000}},
      {1, 3, 0, 5, {1, 2, 3, 4, 5, 6, 7}, {3, 3, 3, 3, 3, 3, 7}},
      {11, 0, 0, 2, {0, 100, 301}, {50, 200, 301}},
      {12, 0, 3, 3, {1, 1, 1, 1000, 1}, {1, 1, 1, 600, 1}},
      {12, 0, 0, 4, {30000, 30000, 30000, 30000, 30000}, {30000, -26536, -23536, -26536, 30000}},
      {13, 0, 0, 4, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    TVoice* voice = Put(c.in);
    bank->HarmonicEffect(1, 1, c.code, c.source, c.first, c.last);
    EXPECT_EQ(Firsts(int(c.want.size())), c.want) << "code " << c.code;
    EXPECT_EQ(voice->SampleModified, 1) << "code " << c.code;
  }
  // -1000 also scales to 60 percent.
  Put({0, -1000});
  bank->HarmonicEffect(1, 1, 12, 0, 1, 1);
  EXPECT_EQ(Firsts(2), (std::vector<int>{0, -600}));
}

TEST_F(HarmonicFxTest, EdgeFadesAndWholeSampleResizes) {
  std::vector<int> all(kWaves, 2100);
  Put(all, 128);
  bank->HarmonicEffect(1, 1, 6, 0, 2, 2);
  const int16_t* p = bank->Pair(1, 1)->SamplePtr;
  const int w = 2 * 128;
  // Index 20 of the wave is down to 2000 from 2100, and 107 mirrors it from the far end. p[0] lies
  // in wave 0, outside the range.
  EXPECT_EQ((std::vector<int>{p[w], p[w + 127], p[w + 20], p[w + 107], p[w + 64], p[0]}),
            (std::vector<int>{0, 0, 2000, 2000, 2100, 2100}));

  // Code 9 on 1000 values: value 990 holds the old 999, 991 on are 0.
  V ramp(1000);
  for (int i = 0; i < 1000; i++) ramp[size_t(i)] = int16_t(i);
  auto r = CreateAudioSample(1000, 44100, SF_MONO16);
  std::memcpy(r->data(), ramp.data(), 2000);
  bank->TransferToVoice(1, 2, r, "dir/", "name.wav", "al", 0, 0, 0);
  // First and last are -1 because the resize takes the whole sample; this test sets no harmonic
  // tables for the sub-voice.
  bank->HarmonicEffect(1, 2, 9, 0, -1, -1);
  const int16_t* q = bank->Pair(1, 2)->SamplePtr;
  EXPECT_EQ(q[990], 999);
  for (int i = 991; i < 1000; i++) EXPECT_EQ(q[i], 0) << i;
  // A copy, since the next effect writes into the same buffer. 999 x 0.99 = 989.01 makes q[999]
  // the old value 989; the place read lies below the one written, so going from the top down meets
  // values not yet replaced.
  const V shrunk(q, q + 1000);
  bank->HarmonicEffect(1, 2, 10, 0, -1, -1);  // read at i x 0.99, from the top down
  EXPECT_EQ(q[999], shrunk[size_t(999.0 * double(0.99f))]);
  EXPECT_EQ(q[500], shrunk[size_t(500.0 * double(0.99f))]);
}

TEST_F(HarmonicFxTest, RefusalsChangeNothing) {
  struct Case { int code, source, first, last, size; };
  // In turn: neighbours with no wave between them, a negative last, sources 0 and 33 outside 1 to
  // 32, a last past wave 31, a negative first, and waves of 19 and 3 values for codes 6 and 7.
  for (const Case c : {Case{2, 0, 0, 1, 2}, Case{1, 3, 0, -1, 2}, Case{1, 0, 0, 3, 2}, Case{1, 33, 0, 3, 2},
                       Case{2, 0, 0, kWaves, 2}, Case{2, 0, -2, 3, 2}, Case{6, 0, 0, 3, 19}, Case{7, 0, -1, -1, 3}}) {
    std::vector<int> in;
    // No wave is zero and no two are equal, so a copy, fade or blend would show.
    for (int w = 0; w < kWaves; w++) in.push_back(w * 10 + 1);
    TVoice* voice = Put(in, c.size);
    const V before(voice->SamplePtr, voice->SamplePtr + kWaves * c.size);
    bank->HarmonicEffect(1, 1, c.code, c.source, c.first, c.last);
    EXPECT_EQ(V(voice->SamplePtr, voice->SamplePtr + kWaves * c.size), before) << "code " << c.code;
    EXPECT_EQ(voice->SampleModified, 0) << "code " << c.code;
  }
}
