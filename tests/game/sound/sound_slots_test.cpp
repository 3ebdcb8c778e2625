// The game's sound slots over real sample players on the audio engine (the
// SDL dummy driver in the test command), read back from the engine's
// channel settings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "audio/driver/zurovezav.h"
#include "audio/mixer/mixer_device.h"
#include "audio/mixer/mixer_voice.h"
#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "source/sound/marcadesound.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// The shell's exit status is the whole answer: 0 means sox ran. Both output streams are thrown
// away so that the version text stays out of the test log.
bool HaveSox() { return std::system("sox --version >/dev/null 2>&1") == 0; }

// A two-second 440 Hz tone made by sox with the given sample format.
std::string SoxTone(const std::string& dir, const std::string& name, int bits, int channels) {
  // The name is joined straight onto dir, so dir must end in a slash.
  const std::string path = dir + name;
  // The single quotes keep a path with spaces in one shell argument; the path itself must hold no
  // single quote.
  const std::string cmd = "sox -D -n -r 44100 -b " + std::to_string(bits) + " -c " +
                          std::to_string(channels) + " -t wavpcm '" + path +
                          "' synth 2 sine 440 2>/dev/null";
  // An EXPECT, because gtest's fatal checks need a function that returns void. The path is
  // returned even when the command failed.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return path;
}

// A file that no reader takes.
std::string Put(const std::string& dir, const std::string& name) {
  const std::string path = dir + name;
  std::ofstream(path) << "not a sound";
  return path;
}

// Captures cannot nest, so f must not call Printed itself. gtest writes its failure messages to
// the same stream, so a failed EXPECT inside f also turns up in the returned text.
template <class F>
std::string Printed(F f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A case starts with its own bank, in which slot 3 holds the loaded tone. A skip or a failed
// ASSERT in SetUp keeps the test body from running, so the cases can use Player(3) and Out(3)
// without checks of their own.
class SoundSlots : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed (scripts/deps.sh installs it)";
    dir = TestTempDir();
    tone = SoxTone(dir, "tone.wav", 16, 1);
    // A load that fails prints a line, so empty output together with GotSound 1 is the sign of a
    // good load.
    ASSERT_EQ(Printed([&] { bank.VoiceLoad(3, tone); }), "");
    ASSERT_EQ(Player(3).GotSound, 1);
    // Out casts the channel without a check, so its real type is settled here before a case reads
    // through it.
    ASSERT_TRUE(std::dynamic_pointer_cast<TZuroVezavChannel>(Player(3).Channel))
        << "the engine did not start; run with SDL_AUDIODRIVER=dummy";
  }

  // The slot must hold a player: the pointer is followed without a null check.
  TSoundIO& Player(int slot) { return *bank.SoundIO[size_t(slot)]; }
  // The engine's settings of the slot's channel.
  const sound& Out(int slot) {
    auto channel = std::static_pointer_cast<TZuroVezavChannel>(Player(slot).Channel);
    // The low bits of the channel number pick the entry; the mask works as a remainder only while
    // kChannelSlots is a power of two.
    return *io->outputs[channel->fa_channel & (kChannelSlots - 1)];
  }
  // Stops the slot and marks its volume and rate, so that a request the
  // bank drops leaves the marks.
  void Mark(int slot) {
    // These calls go to the player itself, past the bank, so the marks land even while the bank is
    // muted.
    Player(slot).StopTemp();
    Player(slot).SetTempVol(0.125f);
    Player(slot).SetTempFreq(0.5f);
  }
  // The engine counts volume in 1/4096 and rate in 1/65536, so the marks read back as 0.125 * 4096
  // = 512 and 0.5 * 65536 = 32768.
  bool Marked(int slot) { return Out(slot).getvolume(1) == 512 && Out(slot).getrate(1) == 32768; }

  TSoundSystem bank;
  std::string dir;  // the case's folder
  std::string tone;
};

// Play returns 0 whether or not it starts anything, so the outcome is read from the player. A
// volume of 0.01 still passes and gives 0.01 * 4096 = 40.96, cut to 40, while 0.009 is dropped. A
// NaN rate or volume drops the request, but a NaN pan plays at the negative end.
TEST_F(SoundSlots, PlayFiltersAndClamps) {
  struct Case {
    float rate, volume, pan;
    bool plays;
    int volumeOut, panOut;  // 4096 = 1
  } cases[] = {
      {1, 1, 0, true, 4096, 0},
      {0.001f, 0.01f, 0, true, 40, 0},
      {0.0009f, 1, 0, false, 0, 0},
      {1, 0.009f, 0, false, 0, 0},
      {1, 3, 0, true, 4096, 0},  // capped: the master volume
      {1, 1, 5, true, 4096, 4096},
      {1, 1, -5, true, 4096, -4096},
      {1, 1, kNaN, true, 4096, -4096},
      {kNaN, 1, 0, false, 0, 0},
      {1, kNaN, 0, false, 0, 0},
      {-1, 1, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << " volume " << c.volume << " pan " << c.pan);
    Mark(3);
    EXPECT_EQ(bank.Play(3, c.rate, c.volume, c.pan), 0);
    EXPECT_EQ(Player(3).Playing(), c.plays ? 1 : 0);
    if (!c.plays) {
      EXPECT_TRUE(Marked(3));
      continue;
    }
    // The product is exact in double, so the truncation is the one rounding step: 0.001f * 65536
    // is about 65.54 and gives 65.
    EXPECT_EQ(Out(3).getrate(1), int(std::trunc(double(c.rate) * 65536)));
    EXPECT_EQ(Out(3).getvolume(1), c.volumeOut);
    EXPECT_EQ(Out(3).getpan(1), c.panOut);
  }
}

// The steps share one bank and build on each other, so their order matters. A zero, negative or
// NaN volume sets mute and keeps the last master, which is why SetMute(0) brings back 0.5 * 4096 =
// 2048.
TEST_F(SoundSlots, MasterVolumeAndMute) {
  struct Step {
    const char* what;
    std::function<void()> act;
    int mute;
    float master;
    int volumeOut;  // of Play(3, 1, 1, 0); -1: nothing plays
  } steps[] = {
      {"half", [&] { bank.SetVolume(0.5f); }, 0, 0.5f, 2048},
      {"above one", [&] { bank.SetVolume(2); }, 0, 1, 4096},
      {"half again", [&] { bank.SetVolume(0.5f); }, 0, 0.5f, 2048},
      {"zero mutes", [&] { bank.SetVolume(0); }, 1, 0.5f, -1},
      {"unmuted", [&] { bank.SetMute(0); }, 0, 0.5f, 2048},
      {"negative mutes", [&] { bank.SetVolume(-1); }, 1, 0.5f, -1},
      {"NaN mutes", [&] { bank.SetVolume(kNaN); }, 1, 0.5f, -1},
      {"a volume unmutes", [&] { bank.SetVolume(0.25f); }, 0, 0.25f, 1024},
      {"mute", [&] { bank.SetMute(7); }, 1, 0.25f, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(bank.mute, s.mute);
    EXPECT_EQ(bank.volume, s.master);
    Mark(3);
    bank.Play(3, 1, 1, 0);
    if (s.volumeOut < 0) {
      EXPECT_EQ(Player(3).Playing(), 0);
      EXPECT_TRUE(Marked(3));
    } else {
      EXPECT_EQ(Out(3).getvolume(1), s.volumeOut);
    }
  }
}

TEST_F(SoundSlots, SlotSettingsGoThroughUnlessMuted) {
  bank.SetVolume(0.5f);
  bank.Play(3, 1, 1, 0);
  // The slot volume is still multiplied by the master: 1.5 * 0.5 * 4096 = 3072.
  bank.SetSoundVolume(3, 1.5f);  // not capped
  EXPECT_EQ(Out(3).getvolume(1), 3072);
  bank.SetSoundFreq(3, 2);
  EXPECT_EQ(Out(3).getrate(1), 131072);

  // While muted nothing reaches the player: not even a stop.
  bank.SetMute(1);
  bank.SetSoundVolume(3, 0.25f);
  bank.SetSoundFreq(3, 0.25f);
  bank.SetSoundStop(3);
  EXPECT_EQ(Out(3).getvolume(1), 3072);
  EXPECT_EQ(Out(3).getrate(1), 131072);
  EXPECT_EQ(Player(3).Playing(), 1);
  bank.SetMute(0);
  bank.SetSoundStop(3);
  EXPECT_EQ(Player(3).Playing(), 0);
}

TEST_F(SoundSlots, PlayAllStartsOnlyASilentPlayer) {
  // The failed load still leaves a player in slot 4, which the check of a silent player below
  // needs.
  Printed([&] { bank.VoiceLoad(4, Put(dir, "bad.wav")); });
  ASSERT_NE(bank.SoundIO[4], nullptr);

  Mark(3);
  EXPECT_EQ(bank.PlayAll(3, 1, 1, 0), 1);
  EXPECT_EQ(Player(3).Playing(), 1);
  // The mark 512 shows whether the sound was touched: a restart at volume 0.5 would read 2048.
  Player(3).SetTempVol(0.125f);
  EXPECT_EQ(bank.PlayAll(3, 1, 0.5f, 0), 0);  // playing: not restarted
  EXPECT_EQ(Out(3).getvolume(1), 512);
  EXPECT_EQ(bank.PlayAll(3, 0.0009f, 1, 0), 0);
  EXPECT_EQ(bank.PlayAll(5, 1, 1, 0), 0);  // no player
  EXPECT_EQ(bank.PlayAll(4, 1, 1, 0), 1);  // a failed load: asked, and silent
  EXPECT_EQ(Player(4).Playing(), 0);
  bank.SetMute(1);
  // Stopped at the player, since the muted bank would drop the stop. That leaves mute as the
  // reason for the refusal.
  Player(3).StopTemp();
  EXPECT_EQ(bank.PlayAll(3, 1, 1, 0), 0);
}

TEST_F(SoundSlots, SlotsOutsideTheBankOrWithoutAPlayerAreIgnored) {
  for (int slot : {-1, 150, 5}) {
    SCOPED_TRACE(slot);
    // Slot 5 is merely empty, so a load there would fill it and spoil the calls that follow; -1
    // takes its place in this one call.
    EXPECT_EQ(Printed([&] { EXPECT_EQ(bank.VoiceLoad(slot == 5 ? -1 : slot, tone), 0); }), "");
    EXPECT_EQ(bank.Play(slot, 1, 1, 0), 0);
    EXPECT_EQ(bank.PlayAll(slot, 1, 1, 0), 0);
    EXPECT_EQ(bank.SetSoundStop(slot), 0);
    EXPECT_EQ(bank.SetSoundVolume(slot, 1), 0);
    EXPECT_EQ(bank.SetSoundFreq(slot, 1), 0);
  }
  for (int slot = 0; slot < TSoundSystem::MAX_VOICES; ++slot)
    EXPECT_EQ(bank.SoundIO[size_t(slot)] != nullptr, slot == 3) << slot;
}

// The rows run in order, and slot 3 carries its state from one to the next. A bad file clears
// GotSound but leaves TempSound at the tone. The good file after it then has the very name that is
// held and must still load, so an equal name alone cannot mean that nothing is to be done.
TEST_F(SoundSlots, VoiceLoadByWhatThePathNames) {
  const std::string missing = dir + "missing.wav";
  const std::string bad = Put(dir, "bad.wav");
  struct Case {
    const char* what;
    int slot;
    std::string path;
    std::string printed;
    int gotSound;
    std::string held;  // TempSound after the load
  } cases[] = {
      {"empty path, new slot", 7, "", "", 0, ""},
      {"missing path", 3, missing, "File " + missing + " invalid\n", 1, tone},
      {"folder", 3, dir, "", 1, tone},
      {"empty path, loaded slot", 3, "", "", 1, tone},
      {"the same file again", 3, tone, "", 1, tone},
      {"a bad file", 3, bad, "Cant load Sound: " + bad + ": not a sample file it reads\n", 0, tone},
      {"the bad file again", 3, bad, "Cant load Sound: " + bad + ": not a sample file it reads\n", 0, tone},
      {"the good file after the bad", 3, tone, "", 1, tone},
      {"and once more", 3, tone, "", 1, tone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Printed([&] { EXPECT_EQ(bank.VoiceLoad(c.slot, c.path), 0); }), c.printed);
    ASSERT_NE(bank.SoundIO[size_t(c.slot)], nullptr);
    EXPECT_EQ(Player(c.slot).GotSound, c.gotSound);
    EXPECT_EQ(Player(c.slot).TempSound, c.held);
  }
  // A loaded slot keeps its player: the second load reused it.
  TSoundIO* player = bank.SoundIO[3].get();
  bank.VoiceLoad(3, tone);
  EXPECT_EQ(bank.SoundIO[3].get(), player);
  Mark(3);
  bank.Play(3, 1, 1, 0);
  EXPECT_EQ(Player(3).Playing(), 1);
}

// A file that does not load says why on the line that names it, and the
// reader's own line for a file cut inside a chunk names the file too.
TEST_F(SoundSlots, AFileThatDoesNotLoadSaysWhy) {
  const std::string cut = dir + "cut.wav", empty = dir + "empty.wav", pipe = dir + "pipe.wav", huge = dir + "huge.wav";
  {
    std::ifstream in(tone, std::ios::binary);
    // The RIFF header takes 12 bytes and the first chunk's name and size 8 more, so a cut at 20
    // leaves a chunk that promises a body the file does not have.
    std::string head(20, '\0');
    in.read(head.data(), 20);
    std::ofstream(cut, std::ios::binary) << head;
  }
  // The braces matter: with parentheses this line would declare a variable called empty instead of
  // creating the file.
  std::ofstream{empty};
  // Opening a pipe for reading blocks until a writer comes, so a loader that opened it like a
  // plain file would hang here.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The copy starts with a good header, so its size is what gets it refused.
  std::filesystem::copy_file(tone, huge);
  std::filesystem::resize_file(huge, uintmax_t(file_limit::kSample) + 1);  // sparse: no room taken
  const struct {
    std::string path, printed;
  } cases[] = {
      {cut, "error: the file ends inside a chunk\nCant load Sound: " + cut +
                ": sizes that do not fit the file\n"},
      {empty, "Cant load Sound: " + empty + ": empty: no sample frames\n"},
      {pipe, "Cant load Sound: " + pipe + ": cannot be read (not a plain file)\n"},
      {huge, "Cant load Sound: " + huge + ": too large (over 2048 MB)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Printed([&] { bank.VoiceLoad(3, c.path); }), c.printed);
    EXPECT_EQ(Player(3).GotSound, 0);
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(SoundSlots, SoxFilesOfEveryLayoutLoad) {
  struct Case {
    int bits, channels;
  } cases[] = {{8, 1}, {8, 2}, {16, 1}, {16, 2}};
  int slot = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bit, " << c.channels << " channels");
    const std::string path =
        SoxTone(dir, "t" + std::to_string(c.bits) + std::to_string(c.channels) + ".wav", c.bits, c.channels);
    EXPECT_EQ(Printed([&] { bank.VoiceLoad(slot, path); }).find("Cant load"), std::string::npos);
    EXPECT_EQ(Player(slot).GotSound, 1);
    // The length counts frames, 2 s * 44100 = 88200, so it is the same for 8 and 16 bits and for
    // one and two channels.
    EXPECT_EQ(Player(slot).TempSample->length, 88200);
    bank.Play(slot, 1, 1, 0);
    EXPECT_EQ(Player(slot).Playing(), 1);
    // The step to the next slot happens here, after the last use of this one, so the four layouts
    // land in slots 10 to 13.
    Player(slot++).StopTemp();
  }
}

// The program's set-up loads the game's one sound into slot 0.
TEST(GameSound, LoadSoundsFillsSlotZeroAtStart) {
  AssignTestModelIndices();
  auto game = std::make_unique<TMLightMap>();
  EXPECT_EQ(game->SoundDir, AppDir() + "/resources/sounds/");
  // The folder has to be set before Init, which loads the sound from it.
  game->SoundDir = SOUND_RESOURCE_DIR;
  std::string printed = Printed([&] { game->Init(); });
  game->EndTimer(0);
  // Init may print other things; a failed load would show by the word Sound in its message.
  EXPECT_EQ(printed.find("Sound"), std::string::npos) << printed;
  TSoundIO* slot0 = game->SoundSystem->SoundIO[0].get();
  ASSERT_NE(slot0, nullptr);
  EXPECT_EQ(slot0->GotSound, 1);
  EXPECT_EQ(slot0->TempSound, std::string(SOUND_RESOURCE_DIR) + "woosh.wav");
  EXPECT_EQ(slot0->Playing(), 0);  // the game never plays it
  for (int slot = 1; slot < TSoundSystem::MAX_VOICES; ++slot)
    EXPECT_EQ(game->SoundSystem->SoundIO[size_t(slot)], nullptr);
  EXPECT_EQ(game->SoundSystem->volume, 1.0f);
  EXPECT_EQ(game->SoundSystem->mute, 0);
}

}  // namespace
