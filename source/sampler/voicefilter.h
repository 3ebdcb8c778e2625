// The sample-effect object of a sub-voice: combines a second sound into a
// sound's 16-bit data (DoEditFilter) and applies the numbered effects to a
// frame range (DoFilter), in place. The rules themselves are the plain
// functions of samplefx.h.
#pragma once

#include <cstdint>

#include "audio/objects/sound.h"

class TFilter {
 public:
  virtual ~TFilter() = default;

  // Edit codes 2, 4, 6, 8 to 14 of `pasted` into `sound` from sample index
  // `position`; the sound keeps its length. 0.
  virtual int DoEditFilter(const TSoundPtr& sound, int position, int code, const TSoundPtr& pasted);
  // Effect `effect` over frames start..end (end clamped to the sound);
  // `amount` frames for the rotations and shifts, which read `source`. 0.
  virtual int DoFilter(const TSoundPtr& sound, int start, int end, int effect, int amount, const TSoundPtr& source);

  int16_t* SamplePtr = nullptr;  // the data of the sound last worked on
};
