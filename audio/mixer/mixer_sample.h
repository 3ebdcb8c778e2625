// One loaded sound of the mixer: its frames and every synthesis setting a
// voice reads. The main thread writes the settings while voices read them
// once per render block, so each is a relaxed atomic word.
#pragma once

#include <atomic>
#include <cstdint>

#include "audio/mixer/mixer_relaxed.h"

constexpr int kWaveSteps = 128;
constexpr int kMatrixRows = 16;
constexpr int kMatrixColumns = 18;
constexpr int kMatrixLevels = 17;
constexpr int kRotorSlots = 17;

class sample {
 public:
  // Length in frames; `data` null makes the sample allocate (and own) its
  // frames plus one guard frame, zeroed; otherwise the caller's block, which
  // must hold length + 1 frames, is used in place.
  void init(int length, int hertz, int channels, int bits, void* data);
  // Sets `loop` and `islooped`, and copies the first frame (looped) or the
  // last frame into the guard frame after the data.
  void setloop(int on);
  // Fills the sample as a ring of `length` frames; returns the frames copied.
  int write(const void* src, int frames, int64_t readpos);
  int write(int frames);
  int buffersize(int64_t readpos) const;
  int peek(int frame) const;
  // Drops one holder; the last one frees the data (when owned) and the sample.
  void free();
  void hold() { holders.fetch_add(1, std::memory_order_relaxed); }
  void setwavetable(int i, int wave, int repeat);
  void setdadsr(int k, int d, int a, int dc, int su, int r);

  int hertz = 0;
  int channels = 0;
  int bits = 16;
  int length = 0;
  int framebytes = 0;
  int64_t databytes = 0;
  int64_t written = 0;
  std::atomic<int> holders{1};
  uint8_t* data = nullptr;
  uint8_t* writeptr = nullptr;
  int64_t ownedbytes = 0;

  relaxed<int> tuning;
  int loop = 0;
  relaxed<int> islooped;
  relaxed<int> loopstart;
  relaxed<int> looplength;
  relaxed<int> playheadstart;
  relaxed<int> iswavetable;
  relaxed<int> isppgwavetable;
  relaxed<int> wavetableamount;
  relaxed<int> waveloopstart;
  relaxed<int> wavelength{1};
  relaxed<int> wavetable[kWaveSteps];
  relaxed<int> wavetablerepeat[kWaveSteps];
  relaxed<int> dadsrset[4];
  relaxed<int> delay[4], attack[4], decay[4], sustain[4], release[4];
  relaxed<int> lfowave[4];
  relaxed<int> lfotime[4];
  relaxed<int> lfohertzrate[4];
  relaxed<float> lfolevel[kMatrixLevels];
  relaxed<int> lfosteps[4];
  relaxed<int> lfostep[4][8];
  relaxed<int> lfooffset[4];
  relaxed<int> lfovoffset[4];
  relaxed<float> lfoscale[4];
  relaxed<uint8_t> modmatrix[kMatrixRows][kMatrixColumns];
  relaxed<int> rotoractive{1};
  relaxed<int> rotorcount{4};
  relaxed<float> rotorfactor[kRotorSlots];
  relaxed<int> rotortime{250};
  relaxed<int> rotorlevel[kRotorSlots];
  relaxed<float> fxsend[8];
  relaxed<float> fxdirect;

 private:
  friend sample* NewSample();
  sample();
  ~sample();
};

// A sample with the defaults of a new sound, not yet initialised.
sample* NewSample();

// The LFO shapes shared by every sample: 10 shapes of 1000 points.
constexpr int kLFOShapes = 10;
constexpr int kLFOPoints = 1000;
extern relaxed<int> lfofunction[kLFOShapes * kLFOPoints];
