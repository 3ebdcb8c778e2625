// Every view of the bank over geometry and state that its callers should
// never pass: frames of heights 0 to 20 and widths 0 to 4 (and a few sizes
// around them), samples of 0, 1 and a few hundred frames in mono and
// stereo, and the bad values of the pair's fields and of the channel. Built
// with AddressSanitizer and UBSan, a read outside the sample, a division by
// zero or a non-finite float turned into an int stops the run; every call
// must return, and every coordinate drawn must be finite.
//
// A view joins the sweep with a row in kViews; state that only some views
// read joins with a row in kStates.
#include <climits>
#include <cmath>
#include <limits>
#include <ostream>

#include "platform/video/events.h"
#include "source/sampler/beatslice.h"
#include "tests/sampler/view_fixture.h"

namespace {

// The far edges are passed beside the origin and size, not worked out from them, so a row can make
// the two disagree: the last frame in Frames() starts at x 50 but has its right edge at 10.
struct Frame {
  int x, y, width, height, right, bottom;
};

// At these values one more step is an overflow: adding 1 to kBig, or negating kSmall, has no int
// result, and UBSan reports it.
constexpr int kBig = INT_MAX, kSmall = INT_MIN;

// ---- The views ------------------------------------------------------------------

struct ViewRow {
  const char* name;
  // A lambda without captures converts to this plain pointer, so each row can bind its own
  // argument list to one signature. Rows address pair (1, 1), the one the tests fill with Put, and
  // both tests drop the result.
  int (*call)(TVoices& bank, const Frame& f);
  // Rows that leave this out count as drawing. Only the long-sample test reads it, to demand at
  // least one recorded call; the sweep does not, because a frame of no width or height may rightly
  // stay empty.
  bool draws = true;  // false for the hit tests and other calls that draw nothing
};

// The sweep puts a new sample and sets the state again before each row, so a row need not clean up
// after itself. Within a row that makes several calls, the later ones meet whatever the earlier
// ones left.
const ViewRow kViews[] = {
    {"Display2D overview",
     [](TVoices& b, const Frame& f) {
       return b.Display2D(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 200, 100, 50);
     }},
    {"Display2D zoomed",
     [](TVoices& b, const Frame& f) {
       return b.Display2D(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 0, 200, 100, 50);
     }},
    {"Display2D highlighted",
     [](TVoices& b, const Frame& f) {
       return b.Display2D(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 1, 200, 100, 50);
     }},
    {"Display2DStereo overview",
     [](TVoices& b, const Frame& f) {
       return b.Display2DStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 1, 200, 100, 50);
     }},
    {"Display2DStereo zoomed",
     [](TVoices& b, const Frame& f) {
       return b.Display2DStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 1, 200, 100, 50);
     }},
    {"Display2DStereox overview",
     [](TVoices& b, const Frame& f) {
       return b.Display2DStereox(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 200, 100, 50);
     }},
    {"Display2DStereox zoomed",
     [](TVoices& b, const Frame& f) {
       return b.Display2DStereox(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 1, 200, 100, 50);
     }},
    {"Display2DEdit overview",
     [](TVoices& b, const Frame& f) {
       return b.Display2DEdit(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 200, 100, 50, 5, 1);
     }},
    {"Display2DEdit zoomed",
     [](TVoices& b, const Frame& f) {
       return b.Display2DEdit(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 200, 100, 50, 0, 1);
     }},
    {"Display2DEdit cursor far out",
     [](TVoices& b, const Frame& f) {
       // The cursor's frame is the last argument but one. INT_MAX here and INT_MIN in the next row
       // make a distance to the window's start overflow if it is taken in plain int, with the
       // cursor far off either side.
       return b.Display2DEdit(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 200, 100, 50, INT_MAX, 1);
     }},
    {"Display2DEdit unframed",
     [](TVoices& b, const Frame& f) {
       return b.Display2DEdit(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 200, 100, 50, INT_MIN, 0);
     }},
    {"Display2DEditStereo zoomed",
     [](TVoices& b, const Frame& f) {
       return b.Display2DEditStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 200, 100, 50, 3, 1);
     }},
    {"Display2DEditStereo overview",
     [](TVoices& b, const Frame& f) {
       return b.Display2DEditStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 200, 100, 50, 3, 1);
     }},
    // The beat-slice views, their hit tests and the slice transfer.
    {"Display2DBeatSlice overview",
     [](TVoices& b, const Frame& f) {
       return b.Display2DBeatSlice(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 1, 2, 3, 5, 1);
     }},
    {"Display2DBeatSlice zoomed",
     [](TVoices& b, const Frame& f) {
       return b.Display2DBeatSlice(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 1, 2, 3, INT_MAX, 0);
     }},
    {"Display2DBeatSlice cursor before the start",
     [](TVoices& b, const Frame& f) {
       return b.Display2DBeatSlice(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 1, 2, 3, INT_MIN, 1);
     }},
    {"Display2DBeatSliceStereo",
     [](TVoices& b, const Frame& f) {
       return b.Display2DBeatSliceStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 1, 2, 3, 40, 1);
     }},
    {"Check2DBeatSlice",
     [](TVoices& b, const Frame& f) { return b.Check2DBeatSlice(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom); },
     false},
    {"Check2DBeatSliceStereo",
     [](TVoices& b, const Frame& f) {
       return b.Check2DBeatSliceStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom);
     },
     false},
    {"GetTimeFrame", [](TVoices& b, const Frame&) { return b.GetTimeFrame(1, 1); }, false},
    {"ApplyBeatSlice", [](TVoices& b, const Frame&) { return b.ApplyBeatSlice(1, 1); }, false},

    {"DisplaySegment", [](TVoices& b, const Frame& f) {
       return b.DisplaySegment(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0);
     }},
    {"DisplaySegmentStereo", [](TVoices& b, const Frame& f) {
       return b.DisplaySegmentStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0);
     }},
    {"DisplaySegments", [](TVoices& b, const Frame& f) {
       return b.DisplaySegments(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0);
     }},
    {"DisplaySegmentsStereo", [](TVoices& b, const Frame& f) {
       return b.DisplaySegmentsStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0);
     }},
    {"Display3d", [](TVoices& b, const Frame& f) {
       return b.Display3d(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0);
     }},
    {"Display3dTrue", [](TVoices& b, const Frame& f) {
       return b.Display3dTrue(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0);
     }},
    {"DisplayLFO", [](TVoices& b, const Frame& f) { return b.DisplayLFO(1, 1, 0, f.x, f.y, f.width, f.height); }},
    {"DisplayLFO lfo far out",
     [](TVoices& b, const Frame& f) { return b.DisplayLFO(1, 1, kSmall, f.x, f.y, f.width, f.height); }},
    {"DisplayCombine2D", [](TVoices& b, const Frame& f) {
       return b.DisplayCombine2D(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0, 4000, 1);
     }},
    {"DisplayCombine2D span 0", [](TVoices& b, const Frame& f) {
       // With a span of 0 there is nothing to divide the width by, so a scale worked out without a
       // check would divide by zero.
       return b.DisplayCombine2D(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0, 0, 0);
     }},
    {"DisplayCombine2D span at the int limits", [](TVoices& b, const Frame& f) {
       // The two calls try the ends of the int range one after the other; kSmall is also the one
       // int whose absolute value does not fit in an int.
       b.DisplayCombine2D(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0, kBig, 0);
       return b.DisplayCombine2D(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0, kSmall, 0);
     }},
    {"DisplayCombine2DStereo", [](TVoices& b, const Frame& f) {
       b.DisplayCombine2DStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0, 70, 0);
       return b.DisplayCombine2DStereo(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0, 0, 0, kSmall, 0);
     }},
    {"DisplayHarmonicTable", [](TVoices& b, const Frame& f) {
       return b.DisplayHarmonicTable(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 1, 3, 1, 0, 0, 9, 9);
     }},
    {"DisplayHarmonicTable outside the tables", [](TVoices& b, const Frame& f) {
       // The three calls pair different bad indices (4 with 300, 9 with INT_MIN, 2 with INT_MAX),
       // so a check on one index cannot hide a missing check on the other for all of them.
       b.DisplayHarmonicTable(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 4, 300, 0, 0, 0, 0, 0);
       b.DisplayHarmonicTable(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 9, kSmall, 1, kBig, kSmall,
                                     kBig, kBig);
       return b.DisplayHarmonicTable(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 2, kBig, 0, 0, 0, 0, 0);
     }},
    {"DisplayHarmonicTables", [](TVoices& b, const Frame& f) {
       b.DisplayHarmonicTables(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 4, 2);
       return b.DisplayHarmonicTables(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, kSmall, kBig);
     }},
    {"DisplayWavData", [](TVoices& b, const Frame& f) {
       return b.DisplayWavData(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, -1);
     }},
    {"DisplayWavData spans of 3 or less and far out", [](TVoices& b, const Frame& f) {
       // The row before passes -1; these calls add a tiny span, none, and both int limits. A new
       // special value of the span belongs in one of these two rows.
       b.DisplayWavData(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 3);
       b.DisplayWavData(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, 0);
       b.DisplayWavData(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, kSmall);
       return b.DisplayWavData(1, 1, f.x, f.y, f.width, f.height, f.right, f.bottom, kBig);
     }},
};

// ---- The state ------------------------------------------------------------------

struct StateRow {
  const char* name;
  // Runs after the sample is put and the slice globals are reset, so a row writes just the fields
  // it spoils. Setting them earlier would let those two steps overwrite them.
  void (*set)(TVoices& bank, TVoice& v, ViewChannel& ch);
};

// Where a row also sets CurrDisplay to a value from 11 to 14, the spoiled fields are tried
// together with that display type. A new row for a field that only one display type reads needs
// the same, or the field may never be looked at.
const StateRow kStates[] = {
    {"defaults", [](TVoices&, TVoice&, ViewChannel&) {}},
    {"playing at the start",
     [](TVoices&, TVoice&, ViewChannel& ch) { ch.playing = 1, ch.position = 0; }},
    {"playing far out",
     [](TVoices&, TVoice&, ViewChannel& ch) { ch.playing = 1, ch.position = kBig; }},
    {"playing before the start",
     [](TVoices&, TVoice&, ViewChannel& ch) { ch.playing = 1, ch.position = kSmall; }},
    {"wavetable playhead far out",
     [](TVoices&, TVoice& v, ViewChannel& ch) {
       // The cast is unchecked, so the sound that Put installs must be a ViewSound. 64 waves over
       // 300 frames leave 4 whole frames a wave; over a sample of 1 frame they leave 0.
       static_cast<ViewSound&>(*v.Sound).waves = 64;
       ch.playhead = kBig;
     }},
    {"more waves than frames",
     [](TVoices&, TVoice& v, ViewChannel& ch) {
       // More waves than any sample here has frames: whole-number division gives 0 frames a wave,
       // which must not become a divisor.
       static_cast<ViewSound&>(*v.Sound).waves = kBig;
       ch.playhead = -3;
     }},
    {"segment size 0", [](TVoices&, TVoice& v, ViewChannel&) { v.SegmentSize = 0, v.CurrDisplay = 13; }},
    {"segment size negative", [](TVoices&, TVoice& v, ViewChannel&) { v.SegmentSize = -7, v.CurrDisplay = 14; }},
    {"segment size huge", [](TVoices&, TVoice& v, ViewChannel&) { v.SegmentSize = kBig, v.CurrDisplay = 11; }},
    {"segment step 0", [](TVoices&, TVoice& v, ViewChannel&) { v.SegmentStep = 0, v.CurrDisplay = 12; }},
    {"segment of one frame", [](TVoices&, TVoice& v, ViewChannel&) { v.SegmentSize = 1, v.CurrDisplay = 14; }},
    {"negative current segment", [](TVoices&, TVoice& v, ViewChannel&) { v.CurrSegment = -5, v.CurrDisplay = 13; }},
    {"current segment far out", [](TVoices&, TVoice& v, ViewChannel&) { v.CurrSegment = kBig, v.CurrDisplay = 14; }},
    {"3D spacing of 70 and more",
     [](TVoices&, TVoice& v, ViewChannel&) { v.Spacing3d = 70, v.CurrDisplay = 11; }},
    {"3D spacing not finite",
     [](TVoices&, TVoice& v, ViewChannel&) {
       // Infinity has no int value, and infinity times 0 or minus itself is NaN; either one
       // reaching a drawn coordinate is caught by the isfinite check in Sweep.
       v.Spacing3d = std::numeric_limits<float>::infinity(), v.CurrDisplay = 12;
     }},
    {"3D angles far out",
     [](TVoices&, TVoice& v, ViewChannel&) { v.Mouse3dX = kBig, v.Mouse3dY = kSmall, v.CurrDisplay = 12; }},
    {"zoom above 600", [](TVoices& b, TVoice&, ViewChannel&) { b.SetZoom(1, 1, 5000); }},
    {"display type unknown", [](TVoices&, TVoice& v, ViewChannel&) { v.CurrDisplay = -3; }},
    {"display type above 14", [](TVoices&, TVoice& v, ViewChannel&) { v.CurrDisplay = 99; }},
    {"window before the start",
     [](TVoices&, TVoice& v, ViewChannel&) { v.WindowStart = -500, v.WindowEnd = -300; }},
    {"window before the start, segments",
     [](TVoices&, TVoice& v, ViewChannel&) { v.WindowStart = -500, v.WindowEnd = -1, v.CurrDisplay = 13; }},
    {"window past the end",
     [](TVoices&, TVoice& v, ViewChannel&) { v.WindowStart = 100000, v.WindowEnd = 100500; }},
    {"window at the int limits",
     [](TVoices&, TVoice& v, ViewChannel&) { v.WindowStart = kBig, v.WindowEnd = kSmall; }},
    {"window at the int limits, segments",
     [](TVoices&, TVoice& v, ViewChannel&) { v.WindowStart = kSmall, v.WindowEnd = kBig, v.CurrDisplay = 11; }},
    {"edit window before the start",
     [](TVoices&, TVoice& v, ViewChannel&) { v.EditWindowStart = -400, v.EditWindowEnd = 3; }},
    {"edit window past the end",
     [](TVoices&, TVoice& v, ViewChannel&) { v.EditWindowStart = 100000, v.EditWindowEnd = kBig; }},
    {"edit window reversed",
     [](TVoices&, TVoice& v, ViewChannel&) { v.EditWindowStart = kBig, v.EditWindowEnd = 0; }},
    {"ranges at the int limits",
     [](TVoices&, TVoice& v, ViewChannel&) {
       // The length from kSmall to kBig is 4294967295, which no int holds, so a plain end minus
       // start overflows.
       v.HighlightStart = kSmall, v.HighlightEnd = kBig;
       v.LoopStart = kSmall, v.LoopEnd = kBig, v.LoopXFade = kBig;
     }},
    {"ranges reversed",
     [](TVoices&, TVoice& v, ViewChannel&) {
       v.HighlightStart = kBig, v.HighlightEnd = kSmall;
       // A loop length of 50 to 2 comes out as -48, less than even a cross-fade of 1.
       v.LoopStart = 50, v.LoopEnd = 2, v.LoopXFade = 1;
     }},
    {"wavetable marks far out", [](TVoices&, TVoice& v, ViewChannel&) { v.MarkA = kBig, v.MarkB = kSmall; }},
    {"3D spacing far below", [](TVoices&, TVoice& v, ViewChannel&) { v.Spacing3d = -1e30f, v.CurrDisplay = 12; }},
    {"segment size and step at the int limit",
     [](TVoices&, TVoice& v, ViewChannel&) { v.SegmentSize = kBig, v.SegmentStep = kBig, v.CurrSegment = kBig; }},
    {"mono read as stereo", [](TVoices&, TVoice& v, ViewChannel&) { v.CurrChannel = 2; }},
    {"channel count far out", [](TVoices&, TVoice& v, ViewChannel&) { v.CurrChannel = kBig; }},
    // Beat-slice state (put back before every state).
    {"slices crowded, mouse on a marker, one moving",
     [](TVoices& b, TVoice&, ViewChannel&) {
       // Dividing by 3 piles markers on the same frame: entries 3, 4 and 5 all stand at frame 1,
       // and entry 59 at frame 19. Slices of no length and markers in one column both come up.
       for (int k = 1; k < 60; ++k) BeatSlices[k] = k / 3;
       // Entries start at 1, so a count of 60 is one past the last one filled, 59.
       BeatSlicesCount = 60, BeatSliceRatio = 1, BeatSliceMove = 2;
       // The frames of the grid start at (5, 7), so this point lies inside those at least 3 wide
       // and 3 high and outside the smaller ones.
       SetMousePosition(7, 9);
       b.ActualTimeFramePos = 1;
     }},
    {"slice table overfull, ratio 0",
     [](TVoices&, TVoice&, ViewChannel&) {
       for (int& p : BeatSlices) p = 1;
       // The count is far beyond the table, so a loop bounded by the count alone would run off the
       // array. The ratio of 0 is the divisor case.
       BeatSlicesCount = kBig, BeatSliceRatio = 0, BeatSliceMove = 255;
       // The grid's own origin: inside every frame of the grid that has at least one pixel.
       SetMousePosition(5, 7);
     }},
    {"slice points far out, ratio negative",
     [](TVoices&, TVoice&, ViewChannel&) {
       // The points are out of order and at both int limits, so the gap between the first two
       // overflows an int, and a search that expects rising points meets a fall.
       BeatSlices[1] = kSmall, BeatSlices[2] = kBig, BeatSlices[3] = -1, BeatSlices[4] = 0;
       BeatSlicesCount = 4, BeatSliceRatio = -12, BeatSliceMove = 1, BeatSliceVoice = 1;
     }},
    {"slice extents and cursor far out",
     [](TVoices& b, TVoice&, ViewChannel&) {
       // Start and end together give each slice a length too large for an int, as with the
       // highlight range above.
       for (int& e : BeatSliceStart) e = kSmall;
       for (int& e : BeatSliceEnd) e = kBig;
       // The voice number is far past any bank, so it must be checked before it is used as an
       // index.
       BeatSlices[2] = 3, BeatSlicesCount = 3, BeatSliceVoice = kBig;
       b.ActualTimeFrame = kBig, b.ActualTimeFramePos = kSmall;
     }},
    {"slice transfer into every voice",
     [](TVoices&, TVoice&, ViewChannel&) {
       // Slices one frame long, at frames 1 to 199: all within the 300-frame samples, nearly all
       // past the end of the shorter ones. The table must hold at least 200 entries for this loop.
       for (int k = 1; k < 200; ++k) BeatSlices[k] = k;
       BeatSlicesCount = 200, BeatSliceRatio = 1, BeatSliceVoice = 2;
     }},
};

// ---- The sweep --------------------------------------------------------------------

std::vector<Frame> Frames() {
  std::vector<Frame> out;
  // 21 heights by 5 widths give 105 frames, whose far edges agree with their sizes.
  for (int h = 0; h <= 20; ++h)
    for (int w = 0; w <= 4; ++w) out.push_back({5, 7, w, h, 5 + w, 7 + h});
  // The cases the grid lacks: a negative size, an ordinary view, a flat one, a narrow one, and one
  // whose far edges lie before its origin.
  for (Frame f : {Frame{0, 0, -5, -5, 0, 0}, Frame{3, 3, 200, 100, 203, 103}, Frame{3, 3, 200, 5, 203, 8},
                  Frame{3, 3, 5, 100, 8, 103}, Frame{50, 20, 30, 30, 10, 5}})
    out.push_back(f);
  return out;
}

struct SampleKind {
  const char* name;
  // Frames are counted per channel: 300 stereo frames are 600 words.
  int frames, channels;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// without it a failure prints the struct's raw bytes.
void PrintTo(const SampleKind& k, std::ostream* os) { *os << k.name; }

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class ViewSweep : public ViewTestOf<TVoices>, public testing::WithParamInterface<SampleKind> {
 protected:
  // Runs every view on every frame for one state; the drawing must stay finite.
  void Sweep(const StateRow& state) {
    const SampleKind kind = GetParam();
    for (const Frame& f : Frames()) {
      for (const ViewRow& view : kViews) {
        // Made anew for each call because Put takes the buffer by move. It has exactly the words
        // the sample needs, and none at all for 0 frames.
        std::vector<int16_t> words(size_t(kind.frames) * kind.channels);
        // The odd step spreads the words over the whole 16-bit range: word 0 is -32768, word 1 is
        // -24849. The subtraction is done in size_t and wraps below zero; the narrowing to 16 bits
        // brings back the signed value.
        for (size_t i = 0; i < words.size(); ++i) words[i] = int16_t((i * 7919) % 65536 - 32768);
        TVoice& v = Put(1, 1, std::move(words), kind.channels);
        // The slice tables are globals, not part of the bank, so a new sample does not clear them
        // and one state's slices would leak into the next.
        BeatSliceResetGlobals();
        state.set(bank, v, *channel);
        rec.calls.clear();
        view.call(bank, f);
        for (const DrawCall& c : rec.calls)
          for (float xy : c.xy)
            if (!std::isfinite(xy)) {
              ADD_FAILURE() << view.name << " drew a non-finite point in state " << state.name << " at width "
                            << f.width << " height " << f.height;
              // The first bad point ends this state, so one broken view does not repeat its
              // message for every frame. The next state still runs.
              return;
            }
      }
    }
  }
};

TEST_P(ViewSweep, EveryViewReturnsOnEveryFrameAndState) {
  for (const StateRow& state : kStates) Sweep(state);
}

// The last argument turns each kind's name into the test's suffix, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Samples, ViewSweep,
                         testing::Values(SampleKind{"mono0", 0, 1}, SampleKind{"mono1", 1, 1},
                                         SampleKind{"mono300", 300, 1}, SampleKind{"stereo0", 0, 2},
                                         SampleKind{"stereo1", 1, 2}, SampleKind{"stereo300", 300, 2}),
                         [](const testing::TestParamInfo<SampleKind>& info) { return std::string(info.param.name); });

// A sample long enough that single-precision positions no longer hold
// every frame, zoomed to a few hundred frames at its end: the columns that
// drift past the end read nothing outside the sample.
TEST_F(ViewTest, LongSampleZoomedNearItsEnd) {
  // A float holds every whole number only up to 2^24, 16777216; beyond that, neighbouring frames
  // share a value. In stereo there are 10000000 frames, but the word index still passes the limit.
  constexpr int kFrames = 20'000'000;
  for (int channels : {1, 2}) {
    const int frames = kFrames / channels;
    TVoice& v = Put(1, 1, std::vector<int16_t>(size_t(frames) * channels, 1000), channels);
    // Over 600 columns these spans give 200 columns a frame, 2 columns a frame, and about 8 frames
    // a column, so both stretched and squeezed drawing end at the sample's last frame.
    for (int span : {3, 300, 5000}) {
      v.WindowStart = v.EditWindowStart = frames - span;
      v.WindowEnd = v.EditWindowEnd = frames;
      // The highlight starts halfway through the window and runs 10 frames past the sample, so its
      // end has to be cut to what exists.
      v.HighlightStart = frames - span / 2, v.HighlightEnd = frames + 10;
      channel->playing = 1, channel->position = frames - 1;
      for (const ViewRow& view : kViews) {
        SCOPED_TRACE(view.name);
        // Without this, the calls of an earlier view would satisfy the check below for a view that
        // drew nothing.
        rec.calls.clear();
        view.call(bank, Frame{0, 0, 600, 120, 600, 120});
        if (view.draws) {
          EXPECT_FALSE(rec.calls.empty());
        }
      }
    }
  }
}

}  // namespace
