// The LFO settings by code, and applying, storing and removing modulation
// presets of the bank's three lists.
#include "source/sampler/voice.h"

namespace {

// Moves modulation settings between a sound, its callers and three preset lists. Calls that take
// an LFO number fall back to the voice's ActiveLFO when it lies outside 0..3, so -1 can stand for
// the selected one. The Apply methods copy the selected record into the sound, while the
// AddToFolder methods read the sound, add a record under the bank's name for that kind and save
// the list. The Remove methods work on the list alone and use the pair merely as a condition.
bool IsLFO(int lfo) { return lfo >= 0 && lfo <= 3; }

// The selected preset of a list, or null.
template <class List>
auto* SelectedPreset(List& list) {
  // The three lists hold different record types, so the return type follows the list passed in.
  // Callers must test for null before reading a field.
  return list.Record(list.GetFlatPos(-1));
}

}  // namespace

int TVoices::GetActiveLFO(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->ActiveLFO : 0;
}

int TVoices::SetActiveLFO(int v, int sv, int lfo) {
  if (TVoice* voice = Pair(v, sv)) voice->ActiveLFO = lfo;
  return 0;
}

int TVoices::GetLFOWave(int v, int sv, int lfo) {
  TVoice* voice = Sounding(v, sv);
  // -1 tells a sub-voice without a sound apart from one that uses wave 0.
  if (!voice) return -1;
  return voice->Sound->GetLFOWave(IsLFO(lfo) ? lfo : voice->ActiveLFO);
}

int TVoices::SetLFOWave(int v, int sv, int wave, int lfo) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  voice->Sound->SetLFOWave(IsLFO(lfo) ? lfo : voice->ActiveLFO, wave);
  voice->ControlModified = 1;
  return 0;
}

float TVoices::GetLFO(int v, int sv, int code, int lfo) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0.0f;
  const int k = IsLFO(lfo) ? lfo : voice->ActiveLFO;
  TSound& s = *voice->Sound;
  // The codes match those of SetLFO, so a value read here for the active LFO can be written back
  // under the same code. An unknown code reads as 0.
  switch (code) {
    case 32: return float(s.GetLFOWave(k));
    case 1: return float(s.GetLFOHertzRate(k));
    case 4: return float(s.GetLFOOffset(k));
    case 13: return float(s.GetLFOVertical(k));
    case 14: return float(s.GetLFOScale(k));
    case 2: return float(s.GetLFOTime(k));
    default: return 0.0f;
  }
}

int TVoices::SetLFO(int v, int sv, int code, float value) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  // There is no LFO argument here: to change another LFO, call SetActiveLFO first.
  const int k = voice->ActiveLFO;
  // The conversion drops the fraction towards zero, so 3.9 is set as 3 and -3.9 as -3.
  const int x = int(value);
  TSound& s = *voice->Sound;
  switch (code) {
    case 32: s.SetLFOWave(k, x); break;
    case 1: s.SetLFOHertzRate(k, x); break;
    case 4: s.SetLFOOffset(k, x); break;
    case 13: s.SetLFOVertical(k, x); break;
    case 14: s.SetLFOScale(k, x); break;
    case 2: s.SetLFOTime(k, x); break;
    default: break;
  }
  voice->ControlModified = 1;
  return 0;
}

int TVoices::LFOApply(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const TLFOListData* p = SelectedPreset(*LFOList);
  // Without a selected preset the method leaves before the first setter, so the sound keeps all
  // its settings.
  if (!p) return 0;
  const int k = voice->ActiveLFO;
  TSound& s = *voice->Sound;
  s.SetLFOWave(k, PresetTrunc(p->fWave));
  s.SetLFOHertzRate(k, PresetTrunc(p->fHertz));
  s.SetLFOOffset(k, PresetTrunc(p->fOffset));
  s.SetLFOVertical(k, PresetTrunc(p->fVOffset));
  s.SetLFOTime(k, PresetTrunc(p->fSync));
  s.SetLFOScale(k, PresetTrunc(p->fScale));
  return 0;
}

int TVoices::EnvelopeApply(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const TEnvelopeListData* p = SelectedPreset(*EnvelopeList);
  if (!p) return 0;
  // The sound takes the five stages of an envelope in one call, delay first, so a preset replaces
  // the whole active envelope.
  voice->Sound->SetADSR(voice->ActiveEnvelope, PresetTrunc(p->nDelay), PresetTrunc(p->nAttack), PresetTrunc(p->nDecay), PresetTrunc(p->nSustain),
                        PresetTrunc(p->nRelease));
  return 0;
}

int TVoices::RotorApply(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const TRotorListData* p = SelectedPreset(*RotorList);
  if (!p) return 0;
  TSound& s = *voice->Sound;
  s.SetRotorActive(p->nActive);
  s.SetRotorTime(p->nTime);
  s.SetRotorCount(p->nCount);
  for (int k = 0; k < 16; k++) s.SetRotorLevel(k, p->nRotor[k]);
  return 0;
}

int TVoices::LFOAddToFolder(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const int k = voice->ActiveLFO;
  // SetActiveLFO stores its number unchecked, so the range is tested here before the sound is
  // read; a number outside it adds no preset.
  if (!IsLFO(k)) return 0;  // the sound has four LFOs
  TSound& s = *voice->Sound;
  LFOList->AddToFolder(LFOName, float(s.GetLFOWave(k)), float(s.GetLFOHertzRate(k)), float(s.GetLFOOffset(k)),
                       float(s.GetLFOVertical(k)), float(s.GetLFOTime(k)), float(s.GetLFOScale(k)));
  // Saving comes after the add, so that the stored list includes the new preset.
  LFOList->SaveData();
  return 0;
}

int TVoices::EnvelopeAddToFolder(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const int e = voice->ActiveEnvelope;
  if (e < 0 || e > 3) return 0;  // the sound has four envelopes
  TSound& s = *voice->Sound;
  EnvelopeList->AddToFolder(EnvelopeName, float(s.GetDelay(e)), float(s.GetAttack(e)), float(s.GetDecay(e)),
                            float(s.GetSustain(e)), float(s.GetRelease(e)));
  EnvelopeList->SaveData();
  return 0;
}

int TVoices::RotorAddToFolder(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  TSound& s = *voice->Sound;
  int levels[16];
  // The list takes the levels as one array, while the sound hands them out step by step. The 16
  // matches the loop in RotorApply.
  for (int k = 0; k < 16; k++) levels[k] = s.GetRotorLevel(k);
  RotorList->AddToFolder(RotorName, s.GetRotorActive(), s.GetRotorTime(), s.GetRotorCount(), levels);
  RotorList->SaveData();
  return 0;
}

int TVoices::LFORemove(int v, int sv) {
  // The selection is looked up last, once the pair is known to have a voice and the list is not in
  // its browser. The voice's sound is not used, so it need not have one.
  if (Pair(v, sv) && !LFOList->InBrowser && SelectedPreset(*LFOList)) LFOList->RemoveFromFolder();
  return 0;
}

int TVoices::EnvelopeRemove(int v, int sv) {
  if (Pair(v, sv) && !EnvelopeList->InBrowser && SelectedPreset(*EnvelopeList)) EnvelopeList->RemoveFromFolder();
  return 0;
}

int TVoices::RotorRemove(int v, int sv) {
  if (Pair(v, sv) && !RotorList->InBrowser && SelectedPreset(*RotorList)) RotorList->RemoveFromFolder();
  return 0;
}
