// Mouse cursors over SDL: images with hot spots, the stock shapes, and a
// cursor stack (push and pop) beside the plain "set".
//
// Native images and cursors are int handles; 0 is none. Cursors need the
// video subsystem: without it NewCursor gives 0.
#pragma once

#include <functional>
#include <string>

#include "platform/image/pixmap.h"

enum class StockCursor { Arrow, IBeam, ClosedHand, OpenHand, ResizeLeft, ResizeRight, ResizeDown, ResizeUp };

// An image holding a copy of the pixmap's pixels (one pixel per point);
// 0 for an empty pixmap.
int NewCursorImage(const TPixmap& pixmap);
void FreeCursorImage(int image);
// A cursor showing the image, its hot spot counted from the image's
// top-left corner (moved onto the image when it lies off it); 0 when no
// cursor could be made.
int NewCursor(int image, int hotX, int hotY);
void FreeCursor(int cursor);
// The hot spot a cursor was made with; false for an unknown handle.
bool CursorHotSpot(int cursor, int* x, int* y);
// A stock shape of the system (made once, never freed).
int GetStockCursor(StockCursor kind);

// Makes the cursor the one shown, replacing the current one.
void SetCursor(int cursor);
// Shows the cursor and remembers the one it covers; PopCursor brings that
// back (nothing happens on an empty stack).
void PushCursor(int cursor);
void PopCursor();
// The cursor shown now (0 before any was set).
int ShownCursor();

// Calls the handler (true: entered, false: left) whenever the mouse comes
// over or leaves one of the program's windows; an empty handler stops it.
void SetPointerTracking(std::function<void(bool entered)> handler);

// A Windows cursor file (".cur"): the first image and its hot spot.
struct TCursorFile {
  PixmapPtr image;            // null when the image could not be decoded
  bool hasHotSpot = false;    // false when the file is shorter than 14 bytes
  int hotX = 0, hotY = 0;
};
// False when the file cannot be read.
bool ReadCursorFile(const std::string& path, TCursorFile& out);
