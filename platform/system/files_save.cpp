#include "platform/system/files_save.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include "platform/system/files.h"

namespace {

// Enough of the target's name to tell whose the temporary file is, with
// room for the rest of the temporary name within a file name's 255 bytes.
constexpr size_t kNameKept = 200;
constexpr int kTries = 64;
// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

const TSaveHooks* hooks = nullptr;

std::string RandomText() {
  if (hooks && hooks->suffix) return hooks->suffix();
  static std::atomic<uint64_t> counter{0};
  uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != ssize_t(sizeof bits))
    bits = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint64_t(getpid()) << 40 ^
           counter.fetch_add(0x9E3779B97F4A7C15u);
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text;
  for (int k = 0; k < 10; k++, bits /= 62) text += kDigits[bits % 62];
  return text;
}

// 0 to go on, or the error a test's hook fails the step with.
int Step(SaveStep step, const std::string& path) { return hooks && hooks->step ? hooks->step(step, path) : 0; }

// The folder part of a path, with its slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save to path writes: path itself, or through each link that
// stands there what it names, where the kernel would follow the link. Empty
// with errno set when a link is not to be followed (EACCES) or the links
// run on too long (ELOOP).
std::string SaveTarget(const std::string& path) {
  std::string target = path;
  for (int links = 0; links < kMaxLinks; links++) {
    struct stat link;
    if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
    const std::string folder = FolderOf(target);
    struct stat dir;
    if (stat(folder.empty() ? "." : folder.c_str(), &dir) != 0) return {};
    const bool shared = (dir.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    if (shared && link.st_uid != geteuid() && link.st_uid != dir.st_uid) {
      errno = EACCES;
      return {};
    }
    char named[PATH_MAX];
    const ssize_t n = readlink(target.c_str(), named, sizeof named);
    if (n < 0) return {};
    if (size_t(n) == sizeof named) {
      errno = ENAMETOOLONG;
      return {};
    }
    target = named[0] == '/' ? std::string(named, size_t(n)) : folder + std::string(named, size_t(n));
  }
  errno = ELOOP;
  return {};
}

}  // namespace

void SetSaveHooks(const TSaveHooks* saveHooks) { hooks = saveHooks; }

TFileSave::TFileSave(const std::string& path) {
  if (path.empty()) {
    error_ = ENOENT;
    return;
  }
  target_ = SaveTarget(path);
  if (target_.empty()) {
    error_ = errno;
    return;
  }
  const std::string folder = FolderOf(target_);
  const std::string name = target_.substr(folder.size());
  if (name.empty()) {
    error_ = EISDIR;
    return;
  }
  // A file replaced keeps its mode, owner and group; a new one takes the
  // umask's mode. The umask may narrow the mode the file is made with, never
  // widen it: a mode set after would leave a moment when anyone the old
  // mode allowed could open the new content.
  struct stat old;
  const bool replaces = stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const mode_t mode = replaces ? old.st_mode & 0777 : 0666;
  for (int k = 0; k < kTries && fd_ < 0; k++) {
    temp_ = folder + "." + name.substr(0, kNameKept) + "." + RandomText() + ".tmp";
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    temp_.clear();
    return;
  }
  if (const int error = Step(SaveStep::Create, temp_)) {
    Fail(error);
    return;
  }
  if (!replaces) return;
  // Root saving another user's file gives it back to them; anyone else
  // cannot give a file away, and their save becomes theirs as any new file.
  if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd_, old.st_uid, old.st_gid) != 0)
    (void)!fchown(fd_, uid_t(-1), old.st_gid);
  if (fchmod(fd_, mode) != 0) Fail(errno);
}

TFileSave::~TFileSave() {
  const int error = errno;  // the failed save's reason outlives the cleaning up
  if (fd_ >= 0) close(fd_);
  if (!temp_.empty()) unlink(temp_.c_str());
  errno = error;
}

bool TFileSave::Fail(int error) {
  if (!error_) error_ = error;
  errno = error_;
  return false;
}

bool TFileSave::Write(std::string_view bytes) {
  if (error_) return Fail(error_);
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(size_t(n));
  }
  if (const int error = Step(SaveStep::Write, temp_)) return Fail(error);
  return true;
}

bool TFileSave::Commit() {
  if (error_) return Fail(error_);
  // The data reaches the disk before the name does: else a crash could
  // leave the target renamed to an empty file.
  if (fsync(fd_) != 0) return Fail(errno);
  if (const int error = Step(SaveStep::Sync, temp_)) return Fail(error);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) return Fail(errno);
  if (rename(temp_.c_str(), target_.c_str()) != 0) return Fail(errno);
  temp_.clear();
  Step(SaveStep::Rename, target_);
  // The rename itself is only lasting once the folder is flushed. A file
  // system that cannot flush a folder (EINVAL) has its own order; the new
  // file stands either way, so the save has succeeded.
  const std::string folder = FolderOf(target_);
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    if (fsync(dir) == 0) Step(SaveStep::SyncFolder, folder.empty() ? "." : folder);
    close(dir);
  }
  return true;
}

bool SaveFile(const std::string& path, std::initializer_list<std::string_view> parts) {
  TFileSave save(path);
  for (std::string_view part : parts)
    if (!save.Write(part)) return false;
  return save.Commit();
}
