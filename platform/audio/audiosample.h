// Audio-sample records: a block of frames with its length, rate and format,
// made empty or read from WAV and Ogg Vorbis data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/blocks.h"

class TReadStream;

// Formats: 1 mono 8-bit (unsigned), 2 mono 16-bit, 3 mono 16-bit big-endian,
// 4 stereo 8-bit, 5 stereo 16-bit, 6 stereo 16-bit big-endian (16-bit data
// is signed, stereo frames are left then right). 0 is no format.
enum : int {
  SF_MONO8 = 1,
  SF_MONO16 = 2,
  SF_MONO16BE = 3,
  SF_STEREO8 = 4,
  SF_STEREO16 = 5,
  SF_STEREO16BE = 6,
};

// Bytes of one frame and channels of each format, indexed by format 0..6.
extern const int AudioFormatBytesPerFrame[7];
extern const int AudioFormatChannels[7];

struct TAudioSample {
  TByteBlock bytes;  // length x bytes per frame
  int length = 0;              // frames
  int hertz = 0;
  int format = 0;

  uint8_t* data() { return bytes.data(); }
  const uint8_t* data() const { return bytes.data(); }
};

// A record of `length` zeroed frames; null for a format outside 1..6 or a
// negative length, or when the data would not fit in 2^31 - 1 bytes.
std::shared_ptr<TAudioSample> CreateAudioSample(int length, int hertz, int format);
// The same with its bytes left unwritten, for a decoder that writes every
// one of them: a large sample is then touched once, not twice.
std::shared_ptr<TAudioSample> CreateAudioSampleForOverwrite(int length, int hertz, int format);

// A new record of the same frames in another format of the same channel
// count and width: 3 <-> 2 and 6 <-> 5 swap bytes; the same format copies.
// Null for any other pair.
std::shared_ptr<TAudioSample> ConvertAudioSample(const TAudioSample& sample, int format);

// Reads RIFF WAV (8- or 16-bit integer PCM, mono or stereo; 8-bit gives
// formats 1 and 4) or Ogg Vorbis (decoded to 16-bit). Null when the data is
// neither, or is truncated or corrupt.
std::shared_ptr<TAudioSample> LoadAudioSample(const std::string& path);
std::shared_ptr<TAudioSample> LoadAudioSample(TReadStream& stream);
std::shared_ptr<TAudioSample> LoadAudioSample(const uint8_t* data, size_t size);
