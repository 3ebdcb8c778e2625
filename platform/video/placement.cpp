#include "platform/video/placement.h"

#include <SDL.h>

#include <algorithm>

#include "platform/video/video.h"

namespace {

bool UsableBounds(SDL_Rect& area) {
  return VideoInit() && SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0;
}

// The window covers the whole screen: a manager's full screen, which a
// manager may carry out before it says the state.
bool CoversScreen(const SDL_Rect& place) {
  SDL_Rect screen;
  return SDL_GetDisplayBounds(0, &screen) == 0 && SDL_RectEquals(&place, &screen);
}

// The window's frame covers the whole usable area: a manager's maximise,
// which a manager may carry out before it says the state.
bool FillsUsableArea(const SDL_Rect& place, const TFrame& frame) {
  SDL_Rect area;
  const SDL_Rect framed{place.x - frame.left, place.y - frame.top,
                        place.w + frame.left + frame.right, place.h + frame.top + frame.bottom};
  return UsableBounds(area) && SDL_RectEquals(&framed, &area);
}

// The frame the last usable size was worked out with: a manager that says
// frames only once a window shows gives none, and a window made at that
// size is fitted again once its frame is seen.
TFrame g_fittedFrame;
bool g_fitted = false;

// Side by side, the smaller of each frame's borders.
TFrame Smaller(const TFrame& a, const TFrame& b) {
  return TFrame{std::min(a.left, b.left), std::min(a.right, b.right), std::min(a.top, b.top),
                std::min(a.bottom, b.bottom)};
}

// Where a window's frame of size along one axis starts so that it lies on
// the usable area: where asked when it fits there, else moved in from the
// edge; one larger than the area starts at its start, the title bar shown.
int FitOnScreen(int position, int size, int screenStart, int screenSize) {
  if (size >= screenSize) return screenStart;
  return std::clamp(position, screenStart, screenStart + screenSize - size);
}

// A size along one axis that fitted the usable area with the frame guessed
// at first, fitted again with the frame seen, down to the window's minimum.
int Refit(int size, int guessed, int seen, int areaSize, int minimum) {
  if (size + guessed > areaSize || size + seen <= areaSize) return size;
  return std::max(areaSize - seen, minimum);
}

bool Bordered(const TFrame& frame) { return frame.left || frame.right || frame.top || frame.bottom; }

// A manager's full screen or maximise on its way, carried out in steps
// with the state said last (fluxbox): the window grown past any size the
// program asked for, or the borders of a frame already seen taken off.
bool ManagerTakesOver(const SDL_Rect& now, const TPlacing& p, const TFrame& frame) {
  return now.w > std::max(p.width, p.target.w) || now.h > std::max(p.height, p.target.h) ||
         (p.bordered && !Bordered(frame));
}

// How long a new window's place is looked after, and how often it is asked
// for: a manager that keeps its own mind is not fought.
constexpr std::chrono::seconds kPlacingTime{10};
constexpr int kPlacingAsks = 4;
constexpr std::chrono::milliseconds kSteadyTime{1000};
// A request not carried out by then was overtaken (by one SDL makes as it
// sets a size limit, from where it thinks the window is).
constexpr std::chrono::milliseconds kAnswerTime{250};
// A window moved elsewhere after a request was carried out is asked back
// once it has stood there this long: the manager may be maximising it or
// taking it to full screen in steps, and say so last.
constexpr std::chrono::milliseconds kMovedStillTime{250};

}  // namespace

bool UsableWindowSize(int& width, int& height) {
  SDL_Rect area;
  if (!UsableBounds(area)) return false;
  const TFrame frame = ExpectedFrame();
  g_fittedFrame = frame;
  g_fitted = true;
  width = std::max(area.w - frame.left - frame.right, 1);
  height = std::max(area.h - frame.top - frame.bottom, 1);
  return true;
}

SDL_Rect Placed(int x, int y, int width, int height, const TFrame& frame) {
  if (SDL_Rect area; UsableBounds(area)) {
    x = FitOnScreen(x, width + frame.left + frame.right, area.x, area.w);
    y = FitOnScreen(y, height + frame.top + frame.bottom, area.y, area.h);
  }
  return SDL_Rect{x + frame.left, y + frame.top, width, height};
}

void BeginPlacing(TPlacing& p, int x, int y, int width, int height, const TFrame& frame) {
  p = TPlacing{};
  p.pending = true;
  p.x = x, p.y = y, p.width = width, p.height = height;
  p.fitted = g_fitted ? Smaller(frame, g_fittedFrame) : frame;
  p.until = p.lookAt = std::chrono::steady_clock::now() + kPlacingTime;
}

void SettlePlacement(SDL_Window* sdl, TPlacing& p) {
  if (!p.pending) return;
  SDL_Rect now;
  bool said = false;
  const TFrame frame = WindowFrame(sdl, &said);
  const TWindowState state = ManagedState(sdl);
  if (!ClientGeometry(sdl, now) || (!said && !ManagerKeepsFrames(sdl)) || state.fullScreen ||
      state.maximized || CoversScreen(now)) {
    // A manager that draws no frames it tells of (a tiling one) gives the
    // window its place and size: the window takes them. So does one asked
    // for full screen or maximise.
    p.pending = false;
    return;
  }
  const auto clock = std::chrono::steady_clock::now();
  // Counted from the frame first seen, however long the program took to
  // look (a game loading its models before its first event).
  if (said && !p.framed) p.framed = true, p.until = clock + kPlacingTime;
  if (!SDL_RectEquals(&now, &p.seen)) p.seen = now, p.seenAt = clock;
  p.lookAt = p.until;
  if (clock >= p.until) {
    p.pending = false;
    return;
  }
  if (!said) return;
  int width = p.width, height = p.height;
  if (SDL_Rect area; UsableBounds(area)) {
    int minWidth = 0, minHeight = 0;
    SDL_GetWindowMinimumSize(sdl, &minWidth, &minHeight);
    width = Refit(width, p.fitted.left + p.fitted.right, frame.left + frame.right, area.w, minWidth);
    height = Refit(height, p.fitted.top + p.fitted.bottom, frame.top + frame.bottom, area.h, minHeight);
  }
  const SDL_Rect target = p.target = Placed(p.x, p.y, width, height, frame);
  const bool steady = p.reached && clock - p.reachedAt >= kSteadyTime;
  const bool takenOver = ManagerTakesOver(now, p, frame);
  if (Bordered(frame)) p.bordered = true;
  if (SDL_RectEquals(&now, &target)) {
    if (!p.reached) p.reached = true, p.reachedAt = clock;
    p.pending = !steady;
    p.lookAt = std::min(p.lookAt, p.reachedAt + kSteadyTime);
  } else if (steady || p.asks >= kPlacingAsks || FillsUsableArea(now, frame) || takenOver) {
    // Moved or sized since it stood where it belongs: the user's doing; a
    // manager that keeps its own mind, which is not fought; or one that
    // has maximised the window or taken it to full screen and not yet said
    // so.
    p.pending = false;
  } else if (p.asks > 0 && p.reachedAt < p.askedAt && SDL_RectEquals(&now, &p.before) &&
             clock - p.askedAt < kAnswerTime) {
    // The last request is on its way.
    p.lookAt = std::min(p.lookAt, p.askedAt + kAnswerTime);
  } else if (p.asks > 0 && !SDL_RectEquals(&now, &p.before) && clock - p.seenAt < kMovedStillTime) {
    // Moved by the manager since it carried the last request out: seen
    // again once it stands still.
    p.lookAt = std::min(p.lookAt, p.seenAt + kMovedStillTime);
  } else {
    // A move is the manager's own until the window has stood a moment
    // where it belongs: a pixel off while it frames, a place of its
    // choosing, the first place kept after a frame said late, or put back
    // there once as it finishes framing.
    // Unmoved since the last request, the manager did nothing with it.
    if (p.asks > 0 && p.seenAt <= p.askedAt) ManagerIgnoredMove(sdl);
    p.before = now;
    p.askedAt = clock;
    ++p.asks;
    p.lookAt = std::min(p.lookAt, p.askedAt + kAnswerTime);
    MoveManagedWindow(sdl, target.x, target.y, target.w, target.h);
  }
}
