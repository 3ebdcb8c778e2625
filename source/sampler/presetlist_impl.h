// The operations of TPresetList; included by the three list units, which
// instantiate it for their records.
#pragma once

#include "platform/system/runtime.h"
#include "source/sampler/presetlist.h"

// Keeps folders of presets in step across the pick list's names, the records in Data and the ini
// file. Init loads the file and Fill replays it through AddFolder and AddToFolder, which act on
// CoreSelected and CoreSubSelected just as a later edit does. Edits set changed, and SaveData
// writes only while it is set. A preset's place is folder * 50 + entry, and SubSectionCount holds
// how many places a folder uses from 0 up, so removal closes the gap.
template <class R>
int TPresetList<R>::AddFolder(const std::string& name) {
  if (name.size() < 3) return 0;
  changed = 1;
  const int c = std::clamp(CoreSelected, 0, kFolders - 1);
  // Passing c - 1 as the last category makes SetData treat c as new and title it. That also sets
  // CoreEffectCount to c, so it is put back to the last folder below.
  SetData(c - 1, c, name, 0);
  FXSectionName[c] = name;
  CoreEffectCount = kFolders - 1;
  return 0;
}

template <class R>
int TPresetList<R>::RemoveFolder() {
  if (CoreSelected < 0 || CoreSelected >= kFolders) return 0;
  changed = 1;
  CoreEffect[CoreSelected].clear();
  FXSectionName[CoreSelected].clear();
  return 0;
}

template <class R>
int TPresetList<R>::GetFlatPos(int index) {
  // A negative index asks for the selected entry: folder 2, entry 3 gives 103.
  if (index < 0) {
    if (CoreSelected < 0 || CoreSelected >= kFolders) return -1;
    const int s = CoreSubSelected[CoreSelected];
    if (s < 0 || s >= kEntries) return -1;
    index = CoreSelected * kEntries + s;
  }
  const R* r = Record(index);
  return r && !r->Name.empty() ? index : -1;
}

template <class R>
int TPresetList<R>::AddToFolder(const std::string& name, const R& values) {
  const int f = CoreSelected;
  if (name.size() < 3 || f < 0 || f >= kFolders) return 0;
  const int s = CoreSubSelected[f];
  if (s >= 1 && s <= kEntries && CoreSubEffect[f][s - 1].empty()) return 0;
  // The preset goes to the first free place, not to the selected one.
  const int c = SubSectionCount[f];
  if (c < 0 || c >= kEntries) return 0;  // the folder is full
  changed = 1;
  CoreSubCount[f] = kEntries - 1;
  const int p = f * kEntries + c;
  if (!Data[size_t(p)]) Data[size_t(p)] = std::make_unique<R>();
  *Data[size_t(p)] = values;
  // Set after the copy, which overwrites Name with the one in values.
  Data[size_t(p)]->Name = name;
  CoreSubEffect[f][c] = name;
  CoreSubFilter[f][c] = 0;
  SubSectionCount[f] = c + 1;
  return 0;
}

template <class R>
int TPresetList<R>::RemoveFromFolder() {
  const int f = CoreSelected;
  if (f < 0 || f >= kFolders) return 0;
  const int s = CoreSubSelected[f];
  // Beyond this test the selected place has a record, which the Name access below relies on.
  if (s < 0 || GetFlatPos(-1) < 0) return 0;
  const int n = SubSectionCount[f];
  changed = 1;
  const int base = f * kEntries;
  CoreSubEffect[f][s].clear();
  Data[size_t(base + s)]->Name.clear();
  // With 5 presets and s = 2, places 3 and 4 move to 2 and 3, then place 4 is cleared.
  for (int k = s; k <= n - 2; k++) {
    CoreSubEffect[f][k] = CoreSubEffect[f][k + 1];
    R* to = Data[size_t(base + k)].get();
    const R* from = Data[size_t(base + k + 1)].get();
    if (!to) to = (Data[size_t(base + k)] = std::make_unique<R>()).get();
    *to = from ? *from : R();
  }
  if (n >= 1) {
    CoreSubEffect[f][n - 1].clear();
    if (Data[size_t(base + n - 1)]) Data[size_t(base + n - 1)]->Name.clear();
  }
  SubSectionCount[f] = std::max(n - 1, 0);
  CoreSubSelected[f] = -1;
  SaveData();
  return 0;
}

template <class R>
int TPresetList<R>::GetNewCounts() {
  for (int f = 0; f < kWritten && !FXSectionName[f].empty(); f++) {
    int n = 0;
    const int last = std::min(CoreSubCount[f], kEntries - 1);
    while (n <= last && !CoreSubEffect[f][n].empty()) n++;
    SubSectionCount[f] = n;
  }
  return 0;
}

template <class R>
int TPresetList<R>::SaveData() {
  if (!changed) return 0;
  Print(R::kSaveLine);
  for (int f = 0; f < kWritten; f++) {
    // The last index is stored, not the count: 3 presets write "2", an empty folder "-1".
    File->SetKey("Main", CountKey(f), std::to_string(SubSectionCount[f] - 1));
    for (int j = 0; j < SubSectionCount[f]; j++) {
      const std::string k = Key(f, j);
      File->SetKey("Sub", k, CoreSubEffect[f][j]);
      const R* r = Record(f * kEntries + j);
      (r ? *r : R()).Write(*File, k);
    }
  }
  if (!File->Save(Path(), 0)) return -1;  // kept marked: the next save tries again
  changed = 0;
  return 1;
}

template <class R>
int TPresetList<R>::Init() {
  Print(R::kInitLine);
  DoInit();
  CoreEffectCount = kFolders - 1;
  for (int f = 0; f < kFolders; f++) {
    CoreSubCount[f] = kEntries - 1;
    FXSubSectionStart[f] = 0;
  }
  CoreSubDisplayed = kEntries - 1;
  File->Init();
  File = TIni::Load(Path(), 0);
  return Fill();
}

template <class R>
int TPresetList<R>::Fill() {
  for (int f = 0; f < kFolders; f++) {
    CoreSelected = f;
    if (f == 0) AddFolder("Defaults");
    else if (f < kWritten) AddFolder("User " + std::to_string(f));
    // A count from the file is held to the folder's 50 places.
    const int n = std::min(PresetInt(File->GetKey("Main", CountKey(f), "-1")), kEntries - 1);
    for (int j = 0; j <= n; j++) {
      // AddToFolder checks the entry before the selection, so in an emptied list one refused name
      // makes the later ones refused too.
      CoreSubSelected[f] = j;
      const std::string k = Key(f, j);
      R r;
      r.Read(*File, k);
      AddToFolder(File->GetKey("Sub", k, ""), r);
    }
    CoreSubSelected[f] = 0;
  }
  GetNewCounts();
  CoreSelected = 0;
  // The adds above set the mark; loading alone must not cause a save.
  changed = 0;
  return 0;
}
