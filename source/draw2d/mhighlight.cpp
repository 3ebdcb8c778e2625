/*
 * Marks the current control by drawing over its rectangle in the highlight colour, with the flash
 * taking precedence over the steady frames.
 */
#include "source/draw2d/mhighlight.h"

#include "source/draw2d/mgraphics.h"

int MCheckOver(int x, int y, int w, int h, int current) {
  if (!current) {
    SetDrawAlpha(g_fAlpha);
    return 0;
  }
  SetViewport(x, y, w, h);
  AppHL.SetFG();
  float fx = float(x), fy = float(y), fw = float(w), fh = float(h);
  if (AppControlFlash == 1 || AppControlFlash > 2) {
    AppFlashX = x + w / 2;
    AppFlashY = y + h / 2;
    SetDrawAlpha(g_fAlpha * 0.5f);
    DrawRect(fx, fy, fw, fh);
    SetLineWidth(5);
    SetDrawAlpha(1);
    MFrame(fx, fy, fw, fh);
    SetLineWidth(1);
  } else if (AppShowCtrlHighlight) {
    // Each frame lies a pixel further in and is fainter, so the border fades inwards.
    SetDrawAlpha(g_fAlpha * 0.5f);
    MFrame(fx, fy, fw, fh);
    SetDrawAlpha(g_fAlpha * 0.45f);
    MFrame(fx + 1, fy + 1, fw - 2, fh - 2);
    SetDrawAlpha(g_fAlpha * 0.3f);
    MFrame(fx + 2, fy + 2, fw - 4, fh - 4);
  }
  return 0;
}
