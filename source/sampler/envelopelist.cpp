// The envelope preset list.
#include "source/sampler/envelopelist.h"

#include "source/sampler/presetlist_impl.h"

// Instantiates the list's members here, from the definitions in presetlist_impl.h.
template class TPresetList<TEnvelopeListData>;

// The suffixes must stay paired with those in Write: nSustain, for example, travels under
// "voffset" both ways, and changing one side alone would load values into the wrong fields.
void TEnvelopeListData::Read(const TIni& ini, const std::string& key) {
  nDelay = PresetFloat(ini.GetKey("Sub", key + "wave", "0"));
  nAttack = PresetFloat(ini.GetKey("Sub", key + "hertz", "0"));
  nDecay = PresetFloat(ini.GetKey("Sub", key + "offset", "0"));
  nSustain = PresetFloat(ini.GetKey("Sub", key + "voffset", "0"));
  nRelease = PresetFloat(ini.GetKey("Sub", key + "sync", "0"));
}

void TEnvelopeListData::Write(TIni& ini, const std::string& key) const {
  ini.SetKey("Sub", key + "wave", PresetFloatText(nDelay));
  ini.SetKey("Sub", key + "hertz", PresetFloatText(nAttack));
  ini.SetKey("Sub", key + "offset", PresetFloatText(nDecay));
  ini.SetKey("Sub", key + "voffset", PresetFloatText(nSustain));
  ini.SetKey("Sub", key + "sync", PresetFloatText(nRelease));
}

// Packs the values into a record and passes it to the base overload, which stays visible only
// through the header's using-declaration.
int TEnvelopeList::AddToFolder(const std::string& name, float delay, float attack, float decay, float sustain,
                               float release) {
  TEnvelopeListData r;
  r.nDelay = delay, r.nAttack = attack, r.nDecay = decay, r.nSustain = sustain, r.nRelease = release;
  return AddToFolder(name, r);
}
