// WAV export of sub-voices, each repointed at the file written for it.
#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/sampler/voice.h"
#include "source/sound/soundio.h"

namespace {

// Export names are file names inside the folder given: no "/" and no NUL.
std::string SafeName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\0', '_');
  return name;
}

// The name the WAV writer gives its file: trailing spaces cut, ".wav" added
// unless the name ends in it (any case).
std::string WrittenName(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.size() < 4 || Lower(name.substr(name.size() - 4)) != ".wav") name += ".wav";
  return name;
}

}  // namespace

int TVoices::ExportOne(TVoice* voice, const std::string& folder, const std::string& exportName) {
  // A sub-voice without a sound has nothing to write.
  if (!voice->Sound || !voice->SamplePtr) return 0;
  const std::string name = SafeName(exportName);
  const int written = SoundIOSaveRolandWav(folder + name, voice->strAlias, voice->VoiceType == VOICE_LOOPED ? 1 : 0,
                                           voice->LoopStart, voice->LoopEnd, voice->CurrChannel == 2 ? 1 : 0,
                                           voice->Frames(), voice->SamplePtr);
  if (written != 1) return 0;  // refused: the sub-voice keeps pointing where it did
  voice->Name = WrittenName(name);
  voice->dir = folder;
  voice->GotSound = 1;
  return 1;
}

int TVoices::CollectForExport(const std::string& folder) {
  if (folder.empty()) return 0;
  for (int v = 1; v <= 32; v++)
    for (int sv = 1; sv <= 32; sv++)
      if (TVoice* voice = Pair(v, sv); voice && voice->GotSound) {
        // "v<voice>:<sub-voice>-<alias>", appended: GCC 12 warns falsely
        // (-Wrestrict) on a literal prepended to a temporary string.
        std::string name(1, 'v');
        name += std::to_string(v);
        name += ':';
        name += std::to_string(sv);
        name += '-';
        name += voice->strAlias;
        ExportOne(voice, folder, name);
      }
  return 0;
}

std::string TVoices::GroupName(int v, int sv) {
  if (SubVoiceActive) return GetAlias(v, sv);
  const std::string& direct = voiceDirectName[v - 1];
  return direct == "()" ? "No Name" : direct;
}

int TVoices::SaveWav(int v, int sv, const std::string& folder) {
  TVoice* voice = Pair(v, sv);
  if (!voice || v < 1) return 0;
  const std::string name = GroupName(v, sv);
  Print("folder=" + folder + " savename=" + name);
  ExportOne(voice, folder, name);
  voiceChanged = 1;
  return 0;
}

int TVoices::SaveWavVoiceGroup(int v, int sv, const std::string& folder) {
  if (!Pair(v, sv) || v < 1) return 0;
  std::string group = GroupName(v, sv);
  if (group == "No Name") {
    if (!GetAlias(v, sv).empty()) group = GetAlias(v, sv);
    else if (!GetName(v, sv).empty()) group = GetName(v, sv);
  }
  std::string into = folder;
  if (PrefCreateGroupDir) {
    std::string sub = StripAll(group);
    while (!sub.empty() && (sub.back() == ' ' || (sub.back() >= '0' && sub.back() <= '9'))) sub.pop_back();
    sub = SafeName(sub);
    // "." and ".." would lead out of the folder given.
    if (!sub.empty() && sub != "." && sub != "..") {
      into = folder + sub + "/";
      CreateDir(into);
    }
  }
  for (int k = 1; k <= 32; k++)
    if (TVoice* voice = Pair(v, k)) ExportOne(voice, into, group + "-" + std::to_string(k));
  voiceChanged = 1;
  return 0;
}
