// Output devices and the channel table. A device owns the mixer and runs the
// render step: at most 4096 frames, through the effect path once it is
// warmed up and switched on, else plain.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/mixer/mixer_core.h"
#include "platform/audio/audiooutput.h"

constexpr int kMaxRenderFrames = 4096;
constexpr int kChannelSlots = 4096;
constexpr int kWarmupSteps = 21;  // render steps that stay plain after a device opens

class audiodevice {
 public:
  virtual ~audiodevice();
  // 0 when the device is ready to render.
  virtual int reset() = 0;
  // Stops rendering; no render step runs once it returns.
  virtual int close() = 0;
  mixer* mix() const { return mix_.get(); }

 protected:
  // Makes the mixer (8192-sample buses, 44100 Hz stereo), the render and
  // send buffers and the eight delay units.
  void makemixer();
  // One render step of at most 4096 frames into out; answers the frames.
  int read(int16_t* out, int frames);

 private:
  std::unique_ptr<mixer> mix_;
  std::unique_ptr<int16_t[]> buffer_;
  std::unique_ptr<int16_t[]> fxbuffer_[8];
  int warmup_ = 0;
};

// The sound card through SDL; its audio thread runs the render steps.
class sdlaudio : public audiodevice {
 public:
  int reset() override;
  int close() override;

 private:
  TAudioOutput output_;
};

// A device whose render steps the caller pulls, on a thread of its own.
class manualaudio : public audiodevice {
 public:
  int reset() override;
  int close() override { return 0; }
  // One render step: answers the frames rendered (at most 4096).
  int pull(int16_t* out, int frames) { return read(out, frames); }
};

// Makes the SDL device, not yet reset.
audiodevice* OpenSDLAudioDevice();

// The channel table: main thread only.
struct channeltable {
  sound* outputs[kChannelSlots] = {};
  uint32_t held[kChannelSlots] = {};        // the serial of the object when the slot took it
  int nextfree[kChannelSlots] = {};
  uint32_t generation[kChannelSlots] = {};
  bool inuse[kChannelSlots] = {};
};

extern audiodevice* audio;
extern channeltable* io;
