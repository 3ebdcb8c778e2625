// The beat-slice transfer: which sub-voices receive which stretch of the
// source, under which alias.
#include "source/sampler/beatslice.h"
#include "tests/sampler/sampler_fixture.h"

namespace {

class SliceTransferTest : public SamplerTest {
 protected:
  void SetUp() override {
    SamplerTest::SetUp();
    BeatSliceResetGlobals();
  }
  void TearDown() override {
    BeatSliceResetGlobals();
    SamplerTest::TearDown();
  }
  static void Slices(std::initializer_list<int> points) {
    int k = 1;
    for (int p : points) BeatSlices[k++] = p;
    BeatSlices[k] = 0;
    BeatSlicesCount = k;
  }
  struct Got {
    int frames;
    std::string alias;
    int16_t first;  // the slice's first word
    bool operator==(const Got&) const = default;
  };
  // What sub-voices 1.. of voice v hold, up to the first empty one.
  std::vector<Got> Voice(int v) {
    std::vector<Got> out;
    for (int sv = 1; sv <= 32; ++sv) {
      TVoice* t = bank->Sounding(v, sv);
      if (!t) break;
      out.push_back({t->Frames(), t->strAlias, t->Frames() ? t->SamplePtr[0] : int16_t(0)});
    }
    return out;
  }
};

TEST_F(SliceTransferTest, SlicesGoToConsecutiveSubVoicesByBlocks) {
  for (int channels : {1, 2}) {
    bank->NewVoices();
    TVoice* src = Load(1, 1, 5000, channels, "kit");
    ASSERT_NE(src, nullptr);
    ASSERT_EQ(src->CurrChannel, channels);
    Slices({0, 100, 250});
    ASSERT_EQ(BeatSlicesCount, 4);
    EXPECT_EQ(bank->ApplyBeatSlice(1, 1), 0);
    // Blocks are 12 words: frames when mono, half as many when stereo.
    const int d = channels;
    const std::vector<Got> want = {{1200 / d, "kit 1", src->SamplePtr[0]},
                                   {1800 / d, "kit 2", src->SamplePtr[1200]},
                                   {5000 - 3000 / d, "kit 3", src->SamplePtr[3000]}};
    EXPECT_EQ(Voice(2), want) << channels;
    EXPECT_EQ(bank->Sounding(2, 1)->CurrChannel, channels);
    EXPECT_EQ(bank->Sounding(2, 1)->Name, "");
    EXPECT_EQ(src->strAlias, "kit");
  }
}

TEST_F(SliceTransferTest, ShortSlicesAndSelection) {
  struct Case {
    const char* why;
    std::initializer_list<int> points;
    int editEnable, selected;  // selected: the flag index set, -1 none
    std::vector<int> frames;   // of the sub-voices filled, in order
    std::vector<std::string> aliases;
  };
  const Case cases[] = {
      {"9 frames: the rest of the sample instead", {0, 100, 109, 300}, 0, -1, {100, 900, 191, 700},
       {"s 1", "s 2", "s 3", "s 4"}},
      {"10 frames: the transfer ends", {0, 100, 110, 300}, 0, -1, {100}, {"s 1"}},
      {"only slice 3 selected", {0, 100, 109, 300}, 1, 2, {191}, {"s 3"}},
      {"nothing selected", {0, 100, 109, 300}, 1, -1, {}, {}},
      // Points past the end came from a longer sample: the slice reaching
      // over the end is cut there, the one starting past it ends the walk.
      {"points past the end", {0, 600, 1200}, 0, -1, {600, 400}, {"s 1", "s 2"}},
  };
  for (const Case& c : cases) {
    bank->NewVoices();
    BeatSliceResetGlobals();
    ASSERT_NE(Load(1, 1, 1000, 1, "s"), nullptr);
    BeatSliceRatio = 1;
    Slices(c.points);
    BeatSliceEditEnable = c.editEnable;
    if (c.selected >= 0) BeatSliceEnable[c.selected] = 1;
    bank->ApplyBeatSlice(1, 1);
    std::vector<int> frames;
    std::vector<std::string> aliases;
    for (const Got& g : Voice(2)) frames.push_back(g.frames), aliases.push_back(g.alias);
    EXPECT_EQ(frames, c.frames) << c.why;
    EXPECT_EQ(aliases, c.aliases) << c.why;
  }
}

TEST_F(SliceTransferTest, TargetsEndAtTheLastVoiceAndPassOverTheSource) {
  // 40 slices of 100 frames.
  std::vector<int> points;
  for (int k = 0; k < 40; ++k) points.push_back(k * 100);
  auto setPoints = [&] {
    int k = 1;
    for (int p : points) BeatSlices[k++] = p;
    BeatSlices[k] = 0;
    BeatSlicesCount = k;
  };

  ASSERT_NE(Load(1, 1, 4000, 1, "x"), nullptr);
  BeatSliceRatio = 1;
  setPoints();
  BeatSliceVoice = 32;
  bank->ApplyBeatSlice(1, 1);
  const std::vector<Got> last = Voice(32);
  ASSERT_EQ(last.size(), 32u);
  EXPECT_EQ(last[31].alias, "x 32");

  // The source in voice 3, sub-voice 2, which the walk from voice 2 reaches
  // after 33 slices: it keeps its own sample and the next slice goes on.
  bank->NewVoices();
  TVoice* src = Load(3, 2, 4000, 1, "y");
  ASSERT_NE(src, nullptr);
  const int16_t* before = src->SamplePtr;
  BeatSliceVoice = 2;
  bank->ApplyBeatSlice(3, 2);
  EXPECT_EQ(Voice(2).size(), 32u);
  EXPECT_EQ(bank->Sounding(3, 1)->strAlias, "y 33");
  EXPECT_EQ(bank->Sounding(3, 2)->strAlias, "y");
  EXPECT_EQ(bank->Sounding(3, 2)->SamplePtr, before);
  EXPECT_EQ(bank->Sounding(3, 2)->Frames(), 4000);
  EXPECT_EQ(bank->Sounding(3, 3)->strAlias, "y 34");
  EXPECT_EQ(bank->Sounding(3, 3)->SamplePtr[0], before[3300]);
  EXPECT_EQ(bank->Sounding(3, 9)->strAlias, "y 40");
  EXPECT_EQ(bank->Sounding(3, 10), nullptr);
}

TEST_F(SliceTransferTest, NothingHappensWithoutSourceSlicesOrAFittingLayout) {
  TVoice* src = Load(1, 1, 4000, 1, "z");
  ASSERT_NE(src, nullptr);
  BeatSliceRatio = 1;
  Slices({0, 1000});
  const auto untouched = [&](const char* why) { EXPECT_TRUE(Voice(2).empty()) << why; };
  bank->ApplyBeatSlice(1, 5);
  untouched("empty source");
  BeatSliceVoice = 1;
  bank->ApplyBeatSlice(1, 1);
  untouched("target voice is the source's");
  BeatSliceVoice = 2;
  src->CurrChannel = 3;
  bank->ApplyBeatSlice(1, 1);
  untouched("three channels");
  src->CurrChannel = 1;
  BeatSlicesCount = 0;
  bank->ApplyBeatSlice(1, 1);
  untouched("no slices");
  Slices({0, 1000});
  bank->ApplyBeatSlice(1, 1);
  EXPECT_EQ(Voice(2).size(), 2u);
}

}  // namespace
