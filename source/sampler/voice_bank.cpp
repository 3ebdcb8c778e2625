// The bank's core: its tables, set-up, voice mixes, effect settings, undo
// by sub-voice and the plain accessors.
#include <cstring>

#include "platform/system/runtime.h"
#include "source/sampler/voice.h"

// Maps each voice and sub-voice pair to a TVoice in two steps: Voc holds an index, or -1 for an
// empty pair, and VocRef owns the voice at that index. Pair resolves the link and Sounding also
// asks for a loaded sound; undo and the sample and name accessors go through one of them and fall
// back to a plain value on null. Channels, root notes and sends sit in tables of their own under
// the same pair. Init must run before use, as the pool sized here holds only null pointers.
TVoices::TVoices()
    : LFOList(std::make_unique<TLFOList>()),
      EnvelopeList(std::make_unique<TEnvelopeList>()),
      RotorList(std::make_unique<TRotorList>()) {
  VocRef.resize(kSize);
  // Zero is a real pool index, not the empty mark, but Pair still gives null because entry 0 has
  // no voice until Init, which then writes -1 throughout.
  std::memset(Voc, 0, sizeof Voc);
}

// The channels are released with the bank (their shared handles free the
// mixer's slots), so banks made and dropped never run the mixer short.
TVoices::~TVoices() = default;

TVoice* TVoices::Pair(int v, int sv) const {
  if (!InTable(v, sv)) return nullptr;
  const int p = Voc[v][sv];
  // Null comes back for -1, for an index past the pool and for a pool entry not yet made, so
  // callers need one test only.
  return p >= 0 && p < int(VocRef.size()) ? VocRef[size_t(p)].get() : nullptr;
}

TVoice* TVoices::Sounding(int v, int sv) const {
  TVoice* voice = Pair(v, sv);
  return voice && voice->Sound ? voice : nullptr;
}

// Indices are not checked here, so callers must pass a pair inside the table. Sends 0 to 7 go
// silent and entry 8 gets 1000.
void TVoices::DefaultMix(int v, int sv) {
  for (int k = 0; k < 8; k++) FXSends[v][sv][k] = 0;
  FXSends[v][sv][8] = 1000;
}

void TVoices::NewChannel(int v, int sv) {
  // The replaced channel is stopped and released, so that the mixer's
  // slots are not used up by channels nobody holds.
  if (Channel[v][sv]) Channel[v][sv]->Stop();
  Channel[v][sv] = AllocChannel();
}

int TVoices::Init() {
  for (int v = 0; v < kSize; v++) {
    VocRef[size_t(v)] = std::make_unique<TVoice>();
    VocRef[size_t(v)]->Init();
    voiceDirectVolume[v] = 1.0f;
    voiceDirectName[v] = "()";
    MixSolo[v] = -1;
    for (int sv = 0; sv < kSize; sv++) {
      Voc[v][sv] = -1;
      NewChannel(v, sv);
      rootnote[v][sv] = 0;
      DefaultMix(v, sv);
      for (int k = 0; k < kAllocEntries; k++) alloc[v][sv][k] = k;
    }
  }
  // VoiceCount is only ever raised here: a count already above kSize stays.
  VoiceCount = std::max(VoiceCount, kSize);
  Print("Init controls");
  LFOList->Init();
  EnvelopeList->Init();
  RotorList->Init();
  Print(" Init FX");
  // SetFX works through Channel[0][0] and does nothing without it, so this has to follow the loop
  // that allocates the channels.
  SetFX(969, 0, 1);
  // The LFO shapes are shared by every sound: fill them now, so that LFOs
  // sound before any view has drawn one.
  if (TSoundPtr any = LoadSound(CreateAudioSample(1, 44100, SF_MONO16), 0)) any->InitFunctions();
  return 0;
}

int TVoices::Shutdown() {
  Print("Voice Shutdown");
  LFOList->Shutdown();
  EnvelopeList->Shutdown();
  RotorList->Shutdown();
  return 0;
}

// Empties the bank in place: the TVoice objects are reset and reused, and each link goes back to
// -1. Sends and allocation entries are left as they were; newVoiceMix resets the sends.
int TVoices::NewVoices() {
  for (int v = 0; v < kSize; v++) {
    if (VocRef[size_t(v)]) VocRef[size_t(v)]->Init();
    voiceDirectVolume[v] = 1.0f;
    voiceDirectName[v] = "()";
    voiceArm[v] = 0;
    MixSolo[v] = -1;
    for (int sv = 0; sv < kSize; sv++) {
      Voc[v][sv] = -1;
      NewChannel(v, sv);
      rootnote[v][sv] = 0;
    }
  }
  return 0;
}

int TVoices::InitSubVoice(int v, int sv) {
  if (!Pair(v, sv)) return 0;
  // Only the link is cut. The TVoice stays in the pool untouched, and the pair reads as empty from
  // here on.
  Voc[v][sv] = -1;
  NewChannel(v, sv);
  rootnote[v][sv] = 0;
  // Each entry gets kAllocEntries, one past the last valid index, whereas Init gives entry k the
  // value k.
  for (int k = 0; k < kAllocEntries; k++) alloc[v][sv][k] = kAllocEntries;
  return 0;
}

// ---- Voice mixes ------------------------------------------------------------------------

int TVoices::newVoiceMix() {
  Print("Voices.NewVoiceMix");
  for (int v = 0; v < kSize; v++)
    for (int sv = 0; sv < kSize; sv++) DefaultMix(v, sv);
  return 0;
}

int TVoices::newVoiceMixSingle(int v, int sv) {
  if (!InTable(v, sv)) return 0;
  Print("Voices.newVoiceMixSingle");
  DefaultMix(v, sv);
  return 0;
}

int TVoices::CopyVoiceMix(int v, int sv) {
  if (!InTable(v, sv)) return 0;
  Print("Voices.CopyVoiceMix");
  GotFXCopy = 1;
  for (int k = 0; k < 9; k++) FXCopy[k] = FXSends[v][sv][k];
  return 0;
}

int TVoices::PasteVoiceMix(int v, int sv) {
  // Until CopyVoiceMix has run once, GotFXCopy keeps a paste from overwriting the sends.
  if (!GotFXCopy || !InTable(v, sv)) return 0;
  Print("Voices.PasteVoiceMix");
  for (int k = 0; k < 9; k++) FXSends[v][sv][k] = FXCopy[k] & 0xFFFF;
  return 0;
}

int TVoices::SetFXSend(int v, int sv, int k, int value) {
  // Only the low 16 bits are kept: 1000 passes unchanged, 70000 is masked to 4464 and -1 to 65535.
  // A bad index is dropped without an error, as the result is 0 either way.
  if (InTable(v, sv) && k >= 0 && k < 9) FXSends[v][sv][k] = value & 0xFFFF;
  return 0;
}

int TVoices::GetFXSend(int v, int sv, int k) {
  return InTable(v, sv) && k >= 0 && k < 9 ? FXSends[v][sv][k] : 0;
}

// ---- Engine-wide effects, through the reserved channel -----------------------------------

int TVoices::SetFXRoute(int route) {
  if (Channel[0][0]) Channel[0][0]->SetAudioFXRoute(float(route));
  return 0;
}

int TVoices::GetFXRoute() { return Channel[0][0] ? Channel[0][0]->GetAudioFXRoute() : 0; }

int TVoices::SetFX(int code, int unit, int value) {
  if (Channel[0][0]) Channel[0][0]->SetAudioFX(code, unit, value);
  return 0;
}

int TVoices::GetFX(int code, int unit) { return Channel[0][0] ? Channel[0][0]->GetAudioFX(code, unit) : 0; }

// ---- Undo and redo --------------------------------------------------------------------

int TVoices::Undo(int v, int sv) {
  // The voice is looked up before Stop, so an empty pair returns 0 with nothing stopped. Playback
  // ends before the voice changes its sample.
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  Stop(v, sv);
  return voice->Undo();
}

int TVoices::Redo(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  Stop(v, sv);
  return voice->Redo();
}

// ---- Allocation table and accessors ------------------------------------------------------

int TVoices::GetAlloc(int v, int sv, int k) {
  // -1 stands for a bad index and for an empty pair alike. SetAlloc asks only for a pair inside
  // the table, so a value stored for an empty pair reads as -1 until a voice is linked.
  return Pair(v, sv) && k >= 0 && k < kAllocEntries ? alloc[v][sv][k] : -1;
}

int TVoices::SetAlloc(int v, int sv, int k, int value) {
  if (InTable(v, sv) && k >= 0 && k < kAllocEntries) alloc[v][sv][k] = value;
  return 0;
}

int16_t* TVoices::GetPtr(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  // This is the voice's own pointer, not a copy, so the caller must not free it.
  return voice ? voice->SamplePtr : nullptr;
}

int TVoices::GetLength(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  return voice ? voice->Frames() : 0;
}

int TVoices::GetVoiceActive(int v) {
  // Counting starts at 1: a sound held only in sub-voice 0 does not make the voice active.
  for (int sv = 1; sv < kSize; sv++)
    if (GetActive(v, sv)) return 1;
  return 0;
}

int TVoices::GetActive(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->GotSound : 0;
}

std::string TVoices::GetName(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->Name : "Not Loaded";
}

std::string TVoices::GetFolder(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->dir : "";
}

std::string TVoices::GetAlias(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->strAlias : "Not Loaded";
}

int TVoices::SetAlias(int v, int sv, const std::string& alias) {
  if (TVoice* voice = Pair(v, sv)) voice->strAlias = alias;
  return 0;
}
