// The channel table and the rings: handles, stale handles, settings objects
// and the hand-over of voices.
#include <functional>
#include <set>

#include "tests/audio/mixer_fixture.h"

namespace {

using ChannelTable = MixerTest;

// The length of the channel table's free list.
int FreeHandles() {
  int n = 0;
  for (int s = io->nextfree[0]; s != 0 && n < 4096; s = io->nextfree[s]) n++;
  return n;
}

// The voices on the render thread's list.
int ActiveVoices() {
  int n = 0;
  for (const sound* v = audio->mix()->active; v; v = v->next) n++;
  return n;
}

TEST_F(ChannelTable, HandleNumbersCarryTheSlotAndItsGeneration) {
  const int a = fa_AllocChannel();
  const int b = fa_AllocChannel();
  EXPECT_EQ(a, 8193);
  EXPECT_EQ(b, 8194);
  EXPECT_EQ(fa_FreeChannel(a), 1);
  EXPECT_EQ(fa_AllocChannel(), 12289);
}

// Every channel function answers its failure value for a handle that no
// longer names a live slot, and stores nothing.
TEST_F(ChannelTable, DeadHandlesAnswerTheFailureValues) {
  struct Call {
    const char* name;
    std::function<int(int)> call;
    int failure;
  } calls[] = {
      {"Status", fa_ChannelStatus, 0},
      {"Position", fa_ChannelPosition, 0},
      {"PlayPosition", fa_ChannelPlayPosition, 0},
      {"PlayTime", fa_ChannelPlayTime, 0},
      {"KeyUp", fa_ChannelKeyUp, 0},
      {"WaveTruePlayPosition", fa_ChannelWaveTruePlayPosition, 0},
      {"WavePlayPosition", fa_ChannelWavePlayPosition, 0},
      {"WaveLength", fa_ChannelWaveLength, 0},
      {"WaveLoopStart", fa_ChannelWaveLoopStart, 0},
      {"WaveTablePlayhead", fa_ChannelWaveTablePlayhead, 0},
      {"WaveTableRepeatPlayhead", fa_ChannelWaveTableRepeatPlayhead, 1},
      {"HertzFreq", fa_GetChannelHertzFreq, 1},
      {"FXSend", [](int h) { return fa_GetChannelFXSend(h, 8); }, 0},
      {"StartDelay", fa_GetChannelStartDelay, 0},
      {"LFO", [](int h) { return fa_GetChannelLFO(h, 0); }, 0},
  };
  const int freed = fa_AllocChannel();
  fa_SetChannelStartDelay(freed, 300);
  fa_FreeChannel(freed);
  const int stale = fa_AllocChannel();  // slot 1 again, a new generation
  fa_FreeChannel(stale);
  const int live = fa_AllocChannel();
  ASSERT_EQ(live & 4095, stale & 4095);
  const int dead[] = {0, freed, stale, 4095 | 4096 /* slot never handed out */, live ^ 4095};
  for (int h : dead) {
    fa_SetChannelStartDelay(h, 700);
    fa_SetChannelFXSend(h, 8, 900);
    for (const Call& c : calls) EXPECT_EQ(c.call(h), c.failure) << c.name << " " << h;
  }
  EXPECT_EQ(fa_GetChannelStartDelay(live), 0);  // the new owner's slot starts empty
  EXPECT_EQ(fa_GetChannelFXSend(live, 8), 0);
  EXPECT_EQ(fa_PlaySound(Mono16(Ramp(100)), 0, stale), stale);  // nothing starts on a dead handle

  fa_Close();
  EXPECT_EQ(fa_GetChannelHertzFreq(live), -1);
  EXPECT_EQ(fa_ChannelWaveTableRepeatPlayhead(live), 1);
  EXPECT_EQ(fa_AllocChannel(), 0);
}

TEST_F(ChannelTable, QueriesMakeSettingsObjectsFreshOrRecycled) {
  const int h = fa_AllocChannel();
  EXPECT_EQ(fa_ChannelStatus(h), 1);
  EXPECT_EQ(fa_ChannelWaveTableRepeatPlayhead(h), 1);
  EXPECT_EQ(fa_ChannelWaveLength(h), 1);
  EXPECT_EQ(fa_ChannelWaveLoopStart(h), -1);
  EXPECT_EQ(fa_GetChannelHertzFreq(h), 0);

  // A voice without a channel of its own is released when it ends; a slot
  // then takes its object from the free ring.
  const int oneshot = fa_PlaySound(Mono16(Ramp(100), 22050), 0, 0);
  EXPECT_EQ(fa_GetChannelHertzFreq(oneshot), 22050);
  Pull(2 * 4096);
  const int next = fa_AllocChannel();
  EXPECT_EQ(fa_ChannelStatus(next), 0);
  EXPECT_EQ(fa_ChannelPosition(next), 0);
  EXPECT_EQ(fa_ChannelWaveTableRepeatPlayhead(next), 1);
  EXPECT_EQ(fa_ChannelStatus(oneshot), 1);  // the slot forgot the released voice: a fresh object
}

TEST_F(ChannelTable, FreeingAFreeSlotOrTheListsLastHandsNothingOutTwice) {
  const int a = fa_AllocChannel();
  EXPECT_EQ(fa_FreeChannel(a), 1);
  fa_FreeChannel(a);               // already free
  fa_FreeChannel(4095 | 4096);     // the free list's last slot, never handed out
  fa_StopChannel(a);
  std::set<int> slots;
  for (int k = 0; k < 4095; k++) {
    const int h = fa_AllocChannel();
    ASSERT_NE(h, 0) << k;
    ASSERT_TRUE(slots.insert(h & 4095).second) << "slot " << (h & 4095) << " twice";
  }
  EXPECT_EQ(fa_AllocChannel(), 0);
  EXPECT_EQ(fa_PlaySound(Mono16(Ramp(100)), 0, 0), 0);
  fa_FreeChannel(12289);
  EXPECT_EQ(fa_AllocChannel(), 16385);
}

// Beyond the 16-bit range a setting holds at its end: volume 8 stays loud
// rather than wrapping to a phase-inverted one.
TEST_F(ChannelTable, FixedPointSettingsHoldAtTheEnds) {
  const int h = fa_AllocChannel();
  struct Case {
    float value;
    int volume;
  } cases[] = {{8.0f, 32767}, {-9.0f, -32768}, {0.5f, 2048}, {7.99f, 32727}};
  for (const Case& c : cases) {
    fa_SetChannelVolume(h, c.value);
    fa_SetChannelPan(h, c.value);
    fa_SetChannelDepth(h, c.value);
    sound* o = io->outputs[h & 4095];
    EXPECT_EQ(o->getvolume(1), c.volume) << c.value;
    EXPECT_EQ(o->getpan(1), c.volume) << c.value;
    EXPECT_EQ(o->getdepth(1), c.volume) << c.value;
  }
  fa_SetChannelVolume(h, 8.0f);
  fa_SetChannelPan(h, 0);
  fa_PlaySound(Mono16(std::vector<int16_t>(20000, 1000)), 0, h);
  const auto out = Pull(2 * 4096);
  EXPECT_EQ(out[2 * 5000], Out(32767, 1000));
  EXPECT_GT(out[2 * 5000], 0);
}

// Opening a device over an open one closes the first.
TEST_F(ChannelTable, ASecondResetClosesTheFirstDevice) {
  const int h = fa_AllocChannel();
  fa_PlaySound(Mono16(Ramp(1000)), 0, h);
  device = new manualaudio();
  ASSERT_EQ(fa_Reset(device), 0);
  EXPECT_EQ(fa_ChannelStatus(h), 0);  // a fresh table, where the old handle names nothing
  EXPECT_EQ(fa_AllocChannel(), 8193);
}

TEST_F(ChannelTable, SettingsMadeBeforeThePlayAreCarriedByTheVoice) {
  const auto s = Ramp(40000);
  const int h = fa_AllocChannel();
  fa_SetChannelVolume(h, 0.5f);
  fa_SetChannelPan(h, 0.5f);
  fa_SetChannelAllFXSend(h, 1, 2, 3, 4, 5, 6, 7, 8, 900);
  fa_SetChannelStartDelay(h, 40);
  sample* smp = Mono16(s);
  ASSERT_EQ(fa_PlaySound(smp, 0, h), h);
  EXPECT_EQ(fa_ChannelStatus(h), 2);
  EXPECT_EQ(fa_GetChannelFXSend(h, 2), 3);
  EXPECT_EQ(fa_GetChannelFXSend(h, 8), 900);
  EXPECT_EQ(fa_GetChannelStartDelay(h), 40);
  EXPECT_FLOAT_EQ(smp->fxsend[6], 0.07f);
  EXPECT_FLOAT_EQ(smp->fxdirect, 0.9f);
  const auto out = Pull(3 * 4096, 4096, 100);
  // Gated until 1039; the 20 ms lead and the fade-in in the second step,
  // steady in the third.
  for (int f = 2 * 4096; f < 3 * 4096; f++) {
    const int v = s[size_t(f - 2 * 4096 + 4096 - 882)];
    ASSERT_EQ(out[2 * f], Out((2048 * 2048) >> 12, v)) << f;
    ASSERT_EQ(out[2 * f + 1], Out(2048, v)) << f;
  }
}

TEST_F(ChannelTable, SendsAndDelaySetAfterAPausedStartWaitForTheNextStart) {
  const auto s = Ramp(40000);
  sample* smp = Mono16(s);
  const int h = fa_PlaySound(smp, 1, fa_AllocChannel());
  fa_SetChannelStartDelay(h, 1000);
  fa_SetChannelFXSend(h, 0, 50);
  fa_SetChannelVolume(h, 0.25f);  // volume applies at once
  EXPECT_FLOAT_EQ(smp->fxsend[0], 0.0f);
  fa_SetChannelPaused(h, 0);
  auto out = Pull(2 * 4096);
  EXPECT_EQ(out[2 * 4096], Out(1024, s[4096 - 882]));  // no delay: the 20 ms lead only

  fa_PlaySound(smp, 0, h);
  EXPECT_FLOAT_EQ(smp->fxsend[0], 0.5f);
  out = Pull(4 * 4096);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));  // gated
  clock.Advance(1000);
  out = Pull(2 * 4096);
  EXPECT_NE(out[2 * 4096 + 100], 0);
}

TEST_F(ChannelTable, AFullPendingRingStartsNothing) {
  sample* smp = Mono16(Ramp(100));
  const int h = fa_AllocChannel();
  for (int k = 0; k < 4095; k++) ASSERT_EQ(fa_PlaySound(smp, 0, h), h);
  EXPECT_EQ(smp->holders.load(), 1 + 4095);
  EXPECT_EQ(fa_PlaySound(smp, 0, h), h);
  // No voice, so no channel either: the handle taken for it goes back.
  const int handles = FreeHandles();
  EXPECT_EQ(fa_PlaySound(smp, 0, 0), 0);
  EXPECT_EQ(FreeHandles(), handles);
  EXPECT_EQ(smp->holders.load(), 1 + 4095);
  Pull(4096);
  EXPECT_EQ(fa_ChannelStatus(fa_PlaySound(smp, 0, h)), 2);
}

// Freeing a channel lets go of its paused voice, which no handle can resume
// or stop any more; a playing one would still play out.
TEST_F(ChannelTable, FreeingAChannelReleasesItsPausedVoice) {
  sample* smp = Mono16(Ramp(50000));
  for (int k = 0; k < 10000; k++) {
    const int h = fa_PlaySound(smp, 0, 0);
    Pull(64);
    fa_SetChannelPaused(h, 1);
    fa_FreeChannel(h);
    Pull(64);
    ASSERT_EQ(ActiveVoices(), 0) << "round " << k;
  }
  EXPECT_LE(audio->mix()->objectcount(), 2);
}

// Voices a newer start replaced go back to the free ring once ended, so a
// channel played over and over does not keep every old voice.
TEST_F(ChannelTable, ReplacedVoicesAreReused) {
  sample* smp = Mono16(Ramp(50000));
  const int h = fa_AllocChannel();
  for (int k = 0; k < 3000; k++) {
    fa_PlaySound(smp, 0, h);
    Pull(64);
  }
  EXPECT_LE(smp->holders.load(), 4);
  EXPECT_EQ(fa_ChannelStatus(h), 2);
}

}  // namespace
