// Each case's temporary folder goes when the case ends, passed or failed,
// and the folder of a run that ended without removing it (a crash, a
// timeout's kill) goes with the next run. Shown on runs of this program's
// own helper case, started as a test runner starts them.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/started_process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kHow = "PECKLON_TEMP_DIR_CASE";

// Makes its folder, names it in the report file, and ends as asked:
// "pass", "fail" or "crash". Run only by the case below.
TEST(TestTempDir, DISABLED_AFolderOfAnotherRun) {
  const char* how = std::getenv(kHow);
  if (!how) GTEST_SKIP() << "run by GoesWithItsCaseOrWithTheNextRun";
  const std::string mode = how, report = std::getenv("PECKLON_TEMP_DIR_REPORT");
  const std::string dir = TestTempDir();
  std::ofstream(dir + "file") << "made by the case";
  std::ofstream(report) << dir;
  if (mode == "fail") ADD_FAILURE() << "failed as asked";
  if (mode == "crash") raise(SIGKILL);
}

// The folder that a run of the helper case made, ended as how says.
std::string FolderOfARun(const std::string& how, const std::string& report) {
  ChildEnvironment environment;
  environment.Set(kHow, how).Set("PECKLON_TEMP_DIR_REPORT", report);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const char* argv[] = {self.c_str(), "--gtest_also_run_disabled_tests",
                        "--gtest_filter=TestTempDir.DISABLED_AFolderOfAnotherRun", nullptr};
  const std::vector<char*> envp = environment.Pointers();
  std::filesystem::remove(report);
  const pid_t pid = fork();
  if (pid == 0) {
    DetachFromTest();
    execve(argv[0], const_cast<char**>(argv), envp.data());
    _exit(127);
  }
  EXPECT_TRUE(EndsWithin(pid, std::chrono::seconds(120))) << "the " << how << " run did not end";
  std::string folder;
  std::getline(std::ifstream(report), folder);
  return folder;
}

TEST(TestTempDir, GoesWithItsCaseOrWithTheNextRun) {
  const std::string report = TestTempDir() + "report";
  for (const char* how : {"pass", "fail"}) {
    const std::string folder = FolderOfARun(how, report);
    ASSERT_FALSE(folder.empty()) << how << ": the run named no folder";
    EXPECT_FALSE(std::filesystem::exists(folder)) << "left by a case that ended: " << how;
  }
  const std::string crashed = FolderOfARun("crash", report);
  ASSERT_TRUE(std::filesystem::exists(crashed + "file")) << "the crashed run made no folder";
  FolderOfARun("pass", report);
  EXPECT_FALSE(std::filesystem::exists(crashed)) << "the crashed run's folder was not swept";
}

}  // namespace
