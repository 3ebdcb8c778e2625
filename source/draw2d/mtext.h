// Styled text: one string placed in a rectangle by an alignment word, with
// the size, shadow, prefix, raise, underline and interface colour of a style
// word.
#pragma once

#include <string>

// Text style bits.
enum : int {
  TEXT_SHADOW = 0x1,
  TEXT_TALL = 0x2,
  TEXT_SMALL = 0x4,
  TEXT_EMBOSSED_PREFIX = 0x8,
  TEXT_STACKED_PREFIX = 0x10,
  TEXT_LARGE_FAMILY = 0x20,
  TEXT_LARGE = 0x40,
  TEXT_LARGE_NARROW = 0x80,
  TEXT_RAISED = 0x100,
  TEXT_UNDERLINE = 0x200,
  TEXT_LARGE_WIDE = 0x400,
};

// Alignment bits; they add up.
enum : int {
  ALIGN_RIGHT = 0x1,
  ALIGN_CENTRE = 0x2,
  ALIGN_BOTTOM = 0x8,
  ALIGN_MIDDLE = 0x10,
  ALIGN_KEEP_HEIGHT = 0x20,
};

// Draws text aligned in (x, y, w, h), not clipped to it. Leaves the colour
// at white or the style's interface colour, the text scale at 1, 1, the
// interface font selected when the style switched to the large one, and the
// alpha as found (g_fAlpha after a shadow). Returns 0.
int MText(int x, int y, int w, int h, int textStyle, int align, const std::string& text);

// The text cut with an ellipsis to `width` pixels in the current font, a
// whole character at a time; empty when not even the ellipsis fits.
std::string FitText(const std::string& text, int width);
