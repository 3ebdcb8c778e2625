// The game's one sound. Loading it makes slot 0's player, whose channel
// starts the audio output; the game never plays it.
#include "Pecklon/varnixdata.h"
#include "platform/system/files.h"
#include "platform/system/readable.h"
#include "platform/system/runtime.h"

int TVarnixData::LoadSounds() {
  const std::string path = SoundDir + "woosh.wav";
  // The slot's loader passes over a folder without a word, and names a
  // missing file or a FIFO without saying why: each is said here, with its
  // reason, and the slot gets its player all the same.
  if (const std::string problem = ReadProblem(path); !problem.empty()) {
    Print("File " + path + " invalid: " + problem);
    SoundSystem->VoiceLoad(0, "");
    return 0;
  }
  SoundSystem->VoiceLoad(0, path);
  return 0;
}
