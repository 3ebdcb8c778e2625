// The programs beside the files that real accounts and installs hold: a new
// account without its data folder, one where the folder cannot be made, a
// stale link where a save writes, and a game whose resources hold a cut
// font file, a FIFO in a model's place and no cursor picture.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/base/child_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kPresetFiles[] = {"lfostub.ini", "Envelopestub.ini", "Rotorstub.ini"};

// voicebank without a display: it makes its bank, reads its preset files,
// and ends at the window it cannot open.
struct BankRun {
  BankRun(const std::string& dir, std::function<void()> environment) {
    Child child(dir + "out.txt", ChildRun().Program(VOICEBANK_EXE).WithoutDisplay().Errors(dir + "err.txt")
                                     .InChild(std::move(environment)));
    ended = child.Wait(std::chrono::seconds(30));
    output = FileText(dir + "out.txt");
    errors = FileText(dir + "err.txt");
  }
  bool ended = false;
  std::string output, errors;
};

mode_t Mode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A new account has no ~/.local/share, and XDG_DATA_HOME may name a folder
// not made yet: the data folder is made with its parents, private to the
// user, and the preset files in it.
TEST(ProgramFiles, VoiceBankMakesItsDataFolderOnAFreshAccount) {
  const std::string dir = TestTempDir();
  fs::create_directory(dir + "home");
  struct Case {
    const char* what;
    std::string dataHome;  // empty: unset
    std::string made;      // the first folder made
  };
  const Case cases[] = {
      {"no ~/.local", "", dir + "home/.local"},
      {"XDG_DATA_HOME not made yet", dir + "new/deeper/data", dir + "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string home = dir + "home", dataHome = c.dataHome;
    const BankRun run(dir, [&home, &dataHome] {
      setenv("HOME", home.c_str(), 1);
      if (dataHome.empty()) unsetenv("XDG_DATA_HOME");
      else setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.errors.find("data folder"), std::string::npos) << run.errors;
    const std::string plinzor = (dataHome.empty() ? home + "/.local/share" : dataHome) + "/Plinzor";
    for (std::string folder = plinzor; folder.size() >= c.made.size(); folder = fs::path(folder).parent_path())
      EXPECT_EQ(Mode(folder), 0700u) << folder;
    for (const char* name : kPresetFiles) {
      EXPECT_TRUE(fs::is_regular_file(plinzor + "/" + name)) << name << "\n" << run.output;
    }
  }
}

// A data folder that cannot be made (a file stands in its way) is said on
// standard error with the path and the system's reason; the program runs
// on to its bank and its window.
TEST(ProgramFiles, VoiceBankSaysWhyItCannotMakeItsDataFolder) {
  const std::string dir = TestTempDir();
  std::ofstream(dir + "file") << "in the way";
  const std::string dataHome = dir + "file/data";
  const BankRun run(dir, [&dataHome] { setenv("XDG_DATA_HOME", dataHome.c_str(), 1); });
  ASSERT_TRUE(run.ended);
  const std::vector<std::string> errors = Lines(run.errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "voicebank: cannot make the data folder " + dataHome + "/Plinzor: not a directory");
  EXPECT_NE(run.output.find("loading ini file: " + dataHome + "/Plinzor/Rotorstub.ini"), std::string::npos)
      << run.output;
  EXPECT_NE(run.errors.find("Cannot open the window"), std::string::npos) << "ran on to its window";
  EXPECT_EQ(FileText(dir + "file"), "in the way");
}

// A link left where an older save wrote its temporary file, naming a file
// of the user's, is neither written through nor put in the preset's place.
TEST(ProgramFiles, VoiceBankSavesNeverFollowAStaleLink) {
  const std::string dir = TestTempDir();
  const std::string plinzor = dir + "data/Plinzor/";
  fs::create_directories(plinzor);
  std::ofstream(dir + "notes.txt") << "the user's own notes";
  for (const char* name : kPresetFiles) fs::create_symlink("../../notes.txt", plinzor + name + ".tmp");
  const std::string data = dir + "data";
  const BankRun run(dir, [&data] { setenv("XDG_DATA_HOME", data.c_str(), 1); });
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(FileText(dir + "notes.txt"), "the user's own notes");
  for (const char* name : kPresetFiles) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(plinzor + name)));
    EXPECT_EQ(fs::read_symlink(plinzor + name + ".tmp"), "../../notes.txt");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(plinzor), {}), 6) << "nothing else is left behind";
}

// A broken install: the font file holding many models cut to 90%, a FIFO in
// place of a model, the cursor picture missing. Each is said in a line on
// standard output naming the file as the program opened it, and the game
// opens its window and plays on.
TEST(ProgramFiles, TheGameReportsDamagedAndOddResourcesAndPlays) {
  const std::string dir = TestTempDir();
  const std::string game = dir + "game/", resources = game + "resources/";
  fs::create_directories(resources);
  fs::copy_file(PECKLON_EXE, game + "pecklon");
  // Everything else stands as built, linked in.
  for (const fs::directory_entry& entry : fs::directory_iterator(RESOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name != "models" && name != "textures") {
      fs::create_symlink(entry.path(), resources + name);
      continue;
    }
    fs::create_directory(resources + name);
    for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
      fs::create_symlink(file.path(), resources + name + "/" + file.path().filename().string());
  }
  const std::string font = resources + "models/font2.3do", water = resources + "models/z-water.3do";
  const std::string cursor = resources + "textures/zero.png";
  {
    const std::string bytes = FileText(std::string(RESOURCE_DIR) + "/models/font2.3do");
    ASSERT_GT(bytes.size(), 1000u);
    fs::remove(font);
    std::ofstream(font, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() * 9 / 10));
  }
  fs::remove(water);
  ASSERT_EQ(mkfifo(water.c_str(), 0644), 0);
  fs::remove(cursor);

  Child child(dir + "out.txt", ChildRun().Program((game + "pecklon").c_str()).Errors(dir + "err.txt"));
  const XWindowSeen seen = WaitForXWindow(child, "Base Game Version 1");
  ASSERT_TRUE(seen.found) << "ended: " << child.ended << "\n" << FileText(dir + "out.txt") << FileText(dir + "err.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(child.Ended()) << "ended with status " << child.status;
  EXPECT_TRUE(CloseXWindow("Base Game Version 1", child.pid));
  ASSERT_TRUE(child.Wait(std::chrono::seconds(60)));
  EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << "status " << child.status;

  const std::vector<std::string> lines = Lines(FileText(dir + "out.txt"));
  auto count = [&lines](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count("Error loading " + font + ": damaged; the models read before the damage are kept"), 1);
  EXPECT_EQ(count("Error loading " + water), 1);
  EXPECT_EQ(count("Cannot load the cursor image " + cursor), 1);
  const std::string errors = FileText(dir + "err.txt");
  EXPECT_EQ(errors.find("zero.png"), std::string::npos) << errors;
  EXPECT_TRUE(fs::is_fifo(water));
}

}  // namespace
