// The beat-slice views: the waveform, the slice envelope around its zero
// line and one marker per slice (label tab above, remove box below), the
// play line and the time-frame cursor. The mono and stereo views are one
// routine; what tells them apart is the form below. While they draw they
// leave the marker extents, the hovered slice and the moved slice's block
// behind for the hit tests and the slice editing.
#include <algorithm>
#include <climits>
#include <string>

#include "platform/video/events.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/muicolor.h"
#include "source/sampler/beatslice_markers.h"
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

using namespace voiceview;

namespace {

enum class Form {
  Mono,    // one word a frame; positions are frames
  Stereo,  // positions are words; a column shows the frame at or before p
};

struct Geometry {
  int x, y, width, height, right, bottom;
};

// How the marker being drawn is hovered.
enum class Hover { None, Tab, Remove, Cursor };

// Slice k's label: a letter for each run of 32 slices and the number in it.
std::string SliceLetter(int k) { return std::string(1, char('A' + (k - 1) / 32)); }
std::string SliceNumber(int k) { return std::to_string((k - 1) % 32 + 1); }

// The interface colour of slice k's marker, and of the envelope while slice
// k is the next to mark (the colour of the marker before it).
void MarkerColour(int k) { SetMuisColor(k % 32 * 2048, 1); }
void EnvelopeColour(int k) { SetMuisColor(k % 32 * 2048 - 1, 1); }

struct Mouse {
  int x = 0, y = 0;
  bool inView = false;
};

void DrawMarker(int k, int i, Hover hover, const Geometry& g, const Mouse& mouse, const SliceRange& range) {
  const int x = g.x, y = g.y, h = g.height;
  MarkerColour(k);
  if (mouse.inView) {
    switch (MarkerHit(i, mouse.x, mouse.y, x, y, h)) {
      case MarkerPart::Tab: hover = Hover::Tab; break;
      case MarkerPart::Remove: hover = Hover::Remove; break;
      case MarkerPart::None: break;
    }
  }
  if (BeatSliceMove == k) {
    int mx, my;
    MousePosition(&mx, &my);
    const float perPixel = float(range.end - range.start) / float(std::max(g.width, 1));
    BeatSlicePlayhead = Trunc((float(range.start) + perPixel * float(mx - x)) / float(std::max(BeatSliceRatio, 1)));
  }
  // The remove box is the slice's control: it always shows, and no label
  // may stand over it. The tab, its letter (over a shadow a row lower) and
  // its number beside it, is a label: one without room is left out whole.
  KeepClear({x + i + 1, y + h - 30, 24, 30});
  const std::string letter = SliceLetter(k);
  const auto tab = PlaceLabel(
      {{letter, x + i + 4, y + 7}, {letter, x + i + 4, y + 6}, {SliceNumber(k), x + i + 20, y + 6}},
      Box{x + i + 1, y, 22, 36});
  if (hover != Hover::None) {
    BeatSliceOver = k;
    Alpha(0.5f);
    Fill(x + i - 1, y, 3, h);
    const bool held = hover == Hover::Tab || hover == Hover::Cursor;
    if (tab && held) Fill(x + i + 1, y, 22, 36);
    Alpha(held ? 1.0f : 0.5f);
    if (tab) Fill(x + i + 1, y, 17, 31);
    VLine(x + i, y, y + h);
    if (tab) {
      Grey(0);
      Write(tab->lines[0]);
      Grey(255);
      Write(tab->lines[1]);
    }
    Alpha(hover == Hover::Remove || hover == Hover::Cursor ? 1.0f : 0.5f);
    Colour(150, 0, 0);
    Fill(x + i + 1, y + h - 30, 24, 30);
  } else {
    if (tab) {
      Alpha(0.8f);
      Fill(x + i + 1, y, 16, 30);
    }
    Alpha(0.5f);
    VLine(x + i, y, y + h);
    if (tab) {
      Grey(0);
      Write(tab->lines[0]);
      Alpha(0.8f);
      Grey(255);
      Write(tab->lines[1]);
    }
    Alpha(0.8f);
    Colour(150, 0, 0);
    Fill(x + i + 1, y + h - 30, 22, 30);
    Alpha(0.5f);
  }
  Grey(250);
  MDrawImage(x + i + 4, y + h - 24, 16, 18, "remove.png");
  Alpha(0.5f);
  if (tab) Write(tab->lines[2]);
  BeatSliceStart[k] = i;
  BeatSliceEnd[k] = i + 24;
}

void DrawBeatSlice(Form form, TVoices& bank, const ViewPair& pair, const Geometry& g, int zoomed, int64_t timeFrame,
                   int framed) {
  TVoice& v = *pair.voice;
  const bool stereo = form == Form::Stereo;
  const int unit = stereo ? 2 : 1;
  const Words words = WordsOf(v);
  Mouse mouse;
  MousePosition(&mouse.x, &mouse.y);
  mouse.inView = mouse.y >= g.y && mouse.y <= g.bottom && mouse.x >= g.x && mouse.x <= g.right;

  const SliceRange range = BeatSliceRange(v, zoomed != 0, unit);
  const Play play = PlayOf(pair.channel);
  bool playDrawn = !play.playing;
  const int64_t playAt = int64_t{play.position} * unit;
  const float step = ColumnStep(double(range.end) - range.start, g.width);
  BeatSliceOver = -1;
  const bool readout = float(timeFrame) >= float(range.start);
  bool cursorDone = false;
  CursorReadout cursor;

  // Mono: one band about the middle; stereo: the left channel about the
  // first quarter, the right about the third.
  const int quarter = g.height / 4, half = g.height / 2;
  const int centre = stereo ? g.y + quarter : g.y + half;
  const int lowerCentre = g.y + half + quarter;
  const float k = ValueScale(stereo ? quarter : half);

  if (framed) {
    Background(g.x, g.y, g.width, g.height, zoomed);
    if (stereo) {
      Alpha(0.2f);
      Grey(0);
      Line(g.x, g.y + half, g.right, g.y + half);
      Grey(255);
      Line(g.x, g.y + half + 1, g.right, g.y + half + 1);
      Alpha(0.7f);
    }
    Outlines(g.x, g.y, g.width, g.height);
  }
  Alpha(0.7f);
  const double start = range.start;
  int prevUpper = Row(centre, words.At(start), k);
  int prevLower = stereo ? Row(lowerCentre, words.At(start + 1.0), k) : 0;
  Grey(170);
  if (!stereo) Line(g.x, centre, g.right, centre);

  SliceMarkerWalk walk(step, stereo ? 2 : 1);
  const float ratio = float(std::max(BeatSliceRatio, 1));
  Columns(g.width, float(range.start), step, Advance::Accumulate, [&](int i, float p) {
    // The word that stands for the column: the frame's left word in stereo.
    const int64_t w = stereo ? 2 * Trunc64(double(p) / 2) : Trunc64(p);
    const double at = stereo ? double(w) : double(p);
    const int value = words[w];
    const int upper = Row(centre, value, k);
    const int col = g.x + i;
    Grey(170);
    Line(col, prevUpper, col + 1, upper);
    int lower = 0;
    if (stereo) {
      lower = Row(lowerCentre, words[w + 1], k);
      Line(col, prevLower, col + 1, lower);
    }

    Alpha(0.3f);
    EnvelopeColour(walk.Next());
    const int e = Trunc(double(BeatSliceAt(Trunc(p / ratio))) / double(k));
    VLine(col, double(centre) + e, double(centre) - e);

    // The time-frame cursor drawn over a marker at the last draw keeps it
    // hovered.
    const int next = walk.Next();
    const Hover cursorHover = BeatSliceStart[next] <= bank.ActualTimeFramePos &&
                                      bank.ActualTimeFramePos <= BeatSliceEnd[next]
                                  ? Hover::Cursor
                                  : Hover::None;
    if (const int slice = walk.At(p)) DrawMarker(slice, i, cursorHover, g, mouse, range);

    Alpha(1.0f);
    if (!playDrawn && at >= double(playAt)) {
      Colour(255, 255, 0);
      VLine(col + 1, g.y + 1, g.bottom);
      playDrawn = true;
    }
    if (!cursorDone && at >= double(timeFrame)) {
      if (readout) cursor = TimeFrameCursor(bank, col, i, p, value, g.y, g.bottom, true);
      cursorDone = true;
    }
    prevUpper = upper, prevLower = lower;
  });
  // Placed once every remove box is known, the read-out gives way to them.
  cursor.Place();
  cursor.Draw(FrameGrey(zoomed), g.bottom);
  v.WindowStart = range.start / unit;
  v.WindowEnd = range.end / unit;
}

}  // namespace

int TVoices::Display2DBeatSliceStereo(int voice, int subVoice, int x, int y, int width, int height, int right,
                                      int bottom, int zoomed, int, int, int, int timeFrame, int framed) {
  const ViewPair pair = FindPair(*this, voice, subVoice);
  if (!pair) return 1;
  DrawBeatSlice(Form::Stereo, *this, pair, {x, y, width, height, right, bottom}, zoomed, timeFrame, framed);
  return 0;
}

int TVoices::Display2DBeatSlice(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                                int zoomed, int red, int green, int blue, int timeFrame, int framed) {
  const ViewPair pair = FindPair(*this, voice, subVoice);
  if (!pair) return 0;
  if (pair.voice->CurrChannel > 1) {
    const int words = int(std::clamp<int64_t>(int64_t{timeFrame} * 2, INT_MIN, INT_MAX));
    Display2DBeatSliceStereo(voice, subVoice, x, y, width, height, right, bottom, zoomed, red, green, blue, words,
                             framed);
    return 0;
  }
  DrawBeatSlice(Form::Mono, *this, pair, {x, y, width, height, right, bottom}, zoomed, timeFrame, framed);
  return 0;
}
