// The note table.
#include "source/sampler/note.h"

namespace {

// 440 x 2^((k - 57) / 12) Hz, rounded to 2 decimals below G#2, to 1 decimal
// up to B5 and to whole hertz above.
constexpr float kFrequencies[108] = {
    16.35f, 17.32f, 18.35f, 19.45f, 20.60f, 21.83f, 23.12f, 24.50f, 25.96f, 27.50f, 29.14f, 30.87f,
    32.70f, 34.65f, 36.71f, 38.89f, 41.20f, 43.65f, 46.25f, 49.00f, 51.91f, 55.00f, 58.27f, 61.74f,
    65.41f, 69.30f, 73.42f, 77.78f, 82.41f, 87.31f, 92.50f, 98.00f, 103.8f, 110.0f, 116.5f, 123.5f,
    130.8f, 138.6f, 146.8f, 155.6f, 164.8f, 174.6f, 185.0f, 196.0f, 207.7f, 220.0f, 233.1f, 246.9f,
    261.6f, 277.2f, 293.7f, 311.1f, 329.6f, 349.2f, 370.0f, 392.0f, 415.3f, 440.0f, 466.2f, 493.9f,
    523.3f, 554.4f, 587.3f, 622.3f, 659.3f, 698.5f, 740.0f, 784.0f, 830.6f, 880.0f, 932.3f, 987.8f,
    1047, 1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865, 1976,
    2093, 2217, 2349, 2489, 2637, 2794, 2960, 3136, 3322, 3520, 3729, 3951,
    4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902,
};

}  // namespace

// Both tables are zero until Init has run, so GetPureNote gives 0 for an in-range note before
// that.
TNote note;

int TNote::Init() {
  int k = 0;
  for (int o = 0; o < 9; o++) {
    // k runs on across octaves: octave 3, semitone 9 is k = 45, whose 220.0 gives 1.0.
    for (int n = 0; n < 12; n++, k++) {
      const float f = kFrequencies[k];
      Notes[o][n] = f / 220.0f;
      // Doubling this octave's own frequency works for octave 8 too, which has no next row. The
      // result can differ slightly from that row's rounded value: 2 x 19.45 is 38.90, against
      // 38.89 in the table.
      if (n < 5) Notes[o][n + 12] = f / 110.0f;
      PureNote[k] = f / 220.0f;
    }
  }
  return 0;
}

float TNote::GetPureNote(int index) { return index >= 0 && index < 108 ? PureNote[index] : 1.0f; }

// A semitone past 11 runs into the next octave: (3, 12) gives 48.
int TNote::GetNote(int octave, int semitone) { return octave * 12 + semitone; }
