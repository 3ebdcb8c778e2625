// The desktops the tests start say at once what did not start, end on a
// deadline, and keep their managers out of the account's home; a process
// they start ends when asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/started_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/watchdog.h"
#include "tests/support/x_window.h"

namespace {

// PATH set to a folder that holds only Xvfb, for the life of the object.
class OnlyXvfbOnPath {
 public:
  explicit OnlyXvfbOnPath(const std::string& dir) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    std::string rest = saved_;
    for (size_t end; !rest.empty(); rest.erase(0, end == std::string::npos ? rest.size() : end + 1)) {
      end = rest.find(':');
      const std::filesystem::path xvfb = std::filesystem::path(rest.substr(0, end)) / "Xvfb";
      if (std::filesystem::exists(xvfb)) {
        std::filesystem::create_symlink(xvfb, dir + "Xvfb");
        found_ = true;
        break;
      }
    }
    setenv("PATH", dir.c_str(), 1);
  }
  ~OnlyXvfbOnPath() { setenv("PATH", saved_.c_str(), 1); }
  bool Found() const { return found_; }

 private:
  std::string saved_;
  bool found_ = false;
};

TEST(TestDesktop, AManagerNotInstalledIsNamedAtOnce) {
  OnlyXvfbOnPath path(TestTempDir());
  ASSERT_TRUE(path.Found()) << "no Xvfb on PATH";
  for (WindowManager manager : {WindowManager::Openbox, WindowManager::IceWM}) {
    const auto start = std::chrono::steady_clock::now();
    TestDesktop desktop(640, 480, manager);
    const testing::AssertionResult ready = desktop.Ready();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_FALSE(ready);
    EXPECT_NE(std::string(ready.message()).find(ManagerName(manager)), std::string::npos) << ready.message();
    EXPECT_NE(std::string(ready.message()).find("installed"), std::string::npos) << ready.message();
  }
}

// HOME set to a folder of the test's, for the life of the object: the
// account's home as the programs the test starts would find it.
class AccountHome {
 public:
  explicit AccountHome(const std::string& path) : saved_(std::getenv("HOME") ? std::getenv("HOME") : "") {
    std::filesystem::create_directories(path);
    setenv("HOME", path.c_str(), 1);
  }
  ~AccountHome() { setenv("HOME", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

// The names in the folder, one a line.
std::string Listing(const std::string& folder) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names += entry.path().filename().string() + "\n";
  return names;
}

// Each manager gets a home of its own for its settings, caches and logs
// (fluxbox finds its wallpaper setting there): nothing lands in the
// account's home, and the manager's own goes with it.
TEST(TestDesktop, EachManagerKeepsToAHomeOfItsOwn) {
  const std::string dir = TestTempDir(), account = dir + "account";
  AccountHome home(account);
  for (WindowManager manager : {WindowManager::Openbox, WindowManager::IceWM, WindowManager::Fluxbox,
                                WindowManager::Dwm, WindowManager::Twm, WindowManager::I3, WindowManager::Ctwm,
                                WindowManager::Blackbox, WindowManager::Cwm, WindowManager::Evilwm}) {
    SCOPED_TRACE(ManagerName(manager));
    {
      TestDesktop desktop(640, 480, manager);
      ASSERT_TRUE(desktop.Ready());
      XCover window(40, 40, 200, 100, 0x336699, "framed");  // a window to frame and focus
      EXPECT_TRUE(window.Shown());
    }
    EXPECT_EQ(Listing(account), "") << "written into the account's home";
    const std::string own = "pecklon-" + std::to_string(getpid()) + "-" + ManagerName(manager) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(testing::TempDir()))
      EXPECT_NE(entry.path().filename().string().rfind(own, 0), 0u) << "left behind: " << entry.path();
  }
}

// A manager that never takes the display is named once the start deadline
// passes, and one that ignores SIGTERM is killed when the desktop goes.
TEST(TestDesktop, AManagerThatNeverStartsIsNamedAndEnded) {
  const std::string dir = TestTempDir();
  TestDesktop desktop(640, 480);
  ASSERT_TRUE(desktop.Ready());
  // In openbox's place: a program that opens no window and stays.
  std::ofstream(dir + "openbox") << "#!/bin/sh\necho $$ > '" << dir << "pid'\ntrap '' TERM\nexec sleep 120\n";
  std::filesystem::permissions(dir + "openbox", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (dir.substr(0, dir.size() - 1) + ":" + path).c_str(), 1);
  auto standIn = [&dir] {
    pid_t pid = 0;
    std::ifstream(dir + "pid") >> pid;
    return pid;
  };
  Watchdog watchdog(std::chrono::seconds(60), "a manager that never started named and ended", [&standIn] {
    if (standIn() > 0) kill(standIn(), SIGKILL);
  });
  auto start = std::chrono::steady_clock::now();
  std::optional<ManagerOnDisplay> manager(std::in_place, WindowManager::Openbox, std::chrono::seconds(2));
  setenv("PATH", path.c_str(), 1);
  const testing::AssertionResult ready = manager->Ready();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_FALSE(ready);
  EXPECT_NE(std::string(ready.message()).find("openbox did not start on the display within 2 s"), std::string::npos)
      << ready.message();
  const pid_t pid = standIn();
  ASSERT_GT(pid, 0) << "the stand-in did not run";
  start = std::chrono::steady_clock::now();
  manager.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_NE(kill(pid, 0), 0) << "still running";
}

// A SIGTERM that comes before the started process's program runs ends it,
// though the test process has a handler that swallows the signal, as SDL's
// does (it only queues a quit event): the process would otherwise run its
// program on and never end when asked.
void Swallow(int) {}

TEST(StartedProcess, ASigtermBeforeTheExecEndsIt) {
  struct sigaction swallow = {}, saved = {};
  swallow.sa_handler = Swallow;
  sigaction(SIGTERM, &swallow, &saved);
  const pid_t pid = fork();
  if (pid == 0) {
    DetachFromTest();
    raise(SIGTERM);
    _exit(0);  // swallowed
  }
  sigaction(SIGTERM, &saved, nullptr);
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_TRUE(EndsWithin(pid, std::chrono::seconds(30), &status));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
}

// A setting replaces the inherited value of its name, and each name stands
// once: getenv takes the first of a name.
TEST(StartedProcess, EachNameOfTheEnvironmentStandsOnce) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  ChildEnvironment environment;
  environment.Set("HOME", "/elsewhere").Remove("PATH");
  std::string homes;
  for (char* entry : environment.Pointers()) {
    if (!entry) break;
    const std::string text = entry;
    EXPECT_NE(text.rfind("PATH=", 0), 0u) << "removed, and still there";
    if (text.rfind("HOME=", 0) == 0) homes += text + ";";
  }
  EXPECT_EQ(homes, "HOME=/elsewhere;");
}

}  // namespace
