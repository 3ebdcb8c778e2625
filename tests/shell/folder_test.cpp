// The file browser's model: file types, path cutting and folder listings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "source/shell/mfavorite.h"
#include "source/shell/mfolder.h"
#include "tests/support/temp_dir.h"

namespace {

// Tests the file browser's model against real folders made in a temporary directory. The first
// tests call the free functions that classify names and cut paths. The next ones point a TMFolder
// at a prepared folder with SetDir and read its listing from parallel arrays (FName, FAlias,
// FSize, FType) that share one index. The Places tests run TMFavorite against a made-up home set
// through the environment. SoundHandled, PrefLoadFileAlias and the environment are process-wide,
// so a test that changes them must set them first or put them back.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

TEST(FileModel, FileTypesAndTheHandledFlag) {
  struct Case {
    const char* name;
    int fallback, type, handled;
  };
  // The fallback counts only for an unknown extension: x.xyz gives 8 or 0 as asked, while a name
  // with no extension, or a bare final dot, gives -1 whatever the fallback. The dot in
  // "dir.d/noext" belongs to the folder. The handled flag does not follow from the type: x.vc and
  // x.vcd are both 28, but only the second is handled.
  const Case cases[] = {
      {"a.wav", 8, 0, 1},     {"A.AIFF", 8, 0, 1},   {"x.rar", 8, 46, 0},    {"x.zip", 8, 14, 0},
      {"x.vc", 8, 28, 0},     {"x.vcd", 8, 28, 1},   {"x.hpp", 8, 35, 1},    {"x.PNG", 9, 40, 0},
      {"x.em1", 8, 47, 1},    {"x.ebl", 8, 56, 1},   {"x.8svx", 8, 60, 1},   {"x.msmpl_bank", 8, 50, 1},
      {"x.imd", 8, 30, 1},    {"noext", 8, -1, 0},   {"dir.d/noext", 8, -1, 0}, {"x.xyz", 8, 8, 0},
      {"x.xyz", 0, 0, 0},     {"x.", 8, -1, 0},      {"a.b.txt", 8, 25, 1},  {"x.app", 8, 23, 1},
  };
  for (const Case& c : cases) {
    // 7 is neither answer, so a call that left the flag alone would fail here instead of passing
    // on the value of the case before.
    SoundHandled = 7;
    EXPECT_EQ(GetFileType(c.name, c.fallback), c.type) << c.name;
    EXPECT_EQ(SoundHandled, c.handled) << c.name;
  }
}

TEST(FileModel, PathFunctions) {
  const std::string longPath(256, 'a');
  struct Case {
    std::string path, first, last, previous;
  };
  // An empty path and one of 256 characters are both taken as the root. An absolute path has an
  // empty first folder, as nothing stands before its first slash. The previous folder keeps its
  // trailing slash, except for "name/", which has no parent and gives its own name back.
  const Case cases[] = {
      {"/", "/", "/", "/"},
      {"", "/", "/", "/"},
      {longPath, "/", "/", "/"},
      {"/Users/a/Music/", "", "Music", "/Users/a/"},
      {"/Users/", "", "Users", "/"},
      {"rel/dir", "rel", "dir", "rel/"},
      {"name/", "name", "name", "name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFirstDir(c.path), c.first) << c.path;
    EXPECT_EQ(GetLastDir(c.path), c.last) << c.path;
    EXPECT_EQ(GetPreviousDir(c.path), c.previous) << c.path;
  }
}

TEST(FileModel, ListingAFolder) {
  const std::string dir = TestTempDir();
  Write(dir + ".hidden", "x");
  std::filesystem::create_directory(dir + "A");
  std::filesystem::create_directory(dir + "Sub");
  Write(dir + "b.WAV", std::string(1234, 'w'));
  std::filesystem::create_directory(dir + "c.app");
  Write(dir + "noext", "");
  std::filesystem::create_symlink(dir + "gone", dir + "dangling.txt");
  TMFolder f;
  EXPECT_EQ(f.CurrDir, "");
  EXPECT_EQ(f.SetDir(dir), dir);
  ASSERT_EQ(f.FCount, 6);
  struct Entry {
    std::string name, alias, extension;
    int64_t size;
    int type;
  };
  // Seven entries were made, and .hidden is left out. Capitals come before small letters, so Sub
  // precedes b.WAV. c.app is a folder on disk but takes type 23 from its extension, and the
  // dangling link gets -1, although a .txt name alone would give 25.
  const Entry want[] = {{"A", "A", "", 0, 1}, {"Sub", "Sub", "", 0, 1}, {"b.WAV", "b", "WAV", 1234, 0}, {"c.app", "c", "app", 0, 23},
                        {"dangling.txt", "dangling", "txt", 0, -1}, {"noext", "noext", "", 0, -1}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(f.FName[size_t(i)], want[i].name);
    EXPECT_EQ(f.FAlias[size_t(i)], want[i].alias);
    EXPECT_EQ(f.FExtension[size_t(i)], want[i].extension);
    EXPECT_EQ(f.FSize[size_t(i)], want[i].size);
    EXPECT_EQ(f.FType[size_t(i)], want[i].type);
  }
  // Folder-like entries are found in any case; others and "" give 0.
  EXPECT_EQ(f.GetFolderPosition("sUB"), 1);
  EXPECT_EQ(f.GetFolderPosition("c.app"), 0);
  EXPECT_EQ(f.GetFolderPosition("b.WAV"), 0);
  EXPECT_EQ(f.GetFolderPosition(""), 0);

  // Reading the flag clears it, so one new listing is reported once.
  EXPECT_EQ(f.DirChanged(), 1);
  EXPECT_EQ(f.DirChanged(), 0);
  EXPECT_EQ(f.SetDir(dir), dir);  // the same folder: no new listing
  EXPECT_EQ(f.DirChanged(), 0);
  EXPECT_EQ(f.SetDir(dir + "b.WAV"), dir);  // a file shows its folder
  EXPECT_EQ(f.DirChanged(), 0);
  Write(dir + "d.txt", "");
  // SetDir with the same path would not list again, so only a forced reload finds d.txt. The count
  // of 7 is what the failed reads further down must leave in place.
  f.ForceReload();
  EXPECT_EQ(f.FCount, 7);
  EXPECT_EQ(f.DirChanged(), 1);

  // An empty file clears the current file only right after a new listing.
  f.SetFile("b.WAV", "b.WAV", 1234, 0);
  EXPECT_EQ(f.CurrAlias, "b");
  EXPECT_EQ(f.CurrExtension, "WAV");
  EXPECT_EQ(f.CheckSoundHandled(), 1);
  f.SetFile("", "", 0, -1);
  EXPECT_EQ(f.CurrFile, "b.WAV");
  // Raised by hand in place of a new listing. The call with the same arguments two lines up left
  // b.WAV current because the flag had already been read.
  f.DirChange = 1;
  f.SetFile("", "", 0, -1);
  EXPECT_EQ(f.CurrFile, "");
  EXPECT_EQ(f.CurrType, -1);

  // Entering the current file: a sound file does not open, a folder does.
  f.SetFile("b.WAV", "", 1234, 0);
  // An empty argument means the current file, so the result depends on the SetFile call just
  // before: type 0 is refused with -1, type 1 is entered.
  EXPECT_EQ(f.OpenDir(""), -1);
  EXPECT_EQ(f.CurrDir, dir);
  f.SetFile("A", "A", 0, 1);
  EXPECT_EQ(f.OpenDir(""), 1);
  EXPECT_EQ(f.CurrDir, dir + "A/");
  EXPECT_EQ(f.FCount, 0);
  EXPECT_EQ(f.GetPrevDir(f.CurrDir), dir);
  // The parent is the return value; PrevDir holds the folder being left.
  EXPECT_EQ(f.PrevDir, dir + "A/");

  // A folder that cannot be read keeps the listing under the new path.
  f.SetDir(dir);
  // Going back to dir first matters: it brings the listing from the 0 entries of A/ to 7, so a
  // kept listing can be told from an emptied one.
  testing::internal::CaptureStdout();
  f.SetDir(dir + "missing/");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "path " + dir + "missing/ Not found.\n");
  EXPECT_EQ(f.CurrDir, dir + "missing/");
  EXPECT_EQ(f.FCount, 7);
  // So does one without the right to read it (unless the tests run as root).
  if (geteuid() != 0) {
    std::filesystem::create_directory(dir + "locked");
    std::filesystem::permissions(dir + "locked", std::filesystem::perms::none);
    testing::internal::CaptureStdout();
    f.SetDir(dir + "locked/");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "path " + dir + "locked/ Not found.\n");
    // The folder now holds eight entries with "locked", but 7 is still the count from the last
    // listing that could be read.
    EXPECT_EQ(f.FCount, 7);
    std::filesystem::permissions(dir + "locked", std::filesystem::perms::owner_all);
  }
  // A path too long to show: the current file is cleared.
  f.CurrDir = std::string(300, 'x');
  // The path is put straight into CurrDir, past SetDir. Afterwards the type is 1, a folder's, and
  // not the -1 that clearing through SetFile leaves.
  f.ResetDir();
  EXPECT_EQ(f.CurrDir, "");
  EXPECT_EQ(f.CurrType, 1);
}

// Names the file system allows but a browser may trip over.
TEST(FileModel, OddNamesAndSpecialFiles) {
  const std::string dir = TestTempDir();
  const std::string names[] = {"new\nline.txt", "\xff\xfe.em1", " lead.ebl", "a b.c.d", std::string(255, 'n')};
  for (const std::string& n : names) Write(dir + n, "");
  // An .em1 file is opened to read its display name, and a plain open of a FIFO for reading waits
  // for a writer, which never comes here.
  ASSERT_EQ(mkfifo((dir + "pipe.em1").c_str(), 0600), 0);  // must not block the listing
  TMFolder f;
  f.SetDir(dir);
  EXPECT_EQ(f.FCount, 6);
  for (int i = 0; i < f.FCount; ++i) {
    if (f.FName[size_t(i)] == "pipe.em1") {
      EXPECT_EQ(f.FAlias[size_t(i)], "pipe");
    } else if (f.FName[size_t(i)] == "a b.c.d") {
      EXPECT_EQ(f.FAlias[size_t(i)], "a b.c");
    }
  }
}

TEST(FileModel, ManyEntriesAndBigFiles) {
  const std::string dir = TestTempDir();
  // Starting at 1000 keeps every number at four digits, so name order is number order: i = 100 is
  // f1100.txt at index 100, and z.bin comes last at 101.
  for (int i = 0; i < 101; ++i) Write(dir + "f" + std::to_string(1000 + i) + ".txt", "");
  {
    // A sparse file of 3 GiB.
    std::ofstream big(dir + "z.bin", std::ios::binary);
    // Seeking to the last byte and writing only that one gives the full size without filling the
    // disk. 3 GiB is 3221225472, more than a signed 32-bit size can hold; the cast keeps the shift
    // itself from overflowing.
    big.seekp((int64_t(3) << 30) - 1);
    big.put('\0');
  }
  TMFolder f;
  f.SetDir(dir);
  ASSERT_EQ(f.FCount, 102);
  // The arrays are longer than the listing, 200 slots for 102 entries, so a loop must stop at
  // FCount and not at size().
  EXPECT_EQ(f.FName.size(), 200u);
  EXPECT_EQ(f.FType.size(), 200u);
  EXPECT_EQ(f.FName[100], "f1100.txt");
  EXPECT_EQ(f.FSize[101], int64_t(3) << 30);
  EXPECT_EQ(f.FType[101], 45);
}

TEST(FileModel, DisplayNamesReadFromFiles) {
  const std::string dir = TestTempDir();
  // The name starts after 467 bytes and is 12 characters long, so "Grand Piano!" is kept and
  // "extra" is dropped. The alias puts the file's own stem in front.
  std::string em1(467, '\0');
  em1 += "Grand Piano!extra";
  Write(dir + "p.em1", em1);
  std::string ebl(24, '\0');
  // Each character of this name is followed by a filler byte that the alias skips, and the \x01
  // ends the name: "Sxtxrx..." reads as "Strings".
  for (char c : std::string("Strings\x01")) ebl += std::string{c, 'x'};
  Write(dir + "s.ebl", ebl);
  Write(dir + "short.ebl", std::string(20, 'a'));  // ends before the name
  Write(dir + "odd.ebl", std::string(24, '\0') + "Ab");  // a name cut after one pair
  TMFolder f;
  f.SetDir(dir);
  ASSERT_EQ(f.FCount, 4);
  EXPECT_EQ(f.FAlias[0], "A");  // one pair, then the end
  EXPECT_EQ(f.FAlias[1], "p - Grand Piano!");
  EXPECT_EQ(f.FAlias[2], "Strings");
  EXPECT_EQ(f.FAlias[3], "short");
  // With the preference off the file is not read for a name and the alias passed in comes back. It
  // is set to 1 again because later tests share it.
  PrefLoadFileAlias = 0;
  EXPECT_EQ(f.GetFileAlias(dir + "s.ebl", "s", 56), "s");
  PrefLoadFileAlias = 1;
}

// ---- Places and favourites ------------------------------------------------------

class Places : public testing::Test {
 protected:
  // The environment must be ready before Init, which looks the places up from it. "Muzik" is not a
  // default name, so finding it proves that user-dirs.dirs was read. Downloads and Pictures are
  // not created, yet they are still expected among the places.
  void SetUp() override {
    home = TestTempDir();
    for (const char* d : {"Desktop", "Documents", "Muzik/Samples", "Muzik/Loops", "Muzik/Keys", "Videos"})
      std::filesystem::create_directories(home + d);
    std::filesystem::create_directories(home + ".config");
    Write(home + ".config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Muzik\"\n");
    Keep("HOME", home.substr(0, home.size() - 1));
    Keep("XDG_CONFIG_HOME", "");
    fav.Init();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  // Remembers a variable, with nullopt for one that was not set, then changes it; an empty value
  // unsets it. Use it once per name: TearDown restores in the order of saving, so a second entry
  // would put the test's own value back last.
  void Keep(const std::string& name, const std::string& value) {
    const char* old = getenv(name.c_str());
    saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
  std::string home;
  TMFavorite fav;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(Places, InitFindsTheUserFolders) {
  // Position 0 stays empty and the eight places fill 1 to 8, so favourites start at 9. MaxUser is
  // one past the last favourite; equal to StartUser, it means there are none.
  const std::string want[] = {home + "Desktop/", home, "/usr/share/applications/", home + "Documents/",
                              home + "Downloads/", home + "Videos/", home + "Muzik/", home + "Pictures/"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(fav.FavPosition[size_t(i + 1)], want[i]) << i;
  EXPECT_EQ(fav.FavPosition[0], "");
  EXPECT_EQ(fav.StartUser, 9);
  EXPECT_EQ(fav.MaxUser, 9);
  EXPECT_EQ(fav.FavHome, home);

  // The music place holds its folders before home does; elsewhere Locale stays.
  fav.SetDir(home + "Muzik/Samples/");
  EXPECT_EQ(fav.Locale, 10);
  fav.SetDir("/nowhere/");
  EXPECT_EQ(fav.Locale, 10);
  fav.SetDir(home);
  EXPECT_EQ(fav.Locale, 4);
  EXPECT_EQ(fav.GetSelected(4), 1);
  EXPECT_EQ(fav.GetSelected(7), 0);
  // The argument is a place's code, but Selected is a position: code 10 is the music place, which
  // sits at position 7.
  fav.SetSelected(10);
  EXPECT_EQ(fav.Selected, 7);
  fav.SetSelected(7);  // no place has the favourites' code
  EXPECT_EQ(fav.Selected, 7);
}

TEST_F(Places, AddingAndRemovingFavourites) {
  // Begins with the same text as home but is not inside it, so a prefix match that ignored the
  // slash would wrongly file it under home.
  const std::string other = home.substr(0, home.size() - 1) + "-other/";
  std::filesystem::create_directories(other);
  EXPECT_EQ(fav.AddFavorite(home + "Muzik/Samples/"), 1);
  // A favourite is split into the deepest place that holds it and the rest: Muzik/ is chosen here,
  // though home holds the folder too.
  EXPECT_EQ(fav.FavRoot[9], home + "Muzik/");
  EXPECT_EQ(fav.FavPosition[9], "Samples/");
  EXPECT_EQ(fav.AddFavorite(home + "Muzik/Samples/"), 0);  // a duplicate
  EXPECT_EQ(fav.AddFavorite(home), 0);                      // a place itself
  EXPECT_EQ(fav.AddFavorite(home + "Muzik/"), 0);
  EXPECT_EQ(fav.AddFavorite(home + ".config/user-dirs.dirs"), 0);  // a file
  EXPECT_EQ(fav.AddFavorite(home + "missing/"), 0);
  EXPECT_EQ(fav.AddFavorite(other), 1);  // under no place: the whole path
  EXPECT_EQ(fav.FavRoot[10], "");
  EXPECT_EQ(fav.FavPosition[10], other);
  EXPECT_EQ(fav.AddFavorite(home + "Muzik/Loops/"), 1);
  EXPECT_EQ(fav.MaxUser, 12);

  fav.FavSelected = -1;
  fav.DelFavorite(0);
  EXPECT_EQ(fav.MaxUser, 12);
  // FavSelected picks the victim as an absolute position, and -1 above removed nothing. Taking out
  // 10 moves Loops/ down from 11 and blanks the slot it left.
  fav.FavSelected = 10;
  fav.DelFavorite(fav.Selected);
  EXPECT_EQ(fav.MaxUser, 11);
  EXPECT_EQ(fav.FavPosition[9], "Samples/");
  EXPECT_EQ(fav.FavPosition[10], "Loops/");
  EXPECT_EQ(fav.FavPosition[11], "");
  EXPECT_EQ(fav.FavRoot[11], "");

  // All 100 positions in use: refused.
  fav.MaxUser = TMFavorite::kPositions;
  // Muzik/Keys/ exists and is not yet a favourite, so only the full table can refuse it.
  EXPECT_EQ(fav.AddFavorite(home + "Muzik/Keys/"), 0);
}
