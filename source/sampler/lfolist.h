// The LFO preset list ("Plinzor/lfostub.ini").
#pragma once

#include <string>

#include "source/sampler/presetlist.h"

// Carries one LFO preset's values with the file path, log lines and ini conversion that
// TPresetList takes from its record type.
struct TLFOListData {
  static constexpr const char* kFile = "Plinzor/lfostub.ini";
  static constexpr const char* kInitLine = " LFOList Init";
  static constexpr const char* kSaveLine = " LFOList SaveIni";

  void Read(const TIni& ini, const std::string& key);
  void Write(TIni& ini, const std::string& key) const;

  // Read and Write leave this alone; AddToFolder sets it from the name passed in.
  std::string Name;
  float fWave = 0, fHertz = 0, fOffset = 0, fVOffset = 0, fSync = 0, fScale = 0;
};

class TLFOList : public TPresetList<TLFOListData> {
 public:
  using TPresetList::AddToFolder;
  int AddToFolder(const std::string& name, float wave, float hertz, float offset, float voffset, float sync,
                  float scale);

  // Refers to the File pointer itself, so it follows when Init puts a newly loaded ini there.
  std::unique_ptr<TIni>& LFOFile = File;
  std::array<std::unique_ptr<TLFOListData>, kSlots>& LFOListData = Data;
};
