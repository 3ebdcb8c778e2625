#include "platform/system/file_limits.h"
#include "platform/system/files_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/system/files.h"
#include "save_watch.h"
#include "support/temp_dir.h"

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
// after it; a step that fails leaves the target and the folder as they were.
TEST_F(SaveFiles, DataReachesTheDiskBeforeTheNameAndTheFolderAfter) {
  const std::string target = dir + "bank.voices";
  ASSERT_TRUE(SaveFile(target, {"old"}));
  watch.steps.clear();
  ASSERT_TRUE(SaveFile(target, {"ne", "w"}));
  using S = SaveStep;
  EXPECT_EQ(watch.steps, (std::vector<S>{S::Create, S::Write, S::Write, S::Sync, S::Rename, S::SyncFolder}));
  const std::vector<std::string> before = ReadDir(dir);
  for (const SaveStep failing : {S::Create, S::Write, S::Sync}) {
    SCOPED_TRACE(int(failing));
    watch.onStep = [failing](SaveStep step, const std::string&) { return step == failing ? EIO : 0; };
    errno = 0;
    EXPECT_FALSE(SaveFile(target, {"lost"}));
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(ReadDir(dir), before) << "the temporary file is removed";
  }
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
