/*
 * Keeps cursor images and native SDL cursors in tables keyed by int handles, and tracks which
 * cursor is shown. A pixmap becomes a surface, and a surface becomes a cursor; stock shapes skip
 * the image step and are cached by kind. Setting, pushing, popping and freeing the shown cursor
 * all go through Show, which keeps the recorded handle and SDL's cursor in step. The tables have
 * no lock.
 */
#include "platform/input/cursor.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Cursor {
  SDL_Cursor* sdl;
  int hotX, hotY;
  bool stock;
};

// Native objects live as long as the process: the tables are never torn
// down, since cursors must not outlive the video system they belong to.
struct Tables {
  std::map<int, SDL_Surface*> images;
  std::map<int, Cursor> cursors;
  std::map<StockCursor, int> stock;
  std::vector<int> stack;
  // Images and cursors draw from this one counter, so no number names both; starting at 1 keeps 0
  // free for "none".
  int nextHandle = 1;
  int shown = 0;
  std::function<void(bool)> tracking;
  bool watching = false;
};

Tables& T() {
  static Tables* tables = new Tables;
  return *tables;
}

// Records the handle even when the table lacks it; 0 or an unknown handle gives SDL's default
// cursor, which is asked for only while video is up.
void Show(int cursor) {
  T().shown = cursor;
  auto it = T().cursors.find(cursor);
  if (it != T().cursors.end()) {
    SDL_SetCursor(it->second.sdl);
  } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetCursor(SDL_GetDefaultCursor());
  }
}

// Sees every event as it is queued, on the thread that queues it (the main
// thread for window events).
int WatchWindows(void*, SDL_Event* event) {
  // An empty handler is filtered here, since the watch stays registered once added.
  if (event->type != SDL_WINDOWEVENT || !T().tracking) return 1;
  if (event->window.event == SDL_WINDOWEVENT_ENTER) T().tracking(true);
  if (event->window.event == SDL_WINDOWEVENT_LEAVE) T().tracking(false);
  return 1;
}

}  // namespace

int NewCursorImage(const TPixmap& pixmap) {
  if (pixmap.width <= 0 || pixmap.height <= 0) return 0;
  PixmapPtr rgba = ConvertPixmap(pixmap, PixelFormat::RGBA8);
  if (!rgba) return 0;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, rgba->width, rgba->height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return 0;
  for (int y = 0; y < rgba->height; ++y) {
    // Copied row by row because the surface's pitch may be wider than width * 4 bytes.
    SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch, rgba->Row(y),
               size_t(rgba->width) * 4);
  }
  int handle = T().nextHandle++;
  T().images[handle] = surface;
  return handle;
}

void FreeCursorImage(int image) {
  auto it = T().images.find(image);
  if (it == T().images.end()) return;
  SDL_FreeSurface(it->second);
  T().images.erase(it);
}

int NewCursor(int image, int hotX, int hotY) {
  auto it = T().images.find(image);
  if (it == T().images.end() || !SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  // SDL refuses a hot spot off the image; the nearest pixel of it serves.
  hotX = std::clamp(hotX, 0, it->second->w - 1);
  // NewCursorImage refuses empty pixmaps, so the upper bound is at least 0. On a 32-pixel-high
  // image, 40 becomes 31 and -5 becomes 0.
  hotY = std::clamp(hotY, 0, it->second->h - 1);
  SDL_Cursor* sdl = SDL_CreateColorCursor(it->second, hotX, hotY);
  if (!sdl) return 0;
  int handle = T().nextHandle++;
  T().cursors[handle] = {sdl, hotX, hotY, false};
  return handle;
}

void FreeCursor(int cursor) {
  auto it = T().cursors.find(cursor);
  // Stock cursors stay, because the stock table goes on handing out their handles.
  if (it == T().cursors.end() || it->second.stock) return;
  // Must come before the free, so that neither SDL nor the recorded handle still refers to this
  // cursor.
  if (T().shown == cursor) Show(0);
  SDL_FreeCursor(it->second.sdl);
  T().cursors.erase(it);
}

bool CursorHotSpot(int cursor, int* x, int* y) {
  auto it = T().cursors.find(cursor);
  if (it == T().cursors.end()) return false;
  *x = it->second.hotX;
  *y = it->second.hotY;
  return true;
}

int GetStockCursor(StockCursor kind) {
  auto found = T().stock.find(kind);
  if (found != T().stock.end()) return found->second;
  // Failures are not cached, so a call made before video starts can succeed later.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
  switch (kind) {
    case StockCursor::Arrow: id = SDL_SYSTEM_CURSOR_ARROW; break;
    case StockCursor::IBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
    // SDL has no closed-hand system shape, so the four-way move arrow serves.
    case StockCursor::ClosedHand: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
    case StockCursor::OpenHand: id = SDL_SYSTEM_CURSOR_HAND; break;
    case StockCursor::ResizeLeft:
    case StockCursor::ResizeRight: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
    case StockCursor::ResizeDown:
    case StockCursor::ResizeUp: id = SDL_SYSTEM_CURSOR_SIZENS; break;
  }
  SDL_Cursor* sdl = SDL_CreateSystemCursor(id);
  if (!sdl) return 0;
  int handle = T().nextHandle++;
  // The hot spot is recorded as 0, 0, and CursorHotSpot reports that for every stock shape.
  T().cursors[handle] = {sdl, 0, 0, true};
  T().stock[kind] = handle;
  return handle;
}

void SetCursor(int cursor) { Show(cursor); }

void PushCursor(int cursor) {
  // Saved before Show overwrites it. With 3 shown, pushing 5 stores 3; a SetCursor(7) leaves the
  // stack alone, and the pop returns to 3.
  T().stack.push_back(T().shown);
  Show(cursor);
}

void PopCursor() {
  if (T().stack.empty()) return;
  int previous = T().stack.back();
  T().stack.pop_back();
  Show(previous);
}

int ShownCursor() { return T().shown; }

void SetPointerTracking(std::function<void(bool entered)> handler) {
  T().tracking = std::move(handler);
  // SDL would call a watch added twice twice per event, so later calls only swap the handler.
  if (!T().watching) {
    SDL_AddEventWatch(WatchWindows, nullptr);
    T().watching = true;
  }
}
