// Copy and paste of sub-voices and of their settings.
#include <algorithm>
#include <cmath>

#include "tests/sampler/sampler_fixture.h"

namespace {

// A refused paste must not even create the target sub-voice, so the pair stays null.
TEST_F(SamplerTest, PasteBeforeAnyCopyDoesNothing) {
  testing::internal::CaptureStdout();
  bank->PasteSubVoice(1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(bank->Pair(1, 1), nullptr);
}

TEST_F(SamplerTest, CopyAndPasteSubVoices) {
  TVoice* from = Load(1, 1, 1000, 2, "Keys");
  from->Sound->SetHertzFreq(22050);
  from->Sound->SetADSR(2, 11, 12, 13, 1400, 15);
  from->Sound->SetLFOWave(0, 4);
  from->mixvolume = 0.4f;
  from->MixPan = 30;
  from->KeyboardTracking = 0;
  from->MixStartDelay = 12;
  bank->SetVolume(1, 1, 6, 7);
  // The loop is set before the voice type, because setting type 2002 applies the loop stored at
  // that moment.
  bank->SetLoop(1, 1, 0, 4);  // a whole-sample loop
  bank->SetVolume(1, 1, 7, 2002);
  testing::internal::CaptureStdout();
  bank->CopySubVoice(1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "copy range=1000\nCopy Control=copy\n");
  ASSERT_NE(gSoundCopyBuffer, nullptr);
  EXPECT_NE(gSoundCopyBuffer, from->Sound);

  testing::internal::CaptureStdout();
  bank->PasteSubVoice(2, 3);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" paste length=1000\n"), std::string::npos);
  EXPECT_NE(out.find("Paste Control=paste\n"), std::string::npos);
  // The second paste shows that the first one leaves the clipboard usable.
  bank->PasteSubVoice(2, 4);
  TVoice* a = bank->Pair(2, 3);
  TVoice* b = bank->Pair(2, 4);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (TVoice* to : {a, b}) {
    EXPECT_EQ(to->Channels(), 2);
    EXPECT_EQ(to->Frames(), 1000);
    EXPECT_EQ(to->Name, "name.wav");
    EXPECT_EQ(to->strAlias, "Keys");
    EXPECT_EQ(to->dir, "dir/");
    EXPECT_EQ(to->Sound->GetHertzFreq(), 22050);
    EXPECT_EQ(to->Sound->GetSustain(2), 1400);
    EXPECT_EQ(to->Sound->GetLFOWave(0), 4);
    EXPECT_EQ(to->mixvolume, 0.4f);
    EXPECT_EQ(to->MixPan, 30.0f);
    EXPECT_EQ(to->KeyboardTracking, 0);
    EXPECT_EQ(to->MixStartDelay, 12);
    EXPECT_EQ(to->VoiceType, 2002);
    EXPECT_EQ(to->LoopStart, 0);
    EXPECT_EQ(to->LoopEnd, 1000);  // the whole-sample loop is kept
    EXPECT_EQ(to->SampleModified, 0);
    EXPECT_EQ(to->ControlModified, 0);
    // SamplePtr has to follow the new sound; a pointer copied from the source would still address
    // the source's data.
    EXPECT_EQ(to->SamplePtr, to->Sound->GetAudioSample());
    EXPECT_EQ(std::memcmp(to->SamplePtr, from->SamplePtr, 1000 * 2 * sizeof(int16_t)), 0);
  }
  // The root note is kept in the bank by voice and sub-voice, not in the TVoice, so the paste has
  // to carry it separately.
  EXPECT_EQ(bank->rootnote[2][3], 7);
  // Separate sounds: an edit of one changes neither the other nor the clipboard.
  a->SamplePtr[0] = 1234;
  EXPECT_NE(b->SamplePtr[0], 1234);
  EXPECT_NE(static_cast<int16_t*>(gSoundCopyBuffer->GetAudioSample())[0], 1234);
  EXPECT_NE(a->Sound, b->Sound);
}

// Envelope and LFO copies read the source's active slot and land in the target's active one, so
// envelope 2 goes to envelope 1 and LFO 3 to LFO 2. Rotor and matrix have no such slot.
TEST_F(SamplerTest, PartialCopies) {
  TVoice* one = Load(1, 1, 100);
  TVoice* two = Load(1, 2, 100);
  one->Sound->SetADSR(2, 1, 2, 3, 4, 5);
  bank->SetActiveEnvelope(1, 1, 2);
  bank->SetActiveEnvelope(1, 2, 1);
  bank->CopyEnvelope(1, 1);
  bank->PasteEnvelope(1, 2);
  EXPECT_EQ(two->Sound->GetDelay(1), 1);
  EXPECT_EQ(two->Sound->GetSustain(1), 4);
  EXPECT_EQ(two->Sound->GetRelease(1), 5);

  for (int k = 0; k < 16; k++) one->Sound->SetRotorLevel(k, k + 1);
  one->Sound->SetRotorTime(99);
  one->Sound->SetRotorCount(7);
  bank->CopyRotor(1, 1);
  bank->PasteRotor(1, 2);
  EXPECT_EQ(two->Sound->GetRotorLevel(15), 16);
  EXPECT_EQ(two->Sound->GetRotorTime(), 99);
  EXPECT_EQ(two->Sound->GetRotorCount(), 7);

  one->Sound->SetLFOWave(3, 8);
  one->Sound->SetLFOScale(3, -500);
  bank->SetActiveLFO(1, 1, 3);
  bank->SetActiveLFO(1, 2, 2);
  bank->CopyLFO(1, 1);
  bank->PasteLFO(1, 2);
  EXPECT_EQ(two->Sound->GetLFOWave(2), 8);
  EXPECT_EQ(two->Sound->GetLFOScale(2), -500);

  one->Sound->SetModMatrix(3, 12, 1);
  one->Sound->SetMatrixLevel(5, 30);
  bank->CopyMatrix(1, 1);
  bank->PasteMatrix(1, 2);
  EXPECT_EQ(two->Sound->GetModMatrix(3, 12), 1);
  EXPECT_EQ(two->Sound->GetMatrixLevel(5), 30);
  EXPECT_EQ(two->ControlModified, 0);

  // An LFO copied between a whole copy and its paste lands in LFO 0.
  bank->CopySubVoice(1, 1);
  bank->SetActiveLFO(1, 1, 3);
  // The partial copy writes into the same clipboard as the whole copy. The 8 read back below is
  // the wave of LFO 3, put there after the whole copy was taken.
  bank->CopyLFO(1, 1);
  bank->PasteSubVoice(3, 1);
  EXPECT_EQ(bank->Pair(3, 1)->Sound->GetLFOWave(0), 8);
}

// Judges the computed wave by its spectrum: harmonic h makes h full cycles in the 256 values, so
// its energy must stand in DFT bin h, and the other bins below the Nyquist bin must lie more than
// 40 dB lower.
TEST_F(SamplerTest, WavetableOfOneHarmonic) {
  // 128 waves of 256 values; wave 3 from harmonic h alone at level 1.
  TVoice* voice = Load(1, 1, 128 * 256);
  for (int h : {1, 5, 12}) {
    bank->SetHarmonic(1, 1, 3, 0, 10, 0.0f);
    // All 48 levels are written in each round, since a level left from the previous h would add a
    // second peak.
    for (int k = 0; k < 48; k++) bank->SetHarmonic(1, 1, 3, k, 10, k == h - 1 ? 1.0f : 0.0f);
    bank->CalculateTable(1, 1, 0, 3, 3);
    // Waves count from 1, so wave 3 starts two waves in.
    const int16_t* w = voice->SamplePtr + 2 * 256;
    std::vector<double> mag(128);
    for (int k = 0; k < 128; k++) {
      double re = 0, im = 0;
      for (int n = 0; n < 256; n++) {
        re += w[n] * std::cos(2 * M_PI * k * n / 256);
        im -= w[n] * std::sin(2 * M_PI * k * n / 256);
      }
      mag[size_t(k)] = std::hypot(re, im);
    }
    const size_t peak = size_t(std::max_element(mag.begin(), mag.end()) - mag.begin());
    EXPECT_EQ(peak, size_t(h));
    for (size_t k = 0; k < mag.size(); k++) {
      if (k == peak) continue;
      EXPECT_LT(20 * std::log10(mag[k] / mag[peak] + 1e-30), -40.0) << "h " << h << " bin " << k;
    }
  }
  // Waves 2 and 4 are left alone; values behind the last wave too.
  const int16_t* p = voice->SamplePtr;
  // Rebuilds the recording the sub-voice started from, so that the neighbouring waves can be
  // compared with their first content.
  auto fresh = Record(128 * 256, 1, 101);
  const auto* orig = reinterpret_cast<const int16_t*>(fresh->data());
  EXPECT_EQ(std::memcmp(p + 256, orig + 256, 256 * 2), 0);
  EXPECT_EQ(std::memcmp(p + 3 * 256, orig + 3 * 256, 256 * 2), 0);
}

// Mode 1 scales the wave down by its peak, mode 2 clamps at 32767 either way, mode 3 keeps the low
// 16 bits and mode 4 writes nothing. A sum of 40000, for example, is clamped to 32767 in mode 2
// and wraps to -25536 in mode 3.
TEST_F(SamplerTest, ClippingModes) {
  // 32 waves of 8 values; two harmonics at full level overflow.
  TVoice* voice = Load(1, 1, 32 * 8);
  bank->SetHarmonic(1, 1, 1, 0, 10, 1.0f);
  bank->SetHarmonic(1, 1, 1, 1, 10, 1.0f);
  const float* S = HarmonicSource.Source[0];
  std::vector<int64_t> sums(8);
  // One cycle is 2000 source values, so 8 values advance by 250 each, and harmonic h reads at h
  // times the phase, wrapped. Value 5 of harmonic 2 reads at 2 * 1250 = 2500, hence 500. The sum
  // is cut to an integer after each harmonic, not once at the end, and the expected values depend
  // on that.
  float phase = 0;
  for (int i = 0; i < 8; i++, phase += 2000.0f / 8) {
    int64_t sum = 0;
    for (int h = 1; h <= 2; h++) sum = int64_t(double(sum) + double(S[int(std::fmod(h * double(phase), 2000.0))]));
    sums[size_t(i)] = sum;
  }
  // Starting at full scale keeps the divisor at 1 or more, so a quiet wave would not be made
  // louder.
  int64_t peak = 32767;
  for (int64_t s : sums) peak = std::max<int64_t>(peak, std::abs(s));
  const float scale = float(double(peak) / 32767.0);
  for (int clip = 1; clip <= 4; clip++) {
    // The pattern 0x1111 shows which values were not written, which is what mode 4 is checked for.
    std::memset(voice->SamplePtr, 0x11, 8 * sizeof(int16_t));
    bank->SetHarmonic(1, 1, 0, 0, 17, float(clip));
    if (clip == 4) voice->Harmonics->Clipping = 4;
    bank->CalculateTable(1, 1, 0, 1, 1);
    for (int i = 0; i < 8; i++) {
      const int64_t s = sums[size_t(i)];
      const int16_t want = clip == 1   ? int16_t(int64_t(double(s) / scale))
                           : clip == 2 ? int16_t(std::clamp<int64_t>(s, -32767, 32767))
                           : clip == 3 ? int16_t(uint16_t(s & 0xFFFF))
                                       : int16_t(0x1111);
      EXPECT_EQ(voice->SamplePtr[i], want) << "clip " << clip << " value " << i;
    }
  }
  // Wave numbers outside 1..waves and a sample of fewer values than waves
  // write nothing.
  const std::vector<int16_t> before(voice->SamplePtr, voice->SamplePtr + 256);
  // The last argument names the wave; 0 and 33 both lie outside the 32 waves.
  bank->CalculateTable(1, 1, 0, 1, 0);
  bank->CalculateTable(1, 1, 0, 1, 33);
  EXPECT_EQ(std::vector<int16_t>(voice->SamplePtr, voice->SamplePtr + 256), before);
  // 20 values spread over 32 waves leave a wave length of 0.
  TVoice* tiny = Load(1, 2, 20);
  const std::vector<int16_t> tinyBefore(tiny->SamplePtr, tiny->SamplePtr + 20);
  bank->CalculateTable(1, 2, 0, 1, 1);
  EXPECT_EQ(std::vector<int16_t>(tiny->SamplePtr, tiny->SamplePtr + 20), tinyBefore);
  EXPECT_EQ(bank->GetWavetableAmount(0), 128);
  EXPECT_EQ(bank->GetWavetableAmount(5), 128);
  EXPECT_EQ(bank->GetWavetableAmount(4), 256);
}

TEST_F(SamplerTest, WaveformsFromOtherSubVoices) {
  // Target sub-voice 30 (32 waves of 64 values); 31 and 32 are sources.
  TVoice* target = Load(1, 30, 32 * 64);
  TVoice* s31 = Load(1, 31, 32 * 64);
  TVoice* s32 = Load(1, 32, 100);  // shorter than the target
  bank->SetHarmonic(1, 30, 2, 0, 15, 4.0f);
  bank->SetHarmonic(1, 30, 2, 1, 10, 1.0f);   // slot 2: sub-voice 31 at twice the speed
  bank->SetHarmonic(1, 30, 2, 8, 10, 0.5f);   // slot 9: sub-voice 32 at speed 1
  bank->SetHarmonic(1, 30, 0, 0, 17, 3.0f);   // wrap, so sums show as they are
  // A source's data replaced since it was loaded is read where it is now.
  s31->Sound = s31->Sound->Copy();
  int16_t* now31 = static_cast<int16_t*>(s31->Sound->GetAudioSample());
  for (int i = 0; i < 32 * 64; i++) now31[i] = int16_t(i);
  bank->CalculateTable(1, 30, 0, 1, 2);
  // Sources are read at the position in the whole sample, not in the wave: wave 2 covers positions
  // 64 to 127. At position 70 the ramp at twice the speed gives 140, plus half of sub-voice 32's
  // value. From position 100 on sub-voice 32 has ended and adds nothing.
  for (int i = 0; i < 64; i++) {
    const int pos = 64 + i;
    int64_t want = int64_t(double(now31[2 * pos]) * 1.0);
    if (pos < 100) want = int64_t(double(want) + double(s32->SamplePtr[pos]) * 0.5);
    EXPECT_EQ(target->SamplePtr[pos], int16_t(uint16_t(want & 0xFFFF))) << i;
  }
  // Waveform 5 mixes every other sub-voice at its own number's level.
  bank->SetHarmonic(1, 30, 3, 0, 15, 5.0f);
  bank->SetHarmonic(1, 30, 3, 30, 10, 1.0f);   // sub-voice 31
  bank->SetHarmonic(1, 30, 3, 29, 10, 1.0f);   // its own number: never used
  bank->CalculateTable(1, 30, 0, 1, 3);
  // Level index 30 stands for sub-voice 31, here read at plain speed and full level, so wave 3
  // equals the ramp from 128 on.
  for (int i = 0; i < 64; i++) EXPECT_EQ(target->SamplePtr[128 + i], now31[128 + i]) << i;
}

}  // namespace
