/*
 * Checks how the bank stores and clamps what a view shows: the window, the edit window, segment
 * size and step, zoom and 3D spacing. One table-driven test loads a pair, puts its voice in a
 * known state, makes one call on the bank, then compares the answer and both windows. Two more
 * tests send empty pairs, zero sizes, tiny views and extreme steps. Nothing is drawn; results are
 * read from the voice's own fields, so a pair must be loaded before its fields are set.
 */
#include <climits>
#include <cmath>
#include <functional>

#include "tests/sampler/sampler_fixture.h"

namespace {

using ViewStateTest = SamplerTest;

// An end of -1 marks a window as unset, so 0..-1 differs from the zero-length 0..0.
struct Window {
  int start, end;
  bool operator==(const Window&) const = default;
};
// gtest finds this by argument-dependent lookup and prints a failed comparison as 256..384 rather
// than as raw bytes.
std::ostream& operator<<(std::ostream& os, const Window& w) { return os << w.start << ".." << w.end; }

// The setup runs after the loop's defaults are written, so it needs to name only the fields that
// differ from them.
struct Case {
  const char* name;
  int display, frames, channels;
  std::function<void(TVoice&)> setup;
  std::function<int(TVoices&)> op;  // on voice 1, sub-voice 1
  int result;
  Window view, edit;  // expected afterwards
};

TEST_F(ViewStateTest, NumberedCases) {
  // The inner lambda captures s and e by value because it runs in the loop below, long after this
  // call has returned.
  const auto view = [](int s, int e) { return [=](TVoice& x) { x.WindowStart = s, x.WindowEnd = e; }; };
  const auto edit = [](int s, int e) { return [=](TVoice& x) { x.EditWindowStart = s, x.EditWindowEnd = e; }; };
  const Window none{0, -1};
  // Some expected values worked out: a snapped start of 300 falls to 2 * 128 = 256 and ends 128
  // later. Stereo data of 1000 frames counts 2000 words, so the held window is 1999 - 128 = 1871
  // to 1999. Three steps back at step 4 move 12, from 100 to 88. Zoom 300 of 600 spans half of
  // 10000, giving 1000..6000. Mouse 250 in width 502 is the middle, 5000, less half the window,
  // 4500. Grid cell 22 at step 2 starts at 22 * 2 * 128 = 5632.
  const std::vector<Case> cases = {
      {"1 segment snap", 13, 1000, 2, view(0, -1), [](TVoices& b) { return b.SetWindowStart(1, 1, 300); }, 0, {256, 384}, none},
      {"1 held at the end", 13, 1000, 2, view(0, -1), [](TVoices& b) { return b.SetWindowStart(1, 1, 1950); }, 0, {1871, 1999}, none},
      {"2 held one before the end", 10, 1000, 1, view(0, 400), [](TVoices& b) { return b.SetWindowStart(1, 1, 800); }, 0, {599, 999}, none},
      {"2 again: unmoved", 10, 1000, 1, view(599, 999), [](TVoices& b) { return b.SetWindowStart(1, 1, 800); }, 1, {599, 999}, none},
      {"3 unset: start", 10, 1000, 1, view(0, -1), [](TVoices& b) { return b.SetWindowStart(1, 1, 300); }, 0, {0, -1}, none},
      {"3 unset: pos", 10, 1000, 1, view(0, -1), [](TVoices& b) { return b.SetWindowPos(1, 1, 3); }, 0, {0, -1}, none},
      {"3 unset: mouse", 10, 1000, 1, view(0, -1), [](TVoices& b) { return b.SetWindowFromMouse(1, 1, 50, 102); }, 0, {0, -1}, none},
      {"4 one stride forward", 14, 10000, 1, view(0, 128), [](TVoices& b) { return b.SetWindowPos(1, 1, 5); }, 0, {128, 256}, none},
      {"4 one stride back", 13, 10000, 1, view(512, 640), [](TVoices& b) { return b.SetWindowPos(1, 1, 0); }, 0, {384, 512}, none},
      {"5 back 12", 10, 10000, 1, [](TVoice& x) { x.WindowStart = 100, x.WindowEnd = 500, x.SegmentStep = 4; },
       [](TVoices& b) { return b.SetWindowPos(1, 1, -3); }, 0, {88, 488}, none},
      {"5 back to 0", 10, 10000, 1, [](TVoice& x) { x.WindowStart = 10, x.WindowEnd = 410, x.SegmentStep = 4; },
       [](TVoices& b) { return b.SetWindowPos(1, 1, -3); }, 0, {0, 400}, none},
      {"6 minimum 400", 10, 10000, 1, view(1000, 1500), [](TVoices& b) { return b.SetWindowModify(1, 1, -150); }, 0, {1000, 1400}, none},
      {"6 narrow", 10, 10000, 1, view(1000, 2000), [](TVoices& b) { return b.SetWindowModify(1, 1, -450); }, 0, {1450, 1550}, none},
      {"6 crossed", 10, 10000, 1, view(1000, 2000), [](TVoices& b) { return b.SetWindowModify(1, 1, -600); }, 0, {1600, 2000}, none},
      {"7 unset narrowed", 10, 10000, 1, view(0, -1), [](TVoices& b) { return b.SetWindowModify(1, 1, -100); }, 0, {100, 9900}, none},
      {"7 unset widened", 10, 10000, 1, view(0, -1), [](TVoices& b) { return b.SetWindowModify(1, 1, 50); }, 0, {0, -1}, none},
      {"7 mode 13", 13, 10000, 1, view(0, -1), [](TVoices& b) { return b.SetWindowModify(1, 1, -100); }, 0, {0, -1}, none},
      {"7 mode 14", 14, 10000, 1, view(0, 128), [](TVoices& b) { return b.SetWindowModify(1, 1, -100); }, 0, {0, 128}, none},
      {"8 zoom 300", 10, 10000, 1, edit(1000, -1), [](TVoices& b) { return b.SetZoom(1, 1, 300); }, 0, none, {1000, 6000}},
      {"8 zoom 0", 10, 10000, 1, edit(1000, -1), [](TVoices& b) { return b.SetZoom(1, 1, 0); }, 0, none, {1000, 10000}},
      {"8 zoom 600", 10, 10000, 1, edit(1000, -1), [](TVoices& b) { return b.SetZoom(1, 1, 600); }, 0, none, {1000, 1000}},
      {"9 edit mouse middle", 10, 10000, 1, edit(1000, 2001), [](TVoices& b) { return b.SetEditWindowFromMouse(1, 1, 250, 502); }, 0, none, {4500, 5500}},
      {"9 edit mouse end", 10, 10000, 1, edit(1000, 2001), [](TVoices& b) { return b.SetEditWindowFromMouse(1, 1, 500, 502); }, 0, none, {9000, 10000}},
      {"10 grid cell", 14, 10000, 1, [](TVoice& x) { x.WindowEnd = -1, x.SegmentStep = 2; },
       [](TVoices& b) { return b.SetSegmentFromMouse(1, 1, 125, 45, 30, 40, 500, 240); }, 22, {5632, 5760}, none},
      {"10 not mode 14", 13, 10000, 1, [](TVoice& x) { x.WindowEnd = -1, x.SegmentStep = 2; },
       [](TVoices& b) { return b.SetSegmentFromMouse(1, 1, 125, 45, 30, 40, 500, 240); }, 0, {0, -1}, none},
      {"11 all mono", 10, 3000, 1, view(5, 9), [](TVoices& b) { return b.SetWindowAll(1, 1); }, 0, {0, 0}, none},
      {"11 all stereo", 10, 3000, 2, view(5, 9), [](TVoices& b) { return b.SetWindowAll(1, 1); }, 0, {0, 3000}, none},
      {"13 size held at L", 10, 3000, 1, view(0, -1), [](TVoices& b) { return b.SetSegmentSize(1, 1, 5000) + b.GetSegmentSize(1, 1); }, 3000, {0, 3000}, none},
  };
  for (const Case& c : cases) {
    bank->NewVoices();
    TVoice* voice = Load(1, 1, c.frames, c.channels);
    // A failed load ends the whole test here, so the cases after it do not run.
    ASSERT_NE(voice, nullptr);
    voice->CurrDisplay = c.display;
    // Must come before the setup, which overrides it; the grid cases set only WindowEnd and rely
    // on the start of 0.
    voice->WindowStart = 0, voice->WindowEnd = -1, voice->EditWindowStart = 0, voice->EditWindowEnd = -1;
    c.setup(*voice);
    EXPECT_EQ(c.op(*bank), c.result) << c.name;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Window{voice->WindowStart, voice->WindowEnd}), c.view) << c.name;
    // Checked for every case, so a call that moves the view must also leave the edit window alone,
    // and the reverse.
    EXPECT_EQ((Window{voice->EditWindowStart, voice->EditWindowEnd}), c.edit) << c.name;
  }
}

TEST_F(ViewStateTest, SpacingAndEmptyPairs) {
  TVoice* voice = Load(1, 1, 1000);
  EXPECT_EQ(bank->SetWindow3dSpacing(1, 1, 35, 70), 1);
  EXPECT_FLOAT_EQ(voice->Spacing3d, 35.0f);
  // The same values again answer 0: the answer tells whether the spacing changed.
  EXPECT_EQ(bank->SetWindow3dSpacing(1, 1, 35, 70), 0);
  EXPECT_EQ(bank->SetWindow3dSpacing(1, 1, -5, 100), 1);
  EXPECT_EQ(voice->Spacing3d, 0.0f);
  for (int a : {5, 0, -5}) {  // an extent of 0 gives no infinity or NaN
    bank->SetWindow3dSpacing(1, 1, a, 0);
    // An exact comparison catches both failures, since neither infinity nor NaN equals 0.
    EXPECT_EQ(voice->Spacing3d, 0.0f) << a;
  }

  // 14: every getter of an empty pair answers 0, GetWindowEnd -1.
  for (auto [v, sv] : {std::pair{2, 2}, std::pair{40, 1}, std::pair{-1, 3}}) {
    EXPECT_EQ(bank->GetSegmentSize(v, sv), 0);
    EXPECT_EQ(bank->GetWindowSize(v, sv), 0);
    EXPECT_EQ(bank->GetSegmentStep(v, sv), 0);
    EXPECT_EQ(bank->GetSegment(v, sv), 0);
    EXPECT_EQ(bank->GetLastSegment(v, sv), 0);
    EXPECT_EQ(bank->GetWindowStart(v, sv), 0);
    // With the start of 0 this reads as 0..-1, the same as an unset window.
    EXPECT_EQ(bank->GetWindowEnd(v, sv), -1);
    EXPECT_EQ(bank->SetWindowStart(v, sv, 5), 0);
    EXPECT_EQ(bank->SetSegmentFromMouse(v, sv, 5, 5, 0, 0, 100, 100), 0);
  }
}

TEST_F(ViewStateTest, GuardsAgainstBadGeometryAndState) {
  TVoice* voice = Load(1, 1, 5000);
  // Segment size and step of 0 are held at 1.
  bank->SetSegmentStep(1, 1, 0);
  EXPECT_EQ(voice->SegmentStep, 1);
  // Written straight to the fields, past the setter that holds the step at 1, so the getters have
  // to cope with zeros themselves.
  voice->SegmentSize = 0, voice->SegmentStep = 0;
  EXPECT_EQ(bank->GetWindowSize(1, 1), 1);
  // With the step taken as 1, 5000 frames give 5000.
  EXPECT_EQ(bank->GetLastSegment(1, 1), 5000);
  voice->CurrDisplay = 12;
  EXPECT_EQ(bank->SetWindowFromMouse(1, 1, 40, 100), 0);
  EXPECT_EQ(bank->SetWindowStart(1, 1, 77), 0);
  EXPECT_EQ(voice->WindowStart, 77);

  // An empty sample stores no segment size of 0.
  TVoice* empty = Load(1, 2, 0);
  // A load of 0 frames may give no voice; the checks are then skipped.
  if (empty) {
    bank->SetSegmentSize(1, 2, 500);
    // Holding 500 to the sample's length alone would store 0, a later divisor.
    EXPECT_EQ(empty->SegmentSize, 1);
    empty->CurrDisplay = 11;
    bank->SetWindowFromMouse(1, 2, 40, 100);
    EXPECT_GE(empty->WindowStart, 0);
  }

  // Narrow views and grids change nothing.
  voice->CurrDisplay = 10, voice->WindowStart = 100, voice->WindowEnd = 600;
  voice->EditWindowStart = 100, voice->EditWindowEnd = 600;
  // A width of 502 has 500 usable columns in the cases above, so these widths leave none, or
  // fewer, to divide by.
  for (int w : {2, 1, 0, -4}) {
    EXPECT_EQ(bank->SetWindowFromMouse(1, 1, 1, w), 0);
    bank->SetEditWindowFromMouse(1, 1, 1, w);
  }
  // Mode 14 is needed here: in other modes the call answers 0 anyway and the small grid would go
  // untested.
  voice->CurrDisplay = 14;
  EXPECT_EQ(bank->SetSegmentFromMouse(1, 1, 5, 5, 0, 0, 9, 200), 0);
  EXPECT_EQ(bank->SetSegmentFromMouse(1, 1, 5, 5, 0, 0, 200, 11), 0);
  voice->CurrDisplay = 10;
  // One comparison after all the calls is enough, as both windows started at 100..600.
  EXPECT_EQ((Window{voice->WindowStart, voice->WindowEnd}), (Window{100, 600}));
  EXPECT_EQ((Window{voice->EditWindowStart, voice->EditWindowEnd}), (Window{100, 600}));

  // A zoom above 600 is held at 600: the end never falls before the start.
  bank->SetZoom(1, 1, 5000);
  EXPECT_EQ((Window{voice->EditWindowStart, voice->EditWindowEnd}), (Window{100, 100}));

  // Extreme steps saturate instead of overflowing.
  voice->SegmentSize = 128, voice->SegmentStep = 1;
  // INT_MIN has no positive counterpart, so negating it overflows, while INT_MIN + 1 negates to
  // INT_MAX. The windows are not reset between rounds, so each step starts from what the last one
  // left.
  for (int d : {INT_MAX, INT_MIN, INT_MIN + 1}) {
    bank->SetWindowPos(1, 1, d);
    bank->SetWindowPos2(1, 1, d);
    bank->ForceModifyStart(1, 1, d);
    bank->ModifyEditWindowStart(1, 1, d);
    bank->SetWindowModify(1, 1, d);
    // A sum that wrapped round would show up as a negative start; the ends are not checked.
    EXPECT_GE(voice->WindowStart, 0) << d;
    EXPECT_GE(voice->EditWindowStart, 0) << d;
  }
}

}  // namespace
