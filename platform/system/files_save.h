// Saving a file whole: written under a fresh name beside the target, flushed
// to the disk, renamed over the target, and the folder flushed after it, so
// that after a crash or a power cut the target is the old file or the new
// one, never an empty or half-written one.
//
// The temporary file is made with O_CREAT | O_EXCL | O_NOFOLLOW under a
// name drawn at random, so that nothing left at a name (a stale file, a link
// planted to another file, a folder, a FIFO) is ever written through,
// emptied or reused: a name that is taken is passed over for another. It is
// made with no more permissions than the saved file will have (the file it
// replaces keeps its mode, owner and group; a new one gets 0666 less the
// umask), so its content is never open to anyone the target keeps out. A
// save that cannot keep the target's group (the saver is not in it) drops
// the group's permissions, and the others, who now take in that group, get
// no more than it had: 0640 becomes 0600, 0644 becomes 0604.
//
// The save holds a lock on its temporary file until the file has the
// target's name. A save that was killed leaves its temporary file behind;
// the next save of the same target removes every such file of its names
// that is the saving user's own regular file and no longer locked, so that
// another user's file, a link or a save still writing is never touched.
//
// A link at the target is followed as the kernel follows links where
// fs.protected_symlinks is set: in a sticky folder anyone may write to (the
// system's temporary folder) only a link owned by the saving user or by the
// folder's owner, else the save is refused with EACCES: another user's link
// there must not steer the save onto a file of their choosing. A link that
// is followed keeps standing; the file it names is saved, and made when it
// is missing, as writing through the link would make it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class TFileSave {
 public:
  // Begins a save to path: Ok() is false (errno set) when no temporary
  // file can be made or a link at path is not to be followed.
  explicit TFileSave(const std::string& path);
  // A save that is not committed is dropped: the temporary file goes and
  // the target stays as it was.
  ~TFileSave();
  TFileSave(const TFileSave&) = delete;
  TFileSave& operator=(const TFileSave&) = delete;

  bool Ok() const { return error_ == 0; }
  // Appends bytes; false once any write failed.
  bool Write(std::string_view bytes);
  // Flushes the file, renames it over the target and flushes the folder;
  // true only when the target now holds every byte written. errno holds
  // the reason of a failed save.
  bool Commit();

 private:
  bool Fail(int error);
  std::string temp_;
  std::string target_;
  int fd_ = -1;
  int error_ = 0;
};

// The steps of a save that a test may fail.
enum class SaveStep { Create, Write, Sync };

// A test's view into saves (the program runs without one): suffix chooses
// each temporary name's random part (an empty one leaves it to chance), and
// step is called right after each step's system call succeeded, with the
// temporary file; a non-zero error number it returns fails the step as that
// error would.
struct TSaveHooks {
  std::function<std::string()> suffix;
  std::function<int(SaveStep step, const std::string& path)> step;
};
// Installs hooks (null removes them); not for use while a save runs.
void SetSaveHooks(const TSaveHooks* hooks);
