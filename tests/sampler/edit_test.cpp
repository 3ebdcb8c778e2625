// The sub-voice sample edits through the bank's edit entry, on small ramps.
#include <cmath>
#include <filesystem>
#include <numeric>
#include <vector>

#include "source/sampler/voicefilter.h"
#include "source/sound/soundio.h"
#include "tests/sampler/sample_words.h"
#include "tests/sampler/sampler_fixture.h"

namespace {

using V = std::vector<int16_t>;

// Stereo frames of a left ramp from 0 and a right ramp from 100.
V StereoRamp(int frames) {
  // Samples are interleaved left first, so StereoRamp(2) is 0, 100, 1, 101. The offset of 100
  // tells the two channels apart in an expected result.
  V v;
  for (int f = 0; f < frames; f++) v.insert(v.end(), {int16_t(f), int16_t(100 + f)});
  return v;
}

// Tests load a sub-voice with Put, edit it with Filter and read the result back with Data, so each
// check goes through the same bank entry and looks at the sound the pair holds afterwards.
class EditTest : public SamplerTest {
 protected:
  // The vector holds samples, not frames, so a stereo caller passes an even count. The returned
  // voice is the bank's own object for the pair, and the tests go on using it after an edit has
  // replaced its Sound.
  TVoice* Put(int v, int sv, const V& values, int channels = 1) {
    auto r = CreateAudioSample(int(values.size()) / channels, 44100, channels == 1 ? SF_MONO16 : SF_STEREO16);
    // data() of an empty vector may be null, which memcpy does not accept even for zero bytes.
    if (!values.empty()) std::memcpy(r->data(), values.data(), values.size() * 2);
    bank->TransferToVoice(v, sv, r, "dir/", "name.wav", "al", 0, 0, 0);
    return bank->Pair(v, sv);
  }
  // The frame count times the channel count gives the number of samples to copy. A missing sound
  // or a null sample pointer reads as an empty vector, so it can be compared like any other
  // result.
  static V Data(const TSoundPtr& s) {
    if (!s) return {};
    const auto* p = static_cast<const int16_t*>(s->GetAudioSample());
    return p ? V(p, p + s->GetAudioSampleLength() * s->GetAudioSampleMono()) : V{};
  }
  // The pair must exist, since Pair returns null for an empty one and the result is dereferenced
  // here.
  V Data(int v, int sv) { return Data(bank->Pair(v, sv)->Sound); }
  // Returns what the edit printed. gtest allows one stdout capture at a time, so this must not be
  // called while a test has its own capture open.
  std::string Filter(int v, int sv, int start, int end, int amount, int code) {
    testing::internal::CaptureStdout();
    bank->Filter(v, sv, start, end, amount, code);
    return testing::internal::GetCapturedStdout();
  }
};

}  // namespace

TEST_F(EditTest, EditCodesOnMonoAndStereoRamps) {
  struct Case { int code, start, end, amount; V in; int channels; V want; int wantChannels; };
  const V m = Ramp(10);
  const V st = StereoRamp(4);
  // Codes 21, 22 and 24 take start..end without the end, so 2, 5 means frames 2 to 4, while 23
  // also silences frame 5. Code 144 adds the two channels and clamps: 30000 + 30000 becomes 32767,
  // and -5 + 2 becomes -3. Code -5 rotates a copy of four samples, 1 to 4, so the fifth output
  // starts over and reads 2.
  const std::vector<Case> cases = {
      {21, 2, 5, 0, m, 1, {0, 1, 5, 6, 7, 8, 9}, 1},                       // cut frames 2..4
      {22, 2, 5, 0, m, 1, m, 1},                                           // copy
      {23, 2, 5, 0, m, 1, {0, 1, 0, 0, 0, 0, 6, 7, 8, 9}, 1},              // copy and silence 2..5
      {24, 2, 5, 0, m, 1, {2, 3, 4}, 1},                                   // crop
      {16, 0, 0, 0, m, 1, {0, 1, 2, 3, 4}, 1},                             // half the length
      {15, 0, 0, 0, Ramp(3, 1), 1, {1, 2, 3, 0, 0, 0}, 1},                 // twice
      {141, 0, 0, 0, Ramp(2, 5), 1, {5, 5, 6, 6}, 2},
      {142, 0, 0, 0, Ramp(2, 5), 1, {5, 0, 6, 0}, 2},
      {143, 0, 0, 0, Ramp(2, 5), 1, {0, 5, 0, 6}, 2},
      {150, 0, 0, 0, Ramp(2, 5), 1, {5, 6, 6, 0}, 2},
      {144, 0, 0, 0, {30000, 30000, -5, 2}, 2, {32767, -3}, 1},
      {145, 0, 0, 0, st, 2, {0, 1, 2, 3}, 1},
      {146, 0, 0, 0, st, 2, {100, 101, 102, 103}, 1},
      {141, 0, 0, 0, st, 2, st, 2},                                        // already stereo
      {147, 1, 2, 0, st, 2, {0, 100, 101, 1, 102, 2, 3, 103}, 2},
      {-5, 0, 0, 1, Ramp(5, 1), 1, {2, 3, 4, 1, 2}, 1},                    // the copy lacks the last sample
      {-6, 0, 0, 1, st, 2, {1, 100, 2, 101, 3, 102, 0, 103}, 2},
      {62, 0, 9, 0, m, 1, {8, 7, 6, 5, 4, 3, 2, 1, 0, 9}, 1},
      {5, 0, 9, 0, m, 1, m, 1},                                            // no edit
  };
  for (const auto& c : cases) {
    TVoice* voice = Put(1, 1, c.in, c.channels);
    Filter(1, 1, c.start, c.end, c.amount, c.code);
    EXPECT_EQ(Data(1, 1), c.want) << "code " << c.code;
    EXPECT_EQ(voice->CurrChannel, c.wantChannels) << "code " << c.code;
    // SamplePtr caches the address of the sample data. After an edit that puts a new sound in
    // place it has to follow, or it would still point into the old buffer.
    EXPECT_EQ(voice->SamplePtr, voice->Sound->GetAudioSample());
  }
}

// The clipboard holds frames 2 to 4, that is 2, 3, 4. Code 9 at 8 overwrites samples 8 and 9 with
// 2 and 3 and drops the 4, which code 10 puts at sample 0 instead. Code 13 at 0 adds: 0 + 2, 1 +
// 3, 2 + 4.
TEST_F(EditTest, PastesReadTheClipboard) {
  struct Case { int code, amount; V want; };
  const std::vector<Case> cases = {
      {1, 2, {0, 1, 2, 3, 4, 2, 3, 4, 5, 6, 7, 8, 9}}, {3, 0, {4, 3, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {9, 8, {0, 1, 2, 3, 4, 5, 6, 7, 2, 3}},          {10, 8, {4, 1, 2, 3, 4, 5, 6, 7, 2, 3}},
      {13, 0, {2, 4, 6, 3, 4, 5, 6, 7, 8, 9}},         {9, 11, Ramp(10)},     // past the sample: nothing
      {9, -1, Ramp(10)},
  };
  for (const auto& c : cases) {
    Put(1, 1, Ramp(10));
    // The copy has to come first because the paste reads what it left on the clipboard. The fresh
    // Put before it keeps one case's paste out of the next.
    Filter(1, 1, 2, 5, 0, 22);
    Filter(1, 1, 0, 0, c.amount, c.code);
    EXPECT_EQ(Data(1, 1), c.want) << "code " << c.code << " at " << c.amount;
  }
}

TEST_F(EditTest, InsertConvertsTheClipboardToTheLayout) {
  Put(1, 1, {1000, 2000}, 1);
  Filter(1, 1, 0, 2, 0, 22);
  Put(1, 2, StereoRamp(2), 2);
  // The mono clipboard goes into a stereo sample at frame 1, so each of its values is written to
  // both left and right.
  Filter(1, 2, 0, 0, 1, 1);
  EXPECT_EQ(Data(1, 2), (V{0, 100, 1000, 1000, 2000, 2000, 1, 101}));
  Put(1, 3, {30000, 30000, -7, 2}, 2);
  Filter(1, 3, 0, 2, 0, 22);
  // The stereo frames are mixed down first, 30000 + 30000 clamped to 32767 and -7 + 2 to -5. Code
  // 3 then inserts them backwards at frame 2, the end of the sample.
  Filter(1, 1, 0, 0, 2, 3);
  EXPECT_EQ(Data(1, 1), (V{1000, 2000, -5, 32767}));
}

TEST_F(EditTest, CopiesNeverShareTheSubVoicesSound) {
  TVoice* voice = Put(1, 1, Ramp(10));
  Filter(1, 1, 4, 4, 0, 22);  // a range that makes nothing copies the whole sound
  ASSERT_TRUE(gSoundCopy);
  EXPECT_NE(gSoundCopy, voice->Sound);
  EXPECT_EQ(Data(gSoundCopy), Ramp(10));
  // This edits the sub-voice's sample. Had the clipboard shared the buffer, the copy would change
  // along with it.
  Filter(1, 1, 0, 9, 0, 44);
  EXPECT_EQ(Data(gSoundCopy), Ramp(10));
  Filter(1, 1, 0, 9, 1, -5);  // the rotation's copy is the clipboard's own too
  EXPECT_NE(gSoundCopy, voice->Sound);
}

// Codes 142 and 143 put the mono sample in one channel and leave the other silent, so the way back
// must pick the matching side, 145 for left and 146 for right. The last case relies on the cut
// leaving frames 3 to 5 on the clipboard, from where code 1 inserts them again at 3.
TEST_F(EditTest, InversePairsGiveBackTheSample) {
  struct Case { V in; int channels, first, second, start, end, amount; };
  const V m = Ramp(10, -5, 3);
  const V st = StereoRamp(5);
  for (const auto& c : {Case{m, 1, 141, 145, 0, 0, 0}, Case{m, 1, 142, 145, 0, 0, 0}, Case{m, 1, 143, 146, 0, 0, 0},
                        Case{m, 1, 62, 62, 0, 9, 0}, Case{m, 1, 65, 65, 0, 9, 0}, Case{st, 2, 147, 147, 0, 4, 0},
                        Case{m, 1, 21, 1, 3, 6, 3}}) {
    Put(1, 1, c.in, c.channels);
    Filter(1, 1, c.start, c.end, c.amount, c.first);
    // Without this check a pair of codes that both did nothing would pass.
    EXPECT_NE(Data(1, 1), c.in) << c.first;
    Filter(1, 1, c.start, c.end, c.amount, c.second);
    EXPECT_EQ(Data(1, 1), c.in) << c.first << " then " << c.second;
  }
}

TEST_F(EditTest, UndoAndRedoSwitchSampleAndControls) {
  TVoice* voice = Put(1, 1, Ramp(6));
  voice->Sound->SetADSR(1, 5, 6, 7, 8, 9);
  Filter(1, 1, 0, 0, 0, 15);
  const V after = Data(1, 1);
  EXPECT_EQ(after.size(), 12u);
  EXPECT_EQ(voice->Sound->GetAttack(1), 6);  // the controls survive the new sound
  // The new sound gets other settings than the old one, so the checks below show that undo and
  // redo bring back the controls with the sample: attack 6 after the undo, 1 after the redo.
  voice->Sound->SetADSR(1, 1, 1, 1, 1, 1);
  bank->Undo(1, 1);
  EXPECT_EQ(Data(1, 1), Ramp(6));
  EXPECT_EQ(voice->Sound->GetAttack(1), 6);
  bank->Redo(1, 1);
  EXPECT_EQ(Data(1, 1), after);
  EXPECT_EQ(voice->Sound->GetAttack(1), 1);
}

// These codes put a new sound in the voice rather than changing samples in place, so the controls
// have to be carried over. Codes 144 to 146 reduce stereo to mono and therefore start from a
// stereo sample.
TEST_F(EditTest, ControlsSurviveEveryReplacingEdit) {
  for (int code : {1, 3, 15, 16, 17, 18, 21, 24, 141, 142, 143, 150, 144, 145, 146}) {
    TVoice* voice = Put(1, 1, code >= 144 && code <= 146 ? StereoRamp(8) : Ramp(8), code >= 144 && code <= 146 ? 2 : 1);
    // Fills the clipboard for the inserting codes 1 and 3. The controls are set after it, so they
    // are made on the sub-voice's sound and not on the copy.
    Filter(1, 1, 2, 5, 0, 22);
    voice->Sound->SetADSR(2, 11, 12, 13, 14, 15);
    voice->Sound->SetLFOWave(1, 3);
    voice->Sound->SetRotorLevel(4, 77);
    voice->Sound->SetModMatrix(3, 5, 1);
    const TSoundPtr before = voice->Sound;
    Filter(1, 1, 1, 4, 2, code);
    EXPECT_NE(voice->Sound, before) << code;
    EXPECT_EQ(voice->Sound->GetSustain(2), 14) << code;
    EXPECT_EQ(voice->Sound->GetLFOWave(1), 3) << code;
    EXPECT_EQ(voice->Sound->GetRotorLevel(4), 77) << code;
    EXPECT_EQ(voice->Sound->GetModMatrix(3, 5), 1) << code;
  }
}

TEST_F(EditTest, ViewResets) {
  struct Case { int code, highlight; };
  for (const Case c : {Case{21, 0}, Case{24, 0}, Case{1, 0}, Case{15, -1}, Case{141, -1}, Case{62, 7}}) {
    TVoice* voice = Put(1, 1, Ramp(10));
    // None of these values equals a reset value, so a field that was left out of the reset shows
    // up.
    voice->HighlightStart = 7, voice->HighlightEnd = 8, voice->WindowStart = 3, voice->WindowEnd = 9;
    voice->EditWindowStart = 2, voice->EditWindowEnd = 5;
    Filter(1, 1, 2, 5, 0, c.code);
    EXPECT_EQ(voice->HighlightStart, c.highlight) << c.code;
    // Code 62 reverses in place and the length stays, so the old view still fits. The other codes
    // replace the sound, and frame positions from before need not exist in it.
    const bool reset = c.code != 62;
    const std::vector<int> want = reset ? std::vector<int>{-1, 0, -1, 0, -1} : std::vector<int>{8, 3, 9, 2, 5};
    const std::vector<int> got = {voice->HighlightEnd, voice->WindowStart, voice->WindowEnd, voice->EditWindowStart,
                                  voice->EditWindowEnd};
    EXPECT_EQ(got, want) << c.code;
  }
}

TEST_F(EditTest, LoopCrossFades) {
  // Silence before frame 1500, the loop's own material (1000) after it.
  V ramp(2001, 0);
  std::fill(ramp.begin() + 1500, ramp.end(), int16_t(1000));
  TVoice* voice = Put(1, 1, ramp);
  voice->LoopStart = 1000, voice->LoopEnd = 2000, voice->LoopXFade = 1200;
  Filter(1, 1, 0, 0, 0, -121);
  // LoopXFade is the frame where the fade begins. The requested 1200 moves to 1500, which leaves
  // 500 frames before the loop end, half of the 1000-frame loop, and the loop start moves there
  // too. Frame 1750 is half way, so 1000 mixed evenly with silence gives about 500.
  EXPECT_EQ(voice->LoopXFade, 1500);
  EXPECT_EQ(voice->LoopStart, 1500);
  EXPECT_EQ(voice->LoopEnd, 2000);
  const V d = Data(1, 1);
  EXPECT_EQ(d[1499], 0);
  EXPECT_EQ(d[1500], 1000);      // full weight on the loop's own sample
  EXPECT_NEAR(d[1750], 500, 1);  // half way
  EXPECT_LE(d[1999], 2);         // nearly all from the silence after the old loop start

  V before100(1001, 1000);
  std::fill(before100.begin(), before100.begin() + 101, int16_t(0));
  TVoice* other = Put(1, 2, before100);
  other->LoopStart = 100, other->LoopEnd = 1000, other->LoopXFade = 600;
  Filter(1, 2, 0, 0, 0, -122);
  // Here the fade moves from 600 to 900. That leaves 100 frames up to the loop end, as many as lie
  // before the loop start at 100, and those are silent. The loop start stays where it was.
  EXPECT_EQ(other->LoopXFade, 900);
  EXPECT_EQ(other->LoopStart, 100);
  const V o = Data(1, 2);
  EXPECT_EQ((V{o[899], o[900]}), (V{1000, 1000}));
  EXPECT_NEAR(o[950], 500, 1);
  EXPECT_LE(o[1000], 1);

  // A refused fade changes nothing and skips the tail.
  const V before = Data(1, 2);
  other->LoopXFade = 0;
  EXPECT_EQ(Filter(1, 2, 0, 0, 0, -123).find("Paste Control"), std::string::npos);
  EXPECT_EQ(Data(1, 2), before);

  // A loop end at or past the end of the sample: the walk stops at the last frame.
  for (int code : {-121, -122, -123, -124}) {
    TVoice* edge = Put(1, 3, Ramp(50));
    edge->LoopStart = 10, edge->LoopEnd = 80, edge->LoopXFade = 60;
    Filter(1, 3, 0, 0, 0, code);
    EXPECT_EQ(Data(1, 3).size(), 50u);
  }
}

TEST_F(EditTest, PrintedLines) {
  Put(1, 1, Ramp(10));
  const std::string out = Filter(1, 1, 2, 5, 0, 101);
  // One string holds several lines, so the search checks their order and that nothing is printed
  // between them.
  EXPECT_NE(out.find(" Voice.Filter start=2 end=5\nVoice DoFilter Effect=101\nCopy Control=data\n"), std::string::npos);
  EXPECT_NE(out.find("VoiceEffect DoFilter\nVoiceFilter filter effect=101 nstart=2 nEnd=5\n  Remove Click\n"),
            std::string::npos);
  EXPECT_NE(out.find("Paste Control=data\n"), std::string::npos);
  Filter(1, 1, 2, 5, 0, 22);
  EXPECT_NE(Filter(1, 1, 0, 0, 0, 13).find("filter add\n"), std::string::npos);
  TVoice* bare = bank->Pair(1, 1);
  bare->Sound.reset();
  testing::internal::CaptureStdout();
  // Called on the voice itself, past the bank, so the capture is done by hand. With no sound the
  // edit stops at the error line and leaves GotSound at 0.
  bare->DoFilter(0, 0, 0, 44);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Voice DoFilter Effect=44\nFilter Error\n");
  EXPECT_EQ(bare->GotSound, 0);
}

TEST_F(EditTest, PasteIntoAnEmptyPairMakesANewSound) {
  for (int code : {1, 2, 3, 4}) {
    SamplerResetGlobals();
    // Each code needs an empty pair, and the paste before it has just filled 2, 3, so the bank is
    // built anew.
    bank = std::make_unique<TVoices>();
    bank->Init();
    EXPECT_EQ(bank->Pair(2, 3), nullptr);
    Filter(2, 3, 0, 0, 7, code);
    TVoice* voice = bank->Pair(2, 3);
    ASSERT_TRUE(voice) << code;
    EXPECT_EQ(voice->Name, "New Sound");
    EXPECT_EQ(voice->strAlias, "New Sound");
    EXPECT_EQ(voice->MixMute, 0);
    EXPECT_EQ(voice->MixSolo, 1);
    // The new sound is one silent frame, and the amount of 7, far past its end, does not lengthen
    // it.
    EXPECT_EQ(Data(2, 3), V{0}) << code;
  }
  // A stereo clipboard makes a stereo frame and lands at its start.
  Put(1, 1, {-300, 400, 5, 6}, 2);
  Filter(1, 1, 0, 2, 0, 22);
  // The new sound has a single frame, so only -300 and 400 find room and the clipboard's second
  // frame, 5 and 6, is dropped. The amount of 9 is not used as a position.
  Filter(4, 4, 0, 0, 9, 2);
  EXPECT_EQ(Data(4, 4), (V{-300, 400}));  // merged into a silent frame
  // Other codes leave an empty pair alone and print nothing.
  EXPECT_EQ(Filter(5, 5, 0, 0, 0, 9), "");
  EXPECT_EQ(bank->Pair(5, 5), nullptr);
}

TEST_F(EditTest, AnEditStopsThePlayingChannelFirst) {
  Put(1, 1, Ramp(4000, 0, 3));
  bank->PlayNote(1, 1, 1.0f);
  ASSERT_TRUE(bank->Channel[1][1]);
  ASSERT_TRUE(bank->Channel[1][1]->Playing());
  Filter(1, 1, 0, 3999, 0, 44);
  EXPECT_FALSE(bank->Channel[1][1]->Playing());
  // A second edit, this time one that replaces the sound, must not start the stopped channel
  // again.
  Filter(1, 1, 0, 0, 0, 16);
  EXPECT_FALSE(bank->Channel[1][1]->Playing());
}

// Every code, mono and stereo, on short and longer sounds, with ranges and
// amounts at and past the edges: the sanitizers watch every read and write.
TEST_F(EditTest, SweepOfCodesAndEdges) {
  std::vector<int> codes = {-124, -123, -122, -121, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11,
                            12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 141, 142, 143, 144, 145, 146, 147, 148, 149,
                            150};
  for (int c = 41; c <= 68; c++) codes.push_back(c);
  for (int c = 101; c <= 126; c++) codes.push_back(c);
  const int lengths[] = {0, 1, 2, 3, 301};
  for (int channels : {1, 2})
    for (int length : lengths) {
      const int values[] = {INT32_MIN, -1, 0, 1, length - 1, length, 2 * length, INT32_MAX};
      for (int code : codes)
        for (size_t si = 0; si < 8; si++)
          for (int end : {-1, 0, length - 1, length, INT32_MAX}) {
            // 3 and 8 share no factor, so for a fixed end the eight starts meet eight different
            // amounts. With si 1 and end -1 the index is (3 + 7) % 8 = 2, an amount of 0.
            const int start = values[si], amount = values[(si * 3 + size_t(end & 7)) % 8];
            TVoice* voice = Put(1, 1, Ramp(length * channels, -7, 113), channels);
            // The remainder is taken before abs because abs(INT32_MIN) does not fit an int. The
            // loop end lies one past the sample's length on purpose.
            voice->LoopStart = std::abs(start % 5), voice->LoopEnd = length + 1, voice->LoopXFade = length;
            if (code == 1 || code == 3 || (code >= 9 && code <= 14)) Filter(1, 1, 0, 2, 0, 22);
            testing::internal::CaptureStdout();
            bank->Filter(1, 1, start, end, amount, code);
            testing::internal::GetCapturedStdout();
            ASSERT_TRUE(voice);
          }
    }
  // A refused effect leaves the whole sample as it was.
  for (int code : {41, 43, 61, 62, 101, 121, 124, -4, 147}) {
    Put(1, 1, Ramp(20));
    for (auto [start, end] : {std::pair{5, 4}, {-1, 3}, {2, -1}}) {
      // For codes below 0 just the backwards range 5, 4 is tried. The others also get a negative
      // start and a negative end.
      if (code < 0 && (start < 0 || end < 0)) continue;
      Filter(1, 1, start, end, 3, code);
      EXPECT_EQ(Data(1, 1), Ramp(20)) << code;
    }
  }
}

// Leaves the effects' results on a ramp and a sine for later listening.
TEST_F(EditTest, EffectFilesForLaterChecks) {
  const std::filesystem::path out = std::filesystem::path(OUTPUT_DIR) / "sampler" / "effects";
  // Clears the results of an earlier run, so no file remains for a code that has left the list.
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  V input(4000);
  // The first half climbs from -12000 to 11988 in steps of 12. The second is a sine of about 126
  // samples a period, so one file shows both the level curve and the effect on a tone.
  for (int i = 0; i < 4000; i++)
    input[size_t(i)] = int16_t(i < 2000 ? i * 12 - 12000 : int(12000 * std::sin(i * 0.05)));
  ASSERT_EQ(SoundIOSaveWav((out / "input").string(), 0, 4000, input.data()), 1);
  for (int code : {62, 64, 65, 106, 110, 121, 123, 124, 45}) {
    Put(1, 1, input);
    Filter(1, 1, 0, 3999, 0, code);
    const V d = Data(1, 1);
    EXPECT_EQ(SoundIOSaveWav((out / ("code-" + std::to_string(code))).string(), 0, int(d.size()), d.data()),
              1);
  }
}
