// The game's one sound. Loading it makes slot 0's player, whose channel
// starts the audio output; the game never plays it.
#include "Pecklon/varnixdata.h"
#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/readable.h"
#include "platform/system/runtime.h"

int TVarnixData::LoadSounds() {
  const std::string path = SoundDir + "woosh.wav";
  // The slot's loader passes over a folder without a word, and names a
  // path with nothing at it without saying why: each is said here, with its
  // reason, and the slot gets its player all the same. A file that does not
  // load (a FIFO, empty, too large, cut) the slot names with its reason.
  if (FileType(path) != FILETYPE_FILE) {
    Print("File " + path + " invalid: " + ReadProblem(path, file_limit::kSample));
    SoundSystem->VoiceLoad(0, "");
    return 0;
  }
  SoundSystem->VoiceLoad(0, path);
  return 0;
}
