#include "source/shell/pointer.h"

#include <cstdarg>
#include <cstdio>

#include "platform/input/cursor.h"
#include "platform/system/runtime.h"
#include "platform/video/video.h"

int cursorsArray[kHWCursors];
int imagesArray[kHWCursors];
int currentCursor = 0;
int currentCursorId = -1;
TrackingRectObject* pTrackMgr = nullptr;

namespace {

// The cursor code writes its lines to the system log, which is standard
// error here; a file that does not load is said on standard output, as
// every other resource's is.
[[gnu::format(printf, 1, 2)]] void SystemLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

bool ValidIndex(int index) { return index >= 0 && index < kHWCursors; }

}  // namespace

int TLoadCursor::LoadPng(const std::string& file, int x, int y) {
  std::string problem;
  pix = LoadPixmap(file, &problem);
  if (!pix) {
    Print("Cannot load the cursor image " + file + ": " + problem);
    return 0;
  }
  // A new load replaces the native objects of the last one; the cursor
  // stays until a new one is made (it keeps its own copy of the pixels).
  FreeCursorImage(img);
  img = NSPixmapImage2(*pix);
  if (img == 0) return 0;
  if (cursor != kNoCursor) FreeCursor(cursor);
  int made = NSNewCursor(img, x, y);
  cursor = made != 0 ? made : kNoCursor;
  return 0;
}

int TLoadCursor::SetCursor() {
  if (cursor != kNoCursor) NSSetCursor(cursor);
  return 0;
}

int SetExPointer(int code) { return NSSetExPointer(code); }

int InitHWCursor(int index, const std::string& path) {
  // Strings are already 8-bit (UTF-8) here.
  InitializeCursor(index, path);
  return 0;
}

int SetHWCursor(int index) {
  SetCurrentCursor(index);
  return 0;
}

int NSPixmapImage2(const TPixmap& pixmap) { return NewCursorImage(pixmap); }

int NSNewCursor(int image, int x, int y) { return NewCursor(image, x, y); }

int NSSetCursor(int cursor) {
  ::SetCursor(cursor);
  return 0;
}

int NSSetExPointer(int code) {
  StockCursor kind = StockCursor::Arrow;
  switch (code) {
    case -806: kind = StockCursor::IBeam; break;
    case -805: kind = StockCursor::ClosedHand; break;
    case -804: kind = StockCursor::OpenHand; break;
    case -803: kind = StockCursor::ResizeLeft; break;
    case -802: kind = StockCursor::ResizeRight; break;
    case -801: kind = StockCursor::ResizeDown; break;
    case -800: kind = StockCursor::ResizeUp; break;
    default: break;
  }
  ::SetCursor(GetStockCursor(kind));
  return 0;
}

void InitializeCursor(int index, const std::string& path) {
  SystemLog("InitializeCursor called");
  if (!ValidIndex(index)) return;
  if (!pTrackMgr) {
    pTrackMgr = new TrackingRectObject;
    if (LastWindow()) pTrackMgr->Track();
  }
  // No hot spot is taken from bytes the file does not have: such a file
  // registers nothing.
  TCursorFile file;
  if (!ReadCursorFile(path, file) || !file.hasHotSpot) {
    Print("Cursor not registered: id: " + std::to_string(index) + ", path: " + path);
    return;
  }
  SystemLog("Cursor registered: id: %d, path: %s, x: %d, y: %d", index, path.c_str(), file.hotX, file.hotY);
  // A registration again under the index releases the cursor it replaces,
  // taking it off the stack first when it is the one pushed.
  if (cursorsArray[index] != 0 && cursorsArray[index] == currentCursor) {
    PopCursor();
    currentCursor = 0;
  }
  FreeCursor(cursorsArray[index]);
  FreeCursorImage(imagesArray[index]);
  imagesArray[index] = file.image ? NewCursorImage(*file.image) : 0;
  cursorsArray[index] = imagesArray[index] ? NewCursor(imagesArray[index], file.hotX, file.hotY) : 0;
}

void SetCurrentCursor(int index) {
  if (index != -1 && !ValidIndex(index)) return;
  if (currentCursor != 0) PopCursor();
  if (index == -1) {
    currentCursor = 0;
    currentCursorId = -1;
    return;
  }
  currentCursor = cursorsArray[index];
  currentCursorId = index;
  if (currentCursor != 0) PushCursor(currentCursor);
}

void TrackingRectObject::Track() {
  tracking = true;
  SetPointerTracking([this](bool entered) { entered ? mouseEntered() : mouseExited(); });
}

void TrackingRectObject::mouseEntered() {
  if (tracking) SetCurrentCursor(currentCursorId);
}

void TrackingRectObject::mouseExited() {
  if (!tracking || currentCursor == 0) return;
  PopCursor();
  currentCursor = 0;
}
