// TMUIDraw2: the picture of each draw type (labels, buttons, pictures,
// image buttons, page tabs, backgrounds, knobs, faders, clock and date
// texts, the displays), and the status strip's text.
#include "platform/clock/localtime.h"
#include "platform/draw/draw2d.h"
#include "source/draw2d/mbackground.h"
#include "source/draw2d/mbutton.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mhighlight.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/mtext.h"
#include "source/shell/mdate.h"
#include "source/shell/muidraw2.h"

namespace {

// Drawn after the picture in every branch that calls it, so the mark lies over the image and not
// under it.
void Highlight(const TMControl* c, int isCurrent) { MCheckOver(c->nX, c->nY, c->nWidth, c->nHeight, isCurrent); }

void Label(const TMControl* c, const std::string& text) {
  MText(c->nX, c->nY, c->nWidth, c->nHeight, c->bTextStyle, c->bAlign, text);
}

// DrawControlType asks this before its switch, so a case there with one of these numbers would not
// be reached. 61 is left out of the two ranges because it is drawn as a knob.
bool ButtonType(int t) {
  return t == 1 || t == 6 || t == 8 || t == 11 || t == 12 || (t >= 51 && t <= 60) || (t >= 62 && t <= 69);
}

}  // namespace

// Button types are drawn at once as a tab with the control's own caption and selected state; the
// rest go through the switch. The image calls take nImage and their result is stored back in it,
// so the next draw starts from the handle the last one returned. An unknown type draws nothing and
// gives 0 like the others.
int TMUIDraw2::DrawControlType(TMControl* c, int drawType, int isCurrent, int hover) {
  const int x = c->nX, y = c->nY, w = c->nWidth, h = c->nHeight;
  if (ButtonType(drawType)) {
    DrawPageTab(c, c->strText, c->bSelected, isCurrent, hover);
    return 0;
  }
  switch (drawType) {
    case 0: Label(c, c->strText); break;
    case 2: c->nImage = MImage(x, y, w, h, c->nImage, c->strText); break;
    case 3:
    case 28:
    case 37:
    case 38:
    case 39: DrawImageButton(c, isCurrent, hover); break;
    case 4:
    case 5:
    case 44:
      // The last argument is the control's place counted from nMin: nID 12 with nMin 10 passes 2.
      c->nImage = MCheckButton(x, y, w, h, c->bIndent, c->bStyle, c->bAlign, c->nImage, c->bTextStyle, c->strText,
                               c->bSelected, hover, isCurrent, c->nID - c->nMin);
      break;
    case 16:
      MBackground(x, y, w, h, c->nX1, c->nY1, c->bStyle, c->bAlign, c->bTextStyle, c->strText);
      break;
    case 17: {
      // nID counts from 0 and the caption from 1, so nID 0 reads "Page F1" followed by
      // strMainPage[0]. An ID outside the table gets an empty name instead of a read past the
      // array.
      const std::string name = c->nID >= 0 && c->nID < kMainPages ? strMainPage[c->nID] : std::string();
      DrawPageTab(c, "Page F" + std::to_string(c->nID + 1) + "\u2026\u2026 " + name, c->bSelected, isCurrent,
                  hover);
      break;
    }
    case 18: {
      // No main page selected yet: no sub page tab is on.
      const bool on = CurrentMainPage >= 0 && CurrentMainPage < kMainPages &&
                      CurrentSubPage[CurrentMainPage] == c->nID;
      // The selected state comes from the page state and not from bSelected, so the tab follows
      // CurrentSubPage without anyone updating the control.
      DrawPageTab(c, c->strText, on ? 1 : 0, isCurrent, hover);
      break;
    }
    case 19: DrawPageTab(c, c->strText, CurrentMainPage == c->nID ? 1 : 0, isCurrent, hover); break;
    case 20: Label(c, App_Version); break;
    case 22: Label(c, LocalTimeText()); break;
    case 23: Label(c, GetDate()); break;
    case 24: Label(c, Get24Day()); break;
    case 25: DrawPromptLine(c, isCurrent); break;
    case 26: Label(c, strMainSubTitle); break;
    case 27:
      // nRange is the width of one frame in an image strip. Below 4 the image is taken as a single
      // picture; from 4 up, nPos picks the frame.
      if (c->nRange < 4)
        c->nImage = MImage(x, y, w, h, c->nImage, c->strText);
      else
        c->nImage = MImageFrame(x, y, w, h, c->nImage, c->strText, c->nRange, c->nPos);
      break;
    case 29: DrawLevelBar(c); break;
    case 30:
      // The backdrop goes first and its handle is stored in nImage. The thumb comes from nImage2,
      // which is only read here, and is drawn over the backdrop.
      c->nImage = MImage(x, y, w, h, c->nImage, c->strText);
      DrawImageFader(x, y, w, h, c->nImage2, c->nMin, c->nMax, c->nPos);
      Highlight(c, isCurrent);
      break;
    case 33:
    case 61:
      c->nImage = DrawKnob(x, y, w, h, c->nImage, c->strText, c->bAlign, c->nRange, c->nMin, c->nMax, c->nPos);
      Highlight(c, isCurrent);
      break;
    case 36: DrawValuePicture(c, isCurrent); break;
    case 40: DrawSlider(c, isCurrent); break;
    case 47: DrawTransportBar(c); break;
    case 49: DrawTextField(c); break;
    case 7: MFileBrowse(c); break;
    case 10: MFileFavorites(c); break;
    case 9:
    case 13:
    case 14:
    case 15:
    case 21:
    case 41:
    case 42:
    case 43:
    case 70: DrawBrowserPanel(c, drawType); break;
    default: break;  // 35, the group markers and unknown types: nothing
  }
  return 0;
}

// Caption and selected state are parameters because the page tabs work them out on each draw;
// strText and bSelected of the control stay as they are.
void TMUIDraw2::DrawPageTab(TMControl* c, const std::string& caption, int selected, int isCurrent, int hover) {
  c->nImage = MButton(c->nX, c->nY, c->nWidth, c->nHeight, c->bIndent, c->bStyle, c->bAlign, c->nImage,
                      c->bTextStyle, caption, selected, hover, isCurrent, 0);
}

// MButton draws the face first, then the picture named by strText goes over it. The style decides
// how the picture is placed, whether strText2 is drawn again on top, and whether the picture
// fades.
void TMUIDraw2::DrawImageButton(TMControl* c, int isCurrent, int hover) {
  const int x = c->nX, y = c->nY, w = c->nWidth, h = c->nHeight;
  c->nImage = MButton(x, y, w, h, c->bIndent, c->bStyle, c->bAlign, c->nImage, c->bTextStyle, c->strText2,
                      c->bSelected, hover, isCurrent, 0);
  // The flag bit is masked off so that the comparisons with 14, 15 and 143 hold whether or not it
  // is set.
  const int style = c->bStyle & ~BUTTON_IMAGE_FLAG;
  // The caption is centred on the picture's height, capped at the control's.
  auto centre = [&](int* ih, int* ty) {
    *ih = MGetImageHeight(c->strText, c->nImage);
    *ty = (h - *ih) / 2;
    if (*ih > h) *ih = h, *ty = 0;
  };
  // A disabled control shows frame 0. Otherwise nPos is the unselected frame and the one after it
  // the selected: nPos 2 gives 2 or 3.
  auto stripFrame = [&] { return c->bEnabled == 0 ? 0 : c->nPos + (c->bSelected != 0 ? 1 : 0); };
  int ih, ty;
  if (style == 15 || style == 143) {
    SetDrawAlpha(1);  // the picture is not faded when disabled
    centre(&ih, &ty);
    if (style == 143) {
      // This first strip has just two states and ignores nPos, which picks the frame of the second
      // strip instead.
      const int frame = c->bEnabled != 0 && c->bSelected != 0 ? 1 : 0;
      c->nImage = MImageFrame(x, y, w, h, c->nImage, c->strText, c->nRange, frame);
      // For this style strText2 names an image, laid over the first one at the same place. Its
      // result is dropped, so nImage keeps the handle of the first strip.
      MImageFrame(x, y, w, h, -1, c->strText2, c->nRange, c->nPos);
    } else {
      c->nImage = MImageFrame(x, y, w, h, c->nImage, c->strText, c->nRange, stripFrame());
      MText(x, y + ty, w, ih, c->bTextStyle, c->bAlign, c->strText2);
    }
    Highlight(c, isCurrent);
  } else if (style == 14) {
    SetDrawAlpha(1);
    centre(&ih, &ty);
    // The frame keeps its own width and is centred across the control: w 100 and nRange 32 start
    // it 34 pixels in.
    c->nImage =
        MImageFrame(x + (w - c->nRange) / 2, y + ty, c->nRange, ih, c->nImage, c->strText, c->nRange, stripFrame());
    MText(x, y + ty, w, ih, c->bTextStyle, c->bAlign, c->strText2);
  } else {
    // This picture takes the shared g_fAlpha, where the styles above set full strength.
    SetDrawAlpha(g_fAlpha);
    // A frame from a strip is inset by 10 pixels at the left, top and right and by 26 at the
    // bottom, while a single picture fills the whole control.
    if (c->nRange < 4)
      c->nImage = MImage(x, y, w, h, c->nImage, c->strText);
    else
      c->nImage = MImageFrame(x + 10, y + 10, w - 20, h - 36, c->nImage, c->strText, c->nRange, c->nPos);
  }
}

// The icon is placed for text centred in the window. With AppWidth 1000, a text 200 wide and a
// strip 18 high, x is 500 - 100 - 18 - 4 = 378; the icon is 14 wide and ends at 392, 8 pixels
// before the text.
int TMUIDraw2::DrawStatusText(const std::string& text) {
  if (text.compare(0, 5, "Help:") == 0) {
    const int side = AppStatusHeight - 4;
    const int x = AppWidth / 2 - int(TextWidth(text)) / 2 - AppStatusHeight - 4;
    MDrawImage(x, AppGraphicHeight + 2, side, side, "info-mini.png");
  }
  MText(0, AppGraphicHeight, AppWidth, AppStatusHeight, 65537, 18, text);
  return 0;
}
