// Ini files: the line rules, the written bytes, loading and saving.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "source/shell/tini.h"
#include "tests/platform/save_watch.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(Ini, LinesOfAFile) {
  struct Case {
    const char* line;
    const char* section;  // where the key lands, or nullptr when ignored
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"; presets", nullptr, "", ""},
      {"M1C = 3", "Main", "M1C", "3"},
      {"name = \"System Ready\"", "Main", "name", "System Ready"},
      {"a=b=c", nullptr, "a", ""},
      {"a=\"b=c\"", "Main", "a", "b=c"},  // the quoted value keeps its "="
      {"a=\"b\"=c", nullptr, "a", ""},
      {"a=", nullptr, "a", ""},
      {"=b", nullptr, "", ""},
      {"a=\"\"", "Main", "a", ""},
      {"a=\"", "Main", "a", ""},
      {"a=\"x\"y\"", "Main", "a", "x\"y"},
      {"  \t k = v \t", "Main", "k", "v"},
      {"k=v\r", "Main", "k", "v"},
      {"noequals", nullptr, "noequals", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TIni ini;
    ini.Parse(std::string("[Main]\n") + c.line + "\n");
    if (!c.section) {
      EXPECT_TRUE(ini.map.empty() || ini.map["Main"].empty());
      continue;
    }
    EXPECT_EQ(ini.ContainsKey(c.key, c.section), 1);
    EXPECT_EQ(ini.GetKey(c.section, c.key, "default"), c.value);
  }
}

TEST(Ini, SectionsHeadersAndOrder) {
  TIni ini;
  ini.Parse("k=1\n  [Main]  \nx=1\n[ Main ]\ny=2\nx=3\n[Main]\nx=4\n");
  EXPECT_EQ(ini.GetKey("", "k", "-"), "1");
  EXPECT_EQ(ini.GetKey("Main", "x", "-"), "4");  // the later value stays
  EXPECT_EQ(ini.GetKey(" Main ", "y", "-"), "2");
  EXPECT_EQ(ini.GetKey(" Main ", "x", "-"), "3");
  // The empty section comes back under the bare brackets, first by name.
  EXPECT_EQ(ini.Text(), "[]\r\nk=\"1\"\r\n\r\n[ Main ]\r\nx=\"3\"\r\ny=\"2\"\r\n\r\n[Main]\r\nx=\"4\"\r\n");
}

TEST(Ini, KeysValuesAndDefaults) {
  TIni ini;
  ini.SetKey("Main", "a", "1");
  ini.SetKey("Main", "a", "2");
  EXPECT_EQ(ini.GetKey("Main", "a", "x"), "2");
  EXPECT_EQ(ini.GetKey("Main", "b", "x"), "x");
  EXPECT_EQ(ini.GetKey("Other", "a", "x"), "x");
  EXPECT_EQ(ini.ContainsKey("a", "Main"), 1);
  EXPECT_EQ(ini.ContainsKey("Main", "a"), 0);
}

TEST(Ini, KeysTheFileCannotCarryAreRefused) {
  TIni ini;
  for (const char* key : {"", "  ", " a", "a=b", "a\nb", "a\rb", ";a", "[a"}) {
    SCOPED_TRACE(key);
    testing::internal::CaptureStdout();
    ini.SetKey("S", key, "v");
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
  }
  ini.SetKey("S", "ok", "line\nbreak");
  ini.SetKey("S\n", "ok", "v");
  EXPECT_TRUE(ini.map.empty());
  // What is accepted comes back as it was stored.
  ini.SetKey("S", "k", "a = \"b\" = c ");
  ini.SetKey("S", "e", "");
  ini.SetKey("[x]", "a;b", " padded ");
  TIni back;
  back.Parse(ini.Text());
  EXPECT_EQ(back.map, ini.map);
}

TEST(Ini, WrittenBytes) {
  const std::string dir = TestTempDir();
  TIni ini;
  ini.SetKey("User", "x", "");
  ini.SetKey("Main", "name", "System Ready");
  ini.SetKey("Main", "M1C", "3");
  ini.SetKey("b", "k", "1");
  ini.SetKey("A", "k", "1");
  ASSERT_EQ(ini.Save(dir + "sub/p.ini", 0), 1);  // one missing level is made
  EXPECT_EQ(ReadAll(dir + "sub/p.ini"),
            "[A]\r\nk=\"1\"\r\n\r\n[Main]\r\nM1C=\"3\"\r\nname=\"System Ready\"\r\n\r\n"
            "[User]\r\nx=\"\"\r\n\r\n[b]\r\nk=\"1\"\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "sub/p.ini.tmp"));
  EXPECT_EQ(TIni::Load(dir + "sub/p.ini", 0)->map, ini.map);

  ASSERT_EQ(TIni().Save(dir + "empty.ini", 0), 1);
  EXPECT_EQ(ReadAll(dir + "empty.ini"), "");
}

TEST(Ini, LoadingMissingAndLfFiles) {
  const std::string dir = TestTempDir();
  testing::internal::CaptureStdout();
  auto missing = TIni::Load(dir + "new/m.ini", 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "loading ini file: " + dir + "new/m.ini\n");
  EXPECT_TRUE(missing->map.empty());
  EXPECT_EQ(missing->GetKey("Main", "a", "d"), "d");
  EXPECT_TRUE(std::filesystem::exists(dir + "new/m.ini"));
  EXPECT_EQ(ReadAll(dir + "new/m.ini"), "");

  WriteAll(dir + "lf.ini", "[Main]\nM1C=\"3\"\nname=\"System Ready\"\n\n[User]\nx=\"\"\n");
  WriteAll(dir + "crlf.ini", "[Main]\r\nM1C=\"3\"\r\nname=\"System Ready\"\r\n\r\n[User]\r\nx=\"\"\r\n");
  testing::internal::CaptureStdout();
  auto lf = TIni::Load(dir + "lf.ini", 0);
  auto crlf = TIni::Load(dir + "crlf.ini", 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lf->map, crlf->map);
  EXPECT_EQ(lf->GetKey("Main", "name", ""), "System Ready");
  EXPECT_EQ(lf->ContainsKey("x", "User"), 1);
}

// A missing file that cannot be made (here its save is refused at the
// making of its temporary file with ENOSPC, as a file system out of inodes
// refuses it, for root too) is said with the system's reason; the settings
// read as empty.
TEST(Ini, MissingFileThatCannotBeMadeIsReported) {
  const std::string dir = TestTempDir();
  const std::string path = dir + "p.ini";
  SaveWatch watch;
  watch.onStep = [](SaveStep step, const std::string&) { return step == SaveStep::Create ? ENOSPC : 0; };
  testing::internal::CaptureStdout();
  auto ini = TIni::Load(path, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "loading ini file: " + path + "\nini file cannot be made: " + path + ": no space left on device\n");
  EXPECT_TRUE(ini->map.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 0) << "nothing is left";
}

TEST(Ini, FailedSaveKeepsTheOldFile) {
  const std::string dir = TestTempDir();
  WriteAll(dir + "p.ini", "[Main]\r\na=\"1\"\r\n");
  TIni ini;
  ini.SetKey("Main", "a", "2");
  {
    FullDisk full(8);
    EXPECT_EQ(ini.Save(dir + "p.ini", 0), 0);
  }
  EXPECT_EQ(ReadAll(dir + "p.ini"), "[Main]\r\na=\"1\"\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file is left";
}

// Whatever a stale save left beside the file (a link to a file of the
// user's, a folder, a FIFO) changes nothing but the file saved; the folders
// the file lacks are made, private to the user.
TEST(Ini, SavesNeverFollowWhatLiesBeside) {
  const std::string dir = TestTempDir();
  WriteAll(dir + "victim.txt", "the user's own");
  std::filesystem::create_directory(dir + "conf");
  std::filesystem::create_symlink("../victim.txt", dir + "conf/p.ini.tmp");
  std::filesystem::create_directory(dir + "conf/.p.ini.tmp");
  ASSERT_EQ(mkfifo((dir + "conf/p.ini.part").c_str(), 0600), 0);
  TIni ini;
  ini.SetKey("Main", "a", "2");
  for (int k = 0; k < 2; k++) ASSERT_EQ(ini.Save(dir + "conf/p.ini", 0), 1);  // made, then replaced
  EXPECT_EQ(ReadAll(dir + "conf/p.ini"), "[Main]\r\na=\"2\"\r\n");
  EXPECT_EQ(ReadAll(dir + "victim.txt"), "the user's own");
  EXPECT_EQ(std::filesystem::read_symlink(dir + "conf/p.ini.tmp"), "../victim.txt");
  EXPECT_TRUE(std::filesystem::is_directory(dir + "conf/.p.ini.tmp"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir + "conf/p.ini.part"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir + "conf"), {}), 4);

  ASSERT_EQ(ini.Save(dir + "new/deeper/p.ini", 0), 1);
  for (const char* folder : {"new", "new/deeper"}) {
    struct stat st;
    ASSERT_EQ(stat((dir + folder).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
}
