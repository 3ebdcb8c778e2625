// Headerless sample data: instrument dumps and disk files whose layout the
// extension alone tells, the 24-bit conversion and the blank sample.
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/system/file_limits.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/sound/soundio.h"

namespace {

// Swaps the nibbles, then the bit pairs, then neighbouring bits: 0x13 becomes 0x31, 0xC4 and at
// last 0xC8.
uint8_t ReverseBits(uint8_t b) {
  b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

int16_t* Frames(TAudioSample& s) { return reinterpret_cast<int16_t*>(s.data()); }

}  // namespace

int TSoundIO::LoadAs16BitRev(const std::string& path, int64_t header) {
  auto s = TReadStream::Open(path, file_limit::kSample);
  if (!s) return 0;
  return LoadAs16BitRev(*s, header);
}

// The pointer is borrowed: TempSample owns the sample, so it is good only until TempSample is
// replaced. The caller works out `frames` so that the body lies within the stream. When no sample
// can be made, the TempSample from before stays.
TAudioSample* TSoundIO::ReadBody(TReadStream& s, int64_t header, int64_t frames, int format, bool bigEndian) {
  auto sample = NewSampleForOverwrite(frames, format);
  if (!sample) return nullptr;
  TempSample = sample;
  s.Seek(header);
  if (bigEndian) {
    // The count comes from the sample, not the stream, so odd bytes after the last whole frame are
    // left unread.
    s.ReadBytesSwapped(sample->data(), int64_t(sample->bytes.size()));
  } else {
    s.ReadBytes(sample->data(), int64_t(sample->bytes.size()));
  }
  return sample.get();
}

int TSoundIO::LoadAs16BitRev(TReadStream& s, int64_t header) {
  const int64_t bytes = s.Size() - header;
  // At least two frames must follow the header: with a header of 140, a file of 143 bytes is
  // refused and one of 144 gives two frames.
  if (header < 0 || bytes < 4) return 0;
  const int64_t frames = bytes / 2;
  if (header > 0) Print("load16rev samples=" + std::to_string(frames) + " ignore=" + std::to_string(header));
  if (!ReadBody(s, header, frames, SF_MONO16, true)) return 0;
  CurrLoad = 3;
  return 1;
}

// Little-endian mono, unlike LoadAs16BitRev. The trailer is only taken off the size and never
// read.
int TSoundIO::LoadAs16Bit(TReadStream& s, int64_t header, int64_t trailer) {
  const int64_t bytes = s.Size() - header - trailer;
  if (header < 0 || trailer < 0 || bytes < 0) return 0;
  if (!ReadBody(s, header, bytes / 2, SF_MONO16, false)) return 0;
  CurrLoad = 2;
  return 1;
}

int TSoundIO::LoadAs16BitStereo(TReadStream& s, int64_t header) {
  const int64_t bytes = s.Size() - header;
  if (header < 0 || bytes < 0) return 0;
  // A stereo frame takes four bytes, so a body of 10 bytes gives two frames and its last two bytes
  // are dropped.
  if (!ReadBody(s, header, bytes / 4, SF_STEREO16, true)) return 0;
  CurrLoad = 2;
  return 1;
}

// Reads mono frames, two bytes each, whatever the name says. ReadBody swaps the bytes first, then
// the bits within each byte are reversed: the file's 01 02 ends as the value 0x8040.
int TSoundIO::xLoadAs16BitStereo(TReadStream& s, int64_t header) {
  const int64_t bytes = s.Size() - header;
  if (header < 0 || bytes < 0) return 0;
  TAudioSample* sample = ReadBody(s, header, bytes / 2, SF_MONO16, true);
  if (!sample) return 0;
  CurrLoad = 2;
  for (uint8_t& b : sample->bytes) b = ReverseBits(b);
  return 1;
}

namespace {

// One 16-bit sample per byte of the whole stream, by `code`.
template <class Code>
std::shared_ptr<TAudioSample> Bytes8(TReadStream& s, Code code) {
  // The cap keeps the length within an int. A longer stream then differs from the sample's length
  // and is refused on the next line, not cut short.
  auto sample = CreateAudioSampleForOverwrite(int(std::min<int64_t>(s.Size(), INT32_MAX / 2)), 44100, SF_MONO16);
  if (!sample || sample->length != s.Size()) return nullptr;
  const uint8_t* in = s.Data();
  int16_t* out = Frames(*sample);
  for (int i = 0; i < sample->length; i++) out[i] = int16_t(code(in[i]));
  return sample;
}

}  // namespace

int TSoundIO::LoadAs8Bit(TReadStream& s) {
  Print("Load as 8bit");
  // Signed bytes scaled to 16 bits: 127 gives 32512, 128 gives -32768 and 255 gives -256.
  auto sample = Bytes8(s, [](int b) { return (b < 128 ? b : b - 256) * 256; });
  if (!sample) return 0;
  TempSample = sample;
  CurrLoad = 1;
  return 1;
}

int TSoundIO::LoadAs8Bit2(TReadStream& s) {
  Print("Load as 8bit2");
  // Signed bytes with the sign turned: 1 gives -256 and 255 gives 256. Byte 128 would give 32768,
  // one past the 16-bit range, so it is held to 32767.
  auto sample = Bytes8(s, [](int b) { return b < 128 ? -b * 256 : std::min((256 - b) * 256, 32767); });
  if (!sample) return 0;
  TempSample = sample;
  CurrLoad = 1;
  return 1;
}

int TSoundIO::LoadAs8BitFlipped(TReadStream& s) {
  Print("Load as 8bit flipped");
  // The upper half counts down from 255, so 128 gives 32512 and 255 gives 0. Nothing here can pass
  // the 16-bit range, so no limit is needed.
  auto sample = Bytes8(s, [](int b) { return b < 128 ? -b * 256 : (255 - b) * 256; });
  if (!sample) return 0;
  TempSample = sample;
  CurrLoad = 1;
  return 1;
}

// Reads the bytes from `start` up to but not including `end`. The top bit of each is the sign and
// the lower seven index the curve.
int TSoundIO::LoadAs8BitLog(TReadStream& s, int64_t start, int64_t end) {
  Print("Loadas 8bitlog");
  const int64_t count = end - start;
  if (count <= 0 || start < 0 || end > s.Size()) return 0;
  auto sample = NewSampleForOverwrite(count, SF_MONO16);
  if (!sample) return 0;
  TempSample = sample;
  static const auto curve = [] {
    std::vector<int16_t> table(128);
    // The table is built once, on the first call. It grows with the fourth power of m: 64 gives
    // 2088 and 127 gives 32385, which still fits 16 bits.
    for (int m = 0; m < 128; m++) table[size_t(m)] = int16_t(255.0 * m * std::pow(m / 127.0, 3));
    return table;
  }();
  const uint8_t* in = s.Data() + start;
  int16_t* out = Frames(*sample);
  for (int64_t i = 0; i < count; i++)
    out[i] = in[i] < 128 ? curve[in[i]] : int16_t(-curve[size_t(in[i] - 128)]);
  return sample->length > 0 ? 1 : 0;
}

int TSoundIO::LoadAs12Bit(TReadStream& s, int64_t header) {
  const int64_t bytes = s.Size() - header;
  if (header < 0 || bytes < 0) return 0;
  // Rounding down keeps the last frame inside the data: 4 bytes hold two frames, and the spare
  // byte is ignored.
  const int64_t frames = bytes * 8 / 12;
  Print("12bit samsize=" + std::to_string(bytes) + " 12bit size=" + std::to_string(frames));
  auto sample = NewSampleForOverwrite(frames, SF_MONO16);
  if (!sample) return 0;
  TempSample = sample;
  // Two samples in every three bytes, high nibbles first; each a 12-bit
  // two's-complement value placed in the top 12 bits.
  const uint8_t* in = s.Data() + header;
  int16_t* out = Frames(*sample);
  for (int64_t k = 0; k < frames; k++) {
    const uint8_t* t = in + (k / 2) * 3;
    // The bytes 12 34 56 (hex) give 0x123 and 0x456. The shift below then moves bit 11 into the
    // sign bit, so 0x800 becomes -32768.
    const int v = k % 2 == 0 ? (t[0] << 4) | (t[1] >> 4) : ((t[1] & 15) << 8) | t[2];
    out[k] = int16_t(uint16_t(v << 4));
  }
  return 1;
}

int TSoundIO::convert24(uint8_t b0, uint8_t b1, uint8_t b2) {
  int v = b0 + 256 * b1 + 65536 * b2;
  if (v > 0x7FFFFF) v -= 16777216;
  // The division rounds toward zero, so -1 gives 0 and -257 gives -1, where a plain shift would
  // round down. From24Ssse3 keeps the same rule, so the two must change together.
  return v / 256;
}

// Silences the sample in place and keeps its length. It answers 0 in either case, so the result
// says nothing about success.
int TSoundIO::Zero() {
  if (!TempSample) return 0;
  std::fill(TempSample->bytes.begin(), TempSample->bytes.end(), uint8_t(0));
  FillTempData();
  return 0;
}

int TSoundIO::CreateNew(int frames) {
  auto sample = NewSampleForOverwrite(frames, SF_MONO16);  // Zero fills it
  if (!sample) return 0;
  // Zero works on TempSample, so the new sample must be in place before the call; until then its
  // bytes are unwritten.
  TempSample = sample;
  Zero();
  return 1;
}
