// Both programs out of sight: minimised under a window manager (openbox
// unmaps the window and says it hidden), unmapped on a bare server, or said
// hidden and left mapped, as a compositing manager keeps a minimised
// window. Neither draws then: the game's ticks go on undrawn, and
// voicebank's loop sleeps, a note sounding or not. Shown again, each shows a
// fresh picture.
//
// What is measured are counts that load cannot raise, never a share of a
// core (a sanitized program's audio thread alone takes a twentieth of one):
// the wake-ups of the GL's rasterizer threads, which sleep until a frame is
// handed to them, and the main thread's own wake-ups and processor time,
// none at all while it sleeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/audio/sample_files.h"
#include "tests/game/base/child_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// What a program's threads have done so far, as /proc counts it.
struct Work {
  long long wakes = 0;  // the main thread's sleeps (voluntary context switches)
  long long ran = 0;    // the main thread's user and system time, in clock ticks
  // The sleeps of each of llvmpipe's rasterizer threads, by thread id.
  std::map<int, long long> rasterizer;
};

long long Sleeps(const std::string& task) {
  std::ifstream status(task + "status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("voluntary_ctxt_switches:")) return std::stoll(line.substr(line.find(':') + 1));
  return 0;
}

long long CpuTicks(const std::string& task) {
  std::ifstream in(task + "stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the thread's name, which may hold blanks and ends with
  // the last ')': the state, then ten more before utime and stime.
  const size_t name = stat.rfind(')');
  if (name == std::string::npos) return 0;
  std::istringstream fields(stat.substr(name + 1));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;
  long long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

Work WorkOf(pid_t pid) {
  Work work;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    const std::string task = entry.path().string() + "/";
    const int tid = std::stoi(entry.path().filename().string());
    std::string name;
    std::getline(std::ifstream(task + "comm"), name);
    if (tid == pid) {
      work.wakes = Sleeps(task);
      work.ran = CpuTicks(task);
    } else if (name.starts_with("llvmpipe")) {
      work.rasterizer[tid] = Sleeps(task);
    }
  }
  return work;
}

// What was done from one count to a later one. Every frame drawn wakes the
// rasterizer threads; nothing else does.
struct Done {
  long long wakes = 0, ran = 0, rasterized = 0;
  bool Rests() const { return wakes == 0 && ran == 0; }
};

std::ostream& operator<<(std::ostream& out, const Done& d) {
  return out << "main thread woke " << d.wakes << " times and ran " << d.ran << " clock ticks, rasterizer woke "
             << d.rasterized << " times";
}

Done Between(const Work& from, const Work& to) {
  Done done{to.wakes - from.wakes, to.ran - from.ran, 0};
  for (const auto& [tid, sleeps] : to.rasterizer) {
    const auto before = from.rasterizer.find(tid);
    done.rasterized += sleeps - (before == from.rasterizer.end() ? 0 : before->second);
  }
  return done;
}

// Up to limit for a stretch of wall time whose counts hold `holds`: the
// last stretch's counts, whether they hold or not.
Done StretchWhere(pid_t pid, const std::function<bool(const Done&)>& holds, milliseconds stretch,
                  seconds limit = seconds(10)) {
  const auto end = Clock::now() + limit;
  Done done;
  do {
    const Work from = WorkOf(pid);
    std::this_thread::sleep_for(stretch);
    done = Between(from, WorkOf(pid));
  } while (!holds(done) && Clock::now() < end);
  return done;
}

// Up to limit for three seconds in a row with a frame drawn in each: the
// program draws on and on (one frame, however slow, spans two at most).
bool KeepsDrawing(pid_t pid, seconds limit = seconds(20)) {
  const auto end = Clock::now() + limit;
  for (int inARow = 0; inARow < 3;) {
    if (Clock::now() >= end) return false;
    const Work from = WorkOf(pid);
    std::this_thread::sleep_for(seconds(1));
    inARow = Between(from, WorkOf(pid)).rasterized > 0 ? inARow + 1 : 0;
  }
  return true;
}

// The window's picture once done(picture) holds, or the last one grabbed
// when limit passes.
XWindowImage PictureWhen(const char* title, pid_t pid, const std::function<bool(const XWindowImage&)>& done,
                         seconds limit = seconds(30)) {
  const auto end = Clock::now() + limit;
  XWindowImage grab = GrabXWindow(title, int(pid));
  while (!done(grab) && Clock::now() < end) {
    std::this_thread::sleep_for(milliseconds(20));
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
  // A window said hidden stays mapped and keeps the keyboard, and a note
  // held in voicebank sounds on out of sight. Elsewhere the focus goes with
  // the window, SDL lets every held key go, and voicebank goes away at
  // rest.
  bool noteHeld;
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
  // Both programs with two rasterizer threads whatever the machine's cores
  // (on one core llvmpipe draws on the main thread, out of the count).
  static ChildRun Run() { return ChildRun().Env("LP_NUM_THREADS", "2"); }

  // Started, its window shown and drawn: the picture then.
  static void Shown(Child& child, const char* title, const std::string& log, XWindowImage& picture) {
    ASSERT_TRUE(WaitForXWindow(child, title).shown) << FileText(log);
    picture = PictureWhen(title, child.pid, XWindowDrawn);
    ASSERT_TRUE(XWindowDrawn(picture)) << "never drawn";
  }

  void GoAway(const char* title, pid_t pid) {
    ASSERT_TRUE(PutAway(GetParam().away, title, pid));
    if (GetParam().away != Away::SaidHidden) {
      ASSERT_FALSE(XWindowWhen(title, int(pid), [](const XWindowSeen& s) { return !s.shown; }).shown);
    }
  }

  // Shown again: a fresh picture, not black, and for a program whose
  // picture moves on its own (the game's menu drifts) not the one from
  // before.
  void ComeBack(const char* title, pid_t pid, const XWindowImage& before, bool moves) {
    const auto asked = Clock::now();
    ASSERT_TRUE(BringBack(GetParam().away, title, pid));
    const XWindowImage after = PictureWhen(
        title, pid,
        [&](const XWindowImage& grab) { return XWindowDrawn(grab) && (!moves || grab.pixels != before.pixels); },
        seconds(10));
    EXPECT_TRUE(XWindowDrawn(after) && (!moves || after.pixels != before.pixels))
        << "no fresh picture " << std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count()
        << " ms after the window was shown again";
  }

  // The game draws a frame each tick in sight. Out of sight the ticks go
  // on, and once it has learnt of it (within a tick or two of the window
  // system's word) none is drawn.
  void CheckGame() {
    SCOPED_TRACE("the game");
    const std::string log = dir + "game.txt";
    Child child(log, Run());
    XWindowImage before;
    ASSERT_NO_FATAL_FAILURE(Shown(child, kGameTitle, log, before));
    const Done seen = StretchWhere(
        child.pid, [](const Done& d) { return d.rasterized > 0; }, seconds(1), seconds(30));
    ASSERT_GT(seen.rasterized, 0) << "no frame counted in sight: no rasterizer threads? " << seen;

    ASSERT_NO_FATAL_FAILURE(GoAway(kGameTitle, child.pid));
    const Done away = StretchWhere(
        child.pid, [](const Done& d) { return d.rasterized == 0 && d.wakes > 0; }, seconds(2));
    EXPECT_EQ(away.rasterized, 0) << "drawn out of sight, over two seconds: " << away
                                  << "; over a second in sight: " << seen;
    EXPECT_GT(away.wakes, 0) << "the ticks stopped: " << away;

    ComeBack(kGameTitle, child.pid, before, true);
    EXPECT_FALSE(child.Ended()) << FileText(log);
  }

  // voicebank draws only when its page changes, and every frame while a
  // note sounds. Out of sight its main thread sleeps, neither waking nor
  // running, a note held or not: a loop that woke each frame would show
  // there, and so would a wait that returned at once. At rest nothing is
  // drawn in sight either, so from the moment the window goes no frame at
  // all may be drawn (the keyboard lost on the way asks for a redraw).
  void CheckVoiceBank() {
    SCOPED_TRACE("voicebank");
    // A minute of sine: a held note sounds throughout.
    std::vector<uint8_t> sine(8000 * 60);
    for (size_t k = 0; k < sine.size(); ++k) sine[k] = uint8_t(128 + 60 * std::sin(double(k) * 0.35));
    const std::vector<uint8_t> wav = WavBytes(1, 8, 8000, sine);
    std::ofstream(dir + "sine.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), long(wav.size()));

    const std::string log = dir + "bank.txt";
    Child child(log, Run().Program(VOICEBANK_EXE).Args({dir + "sine.wav"}).Env("XDG_DATA_HOME", dir + "data"));
    XWindowImage before;
    ASSERT_NO_FATAL_FAILURE(Shown(child, kVoiceBankTitle, log, before));
    const Done rest = StretchWhere(child.pid, &Done::Rests, seconds(1), seconds(20));
    ASSERT_TRUE(rest.Rests()) << "never at rest in sight: " << rest;

    std::unique_ptr<XKeyHeld> note;
    if (GetParam().noteHeld) {
      note = std::make_unique<XKeyHeld>("z");
      ASSERT_TRUE(KeepsDrawing(child.pid)) << "no note sounds: its line is not drawn frame after frame";
    }

    const Work going = WorkOf(child.pid);
    ASSERT_NO_FATAL_FAILURE(GoAway(kVoiceBankTitle, child.pid));
    const Done away = StretchWhere(child.pid, &Done::Rests, seconds(2));
    EXPECT_TRUE(away.Rests()) << "awake out of sight, over two seconds: " << away;
    if (!note) {
      EXPECT_EQ(Between(going, WorkOf(child.pid)).rasterized, 0) << "drawn as it went out of sight";
    }

    ComeBack(kVoiceBankTitle, child.pid, before, false);
    if (note) {
      EXPECT_TRUE(KeepsDrawing(child.pid)) << "the note stopped out of sight: its line no longer moves";
    }
    EXPECT_FALSE(child.Ended()) << FileText(log);
  }

  std::string dir = TestTempDir();
};

TEST_P(ProgramSight, NothingIsDrawnOutOfSightAndAFreshPictureShowsOnReturn) {
  TestDesktop desktop(1366, 768, GetParam().manager);
  ASSERT_TRUE(desktop.Ready());
  CheckGame();
  CheckVoiceBank();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramSight,
    testing::Values(SightCase{"MinimisedUnderOpenbox", WindowManager::Openbox, Away::Minimised, false},
                    SightCase{"UnmappedOnABareServer", WindowManager::Bare, Away::Unmapped, false},
                    SightCase{"SaidHiddenAndLeftMapped", WindowManager::Bare, Away::SaidHidden, true}),
    [](const testing::TestParamInfo<SightCase>& info) { return info.param.name; });

}  // namespace
