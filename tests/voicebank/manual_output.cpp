/*
 * Opens one manual audio device and pulls its output in blocks; PullOutput reads the device
 * OpenManualOutput sets, so that must run first.
 */
#include "tests/voicebank/manual_output.h"

#include <algorithm>

#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "audio/objects/sound.h"

namespace {
manualaudio* device = nullptr;
}  // namespace

bool OpenManualOutput() {
  if (SetAudioDriver("ZuroVezav") != 1) return false;
  device = new manualaudio();
  return fa_Reset(device) == 0;
}

std::vector<int16_t> PullOutput(int frames) {
  std::vector<int16_t> out(size_t(std::max(frames, 0)) * 2);
  for (int at = 0; at < frames;) {
    // 1200 frames go as 512, 512 and 176 when each pull is filled.
    const int got = device->pull(out.data() + size_t(at) * 2, std::min(512, frames - at));
    // The frames not pulled stay zero, so the length still matches the request.
    if (got <= 0) break;
    at += got;
  }
  return out;
}
