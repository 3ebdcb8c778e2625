// TVarnix2: what control types do of their own inside the key, press and
// mouse dispatchers: text fields, sliders, knobs, buttons, page tabs and
// radio groups.
#include <algorithm>
#include <cmath>

#include "source/shell/keytranslate.h"
#include "source/shell/varnix2.h"

namespace {

enum ControlType {
  kMomentary = 1,
  kSelect = 3,
  kToggle = 4,
  kRadio = 5,
  kGroupClear = 6,
  kMainTab = 17,
  kSubTab = 18,
  kMainTab2 = 19,
  kRadio2 = 28,
  kSlider = 29,
  kSlider2 = 30,
  kKnob = 33,
  kBoundedKnob = 34,
  kToggle2 = 37,
  kMultiSubTab = 38,
  kRadio3 = 39,
  kWideSlider = 40,
  kToggle3 = 44,
  kTextField = 49,
};

enum Key { kBackspace = 8, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 46 };

// A press inside an end zone steps the value by 10, while the track between the zones sets it from
// the pointer's position. WideSliderValue, ControlDrag and EventReturnPressed must agree on this
// width.
constexpr int kEndZone = 30;  // the wide slider's end zones, in pixels

// One edit of the text field's text at the cursor; the key code handed on.
int EditText(TVarnix2& app, TMControl* c, int key, int shift) {
  // The edit is made on a copy, so the comparison at the end can tell a real change from a key
  // without effect. Backspace at position 0, for example, moves nothing and does not call
  // MEditChanged.
  std::string t = c->strText;
  int& p = app.EditPos;
  // EditPos is shared by the text fields and may lie past the end of this text. Clamping first
  // keeps the erase and insert positions inside the string.
  p = std::clamp(p, 0, int(t.size()));
  int hookKey = key;
  if (key == kLeft) {
    if (p > 0) --p;
  } else if (key == kRight) {
    if (p < int(t.size())) ++p;
  } else if (key == kDelete) {
    if (p < int(t.size())) t.erase(size_t(p), 1);
  } else if (key == kBackspace) {
    if (p > 0) t.erase(size_t(--p), 1);
  } else {
    const std::string typed = KeyTranslate(key, shift);
    if (!typed.empty()) {
      t.insert(size_t(p), typed);
      ++p;
    }
    // A space is inserted like other typed text but handed on as -1, so EventKeyDown does not pass
    // key 32 to MKeyDown while a field is being edited.
    if (key == kSpace) hookKey = -1;
  }
  if (t != c->strText) {
    c->strText = t;
    app.MEditChanged(c);
  }
  return hookKey;
}

// The knobs' arrows: type 33 wraps round, 34 stops at its ends.
void StepKnob(TMControl* c, int key) {
  // nThumbX takes the position before the step and nThumbY the signed step. Both are reset even
  // for keys that are no arrows, so no earlier step is left behind.
  c->nThumbX = c->nPos;
  c->nThumbY = 0;
  int step = 0;
  if (key == kUp) step = 1;
  if (key == kDown) step = -1;
  if (key == kRight) step = 10;
  if (key == kLeft) step = -10;
  if (step == 0) return;
  c->nPos += step;
  if (c->nType == kKnob) {
    const int before = c->nPos;
    // The overshoot is carried round. With a range of 0 to 100, a step of 10 from 95 gives 105,
    // then 5. nThumbX is shifted by the same -100, from 95 to -5, so nThumbY ends as the step of
    // 10 and not as -90.
    if (c->nPos > c->nMax) c->nPos = c->nMin + (c->nPos - c->nMax);
    if (c->nPos < c->nMin) c->nPos = c->nMax - (c->nMin - c->nPos);
    c->nThumbX += c->nPos - before;
  } else {
    // std::clamp needs its low bound not above its high one, so a reversed range is pinned to
    // nMin. At an end nThumbY holds what was really moved: 95 plus 10 in 0 to 100 gives 100 and a
    // step of 5.
    c->nPos = std::clamp(c->nPos, c->nMin, std::max(c->nMin, c->nMax));
  }
  c->nThumbY = c->nPos - c->nThumbX;
}

// Up and down move by 1, right and left by a tenth of the range, stopping at the ends: in 0 to 255
// a right arrow at 240 gives 255, not 265. True means that the key was an arrow, even if the value
// stood at its end already.
bool StepSlider(TMControl* c, int key) {
  const int big = (c->nMax - c->nMin) / 10;
  switch (key) {
    case kUp:
      if (c->nPos < c->nMax) ++c->nPos;
      return true;
    case kDown:
      if (c->nPos > c->nMin) --c->nPos;
      return true;
    case kRight:
      if (c->nPos < c->nMax) c->nPos = std::min(c->nPos + big, c->nMax);
      return true;
    case kLeft:
      if (c->nPos > c->nMin) c->nPos = std::max(c->nPos - big, c->nMin);
      return true;
    default:
      return false;
  }
}

// Maps d, the pixels from the control's left edge, linearly from the track between the end zones
// to nMin..nMax. With width 260 the track is 200 pixels, so d = 130 in a range of 0 to 100 gives
// 50. The width must be more than two end zones, or the division fails; the press branch that
// calls this implies it by its own bounds.
int WideSliderValue(const TMControl* c, int d) {
  return int(c->nMin + double(c->nMax - c->nMin) * (d - kEndZone) * (1.0 / (c->nWidth - 2 * kEndZone)));
}

}  // namespace

// The result is the key code that EventKeyDown passes on to MKeyDown, so a type can act on a key
// and still let the application see it. Types not listed here go on to the browser's controls.
int TVarnix2::ControlKeyBehaviour(TMControl* c, int key, int, int, int shift) {
  switch (c->nType) {
    case kTextField:
      return EditControl != 0 ? EditText(*this, c, key, shift) : key;
    case kWideSlider:
      if ((key == kRight || key == 187) && c->nPos < c->nMax) {
        c->nPos += 20;
        RedrawUI();
      } else if ((key == kLeft || key == 189) && c->nPos > c->nMin) {
        c->nPos -= 20;
        RedrawUI();
      }
      return key;
    case kKnob:
    case kBoundedKnob:
      StepKnob(c, key);
      if (key == kUp || key == kDown || key == kLeft || key == kRight) RedrawUI();
      return key;
    case kSlider:
    case kSlider2:
      if (StepSlider(c, key)) RedrawUI();
      return key;
    default:
      return BrowserKeyBehaviour(c, key);
  }
}

// Pressing a knob also makes it the page's live control, so the keys that follow go to it.
int TVarnix2::ControlPressLook(TMControl* c) {
  if (c->nType == kKnob) {
    if (ValidPage(CurrentPage)) PageActive[size_t(CurrentPage)] = c->nArrayPos;
  } else if (c->nType == kMomentary) {
    c->bSelected = 1;
    RedrawUI();
  }
  return 0;
}

// EventMouseUp calls this for the control that was pressed, wherever the pointer is by then, so a
// momentary button does not stay lit when the mouse is released outside it.
int TVarnix2::ControlReleaseLook(TMControl* c) {
  if (c->nType == kMomentary) {
    c->bSelected = 0;
    RedrawUI();
  }
  return 0;
}

// A result of 1 makes EventMouseMove stop before its hover update and move hooks. The knob
// therefore calls MMouseMove itself, while the wide slider returns 0 and lets the usual reports
// follow.
int TVarnix2::ControlDrag(TMControl* c, int x, int y, int ctrl, int cmd, int shift, int down) {
  if (c->nType == kWideSlider) {
    if (c->nX + kEndZone < x && x < c->nX1 - kEndZone) {
      c->nPos = WideSliderValue(c, x - c->nX);
      RedrawUI();
    }
    return 0;
  }
  if (c->nType != kKnob) return 0;
  // 0 straight below the centre, 90 to the right, 180 above.
  const double t = std::atan2(double(x - c->nXMid), double(y - c->nYMid)) * 180.0 / 3.14159265358979323846;
  // Turns t into a clockwise angle from straight below: left is 90, above 180, right 270. The
  // limits of 10 and 350 leave a gap of 20 degrees at the bottom, where the value rests at the
  // nearer end instead of jumping between nMin and nMax.
  double m = t > 0 ? std::min(360.0 - t, 350.0) : std::fabs(t);
  m = std::max(m, 10.0);
  // The remaining 340 degrees cover the range. With 0 to 340, a pointer straight above the centre
  // gives 180 - 10 = 170, the middle.
  c->nPos = int(c->nMin + double(c->nMax - c->nMin) / 340.0 * (m - 10.0));
  MMouseMove(x - c->nX, y - c->nY, ctrl, cmd, shift, down, c);
  return 1;
}

int TVarnix2::ControlWheel(TMControl* c, int direction, int shift) {
  const bool rose = direction == 1;
  // With shift the step is a fortieth of the range, but at least 1 so that small ranges still
  // move: 0 to 100 gives 2, 0 to 30 gives 1.
  const int step = shift != 0 ? std::max(1, (c->nMax - c->nMin) / 40) : 1;
  switch (c->nType) {
    case kWideSlider:
      c->nPos = rose ? std::max(c->nPos - 2, c->nMin) : std::min(c->nPos + 2, c->nMax);
      return 1;
    case kKnob:
      c->nThumbY = rose ? -step : step;
      c->nPos += c->nThumbY;
      // Past an end the wheel lands exactly on the opposite end and drops the overshoot, unlike
      // StepKnob: in 0 to 100, 99 plus 2 gives 0, not 1.
      if (c->nPos < c->nMin) c->nPos = c->nMax;
      if (c->nPos > c->nMax) c->nPos = c->nMin;
      return 1;
    case kSlider:
    case kSlider2:
      if (rose && c->nPos > c->nMin) c->nPos = std::max(c->nPos - step, c->nMin);
      if (!rose && c->nPos < c->nMax) c->nPos = std::min(c->nPos + step, c->nMax);
      return 1;
    default:
      return BrowserWheel(c, rose);
  }
}

// Serves both a mouse press (mouse 1) and the Return key (mouse 0). A nonzero result tells the
// caller that the press is used up: it redraws and skips its own hook. Zero lets MMouseDown or
// MKeyDown follow.
int TVarnix2::EventReturnPressed(int x, int y, TMControl* c, int ctrl, int cmd, int shift, int mouse) {
  // EventMouseDown sets the pressed control again when this returns 0. After a used-up press it
  // stays -1, so the release finds no pressed control and reports no click.
  CurrentDownCtrl = -1;
  switch (c->nType) {
    case kTextField:
      ControlLive(c->nArrayPos);
      // Return toggles editing. EventMouseDown clears EditControl before it calls this, so a click
      // starts editing with the cursor at the end of the text.
      if (EditControl == 0) {
        EditControl = 1;
        EditPos = int(c->strText.size());
      } else {
        EditControl = 0;
      }
      RedrawUI();
      return 0;
    case kMainTab2:
    case kMainTab:
      SetMainPage(c->nID);
      return 0;
    case kSubTab:
      SetSubPage(c->nID);
      return 0;
    case kMultiSubTab:
      SetMultiMainSubPage(c->nID);
      return 0;
    case kSelect:
      c->bSelected = 1;
      return 0;
    case kToggle:
    case kToggle2:
    case kToggle3:
      c->bSelected = c->bSelected == 0 ? 1 : 0;
      return 0;
    case kWideSlider: {
      const int d = x - c->nX;
      if (d < kEndZone) {
        c->nPos = std::max(c->nPos - 10, c->nMin);
      } else if (d > c->nWidth - kEndZone) {
        c->nPos = std::min(c->nPos + 10, c->nMax);
      } else if (d > kEndZone && d < c->nWidth - kEndZone) {
        // Rounds to tens by integer division, so 57 becomes 50. The zones' exact borders, d = 30
        // and d = nWidth - 30, match no branch and leave the value alone.
        c->nPos = WideSliderValue(c, d) / 10 * 10;
      }
      return 0;
    }
    case kRadio:
    case kRadio2:
    case kRadio3:
    case kGroupClear: {
      // For these types nMin and nMax are the first and last control ids of the group, not a value
      // range. The group must lie consecutively in PageData: ids 20 to 23 found at index 5 clear
      // entries 5 to 8. The pressed radio is selected only afterwards, since the clearing may
      // include it; kGroupClear leaves the group empty.
      const int g = FindControl(CurrentPage, c->nMin);
      if (g >= 0) {
        for (int i = g; i <= g + (c->nMax - c->nMin) && i < int(PageData.size()); ++i) PageData[size_t(i)]->bSelected = 0;
      }
      if (c->nType != kGroupClear) c->bSelected = 1;
      return 0;
    }
    default: {
      // BrowserPress answers -1 for types that are not its own, and only then is the application
      // asked through MReturnDown.
      const int browser = BrowserPress(x, y, c, ctrl, cmd, shift, mouse);
      return browser >= 0 ? browser : MReturnDown(x, y, ctrl, cmd, shift, c);
    }
  }
}
