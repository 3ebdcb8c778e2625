/*
 * Opens SDL's default audio device and hands each of its buffer requests to the caller's render
 * function. Open stores that function before the device starts, and Close clears it only after the
 * device is gone, so the audio thread does not see it change.
 */
#include "platform/audio/audiooutput.h"

#include <SDL.h>

#include <string>

#include "platform/system/runtime.h"

bool TAudioOutput::Open(int bufferFrames, Render render) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Print(std::string("Audio output: ") + SDL_GetError());
    return false;
  }
  render_ = std::move(render);
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = Uint16(bufferFrames);
  want.callback = Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Print(std::string("Audio output: ") + SDL_GetError());
    // Balances the SDL_InitSubSystem above, because SDL counts the users of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused, so no callback runs until this line.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void TAudioOutput::Close() {
  if (device_ == 0) return;
  // Closing waits for the callback to return and joins the device's thread.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  render_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  auto* output = static_cast<TAudioOutput*>(self);
  // A frame is two 16-bit samples, 4 bytes: a request for 4096 bytes asks for 1024 frames.
  output->render_(reinterpret_cast<int16_t*>(stream), bytes / 4);
}
