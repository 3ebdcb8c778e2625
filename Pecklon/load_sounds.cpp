// The game's one sound. Loading it makes slot 0's player, whose channel
// starts the audio output; the game never plays it.
#include "Pecklon/varnixdata.h"

int TVarnixData::LoadSounds() {
  SoundSystem->VoiceLoad(0, SoundDir + "woosh.wav");
  return 0;
}
