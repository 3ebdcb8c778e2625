// Mode-1 sequences, the start wave and the harmonic settings of a
// sub-voice.
#include "platform/system/runtime.h"
#include "source/sampler/voice.h"

// Reads and edits the sound's wave sequence, 128 steps each with a wave number and a repeat count,
// along with the harmonics kept in the voice. A wave number about to be written is first capped at
// the result of GetMode1Tables, the highest wave index of the voice's current table. Step 0
// doubles as the start wave, so SetWavetable and code 13 of SetHarmonic write there.
int TVoices::GetMode1(int v, int sv, int code, int step) {
  TVoice* voice = Sounding(v, sv);
  if (!voice || step < 0 || step > 127) return 0;
  if (code == 1) return voice->Sound->WaveTable(step);
  if (code == 2) return voice->Sound->WaveTableRepeat(step);
  return 0;
}

int TVoices::SetMode1(int v, int sv, int code, int step, int value) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  if (code == 1) voice->Sound->SetWaveTable(step, std::min(value, GetMode1Tables(v, sv)));
  else if (code == 2) voice->Sound->SetWaveTableRepeat(step, value);
  return 0;
}

int TVoices::Mode1Conform(int v, int sv) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  const int h = GetMode1Tables(v, sv);
  Print("Conform table=" + std::to_string(h));
  // Lowers only the steps that lie beyond the table: with h = 63 a step holding 90 becomes 63,
  // while 12 stays 12. Mode1Envelopes belongs to the bank, so it keeps the steps of the last
  // sub-voice conformed.
  for (int s = 0; s < 128; s++) {
    Mode1Envelopes[s] = std::min(voice->Sound->WaveTable(s), h);
    voice->Sound->SetWaveTable(s, Mode1Envelopes[s]);
  }
  return 0;
}

int TVoices::GetMode1Tables(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  // Wave indices start at 0, so a table of 64 waves gives 63.
  return voice ? WaveCountOfTable(voice->VoiceTable) - 1 : 127;
}

float TVoices::GetHarmonic(int v, int sv, int table, int harmonic, int code) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->GetHarmonic(table, harmonic, code) : 0.0f;
}

int TVoices::SetHarmonic(int v, int sv, int table, int harmonic, int code, float value) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  voice->SetHarmonic(table, harmonic, code, value);
  // Table t starts wave t - 1, held within the sub-voice's waves.
  if (code == 13 && voice->Sound)
    voice->Sound->SetWaveTable(0, std::min(int(value - 1.0f), GetMode1Tables(v, sv)));
  return 0;
}

int TVoices::SetWavetable(int v, int sv, int wave) {
  TVoice* voice = Sounding(v, sv);
  if (!voice) return 0;
  voice->Sound->SetWaveTable(0, std::min(wave, GetMode1Tables(v, sv)));
  voice->ControlModified = 1;
  return 0;
}
