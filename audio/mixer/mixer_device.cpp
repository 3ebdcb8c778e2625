/*
 * Opens and closes the output device, runs its render step, and gives access to the mixer's global
 * effects. fa_Reset readies a device and only then sets `audio` and `io`, the two globals that the
 * channel and effect functions work through; fa_Close clears both. While a device is open, read
 * renders through the mixer into a private buffer and copies the result out, for the SDL callback
 * or for a caller pulling by hand.
 */
#include "audio/mixer/mixer_device.h"

#include <algorithm>
#include <cstring>

#include "audio/mixer/mixer.h"

audiodevice* audio = nullptr;
channeltable* io = nullptr;

// ---- The render step ---------------------------------------------------------------------

audiodevice::~audiodevice() = default;

void audiodevice::makemixer() {
  mix_ = std::make_unique<mixer>(kMixerLength);
  mix_->rate = 44100;
  mix_->channels = 2;
  buffer_.reset(new int16_t[kMixerLength]());
  for (auto& b : fxbuffer_) b.reset(new int16_t[kMixerLength]());
  // On the main thread, before anything renders: a route or parameter set
  // after the open is kept, and the render thread allocates nothing.
  for (int u = 0; u < kFXUnits; u++) mix_->fx.init(u, kFXBlock, kFXLine);
  warmup_ = 0;
}

int audiodevice::read(int16_t* out, int frames) {
  frames = std::min(frames, kMaxRenderFrames);
  // The mixer takes a count of 0 as the whole bus, so an empty request must end here.
  if (frames <= 0 || !mix_) return 0;
  const int n = frames * 2;
  bool done = false;
  // The first 21 steps are plain even with effects switched on; the 22nd is the first that can
  // take the effect path.
  if (warmup_ >= kWarmupSteps && mix_->fx.fxswitch.load(std::memory_order_relaxed) == kFXSwitchOn) {
    const int route = mix_->fx.fxroute.load(std::memory_order_relaxed);
    if (route >= 0 && route <= 9) {
      int16_t* send[8];
      for (int k = 0; k < 8; k++) send[k] = fxbuffer_[k].get();
      mix_->mix16fx(buffer_.get(), send, n);
      done = mix_->fx.route(route, buffer_.get(), send, n);
    }
  }
  if (!done) mix_->mix16(buffer_.get(), n);
  std::memcpy(out, buffer_.get(), size_t(n) * sizeof(int16_t));
  if (warmup_ < kWarmupSteps) warmup_++;
  return frames;
}

// ---- Devices ---------------------------------------------------------------------------------

int sdlaudio::reset() {
  // Must precede Open, whose callback reads the mixer and buffers.
  makemixer();
  // SDL asks for its buffer at a time; the steps fill it.
  const bool ok = output_.Open(1024, [this](int16_t* out, int frames) {
    // A request larger than one step is split: 10000 frames become 4096, 4096 and 1808. Each frame
    // is two samples, hence got * 2.
    while (frames > 0) {
      const int got = read(out, frames);
      if (got <= 0) break;
      out += got * 2;
      frames -= got;
    }
  });
  return ok ? 0 : -1;
}

int sdlaudio::close() {
  output_.Close();
  return 0;
}

int manualaudio::reset() {
  makemixer();
  return 0;
}

audiodevice* OpenSDLAudioDevice() { return new sdlaudio(); }

// ---- Opening and closing ---------------------------------------------------------------------

int fa_Init() { return fa_Reset(OpenSDLAudioDevice()); }

int fa_Reset(audiodevice* device) {
  // Comes before the null check, so a null device still closes the one that is open.
  if (audio) fa_Close();
  if (!device) return -1;
  if (device->reset() != 0) {
    device->close();
    delete device;
    return -1;
  }
  audio = device;
  io = new channeltable();
  for (int i = 0; i < kChannelSlots; i++) {
    // Links slots 1 to 4095 in order behind head 0; slot 4095 points to 0, which ends the list.
    io->nextfree[i] = (i + 1) % kChannelSlots;
    io->generation[i] = 4096;
  }
  return 0;
}

int fa_Close() {
  delete io;
  io = nullptr;
  if (audio) {
    // Rendering has to stop before the delete, which destroys the mixer and the voices the render
    // thread walks.
    audio->close();
    delete audio;
    audio = nullptr;
  }
  return 0;
}

// ---- Effects ---------------------------------------------------------------------------------

namespace {
mixer* Mixer() { return audio ? audio->mix() : nullptr; }
}  // namespace

int fa_SetGlobalFX(int code, int unit, int value) {
  if (mixer* m = Mixer()) m->fx.setparam(code, unit, value);
  return 0;
}

int fa_GetGlobalFX(int code, int unit) {
  mixer* m = Mixer();
  return m ? m->fx.getparam(code, unit) : 0;
}

int fa_SetGlobalFXRoute(int route) {
  // Stored unchecked: a route outside 0..9 reads back as given, but read then renders plain.
  if (mixer* m = Mixer()) m->fx.fxroute.store(route, std::memory_order_relaxed);
  return 0;
}

int fa_GetGlobalFXRoute() {
  mixer* m = Mixer();
  return m ? m->fx.fxroute.load(std::memory_order_relaxed) : 0;
}
