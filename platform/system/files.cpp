#include "platform/system/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <system_error>

#include "platform/system/file_limits.h"

namespace fs = std::filesystem;

int FileType(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec) return FILETYPE_NONE;
  if (fs::is_directory(st)) return FILETYPE_DIR;
  if (fs::exists(st)) return FILETYPE_FILE;
  return FILETYPE_NONE;
}

int64_t FileSize(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return -1;
  uintmax_t size = fs::file_size(path, ec);
  return ec ? -1 : int64_t(size);
}

std::vector<std::string> ReadDir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int OpenRegularFile(const std::string& path, FileRead* why) {
  auto fail = [why](FileRead reason) {
    if (why) *why = reason;
    return -1;
  };
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    const int error = errno;
    // A link to nothing stands there, though nothing can be read through it.
    const bool nothing = error == ENOENT && lstat(path.c_str(), &st) != 0;
    errno = error;
    return fail(nothing ? FileRead::Missing : FileRead::Unreadable);
  }
  if (!S_ISREG(st.st_mode)) return fail(FileRead::NotRegular);
  // Checked again once open: a FIFO may have taken the file's place in
  // between, and opening without blocking keeps that open from waiting.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(FileRead::Unreadable);
  auto closeAndFail = [&](FileRead reason) {
    const int error = errno;
    close(fd);
    errno = error;
    return fail(reason);
  };
  if (fstat(fd, &st) != 0) return closeAndFail(FileRead::Unreadable);
  if (!S_ISREG(st.st_mode)) return closeAndFail(FileRead::NotRegular);
  // A regular file's reads then wait as they should: on a network or FUSE
  // file system a non-blocking read could fail with EAGAIN.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return closeAndFail(FileRead::Unreadable);
  if (why) *why = FileRead::Read;
  return fd;
}

int64_t ReadBound(int64_t limit) {
  static const int64_t memory = int64_t(sysconf(_SC_PHYS_PAGES)) * int64_t(sysconf(_SC_PAGESIZE));
  return memory > 0 && memory < limit ? memory : limit;
}

bool FitsInMemory(int64_t bytes, int64_t limit) { return bytes >= 0 && bytes <= ReadBound(limit); }

std::string FileReadText(const std::string& path, FileRead why, int error, int64_t limit) {
  if (why == FileRead::NotRegular)
    return FileType(path) == FILETYPE_DIR ? "a folder" : "cannot be read (not a plain file)";
  // A link to nothing names no file either.
  if (why == FileRead::Missing || error == ENOENT) return "no such file";
  if (error == EFBIG) return "too large (over " + std::to_string(ReadBound(limit) >> 20) + " MB)";
  // A file stands where the path wants a folder (XDG_DATA_HOME naming one).
  if (error == ENOTDIR) return "not a folder: a file stands in the path";
  return SystemErrorText(error);
}

FileRead ReadRegularFile(const std::string& path, int64_t limit, std::string& text) {
  text.clear();
  FileRead result = FileRead::Read;
  const int fd = OpenRegularFile(path, &result);
  if (fd < 0) return result;
  struct stat st;
  int error = fstat(fd, &st) != 0 ? errno : FitsInMemory(st.st_size, limit) ? 0 : EFBIG;
  char buffer[65536];
  while (!error) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno != EINTR) error = errno;
    } else if (!FitsInMemory(int64_t(text.size()) + n, limit)) {
      error = EFBIG;  // a file that grows while it is read is held to the same bound
    } else {
      try {
        text.append(buffer, size_t(n));
      } catch (const std::bad_alloc&) {
        error = ENOMEM;
      }
    }
  }
  close(fd);
  if (!error) return FileRead::Read;
  text.clear();
  errno = error;
  return FileRead::Unreadable;
}

std::string SystemErrorText(int error) {
  std::string text = std::generic_category().message(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = char(text[0] - 'A' + 'a');
  return text;
}

namespace {

// One folder, its parent standing: 0 when it stands afterwards.
int MakeFolder(const std::string& folder, unsigned mode) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) {
    if (mkdir(folder.c_str(), mode_t(mode)) == 0) return 0;
    if (errno != EEXIST) return errno;
    if (stat(folder.c_str(), &st) != 0) return errno;  // made and gone meanwhile
  }
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

int MakeFolders(const std::string& path, unsigned mode) {
  if (path.empty()) return ENOENT;
  // Each prefix that ends before a slash, then the whole path; one that
  // stands is looked at first, since a parent the user may not write to
  // (the home's own parent) would refuse a mkdir of it with EACCES.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (const int error = folder.back() == '/' ? 0 : MakeFolder(folder, mode)) return error;
    if (end == std::string::npos) return 0;
  }
}

bool CreateDir(const std::string& path, bool recurse) {
  std::error_code ec;
  if (recurse) fs::create_directories(path, ec);
  else fs::create_directory(path, ec);
  return !ec && fs::is_directory(path, ec);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::remove(path, ec) && !ec;
}

bool RenameFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return false;
  fs::rename(from, to, ec);
  return !ec && fs::exists(to, ec) && !fs::exists(from, ec);
}

std::string CurrentDir() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string() : p.string();
}

bool ChangeDir(const std::string& path) { return ::chdir(path.c_str()) == 0; }

std::string AppDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? CurrentDir() : exe.parent_path().string();
}

std::string AppResourceDir() { return AppDir() + "/resources/"; }

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

// The folder named by a key of ~/.config/user-dirs.dirs, such as
// XDG_MUSIC_DIR="$HOME/Music"; the fallback when there is no such line.
std::string UserDir(const std::string& key, const std::string& fallback) {
  std::string home = HomeDir();
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  // Read as a regular file only: a FIFO in its place never holds us up.
  std::string text;
  ReadRegularFile(config + "/user-dirs.dirs", file_limit::kIni, text);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return home + "/" + fallback;
}

}  // namespace

std::string HomeDir() {
  std::string home = Env("HOME");
  // A relative HOME would put the user's files inside whatever folder the
  // program runs in (the programs change into their own), so like a relative
  // XDG_DATA_HOME it is not taken.
  if (!home.empty() && home.front() == '/') return home;
  // A session without HOME (a service, "env -u HOME") still has an account.
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir == '/')
    return user->pw_dir;
  return "/";
}

std::string AppSupportDir() {
  // A relative value is ignored: it would put the user's data wherever the
  // program happens to run (the base-directory rules say so too).
  std::string data = Env("XDG_DATA_HOME");
  return data.empty() || data.front() != '/' ? HomeDir() + "/.local/share" : data;
}

std::string DesktopDir() { return UserDir("XDG_DESKTOP_DIR", "Desktop"); }
std::string DocumentsDir() { return UserDir("XDG_DOCUMENTS_DIR", "Documents"); }
std::string MusicDir() { return UserDir("XDG_MUSIC_DIR", "Music"); }
std::string PicturesDir() { return UserDir("XDG_PICTURES_DIR", "Pictures"); }
std::string VideosDir() { return UserDir("XDG_VIDEOS_DIR", "Videos"); }
