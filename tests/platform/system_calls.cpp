/*
 * Stands between the program and the C library for the calls that write, flush and rename. Each
 * wrapper makes the real call, then adds an entry to the standing log if the call succeeded, and
 * returns the real result. The recording helpers put errno back, so the caller sees the error
 * state the real call left.
 */
#include "system_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

// Null while no log stands, and the wrappers then just pass calls on. One log at a time: a second
// would take the pointer over and clear it when it goes.
SystemCallLog* recording = nullptr;

// Callers check that a log stands before calling this.
void RecordFd(SystemCall::Kind kind, int fd) {
  const int error = errno;
  struct stat st;
  if (fstat(fd, &st) == 0) recording->calls.push_back({kind, st.st_ino});
  errno = error;
}

// The inode a rename is about to move, taken before it moves.
ino_t InodeAt(int dirFd, const char* path) {
  struct stat st;
  // Not following links matches rename, which moves the link itself and not its target.
  return fstatat(dirFd, path, &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_ino : 0;
}

int RecordRename(ino_t inode, int result) {
  const int error = errno;
  if (recording && result == 0) recording->calls.push_back({SystemCall::Rename, inode});
  errno = error;
  return result;
}

}  // namespace

SystemCallLog::SystemCallLog() { recording = this; }
SystemCallLog::~SystemCallLog() { recording = nullptr; }

extern "C" {

ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_rename(const char* from, const char* to);
int __real_renameat(int fromDir, const char* from, int toDir, const char* to);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);

ssize_t __wrap_write(int fd, const void* data, size_t size) {
  const ssize_t n = __real_write(fd, data, size);
  // A write that stores only part of the data still counts as one call.
  if (recording && n > 0) RecordFd(SystemCall::Write, fd);
  return n;
}

int __wrap_fsync(int fd) {
  const int result = __real_fsync(fd);
  if (recording && result == 0) RecordFd(SystemCall::Flush, fd);
  return result;
}

int __wrap_fdatasync(int fd) {
  const int result = __real_fdatasync(fd);
  if (recording && result == 0) RecordFd(SystemCall::Flush, fd);
  return result;
}

int __wrap_rename(const char* from, const char* to) {
  // Taken in a statement of its own: after the rename the old name no longer leads to the file.
  const ino_t inode = recording ? InodeAt(AT_FDCWD, from) : 0;
  return RecordRename(inode, __real_rename(from, to));
}

int __wrap_renameat(int fromDir, const char* from, int toDir, const char* to) {
  const ino_t inode = recording ? InodeAt(fromDir, from) : 0;
  return RecordRename(inode, __real_renameat(fromDir, from, toDir, to));
}

int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  const ino_t inode = recording ? InodeAt(fromDir, from) : 0;
  return RecordRename(inode, __real_renameat2(fromDir, from, toDir, to, flags));
}

}  // extern "C"
