// The WAV writer, with the "RLND" chunk that carries a name and loop
// points, and the cutter of a stretch of frames from memory.
#include <cstring>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/sound/soundio.h"

namespace {

// The 620 written first is the chunk's size without its 8-byte head, and the writes after it must
// add up to exactly that. Changing a field's width means changing the 620 here and the 664 in
// Save.
void WriteRlnd(TWriteStream& w, const std::string& name, int loopStart, int loopEnd, int frames) {
  w.WriteString("RLND");
  w.WriteInt(620);
  w.WriteString("roifxvmc");
  w.WriteBytes("\0\0\0", 3);
  // Padding before cutting gives exactly 16 characters for a name of any length, even an empty
  // one.
  w.WriteString((name + std::string(17, ' ')).substr(0, 16));
  w.WriteInt(0);
  // Positions are stored times 256, so 1000 becomes 256000. The product is taken unsigned because
  // it then wraps instead of being a signed overflow, which is undefined.
  w.WriteInt(int32_t(uint32_t(loopStart) * 256u));
  w.WriteInt(int32_t(uint32_t(frames) * 256u));
  w.WriteInt(int32_t(uint32_t(loopEnd) * 256u));
  w.WriteByte(14);
  const uint8_t zeros[423] = {};
  w.WriteBytes(zeros, 143);
  w.WriteByte(0);  // mode: the name and loop points are in force
  w.WriteByte(0);
  w.WriteByte(60);
  w.WriteByte(0);
  w.WriteInt(0);
  w.WriteShort(120);
  w.WriteBytes(zeros, 423);
}

int Save(const std::string& path, const std::string* name, int loopStart, int loopEnd, int stereo, int frames,
         const int16_t* data) {
  // An existing path is refused, so a save never overwrites.
  if (FileType(path) != FILETYPE_NONE || frames < 0) return 0;
  const int channels = stereo != 0 ? 2 : 1;
  const int64_t bytes = int64_t(frames) * channels * 2;
  // The RIFF size leaves out its own 8-byte head: 4 for "WAVE", 24 for the format chunk and 8 for
  // the data head make 36, and the 628 bytes of "RLND" make 664. It is summed in 64 bits so that
  // the limit check sees the true value.
  const int64_t riff = (name ? 664 : 36) + bytes;
  if (riff > INT32_MAX) return 0;
  Print("saving wavfile=" + path + " channels=" + std::to_string(channels) + " length=" + std::to_string(frames));
  TWriteStream w;
  w.WriteString("RIFF");
  w.WriteInt(int32_t(riff));
  w.WriteString("WAVE");
  w.WriteString("fmt ");
  w.WriteInt(16);
  w.WriteShort(1);
  w.WriteShort(channels);
  w.WriteInt(44100);
  w.WriteInt(44100 * channels * 2);
  w.WriteShort(channels * 2);
  w.WriteShort(16);
  if (name) WriteRlnd(w, *name, loopStart, loopEnd, frames);
  w.WriteString("data");
  w.WriteInt(int32_t(bytes));
  // Saved whole or not at all: a failed write leaves no partial file.
  return SaveFile(path, {SavedBytes(w.Bytes().data(), w.Bytes().size()), SavedBytes(data, size_t(bytes))}) ? 1 : 0;
}

}  // namespace

int SoundIOSaveRolandWav(std::string path, const std::string& name, int rlnd, int loopStart, int loopEnd, int stereo,
                         int frames, const int16_t* data) {
  while (!path.empty() && path.back() == ' ') path.pop_back();
  // The length test comes first because size() - 4 would wrap on a shorter path. "hit.WAV" stays
  // as it is, "hit" becomes "hit.wav".
  if (path.size() < 4 || Lower(path.substr(path.size() - 4)) != ".wav") path += ".wav";
  return Save(path, rlnd != 0 ? &name : nullptr, loopStart, loopEnd, stereo, frames, data);
}

int SoundIOSaveWav(const std::string& path, int stereo, int frames, const int16_t* data) {
  std::string p = path;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  return Save(p + ".wav", nullptr, 0, 0, stereo, frames, data);
}

std::shared_ptr<TAudioSample> SoundIOLoadPartial(const int16_t* data, int frames, int channels, int offset) {
  auto sample = CreateAudioSample(frames, 44100, channels == 2 ? SF_STEREO16 : SF_MONO16);
  // The offset counts 16-bit values, not frames: stereo frame 100 starts at offset 200. The
  // sample's own size sets the copy length, so data must hold that much past the offset.
  if (sample && !sample->bytes.empty()) std::memcpy(sample->data(), data + offset, sample->bytes.size());
  return sample;
}
