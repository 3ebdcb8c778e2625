// Copy and paste of a whole sub-voice and of its control snapshot, active
// envelope, rotor and active LFO through the unit's sound clipboard.
#include "platform/system/runtime.h"
#include "source/sampler/voice.h"
#include "source/sound/fairlightsoundio.h"

// Moves sub-voice settings through global clipboard variables, so a copy from one pair can be
// pasted into another. A whole copy fills gSoundCopyBuffer with the sound, the gSoundCopy values
// with the mix, names and loop, and gSoundDataCopyBuffer with the control snapshot. The matrix,
// envelope, rotor and LFO pairs use that last buffer alone, so they share it with the whole copy
// and with each other. The copies need a loaded sound, as do the partial pastes; only
// PasteSubVoice can fill an empty pair.
int TVoices::CopySubVoice(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  gSoundCopyVoiceType = int(GetVolume(v, sv, 7));
  gSoundCopyVoiceTables = int(GetVolume(v, sv, 9));
  gSoundCopyLoopStart = GetLoop(v, sv, 0);
  gSoundCopyLoopEnd = GetLoop(v, sv, 1);
  gSoundCopyVolume = voice->mixvolume;
  gSoundCopyTuning = float(voice->Sound->GetHertzFreq());
  gSoundCopyRoot = float(rootnote[v][sv]);
  gSoundCopyTracking = float(voice->KeyboardTracking);
  gSoundCopyPan = voice->MixPan;
  gSoundCopyDly = float(voice->MixStartDelay);
  gSoundCopyName = voice->Name;
  gSoundCopyAlias = voice->strAlias;
  gSoundCopyFolder = voice->dir;
  const int n = voice->Frames();
  Print("copy range=" + std::to_string(n));
  // The clipboard always holds a sound of its own, also for an empty range.
  TSoundPtr clip = voice->Sound->CopyRange(0, n);
  if (clip == voice->Sound) clip = voice->Sound->Copy();
  // If even Copy hands back the voice's own sound, the clipboard is left empty rather than shared
  // with the live voice, and PasteSubVoice then returns at once.
  if (clip == voice->Sound) clip = nullptr;
  gSoundCopyBuffer = clip;
  if (gSoundCopyBuffer) gSoundCopyBuffer->CopyData(voice->Sound);
  // The snapshot is read from the live sound, so it is taken even when no clipboard sound could be
  // made.
  voice->CopyControlData(voice->Sound, &gSoundDataCopyBuffer, "copy");
  return 0;
}

int TVoices::PasteSubVoice(int v, int sv) {
  if (!gSoundCopyBuffer || !InTable(v, sv)) return 0;
  if (!Pair(v, sv)) {
    // A blank sample only takes the pool entry; the clipboard's sound
    // replaces it below.
    TFairlightSoundIO blank;
    const int n = gSoundCopyBuffer->GetAudioSampleLength();
    Print(" paste length=" + std::to_string(n));
    blank.CreateNew(n);
    if (blank.GotSound)
      TransferToVoice(v, sv, blank.TempSample, "", "Default", "Default", 0, blank.LpStart, blank.LpEnd);
    // Asked again because the blank may not have been created or the transfer may not have linked
    // a voice; everything below uses the voice unchecked.
    if (!Pair(v, sv)) return 0;
  } else {
    Stop(v, sv);
  }
  TVoice* voice = Pair(v, sv);
  voice->CreateFromSound(gSoundCopyBuffer);
  // The arguments are read from the voice after CreateFromSound, so they describe the pasted
  // sound; the two calls cannot be swapped.
  voice->RefillData(voice->Channels(), voice->Frames(), voice->SamplePtr);
  voice->PasteControlData(&gSoundDataCopyBuffer, voice->Sound, "paste");
  voice->Sound->CopyData(gSoundCopyBuffer);
  // The names are set after the transfer, so the clipboard's replace the "Default" strings given
  // to a new voice.
  voice->Name = gSoundCopyName;
  voice->strAlias = gSoundCopyAlias;
  voice->dir = gSoundCopyFolder;
  voice->mixvolume = gSoundCopyVolume;
  // The root note travelled as a float; a whole number such as 60 comes back unchanged.
  rootnote[v][sv] = int(gSoundCopyRoot);
  voice->KeyboardTracking = int(gSoundCopyTracking);
  voice->MixPan = gSoundCopyPan;
  voice->MixStartDelay = int(gSoundCopyDly);
  // Selectors 7 and 9 match those read by GetVolume in CopySubVoice, while 5 takes the frequency
  // that was read from the sound itself.
  SetVolume(v, sv, 5, gSoundCopyTuning);
  SetVolume(v, sv, 7, float(gSoundCopyVoiceType));
  SetVolume(v, sv, 9, float(gSoundCopyVoiceTables));
  // SetLoop takes the value before the selector, while GetLoop has the selector in third place: 0
  // is the start and 1 the end.
  SetLoop(v, sv, gSoundCopyLoopStart, 0);
  SetLoop(v, sv, gSoundCopyLoopEnd, 1);
  SetModified(v, sv, 1, 0);
  SetModified(v, sv, 2, 0);
  return 0;
}

// Leaves the clipboard's sound and mix values alone. As CopySubVoice fills the same snapshot,
// PasteMatrix also works after a whole copy and then brings over the controls without the sample.
int TVoices::CopyMatrix(int v, int sv) {
  if (TVoice* voice = Sounding(v, sv)) voice->CopyControlData(voice->Sound, &gSoundDataCopyBuffer, "copy");
  return 0;
}

int TVoices::PasteMatrix(int v, int sv) {
  if (TVoice* voice = Sounding(v, sv)) voice->PasteControlData(&gSoundDataCopyBuffer, voice->Sound, "paste");
  return 0;
}

int TVoices::CopyEnvelope(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const int e = voice->ActiveEnvelope;
  if (e < 0 || e > 3) return 0;  // the sound has four envelopes
  TSound& s = *voice->Sound;
  TVoiceData& d = gSoundDataCopyBuffer;
  // The active envelope lands in slot 0 whatever its number, so one copied as envelope 2 can be
  // pasted while envelope 0 is active in the target.
  d.nDelay[0] = s.GetDelay(e);
  d.nAttack[0] = s.GetAttack(e);
  d.nDecay[0] = s.GetDecay(e);
  d.nSustain[0] = s.GetSustain(e);
  d.nRelease[0] = s.GetRelease(e);
  return 0;
}

int TVoices::PasteEnvelope(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const TVoiceData& d = gSoundDataCopyBuffer;
  voice->Sound->SetADSR(voice->ActiveEnvelope, d.nDelay[0], d.nAttack[0], d.nDecay[0], d.nSustain[0], d.nRelease[0]);
  return 0;
}

int TVoices::CopyRotor(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  TSound& s = *voice->Sound;
  TVoiceData& d = gSoundDataCopyBuffer;
  // No active number is consulted, unlike for envelopes and LFOs: the sound's 16 levels are taken
  // together with its active, time and count settings.
  for (int k = 0; k < 16; k++) d.nRotorLevel[k] = s.GetRotorLevel(k);
  d.nRotorActive = s.GetRotorActive();
  d.nRotorTime = s.GetRotorTime();
  d.nRotorCount = s.GetRotorCount();
  return 0;
}

int TVoices::PasteRotor(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  TSound& s = *voice->Sound;
  const TVoiceData& d = gSoundDataCopyBuffer;
  for (int k = 0; k < 16; k++) s.SetRotorLevel(k, d.nRotorLevel[k]);
  s.SetRotorActive(d.nRotorActive);
  s.SetRotorTime(d.nRotorTime);
  s.SetRotorCount(d.nRotorCount);
  return 0;
}

int TVoices::CopyLFO(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const int k = voice->ActiveLFO;
  if (k < 0 || k > 3) return 0;  // the sound has four LFOs
  TSound& s = *voice->Sound;
  TVoiceData& d = gSoundDataCopyBuffer;
  // Slot 0 is used here too, so the source's LFO number is not remembered and PasteLFO writes to
  // whichever LFO the target has active.
  d.fWave[0] = float(s.GetLFOWave(k));
  d.fHertz[0] = float(s.GetLFOHertzRate(k));
  d.fOffset[0] = float(s.GetLFOOffset(k));
  d.fVOffset[0] = float(s.GetLFOVertical(k));
  d.fSync[0] = float(s.GetLFOTime(k));
  d.fScale[0] = float(s.GetLFOScale(k));
  return 0;
}

int TVoices::PasteLFO(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const int k = voice->ActiveLFO;
  TSound& s = *voice->Sound;
  const TVoiceData& d = gSoundDataCopyBuffer;
  // The buffer holds floats and the setters get ints: whole numbers survive the trip, while a
  // fraction is cut toward zero, 2.75 becoming 2.
  s.SetLFOWave(k, int(d.fWave[0]));
  s.SetLFOHertzRate(k, int(d.fHertz[0]));
  s.SetLFOOffset(k, int(d.fOffset[0]));
  s.SetLFOVertical(k, int(d.fVOffset[0]));
  s.SetLFOTime(k, int(d.fSync[0]));
  s.SetLFOScale(k, int(d.fScale[0]));
  return 0;
}
