/*
 * Builds and queries the flat store of on-screen controls. Init comes first, then page names, then
 * AddPage or NewSubPage to open a page, then AddControl for its controls, which land one after
 * another so that a page is an index range. ResetControlPositions turns grid places into pixels,
 * and CheckControl and GetControl test against those pixels, so it has to run before hit tests
 * mean anything. Group markers met while adding mask the visibility of the controls between them;
 * ShowGroup changes it later.
 */
#include "source/shell/mcontrol.h"

#include <algorithm>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"

// The page tables get one entry more than MaxPages so that MaxPages itself is a valid index: 99
// gives pages 0 to 99.
TVarnixControl::TVarnixControl()
    : PageStart(size_t(MaxPages) + 1, 0),
      PageEnd(size_t(MaxPages) + 1, 0),
      PageActive(size_t(MaxPages) + 1, 0),
      PageData(size_t(MaxControls) + 1),
      PageLayer(size_t(MaxControls) + 1, 0) {}

TVarnixControl::~TVarnixControl() = default;

namespace {

// A page button's caption: lead, page number, name. Appended: GCC 12 warns
// falsely (-Wrestrict) on a literal prepended to a temporary string.
std::string PageCaption(char lead, int number, const std::string& name) {
  std::string caption(1, lead);
  caption += std::to_string(number);
  caption += name;
  return caption;
}

}  // namespace

int TVarnixControl::Init() {
  // 1 is neutral in the AND of GroupAnd, so a slot not yet used hides nothing.
  std::fill(std::begin(gGroupStatus), std::end(gGroupStatus), 1);
  for (int page = 0; page <= MaxPages; ++page) {
    PageStart[size_t(page)] = 0;
    PageEnd[size_t(page)] = 0;
    // -1 marks a page with no live control yet. AddControl looks for this value, and the
    // constructor leaves 0 there, so Init has to run before controls are added.
    PageActive[size_t(page)] = -1;
    PageLayer[size_t(page)] = 1;
  }
  for (int main = 0; main < kMainPages; ++main) {
    strMainPage[main].clear();
    strMainPageHelp[main].clear();
    nMainPageKey[main] = -1;
    CurrentSubPage[main] = -1;
    for (int sub = 0; sub < kMainPages; ++sub) {
      SubPageArray[main][sub] = -1;
      strSubPage[main][sub].clear();
      strSubPageHelp[main][sub].clear();
      nSubPageKey[main][sub] = -1;
    }
  }
  return 0;
}

int TVarnixControl::ShutDown() { return 0; }

// An empty text or a key of 0 or less keeps what is stored, so a page can be filled in over
// several calls. Names must be set before the page buttons are added, since AddControl copies them
// into the captions.
int TVarnixControl::AddMainPage(int main, const std::string& name, const std::string& help, int key) {
  if (!ValidMain(main)) return 0;
  if (!name.empty()) strMainPage[main] = name;
  if (!help.empty()) strMainPageHelp[main] = help;
  if (key > 0) nMainPageKey[main] = key;
  return 0;
}

int TVarnixControl::AddSubPage(int main, int sub, const std::string& name, const std::string& help, int key) {
  if (!ValidMain(main) || !ValidMain(sub)) return 0;
  if (!name.empty()) strSubPage[main][sub] = name;
  if (!help.empty()) strSubPageHelp[main][sub] = help;
  if (key > 0) nSubPageKey[main][sub] = key;
  return 0;
}

// The three numbers are checked before anything changes. CurrentMainPage must be set before the
// page's controls are added, because sub-page buttons (type 18) look up their names under it.
int TVarnixControl::NewSubPage(int page, int main, int sub) {
  if (!ValidMain(main) || !ValidMain(sub) || !ValidPage(page)) return 0;
  CurrentMainPage = main;
  CurrentSubPage[main] = sub;
  SubPageArray[main][sub] = page;
  return AddPage(page);
}

int TVarnixControl::AddPage(int page) {
  if (!ValidPage(page)) {
    Print("AddPage: no page " + std::to_string(page));
    return 0;
  }
  if (PageLayer[size_t(page)] == 0) PageLayer[size_t(page)] = 1;
  CurrentPage = page;
  // ControlCount is the index of the last control, so the page starts at the next one: 0 in an
  // empty store, 12 after twelve controls.
  PageStart[size_t(page)] = ControlCount + 1;
  return 0;
}

int TVarnixControl::SetLiveControl(TMControl* control) {
  if (control && ValidPage(control->bPage)) PageActive[size_t(control->bPage)] = control->nArrayPos;
  return 0;
}

TMControl* TVarnixControl::GetFirstControl(int page) {
  return ValidPage(page) ? Control(PageStart[size_t(page)]) : nullptr;
}

int TVarnixControl::InitStatus(int red, int green, int blue) {
  StatusRed = red;
  StatusGreen = green;
  StatusBlue = blue;
  GotStatus = 1;
  return 0;
}

int TVarnixControl::MCustomInit(TMControl*) { return 0; }

int TVarnixControl::DebugControlList() {
  for (int i = 0; i <= ControlCount; ++i) {
    const TMControl* c = Control(i);
    if (!c) continue;
    Print("Page=" + std::to_string(c->bPage) + "  Control=" + std::to_string(i) + "  Type=" + std::to_string(c->nType) +
          "  " + c->strText);
  }
  return 0;
}

// A usable width and height replace the window's size, and then the caller's statusHeight is taken
// off instead of the 18 pixels. Only pixel fields are written, so the call can be repeated after a
// resize without drift.
int TVarnixControl::ResetControlPositions(int width, int height, int statusHeight) {
  int w = GraphicsWidth(), h = GraphicsHeight();
  if (GotStatus) h -= 18;
  if (width > 1 && height >= 0) {
    w = width;
    h = height - statusHeight;
  }
  // A grid of no columns or rows has no cells to place controls on.
  const float cw = float(w) / float(std::max(AppGridX, 1));
  const float ch = float(h) / float(std::max(AppGridY, 1));
  for (int i = 0; i <= ControlCount; ++i) {
    TMControl* c = Control(i);
    if (!c) continue;
    // Small windows get smaller margins: an indent of 4 becomes 3 below a height of 900 and 2.25
    // below 800. With cells 20 wide, position 3 and a count of 10, that last inset gives x = 62.25
    // and a width of 195.5 before Int.
    float inset = float(c->bIndent);
    if (h < 900) {
      inset *= 0.75f;
      if (h < 800) inset *= 0.75f;
    }
    c->nX = Int(double(cw) * c->bXPos + inset);
    c->nWidth = Int(double(cw) * c->bXCount - inset - inset);
    c->nY = Int(double(ch) * c->bYPos + inset);
    c->nHeight = Int(double(ch) * c->bYCount - inset - inset);
    c->nX1 = c->nX + c->nWidth;
    c->nXMid = c->nX + c->nWidth / 2;
    c->nY1 = c->nY + c->nHeight;
    c->nYMid = c->nY + c->nHeight / 2;
    // Type 7 derives its thumb sizes from its own size, replacing the values given to AddControl.
    if (c->nType == 7) {
      c->nThumbX = c->nWidth / 280;
      c->nThumbY = c->nHeight / 22;
    }
  }
  return 0;
}

// Exchanges grid places, indents and nUser1. The pixel fields stay as they were until
// ResetControlPositions runs again.
int TVarnixControl::SwapControlPositions(int a, int b) {
  TMControl* ca = Control(a);
  TMControl* cb = Control(b);
  if (!ca || !cb) return 0;
  std::swap(ca->bXGrid, cb->bXGrid);
  std::swap(ca->bXPos, cb->bXPos);
  std::swap(ca->bXCount, cb->bXCount);
  std::swap(ca->bYGrid, cb->bYGrid);
  std::swap(ca->bYPos, cb->bYPos);
  std::swap(ca->bYCount, cb->bYCount);
  std::swap(ca->bIndent, cb->bIndent);
  std::swap(ca->nUser1, cb->nUser1);
  return 0;
}

// Walks the whole store, across pages, and sets controls from the start marker (71) up to, but not
// including, the end marker (72) with the same id. Nested groups in between are set too. The
// markers are matched by nType here but by draw type in AddControl, so a marker needs its number
// in both.
int TVarnixControl::ShowGroup(int group, int value) {
  bool inside = false;
  for (int i = 0; i <= ControlCount; ++i) {
    TMControl* c = Control(i);
    if (!c) continue;
    if (c->nType == 72 && c->nID == group)
      inside = false;
    else if (c->nType == 71 && c->nID == group)
      inside = true;
    if (inside) c->bShown = value;
  }
  return 0;
}

int TVarnixControl::HideGroup(int group) { return ShowGroup(group, 0); }

// AND of the statuses of the open groups 0 .. depth - 1 (1 when none).
int TVarnixControl::GroupAnd(int depth) const {
  int mask = 1;
  // The depth can pass 20, as OpenGroup keeps counting, so it is capped to stay inside the array.
  for (int i = 0; i < std::min(depth, kMaxOpenGroups); ++i) mask &= gGroupStatus[i];
  return mask;
}

void TVarnixControl::OpenGroup(const std::string& caption) {
  // -1 means that no group was opened so far, and AddControl then stores `shown` unmasked.
  if (gGroupCount == -1) gGroupCount = 0;
  if (gGroupCount < kMaxOpenGroups) {
    gGroupStatus[gGroupCount] = caption == "on" ? 1 : 0;
  } else {
    Print("AddControl: more than 20 open groups");
  }
  // The new group is counted in before the counter moves. An "on" group holding one with another
  // caption gives 1 & 0 = 0, and closing the inner one brings back 1.
  gCurrentGroup = GroupAnd(gGroupCount + 1);
  // Counts groups beyond the limit as well, so that their end markers pair up and do not close an
  // outer group.
  gGroupCount += 1;
}

void TVarnixControl::CloseGroup() {
  // An end marker without an open group closes nothing.
  if (gGroupCount > 0) gGroupCount -= 1;
  gCurrentGroup = GroupAnd(gGroupCount);
}

// Appends to CurrentPage, which has to be opened with AddPage first. Group markers are handled
// before the record is made, so a start marker falls under its own group's status and an end
// marker under the outer one's.
int TVarnixControl::AddControl(int drawType, int type, int style, int align, int id, int xGrid, float xPos,
                               float xCount, int yGrid, float yPos, float yCount, int indent, int selected,
                               int enabled, int shown, int live, int textStyle, const std::string& text,
                               const std::string& tipText, int min, int max, int pos, int thumbX, int thumbY,
                               const std::string& text2) {
  ControlCount += 1;
  PageEnd[size_t(CurrentPage)] = ControlCount;
  // The first live control added becomes the page's active one; type 25 is passed over.
  if (PageActive[size_t(CurrentPage)] == -1 && live != 0 && type != 25) PageActive[size_t(CurrentPage)] = ControlCount;
  // The slot for ControlCount must exist before the store below. The 101 initial slots hold
  // indices 0 to 100, and index 101 grows the vector to 201.
  if (ControlCount == int(PageData.size())) PageData.resize(size_t(ControlCount) + 100);

  if (drawType == 71) OpenGroup(text);
  if (drawType == 72) CloseGroup();

  auto c = std::make_unique<TMControl>();
  c->nArrayPos = ControlCount;
  c->bPage = CurrentPage;
  c->nDrawType = drawType;
  c->nType = type;
  c->bStyle = style;
  c->bAlign = align;
  c->nID = id;
  c->bXGrid = xGrid;
  c->bXPos = xPos;
  c->bXCount = xCount;
  c->bYGrid = yGrid;
  c->bYPos = yPos;
  c->bYCount = yCount;
  c->bIndent = indent;
  c->bSelected = selected;
  c->bEnabled = enabled;
  c->bLive = live;
  c->bTextStyle = textStyle;
  // The group mask is 0 or 1, so once a group has been opened just bit 0 of `shown` gets through:
  // 3 is stored as 1.
  c->bShown = gGroupCount == -1 ? shown : (shown & gCurrentGroup);

  std::string caption = text, help = tipText;
  const bool mainValid = ValidMain(id);
  const bool subValid = mainValid && ValidMain(CurrentMainPage);
  switch (type) {
    case 4:
    case 5: c->bCheck = 1; break;
    case 17: help = mainValid ? strMainPageHelp[id] : ""; break;
    case 19: {
      const std::string name = mainValid ? strMainPage[id] : "";
      // A button for a page without a name is kept but hidden, so the indices after it do not
      // depend on which pages exist.
      if (name.empty()) c->bShown = 0;
      help = mainValid ? strMainPageHelp[id] : "";
      // Ids count from 0 and captions from 1, so id 0 reads "F1" followed by the name.
      caption = PageCaption('F', id + 1, name);
      break;
    }
    case 18: {
      const std::string name = subValid ? strSubPage[CurrentMainPage][id] : "";
      if (name.empty()) c->bShown = 0;
      help = subValid ? strSubPageHelp[CurrentMainPage][id] : "";
      caption = PageCaption(' ', id + 1, name);
      break;
    }
    default: break;
  }
  c->strText = caption;
  c->strText2 = text2;
  if (!help.empty()) GotTips = 1;
  c->strTipText = help;
  c->nMin = min;
  c->nMax = max;
  c->nPos = pos;
  c->nRange = max - min;
  c->nThumbX = thumbX;
  c->nThumbY = thumbY;

  // The plain pointer is taken before the move, which leaves `c` null. The hook runs after the
  // control is in the store, so it can find it by index.
  TMControl* added = c.get();
  PageData[size_t(ControlCount)] = std::move(c);
  if (type == 100000) MCustomInit(added);
  return 0;
}

// All four edges count as inside. The shown value is a set of layer bits that must share one with
// the page's layer: shown 2 on layer 1 is not hit.
int TVarnixControl::CheckControl(int x, int y, int index) {
  const TMControl* c = Control(index);
  if (!c) return -1;
  const int layer = ValidPage(c->bPage) ? PageLayer[size_t(c->bPage)] : 0;
  if (x >= c->nX && x <= c->nX1 && y >= c->nY && y <= c->nY1 && c->bLive != 0 && c->bEnabled != 0 &&
      c->bShown > 0 && (c->bShown & layer) != 0)
    return index;
  return -1;
}

int TVarnixControl::GetControl(int page, int x, int y) {
  const int previous = CurrentControl;
  CurrentControl = -1;
  if (page < 0 || !ValidPage(page)) return -1;
  // The control hit last is tried first, whatever page it is on: a pointer
  // moving inside one control costs one test.
  if (previous >= 0 && CheckControl(x, y, previous) == previous) return previous;
  const int end = PageEnd[size_t(page)];
  if (end < 0 || !Control(end)) return -1;
  // Runs from the last control to the first, so where controls overlap the one added later wins.
  for (int i = end; i >= PageStart[size_t(page)]; --i) {
    if (CheckControl(x, y, i) == i) {
      CurrentControl = i;
      return i;
    }
  }
  return -1;
}

// Gives the lowest index with this id, hidden and disabled controls included.
int TVarnixControl::FindControl(int page, int id) {
  if (page < 0 || !ValidPage(page)) return -1;
  for (int i = PageStart[size_t(page)]; i <= PageEnd[size_t(page)]; ++i) {
    const TMControl* c = Control(i);
    if (c && c->nID == id) return i;
  }
  return -1;
}

TMControl* TVarnixControl::Control(int index) const {
  return index >= 0 && index < int(PageData.size()) ? PageData[size_t(index)].get() : nullptr;
}

TMControl* TVarnixControl::UsableControl(int index) const {
  TMControl* c = Control(index);
  return c && c->bEnabled != 0 && c->bShown != 0 ? c : nullptr;
}

TMControl* TVarnixControl::LiveControl() const {
  return ValidPage(CurrentPage) ? Control(PageActive[size_t(CurrentPage)]) : nullptr;
}
