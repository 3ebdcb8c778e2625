#include "audio/driver/zurovezav.h"

#include <algorithm>

#include "audio/mixer/mixer.h"

int TZuroVezavAudioDriver::Startup() { return fa_Init() != -1 ? 1 : 0; }

int TZuroVezavAudioDriver::Shutdown() { return fa_Close(), 0; }

TSoundPtr TZuroVezavAudioDriver::CreateSound(const std::shared_ptr<TAudioSample>& source, int flags) {
  if (!source || source->format < 1 || source->format > 6) return nullptr;
  std::shared_ptr<TAudioSample> record = source;
  // The mixer plays native byte order only.
  if (record->format == SF_MONO16BE) record = ConvertAudioSample(*record, SF_MONO16);
  else if (record->format == SF_STEREO16BE) record = ConvertAudioSample(*record, SF_STEREO16);
  if (!record) return nullptr;
  const int loop = flags & 1 ? -1 : 0;
  const int channels = AudioFormatChannels[record->format];
  if (channels == 0) return nullptr;
  const int bits = AudioFormatBytesPerFrame[record->format] * 8 / channels;
  // Fewer bytes than the length claims: take the whole frames there are.
  const int frames = int(std::min<int64_t>(record->length, int64_t(record->bytes.size()) / (bits / 8 * channels)));
  // Null while the mixer is not running: the sound is then inert.
  sample* handle = fa_CreateSound(frames, bits, channels, record->hertz, record->data(), loop);
  return TZuroVezavSound::CreateWithSound(handle, record);
}

TChannelPtr TZuroVezavAudioDriver::AllocChannel() {
  const int h = fa_AllocChannel();
  return h ? TZuroVezavChannel::CreateWithChannel(h) : nullptr;
}

TZuroVezavAudioDriver* TZuroVezavAudioDriver::Create(const std::string& name, int mode) {
  auto* driver = new TZuroVezavAudioDriver();
  driver->_name = name;
  driver->_mode = mode;
  return driver;
}

namespace {
// Start-up of the unit: the two drivers, "ZuroVezav" made last so that a
// search by name finds it first. Neither starts until something needs it.
const bool g_registered = [] {
  TZuroVezavAudioDriver::Create("ZuroVezav CoreAudio", 0);
  TZuroVezavAudioDriver::Create("ZuroVezav", -1);
  return true;
}();
}  // namespace
