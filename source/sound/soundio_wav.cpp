// The WAV reader with its "RLND" chunk of a name and loop points, and the
// PCM data readers that the WAV, AIFF and forced 24-bit loads share.
#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/system/file_limits.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/sound/soundio.h"

namespace {

int16_t* Frames(TAudioSample& s) { return reinterpret_cast<int16_t*>(s.data()); }

// Data that is converted on its way comes through a buffer that stays in the
// cache, in pieces of whole 24-bit values.
constexpr int64_t kPiece = 6 << 14;

// Reads `bytes` bytes a piece at a time and hands each to convert(piece,
// its size, its offset in the data); false when the file no longer has them.
template <class F>
bool ReadPieces(TReadStream& s, int64_t bytes, F convert) {
  auto buffer = std::make_unique_for_overwrite<uint8_t[]>(size_t(std::min(bytes, kPiece)));
  for (int64_t done = 0; done < bytes; done += kPiece) {
    const int64_t n = std::min(bytes - done, kPiece);
    if (!s.ReadBytes(buffer.get(), n)) return false;
    convert(buffer.get(), n, done);
  }
  return true;
}

// Unsigned 8-bit with 128 as silence, as the format defines it. Blocks of a
// fixed count are what the compiler vectorises at -O2.
void From8(const uint8_t* __restrict in, int16_t* __restrict out, size_t n) {
  size_t i = 0;
  for (; i + 64 <= n; i += 64)
    for (size_t j = 0; j < 64; j++) out[i + j] = int16_t((in[i + j] - 128) * 256);
  for (; i < n; i++) out[i] = int16_t((in[i] - 128) * 256);
}

#if defined(__x86_64__)
// convert24 on the values of whole blocks of eight, 24 bytes each; answers
// the values done. Byte shuffles gather the upper 16 bits of each value and
// its low byte; a negative value with a low byte is one nearer zero.
__attribute__((target("ssse3"))) size_t From24Ssse3(const uint8_t* in, int16_t* out, size_t n) {
  // Values 0..3 lie in bytes 0..11 of the first load, 4..7 in bytes 4..15
  // of the second, 8 bytes on.
  const __m128i highA = _mm_setr_epi8(1, 2, 4, 5, 7, 8, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i highB = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 5, 6, 8, 9, 11, 12, 14, 15);
  const __m128i lowA = _mm_setr_epi8(0, -1, 3, -1, 6, -1, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i lowB = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 4, -1, 7, -1, 10, -1, 13, -1);
  const __m128i zero = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 8 <= n; i += 8, in += 24) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    const __m128i high = _mm_or_si128(_mm_shuffle_epi8(a, highA), _mm_shuffle_epi8(b, highB));
    const __m128i low = _mm_or_si128(_mm_shuffle_epi8(a, lowA), _mm_shuffle_epi8(b, lowB));
    const __m128i up = _mm_andnot_si128(_mm_cmpeq_epi16(low, zero), _mm_cmplt_epi16(high, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi16(high, up));
  }
  return i;
}
#endif

// convert24 on n values; every x86-64 machine of the last fifteen years has
// the byte shuffle, the rest (and a block's last few values) go one by one.
void From24(const uint8_t* in, int16_t* out, size_t n) {
  size_t i = 0;
#if defined(__x86_64__)
  static const bool shuffle = __builtin_cpu_supports("ssse3");
  if (shuffle) i = From24Ssse3(in, out, n);
#endif
  for (const uint8_t* p = in + 3 * i; i < n; i++, p += 3) out[i] = int16_t(TSoundIO::convert24(p[0], p[1], p[2]));
}

}  // namespace

// The reason only: the caller's own line that follows names the file (and
// voicebank's shows a name with control characters escaped).
int TSoundIO::ReadError(const char* line, Refusal why) {
  Print(std::string(line) + ": " +
        (why == Refusal::Sizes ? "the file ends inside a chunk" : "not a sample file it reads"));
  Refuse(why);
  return -1;
}

int TSoundIO::LoadWav(const std::string& path) {
  auto s = TReadStream::Open(path, file_limit::kSample);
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
  // Straight into the sample: on a little-endian host the copy is the whole
  // conversion.
  const int64_t fill = int64_t(sample->bytes.size());
  if (!(littleEndian ? s.ReadBytes(sample->data(), fill) : s.ReadBytesSwapped(sample->data(), fill)))
    return Unread();
  TempSample = sample;
  s.Skip(bytes - fill);
  return Framed(*sample);
}

int TSoundIO::LoadAifData8(TReadStream& s, int64_t frames, int64_t bytes, int channels, int) {
  Print("load 8bit aif");
  if (!DataFits(s, bytes, 1)) return 0;
  const bool stereo = channels == 2;
  auto sample = NewSampleForOverwrite(stereo ? std::min(frames, bytes / 2) : bytes, stereo ? SF_STEREO16 : SF_MONO16);
  if (!sample) return 0;
  CurrLoad = 1;
  const int64_t values = int64_t(sample->length) * (stereo ? 2 : 1);
  int16_t* out = Frames(*sample);
  if (!ReadPieces(s, values, [&](const uint8_t* in, int64_t n, int64_t at) { From8(in, out + at, size_t(n)); }))
    return Unread();
  TempSample = sample;
  s.Skip(bytes - values);
  return Framed(*sample);
}

int TSoundIO::LoadAifData24(TReadStream& s, int64_t frames, int64_t bytes, int channels, int) {
  if (!DataFits(s, bytes, 1)) return 0;
  const int64_t start = s.Pos();
  s.Skip(bytes);
  if (!DataFits(s, 0, channels)) return 0;
  const int64_t n = std::min(frames, bytes / (3 * channels));
  auto sample = NewSampleForOverwrite(n, channels == 1 ? SF_MONO16 : SF_STEREO16);
  if (!sample) return 0;
  // Stereo skips the bytes beyond whole frames at the start.
  s.Seek(start + (channels == 2 ? bytes - 6 * n : 0));
  int16_t* out = Frames(*sample);
  if (!ReadPieces(s, 3 * n * channels,
                  [&](const uint8_t* in, int64_t k, int64_t at) { From24(in, out + at / 3, size_t(k / 3)); }))
    return Unread();
  s.Seek(start + bytes);
  TempSample = sample;
  return Framed(*sample);
}

int TSoundIO::Unread() {
  Refuse(Refusal::Sizes);
  return 0;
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
