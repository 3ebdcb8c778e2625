// TMUIDraw2: the steps every control's picture goes through, and the GL canvas.
#include "platform/draw/draw2d.h"
#include "platform/video/video.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mhighlight.h"
#include "source/shell/muidraw2.h"

namespace {
// Passed as drawType, this makes DrawControl use the control's nType.
constexpr int kDrawAsType = -999;
constexpr int kDrawGLCanvas = 48;
// A lower bound: every draw type from here up goes to MCustomDraw.
constexpr int kDrawCustom = 100000;
}  // namespace

// Alpha and viewport are set here before the picture is drawn, so the drawing methods start from
// the control's own. A null or hidden control returns 0, just like a drawn one.
int TMUIDraw2::DrawControl(TMControl* control, int drawType) {
  if (!control) return 0;
  const int layer = ValidPage(control->bPage) ? PageLayer[size_t(control->bPage)] : 0;
  // bShown is a set of layer bits: on layer 2, values 2 and 3 are drawn and 1 is not.
  if (layer == 0 || control->bShown == 0 || (control->bShown & layer) == 0) return 0;
  MAlpha(control->bEnabled != 0 ? 1.0f : 0.3f);
  if (drawType == kDrawAsType) drawType = control->nType;
  SetViewport(control->nX, control->nY, control->nWidth, control->nHeight);
  MPreDraw(control);
  // The page index is valid here, because an invalid page gave layer 0 and returned above.
  const int isCurrent = control->nArrayPos == PageActive[size_t(control->bPage)] ? 1 : 0;
  // A disabled control gets no hover, even with the pointer over it.
  const int hover = control->bOver != 0 ? control->bEnabled : 0;
  if (drawType >= kDrawCustom) {
    MCustomDraw(control, isCurrent);
    if (control->bLive != 0) MCheckOver(control->nX, control->nY, control->nWidth, control->nHeight, isCurrent);
  } else if (drawType == kDrawGLCanvas) {
    DrawGLCanvasControl(control);
  } else {
    DrawControlType(control, drawType, isCurrent, hover);
  }
  return 0;
}

void TMUIDraw2::DrawGLCanvasControl(TMControl* control) {
  if (!AppGlCanvas && control->bXPos <= float(GridX)) {
    AppGlCanvas = CreateCanvas(AppWindow, control->nX, control->nY, control->nWidth, control->nHeight, CANVAS_GL);
    if (AppGlCanvas) {
      ResetGlGesture();
      MGLResize(control);
      // The rest of the page is drawn on the page canvas again.
      if (SelectCanvas(AppCanvas)) SetDrawGraphics(CanvasWidth(AppCanvas), CanvasHeight(AppCanvas));
    }
  }
  // Only the control's position is noted; RedrawGL draws the view once the page is done.
  if (AppGlCanvas) AppGLDraw = control->nArrayPos;
}
