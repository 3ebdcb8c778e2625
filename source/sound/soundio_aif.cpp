// The big-endian chunked sample files: AIFF and AIFC, and IFF 8SVX and
// 16SV with headerless 8-bit data beside them.
#include <algorithm>
#include <cstring>

#include "platform/system/file_limits.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/sound/soundio.h"

namespace {

// Continues after a chunk's body and the pad byte of an odd size.
void SkipBody(TReadStream& s, int64_t body, int64_t size) {
  const int64_t next = body + size + (size % 2);
  s.Seek(std::min(next, s.Size()));
}

}  // namespace

int TSoundIO::LoadAif(const std::string& path) {
  auto s = TReadStream::Open(path, file_limit::kSample);
  return s ? LoadAif(*s) : 0;
}

int TSoundIO::LoadAif(TReadStream& s) {
  if (s.Size() < 4 || s.ReadString(4) != "FORM") {
    Refuse(Refusal::NotSample);
    return 0;
  }
  s.Seek(0);
  bool form = false, version = false, common = false, sound = false;
  int aifc = 0, channels = 0, bits = 0;
  int64_t frames = 0;
  int littleEndian = 0;
  bool compressed = false;
  int result = 0;
  while (!(form && version && common && sound)) {
    if (s.Remaining() < 8) return ReadError();
    const std::string id = s.ReadString(4);
    const int64_t size = SampleReadLong(s);
    const int64_t body = s.Pos();
    if (id == "FORM") {
      if (s.Remaining() < 4) return ReadError();
      const std::string type = s.ReadString(4);
      if (type == "AIFC") {
        aifc = 1;
        form = true;
      } else if (type == "AIFF") {
        aifc = 0;
        form = version = true;
      } else {
        Refuse(Refusal::NotSample);
      }
      continue;
    }
    if (id == "FVER") {
      version = true;
    } else if (id == "COMM") {
      common = true;
      if (size < 10 || s.Remaining() < 10) return ReadError();
      channels = SampleReadShort(s);
      frames = SampleReadLong(s);
      bits = SampleReadShort(s);
      SampleReadShort(s);
      CurrBits = bits;
      // AIFC data follows its compression type; AIFF data is big-endian.
      littleEndian = 0;
      compressed = false;
      if (aifc && size >= 22 && s.Seek(body + 18) && s.Remaining() >= 4) {
        const std::string type = s.ReadString(4);
        littleEndian = type == "sowt";
        compressed = type != "NONE" && type != "twos" && type != "sowt";
      }
    } else if (id == "SSND") {
      sound = true;
      if (bits == 16 && (channels == 1 || channels == 2) && size >= 8 && !compressed) {
        // The frames start `offset` bytes after the block size, within the chunk.
        const int64_t offset = std::min(SampleReadLong(s), size - 8);
        s.Skip(4 + offset);
        result = LoadAifData(s, frames, size - 8 - offset, channels, littleEndian);
      } else {
        Refuse(compressed ? Refusal::Compressed : size < 8 ? Refusal::Sizes : Refusal::Format);
      }
    }
    // INST, MARK and every other chunk are not used: their bodies are skipped.
    SkipBody(s, body, size);
  }
  return result;
}

int TSoundIO::LoadIFF(const std::string& path) {
  auto s = TReadStream::Open(path, file_limit::kSample);
  return s ? LoadIFF(*s) : 0;
}

int TSoundIO::LoadIFF(TReadStream& s) {
  if (s.Size() < 4) return 0;
  if (s.ReadString(4) != "FORM") return LoadIFFRaw(s);
  if (s.Remaining() < 8) return ReadError("error form", Refusal::Sizes);
  s.ReadInt();
  const std::string type = s.ReadString(4);
  if (type != "8SVX" && type != "16SV") return ReadError("error form", Refusal::NotSample);
  const bool eight = type == "8SVX";
  const char* error = eight ? "error 8svx" : "error 16sv";
  const std::shared_ptr<TAudioSample> before = TempSample;
  // The chunks after the form type, by id and size.
  for (;;) {
    if (s.Remaining() < 8) return ReadError(error, Refusal::Sizes);
    const std::string id = s.ReadString(4);
    const int64_t size = SampleReadLong(s);
    const int64_t body = s.Pos();
    if (id == "BODY") return eight ? LoadIFFData(s, size) : LoadIFF16Data(s, size);
    // The voice header's 16th byte names the BODY's packing (1: Fibonacci
    // delta), which is not read: packed bytes taken as samples are noise, so
    // the file is refused, as a compressed AIFC is, and the sample from
    // before it stays.
    if (eight && id == "VHDR" && size >= 16 && s.Remaining() >= 16 && s.Data()[body + 15] != 0) {
      TempSample = before;
      Refuse(Refusal::Compressed);
      return 0;
    }
    // The text chunks are read as sound, as ever; a later BODY replaces it,
    // and what they give is no reason to refuse the file.
    if (id == "NAME" || id == "CHAN" || id == "ANNO" || id == "AUTH") {
      const Refusal before = Refused;
      LoadIFFData(s, size);
      Refused = before;
    }
    SkipBody(s, body, size);
  }
}

namespace {

// Each signed byte fills four frames, smoothed in two passes.
std::shared_ptr<TAudioSample> Iff8(const uint8_t* in, int64_t bytes) {
  if (bytes > INT32_MAX / 8) return nullptr;
  auto sample = CreateAudioSampleForOverwrite(int(bytes * 4), 44100, SF_MONO16);
  if (!sample) return nullptr;
  int16_t* out = reinterpret_cast<int16_t*>(sample->data());
  for (int64_t i = 0; i < bytes; i++) {
    const int16_t v = int16_t(int8_t(in[i]) * 256);
    out[4 * i] = out[4 * i + 1] = out[4 * i + 2] = out[4 * i + 3] = v;
  }
  const int64_t n = sample->length;
  for (int pass = 0; pass < 2; pass++)
    for (int64_t i = 0; i + 1 < n; i++) out[i] = int16_t((out[i] + out[i + 1]) / 2);
  return sample;
}

}  // namespace

int TSoundIO::LoadIFFRaw(TReadStream& s) {
  auto sample = Iff8(s.Data(), s.Size());
  if (!sample) return 0;
  TempSample = sample;
  return 1;
}

int TSoundIO::LoadIFFData(TReadStream& s, int64_t bytes) {
  if (!DataFits(s, bytes, 1)) return 0;
  auto sample = Iff8(s.Data() + s.Pos(), bytes);
  s.Skip(bytes);
  if (!sample) return 0;
  TempSample = sample;
  return Framed(*sample);
}

int TSoundIO::LoadIFF16Data(TReadStream& s, int64_t bytes) {
  const int64_t frames = bytes / 2;
  if (!DataFits(s, 2 * frames, 1)) return 0;
  auto sample = NewSampleForOverwrite(frames, SF_MONO16);
  if (!sample) return 0;
  TempSample = sample;
  // 16SV is big-endian, as the whole IFF family.
  s.ReadBytesSwapped(sample->data(), 2 * frames);
  return Framed(*sample);
}
