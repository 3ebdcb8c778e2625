// The software mixer: the voice list, the rings that hand voices between the
// main thread and the render thread, and the accumulator buses.
//
// New voices reach the render thread through the pending ring; released
// voices come back through the free ring (and, when that is full, wait in a
// list of the render thread's own). The render thread neither allocates nor
// waits, and frees nothing: a voice's hold on its sample is dropped by the
// main thread when it takes the voice again, or when the mixer goes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/effects/effects.h"
#include "audio/mixer/mixer_voice.h"

constexpr int kMixerRing = 4096;
constexpr int kMixerBuses = 9;
constexpr int kMixerLength = 8192;  // samples of a bus: 4096 stereo frames
constexpr int kStartLeadMs = 20;

class mixer {
 public:
  explicit mixer(int n);
  ~mixer();
  mixer(const mixer&) = delete;
  mixer& operator=(const mixer&) = delete;

  // Main thread.
  // A voice object with the settings' target rate, volume, pan, depth, sends
  // and start delay (the defaults when settings is null).
  sound* allocsound(const output* settings);
  // Starts a voice with the settings of `settings` (itself, when it never
  // played); null when sample or settings is missing, the sample has no
  // channels, the mixer has no rate, or the pending ring is full.
  sound* play(sample* s, sound* settings, int mode);
  // A settings object that no channel holds any more, for allocsound to reuse.
  void spare(sound* settings);
  // Voice and settings objects made so far: all of them are reused.
  int objectcount() const { return int(objects.size()); }

  // Render thread. n counts samples (twice the frames); 0 means the bus length.
  void mix(int n);
  void mix16(int16_t* out, int n);
  void mix8(uint8_t* out, int n);
  void mix16s(uint32_t* out, int n);
  void mixfx(int n);
  void mix16fx(int16_t* render, int16_t* const send[8], int n);
  void releasesound(sound* voice);
  void releaseall();

  int32_t* acc[kMixerBuses];
  int n;
  int rate = 0;
  int channels = 0;
  DelayFX fx;
  sound* active = nullptr;

 private:
  template <bool FX>
  void walk(int n);
  void drain(int now);
  // Hands an unlinked voice back to the main thread.
  void recycle(sound* voice);
  int count(int n) const { return n <= 0 || n > this->n ? this->n : n; }

  std::atomic<int> pendingread{0}, pendingwrite{0};
  sound* pending[kMixerRing] = {};
  std::atomic<int> freeread{0}, freewrite{0};
  sound* freering[kMixerRing] = {};
  sound* overflow = nullptr;  // released voices waiting for room in the free ring
  std::vector<std::unique_ptr<sound>> objects;  // every voice and settings object made
  std::vector<sound*> spares;
  std::unique_ptr<int32_t[]> buses;
};
