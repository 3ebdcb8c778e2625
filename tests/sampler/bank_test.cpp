// Start-up, the note table, the bank's set-up and tables, the pool and the
// transfer of samples into sub-voices.
#include <cmath>

#include "tests/sampler/sampler_fixture.h"

namespace {

// The values before any bank exists. Setting up a bank changes some of them: the direct volumes go
// from 0 to 1 and the direct names from empty to a pair of brackets.
TEST(SamplerUnit, GlobalsStartValues) {
  SamplerResetGlobals();
  EXPECT_EQ(gSoundCopy, nullptr);
  EXPECT_EQ(gSoundCopyBuffer, nullptr);
  EXPECT_EQ(gSoundCopyName, "");
  EXPECT_EQ(gSoundCopyVoiceType, 0);
  EXPECT_EQ(gSoundCopyTuning, 0.0f);
  EXPECT_EQ(LFOName, "LFO");
  EXPECT_EQ(EnvelopeName, "DADSR");
  EXPECT_EQ(RotorName, "ROTOR");
  EXPECT_EQ(CurrentSongLocked, 0);
  EXPECT_EQ(voiceChanged, 0);
  EXPECT_EQ(PrefCreateGroupDir, 1);
  EXPECT_EQ(Mode1ShowingPosition, 1);
  EXPECT_EQ(LFOHasBeenSetup, 0);
  EXPECT_EQ(voiceDirectVolume[5], 0.0f);
  EXPECT_EQ(voiceDirectName[5], "");
  EXPECT_EQ(gSoundDataCopyBuffer.nSustain[0], 0);
}

// Entries are playback ratios to the A of 220 Hz at index 45, so an octave up, at 57, is 2. An
// index outside 0 to 107 gives 1, which leaves the pitch unchanged.
TEST(SamplerUnit, NoteTable) {
  SamplerStartup();
  EXPECT_EQ(note.GetPureNote(45), 1.0f);
  EXPECT_EQ(note.GetPureNote(57), 2.0f);
  EXPECT_EQ(note.GetPureNote(0), 16.35f / 220.0f);
  EXPECT_EQ(note.GetPureNote(60), 523.3f / 220.0f);
  EXPECT_NEAR(note.GetPureNote(60), 2.3786364, 1e-6);
  EXPECT_EQ(note.GetPureNote(107), 7902.0f / 220.0f);
  for (int index : {-1, 108, 109, 5000}) EXPECT_EQ(note.GetPureNote(index), 1.0f) << index;
  for (int k = 0; k < 108; k++) {
    const double exact = 440.0 * std::pow(2.0, (k - 57) / 12.0);
    // The frequencies carry four significant digits, so the allowed error is half of the last one:
    // index 60 is 523.25 Hz exactly and 523.3 in the table. The small extra term covers float
    // rounding.
    const double rounding = k < 32 ? 0.005 : k < 72 ? 0.05 : 0.5;
    EXPECT_LE(std::abs(note.GetPureNote(k) * 220.0 - exact), rounding + 1e-3 * exact / 100) << k;
  }
  // Row 2 is relative to its own A of 110 Hz, and its slot 12 holds the C at the bottom of that
  // octave, not the 130.8 Hz that begins row 3.
  EXPECT_EQ(note.Notes[2][12], 65.41f / 110.0f);
  EXPECT_EQ(note.Notes[3][0], 130.8f / 220.0f);
  EXPECT_EQ(note.GetNote(3, 9), 45);
  // The index is octave x 12 + note with no clamping, so a negative octave gives a negative index,
  // which GetPureNote answers with 1.
  EXPECT_EQ(note.GetNote(-1, 0), -12);
  TNote again;
  again.Init();
  again.Init();
  EXPECT_EQ(std::memcmp(again.PureNote, note.PureNote, sizeof again.PureNote), 0);
}

// A cycle spans 2000 steps. The sine peaks at 500 and the square wave flips at 1000. The other two
// do not close exactly, and the values pin that down.
TEST(SamplerUnit, SourceWaves) {
  SamplerStartup();
  const auto& s = HarmonicSource.Source;
  EXPECT_EQ(s[0][0], 0.0f);
  EXPECT_NEAR(s[0][500], 32767.0f, 0.01f);
  EXPECT_NEAR(s[0][1500], -32767.0f, 0.01f);
  EXPECT_EQ(s[1][999], 32767.0f);
  EXPECT_EQ(s[1][1000], -32767.0f);
  // The triangle moves 64.3 a step: up for 500 steps to 32150, down for 1001 to its low point at
  // 1501, then up for 499. It therefore ends 2 x 64.3 = 128.6 below zero.
  EXPECT_NEAR(s[2][500], 32150.0f, 2.0f);
  EXPECT_GT(s[2][500], s[2][499]);
  EXPECT_GT(s[2][500], s[2][501]);
  EXPECT_LT(s[2][1501], s[2][1500]);
  EXPECT_LT(s[2][1501], s[2][1502]);
  EXPECT_LT(s[2][2000], 0.0f);
  EXPECT_NEAR(s[2][2000], -128.6f, 0.5f);
  // The sawtooth climbs about 32.3 a step and drops to the bottom at 1015, later than half way, so
  // at 2000 it is still below zero.
  EXPECT_NEAR(s[3][1014], 32752.53f, 0.5f);
  EXPECT_EQ(s[3][1015], -32767.0f);
  EXPECT_NEAR(s[3][2000], -951.17f, 0.5f);
}

TEST_F(SamplerTest, StateAfterInit) {
  int channels = 0;
  for (auto& row : bank->Channel)
    for (auto& c : row) channels += c != nullptr;
  // Voices and sub-voices both run from 0 to 32, which makes 33 x 33 pairs.
  EXPECT_EQ(channels, 1089);
  EXPECT_EQ(bank->VoiceCount, 33);
  EXPECT_EQ(bank->VocRef.size(), 33u);
  for (int v = 0; v <= 32; v++) {
    EXPECT_EQ(voiceDirectName[v], "()");
    EXPECT_EQ(voiceDirectVolume[v], 1.0f);
    EXPECT_EQ(bank->MixSolo[v], -1);
    for (int sv = 0; sv <= 32; sv++) ASSERT_EQ(bank->Voc[v][sv], -1);
  }
  EXPECT_EQ(bank->GetName(3, 4), "Not Loaded");
  EXPECT_EQ(bank->GetAlias(3, 4), "Not Loaded");
  EXPECT_EQ(bank->GetFolder(3, 4), "");
  EXPECT_EQ(bank->GetActive(3, 4), 0);
  EXPECT_EQ(bank->GetVoiceActive(3), 0);
  EXPECT_EQ(bank->GetAlloc(3, 4, 7), -1);
  // The table itself starts with each note mapped to itself, but GetAlloc answers -1 while the
  // pair is empty.
  EXPECT_EQ(bank->alloc[3][4][7], 7);
  EXPECT_EQ(bank->GetFXSend(3, 4, 8), 1000);
  EXPECT_EQ(bank->GetFXSend(3, 4, 0), 0);
  EXPECT_EQ(bank->GetFX(969, 0), 1);
  // Numbers outside the table are an empty pair.
  EXPECT_EQ(bank->GetName(33, 1), "Not Loaded");
  EXPECT_EQ(bank->GetVolume(-1, 1, 1), 0.0f);
  EXPECT_EQ(bank->GetLength(1, 40), 0);
}

TEST_F(SamplerTest, ChannelsAreReleased) {
  // 4095 slots: four sets of 1089 channels would not fit unless replaced
  // channels go back.
  for (int i = 0; i < 3; i++) bank->NewVoices();
  bank->Init();
  // Destroying a bank has to return its channels as well. The next bank is made only after this
  // one is gone, so two full sets are never needed at once.
  bank.reset();
  auto second = std::make_unique<TVoices>();
  second->Init();
  second.reset();
  bank = std::make_unique<TVoices>();
  bank->Init();
  int channels = 0;
  for (auto& row : bank->Channel)
    for (auto& c : row) channels += c != nullptr;
  EXPECT_EQ(channels, 1089);
  EXPECT_NE(AllocChannel(), nullptr);
}

TEST_F(SamplerTest, VoiceMixesAndSends) {
  // Sends are kept in 16 unsigned bits, so values wrap: 70000 - 65536 = 4464, and -1 becomes
  // 65535.
  bank->SetFXSend(2, 3, 0, 70000);
  EXPECT_EQ(bank->GetFXSend(2, 3, 0), 4464);
  bank->SetFXSend(2, 3, 0, -1);
  EXPECT_EQ(bank->GetFXSend(2, 3, 0), 65535);

  testing::internal::CaptureStdout();
  // Pasting before anything was copied does nothing, so send 8 keeps its default of 1000.
  bank->PasteVoiceMix(4, 4);  // nothing copied yet
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(bank->GetFXSend(4, 4, 8), 1000);

  bank->SetFXSend(32, 32, 3, 77);
  bank->CopyVoiceMix(32, 32);  // voice and sub-voice 32 belong to the table
  bank->PasteVoiceMix(1, 1);
  EXPECT_EQ(bank->GetFXSend(1, 1, 3), 77);
  bank->newVoiceMixSingle(1, 1);
  EXPECT_EQ(bank->GetFXSend(1, 1, 3), 0);
  testing::internal::CaptureStdout();
  // Pairs outside the table are ignored without a message.
  bank->CopyVoiceMix(33, 1);
  bank->newVoiceMixSingle(-1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // NewVoices keeps mixes, Init restores the default.
  bank->SetFXSend(5, 5, 8, 500);
  bank->NewVoices();
  EXPECT_EQ(bank->GetFXSend(5, 5, 8), 500);
  bank->Init();
  EXPECT_EQ(bank->GetFXSend(5, 5, 8), 1000);
}

// SetAlloc writes to the table even for an empty pair; the value shows through GetAlloc once a
// sound is loaded, because loading leaves the table alone. InitSubVoice acts only on a loaded
// pair: it empties it and fills its table with 120, one past the last note index of 119.
TEST_F(SamplerTest, AllocationTableAndInitSubVoice) {
  bank->SetAlloc(2, 2, 5, 99);
  bank->InitSubVoice(2, 2);  // empty: nothing changes
  EXPECT_EQ(bank->alloc[2][2][5], 99);
  Load(2, 2, 100);
  EXPECT_EQ(bank->GetAlloc(2, 2, 5), 99);
  const int entry = bank->Voc[2][2];
  bank->InitSubVoice(2, 2);
  EXPECT_EQ(bank->GetAlloc(2, 2, 5), -1);
  EXPECT_EQ(bank->VocRef[size_t(entry)]->GotSound, 1);  // the entry is not handed out again
  Load(2, 2, 100);
  // The old entry still counts as holding a sound, so the search for a free one passes over it.
  EXPECT_NE(bank->Voc[2][2], entry);
  EXPECT_EQ(bank->GetAlloc(2, 2, 0), 120);
  EXPECT_EQ(bank->GetAlloc(2, 2, 119), 120);
}

TEST_F(SamplerTest, AccessorsOfALoadedSubVoice) {
  TVoice* voice = Load(3, 5, 1000, 1, "Bass");
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(bank->GetName(3, 5), "name.wav");
  EXPECT_EQ(bank->GetFolder(3, 5), "dir/");
  EXPECT_EQ(bank->GetAlias(3, 5), "Bass");
  EXPECT_EQ(bank->GetLength(3, 5), 1000);
  EXPECT_EQ(bank->GetActive(3, 5), 1);
  EXPECT_EQ(bank->GetVoiceActive(3), 1);
  EXPECT_EQ(bank->GetPtr(3, 5), voice->Sound->GetAudioSample());
  EXPECT_EQ(bank->GetChannels(3, 5), 1.0f);
  EXPECT_EQ(bank->GetStereo(3, 5), 0.0f);
  bank->SetAlias(3, 5, "Lead");
  EXPECT_EQ(bank->GetAlias(3, 5), "Lead");
  // The overview: point i shows frame trunc(i x 1000 / 511), negated; 511 is 0.
  const auto* p = static_cast<const int16_t*>(voice->Sound->GetAudioSample());
  // Point 100 falls at 100 x 1000 / 511 = 195.7 and shows frame 195.
  EXPECT_EQ(voice->data[100], -float(p[int(100 * (1000.0f / 511.0f))]) / 32767.0f);
  EXPECT_EQ(voice->data[511], 0.0f);
  EXPECT_EQ(voice->WindowEnd, 1000);
  EXPECT_EQ(voice->HighlightStart, -1);
  // Sub-voice 0 is not asked.
  Load(4, 0, 10);
  EXPECT_EQ(bank->GetVoiceActive(4), 0);
}

// A loop needs an end different from its start. From 100 to 2000 gives type 2002 and a length of
// 1900, while 50 to 50 is loaded as type 2001 without a loop.
TEST_F(SamplerTest, TransferWithLoopAndPoolGrowth) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(bank->TransferToVoice(1, 1, Record(3000), "", "n", "a", 0, 100, 2000), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("100 2000\n"), std::string::npos);
  TVoice* voice = bank->Pair(1, 1);
  EXPECT_EQ(voice->VoiceType, 2002);
  EXPECT_EQ(voice->LoopStart, 100);
  EXPECT_EQ(voice->LoopEnd, 2000);
  EXPECT_EQ(fa_GetSoundLoopStart(Mixer(voice->Sound)), 100);
  EXPECT_EQ(fa_GetSoundLoopLength(Mixer(voice->Sound)), 1900);
  EXPECT_EQ(fa_GetSoundIsLooped(Mixer(voice->Sound)), 1);

  testing::internal::CaptureStdout();
  bank->TransferToVoice(1, 2, Record(300), "", "n", "a", 0, 50, 50);
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("50 50"), std::string::npos);
  EXPECT_EQ(bank->Pair(1, 2)->VoiceType, 2001);

  // These 31 loads and the two before them fill the 33 entries exactly, with the last one going to
  // voice 2. The pool grows only on the next load, by another 33, and that load gets entry 33, the
  // first new one.
  for (int sv = 3; sv <= 33; sv++) Load(sv <= 32 ? 1 : 2, sv <= 32 ? sv : 1, 10);
  EXPECT_EQ(bank->VoiceCount, 33);
  testing::internal::CaptureStdout();
  Load(2, 2, 10);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("GetNewVoice Voicecount=33\n"), std::string::npos);
  EXPECT_EQ(bank->VoiceCount, 66);
  EXPECT_EQ(bank->VocRef.size(), 66u);
  EXPECT_EQ(bank->Voc[2][2], 33);
}

// A failed load still reports 1 and leaves the pair pointing at an entry without a sound. That
// entry counts as free, so the next load takes it, and the first pair must then go back to -1 or
// both would use the same sound.
TEST_F(SamplerTest, FailedLoadEntryIsReusedWithoutSharing) {
  // A record the driver makes no sound of.
  auto broken = std::make_shared<TAudioSample>();
  EXPECT_EQ(bank->TransferToVoice(1, 1, broken, "", "bad", "bad", 0, 0, 0), 1);
  const int entry = bank->Voc[1][1];
  ASSERT_EQ(entry, 0);
  EXPECT_EQ(bank->Pair(1, 1)->GotSound, 0);
  // The pair answers as empty where a sound is needed.
  EXPECT_EQ(bank->GetLength(1, 1), 0);
  EXPECT_EQ(bank->GetLoop(1, 1, 0), 0);
  EXPECT_EQ(bank->SetEnvelope(1, 1, 0, 1, 5), -1);
  EXPECT_EQ(bank->PlayNote(1, 1, 1.0f), 0);
  Load(5, 5, 100);
  EXPECT_EQ(bank->Voc[5][5], entry);
  EXPECT_EQ(bank->Voc[1][1], -1);
}

// Eight-bit samples are unsigned around 128 and become (b - 128) x 256: 0xC0 gives 64 x 256 =
// 16384 and 0xFF gives 127 x 256 = 32512. Big-endian samples have their two bytes exchanged.
TEST_F(SamplerTest, EightBitSampleBecomesSixteenBit) {
  auto r = CreateAudioSample(4, 44100, SF_MONO8);
  const uint8_t bytes[4] = {0xC0, 0x80, 0x00, 0xFF};
  std::memcpy(r->data(), bytes, 4);
  ASSERT_EQ(bank->TransferToVoice(1, 1, r, "", "x", "x", 0, 0, 0), 1);
  const int16_t* p = bank->GetPtr(1, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 16384);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], -32768);
  EXPECT_EQ(p[3], 32512);
  auto be = CreateAudioSample(2, 44100, SF_STEREO16BE);
  be->bytes = {0x01, 0x02, 0xFF, 0xFE};
  // Four bytes are one frame of two 16-bit channels.
  be->length = 1;
  ASSERT_EQ(bank->TransferToVoice(1, 2, be, "", "x", "x", 0, 0, 0), 1);
  EXPECT_EQ(bank->GetPtr(1, 2)[0], 0x0102);
  EXPECT_EQ(bank->GetPtr(1, 2)[1], int16_t(0xFFFE));
}

TEST_F(SamplerTest, UndoAndRedo) {
  TVoice* voice = Load(1, 1, 100);
  auto spy = Spy(1, 1);
  bank->PlayNote(1, 1, 1.0f);
  EXPECT_EQ(bank->Undo(1, 1), 0);  // never edited
  EXPECT_EQ(spy->Playing(), 0);    // but paused
  // The copy has to be taken before the edit, since it is what Undo brings back.
  voice->SetUndo();
  const TSoundPtr before = voice->Sound;
  voice->Sound->SetADSR(1, 5, 6, 7, 8, 9);
  testing::internal::CaptureStdout();
  // Undo first keeps the edited sound as the redo copy and then pastes the saved one. In the other
  // order Redo would have no edit to return to.
  EXPECT_EQ(bank->Undo(1, 1), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Copy Control=redo"), std::string::npos);
  EXPECT_NE(out.find("Paste Control=undo"), std::string::npos);
  EXPECT_NE(voice->Sound, before);
  // Undo replaces the sound object, so the sample pointer has to follow it or it would refer to
  // the old data.
  EXPECT_EQ(voice->SamplePtr, voice->Sound->GetAudioSample());
  EXPECT_EQ(voice->Sound->GetDelay(1), 0);
  // One SetUndo allows one step back; a second Undo finds nothing and leaves the redo copy intact.
  EXPECT_EQ(bank->Undo(1, 1), 0);
  EXPECT_EQ(bank->Redo(1, 1), 1);
  EXPECT_EQ(voice->Sound->GetDelay(1), 5);
  EXPECT_EQ(voice->SamplePtr, voice->Sound->GetAudioSample());
}

}  // namespace
