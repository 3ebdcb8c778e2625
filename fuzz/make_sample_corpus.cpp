// Writes the seeds of one sample-loader reader (chosen at build time) into
// the folder given.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/audio/sample_files.h"
#include "tests/sound/fixtures.h"

namespace {

// Sample i is i * 997 - 30000. For the 24 values used below that runs from -30000 to -7069, which
// stays inside 16 bits.
std::vector<int16_t> Ramp(int n) {
  std::vector<int16_t> v;
  for (int i = 0; i < n; i++) v.push_back(int16_t(i * 997 - 30000));
  return v;
}

// The build's SAMPLE_READER_ macro picks the one list that is compiled, and the fuzz target tests
// the same macros to choose its reader.
std::vector<std::pair<std::string, Bytes>> Seeds() {
  const auto ramp = Ramp(24);
  // The same 24 samples in both byte orders, 48 bytes each: little-endian for WAV, big-endian for
  // AIFF and 16SV.
  const Bytes le = Values16(ramp, false), be = Values16(ramp, true);
#if defined(SAMPLE_READER_wav)
  // The lengths fit the frame sizes: 36 bytes are six stereo frames of 24 bits, and the 48 bytes
  // tagged 3, the WAV code for float, are twelve 32-bit values. The 9-byte sample data and the
  // 5-byte "INFOx" are odd on purpose, as RIFF chunks are padded to even lengths.
  return {{"mono16", WavBytes(1, 16, 44100, le)},
          {"stereo16", WavBytes(2, 16, 44100, le, 1, {{"LIST", Text("INFOx")}})},
          {"mono8", WavBytes(1, 8, 8000, Bytes(le.begin(), le.begin() + 9))},
          {"stereo24", WavBytes(2, 24, 44100, Bytes(le.begin(), le.begin() + 36))},
          {"float", WavBytes(1, 32, 44100, le, 3)},
          {"rlnd", WavBytes(1, 16, 44100, le, 1, {{"RLND", Cat({Text("roifxvmc"), Bytes(612, 0)})}})}};
#elif defined(SAMPLE_READER_aif)
  // The frame count must match the data: 24 mono or 12 stereo frames of 16 bits both take 48
  // bytes. "sowt" marks little-endian samples, hence le there. The MARK chunk is joined on after
  // the finished AIFF file.
  return {{"aiff", AiffBytes(1, 16, 24, be)},
          {"aiff_stereo", AiffBytes(2, 16, 12, be)},
          {"aifc_none", AiffBytes(1, 16, 24, be, true)},
          {"aifc_sowt", AiffBytes(2, 16, 12, le, true, "sowt")},
          {"marks", Cat({AiffBytes(1, 16, 24, be), Chunk("MARK", Cat({Be16(1), Be16(1), Be32(3), Bytes{1, 'a'}}), true)})}};
#elif defined(SAMPLE_READER_iff)
  // The 17-byte bodies are odd, and "raw" is 12 bytes of samples with no IFF header at all.
  return {{"8svx", IffBytes("8SVX", {{"VHDR", VoiceHeader()}, {"NAME", Text("x")}, {"BODY", Bytes(le.begin(), le.begin() + 17)}})},
          {"8svx_packed", IffBytes("8SVX", {{"VHDR", VoiceHeader(1)}, {"BODY", Bytes(le.begin(), le.begin() + 17)}})},
          {"16sv", IffBytes("16SV", {{"CHAN", Be32(2)}, {"BODY", be}})},
          {"raw", Bytes(le.begin(), le.begin() + 12)}};
#elif defined(SAMPLE_READER_cmi_voice)
  SubVoice a{512, be, {}, 0, 0, "A", -1}, b{3072, be, {}, 0, 0, "B", -1};
  SubVoice s{512, be, be, 0, 0x80, "S", -1};
  return {{"mono", CmiVoice(false, {a, b})}, {"stereo", CmiVoice(true, {s})}, {"page", Bytes(16384, 7)}};
#elif defined(SAMPLE_READER_imd)
  Bytes ram = CmiRamDisk(52, {Slot("PIANO", "VC", 3), Bytes(16, 0xE5), Slot("|", "", 0)});
  return {{"disk", ImdImage(ram)}, {"short", ImdImage(CmiRamDisk(26, {Slot("ONE", "VC", 1)}))}};
#elif defined(SAMPLE_READER_emu)
  Bytes image(4000, 3);
  // Bytes 600 to 699 become zero, a gap inside an image otherwise filled with 3.
  std::fill(image.begin() + 600, image.begin() + 700, 0);
  return {{"emu", image}};
#elif defined(SAMPLE_READER_raw)
  std::vector<std::pair<std::string, Bytes>> seeds;
  // The fuzz target strips the first byte and uses it, modulo its 18 extensions, as an index.
  // Values 0 to 15 here and 16 and 17 below reach each entry once, so a change to the order or
  // length of that table must be matched here.
  for (int ext = 0; ext < 16; ext++) seeds.push_back({"ext" + std::to_string(ext), Cat({Bytes{uint8_t(ext)}, le})});
  // The four-letter names of AIFC and 16SV files, read as ".aif" and ".iff".
  seeds.push_back({"aifc", Cat({Bytes{16}, AiffBytes(2, 16, 12, le, true, "sowt")})});
  seeds.push_back({"16sv", Cat({Bytes{17}, IffBytes("16SV", {{"CHAN", Be32(2)}, {"BODY", be}})})});
  return seeds;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_<reader>_corpus <folder>\n");
    return 2;
  }
  bool ok = true;
  // WriteBytes runs before "&& ok", so each seed is tried even after a failure.
  for (const auto& [name, bytes] : Seeds()) ok = WriteBytes(std::string(argv[1]) + "/" + name, bytes) && ok;
  return ok ? 0 : 1;
}
