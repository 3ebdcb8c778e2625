// What the page overlays share: they draw in the plane z = 0 of the overlay
// view the map pass leaves, place items in fractions of the camera's half
// sizes (X2d, Y2d), size text by its sizing, and draw every text with glyph
// spacing -0.1 and line height 1.1.
#pragma once

#include <string>

#include "Pecklon/draw_seam.h"

// A button's brightness: full while the pointer is on it.
inline float HoverFactor(bool hovered) { return hovered ? 1.0f : 0.6f; }

class TOverlayPen {
 public:
  // Reads the camera's sizes as the map pass left them.
  explicit TOverlayPen(TDrawSeam& draw);

  float X2d = 0, Y2d = 0, sizing = 0;

  // The pages' GL state: blending by source alpha, alpha test and blend on.
  void BeginPage() const;
  // A flat rectangle in plain plane units.
  void Panel(float x, float y, float w, float h, float r, float g, float b, float a) const;
  // Text at (fx, fy) of the half sizes, scale in units of sizing.
  void Text(const std::string& text, int bold, int mode, float fx, float fy, float scale,
            float yScale, float r, float g, float b, float a) const;
  // Text placed in plane units, turned about x and y.
  void TextAt(const std::string& text, int bold, int mode, float x, float y, float z, float rotX,
              float rotY, float scale, float yScale, float r, float g, float b, float a) const;
  // A model at (fx, fy) of the half sizes, unturned, scale as it stands.
  void Model(int model, float fx, float fy, float scale, float yScale, float r, float g, float b,
             float a) const;
  // The "(" back button in the top left corner: a near-black bold layer,
  // then the glyph, bright while hovered.
  void BackButton(bool hovered) const;
  // Text in plane units with its mode's three parameters as they stand: the
  // turns of modes 0 and 1, the arcs and drums of modes 2 to 5.
  void TextLaid(const std::string& text, int bold, int mode, float x, float y, float z, float p6,
                float p7, float p8, float scale, float yScale, float r, float g, float b,
                float a) const;
  // A card's spell text on a drum about (x, y) turning 40 degrees a second
  // and starting over once every character has crossed it: a faint dark
  // drum, then the bright one. Nothing for an empty text.
  void SpellDrum(const std::string& text, float x, float y) const;

 private:
  TDrawSeam& draw_;
};
