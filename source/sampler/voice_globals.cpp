// The unit's globals and the sampler units' start-up.
#include "source/sampler/voice.h"

// Holds the state the sampler units share: the sound clipboard with its settings, the control
// names, the song lock, the change mark and the direct voice values. SamplerStartup prepares the
// note and harmonic tables, and SamplerResetGlobals puts the variables back to their initial
// values.
TSoundPtr gSoundCopy;
TVoiceData gSoundData, gSoundDataCopy, gSoundDataCopyBuffer;
TSoundPtr gSoundCopyBuffer;
std::string gSoundCopyName, gSoundCopyAlias, gSoundCopyFolder;
int gSoundCopyVoiceType = 0, gSoundCopyVoiceTables = 0, gSoundCopyLoopStart = 0, gSoundCopyLoopEnd = 0;
float gSoundCopyVolume = 0, gSoundCopyTuning = 0, gSoundCopyRoot = 0, gSoundCopyTracking = 0, gSoundCopyPan = 0,
      gSoundCopyDly = 0;
int LFOHasBeenSetup = 0;
std::string LFOName = "LFO", EnvelopeName = "DADSR", RotorName = "ROTOR";
int CurrentSongLocked = 0;
int voiceChanged = 0;
int PrefCreateGroupDir = 1;
int Mode1Envelopes[128] = {};
int Mode1ShowingPosition = 1;
float voiceDirectVolume[33] = {};
std::string voiceDirectName[33];

// The static flag makes later calls do nothing; SamplerResetGlobals does not clear it, so the
// tables are not built again after a reset.
int SamplerStartup() {
  static bool done = false;
  if (done) return 0;
  done = true;
  note.Init();
  HarmonicSource.Init();
  return 0;
}

// Repeats the initial values given above, so a new global or a changed default has to be entered
// in both places.
void SamplerResetGlobals() {
  gSoundCopy = nullptr;
  gSoundData = gSoundDataCopy = gSoundDataCopyBuffer = TVoiceData();
  gSoundCopyBuffer = nullptr;
  gSoundCopyName.clear(), gSoundCopyAlias.clear(), gSoundCopyFolder.clear();
  gSoundCopyVoiceType = gSoundCopyVoiceTables = gSoundCopyLoopStart = gSoundCopyLoopEnd = 0;
  gSoundCopyVolume = gSoundCopyTuning = gSoundCopyRoot = gSoundCopyTracking = gSoundCopyPan = gSoundCopyDly = 0;
  LFOHasBeenSetup = 0;
  LFOName = "LFO", EnvelopeName = "DADSR", RotorName = "ROTOR";
  CurrentSongLocked = 0;
  voiceChanged = 0;
  PrefCreateGroupDir = 1;
  for (int& m : Mode1Envelopes) m = 0;
  Mode1ShowingPosition = 1;
  for (float& v : voiceDirectVolume) v = 0;
  for (std::string& n : voiceDirectName) n.clear();
}
