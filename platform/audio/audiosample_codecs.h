// The readers behind LoadAudioSample; each takes the whole file in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct TAudioSample;

std::shared_ptr<TAudioSample> ReadWavSample(const uint8_t* data, size_t size);
std::shared_ptr<TAudioSample> ReadOggSample(const uint8_t* data, size_t size);
