// RIFF WAV: chunks of a four-letter id, a 32-bit size and an even-padded
// body. The "fmt " chunk must come before "data"; other chunks are skipped.
#include <cstring>

#include "platform/audio/audiosample.h"
#include "platform/audio/audiosample_codecs.h"

namespace {

uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

std::shared_ptr<TAudioSample> ReadWavSample(const uint8_t* data, size_t size) {
  size_t at = 12;
  int channels = 0, bits = 0, hertz = 0;
  while (at + 8 <= size) {
    const uint8_t* id = data + at;
    const uint64_t length = U32(data + at + 4);
    at += 8;
    if (length > size - at) return nullptr;  // a chunk that runs past the end
    const uint8_t* body = data + at;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (length < 16) return nullptr;
      uint16_t tag = U16(body);
      if (tag == kExtensible && length >= 26) tag = U16(body + 24);  // the sub-format's tag
      if (tag != kPcm) return nullptr;
      channels = U16(body + 2);
      hertz = int(U32(body + 4) & 0x7FFFFFFF);
      bits = U16(body + 14);
      if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || U16(body + 12) != channels * bits / 8)
        return nullptr;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (channels == 0) return nullptr;
      const int format = (channels == 1 ? 0 : 3) + (bits == 8 ? 1 : 2);
      const int frameBytes = AudioFormatBytesPerFrame[format];
      auto out = CreateAudioSampleForOverwrite(int(length / uint64_t(frameBytes)), hertz, format);
      if (!out) return nullptr;
      if (!out->bytes.empty()) std::memcpy(out->data(), body, out->bytes.size());
      return out;
    }
    at += size_t(length) + (length & 1);
  }
  return nullptr;
}
