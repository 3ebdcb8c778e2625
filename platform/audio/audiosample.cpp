/*
 * Creates, converts and loads blocks of audio frames, answering failure with a null pointer.
 * Loading narrows step by step: a path is opened as a stream, the stream gives its remaining
 * bytes, and the signature in those bytes picks the WAV or the Ogg reader. New and converted
 * samples both go through CreateAudioSampleForOverwrite, which checks format and size.
 */
#include "platform/audio/audiosample.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "platform/audio/audiosample_codecs.h"
#include "platform/system/file_limits.h"
#include "platform/system/stream.h"

// Both tables are indexed by format, 1 to 6. Entry 0 is a filler, so check the format before
// indexing.
const int AudioFormatBytesPerFrame[7] = {0, 1, 2, 2, 2, 4, 4};
const int AudioFormatChannels[7] = {0, 1, 1, 1, 2, 2, 2};

std::shared_ptr<TAudioSample> CreateAudioSampleForOverwrite(int length, int hertz, int format) {
  if (format < 1 || format > 6 || length < 0) return nullptr;
  // Multiplied in 64 bits, since a long sample would overflow an int: 1,000,000,000 frames of 4
  // bytes are 4,000,000,000, which the next line refuses.
  const int64_t bytes = int64_t(length) * AudioFormatBytesPerFrame[format];
  if (bytes > INT_MAX) return nullptr;
  auto s = std::make_shared<TAudioSample>();
  // Sized by a file's header: memory that cannot be had fails the load.
  try {
    s->bytes.resize(size_t(bytes));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  s->length = length;
  s->hertz = hertz;
  s->format = format;
  return s;
}

std::shared_ptr<TAudioSample> CreateAudioSample(int length, int hertz, int format) {
  auto s = CreateAudioSampleForOverwrite(length, hertz, format);
  if (s) std::fill(s->bytes.begin(), s->bytes.end(), uint8_t(0));
  return s;
}

// Copies a sample to the same format or to its twin of the other byte order. It does not change
// channels or bit depth: such a request gives null.
std::shared_ptr<TAudioSample> ConvertAudioSample(const TAudioSample& sample, int format) {
  const int from = sample.format;
  const bool same = from == format;
  const bool swap = (from == SF_MONO16 && format == SF_MONO16BE) ||
                    (from == SF_MONO16BE && format == SF_MONO16) ||
                    (from == SF_STEREO16 && format == SF_STEREO16BE) ||
                    (from == SF_STEREO16BE && format == SF_STEREO16);
  if (!same && !swap) return nullptr;
  auto out = CreateAudioSampleForOverwrite(sample.length, sample.hertz, format);
  // The source's length is not taken on trust: a block shorter than its frames need would be read
  // past its end below.
  if (!out || sample.bytes.size() < out->bytes.size()) return nullptr;
  if (same) {
    if (!out->bytes.empty()) std::memcpy(out->data(), sample.data(), out->bytes.size());
  } else {
    const uint8_t* src = sample.data();
    uint8_t* dst = out->data();
    // Swaps the two bytes of each 16-bit value, so 12 34 becomes 34 12. Stereo needs nothing more,
    // as its channels keep their order.
    for (size_t i = 0; i + 1 < out->bytes.size(); i += 2) {
      dst[i] = src[i + 1];
      dst[i + 1] = src[i];
    }
  }
  return out;
}

std::shared_ptr<TAudioSample> LoadAudioSample(const uint8_t* data, size_t size) {
  // Twelve bytes hold "RIFF", a 4-byte size and "WAVE", so the comparisons below stay inside the
  // data.
  if (!data || size < 12) return nullptr;
  if (std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
    return ReadWavSample(data, size);
  if (std::memcmp(data, "OggS", 4) == 0) return ReadOggSample(data, size);
  return nullptr;
}

std::shared_ptr<TAudioSample> LoadAudioSample(TReadStream& stream) {
  // Reads from the stream's current position, so a sample may start partway through a larger file.
  const int64_t at = stream.Pos();
  return LoadAudioSample(stream.Data() + at, size_t(stream.Size() - at));
}

std::shared_ptr<TAudioSample> LoadAudioSample(const std::string& path) {
  // The limit caps the file size accepted, and a stream that does not open gives null.
  auto stream = TReadStream::Open(path, file_limit::kSample);
  return stream ? LoadAudioSample(*stream) : nullptr;
}
