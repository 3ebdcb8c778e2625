// The two-level pick list: fill, selection, events and its two views.
#include "source/sampler/mmultilist.h"

#include <algorithm>

#include "platform/draw/draw2d.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mhighlight.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/mtext.h"

namespace {

// Keeps a list of up to 12 categories with up to 50 entries each, and turns mouse, wheel and key
// events into a selection and a scroll position. A fill calls DoInit, then SetData row by row,
// passing each result into the next call. The browse events change CoreSelected; the pick events
// change that category's CoreSubSelected, which GetEffect and GetEffectName look up. CoreSubStart,
// the first row shown, is shared by the categories, so the browse events reset it to 0.
constexpr int kKeyUp = 38, kKeyDown = 40;
constexpr int kStylePlain = 65536;     // colour index 32, "snowgrey"
constexpr int kStyleUnfinished = 2048;  // colour index 1, grey
constexpr int kAlignMiddle = 20;

}  // namespace

// Checks against the table sizes only, not against CoreSubCount, so an emptied entry still answers
// true. On false, entry may be unset and must not be read.
bool TMultiList::Selected(int& category, int& entry) const {
  category = CoreSelected;
  if (category < 0 || category >= kCategories) return false;
  entry = CoreSubSelected[category];
  return entry >= 0 && entry < kEntries;
}

// CoreEffect and CoreEffectCount keep their earlier values until SetData starts a category.
int TMultiList::DoInit() {
  CoreSelected = 0;
  for (int c = 0; c < kCategories; c++) {
    CoreSubCount[c] = 0;
    CoreSubSelected[c] = 0;
    for (std::string& name : CoreSubEffect[c]) name.clear();
  }
  return 0;
}

int TMultiList::SetHeight(int height) {
  CoreSubDisplayed = height / kRow;
  return 0;
}

int TMultiList::MouseWheel(int direction) {
  if (direction == 1 && CoreSubStart > 0) CoreSubStart--;
  else if (direction == 0) CoreSubStart++;
  return 0;
}

int TMultiList::SetData(int lastCategory, int category, const std::string& name, int code) {
  if (category < 0) return lastCategory;
  // A higher category number starts a category and name becomes its title; code is dropped. After
  // DoInit and from a lastCategory of -1, (0, "A") titles category 0 and returns 0, and a
  // following (0, "B") becomes its entry 0.
  if (category > lastCategory) {
    if (category >= kCategories) return lastCategory;  // past the last category: refused
    CoreEffect[category] = name;
    CoreEffectCount = category;
    return category;
  }
  if (CoreEffectCount < 0 || CoreEffectCount >= kCategories) return lastCategory;
  // Entries go to the category started last, whatever lower number the caller passes.
  int& count = CoreSubCount[CoreEffectCount];
  if (count < 0 || count >= kEntries) return lastCategory;  // the category is full
  CoreSubEffect[CoreEffectCount][count] = name;
  CoreSubFilter[CoreEffectCount][count] = code;
  count++;
  return lastCategory;
}

int TMultiList::GetEffect() {
  int c, e;
  return Selected(c, e) ? CoreSubFilter[c][e] : 0;
}

std::string TMultiList::GetEffectName() {
  int c, e;
  return Selected(c, e) ? CoreSubEffect[c][e] : std::string();
}

int TMultiList::MouseDownBrowse(int y) {
  // The sign needs its own test because -5 / 20 truncates to row 0. CoreEffectCount is the last
  // index, so a row equal to it is accepted.
  if (y < 0 || y / kRow > CoreEffectCount || y / kRow >= kCategories) return 0;
  CoreSelected = y / kRow;
  CoreSubStart = 0;
  return 1;
}

int TMultiList::MouseDownPick(int y) {
  if (y < 0 || CoreSelected < 0 || CoreSelected >= kCategories) return 0;
  const int r = y / kRow + CoreSubStart;
  if (r > CoreSubCount[CoreSelected] - 1 || r >= kEntries) return 0;
  if (CoreSubEffect[CoreSelected][r] == "-") return 0;
  CoreSubSelected[CoreSelected] = r;
  return 1;
}

int TMultiList::KeyDownPick(int key) {
  if (CoreSelected < 0 || CoreSelected >= kCategories) return 0;
  const std::string* names = CoreSubEffect[CoreSelected];
  int& s = CoreSubSelected[CoreSelected];
  const int n = std::min(CoreSubCount[CoreSelected], kEntries);
  if (key == kKeyDown && s < n - 1) {
    // Steps over a separator: from 3 with "-" at 4, and a row 5 present, the selection goes to 5.
    // The s + 1 >= 0 test keeps a selection below -1 from indexing before the table.
    s = s + 1 >= 0 && names[s + 1] == "-" ? std::min(s + 2, n - 1) : s + 1;
    if (s >= CoreSubStart + CoreSubDisplayed) CoreSubStart++;
  } else if (key == kKeyUp && s > 0) {
    s = names[s - 1] == "-" ? std::max(s - 2, 0) : s - 1;
    if (s < CoreSubStart) CoreSubStart = s;
  }
  return 0;
}

int TMultiList::KeyDownBrowse(int key) {
  if (key == kKeyDown && CoreSelected < CoreEffectCount) {
    CoreSelected++;
    CoreSubStart = 0;
  } else if (key == kKeyUp && CoreSelected > 0) {
    CoreSelected--;
    CoreSubStart = 0;
  }
  return 0;
}

int TMultiList::DrawPick(int x, int y, int width, int height, int) {
  const float rowAlpha = g_fAlpha;
  float fade = 0.6f;
  int k = 1;
  MAlpha(0.15f);
  SetDrawColor(0, 0, 0);
  DrawRect(float(x), float(y), float(width), float(height));
  MAlpha(1);
  if (CoreSelected < 0 || CoreSelected >= kCategories) CoreSelected = 0;
  const int c = CoreSelected;
  // RemoveFromFolder leaves -1 here; drawing moves the selection back to the first entry.
  if (CoreSubSelected[c] < 0) {
    CoreSubSelected[c] = 0;
    if (CoreSubStart < CoreSubSelected[c]) CoreSubStart = CoreSubSelected[c];
  }
  const int last = std::min(CoreSubCount[c], kEntries - 1);
  int t = y;
  // Whole rows only: a row the panel cannot hold is left out, not cut.
  for (int r = std::max(CoreSubStart, 0); r <= last && t + kRow <= y + height; r++, t += kRow, k++) {
    // With rows scrolled off above, the first two rows are drawn at 0.4 and 0.6.
    if (CoreSubStart > 0 && k <= 2) {
      MAlpha(0.2f + 0.2f * float(k));
    } else if (r > CoreSubStart + CoreSubDisplayed - 3) {
      // The lower rows fade out in steps: with 5 displayed and start 0, row 3 gets 0.6 and row 4
      // gets 0.4.
      MAlpha(fade);
      fade -= 0.2f;
    } else {
      MAlpha(rowAlpha);
    }
    if (r == CoreSubSelected[c]) {
      AppHL.SetFG();
      DrawRect(float(x), float(t + 1), float(width - 1), 18);
    }
    const std::string& name = CoreSubEffect[c][r];
    if (name == "-") {
      MAlpha(0.3f);
      SetDrawColor(220, 220, 220);
      DrawLine(float(x), float(t + 10), float(x + width - 1), float(t + 10));
      SetDrawColor(10, 10, 10);
      DrawLine(float(x), float(t + 11), float(x + width), float(t + 11));
      MAlpha(1);
    } else if (!name.empty() && name[0] == '-') {
      MText(x + 21, t, width, kRow, kStyleUnfinished, kAlignMiddle,
            FitText("(unfinished)   " + name.substr(1), width - 23));
    } else if (!name.empty() && name[0] == 'l') {
      MText(x + 28, t, width, kRow, kStylePlain, kAlignMiddle, FitText(name.substr(1), width - 30));
      MAlpha(0.7f);
      MImageFrame(x + 3, t + 2, 16, 16, -1, "editloop", 16, 0);
      MAlpha(1);
    } else {
      MText(x + 22, t, width, kRow, kStylePlain, kAlignMiddle, FitText(name, width - 24));
    }
  }
  MAlpha(rowAlpha);
  SetDrawColor(0, 0, 0);
  DrawLine(float(x), float(y), float(x + width), float(y));
  MSetCols(0, 0, 0, 0, 0, 0, 0, 50);
  MRectHFade(x + width - 40, y, 40, height);
  return 0;
}

int TMultiList::DrawBrowse(int x, int y, int width, int height, int over) {
  MAlpha(0.45f);
  SetDrawColor(0, 0, 0);
  DrawRect(float(x), float(y), float(width), float(height));
  MAlpha(1);
  if (CoreSelected < 0) CoreSelected = 0;
  int t = y;
  for (int c = 0; c <= std::min(CoreEffectCount, kCategories - 1) && t + kRow <= y + height; c++, t += kRow) {
    if (c == CoreSelected) {
      AppHL.SetFG();
      DrawRect(float(x + 20), float(t + 1), float(width - 1), 18);
    }
    MText(x + 28, t, width, kRow, kStylePlain, kAlignMiddle, FitText(CoreEffect[c], width - 30));
  }
  SetDrawColor(0, 0, 0);
  DrawLine(float(x + width - 1), float(y), float(x + width - 1), float(y + height));
  DrawLine(float(x), float(y), float(x + width), float(y));
  MSetCols(0, 0, 0, 0, 0, 0, 0, 50);
  MRectHFade(x + width - 40, y, 40, height);
  MCheckOver(x, y, width, height, over);
  return 0;
}
