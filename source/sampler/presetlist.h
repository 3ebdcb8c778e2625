// The modulation preset lists: a pick list of 8 folders (0 "Defaults",
// 1..6 "User 1".."User 6", 7 unnamed and never written) of up to 50 named
// presets, kept in an ini file in the Application Support folder. The
// rotor, envelope and LFO lists are this one implementation over their own
// record, which carries the list's file, texts and value keys.
//
// A record type R provides: kFile, kInitLine, kSaveLine; Read(ini, key)
// and Write(ini, key) of its values under the base key; and plain fields.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "source/sampler/mmultilist.h"
#include "source/shell/tini.h"

template <class R>
class TPresetList : public TMultiList {
 public:
  static constexpr int kFolders = 8;
  static constexpr int kWritten = 7;  // folders 0..6 are saved
  static constexpr int kSlots = kFolders * kEntries;

  TPresetList() : File(TIni::New()) {}

  virtual int AddFolder(const std::string& name);
  virtual int RemoveFolder();
  virtual int GetFlatPos(int index);
  // Appends a preset to the selected folder; refused for a name under 3
  // characters, a full folder, or a selection that follows an empty entry.
  virtual int AddToFolder(const std::string& name, const R& values);
  virtual int RemoveFromFolder();
  virtual int Shutdown() { return SaveData(); }
  virtual int GetNewCounts();
  // Writes the file when something changed; 1 written, 0 nothing to write,
  // -1 failed (the list stays marked changed).
  virtual int SaveData();
  virtual int Init();
  // The folders filled from File: Init's reading, apart from the file.
  int Fill();

  // The record at a flat position, or null.
  R* Record(int pos) const { return pos >= 0 && pos < kSlots ? Data[size_t(pos)].get() : nullptr; }
  static std::string Path() { return App_SupportDir + R::kFile; }

  std::unique_ptr<TIni> File;
  std::array<std::unique_ptr<R>, kSlots> Data;
  std::string FXSectionName[kFolders];
  int FXSectionCount = 0;
  int FXSubSectionCount[kFolders] = {};
  int SubSectionCount[kFolders] = {};
  int FXSubSectionStart[kFolders] = {};
  int InBrowser = 1;
  int changed = 0;

 private:
  // "M<folder>S<entry>" names a preset, "M<folder>C" a folder's last entry.
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal
  // prepended to a temporary string.
  static std::string Key(int folder, int entry) {
    std::string k = FolderKey(folder, 'S');
    k += std::to_string(entry);
    return k;
  }
  static std::string CountKey(int folder) { return FolderKey(folder, 'C'); }
  static std::string FolderKey(int folder, char kind) {
    std::string k(1, 'M');
    k += std::to_string(folder);
    k += kind;
    return k;
  }
};

// Text-to-number rules of the preset files.
int PresetInt(const std::string& text);
float PresetFloat(const std::string& text);
// A preset's float as the int a sound takes, truncated and held in range.
int PresetTrunc(float v);
std::string PresetFloatText(float v);
