#include "platform/system/file_limits.h"
#include "platform/system/files.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class Files : public testing::Test {
 protected:
  void SetUp() override {
    root = TestTempDir() + "tree";
    ASSERT_TRUE(CreateDir(root + "/sub/deeper", true));
    std::ofstream(root + "/b.txt") << "hello";
    std::ofstream(root + "/a.3do") << "";
  }
  void TearDown() override { fs::remove_all(root); }
  std::string root;
};

TEST_F(Files, TypesSizesAndListing) {
  EXPECT_EQ(FileType(root), 2);
  EXPECT_EQ(FileType(root + "/b.txt"), 1);
  EXPECT_EQ(FileType(root + "/missing"), 0);
  EXPECT_EQ(FileSize(root + "/b.txt"), 5);
  EXPECT_EQ(FileSize(root + "/a.3do"), 0);
  EXPECT_EQ(FileSize(root + "/sub"), -1);
  EXPECT_EQ(FileSize(root + "/missing"), -1);
  EXPECT_EQ(ReadDir(root), (std::vector<std::string>{"a.3do", "b.txt", "sub"}));
  EXPECT_TRUE(ReadDir(root + "/missing").empty());
  EXPECT_FALSE(CreateDir(root + "/x/y"));  // no parent, no recursion
}

TEST_F(Files, RenameSucceedsOnlyWhenItHappened) {
  EXPECT_TRUE(RenameFile(root + "/b.txt", root + "/c.txt"));
  EXPECT_EQ(FileType(root + "/b.txt"), 0);
  EXPECT_EQ(FileSize(root + "/c.txt"), 5);
  EXPECT_FALSE(RenameFile(root + "/b.txt", root + "/d.txt"));       // source gone
  EXPECT_FALSE(RenameFile(root + "/c.txt", root + "/nope/c.txt"));  // no such folder
  EXPECT_EQ(FileType(root + "/c.txt"), 1);
  EXPECT_TRUE(DeleteFile(root + "/c.txt"));
  EXPECT_FALSE(DeleteFile(root + "/c.txt"));
}

TEST_F(Files, UserFolders) {
  EXPECT_EQ(FileType(AppDir()), 2);
  EXPECT_EQ(AppResourceDir(), AppDir() + "/resources/");
  std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/sub").c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  std::ofstream(root + "/sub/user-dirs.dirs") << "# comment\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\n";
  EXPECT_EQ(MusicDir(), root + "/Tunes");
  EXPECT_EQ(DesktopDir(), root + "/Desktop");
  EXPECT_EQ(AppSupportDir(), root + "/.local/share");
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(AppSupportDir(), "/data");
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", saved.c_str(), 1);
}

// The data folder follows the base-directory rules: only an absolute
// XDG_DATA_HOME counts, whatever its length; without HOME the account's
// home folder stands in.
TEST_F(Files, DataFolderRules) {
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome ? savedHome : "";
  setenv("HOME", root.c_str(), 1);
  const std::string longPath = "/" + std::string(3000, 'd') + "/share";
  struct Case {
    const char* value;  // null: unset
    std::string want;
  };
  for (const Case& c : {Case{nullptr, root + "/.local/share"}, Case{"", root + "/.local/share"},
                        Case{"relative/data", root + "/.local/share"}, Case{"./data", root + "/.local/share"},
                        Case{"/data", "/data"}, Case{longPath.c_str(), longPath}}) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value) setenv("XDG_DATA_HOME", c.value, 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(AppSupportDir(), c.want);
  }
  unsetenv("XDG_DATA_HOME");

  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  unsetenv("HOME");
  EXPECT_EQ(HomeDir(), user->pw_dir);
  EXPECT_EQ(AppSupportDir(), std::string(user->pw_dir) + "/.local/share");
  setenv("HOME", "", 1);
  EXPECT_EQ(HomeDir(), user->pw_dir);
  if (savedHome) setenv("HOME", home.c_str(), 1);
  else unsetenv("HOME");
}

// Only a regular file is opened; anything else is told apart without being
// opened, and the system's own reason comes back for what stat refuses.
TEST_F(Files, OpenRegularFileOpensOnlyRegularFiles) {
  ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);  // no writer: opening it to read would wait
  fs::create_symlink("b.txt", root + "/link");
  fs::create_symlink("gone", root + "/dangling");
  fs::create_symlink("loop2", root + "/loop1");
  fs::create_symlink("loop1", root + "/loop2");
  const struct {
    std::string path;
    FileRead why;
    int error;  // errno for Unreadable
  } cases[] = {
      {root + "/b.txt", FileRead::Read, 0},
      {root + "/link", FileRead::Read, 0},
      {root + "/missing", FileRead::Missing, 0},
      {root + "/sub", FileRead::NotRegular, 0},
      {root + "/pipe", FileRead::NotRegular, 0},
      {"/dev/null", FileRead::NotRegular, 0},
      {root + "/dangling", FileRead::Unreadable, ENOENT},
      {root + "/loop1", FileRead::Unreadable, ELOOP},
      {root + "/" + std::string(300, 'n'), FileRead::Unreadable, ENAMETOOLONG},
      {root + "/b.txt/x", FileRead::Unreadable, ENOTDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FileRead why = FileRead::Read;
    errno = 0;
    const int fd = OpenRegularFile(c.path, &why);
    const int error = errno;
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(fd >= 0, c.why == FileRead::Read);
    if (c.why == FileRead::Unreadable) {
      EXPECT_EQ(error, c.error);
    }
    if (fd >= 0) {
      EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads of a regular file wait as any file's do";
      close(fd);
    }
  }
  std::string text = "old";
  EXPECT_EQ(ReadRegularFile(root + "/link", file_limit::kIni, text), FileRead::Read);
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(ReadRegularFile(root + "/pipe", file_limit::kIni, text), FileRead::NotRegular);
  EXPECT_EQ(text, "");
  EXPECT_EQ(SystemErrorText(ENAMETOOLONG), "file name too long");
  EXPECT_EQ(SystemErrorText(ELOOP), "too many levels of symbolic links");
}

// A folder is made with the parents it lacks, each private; a file in the
// way, or a name too long, is told by the system's error number.
TEST_F(Files, MakeFoldersMakesTheMissingParents) {
  const mode_t saved = umask(022);
  EXPECT_EQ(MakeFolders(root + "/new/deeper/data", 0700), 0);
  for (const char* folder : {"/new", "/new/deeper", "/new/deeper/data"}) {
    struct stat st;
    ASSERT_EQ(stat((root + folder).c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  struct stat st;
  ASSERT_EQ(stat((root + "/sub").c_str(), &st), 0);
  const mode_t before = st.st_mode;
  EXPECT_EQ(MakeFolders(root + "/sub/", 0700), 0);  // standing already, left as it is
  ASSERT_EQ(stat((root + "/sub").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode, before);
  EXPECT_EQ(MakeFolders(root + "/b.txt/data", 0700), ENOTDIR);
  EXPECT_EQ(MakeFolders(root + "/b.txt", 0700), ENOTDIR);
  EXPECT_EQ(MakeFolders(root + "/" + std::string(300, 'n') + "/data", 0700), ENAMETOOLONG);
  EXPECT_EQ(FileType(root + "/b.txt"), FILETYPE_FILE);
  umask(saved);
}

// The names a save's temporary file could be thought to take, with
// something planted at each: a link to a file of the user's, a folder, a
// FIFO and a stale file. None is written through, emptied or replaced.
TEST_F(Files, SaveFileNeverGoesThroughWhatLiesBesideIt) {
  std::ofstream(root + "/victim.txt") << "keep me";
  const std::string target = root + "/sub/m.ini";
  fs::create_symlink("../victim.txt", target + ".tmp");
  fs::create_directory(root + "/sub/.m.ini.tmp");
  ASSERT_EQ(mkfifo((target + ".part").c_str(), 0600), 0);
  std::ofstream(target + "~") << "stale";
  const std::vector<std::string> before = ReadDir(root + "/sub");
  for (const char* text : {"first", "second, longer"}) {
    ASSERT_TRUE(SaveFile(target, {"[s]\r\n", text}));
    std::string read;
    ASSERT_EQ(ReadRegularFile(target, file_limit::kIni, read), FileRead::Read);
    EXPECT_EQ(read, std::string("[s]\r\n") + text);
  }
  std::string victim;
  ASSERT_EQ(ReadRegularFile(root + "/victim.txt", file_limit::kIni, victim), FileRead::Read);
  EXPECT_EQ(victim, "keep me");
  EXPECT_EQ(fs::read_symlink(target + ".tmp"), "../victim.txt");
  EXPECT_TRUE(fs::is_directory(root + "/sub/.m.ini.tmp"));
  EXPECT_TRUE(fs::is_fifo(target + ".part"));
  std::vector<std::string> after = before;
  after.push_back("m.ini");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(ReadDir(root + "/sub"), after) << "nothing else is left behind";
}

// A new file takes the umask's permissions and a replaced one keeps its
// own; through a link the file it names is saved; a save that fails leaves
// the target and the folder as they were.
TEST_F(Files, SaveFileModesLinksAndFailures) {
  const mode_t saved = umask(027);
  const std::string fresh = root + "/fresh.bin";
  ASSERT_TRUE(SaveFile(fresh, {std::string_view("\0\1", 2)}));
  EXPECT_EQ(FileSize(fresh), 2);
  struct stat st;
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(chmod(fresh.c_str(), 0604), 0);
  ASSERT_TRUE(SaveFile(fresh, {"new"}));
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);

  fs::create_symlink("b.txt", root + "/named");
  ASSERT_TRUE(SaveFile(root + "/named", {"through"}));
  EXPECT_TRUE(fs::is_symlink(root + "/named"));
  std::string text;
  ASSERT_EQ(ReadRegularFile(root + "/b.txt", file_limit::kIni, text), FileRead::Read);
  EXPECT_EQ(text, "through");

  const std::vector<std::string> before = ReadDir(root + "/sub");
  EXPECT_FALSE(SaveFile(root + "/sub/deeper", {"over a folder"}));
  EXPECT_TRUE(fs::is_directory(root + "/sub/deeper"));
  EXPECT_EQ(ReadDir(root + "/sub"), before) << "the temporary file is removed";
  EXPECT_FALSE(SaveFile(root + "/none/x.ini", {"no folder"}));
  EXPECT_FALSE(SaveFile("", {"no name"}));
  umask(saved);
}
