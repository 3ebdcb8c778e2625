/*
 * Supplies the sample views with bounded arithmetic, lookup of a sub-voice's data and play
 * position, and shared drawing steps. Positions and rows pass through the truncating helpers, so
 * odd input can't overflow an int. Labels are first placed, which checks them against the clip
 * rectangle and the rooms already taken, and only then written. The list of taken rooms is static,
 * shared by every caller, and emptied when the viewport serial changes, so within one view the
 * label placed first wins.
 */
#include "source/sampler/voice_view_walk.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/draw2d.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mtext.h"
#include "source/sampler/voice.h"

namespace voiceview {

namespace {

// A grid denser than this many pixels a line is not drawn.
constexpr float kDenseGrid = 0.25f;
// No view has more grid lines than this, whatever its `right`.
constexpr int64_t kMaxGridLines = 1 << 16;

}  // namespace

int Trunc(double v) {
  // Clamping lets not a number through, and casting that to an int is undefined, so it is caught
  // first.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, double{INT_MIN}, double{INT_MAX}));
}

int64_t Trunc64(double v) {
  if (std::isnan(v)) return 0;
  // The bounds are exact doubles just inside the 64-bit range.
  return static_cast<int64_t>(std::clamp(v, -9.2233720368547748e18, 9.2233720368547748e18 - 1024.0));
}

// Sample units a pixel, in whole numbers: a half height of 100 gives 32767 / 98 = 334. The floor
// of 1 keeps tiny views from dividing by zero.
float ValueScale(int half) { return float(32767 / std::max(half - 2, 1)); }

// Rows grow downwards, so positive values are subtracted: value 16384 at scale 334 about row 100
// lands on row 50. An infinite scale gives the centre.
int Row(int centre, int value, float k) { return Trunc(double(centre) - double(value) / double(k)); }

int RowAbout(double centre, double value, double k) {
  if (k == 0 || !std::isfinite(k)) return Trunc(centre);
  return Trunc(centre - value / k);
}

int64_t Product(int64_t a, int64_t b) {
  constexpr int64_t kBound = int64_t{1} << 40;
  if (a <= 0 || b <= 0) return 0;
  // Dividing the bound tests for overflow before multiplying. The cap of 2^40 is beyond any int
  // frame count, even doubled for two channels, so a capped position still reads as past the data.
  return a > kBound / b ? kBound : a * b;
}

float ColumnStep(double span, int width) {
  const float step = float(span / double(width > 2 ? width - 2 : 1));
  return std::isfinite(step) ? step : 0.0f;
}

// A step of 0 or a size that isn't positive gives 0, which SegmentGrid takes as no grid.
float SegmentWidth(double size, float step) {
  const float g = float(size / double(step));
  return std::isfinite(g) && g > 0 ? g : 0.0f;
}

Words WordsOf(const TVoice& voice) {
  Words w;
  if (!voice.Sound || !voice.SamplePtr) return w;
  const int channels = std::clamp(voice.Channels(), 1, 2);
  w.data = voice.SamplePtr;
  // Counts words, not frames: 500 frames in two channels are 1000 words.
  w.count = int64_t{std::max(voice.Frames(), 0)} * channels;
  return w;
}

ViewPair FindPair(const TVoices& bank, int v, int sv) {
  ViewPair p;
  TVoice* voice = bank.Pair(v, sv);
  // Channel is indexed only once Pair has accepted v and sv. The channel pointer handed out is not
  // owned by the result.
  if (!voice || !voice->Sound || !bank.Channel[v][sv]) return p;
  p.voice = voice;
  p.channel = bank.Channel[v][sv].get();
  return p;
}

Play PlayOf(TChannel* channel) {
  Play p;
  if (channel && channel->Playing()) {
    p.playing = true;
    p.position = channel->GetPlayPosition();
  }
  return p;
}

void Colour(int r, int g, int b) { SetDrawColor(r, g, b); }
void Grey(int level) { SetDrawColor(level, level, level); }
void Alpha(float a) { SetDrawAlpha(a); }

void Line(double x0, double y0, double x1, double y1) { DrawLine(float(x0), float(y0), float(x1), float(y1)); }

void Fill(double x, double y, double w, double h) {
  // Views subtract margins from their sizes, so a small view can arrive here with a negative width
  // or height.
  if (w > 0 && h > 0) DrawRect(float(x), float(y), float(w), float(h));
}

namespace {

// What the labels of the view being drawn have taken: each room, with the
// words of a label of one line, whose shadow counts as that label.
struct Taken {
  // Left empty for boxed labels, labels of several lines and rooms from KeepClear, so none of
  // those can have a shadow.
  Box room;
  std::string single;
};

// The rooms taken in the view: a new clip rectangle begins a new view.
std::vector<Taken>& TakenInView() {
  static unsigned view = 0;
  static std::vector<Taken> taken;
  if (ViewportSerial() != view) view = ViewportSerial(), taken.clear();
  return taken;
}

// The clip rectangle the view is drawn in; nothing while none is set.
std::optional<Box> ViewBox() {
  // An empty viewport means no clipping. Labels are then placed unchecked and no room is recorded.
  Box v{};
  GetViewport(&v.x, &v.y, &v.w, &v.h);
  if (v.w <= 0 || v.h <= 0) return std::nullopt;
  return v;
}

bool Inside(const Box& b, const Box& in) {
  return b.x >= in.x && b.y >= in.y && b.x + b.w <= in.x + in.w && b.y + b.h <= in.y + in.h;
}
// Rooms that only touch don't overlap: one from 0 to 50 and the next from 50 to 100 can both be
// placed.
bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
Box Joined(const Box& a, const Box& b) {
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

}  // namespace

// Places a label whole or not at all, and draws nothing itself. A room is recorded only after
// every test has passed, so a refused label blocks no later one.
std::optional<Label> PlaceLabel(const std::vector<LineAt>& lines, std::optional<Box> box) {
  std::vector<Taken>& taken = TakenInView();
  const std::optional<Box> view = ViewBox();
  Label label;
  std::optional<Box> room = box;
  for (const LineAt& line : lines) {
    const std::string shown = view ? FitText(line.text, view->x + view->w - line.x) : line.text;
    const Box b{line.x, line.y, int(TextWidth(shown)), int(TextHeight(shown))};
    // No font draws no words, and a label without its words is left out.
    if (view && (shown.empty() || b.h <= 0 || !Inside(b, *view))) return std::nullopt;
    room = room ? Joined(*room, b) : b;
    label.lines.push_back({shown, b});
  }
  if (!room) return std::nullopt;
  label.room = *room;
  if (!view) return label;
  if (box && !Inside(*box, *view)) return std::nullopt;
  const std::string single = lines.size() == 1 && !box ? label.lines[0].text : std::string();
  for (const Taken& t : taken) {
    // Allows the same words one pixel away, as DisplayHarmonicTable does with its caption at y +
    // 16 and again at y + 15. Without this the second would be refused as overlapping the first.
    const bool shadow = !single.empty() && t.single == single && std::abs(t.room.x - label.room.x) <= 1 &&
                        std::abs(t.room.y - label.room.y) <= 1;
    if (!shadow && Overlap(t.room, label.room)) return std::nullopt;
  }
  taken.push_back({label.room, single});
  return label;
}

// Reserves a room for something other than a label. It must be called before the labels that are
// to avoid it.
void KeepClear(const Box& box) {
  std::vector<Taken>& taken = TakenInView();
  if (ViewBox()) taken.push_back({box, {}});
}

void Write(const PlacedLine& line) { DrawText(line.text, float(line.box.x), float(line.box.y)); }
void Write(const Label& label) {
  for (const PlacedLine& line : label.lines) Write(line);
}

// Words that don't fit or would cover another label are dropped silently.
void Text(const char* text, int x, int y) {
  if (const auto label = PlaceLabel({{text, x, y}})) Write(*label);
}

// The box takes the caller's current colour, and grey 255 stays set afterwards. A refused label
// leaves its box undrawn too.
void BoxedLabel(const Box& box, const std::vector<LineAt>& lines) {
  const auto label = PlaceLabel(lines, box);
  if (!label) return;
  Fill(box.x, box.y, box.w, box.h);
  Grey(255);
  Write(*label);
}

void TextOver(const Label& label, int background, int floor) {
  // Colour and alpha are saved because the backing fill changes both, and the words must appear in
  // the caller's.
  int r = 0, g = 0, b = 0;
  GetDrawColor(&r, &g, &b);
  const float alpha = GetDrawAlpha();
  Alpha(1.0f);
  Grey(background);
  const Box& room = label.room;
  // The backing stops at floor: a room at 100, 40 high, with floor 120 is filled for 20 rows. A
  // floor above the room gives a negative height, which Fill skips.
  Fill(room.x, room.y, room.w, std::min(room.y + room.h, floor) - room.y);
  Colour(r, g, b);
  Alpha(alpha);
  Write(label);
}

int FrameGrey(int zoomed) { return zoomed ? 27 : 81; }

void Background(int x, int y, int width, int height, int zoomed) {
  Grey(zoomed ? 30 : 90);
  Fill(x, y, width, height);
}

void Outlines(int x, int y, int width, int height) {
  MSetCols(0, 0, 0, 30, 255, 255, 255, 50);
  MRoundFrame(x, y, width, height - 1, 0, 0, 0, 0);
  MSetCols(0, 0, 0, 150, 0, 0, 0, 100);
  MRoundFrame(x, y + 1, width, height - 3, 0, 0, 0, 0);
  // This alpha and black are still set on return, so the next drawing must choose its own.
  Alpha(0.1f);
  Grey(0);
  Fill(x + 1, y + 2, width - 2.0, height - 5.0);
}

// A negative c or d means that end has no line or label.
void RangeLabels(int c, int d, int y, int lineEnd) {
  // Both lines first: a label stands over the other's line.
  Colour(255, 0, 0);
  if (c >= 0) VLine(c + 1.0, y + 1.0, lineEnd);
  if (d >= 0) VLine(d, y + 1.0, lineEnd);
  if (c >= 0) BoxedLabel({c + 1, y + 1, 50, 40}, {{"Range", c + 7, y + 5}, {"Start", c + 7, y + 20}});
  Colour(255, 0, 0);
  // With c 100 and d 180 the boxes span 101 to 151 and 130 to 180, so in a clipped view the second
  // is refused and only its line shows.
  if (d >= 0) BoxedLabel({d - 50, y + 1, 50, 40}, {{"Range", d - 43, y + 5}, {"End", d - 33, y + 20}});
}

void WindowOverlay(double left, double width, int y, int height) {
  Alpha(0.2f);
  Grey(0);
  Fill(left, y, width, height);
  Grey(190);
  Alpha(0.6f);
  MFrame(float(left), float(y), float(width), float(height));
}

// Draws the segment lines and returns the number, from 0, of the first at or right of column, or
// -1 if there is none before the right edge.
int SegmentGrid(int x, int y, int right, int lineEnd, float gw, int column) {
  if (!(gw > 0) || !std::isfinite(gw)) return -1;
  const float first = float(x + 1.0) + gw;
  const double end = double(right) - 1;
  if (gw < kDenseGrid) {
    // Line k (from 0) stands at x + 1 + (k + 1) gw.
    const double k = std::max(std::ceil((double(column) - (x + 1.0)) / gw) - 1.0, 0.0);
    return double(x + 1.0) + (k + 1) * gw < end ? Trunc(std::min(k, double{INT_MAX})) : -1;
  }
  int found = -1;
  int64_t n = 0;
  for (float t = first; t < end && n < kMaxGridLines; ++n) {
    VLine(t, y, lineEnd);
    if (found == -1 && t >= column) found = int(n);
    const float next = t + gw;
    // Far to the right a small gw can be lost in float rounding. Without this the same line would
    // be redrawn up to the line limit.
    if (next == t) break;
    t = next;
  }
  return found;
}

// Claims the room ahead of Draw, so labels placed in between keep out of it.
void CursorReadout::Place() {
  if (!lines.empty()) placed = PlaceLabel(lines);
}

void CursorReadout::Draw(int background, int bottom) const {
  if (!placed) return;
  Alpha(1.0f);
  Grey(255);
  // The view's dark panel ends 3 rows above its bottom, where its outlines run.
  TextOver(*placed, background, bottom - 3);
}

// Draws the cursor line at once but only prepares the readout: the caller must call Place and then
// Draw for the words to show. The bank's time frame changes only when readout is set.
CursorReadout TimeFrameCursor(TVoices& bank, int c, int i, double pos, int value, int y, int bottom, bool readout) {
  CursorReadout shown;
  if (readout) {
    shown.lines = {{"Pos:" + std::to_string(Trunc(pos)), c + 5, bottom - 32},
                   {"Val:" + std::to_string(value), c + 5, bottom - 16}};
    bank.ActualTimeFrame = Trunc(pos);
    bank.ActualTimeFramePos = i - 1;
  }
  Alpha(1.0f);
  Grey(255);
  VLine(c - 1.0, y, bottom);
  Grey(0);
  VLine(c, y, bottom);
  return shown;
}

}  // namespace voiceview
