// Loads by extension, forced loads, the headerless readers and the load
// ending.
#include <filesystem>

#include "tests/audio/sample_files.h"
#include "tests/sound/loader_support.h"

namespace {

TEST(Dispatch, ByExtension) {
  const Bytes wav = WavBytes(1, 16, 44100, LittleEndian(Ramp(10)));
  const Bytes aif = AiffBytes(1, 16, 4, Values16({1, 2, 3, 4}, true));
  // The header and trailer of each layout are marked 0xEE, the data 0x12 0x34.
  auto framed = [](size_t header, size_t data, size_t trailer) {
    Bytes b(header, 0xEE);
    for (size_t i = 0; i < data; i++) b.push_back(i % 2 ? 0x34 : 0x12);
    b.insert(b.end(), trailer, 0xEE);
    return b;
  };
  // The frame counts show what is left out: a.ksf has 1140 bytes, less a 140-byte header, for 500
  // frames, and a.ebl also drops 48 bytes at its end. The two .vcd rows mark a limit, with 19999
  // bytes read as 8 bits and 20000 as 16.
  struct Case {
    const char* name;
    Bytes file;
    // In these rows currLoad is 1 for raw 8-bit data, 2 for little-endian and 3 for big-endian
    // 16-bit data, and 0 for the others. A frames value of -1 marks a refused row, where it is not
    // compared.
    int result, currLoad, bits, frames;
    int16_t first;
  } cases[] = {
      {"a.WAV", wav, 1, 0, 16, 10, Ramp(1)[0]},
      {"a.aif", aif, 1, 0, 16, 4, 1},
      {"a.AIFF", aif, 1, 0, 16, 4, 1},
      {"a.aifc", AiffBytes(1, 16, 4, Values16({1, 2, 3, 4}, true), true), 1, 0, 16, 4, 1},
      {"a.16SV", IffBytes("16SV", {{"BODY", Values16({7, 8, 9}, true)}}), 1, 0, 16, 3, 7},
      {"noext", wav, 0, 0, 8, -1, 0},
      {"a.mp3", wav, 0, 0, 8, -1, 0},
      {"a.krz", framed(0, 8, 0), 1, 3, 16, 4, 0x1234},
      {"a.P3K", framed(0, 8, 0), 1, 3, 16, 4, 0x1234},
      {"a.msmpl_bank", framed(0, 8, 0), 1, 3, 16, 4, 0x1234},
      {"a.ksf", framed(140, 1000, 0), 1, 3, 16, 500, 0x1234},
      {"a.t03", framed(110592, 6, 0), 1, 3, 16, 3, 0x1234},
      {"a.x3w", framed(0, 6, 0), 1, 2, 16, 3, 0x3412},
      {"a.usr", framed(0, 5, 0), 1, 2, 16, 2, 0x3412},
      {"a.ebl", framed(306, 1000, 48), 1, 2, 16, 500, 0x3412},
      {"a.eb2", framed(29000, 4, 0), 1, 2, 16, 2, 0x3412},
      {"a.ipa", Bytes{1, 128}, 1, 1, 8, 2, -256},
      {"a.vcd", Bytes(19999, 129), 1, 1, 8, 19999, 32256},
      {"b.vcd", Bytes(20000, 1), 1, 2, 16, 10000, 0x0101},
      {"a.dsk", Cat({Bytes{0xEE}, Bytes{0x80, 0x0F, 0xFF}, Bytes(9, 0)}), 1, 0, 12, 8, -32768},
      {"a.vc", framed(0, 16, 0), 1, 3, 16, 8, 0x1234},
      {"a.iff", Bytes(4, 64), 1, 0, 16, 16, 16384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh loader per row matters, because the answer to a failed load depends on whether a
    // sample was shown before.
    TSoundIO io;
    const std::string path = Put(c.file, c.name);
    int result = 0;
    Printed([&] { result = io.LoadTemp(path); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(io.GotSound, c.result);
    EXPECT_EQ(io.CurrLoad, c.currLoad);
    EXPECT_EQ(io.CurrBits, c.bits);
    // The second condition keeps a load that failed unexpectedly from reaching the lines below,
    // which read through TempSample.
    if (c.result != 1 || result != 1) continue;
    EXPECT_EQ(io.DataType, TSoundIO::SOUND_WAVE);
    EXPECT_EQ(io.TempSound, path);
    EXPECT_EQ(io.GetLength(), c.frames);
    EXPECT_EQ(Values(io.TempSample)[0], c.first);
  }
}

// Why a load was refused, for the program to tell its user; the first
// reason met is kept, and a load that succeeds clears it.
TEST(Dispatch, RefusalReasons) {
  using R = TSoundIO::Refusal;
  const Bytes ramp = LittleEndian(Ramp(8));
  Bytes cut = WavBytes(1, 16, 44100, ramp);
  cut.resize(cut.size() - 6);  // the data chunk claims more than is left
  // Cutting four bytes leaves two of the four frames that the header still claims.
  Bytes longer = AiffBytes(1, 16, 4, Values16({1, 2, 3, 4}, true));
  longer.resize(longer.size() - 4);
  // Rows differ from a loadable file in one respect where possible. For instance, a.xyz and noext
  // hold a good WAV, so only their names can be the reason, and oneByte.wav has half of a 16-bit
  // frame.
  const struct Case {
    const char* name;
    Bytes file;
    R why;
  } cases[] = {
      {"text.wav", Text("just some words, not a sample"), R::NotSample},
      {"a.xyz", WavBytes(1, 16, 44100, ramp), R::NotSample},
      {"noext", WavBytes(1, 16, 44100, ramp), R::NotSample},
      {"riff.wav", Cat({Text("RIFF"), Bytes{4, 0, 0, 0}, Text("AVI "), Bytes(8, 0)}), R::NotSample},
      {"float.wav", WavBytes(1, 32, 44100, ramp, 3), R::Format},
      {"int32.wav", WavBytes(1, 32, 44100, ramp), R::Format},
      {"extensible.wav", WavBytes(2, 16, 44100, ramp, 0xFFFE), R::Format},
      {"cut.wav", cut, R::Sizes},
      {"oneByte.wav", WavBytes(1, 16, 44100, {1}), R::NoFrames},
      {"a.mp3", Bytes(100, 1), R::Compressed},
      {"a24.aiff", AiffBytes(1, 24, 2, Bytes(6, 1)), R::Format},
      {"ima4.aifc", AiffBytes(1, 16, 4, Bytes(8, 1), true, "ima4"), R::Compressed},
      {"cut.aif", longer, R::Sizes},
      {"svx.aif", IffBytes("8SVX", {{"BODY", Bytes{1, 2}}}), R::NotSample},
      {"packed.8svx", IffBytes("8SVX", {{"VHDR", VoiceHeader(1)}, {"BODY", Bytes{1, 2}}}), R::Compressed},
      {"empty.8svx", IffBytes("8SVX", {{"ANNO", Text("x")}, {"BODY", {}}}), R::NoFrames},
      {"short.ksf", Bytes(100, 1), R::Sizes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSoundIO io;
    const std::string path = Put(c.file, c.name);
    Printed([&] { io.LoadTemp(path); });
    EXPECT_EQ(io.GotSound, 0);
    EXPECT_EQ(io.Refused, c.why);
  }
  TSoundIO io;
  // A file that cannot be opened has a reason of its own. The same loader then takes a good file,
  // which has to clear it.
  Printed([&] { io.LoadTemp(TestTempDir() + "missing.wav"); });
  EXPECT_EQ(io.Refused, R::Unreadable);
  EXPECT_EQ(io.LoadTemp(Put(WavBytes(1, 16, 44100, ramp), "good.wav")), 1);
  EXPECT_EQ(io.Refused, R::None);
}

TEST(Dispatch, ProgressLines) {
  const std::string dir = TestTempDir();
  TSoundIO io;
  // Writes the file before the capture starts, so only what LoadTemp prints is compared. All loads
  // share one loader, and each uses a new path because a path already loaded would be refused.
  auto load = [&](const Bytes& b, const std::string& name) {
    WriteBytes(dir + name, b);
    return Printed([&] { io.LoadTemp(dir + name); });
  };
  // 1140 bytes less the 140 ignored leave 1000, or 500 samples.
  EXPECT_EQ(load(Bytes(1140, 1), "a.ksf"), "load16rev samples=500 ignore=140\n");
  // 13 bytes less one leave 12, and every three bytes hold two 12-bit samples, which gives 8.
  EXPECT_EQ(load(Bytes(13, 1), "a.dsk"), "12bit samsize=12 12bit size=8\n");
  EXPECT_EQ(load(Bytes(4, 1), "a.ipa"), "Load as 8bit2\n");
  EXPECT_EQ(load(Bytes(4, 1), "a.vcd"), "Load as 8bit flipped\n");
  EXPECT_EQ(load(Bytes(4, 1), "a.vc"), "SoundIO\n");
  EXPECT_EQ(load(AiffBytes(1, 16, 1, Be16(5)), "a.aif"), "aif load, " + dir + "a.aif\n");
}

TEST(Dispatch, RefusedPathsAndTheLoadEnding) {
  const std::string dir = TestTempDir();
  const std::string path = Put(WavBytes(1, 16, 44100, LittleEndian(Ramp(10))), "s.wav");
  TSoundIO io;
  // Without a sample the length is 1, not 0, so it cannot serve as a test for an empty loader.
  EXPECT_EQ(io.GetLength(), 1);
  EXPECT_EQ(io.LoadTemp(path), 1);
  // The same path again is refused while its sample is loaded; after a
  // reset it loads again.
  EXPECT_EQ(io.LoadTemp(path), 0);
  EXPECT_EQ(io.GotSound, 1);
  io.ResetTempData();
  EXPECT_EQ(io.LoadTemp(path), 1);
  EXPECT_EQ(io.GotSound, 1);

  // A failed load after a successful one answers 1 (the shown sample went),
  // then 0 while nothing is shown.
  TSoundIO other;
  EXPECT_EQ(other.LoadTemp(path), 1);
  // The return value reports a change of what is shown, not success. GotSound tells whether a
  // sample is there.
  EXPECT_EQ(other.LoadTemp(dir + "missing.wav"), 1);
  EXPECT_EQ(other.DataType, TSoundIO::SOUND_CLEAR);
  EXPECT_EQ(other.GotSound, 0);
  EXPECT_EQ(other.LoadTemp(dir + "missing2.wav"), 0);
  // A failed path is tried again, and fails again.
  EXPECT_EQ(other.LoadTemp(dir + "missing2.wav"), 0);
  // The path is remembered after a failure too, so a remembered path alone does not block another
  // try.
  EXPECT_EQ(other.OldTempSound, dir + "missing2.wav");
  EXPECT_EQ(other.LoadTemp(dir), 0);
  EXPECT_EQ(other.OldTempSound, dir);
}

TEST(Dispatch, WavNameLine) {
  std::vector<int16_t> frames = Ramp(100);
  const std::string path = TestTempDir() + "named.wav";
  // The loop end of 300 is deliberately past the 100 frames saved.
  Printed([&] { SoundIOSaveRolandWav(path, "Pad", 1, 10, 300, 0, 100, frames.data()); });
  TSoundIO io;
  const std::string out = Printed([&] { EXPECT_EQ(io.LoadTemp(path), 1); });
  // The printed line shows the loop end as stored, 300, before it is limited. The name fills 16
  // characters, 3 letters and 13 spaces.
  EXPECT_EQ(out, "Start=0 End=100, LoopStart=10 LoopEnd=300\nPad" + std::string(13, ' ') + " " + path + "\n");
  // Loop points from the file are held within the sample, and asking for
  // the loaded path again keeps them and the name.
  EXPECT_EQ(io.LpStart, 10);
  // The limit here is the length itself, 100, while a voice from a CMI disk is held at its last
  // frame, one less.
  EXPECT_EQ(io.LpEnd, 100);
  EXPECT_EQ(io.LoadTemp(path), 0);
  EXPECT_EQ(io.LpStart, 10);
  EXPECT_EQ(io.LpEnd, 100);
  EXPECT_EQ(io.aliasName, "Pad" + std::string(13, ' '));
}

TEST(Dispatch, ForcedLoads) {
  const Bytes bytes = {0x12, 0x34, 0x80, 0xFF, 0x7F, 0x00, 0x01, 0x02};
  // An empty values list means that the samples are not compared. The same bytes under a.ipa and
  // a.IPA come out with opposite signs, so the case of the extension matters, and e.raw gives its
  // four values as two stereo frames.
  struct Case {
    const char* name;
    int bits, layout, result, bitsAfter, frames;
    std::vector<int16_t> values;
  } cases[] = {
      {"a.ipa", 8, 512, 1, 8, 8, {-0x1200, -0x3400, 32767, 256, -0x7F00, 0, -256, -512}},
      {"a.IPA", 8, 512, 1, 8, 8, {0x1200, 0x3400, -32768, -256, 0x7F00, 0, 256, 512}},
      {"b.raw", 8, 256, 0, 8, 0, {}},
      {"c.raw", 16, 256, 1, 16, 4, {0x1234, -32513, 0x7F00, 0x0102}},
      {"d.raw", 16, 512, 1, 16, 4, {0x3412, -128, 0x007F, 0x0201}},
      {"e.raw", 16, 514, 1, 16, 2, {0x1234, -32513, 0x7F00, 0x0102}},
      {"f.raw", 16, 1, 0, 8, 0, {}},
      {"g.raw", 12, 0, 1, 12, 4, {}},
      {"h.raw", 24, 256, 0, 8, 0, {}},
      {"i.raw", 32, 0, 0, 8, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSoundIO io;
    const std::string path = Put(bytes, c.name);
    Printed([&] { EXPECT_EQ(io.ForceLoadTemp(path, c.bits, c.layout), c.result); });
    EXPECT_EQ(io.CurrBits, c.bitsAfter);
    if (c.result != 1) continue;
    EXPECT_EQ(io.GetLength(), c.frames);
    // Without this check a row with no listed values would be compared with an empty sample and
    // fail.
    if (!c.values.empty()) {
      EXPECT_EQ(Values(io.TempSample), c.values);
    }
  }
  // 24 bits: a 30-byte file gives 10 mono frames, least significant byte first.
  TSoundIO io;
  Bytes b24(30, 0);
  // Byte 2 is the top byte of the first frame, so the frame is 0x800000, which becomes -32768 in
  // 16 bits.
  b24[2] = 0x80;
  const std::string path = Put(b24, "x.raw");
  EXPECT_EQ(Printed([&] { EXPECT_EQ(io.ForceLoadTemp(path, 24, 0), 1); }), "forceloadtemp 24 bit\n");
  EXPECT_EQ(io.GetLength(), 10);
  EXPECT_EQ(io.CurrBits, 24);
  EXPECT_EQ(Values(io.TempSample)[0], -32768);
  // The reversed layout prints its line but loads nothing. The answer is 1 because the sample of
  // the previous load went.
  EXPECT_EQ(Printed([&] { EXPECT_EQ(io.ForceLoadTemp(path, 24, 256), 1); }), "forceloadtemp 24 bit reversed\n");
  EXPECT_EQ(io.GotSound, 0);
}

TEST(RawReaders, Codings) {
  const Bytes b = {0, 1, 127, 128, 129, 255};
  TSoundIO io;
  // One stream serves several readers in turn, so each of them has to start at the beginning
  // wherever the last one stopped.
  TReadStream s(b);
  Printed([&] { io.LoadAs8Bit(s); });
  // The byte is taken as signed and multiplied by 256: 127 gives 32512 and 128 gives -32768.
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{0, 256, 32512, -32768, -32512, -256}));
  Printed([&] { io.LoadAs8Bit2(s); });
  // The negated form of the coding above. Byte 128 would give 32768, which does not fit, so it is
  // held at 32767.
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{0, -256, -32512, 32767, 32512, 256}));
  Printed([&] { io.LoadAs8BitFlipped(s); });
  // Bytes below 128 give -256 times the byte, and the rest give 256 * (255 - byte): 129 gives 126
  // * 256 = 32256, and 255 gives 0.
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{0, -256, -32512, 32512, 32256, 0}));
  Printed([&] { EXPECT_EQ(io.LoadAs8BitLog(s, 0, 6), 1); });
  // The top bit is the sign and the other seven bits the size, so 127 and 255 are the two
  // extremes.
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{0, 0, 32385, 0, 0, -32385}));
  const Bytes curve = {16, 32, 64, 96, 126};
  TReadStream c(curve);
  Printed([&] { io.LoadAs8BitLog(c, 0, 5); });
  // The curve rises with about the fourth power: doubling the byte from 32 to 64 takes the result
  // from 130 to 2088, some sixteen times.
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{8, 130, 2088, 10573, 31376}));
  // An empty range is refused.
  Printed([&] { EXPECT_EQ(io.LoadAs8BitLog(c, 3, 3), 0); });

  // The arguments go from the lowest byte to the highest. The division by 256 rounds toward zero,
  // so the 24-bit value -1 (255, 255, 255) becomes 0, while -256 (0, 255, 255) becomes -1.
  EXPECT_EQ(TSoundIO::convert24(0, 0, 128), -32768);
  EXPECT_EQ(TSoundIO::convert24(255, 255, 127), 32767);
  EXPECT_EQ(TSoundIO::convert24(0, 1, 0), 1);
  EXPECT_EQ(TSoundIO::convert24(255, 255, 255), 0);
  EXPECT_EQ(TSoundIO::convert24(0, 255, 255), -1);

  // 12-bit: two samples in three bytes, two's complement in the top bits.
  const Bytes packed = {0xEE, 0x7F, 0xF8, 0x00, 0xFF, 0xF0, 0x01};
  TReadStream p(packed);
  Printed([&] { EXPECT_EQ(io.LoadAs12Bit(p, 1), 1); });
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{0x7FF0, -32768, -16, 16}));

  // Stereo: every value byte-swapped; a 3-byte file is too short for the
  // reversed reader and leaves the preview alone.
  const Bytes st = {1, 2, 3, 4, 5, 6, 7, 8};
  TReadStream t(st);
  EXPECT_EQ(io.LoadAs16BitStereo(t, 0), 1);
  EXPECT_EQ(io.TempSample->format, SF_STEREO16);
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{0x0102, 0x0304, 0x0506, 0x0708}));
  // Holding the pointer lets the check below prove that the same sample object is still there, not
  // an equal copy.
  const auto kept = io.TempSample;
  TReadStream shortFile(Bytes{1, 2, 3});
  EXPECT_EQ(io.LoadAs16BitRev(shortFile, 0), 0);
  EXPECT_EQ(io.TempSample, kept);

  EXPECT_EQ(io.CreateNew(100), 1);
  EXPECT_EQ(io.GotSound, 1);
  EXPECT_EQ(Values(io.TempSample), std::vector<int16_t>(100, 0));
}

}  // namespace
