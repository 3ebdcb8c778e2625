/*
 * Draws one button-like control. MButton turns the style word into a work colour in AppCol and a
 * bare face number, loads its arguments into a Face, and runs the single method that number
 * selects. The methods paint back to front, setting the drawing layer's colour or the gradient
 * pair before each shape, so the order of calls makes the look. Some of them move or shrink the
 * Face's own rectangle, and MCheckOver then receives the changed one. The image slot travels
 * through the Face too and comes back as the return value.
 */
#include "source/draw2d/mbutton.h"

#include <algorithm>
#include <cstdlib>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mhighlight.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/mpedal.h"
#include "source/draw2d/mtext.h"
#include "source/draw2d/muicolor.h"

namespace {

constexpr int kCentred = ALIGN_CENTRE | ALIGN_MIDDLE;  // 0x12
constexpr int kBottomCentred = ALIGN_CENTRE | ALIGN_BOTTOM;  // 10

// Puts a colour index at bit 11 and up: Index(17) is 17 * 2048 = 34816. The faces OR it into
// textStyle, so the index comes out as written only when textStyle has no bits of its own there.
int Index(int n) { return n << 11; }

void Grey(int c) { SetDrawColor(c, c, c); }
// Starts from g_fAlpha each time and leaves it unchanged, so calls do not compound: 0.5 and then
// 0.75 under a g_fAlpha of 1 leaves 0.75.
void AlphaTimes(float k) { SetDrawAlpha(g_fAlpha * k); }
void Fill(int x, int y, int w, int h) { DrawRect(float(x), float(y), float(w), float(h)); }
// Equal ends turn the gradient shapes into flat fills.
void Both(int r, int g, int b, int a) { MSetCols(r, g, b, a, r, g, b, a); }
void Round(int x, int y, int w, int h, int r) { MRoundRect(x, y, w, h, r, r, r, r); }
void RoundFrame(int x, int y, int w, int h, int r) { MRoundFrame(x, y, w, h, r, r, r, r); }

// The decimal digit of the character at i, 0 for a missing or other one.
int Digit(const std::string& s, size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0; }

// The text read as a whole number as the runtime does: blanks, a sign,
// digits up to the first other character; saturated instead of wrapping.
long long Number(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  long long n = 0;
  // The cap is applied at every digit, so n * 10 stays far inside 64 bits however long the text
  // is.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = std::min(n * 10 + (s[i] - '0'), 1LL << 40);
  return negative ? -n : n;
}

// Carries the arguments of one call so that the face methods can share and alter them. The text is
// held by reference, so a Face must not outlive the string it was built from.
struct Face {
  int x, y, w, h;
  int textStyle, align;
  const std::string& text;
  int selected, over;
  int image;

  void Text(int tx, int ty, int tw, int th, int style, int al) const { MText(tx, ty, tw, th, style, al, text); }

  // The icon named by the text less its first two characters, kept in image.
  void ImageRule() {
    // Bit 3 of textStyle or two leading blanks select the narrow form: "  play" gives the icon
    // name "play" with narrow 1. The size test below keeps substr(2) from throwing on a text
    // shorter than two characters.
    const int narrow = (textStyle & 8) || text.compare(0, 2, "  ") == 0 ? 1 : 0;
    image = MDrawImageControl(x, y, w, h, image, text.size() > 2 ? text.substr(2) : std::string(), 1, narrow);
  }

  void Plain() {
    if (selected) {
      Grey(118);
      Fill(x, y, w, h);
      MFrame3d(x, y, w, h, 1);
      Text(x, y + 1, w, h, textStyle, align);
    } else {
      Grey(148);
      Fill(x, y, w, h);
      MFrame3d(x, y, w, h, 0);
      Text(x, y, w, h, textStyle, align);
    }
    OverWhite(x, y, w, h);
  }

  // Lays a faint white wash over what is already there, so it has to come after the label. The
  // layer alpha is left at a fifth of g_fAlpha, and later drawing must set its own.
  void OverWhite(int ox, int oy, int ow, int oh) const {
    if (!over) return;
    AlphaTimes(0.2f);
    Grey(255);
    Fill(ox, oy, ow, oh);
  }

  void Shaded() {
    if (selected) {
      Grey(128);
      Fill(x, y, w, h);
      MFrame3d(x, y, w, h, 1);
      MSetCols(128, 128, 128, 30, 255, 255, 255, 30);
    } else {
      Grey(148);
      Fill(x, y, w, h);
      MFrame3d(x, y, w, h, 0);
      MSetCols(255, 255, 255, 0, 128, 128, 128, 30);
    }
    MRectFade(x, y, w, h);
    Text(x, y, w, h, textStyle, align);
    OverWhite(x, y, w, h);
  }

  // An empty text gives a blank cap with no label or icon, and leaves the image slot alone.
  // Otherwise the cap is built up from body, two frames, prefix cell, label and a light band over
  // the upper half, which is left out while selected.
  void Key(int face) {
    if (text.empty()) {
      MSetCols(20, 20, 20, 255, 40, 40, 40, 255);
      Round(x + 1, y + 1, w - 2, h - 2, 8);
      MSetCols(100, 100, 100, 255, 70, 70, 70, 255);
      // The outline is made of two pieces that meet at x + 18. Their corner radii are zero at the
      // seam, so only the outer corners are round.
      MRoundFrame(x, y, 18, h, 8, 0, 0, 8);
      MRoundFrame(x + 18, y, w - 18, h, 0, 8, 8, 0);
      SetLineWidth(2);
      RoundFrame(x + 1, y + 1, w - 2, h - 2, 8);
      SetLineWidth(1);
    } else {
      if (selected)
        MSetCols(0, 100, 0, 255, 70, 220, 70, 255);
      else
        MSetCols(150, 150, 150, 255, 70, 70, 70, 255);
      Round(x, y, w, h, 8);
      MSetCols(255, 255, 255, 0, 0, 0, 0, 200);
      RoundFrame(x, y, w, h, 8);
      MSetCols(255, 255, 255, 170, 0, 0, 0, 150);
      RoundFrame(x + 1, y + 1, w - 2, h - 2, 8);
      MSetCols(0, 0, 0, 200, 0, 0, 0, 100);
      MRoundRect(x + 2, y + 2, 18, h - 4, 7, 0, 0, 7);  // the prefix cell
      if (face == FACE_KEY) {
        Text(x, y, w, h, TEXT_STACKED_PREFIX, kCentred);
      } else {
        // The image variant moves the label 3 pixels left and up from the bottom edge, then lets
        // ImageRule draw the icon.
        Text(x - 3, y, w, h - 3, TEXT_STACKED_PREFIX, kBottomCentred);
        ImageRule();
      }
      if (!selected) {
        MSetCols(255, 255, 255, 20, 255, 255, 255, 40);
        MRoundRect(x, y, w, h / 2, 8, 8, 0, 0);
      }
    }
    if (over) Round(x, y, w, h, 8);  // in the gradient last set
  }

  void Bevel(int face) {
    // The 8 extra pixels make room for the drop shadow below and to the right of the face. The
    // viewport is set before the pressed shift, so it stays at the control's original place.
    SetViewport(x, y, w + 8, h + 8);
    if (selected) {
      // Pressed, the face moves one pixel right and down while its bottom edge stays put, since y
      // grows by what h loses. Modify changes the shared AppCol, which MButton sets again at the
      // start of every call.
      ++x, ++y, --h;
      AppCol.Modify(50);
    }
    Grey(0);
    MFrame(float(x + 1), float(y + 1), float(w - 2), float(h - 2));
    AppCol.SetFG();
    Fill(x + 2, y + 2, w - 4, h - 4);
    MSetCols(255, 255, 255, 0, 255, 255, 255, 30);
    MRectFade(x + 3, y + 3, w - 6, h - 6);
    AlphaTimes(0.1f);
    Grey(255);
    Fill(x + 2, y + 2, w - 4, (h - 4) / 2);
    SetDrawAlpha(0.1f);
    MFrame(float(x - 1), float(y - 1), float(w + 1), float(h + 1));
    MFrame(float(x + 2), float(y + 2), float(w - 4), float(h - 4));
    // Inner shadows along the four edges, three times as strong when pressed. The dark end of the
    // pair comes first for the left and top strips and second for the right and bottom ones, so
    // the pair must be swapped between them. The right strip starts at x + w - 10 and ends 8
    // pixels on, at the edge of the fill.
    const int s = selected ? 60 : 20;
    MSetCols(0, 0, 0, s, 0, 0, 0, 0);
    MRectHFade(x + 2, y + 2, 8, h - 4);
    MRectFade(x + 2, y + 2, w - 4, 8);
    MSetCols(0, 0, 0, 0, 0, 0, 0, s);
    MRectHFade(x + w - 10, y + 2, 8, h - 4);
    MRectFade(x + 2, y + h - 10, w - 4, 8);
    Grey(0);
    AlphaTimes(0.5f);
    Fill(x + 6, y + h - 1, w - 6, 1);
    Fill(x + w - 1, y + 6, 1, h - 6);
    if (!selected) {
      MSetCols(0, 0, 0, 40, 0, 0, 0, 0);
      MRectFade(x + 6, y + h, w - 2, 8);
      MRectHFade(x + w, y + 6, 8, h - 6);
    }
    if (!text.empty()) {
      const int dx = face == FACE_BEVEL ? 0 : -3, dh = face == FACE_BEVEL ? 0 : -3;
      const int al = face == FACE_BEVEL ? kCentred : kBottomCentred;
      // The label is drawn twice, a faint copy one pixel lower and then the full one over it. The
      // alpha must go back up between the two.
      AlphaTimes(0.25f);
      Text(x + dx, y + 1, w, h + dh, textStyle | Index(17), al);
      AlphaTimes(1);
      Text(x + dx, y, w, h + dh, textStyle | Index(41), al);
      if (face == FACE_BEVEL_IMAGE) ImageRule();
    }
    if (over) {
      AlphaTimes(0.2f);
      Grey(255);
      Fill(x + 2, y + 2, w - 4, h - 4);
    }
  }

  void Pill(int current) {
    // With no focus, hover or selection only the label is drawn.
    if (current || over || selected) {
      Both(0, 0, 0, 255);
      Round(x, y, w, h, 11);
      // The second colour is 80 darker: the default lightgrey of 148 runs down to 68. At alpha 150
      // the black body beneath still shows through.
      MSetColsCol(AppCol, 150);
      Round(x + 2, y + 2, w - 4, h - 4, 8);
      MSetCols(255, 255, 255, 20, 255, 255, 255, 40);
      MRoundRect(x, y, w, h / 2, 8, 8, 0, 0);
      SetLineWidth(2);
      Both(255, 255, 255, 125);
      RoundFrame(x + 3, y + 3, w - 6, h - 6, 7);
      SetLineWidth(1);
      MAlpha(1);
    }
    Text(x, y, w, h, TEXT_SHADOW | TEXT_LARGE_FAMILY, kCentred);
  }

  // Takes the pedal's look either from digits in the text or from the FX tables. Digits in the
  // text count from one, so a missing digit or a 0 becomes -1. For example "x3512" gives body 2,
  // top 4, decal 0, the colour entry at 1 and the label "2"; its first character is not read.
  void Pedal() {
    if (text.size() >= 2) {
      // Direct form: frame numbers and a colour in the text itself.
      const int body = Digit(text, 1) - 1;
      const int top = std::max(Digit(text, 2) - 1, 2);
      const int decal = Digit(text, 3) - 1;
      const int unit = Digit(text, 4);
      const int colour = unit > 0 ? (FXEntry(FXColor, unit - 1) + 1) * 2048 : Index(1);
      MPedal(x, y, w, h, over, selected, body, top, decal, colour, -1, text.size() >= 5 ? text.substr(4, 1) : "");
      return;
    }
    // Table form: the text names an FX unit 1..8.
    const int unit = Digit(text, 0) - 1;
    const int colour = (FXEntry(FXColor, unit) + 1) * 2048;
    const int decalColour = FXEntry(FXDecal, unit) > 0 ? (FXEntry(FXDecalColor, unit) + 1) * 2048 : Index(1);
    // Digit yields 0 for a character that is no digit, so unit can be -1, and "9" makes it 8. Both
    // get an empty label, because FXName has entries 0 to 7 only.
    const std::string label = unit >= 0 && unit < kFXUnitsShown ? FXName[unit] : std::string();
    MPedal(x, y, w, h, over, selected, unit, unit, unit, colour, decalColour, label);
  }

  void Routing() {
    SetDrawAlpha(0.6f);
    if (over || selected) {
      const TMColor& c = over ? AppHL2 : AppHL;
      MSetCol(c.r, c.g, c.b, 70);
      MSetCol2(c.r, c.g, c.b, 70);
      Round(x, y, w, h, 6);
      SetDrawAlpha(1);
    }
    long long n = Number(text);
    // Keeps the frame within 0..9, which also makes the narrowing to int below lossless.
    if (n < 0 || n > 9) n = 0;
    Grey(255);
    MDrawImageFrameWidth(x + 30, y + 30, w - 60, h - 60, "fxrouting.png", int(n), 117);
  }

  void Raised(int colourWord, bool greyed) {
    SetViewport(x, y, w + 8, h + 8);
    if (selected) ++x, ++y;
    MSetCols(0, 0, 0, 160, 0, 0, 0, 75);
    Round(x + 1, y + 1, w - 2, h - 2, 6);
    Both(190, 190, 190, 255);
    if (colourWord != 0 && !greyed) {
      // Round reads only the gradient pair, so the colour is fetched by way of the drawing colour
      // and copied into both ends.
      SetMuisColor(colourWord, 1);
      int r, g, b;
      GetDrawColor(&r, &g, &b);
      Both(r, g, b, 255);
    }
    Round(x + 2, y + 2, w - 4, h - 4, 6);
    MSetCols(0, 0, 0, 10, 255, 255, 255, 10);
    Round(x + 2, y + 2, w - 4, h - 4, 6);
    MSetCols(255, 255, 255, 115, 0, 0, 0, 90);
    RoundFrame(x + 2, y + 2, w - 4, h - 4, 6);
    Text(x, y, w, h, textStyle | Index(41) | TEXT_SHADOW, align);
    if (over) {
      AlphaTimes(0.2f);
      Grey(0);
      Fill(x, y, w, h);
    }
  }

  void Flat() {
    if (over || selected) {
      const TMColor& c = over ? AppHL2 : AppHL;
      MSetColsCol(c, 255);
      // Replaces the darker second colour set by MSetColsCol, which for AppHL would be (0, 41,
      // 31), so the fill is flat.
      MSetCol2(c.r, c.g, c.b, 255);
      Round(x, y, w, h, 6);
    }
    Text(x, y, w, h, textStyle, align);
  }

  // Works inwards from an outer frame, shrinking the rectangle as it goes, then adds fill, shading
  // and content. Starting from 10, 10, 100, 30 without joins, the label gets 11, 12, 98, 25.
  void Glossy(int face, int indent, int colourWord, bool greyed, int frame) {
    int L = 5, R = 5;
    const bool left = align & JOIN_LEFT, right = align & JOIN_RIGHT;
    // A joined side loses its round corners and reaches over its neighbour. With x 100, w 40 and
    // indent 4, joining both sides gives x 96 and w 51, which ends at 147 instead of 140.
    if (left && right) {
      L = R = 0;
      x -= indent;
      w += 2 * indent + 3;
    } else if (left) {
      L = 0;
      x -= indent;
      w += indent;
    } else if (right) {
      R = 0;
      w += indent + 3;
    }
    // A joined segment reaches under its neighbours.
    if (left || right) SetViewport(x, y, w, h);
    h -= 1;
    MSetCols(0, 0, 0, 30, 255, 255, 255, 50);
    MRoundFrame(x, y, w, h, L + 1, R + 1, R + 1, L + 1);
    ++x, ++y, w -= 2, h -= 2;
    Both(0, 0, 0, 190);
    MRoundFrame(x, y, w, h, L, R, R, L);
    ++y, h -= 2;
    if (colourWord != 0) {
      if (greyed)
        AppCol.SetName("lightgrey");
      else
        SetMuisColor(colourWord, 0);
      // Hover shows the full colour and the idle state a darker one: lightgrey goes from 148 to
      // 73.
      if (!over) AppCol.Modify(-75);
      Both(AppCol.r, AppCol.g, AppCol.b, 220);
      MRoundRect(x, y, w, h, L, R, R, L);
      MSetCols(255, 255, 255, 20, 0, 0, 0, 0);
      MRoundRect(x, y, w, Int(h / 1.5), L, R, 0, 0);
    } else {
      if (over)
        MSetCols(255, 255, 255, 45, 0, 0, 0, 40);
      else
        MSetCols(0, 0, 0, 45, 0, 0, 0, 90);
      MRoundRect(x, y, w, h, L, R, R, L);
    }
    if (selected) {
      Both(AppHL.r, AppHL.g, AppHL.b, 90);
      MRoundRect(x, y, w, h, L, R, R, L);
      MSetCols(0, 0, 0, 75, 0, 0, 0, 0);
      MRoundRect(x, y, w, Int(h / 1.5), L, R, 0, 0);
    } else {
      MSetCols(0, 0, 0, 0, 0, 0, 0, 30);
      MRoundRect(x, Int(y + h * 0.6), w, Int(h * 0.4), 0, 0, R, L);
    }
    MSetCols(0, 0, 0, 100, 0, 0, 0, 90);
    MRoundFrame(x, y, w, h, L, R, R, L);

    switch (face) {
      case FACE_GLOSSY:
        // Two passes as in Bevel, with the two colour indices the other way round.
        AlphaTimes(0.5f);
        Text(x, y + 1, w, h, textStyle | Index(41), kCentred);
        AlphaTimes(0.75f);
        Text(x, y, w, h, textStyle | Index(17), kCentred);
        break;
      case FACE_GLOSSY_IMAGE:
        AlphaTimes(0.5f);
        Text(x - 3, y + 1, w, h - 3, textStyle | Index(41), kBottomCentred);
        AlphaTimes(0.75f);
        Text(x - 3, y, w, h - 3, textStyle | Index(17), kBottomCentred);
        ImageRule();
        break;
      case FACE_GLOSSY_ICON:
        AlphaTimes(0.75f);
        Grey(250);
        MDrawImage(Int(x + w * 0.25), Int(y + h * 0.25), Int(w * 0.5), Int(h * 0.5), text + ".png");
        break;
      default:  // the strip face
        AlphaTimes(0.75f);
        Grey(250);
        // (x - 4) + (w - 8) / 2 equals x + w / 2 - 8, which centres the 16-pixel frame.
        MDrawImageFrameWidth(Int((x - 4) + (w - 8) * 0.5), y + 4, 16, h - 8, text + ".png", frame, 16);
        break;
    }
  }
};

}  // namespace

int MButton(int x, int y, int w, int h, int indent, int style, int align, int image, int textStyle,
            const std::string& text, int selected, int over, int current, int frame) {
  // The colour step: the work colour, and the style word cut to the face.
  const int colourWord = (style & 0x7F800) != 0 ? style : 0;
  bool greyed = false;
  // An unselected control with this flag is drawn grey; greyed tells Raised and Glossy to ignore
  // the index still held in colourWord. The mask keeps bits 0..8, so 10370 would become face 130
  // with colour index 5 in the next branch. Face 512 lies above the mask and is reached only when
  // neither branch is taken.
  if ((style & BUTTON_COLOUR_SELECTED) && selected == 0) {
    AppCol.SetName("lightgrey");
    style &= 0x1FF;
    greyed = true;
  } else if (style >= 0x800) {
    SetMuisColor(style, 0);
    style &= 0x1FF;
  } else {
    AppCol.SetName("lightgrey");
  }
  // The bit must go before the switch: 130 + 64 would match no case and fall to Plain. The alpha
  // is halved before any face runs because gradient colours take in g_fAlpha when they are set.
  if (style & BUTTON_DISABLED) {
    style &= ~BUTTON_DISABLED;
    MAlpha(g_fAlpha * 0.5f);
  }
  style &= ~BUTTON_IMAGE_FLAG;

  Face f{x, y, w, h, textStyle, align, text, selected, over, image};
  switch (style) {
    case FACE_SHADED: f.Shaded(); break;
    case FACE_KEY:
    case FACE_KEY_IMAGE: f.Key(style); break;
    case FACE_BEVEL:
    case FACE_BEVEL_IMAGE: f.Bevel(style); break;
    case FACE_HIDDEN: break;
    case FACE_PILL:
      f.Pill(current);
      // The pill has already shown focus with its own body and frame, so MCheckOver is told the
      // control is not current.
      current = 0;
      break;
    case FACE_PEDAL: f.Pedal(); break;
    case FACE_ROUTING: f.Routing(); break;
    case FACE_RAISED: f.Raised(colourWord, greyed); break;
    case FACE_FLAT: f.Flat(); break;
    case FACE_GLOSSY:
    case FACE_GLOSSY_IMAGE:
    case FACE_GLOSSY_ICON:
    case FACE_GLOSSY_STRIP: f.Glossy(style, indent, colourWord, greyed, frame); break;
    default: f.Plain(); break;
  }
  MCheckOver(f.x, f.y, f.w, f.h, current);
  return f.image;
}
