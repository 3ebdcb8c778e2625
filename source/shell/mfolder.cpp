// TMFolder and the file-type table.
#include "source/shell/mfolder.h"

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/sound/imdimport.h"

int SoundHandled = 0;
int PrefLoadFileAlias = 1;

namespace {

struct TypeRow {
  int type;
  int handled;
  std::initializer_list<const char*> extensions;
};

// GetFileType lower-cases the path's extension but not these, so an entry must be lower case to
// match. Type 28 has two rows because its extensions differ in the handled flag: "vcd" sets 1,
// "vc" sets 0.
const TypeRow kTypes[] = {
    {0, 1, {"wav", "aif", "aiff"}},
    {10, 1, {"mp3"}},
    {14, 0, {"zip", "tar"}},
    {15, 1, {"pdf"}},
    {18, 1, {"instr"}},
    {20, 0, {"song", "mix", "voices"}},
    {23, 1, {"app"}},
    {24, 1, {"bat", "com"}},
    {25, 1, {"txt", "nfo", "info"}},
    {26, 1, {"ini"}},
    {28, 1, {"rs", "in", "vcd"}},
    {28, 0, {"vc"}},
    {29, 0, {"syx"}},
    {30, 1, {"imd"}},
    {31, 0, {"bak"}},
    {32, 1, {"h"}},
    {33, 1, {"c"}},
    {34, 1, {"cpp"}},
    {35, 1, {"hpp"}},
    {36, 1, {"htm"}},
    {37, 1, {"m"}},
    {38, 1, {"dmg"}},
    {39, 0, {"iso", "ifo"}},
    {40, 0, {"gif", "bmp", "png", "tif", "jpg", "pcx", "wmf"}},
    {42, 1, {"p3k"}},
    {43, 1, {"usr"}},
    {44, 0, {"x0a", "x0s", "x0v", "x0w", "x3v", "x3a", "x3s", "x3w"}},
    {45, 0, {"bin"}},
    {46, 0, {"rar"}},
    {47, 1, {"em1"}},
    {48, 0, {"t01", "t02", "t03", "t04", "t05", "t06", "t07"}},
    {50, 1, {"ksf", "msmpl_bank"}},
    {51, 0, {"psd"}},
    {52, 0, {"3do"}},
    {53, 1, {"krz", "kr1", "kr2", "kr3", "kr4", "kr5", "kr6"}},
    {54, 1, {"em2", "eb2"}},
    {55, 0, {"exs", "esx"}},
    {56, 1, {"ebl"}},
    {57, 0, {"ipa"}},
    {60, 1, {"8svx", "iff"}},
};

// Some of these repeat numbers from kTypes and must change with it: 30 is "imd", 23 "app", 47
// "em1", 56 "ebl". Types 1 and 8 have no row there; the listing code assigns them itself.
constexpr int kFolder = 1, kDiskImage = 30, kBundle = 23, kGeneric = 8;
constexpr int kEmulatorBank = 47, kEmulatorBankOffset = 467, kEmulatorNameLength = 12;
constexpr int kEblBank = 56, kEblOffset = 24, kEblNamePairs = 32;
constexpr int64_t kVoiceFileSize = 16384;

bool PathOutOfRange(const std::string& path) { return path.empty() || path.size() > 255; }

// The error_code overload makes a missing or unreadable folder return false instead of throwing;
// an empty folder still counts as listable.
bool CanList(const std::string& dir) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  return !ec;
}

// Up to count bytes of a regular file from its start; a FIFO or device named
// like a bank is never opened for reading, so a listing cannot block on it.
bool ReadHead(const std::string& path, size_t count, std::string* out) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  out->resize(count);
  size_t got = 0;
  // One read may deliver fewer bytes than asked, so it is repeated until count is reached, the
  // file ends or an error comes. A short file still gives true, so callers must check the size of
  // out.
  while (got < count) {
    const ssize_t n = ::read(fd, out->data() + got, count - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  out->resize(got);
  ::close(fd);
  return true;
}

}  // namespace

std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

std::string FileExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
  return path.substr(dot + 1);
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return name;
  return name.substr(0, dot);
}

int GetFileType(const std::string& path, int fallback) {
  // Cleared first, so a path with no extension or an unknown one leaves the flag at 0. "Kick.WAV"
  // becomes "wav" and gives type 0 with the flag at 1; type 0 is thus a real result, not a
  // failure.
  SoundHandled = 0;
  const std::string ext = LowerCase(FileExtension(path));
  if (ext.empty()) return -1;
  for (const TypeRow& row : kTypes) {
    for (const char* e : row.extensions) {
      if (ext == e) {
        SoundHandled = row.handled;
        return row.type;
      }
    }
  }
  return fallback;
}

std::string GetFirstDir(const std::string& path) {
  if (path == "/" || PathOutOfRange(path)) return "/";
  return path.substr(0, path.find('/'));
}

// "/music/kits/" gives "kits". A name without a slash comes back whole, which GetDir relies on
// when it passes bare entry names.
std::string GetLastDir(const std::string& path) {
  if (path == "/" || PathOutOfRange(path)) return "/";
  std::string p = path;
  if (p.back() == '/') p.pop_back();
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string GetPreviousDir(const std::string& path) {
  if (path == "/" || PathOutOfRange(path)) return "/";
  std::string p = path;
  // Without this the trailing slash would be the last one found and the path would be its own
  // parent: "/music/kits/" must give "/music/".
  if (p.back() == '/') p.pop_back();
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(0, slash + 1);
}

std::string FileAliasFromBytes(std::string_view head, const std::string& alias, int type) {
  std::string result;
  if (type == kEmulatorBank) {
    result = alias + " - ";
    if (head.size() > size_t(kEmulatorBankOffset))
      result.append(head.substr(kEmulatorBankOffset, kEmulatorNameLength));
  } else if (type == kEblBank) {
    // The name is stored in 16-bit characters: the first byte of each pair.
    for (size_t i = kEblOffset, n = 0; n < kEblNamePairs && i < head.size(); i += 2, ++n) {
      const unsigned char c = static_cast<unsigned char>(head[i]);
      // Pairs start at byte 24, so the bytes tested are 24, 26 and so on up to 86. Zeros and other
      // bytes outside 28 to 126 are dropped, not treated as the end of the name.
      if (c >= 28 && c <= 126) result += char(c);
    }
  }
  return result.empty() ? alias : result;
}

// CurrDir stays empty here, so the first SetDir(CurrDir) lists CurrentDirectory. The per-entry
// arrays start at one common size, which CheckDirectoryCount keeps equal.
TMFolder::TMFolder()
    : CurrentDirectory(CurrentDir() + "/"),
      FName(kGrowth),
      FAlias(kGrowth),
      FExtension(kGrowth),
      FSize(kGrowth),
      FSectorStart(kGrowth),
      FType(kGrowth) {}

int TMFolder::GetFolderPosition(const std::string& name) {
  if (name.empty()) return 0;
  const std::string want = LowerCase(name);
  int found = 0;
  for (int i = 0; i < FCount; ++i) {
    const int t = FType[size_t(i)];
    if (((t >= 1 && t <= 7) || (t >= 10 && t <= 13)) && LowerCase(FName[size_t(i)]) == want) found = i;
  }
  return found;
}

int TMFolder::ResetDir() {
  if (!PathOutOfRange(CurrDir)) return 0;
  CurrDir.clear();
  CurrType = kFolder;
  CurrFile.clear();
  CurrAlias.clear();
  CurrExtension.clear();
  CMIDisk.clear();
  return 0;
}

int TMFolder::CheckSoundHandled() {
  GetFileType(CurrFile, -1);
  return SoundHandled;
}

// The argument is ignored: what opens is CurrFile inside CurrDir, so SetFile must have run first.
// The added "/" makes SetDir take the whole path as the folder instead of cutting off its last
// part.
int TMFolder::OpenDir(const std::string&) {
  ResetDir();
  if (CurrType == kFolder) {
    SetDir(CurrDir + CurrFile + "/");
    return 1;
  }
  if (CurrType == kDiskImage) {
    if (OpenIMD(CurrDir + CurrFile) == 1 && CMIFileCount > 0) SetIMDDir(CurrDir + CurrFile + "/");
    return 1;
  }
  return -1;
}

int TMFolder::SetFile(const std::string& file, const std::string& alias, int64_t size, int type) {
  // An empty name clears the current file only while a new listing is unreported; otherwise the
  // file chosen earlier stays.
  if (DirChange == 0 && file.empty()) return 0;
  const std::string& name = alias.empty() ? file : alias;
  CurrFile = file;
  CurrExtension = FileExtension(name);
  CurrAlias = WithoutExtension(name);
  CurrType = type;
  CurrSize = size;
  return 0;
}

std::string TMFolder::FolderOf(const std::string& dir) const {
  const size_t slash = dir.rfind('/');
  std::string folder = slash == std::string::npos ? "" : dir.substr(0, slash);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!CanList(folder)) Print("path " + folder + " Not found.");
  return folder;
}

int TMFolder::ForceReload() {
  CurrDir = FolderOf(CurrDir);
  // GetDir is called directly because SetDir returns early for the folder already shown.
  GetDir(CurrDir);
  return 0;
}

// Works on what OpenIMD left in CMIFileCount and CMIFileStructure, so OpenDir calls it only after
// a successful open.
std::string TMFolder::SetIMDDir(const std::string& dir) {
  if (CMIFileCount <= 0) return "";
  if (dir == CurrDir && !dir.empty()) return CurrDir;
  DirChange = 1;
  FCount = 0;
  CurrDir = dir.empty() ? CurrentDirectory : dir;
  const int count = std::min<int>(CMIFileCount, int(CMIFileStructure.size()));
  for (int i = 0; i < count; ++i) {
    CheckDirectoryCount(i);
    const size_t k = size_t(i);
    const std::string name = CMIFileStructure[k] ? CMIFileStructure[k]->Name : std::string();
    FName[k] = name;
    FAlias[k] = WithoutExtension(name);
    FExtension[k] = FileExtension(name);
    FSize[k] = kVoiceFileSize;
    FType[k] = kGeneric;
  }
  FCount = count;
  return CurrDir;
}

std::string TMFolder::SetDir(const std::string& dir) {
  std::string d = dir;
  if (d == CurrDir) {
    // MFileBrowse calls SetDir(CurrDir) on every draw; this return spares a new listing each time
    // and keeps a disk image's entries, whose CurrDir names no real folder.
    if (!d.empty()) return CurrDir;
    d = CurrentDirectory;
  }
  CMIDisk.clear();
  const std::string folder = FolderOf(d);
  if (folder != CurrDir) {
    CurrDir = folder;
    GetDir(folder);
  }
  return CurrDir;
}

int TMFolder::DirChanged() {
  if (DirChange == 0) return 0;
  DirChange = 0;
  return 1;
}

// Only computes the parent; the caller has to go there. MFileBrowse later uses PrevDir to select
// the folder that was left.
std::string TMFolder::GetPrevDir(const std::string& dir) {
  CMIDisk.clear();
  PrevDir = dir;
  return GetPreviousDir(dir);
}

int TMFolder::CheckDirectoryCount(int n) {
  // Grows only when n equals the size exactly, so callers must pass each index in turn before
  // writing to it: at n = 100 the arrays go from 100 to 200.
  if (n != int(FName.size())) return 0;
  const size_t size = size_t(n) + kGrowth;
  FName.resize(size), FAlias.resize(size), FExtension.resize(size);
  FSize.resize(size), FSectorStart.resize(size), FType.resize(size);
  return 0;
}

std::string TMFolder::GetFileAlias(const std::string& path, const std::string& alias, int type) {
  if (PrefLoadFileAlias == 0) return alias;
  if (type != kEmulatorBank && type != kEblBank) return alias;
  // The head has to reach the end of the name: 467 + 12 = 479 bytes for type 47, 24 + 64 = 88 for
  // type 56.
  const size_t need = type == kEmulatorBank ? kEmulatorBankOffset + kEmulatorNameLength : kEblOffset + 2 * kEblNamePairs;
  std::string head;
  if (!ReadHead(path, need, &head)) return alias;
  return FileAliasFromBytes(head, alias, type);
}

int TMFolder::GetDir(const std::string& dir) {
  if (!CanList(dir)) return 0;
  const std::vector<std::string> names = ReadDir(dir);
  DirChange = 1;
  CurrDir = dir;
  FCount = 0;
  int n = 0;
  for (const std::string& name : names) {
    if (name.empty() || name.front() == '.') continue;
    CheckDirectoryCount(n);
    const size_t i = size_t(n);
    FName[i] = name;
    FAlias[i] = GetLastDir(name);
    FExtension[i] = FileExtension(FAlias[i]);
    const std::string path = dir + name;
    FSize[i] = std::max<int64_t>(FileSize(path), 0);
    switch (FileType(path)) {
      case FILETYPE_FILE:
        // An unknown extension gives kGeneric, but a file with none gives -1, the value also used
        // for entries that are neither file nor folder.
        FType[i] = GetFileType(name, kGeneric);
        break;
      case FILETYPE_DIR:
        // A folder ending in ".app" is listed as a bundle, so OpenDir does not enter it and its
        // size is kept.
        if (LowerCase(FExtension[i]) == "app") {
          FType[i] = kBundle;
        } else {
          FType[i] = kFolder;
          FSize[i] = 0;
        }
        break;
      default:
        FType[i] = -1;
        break;
    }
    // Comes last because the display name depends on the type, and FExtension had to be taken
    // before the extension is removed here.
    FAlias[i] = GetFileAlias(path, WithoutExtension(FAlias[i]), FType[i]);
    ++n;
  }
  FCount = n;
  return 0;
}
