// The sound, channel and driver objects over the mixer.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/driver/zurovezav.h"
#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "audio/objects/sound.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "tests/support/temp_dir.h"

namespace {

// The ZuroVezav driver started, its output replaced by the manual device.
class Objects : public testing::Test {
 protected:
  // The driver has to be chosen before fa_Reset, because choosing it starts the driver with its
  // own output, which the manual device then replaces. From there on frames are rendered when a
  // test calls device->pull.
  void SetUp() override {
    ASSERT_EQ(SetAudioDriver("ZuroVezav"), 1);
    device = new manualaudio();
    ASSERT_EQ(fa_Reset(device), 0);
  }
  // Changing the driver shuts down the one in use, so a mixer and its voices do not carry over
  // into the next test.
  void TearDown() override { SetAudioDriver("Null"); }

  // Builds a 16-bit record from interleaved values and loads it: six values on two channels make
  // three frames. The copy length comes from the record and not from the vector, so the vector
  // must hold at least that many bytes.
  static TSoundPtr Sound(const std::vector<int16_t>& frames, int channels, int flags = 0, int hertz = 22050) {
    auto record = CreateAudioSample(int(frames.size()) / channels, hertz, channels == 1 ? SF_MONO16 : SF_STEREO16);
    std::memcpy(record->data(), frames.data(), record->bytes.size());
    return LoadSound(record, flags);
  }
  // Reads a sound back as interleaved 16-bit values. GetAudioSampleMono answers the number of
  // channels, so a stereo sound of 100 frames gives 200 values. An 8-bit sound must not be passed
  // here, as the data is read as int16_t.
  static std::vector<int16_t> Frames(const TSoundPtr& s) {
    const auto* p = static_cast<const int16_t*>(s->GetAudioSample());
    return std::vector<int16_t>(p, p + s->GetAudioSampleLength() * s->GetAudioSampleMono());
  }
  // Numbers the values, not the frames: in stereo, frame i holds 2i and 2i + 1. Counts above 32768
  // wrap round, with value 32768 stored as -32768.
  static std::vector<int16_t> Count(int n, int channels = 1) {
    std::vector<int16_t> v(size_t(n * channels));
    for (int i = 0; i < n * channels; i++) v[size_t(i)] = int16_t(i);
    return v;
  }
  // The same object that SetUp hands to fa_Reset, kept so that a test can pull frames from it.
  manualaudio* device = nullptr;
};

TEST(AudioDrivers, ListAndChoice) {
  EXPECT_EQ(AudioDrivers(), (std::vector<std::string>{"ZuroVezav", "ZuroVezav CoreAudio", "Null"}));
  // Names are matched without regard to case but as a whole: "Core" below is part of a listed name
  // and still does not exist.
  EXPECT_EQ(AudioDriverExists("zurovezav coreaudio"), 1);
  EXPECT_EQ(AudioDriverExists("Core"), 0);

  // The first channel starts "ZuroVezav" and its output, once.
  TChannelPtr first = AllocChannel();
  EXPECT_EQ(GetAudioDriver()->Name(), "ZuroVezav");
  ASSERT_NE(audio, nullptr);
  // Compared after the second allocation: an unchanged pointer shows that the output was not
  // opened again.
  const audiodevice* opened = audio;
  TChannelPtr second = AllocChannel();
  EXPECT_EQ(audio, opened);
  EXPECT_NE(std::dynamic_pointer_cast<TZuroVezavChannel>(second), nullptr);

  EXPECT_EQ(SetAudioDriver("zurovezav"), 1);
  EXPECT_EQ(GetAudioDriver()->Name(), "ZuroVezav");
  // An unknown name answers 0 and yet changes the driver: the choice falls to "Null" instead of
  // staying with the one in use.
  EXPECT_EQ(SetAudioDriver("nothing"), 0);
  EXPECT_EQ(GetAudioDriver()->Name(), "Null");
  EXPECT_EQ(audio, nullptr);  // the old driver was shut down
  // Under the Null driver objects are still handed out, so callers need no null checks: the 100
  // frames load as a sound of length 0, Play gives a channel that never reports playing, and Cut
  // returns its receiver.
  auto inert = LoadSound(CreateAudioSample(100, 44100, SF_MONO16), 0);
  ASSERT_NE(inert, nullptr);
  EXPECT_EQ(inert->GetAudioSampleLength(), 0);
  TChannelPtr plain = inert->Play(nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Playing(), 0);
  EXPECT_EQ(inert->Cut(0, 10), inert);
}

// No frames are pulled in this test, so the changes in Playing come from the calls themselves and
// not from a sound running out.
TEST_F(Objects, PlayCueAndStoppedChannels) {
  auto sound = Sound(Count(50000), 1);
  TChannelPtr c = sound->Play(nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Playing(), 1);
  // A channel that is still playing is reused: both the method and the free function return the
  // very object they were given.
  EXPECT_EQ(sound->Play(c), c);
  EXPECT_EQ(PlaySound(sound, c), c);

  c->Stop();
  EXPECT_EQ(c->Playing(), 0);
  // A stopped channel is not revived. Play answers with a new channel, and the old object goes on
  // reporting 0, so callers must keep the returned pointer.
  TChannelPtr again = sound->Play(c);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, c);
  EXPECT_EQ(c->Playing(), 0);
  EXPECT_EQ(again->Playing(), 1);

  // A cued sound holds its channel paused, so it reads as not playing until ResumeChannel.
  // PauseChannel takes it back to the same state.
  TChannelPtr cued = CueSound(sound, nullptr);
  EXPECT_EQ(ChannelPlaying(cued), 0);
  ResumeChannel(cued);
  EXPECT_EQ(ChannelPlaying(cued), 1);
  PauseChannel(cued);
  EXPECT_EQ(ChannelPlaying(cued), 0);

  EXPECT_EQ(sound->Play(std::make_shared<TChannel>()), nullptr);  // another driver's channel
  // The free functions accept a null channel and answer 0, for setters and getters alike.
  EXPECT_EQ(StopChannel(nullptr), 0);
  EXPECT_EQ(SetChannelVolume(nullptr, 1), 0);
  EXPECT_EQ(GetChannelStartDelay(nullptr), 0);
}

TEST_F(Objects, ChannelArgumentsAreTruncated) {
  TChannelPtr c = AllocChannel();
  // Fractions are cut off, not rounded: 12.7 becomes 12 and 250.9 becomes 250.
  c->SetStartDelay(12.7f);
  EXPECT_EQ(c->GetStartDelay(), 12);
  SetChannelStartDelay(c, 250.9f);
  EXPECT_EQ(GetChannelStartDelay(c), 250);
  // A delay of 20000 is refused, not clamped: the earlier 250 stays in place.
  SetChannelStartDelay(c, 20000);
  EXPECT_EQ(GetChannelStartDelay(c), 250);
  c->SetAudioFXRoute(3.9f);
  EXPECT_EQ(c->GetAudioFXRoute(), 3);
  // The slot number is truncated as well as the value, so 8.6 here and 8.2 in the getter both mean
  // slot 8, and 999.9 is stored as 999.
  c->SetFXSend(8.6f, 999.9f);
  EXPECT_EQ(c->GetFXSend(8.2f), 999);
  c->SetAudioFX(969, 0, 1);
  EXPECT_EQ(AllocChannel()->GetAudioFX(969, 3), 1);  // global, whichever channel
}

TEST_F(Objects, CreateSoundFlagsAndByteOrder) {
  // Both 16-bit extremes and negative values are included, so a swapped byte or a lost sign would
  // show in the comparison below.
  const std::vector<int16_t> values = {1, -2, 300, -32768, 32767, 5};
  auto little = Sound(values, 1, 0);
  EXPECT_EQ(little->GetLoop(), 0);
  EXPECT_EQ(little->GetHertzFreq(), 22050);
  // Flag 1 makes the sound loop, read back as -1. Flag 2 alone leaves the loop at 0.
  EXPECT_EQ(Sound(values, 1, 1)->GetLoop(), -1);
  EXPECT_EQ(Sound(values, 1, 2)->GetLoop(), 0);
  EXPECT_EQ(LoadSound(TestTempDir() + "missing.wav", 0), nullptr);
  // Seven bytes that begin like a WAV file but stop inside the size field. Loading must answer
  // null, as it does for a missing file.
  const uint8_t junk[] = {'R', 'I', 'F', 'F', 1, 2, 3};
  TReadStream stream(junk, sizeof junk);
  EXPECT_EQ(TSound::Load(stream, 0), nullptr);

  for (int format : {SF_MONO16BE, SF_STEREO16BE}) {
    // The six values make six mono frames or three stereo frames, so the same data serves both
    // formats.
    auto record = CreateAudioSample(int(values.size()) / AudioFormatChannels[format], 44100, format);
    for (size_t i = 0; i < values.size(); i++) {
      // The high byte goes first. Converting to uint16_t before the shift keeps the sign from
      // spreading: -2 is 0xFFFE and is written as FF FE.
      record->data()[2 * i] = uint8_t(uint16_t(values[i]) >> 8);
      record->data()[2 * i + 1] = uint8_t(values[i]);
    }
    auto big = LoadSound(record, 0);
    // Loading has turned the bytes round, so the values read back as plain int16_t whatever order
    // the record had.
    EXPECT_EQ(Frames(big), values) << format;
    EXPECT_EQ(big->GetAudioSampleMono(), AudioFormatChannels[format]);
  }
}

TEST_F(Objects, SoundQueriesClampAsTheDriverSays) {
  auto sound = Sound(Count(10000), 1);
  // Levels lose a little in storage, so 53 reads back as 52. The limit works upwards: 150 is held
  // at 100, while -250 passes unchanged.
  sound->SetMatrixLevel(3, 53);
  EXPECT_EQ(sound->GetMatrixLevel(3), 52);
  sound->SetMatrixLevel(3, 150);
  EXPECT_EQ(sound->GetMatrixLevel(3), 100);
  sound->SetMatrixLevel(3, -250);
  EXPECT_EQ(sound->GetMatrixLevel(3), -250);
  EXPECT_EQ(sound->SetRotorCount(1), 0);
  EXPECT_EQ(sound->SetRotorCount(5), 1);
  EXPECT_EQ(std::static_pointer_cast<TZuroVezavSound>(sound)->GetLoopStart(), 0);

  sound->SetLFOVertical(0, 999);   // 3996
  sound->SetLFOVertical(1, -999);  // -3996
  TChannelPtr c = sound->Play(nullptr);
  // Two values for each of the 4096 stereo frames. The LFO values are worked out while rendering,
  // so frames must be pulled before the channel is asked for them.
  std::vector<int16_t> out(2 * 4096);
  device->pull(out.data(), 4096);
  device->pull(out.data(), 4096);
  // The mixer keeps the full 999 x 4 = 3996, while the channel object's GetLFO holds its answer
  // within -1000 to 1000.
  EXPECT_EQ(fa_GetChannelLFO(std::static_pointer_cast<TZuroVezavChannel>(c)->fa_channel, 0), 3996);
  EXPECT_EQ(c->GetLFO(0), 1000);
  EXPECT_EQ(c->GetLFO(1), -1000);
}

TEST_F(Objects, InitFunctionsFillsTheShapes) {
  ScriptedRandom draws;
  // Twenty draws are scripted, -950, -850 and so on up to 950. Exhausted and the empty problem
  // list below prove that the block asks for exactly these, with these bounds.
  for (int k = 0; k < 20; k++) draws.ExpectRand(-1000, 1000, k * 100 - 950);
  {
    ScopedRandomSource use(draws);
    AllocChannel();
    Sound(Count(10), 1)->InitFunctions();
  }
  EXPECT_TRUE(draws.Exhausted());
  EXPECT_EQ(draws.problems, "");
  // A new sound that never called InitFunctions reads the shapes too: the tables are shared by all
  // sounds.
  auto s = Sound(Count(10), 1);
  // Shape 0 is a sine over 1000 points: point 125 is an eighth of a turn, 1000 x 0.7071 = 707.
  // Shape 7 climbs four times as fast as shape 5, so its point 125 and shape 5's point 500 both
  // read 416. Shape 9 holds each draw for 50 points, so point 50 is the second draw, -850. Points
  // outside the table are held to its ends: -5 reads point 0 and 5000 reads point 999.
  struct Point {
    int shape, point, value;
  } points[] = {{0, 0, 0},     {0, 1, 6},        {0, 125, 707},   {0, 250, 999},  {0, 500, 0},
                {0, 750, -999}, {5, 0, -1000},   {5, 125, -609},  {5, 500, 416},  {5, 999, 999},
                {6, 0, 1000},   {7, 0, -1000},   {7, 125, 416},   {7, 249, 999},  {7, 250, 1000},
                {8, 300, -1000}, {4, 499, 1000}, {4, 500, -1000}, {1, 250, 1000}, {1, 750, -1000},
                {2, 499, 998},  {2, 500, -1000}, {3, 999, 2},     {9, 0, -950},   {9, 49, -950},
                {9, 50, -850},  {9, 999, 950},   {9, -5, -950},   {9, 5000, 950}};
  for (const Point& p : points) EXPECT_EQ(s->GetFunction(p.shape, p.point), p.value) << p.shape << " " << p.point;
  EXPECT_EQ(s->GetFunction(10, 0), 0);
}

// Each editing operation on the receiver, by the cases its rules name.
TEST_F(Objects, EditingOperations) {
  auto mono = Sound(Count(100), 1);  // frame i holds i
  auto stereo = Sound(Count(100, 2), 2);
  std::vector<int16_t> clipFrames = {-1, -2, -3};
  auto clip = Sound(clipFrames, 1);
  // Counts values and not frames, with the end left out: for the stereo sound, range(20, 40) is
  // frames 10 to 19.
  auto range = [](int from, int to, int add = 0) {
    std::vector<int16_t> v;
    for (int i = from; i < to; i++) v.push_back(int16_t(i + add));
    return v;
  };
  auto join = [](std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The operations run while this table is filled, all on the same receivers. A start equal to the
  // length is accepted, so cutting from 100 gives an unchanged copy and copying from 100 gives an
  // empty sound, but 101 is refused. An end past the data is held to it.
  struct Case {
    const char* name;
    TSoundPtr receiver;
    TSoundPtr result;
    std::vector<int16_t> frames;  // empty with `same`: the receiver itself
    bool same;
  } cases[] = {
      {"cut 10..20", mono, mono->Cut(10, 20), join(range(0, 10), range(20, 100)), false},
      {"cut 90..200", mono, mono->Cut(90, 200), range(0, 90), false},
      {"cut 100..120", mono, mono->Cut(100, 120), range(0, 100), false},
      {"cut 101..120", mono, mono->Cut(101, 120), {}, true},
      {"cut -1..5", mono, mono->Cut(-1, 5), {}, true},
      {"copy range stereo", stereo, stereo->CopyRange(10, 20), range(20, 40), false},
      {"copy range at the end", mono, mono->CopyRange(100, 120), {}, false},
      {"copy", mono, mono->Copy(), range(0, 100), false},
      {"insert at 0", mono, mono->Insert(0, clip, 0), join(clipFrames, range(0, 100)), false},
      {"insert at the end", mono, mono->Insert(100, clip, 0), join(range(0, 100), clipFrames), false},
      {"insert reversed", mono, mono->Insert(5, clip, 1), join(join(range(0, 5), {-3, -2, -1}), range(5, 100)), false},
      {"insert null", mono, mono->Insert(5, nullptr, 0), {}, true},
      {"insert empty", mono, mono->Insert(5, mono->CopyRange(100, 101), 0), {}, true},
      {"insert past the end", mono, mono->Insert(101, clip, 0), {}, true},
      {"insert stereo clip", mono, mono->Insert(5, stereo, 0), {}, true},
      {"extend 2", mono, mono->Extend(nullptr, 2.0f), join(range(0, 100), std::vector<int16_t>(100, 0)), false},
      {"extend 0.5", mono, mono->Extend(nullptr, 0.5f), range(0, 50), false},
      {"extend 1", mono, mono->Extend(nullptr, 1.0f), {}, true},
      {"extend 0.05", mono, mono->Extend(nullptr, 0.05f), {}, true},
      {"extend 4.5", mono, mono->Extend(nullptr, 4.5f), {}, true},
      {"stereo to mono of mono", mono, mono->StereoToMono(nullptr, 0), {}, true},
      {"mono to stereo of stereo", stereo, stereo->MonoToStereo(nullptr, 0), {}, true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.result, nullptr) << c.name;
    // A refused operation answers with the receiver itself instead of null, so comparing pointers
    // is how a caller can tell.
    if (c.same) {
      EXPECT_EQ(c.result, c.receiver) << c.name;
      continue;
    }
    EXPECT_NE(c.result, c.receiver) << c.name;
    EXPECT_EQ(Frames(c.result), c.frames) << c.name;
    // Edited sounds come out at 44100 although the receivers were made at 22050: the rate is not
    // carried over.
    EXPECT_EQ(c.result->GetHertzFreq(), 44100) << c.name;
    EXPECT_EQ(c.result->GetLoop(), 0) << c.name;
    EXPECT_EQ(c.result->GetAudioSampleMono(), c.receiver->GetAudioSampleMono()) << c.name;
  }
  EXPECT_EQ(Frames(mono), range(0, 100));  // the receiver never changes

  // TestCut answers 1 for a negative start or an empty range, 2 for a start beyond the sound and
  // -1 when the cut can be made.
  struct TestCutCase {
    TSoundPtr s;
    int start, end, want;
  } cuts[] = {{mono, -1, 5, 1}, {mono, 5, 5, 1}, {mono, 101, 200, 2}, {mono, 100, 200, -1}, {stereo, 150, 200, -1}};
  for (const auto& t : cuts) EXPECT_EQ(t.s->TestCut(t.start, t.end), t.want) << t.start << " " << t.end;

  // Mode 0 adds the two sides and limits the sum to 32767 either way, so -32767 + -1 gives -32767
  // and 4 + 9 gives 13. Mode 1 keeps the left side and mode 2 the right.
  auto pair = Sound({32767, 1, -32767, -1, 4, 9}, 2);
  EXPECT_EQ(Frames(pair->StereoToMono(nullptr, 0)), (std::vector<int16_t>{32767, -32767, 13}));
  EXPECT_EQ(Frames(pair->StereoToMono(nullptr, 1)), (std::vector<int16_t>{32767, -32767, 4}));
  EXPECT_EQ(Frames(pair->StereoToMono(nullptr, 2)), (std::vector<int16_t>{1, -1, 9}));
  auto seven = Sound({7, 8}, 1);
  EXPECT_EQ(Frames(seven->MonoToStereo(nullptr, 1)), (std::vector<int16_t>{7, 0, 8, 0}));
  EXPECT_EQ(Frames(seven->MonoToStereo(nullptr, 2)), (std::vector<int16_t>{0, 7, 0, 8}));
  // In mode 3 the right side runs one frame ahead of the left, and the last frame has 0 there
  // because nothing follows it.
  EXPECT_EQ(Frames(seven->MonoToStereo(nullptr, 3)), (std::vector<int16_t>{7, 8, 8, 0}));
  EXPECT_EQ(Frames(seven->MonoToStereo(nullptr, 0)), (std::vector<int16_t>{7, 7, 8, 8}));

  // 8-bit sounds are refused.
  auto bytes = CreateAudioSample(10, 44100, SF_MONO8);
  auto eight = LoadSound(bytes, 0);
  EXPECT_EQ(eight->Copy(), eight);
  EXPECT_EQ(eight->MonoToStereo(nullptr, 0), eight);
  EXPECT_EQ(mono->Insert(0, eight, 0), mono);
}

TEST_F(Objects, CopyDataTakesFlagsLoopAndEnvelopes) {
  auto src = Sound(Count(100), 1);
  auto dst = Sound(Count(100), 1);
  src->SetIsLooped(1);
  src->SetIsWaveTable(1);
  src->SetWaveLength(4);
  src->SetWaveLoopStart(2);
  src->SetADSR(1, 10, 20, 30, 400, 50);
  src->SetLFOWave(0, 3);
  // CopyData answers 0 for a null source and for a real copy alike, so success has to be read from
  // the settings.
  EXPECT_EQ(dst->CopyData(nullptr), 0);
  EXPECT_EQ(dst->GetIsLooped(), 0);
  EXPECT_EQ(dst->CopyData(src), 0);
  EXPECT_EQ(dst->GetIsLooped(), 1);
  EXPECT_EQ(dst->GetIsWaveTable(), 1);
  // The wave length 4 and wave loop start 2 given to src are found in dst as the loop length and
  // loop start of its mixer sound.
  EXPECT_EQ(fa_GetSoundLoopLength(std::static_pointer_cast<TZuroVezavSound>(dst)->fa_sound), 4);
  EXPECT_EQ(fa_GetSoundLoopStart(std::static_pointer_cast<TZuroVezavSound>(dst)->fa_sound), 2);
  EXPECT_EQ(dst->GetAttack(1), 20);
  EXPECT_EQ(dst->GetSustain(0), 4095);  // set, from an envelope src never set
  // The LFO wave is not among the copied settings: src has 3, dst stays at 0.
  EXPECT_EQ(dst->GetLFOWave(0), 0);
}

}  // namespace
