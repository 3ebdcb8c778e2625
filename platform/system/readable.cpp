#include "platform/system/readable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/files.h"

std::string ReadProblem(const std::string& path) {
  // Only a regular file is opened: a pipe or a device would block or never end.
  FileRead why = FileRead::Read;
  const int fd = OpenRegularFile(path, &why);
  if (fd < 0) {
    const int error = errno;
    if (why == FileRead::NotRegular)
      return FileType(path) == FILETYPE_DIR ? "a folder" : "cannot be read (not a plain file)";
    // A link to nothing names no file either.
    if (why == FileRead::Missing || error == ENOENT) return "no such file";
    return SystemErrorText(error);
  }
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  close(fd);
  if (known && st.st_size == 0) return "empty";
  // The loaders hold the whole file in memory.
  return known && !FitsInMemory(st.st_size) ? "too large to load" : "";
}
