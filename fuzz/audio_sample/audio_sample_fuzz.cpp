// Fuzzes LoadAudioSample: a record it answers must hold exactly its frames.
#include <cstdlib>

#include "platform/audio/audiosample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto s = LoadAudioSample(data, size);
  if (!s) return 0;
  if (s->format < 1 || s->format > 6 || s->length < 0 ||
      s->bytes.size() != size_t(s->length) * size_t(AudioFormatBytesPerFrame[s->format]))
    std::abort();
  // Touch every byte, so the sanitizers see the whole block.
  unsigned sum = 0;
  for (uint8_t b : s->bytes) sum += b;
  return sum == 0xFFFFFFFFu;
}
