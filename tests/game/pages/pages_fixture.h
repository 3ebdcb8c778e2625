// The card and options pages drawn into the recording seam, with the
// recorded texts and card faces read back in the pages' own units.
#pragma once

#include <string>
#include <vector>

#include "tests/game/draw/draw_fixture.h"

// A recorded text with its place in fractions of the camera's half sizes and
// its scale in units of sizing.
struct PageText {
  std::string text;
  int bold = 0, mode = 0;
  float fx = 0, fy = 0, z = 0, rotX = 0, rotY = 0;
  float scale = 0, yScale = 0;
  float r = 0, g = 0, b = 0, a = 0;
};

// A card face found in the record by its frame: its place in fractions of
// the half sizes, size, opacity and the picture drawn on it (-1: none).
struct PageCard {
  int model = -1;
  float fx = 0, fy = 0, scale = 0, alpha = 0;
  float frameRotY = 0;
  bool star = false;
};

class PagesTest : public DrawTest {
 protected:
  PagesTest();

  // Draws one frame of the page's overlay alone, in the overlay view.
  void DrawPage(int page);
  std::vector<PageText> Texts() const;
  // The texts that read `text`, in order.
  std::vector<PageText> Texts(const std::string& text) const;
  std::vector<PageCard> Cards() const;
  // Gives every card a picture of its own, 1000 + its index, so that the
  // record tells the cards apart.
  void NumberCardPictures();

  float X2d = 0, Y2d = 0, sizing = 0;
};
