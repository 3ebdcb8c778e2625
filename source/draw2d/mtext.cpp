/*
 * Draws one styled string and shortens strings to a pixel width. MText splits off a prefix,
 * measures the rest in the entry font, picks font and scale from the style bits, aligns with the
 * adjusted size, then draws shadow, text and underline. Scale and font are shared drawing state,
 * so they are reset last.
 */
#include "source/draw2d/mtext.h"

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/muicolor.h"

std::string FitText(const std::string& text, int width) {
  if (TextWidth(text) <= float(width)) return text;
  if (TextWidth("...") > float(width)) return "";
  std::string cut = text;
  // Measures with the ellipsis each time round; if no character of the text fits beside it, the
  // result is the ellipsis alone.
  while (!cut.empty() && TextWidth(cut + "...") > float(width)) {
    // A whole character goes: its continuation bytes, then its first.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
  }
  return cut + "...";
}

int MText(int x, int y, int w, int h, int textStyle, int align, const std::string& textIn) {
  int tx = x, ty = y;
  std::string text = textIn, prefix;
  bool switched = false;
  if (textStyle & (TEXT_EMBOSSED_PREFIX | TEXT_STACKED_PREFIX)) {
    // The first two bytes are the prefix; a shorter text goes into it whole and leaves nothing for
    // the main string.
    prefix = text.substr(0, 2);
    text = text.size() > 2 ? text.substr(2) : std::string();
    if (textStyle & TEXT_STACKED_PREFIX) tx += 11;
  }
  if (textStyle & TEXT_RAISED) ty -= 8;
  // Measured in the font and at the size current on entry; the large styles
  // double these for the double-size font.
  int th = int(TextHeight(text));
  int tw = int(TextWidth(text));

  if (textStyle & TEXT_STACKED_PREFIX) {
    SetDrawColor(220, 220, 220);
    if (prefix.size() > 1) DrawText(prefix.substr(1, 1), float(tx - 2), float(ty + h - th - 3));
    DrawText(prefix.substr(0, 1), float(tx - 2), float(ty + h - 2 * th - 1));
  } else if (textStyle & TEXT_EMBOSSED_PREFIX) {
    SetDrawColor(50, 50, 50);
    DrawText(prefix, float(tx + 6), float(ty + 2));
    SetDrawColor(220, 220, 220);
    DrawText(prefix, float(tx + 6), float(ty + 1));
  }

  const bool doubleHeight = (align & ALIGN_KEEP_HEIGHT) == 0;
  auto large = [&](float sx, float sy) {
    SetDrawScale(sx, sy);
    SetImageFont(ImageFont2);
    switched = true;
  };
  if (textStyle & TEXT_LARGE) {
    large(1, 1);
    tw *= 2;
    if (doubleHeight) th *= 2;
  } else if ((textStyle & TEXT_TALL) && !(textStyle & TEXT_LARGE_FAMILY)) {
    // Half the horizontal scale on the double-size font gives the normal width, so tw stays and
    // only th grows.
    large(0.5f, 1);
    if (doubleHeight) th *= 2;
  } else if (textStyle & TEXT_SMALL) {
    SetDrawScale(0.75f, 0.75f);
    tw = Int(tw * 0.75);
    th = Int(th * 0.75);
  } else if (textStyle & TEXT_LARGE_FAMILY) {
    if (textStyle & TEXT_TALL) {
      large(1, 2);
      // Lifted by the undoubled th plus 2, so this has to precede the doubling below.
      ty = ty - 2 - th;
      tw *= 2;
    } else if (textStyle & TEXT_LARGE_NARROW) {
      large(0.8f, 1.5f);
      tw = Int(tw * 0.8);
      ty -= 8;
    } else if (textStyle & TEXT_LARGE_WIDE) {
      large(1, 1.5f);
      tw *= 2;
      ty -= 8;
    } else {
      large(1, 1);
      tw *= 2;
      ty -= 4;
    }
    if (doubleHeight) th *= 2;
  }

  // Uses tw and th as adjusted by the style: w 100 and tw 40 move a centred text right by 30.
  if (align & ALIGN_CENTRE) tx += (w - tw) / 2;
  if (align & ALIGN_RIGHT) tx += (w - tw) - 2;
  if (align & ALIGN_MIDDLE) ty += (h - th) / 2;
  if (align & ALIGN_BOTTOM) ty += h - th;

  if (textStyle & TEXT_SHADOW) {
    SetDrawAlpha(0.25f * g_fAlpha);
    SetDrawColor(0, 0, 0);
    DrawText(text, float(tx), float(ty + 2));
    SetDrawAlpha(g_fAlpha);
  }
  SetDrawColor(255, 255, 255);
  // Bits 11 to 18; below 0x800 the index is 0, and skipping the call keeps the text white.
  const int colour = textStyle & 0x7F800;
  if (colour >= 0x800) SetMuisColor(colour, 1);
  DrawText(text, float(tx), float(ty));

  if (textStyle & TEXT_UNDERLINE) {
    // The box's width, drawn under the style's scale like the text.
    const float t = TextHeight(text);
    DrawLine(float(tx), ty + t, float(tx + w), ty + t);
  }
  SetDrawScale(1, 1);
  if (switched) SetImageFont(ImageFont);
  return 0;
}
