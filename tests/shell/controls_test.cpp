// The draw-type table, knobs and faders, the displays and the status
// strip's text, recorded at the 2D layer.
#include "platform/clock/localtime.h"
#include "source/draw2d/mimage.h"
#include "source/shell/mtransport.h"
#include "tests/shell/controls_fixture.h"

namespace {

// Gives these tests the shared fixture under their own suite name. Make builds a control, Draw
// draws it, and rec keeps the draw calls in order until rec.calls is cleared, so a test that draws
// more than once clears it between draws to see just the latest one.
class Controls : public ControlsTest {};

// Takes the quad's first corner from xy[0], xy[1] and the opposite one from xy[4], xy[5], so width
// and height come out right just for an unrotated quad. The knob's turned pointer is therefore
// checked corner by corner instead.
void ExpectAt(const DrawCall& c, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(c.xy[0], x);
  EXPECT_FLOAT_EQ(c.xy[1], y);
  EXPECT_FLOAT_EQ(c.xy[4] - c.xy[0], w);
  EXPECT_FLOAT_EQ(c.xy[5] - c.xy[1], h);
}

}  // namespace

TEST_F(Controls, DrawTypeTable) {
  // Must outlive the loop, since draw types 22 to 24 print this time and date.
  FakeLocalTime clock(2026, 12, 5, 9, 30, 0);
  const std::string pic = Png("pic.png", 64, 16);
  // A control names its picture without the extension, so the four characters of ".png" come off.
  const std::string picName = pic.substr(0, pic.size() - 4);
  app.App_Version = "Version 2.1";
  app.strMainSubTitle = "*** Mix, Bus ***";
  app.strMainPage[2] = "Mixer";
  // Main page 2 with sub page 4 decides which tabs count as current: id 4 of draw type 18 and id 2
  // of type 19 get the 118 face, other ids the 148 one.
  app.CurrentMainPage = 2;
  app.CurrentSubPage[2] = 4;
  struct Case {
    int drawType, type, id, style, range;
    std::string text;
    std::string want;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, "Hello", "THello"},
      {1, 0, 0, 0, 0, "Go", "R148 TGo"},
      {-999, 1, 0, 0, 0, "Go", "R148 TGo"},
      {62, 0, 0, 0, 0, "Go", "R148 TGo"},
      {2, 0, 0, 0, 0, picName, "I"},
      {16, 0, 0, 8, 0, "", "R100"},
      {17, 0, 2, 0, 0, "", "R148 TPage F3\u2026\u2026 Mixer"},
      {18, 0, 4, 0, 0, "Sub", "R118 TSub"},
      {18, 0, 3, 0, 0, "Sub", "R148 TSub"},
      {19, 0, 2, 0, 0, "Main", "R118 TMain"},
      {19, 0, 1, 0, 0, "Main", "R148 TMain"},
      {20, 0, 0, 0, 0, "", "TVersion 2.1"},
      {22, 0, 0, 0, 0, "", "T09:30:00"},
      {23, 0, 0, 0, 0, "", "TDec 5"},
      {24, 0, 0, 0, 0, "", "TSat AM"},
      {26, 0, 0, 0, 0, "", "T*** Mix, Bus ***"},
      {27, 0, 0, 0, 2, picName, "I"},
      {27, 0, 0, 0, 16, picName, "I"},
      {4, 0, 0, 0, 0, "Loop", "TLoop"},
      {35, 0, 0, 0, 0, "x", ""},
      {71, 0, 0, 0, 0, "x", ""},
      {72, 0, 0, 0, 0, "x", ""},
      {12345, 0, 0, 0, 0, "x", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.drawType);
    rec.calls.clear();
    // A new control for each case starts with no image slot, so no picture is carried over from
    // the case before.
    TMControl c = Make(k.drawType, 10, 20, 120, 30, k.text);
    c.nType = k.type, c.nID = k.id, c.bStyle = k.style, c.nRange = k.range;
    Draw(c);
    EXPECT_EQ(Summary(), k.want);
  }
  // The strip frame of draw type 27: frame nPos of nRange-pixel frames.
  rec.calls.clear();
  TMControl strip = Make(27, 0, 0, 16, 16, picName);
  strip.nRange = 16, strip.nPos = 3;
  Draw(strip);
  // Frame 3 of 16-pixel frames starts at 3 * 16 = 48, the last of the four in the 64-pixel
  // picture.
  EXPECT_FLOAT_EQ(rec.Of(DrawCall::Image)[0].src[0], 48);
}

// nImage holds the state of the lookup: -1 is not looked up yet, -2 is looked up and not found,
// and 0 or more is a usable slot.
TEST_F(Controls, ImageSlotIsLookedUpOnceAndMissesAreKept) {
  const std::string one = Png("one.png", 8, 8), two = Png("two.png", 8, 8);
  TMControl c = Make(2, 0, 0, 32, 32, one.substr(0, one.size() - 4));
  EXPECT_EQ(c.nImage, -1);
  Draw(c);
  const int slot = c.nImage;
  ASSERT_GE(slot, 0);
  c.strText = two.substr(0, two.size() - 4);  // not looked up again
  Draw(c);
  EXPECT_EQ(c.nImage, slot);
  EXPECT_EQ(rec.Of(DrawCall::Image).size(), 2u);

  TMControl missing = Make(2, 0, 0, 32, 32, dir_ + "later");
  Draw(missing);
  EXPECT_EQ(missing.nImage, -2);
  // The file exists from here on, so a second lookup would succeed; nImage staying at -2 shows
  // that the miss itself is remembered.
  Png("later.png", 8, 8);
  rec.calls.clear();
  Draw(missing);
  EXPECT_EQ(missing.nImage, -2);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(Controls, DisabledControlIsFadedWithoutTheHoverLook) {
  TMControl c = Make(1, 0, 0, 60, 20, "Off");
  c.bEnabled = 0;
  // Hover is set along with disabled to show that disabled wins: the R255 rectangle appears only
  // after bEnabled goes back to 1.
  c.bOver = 1;
  Draw(c);
  EXPECT_EQ(Summary(), "R148 TOff");
  EXPECT_FLOAT_EQ(rec.Of(DrawCall::Rect)[0].alpha, 0.3f);
  c.bEnabled = 1;
  rec.calls.clear();
  Draw(c);
  EXPECT_EQ(Summary(), "R148 TOff R255");  // hovered: lightened
}

TEST_F(Controls, ImageButtonFrames) {
  const std::string strip = Png("strip.png", 40 * 6, 30);
  const std::string name = strip.substr(0, strip.size() - 4);
  // Style 15 fills the control: at pos 2 it shows frame 2, frame 3 when selected and frame 0 when
  // disabled. Style 14 keeps the frame's own 40 x 30 and centres it: 100 + (80 - 40) / 2 = 120 and
  // 50 + (60 - 30) / 2 = 65. Style 16 stays on frame pos and is inset by 10 from the left and
  // right.
  struct Case {
    int style, pos, selected, enabled;
    int frame;
    float x, y, w, h, alpha;
  };
  // Control (100, 50, 80, 60), frames 40 wide; g_fAlpha is 0.3 when disabled
  // (the pill face of style 16, lit when selected, sets it back to 1).
  const Case cases[] = {
      {15, 2, 1, 1, 3, 100, 50, 80, 60, 1},    {15, 2, 1, 0, 0, 100, 50, 80, 60, 1},
      {0x10F, 2, 1, 1, 3, 100, 50, 80, 60, 1}, {15, 2, 0, 1, 2, 100, 50, 80, 60, 1},
      {143, 4, 1, 1, 1, 100, 50, 80, 60, 1},   {14, 2, 1, 1, 3, 120, 65, 40, 30, 1},
      {16, 2, 1, 1, 2, 110, 60, 60, 24, 1},    {16, 2, 0, 0, 2, 110, 60, 60, 24, 0.3f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.style) + " enabled " + std::to_string(k.enabled));
    rec.calls.clear();
    TMControl c = Make(3, 100, 50, 80, 60, name);
    // nRange is the frame width in pixels here, not a range of values.
    c.bStyle = k.style, c.nPos = k.pos, c.bSelected = k.selected, c.bEnabled = k.enabled, c.nRange = 40;
    Draw(c);
    std::vector<DrawCall> images = rec.Of(DrawCall::Image);
    ASSERT_FALSE(images.empty());
    EXPECT_FLOAT_EQ(images[0].src[0], float(k.frame * 40));
    ExpectAt(images[0], k.x, k.y, k.w, k.h);
    EXPECT_FLOAT_EQ(images[0].alpha, k.alpha);
    EXPECT_GE(c.nImage, 0);
  }
}

TEST_F(Controls, KnobTurnsItsPointerAboutTheCentre) {
  const std::string knob = Png("knob.png", 80, 40);
  const std::string name = knob.substr(0, knob.size() - 4);
  // Slot -1 with a name makes DrawKnob look the picture up and return its slot, which later calls
  // pass back. Position 25 of 0..100 is a quarter of the full turn, hence 90 degrees below.
  const int slot = app.DrawKnob(100, 50, 60, 40, -1, name, 0, 40, 0, 100, 25);
  ASSERT_GE(slot, 0);
  std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_FLOAT_EQ(images[0].src[0], 40);  // the body, still
  EXPECT_FLOAT_EQ(images[0].rotation, 0);
  EXPECT_FLOAT_EQ(images[1].src[0], 0);  // the pointer, turned 90 degrees
  EXPECT_FLOAT_EQ(images[1].rotation, 90);
  // Its corners turn about the knob's centre (120, 70): the image's top
  // left lands at the top right.
  EXPECT_NEAR(images[1].xy[0], 140, 1e-3);
  // The corner (100, 50) lies (-20, -20) from the centre; a quarter turn clockwise takes it to
  // (20, -20), which is (140, 50).
  EXPECT_NEAR(images[1].xy[1], 50, 1e-3);
  // The rotation has to be back at 0 after the knob, or whatever is drawn next would be turned
  // too.
  EXPECT_EQ(GetDrawRotation(), 0);

  struct Case {
    int align;
    float bodyX;
  };
  // The 40-pixel body sits in a box 60 wide: align 2 centres it at 100 + (60 - 40) / 2 = 110,
  // while 1 and 3 put it against the right edge at 120. Align 0, used above, starts at 100.
  for (Case k : {Case{2, 110}, Case{3, 120}, Case{1, 120}}) {
    rec.calls.clear();
    // The slot of the first draw, with no name to look up.
    EXPECT_EQ(app.DrawKnob(100, 50, 60, 40, slot, "", k.align, 40, 0, 100, 0), slot);
    images = rec.Of(DrawCall::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_FLOAT_EQ(images[0].xy[0], k.bodyX);
    EXPECT_EQ(images[0].view[0], int(k.bodyX));  // clipped to its column
  }
  // An empty range leaves the pointer at angle 0 and draws on.
  rec.calls.clear();
  // With minimum and maximum both 7 the range is zero, so the angle can't come from a division by
  // it.
  app.DrawKnob(100, 50, 60, 40, slot, "", 0, 40, 7, 7, 5);
  images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_FLOAT_EQ(images[1].rotation, 0);
  EXPECT_FLOAT_EQ(images[1].xy[0], 100);
  // A picture that is not found returns -2, the same mark a control keeps in nImage.
  EXPECT_EQ(app.DrawKnob(0, 0, 40, 40, -1, dir_ + "none", 0, 40, 0, 100, 0), -2);
}

TEST_F(Controls, FaderThumbRunsBetweenItsMargins) {
  const std::string thumb = Png("thumb.png", 20, 30);
  const int slot = MGetImage(thumb, -1);
  struct Case {
    int min, max, pos;
    float top;
  };
  // The fader spans 200 to 300 and the thumb is 30 high. With a margin of 5 at both ends its top
  // runs from 300 - 5 - 30 = 265 up to 205, a travel of 60. An empty range rests at the bottom.
  const Case cases[] = {{0, 100, 0, 265}, {0, 100, 100, 205}, {20, 120, 20, 253}, {5, 5, 3, 265}};
  for (const Case& k : cases) {
    rec.calls.clear();
    app.DrawImageFader(10, 200, 40, 100, slot, k.min, k.max, k.pos);
    std::vector<DrawCall> images = rec.Of(DrawCall::Image);
    ASSERT_EQ(images.size(), 1u);
    ExpectAt(images[0], 10, k.top, 40, 30);
  }
  // The coloured thumb: the left half, tinted by the colour in force.
  rec.calls.clear();
  // Has to be set before the call, because the coloured fader takes its tint from the current draw
  // colour.
  SetDrawColor(200, 40, 40);
  app.DrawImageFaderCol(10, 200, 40, 100, slot, 0, 100, 50);
  std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 1u);
  // Half of the 20-pixel picture.
  EXPECT_FLOAT_EQ(images[0].src[2], 10);
  EXPECT_EQ(images[0].r, 200);
  // Halfway along the travel: 265 - 30 = 235.
  EXPECT_FLOAT_EQ(images[0].xy[1], 235);
  rec.calls.clear();
  // Without a slot the fader draws nothing at all.
  app.DrawImageFader(10, 200, 40, 100, -1, 0, 100, 50);
  EXPECT_TRUE(rec.calls.empty());
  // Draw type 30: the background picture, then the thumb of nImage2.
  TMControl c = Make(30, 10, 200, 40, 100, thumb.substr(0, thumb.size() - 4));
  // The text names the background, but the thumb's slot is handed over directly in nImage2.
  c.nImage2 = slot, c.nMax = 100;
  Draw(c);
  EXPECT_EQ(rec.Of(DrawCall::Image).size(), 2u);
}

TEST_F(Controls, LevelBarAndSliderThumbs) {
  struct Case {
    int min, max, pos;
    float top;
  };
  // Level bar (50, 100, 20, 120): the thumb from nY1 - nWidth up to nY.
  for (const Case& k : {Case{0, 100, 0, 200}, Case{0, 100, 100, 100}, Case{10, 110, 10, 190}, Case{4, 4, 9, 200}}) {
    rec.calls.clear();
    TMControl c = Make(29, 50, 100, 20, 120);
    c.nMin = k.min, c.nMax = k.max, c.nPos = k.pos;
    Draw(c);
    std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
    ASSERT_EQ(rects.size(), 3u);
    // The track runs from 110 to 210, half a thumb short of the bar at both ends, which is exactly
    // the path of the centre of the 20-pixel thumb.
    ExpectAt(rects[0], 55, 110, 10, 100);  // the track
    EXPECT_EQ(rects[0].r, 75);
    ExpectAt(rects[1], 50, k.top, 20, 20);
    EXPECT_EQ(rects[1].r, 255);
    std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The number is the raw position: the case with range 4..4 still prints 9.
    EXPECT_EQ(texts[0].text, std::to_string(k.pos));
  }
  // Slider (100, 40, 200, 32): the thumb's left edge from nX + 23 to nX1 - 48.
  const std::string strip = Png("slider.png", 96, 32);
  // The thumb travels 252 - 123 = 129 pixels. The slider measures from its minimum, so 10 in
  // 10..20 stands at the left end, as does an empty range.
  for (const Case& k : {Case{0, 10, 0, 123}, Case{0, 10, 10, 252}, Case{10, 20, 10, 123}, Case{3, 3, 3, 123}}) {
    rec.calls.clear();
    TMControl c = Make(40, 100, 40, 200, 32, strip);
    c.nMin = k.min, c.nMax = k.max, c.nPos = k.pos;
    Draw(c);
    std::vector<DrawCall> images = rec.Of(DrawCall::Image);
    ASSERT_EQ(images.size(), 3u);
    // Both arrows keep 8 pixels from their end: 100 + 8 = 108 and 300 - 8 - 16 = 276.
    ExpectAt(images[0], 108, 48, 16, 16);  // the arrows
    ExpectAt(images[1], 276, 48, 16, 16);
    EXPECT_FLOAT_EQ(images[0].alpha, 0.35f);
    // The shared Case field top holds the thumb's left edge in this loop.
    ExpectAt(images[2], k.top, 41, 25, 28);
    EXPECT_FLOAT_EQ(images[2].src[0], 64);
    EXPECT_EQ(images[2].r, 185);
  }
}

TEST_F(Controls, TextFieldCursorBlocks) {
  app.EditControl = 1;
  struct Case {
    int editPos;
    int r;
    float x, w;
  };
  const std::string t = "Wave";
  // The block covers the character at the cursor: at 2 it starts after "Wa" and is as wide as "v".
  // At the end of the text there is no character, so it takes the width of "W" and the lighter
  // colour. Position 9 behaves like 4 and -3 like 0. The x is 10 - 2 for the grown box plus 3 for
  // the text's indent.
  const Case cases[] = {
      {0, 15, 10 - 2 + 3, float(W("W"))},
      {2, 15, float(10 - 2 + 3 + W("Wa")), float(W("v"))},
      {4, 155, float(10 - 2 + 3 + W(t)), float(W("W"))},
      {9, 155, float(10 - 2 + 3 + W(t)), float(W("W"))},  // past the end of a changed text
      {-3, 15, 10 - 2 + 3, float(W("W"))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.editPos);
    rec.calls.clear();
    app.EditPos = k.editPos;
    TMControl c = Make(49, 10, 20, 100, 24, t);
    Draw(c);
    std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
    ASSERT_EQ(rects.size(), 2u);
    ExpectAt(rects[0], 8, 18, 104, 28);  // the box, grown while editing
    EXPECT_FLOAT_EQ(rects[0].alpha, 1);
    ExpectAt(rects[1], k.x, 20, k.w, 23);
    EXPECT_EQ(rects[1].r, k.r);
    // The text stays whole, whatever the cursor covers.
    EXPECT_EQ(rec.Of(DrawCall::Text).back().text, t);
  }
  app.EditControl = 0;
  rec.calls.clear();
  TMControl c = Make(49, 10, 20, 100, 24, t);
  Draw(c);
  std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
  // Outside editing there is no cursor block, and the box keeps the control's own bounds at a
  // quarter of full opacity.
  ASSERT_EQ(rects.size(), 1u);
  ExpectAt(rects[0], 10, 20, 100, 24);
  EXPECT_FLOAT_EQ(rects[0].alpha, 0.25f);
}

TEST_F(Controls, PromptLineCursorOnAnOverlayPage) {
  app.strCursorPreText = "";
  app.strCursorText = "";
  app.PageOverlay = 1;
  // Both blink phases draw the block at the same place; nCursorOn just switches its green between
  // 255 and 105.
  for (int on : {1, 0}) {
    rec.calls.clear();
    app.nCursorOn = on;
    TMControl c = Make(25, 10, 20, 300, 40);
    Draw(c);
    std::vector<DrawCall> rects = rec.Of(DrawCall::Rect);
    ASSERT_EQ(rects.size(), 1u);
    // The two empty texts are still joined by a space, so the block follows 8 pixels of indent and
    // one space.
    ExpectAt(rects[0], float(18 + W(" ")), 25, 20, 30);
    EXPECT_EQ(rects[0].g, on ? 255 : 105);
    EXPECT_EQ(rec.Of(DrawCall::Text)[0].text, " ");
  }
  // Off the overlay page the same line is drawn as text alone, with no cursor rectangle in the
  // summary.
  app.PageOverlay = 0;
  app.strCursorPreText = "Command:";
  app.strCursorText = "load";
  rec.calls.clear();
  TMControl c = Make(25, 10, 20, 300, 40);
  Draw(c);
  EXPECT_EQ(Summary(), "TCommand: load");
}

TEST_F(Controls, PictureWithValue) {
  const std::string pic = Png("dial.png", 8, 8);
  TMControl c = Make(36, 0, 0, 80, 60, pic.substr(0, pic.size() - 4));
  c.nPos = 42;
  c.strText2 = "Gain";
  Draw(c);
  // The value comes from nPos and the caption from strText2, drawn after it at 0.8 of the width.
  EXPECT_EQ(Summary(), "I T42 TGain");
  std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  EXPECT_EQ(texts[0].r, 140);
  EXPECT_EQ(texts[1].r, 238);
  EXPECT_FLOAT_EQ(texts[1].scaleX, 0.8f);
}

TEST_F(Controls, StatusStripHelpText) {
  app.AppWidth = 1024;
  app.AppHeight = 640;
  app.AppStatusHeight = 18;
  // The graphic height and the strip add up to the window: 622 + 18 = 640, so the strip starts at
  // 622.
  app.AppGraphicHeight = 622;
  app.AppActive = 1;
  app.AppTipTxt = "Saves the song";
  app.RedrawStatus();
  const std::string text = "Help: Saves the song";
  std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 1u);  // "info-mini.png" of the resources
  // The icon goes left of the centred text, its 18 pixels and a gap of 4 before the text's start,
  // and 622 + (18 - 14) / 2 = 624 centres it in the strip.
  ExpectAt(images[0], float(512 - W(text) / 2 - 18 - 4), 624, 14, 14);
  std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  ASSERT_EQ(texts.size(), 2u);  // a shadow, then the text in snowgrey
  EXPECT_EQ(texts[1].text, text);
  EXPECT_FLOAT_EQ(texts[1].xy[0], float((1024 - W(text)) / 2));
  EXPECT_FLOAT_EQ(texts[1].xy[1], float(622 + (18 - H()) / 2));
  EXPECT_EQ(texts[1].r, 200);
  EXPECT_EQ(texts[0].r, 0);

  rec.calls.clear();
  // With no tip the strip falls back to the status text and leaves out the icon.
  app.AppTipTxt.clear();
  app.RedrawStatus();
  EXPECT_TRUE(rec.Of(DrawCall::Image).empty());
  EXPECT_EQ(rec.Of(DrawCall::Text).back().text, "Status: System Ready");
}
