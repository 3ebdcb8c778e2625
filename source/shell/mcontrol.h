// The control record and the control store: every on-screen control lives in
// one flat array, pages are contiguous index ranges of it, and the store lays
// controls out on a grid and answers hit tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

// A forward declaration is enough, since shared_ptr can be held and destroyed without the complete
// type.
class TMColor;

// One control as AddControl fills it in. The grid fields (bXPos to bYCount, bIndent) are the
// source; the pixel fields are worked out from them by ResetControlPositions and overwritten on
// each run.
class TMControl {
 public:
  int bPage = 0;
  int nID = 0;
  // Equals the control's index in PageData; SetLiveControl stores it as the page's active control.
  int nArrayPos = 0;
  int nDrawType = 0;
  int nType = 0;
  int bStyle = 0;
  int bTextStyle = 0;
  int bAlign = 0;
  int bXGrid = 0;
  float bXPos = 0;
  float bXCount = 0;
  int bYGrid = 0;
  float bYPos = 0;
  float bYCount = 0;
  int nX = 0;
  int nY = 0;
  int nWidth = 0;
  int nHeight = 0;
  // Right edge, nX + nWidth, which the hit test counts as inside; nY1 is the same for the bottom.
  int nX1 = 0;
  int nY1 = 0;
  int nXMid = 0;
  int nYMid = 0;
  int nDist = 0;
  int nAngle = 0;
  int bIndent = 0;
  int nThumbX = 0;
  int nThumbY = 0;
  int nImage = -1;
  int nImage2 = -1;
  std::shared_ptr<TMColor> Col;
  std::string strText;
  std::string strText2;
  std::string strTipText;
  int bCheck = 0;
  int nUser1 = 0;
  int bSelected = 0;
  int bOver = 0;
  int bEnabled = 0;
  // Layer bits: 0 hides the control, and otherwise a bit must match the page's PageLayer for a
  // hit.
  int bShown = 0;
  int bLive = 0;
  int bRescan = 0;
  int nMin = 0;
  int nMax = 0;
  int nPos = 0;
  // nMax - nMin, taken when the control is added; changing either later does not update it.
  int nRange = 0;
  int Midi = -9999;
};

// Owns the controls and hands out plain pointers to them, which callers must not delete. It cannot
// be copied, as each record has a single owner.
class TVarnixControl {
 public:
  static constexpr int kMainPages = 14;
  static constexpr int kMaxOpenGroups = 20;

  TVarnixControl();
  virtual ~TVarnixControl();
  TVarnixControl(const TVarnixControl&) = delete;
  TVarnixControl& operator=(const TVarnixControl&) = delete;

  virtual int Init();
  virtual int ShutDown();
  virtual int AddMainPage(int main, const std::string& name, const std::string& help, int key);
  virtual int AddSubPage(int main, int sub, const std::string& name, const std::string& help, int key);
  virtual int NewSubPage(int page, int main, int sub);
  virtual int AddPage(int page);
  virtual int SetLiveControl(TMControl* control);
  virtual TMControl* GetFirstControl(int page);
  virtual int InitStatus(int red, int green, int blue);
  virtual int MCustomInit(TMControl* control);
  virtual int DebugControlList();
  virtual int ResetControlPositions(int width, int height, int statusHeight);
  virtual int SwapControlPositions(int a, int b);
  virtual int ShowGroup(int group, int value);
  virtual int HideGroup(int group);
  virtual int AddControl(int drawType, int type, int style, int align, int id, int xGrid, float xPos, float xCount,
                         int yGrid, float yPos, float yCount, int indent, int selected, int enabled, int shown,
                         int live, int textStyle, const std::string& text, const std::string& tipText, int min,
                         int max, int pos, int thumbX, int thumbY, const std::string& text2);
  virtual int CheckControl(int x, int y, int index);
  virtual int GetControl(int page, int x, int y);
  virtual int FindControl(int page, int id);

  // The control at an index, null outside the store.
  TMControl* Control(int index) const;
  // The control at an index when it exists and is enabled and shown.
  TMControl* UsableControl(int index) const;
  bool ValidPage(int page) const { return page >= 0 && page <= MaxPages; }
  // The live control of the current page, null for none.
  TMControl* LiveControl() const;

  // Has to stay declared before the vectors: members are initialised in order of declaration, and
  // the constructor sizes the vectors from this and MaxControls. Changing it later does not resize
  // them.
  int MaxPages = 99;
  int MaxControls = 100;
  // AND of the open groups' statuses, refreshed when a group opens or closes.
  int gCurrentGroup = 1;
  int gGroupStatus[kMaxOpenGroups] = {};
  // Number of open groups, or -1 until the first one opens.
  int gGroupCount = -1;
  // Index of the last control, not a count: -1 for an empty store, 0 with one control.
  int ControlCount = -1;
  int CurrentControl = -1;
  int CurrentPage = 0;
  int CurrentMainPage = -1;
  int CurrentSubPage[kMainPages] = {};
  int SubPageArray[kMainPages][kMainPages] = {};
  std::string strMainPage[kMainPages];
  std::string strMainPageHelp[kMainPages];
  int nMainPageKey[kMainPages] = {};
  std::string strSubPage[kMainPages][kMainPages];
  std::string strSubPageHelp[kMainPages][kMainPages];
  int nSubPageKey[kMainPages][kMainPages] = {};
  std::vector<int> PageStart;
  // Index of the page's last control, inclusive; it moves on with each control added to the page.
  std::vector<int> PageEnd;
  // Store index of the page's live control, -1 for none after Init.
  std::vector<int> PageActive;
  // Holding pointers keeps a TMControl at its address when the vector grows.
  std::vector<std::unique_ptr<TMControl>> PageData;
  std::vector<int> PageLayer;  // by page number
  int StatusRed = 0;
  int StatusGreen = 0;
  int StatusBlue = 0;
  int GotStatus = 0;
  int GotTips = 0;
  // Columns and rows that the window is divided into; control positions and sizes are counted in
  // these cells.
  int AppGridX = 56;
  int AppGridY = 40;

 private:
  static bool ValidMain(int main) { return main >= 0 && main < kMainPages; }
  void OpenGroup(const std::string& caption);
  void CloseGroup();
  int GroupAnd(int depth) const;
};
