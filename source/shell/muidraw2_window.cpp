// TMUIDraw2: the main window, its canvases and menus, and the graphics reset.
#include <algorithm>
#include <cstdlib>

#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/draw2d/mgraphics.h"
#include "source/shell/appfuncs.h"
#include "source/shell/muidraw2.h"
#include "source/shell/tracktouch.h"

// This does not return, so the code after its call in SetGraphicsResize can count on having a
// window.
void EndForWantOfWindow() {
  PrintError("Cannot open the window: " + VideoError());
  std::exit(1);
}

// The size limits are settled first, then the old window is taken down and a new one is built with
// its page canvas and menus. ResetGraphics runs last because it reads the size of the finished
// window.
int TMUIDraw2::SetGraphicsResize(int width, int height, int minWidth, int minHeight, int maxWidth,
                                 int maxHeight) {
  AppWidth = width;
  AppHeight = height;
  // One -1 is enough to replace the pair: a size of 1024 by 768 with minimums 800 and -1 gives a
  // minimum of 1024 by 768.
  if (minWidth == -1 || minHeight == -1) {
    AppMinWidth = width;
    AppMinHeight = height;
  } else {
    AppMinWidth = minWidth;
    AppMinHeight = minHeight;
  }
  if (maxWidth == -1 || maxHeight == -1) {
    AppMaxWidth = width;
    AppMaxHeight = height;
  } else {
    AppMaxWidth = maxWidth;
    AppMaxHeight = maxHeight;
  }
  AppWidth = std::max(AppWidth, AppMinWidth);
  AppHeight = std::max(AppHeight, AppMinHeight);
  // The defaults keep the size that was asked for, even where the minimum has just raised the
  // window's own.
  AppDefaultWidth = width;
  AppDefaultHeight = height;

  if (AppWindow) {
    // The handlers follow canvases that go with the window.
    DestroyGL();
    DestroyTrackpadHandler(GfxHandle);
    GfxHandle = nullptr;
    FreeAppWindow(AppWindow);
    AppWindow = nullptr;
    // The canvas pointer is dropped along with the window it was created in.
    AppCanvas = nullptr;
  }
  AppWindow = CreateAppWindow(ApplicationTitle(), AppXPos, AppYPos, AppWidth, AppHeight, AppMinWidth, AppMinHeight);
  if (!AppWindow) EndForWantOfWindow();
  AppCanvas = CreateCanvas(AppWindow, 0, 0, AppWidth, AppHeight, CANVAS_PAGE);
  LockCanvasLayout(AppCanvas);
  FocusCanvas(AppCanvas);
  BuildMenus();
  // Full screen is entered only when the first window is made; AppStarted stops a later rebuild
  // from toggling it.
  if (AppStarted == 0 && AppFullScreen != 0) ToggleFullScreen(AppWindow);
  AppStarted = 1;
  ResetGraphics();
  SetShowGrid(GridShow);
  return 0;
}

// The old menus are cleared first, so building them again does not add a second set.
void TMUIDraw2::BuildMenus() {
  ClearWindowMenus(AppWindow);
  const int window = AddWindowMenu(AppWindow, "Window");
  AddMenuItem(AppWindow, window, "Minimize", MENU_MINIMIZE, 77, MODIFIER_COMMAND);
  AddMenuItem(AppWindow, window, "Maximize", MENU_MAXIMIZE);
  AddMenuItem(AppWindow, window, "", 0);
  AddMenuItem(AppWindow, window, "Full Screen", MENU_FULLSCREEN, 70, MODIFIER_COMMAND | MODIFIER_CONTROL);
  AddMenuItem(AppWindow, window, "", 0);
  AddMenuItem(AppWindow, window, "Restore To Default", MENU_RESTOREDEFAULT);
  const int help = AddWindowMenu(AppWindow, "Help");
  AddMenuItem(AppWindow, help, ApplicationTitle() + " Help", MENU_HELP);
}

// The test for w above 0 keeps a desktop width of 0 from counting as full size.
int TMUIDraw2::FullSize() const {
  const int w = DesktopWidth(), h = DesktopHeight();
  return w > 0 && AppWidth == w && AppHeight == h ? 1 : 0;
}

// The steps depend on each other: window size, strip height and the page height left over must be
// known before the controls are laid out, and the layout must be done before the redraw.
int TMUIDraw2::ResetGraphics() {
  Print("ResetGraphics");
  // The pages are laid out for the window as it is: a tiling manager may
  // give it less than its minimum, and a layout made larger than the window
  // would put part of each page out of reach.
  if (AppWindow) {
    AppWidth = WindowWidth(AppWindow);
    AppHeight = WindowHeight(AppWindow);
  } else {
    AppWidth = std::max(AppWidth, AppMinWidth);
    AppHeight = std::max(AppHeight, AppMinHeight);
  }
  if (AppShowStatus == 0) {
    AppStatusHeight = 0;
  } else {
    AppStatusHeight = 18;
    if (ImageFont) {
      // The order of the tests matters, as the small sizes overlap: 1100 by 800 stops at type 1,
      // while 1100 by 900 is too tall for it and gets type 2. 1600 by 1050 gets type 4 and a strip
      // of 20. Sizes that match no test keep type 3 and 18.
      int type = 3;
      if (AppWidth > 1700 && AppHeight > 1000)
        type = 5, AppStatusHeight = 24;
      else if (AppWidth > 1500 && AppHeight > 1000)
        type = 4, AppStatusHeight = 20;
      else if (AppWidth < 1152 && AppHeight < 840)
        type = 1;
      else if (AppWidth < 1252 && AppHeight < 960)
        type = 2;
      FontInit(type);
      Print("ImageFont loaded");
      SetImageFont(ImageFont);
    }
  }
  AppGraphicHeight = AppHeight - AppStatusHeight;
  SetShowStatus(AppShowStatus);
  SetShowGrid(GridShow);
  ResetControlPositions(AppWidth, AppHeight, AppStatusHeight);
  // The GL canvas is dropped here, and the redraw that follows creates it again at the control's
  // new place if the page draws one.
  ResetGLWindow();
  RedrawUI();
  Print("new height=" + std::to_string(AppHeight) + " " + std::to_string(AppGraphicHeight) + "   " +
        std::to_string(AppStatusHeight));
  // The flag is worked out from the size the window really has, not from what was requested.
  AppFullScreen = FullSize();
  return 0;
}

// Without a canvas this only clears the two fields, so it can be called again at no cost.
int TMUIDraw2::DestroyGL() {
  if (AppGlCanvas) {
    HideCanvas(AppGlCanvas);
    // Its handler is tied to the canvas, so it cannot outlive it.
    DestroyTrackpadHandler(GLGfxHandle);
    GLGfxHandle = nullptr;
    FreeCanvas(AppGlCanvas);
  }
  AppGLDraw = -1;
  AppGlCanvas = nullptr;
  return 0;
}

int TMUIDraw2::ResetGLWindow() {
  DestroyGL();
  FocusCanvas(AppCanvas);
  return 0;
}

// The old handler goes before the new one is made, so only one is held at a time. The GL canvas
// stays selected, which is why DrawGLCanvasControl selects the page canvas again.
int TMUIDraw2::ResetGlGesture() {
  SelectCanvas(AppGlCanvas);
  DestroyTrackpadHandler(GLGfxHandle);
  GLGfxHandle = CreateTrackpadHandler(AppGlCanvas);
  return 0;
}

// The page canvas must exist by now, as the new handler is made for it. The page canvas is left
// selected.
int TMUIDraw2::InitTrackpad() {
  Print("InitTrackpad");
  SelectCanvas(AppCanvas);
  DestroyTrackpadHandler(GfxHandle);
  GfxHandle = CreateTrackpadHandler(AppCanvas);
  return 0;
}
