// The button renderer, the pedal, the square hit test and the rectangle
// record, recorded at the 2D layer. The gradient shapes go to GL directly:
// their colours are read from the gradient pair the face leaves.
#include "draw2d/kit_fixture.h"
#include "source/draw2d/mbutton.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/mpedal.h"
#include "source/draw2d/mrect.h"

namespace {

// Draws button faces and pedals with chosen styles, flags and texts, then checks what was
// recorded, what MButton returns and which global state it leaves behind, such as the multiplier
// g_fAlpha, the gradient pair and the viewport. Pictures are identified by the frame of the strip
// they were cut from, which Frames works out from the source x. The pedal tests also fill the
// global FX tables, which TearDown zeroes again so that no test sees another's units. The square
// hit test and TRect are plain arithmetic and need no fixture.
class Button : public KitTest {
 protected:
  void TearDown() override {
    // The comma expression makes both the assignments and the name's clear() the body of the loop.
    for (int i = 0; i < kFXUnitsShown; ++i) FXColor[i] = FXDecal[i] = FXDecalColor[i] = FXBase[i] = 0, FXName[i].clear();
    KitTest::TearDown();
  }
  // The source x of each image drawn, in frames of the given width.
  std::vector<int> Frames(int frameWidth) const {
    std::vector<int> out;
    // Integer division turns a source x into a frame number, for example 360 / 180 = 2. The draw
    // order is kept, so the lists also check what lies on top of what.
    for (const DrawCall& c : rec.Of(DrawCall::Image)) out.push_back(int(c.src[0]) / frameWidth);
    return out;
  }
};

// Packs the four values into a vector so that a whole viewport can be compared in one expectation.
std::vector<int> Viewport() {
  int v[4];
  GetViewport(&v[0], &v[1], &v[2], &v[3]);
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

TEST_F(Button, PlainFaceStates) {
  struct Case {
    const char* name;
    int style, selected, over;
    float alphaIn;
    int grey;
    bool sunken;
    int textDy;
    int textRgb;
    float fillAlpha, alphaAfter;
  };
  // A colour index sits from bit 11 up in a style word, so 5 << 11 is index 5. Selecting darkens
  // the face from 148 to 118, turns the frame sunken and moves the text one pixel down.
  const Case cases[] = {
      {"raised", 0, 0, 0, 1, 148, false, 0, 255, 1, 1},
      {"selected", 0, 1, 0, 1, 118, true, 1, 255, 1, 1},
      {"hovered", 0, 0, 1, 1, 148, false, 0, 255, 1, 1},
      {"disabled bit halves the multiplier", 0x40, 0, 0, 0.8f, 148, false, 0, 255, 0.4f, 0.4f},
      {"text colour index", 0, 0, 0, 1, 148, false, 0, 140, 1, 1},
      {"0x400 without an index, selected", 0x400, 1, 0, 1, 118, true, 1, 255, 1, 1},
      {"0x200 with an index is the plain face", 0x200 | (5 << 11), 0, 0, 1, 148, false, 0, 255, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.calls.clear();
    // Set afresh for each row, because the disabled style leaves its halved multiplier behind: 0.8
    // comes back as 0.4.
    MAlpha(c.alphaIn);
    // The text style is chosen by the row's name, so renaming that row would silently drop its
    // colour. 0x800 is index 1, the grey 140.
    const int ts = std::string(c.name) == "text colour index" ? 0x800 : 0;
    EXPECT_EQ(MButton(10, 20, 80, 24, 0, c.style, 0, 3, ts, "Go", c.selected, c.over, 0, 0), 3);
    std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
    // Hovering does not alter the face itself; it adds a white rectangle at 0.2 on top.
    ASSERT_EQ(rects.size(), c.over ? 2u : 1u);
    ExpectRect(rects[0], 10, 20, 80, 24);
    EXPECT_EQ(rects[0].r, c.grey);
    EXPECT_FLOAT_EQ(rects[0].alpha, c.fillAlpha);
    if (c.over) {
      EXPECT_EQ(rects[1].r, 255);
      EXPECT_FLOAT_EQ(rects[1].alpha, 0.2f);
    }
    // The 3D frame: the left edge is white when raised, black when sunken.
    std::vector<DrawCall> lines = rec.Of(DrawCall::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].r, c.sunken ? 0 : 255);
    std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].xy[1], float(20 + c.textDy));
    EXPECT_EQ(texts[0].r, c.textRgb);
    EXPECT_FLOAT_EQ(g_fAlpha, c.alphaAfter);
  }
}

TEST_F(Button, ColourOnlyWhileSelected) {
  // Bit 0x400 ties the colour index to the selected state: index 5 (red 230) shows in the second
  // call only.
  MButton(0, 0, 50, 20, 0, 0x400 | (5 << 11), 0, -1, 0, "", 0, 0, 0, 0);
  EXPECT_EQ(AppCol.r, 148);  // lightgrey
  MButton(0, 0, 50, 20, 0, 0x400 | (5 << 11), 0, -1, 0, "", 1, 0, 0, 0);
  EXPECT_EQ(AppCol.r, 230);
}

TEST_F(Button, HiddenAndPillFacesAndTheHighlight) {
  // Face 14 draws nothing but the current control's highlight.
  MButton(5, 5, 40, 20, 0, 14, 0, -1, 0, "x", 1, 1, 0, 0);
  EXPECT_TRUE(rec.calls.empty());
  MButton(5, 5, 40, 20, 0, 14, 0, -1, 0, "x", 0, 0, 1, 0);
  EXPECT_EQ(rec.Of(DrawCall::Line).size(), 12u);  // three nested frames
  EXPECT_EQ(rec.Of(DrawCall::Line)[0].r, AppHL.r);
  // Face 16 never gets the highlight, and its pill resets the multiplier.
  rec.calls.clear();
  // A multiplier other than 1 is needed here, or the reset could not be seen.
  MAlpha(0.3f);
  MButton(5, 5, 40, 20, 0, 16, 0, -1, 0, "Pill", 0, 0, 1, 0);
  EXPECT_TRUE(rec.Of(DrawCall::Line).empty());
  EXPECT_FLOAT_EQ(g_fAlpha, 1);
  std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  ASSERT_EQ(texts.size(), 2u);  // shadow and text, in the large font
  EXPECT_EQ(texts[1].font, ImageFont2.get());
}

TEST_F(Button, GlossyJoinsReachUnderTheirNeighbours) {
  struct Case {
    int align;
    std::vector<int> view;
  };
  // Bit 0x400 extends the segment 6 to the left and 0x800 extends it 6 + 3 to the right. With
  // both, x is 94 and the width 75; with the left alone 94 and 66; with the right alone 100 and
  // 69.
  const Case cases[] = {
      {0xC12, {100 - 6, 10, 60 + 2 * 6 + 3, 30}},
      {0x412, {100 - 6, 10, 60 + 6, 30}},
      {0x812, {100, 10, 60 + 6 + 3, 30}},
      {0x012, {1, 2, 3, 4}},  // unjoined: the viewport is left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    // Values no face would set, so the unjoined row can tell an untouched viewport from a
    // rewritten one.
    SetViewport(1, 2, 3, 4);
    MButton(100, 10, 60, 30, 6, 130, c.align, -1, 0, "Seg", 0, 0, 0, 0);
    EXPECT_EQ(Viewport(), c.view);
  }
}

TEST_F(Button, KeyFaceWithoutTextHoveredIsCoveredInGrey) {
  MButton(0, 0, 60, 30, 0, 2, 0, -1, 0, "", 0, 1, 0, 0);
  EXPECT_EQ(std::vector<int>({g_bRed, g_bGreen, g_bAlpha, g_bRed2, g_bAlpha2}),
            std::vector<int>({100, 100, 255, 70, 255}));
  EXPECT_FLOAT_EQ(GetLineWidth(), 1);
  // With a text, the stacked prefix goes into the cell at the left.
  rec.calls.clear();
  // "F1" is split off as the prefix and its digit is drawn before its letter; "Go" remains as the
  // label.
  MButton(0, 0, 60, 30, 0, 2, 0, -1, 0, "F1Go", 0, 0, 0, 0);
  std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "1");
  EXPECT_EQ(texts[1].text, "F");
  EXPECT_EQ(texts[2].text, "Go");
}

TEST_F(Button, RoutingFaceFrames) {
  // Only a number from 0 to 9 selects a frame; numbers outside and text that is no number fall
  // back to frame 0.
  const std::pair<const char*, int> cases[] = {{"9", 9}, {"10", 0}, {"-1", 0}, {"3", 3}, {"x", 0}};
  for (auto [text, frame] : cases) {
    SCOPED_TRACE(text);
    rec.calls.clear();
    MButton(0, 0, 177, 177, 0, 27, 0, -1, 0, text, 0, 0, 0, 0);
    ASSERT_EQ(Frames(117), std::vector<int>{frame});
    const DrawCall c = rec.Of(DrawCall::Image)[0];
    // The 117 pixel picture is centred in the 177 pixel face: (177 - 117) / 2 = 30.
    ExpectRect(c, 30, 30, 117, 117);
    EXPECT_FLOAT_EQ(c.alpha, 0.6f);
  }
  rec.calls.clear();
  MButton(0, 0, 177, 177, 0, 27, 0, -1, 0, "1", 1, 0, 0, 0);
  EXPECT_FLOAT_EQ(rec.Of(DrawCall::Image)[0].alpha, 1);
  EXPECT_EQ(g_bRed, AppHL.r);
}

TEST_F(Button, PedalFaceTexts) {
  FXName[2] = "Echo";
  // The table stores the index less one, so that a zeroed entry still means index 1.
  FXColor[3] = 4;  // index 5: 230, 10, 0
  // Table form: unit 2 of zero tables, grey 140 from index 1.
  MButton(0, 0, 60, 50, 0, 26, 0, -1, 0, "3", 0, 0, 0, 0);
  // Body first, then the top. Text "3" counts from one and so names unit 2, whose label is
  // FXName[2].
  EXPECT_EQ(Frames(180), (std::vector<int>{0, 2}));
  std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  EXPECT_EQ(images[0].r, 140);
  EXPECT_EQ(images[1].r, 255);
  std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "Echo");
  EXPECT_EQ(texts[1].r, 200);  // snowgrey over a dark copy
  EXPECT_EQ(texts[0].r, 30);
  // Direct form: the decal alone, white, labelled with the fifth character.
  rec.calls.clear();
  // P1234 and P1204 below differ in the fourth character alone: 3 selects a decal, which replaces
  // the whole pedal, and 0 means none.
  MButton(0, 0, 60, 50, 0, 26, 0, -1, 0, "P1234", 0, 0, 0, 0);
  EXPECT_EQ(Frames(180), std::vector<int>{8});
  EXPECT_EQ(rec.Of(DrawCall::Image)[0].r, 255);
  EXPECT_EQ(rec.Of(DrawCall::Text).back().text, "4");
  // Without a decal: the body in the colour of FXColor[3], then the top.
  rec.calls.clear();
  MButton(0, 0, 60, 50, 0, 26, 0, -1, 0, "P1204", 0, 0, 0, 0);
  EXPECT_EQ(Frames(180), (std::vector<int>{0, 2}));
  EXPECT_EQ(rec.Of(DrawCall::Image)[0].r, 230);
}

TEST_F(Button, PedalTextsNamingNoUnitReadZeroEntries) {
  // Every unit gets values that would show up in the colour, so a text wrongly mapped to a real
  // unit fails the check for grey 140.
  for (int i = 0; i < kFXUnitsShown; ++i) FXColor[i] = 30, FXBase[i] = 3;  // nothing of these may be read
  for (const char* text : {"9", "0", "", "P1209"}) {
    SCOPED_TRACE(text);
    rec.calls.clear();
    MButton(0, 0, 60, 50, 0, 26, 0, -1, 0, text, 0, 0, 0, 0);
    std::vector<DrawCall> images = rec.Of(DrawCall::Image);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images[0].r, 140);  // colour entry 0: index 1
  }
  // Sees the last text only, P1209, since the record is cleared on each pass.
  EXPECT_EQ(Frames(180), (std::vector<int>{0, 2}));
}

TEST_F(Button, ImageRuleReturnsTheIconsSlot) {
  const std::string icon = Png("icon.png", 12, 12);
  const std::string name = icon.substr(0, icon.size() - 4);
  struct Case {
    int style;
    std::string text;
    bool found;  // -1 comes back unchanged when false and no lookup runs
    bool looksUp;
  };
  // Styles 6, 12 and 134 take the text from its third character on as the icon name. Of these,
  // only 134 looks up an empty text, misses and returns -2; the other two leave the caller's -1.
  // Styles 0 and 135 treat the text as a plain label.
  const Case cases[] = {
      {6, "  " + name, true, true},  {12, "ab" + name, true, true},  {134, "ab" + name, true, true},
      {134, "", false, true},        {6, "", false, false},          {12, "", false, false},
      {0, "  " + name, false, false}, {135, "  " + name, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " " + c.text);
    const int slot = MButton(0, 0, 80, 40, 0, c.style, 0, -1, 0, c.text, 0, 0, 0, 0);
    if (c.found) {
      ASSERT_GE(slot, 0);
      EXPECT_EQ(Images->strFile[slot], name + ".png");
    } else {
      EXPECT_EQ(slot, c.looksUp ? -2 : -1);
    }
  }
  EXPECT_EQ(MButton(0, 0, 80, 40, 0, 6, 0, -2, 0, "  " + name, 0, 0, 0, 0), -2);  // never searched again
}

TEST_F(Button, PedalPictureAndForms) {
  MPedal(0, 0, 60, 50, 0, 0, 0, 0, 2, 0, -1, "");
  std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 1u);
  // The 26 x 42 picture is centred: (60 - 26) / 2 = 17 and (50 - 42) / 2 = 4.
  ExpectRect(images[0], 17, 4, 26, 42);
  EXPECT_EQ(Frames(180), std::vector<int>{8});
  rec.calls.clear();
  MPedal(0, 0, 60, 50, 0, 0, 1, 5, 0, 0, -1, "");  // direct, no decal: body, then top
  EXPECT_EQ(Frames(180), (std::vector<int>{1, 5}));
  EXPECT_EQ(rec.Of(DrawCall::Image)[0].r, 200);  // colour word 0 stays grey
  rec.calls.clear();
  // A last word other than -1 selects the table form. The word before it carries index 10, orange,
  // for the body.
  MPedal(0, 0, 60, 50, 0, 0, 0, 0, 0, 10 << 11, 0x800, "");  // tables all zero
  EXPECT_EQ(Frames(180), (std::vector<int>{0, 2}));
  EXPECT_EQ(rec.Of(DrawCall::Image)[0].r, 255);  // orange body
  EXPECT_EQ(rec.Of(DrawCall::Image)[0].g, 165);
  rec.calls.clear();
  // The low bit is the body frame, and the bits above it plus 2 give the top frame: 1 and 3 + 2 =
  // 5. Decal 2 is frame 6 + 2 = 8 and is drawn between them.
  FXBase[1] = 1 | (3 << 1);
  FXDecal[1] = 2;
  MPedal(0, 0, 60, 50, 0, 0, 1, 1, 1, 10 << 11, 27 << 11, "");
  EXPECT_EQ(Frames(180), (std::vector<int>{1, 8, 5}));
  EXPECT_EQ(rec.Of(DrawCall::Image)[1].r, 238);  // the decal in lemon
}

TEST(CircHit, SquareWithStrictEdges) {
  EXPECT_EQ(MCheckCircHit(10, 10, 5, 15, 10), 0);
  // Both offsets are 4, below 5, so this hits although the point is about 5.7 from the centre: the
  // area is a square. An offset of exactly 5 misses.
  EXPECT_EQ(MCheckCircHit(10, 10, 5, 14, 6), 1);
  EXPECT_EQ(MCheckCircHit(10, 10, 5, 5, 10), 0);
  EXPECT_EQ(MCheckCircHit(10, 10, 5, 10, 14), 1);
  // The edges 5 away from this centre lie outside the 32-bit range, and the centre must still
  // count as a hit.
  EXPECT_EQ(MCheckCircHit(INT32_MAX, INT32_MIN, 5, INT32_MAX, INT32_MIN), 1);
}

TEST(Rect, DerivedFieldsFollowEveryOperation) {
  // Lists the corners, size, middle and half size together, so an operation that forgets to update
  // one derived field fails.
  auto fields = [](const TRect& r) {
    return std::vector<float>{r.fX, r.fY, r.fX1, r.fY1, r.fWidth, r.fHeight, r.fXMid, r.fYMid, r.fXHalf, r.fYHalf};
  };
  TRect r;
  r.SetRect(10, 20, 30, 40);
  EXPECT_EQ(fields(r), (std::vector<float>{10, 20, 40, 60, 30, 40, 25, 40, 15, 20}));
  // Both corners belong to the rectangle, unlike the strict edges of the hit test above.
  EXPECT_EQ(r.PointInRect(10, 20), 1);
  EXPECT_EQ(r.PointInRect(40, 60), 1);
  EXPECT_EQ(r.PointInRect(25, 40), 1);
  EXPECT_EQ(r.PointInRect(9.99f, 30), 0);
  EXPECT_EQ(r.PointInRect(25, 60.01f), 0);
  r.OffsetRect(5, -5);
  EXPECT_EQ(fields(r), (std::vector<float>{15, 15, 45, 55, 30, 40, 30, 35, 15, 20}));
  r.OffsetRect(-5, 5);
  TRect same;
  same.SetRect(10, 20, 30, 40);
  EXPECT_EQ(r.EqualRect(same), 1);
  // The arguments are left, top, right and bottom, each pushing its own side outwards: 10 - 1, 20
  // - 2, 40 + 3, 60 + 4. DeflateRect pulls the same sides in.
  r.InflateRect(1, 2, 3, 4);
  EXPECT_EQ(fields(r), (std::vector<float>{9, 18, 43, 64, 34, 46, 26, 41, 17, 23}));
  r.SetRect(10, 20, 30, 40);
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(fields(r), (std::vector<float>{11, 22, 37, 56, 26, 34, 24, 39, 13, 17}));
  // The size 26 x 34 is kept, so the far corner follows to 26, 134.
  r.MoveToXY(0, 100);
  EXPECT_EQ(fields(r), (std::vector<float>{0, 100, 26, 134, 26, 34, 13, 117, 13, 17}));

  // A negative width puts the right edge at 6, left of the start at 10. Normalising swaps the two
  // and makes the width 4; the height is already positive and stays.
  r.SetRect(10, 20, -4, 6);
  EXPECT_EQ(r.PointInRect(8, 22), 0);  // not until normalised
  r.NormalizeRect();
  EXPECT_EQ(fields(r), (std::vector<float>{6, 20, 10, 26, 4, 6, 8, 23, 2, 3}));
  EXPECT_EQ(r.PointInRect(8, 22), 1);

  r.SetRect(0, 0, 30, 10);
  EXPECT_FLOAT_EQ(r.GetXThird(), 10);
  EXPECT_FLOAT_EQ(r.GetYQuarter(), 2.5f);
  r.SetRectEmpty();
  EXPECT_EQ(fields(r), std::vector<float>(10, 0.0f));
  // Since edges count as inside, even an emptied rectangle contains its own corner.
  EXPECT_EQ(r.PointInRect(0, 0), 1);
  TPoint p;
  p.SetPoint(1.5f, -2);
  EXPECT_EQ(p.fX, 1.5f);
  EXPECT_EQ(p.fY, -2);
}
