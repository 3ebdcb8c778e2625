// Writes the audio-sample loader's seed corpus into the folder given.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/audio/sample_files.h"

namespace {

// A file that could not be opened gives false. The close is checked too, because buffered bytes
// may reach the disk only then and a full disk would show up late.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f && std::fclose(f) != 0) ok = false;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_audio_sample_corpus <folder>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  std::vector<int16_t> values;
  // Values climb by 997 from -30000, so neighbouring samples differ in both bytes. The last, 63 *
  // 997 - 30000 = 32811, is past the 16-bit range and wraps to -32725.
  for (int i = 0; i < 64; i++) values.push_back(int16_t(i * 997 - 30000));
  const auto words = LittleEndian(values);
  // An odd count: as 8-bit stereo it makes 16 whole frames and leaves one byte over.
  const std::vector<uint8_t> bytes(words.begin(), words.begin() + 33);
  bool ok = true;
  // Write stands before "&& ok", so one failed file does not keep the later ones from being
  // written.
  ok = Write(dir + "mono16.wav", WavBytes(1, 16, 44100, words)) && ok;
  ok = Write(dir + "stereo16.wav", WavBytes(2, 16, 22050, words, 1, {{"LIST", {'I', 'N', 'F', 'O'}}})) && ok;
  ok = Write(dir + "mono8.wav", WavBytes(1, 8, 11025, bytes)) && ok;
  ok = Write(dir + "stereo8.wav", WavBytes(2, 8, 8000, bytes)) && ok;
  ok = Write(dir + "mono.ogg", OggBytes(1, 22050, 3000)) && ok;
  ok = Write(dir + "stereo.ogg", OggBytes(2, 44100, 2000)) && ok;
  return ok ? 0 : 1;
}
