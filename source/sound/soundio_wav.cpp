// The WAV reader with its "RLND" chunk of a name and loop points, and the
// PCM data readers that the WAV, AIFF and forced 24-bit loads share.
#include <cstring>

#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/sound/soundio.h"

namespace {

int16_t* Frames(TAudioSample& s) { return reinterpret_cast<int16_t*>(s.data()); }

}  // namespace

int TSoundIO::ReadError(const char* line, Refusal why) {
  Print(line);
  Refuse(why);
  return -1;
}

int TSoundIO::LoadWav(const std::string& path) {
  auto s = TReadStream::Open(path);
  return s ? LoadWav(*s) : 0;
}

int TSoundIO::LoadWav(TReadStream& s) {
  if (s.Size() < 10 || s.ReadString(4) != "RIFF") {
    Refuse(Refusal::NotSample);
    return 0;
  }
  const int32_t riffSize = s.ReadInt();
  int channels = 0, bits = 0;
  bool called = false;
  int result = 0;
  while (s.Pos() < riffSize) {
    if (s.Remaining() < 4) return ReadError();
    const std::string id = s.ReadString(4);
    if (id == "WAVE") continue;
    if (s.Remaining() < 4) return ReadError();
    int64_t size = s.ReadInt();
    if (id == "data") {
      if (size == 0) size = s.Remaining();
      if (size < 0) {
        Refuse(Refusal::Sizes);
        break;
      }
      // 9 to 16 bits stand in 16-bit containers, 17 to 24 in 24-bit ones.
      const int width = bits == 8 ? 1 : bits >= 9 && bits <= 16 ? 2 : bits >= 17 && bits <= 24 ? 3 : 0;
      if ((channels == 1 || channels == 2) && width != 0) {
        const int64_t frames = size / (width * channels);
        result = width == 1   ? LoadAifData8(s, frames, size, channels, 1)
                 : width == 2 ? LoadAifData(s, frames, size, channels, 1)
                              : LoadAifData24(s, frames, size, channels, 1);
        called = true;
        if (result == 0) break;
      } else {
        // Floating point, 32-bit, extensible or many-channel data.
        Refuse(Refusal::Format);
        s.Skip(size);
      }
    } else if (id == "RLND") {
      if (s.Remaining() < 620) return ReadError();
      if (s.ReadString(8) != "roifxvmc") break;
      s.Skip(3);
      const std::string name = s.ReadString(16);
      const int start = s.ReadInt() / 256, loopStart = s.ReadInt() / 256;
      const int end = s.ReadInt() / 256, loopEnd = s.ReadInt() / 256;
      s.Skip(1 + 143);
      const int mode = s.ReadByte();
      s.Skip(3 + 4 + 2 + 423);
      if (mode == 0) {
        Print("Start=" + std::to_string(start) + " End=" + std::to_string(end) +
              ", LoopStart=" + std::to_string(loopStart) + " LoopEnd=" + std::to_string(loopEnd));
        LpStart = loopStart;
        LpEnd = loopEnd;
        aliasName = name;
      }
      continue;
    } else if (id == "fmt ") {
      if (size < 16) break;
      if (s.Remaining() < 2) return ReadError();
      const int tag = s.ReadShort();
      if (tag == 1 || tag == 3) {
        if (s.Remaining() < 14) return ReadError();
        channels = s.ReadShort();
        s.Skip(10);
        bits = s.ReadShort();
        CurrBits = bits;
        s.Skip(size - 16);
      } else {
        s.Skip(size - 2);
      }
    } else {
      if (size < 0) {
        Refuse(Refusal::Sizes);
        break;
      }
      s.Skip(size);
    }
    if (size % 2 != 0 && !s.Eof()) s.Skip(1);  // the pad byte after an odd chunk
  }
  if (!called) Refuse(Refusal::NotSample);
  return called ? result : 0;
}

int TSoundIO::LoadAifData(TReadStream& s, int64_t frames, int64_t bytes, int channels, int littleEndian) {
  if (!DataFits(s, bytes, channels)) return 0;
  // A frame count from a header is held to the frames the data holds.
  frames = std::min(frames, bytes / (2 * channels));
  auto sample = NewSampleForOverwrite(frames, channels == 1 ? SF_MONO16 : SF_STEREO16);
  if (!sample) return 0;
  TempSample = sample;
  const int64_t fill = int64_t(sample->bytes.size());
  if (littleEndian) {
    s.ReadBytes(sample->data(), fill);
  } else {
    s.ReadBytesSwapped(sample->data(), fill);
  }
  s.Skip(bytes - fill);
  return Framed(*sample);
}

int TSoundIO::LoadAifData8(TReadStream& s, int64_t frames, int64_t bytes, int channels, int) {
  Print("load 8bit aif");
  if (!DataFits(s, bytes, 1)) return 0;
  const bool stereo = channels == 2;
  auto sample = NewSampleForOverwrite(stereo ? std::min(frames, bytes / 2) : bytes, stereo ? SF_STEREO16 : SF_MONO16);
  if (!sample) return 0;
  TempSample = sample;
  const uint8_t* in = s.Data() + s.Pos();
  s.Skip(bytes);
  CurrLoad = 1;
  // Unsigned 8-bit with 128 as silence, as the format defines it.
  const int64_t values = int64_t(sample->length) * (stereo ? 2 : 1);
  int16_t* out = Frames(*sample);
  for (int64_t i = 0; i < values; i++) out[i] = int16_t((in[i] - 128) * 256);
  return Framed(*sample);
}

int TSoundIO::LoadAifData24(TReadStream& s, int64_t frames, int64_t bytes, int channels, int) {
  if (!DataFits(s, bytes, 1)) return 0;
  const uint8_t* in = s.Data() + s.Pos();
  s.Skip(bytes);
  if (!DataFits(s, 0, channels)) return 0;
  const int64_t n = std::min(frames, bytes / (3 * channels));
  auto sample = NewSampleForOverwrite(n, channels == 1 ? SF_MONO16 : SF_STEREO16);
  if (!sample) return 0;
  TempSample = sample;
  int16_t* out = Frames(*sample);
  // Stereo skips the bytes beyond whole frames at the start.
  const uint8_t* p = channels == 2 ? in + (bytes - 6 * n) : in;
  for (int64_t i = 0; i < n * channels; i++, p += 3) out[i] = int16_t(convert24(p[0], p[1], p[2]));
  return Framed(*sample);
}

bool TSoundIO::DataFits(TReadStream& s, int64_t bytes, int channels) {
  if (bytes < 0 || bytes > s.Remaining()) {
    Refuse(Refusal::Sizes);
    return false;
  }
  if (channels != 1 && channels != 2) {
    Refuse(Refusal::Format);
    return false;
  }
  return true;
}

int TSoundIO::Framed(const TAudioSample& sample) {
  if (sample.length > 0) return 1;
  Refuse(Refusal::NoFrames);
  return 0;
}

int64_t TSoundIO::SampleReadLong(TReadStream& s) {
  uint8_t b[4];
  s.ReadBytes(b, 4);
  return int64_t(b[0]) << 24 | int64_t(b[1]) << 16 | int64_t(b[2]) << 8 | b[3];
}

int TSoundIO::SampleReadShort(TReadStream& s) {
  uint8_t b[2];
  s.ReadBytes(b, 2);
  return b[0] * 256 + b[1];
}

std::string TSoundIO::SampleReadPString(TReadStream& s) {
  s.ReadInt();
  return "";
}

int TSoundIO::SampleReadRlndInt(TReadStream& s) {
  uint8_t b[4];
  s.ReadBytes(b, 4);
  return b[0] + b[1] * 256 + b[2] * 65536;
}
