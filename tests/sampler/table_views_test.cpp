#include <set>

#include "tests/sampler/view_fixture.h"

namespace {

using TableViewsTest = ViewTest;

const int kCurve[] = {250, 250, 190};

TEST_F(TableViewsTest, SingleTableTicksAndTheWordsItReads) {
  // 65536 mono frames or 32768 stereo frames: 32 tables of 2048 words, table
  // 3 from word 4096. Its first and last words are peaks, the words just
  // outside it troughs.
  for (int channels : {1, 2}) {
    std::vector<int16_t> words(65536, 0);
    words[4096] = words[6137] = 32767;
    words[4095] = words[6138] = -32768;
    Put(1, 1, words, channels);
    rec.calls.clear();
    EXPECT_EQ(bank.DisplayHarmonicTable(1, 1, 0, 0, 330, 200, 330, 200, 1, 3, 0, 0, 0, 0, 0), 0);
    std::set<float> ticks;
    for (const DrawCall& c : LinesIn(60, 60, 60))
      if (c.xy[0] == c.xy[2]) ticks.insert(c.xy[0]);
    std::set<float> expected;
    for (int t = 5; t <= 325; t += 20) expected.insert(float(t));
    EXPECT_EQ(ticks, expected);

    const std::vector<DrawCall> curve = LinesIn(kCurve[0], kCurve[1], kCurve[2]);
    ASSERT_EQ(curve.size(), 320u);
    EXPECT_EQ(curve.front().xy[0], 5);
    EXPECT_EQ(curve.front().xy[1], 4);  // word 4096 before and at the first column
    EXPECT_EQ(curve.back().xy[2], 325);
    EXPECT_EQ(curve.back().xy[3], 4);  // word 6137 at the last
    for (const DrawCall& c : curve) EXPECT_NE(c.xy[3], 195) << "read outside the table";
  }
}

TEST_F(TableViewsTest, SingleTableRowsCaptionsAndLine) {
  // Height 200 (centre 100): the rows of the value table.
  const int values[] = {32767, 16384, 0, -16384, -32768}, rows[] = {4, 52, 100, 147, 195};
  for (int i = 0; i < 5; i++) {
    Put(1, 1, std::vector<int16_t>(3200, int16_t(values[i])));
    rec.calls.clear();
    bank.DisplayHarmonicTable(1, 1, 0, 0, 330, 200, 330, 200, 1, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(LinesIn(kCurve[0], kCurve[1], kCurve[2])[10].xy[3], rows[i]) << values[i];
  }

  const struct {
    int markA, markB;
    const char* caption;
  } marks[] = {{2, 2, "Marked A & B"}, {2, 5, "Marked A"}, {-1, 2, "Marked B"}, {0, 5, nullptr}};
  for (const auto& m : marks) {
    TVoice& v = Silent(1, 1, 3200);
    v.MarkA = m.markA, v.MarkB = m.markB;
    rec.calls.clear();
    bank.DisplayHarmonicTable(1, 1, 10, 20, 330, 200, 340, 220, 1, 3, 0, 0, 0, 0, 0);
    std::vector<std::string> expected = {"This is wavetable 3", "This is wavetable 3"};
    if (m.caption) expected.push_back(m.caption);
    EXPECT_EQ(Texts(), expected);
    if (m.caption) {
      const DrawCall* c = TextCall(m.caption);
      EXPECT_TRUE(c->xy[0] == 20 && c->xy[1] == 50 && Coloured(*c, 60, 60, 60));
    }
  }

  // The highlight line, relative to the view, only from a start of 0 on.
  for (int x1 : {-1, 0}) {
    Silent(1, 1, 3200);
    rec.calls.clear();
    bank.DisplayHarmonicTable(1, 1, 10, 20, 330, 200, 340, 220, 1, 3, 1, x1, 4, 30, 40);
    const std::vector<DrawCall> hl = LinesIn(13, 121, 111);
    ASSERT_EQ(hl.size(), x1 < 0 ? 0u : 1u);
    if (!hl.empty()) {
      EXPECT_TRUE(hl[0].xy[0] == 10 && hl[0].xy[1] == 24 && hl[0].xy[2] == 40 && hl[0].xy[3] == 60);
    }
  }
}

TEST_F(TableViewsTest, StackOfTables) {
  // x 0, width 400, height 200, bottom 300, 32 tables of zeros.
  TVoice& v = Silent(1, 1, 65536);
  v.MarkA = 4, v.MarkB = 9;
  EXPECT_EQ(bank.DisplayHarmonicTables(1, 1, 0, 0, 400, 200, 400, 300, 1, 5), 0);
  const std::vector<DrawCall> lines = rec.Of(DrawCall::Line);
  ASSERT_EQ(lines.size(), 32u * 50);
  // Table 1: base row 225, sinking 0.125 a pixel: 225 at j = 1 to 249 at j = 197.
  EXPECT_EQ(lines[0].xy[0], -4);
  EXPECT_EQ(lines[0].xy[1], 225);
  EXPECT_EQ(lines[0].xy[3], 225);
  EXPECT_EQ(lines[49].xy[2], 197);
  EXPECT_EQ(lines[49].xy[3], 249);
  // Table 32: base row 128.125, shifted 193.75 right.
  EXPECT_EQ(lines[31 * 50].xy[0], -4 + 193.75f);
  EXPECT_EQ(lines[31 * 50].xy[3], 128);
  // The current table is red though marked A; the B table cyan.
  EXPECT_TRUE(Coloured(lines[4 * 50], 255, 40, 40));
  EXPECT_TRUE(Coloured(lines[9 * 50], 40, 255, 255));
  EXPECT_TRUE(Coloured(lines[0], 140, 140, 140));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Marks", "A:5", "B:10"}));

  // A table marked both (not current) is magenta; no marks read "A:-", "B:-" in grey.
  v.MarkA = v.MarkB = 2;
  rec.calls.clear();
  bank.DisplayHarmonicTables(1, 1, 0, 0, 400, 200, 400, 300, 1, 1);
  EXPECT_TRUE(Coloured(rec.Of(DrawCall::Line)[2 * 50], 255, 40, 255));
  v.MarkA = v.MarkB = -1;
  rec.calls.clear();
  bank.DisplayHarmonicTables(1, 1, 0, 0, 400, 200, 400, 300, 1, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Marks", "A:-", "B:-"}));
  for (const DrawCall& t : rec.Of(DrawCall::Text)) EXPECT_TRUE(Coloured(t, 140, 140, 140) && t.xy[1] == 285);
  v.MarkA = 0;
  rec.calls.clear();
  bank.DisplayHarmonicTables(1, 1, 0, 0, 400, 200, 400, 300, 1, 1);
  const DrawCall* a = TextCall("A:1");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(Coloured(*a, 255, 40, 255) && a->xy[0] == 50);
}

}  // namespace
