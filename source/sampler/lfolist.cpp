// The LFO preset list, and the number rules of the preset files.
#include "source/sampler/lfolist.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "source/sampler/presetlist_impl.h"

// Turns LFO presets into ini text and back, and holds the number parsing that the rotor record
// also uses. The instantiation emits the list operations for this record; Fill calls Read and
// SaveData calls Write with the same base key, so their suffixes must stay matched. The overload
// taking plain floats packs them into a record and hands it to the shared AddToFolder.
template class TPresetList<TLFOListData>;

int PresetInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) i++;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t v = 0;
  // Capping at each digit keeps v within INT_MAX, so v * 10 cannot overflow 64 bits;
  // "-99999999999" gives -2147483647, and "12ab" stops at 12.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) v = std::min<int64_t>(v * 10 + (text[i] - '0'), INT_MAX);
  return int(negative ? -v : v);
}

float PresetFloat(const std::string& text) {
  // A value no float holds (nan, 1e40) reads as 0.
  const double v = std::atof(text.c_str());
  return std::isfinite(float(v)) ? float(v) : 0.0f;
}

int PresetTrunc(float v) {
  if (!std::isfinite(v)) return 0;
  // 2147483647.0f rounds to 2^31, so the test must include equality; the largest float below it,
  // 2147483520, converts exactly.
  return v >= 2147483647.0f ? INT_MAX : v <= -2147483648.0f ? INT_MIN : int(v);
}

std::string PresetFloatText(float v) { return FloatText(double(v)); }

void TLFOListData::Read(const TIni& ini, const std::string& key) {
  fWave = PresetFloat(ini.GetKey("Sub", key + "wave", "0"));
  fHertz = PresetFloat(ini.GetKey("Sub", key + "hertz", "0"));
  fOffset = PresetFloat(ini.GetKey("Sub", key + "offset", "0"));
  fVOffset = PresetFloat(ini.GetKey("Sub", key + "voffset", "0"));
  fSync = PresetFloat(ini.GetKey("Sub", key + "sync", "0"));
  // A missing scale key reads as 999, whereas the other values read as 0.
  fScale = PresetFloat(ini.GetKey("Sub", key + "scale", "999"));
}

void TLFOListData::Write(TIni& ini, const std::string& key) const {
  ini.SetKey("Sub", key + "wave", PresetFloatText(fWave));
  ini.SetKey("Sub", key + "hertz", PresetFloatText(fHertz));
  ini.SetKey("Sub", key + "offset", PresetFloatText(fOffset));
  ini.SetKey("Sub", key + "voffset", PresetFloatText(fVOffset));
  ini.SetKey("Sub", key + "sync", PresetFloatText(fSync));
  ini.SetKey("Sub", key + "scale", PresetFloatText(fScale));
}

int TLFOList::AddToFolder(const std::string& name, float wave, float hertz, float offset, float voffset, float sync,
                          float scale) {
  TLFOListData r;
  r.fWave = wave, r.fHertz = hertz, r.fOffset = offset, r.fVOffset = voffset, r.fSync = sync, r.fScale = scale;
  return AddToFolder(name, r);
}
