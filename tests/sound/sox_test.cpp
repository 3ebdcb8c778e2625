// Files made by sox from known PCM values, read back by the loader; and the
// writer's files read back by sox.
#include <cstdlib>

#include "tests/sound/loader_support.h"

namespace {

// The shell's exit status is the answer: 0 when the program runs, nonzero when the shell can't
// find it. Both output streams are discarded, so the probe leaves nothing in the test's log.
bool HaveSox() { return std::system("sox --version >/dev/null 2>&1") == 0; }

// Wraps raw PCM in a file of the given type, without dither.
std::string Sox(const Bytes& raw, const std::string& in, const std::string& out, const std::string& name) {
  const std::string dir = TestTempDir();
  // Raw PCM has no header, so `in` has to state the encoding, width, rate and channels of these
  // bytes. Each call overwrites in.raw, and a repeated `name` replaces the file made before it, so
  // a caller loads the result before it asks for the next.
  WriteBytes(dir + "in.raw", raw);
  const std::string cmd = "sox -D -t raw " + in + " '" + dir + "in.raw' " + out + " '" + dir + name + "' 2>/dev/null";
  // A failed command doesn't stop the test: the path is returned all the same. The message carries
  // the whole command because sox's own errors are discarded.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return dir + name;
}

// Models the frames expected of an 8SVX load: every byte becomes four equal values, then two
// passes average each value with its right neighbour. For the bytes -128 and -124 the copies are
// -32768 and -31744; the last two copies of the first byte end as -32512 and -32000, a short slope
// into the second.
std::vector<int16_t> Smooth8svx(const Bytes& bytes) {
  std::vector<int16_t> v;
  for (uint8_t b : bytes)
    for (int k = 0; k < 4; k++) v.push_back(int16_t(int8_t(b) * 256));
  // Working upwards in place is sound because v[i + 1] still holds its value from before the pass
  // when v[i] is computed. The final value has no right neighbour and stays as it is. The sum is
  // taken in int, so two values near the 16-bit limits don't overflow.
  for (int pass = 0; pass < 2; pass++)
    for (size_t i = 0; i + 1 < v.size(); i++) v[i] = int16_t((v[i] + v[i + 1]) / 2);
  return v;
}

TEST(Sox, FilesReadBack) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed (scripts/deps.sh installs it)";
  // The same 64 values serve mono and stereo: as stereo they are 32 interleaved frames, so the
  // expected list doesn't change with the channel count.
  const std::vector<int16_t> v16 = Ramp(64);
  const Bytes le16 = Values16(v16, false);
  Bytes u8, s24;
  std::vector<int16_t> from8, from24;
  for (int i = 0; i < 64; i++) {
    u8.push_back(uint8_t(i * 4 + 1));
    // Unsigned 8-bit PCM has its middle at 128, so the first byte, 1, becomes -127 * 256 = -32512.
    from8.push_back(int16_t((u8.back() - 128) * 256));
    // Spreads 64 values over the signed 24-bit range, from -8388608 up to 8190913. The bytes go in
    // low byte first to match the "-L" of r24, and the expected values come from the loader's own
    // convert24.
    const int x = (i * 263167) % 16777216 - 8388608;
    s24.insert(s24.end(), {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16)});
    from24.push_back(int16_t(TSoundIO::convert24(uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16))));
  }
  const std::string r16 = "-e signed -b 16 -L", r8 = "-e unsigned -b 8", r24 = "-e signed -b 24 -L";
  struct Case {
    const char* what;
    Bytes raw;
    std::string in, out, name;
    int format;
    std::vector<int16_t> values;
  } cases[] = {
      {"wav 16 mono", le16, r16 + " -r 44100 -c 1", "-t wavpcm", "a.wav", SF_MONO16, v16},
      {"wav 16 stereo", le16, r16 + " -r 44100 -c 2", "-t wavpcm", "a.wav", SF_STEREO16, v16},
      {"wav 8 mono", u8, r8 + " -r 44100 -c 1", "-t wavpcm", "a.wav", SF_MONO16, from8},
      {"wav 8 stereo", u8, r8 + " -r 44100 -c 2", "-t wavpcm", "a.wav", SF_STEREO16, from8},
      {"wav 24 mono", s24, r24 + " -r 44100 -c 1", "-t wavpcm", "a.wav", SF_MONO16, from24},
      {"wav 24 stereo", s24, r24 + " -r 44100 -c 2", "-t wavpcm", "a.wav", SF_STEREO16, from24},
      {"wav 22050", le16, r16 + " -r 22050 -c 1", "-t wavpcm", "a.wav", SF_MONO16, v16},
      {"aiff mono", le16, r16 + " -r 44100 -c 1", "-t aiff", "a.aif", SF_MONO16, v16},
      {"aiff stereo", le16, r16 + " -r 44100 -c 2", "-t aiff", "a.aif", SF_STEREO16, v16},
      {"aifc none", le16, r16 + " -r 44100 -c 1", "-t aifc", "a.aif", SF_MONO16, v16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Sox(c.raw, c.in, c.out, c.name);
    TSoundIO io;
    // The case's file name picks the loader, so a new WAV case must be named exactly "a.wav" or it
    // goes to LoadAif.
    const bool wav = c.name == "a.wav";
    Printed([&] { EXPECT_EQ(wav ? io.LoadWav(path) : io.LoadAif(path), 1); });
    ASSERT_TRUE(io.TempSample);
    EXPECT_EQ(io.TempSample->format, c.format);
    EXPECT_EQ(Values(io.TempSample), c.values);
  }

  // 8SVX with its VHDR, ANNO and CHAN chunks: four smoothed frames a byte.
  Bytes s8;
  for (int i = 0; i < 64; i++) s8.push_back(uint8_t(i * 4 - 128));
  // At four frames a byte, a voice of 11025 Hz comes out at 44100 frames a second.
  const std::string svx = Sox(s8, "-e signed -b 8 -r 11025 -c 1", "-t 8svx", "a.8svx");
  TSoundIO io;
  EXPECT_EQ(io.LoadIFF(svx), 1);
  EXPECT_EQ(Values(io.TempSample), Smooth8svx(s8));

  // Refused: extensible 24-bit, float, 8- and 24-bit AIFF; TempSample stays.
  const auto keep = CreateAudioSample(1, 44100, SF_MONO16);
  const struct {
    const char* what;
    Bytes raw;
    std::string in, out, name;
  } refused[] = {
      {"extensible", s24, r24 + " -r 44100 -c 2", "-t wav", "e.wav"},
      {"float", le16, r16 + " -r 44100 -c 1", "-t wav -e floating-point -b 32", "f.wav"},
      {"aiff 8", u8, r8 + " -r 44100 -c 1", "-t aiff -e signed", "e.aif"},
      {"aiff 24", s24, r24 + " -r 44100 -c 1", "-t aiff", "f.aif"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const std::string path = Sox(c.raw, c.in, c.out, c.name);
    TSoundIO r;
    r.TempSample = keep;
    // Here the last letter picks the loader: "e.wav" and "f.wav" end in 'v', the AIFF names in
    // 'f'.
    Printed([&] { EXPECT_EQ(c.name.back() == 'v' ? r.LoadWav(path) : r.LoadAif(path), 0); });
    // Compares the shared pointers, not the values, so even an equal copy put in its place would
    // fail.
    EXPECT_EQ(r.TempSample, keep);
  }
}

TEST(Sox, ReadsTheWriterFiles) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed (scripts/deps.sh installs it)";
  const std::string dir = TestTempDir();
  const std::vector<int16_t> v = Ramp(200);
  // Both files take the same 200 values: 200 mono frames with a loop from 10 to 90, and 100 stereo
  // frames without one. An ASSERT inside the lambda leaves only the lambda, so the checks below
  // still run after a failed save.
  Printed([&] {
    ASSERT_EQ(SoundIOSaveRolandWav(dir + "m.wav", "Name", 1, 10, 90, 0, 200, v.data()), 1);
    ASSERT_EQ(SoundIOSaveRolandWav(dir + "s.wav", "", 0, 0, 0, 1, 100, v.data()), 1);
  });
  for (const auto& [name, channels, frames] : {std::tuple{"m", 1, 200}, std::tuple{"s", 2, 100}}) {
    SCOPED_TRACE(name);
    const std::string wav = dir + name + ".wav", raw = dir + name + ".raw", info = dir + name + ".txt";
    // The three queries put rate, channels and frames on a line each, in that order. Joined by
    // ";", they give the exit status of the last one only; a failure of the first two shows in the
    // text compared below.
    ASSERT_EQ(std::system(("sox --i -r '" + wav + "' > '" + info + "'; sox --i -c '" + wav + "' >> '" + info +
                           "'; sox --i -s '" + wav + "' >> '" + info + "'")
                              .c_str()),
              0);
    const Bytes text = ReadBytes(info);
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "44100\n" + std::to_string(channels) + "\n" + std::to_string(frames) + "\n");
    ASSERT_EQ(std::system(("sox '" + wav + "' -t raw -e signed -b 16 -L '" + raw + "'").c_str()), 0);
    // Byte for byte equality also shows that sox finds the data behind the extra chunk of the
    // looped file.
    EXPECT_EQ(ReadBytes(raw), Values16(v, false));
  }
}

}  // namespace
