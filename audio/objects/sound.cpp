/*
 * Gives the silent base sound a new channel for each Play or Cue, and brings loading from a path
 * or stream down to the record overload.
 */
#include "audio/objects/sound.h"

#include "platform/system/stream.h"

TChannelPtr TSound::Play(const TChannelPtr&) { return std::make_shared<TChannel>(); }
TChannelPtr TSound::Cue(const TChannelPtr&) { return std::make_shared<TChannel>(); }

TSoundPtr TSound::Load(const std::shared_ptr<TAudioSample>& sample, int flags) {
  // Without a record the driver's CreateSound is not called.
  if (!sample) return nullptr;
  return GetAudioDriver()->CreateSound(sample, flags);
}

TSoundPtr TSound::Load(const std::string& path, int flags) { return Load(LoadAudioSample(path), flags); }
TSoundPtr TSound::Load(TReadStream& stream, int flags) { return Load(LoadAudioSample(stream), flags); }
