// The rotor preset list ("Plinzor/Rotorstub.ini").
#pragma once

#include <string>

#include "source/sampler/presetlist.h"

// Holds a rotor preset's integers and its 16 levels, with the file path and ini conversion that
// TPresetList needs to store it.
struct TRotorListData {
  static constexpr const char* kFile = "Plinzor/Rotorstub.ini";
  static constexpr const char* kInitLine = " RotorList Init";
  static constexpr const char* kSaveLine = " RotorList SaveIni";

  void Read(const TIni& ini, const std::string& key);
  void Write(TIni& ini, const std::string& key) const;

  std::string Name;
  int nActive = 0, nTime = 0, nCount = 0;
  int nRotor[16] = {};
};

class TRotorList : public TPresetList<TRotorListData> {
 public:
  using TPresetList::AddToFolder;
  // The using line above keeps the record overload visible; declaring this one would otherwise
  // hide it.
  int AddToFolder(const std::string& name, int active, int time, int count, const int levels[16]);

  std::unique_ptr<TIni>& RotorFile = File;
  std::array<std::unique_ptr<TRotorListData>, kSlots>& RotorListData = Data;
};
