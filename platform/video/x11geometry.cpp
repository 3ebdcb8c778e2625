// The X window's own geometry, apart from video.cpp because Xlib's macros
// clash with the rest.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/video/video_internal.h"

// Moves and sizes the X window to what SDL holds for it, asking the server first so that a window
// already there gets no request.
void PlaceNativeWindow(SDL_Window* sdl) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(sdl, &x, &y);
  SDL_GetWindowSize(sdl, &width, &height);
  // X answers a zero size with an error, and the unsigned casts below would make a negative one
  // huge.
  if (width <= 0 || height <= 0) return;
  Display* display = info.info.x11.display;
  const Window window = info.info.x11.window;
  XWindowAttributes now;
  Window child;
  int rootX = 0, rootY = 0;
  // The attributes' own x and y count from the parent, which may be a manager's frame, so the
  // corner is translated to the root.
  if (!XGetWindowAttributes(display, window, &now) ||
      !XTranslateCoordinates(display, window, now.root, 0, 0, &rootX, &rootY, &child))
    return;
  if (rootX == x && rootY == y && now.width == width && now.height == height) return;
  XMoveResizeWindow(display, window, x, y, unsigned(width), unsigned(height));
  XFlush(display);
#else
  (void)sdl;
#endif
}
