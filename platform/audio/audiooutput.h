// The sound card: an SDL audio device of 44100 Hz signed 16-bit stereo whose
// thread asks a render function for frames. SDL converts to whatever the
// hardware takes.
#pragma once

#include <cstdint>
#include <functional>

class TAudioOutput {
 public:
  // Fills `frames` stereo frames (2 x frames samples) at `out`. Runs on
  // SDL's audio thread.
  using Render = std::function<void(int16_t* out, int frames)>;

  TAudioOutput() = default;
  ~TAudioOutput() { Close(); }
  TAudioOutput(const TAudioOutput&) = delete;
  TAudioOutput& operator=(const TAudioOutput&) = delete;

  // Starts the audio subsystem (on its own, beside any video) and opens the
  // default device with a buffer of `bufferFrames` (a power of two, at most
  // 4096), then starts it. False, with nothing left open, when SDL has no
  // such driver or device.
  bool Open(int bufferFrames, Render render);
  // Stops the device and joins its thread: the render function is not
  // called once Close returns.
  void Close();
  bool IsOpen() const { return device_ != 0; }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  uint32_t device_ = 0;
  Render render_;
};
