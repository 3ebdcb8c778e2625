// Windows, their canvases and menus, over SDL2 and OpenGL.
//
// A window has one page canvas (the 2D interface, filling the window) and
// may have a GL canvas placed over part or all of it. Each kind of canvas
// has its own OpenGL context (compatibility profile, depth 24, stencil 8,
// double buffered; the contexts share textures and buffers), so the GL state
// of the one never leaks into the other. Both draw into the window's one back
// buffer: a page redraw draws the page, then the GL view over it, and flips
// once, so nothing flickers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/video/responder.h"

struct SDL_Window;
class TWindow;

// Starts SDL's video and reads its events into the queue. False when no
// display can be had (VideoError tells why). Safe to call again.
bool VideoInit();
// Why the last VideoInit or CreateAppWindow failed (SDL's reason, where it
// gives one).
std::string VideoError();
// Closes every window and the GL contexts.
void VideoShutdown();
bool VideoActive();

int DesktopWidth();
int DesktopHeight();
// The largest client area a window can have with its whole frame (the
// title bar and borders a window manager draws) on the part of the screen
// that windows may take (less the desktop's panels); false when no display
// can be had.
bool UsableWindowSize(int& width, int& height);

// ---- Windows ------------------------------------------------------------

// Places are the frame's top-left corner (the title bar's, under a window
// manager); sizes are the client area's.

// A resizable OpenGL window with its frame's corner at (x, y) and the given
// client size, moved in from the edges of the screen's usable part where
// its frame would reach past them, never smaller than the minimum size
// given; null when it cannot be made (VideoError tells why).
TWindow* CreateAppWindow(const std::string& title, int x, int y, int width, int height, int minWidth = 1,
                         int minHeight = 1);
void FreeAppWindow(TWindow* window);
// The window created last that still exists, or null.
TWindow* LastWindow();
SDL_Window* SDLWindowOf(TWindow* window);

void SetWindowTitle(TWindow* window, const std::string& title);
std::string WindowTitle(TWindow* window);
int WindowX(TWindow* window);
int WindowY(TWindow* window);
int WindowWidth(TWindow* window);
int WindowHeight(TWindow* window);
// Out of full screen and maximise, to the place and size given.
void SetWindowShape(TWindow* window, int x, int y, int width, int height);
void MinimizeWindow(TWindow* window);
void MaximizeWindow(TWindow* window);
// Full screen goes through the window manager, which brings the window back
// to its place and size after; on a bare server the window is sized by hand.
void ToggleFullScreen(TWindow* window);
// As the window system holds it (_NET_WM_STATE): a full screen the manager
// was asked for by someone else counts too.
bool WindowFullScreen(TWindow* window);
// True while nobody can see the window: minimised (iconic) or unmapped, as
// the window system last told. Managers differ: most unmap a minimised
// window, some keep it mapped and only say so in its state
// (_NET_WM_STATE_HIDDEN); a window may also be unmapped without being
// minimised (on another desktop). False for no window.
bool WindowOutOfSight(TWindow* window);

// ---- Canvases -----------------------------------------------------------

enum CanvasKind { CANVAS_PAGE, CANVAS_GL };

class TCanvas : public TResponder {
 public:
  // The wheel over a canvas posts the wheel event, then goes down the chain.
  void ScrollWheel(int wheelY, float dx, float dy) override;

  TWindow* window = nullptr;
  CanvasKind kind = CANVAS_PAGE;
  int x = 0, y = 0, width = 0, height = 0;  // in the window's client area
  bool shown = true;
  bool locked = false;  // follows the window's size, keeping its margins
  int marginRight = 0, marginBottom = 0;
};

TCanvas* CreateCanvas(TWindow* window, int x, int y, int width, int height, CanvasKind kind);
void FreeCanvas(TCanvas* canvas);
// Ties all four edges to the window's, so the canvas follows its size.
void LockCanvasLayout(TCanvas* canvas);
void HideCanvas(TCanvas* canvas);
void FocusCanvas(TCanvas* canvas);
TCanvas* FocusedCanvas();
int CanvasX(TCanvas* canvas);
int CanvasY(TCanvas* canvas);
int CanvasWidth(TCanvas* canvas);
int CanvasHeight(TCanvas* canvas);
// The shown canvas of the window under a point of its client area (a GL
// canvas before the page canvas), or null.
TCanvas* CanvasAt(TWindow* window, int x, int y);

// Makes the canvas's context current on its window, with the GL viewport on
// the canvas's rectangle. A GL canvas smaller than its window is also
// scissored to its rectangle, and the page under it is restored first when
// the back buffer no longer holds it.
bool SelectCanvas(TCanvas* canvas);
TCanvas* SelectedCanvas();
// Shows the back buffer.
void FlipCanvas(TCanvas* canvas);
// The page has been drawn and a GL view is drawn over it before the flip:
// keeps a copy of the page for later GL redraws (only when a GL canvas
// covers part of the window).
void KeepCanvasImage(TCanvas* page);
// The SDL GL context of the canvas's kind (tests compare it with the current one).
void* CanvasGLContext(TCanvas* canvas);

// ---- Menus --------------------------------------------------------------
// The menu bar stands in for the system's: its items are reached through
// their hotkeys (key code and exact modifier bits), which post the menu
// event with the item's tag instead of the key event.

struct TMenuItem {
  std::string text;
  int tag = 0;
  int key = 0;   // key code, 0 for none
  int mods = 0;  // MODIFIER_* bits
};

struct TMenu {
  std::string title;
  std::vector<std::unique_ptr<TMenuItem>> items;
};

// Appends a menu to the window's bar; returns its index.
int AddWindowMenu(TWindow* window, const std::string& title);
TMenuItem* AddMenuItem(TWindow* window, int menu, const std::string& text, int tag, int key = 0,
                       int mods = 0);
void ClearWindowMenus(TWindow* window);
const std::vector<TMenu>& WindowMenus(TWindow* window);
// Posts the menu event of the item with the tag (source: the item); false
// when the window has no such item.
bool ActivateMenuItem(TWindow* window, int tag);
