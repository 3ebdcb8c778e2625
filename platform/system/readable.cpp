#include "platform/system/readable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/files.h"

std::string ReadProblem(const std::string& path, int64_t limit) {
  // Only a regular file is opened: a pipe or a device would block or never end.
  FileRead why = FileRead::Read;
  const int fd = OpenRegularFile(path, &why);
  if (fd < 0) return FileReadText(path, why, errno, limit);
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  close(fd);
  if (known && st.st_size == 0) return "empty";
  // The loaders hold the whole file in memory.
  return known && !FitsInMemory(st.st_size, limit) ? FileReadText(path, FileRead::Unreadable, EFBIG, limit) : "";
}
