// The FX pedal picture and the square hit test beside the button renderer.
#pragma once

#include <string>

// A pedal assembled from 180-pixel frames of "pedal.png" in the middle of
// (x, y, w, h). A decal colour word of -1 is the direct form (body, top and
// decal are frame numbers less 0, 0 and 6); any other value the table form
// (body, top and decal are FX units whose tables give the frames). Units
// outside 0..7 read as zero entries. Returns 0.
int MPedal(int x, int y, int w, int h, int over, int selected, int body, int top, int decal, int colourWord,
           int decalColourWord, const std::string& label);

// 1 when (px, py) lies strictly inside the square of half-side r around
// (cx, cy), else 0.
int MCheckCircHit(int cx, int cy, int r, int px, int py);

// The FX table entry of a unit, 0 outside the eight units.
int FXEntry(const int (&table)[8], int unit);
