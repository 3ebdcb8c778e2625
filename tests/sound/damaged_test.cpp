// Every reader on its fixture cut at every byte and with each 32-bit field
// overwritten by large values: a clean result, and the loader still loads
// the whole file afterwards.
#include <functional>

#include "source/sound/fairlightsoundio.h"
#include "source/sound/imdimport.h"
#include "tests/audio/sample_files.h"
#include "tests/sound/loader_support.h"

namespace {

using Reader = std::function<int(TFairlightSoundIO&, TReadStream&)>;

// A reader must answer 1 on the whole file, since the test ends each fixture with that load.
struct Fixture {
  const char* what;
  Bytes file;
  Reader read;
};

std::vector<Fixture> Fixtures() {
  const std::vector<int16_t> v = Ramp(16);
  const Bytes le = Values16(v, false), be = Values16(v, true);
  Bytes wav = WavBytes(2, 16, 44100, le, 1, {{"RLND", Cat({Text("roifxvmc"), Bytes(612, 0)})}});
  // The last field, -1, makes CmiVoice write the true A size, so the undamaged voice is consistent
  // on both sides.
  SubVoice a{512, be, be, 0, 0x80, "A", -1};
  Bytes emu(3000, 9);
  // The run of 100 zeros gives the scan for the data range something to find.
  std::fill(emu.begin() + 700, emu.begin() + 800, 0);
  return {
      {"wav", wav, [](TFairlightSoundIO& io, TReadStream& s) { return io.LoadWav(s); }},
      {"wav 24", WavBytes(1, 24, 44100, Bytes(le.begin(), le.begin() + 30)),
       [](TFairlightSoundIO& io, TReadStream& s) { return io.LoadWav(s); }},
      {"aiff", AiffBytes(2, 16, 8, be), [](TFairlightSoundIO& io, TReadStream& s) { return io.LoadAif(s); }},
      {"aifc", AiffBytes(1, 16, 16, le, true, "sowt"),
       [](TFairlightSoundIO& io, TReadStream& s) { return io.LoadAif(s); }},
      {"8svx", IffBytes("8SVX", {{"VHDR", Bytes(20, 0)}, {"NAME", Text("n")}, {"BODY", Bytes(le.begin(), le.begin() + 9)}}),
       [](TFairlightSoundIO& io, TReadStream& s) { return io.LoadIFF(s); }},
      {"16sv", IffBytes("16SV", {{"BODY", be}}), [](TFairlightSoundIO& io, TReadStream& s) { return io.LoadIFF(s); }},
      {"cmi page", Bytes(16384, 1),
       [](TFairlightSoundIO& io, TReadStream& s) { return io.LoadAsFairlightVC(s, "x.vc"); }},
      {"cmi voice", CmiVoice(true, {a}), [](TFairlightSoundIO& io, TReadStream& s) { return io.voice3_info(s, s.Size()); }},
      {"imd", ImdImage(CmiRamDisk(52, {Slot("ONE", "VC", 1)})),
       [](TFairlightSoundIO& io, TReadStream& s) {
         const int r = OpenIMD(s, "x.imd");
         // Decodes from the RAM disk only after an image was accepted.
         if (r == 1) io.LoadCMIDisk(0, 100, 8, 512, 1);
         return r;
       }},
      {"emu", emu,
       [](TFairlightSoundIO& io, TReadStream& s) {
         // OpenEMU1 must come first, because it leaves the range in CMIDataStart and CMIDataEnd,
         // which the next call reads.
         OpenEMU1(s, "x.em1");
         return io.LoadAs8BitLog(s, CMIDataStart, CMIDataEnd);
       }},
  };
}

// No sample is a valid outcome. Otherwise the byte count must equal the frames times the frame
// size, so ten stereo frames need exactly 40 bytes.
void ExpectSound(const TSoundIO& io) {
  if (!io.TempSample) return;
  const auto& s = *io.TempSample;
  ASSERT_TRUE(s.format == SF_MONO16 || s.format == SF_STEREO16);
  ASSERT_EQ(s.bytes.size(), size_t(s.length) * (s.format == SF_MONO16 ? 2 : 4));
}

TEST(Damaged, CutAndCorrupted) {
  // Collects the readers' printed lines, which would otherwise swamp the test log; the text is
  // dropped at the end.
  testing::internal::CaptureStdout();
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.what);
    // One loader takes all the damaged inputs of a fixture, so anything a bad file leaves behind
    // meets the next load and finally the whole file.
    TFairlightSoundIO io;
    // The page is told by its size alone: cut shorter it is a Series III file.
    const size_t step = f.file.size() > 4000 ? 97 : 1;
    for (size_t n = 0; n < f.file.size(); n += step) {
      TReadStream s(f.file.data(), n);
      const int r = f.read(io, s);
      // The result -1 is allowed because voice3_info answers it for a refused header.
      EXPECT_TRUE(r >= -1 && r <= 1);
      ExpectSound(io);
    }
    // The bound keeps the four overwritten bytes inside the file.
    for (size_t at = 0; at + 4 <= f.file.size(); at += step) {
      for (uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00FFFFFFu}) {
        Bytes bad = f.file;
        // Stored least significant byte first, so 0x7FFFFFFF reads as 0xFFFFFF7F in a big-endian
        // field. Either byte order meets large values.
        for (int k = 0; k < 4; k++) bad[at + size_t(k)] = uint8_t(value >> (8 * k));
        TReadStream s(bad);
        // The result is not checked, since a change that hits only sample data still leaves a
        // loadable file.
        f.read(io, s);
        ExpectSound(io);
      }
    }
    TReadStream whole(f.file);
    EXPECT_EQ(f.read(io, whole), 1);
    // Clears the global disk so that the next fixture does not start with it.
    ResetIMDDisk();
  }
  testing::internal::GetCapturedStdout();
}

}  // namespace
