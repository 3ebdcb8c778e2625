// The desktops the tests start say at once what did not start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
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

}  // namespace
