// TMUIDraw2: the displays with geometry of their own: level bar, picture
// with value, horizontal slider, transport bar, text field, prompt line.
#include <algorithm>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mbutton.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mhighlight.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/mtext.h"
#include "source/shell/mtransport.h"
#include "source/shell/muidraw2.h"

namespace {

void Rect(float x, float y, float w, float h) { DrawRect(x, y, w, h); }

// (value - from) / (max - min), 0 for an empty range.
double Fraction(int value, int from, int min, int max) {
  // The subtraction is done in double, so limits far apart cannot overflow an int. The result is
  // not clamped: a value beyond the limits gives less than 0 or more than 1.
  const double range = double(max) - min;
  return range == 0 ? 0 : (double(value) - from) / range;
}

}  // namespace

// The thumb is a square as wide as the control, so it can travel the height less the width. For a
// control 20 by 120 with a range of 0 to 10, travel is 100, and nPos 3 puts the thumb's top 30
// pixels above its lowest place, nY1 - 20.
void TMUIDraw2::DrawLevelBar(TMControl* c) {
  const int hw = c->nWidth / 2, travel = c->nHeight - c->nWidth;
  SetDrawColor(75, 10, 10);
  // The rail starts half a thumb below the control's top and is as long as the travel.
  Rect(float(c->nXMid - 5), float(c->nY + hw), 10, float(travel));
  // The thumb rises by nPos itself (not nPos - nMin).
  const float top = float((c->nY1 - c->nWidth) - Fraction(c->nPos, 0, c->nMin, c->nMax) * travel);
  SetDrawColor(255, 10, 10);
  Rect(float(c->nX), top, float(c->nWidth), float(c->nWidth));
  // The black square is 2 pixels smaller on each side, which leaves the red one showing as a
  // border.
  SetDrawColor(0, 0, 0);
  Rect(float(c->nX + 2), top + 2, float(c->nWidth - 4), float(c->nWidth - 4));
  SetDrawColor(255, 255, 255);
  const std::string value = std::to_string(c->nPos);
  DrawText(value, float(c->nXMid - int(TextWidth(value)) / 2), top + hw - int(TextHeight(value)) / 2);
}

// The number is written at full scale in the upper half and strText2 at 0.8 below it, both over
// the picture. The highlight comes last.
void TMUIDraw2::DrawValuePicture(TMControl* c, int isCurrent) {
  c->nImage = MImage(c->nX, c->nY, c->nWidth, c->nHeight, c->nImage, c->strText);
  SetDrawScale(1, 1);
  MText(c->nX + 1, c->nY + 5, c->nWidth, c->nHeight / 2, 0x800, ALIGN_CENTRE | ALIGN_MIDDLE, std::to_string(c->nPos));
  SetDrawScale(0.8f, 0.8f);
  MText(c->nX, c->nY + 7, c->nWidth + 10, c->nHeight, 0xD800, ALIGN_CENTRE | ALIGN_MIDDLE, c->strText2);
  // The scale is shared drawing state: left at 0.8, it would shrink what is drawn after this text.
  SetDrawScale(1, 1);
  MCheckOver(c->nX, c->nY, c->nWidth, c->nHeight, isCurrent);
}

// strText names one strip that holds all the moving parts: frames 0 and 1 are the arrows at the
// left and right ends, frame 2 is the thumb. The thumb is drawn after the groove so that it covers
// it.
void TMUIDraw2::DrawSlider(TMControl* c, int isCurrent) {
  const int x = c->nX, y = c->nY, w = c->nWidth, h = c->nHeight;
  // nMin is passed as the start, so the fraction is 0 there: limits 10 and 30 with nPos 15 give
  // 0.25.
  const double frac = Fraction(c->nPos, c->nMin, c->nMin, c->nMax);
  MSetCols(0, 0, 0, 30, 255, 255, 255, 50);
  MRoundFrame(x, y, w, h - 1, 6, 6, 6, 6);
  MSetCols(0, 0, 0, 150, 0, 0, 0, 100);
  MRoundFrame(x, y + 1, w, h - 3, 6, 6, 6, 6);
  MSetCols(0, 0, 0, 35, 0, 0, 0, 35);
  MRoundRect(x + 1, y + 2, w - 2, h - 5, 6, 6, 6, 6);
  // Arrows and thumb set their alphas outright: a disabled slider keeps them.
  const int arrow = c->bOver != 0 ? 200 : 0;
  SetDrawColor(arrow, arrow, arrow);
  SetDrawAlpha(0.35f);
  // This offset centres a 16 pixel arrow: h 40 gives 12. The thumb is 28 high and starts 7 pixels
  // further up.
  const int cy = h / 2 - 8;
  MDrawImageFrame(x + 8, y + cy, 16, 16, c->strText, 0);
  MDrawImageFrame(c->nX1 - 24, y + cy, 16, 16, c->strText, 1);
  MSetCols(0, 0, 0, 90, 255, 255, 255, 50);
  MRoundFrame(x + 34, c->nYMid - 4, w - 68, 8, 4, 4, 4, 4);
  MSetCols(0, 0, 0, 65, 0, 0, 0, 15);
  MRoundRect(x + 34, c->nYMid - 4, w - 68, 9, 4, 4, 4, 4);
  // Where nX1 is x + w, a slider 271 wide has a travel of 200. The thumb, 25 wide, then runs from
  // x + 23 to x + 223 and ends 23 pixels before the right edge.
  const int travel = (c->nX1 - 43) - (x + 28);
  const int thumb = c->bOver != 0 ? 220 : 185;
  SetDrawColor(thumb, thumb, thumb);
  SetDrawAlpha(0.9f);
  MDrawImageFrame(Int(x + 23 + travel * frac), y + cy - 7, 25, 28, c->strText, 2);
  MCheckOver(x, y, w, h, isCurrent);
}

// The buttons are separate MButton pictures inside one control, so the handles they return are not
// kept in nImage.
void TMUIDraw2::DrawTransportBar(TMControl* c) {
  struct Button {
    const char* text;
    int inset, style, align;
    bool lit;
  };
  // The table is built on each draw because the lit states depend on TransportCommand. Command 5
  // lights both play and record.
  const Button buttons[5] = {
      {"backward", 4, 0x5487, 0x812, TransportCommand == 1},
      {"forward", 4, 0x5487, 0xC12, TransportCommand == 2},
      {"stop", 2, 0x17C87, 0xC12, TransportCommand == 3},
      {"play", 2, 0x6487, 0xC12, TransportCommand == 4 || TransportCommand == 5},
      {"record", 6, 0x2C87, 0x412, TransportCommand == 5},
  };
  // The step keeps its fraction and rounding is left to each button, so errors do not add up: a
  // bar 203 wide has steps of 40.6 and buttons of 36.6.
  const float step = c->nWidth / 5.0f, bw = step - 4, by = float(c->nY + 2);
  float bx = float(c->nX + 2);
  const int bh = c->nHeight - 4;
  for (int k = 1; k <= 5; ++k) {
    const Button& b = buttons[k - 1];
    // bOver holds the number of the button under the pointer here.
    MButton(Int(bx), Int(by), Int(bw), bh, b.inset, b.style, b.align, 0, 0, b.text, b.lit ? 1 : 0,
            c->bOver == k ? 1 : 0, 0, 0);
    bx += step;
  }
}

// While editing, the box is solid black and 2 pixels larger on every side; otherwise it is black
// at quarter strength in the control's own rectangle.
void TMUIDraw2::DrawTextField(TMControl* c) {
  int x = c->nX, y = c->nY, w = c->nWidth, h = c->nHeight;
  SetDrawAlpha(0.25f);
  if (EditControl != 0) {
    x -= 2, y -= 2, w += 4, h += 4;
    // DrawControl has set the viewport to the control's rectangle, so it must grow with the box or
    // the added border would fall outside it.
    SetViewport(x, y, w, h);
    SetDrawAlpha(1);
  }
  SetDrawColor(0, 0, 0);
  Rect(float(x), float(y), float(w), float(h));
  SetDrawAlpha(1);
  MFrame3d(x, y, w, h, 1);
  // The application may change the text while it is edited: a cursor past
  // the end stands after it.
  const std::string& text = c->strText;
  // EditPos is brought within the text before substr uses it, since a start past the end would
  // throw. In a text of 4 bytes, -1 becomes 0 and 9 becomes 4.
  const size_t pos = size_t(std::clamp<long long>(EditPos, 0, (long long)text.size()));
  const float cx = float(x + 3) + TextWidth(std::string_view(text).substr(0, pos));
  if (EditControl != 0) {
    // At the end there is no character to measure, so the block takes the width of a "W";
    // elsewhere it is as wide as the one under it.
    if (pos == text.size()) {
      SetDrawColor(155, 255, 55);
      Rect(cx, float(y + 2), TextWidth("W"), float(h - 5));
    } else {
      SetDrawColor(15, 155, 15);
      Rect(cx, float(y + 2), TextWidth(std::string_view(text).substr(pos, 1)), float(h - 5));
    }
  }
  // The text goes on after the cursor block, so the character under the cursor stays visible.
  MText(x + 3, y + 1, w, h, c->bTextStyle, c->bAlign, text);
}

// Both parts are joined before they are measured, so the cursor starts where the whole line ends.
// The cursor block appears only while PageOverlay is set; otherwise the line gets the usual
// highlight.
void TMUIDraw2::DrawPromptLine(TMControl* c, int isCurrent) {
  SetDrawAlpha(1);
  const std::string text = strCursorPreText + " " + strCursorText;
  MText(c->nX + 8, c->nY, c->nWidth, c->nHeight, c->bTextStyle, c->bAlign, text);
  const float cx = float(c->nX + 8) + TextWidth(text);
  if (PageOverlay != 0) {
    if (nCursorOn != 0)
      SetDrawColor(155, 255, 55);
    else
      SetDrawColor(15, 105, 15);
    Rect(cx, float(c->nY + 5), float(c->nHeight - 20), float(c->nHeight - 10));
  } else {
    MCheckOver(c->nX, c->nY, c->nWidth, c->nHeight, isCurrent);
  }
}
