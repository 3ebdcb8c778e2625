// TVarnix2: focus navigation. Each page has one live control; these move it
// cyclically or to the nearest usable control in a screen direction, and
// press it as a click would.
#include <cmath>

#include "platform/system/runtime.h"
#include "source/shell/varnix2.h"

// A null control counts as not usable, so callers can pass a lookup's result directly. bShown is a
// mask of layers: a value of 2 is usable on layer 3 but not on layer 1. A page without a layer
// entry gets layer 0, which matches nothing.
bool TVarnix2::FocusUsable(const TMControl* c) const {
  if (!c || c->bShown == 0 || c->bLive == 0 || c->bEnabled == 0) return false;
  const int layer = ValidPage(c->bPage) && size_t(c->bPage) < PageLayer.size() ? PageLayer[size_t(c->bPage)] : 0;
  return (c->bShown & layer) != 0;
}

// The index is stored as given, without a check that it names a usable control; ControlDown tests
// that when it presses the live control.
int TVarnix2::ControlLive(int index) {
  if (ValidPage(CurrentPage) && PageActive[size_t(CurrentPage)] != index) PageActive[size_t(CurrentPage)] = index;
  return 0;
}

// Takes window positions and makes them relative to the live control for the hook. A check control
// is toggled before the hook runs, so the hook sees the new state.
int TVarnix2::ControlDown(int x, int y, int ctrl, int cmd, int shift) {
  TMControl* c = LiveControl();
  if (!FocusUsable(c)) return 0;
  if (c->bCheck != 0) {
    c->bSelected = c->bSelected == 0 ? 1 : 0;
    RedrawUI();
  }
  MMouseDown(x - c->nX, y - c->nY, ctrl, cmd, shift, c);
  return 0;
}

// Screen y grows downwards, so 0 is right, 90 down, 180 left and 270 up. Adding 360 before the
// remainder moves atan2's negative half up: -90 becomes 270.
float TVarnix2::GetAngle2D(float x1, float y1, float x2, float y2) {
  const double a = std::atan2(double(y2) - y1, double(x2) - x1) * 180.0 / 3.14159265358979323846;
  return float(std::fmod(a + 360.0, 360.0));
}

float TVarnix2::GetDistance2D(float x1, float y1, float x2, float y2) {
  return std::sqrt(std::fabs(x1 - x2) * std::fabs(x1 - x2) + std::fabs(y1 - y2) * std::fabs(y1 - y2));
}

// Moves the focus to the nearest usable control whose centre lies within cone degrees of the
// direction, and returns its index, or -1 with the focus unchanged. At equal distance the lower
// index wins.
int TVarnix2::ControlFromAngle(int direction, int cone) {
  if (!ValidPage(CurrentPage)) return -1;
  const int live = PageActive[size_t(CurrentPage)];
  const TMControl* from = Control(live);
  if (!from) return -1;
  int best = -1;
  int bestDistance = 999999;
  for (int i = PageStart[size_t(CurrentPage)]; i <= PageEnd[size_t(CurrentPage)]; ++i) {
    TMControl* c = Control(i);
    if (i == live || !FocusUsable(c)) continue;
    c->nAngle = int(GetAngle2D(float(from->nXMid), float(from->nYMid), float(c->nXMid), float(c->nYMid)));
    c->nDist = int(GetDistance2D(float(from->nXMid), float(from->nYMid), float(c->nXMid), float(c->nYMid)));
    // Direction 0 lies on the seam of the circle and needs two ranges: a cone of 8 accepts 0 to 7
    // and 352 to 359. Elsewhere one range is enough; direction 90 accepts 83 to 97.
    const bool inCone = direction == 0
                            ? (c->nAngle >= 0 && c->nAngle < cone) || (c->nAngle > 359 - cone && c->nAngle < 361)
                            : direction - cone < c->nAngle && c->nAngle < direction + cone;
    if (inCone && c->nDist < bestDistance) {
      best = i;
      bestDistance = c->nDist;
    }
  }
  if (best >= 0) {
    PageActive[size_t(CurrentPage)] = best;
    RedrawUI();
  }
  return best;
}

int TVarnix2::ControlNextDirection(int direction) {
  // The narrow cone goes first, so a control straight ahead wins over a nearer one off to the
  // side. The wide cone is tried only when the narrow one finds nothing.
  if (ControlFromAngle(direction, 8) == -1) ControlFromAngle(direction, 45);
  return 0;
}

int TVarnix2::ControlNextLeft() { return ControlNextDirection(180); }
int TVarnix2::ControlNextRight() { return ControlNextDirection(0); }
int TVarnix2::ControlNextUp() { return ControlNextDirection(270); }
int TVarnix2::ControlNextDown() { return ControlNextDirection(90); }

int TVarnix2::ControlWalk(int step) {
  if (!ValidPage(CurrentPage)) return 0;
  const int first = PageStart[size_t(CurrentPage)];
  const int last = PageEnd[size_t(CurrentPage)];
  // This is a reference into PageActive, so each step of the loop already moves the page's focus.
  // That is why the old index is put back when no usable control turns up.
  int& live = PageActive[size_t(CurrentPage)];
  const int before = live;
  const char* name = step > 0 ? "Next control = " : "Prev Control = ";
  // One try for each control of the page bounds the walk even if none is usable. Past an end it
  // wraps: on a page of 10 to 14, next from 14 is 10. An index outside the page enters at the end
  // where the walk begins.
  for (int n = 0; n < last - first + 1; ++n) {
    if (step < 0) Print("Prev Control");
    if (live < first || live > last)
      live = step > 0 ? first : last;
    else if (step > 0)
      live = live < last ? live + 1 : first;
    else
      live = live > first ? live - 1 : last;
    const TMControl* c = Control(live);
    if (FocusUsable(c)) {
      Print(name + std::to_string(c->nType) + " " + c->strText);
      RedrawUI();
      return 0;
    }
  }
  live = before;
  return 0;
}

int TVarnix2::ControlPrev() { return ControlWalk(-1); }
int TVarnix2::ControlNext() { return ControlWalk(1); }
