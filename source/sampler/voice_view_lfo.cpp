// The LFO view: one LFO of a sub-voice drawn from the engine's shared shape
// table, with its shape's name, its rate and its own centre line.
#include <cmath>
#include <string>

#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

namespace {

constexpr const char* kShapeNames[] = {"Sin",    "Triangle",   "Ramp Up",  "Ramp Down",  "Square",
                                       "Slope Up", "Slope Down", "Pulse Up", "Pulse Down", "Sample and Hold"};
constexpr int kShapes = 10;

}  // namespace

using namespace voiceview;

int TVoices::DisplayLFO(int v, int sv, int lfo, int x, int y, int w, int h) {
  const int mid = Trunc(y + Trunc(h * 0.5)), amp = Trunc(h * 0.49);
  Grey(105);
  MFrame(float(x), float(y), float(w), float(h));
  Line(x, mid, double(x) + w, mid);
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 0;
  TVoice* voice = pair.voice;

  const int wave = GetLFOWave(v, sv, lfo);
  if (wave >= 0 && wave < kShapes) Text(kShapeNames[wave], x + 3, y);
  Text((std::to_string(Trunc(GetLFO(v, sv, 1, lfo))) + " ms").c_str(), x + 3, y + h - 20);

  // The shape table is the engine's, shared by every sound: filled once a run.
  if (LFOHasBeenSetup == 0) {
    voice->Sound->InitFunctions();
    LFOHasBeenSetup = 1;
  }
  TSound& sound = *voice->Sound;
  const int rate = sound.GetLFOHertzRate(lfo), offset = sound.GetLFOOffset(lfo);
  const double scale = sound.GetLFOScale(lfo) / 1000.0;
  const int c = Trunc(mid - Trunc(double(sound.GetLFOVertical(lfo)) * h / 2000));
  Line(x, c, double(x) + w, c);

  if (w < 2) return 0;  // no columns for a curve
  Colour(220, 220, 160);
  const auto height = [&](int point) { return c + amp * (-sound.GetFunction(wave, point) / 1000.0) * scale; };
  double prev = height(0);
  VLine(x, c, prev);
  Line(x, prev, x, prev);
  // Each inner column reads its own point (not a carried position).
  const float perColumn = float(rate) / float(w);
  for (int i = 1; i <= w - 2; i++) {
    const double now = height(Trunc(FloatMod(offset + i * perColumn, 999)));
    Line(x + i - 1, prev, x + i, now);
    prev = now;
  }
  const double last = height(999);
  Line(x + w - 2, prev, x + w - 1, last);
  VLine(x + w - 1, last, c);
  return 0;
}
