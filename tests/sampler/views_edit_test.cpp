// The edit views on the recording device.
#include <algorithm>
#include <cmath>

#include "tests/sampler/view_fixture.h"

namespace {

class StereoEditBank : public TVoices {
 public:
  int Display2DEditStereo(int, int, int x, int, int, int, int, int, int zoomed, int, int, int, int timeFrame,
                          int framed) override {
    got = {x, zoomed, timeFrame, framed};
    return 0;
  }
  std::vector<int> got;
};

using EditHandOff = ViewTestOf<StereoEditBank>;

TEST_F(EditHandOff, StereoPairsGoToTheStereoViewWithTheFrameInWords) {
  Silent(1, 1, 100, 2);
  EXPECT_EQ(bank.Display2DEdit(1, 1, 7, 0, 50, 40, 57, 40, 1, 0, 0, 0, 33, 1), 1);
  EXPECT_EQ(bank.got, (std::vector<int>{7, 1, 66, 1}));
  // A frame past half the int range is held, not wrapped.
  bank.Display2DEdit(1, 1, 7, 0, 50, 40, 57, 40, 0, 0, 0, 0, 2000000000, 0);
  EXPECT_EQ(bank.got, (std::vector<int>{7, 0, INT_MAX, 0}));
  EXPECT_TRUE(rec.calls.empty());
}

using EditView = ViewTest;

TEST_F(EditView, EmptyPairsDrawNothing) {
  EXPECT_EQ(bank.Display2DEdit(1, 1, 0, 0, 100, 100, 100, 100, 1, 0, 0, 0, 0, 1), 1);
  EXPECT_EQ(bank.Display2DEditStereo(1, 1, 0, 0, 100, 100, 100, 100, 1, 0, 0, 0, 0, 1), 1);
  EXPECT_TRUE(rec.calls.empty());
}

// Rows about the centre of each channel, with y 100 and height 100.
TEST_F(EditView, RowsOfValues) {
  Put(1, 1, {32767, 0, -32768});
  bank.Display2DEdit(1, 1, 0, 100, 5, 100, 5, 200, 1, 0, 0, 0, 99, 0);
  std::vector<float> rows;
  for (const DrawCall& c : Segments()) rows.push_back(c.xy[3]);
  EXPECT_EQ(rows, (std::vector<float>{101, 150, 198}));

  Put(1, 2, {32767, -32768, 0, 0, -32768, 32767}, 2);
  rec.calls.clear();
  bank.Display2DEditStereo(1, 2, 0, 100, 8, 100, 8, 200, 1, 0, 0, 0, 99, 1);
  std::vector<float> left, right;
  for (const DrawCall& c : Segments()) (c.xy[3] < 150 ? left : right).push_back(c.xy[3]);
  EXPECT_EQ(left, (std::vector<float>{101, 101, 125, 125, 148, 148}));
  EXPECT_EQ(right, (std::vector<float>{198, 198, 175, 175, 151, 151}));
  std::vector<std::pair<float, int>> separators;
  for (const DrawCall& l : Lines())
    if (l.xy[1] == l.xy[3] && l.xy[0] == 0 && l.xy[2] == 8) separators.push_back({l.xy[1], l.r});
  EXPECT_EQ(separators, (std::vector<std::pair<float, int>>{{150, 0}, {151, 255}}));
}

// Framed or not, zoomed or not: what each form draws and answers.
TEST_F(EditView, FramedZoomedAndOverview) {
  struct Case {
    int zoomed, framed, result;
    bool background, readout, box;
  };
  const Case cases[] = {{1, 1, 0, true, true, false},
                        {1, 0, 1, false, true, false},
                        {0, 1, 0, true, false, true},
                        {0, 0, 1, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoomed " << c.zoomed << " framed " << c.framed);
    TVoice& v = Silent(1, 1, 1000);
    v.HighlightStart = 100, v.HighlightEnd = 200;
    v.EditWindowStart = 0, v.EditWindowEnd = 500;
    bank.ActualTimeFrame = -7;
    rec.calls.clear();
    EXPECT_EQ(bank.Display2DEdit(1, 1, 10, 0, 102, 100, 112, 100, c.zoomed, 9, 9, 9, 250, c.framed), c.result);
    bool background = false;
    for (const DrawCall& r : Rects()) background |= r.r == (c.zoomed ? 30 : 90) && r.xy[0] == 10;
    EXPECT_EQ(background, c.background);
    const auto texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Pos:250"), c.readout ? 1 : 0);
    EXPECT_EQ(bank.ActualTimeFrame, c.readout ? 250 : -7);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Start"), c.zoomed && c.framed ? 1 : 0);
    // The overview boxes the edit window: frames 0..500 of 1000 over 102 pixels.
    bool box = false;
    for (const DrawCall& r : Rects()) box |= Near(r.alpha, 0.2f) && r.xy[0] == 10 && r.xy[2] == 10 + 51;
    EXPECT_EQ(box, c.box);
    // The zero line, in every form.
    bool zero = false;
    for (const DrawCall& l : Lines()) zero |= l.xy[1] == 50 && l.xy[3] == 50 && l.xy[0] == 10 && l.xy[2] == 112;
    EXPECT_TRUE(zero);
  }
}

// The time-frame cursor: at the first column reaching it, once, with its
// read-out and position in the bank; none before the range or past it.
TEST_F(EditView, TimeFrameCursor) {
  struct Case {
    int timeFrame;
    float white;  // the cursor's white line, -1 for none
    int pos;
  };
  const Case cases[] = {{600, 12, 0}, {640, 52, 40}, {599, -1, -1}, {2000, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeFrame);
    // Frames 600..700 over 100 columns: column i shows frame 599 + i.
    std::vector<int16_t> words(1000);
    for (size_t i = 0; i < words.size(); ++i) words[i] = int16_t(i);
    TVoice& v = Put(1, 1, words);
    v.EditWindowStart = 600, v.EditWindowEnd = 700;
    bank.ActualTimeFrame = bank.ActualTimeFramePos = -1;
    rec.calls.clear();
    bank.Display2DEdit(1, 1, 12, 0, 102, 100, 114, 100, 1, 0, 0, 0, c.timeFrame, 1);
    std::vector<float> white;
    for (const DrawCall& l : Lines())
      if (l.r == 255 && l.g == 255 && l.b == 255 && l.xy[0] == l.xy[2] && l.xy[1] == 0) white.push_back(l.xy[0]);
    if (c.white < 0) {
      EXPECT_TRUE(white.empty());
      EXPECT_EQ(bank.ActualTimeFrame, -1);
      continue;
    }
    EXPECT_EQ(white, std::vector<float>{c.white});
    EXPECT_EQ(bank.ActualTimeFrame, c.timeFrame);
    EXPECT_EQ(bank.ActualTimeFramePos, c.pos);
    const auto texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Val:" + std::to_string(c.timeFrame)), texts.end());
    // The waveform runs at 0.7 up to the cursor's column and at full alpha after it.
    for (const DrawCall& s : Segments()) EXPECT_FLOAT_EQ(s.alpha, s.xy[0] <= c.white + 1 ? 0.7f : 1.0f);
  }
}

// The cross-fade marker: green inside the loop, red with "Error" outside
// it, none at 0; it drops the waveform to alpha 0.5 until the next mark.
TEST_F(EditView, CrossFadeMarker) {
  struct Case {
    int xfade;
    int red;  // of the label box, -1 for no marker
    bool error;
  };
  for (const Case& c : {Case{500, 0, false}, Case{700, 200, true}, Case{0, -1, false}}) {
    SCOPED_TRACE(c.xfade);
    TVoice& v = Silent(1, 1, 1000);
    v.LoopStart = 400, v.LoopEnd = 600, v.LoopXFade = c.xfade;
    rec.calls.clear();
    bank.Display2DEdit(1, 1, 0, 0, 102, 100, 102, 100, 1, 0, 0, 0, 5000, 1);
    const auto texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "XFade"), c.red >= 0 ? 1 : 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Error"), c.error ? 1 : 0);
    bool box = false;
    for (const DrawCall& r : Rects()) box |= r.r == c.red && r.g == (c.error ? 0 : 200) && r.xy[2] - r.xy[0] == 50;
    EXPECT_EQ(box, c.red >= 0);
    // Column i shows frame 10 (i - 1); the loop covers columns 41 to 61, so
    // the cross reaches to 62, where the marker's colour draws a line too.
    if (c.xfade == 500) {
      EXPECT_EQ(Marks(0, 200, 0), (std::vector<float>{50, 62}));
    }
    if (c.xfade == 700) {
      // After the loop, full alpha; from the marker at column 71 on, half.
      EXPECT_EQ(Marks(200, 0, 0), std::vector<float>{62});
      for (const DrawCall& s : Segments()) {
        if (s.xy[0] == 70) {
          EXPECT_FLOAT_EQ(s.alpha, 1.0f);
        }
        if (s.xy[0] >= 72) {
          EXPECT_FLOAT_EQ(s.alpha, 0.5f);
        }
      }
    }
  }
}

// The highlight's labels: the start label at the first tinted column, or at
// the last column for a range after the drawn frames; none for a start
// below 0. An empty default range (0 to -1) labels its start at x + 2.
TEST_F(EditView, HighlightLabels) {
  struct Case {
    int start, end;
    std::vector<float> red;  // the label lines
    size_t tint;
  };
  const Case cases[] = {
      {200, 300, {22, 31}, 11}, {0, -1, {2}, 0}, {-50, 300, {31}, 31}, {5000, 6000, {101}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TVoice& v = Silent(1, 1, 1000);
    v.HighlightStart = c.start, v.HighlightEnd = c.end;
    rec.calls.clear();
    bank.Display2DEdit(1, 1, 0, 0, 102, 100, 102, 100, 1, 7, 8, 9, 5000, 1);
    EXPECT_EQ(Marks(255, 0, 0), c.red);
    EXPECT_EQ(Marks(7, 8, 9).size(), c.tint);
  }
}

// The play line: once, at the first column reaching the play position (the
// first column for one before the range), none when not playing.
TEST_F(EditView, PlayLine) {
  struct Case {
    int playing, position;
    std::vector<float> marks;
  };
  // Frames 100..600 over 50 columns: column i shows frame 90 + 10 i.
  for (const Case& c : {Case{1, 300, {22}}, Case{1, 3, {2}}, Case{0, 300, {}}, Case{1, 2000, {}}}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.position << " channels " << channels);
      TVoice& v = Silent(1, 1, 1000, channels);
      v.EditWindowStart = 100, v.EditWindowEnd = 600;
      channel->playing = c.playing, channel->position = c.position;
      rec.calls.clear();
      if (channels == 1)
        bank.Display2DEdit(1, 1, 0, 0, 52, 100, 52, 100, 1, 0, 0, 0, 5000, 1);
      else
        bank.Display2DEditStereo(1, 1, 0, 0, 52, 100, 52, 100, 1, 0, 0, 0, 5000, 1);
      EXPECT_EQ(Marks(255, 255, 0), c.marks);
    }
  }
}

}  // namespace
