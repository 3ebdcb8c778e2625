// Highlight range, loop, envelopes, display mode, modified flags, rotor and
// modulation matrix of a sub-voice.
#include "source/sampler/voice.h"

// Reads and changes the edit state of a sub-voice. The highlight, loop bounds and display mode are
// fields of the voice; envelopes, rotor and matrix are held by its sound, which is reached only
// after Sounding has returned a voice. Changes to the sound's controls raise ControlModified and
// loop edits raise SampleModified, which GetModified reports as 2 and 1. SetLoop spans both
// layers: it writes the voice's bounds, resets the sound if the value does not fit, and ends in
// the voice's own SetLoop.
int TVoices::GetRange(int v, int sv, int which) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return -1;
  return which == 0 ? voice->HighlightStart : which == 1 ? voice->HighlightEnd : -1;
}

int TVoices::SetRange(int v, int sv, int value, int mode) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const int L = voice->Frames();
  // Negative values are held at 0 because -1 is the mark for no highlight, which only mode 5 sets
  // here.
  if (value < 0) value = 0;
  switch (mode) {
    case 0: voice->HighlightStart = value; break;
    case 1: voice->HighlightEnd = value; break;
    // The highlight's end is inclusive: a sample of 1000 frames ends at 999, whereas the loop's
    // end in SetLoop would be 1000.
    case 2: voice->HighlightStart = value, voice->HighlightEnd = L - 1; break;
    case 3: voice->HighlightStart = 0, voice->HighlightEnd = value; break;
    case 4: voice->HighlightStart = 0, voice->HighlightEnd = L - 1; break;
    case 5: voice->HighlightStart = voice->HighlightEnd = -1; break;
    default: break;
  }
  return 0;
}

int TVoices::ResetLoop(int v, int sv) {
  if (TVoice* voice = Sounding(v, sv)) voice->SetLoop();
  return 0;
}

int TVoices::GetLoop(int v, int sv, int which) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return -1;
  switch (which) {
    case 0: return voice->LoopStart;
    case 1: return voice->LoopEnd;
    case 6: return voice->LoopXFade;
    default: return -1;
  }
}

int TVoices::SetLoop(int v, int sv, int value, int mode) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const int L = voice->Frames();
  // The bounds are stored as given and judged afterwards; a value that does not fit is undone
  // further down.
  switch (mode) {
    case 0: voice->LoopStart = value; break;
    case 1: voice->LoopEnd = value; break;
    case 2: voice->LoopStart = value, voice->LoopEnd = L; break;
    case 3: voice->LoopStart = 0, voice->LoopEnd = value; break;
    case 4: voice->LoopStart = 0, voice->LoopEnd = L; break;
    case 5: voice->LoopStart = voice->LoopEnd = -1; break;
    case 6: voice->LoopXFade = value; break;
    default: break;
  }
  voice->SampleModified = 1;
  // LoopEnd is exclusive: an end of L (the sample's end) is inside for the
  // modes that set an end. "No loop" also turns looping off.
  const int highest = mode == 1 || mode == 3 ? L : L - 1;
  // With L = 1000, a value of 1000 is accepted as an end in modes 1 and 3 but is outside for a
  // start in mode 0. The test runs in every mode, so modes 4 and 5, which do not store the value,
  // still need one in range to keep the bounds they set.
  const bool outside = value < 0 || value > highest;
  if (outside || mode == 5) {
    TSound& s = *voice->Sound;
    s.SetIsLooped(0);
    s.SetIsWaveTable(0);
    s.SetIsPPGWaveTable(0);
    s.SetWaveLength(0);
    s.SetPlayheadStart(0);
    // The sound goes back to the whole sample, from 0 over L frames, with looping and both wave
    // table modes off.
    s.SetLoopStart(0);
    s.SetLoopLength(L);
    if (outside) {
      // An end below the start leaves the voice with an empty loop. Mode 5 with a value in range
      // keeps its -1 and -1 instead.
      voice->LoopStart = 0;
      voice->LoopEnd = -1;
    }
  }
  // Runs last so that it works from the final bounds and after any reset of the sound.
  voice->SetLoop();
  return 0;
}

int TVoices::GetActiveEnvelope(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->ActiveEnvelope : 0;
}

int TVoices::SetActiveEnvelope(int v, int sv, int envelope) {
  if (TVoice* voice = Pair(v, sv)) voice->ActiveEnvelope = envelope;
  return 0;
}

int TVoices::GetEnvelope(int v, int sv, int envelope, int stage) {
  TVoice* voice = Sounding(v, sv);
  if (!voice || envelope < 0 || envelope > 3) return 0;
  TSound& s = *voice->Sound;
  switch (stage) {
    case 1: return s.GetDelay(envelope);
    case 2: return s.GetAttack(envelope);
    case 3: return s.GetDecay(envelope);
    case 4: return s.GetSustain(envelope);
    case 5: return s.GetRelease(envelope);
    default: return 0;
  }
}

int TVoices::SetEnvelope(int v, int sv, int envelope, int stage, int value) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return -1;
  // The sound sets envelope 0 for a number outside 0..3: read that one.
  const int e = envelope >= 0 && envelope <= 3 ? envelope : 0;
  TSound& s = *voice->Sound;
  // SetADSR takes all five stages together, so the current ones are read and just one is replaced.
  // Slot 0 is filler that lets the stage number serve as the index: stage 3 with value 40 changes
  // the decay and passes the other four back unchanged.
  int stages[6] = {0, s.GetDelay(e), s.GetAttack(e), s.GetDecay(e), s.GetSustain(e), s.GetRelease(e)};
  voice->ControlModified = 1;
  // Must come before the write below, which would otherwise land outside the array or in the
  // filler slot.
  if (stage < 1 || stage > 5) return -1;
  stages[stage] = value;
  return s.SetADSR(envelope, stages[1], stages[2], stages[3], stages[4], stages[5]);
}

int TVoices::GetDisplay(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->CurrDisplay : 0;
}

int TVoices::SetDisplay(int v, int sv, int mode) {
  if (TVoice* voice = Pair(v, sv)) voice->CurrDisplay = mode;
  return 0;
}

int TVoices::GetModified(int v, int sv, int which) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  // Any other number reads as 0, the same as a sub-voice without a voice.
  return which == 1 ? voice->SampleModified : which == 2 ? voice->ControlModified : 0;
}

int TVoices::SetModified(int v, int sv, int which, int value) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  if (which == 1) voice->SampleModified = value;
  else if (which == 2) voice->ControlModified = value;
  return 0;
}

int TVoices::GetRotor(int v, int sv, int what, int step) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  TSound& s = *voice->Sound;
  switch (what) {
    case 1: return s.GetRotorLevel(step);
    case 2: return s.GetRotorTime();
    case 3: return s.GetRotorCount();
    case 4: return s.GetRotorActive();
    // An unknown selector gives -1, while a sub-voice without a sound gives 0.
    default: return -1;
  }
}

int TVoices::SetRotor(int v, int sv, int what, int value, int step) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  // Set ahead of the switch because each case returns directly.
  voice->ControlModified = 1;
  TSound& s = *voice->Sound;
  switch (what) {
    case 1: return s.SetRotorLevel(step, value);
    case 2: return s.SetRotorTime(value);
    case 3: return s.SetRotorCount(value);
    case 4: return s.SetRotorActive(value);
    default: return -1;
  }
}

int TVoices::GetMatrix(int v, int sv, int row, int column) {
  TVoice* voice = Sounding(v, sv);
  return voice ? voice->Sound->GetModMatrix(row, column) : 0;
}

int TVoices::SetMatrix(int v, int sv, int row, int column, int on) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  voice->ControlModified = 1;
  return voice->Sound->SetModMatrix(row, column, on);
}

int TVoices::GetMatrixLevel(int v, int sv, int row) {
  TVoice* voice = Sounding(v, sv);
  return voice ? voice->Sound->GetMatrixLevel(row) : 0;
}

int TVoices::SetMatrixLevel(int v, int sv, int row, int level) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  voice->ControlModified = 1;
  return voice->Sound->SetMatrixLevel(row, level);
}
