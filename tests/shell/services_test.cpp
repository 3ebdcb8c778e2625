// Timers, the song timer, titles, fonts and the show/park walks.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

#include "platform/draw/draw2d.h"
#include "platform/draw/imagefont.h"
#include "platform/image/pixmap.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/video/timer.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mimage.h"
#include "source/shell/appfuncs.h"
#include "support/temp_dir.h"
#include "support/thread_state.h"
#include "support/watchdog.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/shell/tick_spacing.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts ticks per timer and keeps when timer 0's came; quits once every
// awaited timer has ticked enough times, or after ten seconds (the counts
// then fall short).
class TickApp : public RecordingApp {
 public:
  int ticks[4] = {};
  std::vector<Clock::time_point> times;
  std::vector<int> awaited = {0};
  int enough = 0;
  Clock::time_point start = Clock::now();
  int MTimer(int timer) override {
    ++ticks[timer];
    if (timer == 0) times.push_back(Clock::now());
    const bool done = std::all_of(awaited.begin(), awaited.end(), [this](int t) { return ticks[t] >= enough; });
    if (done || Clock::now() - start > std::chrono::seconds(10)) PostEvent(Event(EVENT_APPTERMINATE));
    return 0;
  }
};

// Thirty-one ticks, spaced as a 30 Hz timer's (see Spacing).
TEST(EventTimers, ThirtyHertzGivesAboutThirtyTicksASecond) {
  FlushEvents();
  Watchdog watchdog(std::chrono::seconds(60), "the ticks of a 30 Hz timer");
  TickApp app;
  app.enough = 31;
  app.SetTimer(0, 30);
  app.start = Clock::now();
  app.ProgMain();
  FlushEvents();
  const TickSpacing s = Spacing(app.times, 30);
  ASSERT_GE(s.ticks, 31);
  // The ticks are timed as taken: one taken a moment after the next was posted
  // may come a little less than a period before the last deadline's.
  EXPECT_LE(s.ticks - 1, s.periods + 2) << "more ticks than deadlines";
  EXPECT_GT(s.early, 0) << "no tick within a period of the one before: slower than 30 Hz";
  EXPECT_GT(s.late, 0) << "no tick later than a period after the one before: faster than 30 Hz";
  EXPECT_EQ(app.ticks[1] + app.ticks[2] + app.ticks[3], 0);
}

TEST(EventTimers, TwoTimersOfOneRateAreToldApart) {
  FlushEvents();
  Watchdog watchdog(std::chrono::seconds(60), "the ticks of two 50 Hz timers");
  TickApp app;
  app.awaited = {0, 2};
  app.enough = 10;
  app.SetTimer(0, 50);
  app.SetTimer(2, 50);
  app.start = Clock::now();
  app.ProgMain();
  EXPECT_GE(app.ticks[0], 10);
  EXPECT_GE(app.ticks[2], 10);
  EXPECT_EQ(app.ticks[1] + app.ticks[3], 0);
  FlushEvents();
}

TEST(EventTimers, RatesAreKeptReplacedStoppedOrRefused) {
  FlushEvents();
  RecordingApp app;
  app.SetTimer(0, 30);
  TTimer* first = app.Timer[0];
  app.SetTimer(0, 30);
  EXPECT_EQ(app.Timer[0], first);  // same rate: the running timer keeps its phase
  app.SetTimer(0, 60);
  EXPECT_EQ(app.GetTimer(0), 60);
  EXPECT_EQ(TimerRate(app.Timer[0]), 60.0f);
  testing::internal::CaptureStdout();
  app.SetTimer(0, 0);
  app.SetTimer(0, -5);
  EXPECT_NE(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(app.GetTimer(0), 60);
  app.EndTimer(0);
  EXPECT_EQ(app.GetTimer(0), 0);
  EXPECT_NE(app.Timer[0], nullptr);  // the stopped handle stays
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(QueuedEventCount(), 0);  // and posts nothing more
  EXPECT_EQ(app.GetTimer(4), -1);
  EXPECT_EQ(app.GetTimer(-1), -1);
  app.SetTimer(4, 30);
  app.EndTimer(7);
  FlushEvents();
}

TEST(SongTimer, PeriodIsTruncatedMilliseconds) {
  RecordingApp app;
  testing::internal::CaptureStdout();
  app.SetSongTimer(4.0f);
  EXPECT_EQ(app.threadTime->MilliSecTime, 250);
  EXPECT_EQ(app.threadTime->Working, 1);
  app.SetSongTimer(3.0f);
  EXPECT_EQ(app.threadTime->MilliSecTime, 333);
  app.EndSongTimer();
  EXPECT_EQ(app.threadTime->Working, 0);
  app.threadTime.reset();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("THREAD 999\n"), std::string::npos);
  EXPECT_NE(out.find("END THREAD\n"), std::string::npos);
  FlushEvents();
}

TEST(SongTimer, EndingBeforeStartingOnlyCallsTheHook) {
  RecordingApp app;
  app.EndSongTimer();
  EXPECT_EQ(app.threadTime, nullptr);
  EXPECT_EQ(app.log, std::vector<std::string>{"MStopSongTimer"});
  testing::internal::CaptureStdout();
  app.SetSongTimer(0.0f);
  app.SetSongTimer(-1.0f);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(app.threadTime, nullptr);
}

// The song timer's thread posts into the queue too: a program that ends
// (exit) with it ticking must stop it before the queue is taken down.
TEST(SongTimer, TheProgramEndsCleanlyWhileItTicks) {
  EXPECT_EXIT(
      {
        static RecordingApp* app = new RecordingApp;  // reachable: not a leak at the end
        app->SetSongTimer(1000.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// Takes the song timer's ticks until it has count of them or limitMs pass.
int TakeTicks(int count, int limitMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  int taken = 0;
  TEvent e;
  while (taken < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (!WaitEventTimeout(e, int(std::max<int64_t>(left, 0)))) break;
    if (e.id == EVENT_CUSTOMEVENT) ++taken;
  }
  return taken;
}

// Takes every event queued now, up to a mark posted behind them.
void TakeQueued() {
  static const int kMark = AllocUserEventId("the test's mark");
  PostEvent(Event(kMark));
  TEvent e;
  while (WaitEventTimeout(e, 60000) && e.id != kMark) {
  }
}

// The thread started since the threads were before.
pid_t StartedThread(const std::vector<pid_t>& before) {
  for (pid_t id : ThreadIds())
    if (std::find(before.begin(), before.end(), id) == before.end()) return id;
  return 0;
}

// Whether the thread is seen asleep within limitMs.
bool SeenAsleep(pid_t thread, int limitMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  while (ThreadState(thread) != 'S') {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// On a busy machine threads only ever run late, so every bound here leaves
// room for lateness: waits with long limits, a tick count bounded by the time
// that really passed, the ticks after the end told apart from those queued
// before it by a mark posted behind them, and idling judged by the worker's
// own sleeps and state, which a sleeping thread keeps however busy the
// machine is. Everything is measured while the worker's lines are captured
// and checked after, so that a failure's text is not captured with them.
TEST(SongTimer, TicksAtOnceThenIdlesWithoutSpinning) {
  FlushEvents();
  // A worker that spins with its lock held would keep the end waiting.
  Watchdog watchdog(std::chrono::seconds(60), "the song timer's end");
  RecordingApp app;
  testing::internal::CaptureStdout();

  // A 100 s period: a first tick within 5 s can only be the one at the start.
  app.SetSongTimer(0.01f);
  const int atOnce = TakeTicks(1, 5000);
  app.EndSongTimer();
  app.threadTime.reset();
  FlushEvents();

  // 10 ms: a worker posts at most one tick a period, however late it runs.
  const std::vector<pid_t> threads = ThreadIds();
  const auto start = Clock::now();
  app.SetSongTimer(100.0f);
  const pid_t worker = StartedThread(threads);
  const int ticks = TakeTicks(5, 5000);
  app.EndSongTimer();
  const double ranMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

  // Stopped, the worker sleeps until it is started again: past the mark only
  // a tick it chose before the end may land, and it goes to sleep only a few
  // times more (that tick's post waiting for a lock, the rest of its period,
  // the wait for a start), where one that ticked on or polled would sleep
  // every period or more often.
  TakeQueued();
  const long sleepsBefore = ThreadSleeps(worker);
  const int ticksWhenStopped = TakeTicks(std::numeric_limits<int>::max(), 500);
  const bool asleep = SeenAsleep(worker, 5000);
  const long sleeps = ThreadSleeps(worker) - sleepsBefore;
  testing::internal::GetCapturedStdout();

  EXPECT_EQ(atOnce, 1) << "no tick at the start of a 100 s period";
  EXPECT_GE(ticks, 5) << "in " << ranMs << " ms";
  EXPECT_LE(ticks, ranMs / 10 + 2) << "ticks in " << ranMs << " ms of a 10 ms period";
  EXPECT_NE(worker, 0) << "no worker thread seen";
  EXPECT_LE(ticksWhenStopped, 1) << "ticks in 500 ms stopped";
  EXPECT_TRUE(asleep) << "the stopped worker never slept";
  EXPECT_LE(sleeps, 5) << "wake-ups of the stopped worker in 500 ms";
  testing::internal::CaptureStdout();
  app.threadTime.reset();
  testing::internal::GetCapturedStdout();
  FlushEvents();
}

TEST(Titles, VersionNameAndDocumentMakeTheTitle) {
  RecordingApp app;
  app.SetTitle("Early");
  EXPECT_EQ(ApplicationTitle(), "Early Version 1.0");
  app.SetVersion("Version 1");
  EXPECT_EQ(ApplicationTitle(), "Early Version 1.0");  // until the next SetTitle
  app.SetTitle("Base Game");
  EXPECT_EQ(ApplicationTitle(), "Base Game Version 1");
  app.SetDocumentTitle("/songs/demo/tune.voices");
  EXPECT_EQ(app.App_Document, "tune.voices");
  EXPECT_EQ(ApplicationTitle(), "Base Game Version 1, Current song is 'tune.voices'");
  app.SetDocumentTitle("");
  EXPECT_EQ(ApplicationTitle(), "Base Game Version 1");
}

TEST(Fonts, LoadedOncePerTypeAtTheTypesSize) {
  if (SansFontPath().empty()) GTEST_SKIP() << "no font on this machine";
  RecordingApp app;
  testing::internal::CaptureStdout();
  app.FontInit(3);
  ASSERT_NE(ImageFont, nullptr);
  const ImageFontPtr first = ImageFont;
  app.FontInit(3);
  EXPECT_EQ(ImageFont, first);
  EXPECT_EQ(ImageFont->Size(), 13);
  EXPECT_EQ(ImageFont2->Size(), 26);
  app.FontInit(1);
  EXPECT_EQ(ImageFont->Size(), 10);
  app.FontInit(9);
  EXPECT_EQ(ImageFont->Size(), 13);
  EXPECT_EQ(AppFontSize, 9);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Font Init=3\nFont Init=3\nFont Init=1\nFont Init=9\n");
  ImageFont = ImageFont2 = nullptr;
  AppFontSize = 0;
}

class ShowWalks : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Init();
    app.AddPage(0);
    for (int id : {1, 2, 3, 2, 4}) {
      app.AddControl(1, 1, 0, 0, id, 80, float(id), 1, 40, 0, 1, 0, 0, 1, 1, 1, 0, "", "", 0, 0, 0, 0, 0, "");
    }
  }
  RecordingApp app;
};

TEST_F(ShowWalks, PrimitiveWalkStopsAtTheNextLastId) {
  app.ShowPrimitiveUI(2, 2, 0);  // the search for the last id starts after the first
  EXPECT_EQ(app.Control(0)->bShown, 1);
  EXPECT_EQ(app.Control(1)->bShown, 0);
  EXPECT_EQ(app.Control(2)->bShown, 0);
  EXPECT_EQ(app.Control(3)->bShown, 0);
  EXPECT_EQ(app.Control(4)->bShown, 1);
  app.ShowPrimitiveUI(3, 99, 0);  // no last id: the walk ends with the store
  EXPECT_EQ(app.Control(4)->bShown, 0);
  app.ShowPrimitiveUI(42, 1, 0);  // no first id: nothing
}

TEST_F(ShowWalks, ParkedControlsMoveOnlyOnce) {
  app.Control(1)->bXPos = -498;
  app.ShowLeftHiddenUI(1, 3, 0);
  EXPECT_EQ(app.Control(0)->bXPos, -499);
  EXPECT_EQ(app.Control(1)->bXPos, -498);
  EXPECT_EQ(app.Control(2)->bXPos, -497);
  EXPECT_EQ(app.Control(3)->bXPos, 2);
  app.ShowLeftHiddenUI(3, 3, 1);  // equal ids: that control only
  EXPECT_EQ(app.Control(2)->bXPos, 3);
  EXPECT_EQ(app.Control(0)->bXPos, -499);
}

TEST(AppServices, FileImagesAreLookedUpWithTheirFrameWidths) {
  const std::string dir = TestTempDir();
  const std::string small = dir + "shell_small_icons.png", mono = dir + "shell_mono_icons.png";
  ASSERT_TRUE(SavePixmapPNG(TPixmap(64, 16, PixelFormat::RGBA8), small));
  ASSERT_TRUE(SavePixmapPNG(TPixmap(32, 8, PixelFormat::RGBA8), mono));
  RecordingApp app;
  app.InitFileImages(small, 16, mono, 8, "");
  ASSERT_GE(AppFileImage, 0);
  ASSERT_GE(AppMonoFileImage, 0);
  EXPECT_NE(AppFileImage, AppMonoFileImage);
  EXPECT_EQ(Images->nFWidth[AppFileImage], 16);
  EXPECT_EQ(Images->nFWidth[AppMonoFileImage], 8);
  EXPECT_EQ(AppBigFileImage, -1);  // no big strip asked for
  app.InitFileImages(small, 16, mono, 8, dir + "shell_no_such_strip.png");
  EXPECT_EQ(AppBigFileImage, -1);
  AppFileImage = AppMonoFileImage = -1;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<none>";
}

TEST(AppServices, RenameRefusesEmptyMissingAndKeptTargets) {
  const struct {
    const char* what;
    std::string source, target;  // names in the folder, "" for an empty name
    int overwrite, result;
    std::string a, b, c;  // the three files' contents afterwards
  } cases[] = {
      {"empty source", "", "b", 1, 0, "A", "B", "<none>"},
      {"empty target", "a", "", 1, 0, "A", "B", "<none>"},
      {"no source", "missing", "c", 1, 0, "A", "B", "<none>"},
      {"target kept without overwrite", "a", "b", 0, 0, "A", "B", "<none>"},
      {"target replaced with overwrite", "a", "b", 1, 1, "<none>", "A", "<none>"},
      {"new name", "a", "c", 0, 1, "<none>", "B", "A"},
      {"a rename that fails", "a", "nofolder/c", 0, 0, "A", "B", "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = TestTempDir();
    std::ofstream(dir + "a") << "A";
    std::ofstream(dir + "b") << "B";
    auto path = [&](const std::string& name) { return name.empty() ? name : dir + name; };
    EXPECT_EQ(RenameFile(path(c.source), path(c.target), c.overwrite), c.result);
    EXPECT_EQ(Contents(dir + "a"), c.a);
    EXPECT_EQ(Contents(dir + "b"), c.b);
    EXPECT_EQ(Contents(dir + "c"), c.c);
  }
}

TEST(AppServices, GetDistanceInSpace) {
  struct Case {
    float x1, y1, z1, x2, y2, z2, want;
  };
  const TMUIDraw2 app;
  for (const Case& c : {Case{0, 0, 0, 3, 4, 0, 5}, Case{1, 2, 3, 1, 2, 3, 0}, Case{-1, -2, -2, 1, 2, 2, 6},
                        Case{4, 0, 0, 0, 0, 0, 4}})
    EXPECT_FLOAT_EQ(app.GetDistance(c.x1, c.y1, c.z1, c.x2, c.y2, c.z2), c.want);
}

TEST(AppServices, SupportFolderEndsWithASlash) {
  const std::string dir = GetAppSupportDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  // However long, the folder is kept whole: never "" (which would put the
  // user's files in the working directory) nor cut short.
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string keep = saved ? saved : "";
  const std::string longPath = "/" + std::string(2000, 'x');
  setenv("XDG_DATA_HOME", longPath.c_str(), 1);
  EXPECT_EQ(GetAppSupportDir(), longPath + "/");
  if (saved) setenv("XDG_DATA_HOME", keep.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

// A relative HOME, like a relative XDG_DATA_HOME, would put the data in the
// folder the program runs in: the account's home folder is taken instead.
TEST(AppServices, SupportFolderUnderARelativeHomeIsTheAccounts) {
  const char* savedHome = std::getenv("HOME");
  const char* savedData = std::getenv("XDG_DATA_HOME");
  const std::string home = savedHome ? savedHome : "", data = savedData ? savedData : "";
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  const std::string account = std::string(user->pw_dir) + "/.local/share/";
  unsetenv("XDG_DATA_HOME");
  for (const char* value : {"home", "./home", "../x"}) {
    SCOPED_TRACE(value);
    setenv("HOME", value, 1);
    EXPECT_EQ(HomeDir(), user->pw_dir);
    EXPECT_EQ(GetAppSupportDir(), account);
    setenv("XDG_DATA_HOME", "data", 1);
    EXPECT_EQ(GetAppSupportDir(), account);
    unsetenv("XDG_DATA_HOME");
  }
  setenv("HOME", "/somewhere", 1);
  EXPECT_EQ(GetAppSupportDir(), "/somewhere/.local/share/");
  if (savedHome) setenv("HOME", home.c_str(), 1);
  else unsetenv("HOME");
  if (savedData) setenv("XDG_DATA_HOME", data.c_str(), 1);
}

}  // namespace
