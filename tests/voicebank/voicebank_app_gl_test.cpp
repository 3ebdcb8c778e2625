// The voicebank program in its real window, played through SDL's own queue
// as a user would: pointer presses, drags and releases, wheel steps and keys
// pushed as SDL events and run through the shell's dispatch. Its audio is
// the manual output device, pulled here, so notes are heard as samples.
#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "platform/draw/draw2d.h"
#include "platform/draw/imagefont.h"
#include "platform/image/pixmap.h"
#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/draw2d/mgraphics.h"
#include "source/sampler/beatslice.h"
#include "source/shell/tini.h"
#include "source/sound/soundio.h"
#include "support/temp_dir.h"
#include "tests/draw2d/recording_driver.h"
#include "support/x_window.h"
#include "tests/sound/fixtures.h"
#include "tools/voicebank/voicebank.h"

namespace {

constexpr int kUp = 38;

// A sine of `period` frames a cycle, at 16000, `frames` long; stereo puts
// the same on both sides, the right one at half level.
std::vector<int16_t> Sine(int frames, int period, int channels) {
  std::vector<int16_t> out(size_t(frames) * channels);
  for (int f = 0; f < frames; f++)
    for (int ch = 0; ch < channels; ch++)
      out[size_t(f) * channels + ch] = int16_t(std::lround(std::sin(2 * M_PI * f / period) * (ch ? 8000 : 16000)));
  return out;
}

// The program with its page read back once the last panel is drawn, and
// its drawings of the page counted.
class CapturingApp : public TVoiceBankApp {
 public:
  int MCustomDraw(TMControl* c, int live) override {
    TVoiceBankApp::MCustomDraw(c, live);
    if (c && c->nID == kHeader) draws++;
    if (capture && c && c->nID == kHelp) frame = ReadFrame();
    return 0;
  }
  TPixmap ReadFrame() const {
    TPixmap p(AppWidth, AppHeight, PixelFormat::RGBA8);
    std::vector<uint8_t> rows(size_t(AppWidth) * AppHeight * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, AppWidth, AppHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < AppHeight; y++)
      std::copy_n(rows.data() + size_t(AppHeight - 1 - y) * AppWidth * 4, size_t(AppWidth) * 4, p.Row(y));
    return p;
  }
  bool capture = false;
  int draws = 0;
  TPixmap frame{1, 1, PixelFormat::RGBA8};
};

// A sounding note's play line in a panel of a frame: its yellow pixels,
// and their mean column (-1 for none).
struct PlayLine {
  int pixels = 0;
  double x = -1;
};
PlayLine PlayLineIn(const TPixmap& frame, const TMControl& c) {
  PlayLine line;
  double columns = 0;
  for (int y = c.nY; y < c.nY + c.nHeight; y++)
    for (int x = c.nX; x < c.nX + c.nWidth; x++) {
      const uint32_t p = frame.ReadPixel(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (r > 150 && g > 150 && b < 40 && std::abs(r - g) < 8) line.pixels++, columns += x;
    }
  if (line.pixels) line.x = columns / line.pixels;
  return line;
}

// The main thread's processor time so far, in milliseconds.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Counts the window system's requests for the window's picture as they come.
void CountExposes(const TEvent& e, void* count) {
  if (e.id == EVENT_WINDOWEXPOSE) ++*static_cast<std::atomic<int>*>(count);
}

// The runs of rows [first, last] of a panel that hold anything other than
// the colour of its bottom right corner: the lines of text drawn in it.
std::vector<std::pair<int, int>> InkedRows(const TPixmap& frame, const TMControl& c) {
  const uint32_t bg = frame.ReadPixel(c.nX + c.nWidth - 1, c.nY + c.nHeight - 1);
  auto inked = [&](int y) {
    for (int x = c.nX; x < c.nX + c.nWidth; x++) {
      const uint32_t p = frame.ReadPixel(x, y);
      int d = 0;
      for (int shift : {0, 8, 16}) d += std::abs(int((p >> shift) & 255) - int((bg >> shift) & 255));
      if (d > 30) return true;
    }
    return false;
  };
  std::vector<std::pair<int, int>> runs;
  for (int y = c.nY; y < c.nY + c.nHeight; y++) {
    if (!inked(y)) continue;
    if (!runs.empty() && runs.back().second == y - 1) runs.back().second = y;
    else runs.push_back({y, y});
  }
  return runs;
}

class VoiceBankApp : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushEvents();
    if (!VideoInit()) GTEST_SKIP() << "no display";
    if (!realTime) clock.emplace(1000);
    exposeHook = AddEmitHook(CountExposes, &exposes);
    testing::internal::CaptureStdout();
    SamplerStartup();
    SamplerResetGlobals();
    BeatSliceResetGlobals();
    dir = TestTempDir();
    App_SupportDir = dir + "support/";
    std::filesystem::create_directories(App_SupportDir);
    if (manualAudio) {
      ASSERT_EQ(SetAudioDriver("ZuroVezav"), 1);
      device = new manualaudio();
      ASSERT_EQ(fa_Reset(device), 0);
    } else {
      // No sound device: SDL is told to use a driver that does not exist.
      setenv("SDL_AUDIODRIVER", "NoSuchDriver", 1);
      ASSERT_EQ(SetAudioDriver("ZuroVezav"), 0);
      ASSERT_EQ(GetAudioDriver()->Name(), "Null");
    }
    app = std::make_unique<CapturingApp>();
    app->SetUp();
    ASSERT_NE(app->AppWindow, nullptr);
    const std::vector<int16_t> mono = Sine(44100, 100, 1), stereo = Sine(30000, 100, 2);
    ASSERT_EQ(SoundIOSaveWav(dir + "sine", 0, 44100, mono.data()), 1);
    ASSERT_EQ(SoundIOSaveWav(dir + "both", 1, 30000, stereo.data()), 1);
    SetDrawBlend(BlendMode::Alpha);
    app->AppActive = 1;
    app->AppRedrawingUI = 0;
    window = SDL_GetWindowID(SDLWindowOf(app->AppWindow));
    // The window system's own events of the new window (its mapping, its
    // first picture, the pointer entering where the server holds it) go
    // before the test's.
    ASSERT_TRUE(Within(kPatienceMs, [&] { return exposes > 0; })) << "the window never showed";
    for (int k = 0; k < 5; k++) {
      SDL_Delay(20);
      app->RunPendingEvents();
    }
  }
  void TearDown() override {
    RemoveEmitHook(exposeHook);
    app.reset();
    SDL_SetModState(KMOD_NONE);
    SamplerResetGlobals();
    BeatSliceResetGlobals();
    SetAudioDriver("Null");
    if (!manualAudio) {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", out.c_str());
    FlushEvents();
  }

  TVoice& Shown() { return *app->bank->Pair(TVoiceBankApp::kVoice, app->SubVoice()); }
  // The program's own lines printed since the last call (the loader prints
  // lines of its own as well).
  static std::vector<std::string> Printed() {
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < out.size(); at = end + 1) {
      end = std::min(out.find('\n', at), out.size());
      if (out.compare(at, 11, "voicebank: ") == 0) lines.push_back(out.substr(at, end - at));
    }
    return lines;
  }
  // Pushes the events without running them: the program's own loop takes them.
  static void Queue(SDL_Event e) { SDL_PushEvent(&e); }
  SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) const {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window, e.key.keysym.scancode = code, e.key.repeat = repeat;
    return e;
  }
  // A turn of the program's loop a frame after the last.
  void Turn() {
    Advance(TVoiceBankApp::kFrameMs);
    app->RunTurn(0);
  }
  void Advance(int ms) {
    if (clock) clock->Advance(ms);
  }
  // Runs the events as they come, without the program's loop, until done()
  // holds or ms have passed; whether it held.
  bool Within(int ms, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      SDL_Delay(10);
      app->RunPendingEvents();
    }
    return true;
  }
  // Runs the program's own loop, turns that wait for an event with no limit
  // of their own, for ms or until done() holds. An event of no meaning comes
  // at the end, to wake a loop that sleeps (woken tells). Returns how many
  // turns it took.
  int RunLoop(int ms, const std::function<bool()>& done = [] { return false; }) {
    static const int kWake = AllocUserEventId("wake the test's loop");
    static int wakeSource;
    std::mutex mutex;
    std::condition_variable over;
    bool stop = false;
    woken = false;
    // Set before the alarm's: a wake that came before the end would leave a
    // turn waiting for ever.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::thread alarm([&] {
      std::unique_lock lock(mutex);
      if (over.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stop; })) return;
      woken = true;
      TEvent wake;
      wake.id = kWake;
      wake.source = &wakeSource;
      PostEvent(wake);
    });
    int turns = 0;
    while (!done() && std::chrono::steady_clock::now() < end) {
      app->RunTurn(-1);
      turns++;
    }
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    over.notify_one();
    alarm.join();
    PurgeEvents(&wakeSource);
    return turns;
  }
  TMControl& Panel(int id) { return *app->PanelControl(id); }

  void Push(SDL_Event e) {
    SDL_PushEvent(&e);
    app->RunPendingEvents();
  }
  void Move(int x, int y, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window, e.motion.x = x, e.motion.y = y;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    Push(e);
  }
  void Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    Push(e);
  }
  // A press at (x0, y0) of a panel, a drag in three steps to (x1, y1), a
  // release there; a click when both points are the same.
  void Drag(const TMControl& c, int x0, int y0, int x1, int y1) {
    Move(c.nX + x0, c.nY + y0, false);
    Button(SDL_MOUSEBUTTONDOWN, c.nX + x0, c.nY + y0);
    for (int step = 1; step <= 3 && (x0 != x1 || y0 != y1); step++)
      Move(c.nX + x0 + (x1 - x0) * step / 3, c.nY + y0 + (y1 - y0) * step / 3, true);
    Button(SDL_MOUSEBUTTONUP, c.nX + x1, c.nY + y1);
    Advance(1000);  // no double click
  }
  void Click(const TMControl& c, int x, int y) { Drag(c, x, y, x, y); }
  void Key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window, e.key.keysym.scancode = code, e.key.keysym.mod = mod;
    Push(e);
  }
  void Tap(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    Key(SDL_KEYDOWN, code, mod);
    Key(SDL_KEYUP, code, mod);
  }
  void Wheel(const TMControl& c, int dy) {
    Move(c.nX + c.nWidth / 2, c.nY + c.nHeight / 2, false);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window, e.wheel.y = dy, e.wheel.preciseY = float(dy);
    Push(e);
  }
  // The next `frames` frames of the output, the left side.
  std::vector<int16_t> Pull(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2), left;
    for (int at = 0; at < frames;) {
      const int got = device->pull(out.data() + size_t(at) * 2, std::min(512, frames - at));
      if (got <= 0) break;
      at += got;
      Advance(512 * 1000 / 44100);
    }
    for (size_t k = 0; k < out.size(); k += 2) left.push_back(out[k]);
    return left;
  }
  static int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
  }
  static int Rises(const std::vector<int16_t>& s) {
    int n = 0;
    for (size_t k = 1; k < s.size(); k++) n += s[k - 1] < 0 && s[k] >= 0;
    return n;
  }

  // Waits for the window system, and for the drawings it asks for: long,
  // for a machine loaded with other tests, where a drawing takes seconds.
  static constexpr int kPatienceMs = 10000;
  bool manualAudio = true;
  bool realTime = false;  // the program's clock runs as the wall's; else the test moves it
  std::optional<FakeClock> clock;
  std::atomic<int> exposes{0};
  std::atomic<bool> woken{false};
  int exposeHook = 0;
  manualaudio* device = nullptr;
  std::unique_ptr<CapturingApp> app;
  std::string dir;
  Uint32 window = 0;
};

TEST_F(VoiceBankApp, LoadsTheNamedFilesIntoVoiceOne) {
  EXPECT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  EXPECT_EQ(app->LoadFile(dir + "missing.wav"), 0);
  EXPECT_EQ(app->LoadFile(dir), 0) << "a folder";
  EXPECT_EQ(app->LoadFile(dir + "both.wav"), 2);
  EXPECT_EQ(app->Loaded(), (std::vector<int>{1, 2}));
  EXPECT_EQ(app->SubVoice(), 1);
  const TVoice& mono = *app->bank->Pair(1, 1);
  EXPECT_EQ(mono.Frames(), 44100);
  EXPECT_EQ(mono.Name, "sine.wav");
  EXPECT_EQ(mono.strAlias, "sine");
  EXPECT_EQ(app->bank->Pair(1, 2)->Channels(), 2);
  // Right selects the next loaded sub-voice, Left the one before.
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(app->SubVoice(), 2);
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(app->SubVoice(), 2);
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(app->SubVoice(), 1);
}

TEST_F(VoiceBankApp, PointerAndWheelMoveTheWindows) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  TVoice& v = Shown();
  const TMControl& overview = Panel(TVoiceBankApp::kOverview);
  const int inner = overview.nWidth - 2;
  // A 4000-frame view window, centred by a click in the overview on the
  // frame under the pointer.
  v.WindowStart = 0, v.WindowEnd = 4000;
  Click(overview, inner / 2, 20);
  EXPECT_EQ(v.WindowStart, (inner / 2) * 44100 / inner - 2000);
  EXPECT_EQ(v.WindowEnd - v.WindowStart, 4000);
  // The wheel scrolls it an eighth of its width a step: down forward, up back.
  const int start = v.WindowStart;
  Wheel(Panel(TVoiceBankApp::kMain), -1);
  EXPECT_EQ(v.WindowStart, start + 500);
  Wheel(Panel(TVoiceBankApp::kMain), 1);
  Wheel(Panel(TVoiceBankApp::kMain), 1);
  EXPECT_EQ(v.WindowStart, start - 500);
  // Shift and the wheel make it wider.
  SDL_SetModState(KMOD_LSHIFT);
  Wheel(Panel(TVoiceBankApp::kMain), -1);
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(v.WindowEnd - v.WindowStart, 4500);

  // A drag over the edit overview carries the edit window with the pointer,
  // keeping its width.
  const TMControl& edit = Panel(TVoiceBankApp::kEditOverview);
  v.EditWindowStart = 0, v.EditWindowEnd = 8820;
  Drag(edit, 100, 30, edit.nWidth / 2, 30);
  EXPECT_EQ(v.EditWindowEnd - v.EditWindowStart, 8820);
  EXPECT_EQ(v.EditWindowStart, (edit.nWidth / 2) * 44100 / (edit.nWidth - 2) - 4410);
  // Dragged past the end it stops at the sample's end.
  Drag(edit, edit.nWidth / 2, 30, edit.nWidth + 50, 30);
  EXPECT_EQ(v.EditWindowEnd, 44100);
  EXPECT_EQ(v.EditWindowStart, 44100 - 8820);

  // In the edit view a click places the time-frame cursor and a drag marks
  // the highlight; the wheel zooms the edit window.
  const TMControl& view = Panel(TVoiceBankApp::kEdit);
  v.EditWindowStart = 0, v.EditWindowEnd = -1;
  Click(view, 1 + (view.nWidth - 2) / 4, 50);
  EXPECT_NEAR(app->TimeFrame, 11025, 60);
  Drag(view, 1 + (view.nWidth - 2) / 2, 50, 1 + (view.nWidth - 2) / 4, 60);
  EXPECT_NEAR(v.HighlightStart, 11025, 60);
  EXPECT_NEAR(v.HighlightEnd, 22050, 60);
  Wheel(view, 1);
  EXPECT_EQ(v.EditWindowEnd, int(44100 * (570.0f / 600)));
}

TEST_F(VoiceBankApp, GridAndTrueThreeDViews) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  TVoice& v = Shown();
  const TMControl& main = Panel(TVoiceBankApp::kMain);
  // F5 shows the segment grid; a click on a cell picks its segment.
  Tap(SDL_SCANCODE_F5);
  ASSERT_EQ(v.CurrDisplay, 14);
  const int cw = main.nWidth / 10, rh = main.nHeight / 12;
  Click(main, cw * 3 + cw / 2, rh * 2 + rh / 2);
  EXPECT_EQ(v.WindowStart, 23 * 128);
  EXPECT_EQ(v.WindowEnd, 24 * 128);
  // F3 shows the true 3D view: a drag turns it, a Shift-drag spaces its rows.
  Tap(SDL_SCANCODE_F3);
  ASSERT_EQ(v.CurrDisplay, 12);
  Drag(main, 100, 100, 400, 60);
  EXPECT_EQ(v.Mouse3dX, 400);
  EXPECT_EQ(v.Mouse3dY, 60);
  EXPECT_EQ(v.Spacing3d, 1.0f);
  SDL_SetModState(KMOD_LSHIFT);
  Drag(main, 400, 60, main.nWidth / 2, 30);
  SDL_SetModState(KMOD_NONE);
  EXPECT_NEAR(v.Spacing3d, 35.0f, 0.1f);
  EXPECT_EQ(v.Mouse3dX, 400) << "the angle stays while spacing";
  // In the plain waveform the same drag changes neither.
  Tap(SDL_SCANCODE_F1);
  Drag(main, 10, 10, 200, 200);
  EXPECT_EQ(v.Mouse3dX, 400);
  EXPECT_NEAR(v.Spacing3d, 35.0f, 0.1f);
}

TEST_F(VoiceBankApp, NoteKeysPlayAtNoteTableRatesAndReleaseOnKeyUp) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  Pull(4096);  // past the device's warm-up
  EXPECT_EQ(Peak(Pull(2048)), 0);
  // N is A3, the sample's own rate: 441 cycles a second.
  Key(SDL_KEYDOWN, SDL_SCANCODE_N);
  EXPECT_EQ(app->Notes['N'], 1);
  Pull(1024);
  const std::vector<int16_t> a3 = Pull(4410);
  EXPECT_GT(Peak(a3), 2000);
  EXPECT_NEAR(Rises(a3), 44, 1);
  Key(SDL_KEYUP, SDL_SCANCODE_N);
  EXPECT_EQ(app->Notes['N'], 0);
  Pull(22050);
  EXPECT_LT(Peak(Pull(2048)), 100) << "released";
  // Q is C4: the note table's 261.6 / 220 of the sample's rate.
  Key(SDL_KEYDOWN, SDL_SCANCODE_Q);
  Pull(1024);
  EXPECT_NEAR(Rises(Pull(4410)), 44.1 * 261.6 / 220, 1.5);
  Key(SDL_KEYUP, SDL_SCANCODE_Q);
}

TEST_F(VoiceBankApp, UpDownAndTheWheelMoveThePresetLists) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  TLFOList& lfo = *app->bank->LFOList;
  for (const char* name : {"Slow sine", "Fast square", "Wobble", "Drift"}) {
    lfo.CoreSubSelected[0] = lfo.SubSectionCount[0];
    lfo.AddToFolder(name, 1, 2, 0, 0, 0, 1);
  }
  lfo.CoreSubSelected[0] = 0;
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(lfo.CoreSubSelected[0], 2);
  EXPECT_EQ(lfo.GetEffectName(), "Wobble");
  Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(lfo.CoreSubSelected[0], 1);
  // Shift with Up and Down moves between folders.
  Tap(SDL_SCANCODE_DOWN, KMOD_LSHIFT);
  EXPECT_EQ(lfo.CoreSelected, 1);
  Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(lfo.CoreSubSelected[1], 0) << "the folder's own selection";
  Tap(SDL_SCANCODE_UP, KMOD_LSHIFT);
  EXPECT_EQ(lfo.CoreSelected, 0);
  // The wheel over the pick view scrolls it; over the folders it moves them.
  const TMControl& pick = Panel(TVoiceBankApp::kPresetPick);
  Wheel(pick, -1);
  Wheel(pick, -1);
  EXPECT_EQ(lfo.CoreSubStart, 2);
  Wheel(pick, 1);
  EXPECT_EQ(lfo.CoreSubStart, 1);
  Wheel(Panel(TVoiceBankApp::kPresetBrowse), -1);
  EXPECT_EQ(lfo.CoreSelected, 1);
  // A click on a preset selects it; Tab moves the keys to the envelope list.
  lfo.KeyDownBrowse(kUp);
  Click(pick, 20, 2 * 20 + 5);
  EXPECT_EQ(lfo.CoreSubSelected[0], 2 + lfo.CoreSubStart);
  Tap(SDL_SCANCODE_TAB);
  EXPECT_EQ(app->PresetShown, TVoiceBankApp::kEnvelopePresets);
  const int before = lfo.CoreSubSelected[0];
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(lfo.CoreSubSelected[0], before);
  EXPECT_EQ(app->bank->EnvelopeList->CoreSubSelected[0], 1);
}

TEST_F(VoiceBankApp, SliceMarkersRemoveAndPlayTheirSlices) {
  // Four clicks a quarter second apart over silence.
  std::vector<int16_t> clicks(44100, 0);
  for (int at : {0, 11025, 22050, 33075})
    for (int f = 0; f < 2000; f++) clicks[size_t(at + f)] = int16_t(20000 * std::sin(f * 0.3) * (2000 - f) / 2000);
  ASSERT_EQ(SoundIOSaveWav(dir + "clicks", 0, 44100, clicks.data()), 1);
  ASSERT_EQ(app->LoadFile(dir + "clicks.wav"), 1);
  Tap(SDL_SCANCODE_A);
  ASSERT_EQ(BeatSlicesCount, 5) << "slice 1 at the start and one a click";
  const std::vector<int> before(BeatSlices, BeatSlices + 6);
  app->RedrawUI();  // places the markers
  const TMControl& view = Panel(TVoiceBankApp::kSlices);
  // A press on slice 3's remove box removes it.
  Click(view, BeatSliceStart[3] + 8, view.nHeight - 10);
  ASSERT_EQ(BeatSlicesCount, 4);
  EXPECT_EQ(BeatSlices[2], before[2]);
  EXPECT_EQ(BeatSlices[3], before[4]);
  // A press between the tab and the box removes nothing; one on slice 2's
  // tab plays that slice.
  app->RedrawUI();
  Click(view, BeatSliceStart[2] + 8, view.nHeight / 2);
  EXPECT_EQ(BeatSlicesCount, 4);
  Pull(4096);
  EXPECT_EQ(Peak(Pull(2048)), 0);
  Click(view, BeatSliceStart[2] + 8, 12);
  EXPECT_GT(Peak(Pull(1024)), 1000);
  EXPECT_EQ(BeatSlicesCount, 4);
}

TEST_F(VoiceBankApp, VoicePageRowsTablesAndTheLFOWheel) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  ASSERT_EQ(app->LoadFile(dir + "both.wav"), 2);
  // The wheel over the LFO view steps through the four LFOs.
  Wheel(Panel(TVoiceBankApp::kLFO), -1);
  Wheel(Panel(TVoiceBankApp::kLFO), -1);
  EXPECT_EQ(app->bank->GetActiveLFO(1, 1), 2);
  for (int k = 0; k < 3; k++) Wheel(Panel(TVoiceBankApp::kLFO), -1);
  EXPECT_EQ(app->bank->GetActiveLFO(1, 1), 3);
  Tap(SDL_SCANCODE_F6);
  ASSERT_EQ(app->CurrentPage, TVoiceBankApp::kVoicePage);
  // A click on the second row selects its sub-voice.
  const TMControl& rows = Panel(TVoiceBankApp::kVoices);
  Click(rows, 300, app->VoiceRowHeight(rows.nHeight) + 10);
  EXPECT_EQ(app->SubVoice(), 2);
  Click(rows, 300, rows.nHeight - 5);
  EXPECT_EQ(app->SubVoice(), 2) << "no row there";
  // The wheel over the stack sets the table count, over the table the table.
  Wheel(Panel(TVoiceBankApp::kTables), -1);
  EXPECT_EQ(app->bank->GetWavetableAmount(app->TableAmount), 128);
  for (int k = 0; k < 200; k++) Wheel(Panel(TVoiceBankApp::kTable), -1);
  EXPECT_EQ(app->Table, 128);
  Wheel(Panel(TVoiceBankApp::kTables), 1);
  Wheel(Panel(TVoiceBankApp::kTables), 1);
  EXPECT_EQ(app->bank->GetWavetableAmount(app->TableAmount), 32);
  EXPECT_EQ(app->Table, 32) << "held to the count";
  Tap(SDL_SCANCODE_F6);
  EXPECT_EQ(app->CurrentPage, TVoiceBankApp::kSamplePage);
}

// The whole page as a person sees it, saved as test-output/sampler/voicebank.png:
// a stereo sample with a highlight, a loop, its slices and a note sounding.
TEST_F(VoiceBankApp, PageShowsTheSubVoiceInItsViews) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  ASSERT_EQ(app->LoadFile(dir + "both.wav"), 2);
  Tap(SDL_SCANCODE_RIGHT);
  TVoice& v = Shown();
  v.WindowStart = 2000, v.WindowEnd = 6000;
  v.EditWindowStart = 0, v.EditWindowEnd = 15000;
  v.HighlightStart = 2500, v.HighlightEnd = 3000;
  v.LoopStart = 4000, v.LoopEnd = 5000, v.LoopXFade = 4500;
  Tap(SDL_SCANCODE_A);
  Key(SDL_KEYDOWN, SDL_SCANCODE_N);
  Pull(3000);
  app->capture = true;
  app->RedrawUI();
  Key(SDL_KEYUP, SDL_SCANCODE_N);
  ASSERT_EQ(app->frame.width, app->AppWidth);
  std::filesystem::create_directories("test-output/sampler");
  EXPECT_TRUE(SavePixmapPNG(app->frame, "test-output/sampler/voicebank.png"));
  // The zoomed view's waveform in its grey, and the play line in yellow.
  const TMControl& main = Panel(TVoiceBankApp::kMain);
  int grey = 0;
  for (int y = main.nY; y < main.nY + main.nHeight; y++)
    for (int x = main.nX; x < main.nX + main.nWidth; x++) {
      const uint32_t p = app->frame.ReadPixel(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      grey += r == g && g == b && std::abs(r - 170) <= 4;
    }
  EXPECT_GT(grey, 50);
  EXPECT_GT(PlayLineIn(app->frame, main).pixels, 20);
}

// Every line of the help shows, whole, inside its panel on both pages.
TEST_F(VoiceBankApp, HelpFitsItsPanel) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  for (int page : {TVoiceBankApp::kSamplePage, TVoiceBankApp::kVoicePage}) {
    if (app->CurrentPage != page) Tap(SDL_SCANCODE_F6);
    ASSERT_EQ(app->CurrentPage, page);
    app->capture = true;
    app->RedrawUI();
    app->capture = false;
    const TMControl& help = Panel(TVoiceBankApp::kHelp);
    const auto lines = TVoiceBankApp::HelpLines(page);
    const auto rows = InkedRows(app->frame, help);
    EXPECT_EQ(rows.size(), size_t(std::count_if(lines.begin(), lines.end(), [](const char* l) { return *l; })))
        << "page " << page;
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back().second, help.nY + help.nHeight - 2) << "page " << page << ": the last line is cut";
  }
}

// One line a file on how it loaded: its frames, channels and loop, or why
// it was refused, for every kind of file a user may name.
TEST_F(VoiceBankApp, EachFileSaysHowItLoaded) {
  const std::vector<int16_t> mono = Sine(2000, 100, 1);
  ASSERT_EQ(SoundIOSaveRolandWav(dir + "looped", "loop", 1, 100, 1500, 0, 2000, mono.data()), 1);
  Bytes cut = ReadBytes(dir + "sine.wav");
  cut.resize(cut.size() / 2);
  ASSERT_TRUE(WriteBytes(dir + "cut.wav", cut));
  ASSERT_TRUE(std::ofstream(dir + "empty.wav").good());
  ASSERT_TRUE(WriteBytes(dir + "notes.txt", Text("a text file")));
  ASSERT_TRUE(WriteBytes(dir + "notes.wav", Text("a text file named as a sample")));
  ASSERT_TRUE(WriteBytes(dir + "ima4.aifc", AiffBytes(1, 16, 4, Bytes(8, 1), true, "ima4")));
  ASSERT_TRUE(WriteBytes(dir + "float.wav", ReadBytes(dir + "sine.wav")));
  ASSERT_TRUE(WriteBytes(dir + "b.16sv", IffBytes("16SV", {{"BODY", Be32(0x01000200)}})));
  // A sample's header on a terabyte that takes no room on the disk.
  ASSERT_TRUE(WriteBytes(dir + "huge.wav", ReadBytes(dir + "sine.wav")));
  ASSERT_EQ(truncate((dir + "huge.wav").c_str(), off_t(1) << 40), 0);
  // A pipe would block a reader that opened it.
  ASSERT_EQ(mkfifo((dir + "pipe.wav").c_str(), 0600), 0);
  {
    Bytes f = ReadBytes(dir + "float.wav");
    f[20] = 3, f[34] = 32;  // the format tag and bits of floating-point data
    ASSERT_TRUE(WriteBytes(dir + "float.wav", f));
  }
  const struct {
    const char* name;
    const char* line;  // after "voicebank: " and the folder
  } cases[] = {
      {"sine.wav", "sine.wav: 44100 frames, mono, sub-voice 1"},
      {"huge.wav", "huge.wav: not loaded: too large (over 2048 MB)"},
      {"both.wav", "both.wav: 30000 frames, stereo, sub-voice 2"},
      {"looped.wav", "looped.wav: 2000 frames, mono, loop 100 to 1500, sub-voice 3"},
      {"b.16sv", "b.16sv: 2 frames, mono, sub-voice 4"},
      {"missing.wav", "missing.wav: not loaded: no such file"},
      {"", ": not loaded: a folder"},
      {"pipe.wav", "pipe.wav: not loaded: cannot be read (not a plain file)"},
      {"empty.wav", "empty.wav: not loaded: empty"},
      {"notes.txt", "notes.txt: not loaded: not a sample file it reads"},
      {"notes.wav", "notes.wav: not loaded: not a sample file it reads"},
      {"cut.wav", "cut.wav: not loaded: sizes that do not fit the file"},
      {"float.wav", "float.wav: not loaded: a sample format it does not read"},
      {"ima4.aifc", "ima4.aifc: not loaded: compressed data, which it does not read"},
  };
  Printed();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->LoadFile(dir + c.name);
    EXPECT_EQ(Printed(), std::vector<std::string>{"voicebank: " + dir + c.line});
  }
  EXPECT_EQ(app->Loaded(), (std::vector<int>{1, 2, 3, 4}));
}

// A path the system refuses gives the system's own reason, not "no such
// file"; a name holding control characters stays on its one line.
TEST_F(VoiceBankApp, RefusedPathsGiveTheSystemsReasonOnOneLine) {
  const std::string longName = std::string(300, 'n') + ".wav";
  std::filesystem::create_symlink("loop2.wav", dir + "loop1.wav");
  std::filesystem::create_symlink("loop1.wav", dir + "loop2.wav");
  std::filesystem::create_symlink("gone.wav", dir + "dangling.wav");
  std::filesystem::copy_file(dir + "sine.wav", dir + "two\nlines.wav");
  const struct {
    std::string name;
    std::string line;  // after "voicebank: " and the folder
  } cases[] = {
      {longName, longName + ": not loaded: file name too long"},
      {"loop1.wav", "loop1.wav: not loaded: too many levels of symbolic links"},
      {"sine.wav/inside.wav", "sine.wav/inside.wav: not loaded: not a folder: a file stands in the path"},
      {"dangling.wav", "dangling.wav: not loaded: no such file"},
      {"two\nlines.wav", "two\\nlines.wav: 44100 frames, mono, sub-voice 1"},
      {"tab\tesc\x1b.wav", "tab\\tesc\\x1b.wav: not loaded: no such file"},
      {"return\r.wav", "return\\r.wav: not loaded: no such file"},
      // C1 controls (the terminal's CSI, U+009B) and bytes that are not
      // UTF-8 are escaped as their bytes; other UTF-8 text stands.
      {"csi\xc2\x9b" "2J.wav", "csi\\xc2\\x9b2J.wav: not loaded: no such file"},
      {"del\x7f.wav", "del\\x7f.wav: not loaded: no such file"},
      {"latin\xe9.wav", "latin\\xe9.wav: not loaded: no such file"},
      {"cut\xe2\x82.wav", "cut\\xe2\\x82.wav: not loaded: no such file"},
      {"overlong\xc0\xaf.wav", "overlong\\xc0\\xaf.wav: not loaded: no such file"},
      {"surrogate\xed\xa0\x80.wav", "surrogate\\xed\\xa0\\x80.wav: not loaded: no such file"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x94.wav",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x94.wav: not loaded: no such file"},
  };
  Printed();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    app->LoadFile(dir + c.name);
    EXPECT_EQ(Printed(), std::vector<std::string>{"voicebank: " + dir + c.line});
  }
}

// With no font the window would draw no text at all: that is said, with
// the font file the system named.
TEST_F(VoiceBankApp, AFontThatDoesNotLoadIsSaid) {
  const ImageFontPtr font = ImageFont;
  ImageFont = nullptr;
  testing::internal::CaptureStderr();
  app->ReportStartResources();
  const std::string said = testing::internal::GetCapturedStderr();
  ImageFont = font;
  ASSERT_FALSE(SansFontPath().empty());
  EXPECT_NE(said.find("voicebank: cannot load the font " + SansFontPath() + ": no text is drawn\n"), std::string::npos)
      << said;
}

// Without a sound device the bank runs on a silent output that keeps its
// sounds: samples show their frames and views, notes play and slice.
class SilentVoiceBankApp : public VoiceBankApp {
 protected:
  SilentVoiceBankApp() { manualAudio = false; }
};

TEST_F(SilentVoiceBankApp, SamplesShowWithoutASoundDevice) {
  EXPECT_EQ(GetAudioDriver()->Name(), "ZuroVezav");
  EXPECT_FALSE(app->SilentAudio().empty());
  ASSERT_EQ(app->LoadFile(dir + "both.wav"), 1);
  TVoice& v = Shown();
  EXPECT_EQ(v.Frames(), 30000);
  EXPECT_EQ(v.Channels(), 2);
  Tap(SDL_SCANCODE_A);
  EXPECT_GT(BeatSlicesCount, 0);
  app->capture = true;
  app->RedrawUI();
  // The waveform spans rows of the view, not one flat line; the panel's
  // frame is left out.
  TMControl inside = Panel(TVoiceBankApp::kMain);
  inside.nX += 3, inside.nY += 3, inside.nWidth -= 6, inside.nHeight -= 6;
  int rows = 0;
  for (const auto& [first, last] : InkedRows(app->frame, inside)) rows += last - first + 1;
  EXPECT_GT(rows, inside.nHeight / 4) << "the waveform shows";
}

// A turn of the loop draws once however many events it took: a burst of
// pointer moves within a panel draws nothing, three pages forward draw once.
// A held note key's auto-repeats neither restart its note nor add drawings
// to the one a frame its play line takes; the key's release ends the note
// within its 100 ms fade.
TEST_F(VoiceBankApp, HeldKeyRepeatsAndCoalescedDrawing) {
  const std::vector<int16_t> tone = Sine(3 * 44100, 100, 1);
  ASSERT_EQ(SoundIOSaveWav(dir + "long", 0, 3 * 44100, tone.data()), 1);
  ASSERT_EQ(app->LoadFile(dir + "long.wav"), 1);
  Turn();
  // Entering a panel draws its hover; moves within it change nothing.
  const TMControl& main = Panel(TVoiceBankApp::kMain);
  auto move = [&](int x) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window, e.motion.x = main.nX + x, e.motion.y = main.nY + 50;
    Queue(e);
  };
  move(100);
  Turn();
  const int hovered = app->draws;
  for (int k = 1; k <= 5; k++) move(100 + 10 * k);
  Turn();
  EXPECT_EQ(app->draws, hovered);
  TVoice& v = Shown();
  v.WindowStart = 0, v.WindowEnd = 8000;
  for (int k = 0; k < 3; k++) {
    Queue(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_PAGEDOWN));
    Queue(KeyEvent(SDL_KEYUP, SDL_SCANCODE_PAGEDOWN));
  }
  Turn();
  EXPECT_EQ(v.WindowStart, 3 * 1280);
  EXPECT_EQ(app->draws, hovered + 1);

  Pull(4096);
  const int before = app->draws;
  Queue(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_N));
  for (int k = 0; k < 20; k++) Queue(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_N, true));
  Turn();
  EXPECT_EQ(app->draws, before + 1) << "one drawing for the press and its repeats";
  app->RunTurn(0);
  EXPECT_EQ(app->draws, before + 1) << "never twice in a frame";
  Pull(8820);
  const TChannelPtr& channel = app->bank->Channel[1][1];
  ASSERT_TRUE(channel);
  const int position = channel->GetPosition();
  EXPECT_GT(position, 0);
  for (int k = 0; k < 30; k++) Queue(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_N, true));
  Turn();
  EXPECT_EQ(app->draws, before + 2) << "the sounding note's drawing of the frame, and none for the repeats";
  Pull(2205);
  EXPECT_GE(channel->GetPosition(), position + 2205) << "the note went on, not again from its start";
  // The release: silent once the fade is over, 150 ms later.
  Queue(KeyEvent(SDL_KEYUP, SDL_SCANCODE_N));
  Turn();
  EXPECT_EQ(app->Notes['N'], 0);
  EXPECT_GT(Peak(Pull(441)), 2000) << "fading";
  Pull(6615 - 441);
  EXPECT_LT(Peak(Pull(2048)), 100) << "ended";
}

// A size change is drawn at once, and again once the size has stood a
// moment, with no further input: a compositing manager may still show the
// picture from before the change when the first drawing comes.
TEST_F(VoiceBankApp, ASizeChangeIsDrawnAgainOnceTheSizeHasStood) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  Turn();
  Advance(TVoiceBankApp::kFrameMs);
  const int before = app->draws;
  SDL_SetWindowSize(SDLWindowOf(app->AppWindow), TVoiceBankApp::kMinWidth, TVoiceBankApp::kMinHeight);
  RunLoop(3 * kPatienceMs, [&] { return app->AppWidth == TVoiceBankApp::kMinWidth && app->draws > before; });
  ASSERT_EQ(app->AppWidth, TVoiceBankApp::kMinWidth);
  ASSERT_GT(app->draws, before) << "the size change drawn at once";
  // Whatever else the change brought (the window system's request to draw)
  // is drawn within two frames.
  Turn();
  Turn();
  const int drawn = app->draws;
  Advance(TVoiceBankApp::kResizeSettleMs);
  RunLoop(3 * kPatienceMs, [&] { return app->draws > drawn; });
  EXPECT_EQ(app->draws, drawn + 1);
  EXPECT_FALSE(woken) << "the loop slept until the test woke it";
}

// A request of the window system to draw that comes within the frame of
// the last drawing is drawn when the frame is over, with no further input:
// the loop does not sleep on it.
TEST_F(VoiceBankApp, RequestToDrawWithinAFrameIsDrawnAtItsEnd) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  Turn();
  app->RedrawUI();  // a frame begins
  const int before = app->draws;
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.windowID = window, exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  Queue(exposed);
  app->RunTurn(-1);
  EXPECT_EQ(app->draws, before) << "held back for its frame";
  clock->Advance(TVoiceBankApp::kFrameMs);
  RunLoop(3 * kPatienceMs, [&] { return app->draws > before; });
  EXPECT_EQ(app->draws, before + 1);
  EXPECT_FALSE(woken) << "the loop slept until the test woke it";
}

// Legato: a later key's note replaces the earlier one on the sub-voice;
// releasing the earlier key leaves it sounding, releasing the later ends it.
TEST_F(VoiceBankApp, ReleasingAReplacedKeyKeepsTheLaterNote) {
  const std::vector<int16_t> tone = Sine(3 * 44100, 100, 1);
  ASSERT_EQ(SoundIOSaveWav(dir + "long", 0, 3 * 44100, tone.data()), 1);
  ASSERT_EQ(app->LoadFile(dir + "long.wav"), 1);
  Pull(4096);
  Key(SDL_KEYDOWN, SDL_SCANCODE_Z);
  Pull(2048);
  Key(SDL_KEYDOWN, SDL_SCANCODE_Q);
  Key(SDL_KEYUP, SDL_SCANCODE_Z);
  Pull(8820);
  const std::vector<int16_t> q = Pull(4410);
  EXPECT_GT(Peak(q), 2000) << "Q sounds on";
  EXPECT_NEAR(Rises(q), 44.1 * 261.6 / 220, 1.5) << "at Q's pitch";
  Key(SDL_KEYUP, SDL_SCANCODE_Q);
  Pull(6615);
  EXPECT_LT(Peak(Pull(2048)), 100);
  // The other order: the later key up first ends the note it started.
  Key(SDL_KEYDOWN, SDL_SCANCODE_Z);
  Key(SDL_KEYDOWN, SDL_SCANCODE_Q);
  Key(SDL_KEYUP, SDL_SCANCODE_Q);
  Pull(6615);
  EXPECT_LT(Peak(Pull(2048)), 100);
  Key(SDL_KEYUP, SDL_SCANCODE_Z);
  EXPECT_EQ(app->Notes['Z'], 0);
}

// Beat slices and the edit zoom belong to the sub-voice they were made on.
TEST_F(VoiceBankApp, SlicesAndZoomBelongToTheSubVoice) {
  std::vector<int16_t> clicks(44100, 0);
  for (int at : {0, 11025, 22050, 33075})
    for (int f = 0; f < 2000; f++) clicks[size_t(at + f)] = int16_t(20000 * std::sin(f * 0.3) * (2000 - f) / 2000);
  ASSERT_EQ(SoundIOSaveWav(dir + "clicks", 0, 44100, clicks.data()), 1);
  ASSERT_EQ(app->LoadFile(dir + "clicks.wav"), 1);
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 2);
  Tap(SDL_SCANCODE_A);
  ASSERT_EQ(BeatSlicesCount, 5);
  const std::vector<int> slices(BeatSlices, BeatSlices + 6);
  const TMControl& edit = Panel(TVoiceBankApp::kEdit);
  Wheel(edit, 1);
  Wheel(edit, 1);
  EXPECT_EQ(Shown().EditWindowEnd, int(44100 * (540.0f / 600)));
  Tap(SDL_SCANCODE_RIGHT);
  ASSERT_EQ(app->SubVoice(), 2);
  EXPECT_EQ(BeatSlicesCount, 0) << "none until A is pressed on it";
  Wheel(edit, 1);
  EXPECT_EQ(Shown().EditWindowEnd, int(44100 * (570.0f / 600))) << "its own zoom, from none";
  Tap(SDL_SCANCODE_LEFT);
  ASSERT_EQ(BeatSlicesCount, 5);
  EXPECT_EQ(std::vector<int>(BeatSlices, BeatSlices + 6), slices);
  // A slice removed here stays removed here only.
  BeatSliceRemove(2);
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(BeatSlicesCount, 0);
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(BeatSlicesCount, 4);
  Wheel(edit, -1);
  EXPECT_EQ(Shown().EditWindowEnd, int(44100 * (570.0f / 600))) << "back one step from its own zoom";
}

// After Home, the wheel and paging treat a mono sub-voice's whole-sample
// window (which ends at 0) as a stereo one's: the whole sample.
TEST_F(VoiceBankApp, HomeOnMonoReadsAsTheWholeSample) {
  const std::vector<int16_t> stereo = Sine(44100, 100, 2);
  ASSERT_EQ(SoundIOSaveWav(dir + "wide", 1, 44100, stereo.data()), 1);
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  ASSERT_EQ(app->LoadFile(dir + "wide.wav"), 2);
  const TMControl& main = Panel(TVoiceBankApp::kMain);
  auto after = [&](auto step) {
    std::vector<std::pair<int, int>> windows;
    for (int sv : {1, 2}) {
      app->SelectSubVoice(sv);
      Tap(SDL_SCANCODE_HOME);
      step();
      windows.push_back({Shown().WindowStart, Shown().WindowEnd});
    }
    EXPECT_EQ(windows[0], windows[1]) << "mono as stereo";
    return windows[0];
  };
  const auto narrower = after([&] {
    SDL_SetModState(KMOD_LSHIFT);
    Wheel(main, 1);
    SDL_SetModState(KMOD_NONE);
  });
  EXPECT_EQ(narrower, std::make_pair(44100 / 16, 44100 - 44100 / 16));
  const auto scrolled = after([&] { Wheel(main, -1); });
  EXPECT_EQ(scrolled.first, 0);
  EXPECT_GE(scrolled.second, 44099);
  const auto paged = after([&] { Tap(SDL_SCANCODE_PAGEDOWN); });
  EXPECT_EQ(paged.first, 0);
}

// A long file name gives way to the audio output's name on the right: it is
// cut with an ellipsis and a gap stays between the two.
TEST_F(VoiceBankApp, LongNameIsCutBeforeTheAudioName) {
  const std::string name = "a-very-long-sample-name-" + std::string(120, 'x');
  ASSERT_EQ(SoundIOSaveWav(dir + name, 0, 44100, Sine(44100, 100, 1).data()), 1);
  ASSERT_EQ(app->LoadFile(dir + name + ".wav"), 1);
  app->capture = true;
  app->RedrawUI();
  const TMControl& header = Panel(TVoiceBankApp::kHeader);
  const uint32_t bg = app->frame.ReadPixel(header.nX + header.nWidth - 1, header.nY + header.nHeight - 1);
  auto inked = [&](int x) {
    for (int y = header.nY; y < header.nY + header.nHeight; y++) {
      const uint32_t p = app->frame.ReadPixel(x, y);
      int d = 0;
      for (int shift : {0, 8, 16}) d += std::abs(int((p >> shift) & 255) - int((bg >> shift) & 255));
      if (d > 30) return true;
    }
    return false;
  };
  // The widest run of blank columns right of the middle, with ink on both sides.
  int widest = 0, run = 0;
  for (int x = header.nX + header.nWidth / 2; x < header.nX + header.nWidth; x++) {
    run = inked(x) ? (widest = std::max(widest, run), 0) : run + 1;
  }
  EXPECT_GE(widest, 16);
}

// A window made as small as the program allows (the window system is told
// that minimum) gets every panel within it; the right-hand column keeps its
// width, so the help's lines still show whole.
TEST_F(VoiceBankApp, SmallWindowLaysThePanelsOutAgain) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  SDL_Window* w = SDLWindowOf(app->AppWindow);
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(w, &minW, &minH);
  ASSERT_EQ(minW, TVoiceBankApp::kMinWidth);
  ASSERT_EQ(minH, TVoiceBankApp::kMinHeight);
  SDL_SetWindowSize(w, minW, minH);
  Within(kPatienceMs, [&] { return app->AppWidth == minW; });
  ASSERT_EQ(app->AppWidth, minW);
  ASSERT_EQ(app->AppHeight, minH);
  for (int page : {TVoiceBankApp::kVoicePage, TVoiceBankApp::kSamplePage}) {
    Tap(SDL_SCANCODE_F6);
    ASSERT_EQ(app->CurrentPage, page);
    for (int id = TVoiceBankApp::kHeader; id <= TVoiceBankApp::kTable; id++) {
      const TMControl* c = app->PanelControl(id);
      if (!c) continue;
      SCOPED_TRACE(testing::Message() << "page " << page << " panel " << id);
      EXPECT_GE(c->nX, 0);
      EXPECT_GE(c->nY, 0);
      EXPECT_LE(c->nX + c->nWidth, minW);
      EXPECT_LE(c->nY + c->nHeight, minH);
    }
    const TMControl& help = Panel(TVoiceBankApp::kHelp);
    EXPECT_EQ(help.nWidth, TVoiceBankApp::kColumnWidth);
    app->capture = true;
    app->RedrawUI();
    app->capture = false;
    // The lines that find room show whole; the last ends inside the panel.
    const auto rows = InkedRows(app->frame, help);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back().second, help.nY + help.nHeight - 2);
    // No line runs past the panel's right edge into the window's margin.
    TMControl margin = help;
    margin.nX = help.nX + help.nWidth + 1, margin.nWidth = minW - margin.nX - 1;
    EXPECT_TRUE(InkedRows(app->frame, margin).empty());
  }
  // The pick lists page by the rows their smaller panel holds.
  EXPECT_EQ(app->bank->EnvelopeList->CoreSubDisplayed, Panel(TVoiceBankApp::kPresetPick).nHeight / TMultiList::kRow);
}

// A tiling manager's tile may be smaller than the window's minimum: the
// panels are laid out for the tile, each whole inside it and none over
// another (the right-hand column narrows once the views are down to their
// least width), their text whole and apart, and a click on a panel works
// it. Sub-voices 1 and 2 are loaded.
class VoiceBankTile : public VoiceBankApp {
 protected:
  // Every text the page shown draws, the program's own (header, preset
  // tabs, help, rows) and the views' (preset lists, read-outs, labels),
  // taken from the 2D layer as it is drawn: each keeps the font's line
  // height and lies whole inside the panel it is drawn in and the window,
  // none over another.
  void ExpectTextWholeAndApart() {
    const int width = WindowWidth(app->AppWindow), height = WindowHeight(app->AppWindow);
    const int lineHeight = int(TextHeight(""));
    std::vector<DrawCall> texts;
    {
      RecordingDriver recording;
      app->RedrawUI();
      texts = recording.Of(DrawCall::Text);
    }
    ASSERT_FALSE(texts.empty());
    auto box = [](const DrawCall& t) {
      TImageFont& font = *const_cast<TImageFont*>(t.font);
      return std::array{t.xy[0], t.xy[1], float(font.Width(t.text)), float(font.LineHeight())};
    };
    for (const DrawCall& text : texts) {
      SCOPED_TRACE(text.text);
      const auto [x, y, w, h] = box(text);
      EXPECT_EQ(int(h), lineHeight);
      EXPECT_GE(x, text.view[0]);
      EXPECT_GE(y, text.view[1]);
      EXPECT_LE(x + w, text.view[0] + text.view[2]) << "cut at its panel's right edge";
      EXPECT_LE(y + h, text.view[1] + text.view[3]) << "cut at its panel's foot";
      EXPECT_LE(text.view[0] + text.view[2], width);
      EXPECT_LE(text.view[1] + text.view[3], height);
      for (const DrawCall& other : texts) {
        // A label drawn twice a pixel apart is one label with its shadow.
        if (&other == &text || (other.text == text.text && std::abs(other.xy[0] - x) <= 1 &&
                                std::abs(other.xy[1] - y) <= 1))
          continue;
        const auto [ox, oy, ow, oh] = box(other);
        EXPECT_TRUE(x + w <= ox || ox + ow <= x || y + h <= oy || oy + oh <= y)
            << "over \"" << other.text << "\"";
      }
    }
  }

  void ExpectEveryPanelInReach() {
    const int width = WindowWidth(app->AppWindow), height = WindowHeight(app->AppWindow);
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    for (int page : {TVoiceBankApp::kVoicePage, TVoiceBankApp::kSamplePage}) {
      Tap(SDL_SCANCODE_F6);
      ASSERT_EQ(app->CurrentPage, page);
      std::vector<const TMControl*> panels;
      for (int id = TVoiceBankApp::kHeader; id <= TVoiceBankApp::kTable; id++)
        if (const TMControl* c = app->PanelControl(id)) panels.push_back(c);
      for (const TMControl* c : panels) {
        SCOPED_TRACE(testing::Message() << "page " << page << " panel " << c->nID);
        EXPECT_GE(c->nX, 0);
        EXPECT_GE(c->nY, 0);
        EXPECT_GT(c->nWidth, 0);
        EXPECT_GT(c->nHeight, 0);
        EXPECT_LE(c->nX + c->nWidth, width);
        EXPECT_LE(c->nY + c->nHeight, height);
        for (const TMControl* other : panels)
          EXPECT_TRUE(other == c || c->nX + c->nWidth <= other->nX || other->nX + other->nWidth <= c->nX ||
                      c->nY + c->nHeight <= other->nY || other->nY + other->nHeight <= c->nY)
              << "over panel " << other->nID;
      }
      ExpectTextWholeAndApart();
    }
    // The sample page: the overview centres the view window on the frame
    // under the pointer; the last preset tab shows the rotor presets.
    app->SelectSubVoice(1);
    TVoice& v = Shown();
    v.WindowStart = 0, v.WindowEnd = 4000;
    const TMControl& overview = Panel(TVoiceBankApp::kOverview);
    Click(overview, overview.nWidth - 2, overview.nHeight / 2);
    EXPECT_GT(v.WindowStart, 30000) << "the overview's right end";
    app->PresetShown = TVoiceBankApp::kLFOPresets;
    const TMControl& tabs = Panel(TVoiceBankApp::kPresetTabs);
    Click(tabs, tabs.nWidth - 4, tabs.nHeight / 2);
    EXPECT_EQ(app->PresetShown, TVoiceBankApp::kRotorPresets);
    // The voice page: a click on the second row selects its sub-voice.
    Tap(SDL_SCANCODE_F6);
    const TMControl& rows = Panel(TVoiceBankApp::kVoices);
    const int rowHeight = app->VoiceRowHeight(rows.nHeight);
    Click(rows, rows.nWidth / 2, rowHeight + rowHeight / 2);
    EXPECT_EQ(app->SubVoice(), 2);
    Tap(SDL_SCANCODE_F6);
  }
};

// Tiles as a tiling manager gives them, forced on the bare server.
TEST_F(VoiceBankTile, ASmallerTileThanTheMinimumGetsEveryPanelInReach) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  ASSERT_EQ(app->LoadFile(dir + "both.wav"), 2);
  const std::string title = SDL_GetWindowTitle(SDLWindowOf(app->AppWindow));
  const struct {
    int width, height;
  } tiles[] = {{508, 556}, {338, 748}, {300, 260}};
  for (const auto& tile : tiles) {
    ASSERT_TRUE(ResizeXWindow(title, getpid(), tile.width, tile.height));
    ASSERT_TRUE(Within(kPatienceMs, [&] {
      return WindowWidth(app->AppWindow) == tile.width && WindowHeight(app->AppWindow) == tile.height;
    })) << "the window never took the size " << tile.width << " x " << tile.height;
    app->RunPendingEvents();
    ExpectEveryPanelInReach();
  }
}

// Text keeps its own line height in any tile. Every line of text drawn on
// either page, the program's own (header, preset tabs, help, rows) and the
// views' (preset lists, read-outs, labels), is taken from the 2D layer as
// it is drawn: each lies whole inside the panel it is drawn in and the
// window, and none over another; the header keeps its height. The help's
// drawn lines are each their own run of inked rows. The pictures go to
// test-output/voicebank/tiles/ for a person to judge.
TEST_F(VoiceBankTile, TextStaysWholeAndApartInEveryTile) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  ASSERT_EQ(app->LoadFile(dir + "both.wav"), 2);
  const std::string out = "test-output/voicebank/tiles/";
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  const std::string title = SDL_GetWindowTitle(SDLWindowOf(app->AppWindow));
  const int lineHeight = int(TextHeight(""));
  ASSERT_GT(lineHeight, 0);
  // Beat slices with their labels, and a highlight with its range read-outs.
  Tap(SDL_SCANCODE_A);
  const TMControl& edit = Panel(TVoiceBankApp::kEdit);
  Drag(edit, 100, 30, edit.nWidth / 2, 30);
  const struct {
    int width, height;
  } tiles[] = {{1360, 360}, {600, 500}, {800, 690}, {400, 300}, {1200, 860}, {300, 260}};
  for (const auto& tile : tiles) {
    SCOPED_TRACE(testing::Message() << tile.width << " x " << tile.height);
    ASSERT_TRUE(ResizeXWindow(title, getpid(), tile.width, tile.height));
    ASSERT_TRUE(Within(kPatienceMs, [&] {
      return WindowWidth(app->AppWindow) == tile.width && WindowHeight(app->AppWindow) == tile.height &&
             app->AppWidth == tile.width && app->AppHeight == tile.height;
    })) << "the window never took the size";
    for (int page : {TVoiceBankApp::kVoicePage, TVoiceBankApp::kSamplePage}) {
      Tap(SDL_SCANCODE_F6);
      ASSERT_EQ(app->CurrentPage, page);
      SCOPED_TRACE(testing::Message() << "page " << page);
      const TMControl& header = Panel(TVoiceBankApp::kHeader);
      EXPECT_GE(header.nHeight, lineHeight + 8) << "the header is squeezed";
      EXPECT_LE(header.nY + header.nHeight, tile.height);
      if (page == TVoiceBankApp::kVoicePage) {
        ExpectTextWholeAndApart();
      } else {
        // Every display mode, each with its own read-outs and labels.
        for (SDL_Scancode mode :
             {SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5, SDL_SCANCODE_F1}) {
          Tap(mode);
          SCOPED_TRACE(testing::Message() << "display " << Shown().CurrDisplay);
          ExpectTextWholeAndApart();
        }
      }
      app->capture = true;
      app->RedrawUI();
      app->capture = false;
      const TMControl& help = Panel(TVoiceBankApp::kHelp);
      EXPECT_EQ(InkedRows(app->frame, help).size(), app->PanelText(help).size()) << "help lines run into each other";
      SavePixmapPNG(app->frame, out + std::to_string(tile.width) + "x" + std::to_string(tile.height) + "-page" +
                                    std::to_string(page) + ".png");
    }
  }
}

// i3 splits the screen between the window and another one: the window's
// half is narrower than its minimum.
TEST_F(VoiceBankTile, AnI3TileNarrowerThanTheMinimumGetsEveryPanelInReach) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  ASSERT_EQ(app->LoadFile(dir + "both.wav"), 2);
  ManagerOnDisplay i3(WindowManager::I3);
  ASSERT_TRUE(i3.Ready());
  XCover other(0, 0, 100, 100, 0x404040, "the other window");
  ASSERT_TRUE(other.Shown());
  // The window made anew, as a program started on that desktop makes it.
  app->SetGraphicsResize(TVoiceBankApp::kWidth, TVoiceBankApp::kHeight, TVoiceBankApp::kMinWidth,
                         TVoiceBankApp::kMinHeight, TVoiceBankApp::kWidth, TVoiceBankApp::kHeight);
  window = SDL_GetWindowID(SDLWindowOf(app->AppWindow));
  ASSERT_TRUE(Within(kPatienceMs, [&] { return WindowWidth(app->AppWindow) < TVoiceBankApp::kMinWidth; }))
      << "i3 never split the screen; the window is " << WindowWidth(app->AppWindow) << " wide";
  app->RunPendingEvents();
  ExpectEveryPanelInReach();
}

// The program's clock runs as the wall's: the loop is timed as it runs.
class RealTimeVoiceBankApp : public VoiceBankApp {
 protected:
  RealTimeVoiceBankApp() { realTime = true; }
};

// While a note sounds its play line moves with no input: the loop draws a
// frame at a time. After the note ends one more drawing takes the line
// away; then the loop sleeps until an event comes, using no processor.
TEST_F(RealTimeVoiceBankApp, PlayLineMovesWhileANoteSounds) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  Pull(4096);
  RunLoop(300);
  const TMControl& main = Panel(TVoiceBankApp::kMain);
  auto atRest = [&](const char* when) {
    const int draws = app->draws;
    const double cpu = ThreadCpuMs();
    EXPECT_EQ(RunLoop(500), 1) << when << ": one turn, that the wake at the end ended";
    EXPECT_EQ(app->draws, draws) << when;
    EXPECT_LT(ThreadCpuMs() - cpu, 50) << when;
  };
  atRest("before the note");

  Queue(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_N));
  RunLoop(100, [&] { return app->Notes['N'] != 0; });
  // Drawings with no input, a frame apart at least.
  const int first = app->draws;
  const int start = MilliSecs();
  RunLoop(3 * kPatienceMs, [&] { return app->draws >= first + 2; });
  EXPECT_FALSE(woken) << "the loop slept while the note sounded";
  EXPECT_EQ(app->draws, first + 2);
  EXPECT_GE(MilliSecs() - start, TVoiceBankApp::kFrameMs) << "at most one a frame";
  // The line follows the note as the output takes it on, in the next drawing
  // however long a busy machine makes it wait.
  auto nextLine = [&] {
    app->capture = true;
    app->frame = TPixmap(1, 1, PixelFormat::RGBA8);
    RunLoop(kPatienceMs, [&] { return app->frame.width == app->AppWidth; });
    app->capture = false;
    const bool drawn = app->frame.width == app->AppWidth;
    EXPECT_TRUE(drawn) << "no drawing";
    return drawn ? PlayLineIn(app->frame, main) : PlayLine{};
  };
  const PlayLine early = nextLine();
  Pull(8820);
  const PlayLine later = nextLine();
  EXPECT_GT(early.pixels, 0);
  EXPECT_GT(later.x, early.x + main.nWidth / 10);

  Queue(KeyEvent(SDL_KEYUP, SDL_SCANCODE_N));
  RunLoop(100, [&] { return app->Notes['N'] == 0; });
  // The fade runs its 100 ms on the program's clock, here the wall's.
  SDL_Delay(150);
  Pull(2205);
  ASSERT_EQ(ChannelPlaying(app->bank->Channel[1][1]), 0) << "the note ended";
  const int ended = app->draws;
  EXPECT_EQ(nextLine().pixels, 0) << "the line goes";
  EXPECT_EQ(app->draws, ended + 1) << "with one drawing more";
  atRest("after the note");
}

// What the screen shows of the program's window, and whether it shows the
// page: its background, where no other window lies over it. A window the
// program has not drawn is black; one uncovered and not drawn again keeps
// what covered it.
class ScreenVoiceBankApp : public RealTimeVoiceBankApp {
 protected:
  XWindowImage Screen() { return GrabXWindow(SDL_GetWindowTitle(SDLWindowOf(app->AppWindow)), int(getpid())); }
  bool PageShows() {
    const XWindowImage grab = Screen();
    const auto background = std::count(grab.pixels.begin(), grab.pixels.end(), kBackground);
    return !grab.pixels.empty() && size_t(background) * 10 > grab.pixels.size();
  }
  bool Holds(uint32_t colour) {
    const XWindowImage grab = Screen();
    return std::find(grab.pixels.begin(), grab.pixels.end(), colour) != grab.pixels.end();
  }
  // Runs turns of the loop that wait 20 ms at most, so that the screen is
  // looked at while the window system works, until done() holds or the
  // patience runs out; whether it held.
  bool Watch(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      app->RunTurn(20);
    }
    return true;
  }
  // A note sounds, its line moving a frame at a time, and the window goes
  // out of sight: nothing is drawn, and the loop sleeps until an event
  // comes, the note sounding on. Shown again, the page is drawn with no
  // input.
  void CheckOutOfSight(const std::function<bool()>& putAway, const std::function<bool()>& bringBack) {
    ASSERT_TRUE(Watch([&] { return PageShows(); }));
    Queue(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_N));
    const int still = app->draws;
    ASSERT_TRUE(Watch([&] { return app->draws >= still + 2; })) << "the line never moved";
    ASSERT_TRUE(putAway());
    ASSERT_TRUE(Watch([&] { return WindowOutOfSight(app->AppWindow); })) << "never out of sight";
    const int draws = app->draws;
    // The window system may still have a word to say of the window's going
    // (its focus, its state) on a busy machine: a turn for that is no wake
    // of the loop's own, so it has a few tries to sleep one through, which
    // a loop that wakes every frame never does.
    double cpu = 0;
    int turns = 0;
    for (int tries = 0; tries < 5 && turns != 1; ++tries) {
      cpu = ThreadCpuMs();
      turns = RunLoop(500);
    }
    EXPECT_EQ(turns, 1) << "one turn, that the wake at the end ended";
    EXPECT_EQ(app->draws, draws);
    EXPECT_LT(ThreadCpuMs() - cpu, 50);
    EXPECT_NE(ChannelPlaying(app->bank->Channel[1][1]), 0) << "the note stopped";
    ASSERT_TRUE(bringBack());
    EXPECT_TRUE(Watch([&] { return app->draws > draws && PageShows(); })) << "not drawn when shown again";
  }
  static constexpr uint32_t kBackground = 0x22242A;  // SetBG(34, 36, 42)
};

// On a bare server a window is out of sight when its program unmaps it, or
// when it is said hidden as a compositing manager keeps a minimised window,
// mapped.
TEST_F(ScreenVoiceBankApp, NothingIsDrawnOutOfSight) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  const std::string title = SDL_GetWindowTitle(SDLWindowOf(app->AppWindow));
  const int pid = int(getpid());
  {
    SCOPED_TRACE("unmapped");
    CheckOutOfSight([&] { return MapXWindow(title, pid, false); }, [&] { return MapXWindow(title, pid, true); });
  }
  Queue(KeyEvent(SDL_KEYUP, SDL_SCANCODE_N));
  RunLoop(100, [&] { return app->Notes['N'] == 0; });
  {
    SCOPED_TRACE("said hidden");
    CheckOutOfSight([&] { return SayXState(title, pid, WindowState::Hidden); },
                    [&] { return SayNoXState(title, pid); });
  }
}

// A part of the window uncovered is drawn again with no input, and without
// the focus changing: nothing keeps the window's picture under another.
TEST_F(ScreenVoiceBankApp, UncoveredWindowIsDrawnWithoutInput) {
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  ASSERT_TRUE(Watch([&] { return PageShows(); }));
  const XWindowSeen seen = FindXWindow(SDL_GetWindowTitle(SDLWindowOf(app->AppWindow)), int(getpid()));
  ASSERT_TRUE(seen.found);
  constexpr uint32_t kMagenta = 0xFF00FF;
  XCover cover(seen.x + 100, seen.y + 100, 300, 200, kMagenta);
  ASSERT_TRUE(cover.Shown());
  const int before = app->draws;
  cover.Hide();
  EXPECT_TRUE(Watch([&] { return !Holds(kMagenta); })) << "what covered it stays";
  EXPECT_GT(app->draws, before);
}

// Under a window manager the window is drawn when it is first shown and
// again when it is shown after being minimised, with no input. Another
// window holds the keyboard focus meanwhile: the focus coming back draws
// the window too, before or after the manager shows it as the timing
// falls, and would hide a window not drawn on being shown.
class ManagedVoiceBankApp : public ScreenVoiceBankApp {
 protected:
  ManagerOnDisplay manager{WindowManager::Openbox};
};

TEST_F(ManagedVoiceBankApp, RestoredWindowIsDrawnWithoutInput) {
  ASSERT_TRUE(manager.Ready());
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  SDL_Window* sdl = SDLWindowOf(app->AppWindow);
  const std::string title = SDL_GetWindowTitle(sdl);
  const int pid = int(getpid());
  auto focused = [sdl] { return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) != 0; };
  EXPECT_TRUE(Watch([&] { return PageShows(); })) << "when first shown";
  const char* const kOther = "another program";
  XCover other(0, 0, 64, 64, 0x3366cc, kOther);
  ASSERT_TRUE(other.Shown()) << "the other window never showed";
  ASSERT_TRUE(ActivateXWindow(kOther, pid));
  ASSERT_TRUE(Watch([&] { return !focused(); })) << "the focus never went to the other window";
  ASSERT_TRUE(IconifyXWindow(title, pid));
  ASSERT_TRUE(Watch([&] { return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED) != 0; })) << "never minimised";
  const int before = app->draws;
  ASSERT_TRUE(RequestXWindowState(title, pid, WindowState::Hidden, false));
  EXPECT_TRUE(Watch([&] { return PageShows(); })) << "when shown again";
  EXPECT_GT(app->draws, before);
  EXPECT_FALSE(focused()) << "the focus came back, and its drawing may have hidden a missing one";
}

TEST_F(ManagedVoiceBankApp, NothingIsDrawnMinimised) {
  ASSERT_TRUE(manager.Ready());
  ASSERT_EQ(app->LoadFile(dir + "sine.wav"), 1);
  const std::string title = SDL_GetWindowTitle(SDLWindowOf(app->AppWindow));
  const int pid = int(getpid());
  CheckOutOfSight([&] { return IconifyXWindow(title, pid); }, [&] { return ActivateXWindow(title, pid); });
}

}  // namespace
