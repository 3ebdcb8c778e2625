// The combined view: a bare waveform on a time axis the caller sets, so that
// sub-voices drawn with the same span line up; a flat centre line where the
// span runs past the sample, one play line and dark fades at both edges.
#include <algorithm>
#include <cstdint>

#include "source/draw2d/mgraphics.h"
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

namespace {

using namespace voiceview;

// Draws a waveform column by column, joining each point to the one before through the rows kept in
// prev. DisplayCombine2D paints the background and passes sub-voices of two or more channels to
// the stereo form, which gives each channel half the height. The fades go on last so that they
// darken the trace too. Both forms return the number of frames their trace or axis covers, or 1
// when the pair is not found.
void EdgeFades(int x, int y, int h, int right) {
  MSetCols(0, 0, 0, 40, 0, 0, 0, 0);
  MRectH(x, y, 60, h);
  MSetCols(0, 0, 0, 0, 0, 0, 0, 40);
  MRectH(right - 61, y, 60, h);
}

}  // namespace

int TVoices::DisplayCombine2D(int v, int sv, int x, int y, int w, int h, int right, int bottom, int spare1,
                              int spare2, int spare3, int frameSpan, int background) {
  // Painted before the pair is looked up, so an empty sub-voice still gets its background. The
  // stereo form relies on this and ignores its own background argument.
  if (background) {
    Grey(30);
    Fill(x, y, w, h);
  }
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  if (pair.voice->CurrChannel > 1)
    return DisplayCombine2DStereo(v, sv, x, y, w, h, right, bottom, spare1, spare2, spare3, frameSpan, background);

  const Words words = WordsOf(*pair.voice);
  const int L = pair.voice->Frames();
  // With 5000 frames and a span of 8000 the trace stops at 5000; with a span of 3000 it stops at
  // 3000.
  const int E = std::min(L, frameSpan);
  const int c = y + h / 2;
  const float k = ValueScale(h / 2);
  Alpha(0.7f);
  const Play play = PlayOf(pair.channel);
  // E + 1 means no play line: columns at or past E return before the test. Once the line is drawn,
  // P is set to this value again so that it appears only once.
  int64_t P = play.playing ? play.position : int64_t{E} + 1;
  int prev = Row(c, words[0], k);
  Grey(170);
  Columns(w, 0.0f, ColumnStep(frameSpan, w), Advance::Accumulate, [&](int i, float p) {
    // Leaving here also keeps the lookup below from reading past the sample.
    if (double(p) >= E) {
      Line(x + i, c, x + i + 1, c);
      return;
    }
    const int row = Row(c, words.At(p), k);
    Line(x + i, prev, x + i + 1, row);
    if (double(p) >= double(P)) {
      Colour(255, 255, 0);
      VLine(x + i + 1, y + 1, bottom - 1);
      P = int64_t{E} + 1;
      Grey(170);
    }
    prev = row;
  });
  EdgeFades(x, y, h, right);
  return E;
}

int TVoices::DisplayCombine2DStereo(int v, int sv, int x, int y, int w, int h, int right, int bottom, int, int, int,
                                    int frameSpan, int) {
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  const Words words = WordsOf(*pair.voice);
  const int L = pair.voice->Frames();
  // The axis is never shorter than the sample: a span of 3000 for 5000 frames becomes 5000, and
  // the result tells the caller so.
  const int S = std::max(frameSpan, L);
  const int hh = h / 2, hq = hh / 2;
  // A height of 200 puts the centres at y + 50 and y + 150.
  const int cl = y + hq, cr = y + hh + hq;
  const float k = ValueScale(hq);
  Alpha(0.7f);
  const Play play = PlayOf(pair.channel);
  int64_t P = play.playing ? play.position : int64_t{L} + 1;
  int prevL = Row(cl, words[0], k), prevR = Row(cr, words[1], k);
  Grey(170);
  Columns(w, 0.0f, ColumnStep(S, w), Advance::Accumulate, [&](int i, float p) {
    if (double(p) >= L) {
      Line(x + i, cl, x + i + 1, cl);
      Line(x + i, cr, x + i + 1, cr);
      return;
    }
    // Positions count frames, and each frame is a left word followed by a right one. The fraction
    // must go before doubling: 10.6 gives frame 10 and words 20 and 21, while doubling first would
    // give 21, a right word, for the left trace.
    const int64_t f = Trunc64(p);
    const int rowL = Row(cl, words[2 * f], k), rowR = Row(cr, words[2 * f + 1], k);
    Line(x + i, prevL, x + i + 1, rowL);
    Line(x + i, prevR, x + i + 1, rowR);
    if (double(p) >= double(P)) {
      Colour(255, 255, 0);
      VLine(x + i + 1, y + 1, bottom - 1);
      P = int64_t{L} + 1;
      Grey(170);
    }
    prevL = rowL, prevR = rowR;
  });
  EdgeFades(x, y, h, right);
  return S;
}
