#include "platform/system/files_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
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
constexpr size_t kRandomLength = 10;
constexpr int kTries = 64;
// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// A temporary name's random part is drawn from these.
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

const TSaveHooks* hooks = nullptr;

std::string RandomText() {
  if (hooks && hooks->suffix)
    if (std::string chosen = hooks->suffix(); !chosen.empty()) return chosen;
  static std::atomic<uint64_t> counter{0};
  uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != ssize_t(sizeof bits))
    bits = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint64_t(getpid()) << 40 ^
           counter.fetch_add(0x9E3779B97F4A7C15u);
  std::string text;
  for (size_t k = 0; k < kRandomLength; k++, bits /= 62) text += kDigits[bits % 62];
  return text;
}

// A temporary name is "<this><random part>.tmp".
std::string TemporaryPrefix(const std::string& name) {
  std::string prefix = ".";
  prefix.append(name, 0, kNameKept);
  return prefix += '.';
}

bool IsTemporaryName(std::string_view name, const std::string& prefix) {
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() != prefix.size() + kRandomLength + kEnd.size() || !name.starts_with(prefix) ||
      !name.ends_with(kEnd))
    return false;
  return name.substr(prefix.size(), kRandomLength).find_first_not_of(kDigits) == std::string_view::npos;
}

// A save holds an exclusive lock on its temporary file from the moment it
// makes it until the file has the target's name. True when the file made is
// still this save's: a sweep (below) may have taken it, unlocked and
// nameless, for a killed save's in the moment before the lock. A file
// system without locks keeps none, and its sweeps remove nothing.
bool HoldsItsName(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
  struct stat st;
  return fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// Removes what saves of the file `name` that were killed left in folder:
// temporary files of its names only, and only those that are regular files
// of the saving user's whose lock no save holds any longer. Nothing is
// opened through a link or ever opened as another user's.
void RemoveLeftTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    struct stat seen, opened;
    if (fstatat(dirfd(dir), entry->d_name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
        seen.st_uid != geteuid())
      continue;
    const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    if (fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino &&
        flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlinkat(dirfd(dir), entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

// The mode a file keeps when it cannot keep the target's group: the members
// of the target's group now count among the others, who therefore get no
// more than that group had, and the file's new group gets nothing.
mode_t WithoutTheGroup(mode_t mode) { return (mode & 0700) | (mode & 07 & mode >> 3); }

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
  // umask's mode. A replacement is made without the group's permissions,
  // which it gets back only once it has the target's group: its first group
  // is the saver's, and a mode set after a wider one would leave a moment
  // when anyone the old mode kept out could open the new content.
  struct stat old;
  const bool replaces = stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const mode_t mode = replaces ? old.st_mode & 0777 : 0666;
  const std::string prefix = folder + TemporaryPrefix(name);
  for (int k = 0; k < kTries && fd_ < 0; k++) {
    temp_ = prefix + RandomText() + ".tmp";
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
               replaces ? WithoutTheGroup(mode) : mode);
    if (fd_ < 0 && errno != EEXIST) break;
    if (fd_ >= 0 && !HoldsItsName(fd_)) {
      close(fd_);
      fd_ = -1;
      errno = EEXIST;
    }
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
  // cannot give a file away, and their save becomes theirs as any new file,
  // in the target's group only where they are in it themselves.
  if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd_, old.st_uid, old.st_gid) != 0)
    (void)!fchown(fd_, uid_t(-1), old.st_gid);
  struct stat made;
  if (fstat(fd_, &made) != 0 || fchmod(fd_, made.st_gid == old.st_gid ? mode : WithoutTheGroup(mode)) != 0)
    Fail(errno);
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
  // Renamed while still locked, so that no other save's sweep takes it for
  // a killed one's; closed after, as the flush has left close nothing to say.
  if (rename(temp_.c_str(), target_.c_str()) != 0) return Fail(errno);
  temp_.clear();
  close(fd_);
  fd_ = -1;
  const std::string folder = FolderOf(target_);
  RemoveLeftTemporaries(folder, target_.substr(folder.size()));
  // The rename lasts through a crash only once the folder is flushed. The
  // new file stands by now, so the save has succeeded whatever happens here:
  // a folder that cannot be opened or flushed (a file system that flushes
  // no folders says EINVAL) is let pass.
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)!fsync(dir);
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
