// The waveform views: the mono view, which is also the entry to a pair's
// 3D, segment and stereo views, and the two stereo forms. The three share
// one routine; what tells them apart is the form below.
#include <algorithm>

#include "platform/draw/draw2d.h"
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

using namespace voiceview;

namespace {

enum class Form {
  Mono,     // one word a frame; positions are frames
  Stereo,   // positions are words; a column shows the frame at or before p
  StereoX,  // positions are words carried from frame start to frame start
};

struct Geometry {
  int x, y, width, height, right, bottom;
};

// Where a waveform's rows lie: one centre for mono, two bands for stereo.
struct Bands {
  int left = 0, rightBand = 0, separator = -1;
  float k = 1;
};

Bands BandsOf(Form form, const Geometry& g) {
  Bands b;
  if (form == Form::Mono) {
    const int hh = g.height / 2;
    b.left = g.y + hh;
    b.k = ValueScale(hh);
    return b;
  }
  const int quarter = g.height / 4;
  b.left = g.y + quarter;
  b.k = ValueScale(quarter);
  if (form == Form::Stereo) {
    b.rightBand = g.y + g.height / 2 + quarter;
    b.separator = g.y + g.height / 2;
  } else {
    b.rightBand = g.y + g.height - quarter;
    b.separator = g.y + 2 * quarter;
  }
  return b;
}

int DrawWave(Form form, TVoice& v, TChannel* channel, const Geometry& g, int zoomed, int highlight, int red,
             int green, int blue) {
  const bool stereo = form != Form::Mono;
  const int64_t unit = stereo ? 2 : 1;
  const Words words = WordsOf(v);
  const int64_t L = std::max(v.Frames(), 0);
  const int64_t n = unit * L;
  // The second stereo form keeps the pair's display type whatever `highlight` says.
  const int t = highlight && form != Form::StereoX ? 10 : v.CurrDisplay;
  const int64_t seg = unit * std::max(v.SegmentSize, 1);
  int64_t ws = unit * v.WindowStart, we = unit * v.WindowEnd;
  int64_t ls = unit * v.LoopStart, le = unit * v.LoopEnd;
  if (v.Sound->WaveLength() > 1) {
    const int64_t waves = v.Sound->WaveLength();
    const int64_t m = form == Form::StereoX ? n / waves : unit * (L / waves);
    ls = int64_t{channel->GetWaveTablePlayhead()} * m;
    le = ls + m;
  }
  int64_t hs = -1, he = -1;
  if (highlight) hs = unit * v.HighlightStart, he = unit * v.HighlightEnd;

  const float overviewStep = ColumnStep(double(n), g.width);
  if (we >= n || we <= ws || ws < 0) {
    we = n;
    // The second stereo form shows the highlight whenever the window reaches the end.
    if (form == Form::StereoX) hs = unit * v.HighlightStart, he = unit * v.HighlightEnd;
  }
  const float gw = SegmentWidth(double(seg), overviewStep);
  float start = 0, step = overviewStep;
  // The second stereo form fixes the range shown before the window marks widen.
  if (form == Form::StereoX && zoomed && we >= 0) start = float(ws), step = ColumnStep(double(we - ws), g.width);

  const Bands bands = BandsOf(form, g);
  Background(g.x, g.y, g.width, g.height, zoomed);
  Outlines(g.x, g.y, g.width, g.height);
  Alpha(0.7f);

  const Play play = PlayOf(channel);
  bool playDrawn = !play.playing;
  const int64_t playAt = unit * play.position;

  if (t == 10) {
    if ((form != Form::StereoX || we >= 0) && we - ws < 400) we = ws + 400;
  } else if (form != Form::Stereo) {
    ws = ws / seg * seg;
    we = ws + seg;
  }
  if (form == Form::Mono && zoomed && we > -1) start = float(ws), step = ColumnStep(double(we - ws), g.width);
  if (form == Form::Stereo && zoomed) start = float(ws), step = ColumnStep(double(we - ws), g.width);

  const Advance advance = form == Form::StereoX ? Advance::FrameStart : Advance::Accumulate;
  // The frame a column shows: the first stereo form steps back to the frame's left word.
  auto wordAt = [&](float p) { return form == Form::Stereo ? 2 * Trunc64(double(p) / 2) : Trunc64(p); };
  int prevL = Row(bands.left, words[Trunc64(start)], bands.k);
  int prevR = Row(bands.rightBand, words[Trunc64(double(start) + 1)], bands.k);
  int a = -1, b = -1, startLabel = -1, endLabel = -1;
  bool tinted = false;
  Grey(170);
  Columns(g.width, start, step, advance, [&](int i, float p) {
    const int64_t w = wordAt(p);
    // Lower bounds compare the column's word in the first stereo form, the position elsewhere.
    const double lo = form == Form::Stereo ? double(w) : double(p);
    const double pd = p, sd = step;
    const int col = g.x + i;
    const int rowL = Row(bands.left, words[w], bands.k);
    const int rowR = stereo ? Row(bands.rightBand, words[w + 1], bands.k) : 0;
    if (a == -1 && lo >= double(ws)) a = col;
    if (b == -1 && lo >= double(we)) b = col + 1;
    if (form == Form::Stereo && zoomed) {
      if (hs >= 0 && !tinted && double(w) < double(hs) + sd) startLabel = col;
      if (pd <= double(he) && pd + sd >= double(he)) endLabel = col;
    }
    const bool inTint = lo >= double(hs) && (form == Form::Stereo ? double(w) : pd) <= double(he);
    if (inTint) {
      Colour(red, green, blue);
      Alpha(0.5f);
      VLine(col + 1, g.y + 1, g.bottom - 2);
      Alpha(1.0f);
      tinted = true;
      if (form == Form::StereoX) {
        if (zoomed && pd < double(hs) + sd && hs >= 0) startLabel = col;
        hs = -99;
        if (zoomed && pd <= double(he) && pd + sd >= double(he)) endLabel = col;
      }
      Grey(190);
    } else {
      Grey(170);
      if (!zoomed && lo >= double(ws) && pd <= double(we)) Colour(255, 40, 40);
    }
    if (lo >= double(ls) && pd <= double(le)) {
      Alpha(0.13f);
      Grey(255);
      VLine(col + 1, g.y + 1, g.bottom - 2);
      Alpha(1.0f);
    }
    Line(col, prevL, col + 1, rowL);
    if (stereo) Line(col, prevR, col + 1, rowR);
    if (!playDrawn && lo >= double(playAt)) {
      Colour(255, 255, 0);
      VLine(col + 1, g.y + 1, g.bottom - 1);
      playDrawn = true;
    }
    prevL = rowL, prevR = rowR;
  });

  if (stereo) {
    const float alpha = GetDrawAlpha();
    Alpha(0.4f);
    Grey(0);
    Line(g.x, bands.separator, double(g.x) + g.width, bands.separator);
    Alpha(0.2f);
    Grey(190);
    Line(g.x, bands.separator + 1, double(g.x) + g.width, bands.separator + 1);
    if (zoomed) {
      // The range labels stand over the separator, at the walk's alpha.
      Alpha(alpha);
      RangeLabels(startLabel, endLabel, g.y, g.bottom - 2);
    }
  }
  if (zoomed) return 0;

  // A window end of -1 is left only by aligning a negative start.
  if (form == Form::Mono && we == -1) a = g.x, b = g.right - 1;
  if (b < 0) b = g.right - 1;
  if (t > 10) b = Trunc(double(a) + gw);
  WindowOverlay(a, double(b) - a, g.y, g.height);
  Alpha(0.15f);
  Grey(0);
  if (t > 10) {
    const int segment = SegmentGrid(g.x, g.y, g.right, g.bottom - 3, gw, a);
    if (form == Form::Mono) v.CurrSegment = segment;
  }
  return 0;
}

}  // namespace

int TVoices::Display2D(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                       int zoomed, int highlight, int red, int green, int blue) {
  const ViewPair pair = FindPair(*this, voice, subVoice);
  if (!pair) return 1;
  const int t = highlight ? 10 : pair.voice->CurrDisplay;
  if (zoomed) {
    const bool stereo = pair.voice->CurrChannel > 1;
    switch (t) {
      case 11: return Display3d(voice, subVoice, x, y, width, height, right, bottom, red, green, blue);
      case 12: return Display3dTrue(voice, subVoice, x, y, width, height, right, bottom, red, green, blue);
      case 13:
        return stereo ? DisplaySegmentStereo(voice, subVoice, x, y, width, height, right, bottom, red, green, blue)
                      : DisplaySegment(voice, subVoice, x, y, width, height, right, bottom, red, green, blue);
      case 14:
        return stereo ? DisplaySegmentsStereo(voice, subVoice, x, y, width, height, right, bottom, red, green, blue)
                      : DisplaySegments(voice, subVoice, x, y, width, height, right, bottom, red, green, blue);
      default: break;
    }
  }
  if (pair.voice->CurrChannel > 1)
    return Display2DStereo(voice, subVoice, x, y, width, height, right, bottom, zoomed, highlight, red, green, blue);
  return DrawWave(Form::Mono, *pair.voice, pair.channel, {x, y, width, height, right, bottom}, zoomed, highlight,
                  red, green, blue);
}

int TVoices::Display2DStereo(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                             int zoomed, int highlight, int red, int green, int blue) {
  const ViewPair pair = FindPair(*this, voice, subVoice);
  if (!pair) return 1;
  return DrawWave(Form::Stereo, *pair.voice, pair.channel, {x, y, width, height, right, bottom}, zoomed, highlight,
                  red, green, blue);
}

int TVoices::Display2DStereox(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                              int zoomed, int highlight, int red, int green, int blue) {
  const ViewPair pair = FindPair(*this, voice, subVoice);
  if (!pair) return 1;
  return DrawWave(Form::StereoX, *pair.voice, pair.channel, {x, y, width, height, right, bottom}, zoomed, highlight,
                  red, green, blue);
}
