// The 3D views: the sample cut into rows of SegmentSize words that start one
// stride apart, drawn as an oblique waterfall or turned through two angles
// taken from the mouse. The first row at or after the window start is red,
// the others grey; the play position is marked once in yellow.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/system/runtime.h"
#include "source/sampler/voice.h"
#include "source/sampler/voice_view_walk.h"

namespace {

using namespace voiceview;

// Above this many groups of ten rows a view shows its density message.
constexpr int kDenseGroups = 20;

// The set-up both views share. Positions count words: a stereo sub-voice
// doubles its length, window start, play position, row size and step.
struct Landscape {
  Landscape(const ViewPair& pair, int x, int y, int w, int h, bool productFirst) : words(WordsOf(*pair.voice)) {
    const TVoice& voice = *pair.voice;
    hw = w / 2;
    qh = h / 4;
    len = voice.Frames();
    size = std::max(voice.SegmentSize, 1);
    const int64_t step = std::max(voice.SegmentStep, 1);
    ws = voice.WindowStart;
    const int64_t frameStride = Product(size, step);
    rows = double(len) / double(frameStride);
    // Views of 10 or 11 pixels draw no trace: their step is never used.
    q = hw != 5 ? float(size) / float(hw - 5) : 0.0f;
    Grey(30);
    Fill(x, y, w, h);
    const Play play = PlayOf(pair.channel);
    marker = play.playing ? play.position : len + 1;
    if (voice.CurrChannel == 2) ws *= 2, size *= 2, q *= 2, len *= 2, marker *= 2;
    stride = Product(size, step);
    // The true view counts rows over the frame stride, so a stereo sample
    // reaches the limit at half the length.
    groups = len / (productFirst ? frameStride : stride) / 10;
  }

  bool TooDense() const { return groups >= kDenseGroups; }
  int64_t Visited() const { return 10 * (groups + 1); }
  // Sets the row's colour: red for the first row at or after the window start.
  void RowColour(int64_t pos) const {
    if (pos == ws || (pos - stride < ws && ws < pos))
      Colour(255, 40, 40);
    else
      Grey(160);
  }
  int Value(float p) const { return double(p) >= double(len) ? 0 : words.At(p); }
  // True once, at the first point whose position reaches the play position.
  bool Mark(float p) {
    if (double(marker) <= double(p) && double(p) < double(len)) {
      marker = len + 1;
      return true;
    }
    return false;
  }

  Words words;
  int hw, qh;
  int64_t len, size, ws, stride, marker, groups;
  double rows;  // the number of rows as a fraction
  float q;      // positions per pixel along a row
};

// Its two lines say one thing: they show together or not at all.
void DenseMessage(int x, int y) {
  if (const auto message = PlaceLabel({{"The density of the current Segment Length and Step Size is too high", x, y},
                                       {"Increase Segment Length and/or Segment Step to view in 3d.", x, y + 16}}))
    Write(*message);
}

}  // namespace

int TVoices::Display3d(int v, int sv, int x, int y, int w, int h, int, int bottom, int, int, int) {
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  Landscape land(pair, x, y, w, h, false);
  if (land.TooDense()) {
    Grey(255);
    Alpha(0.5f);
    DenseMessage(x, y);
    return 1;
  }
  const double hw = land.hw, qh = land.qh;
  // Only rows that start inside the sample are drawn (r below the row
  // count), so the shifts stay within half the view.
  const double dy = land.rows > 0 ? (h / 2) / land.rows : 0, dx = land.rows > 0 ? (w / 2) / land.rows : 0;
  const double slope = hw != 0 ? (qh / 2) / hw : 0;
  const double vs = qh / 2 - 8 != 0 ? 32767 / (qh / 2 - 8) : 0;
  // Points 2 .. hw - 5 of a row.
  const int points = land.hw - 5;
  int64_t pos = 0;
  for (int64_t r = 0; r < land.Visited(); r++, pos += land.stride) {
    if (pos >= land.len) continue;
    land.RowColour(pos);
    const double rx = x + 2 + r * dx, by = bottom - 2 - qh - r * dy;
    const double ya = by - qh / 2, yb = by + qh / 2;
    int py = RowAbout(by, land.Value(float(pos)), vs);
    double o0 = 0, o = 0;
    Columns(points + 1, float(pos), land.q, Advance::Accumulate, [&](int i, float p) {
      const int k = i + 1;
      const int yk = RowAbout(by, land.Value(p), vs);
      Line(rx + k - 2, py + o0, rx + k - 1, yk + o);
      if (land.Mark(p)) {
        Colour(255, 255, 0);
        VLine(rx + k + 1, ya + 1 + o, yb - 1 + o);
      }
      py = yk;
      o0 = o;
      o += slope;
    });
  }
  return 0;
}

int TVoices::Display3dTrue(int v, int sv, int x, int y, int w, int h, int, int, int, int, int) {
  const ViewPair pair = FindPair(*this, v, sv);
  if (!pair) return 1;
  const TVoice& voice = *pair.voice;
  Landscape land(pair, x, y, w, h, true);
  Grey(160);
  if (land.TooDense()) {
    DenseMessage(x, y);
    return 1;
  }
  const auto help = PlaceLabel(
      {{"Click and drag with the mouse to change the angle of view, Press Shift+mouse to alter the spacing.", x, y}});
  // A spacing of 70 or more would leave no depth (or mirror it): the depth
  // factor is held at its smallest positive step.
  const double spacing = std::isfinite(voice.Spacing3d) ? std::clamp<double>(voice.Spacing3d, -1e6, 69) : 0;
  const double f = (70 - std::trunc(spacing)) / 10;
  const double zs = 128 * f, zo = double(land.len) / (2 * 128 * f);
  const double cx = x + w / 2, cy = y + h / 2;
  const double a = w != 0 ? (double(voice.Mouse3dX) - w / 4) / w * 360 : 0;
  const double b = h != 0 ? (double(h) - voice.Mouse3dY) / h * 144 : 0;
  const double sa = Sin(a), ca = Cos(a), sb = Sin(-b), cb = Cos(-b);
  const double hw = land.hw;
  // Points 0 .. hw - 5 of a row, joined by lines.
  const int points = land.hw - 5;
  int64_t pos = 0;
  for (int64_t r = 0; r < land.Visited(); r++, pos += land.stride) {
    if (pos >= land.len) continue;
    land.RowColour(pos);
    int px = 0, py = 0;
    Columns(points + 3, float(pos), land.q, Advance::Accumulate, [&](int i, float p) {
      const int k = i - 1;
      const double u = (k - hw / 1.6) / 10, e = -land.Value(p) / 3000.0, z = p / zs - zo;
      const double X = z * ca + u * sa, D = u * ca - z * sa, Y = D * cb - e * sb;
      const int sx = Trunc(X * 10 + cx), sy = Trunc(Y * 10 + cy);
      if (k > 0) Line(sx, sy, px, py);
      if (land.Mark(p)) {
        Colour(255, 255, 0);
        VLine(sx, sy - 40.0, sy + 40.0);
      }
      px = sx, py = sy;
    });
  }
  // Over the landscape, which may rise through it.
  if (help) {
    Grey(160);
    TextOver(*help, 30, y + h);
  }
  return 0;
}
