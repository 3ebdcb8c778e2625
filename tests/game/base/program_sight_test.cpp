// Both programs out of sight: minimised under a window manager (openbox
// unmaps the window and says it hidden), unmapped on a bare server, or said
// hidden and left mapped, as a compositing manager keeps a minimised
// window. Neither draws then, whatever its drawing costs when seen (the
// game's frames take a software renderer most of a core); shown again, each
// shows a fresh picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/game/base/child_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// The processor time the process has had so far, in seconds: its user and
// system time in /proc/<pid>/stat, counted in clock ticks.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which may hold blanks and ends
  // with the last ')': the state, then ten more before utime and stime.
  const size_t name = stat.rfind(')');
  if (name == std::string::npos) return 0;
  std::istringstream fields(stat.substr(name + 1));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;
  long long user = 0, system = 0;
  fields >> user >> system;
  return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// The cores the process uses over the next `seconds` of wall time.
double CoresOver(pid_t pid, double seconds) {
  const double before = CpuSeconds(pid);
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const std::chrono::duration<double> taken = Clock::now() - start;
  return (CpuSeconds(pid) - before) / taken.count();
}

// Well under a tenth of a core: the game out of sight runs its ticks and
// nothing else, a few milliseconds a second even with the sanitizers.
constexpr double kOutOfSightCores = 0.05;

// The window's picture once done(picture) holds, or the last one grabbed
// when limit passes.
XWindowImage PictureWhen(const char* title, pid_t pid, const std::function<bool(const XWindowImage&)>& done,
                         std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto end = Clock::now() + limit;
  XWindowImage grab = GrabXWindow(title, int(pid));
  while (!done(grab) && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    grab = GrabXWindow(title, int(pid));
  }
  return grab;
}

// How a window goes out of sight, and comes back.
enum class Away { Minimised, Unmapped, SaidHidden };

struct SightCase {
  const char* name;
  WindowManager manager;
  Away away;
};

void PrintTo(const SightCase& c, std::ostream* out) { *out << c.name; }

bool PutAway(Away away, const char* title, pid_t pid) {
  switch (away) {
    case Away::Minimised: return IconifyXWindow(title, int(pid));
    case Away::Unmapped: return MapXWindow(title, int(pid), false);
    case Away::SaidHidden: return SayXState(title, int(pid), WindowState::Hidden);
  }
  return false;
}

bool BringBack(Away away, const char* title, pid_t pid) {
  switch (away) {
    case Away::Minimised: return ActivateXWindow(title, int(pid));
    case Away::Unmapped: return MapXWindow(title, int(pid), true);
    case Away::SaidHidden: return SayNoXState(title, int(pid));
  }
  return false;
}

class ProgramSight : public testing::TestWithParam<SightCase> {
 protected:
  // Runs the program to its first picture, puts its window out of sight,
  // measures the processor it uses then, brings the window back and waits
  // for a fresh picture: not black, and for a program whose picture moves
  // on its own (the game's menu drifts) not the one from before.
  void Check(const ChildRun& run, const char* title, const std::string& log, bool moves) {
    SCOPED_TRACE(title);
    Child child(log, run);
    ASSERT_TRUE(WaitForXWindow(child, title).shown) << FileText(log);
    const XWindowImage before = PictureWhen(title, child.pid, XWindowDrawn);
    ASSERT_TRUE(XWindowDrawn(before)) << "never drawn";
    const double seen = CoresOver(child.pid, 2);

    ASSERT_TRUE(PutAway(GetParam().away, title, child.pid));
    if (GetParam().away != Away::SaidHidden) {
      ASSERT_FALSE(XWindowWhen(title, int(child.pid), [](const XWindowSeen& s) { return !s.shown; }).shown);
    }
    // The program learns of it as its events come, within a frame or two.
    const auto learnt = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < learnt && CoresOver(child.pid, 0.5) >= kOutOfSightCores) continue;
    const double away = CoresOver(child.pid, 3);
    EXPECT_LT(away, kOutOfSightCores) << "out of sight; " << seen << " of a core seen";

    const auto asked = Clock::now();
    ASSERT_TRUE(BringBack(GetParam().away, title, child.pid));
    const XWindowImage after = PictureWhen(
        title, child.pid,
        [&](const XWindowImage& grab) { return XWindowDrawn(grab) && (!moves || grab.pixels != before.pixels); },
        std::chrono::seconds(10));
    EXPECT_TRUE(XWindowDrawn(after) && (!moves || after.pixels != before.pixels))
        << "no fresh picture "
        << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count()
        << " ms after the window was shown again";
    EXPECT_FALSE(child.Ended()) << FileText(log);
  }
  std::string dir = TestTempDir();
};

TEST_P(ProgramSight, NothingIsDrawnOutOfSightAndAFreshPictureShowsOnReturn) {
  TestDesktop desktop(1366, 768, GetParam().manager);
  ASSERT_TRUE(desktop.Ready());
  Check(ChildRun(), kGameTitle, dir + "game.txt", true);
  Check(ChildRun().Program(VOICEBANK_EXE).Env("XDG_DATA_HOME", dir + "data"), kVoiceBankTitle, dir + "bank.txt",
        false);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramSight,
                         testing::Values(SightCase{"MinimisedUnderOpenbox", WindowManager::Openbox, Away::Minimised},
                                         SightCase{"UnmappedOnABareServer", WindowManager::Bare, Away::Unmapped},
                                         SightCase{"SaidHiddenAndLeftMapped", WindowManager::Bare,
                                                   Away::SaidHidden}),
                         [](const testing::TestParamInfo<SightCase>& info) { return info.param.name; });

}  // namespace
