// TMUIDraw2: the page redraw, the status strip, the debug grid and the GL view.
#include <GL/glew.h>

#include "platform/draw/draw2d.h"
#include "platform/video/video.h"
#include "source/draw2d/mgraphics.h"
#include "source/shell/muidraw2.h"

// A call made while a page is being drawn does nothing and leaves UIUpdate alone. The flag is
// cleared before the drawing, so a request raised during it is still there afterwards.
int TMUIDraw2::RedrawUI() {
  if (AppRedrawingUI == 0) {
    UIUpdate = 0;
    RedrawPage(CurrentPage);
  }
  return 0;
}

// This takes a canvas, a control noted in AppGLDraw and a position within the grid's columns, the
// same limit DrawGLCanvasControl checks before it creates the canvas.
bool TMUIDraw2::GLViewShown() const {
  const TMControl* c = Control(AppGLDraw);
  return AppGlCanvas && c && c->bXPos <= float(GridX);
}

// The background, grid, controls and status strip are drawn in that order on the page canvas, and
// the GL view comes last. Too small a window or an invalid page ends it before any state is
// touched.
int TMUIDraw2::RedrawPage(int page) {
  if (AppWidth < 30 || AppHeight < 30 || !ValidPage(page)) return 0;
  // Drawing a window nobody sees costs a software renderer most of a core.
  if (WindowOutOfSight(AppWindow)) {
    // This records that a draw was skipped; the next redraw that goes ahead clears it.
    pageOwed_ = true;
    return 0;
  }
  pageOwed_ = false;
  AppRedrawingUI = 1;
  // Reset before the controls are drawn: only a GL control drawn in this pass sets it again, so a
  // page without one shows no GL view.
  AppGLDraw = -1;
  const bool onCanvas = SelectCanvas(AppCanvas);
  const int width = onCanvas ? CanvasWidth(AppCanvas) : AppWidth;
  const int height = onCanvas ? CanvasHeight(AppCanvas) : AppHeight;
  SetDrawGraphics(width, height);
  SetViewport(0, 0, width, height);
  // An overlay is drawn over what is already on the canvas, so nothing is cleared for it.
  if (PageOverlay == 0) {
    if (AppBG != 0)
      SetClsColor(AppBGRed, AppBGGreen, AppBGBlue);
    else
      SetClsColor(0, 0, 0);
    Cls();
  }
  if (GridShow != 0) DrawDebugGrid();
  if (GetFirstControl(page)) {
    // PageEnd is inclusive. Controls are drawn in array order, so a later one covers an earlier
    // one where they overlap.
    for (int i = PageStart[size_t(page)]; i <= PageEnd[size_t(page)]; ++i) {
      TMControl* c = Control(i);
      if (c && c->nWidth > 0 && c->nHeight > 0) DrawControl(c, c->nDrawType);
    }
  }
  if (AppShowStatus != 0) RedrawStatus();
  // With a GL view to come, the frame is shown once, after the view is drawn
  // over the page, so the page never shows without it.
  if (GLViewShown())
    KeepCanvasImage(AppCanvas);
  else if (onCanvas)
    FlipCanvas(AppCanvas);
  // AppRedrawingUI stays set until this returns, so a RedrawUI call from within the GL drawing is
  // ignored.
  RedrawGL();
  AppRedrawingUI = 0;
  return 0;
}

void TMUIDraw2::DrawDebugGrid() {
  SetDrawAlpha(1.0f);
  auto lineColour = [](int i) {
    if (i % 5 == 0)
      SetDrawColor(144, 40, 40);
    else
      SetDrawColor(64, 0, 0);
  };
  for (int i = 1; i <= GridX; ++i) {
    lineColour(i);
    const float x = float(i) * GridXStep;
    DrawLine(x, 0, x, float(AppGraphicHeight));
  }
  for (int i = 1; i <= GridY; ++i) {
    lineColour(i);
    const float y = float(i) * GridYStep;
    DrawLine(0, y, float(AppWidth), y);
  }
}

// An inactive window gets a strip 50 steps lighter and without text. In an active one a tip takes
// the place of the status text while there is one.
int TMUIDraw2::RedrawStatus(int) {
  SetViewport(0, AppGraphicHeight, AppWidth, AppStatusHeight);
  SetDrawAlpha(1.0f);
  const int lift = AppActive != 0 ? 0 : 50;
  SetDrawColor(StatusRed + lift, StatusGreen + lift, StatusBlue + lift);
  DrawRect(0, float(AppGraphicHeight), float(AppWidth), float(AppStatusHeight + 2));
  SetDrawColor(0, 0, 0);
  SetDrawAlpha(0.8f);
  DrawLine(0, float(AppGraphicHeight), float(AppWidth), float(AppGraphicHeight));
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(0.3f);
  DrawLine(1, float(AppGraphicHeight + 1), float(AppWidth), float(AppGraphicHeight + 1));
  if (AppActive != 0) {
    SetDrawAlpha(1.0f);
    DrawStatusText(AppTipTxt.empty() ? "Status: " + AppStatusTxt : "Help: " + AppTipTxt);
  }
  // The viewport goes back to the page area above the strip.
  SetViewport(0, 0, AppWidth, AppGraphicHeight);
  return 0;
}

// An unseen window gets MGLDrawUnseen instead of a draw on the canvas, and the page is marked as
// owed.
int TMUIDraw2::RedrawGL() {
  if (AppGLDraw < 0 || !GLViewShown()) return 0;
  TMControl* c = Control(AppGLDraw);
  if (WindowOutOfSight(AppWindow)) {
    pageOwed_ = true;
    return MGLDrawUnseen(c);
  }
  LockCanvasLayout(AppGlCanvas);
  if (!SelectCanvas(AppGlCanvas)) return 0;
  glAlphaFunc(GL_GREATER, 0.0f);
  MGLDraw(c);
  FlipCanvas(AppGlCanvas);
  // The page canvas is selected again, so that later 2D drawing does not land on the GL view.
  SelectCanvas(AppCanvas);
  return 0;
}
