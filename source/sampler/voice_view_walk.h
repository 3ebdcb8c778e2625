// What the bank's waveform views share: the frame they draw first, the
// sample words they read, the rows of values, and the walk over the pixel
// columns that carries the sample position from column to column in single
// precision. The guards against geometry and state that would divide by
// zero, turn a non-finite float into an int, read outside the sample or loop
// without end live here, so every view gets them the same way.
//
// Positions are doubles or 64-bit ints wherever a view doubles frame numbers
// into word numbers: a doubled field must not overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TChannel;
class TVoice;
class TVoices;

namespace voiceview {

// ---- Numbers ----------------------------------------------------------------

// v cut toward zero; not a number counts as 0 and values beyond int are held.
int Trunc(double v);
int64_t Trunc64(double v);

// 32767 / (half - 2) as an integer quotient taken as a float; the divisor is
// held at 1 for views too low for their scale.
float ValueScale(int half);
// The row of value v about centre row c: trunc(c - v / k), in double.
int Row(int centre, int value, float k);
// The same about a centre that may lie between rows (the 3D rows); a scale
// of 0 or one that is not finite draws on the centre.
int RowAbout(double centre, double value, double k);
// a * b for counts of 0 or more (sizes, steps, segment numbers), held at a
// bound far past any sample position so that strides never overflow.
int64_t Product(int64_t a, int64_t b);

// Positions a column for `span` positions spread over the width - 2 columns
// of a view, stored single; a view of 2 pixels or less (no columns) takes a
// divisor of 1 so the step stays finite.
float ColumnStep(double span, int width);
// Pixels per segment of `size` positions at `step` positions a column,
// stored single; 0 when that is not a positive finite number.
float SegmentWidth(double size, float step);

// ---- Sample words -------------------------------------------------------------

// The sample of a sub-voice as signed 16-bit words, bounded by what its
// sound holds. An index outside the sample reads 0, so a column past either
// end shows a flat line at the centre.
struct Words {
  const int16_t* data = nullptr;
  int64_t count = 0;

  int operator[](int64_t i) const { return data && i >= 0 && i < count ? data[i] : 0; }
  int At(double p) const { return (*this)[Trunc64(p)]; }
};
Words WordsOf(const TVoice& voice);

// ---- The pair -------------------------------------------------------------------

// A sub-voice that a view can draw: its slot names a pool entry that holds a
// sound, and its channel is there. A pair without either is drawn as an
// empty slot.
struct ViewPair {
  TVoice* voice = nullptr;
  TChannel* channel = nullptr;
  explicit operator bool() const { return voice != nullptr; }
};
ViewPair FindPair(const TVoices& bank, int v, int sv);

// The channel's play position when it plays; `playing` false otherwise.
struct Play {
  bool playing = false;
  int position = 0;
};
Play PlayOf(TChannel* channel);

// ---- Drawing --------------------------------------------------------------------

void Colour(int r, int g, int b);
void Grey(int level);
void Alpha(float a);
// A line with both end pixels, at whole or fractional pixels.
void Line(double x0, double y0, double x1, double y1);
// A vertical line at column cx from row y0 to row y1.
inline void VLine(double cx, double y0, double y1) { Line(cx, y0, cx, y1); }
// A filled rectangle; nothing for an empty one.
void Fill(double x, double y, double w, double h);

// ---- Labels ---------------------------------------------------------------------
// A view's labels and read-outs: lines of text, some on a box of their own
// (a highlight's range, the cross-fade point, a slice's tab). A label is
// placed whole or not at all: each line keeps the font's line height and
// lies inside the view (the clip rectangle its panel is drawn in), cut with
// an ellipsis at the view's right edge; its box lies inside the view; and
// the room it takes, box and lines, is clear of every label placed before
// it in the view and of the marks the view keeps clear (a slice's remove
// box). One that finds no room is left out, box and all, so that no text
// is drawn over text and no box stands without its words.

// A rectangle of view pixels: its top-left corner and its size.
struct Box {
  int x, y, w, h;
};
// A line of a label to place: its words and its top-left corner.
struct LineAt {
  std::string text;
  int x, y;
};
// A line as placed: its words as cut and the box they fill.
struct PlacedLine {
  std::string text;
  Box box;
};
// A label as placed: its lines, in the order given, and the room it takes.
struct Label {
  std::vector<PlacedLine> lines;
  Box room;
};
// Places a label of these lines on `box` (none: on the least box that holds
// them all, so that lines one under another share one). Nothing when it
// finds no room. With no clip rectangle set (no graphics yet) there is no
// view to keep it in: it stands as given. The same single line placed again
// a pixel off (a label's shadow) counts as that label.
std::optional<Label> PlaceLabel(const std::vector<LineAt>& lines, std::optional<Box> box = std::nullopt);
// A mark of the view that no label placed after it may cover.
void KeepClear(const Box& box);
// Draws a placed line, or each line of a placed label, in the colour and
// alpha in force.
void Write(const PlacedLine& line);
void Write(const Label& label);
// A label of one line, placed and drawn in the colour in force.
void Text(const char* text, int x, int y);
// A label on a box of the colour in force, its lines in white.
void BoxedLabel(const Box& box, const std::vector<LineAt>& lines);
// Draws a placed label over a box of the view's background grey (its room),
// in the colour and alpha in force, hiding the drawing under it. The box
// stops above row `floor`, where the view's own frame begins.
void TextOver(const Label& label, int background, int floor);

// ---- Frames and marks -------------------------------------------------------------

// The grey of a framed view inside its outlines: Background's under the
// dark panel.
int FrameGrey(int zoomed);

// The frame of a view, at the alpha in force: the background, 30 grey
// zoomed and 90 grey as an overview.
void Background(int x, int y, int width, int height, int zoomed);
// Two square outlines (black over white, then black) and the dark panel
// inside them at black 0.1. Shapes draw untextured, so nothing switches
// texturing off after the outlines.
void Outlines(int x, int y, int width, int height);

// The lines of a highlight range and their labels over them, red boxes with
// white texts, for the start column c (line at c + 1, box right of it) and
// the end column d (line at d, box left of it); -1 (or below) for none.
// Lines end at `lineEnd`.
void RangeLabels(int c, int d, int y, int lineEnd);

// The overview's box over the window range or the edit window, `width`
// pixels from column `left`: black at 0.2, outlined in 190 grey at 0.6.
void WindowOverlay(double left, double width, int y, int height);

// The segment grid: lines from (t, y) to (t, lineEnd) at t = (x + 1) + k gw
// for k = 1, 2, ... while t < right - 1, t summed in single precision.
// Returns the number, from 0, of the first line at or right of `column`, or
// -1 when none is. A grid denser than four lines a pixel is not drawn (its
// lines would fill the view) and its answer is worked out instead of
// walked; a spacing that is no positive finite number draws nothing.
int SegmentGrid(int x, int y, int right, int lineEnd, float gw, int column);

// ---- The time-frame cursor (edit and beat-slice views) ----------------------------
// The cursor's read-out, "Pos:" over "Val:" beside it: one label, on one box
// of the view's grey, drawn after the view's trace, which would otherwise
// run through it.
struct CursorReadout {
  std::vector<LineAt> lines;  // none without the read-out
  std::optional<Label> placed;
  // Takes the read-out's place among the view's labels: a view places it
  // once the marks it keeps clear are known.
  void Place();
  // In white over the view's grey, inside the outlines of a view whose
  // bottom edge (its top plus its height) is `bottom`; nothing unless placed.
  void Draw(int background, int bottom) const;
};
// At alpha 1.0: a white line at column c - 1 and a black one at c, from row y
// to `bottom`. With the read-out, "Pos:" and "Val:" are returned to stand
// beside it, 32 and 16 pixels above `bottom`; the bank keeps the position
// and the column offset i - 1 in ActualTimeFrame and ActualTimeFramePos.
CursorReadout TimeFrameCursor(TVoices& bank, int c, int i, double pos, int value, int y, int bottom, bool readout);

// ---- The column walk -------------------------------------------------------------

enum class Advance {
  Accumulate,  // p = p + step, stored single
  FrameStart,  // p = 2 trunc((p + step) / 2): the next stereo frame start at or before
};

// The position after one column.
inline float Next(float p, float step, Advance how) {
  const float s = p + step;
  if (how == Advance::Accumulate) return s;
  return float(2.0 * double(Trunc64(double(s) / 2.0)));
}

// Calls column(i, p) for the columns i = 1 .. width - 2 of a view (none
// below a width of 3), p starting at `start` and carried from column to
// column; the column count is fixed before the first column.
template <class Column>
void Columns(int width, float start, float step, Advance how, Column&& column) {
  const int columns = width > 2 ? width - 2 : 0;
  float p = start;
  for (int i = 1; i <= columns; ++i) {
    column(i, p);
    p = Next(p, step, how);
  }
}

}  // namespace voiceview
