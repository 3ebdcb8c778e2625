// Composite drawers of whole controls: background panels in eighteen looks,
// and check buttons.
#pragma once

#include <string>

// A panel over (x, y, w, h) whose right and bottom edges are x1 and y1.
// Style below 0x800: the type, on grey 100; else bits 11..18 a colour index
// (the starting colour) and bits 0..8 the type. name: the picture of the
// picture and tile types, without ".png". align and textStyle are unused.
// Returns 0.
int MBackground(int x, int y, int w, int h, int x1, int y1, int style, int align, int textStyle,
                const std::string& name);

// Style 0: a check box at the right end with its label at the left, then the
// focus highlight; returns image. Any other style is MButton's.
int MCheckButton(int x, int y, int w, int h, int indent, int style, int align, int image, int textStyle,
                 const std::string& text, int selected, int hover, int focused, int groupPos);
