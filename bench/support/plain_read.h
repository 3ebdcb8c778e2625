// The floor every loader is measured against: a file's bytes read from the
// page cache as `cat` reads them, through one small buffer that is reused.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace bench {

// The bytes read, plus a sum of the last byte of each block so the reads
// cannot be dropped; -1 when the file cannot be read.
inline int64_t PlainRead(const std::string& path, uint64_t* sum) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  static uint8_t buffer[1 << 17];
  int64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      ::close(fd);
      return n == 0 ? total : -1;
    }
    total += n;
    *sum += buffer[n - 1];
  }
}

}  // namespace bench
