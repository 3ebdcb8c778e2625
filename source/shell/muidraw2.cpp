// TMUIDraw2: construction, settings and page selection.
#include "source/shell/muidraw2.h"

#include <cmath>

#include "platform/system/runtime.h"
#include "platform/video/video.h"
#include "source/draw2d/mgraphics.h"
#include "source/shell/tracktouch.h"

TMUIDraw2::TMUIDraw2() { StartMGraphics(); }

TMUIDraw2::~TMUIDraw2() {
  DestroyTrackpadHandler(GLGfxHandle);
  DestroyTrackpadHandler(GfxHandle);
  if (AppWindow) FreeAppWindow(AppWindow);
}

int TMUIDraw2::MCustomInit(TMControl*) { return 0; }
int TMUIDraw2::MGLResize(TMControl*) { return 0; }
int TMUIDraw2::MGLDraw(TMControl*) { return 0; }
int TMUIDraw2::MPreDraw(TMControl*) { return 0; }
int TMUIDraw2::MCustomDraw(TMControl*, int) { return 0; }
int TMUIDraw2::MPageInit(int) { return 0; }
int TMUIDraw2::MResize() { return 0; }
int TMUIDraw2::MPageRedraw(int) { return 0; }
int TMUIDraw2::MGLDrawUnseen(TMControl*) { return 0; }
int TMUIDraw2::FontInit(int) { return 0; }

float TMUIDraw2::GetDistance(float x1, float y1, float z1, float x2, float y2, float z2) const {
  const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// ---- Settings -----------------------------------------------------------------

int TMUIDraw2::DontShowCtrlHighlight() {
  AppShowCtrlHighlight = 0;
  return 0;
}

int TMUIDraw2::SetWindowPos(int x, int y) {
  AppXPos = x;
  AppYPos = y;
  return 0;
}

int TMUIDraw2::SetBG(int red, int green, int blue) {
  AppBG = 1;
  AppBGRed = red;
  AppBGGreen = green;
  AppBGBlue = blue;
  return 0;
}

int TMUIDraw2::SetGrid(int columns, int rows) {
  // The layout and the debug grid divide by these.
  if (columns < 1 || rows < 1) {
    Print("SetGrid: no grid of " + std::to_string(columns) + " by " + std::to_string(rows));
    return 0;
  }
  // The step sizes are not updated here; SetShowGrid works them out.
  GridX = AppGridX = columns;
  GridY = AppGridY = rows;
  return 0;
}

// AppStatusHeight must hold the strip's height before a call with on not 0: a height of 600 with a
// strip of 20 leaves 580 for the page. Hiding the strip sets that height to 0.
int TMUIDraw2::SetShowStatus(int on) {
  AppShowStatus = on;
  GotStatus = on;
  if (on == 0) {
    AppGraphicHeight = AppHeight;
    AppStatusHeight = 0;
  } else {
    AppGraphicHeight = AppHeight - AppStatusHeight;
  }
  return 0;
}

int TMUIDraw2::SetShowGrid(int on) {
  GridShow = on;
  GridXStep = float(AppWidth) / float(GridX);
  // Brings AppGraphicHeight up to date before the row step is taken from it: with AppHeight 820, a
  // strip of 20 and 40 rows, the step is 800 / 40 = 20.
  SetShowStatus(AppShowStatus);
  GridYStep = float(AppShowStatus == 0 ? AppHeight : AppGraphicHeight) / float(GridY);
  return 0;
}

// ---- Page selection -------------------------------------------------------------

int TMUIDraw2::SetPage(int page) {
  if (!ValidPage(page)) return 0;
  // Choosing the current page again makes PreviousPage equal to it, which is how the test below
  // avoids a second MPageInit.
  PreviousPage = CurrentPage;
  CurrentPage = page;
  if (CurrentMainPage >= 0 && CurrentMainPage < kMainPages) {
    const int sub = CurrentSubPage[CurrentMainPage];
    // The title is built from CurrentMainPage and CurrentSubPage, so the selectors below store
    // their choice before they call SetPage.
    const std::string subName = sub >= 0 && sub < kMainPages ? strSubPage[CurrentMainPage][sub] : "";
    strMainSubTitle = "*** " + strMainPage[CurrentMainPage] + ", " + subName + " ***";
  }
  Print(strMainSubTitle);
  if (page != PreviousPage) MPageInit(page);
  return 0;
}

// Returns to the sub-page last chosen under main. An entry of -1 in SubPageArray means no page
// there, and the selection then stays as it was.
int TMUIDraw2::SetMainPage(int main) {
  if (main < 0 || main >= kMainPages) return 0;
  const int sub = CurrentSubPage[main];
  if (sub < 0 || sub >= kMainPages || SubPageArray[main][sub] == -1) return 0;
  CurrentMainPage = main;
  return SetPage(SubPageArray[main][sub]);
}

int TMUIDraw2::SetMultiMainSubPage(int sub) {
  if (CurrentMainPage < 0 || CurrentMainPage >= kMainPages || sub < 0 || sub >= kMainPages) return 0;
  if (SubPageArray[CurrentMainPage][sub] == -1) return 0;
  CurrentSubPage[CurrentMainPage] = sub;
  return SetPage(SubPageArray[CurrentMainPage][sub]);
}

int TMUIDraw2::SetSubPage(int sub) {
  // Takes 0 to 9 at most; SetMultiMainSubPage then applies the array's own limits.
  if (sub < 0 || sub > 9) return 0;
  return SetMultiMainSubPage(sub);
}

int TMUIDraw2::SetMainSubPage(int main, int sub) {
  // Both indexes and the entry are tested before anything is stored, so a refused call leaves the
  // selection unchanged.
  if (main < 0 || main >= kMainPages || sub < 0 || sub >= kMainPages) return 0;
  if (SubPageArray[main][sub] == -1) return 0;
  CurrentMainPage = main;
  CurrentSubPage[main] = sub;
  Print("setmainsubpage array=" + std::to_string(SubPageArray[main][sub]));
  return SetPage(SubPageArray[main][sub]);
}

int TMUIDraw2::SetPageOverlay(int on, int page) {
  if (on != 0) {
    if (!ValidPage(page)) return 0;
    PageActive[size_t(page)] = PageStart[size_t(page)];
    // Opening does not select the overlay's page here; CurrentPage is remembered so that closing
    // can select it again through SetPage.
    PageOverlayCall = CurrentPage;
    RedrawUI();
    PageOverlay = on;
  } else {
    // A value of -1 means no overlay is waiting to return, so a stray close changes no page.
    if (PageOverlayCall >= 0) SetPage(PageOverlayCall);
    PageOverlayCall = -1;
    PageOverlay = 0;
  }
  return 0;
}
