// The build installed as a packager installs it, and both programs started
// through the prefix's bin folder from somewhere else.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/base/child_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Words of the lines a program prints for a resource it could not load.
bool ReportsAFailure(const std::string& line) {
  // Matching is case-sensitive, so some words lack their first letter: "rror" finds both "Error"
  // and "error", "annot" both "Cannot" and "cannot".
  for (const char* word : {"rror", "annot", "Can't", "Cant ", "invalid", "not loaded"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

TEST(ProgramInstall, InstalledProgramsFindTheirResourcesFromAnyFolder) {
  const std::string dir = TestTempDir();
  const std::string prefix = dir + "prefix", elsewhere = dir + "elsewhere", data = dir + "data";
  {
    // The install must have ended well before anything below looks at the prefix, hence the
    // asserts, which leave the test at once.
    Child install(dir + "install.txt", ChildRun().Program(CMAKE_COMMAND).Args({"--install", BUILD_DIR, "--prefix", prefix}));
    ASSERT_TRUE(install.Wait(std::chrono::seconds(300)));
    ASSERT_TRUE(WIFEXITED(install.status) && WEXITSTATUS(install.status) == 0) << FileText(dir + "install.txt");
  }
  for (const char* name : {"pecklon", "voicebank"}) {
    // read_symlink gives the link's own text, unresolved, so only the relative
    // "../lib/pecklon/voicebank" passes for voicebank; an absolute link would fail even if it led
    // to the same file.
    EXPECT_EQ(fs::read_symlink(prefix + "/bin/" + name), fs::path("../lib/pecklon") / name);
    EXPECT_TRUE(fs::is_regular_file(prefix + "/lib/pecklon/" + name));
  }
  for (const char* folder : {"models", "shaders", "textures", "sounds"})
    EXPECT_TRUE(fs::is_directory(prefix + "/lib/pecklon/resources/" + folder)) << folder;
  // Made before any program starts, since each child changes into it and ends with 126 if it
  // can't.
  fs::create_directory(elsewhere);

  for (const auto& [name, title] : {std::pair{"pecklon", kGameTitle}, std::pair{"voicebank", kVoiceBankTitle}}) {
    SCOPED_TRACE(name);
    const std::string program = prefix + "/bin/" + name;
    // The account's own data folder stays untouched.
    Child child(dir + "out.txt", ChildRun().Program(program.c_str()).Errors(dir + "err.txt").Env("XDG_DATA_HOME", data)
                                     .InChild([&elsewhere] {
                                       // _exit skips the exit handlers and stream buffers that the
                                       // child shares a copy of with the test process.
                                       if (chdir(elsewhere.c_str()) != 0) _exit(126);
                                     }));
    const XWindowSeen seen = WaitForXWindow(child, title);
    ASSERT_TRUE(seen.found) << "no window; ended: " << child.ended << "\n"
                            << FileText(dir + "out.txt") << FileText(dir + "err.txt");
    EXPECT_TRUE(CloseXWindow(title, child.pid));
    ASSERT_TRUE(child.Wait(std::chrono::seconds(60))) << "did not end when its window was closed";
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << "status " << child.status;
    // Ordinary lines are allowed on standard output, so these are searched for failure words,
    // while standard error must be empty altogether.
    for (const std::string& line : Lines(FileText(dir + "out.txt"))) EXPECT_FALSE(ReportsAFailure(line)) << line;
    EXPECT_EQ(FileText(dir + "err.txt"), "");
  }
  // Reached after failed EXPECTs too, but a failed ASSERT returns earlier and leaves the installed
  // tree in place.
  fs::remove_all(prefix);
}

}  // namespace
