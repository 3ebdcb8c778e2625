// Sample files built in memory for the loader's tests and the fuzzer's
// seeds: RIFF WAV of any layout and a short Ogg Vorbis stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A RIFF WAV file: a "fmt " chunk of `tag` (1 PCM), then `extra` chunks
// ahead of "data" with the given bytes.
std::vector<uint8_t> WavBytes(int channels, int bits, int hertz, const std::vector<uint8_t>& data, int tag = 1,
                              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extra = {});
// 16-bit values as little-endian bytes.
std::vector<uint8_t> LittleEndian(const std::vector<int16_t>& values);
// An Ogg Vorbis stream of `frames` frames of a quiet sine, 1 or 2 channels.
std::vector<uint8_t> OggBytes(int channels, int hertz, int frames);
