// Pictures of every view of the bank, mono and stereo, with a highlight, a
// loop with its cross-fade, slice markers and a playing note's line, drawn
// by the real GL layer into test-output/sampler/views/ (emptied first) as
// PNG files, with views.txt naming each, for a person to judge. Each picture
// must show its waveform's own colours.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/draw/draw2d.h"
#include "platform/image/pixmap.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"
#include "source/sampler/beatslice.h"
#include "source/sampler/voice.h"
#include "source/shell/tini.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"
#include "tests/voicebank/manual_output.h"

namespace {

// The view sits 8 pixels in from each edge, so it is 884 by 224 and its far corner is at (892,
// 232). Capture and Count also run over kW by kH, so the context, the read-back and the counting
// change size together.
constexpr int kW = 900, kH = 240;
constexpr int kX = 8, kY = 8, kViewW = kW - 16, kViewH = kH - 16;
// Two seconds at 44100, or four hits of 22050 frames. The windows, loop and cursor positions below
// are fixed frame numbers chosen inside this length, so a shorter sample would leave some of them
// past its end.
constexpr int kFrames = 88200;
// Relative to the working directory. The final slash matters, since file names are appended to it
// directly.
const std::string kDir = "test-output/sampler/views/";

struct Rgb {
  int r, g, b;
};

// Four struck tones a half second apart over a low hum; the right side
// decays faster and sits a fifth higher.
std::shared_ptr<TAudioSample> Hits(int channels) {
  auto s = CreateAudioSample(kFrames, 44100, channels == 1 ? SF_MONO16 : SF_STEREO16);
  auto* p = reinterpret_cast<int16_t*>(s->data());
  for (int f = 0; f < kFrames; f++) {
    // The sample is split into the hit number and the frame within that hit: frame 50000 is hit 2,
    // 5900 frames in. The decay uses t, so each hit starts again at full level.
    const int t = f % 22050, hit = f / 22050;
    for (int ch = 0; ch < channels; ch++) {
      // Periods are in frames, so the first left tone is 44100 / 100 = 441 Hz. Each later hit is
      // 12 frames longer and therefore lower: 100, 112, 124, 136 on the left.
      const double period = (ch ? 66.0 : 100.0) + 12 * hit;
      // The peak can't exceed 15000 + 2500 = 17500, which fits 16 bits without clamping. The hum
      // runs on f rather than t, so it carries on unbroken through the hits; its 441-frame period
      // goes exactly 50 times into a hit.
      const double v = 15000 * std::exp(-t / (ch ? 4000.0 : 7000.0)) * std::sin(2 * M_PI * t / period) +
                       2500 * std::sin(2 * M_PI * f / 441.0);
      p[size_t(f) * channels + ch] = int16_t(std::lround(v));
    }
  }
  return s;
}

class ViewPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx = std::make_unique<TestGLContext>(kW, kH);
    if (!ctx->Ok()) GTEST_SKIP() << ctx->Error();
    // Output is held back from here on; TearDown ends the capture and prints it only for a failed
    // test.
    testing::internal::CaptureStdout();
    StartMGraphics();
    ImageFont = LoadImageFont(SansFontPath(), 12);
    SetImageFont(ImageFont);
    SetDrawGraphics(kW, kH);
    SetDrawBlend(BlendMode::Alpha);
    SamplerStartup();
    SamplerResetGlobals();
    BeatSliceResetGlobals();
    App_SupportDir = TestTempDir() + "support/";
    ASSERT_TRUE(OpenManualOutput());
  }
  void TearDown() override {
    // The bank goes first, while the sampler globals, the audio driver and the GL context it was
    // used with are still in place. The context goes last of these, after the drawing layer has
    // let go of its font.
    bank.reset();
    SamplerResetGlobals();
    BeatSliceResetGlobals();
    SetAudioDriver("Null");
    SetImageFont(nullptr);
    ctx.reset();
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", out.c_str());
  }

  // The view state the pictures share: a view window over the second hit, a
  // highlight before it, a loop inside it with a cross-fade point, the edit
  // window over the first second, the beat slices found, and a note playing
  // a little way into the view window.
  void Stage(int sv) {
    // Both sub-voices must be loaded before this, as the pair is dereferenced at once.
    TVoice& v = *bank->Pair(1, sv);
    // The second strike, at frame 22050, falls about a fifth of the way into this window.
    v.WindowStart = 20000, v.WindowEnd = 30000;
    v.HighlightStart = 21000, v.HighlightEnd = 22500;
    // The last argument picks the loop point: 0 is the start, 1 the end and 6 the cross-fade
    // point, giving 26000, 28500 and 27500.
    bank->SetLoop(1, sv, 26000, 0);
    bank->SetLoop(1, sv, 28500, 1);
    bank->SetLoop(1, sv, 27500, 6);
    // Index 7 takes the loop flag rather than a level, hence the cast to float.
    bank->SetVolume(1, sv, 7, float(VOICE_LOOPED));
    v.EditWindowStart = 0, v.EditWindowEnd = 44100;
    // The slices go into globals, not into the voice, which is why the test resets them for every
    // picture.
    FindBeatSlices(v.SamplePtr, v.Frames(), v.Channels() > 1 ? 1 : 0, BeatSliceRatio);
    bank->PlayNote(1, sv, 1.0f);
    // The note advances only as output is pulled, so this must follow PlayNote. At 24500 the play
    // line stands 45% across the 20000 to 30000 window, and short of the loop start at 26000.
    PullOutput(24500);
  }

  // Reads the frame just drawn and turns it upright: GL returns the bottom row first, so row 0 of
  // the picture comes from row 239 of the buffer.
  TPixmap Capture() {
    TPixmap p(kW, kH, PixelFormat::RGBA8);
    std::vector<uint8_t> rows(size_t(kW) * kH * 4);
    glReadBuffer(GL_BACK);
    // Rows must come without padding, because the copy below steps by exactly kW * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < kH; y++) std::copy_n(rows.data() + size_t(kH - 1 - y) * kW * 4, size_t(kW) * 4, p.Row(y));
    return p;
  }
  // Pixels within 10 of the colour on every channel.
  static int Count(const TPixmap& p, Rgb c) {
    int n = 0;
    for (int y = 0; y < kH; y++)
      for (int x = 0; x < kW; x++) {
        const uint32_t px = p.ReadPixel(x, y);
        const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
        // The comparison adds 0 or 1. With this tolerance kGrey (170) takes in 160 to 180 and
        // kLight (190) takes in 180 to 200, so the two overlap only at 180.
        n += std::abs(r - c.r) <= 10 && std::abs(g - c.g) <= 10 && std::abs(b - c.b) <= 10;
      }
    return n;
  }

  std::unique_ptr<TestGLContext> ctx;
  // Made anew for each picture by the test.
  std::unique_ptr<TVoices> bank;
};

// One entry of the test's table. state adjusts the bank after Stage has set it up, and draw runs
// once the canvas is cleared.
struct Picture {
  std::string file, title;
  int subVoice;  // 1 mono, 2 stereo
  std::function<void(TVoices&, int sv)> state;
  std::function<int(TVoices&, int sv)> draw;
  std::vector<Rgb> tones;  // colours of its waveform that must show
};

constexpr int kTint[3] = {90, 150, 240};
const Rgb kGrey{170, 170, 170}, kLight{190, 190, 190}, kWhite{255, 255, 255}, kYellow{255, 255, 0};
// The overview's window colours under its overlay, black at 0.2.
const Rgb kRedShaded{204, 32, 32}, kYellowShaded{204, 204, 0};
// These are the colours at full strength. The shaded red above is 0.8 of this one: 255 becomes 204
// and 40 becomes 32.
const Rgb kRed{255, 40, 40}, kMagenta{255, 40, 255}, kCyan{40, 255, 255}, kPale{250, 250, 190},
    kTrace{150, 200, 160}, kLFOCurve{220, 220, 160}, kGreen{0, 200, 0};
// The combined view draws at 0.7 over its grey 30.
const Rgb kCombinedGrey{128, 128, 128}, kCombinedYellow{188, 188, 9};

// Draws the main waveform view in the standard rectangle, which the call takes both as a size and
// as a far corner. With zoomed at 0 it shows the whole sample, with 1 the view window.
int Wave(TVoices& b, int sv, int zoomed, int highlight) {
  return b.Display2D(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, zoomed, highlight, kTint[0], kTint[1],
                     kTint[2]);
}

// Builds a table of pictures first, then draws them in one loop, each from a fresh bank. A new
// view needs only a table entry: a file name, a title, a sub-voice, a state change, a draw call
// and the colours to look for.
TEST_F(ViewPictures, EveryViewMonoAndStereo) {
  // For pictures that need nothing beyond what Stage sets up.
  const auto same = [](TVoices&, int) {};
  std::vector<Picture> more;
  std::vector<Picture> pictures = {
      {"wave-overview-mono.png", "Waveform overview, mono: window in red, highlight, loop, note's play line", 1, same,
       [](TVoices& b, int sv) { return Wave(b, sv, 0, 1); }, {kRedShaded, kGrey, kYellowShaded}},
      {"wave-zoomed-mono.png", "Waveform zoomed to the view window, mono: highlight, loop in white, play line", 1,
       same, [](TVoices& b, int sv) { return Wave(b, sv, 1, 1); }, {kGrey, kLight, kWhite, kYellow}},
      {"wave-overview-segments-mono.png", "Waveform overview in the segment display: one segment and the grid", 1,
       [](TVoices& b, int sv) {
         // A segment after the loop, where the waveform is drawn opaque.
         b.SetSegmentSize(1, sv, 4410);
         b.SetDisplay(1, sv, 13);
         b.Pair(1, sv)->WindowStart = 40000;
       }, [](TVoices& b, int sv) { return Wave(b, sv, 0, 0); },
       {kRedShaded, kGrey}},
      {"wave-overview-stereo.png", "Waveform overview, stereo: both sides, window in red, play line", 2, same,
       [](TVoices& b, int sv) { return Wave(b, sv, 0, 1); }, {kRedShaded, kGrey, kYellowShaded}},
      {"wave-zoomed-stereo.png", "Waveform zoomed, stereo: highlight with its range labels, loop, play line", 2,
       same, [](TVoices& b, int sv) { return Wave(b, sv, 1, 1); }, {kGrey, kLight, kWhite, kYellow}},
      {"wave2-zoomed-stereo.png", "Second stereo waveform, zoomed: highlight, loop, play line", 2, same,
       [](TVoices& b, int sv) {
         return b.Display2DStereox(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, 1, 1, kTint[0],
                                   kTint[1], kTint[2]);
       },
       {kGrey, kLight, kWhite, kYellow}},
  };
  // The edit, beat-slice, segment, 3D, LFO, combined, wavetable and wave
  // data views, mono and stereo alike.
  for (int sv : {1, 2}) {
    const std::string side = sv == 1 ? "mono" : "stereo";
    auto file = [&](const char* name) { return std::string(name) + "-" + side + ".png"; };
    // Makes a state function for a segment display: 13 is one segment, 14 the grid, 11 the 3D rows
    // and 12 the true 3D view. The inner lambda copies its values, because it runs long after this
    // call's parameters are gone.
    auto mode = [](int display, int size, int step) {
      return [=](TVoices& b, int sv) {
        b.SetSegmentSize(1, sv, size);
        b.SetSegmentStep(1, sv, step);
        b.SetDisplay(1, sv, display);
        b.SetWindowStart(1, sv, 26000);
        // Finds the entry that holds frame 26000. With 882 frames and step 1 it is 29, which
        // starts at 25578; with step 2 entries lie 1764 frames apart, so it is 14, starting at
        // 24696.
        b.Pair(1, sv)->CurrSegment = 26000 / (size * step);
      };
    };
    const auto zoomedView = [](TVoices& b, int sv) { return Wave(b, sv, 1, 0); };
    more.push_back({file("edit-overview"), "Edit view overview: the edit window boxed, highlight, loop, play line",
                    sv, same,
                    [](TVoices& b, int sv) {
                      return b.Display2DEdit(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, 0, kTint[0],
                                             kTint[1], kTint[2], 30000, 1);
                    },
                    {kGrey}});
    more.push_back({file("edit-zoomed"),
                    "Edit view of the edit window: highlight, loop, cross-fade, play line, cursor with Pos and Val",
                    sv, same,
                    [](TVoices& b, int sv) {
                      return b.Display2DEdit(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, 1, kTint[0],
                                             kTint[1], kTint[2], 30000, 1);
                    },
                    {kGrey, kWhite, kYellow, kGreen}});
    more.push_back({file("beatslice"), "Beat-slice view: slice markers A 1 .. with tabs and remove boxes, cursor", sv,
                    same,
                    [](TVoices& b, int sv) {
                      b.Display2DBeatSlice(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, 1, kTint[0],
                                           kTint[1], kTint[2], 30000, 1);
                      // The test loop ignores what draw returns; the 0 only satisfies the function
                      // type.
                      return 0;
                    },
                    {kGrey, kYellow}});
    more.push_back({file("segment"), "One segment of 882 frames, the one at the view window", sv,
                    mode(13, 882, 1), zoomedView, {kYellow}});
    // 88200 / 882 gives exactly 100 segments, with no partial one at the end.
    more.push_back({file("segments"), "Segment grid, 882 frames a segment, the view window's segment in red", sv,
                    mode(14, 882, 1), zoomedView, {kRed, kGrey}});
    more.push_back({file("3d"), "3D view: every second segment of 882 frames as a row, the window's in red", sv,
                    mode(11, 882, 2), zoomedView, {kRed, kGrey}});
    // mode is captured by value because this entry outlives the loop pass that defines it.
    more.push_back({file("3d-true"), "True 3D view, turned and spaced, with its help line", sv,
                    [mode](TVoices& b, int sv) {
                      mode(12, 882, 2)(b, sv);
                      b.SetWindow3d(1, sv, 240, 60);
                      b.SetWindow3dSpacing(1, sv, 4, 70);
                    },
                    zoomedView, {kRed, kGrey}});
    // The sample ends at 88200, so the last 11800 frames of the axis, about 104 pixels, are the
    // flat line. The expected grey is 0.7 * 170 + 0.3 * 30 = 128.
    more.push_back({file("combined"), "Combined view on a time axis of 100000 frames: the flat line past the end", sv,
                    same,
                    [](TVoices& b, int sv) {
                      b.DisplayCombine2D(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, 0, 0, 0, 100000,
                                         1);
                      return 0;
                    },
                    {kCombinedGrey, kCombinedYellow}});
    more.push_back({file("wavetables"), "The sample cut into 64 wavetables, stacked; table 20 red, marks A and B", sv,
                    [](TVoices& b, int sv) {
                      // Marks 4 and 40 stay clear of the selected table 20, so the three colours
                      // checked don't compete for one table.
                      b.Pair(1, sv)->MarkA = 4;
                      b.Pair(1, sv)->MarkB = 40;
                    },
                    [](TVoices& b, int sv) {
                      return b.DisplayHarmonicTables(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, 2, 20);
                    },
                    {kRed, kMagenta, kCyan}});
    // Marks count from zero, so MarkA = 4 belongs to table 5.
    more.push_back({file("wavetable"), "Wavetable 5 of 64 alone, marked A", sv,
                    [](TVoices& b, int sv) { b.Pair(1, sv)->MarkA = 4; },
                    [](TVoices& b, int sv) {
                      return b.DisplayHarmonicTable(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, 2, 5, 0,
                                                    0, 0, 0, 0);
                    },
                    {kPale}});
    more.push_back({file("wavdata"), "Wave data overview from the sub-voice's 512 display points, play marker", sv,
                    same,
                    [](TVoices& b, int sv) {
                      // DisplayWavData takes no colour and draws in the current one, so this must
                      // match kTrace.
                      SetDrawColor(150, 200, 160);
                      b.DisplayWavData(1, sv, kX, kY, kViewW, kViewH, kX + kViewW, kY + kViewH, -1);
                      return 0;
                    },
                    {kTrace, kYellow}});
  }
  more.push_back({"lfo.png", "LFO view: the first LFO's shape, name and rate", 1,
                  [](TVoices& b, int sv) {
                    b.SetLFOWave(1, sv, 0, 0);
                    b.SetLFO(1, sv, 1, 250);
                  },
                  [](TVoices& b, int sv) { return b.DisplayLFO(1, sv, 0, kX, kY, kViewW, kViewH); }, {kLFOCurve}});
  // The edit and beat-slice views as small as voicebank's in windows of
  // 640 x 480 and 300 x 260, each in its own clip rectangle as the window
  // draws them: the labels that find room stand whole and apart.
  const struct {
    const char* window;
    int w, editH, slicesH;
  } small[] = {{"640x480", 320, 95, 122}, {"300x260", 138, 45, 58}};
  for (const auto& s : small) {
    const std::string window = s.window;
    more.push_back({"edit-" + window + "-mono.png", "Edit view as small as in a window of " + window, 1, same,
                    [s](TVoices& b, int sv) {
                      // Limits drawing to the small panel. The test loop sets the full viewport
                      // again before the next picture is drawn.
                      SetViewport(kX, kY, s.w, s.editH);
                      return b.Display2DEdit(1, sv, kX, kY, s.w, s.editH, kX + s.w, kY + s.editH, 1, kTint[0],
                                             kTint[1], kTint[2], 30000, 1);
                    },
                    {kGrey}});
    more.push_back({"beatslice-" + window + "-mono.png", "Beat-slice view as small as in a window of " + window, 1,
                    same,
                    [s](TVoices& b, int sv) {
                      SetViewport(kX, kY, s.w, s.slicesH);
                      b.Display2DBeatSlice(1, sv, kX, kY, s.w, s.slicesH, kX + s.w, kY + s.slicesH, 1, kTint[0],
                                           kTint[1], kTint[2], 30000, 1);
                      return 0;
                    },
                    {kGrey}});
  }
  pictures.insert(pictures.end(), more.begin(), more.end());

  std::error_code error;
  // The error code keeps a missing folder from throwing. Everything already in the folder is
  // deleted.
  std::filesystem::remove_all(kDir, error);
  // True only when a directory was really created, so a folder that could not be removed stops the
  // test here instead of mixing old pictures with new.
  ASSERT_TRUE(std::filesystem::create_directories(kDir));
  std::ofstream index(kDir + "views.txt");
  for (const Picture& pic : pictures) {
    SCOPED_TRACE(pic.file);
    // A fresh bank keeps one picture's windows, marks and display mode out of the next.
    bank = std::make_unique<TVoices>();
    bank->Init();
    ASSERT_EQ(bank->TransferToVoice(1, 1, Hits(1), "", "hits.wav", "hits", 0, 0, 0), 1);
    ASSERT_EQ(bank->TransferToVoice(1, 2, Hits(2), "", "hits2.wav", "hits stereo", 0, 0, 0), 1);
    // The slices are global and outlive the old bank, so they are cleared separately, before Stage
    // finds new ones.
    BeatSliceResetGlobals();
    Stage(pic.subVoice);
    pic.state(*bank, pic.subVoice);
    // This background is more than 10 away from every expected tone, so an empty picture counts no
    // matching pixels.
    SetClsColor(34, 36, 42);
    Cls();
    // Each picture is a view of its own: its labels start anew.
    SetViewport(0, 0, kW, kH);
    SetDrawAlpha(1.0f);
    pic.draw(*bank, pic.subVoice);
    const TPixmap frame = Capture();
    EXPECT_TRUE(SavePixmapPNG(frame, kDir + pic.file));
    index << pic.file << ": " << pic.title << "\n";
    // Eight pixels are enough to prove a colour is present, even in a thin line. EXPECT lets the
    // remaining tones and pictures go on after a miss, whereas a failed load above ends the test.
    for (const Rgb& tone : pic.tones)
      EXPECT_GE(Count(frame, tone), 8) << "colour " << tone.r << "," << tone.g << "," << tone.b;
  }
}

}  // namespace
