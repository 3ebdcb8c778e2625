// The WAV reader, its "RLND" chunk, and the WAV writer.
#include <filesystem>

#include "platform/system/file_limits.h"
#include "tests/audio/sample_files.h"
#include "tests/sound/loader_support.h"

namespace {

// Goes through the stream overload of LoadWav, so the bytes are parsed from memory with no file
// involved.
int LoadWavBytes(TSoundIO& io, const Bytes& bytes) {
  TReadStream s(bytes);
  return io.LoadWav(s);
}

// Stores the low three bytes of each value, lowest first. Negative values keep their two's
// complement form: -0x123456 is 0xEDCBAA in 24 bits and is stored as AA CB ED.
Bytes Bytes24(const std::vector<int>& values) {
  Bytes out;
  for (int v : values) out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
  return out;
}

TEST(Wav, DataLayouts) {
  const auto ramp = Ramp(12);
  const Bytes le = LittleEndian(ramp);
  // Takes in both ends of the 24-bit range, a matching pair of opposite signs, -1, whose upper 16
  // bits alone would read as -1, and 0x000100, the smallest step that reaches those bits.
  const std::vector<int> v24 = {0x123456, -0x123456, 0x7FFFFF, -0x800000, -1, 0x000100};
  std::vector<int16_t> as16;
  for (int v : v24) as16.push_back(int16_t(TSoundIO::convert24(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16))));
  struct Case {
    const char* what;
    Bytes file;
    int format, frames, bits;
    std::vector<int16_t> values;
  } cases[] = {
      {"16-bit mono", WavBytes(1, 16, 44100, le), SF_MONO16, 12, 16, ramp},
      {"16-bit stereo", WavBytes(2, 16, 44100, le), SF_STEREO16, 6, 16, ramp},
      {"rate not used", WavBytes(1, 16, 22050, le), SF_MONO16, 12, 16, ramp},
      {"8-bit mono", WavBytes(1, 8, 8000, {0, 1, 127, 128, 129, 255}), SF_MONO16, 6, 8,
       {-32768, -32512, -256, 0, 256, 32512}},
      {"8-bit stereo", WavBytes(2, 8, 8000, {0, 255, 128, 64}), SF_STEREO16, 2, 8, {-32768, 32512, 0, -16384}},
      {"24-bit mono", WavBytes(1, 24, 44100, Bytes24(v24)), SF_MONO16, 6, 24, as16},
      {"24-bit stereo", WavBytes(2, 24, 44100, Bytes24(v24)), SF_STEREO16, 3, 24, as16},
      // 12 bits stand in 16-bit containers, 20 bits in 24-bit ones.
      {"12-bit", WavBytes(1, 12, 44100, le), SF_MONO16, 12, 12, ramp},
      {"20-bit", WavBytes(1, 20, 44100, Bytes24(v24)), SF_MONO16, 6, 20, as16},
      {"float tag stating 16 bits", WavBytes(1, 16, 44100, le, 3), SF_MONO16, 12, 16, ramp},
      {"a chunk before data", WavBytes(1, 16, 44100, le, 1, {{"LIST", Text("INFOabc")}, {"fact", Be32(12)}}),
       SF_MONO16, 12, 16, ramp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSoundIO io;
    EXPECT_EQ(LoadWavBytes(io, c.file), 1);
    ASSERT_TRUE(io.TempSample);
    EXPECT_EQ(io.TempSample->format, c.format);
    EXPECT_EQ(io.TempSample->length, c.frames);
    // Holds for the cases stating 8000 and 22050 Hz too: the header's rate doesn't reach the
    // sample.
    EXPECT_EQ(io.TempSample->hertz, 44100);
    // CurrBits is the width the header states, not that of the container: 12 and 20 stay 12 and
    // 20.
    EXPECT_EQ(io.CurrBits, c.bits);
    EXPECT_EQ(Values(io.TempSample), c.values);
  }
}

// Large data of every width, from memory and from files (which are read in
// pieces), sizes that are not whole frames and a chunk after the data: every
// value as the format defines it, and 24-bit stereo skipping the odd bytes at
// the start. Data claiming more than the file holds is refused.
TEST(Wav, LargeDataExactly) {
  // A fixed seed and plain unsigned arithmetic give the same bytes on every run, so a failure can
  // be repeated. The top byte of the state is the one used.
  uint32_t seed = 7;
  auto noise = [&](size_t n) {
    Bytes b(n);
    for (uint8_t& x : b) x = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
    return b;
  };
  // Every upper 16 bits of a 24-bit value with the low bytes where its sign
  // and its rounding toward zero turn.
  Bytes edges;
  for (int hi = 0; hi < 65536; hi++)
    for (int lo : {0, 1, 127, 128, 255}) edges.insert(edges.end(), {uint8_t(lo), uint8_t(hi), uint8_t(hi >> 8)});
  // A second, plain reading of the format to compare the loader with. Incomplete frames at the end
  // are dropped, except in 24-bit stereo, where the surplus is skipped at the front: 17 bytes hold
  // 2 frames of 6, so reading starts at byte 5.
  auto expected = [](int channels, int bits, const Bytes& d) {
    std::vector<int16_t> v;
    if (bits == 8) {
      for (size_t i = 0; i < (channels == 2 ? d.size() / 2 * 2 : d.size()); i++) v.push_back(int16_t((d[i] - 128) * 256));
    } else if (bits == 16) {
      for (size_t i = 0; i < d.size() / (2 * channels) * channels; i++) v.push_back(int16_t(d[2 * i] | d[2 * i + 1] << 8));
    } else {
      const size_t frames = d.size() / (3 * channels), from = channels == 2 ? d.size() - 6 * frames : 0;
      for (size_t i = from; i < from + 3 * frames * channels; i += 3)
        v.push_back(int16_t(TSoundIO::convert24(d[i], d[i + 1], d[i + 2])));
    }
    return v;
  };
  struct Case {
    const char* what;
    int channels, bits;
    Bytes data;
  } cases[] = {
      {"8-bit mono", 1, 8, noise(3'000'001)},
      {"8-bit stereo, a byte over", 2, 8, noise(300'001)},
      {"16-bit mono, a byte over", 1, 16, noise(3'000'001)},
      {"16-bit stereo, 3 bytes over", 2, 16, noise(400'003)},
      {"24-bit mono, 2 bytes over", 1, 24, Cat({edges, noise(2)})},
      {"24-bit stereo, 4 bytes over", 2, 24, Cat({noise(4), edges})},
      {"24-bit stereo, short", 2, 24, noise(17)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The appended chunk isn't counted in the RIFF size WavBytes wrote, so the size at bytes 4 to
    // 7 is set again. Three bytes are enough because the largest file here is about 3 MB, below 16
    // MiB; larger data would need the fourth.
    Bytes file = Cat({WavBytes(c.channels, c.bits, 44100, c.data), Chunk("LIST", Text("INFOabc"), false)});
    file[4] = uint8_t(file.size() - 8), file[5] = uint8_t((file.size() - 8) >> 8);
    file[6] = uint8_t((file.size() - 8) >> 16), file[7] = 0;
    const std::string path = Put(file, "large.wav");
    const std::vector<int16_t> want = expected(c.channels, c.bits, c.data);
    TSoundIO memory, reader, temp;
    EXPECT_EQ(LoadWavBytes(memory, file), 1);
    EXPECT_EQ(Values(memory.TempSample), want);
    EXPECT_EQ(reader.LoadWav(path), 1);
    EXPECT_EQ(Values(reader.TempSample), want);
    // The printed line is part of what is checked: LoadTemp prints this text for 8-bit data,
    // though the file is a WAV, and nothing for the other widths.
    EXPECT_EQ(Printed([&] { EXPECT_EQ(temp.LoadTemp(path), 1); }), c.bits == 8 ? "load 8bit aif\n" : "");
    EXPECT_EQ(Values(temp.TempSample), want);
    EXPECT_EQ(temp.TempSample->format, c.channels == 1 ? SF_MONO16 : SF_STEREO16);

    // One byte more than the data and the chunk after it hold.
    const uint32_t claimed = uint32_t(c.data.size() + c.data.size() % 2 + 16 + 1);
    // The data size stands at byte 40, low byte first: 12 bytes of RIFF header, 24 of "fmt " chunk
    // and the 4 of the "data" id come before it.
    for (int k = 0; k < 4; k++) file[40 + k] = uint8_t(claimed >> (8 * k));
    Put(file, "large.wav");
    TSoundIO refused;
    const auto keep = CreateAudioSample(3, 44100, SF_MONO16);
    refused.TempSample = keep;
    Printed([&] {
      EXPECT_EQ(LoadWavBytes(refused, file), 0);
      EXPECT_EQ(refused.LoadWav(path), 0);
      EXPECT_EQ(refused.LoadTemp(path), 0);
    });
    EXPECT_EQ(refused.TempSample, keep);
    EXPECT_EQ(refused.Refused, TSoundIO::Refusal::Sizes);
  }
}

// A file cut short after it was opened fails the load for its sizes and
// keeps the sample loaded before, whichever way its data is read.
TEST(Wav, FileCutWhileRead) {
  for (int bits : {8, 16, 24}) {
    SCOPED_TRACE(bits);
    // 6 << 17 is 786432 bytes, a multiple of the 2, 4 and 6 byte frames of the three widths, so no
    // leftover bytes play a part.
    const Bytes file = WavBytes(2, bits, 44100, Bytes(size_t(6) << 17, 0x55));
    const std::string path = Put(file, "cut.wav");
    auto s = TReadStream::Open(path, file_limit::kSample);
    ASSERT_TRUE(s);
    // The cut has to come after Open and before LoadWav. Cutting first would only test a file that
    // was short when it was opened.
    std::filesystem::resize_file(path, file.size() / 2);
    TSoundIO io;
    const auto keep = CreateAudioSample(3, 44100, SF_MONO16);
    io.TempSample = keep;
    Printed([&] { EXPECT_EQ(io.LoadWav(*s), 0); });
    EXPECT_EQ(io.TempSample, keep);
    EXPECT_EQ(io.Refused, TSoundIO::Refusal::Sizes);
  }
}

TEST(Wav, ChunkWalk) {
  TSoundIO io;
  // A chunk after the data is still walked; 10 bytes of 16-bit stereo hold
  // 2 frames and the 2 left over are read past.
  Bytes file = WavBytes(2, 16, 44100, LittleEndian({1, 2, 3, 4, 5}));
  Bytes tail = Chunk("junk", Bytes(3, 7), false);
  file.insert(file.end(), tail.begin(), tail.end());
  // One byte is enough here: the file is 44 + 10 + 12 = 66 bytes, so the size is 58. A longer tail
  // that took it past 255 would need the next byte set as well.
  file[4] = uint8_t(file.size() - 8);
  EXPECT_EQ(LoadWavBytes(io, file), 1);
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{1, 2, 3, 4}));

  // A data size of 0 takes the rest of the file.
  Bytes open = WavBytes(1, 16, 44100, LittleEndian({9, 8, 7}));
  // The last 10 bytes are the data size (4) and three 16-bit values (6), so this clears just the
  // size.
  std::fill(open.end() - 10, open.end() - 6, 0);
  EXPECT_EQ(LoadWavBytes(io, open), 1);
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{9, 8, 7}));
}

TEST(Wav, RefusedFiles) {
  const auto keep = CreateAudioSample(3, 44100, SF_MONO16);
  const Bytes le = LittleEndian(Ramp(8));
  const Bytes extensible = WavBytes(1, 24, 44100, Bytes(24, 1), 0xFFFE);
  const Bytes whole = WavBytes(1, 16, 44100, le);
  struct Case {
    const char* what;
    Bytes file;
    // 0 is a refusal that prints nothing; -1 is a file that ends inside a chunk, which is also
    // reported. The 38 bytes of that case are the 36 before the data chunk and two letters of its
    // id.
    int result;
  } cases[] = {
      {"32-bit float", WavBytes(1, 32, 44100, Bytes(32, 1), 3), 0},
      {"extensible", extensible, 0},
      {"data before fmt", Cat({Text("RIFF"), Bytes{28, 0, 0, 0}, Text("WAVE"), Chunk("data", le, false)}), 0},
      {"nine bytes", Text("RIFF\x01\0\0\0W"), 0},
      {"text", Text("this is not a sound file at all"), 0},
      {"cut inside an id", Bytes(whole.begin(), whole.begin() + 38), -1},
      {"three channels", WavBytes(3, 16, 44100, le), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSoundIO io;
    io.TempSample = keep;
    std::string out = Printed([&] { EXPECT_EQ(LoadWavBytes(io, c.file), c.result); });
    EXPECT_EQ(io.TempSample, keep);
    EXPECT_EQ(out, c.result == -1 ? "error: the file ends inside a chunk\n" : "");
  }
}

TEST(WavWriter, RoundTripWithLoop) {
  std::vector<int16_t> frames = Ramp(100);
  const std::string path = TestTempDir() + "loop.wav";
  const std::string saved =
      Printed([&] { EXPECT_EQ(SoundIOSaveRolandWav(path, "Bell", 1, 10, 90, 0, 100, frames.data()), 1); });
  EXPECT_EQ(saved, "saving wavfile=" + path + " channels=1 length=100\n");
  const Bytes file = ReadBytes(path);
  // 672 bytes come before the 200 of data: the usual 44 and 628 for the "RLND" chunk, which is
  // written because the loop flag is 1.
  ASSERT_EQ(file.size(), 672u + 200);
  // 872 - 8 is 864, which needs two bytes of the size field.
  EXPECT_EQ(file[4] | file[5] << 8, int(file.size()) - 8);

  TSoundIO io;
  auto s = TReadStream::Open(path, file_limit::kSample);
  std::string out = Printed([&] { EXPECT_EQ(io.LoadWav(*s), 1); });
  EXPECT_EQ(out, "Start=0 End=100, LoopStart=10 LoopEnd=90\n");
  EXPECT_EQ(io.LpStart, 10);
  EXPECT_EQ(io.LpEnd, 90);
  // The name comes back at its full width of 16 characters, filled up with spaces.
  EXPECT_EQ(io.aliasName, "Bell" + std::string(12, ' '));
  EXPECT_EQ(Values(io.TempSample), frames);
}

TEST(WavWriter, HeaderAndPaths) {
  const std::string dir = TestTempDir();
  std::vector<int16_t> frames = Ramp(20);
  // The three saves pin how names are treated: "mono" gains ".wav"; "stereo.WAV   " loses its
  // trailing spaces and keeps its extension, whatever its case; SoundIOSaveWav adds ".wav" even to
  // a name that has it.
  ASSERT_EQ(SoundIOSaveRolandWav(dir + "mono", "", 0, 0, 0, 0, 20, frames.data()), 1);
  ASSERT_EQ(SoundIOSaveRolandWav(dir + "stereo.WAV   ", "", 0, 0, 0, 1, 10, frames.data()), 1);
  ASSERT_EQ(SoundIOSaveWav(dir + "twice.wav", 0, 20, frames.data()), 1);
  const Bytes mono = ReadBytes(dir + "mono.wav"), stereo = ReadBytes(dir + "stereo.WAV");
  ASSERT_EQ(mono.size(), 44u + 40);
  ASSERT_EQ(stereo.size(), 44u + 40);
  EXPECT_TRUE(std::filesystem::exists(dir + "twice.wav.wav"));
  auto le32 = [](const Bytes& b, int at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24; };
  // 84 bytes less the 8 of the RIFF id and size. The field at 28 is bytes per second: 44100 * 2
  // for mono and 44100 * 4 for stereo.
  EXPECT_EQ(le32(mono, 4), 76);
  EXPECT_EQ(le32(mono, 24), 44100);
  EXPECT_EQ(le32(mono, 28), 88200);
  EXPECT_EQ(le32(stereo, 28), 176400);
  EXPECT_EQ(stereo[22], 2);

  // Existing files and folders are refused and left as they were; "mono"
  // now names the existing "mono.wav".
  ASSERT_TRUE(WriteBytes(dir + "kept.wav", Text("keep")));
  std::filesystem::create_directory(dir + "folder.wav");
  EXPECT_EQ(SoundIOSaveRolandWav(dir + "kept.wav", "", 0, 0, 0, 0, 20, frames.data()), 0);
  // Five frames instead of twenty, so an overwrite would show in the comparison of mono.wav below.
  EXPECT_EQ(SoundIOSaveRolandWav(dir + "mono ", "", 0, 0, 0, 0, 5, frames.data()), 0);
  EXPECT_EQ(SoundIOSaveRolandWav(dir + "folder.wav", "", 0, 0, 0, 0, 20, frames.data()), 0);
  EXPECT_EQ(ReadBytes(dir + "kept.wav"), Text("keep"));
  EXPECT_EQ(ReadBytes(dir + "mono.wav"), mono);
  // A file that cannot be created leaves nothing behind.
  EXPECT_EQ(SoundIOSaveRolandWav(dir + "none/x.wav", "", 0, 0, 0, 0, 20, frames.data()), 0);
  // The five entries are mono.wav, stereo.WAV, twice.wav.wav, kept.wav and folder.wav. A save
  // added to this test changes the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 5);
}

TEST(WavWriter, RlndModeAndId) {
  std::vector<int16_t> frames = Ramp(50);
  const std::string path = TestTempDir() + "x.wav";
  ASSERT_EQ(SoundIOSaveRolandWav(path, "a name longer than sixteen", 1, 5, 40, 0, 50, frames.data()), 1);
  Bytes file = ReadBytes(path);
  TSoundIO io;
  {
    TReadStream s(file);
    Printed([&] { EXPECT_EQ(io.LoadWav(s), 1); });
    EXPECT_EQ(io.aliasName, "a name longer th");
  }
  // A mode byte other than 0 leaves the caller's values.
  Bytes moded = file;
  // The "RLND" chunk starts at byte 36, its body 8 bytes later, and the mode is byte 187 of the
  // body.
  moded[36 + 8 + 187] = 1;
  // The load above left 5, 40 and the name in io, so they are reset first; otherwise old values
  // couldn't be told from newly read ones.
  io.LpStart = 0, io.LpEnd = -1, io.aliasName = "";
  TReadStream m(moded);
  EXPECT_EQ(io.LoadWav(m), 1);
  EXPECT_EQ(io.LpEnd, -1);
  EXPECT_EQ(io.aliasName, "");
  // Another id text ends the walk before the data.
  Bytes other = file;
  // Byte 44 is the first of the chunk's body, where the id text begins; the chunk's own id at 36
  // stays "RLND".
  other[44] = 'X';
  TSoundIO fresh;
  TReadStream o(other);
  EXPECT_EQ(fresh.LoadWav(o), 0);
  EXPECT_FALSE(fresh.TempSample);
}

TEST(WavWriter, LoadPartial) {
  const std::vector<int16_t> data = {1, 2, 3, 4, 5, 6, 7};
  // The arguments after the data are frames, channels and start. The start counts single values,
  // not frames: 3 stereo frames from 1 are the six values from index 1, beginning with 2.
  EXPECT_EQ(Values(SoundIOLoadPartial(data.data(), 3, 2, 1)), (std::vector<int16_t>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Values(SoundIOLoadPartial(data.data(), 2, 1, 4)), (std::vector<int16_t>{5, 6}));
}

}  // namespace
