// The edit views: a pair's waveform with its highlight, loop, cross-fade
// point, play line and time-frame cursor, over the edit window (zoomed) or
// the whole sample with the edit window boxed. Mono and stereo share one
// routine; the mono form also writes the cursor's read-out and position.
#include <algorithm>
#include <climits>
#include <vector>

#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

using namespace voiceview;

namespace {

struct Geometry {
  int x, y, width, height, right, bottom;
};

struct Options {
  int zoomed, red, green, blue;
  int64_t timeFrame;
  int framed;
};

// The cross-fade marker's cross from column c to the loop's last column l:
// over the whole view in mono, over each channel in stereo.
void FadeCross(bool stereo, int c, int l, const Geometry& g) {
  VLine(l, g.y + 1, g.bottom - 1);
  if (!stereo) {
    Line(c, g.y + 1, l, g.bottom - 1);
    Line(l, g.y + 1, c, g.bottom - 1);
    return;
  }
  const int h2 = g.height / 2;
  Line(c, g.y + 1, l, g.y + h2 - 1);
  Line(l, g.y + 1, c, g.y + h2 - 1);
  Line(c, g.y + h2, l, g.bottom - 1);
  Line(l, g.y + h2, c, g.bottom - 1);
}

// The cross-fade marker's colour: green while the point lies inside the
// loop, red when it does not.
bool FadeColour(const TVoice& v) {
  const bool inOrder = v.LoopStart <= v.LoopXFade && v.LoopXFade <= v.LoopEnd;
  inOrder ? Colour(0, 200, 0) : Colour(200, 0, 0);
  return inOrder;
}

// The cross-fade marker's label box, with "Error" when the point lies
// outside the loop.
void FadeLabel(const TVoice& v, int fadeCol, const Geometry& g) {
  std::vector<LineAt> lines = {{"XFade", fadeCol + 7, g.y + 5}};
  if (!FadeColour(v)) lines.push_back({"Error", fadeCol + 7, g.y + 20});
  BoxedLabel({fadeCol, g.y + 1, 50, 40}, lines);
}

int DrawEdit(bool stereo, TVoices& bank, TVoice& v, TChannel* channel, const Geometry& g, const Options& o) {
  const int64_t unit = stereo ? 2 : 1;
  const Words words = WordsOf(v);
  const int64_t n = unit * std::max(v.Frames(), 0);
  int64_t hs = unit * v.HighlightStart;
  const int64_t he = unit * v.HighlightEnd, ls = unit * v.LoopStart, le = unit * v.LoopEnd;
  const int64_t xf = unit * v.LoopXFade;
  const Play play = PlayOf(channel);
  bool playDrawn = !play.playing;
  const int64_t playAt = unit * play.position;

  int64_t first = 0, last = n;
  if (o.zoomed && v.EditWindowEnd >= 0) first = unit * v.EditWindowStart, last = unit * v.EditWindowEnd;
  const float step = ColumnStep(double(last - first), g.width);
  const bool cursorShown = o.timeFrame >= first;
  bool cursorDone = false;
  CursorReadout readout;

  int centreL, centreR = 0, separator = 0;
  float k;
  if (stereo) {
    const int q = g.height / 4;
    separator = g.y + g.height / 2;
    centreL = g.y + q;
    centreR = separator + q;
    k = ValueScale(q);
  } else {
    centreL = g.y + g.height / 2;
    k = ValueScale(g.height / 2);
  }

  if (o.framed) {
    Background(g.x, g.y, g.width, g.height, o.zoomed);
    if (stereo) {
      Alpha(0.2f);
      Grey(0);
      Line(g.x, separator, g.right, separator);
      Grey(255);
      Line(g.x, separator + 1, g.right, separator + 1);
    }
    Outlines(g.x, g.y, g.width, g.height);
  }
  Alpha(0.7f);
  const float start = float(first);
  int prevL = Row(centreL, words.At(start), k);
  int prevR = stereo ? Row(centreR, words.At(double(start) + 1), k) : 0;
  Grey(170);
  if (!stereo) Line(g.x, centreL, g.right, centreL);

  int startCol = -1, endCol = -1, loopCol = -1, fadeCol = -1;
  Columns(g.width, start, step, Advance::Accumulate, [&](int i, float p) {
    const int c = g.x + i;
    const double pd = p, sd = step;
    // The stereo form tests lower bounds on the column's frame start.
    const int64_t w = stereo ? 2 * Trunc64(pd / 2) : Trunc64(pd);
    const double lo = stereo ? double(w) : pd;
    const int value = words[w];
    const int rowL = Row(centreL, value, k);
    const int rowR = stereo ? Row(centreR, words[w + 1], k) : 0;
    if (o.zoomed) {
      if (hs >= 0 && pd < double(hs) + sd) startCol = c;
      if (pd <= double(he) && double(he) <= pd + sd) endCol = c;
    }
    if (lo >= double(hs) && pd <= double(he)) {
      Colour(o.red, o.green, o.blue);
      Alpha(0.5f);
      VLine(c + 1, g.y + 1, g.bottom - 1);
      Alpha(1.0f);
      hs = -99;
      Grey(190);
    } else {
      Grey(170);
    }
    if (lo >= double(ls) && pd <= double(le)) {
      Alpha(0.13f);
      Grey(255);
      VLine(c + 1, g.y + 1, g.bottom - 1);
      Alpha(1.0f);
      loopCol = c + 1;
    }
    Line(c, prevL, c + 1, rowL);
    if (stereo) Line(c, prevR, c + 1, rowR);
    if (xf > 0 && pd >= double(xf) && fadeCol == -1) {
      Alpha(0.5f);
      Colour(0, 200, 0);
      VLine(c - 1, g.y, g.bottom);
      fadeCol = c - 1;
    }
    if (!playDrawn && lo >= double(playAt)) {
      Colour(255, 255, 0);
      VLine(c + 1, g.y + 1, g.bottom);
      playDrawn = true;
    }
    if (!cursorDone && lo >= double(o.timeFrame)) {
      if (cursorShown) readout = TimeFrameCursor(bank, c, i, pd, value, g.y, g.bottom, !stereo && o.zoomed);
      cursorDone = true;
    }
    prevL = rowL, prevR = rowR;
  });

  if (o.framed && !o.zoomed) {
    int64_t s = unit * v.EditWindowStart, e = unit * v.EditWindowEnd;
    if (v.EditWindowEnd < 0) s = 0, e = n;
    // Single precision throughout, as the box has always been placed.
    const float perPixel = n > 0 ? float(g.width) / float(n) : 0.0f;
    const int left = Trunc(float(g.x) + float(s) * perPixel);
    const int boxWidth = Trunc(float(e - s + 1) * perPixel);
    WindowOverlay(left, boxWidth, g.y, g.height);
    return 0;
  }
  // The cursor's read-out first: the cross-fade and range labels give way to it.
  readout.Place();
  if (o.framed) {
    // The marks' lines first, their labels over them.
    if (fadeCol >= 0) {
      FadeColour(v);
      FadeCross(stereo, fadeCol, loopCol, g);
    }
    RangeLabels(startCol, endCol, g.y, g.bottom - 1);
    if (fadeCol >= 0) FadeLabel(v, fadeCol, g);
  }
  readout.Draw(FrameGrey(o.zoomed), g.bottom);
  return o.framed ? 0 : 1;
}

}  // namespace

int TVoices::Display2DEditStereo(int voice, int subVoice, int x, int y, int width, int height, int right,
                                 int bottom, int zoomed, int red, int green, int blue, int timeFrame, int framed) {
  const ViewPair pair = FindPair(*this, voice, subVoice);
  if (!pair) return 1;
  return DrawEdit(true, *this, *pair.voice, pair.channel, {x, y, width, height, right, bottom},
                  {zoomed, red, green, blue, timeFrame, framed});
}

int TVoices::Display2DEdit(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                           int zoomed, int red, int green, int blue, int timeFrame, int framed) {
  const ViewPair pair = FindPair(*this, voice, subVoice);
  if (!pair) return 1;
  if (pair.voice->CurrChannel >= 2) {
    // Frames become words; a frame beyond half the int range is held at its end.
    const int words = int(std::clamp<int64_t>(int64_t{timeFrame} * 2, INT_MIN, INT_MAX));
    Display2DEditStereo(voice, subVoice, x, y, width, height, right, bottom, zoomed, red, green, blue, words, framed);
    return 1;
  }
  return DrawEdit(false, *this, *pair.voice, pair.channel, {x, y, width, height, right, bottom},
                  {zoomed, red, green, blue, timeFrame, framed});
}
