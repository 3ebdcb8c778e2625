// The calls that write, flush and rename files, seen as they reach the C
// library: the test executable is linked with --wrap for each of them (see
// CMakeLists.txt), so a test sees what the code really asks of the system,
// not the code's own account of it.
#pragma once

#include <sys/types.h>

#include <ostream>
#include <vector>

struct SystemCall {
  enum Kind { Write, Flush, Rename } kind;
  // The file or folder written, flushed (fsync or fdatasync) or renamed.
  ino_t inode;
  bool operator==(const SystemCall&) const = default;
};

// As a failed expectation shows it: "flush of 1234" (the inode).
inline void PrintTo(const SystemCall& c, std::ostream* os) {
  static const char* const kNames[] = {"write", "flush", "rename"};
  *os << kNames[c.kind] << " of " << c.inode;
}

// Records every call that succeeds while it stands.
class SystemCallLog {
 public:
  SystemCallLog();
  ~SystemCallLog();
  SystemCallLog(const SystemCallLog&) = delete;
  SystemCallLog& operator=(const SystemCallLog&) = delete;

  std::vector<SystemCall> calls;
};
