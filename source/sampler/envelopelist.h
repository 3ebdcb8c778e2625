// The envelope preset list ("Plinzor/Envelopestub.ini"). Its five values sit
// under the LFO list's key suffixes: "wave" the delay .. "sync" the release.
#pragma once

#include <string>

#include "source/sampler/presetlist.h"

struct TEnvelopeListData {
  static constexpr const char* kFile = "Plinzor/Envelopestub.ini";
  static constexpr const char* kInitLine = " EnvelopeList Init";
  static constexpr const char* kSaveLine = " EnvelopeList SaveIni";

  void Read(const TIni& ini, const std::string& key);
  void Write(TIni& ini, const std::string& key) const;

  std::string Name;
  float nDelay = 0, nAttack = 0, nDecay = 0, nSustain = 0, nRelease = 0;
};

class TEnvelopeList : public TPresetList<TEnvelopeListData> {
 public:
  using TPresetList::AddToFolder;
  int AddToFolder(const std::string& name, float delay, float attack, float decay, float sustain, float release);

  std::unique_ptr<TIni>& EnvelopeFile = File;
  std::array<std::unique_ptr<TEnvelopeListData>, kSlots>& EnvelopeListData = Data;
};
