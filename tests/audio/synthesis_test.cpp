// Voice synthesis read from rendered output and voice state: envelopes,
// LFOs, the matrix, the rotor and wavetables; and the sample setters.
#include <cstring>

#include "tests/audio/mixer_fixture.h"

namespace {

// Lets a test play a sample, move the clock by hand and read one settled output frame. Rendering
// does not move the clock, so envelope and LFO times are exact however many frames are pulled.
class Synthesis : public MixerTest {
 protected:
  void SetUp() override {
    MixerTest::SetUp();
    // With the shared shape table at zero, an LFO gives nothing beyond its vertical offset until a
    // test writes a shape or starts the random one.
    for (auto& point : lfofunction) point = 0;
  }
  // A long sample of one value.
  sample* Flat(int value, int frames = 400000) { return Mono16(std::vector<int16_t>(size_t(frames), int16_t(value))); }
  // Starts a voice and renders past its 20 ms lead.
  int Start(sample* s) {
    const int h = fa_PlaySound(s, 0, fa_AllocChannel());
    // 20 ms at 44100 Hz is 882 frames.
    Pull(882);
    return h;
  }
  // The low 12 bits of a handle are the index of its voice slot, hence the mask 4095.
  sound* Voice(int h) { return io->outputs[h & 4095]; }
  // The last frame of two short steps at the clock's time: the second step
  // holds the block's values without a ramp.
  std::pair<int, int> Probe() {
    Pull(32);
    // 32 stereo frames are 64 values, so the last left and right values sit at 62 and 63.
    const auto out = Pull(32);
    return {out[62], out[63]};
  }
};

// Envelope 0 routed to the pan: the left gain reads 4096 - E (E >= 0) and
// the right gain 4095 at E = -1.
TEST_F(Synthesis, EnvelopeDelayAttackDecaySustainRelease) {
  sample* s = Flat(16000);
  // After the envelope number come delay, attack, decay, sustain level and release, with the times
  // in milliseconds.
  fa_SetSoundADSR(s, 0, 100, 100, 100, 2048, 200);
  fa_SetSoundModMatrix(s, 4, 15, 1);
  const int h = Start(s);
  // At 150 the attack is halfway, 4095 / 2 = 2047. At 250 the decay is halfway from 4095 to 2048,
  // which truncates to 3071. The sustain of 2048 reads as 2047 because levels are scaled by 4095 /
  // 4096.
  struct Point {
    int at;
    int E;
  } down[] = {{100, 0}, {150, 2047}, {200, 4095}, {250, 3071}, {300, 2047}, {400, 2047}};
  for (const Point& p : down) {
    clock.Set(1000 + p.at);
    EXPECT_EQ(Probe(), std::make_pair(int(Out(4096 - p.E, 16000)), 16000)) << p.at;
    EXPECT_EQ(Voice(h)->envlevel[0], p.E) << p.at;
  }
  fa_ChannelKeyUp(h);
  const int up = clock.Now();
  // Release starts from the held 2047 and takes 200 ms: half is left after 100 ms, and nothing at
  // 200. One millisecond later the envelope is finished and reads -1.
  Point release[] = {{100, 1023}, {200, 0}, {201, -1}};
  for (const Point& p : release) {
    clock.Set(up + p.at);
    // A finished envelope gives a pan of -1, which leaves the left side whole and takes one step
    // off the right.
    const int left = p.E >= 0 ? Out(4096 - p.E, 16000) : 16000;
    const int right = p.E >= 0 ? 16000 : Out(4095, 16000);
    EXPECT_EQ(Probe(), std::make_pair(left, right)) << p.at;
  }
  EXPECT_EQ(fa_ChannelStatus(h), 2);  // the volume never fell: the voice goes on
}

// With a start delay the key-up waits as long, then releases as an undelayed
// one (from the last level, scaled once more by 4095 / 4096).
TEST_F(Synthesis, DelayedKeyUpReleasesAfterTheStartDelay) {
  sample* s = Flat(16000);
  fa_SetSoundADSR(s, 0, 0, 0, 0, 4000, 200);
  fa_SetSoundModMatrix(s, 4, 15, 1);
  const int h = fa_AllocChannel();
  fa_SetChannelStartDelay(h, 100);
  fa_PlaySound(s, 0, h);
  Pull(882);
  // The voice was started at 1000 with a delay of 100, so by 1200 it is sounding and its envelope
  // has reached the sustain level.
  clock.Set(1200);
  Pull(882);
  fa_ChannelKeyUp(h);
  // The key-up at 1200 takes effect at 1300. Before that the level is 4000 x 4095 / 4096 = 3999,
  // at 1300 the second scaling makes it 3998, and 100 ms into the 200 ms release half is left,
  // 1999.
  struct Point {
    int at, E;
  } points[] = {{1250, 3999}, {1300, 3998}, {1400, 1999}, {1500, 0}, {1501, -1}};
  for (const Point& p : points) {
    clock.Set(p.at);
    const int left = p.E >= 0 ? Out(4096 - p.E, 16000) : 16000;
    const int right = p.E >= 0 ? 16000 : Out(4095, 16000);
    EXPECT_EQ(Probe(), std::make_pair(left, right)) << p.at;
  }
}

TEST_F(Synthesis, ReleaseToSilenceEndsTheVoiceAndZeroTimesStep) {
  sample* s = Flat(16000);
  fa_SetSoundADSR(s, 0, 0, 0, 0, 3000, 0);  // all instant
  // Column 12 is the volume. Here the end of the release silences the voice, unlike an envelope on
  // the pan.
  fa_SetSoundModMatrix(s, 4, 12, 1);
  const int h = Start(s);
  clock.Advance(5);
  Probe();
  EXPECT_EQ(Voice(h)->envlevel[0], 3000 * 4095 / 4096);
  fa_ChannelKeyUp(h);
  clock.Advance(1);
  Probe();
  // With a release of 0 a single millisecond is enough: the voice has ended and its status is 1.
  EXPECT_EQ(fa_ChannelStatus(h), 1);

  // A decay to sustain 0 finishes (-1) in its last 1/4096 and reads 0 after.
  sample* d = Flat(16000);
  // A decay of 8192 ms makes each 4096th last 2 ms, so 8191 ms falls in the last of them, between
  // 8190 and 8192.
  fa_SetSoundADSR(d, 1, 0, 0, 8192, 0, 0);
  const int v = Start(d);
  clock.Set(clock.Now() + 8191);
  Probe();
  EXPECT_EQ(Voice(v)->envlevel[1], -1);
  clock.Advance(1);
  Probe();
  EXPECT_EQ(Voice(v)->envlevel[1], 0);
}

TEST_F(Synthesis, LfoOfAnEmptyTableIsFourTimesItsVerticalOffset) {
  sample* s = Flat(100);
  // The offsets 100 and -30 come back as 400 and -120. Reading at 37, 74 and 111 ms shows that the
  // values do not move with the phase.
  fa_SetSoundLFOVerticalOffset(s, 0, 100);
  fa_SetSoundLFOVerticalOffset(s, 3, -30);
  const int h = Start(s);
  for (int k = 0; k < 3; k++) {
    clock.Advance(37);
    Probe();
    EXPECT_EQ(fa_GetChannelLFO(h, 0), 400);
    EXPECT_EQ(fa_GetChannelLFO(h, 3), -120);
  }
}

// Shape 1 holds its point number, so LFO 1 reads back its phase.
TEST_F(Synthesis, LfoCrossModulation) {
  // A null sample is enough here because the shapes belong to the mixer and not to one sample.
  for (int i = 0; i < 1000; i++) fa_SetSoundFunction(nullptr, 1, i, i);
  // At 1 Hz the phase moves one point a millisecond, so 250 ms alone gives 261. Column 3 adds a
  // quarter of LFO 0's 400 to the phase, 10 + 100 + 250 = 360. Column 2 makes LFO 1 run four times
  // as fast, and 1011 wraps to 11.
  struct Case {
    int col;       // LFO 1's column fed by LFO 0 (0: none)
    int expected;  // LFO 1's phase at 250 ms
  } cases[] = {{0, (10 + 1 + 250) % 1000}, {3, 10 + 100 + 250}, {2, (10 + 1 + 250 * 4) % 1000}};
  for (const Case& c : cases) {
    sample* s = Flat(100);
    fa_SetSoundLFOVerticalOffset(s, 0, 100);  // LFO 0 reads 400
    fa_SetSoundLFOWave(s, 1, 1);
    fa_SetSoundLFOOffset(s, 1, 10);
    if (c.col) fa_SetSoundModMatrix(s, 1, c.col, 1);
    const int h = Start(s);
    clock.Advance(250);
    Probe();
    EXPECT_EQ(fa_GetChannelLFO(h, 1), c.expected) << c.col;
    fa_StopChannel(h);
  }
}

TEST_F(Synthesis, SampleAndHoldDrawsOncePerCycle) {
  auto run = [&] {
    // The same seed before each run, together with the clock set back to 1000, is what makes the
    // second run repeat the first.
    SeedMixerRandom(777);
    sample* s = Flat(100);
    fa_SetSoundLFOWave(s, 0, 9);  // 1 Hz: one point a millisecond
    const int h = Start(s);
    std::vector<int> seen;
    for (int t = 0; t < 3000; t += 100) {
      clock.Set(1000 + t);
      Probe();
      seen.push_back(fa_GetChannelLFO(h, 0));
    }
    fa_StopChannel(h);
    return seen;
  };
  clock.Set(1000);
  const auto first = run();
  // Ten readings fall in each one-second cycle, and t / 10 * 10 is the first of them: reading 27
  // is compared with reading 20.
  for (int t = 0; t < 30; t++) EXPECT_EQ(first[size_t(t)], first[size_t(t / 10 * 10)]) << t;
  EXPECT_NE(first[0], first[10]);
  EXPECT_NE(first[10], first[20]);
  for (int v : first) EXPECT_TRUE(v >= -1000 && v < 1000);
  // The first run left the clock at 3900. Both runs must start at the same time for their cycles
  // to line up.
  clock.Set(1000);
  EXPECT_EQ(run(), first);
}

TEST_F(Synthesis, RotorStepsByTimeAndByZeroCrossings) {
  sample* s = Flat(100);
  const int h = Start(s);
  // The step is counted from 1 and is already 1 before time has passed.
  std::vector<int> steps = {Voice(h)->rotorstep};
  for (int k = 1; k <= 5; k++) {
    // A step lasts 250 ms unless set. Readings 251 ms apart therefore each land just inside the
    // next step, and after step 4 the rotor returns to 1.
    clock.Set(1000 + 251 * k);
    Probe();
    steps.push_back(Voice(h)->rotorstep);
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 1, 2}));

  // LFO 0 a 1 Hz square: it crosses upward at every whole second.
  for (int i = 0; i < 1000; i++) fa_SetSoundFunction(nullptr, 4, i, i < 500 ? 1000 : -1000);
  sample* z = Flat(100);
  // A step of 100000 ms keeps the timer out of the way, so the steps seen below come from LFO 0,
  // routed to the rotor by row 0, column 1.
  fa_SetSoundRotorTime(z, 100000);
  fa_SetSoundLFOWave(z, 0, 4);
  fa_SetSoundModMatrix(z, 0, 1, 1);
  clock.Set(10000);
  const int r = Start(z);
  steps = {};
  for (int t : {100, 600, 1000, 1200, 1700, 2000, 2600}) {
    clock.Set(10000 + t);
    Probe();
    steps.push_back(Voice(r)->rotorstep);
  }
  // The reading at 600 follows the square's fall at 500 and is still 1, so downward crossings do
  // not count. The rises at 1000 and 2000 give 2 and 3.
  EXPECT_EQ(steps, (std::vector<int>{1, 1, 2, 2, 2, 3, 3}));
}

// Four waves of 64 frames, wave w holding 1000 x (w + 1).
void Waves(std::vector<int16_t>& data) {
  data.assign(4 * 64, 0);
  // The integer division finds the wave: frame 130 lies in wave 2 and holds 3000.
  for (int i = 0; i < 4 * 64; i++) data[size_t(i)] = int16_t(1000 * (i / 64 + 1));
}

TEST_F(Synthesis, WavetableSequenceRepeatsLoopsAndEnds) {
  std::vector<int16_t> data;
  Waves(data);
  // A loop start of 1 sends the sequence back to wave 1 after the last wave; -1 lets the voice end
  // there.
  for (int loopstart : {1, -1}) {
    sample* s = Mono16(data);
    fa_SetSoundIsWavetable(s, 1);
    // For a wavetable the loop length is the size of one wave in frames, and the wave length is
    // the number of waves in the sequence.
    fa_SetSoundLoopLength(s, 64);
    fa_SetSoundWaveLength(s, 4);
    fa_SetSoundWaveLoopStart(s, loopstart);
    // Step 0 is played twice, which is why both expected lists begin with 0, 0.
    fa_SetSoundWaveTableRepeat(s, 0, 2);
    const int h = Start(s);
    EXPECT_EQ(fa_ChannelStatus(h), 2 | 32);
    std::vector<int> waves;
    // The looping sequence never ends by itself, so nine rounds bound the test. Each round notes
    // the wave first and then pulls its 64 frames, so the number belongs to the output that
    // follows.
    for (int k = 0; k < 9 && fa_ChannelStatus(h) != 1; k++) {
      const int wave = fa_ChannelWaveTablePlayhead(h);
      waves.push_back(wave);
      const auto out = Pull(64);
      if (k > 0) {
        EXPECT_EQ(out[0], 1000 * (wave + 1)) << k;
      }
    }
    if (loopstart == 1) {
      EXPECT_EQ(waves, (std::vector<int>{0, 0, 1, 2, 3, 1, 2, 3, 1}));
    } else {
      EXPECT_EQ(waves, (std::vector<int>{0, 0, 1, 2, 3}));
      EXPECT_EQ(fa_ChannelStatus(h), 1);
    }
    fa_StopChannel(h);
  }
}

TEST_F(Synthesis, PpgWaveIsTheFirstWavePlusTheModulationWrapped) {
  std::vector<int16_t> data;
  Waves(data);
  // An offset of 8 gives an LFO value of 32, and 32 / 32 moves one wave on. An offset of 40 gives
  // 160 / 32 = 5, which wraps over the four waves to 1.
  struct Case {
    int voffset;  // LFO 0 = 4 x voffset; the wave moves by that / 32
    int wave;
  } cases[] = {{8, 1}, {16, 2}, {24, 3}, {40, 1}};
  for (const Case& c : cases) {
    sample* s = Mono16(data);
    fa_SetSoundIsWavetable(s, 1);
    fa_SetSoundIsPPGWavetable(s, 1);
    fa_SetSoundLoopLength(s, 64);
    fa_SetSoundWaveLength(s, 4);
    fa_SetSoundLFOVerticalOffset(s, 0, c.voffset);
    fa_SetSoundModMatrix(s, 0, 14, 1);
    const int h = Start(s);
    Pull(64);
    EXPECT_EQ(fa_ChannelWaveTablePlayhead(h), c.wave) << c.voffset;
    fa_StopChannel(h);
  }
}

// One source routed to one destination, read back as the steady volume and
// pan of the output and the step of the position.
TEST_F(Synthesis, MatrixDestinations) {
  // LFO 0 reads 4 x 100 = 400. On the volume that adds 400 / 1024 = 0.390625, on the pitch 400 x
  // 16 = 6400 Hz and on the pan 400 x 2 = 800. Rows 4 and 8 are envelope 0 and its inverse: a
  // sustain of 2048 reads 2047, or 4095 - 2047 = 2048 inverted.
  struct Case {
    const char* name;
    int row, col;
    int voffset;      // of LFO 0
    int sustain;      // of envelope 0, -1 unset
    int rowlevel;     // percent of the row's level
    int vol, pan;     // steady volume and pan
    int64_t step;
  } cases[] = {
      {"nothing", 0, 0, 100, -1, 100, 4096, 0, 65536},
      {"lfo amp", 0, 12, 100, -1, 100, int(1.390625f * 4096), 0, 65536},
      {"lfo pitch", 0, 13, 100, -1, 100, 4096, 0, int64_t(65536.0 * (44100 + 6400) / 44100)},
      {"lfo pan", 0, 15, 100, -1, 100, 4096, 800, 65536},
      {"env amp", 4, 12, 0, -1, 100, 4095, 0, 65536},
      {"env amp half", 4, 12, 0, 2048, 50, int(0.5f * (2047 / 4096.0f) * 4096), 0, 65536},
      {"inverted env amp", 8, 12, 0, 2048, 100, int(float(4095 - 2047) / 4096 * 4096), 0, 65536},
      {"env pitch", 4, 13, 0, 1000, 100, 4096, 0, int64_t(65536.0 * (44100 + 999 * 16) / 44100)},
      {"inverted env pan", 8, 15, 0, 1000, 100, 4096, -999, 65536},
  };
  for (const Case& c : cases) {
    sample* s = Flat(16000);
    fa_SetSoundLFOVerticalOffset(s, 0, c.voffset);
    // Left unset, the envelope stands at its full 4095, which "env amp" relies on.
    if (c.sustain >= 0) fa_SetSoundADSR(s, 0, 0, 0, 0, c.sustain, 0);
    if (c.col) fa_SetSoundModMatrix(s, c.row, c.col, 1);
    fa_SetSoundLFOLevel(s, c.row, c.rowlevel);
    const int h = Start(s);
    clock.Advance(10);
    Probe();
    // Taken after the probe, so the difference below covers just the 100 frames pulled next. The
    // step is 16.16 fixed point: 65536 moves one source frame for each output frame.
    const int at = fa_ChannelPosition(h);
    const auto out = Pull(100);
    // A positive pan takes from the left and a negative one from the right, and the other side
    // keeps the full volume. With volume 4096 and pan 800 the left gain is 3296.
    const int left = c.pan > 0 ? (c.vol * (4096 - c.pan)) >> 12 : c.vol;
    const int right = c.pan < 0 ? (c.vol * (4096 + c.pan)) >> 12 : c.vol;
    EXPECT_EQ(out[0], Out(left, 16000)) << c.name;
    EXPECT_EQ(out[1], Out(right, 16000)) << c.name;
    EXPECT_EQ(fa_ChannelPosition(h) - at, int(c.step * 100 >> 16)) << c.name;
    fa_StopChannel(h);
  }
}

TEST_F(Synthesis, SettersStoreClampOrRefuse) {
  sample* s = Flat(10);
  // Each row sets a value and then reads it back. This relies on braces being evaluated from left
  // to right, so the getter sees what the setter before it stored. Indexes can be clamped like
  // values: step 12 is stored as step 7, and its 60 as 47.
  struct Case {
    const char* name;
    int set;  // the setter's answer
    int get;  // read back
    int want;
  } cases[] = {
      {"scale 1500", fa_SetSoundLFOScale(s, 0, 1500), fa_GetSoundLFOScale(s, 0), 999},
      {"scale -5000", fa_SetSoundLFOScale(s, 1, -5000), fa_GetSoundLFOScale(s, 1), -999},
      {"offset 1200", fa_SetSoundLFOOffset(s, 0, 1200), fa_GetSoundLFOOffset(s, 0), 999},
      {"voffset -2000", fa_SetSoundLFOVerticalOffset(s, 2, -2000), fa_GetSoundLFOVerticalOffset(s, 2), -999},
      {"steps 9", fa_SetSoundLFOSteps(s, 0, 9), fa_GetSoundLFOSteps(s, 0), 7},
      {"step 12 = 60", fa_SetSoundLFOStep(s, 0, 12, 60), fa_GetSoundLFOStep(s, 0, 7), 47},
      {"level 53", fa_SetSoundLFOLevel(s, 16, 53), fa_GetSoundLFOLevel(s, 16), 52},
      {"rotor level 3 = 50", fa_SetSoundRotorLevel(s, 3, 50), fa_GetSoundRotorLevel(s, 3), 50},
      {"rotor 3 = 50", fa_SetSoundRotor(s, 3, 50), fa_GetSoundRotor(s, 3), 50},
      {"rotor count 16", fa_SetSoundRotorCount(s, 16), fa_GetSoundRotorCount(s), 16},
      {"envelope 7 means 0", fa_SetSoundADSR(s, 7, -5, 10, 20, 3000, 40), fa_GetSoundSustain(s, 0), 3000},
      {"wave length 500", fa_SetSoundWaveLength(s, 500), fa_GetSoundWaveLength(s), 128},
      {"wavetable step 5", fa_SetSoundWaveTableRep(s, 5, 9, 3), fa_GetSoundWaveTableRepeat(s, 5), 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.set, 1) << c.name;
    EXPECT_EQ(c.get, c.want) << c.name;
  }
  // Both rotor setters were given 3 and 50, yet they land in different entries of one array: one
  // is kept as the fraction 0.5, the other as 50.
  EXPECT_FLOAT_EQ(s->rotorfactor[3], 0.5f);
  EXPECT_FLOAT_EQ(s->rotorfactor[2], 50.0f);
  EXPECT_EQ(fa_GetSoundDelay(s, 0), 0);  // negative times become 0

  // These setters answer 0 and leave the sample alone: after the refused counts 1 and 17, the
  // rotor count still reads 16.
  struct Refused {
    const char* name;
    int answer;
  } refused[] = {
      {"matrix row 16", fa_SetSoundModMatrix(s, 16, 0, 1)},
      {"matrix column 18", fa_SetSoundModMatrix(s, 0, 18, 1)},
      {"rotor level 17", fa_SetSoundRotorLevel(s, 17, 1)},
      {"rotor 0", fa_SetSoundRotor(s, 0, 1)},
      {"rotor count 1", fa_SetSoundRotorCount(s, 1)},
      {"rotor count 17", fa_SetSoundRotorCount(s, 17)},
      {"lfo wave 10", fa_SetSoundLFOWave(s, 0, 10)},
      {"lfo 4", fa_SetSoundLFOWave(s, 4, 1)},
      {"lfo time 2", fa_SetSoundLFOTime(s, 0, 2)},
      {"lfo rate -1", fa_SetSoundLFOHertzRate(s, 0, -1)},
      {"level row 17", fa_SetSoundLFOLevel(s, 17, 1)},
      {"shape 10", fa_SetSoundFunction(s, 10, 0, 1)},
  };
  for (const Refused& r : refused) EXPECT_EQ(r.answer, 0) << r.name;
  EXPECT_EQ(fa_GetSoundRotorCount(s), 16);
  EXPECT_EQ(fa_GetSoundWaveTable(s, 128), -1);
  EXPECT_EQ(fa_GetSoundSustain(s, 2), 4095);  // never set
  EXPECT_EQ(fa_GetSoundModMatrix(s, 16, 0), 0);

  fa_Close();  // without a device every function refuses or answers its default
  EXPECT_EQ(fa_SetSoundHertz(s, 1), 0);
  EXPECT_EQ(fa_GetSoundRotorTime(s), 250);
  // The 128 stored above is not returned: with the mixer closed the getters answer fixed values,
  // whatever the sample holds.
  EXPECT_EQ(fa_GetSoundWaveLength(s), 1);
  EXPECT_EQ(fa_GetSoundWaveLoopStart(s), -1);
  EXPECT_EQ(fa_GetSoundRotor(s, 3), 1);
  EXPECT_EQ(fa_GetSoundSampleLength(s), 0);
  EXPECT_EQ(fa_CreateSound(10, 16, 1, 44100, nullptr, 0), nullptr);
}

TEST_F(Synthesis, CreateSoundRefusesImpossibleLengthsAndGuardsTheLastFrame) {
  EXPECT_EQ(fa_CreateSound(-1, 16, 1, 44100, nullptr, 0), nullptr);
  // 0x40000000 stereo frames of 4 bytes come to 4 GiB, one more than a 32-bit size can hold. The
  // call below is refused for its three channels.
  EXPECT_EQ(fa_CreateSound(0x40000000, 16, 2, 44100, nullptr, 0), nullptr);
  EXPECT_EQ(fa_CreateSound(10, 16, 3, 44100, nullptr, 0), nullptr);
  const int16_t v[3] = {5, 6, 7};
  sample* once = Make(v, 3, 16, 1, 44100, 0);
  sample* looped = Make(v, 3, 16, 1, 44100, -1);
  // One frame is kept after the data for reads that reach past the end. Played once it repeats the
  // last value, 7; looped it holds the first, 5, so that the join is smooth.
  EXPECT_EQ(static_cast<int16_t*>(fa_GetSoundSample(once))[3], 7);
  EXPECT_EQ(static_cast<int16_t*>(fa_GetSoundSample(looped))[3], 5);
  EXPECT_EQ(fa_GetSoundLoop(looped), -1);

  // An empty sample renders nothing and takes no writes.
  sample* empty = Make(nullptr, 0, 16, 1);
  EXPECT_EQ(fa_WriteSound(empty, v, 3), 0);
  const int h = fa_PlaySound(empty, 0, fa_AllocChannel());
  // 4096 frames reach well past the 882 of lead, so the voice has had its chance to sound and has
  // ended.
  const auto out = Pull(4096);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t x) { return x == 0; }));
  EXPECT_EQ(fa_ChannelStatus(h), 1);
}

// Settings beyond the data are held within it: nothing reads outside.
TEST_F(Synthesis, RangesBeyondTheDataStayInside) {
  const auto data = Ramp(1000);
  // The first three cases strain the loop and the playhead. The wave cases point far outside the
  // 1000 frames: wave 90 of 100 frames would begin at frame 9000, and wave 1 of 4000 frames at
  // 4000.
  struct Case {
    const char* name;
    int loopstart, looplength, playhead, wavelength, wave;
    bool wavetable;
  } cases[] = {
      {"loop past the end", 900, 5000, 0, 1, 0, false},
      {"playhead past the end", 0, 1000, 5000, 1, 0, false},
      {"negative loop", -300, -7, 0, 1, 0, false},
      {"wave past the data", 0, 100, 0, 4, 90, true},
      {"wave size past the data", 0, 4000, 0, 2, 1, true},
  };
  for (const Case& c : cases) {
    sample* s = Mono16(data, 44100, 1);
    fa_SetSoundLoopStart(s, c.loopstart);
    fa_SetSoundLoopLength(s, c.looplength);
    fa_SetSoundPlayheadStart(s, c.playhead);
    fa_SetSoundWaveLength(s, c.wavelength);
    fa_SetSoundWaveTable(s, 0, c.wave);
    fa_SetSoundIsWavetable(s, c.wavetable);
    const int h = fa_AllocChannel();
    // A fractional rate above 7 makes the position jump several frames at a time, so it does not
    // land neatly on the ends of the loop or the data.
    fa_SetChannelRate(h, 7.3f);
    // A play end of 2^30 is far beyond the data, so this setting cannot be what keeps the position
    // inside.
    fa_SetChannelPlayEnd(h, 1 << 30);
    fa_PlaySound(s, 0, h);
    Pull(3 * 4096);  // the sanitizers catch any read outside
    // 1000 itself is allowed: it is the position just after the last frame.
    EXPECT_LE(fa_ChannelPlayPosition(h), 1000) << c.name;
    fa_StopChannel(h);
  }
}

}  // namespace
