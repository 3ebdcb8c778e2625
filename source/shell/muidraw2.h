// The window-and-page half of the application object: the main window with
// its page canvas and menus, the status strip, the debug grid, page
// selection, the page redraw, and the GL canvas of a GL canvas control.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/draw/draw2d.h"
#include "source/shell/mcontrol.h"
#include "source/shell/mfavorite.h"
#include "source/shell/mfolder.h"

class TWindow;
// A file size as the browser shows it: "1023 Bytes", "1.0 KB", "1.5 MB", "3.0 GB".
std::string FileSizeText(int64_t bytes);

class TCanvas;
class CTrackpadHandler;

// Without its window a program could only wait for events that never come:
// it ends with status 1, saying on standard error why the window cannot
// open (the video layer's reason, such as the display that did not answer).
[[noreturn]] void EndForWantOfWindow();

// Menu tags of the Window and Help menus.
enum : int {
  MENU_MINIMIZE = 1000,
  MENU_MAXIMIZE = 1001,
  MENU_RESTOREDEFAULT = 1002,
  MENU_FULLSCREEN = 1003,
  MENU_HELP = 1020,
};

class TMUIDraw2 : public TVarnixControl {
 public:
  TMUIDraw2();
  ~TMUIDraw2() override;

  int MCustomInit(TMControl* control) override;

  // Hooks, empty here.
  virtual int MGLResize(TMControl* control);
  virtual int MGLDraw(TMControl* control);
  virtual int MPreDraw(TMControl* control);
  virtual int MCustomDraw(TMControl* control, int live);
  virtual int MPageInit(int page);
  virtual int MResize();
  virtual int MPageRedraw(int page);
  // A frame of the GL view while nobody can see the window, in MGLDraw's
  // place: RedrawGL draws nothing then. A program whose frame also moves its
  // own state on does that part here.
  virtual int MGLDrawUnseen(TMControl* control);

  // Settings.
  virtual int DontShowCtrlHighlight();
  virtual int SetWindowPos(int x, int y);
  virtual int SetBG(int red, int green, int blue);
  virtual int SetGraphicsResize(int width, int height, int minWidth, int minHeight, int maxWidth, int maxHeight);
  virtual int SetGrid(int columns, int rows);
  virtual int SetShowGrid(int on);
  virtual int SetShowStatus(int on);

  // Page selection; none of them redraws.
  virtual int SetPageOverlay(int on, int page);
  virtual int SetMultiMainSubPage(int sub);
  virtual int SetSubPage(int sub);
  virtual int SetMainPage(int main);
  virtual int SetMainSubPage(int main, int sub);
  virtual int SetPage(int page);

  // Canvases and redraws. While nobody can see the window (minimised or
  // unmapped) a redraw draws nothing, and the page is drawn whole once the
  // window shows again (PageOwed).
  virtual int DestroyGL();
  virtual int ResetGLWindow();
  virtual int ResetGlGesture();
  virtual int RedrawUI();
  virtual int RedrawPage(int page);
  virtual int RedrawGL();
  virtual int RedrawStatus(int unused = 0);
  virtual int InitTrackpad();
  virtual int ResetGraphics();
  virtual int FontInit(int type);

  // Value controls drawn from image strips. The fader's thumb is the whole
  // image in slot image, moved along the control by pos; the knob's strip
  // (name + ".png", frames size pixels wide: 0 the pointer, 1 the body)
  // turns its pointer one full turn over max - min. An empty range leaves
  // the thumb at the bottom and the pointer at angle 0. The knob returns
  // the strip's slot for the caller to keep; the faders 0.
  virtual int DrawImageFader(int x, int y, int w, int h, int image, int min, int max, int pos);
  virtual int DrawImageFaderCol(int x, int y, int w, int h, int image, int min, int max, int pos);
  virtual int DrawKnob(int x, int y, int w, int h, int image, const std::string& name, int align, int size, int min,
                       int max, int pos);

  // Draws one control of the page (visibility, fade, clip, pre-draw hook,
  // custom pictures, the GL canvas, then the picture of its draw type).
  virtual int DrawControl(TMControl* control, int drawType);

  // The picture of a draw type other than the custom ones and the GL canvas.
  // isCurrent: the control is its page's live control; hover: it shows the
  // hover look.
  virtual int DrawControlType(TMControl* control, int drawType, int isCurrent, int hover);
  // The status strip's text centred in its box, with the help icon left of
  // a "Help:" text.
  virtual int DrawStatusText(const std::string& text);

  // ---- The file browser's views -------------------------------------------
  static constexpr int kFolderSlots = 10;
  // Makes the places and the current folder slot exist and agree.
  virtual int SetupFolders();
  // The places view: headed sections of places and user favourites.
  virtual int MFileFavorites(TMControl* control);
  // One row of the places view; the top of the next row.
  virtual int DrawFavorite(int code, const std::string& text, int x, int y, int w, int selected);
  // The file list, in columns of 280 pixels, scrolled a column at a time.
  virtual int MFileBrowse(TMControl* control);
  // The folder slot the browser controls show; null until it is made.
  TMFolder* CurrentListing() const;

  // 1 when the window fills the desktop.
  int FullSize() const;
  // True when a redraw has been left out since the page was last drawn,
  // the window out of sight.
  bool PageOwed() const { return pageOwed_; }
  // The distance between two points in space.
  virtual float GetDistance(float x1, float y1, float z1, float x2, float y2, float z2) const;

  int AppMouseIn = 0;
  int AppMouseDown = 0;
  int AppMouseX = 0;
  int AppMouseY = 0;
  int AppMouseDownX = 0;
  int AppMouseDownY = 0;
  int AppPersistantCtrls = 0;
  int AppStarted = 0;
  int AppRedrawingUI = 1;
  std::string AppFont = "lucidagrande.ttc";
  int AppXPos = 0;
  int AppYPos = 0;
  int AppWidth = 0;
  int AppHeight = 0;
  int AppGraphicHeight = 0;
  int AppDefaultWidth = -1;
  int AppDefaultHeight = -1;
  int AppShowStatus = 1;
  int AppStatusHeight = 0;
  std::string AppStatusTxt = "System Ready";
  std::string AppTipTxt;
  int AppFullScreen = 0;
  int AppFullScreenPending = 0;
  int AppMinWidth = 0;
  int AppMinHeight = 0;
  int AppMaxWidth = 0;
  int AppMaxHeight = 0;
  std::string App_Title = "UnknownProgram";
  std::string App_Name = "UnknownProgram";
  std::string App_Version = "Version 1.0";
  std::string App_Document;
  TWindow* AppWindow = nullptr;
  TCanvas* AppCanvas = nullptr;
  int AppResize = 0;
  int AppFlags = 1187;
  int AppActive = 0;
  int PageOverlay = 0;
  int PageOverlayCall = -1;
  int PageOverlayMain = -1;
  int PageOverlaySub = -1;
  int GridShow = 0;
  int GridX = 60;
  int GridY = 40;
  float GridXStep = 0;
  float GridYStep = 0;
  int UIUpdate = 0;
  TCanvas* AppGlCanvas = nullptr;
  int AppGLDraw = -1;
  CTrackpadHandler* GfxHandle = nullptr;
  CTrackpadHandler* GLGfxHandle = nullptr;
  std::string strMainSubTitle;
  int PreviousPage = -1;
  int MouseDownX = 0;
  int MouseDownY = 0;
  int EditControl = 0;
  int EditPos = 0;
  int nCursorOn = 1;
  std::string strCursorText;
  std::string strCursorPreText = "Command:";
  int CurrentMoveCtrl = -1;
  std::unique_ptr<TMFavorite> Favorite;
  std::array<std::unique_ptr<TMFolder>, kFolderSlots> Folder;
  int CurrentFolder = 0;
  DrawImagePtr IconImage;  // the file preview's image, loaded from IconImageFile
  std::string IconImageFile;

 private:
  bool pageOwed_ = false;
  // The browser's panels: folder slot, path bars, name, size, count, preview.
  void DrawBrowserPanel(TMControl* c, int drawType);
  void DrawPathWithPlaces(TMControl* c);
  void DrawPathRightAligned(TMControl* c);
  void DrawPreview(TMControl* c, bool mirrored);
  void BuildMenus();
  void DrawImageButton(TMControl* c, int isCurrent, int hover);
  void DrawPageTab(TMControl* c, const std::string& caption, int selected, int isCurrent, int hover);
  void DrawLevelBar(TMControl* c);
  void DrawValuePicture(TMControl* c, int isCurrent);
  void DrawSlider(TMControl* c, int isCurrent);
  void DrawTransportBar(TMControl* c);
  void DrawTextField(TMControl* c);
  void DrawPromptLine(TMControl* c, int isCurrent);
  void DrawDebugGrid();
  void DrawGLCanvasControl(TMControl* control);
  bool GLViewShown() const;
};
