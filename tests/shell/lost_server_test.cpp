// A server lost while the GL library sets up a window, which reads the
// server's answers there without looking whether they came and crashes on
// one that never did: the crash ends the program as a lost server does,
// with its line and status 1. Any other crash stays a crash.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/video/video.h"
#include "platform/video/video_internal.h"
#include "tests/support/x_window.h"

namespace {

// A read of memory that is not there, as of an answer never given.
void ReadNowhere() {
  auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  [[maybe_unused]] const char read = *page;
}

TEST(LostServer, ACrashAsGLSetsUpWithTheServerGoneEndsAsTheLossDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Made again in the case's own process, which runs the test anew up to
  // the case: there the server is the process's own to lose.
  TestDesktop desktop(640, 480, WindowManager::Bare, XTransport::Tcp);
  ASSERT_TRUE(desktop.Ready());
  EXPECT_EXIT(
      {
        if (!VideoInit()) std::exit(98);
        const TSettingUpGL settingUp;
        desktop.Lose();
        ReadNowhere();
        std::exit(99);
      },
      // That server has a number of its own.
      testing::ExitedWithCode(1), "Lost the display \"127\\.0\\.0\\.1:[0-9]+\": the connection to its X server is broken");
}

// On the suite's display, which stays.
TEST(LostServer, AnyOtherCrashAsGLSetsUpStaysACrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (!VideoInit()) std::exit(98);
        const TSettingUpGL settingUp;
        ReadNowhere();
        std::exit(99);
      },
      [](int status) { return WIFSIGNALED(status); }, "");
}

}  // namespace
