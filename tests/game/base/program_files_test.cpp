// The programs beside the files that real accounts and installs hold: a new
// account without its data folder, one where the folder cannot be made, a
// stale link where a save writes, a voicebank without its pictures, and a
// game whose resources hold a cut font file, a FIFO in a model's place, no
// cursor picture, a folder for its sound and broken shaders.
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

#include "platform/system/file_limits.h"
#include "tests/game/base/child_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kPresetFiles[] = {"lfostub.ini", "Envelopestub.ini", "Rotorstub.ini"};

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
    ChildRun account = ChildRun().Env("HOME", home);
    const BankRun run(dir, dataHome.empty() ? account.Unset("XDG_DATA_HOME") : account.Env("XDG_DATA_HOME", dataHome));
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
  const BankRun run(dir, ChildRun().Env("XDG_DATA_HOME", dataHome));
  ASSERT_TRUE(run.ended);
  const std::vector<std::string> errors = Lines(run.errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "voicebank: cannot make the data folder " + dataHome + "/Plinzor: not a directory");
  EXPECT_NE(run.output.find("loading ini file: " + dataHome + "/Plinzor/Rotorstub.ini"), std::string::npos)
      << run.output;
  EXPECT_TRUE(run.shown) << "ran on to its window\n" << run.errors;
  EXPECT_EQ(run.output.find("ini file cannot"), std::string::npos) << "said once is enough\n" << run.output;
  EXPECT_EQ(FileText(dir + "file"), "in the way");
}

// A preset file that stands and cannot be read is named on its line with
// the reason, and left exactly as it is: a link to nothing is not made
// through, and a huge file is refused before it is read.
TEST(ProgramFiles, VoiceBankSaysWhyAPresetFileCannotBeRead) {
  const std::string dir = TestTempDir();
  const std::string data = dir + "data", plinzor = data + "/Plinzor/", preset = plinzor + "lfostub.ini";
  const std::string nowhere = dir + "nowhere.ini";
  const struct {
    const char* reason;
    std::function<void()> make;
    fs::file_type kept;
  } cases[] = {
      {"a folder", [&] { fs::create_directory(preset); }, fs::file_type::directory},
      {"cannot be read (not a plain file)", [&] { ASSERT_EQ(mkfifo(preset.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"no such file", [&] { fs::create_symlink(nowhere, preset); }, fs::file_type::symlink},
      {"too large (over 16 MB)",
       [&] {
         std::ofstream(preset) << "[LFO]";
         fs::resize_file(preset, uintmax_t(1) << 30);  // sparse: no room taken
       },
       fs::file_type::regular},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    fs::remove_all(data);
    fs::create_directories(plinzor);
    c.make();
    const BankRun run(dir, ChildRun().Env("XDG_DATA_HOME", data));
    ASSERT_TRUE(run.ended);
    const std::vector<std::string> lines = Lines(run.output);
    const std::string line = "ini file cannot be read, left as it is: " + preset + ": " + c.reason;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << run.output;
    EXPECT_EQ(fs::symlink_status(preset).type(), c.kept);
    if (c.kept == fs::file_type::regular) {
      EXPECT_EQ(fs::file_size(preset), uintmax_t(1) << 30);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
  }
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
  const BankRun run(dir, ChildRun().Env("XDG_DATA_HOME", data));
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(FileText(dir + "notes.txt"), "the user's own notes");
  for (const char* name : kPresetFiles) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(plinzor + name)));
    EXPECT_EQ(fs::read_symlink(plinzor + name + ".tmp"), "../../notes.txt");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(plinzor), {}), 6) << "nothing else is left behind";
}

// Each file's line names it as the command line gave it, escaped as a name
// is: two refused files of one name in different folders are told apart, a
// relative path stays relative (the program reads it from where it was
// started), and a path through a file is named whole.
TEST(ProgramFiles, VoiceBankNamesEachFileAsItWasGiven) {
  const std::string dir = TestTempDir();
  for (const char* folder : {"a", "b", "samples", "two\nlines"}) fs::create_directory(dir + folder);
  std::ofstream(dir + "a/x.wav").flush();
  std::ofstream(dir + "b/x.wav") << "a text file named as a sample";
  std::ofstream(dir + "samples/empty.wav").flush();
  std::ofstream(dir + "two\nlines/x.wav").flush();
  {
    // A second of silence: 16-bit mono PCM at 44100 Hz.
    std::ofstream wav(dir + "samples/quiet.wav", std::ios::binary);
    auto le = [&wav](uint32_t v, int bytes) {
      for (int k = 0; k < bytes; k++) wav.put(char(v >> (8 * k) & 0xFF));
    };
    wav << "RIFF", le(36 + 88200, 4), wav << "WAVEfmt ", le(16, 4), le(1, 2), le(1, 2), le(44100, 4);
    le(88200, 4), le(2, 2), le(16, 2), wav << "data", le(88200, 4);
    for (int k = 0; k < 88200; k++) wav.put(0);
  }
  const struct {
    std::string given, line;
  } cases[] = {
      {"a/x.wav", "a/x.wav: not loaded: empty"},
      {"b/x.wav", "b/x.wav: not loaded: not a sample file it reads"},
      {"samples/empty.wav/x", "samples/empty.wav/x: not loaded: not a folder: a file stands in the path"},
      {"./a/../b/x.wav", "./a/../b/x.wav: not loaded: not a sample file it reads"},
      {dir + "a/x.wav", dir + "a/x.wav: not loaded: empty"},
      {"two\nlines/x.wav", "two\\nlines/x.wav: not loaded: empty"},
      {"samples/quiet.wav", "samples/quiet.wav: 44100 frames, mono, sub-voice 1"},
  };
  ChildRun run = ChildRun().Env("XDG_DATA_HOME", dir + "data").InChild([&dir] {
    if (chdir(dir.c_str()) != 0) _exit(126);
  });
  std::vector<std::string> args, want;
  for (const auto& c : cases) args.push_back(c.given), want.push_back("voicebank: " + c.line);
  const BankRun bank(dir, run.Args(args));
  ASSERT_TRUE(bank.shown) << bank.output << bank.errors;
  ASSERT_TRUE(bank.ended);
  std::vector<std::string> lines;
  for (const std::string& line : Lines(bank.output))
    if (line.find(": not loaded: ") != std::string::npos || line.find(" frames, ") != std::string::npos)
      lines.push_back(line);
  EXPECT_EQ(lines, want) << bank.output;
}

// voicebank without its resources folder, or with its slices' remove box
// missing or damaged, says so on standard error in a line naming the file,
// and opens its window all the same.
TEST(ProgramFiles, VoiceBankNamesTheStartResourceItLacks) {
  const std::string dir = TestTempDir();
  const std::string bank = dir + "bank/", resources = bank + "resources/", box = resources + "remove.png";
  fs::create_directories(bank);
  fs::copy_file(VOICEBANK_EXE, bank + "voicebank");
  auto everythingBut = [&] {
    fs::create_directory(resources);
    for (const fs::directory_entry& entry : fs::directory_iterator(RESOURCE_DIR))
      if (entry.path().filename() != "remove.png")
        fs::create_symlink(entry.path(), resources + entry.path().filename().string());
  };
  const struct {
    const char* what;
    std::function<void()> make;
    std::string line;
  } cases[] = {
      {"no resources folder", [] {}, "voicebank: no resources folder " + resources + ": no such folder"},
      {"no remove box", everythingBut, "voicebank: cannot load " + box + ": no such file"},
      {"a cut remove box", [&] { std::ofstream(box, std::ios::binary) << "\x89PNG\r\n\x1a\n cut short"; },
       "voicebank: cannot load " + box + ": not a picture it reads"},
  };
  const std::string data = dir + "data";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    Child child(dir + "out.txt",
                ChildRun().Program((bank + "voicebank").c_str()).Errors(dir + "err.txt").Env("XDG_DATA_HOME", data));
    const XWindowSeen seen = WaitForXWindow(child, kVoiceBankTitle);
    ASSERT_TRUE(seen.found) << "ended: " << child.ended << "\n" << FileText(dir + "out.txt") << FileText(dir + "err.txt");
    EXPECT_TRUE(CloseXWindow(kVoiceBankTitle, child.pid));
    ASSERT_TRUE(child.Wait(std::chrono::seconds(60)));
    EXPECT_EQ(FileText(dir + "err.txt"), c.line + "\n");
  }
}

// A broken install: the font file holding many models cut to 90%, models
// cut, empty, missing, too large, a folder or a FIFO, the cursor picture
// missing, a sparse gigabyte for the particle map, a folder in place of the
// sound, a shader that does not compile and an empty one. Each is said in a
// line on standard output naming the file as the program opened it, with
// its reason, and the game opens its window and plays on.
TEST(ProgramFiles, TheGameReportsDamagedAndOddResourcesAndPlays) {
  const std::string dir = TestTempDir();
  const std::string game = dir + "game/", resources = game + "resources/";
  fs::create_directories(resources);
  fs::copy_file(PECKLON_EXE, game + "pecklon");
  // Everything else stands as built, linked in.
  for (const fs::directory_entry& entry : fs::directory_iterator(RESOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name != "models" && name != "textures" && name != "sounds" && name != "shaders") {
      fs::create_symlink(entry.path(), resources + name);
      continue;
    }
    fs::create_directory(resources + name);
    for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
      fs::create_symlink(file.path(), resources + name + "/" + file.path().filename().string());
  }
  const std::string font = resources + "models/font2.3do", models = resources + "models/";
  const std::string cursor = resources + "textures/zero.png", particles = resources + "textures/particles.jpg";
  const std::string water = models + "z-water.3do";
  // Each file the table names is made anew in place of the built one's link.
  auto resized = [](int64_t size) {
    return [size](const std::string& path) {
      std::ofstream(path, std::ios::binary) << "RIFF";
      fs::resize_file(path, uintmax_t(size));  // sparse past its head: no room taken
    };
  };
  const struct {
    std::string path;
    std::function<void(const std::string&)> make;
    std::string line;
  } damaged[] = {
      {water, [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
       "Error loading " + water + ": cannot be read (not a plain file)"},
      {models + "e-car2.3do", resized(10), "Error loading " + models + "e-car2.3do: damaged"},
      {models + "e-car3.3do", resized(0), "Error loading " + models + "e-car3.3do: empty"},
      {models + "e-car4.3do", [](const std::string&) {}, "Error loading " + models + "e-car4.3do: no such file"},
      {models + "e-car5.3do", [](const std::string& path) { fs::create_directory(path); },
       "Error loading " + models + "e-car5.3do: a folder"},
      {models + "e-car6.3do", resized(file_limit::kModel + 1),
       "Error loading " + models + "e-car6.3do: too large (over 256 MB)"},
      {cursor, [](const std::string&) {}, "Cannot load the cursor image " + cursor + ": no such file"},
      {particles, resized(int64_t(1) << 30), "Cannot load the particle map " + particles + ": too large (over 256 MB)"},
  };
  for (const auto& d : damaged) {
    fs::remove(d.path);
    d.make(d.path);
  }
  {
    const std::string bytes = FileText(std::string(RESOURCE_DIR) + "/models/font2.3do");
    ASSERT_GT(bytes.size(), 1000u);
    fs::remove(font);
    std::ofstream(font, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() * 9 / 10));
  }
  // A folder in the sound's place, a shader that does not compile, one empty.
  const std::string woosh = resources + "sounds/woosh.wav";
  const std::string brokenShader = resources + "shaders/fbofrag.c", emptyShader = resources + "shaders/postvert.c";
  fs::remove(woosh);
  fs::create_directory(woosh);
  fs::remove(brokenShader);
  std::ofstream(brokenShader) << "#version 120\nvoid main() { gl_FragColor = broken; }\n";
  fs::remove(emptyShader);
  std::ofstream{emptyShader};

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
  for (const auto& d : damaged) EXPECT_EQ(count(d.line), 1) << d.line;
  EXPECT_EQ(count("File " + woosh + " invalid: a folder"), 1);
  // A shader's report names its file and keeps the driver's message whole;
  // a pair that did not load or compile is never said to be linked.
  const std::vector<std::pair<std::string, std::string>> shaderReports = {
      {"Error in fragment shader. Line 2 of " + brokenShader, " - 0:2("},
      {"Error in vertex shader. Line 0 of " + emptyShader, " - Can't read file " + emptyShader + ": empty"}};
  for (const auto& [first, second] : shaderReports) {
    SCOPED_TRACE(first);
    auto at = std::find(lines.begin(), lines.end(), first);
    ASSERT_TRUE(at != lines.end() && at + 1 != lines.end());
    EXPECT_EQ(at[1].rfind(second, 0), 0u) << at[1];
    EXPECT_EQ(std::find(at, std::min(at + 4, lines.end()), " Shader linked OK"), std::min(at + 4, lines.end()));
  }
  const std::string errors = FileText(dir + "err.txt");
  EXPECT_EQ(errors.find("zero.png"), std::string::npos) << errors;
  EXPECT_TRUE(fs::is_fifo(water));
}

}  // namespace
