// The rotor preset list.
#include "source/sampler/rotorlist.h"

#include "source/sampler/presetlist_impl.h"

// Converts rotor presets to and from ini keys and adds them from plain arguments. Fill calls Read
// and SaveData calls Write with one base key per preset, so both must use the same suffixes. The
// list operations come from the instantiation here.
template class TPresetList<TRotorListData>;

void TRotorListData::Read(const TIni& ini, const std::string& key) {
  nTime = PresetInt(ini.GetKey("Sub", key + "time", "0"));
  nCount = PresetInt(ini.GetKey("Sub", key + "count", "0"));
  nActive = PresetInt(ini.GetKey("Sub", key + "active", "0"));
  // Folder 1, entry 4 has its levels under M1S4rotor0 to M1S4rotor15; a missing one reads as 0.
  for (int k = 0; k < 16; k++) nRotor[k] = PresetInt(ini.GetKey("Sub", key + "rotor" + std::to_string(k), "0"));
}

void TRotorListData::Write(TIni& ini, const std::string& key) const {
  ini.SetKey("Sub", key + "time", std::to_string(nTime));
  ini.SetKey("Sub", key + "count", std::to_string(nCount));
  ini.SetKey("Sub", key + "active", std::to_string(nActive));
  for (int k = 0; k < 16; k++) ini.SetKey("Sub", key + "rotor" + std::to_string(k), std::to_string(nRotor[k]));
}

// levels is a plain pointer despite the [16], so the caller must supply 16 values.
int TRotorList::AddToFolder(const std::string& name, int active, int time, int count, const int levels[16]) {
  TRotorListData r;
  r.nActive = active, r.nTime = time, r.nCount = count;
  for (int k = 0; k < 16; k++) r.nRotor[k] = levels[k];
  return AddToFolder(name, r);
}
