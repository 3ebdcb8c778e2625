// The sample-effect object of a sub-voice: the edits and effects that
// change a sound's 16-bit data in place. Its operations come with the
// sample edits.
#pragma once

#include <cstdint>

class TFilter {
 public:
  virtual ~TFilter() = default;

  int16_t* SamplePtr = nullptr;  // the data of the sound being worked on
};
