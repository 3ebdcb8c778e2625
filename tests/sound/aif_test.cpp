// The AIFF, AIFC and IFF readers.
#include "tests/sound/loader_support.h"

namespace {

int LoadAif(TSoundIO& io, const Bytes& b) {
  TReadStream s(b);
  return io.LoadAif(s);
}
int LoadIff(TSoundIO& io, const Bytes& b) {
  TReadStream s(b);
  return io.LoadIFF(s);
}

TEST(Aiff, ByteOrderAndWidth) {
  const std::vector<int16_t> v = {0x1234, -2, 300, -32768};
  // AIFC without "FVER": the sound loads, and the walk still ends in error.
  Bytes noVersion = AiffBytes(1, 16, 4, Values16(v, true), true);
  noVersion.erase(noVersion.begin() + 12, noVersion.begin() + 24);
  struct Case {
    const char* what;
    Bytes file;
    int result, format;
    std::string printed;
  } cases[] = {
      {"AIFF mono", AiffBytes(1, 16, 4, Values16(v, true)), 1, SF_MONO16, ""},
      {"AIFF stereo", AiffBytes(2, 16, 2, Values16(v, true)), 1, SF_STEREO16, ""},
      {"AIFC NONE", AiffBytes(1, 16, 4, Values16(v, true), true, "NONE"), 1, SF_MONO16, ""},
      {"AIFC twos", AiffBytes(2, 16, 2, Values16(v, true), true, "twos"), 1, SF_STEREO16, ""},
      {"AIFC sowt", AiffBytes(1, 16, 4, Values16(v, false), true, "sowt"), 1, SF_MONO16, ""},
      {"AIFC without FVER", noVersion, -1, SF_MONO16, "error: the file ends inside a chunk\n"},
      {"frames beyond the data", AiffBytes(1, 16, 1 << 30, Values16(v, true)), 1, SF_MONO16, ""},
      {"padding before the frames",
       AiffBytes(1, 16, 4, Cat({Bytes{0xAA, 0xBB, 0xCC, 0xDD}, Values16(v, true)}), false, "NONE", 4), 1, SF_MONO16,
       ""},
      {"AIFC padding before the frames",
       AiffBytes(2, 16, 2, Cat({Bytes{0xAA, 0xBB}, Values16(v, false)}), true, "sowt", 2), 1, SF_STEREO16, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSoundIO io;
    EXPECT_EQ(Printed([&] { EXPECT_EQ(LoadAif(io, c.file), c.result); }), c.printed);
    ASSERT_TRUE(io.TempSample);
    EXPECT_EQ(io.TempSample->format, c.format);
    EXPECT_EQ(Values(io.TempSample), v);
    EXPECT_EQ(io.CurrBits, 16);
  }
  const struct {
    const char* what;
    Bytes file;
    int result;
  } refused[] = {
      {"8-bit", AiffBytes(1, 8, 4, Bytes(4, 9)), 0},
      {"24-bit", AiffBytes(1, 24, 4, Bytes(12, 9)), 0},
      {"compressed", AiffBytes(1, 16, 4, Bytes(8, 9), true, "ima4"), 0},
      {"not FORM", Text("RIFF....AIFF"), 0},
      {"another form", Cat({Text("FORM"), Be32(4), Text("8SVX")}), -1},
      {"sound before common", Cat({Text("FORM"), Be32(40), Text("AIFF"), Chunk("SSND", Bytes(12, 1), true),
                                   Chunk("COMM", Cat({Be16(1), Be32(2), Be16(16), Bytes(10, 0)}), true)}),
       0},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    TSoundIO io;
    Printed([&] { EXPECT_EQ(LoadAif(io, c.file), c.result); });
    EXPECT_FALSE(io.TempSample);
  }
  // An offset past the end of the sound chunk leaves no frames, and nothing
  // after the chunk is read as sound.
  TSoundIO io;
  const Bytes past = Cat({AiffBytes(1, 16, 4, Values16(v, true), false, "NONE", 10), Chunk("APPL", Bytes(64, 7), true)});
  EXPECT_EQ(LoadAif(io, past), 0);
  EXPECT_EQ(io.GetLength(), 0);
}

TEST(Iff, EightBitBodies) {
  TSoundIO io;
  // A 20-byte voice header, text chunks of odd length, and a BODY of 1000 bytes.
  const Bytes body(1000, 64);
  const Bytes file = IffBytes("8SVX", {{"VHDR", VoiceHeader()}, {"NAME", Text("odd")}, {"ANNO", Text("sox")},
                                       {"CHAN", Be32(2)}, {"BODY", body}, {"AUTH", Text("after")}});
  EXPECT_EQ(LoadIff(io, file), 1);
  EXPECT_EQ(io.TempSample->format, SF_MONO16);
  EXPECT_EQ(Values(io.TempSample), std::vector<int16_t>(4000, 16384));

  // Four frames a byte, then two smoothing passes.
  EXPECT_EQ(LoadIff(io, IffBytes("8SVX", {{"BODY", Bytes{0, 64, 0x80}}})), 1);
  EXPECT_EQ(Values(io.TempSample), (std::vector<int16_t>{0, 0, 4096, 12288, 16384, 16384, 4096, -20480, -32768, -32768,
                                                         -32768, -32768}));
  // No BODY: the text chunks were loaded as sound on the way.
  std::string out = Printed([&] { EXPECT_EQ(LoadIff(io, IffBytes("8SVX", {{"NAME", Text("ab")}})), -1); });
  EXPECT_EQ(out, "error 8svx: the file ends inside a chunk\n");
  EXPECT_EQ(io.GetLength(), 8);
}

// The voice header's compression byte (its 16th) names a packed BODY: the
// file is refused and the sample from before it kept, though the name ahead
// of the header was read as sound on the way. Unpacked, the same file loads.
TEST(Iff, PackedBodiesAreRefused) {
  const auto file = [](int compression) {
    return IffBytes("8SVX", {{"NAME", Text("kick")}, {"VHDR", VoiceHeader(compression)}, {"BODY", Bytes{0, 64, 0x80}}});
  };
  TSoundIO io;
  EXPECT_EQ(LoadIff(io, Bytes{9, 9, 9, 9}), 1);
  const auto kept = io.TempSample;
  for (int packed : {1, 2, 255}) {
    SCOPED_TRACE(packed);
    EXPECT_EQ(Printed([&] { EXPECT_EQ(LoadIff(io, file(packed)), 0); }), "");
    EXPECT_EQ(io.TempSample, kept);
  }
  EXPECT_EQ(LoadIff(io, file(0)), 1);
  EXPECT_EQ(io.GetLength(), 12);
  EXPECT_EQ(Values(io.TempSample)[4], 16384);
}

TEST(Iff, SixteenBitAndHeaderless) {
  TSoundIO io;
  Bytes body = Values16({0x1234, -3}, true);
  body.resize(1001, 0);
  EXPECT_EQ(LoadIff(io, IffBytes("16SV", {{"VHDR", Bytes(20, 0)}, {"BODY", body}})), 1);
  EXPECT_EQ(io.GetLength(), 500);
  EXPECT_EQ(Values(io.TempSample)[0], 0x1234);
  EXPECT_EQ(Values(io.TempSample)[1], -3);
  EXPECT_EQ(Printed([&] { EXPECT_EQ(LoadIff(io, IffBytes("16SV", {})), -1); }), "error 16sv: the file ends inside a chunk\n");
  EXPECT_EQ(Printed([&] { EXPECT_EQ(LoadIff(io, IffBytes("AIFF", {})), -1); }), "error form: not a sample file it reads\n");

  // Not FORM: every byte is signed 8-bit sound.
  EXPECT_EQ(LoadIff(io, Bytes{1, 2, 3, 4, 5}), 1);
  EXPECT_EQ(io.GetLength(), 20);
  const auto kept = io.TempSample;
  EXPECT_EQ(LoadIff(io, Bytes{1, 2, 3}), 0);
  EXPECT_EQ(io.TempSample, kept);
}

}  // namespace
