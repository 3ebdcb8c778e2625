// Styled text and the interface colour scheme, recorded at the 2D layer.
#include <vector>

#include "draw2d/kit_fixture.h"
#include "source/draw2d/mtext.h"
#include "source/draw2d/muicolor.h"

namespace {

// One expected text call. Position and scale are checked as separate values, because the recorder
// stores x and y as they were passed and keeps the scale beside them.
struct Drawn {
  std::string text;
  float x, y;
  int r, g, b;
  float alpha, scaleX, scaleY;
  bool large;  // in ImageFont2
};

// Compares only the text calls, in drawing order, so a shadow or prefix that moves behind the main
// text fails here. The size assertion comes first because it leaves this helper on a mismatch,
// before got[i] could run past the end; the calling test still continues.
void ExpectTexts(const RecordingDriver& rec, const std::vector<Drawn>& want) {
  std::vector<DrawCall> got = rec.Of(DrawCall::Text);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i) + " \"" + want[i].text + "\"");
    const DrawCall& c = got[i];
    EXPECT_EQ(c.text, want[i].text);
    EXPECT_FLOAT_EQ(c.xy[0], want[i].x);
    EXPECT_FLOAT_EQ(c.xy[1], want[i].y);
    EXPECT_EQ(c.r, want[i].r);
    EXPECT_EQ(c.g, want[i].g);
    EXPECT_EQ(c.b, want[i].b);
    EXPECT_FLOAT_EQ(c.alpha, want[i].alpha);
    EXPECT_FLOAT_EQ(c.scaleX, want[i].scaleX);
    EXPECT_FLOAT_EQ(c.scaleY, want[i].scaleY);
    EXPECT_EQ(c.font, want[i].large ? ImageFont2.get() : ImageFont.get());
  }
}

class Text : public KitTest {};

}  // namespace

TEST_F(Text, StylesAndAlignmentsReachTheLayer) {
  const std::string t = "Volume";
  // Both measures are ints, so the halvings in the table truncate before they become float: a
  // width of 45 gives (200 - 45) / 2 = 77, not 77.5.
  const int w = W(t), h = H();
  struct Case {
    const char* name;
    int style, align;
    std::string text;
    std::vector<Drawn> want;
  };
  // Rectangle (100, 50, 200, 40) in every case; the alpha multiplier is 0.8.
  const std::vector<Case> cases = {
      {"plain top left", 0, 0, t, {{t, 100, 50, 255, 255, 255, 0.8f, 1, 1, false}}},
      {"centred both ways", 0, 0x12, t,
       {{t, float(100 + (200 - w) / 2), float(50 + (40 - h) / 2), 255, 255, 255, 0.8f, 1, 1, false}}},
      {"large centred down by twice the height", 0x40, 0x10, t,
       {{t, 100, float(50 + (40 - 2 * h) / 2), 255, 255, 255, 0.8f, 1, 1, true}}},
      {"large keeping the measured height", 0x40, 0x30, t,
       {{t, 100, float(50 + (40 - h) / 2), 255, 255, 255, 0.8f, 1, 1, true}}},
      {"shadow first, two pixels lower", 0x1, 0, t,
       {{t, 100, 52, 0, 0, 0, 0.2f, 1, 1, false}, {t, 100, 50, 255, 255, 255, 0.8f, 1, 1, false}}},
      {"stacked prefix", 0x10, 0, "AB" + t.substr(0, 4),
       {{"B", 109, float(50 + 40 - h - 3), 220, 220, 220, 0.8f, 1, 1, false},
        {"A", 109, float(50 + 40 - 2 * h - 1), 220, 220, 220, 0.8f, 1, 1, false},
        {t.substr(0, 4), 111, 50, 255, 255, 255, 0.8f, 1, 1, false}}},
      {"colour index 1", 0x800, 0, t, {{t, 100, 50, 140, 140, 140, 0.8f, 1, 1, false}}},
      {"colour index 27, lemon", 0xD800, 0, t, {{t, 100, 50, 238, 250, 74, 0.8f, 1, 1, false}}},
      {"raised, on the bottom", 0x100, 0x8, t, {{t, 100, float(50 - 8 + 40 - h), 255, 255, 255, 0.8f, 1, 1, false}}},
      {"small", 0x4, 0x1, t,
       {{t, float(100 + (200 - int(w * 0.75)) - 2), 50, 255, 255, 255, 0.8f, 0.75f, 0.75f, false}}},
      {"tall", 0x2, 0, t, {{t, 100, 50, 255, 255, 255, 0.8f, 0.5f, 1, true}}},
      {"large family, tall", 0x22, 0, t, {{t, 100, float(50 - 2 - h), 255, 255, 255, 0.8f, 1, 2, true}}},
      {"large family", 0x20, 0, t, {{t, 100, 46, 255, 255, 255, 0.8f, 1, 1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder only appends, so texts of the case before would otherwise be counted in this
    // one.
    rec.calls.clear();
    MAlpha(0.8f);
    SetDrawAlpha(0.5f);  // a shadow leaves g_fAlpha, whatever the caller had set
    SetDrawAlpha(0.8f);
    MText(100, 50, 200, 40, c.style, c.align, c.text);
    ExpectTexts(rec, c.want);
    // The tall, small and large styles change the scale or the font while drawing. Both must be
    // back at 1 and ImageFont after every case, or the next text drawn would inherit them.
    float sx, sy;
    GetDrawScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
    EXPECT_EQ(GetImageFont(), ImageFont);
  }
}

// The multiplier (0.6) and the draw alpha (0.9) differ on purpose, so the value read back tells
// which of the two the call left behind.
TEST_F(Text, ShadowLeavesTheAlphaAtTheMultiplier) {
  MAlpha(0.6f);
  SetDrawAlpha(0.9f);
  MText(0, 0, 10, 10, 0x1, 0, "x");
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 0.6f);
  SetDrawAlpha(0.9f);
  MText(0, 0, 10, 10, 0, 0, "x");
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 0.9f);  // no shadow: as found
}

// The line runs the width of the box, not of the text: from 10 to 10 + 120 = 130, at the measured
// height below the top. With the small style added, its recorded end is 10 + 120 * 0.75 = 100.
TEST_F(Text, UnderlineSpansTheBoxUnderTheStylesScale) {
  MText(10, 20, 120, 30, 0x200, 0, "ab");
  std::vector<DrawCall> lines = rec.Of(DrawCall::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].xy[0], 10);
  EXPECT_FLOAT_EQ(lines[0].xy[1], float(20 + H()));
  EXPECT_FLOAT_EQ(lines[0].xy[2], 130);
  rec.calls.clear();
  MText(10, 20, 120, 30, 0x204, 0, "ab");  // small: the line is three quarters as long
  lines = rec.Of(DrawCall::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].xy[2], 10 + 120 * 0.75f);
  rec.calls.clear();
  MText(0, 0, 50, 10, 0x200, 0, "");  // an empty text is still underlined
  EXPECT_EQ(rec.Of(DrawCall::Line).size(), 1u);
  EXPECT_TRUE(rec.Of(DrawCall::Text).empty());
}

// Centring uses the unscaled width, (100 - W) / 2, even though the text is drawn at 0.8. The
// caller's scale therefore lasts for one call: it must be set again before each MText that needs
// it.
TEST_F(Text, CallersScaleIsKeptForDrawingAndResetAfter) {
  const std::string t = "Level";
  SetDrawScale(0.8f, 0.8f);
  MText(0, 0, 100, 20, 0, 0x2, t);
  ExpectTexts(rec, {{t, float((100 - W(t)) / 2), 0, 255, 255, 255, 1, 0.8f, 0.8f, false}});
  float sx, sy;
  GetDrawScale(&sx, &sy);
  EXPECT_EQ(sx, 1);
}

// Style 0x8 takes the first two characters as its prefix and draws them dark at y 2, then light at
// y 1, so the light copy lies on top. Style 0x10 stacks its prefix characters one by one; with a
// single character there is one call and no read past the end of the text.
TEST_F(Text, PrefixStylesWithShortTexts) {
  MText(0, 0, 100, 20, 0x8, 0, "AB");
  // All prefix: embossed twice, then an empty text that draws nothing.
  std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "AB");
  EXPECT_EQ(texts[0].r, 50);
  EXPECT_FLOAT_EQ(texts[0].xy[1], 2);
  EXPECT_EQ(texts[1].r, 220);
  EXPECT_FLOAT_EQ(texts[1].xy[1], 1);
  rec.calls.clear();
  MText(0, 0, 100, 20, 0x10, 0, "Q");
  texts = rec.Of(DrawCall::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Q");
}

TEST(MuisColor, EdgeCases) {
  StartMGraphics();
  struct Case {
    int style, apply;
    int before[3];  // AppCol before
    int want[3];    // AppCol after
    // Whether the draw colour is set from AppCol. This is separate from changing AppCol: index 49
    // leaves AppCol alone and still applies it.
    bool applied;
    int result;
  };
  // The result is the low nine bits of the style: 0x0A05 has index 1 and returns 5, with bit 0x200
  // dropped. Index 0 keeps AppCol, and there 0x0401 is applied while 0x0400 is not, so the limit
  // lies between those two values.
  const Case cases[] = {
      {0x5000, 1, {1, 2, 3}, {255, 165, 0}, true, 0},
      {0x5000 + 0x1FF, 0, {1, 2, 3}, {255, 165, 0}, false, 0x1FF},
      {0x0A05, 0, {1, 2, 3}, {140, 140, 140}, false, 5},
      {100352, 1, {1, 2, 3}, {1, 2, 3}, true, 0},  // index 49: kept, still applied
      {0x0401, 1, {1, 2, 3}, {1, 2, 3}, true, 1},
      {0x0400, 1, {1, 2, 3}, {1, 2, 3}, false, 0},
      {int(0x80000000u | 0x5000), 1, {1, 2, 3}, {255, 165, 0}, false, 0},  // negative: never applied
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    AppCol.SetCol(c.before[0], c.before[1], c.before[2]);
    // No expected red is 9, so reading 9 back shows that the draw colour was not touched.
    SetDrawColor(9, 9, 9);
    EXPECT_EQ(SetMuisColor(c.style, c.apply), c.result);
    EXPECT_EQ(AppCol.r, c.want[0]);
    EXPECT_EQ(AppCol.g, c.want[1]);
    EXPECT_EQ(AppCol.b, c.want[2]);
    int r, g, b;
    GetDrawColor(&r, &g, &b);
    EXPECT_EQ(r, c.applied ? c.want[0] : 9);
  }
}

TEST(MuisColor, TheFortyEightColours) {
  StartMGraphics();
  // The array is sized by kMuisColours. If that constant grows without new rows here, the extra
  // rows are zero and are compared as black; a row too many does not compile.
  const int table[kMuisColours][3] = {
      {140, 140, 140}, {91, 140, 231},  {133, 102, 222}, {255, 0, 128},   {230, 10, 0},    {200, 50, 50},
      {195, 86, 23},   {238, 154, 77},  {212, 160, 23},  {255, 165, 0},   {108, 196, 23},  {40, 210, 40},
      {70, 250, 70},   {28, 206, 156},  {183, 231, 247}, {190, 190, 190}, {255, 255, 255}, {65, 208, 255},
      {173, 88, 233},  {245, 194, 247}, {250, 70, 50},   {247, 101, 65},  {230, 116, 81},  {249, 150, 107},
      {253, 208, 23},  {255, 243, 128}, {238, 250, 74},  {225, 251, 50},  {228, 255, 176}, {165, 238, 215},
      {217, 243, 250}, {200, 200, 200}, {44, 148, 7},    {172, 244, 87},  {165, 42, 42},   {117, 10, 10},
      {50, 0, 0},      {55, 55, 55},    {0, 0, 128},     {37, 65, 23},    {30, 30, 30},    {128, 0, 0},
      {128, 0, 128},   {80, 80, 80},    {130, 10, 0},    {92, 96, 108},   {40, 40, 198},   {153, 122, 222},
  };
  // Indices start at 1 because index 0 means no colour, hence table[i - 1].
  for (int i = 1; i <= kMuisColours; ++i) {
    SCOPED_TRACE(i);
    SetMuisColor(i << 11, 0);
    EXPECT_EQ(AppCol.r, table[i - 1][0]);
    EXPECT_EQ(AppCol.g, table[i - 1][1]);
    EXPECT_EQ(AppCol.b, table[i - 1][2]);
  }
  // Checks the indexed colours against the named ones in TMColor, so a colour changed in one place
  // but not in the other is caught.
  const std::pair<int, const char*> named[] = {{2, "duskblue"}, {10, "orange"},  {12, "lightgreen"},
                                               {19, "lightviolet"}, {27, "lemon"}, {32, "snowgrey"},
                                               {40, "darkgreen"}};
  for (auto [index, name] : named) {
    TMColor c;
    c.SetName(name);
    SetMuisColor(index << 11, 0);
    EXPECT_EQ(AppCol.r, c.r) << name;
    EXPECT_EQ(AppCol.g, c.g) << name;
    EXPECT_EQ(AppCol.b, c.b) << name;
  }
}
