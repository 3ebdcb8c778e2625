// The interface colour scheme: bits 11 to 18 of a text, button or
// background style word name one of 48 interface colours.
#pragma once

constexpr int kMuisColours = 48;

// Sets AppCol to the colour of the style word's index (1..48; any other
// index leaves it), makes AppCol the drawing colour when apply is not 0 and
// the word is above 0x400, and returns the word's bits 0..8.
int SetMuisColor(int style, int apply);
