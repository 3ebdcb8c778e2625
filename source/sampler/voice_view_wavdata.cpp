// The wave data display: the sub-voice's fixed 512-value overview spread
// over a span of pixels, so its cost depends on the view and not on the
// sample. One trace for mono; left above and right below for stereo, with a
// separator and labels; a yellow play marker while the channel plays.
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

using namespace voiceview;

int TVoices::DisplayWavData(int v, int sv, int x, int y, int w, int h, int right, int bottom, int span) {
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  const TVoice* voice = pair.voice;
  if (span == -1) span = w;
  const int half = (h - 4) / 2;
  constexpr int kValues = 512;
  // Spans of 3 pixels or less have no step through the overview: no trace.
  const bool traced = span > 3;
  const float step = traced ? 511.0f / float(span - 3) : 0.0f;
  const int length = voice->Frames();
  const Play play = PlayOf(pair.channel);
  const double marker = play.playing && length > 0 ? (x + 1.0) + (double(span) - 2) * play.position / length : 0;

  const float* data = voice->data;
  int px = x + 1;
  if (voice->CurrChannel != 2) {
    const int centre = y + 2 + half;
    int py = Trunc(centre + data[0] * half);
    for (int i = 1; traced && i <= w - 3; i++) {
      if (i * step >= kValues) break;  // the rest of the columns lie past the overview too
      const int ny = Trunc(centre + data[Trunc(i * step)] * half);
      Line(px, py, px + 1, ny);
      px++, py = ny;
    }
  } else {
    const int quarter = half / 2, lc = y + 2 + quarter;
    int ly = lc, ry = lc + half;
    for (int i = 1; traced && i <= w - 3; i++) {
      const int e = Trunc(i * step) & ~1;
      if (e >= kValues) break;
      const int nl = Trunc(lc + data[e] * quarter), nr = Trunc(lc - data[e + 1] * quarter) + half;
      Line(px, ly, px + 1, nl);
      Line(px, ry, px + 1, nr);
      px++, ly = nl, ry = nr;
    }
    Grey(0);
    Alpha(0.2f);
    Line(x, y + half, double(x) + w, y + half);
    Grey(205);
    Line(x, y + half + 1, double(x) + w, y + half + 1);
    if (h > 80) {
      Alpha(0.3f);
      Text("Left", right - 28, y);
      Text("Right", right - 34, bottom - 18);
    }
    Alpha(1.0f);
  }
  if (marker > x + 1) {
    Colour(255, 255, 0);
    VLine(marker, y + 1, bottom - 2);
  }
  return 1;
}
