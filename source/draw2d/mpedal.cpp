/*
 * Draws an effect pedal by stacking tinted frames of one strip image, with an optional selection
 * glow behind and a label on top, and tests points against the area around a centre.
 */
#include "source/draw2d/mpedal.h"

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/mtext.h"
#include "source/draw2d/muicolor.h"

int FXEntry(const int (&table)[kFXUnitsShown], int unit) { return unit >= 0 && unit < kFXUnitsShown ? table[unit] : 0; }

int MPedal(int x, int y, int w, int h, int, int selected, int body, int top, int decal, int colourWord,
           int decalColourWord, const std::string& label) {
  if (selected) {
    MSetCols(0, 0, 0, 30, 255, 255, 255, 70);
    MRoundFrame(x, y, w, h, 6, 6, 6, 6);
    MSetCols(AppHL.r, AppHL.g, AppHL.b, 100, AppHL.r, AppHL.g, AppHL.b, 100);
    MRoundRect(x, y, w, h, 6, 6, 6, 6);
  }
  // Three fifths of the height wide, centred in the face.
  const int pw = Int(h / 5.0 * 3), half = Int(pw * 0.5);
  // With x 0, w 80 and h 100, pw is 60 and px is 12; drawn 56 wide it ends at 68, centred on 40.
  const int px = Int(x + w * 0.5 - half + 2), py = y + 4, ph = h - 8;
  auto frame = [&](int f) { MDrawImageFrameWidth(px, py, pw - 4, ph, "pedal.png", f, 180); };

  SetDrawColor(200, 200, 200);
  SetMuisColor(colourWord, 1);
  SetDrawAlpha(1);
  // Here body and top are frame numbers, and a decal replaces both. Otherwise all three index the
  // FX tables.
  if (decalColourWord == -1) {
    if (decal > 0) {
      SetDrawColor(255, 255, 255);
      frame(decal + 6);
    } else {
      frame(body);
      SetDrawColor(255, 255, 255);
      frame(top);
    }
  } else {
    frame(FXEntry(FXBase, body) & 1);
    const int decalFrame = FXEntry(FXDecal, decal);
    if (decalFrame > 0) {
      SetMuisColor(decalColourWord, 1);
      frame(decalFrame + 6);
    }
    SetDrawColor(255, 255, 255);
    // An entry of 5 gives body frame 5 & 1 = 1 and top frame 2 + 2 = 4.
    frame(2 + ((FXEntry(FXBase, top) >> 1) & 7));
  }
  if (!label.empty()) {
    SetDrawAlpha(1);
    MText(x, y + 1, w, h, 41 << 11, ALIGN_CENTRE | ALIGN_MIDDLE, label);
    MText(x, y, w, h, 32 << 11, ALIGN_CENTRE | ALIGN_MIDDLE, label);
  }
  return 0;
}

// Tests the square around the centre, edges excluded: r 10 at 0 accepts -9 to 9.
int MCheckCircHit(int cx, int cy, int r, int px, int py) {
  // Wide sums: a centre near the int range's ends must not wrap.
  const long long x0 = (long long)cx - r, x1 = (long long)cx + r;
  const long long y0 = (long long)cy - r, y1 = (long long)cy + r;
  return x0 < px && px < x1 && y0 < py && py < y1 ? 1 : 0;
}
