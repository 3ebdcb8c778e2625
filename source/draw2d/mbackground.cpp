/*
 * Draws panel backgrounds by style number, and a check button. MBackground packs its rectangle
 * into a Panel, settles the style's type and then layers fills, fades, edge shades, tiles and
 * lines, later calls painting over earlier ones. Colour, alpha and texturing are shared drawing
 * state rather than arguments, so each has to be set before the shape that depends on it.
 * MCheckButton draws its own square and label for style 0 and hands other styles to MButton.
 */
#include "source/draw2d/mbackground.h"

#include <GL/glew.h>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mbutton.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mhighlight.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/mtext.h"
#include "source/draw2d/muicolor.h"

namespace {

void Texturing(bool on) {
  if (on)
    glEnable(GL_TEXTURE_2D);
  else
    glDisable(GL_TEXTURE_2D);
}

struct Panel {
  // x1 and y1 come from the caller and are not derived from w and h: fills and fades use the
  // sizes, while tiling and most border lines stop by x1 and y1.
  int x, y, w, h, x1, y1;

  void Fill() const { DrawRect(float(x), float(y), float(w), float(h)); }
  // The first four values of MSetCols are the starting colour and the last four the end, so black
  // runs from alpha a to nothing over n rows. BottomFade swaps the two and needs its first row
  // from the caller.
  void TopFade(int a, int n) const {
    MSetCols(0, 0, 0, a, 0, 0, 0, 0);
    MRectFade(x, y, w, n);
  }
  void BottomFade(int a, int n, int y0) const {
    MSetCols(0, 0, 0, 0, 0, 0, 0, a);
    MRectFade(x, y0, w, n);
  }
  void LeftShade(int a, int n) const {
    MSetCols(0, 0, 0, a, 0, 0, 0, 0);
    MRectH(x, y, n, h);
  }
  void RightShade(int a, int n, int x0) const {
    MSetCols(0, 0, 0, 0, 0, 0, 0, a);
    MRectH(x0, y, n, h);
  }
  void Line(int ax, int ay, int bx, int by) const { DrawLine(float(ax), float(ay), float(bx), float(by)); }

  // The picture repeated from the top left, at least one tile a row and one
  // row; the last ones run past the edges into the caller's clip.
  void Tiles(const std::string& name) const {
    Texturing(true);
    SetDrawColor(255, 255, 255);
    const int slot = MGetImage(name + ".png", -1);
    if (slot < 0) return;
    const int tw = Images->GetWidth(slot), th = Images->GetHeight(slot);
    // A tile without size would never advance tx or ty, and the loops below would not end.
    if (tw <= 0 || th <= 0) return;
    int ty = y;
    do {
      int tx = x;
      // With x 0, x1 100 and tiles 40 wide, tiles land at 0, 40 and 80, the last reaching 120.
      do {
        MDrawImageNum(tx, ty, tw, th, slot);
        tx += tw;
      } while (tx < x1);
      ty += th;
    } while (ty < y1);
  }

  void ConsoleFace() const {
    // Columns scale from a 56-unit width: at w 560, side is 150 and mid is 450.
    const int side = Int(w / 56.0 * 15), mid = Int(w / 56.0 * 45), yb = y1 - 2;
    SetDrawColor(60, 60, 60);
    DrawRect(float(x), float(y), float(side), float(h));
    DrawRect(float(x1 - side), float(y), float(side), float(h));
    SetDrawColor(100, 100, 100);
    DrawRect(float(x + side), float(y), float(w - 2 * side), float(h));
    MSetCols(250, 250, 250, 20, 250, 250, 250, 0);
    MRectFade(x, y, w, h / 3);
    MSetCols(250, 250, 250, 0, 250, 250, 250, 20);
    MRectFade(x, yb - h / 3, w, h / 3);
    SetDrawColor(200, 200, 200);
    MFrame(float(x), float(y), float(w), float(h - 1));
    Line(x + side, y, x + side, yb);
    Line(x1 - side, y, x1 - side, yb);
    Line(x + mid, y, x + mid, yb);
    Line(x + side, y + h / 2, x + mid, y + h / 2);
    SetDrawColor(0, 0, 0);
    Line(x, yb + 1, x1, yb + 1);
  }
};

}  // namespace

int MBackground(int x, int y, int w, int h, int x1, int y1, int style, int, int, const std::string& name) {
  const Panel p{x, y, w, h, x1, y1};
  int type = style;
  // Styles below 0x800 are the type itself, over a default grey; from there up SetMuisColor
  // supplies the type. Types 6 and 8 fill with whatever colour is current after this step, and
  // type 7 with a modified one.
  if (style < 0x800)
    SetDrawColor(100, 100, 100);
  else
    type = SetMuisColor(style, 1);

  switch (type) {
    case 0:
      SetViewport(x, y, w, h);
      SetDrawAlpha(0.4f);
      SetDrawColor(0, 0, 0);
      p.Fill();
      p.TopFade(50, 30);
      p.BottomFade(50, 30, y + h - 29);
      break;
    case 1: p.TopFade(30, 60); break;
    case 2:
    case 13:
      AppBGCol3.SetFG();
      p.Fill();
      p.TopFade(30, 60);
      if (type == 13) {
        SetDrawColor(0, 0, 0);
        MFrame(float(x), float(y), float(w), float(h));
      }
      break;
    case 3: p.ConsoleFace(); break;
    case 4:
    case 12: {
      SetDrawColor(255, 255, 255);
      const int slot = MGetImage(name + ".png", -1);
      if (slot < 0) break;
      // Type 4 keeps the image's own size, while 12 stretches it to the panel. A missing image
      // draws nothing.
      if (type == 4)
        MDrawImageNum(x, y, Images->GetWidth(slot), Images->GetHeight(slot), slot);
      else
        MDrawImageNum(x, y, w, h, slot);
      break;
    }
    case 5:
      SetDrawAlpha(0.1f);
      SetDrawColor(0, 0, 0);
      p.Fill();
      p.TopFade(50, 30);
      break;
    case 6:
      Texturing(false);
      p.Fill();
      MSetCols(0, 0, 0, 0, 0, 0, 0, 40);
      MRectFade(x, y, w, h);
      // Faint white on the left and top against black on the right and bottom gives a raised edge.
      // The -1 keeps the far lines inside x1 and y1.
      SetDrawColor(255, 255, 255);
      SetDrawAlpha(0.1f);
      p.Line(x, y, x, y1);
      SetDrawAlpha(0.2f);
      p.Line(x, y, x1, y);
      SetDrawColor(0, 0, 0);
      p.Line(x1 - 1, y, x1 - 1, y1);
      p.Line(x, y1 - 1, x1, y1 - 1);
      break;
    case 7:
      Texturing(false);
      ModifyColor(-40);
      p.Fill();
      p.TopFade(40, 40);
      p.LeftShade(120, 40);
      p.RightShade(120, 40, x1 - 40);
      break;
    case 8: p.Fill(); break;
    case 9: p.LeftShade(40, 60); break;
    case 10: p.RightShade(40, 60, x + w - 60); break;
    case 11: p.Tiles(name); break;
    case 14:
      p.Tiles(name);
      // Tiles switches texturing on, and the shades that follow are plain colour.
      Texturing(false);
      p.TopFade(40, 40);
      p.LeftShade(120, 40);
      p.RightShade(120, 40, x1 - 40);
      break;
    case 15:
      p.Tiles(name);
      p.TopFade(30, 40);
      p.BottomFade(30, 40, y + h - 40);
      p.RightShade(70, 40, x1 - 41);
      SetDrawAlpha(0.25f);
      SetDrawColor(255, 255, 255);
      p.Line(x1 - 1, y, x1 - 1, y1);
      SetDrawColor(0, 0, 0);
      p.Line(x1 - 2, y, x1 - 2, y1);
      // Undoes the quarter alpha of the two edge lines, so later drawing is opaque again.
      SetDrawAlpha(1);
      break;
    case 16:
    case 17: {
      const int a = type == 16 ? 40 : 100;
      p.Tiles(name);
      Texturing(false);
      p.TopFade(a, 40);
      p.BottomFade(a, 40, y + h - 40);
      // Type 17 returns with texturing on, type 16 with it off.
      if (type == 17) Texturing(true);
      break;
    }
    default:
      SetDrawAlpha(0.4f);
      SetDrawColor(0, 0, 0);
      p.Fill();
      break;
  }
  return 0;
}

int MCheckButton(int x, int y, int w, int h, int indent, int style, int align, int image, int textStyle,
                 const std::string& text, int selected, int hover, int focused, int groupPos) {
  if (style != 0)
    return MButton(x, y, w, h, indent, style, align, image, textStyle, text, selected, hover, focused, groupPos);
  // The box is a square of side h at the right end, and the label gets the remaining w - h. At h
  // 20 the selected mark is a 14-pixel square inset by 3. This path ignores indent, hover and
  // groupPos, and returns image unchanged.
  SetDrawColor(255, 255, 255);
  MFrame(float(x + w - h), float(y), float(h), float(h));
  if (selected) DrawRect(float(x + w - h + 3), float(y + 3), float(h - 6), float(h - 6));
  MText(x, y, w - h, h, textStyle, align, text);
  MCheckOver(x, y, w, h, focused);
  return image;
}
