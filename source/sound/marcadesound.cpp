/*
 * Routes requests for numbered slots to the sample players and applies the bank's mute and master
 * volume on the way. Play requests pass through Filter first and are then scaled by the master
 * volume. VoiceLoad makes a slot's player, so requests for that slot have no effect before it has
 * run. Muting only blocks later requests and does not stop a sound.
 */
#include "source/sound/marcadesound.h"

#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/sound/imdimport.h"

TSoundIO* TSoundSystem::Player(int slot) const {
  return slot >= 0 && slot < MAX_VOICES ? SoundIO[size_t(slot)].get() : nullptr;
}

int TSoundSystem::SetSoundStop(int slot) {
  TSoundIO* io = Player(slot);
  if (io && mute == 0) io->StopTemp();
  return 0;
}

int TSoundSystem::SetSoundVolume(int slot, float v) {
  TSoundIO* io = Player(slot);
  if (io && mute == 0) io->SetTempVol(v * volume);
  return 0;
}

int TSoundSystem::SetSoundFreq(int slot, float rate) {
  TSoundIO* io = Player(slot);
  if (io && mute == 0) io->SetTempFreq(rate);
  return 0;
}

// Adjusts the caller's v and pan in place, before the master volume is applied, so a low master
// volume never causes a drop.
bool TSoundSystem::Filter(float rate, float& v, float& pan) const {
  // Written as "not at least" so that NaN is dropped too.
  if (mute != 0 || !(rate >= 0.001f) || !(v >= 0.01f)) return false;
  v = std::min(v, 1.0f);
  pan = pan >= -1.0f ? std::min(pan, 1.0f) : -1.0f;
  return true;
}

int TSoundSystem::Play(int slot, float rate, float v, float pan) {
  if (!Filter(rate, v, pan)) return 0;
  if (TSoundIO* io = Player(slot)) io->PlayTempVolPan(rate, v * volume, pan);
  return 0;
}

int TSoundSystem::PlayAll(int slot, float rate, float v, float pan) {
  if (!Filter(rate, v, pan)) return 0;
  TSoundIO* io = Player(slot);
  if (!io || io->Playing() != 0) return 0;
  io->PlayTempVolPan(rate, v * volume, pan);
  return 1;
}

int TSoundSystem::SetMute(int flag) {
  mute = flag != 0 ? 1 : 0;
  return 0;
}

int TSoundSystem::SetVolume(float v) {
  // NaN fails this test and mutes.
  if (v > 0) {
    volume = std::min(v, 1.0f);
    mute = 0;
  } else {
    mute = 1;
  }
  return 0;
}

int TSoundSystem::VoiceLoad(int slot, const std::string& path) {
  if (slot < 0 || slot >= MAX_VOICES) return 0;
  std::unique_ptr<TSoundIO>& io = SoundIO[size_t(slot)];
  if (!io) io = std::make_unique<TSoundIO>();
  if (path.empty()) return 0;
  // Read the path from the file system, not from a disk image the file
  // browser left open.
  CMIDisk = "";
  switch (FileType(path)) {
    case FILETYPE_DIR:
      break;
    case FILETYPE_FILE:
      // Clears GotSound, so a nonzero value after LoadTemp comes from this load and not from the
      // slot's earlier sample.
      io->ResetTempData();
      io->LoadTemp(path);
      if (io->GotSound == 0) Print("Cant load Sound: " + path + ": " + io->RefusalText());
      break;
    default:
      Print("File " + path + " invalid");
      break;
  }
  return 0;
}
