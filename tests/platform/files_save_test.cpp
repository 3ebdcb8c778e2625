#include "platform/system/file_limits.h"
#include "platform/system/files_save.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/system/files.h"
#include "save_watch.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"
#include "system_calls.h"

namespace fs = std::filesystem;

namespace {

// Another account's ids, for files and links planted as theirs.
constexpr uid_t kOther = 4321;
constexpr gid_t kOtherGroup = 4322;

std::string Read(const std::string& path) {
  std::string text;
  return ReadRegularFile(path, file_limit::kIni, text) == FileRead::Read ? text : "<unreadable>";
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

ino_t InodeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Runs work in a forked child, which tells the test when it is ready and
// then stays until it is killed or work returns; a child's exit code is
// what work returns. The test process runs one thread, so the child may
// allocate.
class Child {
 public:
  explicit Child(const std::function<int(const std::function<void()>& ready)>& work) {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      const int code = work([&] { (void)!write(ends[1], "r", 1); });
      _exit(code);
    }
    close(ends[1]);
    readyEnd_ = ends[0];
  }
  ~Child() {
    if (pid_ > 0) Kill();
    if (readyEnd_ >= 0) close(readyEnd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // True once the child said it is ready, within a minute.
  bool Ready() {
    pollfd ready{readyEnd_, POLLIN, 0};
    char c;
    return poll(&ready, 1, 60000) == 1 && read(readyEnd_, &c, 1) == 1;
  }
  // The child's exit code, or -1 when a signal ended it.
  int Exit() {
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    Exit();
  }

 private:
  pid_t pid_ = -1;
  int readyEnd_ = -1;
};

class SaveFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir = TestTempDir();
    savedMask = umask(022);
  }
  void TearDown() override {
    umask(savedMask);
    fs::remove_all(dir);
  }
  // Planting files as another user takes root, as the kernel's rule does.
  bool CanActAsOthers() const { return geteuid() == 0; }
  std::string dir;
  mode_t savedMask = 0;
  SaveWatch watch;
};

// Something planted at the exact names the save draws: a link to a file of
// the user's, a stale file, a FIFO and a folder. Each name is passed over;
// none is written through, emptied or replaced.
TEST_F(SaveFiles, TakenTemporaryNamesArePassedOver) {
  const std::string target = dir + "m.ini";
  std::ofstream(dir + "victim.txt") << "keep me";
  fs::create_symlink("victim.txt", dir + ".m.ini.link.tmp");
  std::ofstream(dir + ".m.ini.file.tmp") << "stale";
  ASSERT_EQ(mkfifo((dir + ".m.ini.fifo.tmp").c_str(), 0600), 0);
  fs::create_directory(dir + ".m.ini.dir.tmp");
  watch.suffixes = {"link", "file", "fifo", "dir"};

  ASSERT_TRUE(SaveFile(target, {"[s]\r\n", "new"}));
  EXPECT_EQ(Read(target), "[s]\r\nnew");
  EXPECT_EQ(Read(dir + "victim.txt"), "keep me");
  EXPECT_EQ(Read(dir + ".m.ini.file.tmp"), "stale");
  EXPECT_EQ(fs::read_symlink(dir + ".m.ini.link.tmp"), "victim.txt");
  EXPECT_TRUE(fs::is_fifo(dir + ".m.ini.fifo.tmp"));
  EXPECT_TRUE(fs::is_empty(dir + ".m.ini.dir.tmp"));
  EXPECT_EQ(ReadDir(dir).size(), 6u) << "nothing else is left behind";
}

// The temporary file is made with no permission the saved file will not
// have, so nobody can open the new content in between; then it takes the
// old file's mode, or the umask's for a new file.
TEST_F(SaveFiles, TheNewContentIsNeverOpenToMoreThanTheSavedFile) {
  const struct {
    mode_t mask, old, saved;  // old 0: no file stood there
  } cases[] = {{022, 0600, 0600}, {027, 0604, 0604}, {077, 0, 0600}, {022, 0, 0644}, {0, 0640, 0640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "umask " << c.mask << " old " << c.old);
    const std::string target = dir + "secret.ini";
    fs::remove(target);
    if (c.old) {
      std::ofstream(target) << "old";
      ASSERT_EQ(chmod(target.c_str(), c.old), 0);
    }
    umask(c.mask);
    mode_t made = mode_t(-1);
    watch.onStep = [&](SaveStep step, const std::string& path) {
      if (step == SaveStep::Create) made = ModeOf(path);
      return 0;
    };
    ASSERT_TRUE(SaveFile(target, {"new"}));
    EXPECT_EQ(made & ~c.saved, 0u) << std::oct << "made with " << made;
    EXPECT_EQ(ModeOf(target), c.saved);
  }
}

// The data reaches the disk before the rename, and the folder is flushed
// after it, as the system calls themselves show; a step that fails leaves
// the target and the folder as they were, even when the save is committed.
TEST_F(SaveFiles, DataReachesTheDiskBeforeTheNameAndTheFolderAfter) {
  const std::string target = dir + "bank.voices";
  ASSERT_TRUE(SaveFile(target, {"old"}));
  std::vector<SystemCall> calls;
  {
    SystemCallLog log;
    ASSERT_TRUE(SaveFile(target, {"ne", "w"}));
    calls = log.calls;
  }
  const ino_t file = InodeOf(target), folder = InodeOf(dir);
  using C = SystemCall;
  EXPECT_EQ(calls, (std::vector<C>{{C::Write, file}, {C::Write, file}, {C::Flush, file}, {C::Rename, file},
                                   {C::Flush, folder}}))
      << "the file is " << file << ", its folder " << folder;
  const std::vector<std::string> before = ReadDir(dir);
  using S = SaveStep;
  for (const SaveStep failing : {S::Create, S::Write, S::Sync}) {
    SCOPED_TRACE(int(failing));
    watch.onStep = [failing](SaveStep step, const std::string&) { return step == failing ? EIO : 0; };
    errno = 0;
    {
      TFileSave save(target);
      save.Write("lost");
      EXPECT_FALSE(save.Commit()) << "a save that failed a step never commits";
    }
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(ReadDir(dir), before) << "the temporary file is removed";
  }
  watch.onStep = nullptr;
  {
    FullDisk full(2);
    TFileSave save(target);
    save.Write("lost");
    EXPECT_FALSE(save.Commit()) << "a save whose write failed never commits";
  }
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(Read(target), "new");
}

// In a sticky folder anyone may write to, a link is followed only when it
// is the saving user's or the folder owner's; elsewhere any link is.
// Refused, the file the link names and the link itself stay as they were.
TEST_F(SaveFiles, ALinkIsFollowedOnlyWhereTheKernelWouldFollowIt) {
  if (!CanActAsOthers()) GTEST_SKIP() << "planting another user's link takes root";
  const std::string home = dir + "home/", shared = dir + "shared/";
  fs::create_directory(home);
  const struct {
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {01777, 0, kOther, false},     // another user's link in a shared temporary folder
      {01777, 0, geteuid(), true},   // the user's own
      {01777, kOther, kOther, true},  // the folder owner's
      {00777, 0, kOther, true},      // not sticky
      {01775, 0, kOther, true},      // sticky, not writable by all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.folderMode << std::dec << " folder " << c.folderOwner
                                    << " link " << c.linkOwner);
    fs::remove_all(shared);
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
    ASSERT_EQ(chown(shared.c_str(), c.folderOwner, 0), 0);
    std::ofstream(home + "secret.txt") << "mine";
    ASSERT_EQ(chmod((home + "secret.txt").c_str(), 0600), 0);
    const std::string link = shared + "save.ini";
    fs::create_symlink(home + "secret.txt", link);
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner, 0), 0);

    errno = 0;
    EXPECT_EQ(SaveFile(link, {"saved"}), c.followed);
    EXPECT_EQ(Read(home + "secret.txt"), c.followed ? "saved" : "mine");
    if (!c.followed) {
      EXPECT_EQ(errno, EACCES);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadDir(shared), std::vector<std::string>{"save.ini"});
  }
}

// A link to a file that is not there makes that file, as writing through
// the link would; the link stays.
TEST_F(SaveFiles, ADanglingLinkStaysAndTheFileItNamesIsMade) {
  fs::create_directory(dir + "data");
  fs::create_symlink("data/made.ini", dir + "named.ini");
  ASSERT_TRUE(SaveFile(dir + "named.ini", {"made"}));
  EXPECT_EQ(fs::read_symlink(dir + "named.ini"), "data/made.ini");
  EXPECT_EQ(Read(dir + "data/made.ini"), "made");
  fs::create_symlink("nowhere/x.ini", dir + "lost.ini");
  EXPECT_FALSE(SaveFile(dir + "lost.ini", {"no folder"}));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(fs::is_symlink(dir + "lost.ini"));
}

// A user saving a file whose group they are not in cannot keep that group:
// the file then goes to their own, and that group's members, now among the
// others, gain nothing: the group's permissions go, and the others get no
// more than that group had. The new content is never open to more, from the
// moment it is made. A user who cannot keep the owner (another's file in
// their folder) keeps the group where they are in it.
TEST_F(SaveFiles, AGroupThatCannotBeKeptTakesItsPermissionsAlong) {
  if (!CanActAsOthers()) GTEST_SKIP() << "saving as another user takes root";
  constexpr uid_t kUser = 1234;
  constexpr gid_t kUserGroup = 1234;
  const std::string home = dir + "home/";
  fs::create_directory(home);
  ASSERT_EQ(chown(home.c_str(), kUser, kUserGroup), 0);
  const struct {
    uid_t owner;
    bool inTheGroup;
    mode_t old;
    gid_t group;
    mode_t saved;
  } cases[] = {{kUser, false, 0640, kUserGroup, 0600},  {kUser, false, 0644, kUserGroup, 0604},
               {kUser, false, 0604, kUserGroup, 0600},  {kUser, true, 0640, kOtherGroup, 0640},
               {kOther, true, 0640, kOtherGroup, 0640}, {kOther, false, 0640, kUserGroup, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "owner " << c.owner << std::oct << " mode " << c.old
                                    << (c.inTheGroup ? " in the group" : ""));
    const std::string target = home + "f.ini";
    std::ofstream(target) << "old";
    ASSERT_EQ(chown(target.c_str(), c.owner, kOtherGroup), 0);
    ASSERT_EQ(chmod(target.c_str(), c.old), 0);
    mode_t made = mode_t(-1);
    watch.onStep = [&](SaveStep step, const std::string& path) {
      if (step == SaveStep::Create) made = ModeOf(path);
      return 0;
    };
    Child child([&](const std::function<void()>&) {
      const gid_t groups[] = {kOtherGroup};
      // From inside the folder: the user may not pass through the folders
      // above it (a temporary folder of mode 0700).
      if (chdir(home.c_str()) != 0) return 2;
      if (setgroups(c.inTheGroup ? 1 : 0, groups) != 0 || setgid(kUserGroup) != 0 || setuid(kUser) != 0) return 2;
      if (!SaveFile("f.ini", {"new"})) return 3;
      return (made & ~c.saved) != 0 ? 4 : 0;
    });
    ASSERT_EQ(child.Exit(), 0) << "2: cannot act as the user, 3: the save failed, 4: made wider";
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kUser);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.saved) << std::oct << st.st_mode;
    EXPECT_EQ(Read(target), "new");
  }
}

// A save killed while it writes leaves its temporary file; the next save of
// the same file removes it, and only it: a save still writing, another
// file's temporary file, a link, another user's file and a folder at names
// of the same form stay as they were, and neither the file the link names
// nor the other user's file is even opened.
TEST_F(SaveFiles, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const std::string target = dir + "m.ini";
  ASSERT_TRUE(SaveFile(target, {"old"}));
  Child killed([&](const std::function<void()>& ready) {
    TFileSave save(target);
    if (!save.Write(std::string(150000, 'k'))) return 1;
    ready();
    pause();
    return 0;
  });
  ASSERT_TRUE(killed.Ready()) << "the killed save never wrote";
  killed.Kill();
  std::vector<std::string> left = ReadDir(dir);
  std::erase(left, "m.ini");
  ASSERT_EQ(left.size(), 1u) << "the killed save's temporary file stands";

  TFileSave live(target);
  ASSERT_TRUE(live.Write("live"));
  std::ofstream(dir + "victim.txt") << "keep me";
  fs::create_symlink("victim.txt", dir + ".m.ini.link012345.tmp");
  fs::create_directory(dir + ".m.ini.folder1234.tmp");
  std::ofstream(dir + ".n.ini.abcdefghij.tmp") << "another file's";
  if (CanActAsOthers()) {
    std::ofstream(dir + ".m.ini.other01234.tmp") << "theirs";
    ASSERT_EQ(chown((dir + ".m.ini.other01234.tmp").c_str(), kOther, kOtherGroup), 0);
  }
  std::vector<std::string> after = ReadDir(dir);
  std::erase(after, left[0]);
  const int opens = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(inotify_add_watch(opens, (dir + "victim.txt").c_str(), IN_OPEN), 0);
  if (CanActAsOthers()) {
    ASSERT_GE(inotify_add_watch(opens, (dir + ".m.ini.other01234.tmp").c_str(), IN_OPEN), 0);
  }

  ASSERT_TRUE(SaveFile(target, {"new"}));
  char event[sizeof(inotify_event) + NAME_MAX + 1];
  EXPECT_LT(read(opens, event, sizeof event), 0) << "the link's file or another user's was opened";
  close(opens);
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(ReadDir(dir), after) << "only the killed save's file went";
  EXPECT_EQ(Read(dir + "victim.txt"), "keep me");
  EXPECT_EQ(Read(dir + ".n.ini.abcdefghij.tmp"), "another file's");

  ASSERT_TRUE(live.Commit()) << "the save still writing was left alone";
  EXPECT_EQ(Read(target), "live");
}

// Root saving over another user's file gives it back to them, with its
// group and mode.
TEST_F(SaveFiles, AFileSavedByRootKeepsItsOwner) {
  if (!CanActAsOthers()) GTEST_SKIP() << "another user's file takes root";
  const std::string target = dir + "theirs.ini";
  std::ofstream(target) << "old";
  ASSERT_EQ(chown(target.c_str(), kOther, kOtherGroup), 0);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(SaveFile(target, {"new"}));
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOther);
  EXPECT_EQ(st.st_gid, kOtherGroup);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Read(target), "new");
}

}  // namespace
