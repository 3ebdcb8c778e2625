#include "platform/system/files.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <pwd.h>
#include <unistd.h>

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
