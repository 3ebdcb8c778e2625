// The game's bank of numbered sound slots: each slot holds at most one
// sample player, made by the first load into it and kept for the bank's
// life. Over the players the bank keeps a master volume and a mute switch
// and filters play requests: too slow or too quiet ones are dropped, the
// volume capped and the pan clamped. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "source/sound/soundio.h"

class TSoundSystem {
 public:
  static constexpr int MAX_VOICES = 150;

  TSoundSystem() = default;
  virtual ~TSoundSystem() = default;
  TSoundSystem(const TSoundSystem&) = delete;
  TSoundSystem& operator=(const TSoundSystem&) = delete;

  // Each of these does nothing and answers 0 for a slot outside 0..149 or
  // one without a player; the first four also while muted.
  virtual int SetSoundStop(int slot);
  virtual int SetSoundVolume(int slot, float volume);  // volume x master volume, uncapped
  virtual int SetSoundFreq(int slot, float rate);
  // Plays the slot's sample from its start. Dropped for a rate below 0.001
  // or a volume below 0.01 (NaN counts as below); the volume is capped at 1
  // and the pan clamped to -1..1 (NaN to -1).
  virtual int Play(int slot, float rate, float volume, float pan);
  // As Play, only when the slot's player is not playing; 1 when the request
  // went to the player.
  virtual int PlayAll(int slot, float rate, float volume, float pan);
  // Sounds that are playing go on either way.
  virtual int SetMute(int flag);
  // Above 0: the master volume (at most 1), unmuted. Otherwise muted, the
  // master volume kept. Reaches only later requests.
  virtual int SetVolume(float volume);
  // Loads the file at path into the slot, making the slot's player first.
  // Prints "File <path> invalid" for a path that names nothing and
  // "Cant load Sound: <path>: <reason>" for a file that does not load; a folder or an
  // empty path leaves the slot's sample as it was.
  virtual int VoiceLoad(int slot, const std::string& path);

  float volume = 1.0f;  // master volume, above 0 and at most 1
  int mute = 0;
  std::array<std::unique_ptr<TSoundIO>, MAX_VOICES> SoundIO;

 private:
  // The slot's player; null for a slot outside the bank or without one.
  TSoundIO* Player(int slot) const;
  // Play's filters; false when the request is dropped.
  bool Filter(float rate, float& volume, float& pan) const;
};
