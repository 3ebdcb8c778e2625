// Note playing: the channel settings the bank prescribes, and renders that
// match the same sound set up by hand on a channel, frame for frame.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "tests/sampler/sampler_fixture.h"

namespace {

// Checks note playing at two levels: what the bank sets on a spy channel, and what the engine then
// renders. The render tests play a sound through the bank, set the same sound up by hand on a
// channel, and demand identical output. For that, Render gives both runs a new device, the same
// random seeds and the same clock before any setup. SamplerNoteEnd adds an ending between two
// pulls, and the last test runs a real driver with its own timing.
TEST_F(SamplerTest, PlaySettingsOnTheChannel) {
  TVoice* voice = Load(3, 2, 1000);
  // The spy stands in for the pair's channel and records what playing sets on it, so these checks
  // need no audio pulled.
  auto spy = Spy(3, 2);
  bank->SetFXSend(3, 2, 1, 40);
  EXPECT_EQ(bank->PlayNoteVol(3, 2, 1.0f, 0.5f), 1);
  // The note's 0.5 is multiplied by the sub-voice's default volume of 0.7.
  EXPECT_FLOAT_EQ(spy->volume, 0.35f);
  EXPECT_EQ(spy->sends, (std::vector<float>{0, 40, 0, 0, 0, 0, 0, 0, 1000}));
  EXPECT_EQ(spy->Playing(), 1);
  // Code 13 mutes the pair. A muted note is still started, only at volume 0, so the play call
  // succeeds and the channel reports playing.
  bank->SetVolume(3, 2, 13, 1);
  bank->PlayNoteVol(3, 2, 1.0f, 0.5f);
  EXPECT_EQ(spy->volume, 0.0f);
  // Mute codes: 0 sounds whatever MixMute says, any other value is silent.
  voice->Play(spy, 1, 1, 1.0f, 0);
  EXPECT_FLOAT_EQ(spy->volume, 0.7f);
  voice->Play(spy, 1, 1, 1.0f, 5);
  EXPECT_EQ(spy->volume, 0.0f);
  EXPECT_EQ(spy->Playing(), 1);
  bank->SetVolume(3, 2, 13, 0);

  // Root note 12 without tracking plays at 2.0 whatever rate is passed.
  bank->SetVolume(3, 2, 11, 0);
  // Code 11 turns key tracking off and code 6 sets the root note. The rate is then 2^(12 / 12) =
  // 2.0.
  bank->SetVolume(3, 2, 6, 12);
  for (float rate : {0.5f, 3.0f}) {
    bank->PlayNote(3, 2, rate);
    EXPECT_EQ(spy->rate, 2.0f);
  }
  bank->SetVolume(3, 2, 11, 1);
  bank->PlayNote(3, 2, 0.5f);
  EXPECT_EQ(spy->rate, 0.5f);
  bank->SetVolume(3, 2, 18, 25);
  // Pan is stored in hundredths, so -50 reaches the channel as -0.5; the start delay of 25 is
  // passed on as it is.
  bank->SetVolume(3, 2, 10, -50);
  bank->PlayNote(3, 2, 1.0f);
  EXPECT_EQ(spy->delay, 25.0f);
  EXPECT_FLOAT_EQ(spy->pan, -0.5f);

  // PlayTrackNote: tracked rate b, fixed rate ratio x a, level c, mute d.
  bank->SetVolume(3, 2, 11, 0);
  bank->PlayTrackNote(1.5f, 3, 2, 0.25f, 1, 0);
  // With tracking still off the 0.25 is ignored, and the rate is the ratio 1.5 times the root
  // note's 2.0.
  EXPECT_EQ(spy->rate, 3.0f);
  EXPECT_FLOAT_EQ(spy->volume, 0.7f);

  // Solo: while voice 3 solos sub-voice 2, no other sub-voice plays.
  Load(3, 5, 100);
  // MixSolo holds the soloed sub-voice's number for each voice, and -1 means no solo. A note
  // refused by the solo returns 0, as an empty pair does.
  bank->MixSolo[3] = 2;
  EXPECT_EQ(bank->PlayNote(3, 5, 1.0f), 0);
  EXPECT_EQ(bank->PlayNote(3, 2, 1.0f), 1);
  bank->MixSolo[3] = -1;
  EXPECT_EQ(bank->PlayNote(3, 5, 1.0f), 1);
  EXPECT_EQ(bank->PlayNote(4, 4, 1.0f), 0);  // empty

  // KeyUp reaches voice and sub-voice 32.
  auto last = Spy(32, 32);
  bank->KeyUp(32, 32);
  EXPECT_EQ(last->keyUps, 1);
  // Voice 33 is out of range; the call has no check of its own and only has to return.
  bank->KeyUp(33, 1);
}

TEST_F(SamplerTest, PlayPartCountsTheChannelsSamples) {
  Load(1, 1, 1000, 2);
  auto spy = Spy(1, 1);
  EXPECT_EQ(bank->PlayNotePart(1, 1, 2, 100, 600), 1);
  // The part is given in frames but the channel counts interleaved samples, so in stereo 100
  // becomes 200 and 600 becomes 1200.
  EXPECT_EQ(spy->playStart, 200);
  EXPECT_EQ(spy->playEnd, 1200);
  EXPECT_EQ(spy->rate, 2.0f);
  EXPECT_FLOAT_EQ(spy->volume, 0.7f);
}

// ---- Renders ------------------------------------------------------------------------------

class SamplerRender : public SamplerTest {
 protected:
  static std::string FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    // The output is interleaved stereo, hence i / 2 for the frame. Only the common length is
    // compared, so "none" can also mean that the lengths differ.
    for (size_t i = 0; i < std::min(a.size(), b.size()); i++)
      if (a[i] != b[i])
        return "frame " + std::to_string(i / 2) + ": " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    return "none";
  }
  static int FirstSounding(const std::vector<int16_t>& a) {
    for (size_t i = 0; i < a.size(); i++)
      if (a[i] != 0) return int(i / 2);
    // -1 means the whole render is silent.
    return -1;
  }
  static std::string Around(const std::vector<int16_t>& a, size_t frame) {
    std::string out;
    // Lists the left side only, up to 40 frames, for the failure message.
    for (size_t i = frame; i < frame + 40 && 2 * i < a.size(); i++) out += std::to_string(a[2 * i]) + " ";
    return out;
  }
  // A fresh device, then `setup`, then `frames` frames pulled.
  std::vector<int16_t> Render(const std::function<void()>& setup, int frames) {
    // The device, both random generators and the clock are reset before setup runs, because setup
    // starts the sound. If any of them kept its state from an earlier render, two equal sounds
    // could differ sample by sample.
    device = new manualaudio();
    EXPECT_EQ(fa_Reset(device), 0);
    SeedRnd(11);
    SeedMixerRandom(11);
    clock.Set(1000);
    setup();
    return Pull(frames);
  }
  // The bank plays `play` on sub-voice 1, 1 after `configure`.
  std::vector<int16_t> ByBank(const std::shared_ptr<TAudioSample>& record, const std::function<void(TVoices&)>& configure,
                              const std::function<void(TVoices&)>& play, int frames) {
    // The previous bank goes before the device is replaced, and the new one is created inside the
    // setup, on the new device.
    bank.reset();
    auto out = Render(
        [&] {
          bank = std::make_unique<TVoices>();
          bank->Init();
          bank->TransferToVoice(1, 1, record, "", "x", "x", 0, 0, 0);
          configure(*bank);
          play(*bank);
        },
        frames);
    // Dropped here so that a render by hand that follows does not share the engine with the bank's
    // channels.
    bank.reset();
    return out;
  }
  // The same sound set up by hand on a channel of its own.
  std::vector<int16_t> ByHand(const std::shared_ptr<TAudioSample>& record, const std::function<void(TSound&)>& configure,
                              const std::function<void(const TSoundPtr&, const TChannelPtr&)>& play, int frames) {
    // Declared outside the setup so that both outlive it: the frames are pulled after the setup
    // has returned.
    TSoundPtr sound;
    TChannelPtr channel;
    auto out = Render(
        [&] {
          channel = AllocChannel();
          channel->SetAudioFX(969, 0, 1);
          sound = LoadSound(record, 0);
          configure(*sound);
          play(sound, channel);
        },
        frames);
    return out;
  }
  static void Start(const TSoundPtr& s, const TChannelPtr& c, float rate, float volume, float pan, float delay) {
    // Every setting is made while the cued channel is not yet running; ResumeChannel comes last,
    // so the first rendered frame already has the right rate, volume, pan and sends.
    c->SetStartDelay(delay);
    CueSound(s, c);
    SetChannelRate(c, rate);
    SetChannelVolume(c, volume);
    SetChannelPan(c, pan);
    c->SetAllFxSend(0, 0, 0, 0, 0, 0, 0, 0, 1000);
    ResumeChannel(c);
  }
};

TEST_F(SamplerRender, OneShotMono) {
  const auto record = Record(3000);
  const auto bankOut = ByBank(record, [](TVoices& b) { b.SetVolume(1, 1, 18, 10); },
                              [](TVoices& b) { b.PlayNoteVol(1, 1, 1.25f, 0.5f); }, 4096);
  // The hand-made side passes the finished volume, 0.5 x 0.7 = 0.35, and the delay of 10 directly.
  const auto handOut = ByHand(record, [](TSound&) {},
                              [](const TSoundPtr& s, const TChannelPtr& c) { Start(s, c, 1.25f, 0.35f, 0, 10); }, 4096);
  EXPECT_EQ(bankOut, handOut) << FirstDifference(bankOut, handOut) << "\n" << Around(bankOut, 870) << "\n" << Around(handOut, 870);
  // The start delay moves the first sounding frame: 100 ms, counted on the
  // clock, which moves once a 512-frame block.
  const auto undelayed = ByBank(record, [](TVoices&) {}, [](TVoices& b) { b.PlayNoteVol(1, 1, 1.25f, 0.5f); }, 8192);
  const auto delayed = ByBank(record, [](TVoices& b) { b.SetVolume(1, 1, 18, 100); },
                              [](TVoices& b) { b.PlayNoteVol(1, 1, 1.25f, 0.5f); }, 8192);
  // 100 ms at 44100 Hz is 4410 frames. The tolerance is one block, because the start can only fall
  // where the clock moves.
  EXPECT_NEAR(FirstSounding(delayed) - FirstSounding(undelayed), 4410, 512);
}

TEST_F(SamplerRender, LoopedStereoWithPanAndKeyUp) {
  const auto record = Record(2000, 2);
  auto configure = [](TVoices& b) {
    // Code 10 with 40 is the pan of 0.4 that the hand-made side passes to Start.
    b.SetVolume(1, 1, 10, 40);
    b.SetEnvelope(1, 1, 0, 5, 30);
    // Selector 2 sets the loop's start and 1 its end. The sound wants a length instead, so the
    // hand-made side uses 1500 - 300 = 1200.
    b.SetLoop(1, 1, 300, 2);
    b.SetLoop(1, 1, 1500, 1);
    b.SetVolume(1, 1, 7, 2002);
  };
  auto soundByHand = [](TSound& s) {
    s.SetADSR(0, 0, 0, 0, 4095, 30);
    s.SetIsLooped(1);
    s.SetLoopStart(300);
    s.SetLoopLength(1200);
  };
  auto bankOut = ByBank(record, configure, [](TVoices& b) { b.PlayNote(1, 1, 1.0f); }, 6000);
  auto handOut =
      ByHand(record, soundByHand, [](const TSoundPtr& s, const TChannelPtr& c) { Start(s, c, 1.0f, 0.7f, 0.4f, 0); },
             6000);
  EXPECT_EQ(bankOut, handOut) << FirstDifference(bankOut, handOut) << "\n" << Around(bankOut, 870) << "\n" << Around(handOut, 870);
  // Loop keeps it sounding past the sample's end.
  EXPECT_NE(bankOut[2 * 5500], 0);
}

TEST_F(SamplerRender, WavetableWithLFOOnWavePosition) {
  // The record holds 128 waves of 64 frames, the wave length and loop length that the hand-made
  // side sets.
  const auto record = Record(128 * 64);
  auto configure = [](TVoices& b) {
    b.SetVolume(1, 1, 7, 2003);
    b.SetMatrix(1, 1, 0, 14, 1);
    // No LFO is selected first, so this goes to LFO 0, the one set by hand. The rate is in
    // thousandths of a hertz.
    b.SetLFO(1, 1, 1, 2000);  // 2 Hz
    b.SetLFOWave(1, 1, 0, 0);
  };
  auto soundByHand = [](TSound& s) {
    s.SetLoopLength(64);
    s.SetWaveTable(0, 0);
    s.SetWaveLength(128);
    s.SetWaveLoopStart(0);
    s.SetPlayheadStart(0);
    s.SetLoopStart(0);
    s.SetIsWaveTable(1);
    s.SetIsPPGWaveTable(1);
    s.SetModMatrix(0, 14, 1);
    s.SetLFOHertzRate(0, 2000);
    s.SetLFOWave(0, 0);
  };
  auto bankOut = ByBank(record, configure, [](TVoices& b) { b.PlayNote(1, 1, 1.0f); }, 8192);
  auto handOut =
      ByHand(record, soundByHand, [](const TSoundPtr& s, const TChannelPtr& c) { Start(s, c, 1.0f, 0.7f, 0, 0); },
             8192);
  EXPECT_EQ(bankOut, handOut) << FirstDifference(bankOut, handOut) << "\n" << Around(bankOut, 870) << "\n" << Around(handOut, 870);
}

TEST_F(SamplerRender, Mode1SequenceWithRepeats) {
  // 32 waves of 16 frames; wave w holds the level 1000 x (w + 1).
  auto record = CreateAudioSample(32 * 16, 44100, SF_MONO16);
  auto* p = reinterpret_cast<int16_t*>(record->data());
  // The highest level is 1000 x 32 = 32000, which still fits an int16.
  for (int i = 0; i < 32 * 16; i++) p[i] = int16_t(1000 * (i / 16 + 1));
  auto configure = [](TVoices& b) {
    b.SetVolume(1, 1, 9, 2000);
    b.SetVolume(1, 1, 7, 2004);
    // Selector 1 sets a step's wave and 2 its repeat count: step 0 is wave 3 twice, step 1 is wave
    // 1 three times.
    b.SetMode1(1, 1, 1, 0, 3);
    b.SetMode1(1, 1, 2, 0, 2);
    b.SetMode1(1, 1, 1, 1, 1);
    b.SetMode1(1, 1, 2, 1, 3);
  };
  auto soundByHand = [](TSound& s) {
    s.SetIsWaveTable(1);
    s.SetIsPPGWaveTable(0);
    s.SetWaveLength(32);
    s.SetLoopLength(16);
    s.SetLoopStart(0);
    s.SetWaveTable(0, 3);
    s.SetWaveTableRepeat(0, 2);
    s.SetWaveTable(1, 1);
    s.SetWaveTableRepeat(1, 3);
  };
  auto bankOut = ByBank(record, configure, [](TVoices& b) { b.PlayNote(1, 1, 1.0f); }, 4096);
  auto handOut =
      ByHand(record, soundByHand, [](const TSoundPtr& s, const TChannelPtr& c) { Start(s, c, 1.0f, 0.7f, 0, 0); },
             4096);
  EXPECT_EQ(bankOut, handOut) << FirstDifference(bankOut, handOut) << "\n" << Around(bankOut, 870) << "\n" << Around(handOut, 870);
  // The sequence: wave 3 twice, wave 1 three times, then steps 2..31 once
  // each (waves 2..31), and round again; read in its second round, past
  // the fade-in.
  const int f0 = FirstSounding(bankOut) + 35 * 16;
  const auto level = [&](int frame) { return double(bankOut[size_t(frame) * 2]); };
  // Wave 3 fills frames 0 to 31 of the round, so frames 2 and 29 fall in its two passes and must
  // be equal.
  EXPECT_EQ(level(f0 + 2), level(f0 + 29));
  // Frame 34 is in wave 1, which fills frames 32 to 79. Its level is 2000 against 4000 for wave 3,
  // a ratio of 2.0.
  EXPECT_NEAR(level(f0 + 2) / level(f0 + 34), 2.0, 0.02);
  EXPECT_EQ(level(f0 + 34), level(f0 + 77));
  // Frame 82 is in step 2, which plays wave 2 at 3000, so the ratio to wave 1 is 1.5.
  EXPECT_NEAR(level(f0 + 82) / level(f0 + 34), 1.5, 0.02);
}

TEST_F(SamplerRender, PlayPartStereo) {
  const auto record = Record(3000, 2);
  auto bankOut = ByBank(record, [](TVoices&) {}, [](TVoices& b) { b.PlayNotePart(1, 1, 1, 500, 1500); }, 4096);
  auto handOut = ByHand(record, [](TSound&) {},
                        [](const TSoundPtr& s, const TChannelPtr& c) {
                          // The channel counts interleaved samples: frames 500 and 1500 of a
                          // stereo record are samples 1000 and 3000.
                          c->SetPlayStart(1000);
                          c->SetPlayEnd(3000);
                          Start(s, c, 1.0f, 0.7f, 0, 0);
                        },
                        4096);
  EXPECT_EQ(bankOut, handOut) << FirstDifference(bankOut, handOut) << "\n" << Around(bankOut, 870) << "\n" << Around(handOut, 870);
  // 1000 frames play, then silence.
  const int f0 = FirstSounding(bankOut);
  // The checks stand ten frames to either side of the part's end at 1000.
  EXPECT_NE(bankOut[size_t(f0 + 990) * 2], 0);
  EXPECT_EQ(bankOut[size_t(f0 + 1010) * 2], 0);
}

// A looped note on voice and sub-voice 32, then KeyUp or Stop part-way,
// rendered by the bank and by hand alike.
class SamplerNoteEnd : public SamplerRender {
 protected:
  // The ending comes after 4096 frames, exactly eight blocks of 512, so it falls on a block
  // boundary in both renders.
  static constexpr int kHeld = 4096, kAfter = 8192;
  // One record serves both renders, so they play the same samples.
  const std::shared_ptr<TAudioSample> record = Record(2000);

  std::vector<int16_t> ByBankOn32(const std::function<void(TVoices&)>& end) {
    bank.reset();
    auto out = Render(
        [&] {
          bank = std::make_unique<TVoices>();
          bank->Init();
          bank->TransferToVoice(32, 32, record, "", "x", "x", 0, 0, 0);
          bank->SetLoop(32, 32, 0, 2);
          bank->SetLoop(32, 32, 2000, 1);
          bank->SetVolume(32, 32, 7, 2002);
          bank->SetEnvelope(32, 32, 0, 5, 100);  // 100 ms release
          bank->SetMatrix(32, 32, 4, 12, 1);     // the first envelope on the volume
          bank->PlayNote(32, 32, 1.0f);
        },
        kHeld);
    // Called between two pulls, so the ending takes effect at frame kHeld of the joined output.
    end(*bank);
    const auto rest = Pull(kAfter);
    out.insert(out.end(), rest.begin(), rest.end());
    bank.reset();
    return out;
  }
  std::vector<int16_t> ByHandEnded(const std::function<void(const TChannelPtr&)>& end) {
    // Taken out of ByHand so that the channel can still be ended after that call has returned.
    TChannelPtr channel;
    auto out = ByHand(record,
                      [](TSound& s) {
                        s.SetADSR(0, 0, 0, 0, 4095, 100);
                        s.SetModMatrix(4, 12, 1);
                        s.SetIsLooped(1);
                        s.SetLoopStart(0);
                        s.SetLoopLength(2000);
                      },
                      [&](const TSoundPtr& s, const TChannelPtr& c) {
                        channel = c;
                        Start(s, c, 1.0f, 0.7f, 0, 0);
                      },
                      kHeld);
    end(channel);
    const auto rest = Pull(kAfter);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  }
  // The largest level of the left side over frames [from, from + count).
  static int Peak(const std::vector<int16_t>& a, int from, int count) {
    int peak = 0;
    // The sample is widened to int before abs, so -32768 gives 32768 and does not overflow.
    for (int f = from; f < from + count; f++) peak = std::max(peak, std::abs(int(a[size_t(f) * 2])));
    return peak;
  }
};

TEST_F(SamplerNoteEnd, KeyUpOnVoice32FadesByTheRelease) {
  const auto bankOut = ByBankOn32([](TVoices& b) { b.KeyUp(32, 32); });
  const auto handOut = ByHandEnded([](const TChannelPtr& c) { c->KeyUp(); });
  EXPECT_EQ(bankOut, handOut) << FirstDifference(bankOut, handOut);
  // Not cut: the note sounds on after the key-up and fades over the 100 ms
  // (4410 frames) of its release, then is silent.
  const int held = Peak(bankOut, kHeld - 1024, 1024);
  ASSERT_GT(held, 0);
  EXPECT_GT(Peak(bankOut, kHeld, 512), held / 2);
  int last = held;
  // The windows start 1024, 2048 and 3072 frames after the key-up. The last ends at 4096, inside
  // the 4410 frames of the release, so each must still sound, but more quietly than the one
  // before.
  for (int from = kHeld + 1024; from < kHeld + 4096; from += 1024) {
    const int peak = Peak(bankOut, from, 1024);
    EXPECT_GT(peak, 0) << from;
    EXPECT_LT(peak, last) << from;
    last = peak;
  }
  // The release gets 1024 frames of margin; the window then runs to the end of the render.
  EXPECT_EQ(Peak(bankOut, kHeld + 4410 + 1024, kAfter - 4410 - 1024), 0);
}

TEST_F(SamplerNoteEnd, StopSilencesTheOutput) {
  const auto bankOut = ByBankOn32([](TVoices& b) { b.Stop(32, 32); });
  const auto handOut = ByHandEnded([](const TChannelPtr& c) { PauseChannel(c); });
  EXPECT_EQ(bankOut, handOut) << FirstDifference(bankOut, handOut);
  ASSERT_GT(Peak(bankOut, kHeld - 1024, 1024), 0);
  // Silent from the engine's next block on, with no release.
  EXPECT_EQ(Peak(bankOut, kHeld + 512, kAfter - 512), 0);
}

TEST_F(SamplerTest, EndToEndThroughTheDummyDriver) {
  // The fixture's bank must be gone before the driver under it is changed.
  bank.reset();
  SetAudioDriver("Null");
  // SDL reads this variable when its audio starts, so it has to be set before the driver is
  // chosen.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SetAudioDriver("ZuroVezav"), 1);
  auto real = std::make_unique<TVoices>();
  real->Init();
  real->TransferToVoice(1, 1, Record(44100), "", "x", "x", 0, 0, 0);
  EXPECT_EQ(real->PlayNote(1, 1, 1.0f), 1);
  EXPECT_EQ(real->Channel[1][1]->Playing(), 1);
  int position = 0;
  // The driver plays on its own time, so the position is polled, 200 times at 5 ms or about a
  // second at most, and the loop ends at the first movement.
  for (int i = 0; i < 200 && position == 0; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    position = real->Channel[1][1]->GetPlayPosition();
  }
  EXPECT_GT(position, 0);
  real->Stop(1, 1);
  EXPECT_EQ(real->Channel[1][1]->Playing(), 0);
}

}  // namespace
