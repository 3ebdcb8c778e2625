// Mouse cursors of the application window: a cursor loaded from an image
// with a given hot spot, the stock pointers by negative code, and a table of
// hardware cursors from Windows cursor files, one of which stays pushed
// while the mouse is over the main window.
#pragma once

#include <string>

#include "platform/image/pixmap.h"

constexpr int kNoCursor = -9999;

class TLoadCursor {
 public:
  PixmapPtr pix;           // the image of the last load; null after a failed one
  int img = 0;             // native image made from pix; 0 for none
  int cursor = kNoCursor;  // native cursor

  // Loads the image (any format the pixmap loaders read) and makes a cursor
  // with the hot spot (x, y) from its top-left corner. Returns 0.
  int LoadPng(const std::string& file, int x, int y);
  // Shows the cursor, when there is one. Returns 0.
  int SetCursor();
};

// Shows the stock pointer of the code (-999 arrow, -806 I-beam, -805 closed
// hand, -804 open hand, -803 / -802 resize left / right, -801 / -800 resize
// down / up); any other code shows the arrow. Returns 0.
int SetExPointer(int code);

constexpr int kHWCursors = 15;

// Registers the cursor file under index 0..14, hot spot from the file.
// Returns 0.
int InitHWCursor(int index, const std::string& path);
// Makes the hardware cursor of the index current, or none for -1. Returns 0.
int SetHWCursor(int index);

// ---- The native layer -------------------------------------------------------

// A native image holding a copy of the pixmap; 0 when none could be made.
int NSPixmapImage2(const TPixmap& pixmap);
// A cursor of the image with the hot spot; 0 when none could be made.
int NSNewCursor(int image, int x, int y);
int NSSetCursor(int cursor);
int NSSetExPointer(int code);
void InitializeCursor(int index, const std::string& path);
void SetCurrentCursor(int index);

// Brings the current hardware cursor back when the mouse comes over the
// window, and takes it off when the mouse leaves. It follows the window's
// enter and leave events once Track has run (the first registration does so
// when there is a main window).
class TrackingRectObject {
 public:
  bool tracking = false;  // following the window
  void Track();
  void mouseEntered();
  void mouseExited();
};

// The hardware cursor table (slots hold native handles, 0 when empty).
extern int cursorsArray[kHWCursors];
extern int imagesArray[kHWCursors];
extern int currentCursor;    // the cursor pushed now, 0 for none
extern int currentCursorId;  // its index, -1 for none
extern TrackingRectObject* pTrackMgr;
