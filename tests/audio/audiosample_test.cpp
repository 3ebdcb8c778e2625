// Audio-sample records: making, converting and loading WAV and Ogg Vorbis.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audiosample.h"
#include "platform/system/stream.h"
#include "tests/audio/sample_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks how sample records are made, converted between byte orders and decoded from WAV and Ogg
// Vorbis. The inputs are built in memory by helper functions, and the broken ones are cut or
// patched copies of a good file. Nearly all of them go through this wrapper to the loader that
// takes a pointer and a size; the path and stream loaders are compared against the same WAV bytes.
// A refusal shows as a null pointer, while a sample of no frames is a valid result.
std::shared_ptr<TAudioSample> Load(const std::vector<uint8_t>& bytes) { return LoadAudioSample(bytes.data(), bytes.size()); }

TEST(AudioSample, CreateZeroesAndRefusesImpossibleSizes) {
  auto s = CreateAudioSample(10, 22050, SF_STEREO16);
  ASSERT_NE(s, nullptr);
  // Ten frames of two 16-bit channels take 10 * 2 * 2 = 40 bytes; length counts frames, not
  // values.
  EXPECT_EQ(s->bytes, TByteBlock(40, 0));
  EXPECT_EQ(s->length, 10);
  EXPECT_EQ(CreateAudioSample(-1, 44100, SF_MONO16), nullptr);
  // At 4 bytes a frame this asks for 0x80000000 bytes, one more than a signed 32-bit size can
  // hold.
  EXPECT_EQ(CreateAudioSample(0x20000000, 44100, SF_STEREO16), nullptr);
  EXPECT_EQ(CreateAudioSample(1, 44100, 0), nullptr);
  EXPECT_EQ(CreateAudioSample(1, 44100, 7), nullptr);
  EXPECT_NE(CreateAudioSample(0, 44100, SF_MONO8), nullptr);
}

TEST(AudioSample, BigEndianConvertsToNativeOrder) {
  auto big = CreateAudioSample(2, 44100, SF_STEREO16BE);
  // The pairs are chosen to tell the byte orders apart: FF FE is -2 with the high byte first, but
  // -257 if the bytes are left unswapped.
  const uint8_t bytes[8] = {0x12, 0x34, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0x01};
  std::copy(bytes, bytes + 8, big->data());
  auto native = ConvertAudioSample(*big, SF_STEREO16);
  ASSERT_NE(native, nullptr);
  const int16_t* v = reinterpret_cast<const int16_t*>(native->data());
  EXPECT_EQ(v[0], 0x1234);
  EXPECT_EQ(v[1], -2);
  EXPECT_EQ(v[2], -32768);
  EXPECT_EQ(v[3], 1);
  // Conversion changes the byte order only here; going from two channels to one is refused with
  // null.
  EXPECT_EQ(ConvertAudioSample(*big, SF_MONO16), nullptr);
}

TEST(AudioSample, WavLayoutsGiveTheirFormats) {
  const std::vector<int16_t> values = {1, -1, 1000, -32768, 32767, 7};
  struct Case {
    int channels, bits, format, frames;
    std::vector<uint8_t> data;
  } cases[] = {
      {1, 16, SF_MONO16, 6, LittleEndian(values)},
      {2, 16, SF_STEREO16, 3, LittleEndian(values)},
      {1, 8, SF_MONO8, 5, {0, 128, 255, 1, 2}},
      {2, 8, SF_STEREO8, 2, {0, 128, 255, 1, 2}},  // the odd byte is no frame
  };
  for (const Case& c : cases) {
    // The extra LIST chunk must be passed over without disturbing the format or the data.
    auto s = Load(WavBytes(c.channels, c.bits, 32000, c.data, 1, {{"LIST", {1, 2, 3}}}));
    ASSERT_NE(s, nullptr) << c.format;
    EXPECT_EQ(s->format, c.format);
    EXPECT_EQ(s->length, c.frames);
    EXPECT_EQ(s->hertz, 32000);
    // Compares only as many bytes as were loaded, so the dropped fifth byte of the 8-bit stereo
    // case is not looked at.
    EXPECT_TRUE(std::equal(s->bytes.begin(), s->bytes.end(), c.data.begin())) << c.format;
  }
  auto empty = Load(WavBytes(2, 16, 44100, {}));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->length, 0);
  // A path and a stream read the same.
  const auto bytes = WavBytes(1, 16, 44100, LittleEndian(values));
  const std::string path = TestTempDir() + "a.wav";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const auto loaded = LoadAudioSample(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(loaded->bytes.begin(), loaded->bytes.end()), LittleEndian(values));
  TReadStream stream(bytes);
  EXPECT_EQ(LoadAudioSample(stream)->length, 6);
  EXPECT_EQ(LoadAudioSample(TestTempDir() + "missing.wav"), nullptr);
}

TEST(AudioSample, BrokenWavFilesFailCleanly) {
  const auto good = WavBytes(2, 16, 44100, LittleEndian({1, 2, 3, 4}));
  // Overwrites bytes of a fresh copy at a fixed header offset, so each case has one defect. In the
  // canonical WAV header 16 is the fmt chunk's size, 20 the format tag, 22 the channel count, 32
  // the block size (4 for 16-bit stereo) and 34 the bits per value.
  auto with = [&](size_t at, std::vector<uint8_t> patch) {
    auto b = good;
    std::copy(patch.begin(), patch.end(), b.begin() + long(at));
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
      {"cut in fmt", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"cut in data", std::vector<uint8_t>(good.begin(), good.end() - 3)},
      {"chunk size past the end", with(16, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"not PCM", with(20, {3, 0})},
      {"three channels", with(22, {3, 0})},
      {"24 bits", with(34, {24, 0})},
      {"block size mismatch", with(32, {9, 0})},
      {"no fmt before data", {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0}},
      {"neither WAV nor Ogg", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.bytes), nullptr) << c.name;
}

TEST(AudioSample, OggVorbisDecodesTo16Bit) {
  for (int channels : {1, 2}) {
    const auto bytes = OggBytes(channels, 22050, 5000);
    ASSERT_GT(bytes.size(), 100u);
    auto s = Load(bytes);
    ASSERT_NE(s, nullptr) << channels;
    EXPECT_EQ(s->format, channels == 1 ? SF_MONO16 : SF_STEREO16);
    EXPECT_EQ(s->hertz, 22050);
    // Must stop the test on a mismatch, as the loop below reads 5000 * channels values straight
    // from the buffer.
    ASSERT_EQ(s->length, 5000);
    const int16_t* v = reinterpret_cast<const int16_t*>(s->data());
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (int i = 0; i < 5000 * channels; i++) peak = std::max(peak, std::abs(int(v[i])));
    EXPECT_GT(peak, 6000);  // the quarter-scale sine came through
    EXPECT_LT(peak, 10000);
  }
}

TEST(AudioSample, BrokenOggFilesFailCleanly) {
  const auto good = OggBytes(2, 44100, 8000);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"capture only", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}},
      {"cut in the headers", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.bytes), nullptr) << c.name;
  // Damage after the headers may cost frames but never more than the stream holds.
  for (size_t cut : {good.size() / 2, good.size() - 10}) {
    // Either outcome passes, null or a shortened sample; only a length above the 8000 encoded
    // frames fails.
    auto s = Load(std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
    if (s) {
      EXPECT_LE(s->length, 8000);
    }
  }
  auto flipped = good;
  // XOR with a nonzero value changes every byte it touches; starting a third of the way in leaves
  // the beginning of the stream intact.
  for (size_t i = flipped.size() / 3; i < flipped.size(); i += 97) flipped[i] ^= 0x5A;
  auto s = Load(flipped);
  if (s) {
    EXPECT_LE(s->length, 8000 * 2);
  }
}

}  // namespace
