// The voice-bank file (".voices"): sample paths, aliases, direct values and
// every control of each sub-voice that holds a sound. Written only.
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/sampler/voice.h"

namespace {

// Builds the whole voice bank in memory, then hands it to SaveFile in one piece. Save first lists
// the sub-voices to keep, then walks that list twice, once for names and paths and once for
// controls, with the 32 direct volumes and names in between. Text puts a byte count before each
// string, so a reader knows where it ends. The layout has no field tags inside a section, so the
// order of the writes is the format.
void Text(TWriteStream& out, const std::string& s) {
  out.WriteInt(int32_t(s.size()));
  out.WriteString(s);
}

}  // namespace

// Returns 0 both after a save and when the song is locked or a name or path is empty; only a
// failed write gives -1.
int TVoices::Save(const std::string& path, const std::string& name) {
  if (CurrentSongLocked || name.empty() || path.empty()) return 0;
  // Only the folder part of path counts; a path without one is the working folder.
  const size_t slash = path.rfind('/');
  // The last part of path is dropped and name takes its place: "a/b/old" with the name "Set" leads
  // to "a/b/Set.voices". A path of "/old" leaves an empty folder, which still yields
  // "/Set.voices".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string file = folder + "/" + StripAll(name) + ".voices";

  // Collected once, so that both sections carry the same count and the same order.
  std::vector<std::pair<int, int>> held;
  for (int v = 1; v <= 32; v++)
    for (int sv = 1; sv <= 32; sv++)
      if (TVoice* voice = Sounding(v, sv); voice && voice->GotSound) held.emplace_back(v, sv);

  TWriteStream out;
  out.WriteString("WAVEVOIC");
  out.WriteString("VOICHEAD");
  out.WriteInt(int32_t(held.size()));
  out.WriteString("VOICDAT2");
  for (auto [v, sv] : held) {
    const TVoice& voice = *Pair(v, sv);
    out.WriteInt(v);
    out.WriteInt(sv);
    Text(out, voice.strAlias);
    // Joined without a separator, so dir has to end in "/" already.
    Text(out, voice.dir + voice.Name);
  }
  for (int v = 1; v <= 32; v++) {
    // The volumes are indexed from 1 and the names from 0, so both entries belong to voice v.
    out.WriteFloat(voiceDirectVolume[v]);
    Text(out, voiceDirectName[v - 1]);
  }
  out.WriteString("VOICCTR3");
  out.WriteInt(int32_t(held.size()));
  for (auto [v, sv] : held) {
    TSound& s = *Pair(v, sv)->Sound;
    out.WriteInt(v);
    out.WriteInt(sv);
    // Four sets of eleven values, five integers followed by six floats.
    for (int k = 0; k < 4; k++) {
      out.WriteInt(s.GetDelay(k));
      out.WriteInt(s.GetAttack(k));
      out.WriteInt(s.GetDecay(k));
      out.WriteInt(s.GetSustain(k));
      out.WriteInt(s.GetRelease(k));
      out.WriteFloat(float(s.GetLFOWave(k)));
      out.WriteFloat(float(s.GetLFOHertzRate(k)));
      out.WriteFloat(float(s.GetLFOOffset(k)));
      out.WriteFloat(float(s.GetLFOVertical(k)));
      out.WriteFloat(float(s.GetLFOTime(k)));
      out.WriteFloat(float(s.GetLFOScale(k)));
    }
    for (int k = 0; k < 16; k++) out.WriteInt(s.GetRotorLevel(k));
    out.WriteInt(s.GetRotorActive());
    out.WriteInt(s.GetRotorTime());
    out.WriteInt(s.GetRotorCount());
    // Each of the 15 rows is 20 integers: two levels, then 18 matrix cells.
    for (int r = 0; r < 15; r++) {
      out.WriteInt(GetMatrixLevel(v, sv, r));
      out.WriteInt(s.GetMatrixLevel(r));
      for (int c = 0; c < 18; c++) out.WriteInt(s.GetModMatrix(r, c));
    }
    const int type = int(GetVolume(v, sv, 7));
    out.WriteInt(type);
    out.WriteInt(int(GetVolume(v, sv, 9)));
    out.WriteInt(GetLoop(v, sv, 0));
    out.WriteInt(GetLoop(v, sv, 1));
    // Records differ in length: the 128 pairs of steps exist only for this type, so a reader must
    // test the type written above before going on.
    if (type == VOICE_MODE1) {
      for (int step = 0; step < 128; step++) {
        out.WriteInt(GetMode1(v, sv, 1, step));
        out.WriteInt(GetMode1(v, sv, 2, step));
      }
    }
  }

  // The whole file replaces the old one only once every byte is written.
  const std::vector<uint8_t>& bytes = out.Bytes();
  if (!SaveFile(file, {SavedBytes(bytes.data(), bytes.size())})) {
    Print("Voice Save failed: " + file);
    return -1;
  }
  // The change marks are cleared only after a successful write, so a failed save leaves the bank
  // marked as changed.
  voiceChanged = 0;
  for (auto [v, sv] : held) Pair(v, sv)->ControlModified = 0;
  return 0;
}
