// Saving a file whole: written under a fresh name beside the target, then
// renamed over it.
//
// The temporary file is made with O_CREAT | O_EXCL under a name drawn at
// random, so that nothing left at a name (a stale file, a link planted to
// another file, a folder, a FIFO) is ever written through, emptied or
// reused: a name that is taken is passed over for another.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "platform/system/files.h"

namespace {

namespace fs = std::filesystem;

// Enough of the target's name to tell whose the temporary file is, with
// room for the rest of the temporary name within a file name's 255 bytes.
constexpr size_t kNameKept = 200;
constexpr int kTries = 64;

std::string RandomText() {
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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

bool SaveFile(const std::string& path, std::initializer_list<std::string_view> parts) {
  if (path.empty()) return false;
  std::string target = path;
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    const fs::path named = fs::weakly_canonical(path, ec);
    if (ec) return false;
    target = named.string();
  }
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = target.substr(folder.size());
  if (name.empty()) return false;

  // A file replaced keeps its permissions; a new one takes the umask's.
  struct stat old;
  const bool replaces = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  std::string temp;
  int fd = -1;
  for (int k = 0; k < kTries && fd < 0; k++) {
    temp = folder + "." + name.substr(0, kNameKept) + "." + RandomText() + ".tmp";
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = !replaces || fchmod(fd, old.st_mode & 0777) == 0;
  for (std::string_view part : parts) ok = ok && WriteAll(fd, part);
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}
