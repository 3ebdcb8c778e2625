// The file browser's model: file types by extension, path cutting, and one
// listed folder (or opened CMI disk image) with its entries and the current
// file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The handled flag of the last GetFileType call.
extern int SoundHandled;
// When not 0 the listing reads display names out of files of types 47 and 56.
extern int PrefLoadFileAlias;

// The file type of the path's extension (-1 without one, fallback for an
// unknown one); sets SoundHandled.
int GetFileType(const std::string& path, int fallback);
// The text after the last "." when no "/" follows it; "" otherwise.
std::string FileExtension(const std::string& path);
// The name without its extension and the dot before it.
std::string WithoutExtension(const std::string& name);
std::string GetFirstDir(const std::string& path);
std::string GetLastDir(const std::string& path);
std::string GetPreviousDir(const std::string& path);
// Lower-cased bytes (ASCII letters only).
std::string LowerCase(std::string text);

// The display name held in the head of a file of type 47 or 56, given the
// file's first bytes; alias when the bytes hold none or for another type.
std::string FileAliasFromBytes(std::string_view head, const std::string& alias, int type);

class TMFolder {
 public:
  static constexpr int kGrowth = 100;
  TMFolder();
  virtual ~TMFolder() = default;

  // Index of the last listed folder-like entry named name (any case); 0 for
  // none.
  virtual int GetFolderPosition(const std::string& name);
  // Clears the current file when the shown path is unusable.
  virtual int ResetDir();
  virtual int CheckSoundHandled();
  // Enters the current file: 1 for a folder or a disk image, else -1.
  virtual int OpenDir(const std::string& name);
  virtual int SetFile(const std::string& file, const std::string& alias, int64_t size, int type);
  virtual int ForceReload();
  // Lists the voice files of the disk image just opened.
  virtual std::string SetIMDDir(const std::string& dir);
  // Shows the folder of dir (a file's path shows the folder holding it).
  virtual std::string SetDir(const std::string& dir);
  // 1 once after each new listing.
  virtual int DirChanged();
  // The parent of dir, remembering dir in PrevDir.
  virtual std::string GetPrevDir(const std::string& dir);
  virtual int CheckDirectoryCount(int n);
  virtual std::string GetFileAlias(const std::string& path, const std::string& alias, int type);
  // Lists dir (with its trailing "/"); a folder that cannot be read keeps
  // the old listing. Returns 0.
  virtual int GetDir(const std::string& dir);

  int DirChange = 1;
  std::string CurrentDirectory;
  std::string CurrDir;
  std::string CurrFile;
  std::string CurrAlias;
  std::string CurrExtension;
  int64_t CurrSize = 0;
  int CurrType = 0;
  std::string PrevDir;
  int Selected = 0;
  int FCount = 0;
  std::vector<std::string> FName, FAlias, FExtension;
  std::vector<int64_t> FSize;
  std::vector<int> FSectorStart, FType;

 private:
  // The folder part of dir, with its trailing "/", reported when missing.
  std::string FolderOf(const std::string& dir) const;
};
