// The button renderer: the face of one button-like control chosen by its
// style word, with its text or icon, its selected, hover and disabled looks,
// and the focus highlight last.
#pragma once

#include <string>

// Faces (style bits 0..8 once the colour step has run).
enum : int {
  FACE_PLAIN = 0,
  FACE_SHADED = 1,
  FACE_KEY = 2,
  FACE_KEY_IMAGE = 6,
  FACE_BEVEL = 8,
  FACE_BEVEL_IMAGE = 12,
  FACE_HIDDEN = 14,
  FACE_PILL = 16,
  FACE_PEDAL = 26,
  FACE_ROUTING = 27,
  FACE_RAISED = 32,
  FACE_FLAT = 128,
  FACE_GLOSSY = 130,
  FACE_GLOSSY_IMAGE = 134,
  FACE_GLOSSY_ICON = 135,
  FACE_GLOSSY_STRIP = 512,
};

// Style bits besides the face and the colour index.
enum : int {
  BUTTON_DISABLED = 0x40,  // halves g_fAlpha for the call, and leaves it halved
  BUTTON_IMAGE_FLAG = 0x100,  // the control renderer's; ignored here
  BUTTON_COLOUR_SELECTED = 0x400,  // the colour index only while selected
};

// Join bits of the glossy faces' align word.
enum : int { JOIN_LEFT = 0x400, JOIN_RIGHT = 0x800 };

// Returns the image slot for the caller to keep: the icon's slot for the
// faces that draw one by the text less its first two characters (6 and 12
// with a text, 134 always), else image unchanged.
int MButton(int x, int y, int w, int h, int indent, int style, int align, int image, int textStyle,
            const std::string& text, int selected, int over, int current, int frame);
