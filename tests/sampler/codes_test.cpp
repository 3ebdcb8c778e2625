// Parameter codes, ranges and loops, envelopes, rotor and matrix, Mode-1
// and harmonic settings, read back from the sub-voice and its sound.
#include "tests/sampler/sampler_fixture.h"

namespace {

// Code 99 is unknown and reads 0, as code 1 does for an empty sub-voice; the channel count of an
// empty one reads 1.
TEST_F(SamplerTest, ParameterCodesOfANewSubVoice) {
  Load(1, 1, 1000);
  const std::pair<int, float> expected[] = {{1, 0.7f}, {2, 0.0f}, {3, 0.0f}, {5, 44100.0f}, {6, 0.0f},
                                            {7, 2001.0f}, {9, 2022.0f}, {11, 1.0f}, {14, 0.0f}, {15, -1.0f},
                                            {16, -1.0f}, {17, 1.0f}, {19, 0.7f}, {21, 45.0f}, {22, 0.0f},
                                            {23, 0.0f}, {24, 0.0f}, {99, 0.0f}};
  for (auto [code, value] : expected) EXPECT_EQ(bank->GetVolume(1, 1, code), value) << code;
  EXPECT_EQ(bank->GetVolume(2, 2, 1), 0.0f);  // empty
  EXPECT_EQ(bank->GetChannels(2, 2), 1.0f);
}

TEST_F(SamplerTest, ParameterCodesSetAndRead) {
  TVoice* voice = Load(1, 1, 1000);
  struct Case {
    int code;
    float value;
    float readBack;
  };
  // The rows share one sub-voice and run in order. Codes that hold whole numbers cut the fraction,
  // and wave-like limits apply to code 15, held between -1 and 127. Writing code 17 has no effect:
  // the 2.0 read back is the ratio of root note 12, which the earlier code 6 row stored, not the 5
  // written.
  const Case cases[] = {
      {1, 0.5f, 0.5f},     {2, 0.5f, 0.25f},    {5, 22050.7f, 22050}, {6, 12.9f, 12},  {10, -40, -40},
      {11, 0, 0},          {13, 1, 1},          {14, 7.8f, 7},        {15, -5, -1},    {15, 300, 127},
      {15, 3.9f, 3},       {16, 128, 127},      {18, 25.5f, 25},      {19, 0.3f, 0.3f}, {20, -0.2f, -0.2f},
      {21, 60.2f, 60},     {17, 5, 2.0f},       {3, 9, 0},
  };
  for (const Case& c : cases) {
    bank->SetVolume(1, 1, c.code, c.value);
    EXPECT_FLOAT_EQ(bank->GetVolume(1, 1, c.code), c.readBack) << c.code << " " << c.value;
  }
  EXPECT_EQ(voice->Sound->GetHertzFreq(), 22050);
  EXPECT_EQ(voice->Sound->WaveTable(0), 7);
  // Root note 12 reads the ratio of note 57; 63 and above or -46 and below
  // read 1.0.
  for (auto [root, ratio] : std::vector<std::pair<int, float>>{{12, 2.0f}, {-12, 0.5f}, {63, 1.0f}, {-46, 1.0f}}) {
    // Inside the table the ratio is 2 to the power root / 12, so 12 semitones up double it and 12
    // down halve it.
    bank->SetVolume(1, 1, 6, float(root));
    EXPECT_EQ(bank->GetVolume(1, 1, 17), ratio) << root;
  }
  // No code marks the sub-voice modified.
  EXPECT_EQ(voice->SampleModified, 0);
  EXPECT_EQ(voice->ControlModified, 0);
}

TEST_F(SamplerTest, SoloAndLiveCodes) {
  Load(3, 1, 100);
  Load(3, 2, 100);
  bank->SetVolume(3, 2, 12, 1);
  // MixSolo holds the number of the soloed sub-voice, or -1 for none.
  EXPECT_EQ(bank->MixSolo[3], 2);
  EXPECT_EQ(bank->GetVolume(3, 2, 12), 1.0f);
  EXPECT_EQ(bank->GetVolume(3, 1, 12), 0.0f);
  bank->SetVolume(3, 1, 12, 0);  // not the soloed one: clears the voice's solo
  EXPECT_EQ(bank->MixSolo[3], -1);
  // Each sub-voice also keeps its own solo value: clearing the voice's solo through sub-voice 1
  // leaves the value of sub-voice 2 at 1.
  EXPECT_EQ(bank->GetVolume(3, 2, 12), 1.0f);

  auto spy = Spy(3, 1);
  // With code 11 at 0 the live rate of 0.3 is ignored and the sound runs at the root note's ratio,
  // 2.0 for root 12. With code 11 at 1 the 0.3 goes through.
  bank->SetVolume(3, 1, 11, 0);
  bank->SetVolume(3, 1, 6, 12);
  bank->SetVolume(3, 1, 22, 0.3f);
  EXPECT_EQ(spy->rate, 2.0f);
  bank->SetVolume(3, 1, 11, 1);
  bank->SetVolume(3, 1, 22, 0.3f);
  EXPECT_EQ(spy->rate, 0.3f);
  // Stored and live pan act together and the result is held between -1 and 1: 80 with 0.5 stops at
  // the right limit, 0 with -2.0 at the left one.
  bank->SetVolume(3, 1, 10, 80);
  bank->SetVolume(3, 1, 23, 0.5f);
  EXPECT_FLOAT_EQ(spy->pan, 1.0f);
  bank->SetVolume(3, 1, 10, 0);
  bank->SetVolume(3, 1, 23, -2.0f);
  EXPECT_FLOAT_EQ(spy->pan, -1.0f);
  bank->SetVolume(3, 1, 13, 1);
  bank->SetVolume(3, 1, 24, 0.5f);
  // 0.35 is the live 0.5 times the stored volume of 0.7.
  EXPECT_FLOAT_EQ(spy->volume, 0.35f);
}

TEST_F(SamplerTest, VoiceTypesConfigureTheSound) {
  TVoice* voice = Load(1, 1, 1000);
  sample* s = Mixer(voice->Sound);
  struct Case {
    int type, table;
    int loopStart, loopLength, waves, looped, wavetable, ppg, loopEnd;
  };
  // The rows build on one another: type 2002 finds the 32 waves and the loop end of 31 left by the
  // row before. For types 2003 and 2004 the loop covers one wave, which is the sample length
  // divided by the table's wave count with the remainder dropped.
  const Case cases[] = {
      {2003, 2022, 0, 7, 128, 0, 1, 1, 7},     // 1000 / 128 = 7; frames 896.. lie in no wave
      {2004, 2021, 0, 15, 64, 0, 1, 0, 15},    // 1000 / 64
      {2004, 2000, 0, 31, 32, 0, 1, 0, 31},    // any other table: 32 waves
      {2002, 2022, 0, 31, 32, 1, 0, 0, 31},    // looped keeps the wave count and applies the stored loop
      {2001, 2022, 0, -1, 0, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    voice->VoiceTable = c.table;
    testing::internal::CaptureStdout();
    bank->SetVolume(1, 1, 7, float(c.type));
    const std::string out = testing::internal::GetCapturedStdout();
    SCOPED_TRACE(c.type);
    EXPECT_EQ(voice->VoiceType, c.type);
    EXPECT_EQ(fa_GetSoundLoopStart(s), c.loopStart);
    EXPECT_EQ(fa_GetSoundLoopLength(s), c.loopLength);
    EXPECT_EQ(fa_GetSoundWaveLength(s), c.waves);
    EXPECT_EQ(fa_GetSoundIsLooped(s), c.looped);
    EXPECT_EQ(fa_GetSoundIsWavetable(s), c.wavetable);
    EXPECT_EQ(fa_GetSoundIsPPGWavetable(s), c.ppg);
    EXPECT_EQ(voice->LoopEnd, c.loopEnd);
    // The log names the last wave counted from 0, one below the wave count.
    if (c.type >= 2003) {
      EXPECT_NE(out.find("Conform table=" + std::to_string(WaveCountOfTable(c.table) - 1) + "\n"), std::string::npos);
    }
  }
  // A value that is no voice type is stored and reconfigures nothing.
  bank->SetVolume(1, 1, 7, 2001.5f);
  EXPECT_EQ(voice->VoiceType, 2001);
  // Code 9 resizes the loop only.
  TVoice* big = Load(1, 2, 6400);
  // Table 2021 has 64 waves, so 6400 frames give a loop of 100, while the sound's own wave count
  // stays at 1.
  bank->SetVolume(1, 2, 9, 2021);
  EXPECT_EQ(fa_GetSoundLoopLength(Mixer(big->Sound)), 100);
  EXPECT_EQ(fa_GetSoundWaveLength(Mixer(big->Sound)), 1);
  EXPECT_EQ(big->VoiceTable, 2021);
}

TEST_F(SamplerTest, Mode1ConformCapsWaves) {
  TVoice* voice = Load(1, 1, 3200);
  voice->VoiceTable = 2000;
  // These steps hold waves 0 to 29, all within the 32 waves of table 2000, so just the two steps
  // set next exceed the last wave, 31.
  for (int s = 0; s < 128; s++) voice->Sound->SetWaveTable(s, s % 30);
  voice->Sound->SetWaveTable(3, 40);
  voice->Sound->SetWaveTable(9, 100);
  voice->Sound->SetWaveTableRepeat(9, 4);
  testing::internal::CaptureStdout();
  bank->Mode1Conform(1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Conform table=31\n");
  EXPECT_EQ(bank->GetMode1(1, 1, 1, 3), 31);
  EXPECT_EQ(bank->GetMode1(1, 1, 1, 9), 31);
  EXPECT_EQ(bank->GetMode1(1, 1, 2, 9), 4);
  EXPECT_EQ(bank->GetMode1(1, 1, 1, 4), 4);
  // The global array receives the capped wave as well.
  EXPECT_EQ(Mode1Envelopes[9], 31);

  // Table 2022 has 128 waves; under table 2000 the waves set below would be limited to 31.
  voice->VoiceTable = 2022;
  // The rows work on one step in order. Wave 200 is capped at 127, but -3 is refused rather than
  // raised to 0, so 127 stays. A repeat of 0 leaves 1, 500 is accepted, and code 3 changes
  // nothing. SetMode1 answers 0 in each case, so its result does not tell whether a value was
  // taken.
  const struct {
    int code, step, value, wave, repeat;
  } sets[] = {{1, 5, 200, 127, 1}, {1, 5, -3, 127, 1}, {2, 5, 0, 127, 1}, {2, 5, 500, 127, 500}, {3, 5, 9, 127, 500}};
  for (const auto& c : sets) {
    EXPECT_EQ(bank->SetMode1(1, 1, c.code, c.step, c.value), 0);
    EXPECT_EQ(bank->GetMode1(1, 1, 1, c.step), c.wave);
    EXPECT_EQ(bank->GetMode1(1, 1, 2, c.step), c.repeat);
  }
  EXPECT_EQ(bank->GetMode1(1, 1, 3, 5), 0);
  EXPECT_EQ(bank->GetMode1Tables(2, 2), 127);
  EXPECT_EQ(bank->GetMode1Tables(1, 1), 127);
  // A table number that is not known counts as one of 32 waves.
  voice->VoiceTable = 7;
  EXPECT_EQ(bank->GetMode1Tables(1, 1), 31);
}

TEST_F(SamplerTest, HarmonicAndStartWaveSettings) {
  TVoice* voice = Load(1, 1, 3200);
  EXPECT_EQ(voice->Harmonics, nullptr);
  EXPECT_EQ(bank->GetHarmonic(1, 1, 0, 0, 16), 3.0f);  // made on first use
  ASSERT_NE(voice->Harmonics, nullptr);
  // A table number out of range reads 1.0, an empty sub-voice 0.0.
  EXPECT_EQ(bank->GetHarmonic(1, 1, 300, 0, 16), 1.0f);
  EXPECT_EQ(bank->GetHarmonic(2, 2, 0, 0, 16), 0.0f);
  // Harmonic tables count from 1 and start waves from 0, so table 5 gives start wave 4. This path
  // leaves ControlModified alone, whereas SetWavetable further down takes the wave number as it is
  // and sets the flag.
  bank->SetHarmonic(1, 1, 0, 0, 13, 5.0f);
  EXPECT_EQ(bank->GetHarmonic(1, 1, 0, 0, 13), 5.0f);
  EXPECT_EQ(voice->Sound->WaveTable(0), 4);
  EXPECT_EQ(voice->ControlModified, 0);
  // With code 16 at 1 the current table is limited to 32.
  bank->SetHarmonic(1, 1, 0, 0, 16, 1.0f);
  bank->SetHarmonic(1, 1, 0, 0, 13, 40.0f);
  EXPECT_EQ(bank->GetHarmonic(1, 1, 0, 0, 13), 32.0f);
  // The start wave stays within the sub-voice's waves.
  bank->SetHarmonic(1, 1, 0, 0, 13, 250.0f);
  EXPECT_EQ(voice->Sound->WaveTable(0), 127);
  bank->SetWavetable(1, 1, 7);
  EXPECT_EQ(voice->Sound->WaveTable(0), 7);
  EXPECT_EQ(voice->ControlModified, 1);
  bank->SetWavetable(1, 1, 500);
  EXPECT_EQ(voice->Sound->WaveTable(0), 127);
}

TEST(Harmonics, GetAndSetTable) {
  TAllHarmonics h;
  h.Init();
  EXPECT_EQ(h.GetValue(1, 0, 16), 3.0f);
  EXPECT_EQ(h.GetValue(1, 0, 17), 1.0f);
  EXPECT_EQ(h.GetValue(7, 0, 14), 0.5f);
  EXPECT_EQ(h.GetValue(7, 0, 11), 1.0f);
  const struct {
    int table, harmonic, code;
    float value, readBack;
  } cases[] = {
      {5, 3, 10, 0.25f, 0.25f}, {5, 3, 10, 1.5f, 0.25f}, {5, 0, 11, 2.9f, 2}, {5, 0, 11, 4, 2},
      {5, 0, 12, 48, 48},       {5, 0, 12, 49, 48},      {5, 0, 14, 0.75f, 0.75f}, {5, 0, 15, 5, 5},
      {5, 0, 15, 6, 5},         {5, 0, 16, 4.9f, 3},     {5, 0, 16, 3.9f, 3}, {5, 0, 17, 2, 2},
      {5, 0, 13, 0, 1},         {0, 0, 10, 0.5f, 1.0f},  {257, 0, 16, 1, 1.0f}, {1, 48, 16, 1, 1.0f},
      {5, 0, 18, 1, 1.0f},
  };
  // The rows run in order on one object, and a refused value leaves the earlier one in place:
  // level 1.5 is out of range, so 0.25 remains. Whole-number codes cut the fraction, 2.9 to 2.
  // Tables 0 and 257, harmonic 48 and code 18 do not exist and read 1.0.
  for (const auto& c : cases) {
    h.SetValue(c.table, c.harmonic, c.code, c.value);
    EXPECT_EQ(h.GetValue(c.table, c.harmonic, c.code), c.readBack) << c.code << " " << c.value;
  }
  EXPECT_EQ(h.CurrentTable, 1);
  // The limit on the current table follows code 16: table 100 stands after a 4 was written there,
  // but becomes 32 after a 1.
  h.SetValue(1, 0, 16, 4);
  h.SetValue(1, 0, 13, 100);
  EXPECT_EQ(h.CurrentTable, 100);
  h.SetValue(1, 0, 16, 1);
  h.SetValue(1, 0, 13, 100);
  EXPECT_EQ(h.CurrentTable, 32);

  THarmonics t;
  t.Reset();
  t.values[2] = 0.25f;
  t.DoFilter(120, 48);  // out of range even for all harmonics
  EXPECT_EQ(t.values[2], 0.25f);
  h.Wavetable[9]->values[2] = 0.25f;
  h.DoFilter(9, 48, 120);
  EXPECT_EQ(h.Wavetable[9]->values[2], 0.75f);
  EXPECT_EQ(h.Wavetable[9]->values[0], 1.0f);
  h.DoFilter(9, 2, 101);
  EXPECT_EQ(h.Wavetable[9]->values[2], 0.0f);
}

TEST(Harmonics, FillSource) {
  SamplerStartup();
  THarmonicSource& hs = HarmonicSource;
  hs.FillSource(0.5f, 2);
  for (int i : {0, 1, 500, 999, 1000, 1999}) EXPECT_EQ(hs.CurrentSource[i], hs.Source[2][i]) << i;
  hs.FillSource(0.25f, 2);
  EXPECT_EQ(hs.CurrentSource[250], hs.Source[2][500]);
  EXPECT_EQ(hs.CurrentSource[500], hs.Source[2][1000]);
  hs.FillSource(1.0f, 3);
  EXPECT_EQ(hs.CurrentSource[1999], hs.Source[3][999]);
  EXPECT_EQ(hs.CurrentSource[2], hs.Source[3][1]);
  hs.FillSource(0.0f, 3);  // same wave, new mid: rebuilt
  EXPECT_EQ(hs.CurrentMid, 0.0f);
  EXPECT_EQ(hs.CurrentSource[0], hs.Source[3][0]);
  EXPECT_EQ(hs.CurrentSource[1], hs.Source[3][int(1 * double(float(1000.0 / 2000)) + 1000)]);
}

TEST_F(SamplerTest, RangesAndLoops) {
  TVoice* voice = Load(1, 1, 1000);
  sample* s = Mixer(voice->Sound);
  struct Range {
    int value, mode, start, end;
  };
  // The rows build on one another. Modes 0 and 1 set one end and keep the other, mode 2 runs from
  // the value to the last frame, mode 3 from the first frame to the value, mode 4 takes everything
  // and mode 5 clears both ends. The unknown mode 9 leaves them as they are. A start below 0 is
  // held at 0.
  for (const Range& r : {Range{-20, 0, 0, -1}, Range{300, 1, 0, 300}, Range{10, 2, 10, 999}, Range{50, 3, 0, 50},
                         Range{7, 4, 0, 999}, Range{7, 5, -1, -1}, Range{7, 9, -1, -1}}) {
    bank->SetRange(1, 1, r.value, r.mode);
    EXPECT_EQ(bank->GetRange(1, 1, 0), r.start) << r.mode;
    EXPECT_EQ(bank->GetRange(1, 1, 1), r.end) << r.mode;
  }
  EXPECT_EQ(bank->GetRange(1, 1, 2), -1);
  EXPECT_EQ(bank->GetRange(2, 2, 0), -1);

  struct Loop {
    int value, mode;
    int start, end, xfade, soundStart, soundLength, looped;
  };
  // Switched on first, so that the rows can show which modes keep the flag and which clear it.
  fa_SetSoundIsLooped(s, 1);
  // A loop end is exclusive and may be 1000, where a range ends at frame 999: start 100 with end
  // 1000 gives a length of 900. A crossfade of -1 in mode 6 also drops the loop end.
  const Loop loops[] = {
      {0, 4, 0, 1000, 0, 0, 1000, 1},       // the whole sample
      {1000, 1, 0, 1000, 0, 0, 1000, 1},    // an end of L is the sample's end
      {1001, 1, 0, -1, 0, 0, -1, 0},        // past it: one-shot
      {100, 2, 100, 1000, 0, 100, 900, 0},
      {200, 3, 0, 200, 0, 0, 200, 0},
      {50, 6, 0, 200, 50, 0, 200, 0},
      {-1, 6, 0, -1, -1, 0, -1, 0},
      {0, 5, -1, -1, -1, -1, 0, 0},
      {5, 9, -1, -1, -1, -1, 0, 0},
  };
  for (const Loop& l : loops) {
    // Reset for each row, because even the unknown mode 9 has to set the flag again.
    voice->SampleModified = 0;
    bank->SetLoop(1, 1, l.value, l.mode);
    SCOPED_TRACE(std::to_string(l.value) + " mode " + std::to_string(l.mode));
    EXPECT_EQ(bank->GetLoop(1, 1, 0), l.start);
    EXPECT_EQ(bank->GetLoop(1, 1, 1), l.end);
    EXPECT_EQ(bank->GetLoop(1, 1, 6), l.xfade);
    EXPECT_EQ(fa_GetSoundLoopStart(s), l.soundStart);
    EXPECT_EQ(fa_GetSoundLoopLength(s), l.soundLength);
    // For the remaining rows the looped column is not compared and states nothing.
    if (l.mode == 4 || l.mode == 1 || l.mode == 5 || l.value < 0) {
      EXPECT_EQ(fa_GetSoundIsLooped(s), l.looped);
    }
    EXPECT_EQ(voice->SampleModified, 1);
  }
  EXPECT_EQ(bank->GetLoop(1, 1, 3), -1);
  EXPECT_EQ(bank->GetLoop(2, 2, 0), -1);
}

TEST_F(SamplerTest, EnvelopesRotorMatrixAndFlags) {
  TVoice* voice = Load(1, 1, 1000);
  EXPECT_EQ(bank->SetEnvelope(1, 1, 2, 4, 2000), 0);
  const int stages[] = {0, 0, 0, 0, 2000, 0};
  for (int st = 1; st <= 5; st++) EXPECT_EQ(bank->GetEnvelope(1, 1, 2, st), stages[st]) << st;
  EXPECT_EQ(bank->GetEnvelope(1, 1, 2, 6), 0);
  EXPECT_EQ(voice->ControlModified, 1);
  voice->ControlModified = 0;
  // Stage 9 does not exist and is refused with -1, yet the controls are still marked as modified.
  EXPECT_EQ(bank->SetEnvelope(1, 1, 2, 9, 1), -1);
  EXPECT_EQ(voice->ControlModified, 1);
  EXPECT_EQ(bank->SetEnvelope(2, 2, 0, 1, 1), -1);
  bank->SetEnvelope(1, 1, 1, 1, -50);
  EXPECT_EQ(bank->GetEnvelope(1, 1, 1, 1), 0);

  EXPECT_EQ(bank->GetRotor(1, 1, 3, 0), 4);
  EXPECT_EQ(bank->GetRotor(1, 1, 2, 0), 250);
  // SetRotor answers 1 for a stored value, 0 for a refused one and -1 for an unknown code. A count
  // of 1 is refused and the 4 stays; for levels, step 16 is still accepted and 17 is not.
  EXPECT_EQ(bank->SetRotor(1, 1, 3, 1, 0), 0);
  EXPECT_EQ(bank->GetRotor(1, 1, 3, 0), 4);
  EXPECT_EQ(bank->SetRotor(1, 1, 3, 16, 0), 1);
  EXPECT_EQ(bank->GetRotor(1, 1, 3, 0), 16);
  EXPECT_EQ(bank->SetRotor(1, 1, 1, 55, 16), 1);
  EXPECT_EQ(bank->GetRotor(1, 1, 1, 16), 55);
  EXPECT_EQ(bank->SetRotor(1, 1, 1, 55, 17), 0);
  EXPECT_EQ(bank->GetRotor(1, 1, 0, 0), -1);
  EXPECT_EQ(bank->SetRotor(1, 1, 5, 0, 0), -1);
  EXPECT_EQ(bank->GetRotor(2, 2, 3, 0), 0);

  voice->ControlModified = 0;
  bank->SetMatrix(1, 1, 4, 12, 1);
  EXPECT_EQ(voice->ControlModified, 1);
  EXPECT_EQ(bank->GetMatrix(1, 1, 4, 12), 1);
  bank->SetMatrixLevel(1, 1, 4, 150);
  EXPECT_EQ(bank->GetMatrixLevel(1, 1, 4), 100);
  bank->SetMatrixLevel(1, 1, 5, 40);
  EXPECT_EQ(bank->GetMatrixLevel(1, 1, 5), 40);

  EXPECT_EQ(bank->GetDisplay(1, 1), 10);
  bank->SetDisplay(1, 1, 13);
  EXPECT_EQ(bank->GetDisplay(1, 1), 13);
  bank->SetModified(1, 1, 1, 1);
  bank->SetModified(1, 1, 2, 0);
  // There is no flag 3, so the 1 is dropped and reads back as 0.
  bank->SetModified(1, 1, 3, 1);
  EXPECT_EQ(bank->GetModified(1, 1, 1), 1);
  EXPECT_EQ(bank->GetModified(1, 1, 2), 0);
  EXPECT_EQ(bank->GetModified(1, 1, 3), 0);
  bank->SetActiveEnvelope(1, 1, 9);
  EXPECT_EQ(bank->GetActiveEnvelope(1, 1), 9);
}

}  // namespace
