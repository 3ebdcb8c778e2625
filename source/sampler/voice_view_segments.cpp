// The segment views: one segment across the whole view, and the grid of the
// first 120 segments (12 rows of 10 boxes) with the box at the window start
// highlighted. A segment is SegmentSize frames; segment starts lie one
// stride, SegmentSize x SegmentStep frames, apart.
#include <algorithm>
#include <cstdint>

#include <cmath>

#include "source/draw2d/mgraphics.h"
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

namespace {

using namespace voiceview;

// Sample units a pixel for a half swing of `pixels` rows; a view too low to
// have any gets an infinite scale and draws flat on its centres.
float Scale(double units) { return units != 0 ? float(units) : INFINITY; }

// One call's view of the sub-voice. Every position counts words of the data:
// a two-channel sub-voice doubles its frame positions and step.
class SegmentBoxes {
 public:
  SegmentBoxes(const ViewPair& pair, int boxWidth, int x, int y, int w, int h) : words_(WordsOf(*pair.voice)) {
    const TVoice& voice = *pair.voice;
    W = voice.WindowStart;
    Z = std::max(voice.SegmentSize, 1);
    L = voice.Frames();
    // Boxes of 5 pixels or less draw no column, so their step is never used.
    s_ = boxWidth > 5 ? float(Z) / float(boxWidth - 5) : 0.0f;
    Grey(30);
    Fill(x, y, w, h);
    const Play play = PlayOf(pair.channel);
    P_ = play.playing ? play.position : L + 1;
    if (voice.CurrChannel == 2) W *= 2, Z *= 2, L *= 2, P_ *= 2, s_ *= 2;
    D = Product(Z, std::max(voice.SegmentStep, 1));
  }

  // The frame and fill of the box at (X, Y) showing the segment from S, its
  // centre line, and the trace colour set; true for the highlighted box.
  bool Box(int X, int Y, int w, int h, int64_t S) const {
    const bool lit = S == W || (S - D < W && W < S);
    if (lit) {
      AppHL.SetFG();
      Alpha(0.3f);
      Fill(X + 2, Y + 2, w - 4, h - 4);
      Alpha(1.0f);
    } else {
      Grey(40);
      Fill(X + 2, Y + 2, w - 4, h - 4);
      Grey(50);
    }
    const int l = X + 2, t = Y + 2, r = X + w - 3, b = Y + h - 3;
    Line(l, t, r, t);
    Line(l, t, l, b);
    Line(l, b, r, b);
    Line(r, t, r, b);
    Grey(50);
    const int m = Y - 2 + h / 2;
    Line(l, m, r, m);
    if (lit)
      Colour(255, 40, 40);
    else
      Grey(160);
    return lit;
  }

  // One trace over the stored words from S, about centre row c at scale k:
  // columns 2 .. w - 5 of the box, the first line flat.
  void Trace(int X, int Y, int w, int h, int64_t S, int c, float k) {
    int prev = words_[S];
    Columns(w - 4, float(S), s_, Advance::Accumulate, [&](int n, float p) {
      const int i = n + 1;
      const int v = double(p) >= double(L) ? 0 : words_.At(p);
      Line(X + i, Row(c, prev, k), X + i + 1, Row(c, v, k));
      Marker(X, Y, h, i, p);
      prev = v;
    });
  }

  // Left and right traces, one frame a column: the even word at or below the
  // position and the word after it.
  void StereoTrace(int X, int Y, int w, int h, int64_t S, int q, float k) {
    const int cl = Y + 2 + q, cr = Y + 3 * q;
    int left = words_[S & ~int64_t{1}], right = words_[(S & ~int64_t{1}) + 1];
    Columns(w - 4, float(S), s_, Advance::Accumulate, [&](int n, float p) {
      const int i = n + 1;
      const int64_t e = double(p) >= double(L) ? L : Trunc64(p) & ~int64_t{1};
      const int l = e >= L ? 0 : words_[e], r = e >= L ? 0 : words_[e + 1];
      Line(X + i, Row(cl, left, k), X + i + 1, Row(cl, l, k));
      Line(X + i, Row(cr, right, k), X + i + 1, Row(cr, r, k));
      Marker(X, Y, h, i, double(e));
      left = l, right = r;
    });
  }

  int64_t W, Z, L, D;  // window start, segment size, length, stride

 private:
  // At most one marker a call: at the first column whose position reaches
  // the play position. Its yellow stays for the rest of the box's traces.
  void Marker(int X, int Y, int h, int i, double p) {
    if (double(P_) <= p && p < double(L)) {
      Colour(255, 255, 0);
      VLine(X + i + 3, Y + 3, Y + h - 4);
      P_ = L + 1;
    }
  }

  Words words_;
  float s_;  // positions a column
  int64_t P_;
};

// The grid of 12 rows of 10 boxes from the first segment; the box holding
// the window start sets CurrSegment. In stereo, box n starts at frame n x
// stride, as the mouse picks it, and steps a frame's two words per frame of
// the segment.
void SegmentGrid(const ViewPair& pair, int x, int y, int w, int h, bool stereo) {
  const int cw = w / 10, ch = h / 12, q = ch / 4;
  SegmentBoxes boxes(pair, cw, x, y, w, h);
  const int d = (stereo ? q : ch / 2) - 8;
  const float k = Scale(d != 0 ? 32767.0 / d : 0);
  int64_t S = 0;
  for (int r = 0; r < 12; r++)
    for (int c = 0; c < 10; c++, S += boxes.D) {
      if (S >= boxes.L) continue;
      const int X = x + c * cw, Y = y + r * ch;
      if (boxes.Box(X, Y, cw, ch, S)) pair.voice->CurrSegment = int(S / boxes.Z);
      if (stereo)
        boxes.StereoTrace(X, Y, cw, ch, S, q, k);
      else
        boxes.Trace(X, Y, cw, ch, S, Y - 2 + ch / 2, k);
    }
}

}  // namespace

int TVoices::DisplaySegment(int v, int sv, int x, int y, int w, int h, int, int, int, int, int) {
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  SegmentBoxes boxes(pair, w, x, y, w, h);
  // A segment before the data (CurrSegment below 0) shows like one past it.
  const int segment = pair.voice->CurrSegment;
  if (segment < 0) return 0;
  const int64_t S = Product(boxes.D, segment);
  if (S >= boxes.L) return 0;
  boxes.Box(x, y, w, h, S);
  // The integer divisor is 0 for views 16 or 17 pixels high: drawn flat.
  const int d = h / 2 - 8;
  boxes.Trace(x, y, w, h, S, y - 2 + h / 2, Scale(d != 0 ? 32767 / d : 0));
  return 0;
}

int TVoices::DisplaySegmentStereo(int v, int sv, int x, int y, int w, int h, int right, int bottom, int r, int g,
                                  int b) {
  return DisplaySegment(v, sv, x, y, w, h, right, bottom, r, g, b);
}

int TVoices::DisplaySegments(int v, int sv, int x, int y, int w, int h, int, int, int, int, int) {
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  SegmentGrid(pair, x, y, w, h, false);
  return 0;
}

int TVoices::DisplaySegmentsStereo(int v, int sv, int x, int y, int w, int h, int, int, int, int, int) {
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  SegmentGrid(pair, x, y, w, h, true);
  return 0;
}
