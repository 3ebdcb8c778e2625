// The view window, edit window, segments and 3D angle of a sub-voice, set
// from values, scroll steps and mouse positions.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "source/sampler/voice.h"

namespace {

// The floor of 1 lets callers divide by the result whatever the stored field holds.
int SegSize(const TVoice& voice) { return std::max(voice.SegmentSize, 1); }
int SegStep(const TVoice& voice) { return std::max(voice.SegmentStep, 1); }
// The product is taken in 64 bits and capped at INT_MAX. It is never below 1, so GetSegment and
// GetLastSegment can divide by it.
int Stride(const TVoice& voice) {
  return static_cast<int>(std::min<int64_t>(int64_t{SegSize(voice)} * SegStep(voice), INT_MAX));
}
int ClampInt(int64_t x) { return static_cast<int>(std::clamp<int64_t>(x, INT_MIN, INT_MAX)); }
// A float cut to an int; not a number counts as 0, out of range is held.
int Whole(double x) {
  if (!std::isfinite(x)) return x > 0 ? INT_MAX : (x < 0 ? INT_MIN : 0);
  return static_cast<int>(std::clamp(x, double{INT_MIN}, double{INT_MAX}));
}

}  // namespace

// Displays above 10 snap the window to one segment, while the others move it at its present width.
// Returns 1 when the start stayed where it was and 0 when it moved, but also 0 for a missing pair
// or an unset window.
int TVoices::SetWindowStart(int v, int sv, int s) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  const int before = voice->WindowStart;
  const int64_t L = voice->Frames();
  s = std::max(s, 0);
  if (voice->CurrDisplay > 10) {
    const int seg = SegSize(*voice);
    // Rounds down to a multiple of the segment size: 1050 with segments of 400 gives 800.
    int64_t start = int64_t{s / seg} * seg;
    const int64_t T = L * voice->CurrChannel;
    // A start too near the end is pulled back. With T 1000 and segments of 400, a request for 900
    // snaps to 800, which is above 600, so the window becomes 599 to 999, no longer on a segment
    // multiple.
    if (start > T - seg) start = std::max<int64_t>(T - seg - 1, 0);
    voice->WindowStart = ClampInt(start);
    voice->WindowEnd = ClampInt(start + seg);
  } else {
    // An end of -1 means no window is set, so there is no width to carry along.
    if (voice->WindowEnd == -1) return 0;
    const int64_t W = int64_t{voice->WindowEnd} - voice->WindowStart;
    // With 1000 frames and a width of 400, a start of 700 would end at 1100, so the window is held
    // at 599 to 999. A width of L or more starts at 0 and shrinks to end at L - 1.
    if (s + W > L) {
      voice->WindowStart = ClampInt(std::max<int64_t>(L - W - 1, 0));
      voice->WindowEnd = ClampInt(L - 1);
    } else {
      voice->WindowStart = s;
      voice->WindowEnd = ClampInt(s + W);
    }
  }
  return voice->WindowStart == before ? 1 : 0;
}

int TVoices::GetWindowStart(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->WindowStart : 0;
}

// A missing pair answers -1, the same value as a window that is not set.
int TVoices::GetWindowEnd(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->WindowEnd : -1;
}

int TVoices::SetWindowPos(int v, int sv, int d) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  const int64_t stride = int64_t{GetSegmentSize(v, sv)} * std::max(GetSegmentStep(v, sv), 1);
  // Up to display 10, d is multiplied by the segment step. Above it only the sign of d counts:
  // with size 400 and step 2, a d of 3 moves 800, and a d of 0 moves back 800.
  const int64_t D = GetDisplay(v, sv) <= 10 ? int64_t{d} * std::max(GetSegmentStep(v, sv), 1) : (d > 0 ? stride : -stride);
  const int64_t start = GetWindowStart(v, sv);
  if (d > 0) return SetWindowStart(v, sv, ClampInt(start + D));
  // D is zero or negative here, so the test asks whether the move stays above 0. A start of 500
  // with D at -800 goes to 0.
  return SetWindowStart(v, sv, start > -D ? ClampInt(start + D) : 0);
}

// Pages by ten strides, one row of the ten-column segment grid. Only the sign of d matters, and 0
// pages back.
int TVoices::SetWindowPos2(int v, int sv, int d) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  const int64_t page = int64_t{Stride(*voice)} * 10;
  const int64_t start = voice->WindowStart;
  if (d > 0) return SetWindowStart(v, sv, ClampInt(start + page));
  return SetWindowStart(v, sv, start > page ? ClampInt(start - page) : 0);
}

int TVoices::SetSegment(int v, int sv, int n) {
  if (TVoice* voice = Pair(v, sv)) SetWindowStart(v, sv, ClampInt(int64_t{n} * Stride(*voice)));
  return 0;
}

// Inverse of SetSegment, rounded down: a start of 1700 with a stride of 800 is segment 2. After
// SetWindowStart has held a start near the end, this can be lower than the number that was set.
int TVoices::GetSegment(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->WindowStart / Stride(*voice) : 0;
}

int TVoices::GetLastSegment(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? voice->Frames() / Stride(*voice) : 0;
}

int TVoices::GetSegmentSize(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? SegSize(*voice) : 0;
}

// The size given is the stride, segment size times step, not the distance from WindowStart to
// WindowEnd.
int TVoices::GetWindowSize(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? Stride(*voice) : 0;
}

int TVoices::GetSegmentStep(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  return voice ? SegStep(*voice) : 0;
}

int TVoices::SetSegmentSize(int v, int sv, int size) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  // An empty sample would store 0, which the segment arithmetic divides by.
  voice->SegmentSize = std::max(std::min(size, voice->Frames()), 1);
  // In display 10 the window is kept one segment wide, so its end follows the new size.
  if (voice->CurrDisplay == 10) voice->WindowEnd = ClampInt(int64_t{voice->WindowStart} + voice->SegmentSize);
  return 0;
}

int TVoices::SetSegmentStep(int v, int sv, int step) {
  if (TVoice* voice = Pair(v, sv)) voice->SegmentStep = std::max(step, 1);
  return 0;
}

// Picks a box of the 10 by 12 grid, in display 14 only. The view's own position is ignored, so mx
// and my must count from its corner.
int TVoices::SetSegmentFromMouse(int v, int sv, int mx, int my, int, int, int w, int h) {
  TVoice* voice = Pair(v, sv);
  if (!voice || voice->CurrDisplay != 14) return 0;
  const int cw = w / 10, rh = h / 12;
  // Views under 10 pixels wide or 12 high have empty boxes, which would be divided by below.
  if (cw < 1 || rh < 1) return 0;
  const int row = Whole(static_cast<float>(my) / rh);
  // In a view of 500 by 240 a box is 50 by 20. The mouse at 130, 45 gives row 2, then 2.6 + 20,
  // cut to cell 22.
  const int cell = Whole(static_cast<float>(mx) / cw + static_cast<float>(row) * 10.0f);
  SetWindowStart(v, sv, ClampInt(int64_t{cell} * Stride(*voice)));
  return cell;
}

int TVoices::SetWindowFromMouse(int v, int sv, int mx, int w) {
  TVoice* voice = Pair(v, sv);
  if (!voice || w <= 2) return 0;
  const int64_t L = voice->Frames();
  if (voice->CurrDisplay == 10) {
    int64_t half = voice->WindowEnd == -1 ? 0 : (int64_t{voice->WindowEnd} - voice->WindowStart) / 2;
    half = std::max<int64_t>(half, 0);
    // Centres the window on the mouse. With 10000 frames, w 502 and mx 250, p is 5000, and a half
    // width of 200 starts the window at 4800. The product needs 64 bits for long samples.
    const int64_t p = int64_t{mx} * L / (w - 2);
    return SetWindowStart(v, sv, ClampInt(std::max<int64_t>(p - half, 0)));
  }
  const double segments = static_cast<double>(L) / SegSize(*voice);
  // With 8000 frames, size 400, step 2 and w 400, there are 20 segments of 20 pixels. An mx of 200
  // gives 100 / 20 = 5, and 5 strides of 800 start at 4000, half way in. An empty sample makes the
  // divisor infinite and n 0.
  const int n = Whole((mx / SegStep(*voice)) / (w / segments));
  return SetWindowStart(v, sv, ClampInt(int64_t{n} * Stride(*voice)));
}

int TVoices::SetWindowAll(int v, int sv) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  // Both ends are written directly, since SetWindowStart would keep the old width or snap to a
  // segment.
  voice->WindowStart = 0;
  voice->WindowEnd = Whole(GetLength(v, sv) * GetStereo(v, sv));
  return 0;
}

// Widens the window by d at each end, or narrows it when d is negative, in displays 10 to 12.
int TVoices::SetWindowModify(int v, int sv, int d) {
  TVoice* voice = Pair(v, sv);
  if (!voice || voice->CurrDisplay < 10 || voice->CurrDisplay > 12) return 0;
  const int64_t L = voice->Frames();
  if (voice->WindowEnd == -1) {
    // An unset window can't widen. A d of -100 on 10000 frames sets it to 100 to 9900.
    if (d > 0) return 0;
    voice->WindowStart = ClampInt(-int64_t{d});
    voice->WindowEnd = ClampInt(L + d);
    return 0;
  }
  const int64_t W = int64_t{voice->WindowEnd} - voice->WindowStart;
  if (W + d < 400) {
    voice->WindowEnd = ClampInt(int64_t{voice->WindowStart} + 400);
  } else if (W > L) {
    voice->WindowStart = 0;
    voice->WindowEnd = -1;
  } else {
    voice->WindowStart = ClampInt(std::max<int64_t>(int64_t{voice->WindowStart} - d, 0));
    voice->WindowEnd = ClampInt(int64_t{voice->WindowEnd} + d);
    // The check above adds d once although both ends move. From 2000 to 3000, a d of -600 passes
    // it and gives 2600 to 2400, so the end is put back at 3000.
    if (voice->WindowEnd < voice->WindowStart) voice->WindowEnd = ClampInt(int64_t{voice->WindowStart} + 400);
  }
  return 0;
}

int TVoices::SetZoom(int v, int sv, int zoom) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  const int L = voice->Frames();
  // Above 600 the end would fall before the start.
  const float f = static_cast<float>(600 - std::min(zoom, 600)) / 600.0f;
  // With 12000 frames and a start of 1000, zoom 300 ends at 7000. Zoom 0 would end at 13000 and is
  // held to 12000.
  const float end = static_cast<float>(voice->EditWindowStart) + static_cast<float>(L) * f;
  voice->EditWindowEnd = std::min(Whole(end), L);
  return 0;
}

int TVoices::SetEditWindowFromMouse(int v, int sv, int mx, int w) {
  TVoice* voice = Pair(v, sv);
  if (!voice || w <= 2 || voice->EditWindowEnd == -1) return 0;
  const int64_t L = voice->Frames();
  const int64_t half = std::max<int64_t>((int64_t{voice->EditWindowEnd} - voice->EditWindowStart) / 2, 0);
  const int64_t p = int64_t{mx} * L / (w - 2);
  int64_t start = std::max<int64_t>(p - half, 0);
  int64_t end = start + 2 * half;
  // The window slides back rather than shrinking: 8500 to 10500 on 10000 frames becomes 8000 to
  // 10000. It shrinks only when it is wider than the sample.
  if (end >= L) {
    end = L;
    start = std::max<int64_t>(L - 2 * half, 0);
  }
  voice->EditWindowStart = ClampInt(start);
  voice->EditWindowEnd = ClampInt(end);
  return 0;
}

namespace {

void MoveEditWindow(TVoice& voice, int d) {
  const int64_t L = voice.Frames();
  const int64_t W = int64_t{voice.EditWindowEnd} - voice.EditWindowStart;
  int64_t start = std::max<int64_t>(int64_t{voice.EditWindowStart} + d, 0);
  if (start > L - W) start = L - W;
  // Must follow the limit above: a window wider than the sample makes L - W negative.
  start = std::max<int64_t>(start, 0);
  voice.EditWindowStart = ClampInt(start);
  voice.EditWindowEnd = ClampInt(start + W);
}

}  // namespace

// Leaves an unset edit window alone, where ModifyEditWindowStart first gives it an end.
int TVoices::ForceModifyStart(int v, int sv, int d) {
  TVoice* voice = Pair(v, sv);
  if (voice && voice->EditWindowEnd != -1) MoveEditWindow(*voice, d);
  return 0;
}

int TVoices::ModifyEditWindowStart(int v, int sv, int d) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  // Without a real end the width would be worked out from -1.
  if (voice->EditWindowEnd == -1) voice->EditWindowEnd = voice->Frames();
  MoveEditWindow(*voice, d);
  return 0;
}

int TVoices::SetWindow3d(int v, int sv, int x, int y) {
  if (TVoice* voice = Pair(v, sv)) voice->Mouse3dX = x, voice->Mouse3dY = y;
  return 0;
}

int TVoices::SetWindow3dSpacing(int v, int sv, int a, int b) {
  TVoice* voice = Pair(v, sv);
  if (!voice) return 0;
  const int before = Whole(voice->Spacing3d);
  const float spacing = static_cast<float>(a) / static_cast<float>(b) * 70.0f;
  // A b of 0 gives an infinity or not a number, stored as 0, as are negative spacings. An a of 1
  // and b of 2 store 35.
  voice->Spacing3d = std::isfinite(spacing) && spacing >= 0 ? spacing : 0.0f;
  return voice->Spacing3d != static_cast<float>(before) ? 1 : 0;
}
