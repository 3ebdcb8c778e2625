// The focus highlight of a page's current control.
#pragma once

// current 0: only restores the drawing alpha to g_fAlpha. Otherwise the
// viewport becomes the rectangle and AppHL the drawing colour, then the
// flash (AppControlFlash 1 or above 2) or, while AppShowCtrlHighlight is
// set, three nested frames. Returns 0.
int MCheckOver(int x, int y, int w, int h, int current);
