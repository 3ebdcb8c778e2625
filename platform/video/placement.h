// Where a new window goes on the screen, and how its place is looked after
// until its manager has framed it. Some managers say the frame only after
// the window shows, and some only show it (a parent window around it); it
// is then placed again.
#pragma once

#include <SDL_rect.h>

#include <chrono>

#include "platform/video/video_internal.h"

struct SDL_Window;

// A new window under a manager, until it has stood framed where it was
// asked for a moment (after that, its place is the user's).
struct TPlacing {
  bool pending = false;
  int x = 0, y = 0;           // the frame's corner asked for
  int width = 0, height = 0;  // the client size asked for
  // The smaller of the frame the first place was worked out with and the
  // one the size may have been fitted with.
  TFrame fitted;
  SDL_Rect target{};          // where it belongs, as last worked out
  SDL_Rect before{};          // where the client stood when last asked to move
  SDL_Rect seen{};            // where the client stood when last looked at
  std::chrono::steady_clock::time_point seenAt;  // first seen there
  std::chrono::steady_clock::time_point askedAt;
  bool reached = false;  // has stood where it belongs, first at reachedAt
  std::chrono::steady_clock::time_point reachedAt;
  int asks = 0;
  bool framed = false;    // the frame has been seen
  bool bordered = false;  // a frame with borders has been seen
  // The placing ends by then: counted from the frame first seen, or from
  // the start while none is.
  std::chrono::steady_clock::time_point until;
  // When it is to be looked at again, whether or not the window system
  // tells of a change by then.
  std::chrono::steady_clock::time_point lookAt;
};

// Where the client area of a window whose frame's corner is asked for at
// (x, y) lies, its frame moved in from any edge of the usable area it
// would reach past (a laptop's screen, a desktop's panel).
SDL_Rect Placed(int x, int y, int width, int height, const TFrame& frame);
// Begins looking after the place of a window asked for at (x, y) with this
// client size, its first place worked out with frame.
void BeginPlacing(TPlacing& p, int x, int y, int width, int height, const TFrame& frame);
// Once the manager has framed the window, asks for the place and size that
// its frame calls for: any window that fitted the usable area with the
// frame guessed at first, and does not with the frame seen, is made smaller
// to fit (down to its minimum). Ends the placing once the window has stood
// there a moment, once the user or the manager has moved, sized, maximised
// or taken it to full screen, or when its time is up.
void SettlePlacement(SDL_Window* sdl, TPlacing& p);
