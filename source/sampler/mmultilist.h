// A two-level pick list: a column of categories (the browse view) and the
// entries of the selected category (the pick view). Entries carry a name
// and a code; names beginning "-" are separators ("-" alone) or unfinished
// entries, names beginning "l" are loop entries.
#pragma once

#include <string>

class TMultiList {
 public:
  static constexpr int kCategories = 12;
  static constexpr int kEntries = 50;
  static constexpr int kRow = 20;

  virtual ~TMultiList() = default;

  // Empties the entries and the selections for a new fill.
  virtual int DoInit();
  virtual int SetHeight(int height);
  virtual int MouseWheel(int direction);
  // One row of a fill; answers the next call's lastCategory.
  virtual int SetData(int lastCategory, int category, const std::string& name, int code);
  // The code and name of the selected entry; 0 and "" when none.
  virtual int GetEffect();
  virtual std::string GetEffectName();
  virtual int MouseDownBrowse(int y);
  virtual int MouseDownPick(int y);
  virtual int KeyDownPick(int key);
  virtual int KeyDownBrowse(int key);
  virtual int DrawPick(int x, int y, int width, int height, int over);
  virtual int DrawBrowse(int x, int y, int width, int height, int over);

  std::string CoreEffect[kCategories];
  int CoreEffectCount = 5;  // the last category shown, not a count
  int CoreSelected = 0;
  std::string CoreSubEffect[kCategories][kEntries];
  int CoreSubFilter[kCategories][kEntries] = {};
  int CoreSubCount[kCategories] = {};
  int CoreSubDisplayed = 5;
  int CoreSubSelected[kCategories] = {};
  int CoreSubStart = 0;

 protected:
  // The selected category and entry when both lie in the tables.
  bool Selected(int& category, int& entry) const;
};
