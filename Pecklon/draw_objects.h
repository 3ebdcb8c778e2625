// What the tile objects' drawings share: one tile's place in the frame and
// its two kinds of draw, the object and its flat black copy on the ground.
#pragma once

#include "Pecklon/draw_seam.h"
#include "Pecklon/mapdata.h"

struct TTileDraw {
  TDrawSeam& draw;
  TMapData& cell;
  int c, r;
  float h;  // the tile height the floor handed on
  float z;  // minus the row depth

  // The object at (c + dx, y, z), unturned about x and z.
  void Object(int model, float y, float rotY, float scale, float yScale, float red, float green,
              float blue, float alpha, float dx = 0) const {
    draw.Model(model, float(c) + dx, y, z, 0, rotY, 0, scale, yScale, red, green, blue, alpha);
  }
  void Object(int model, float y, float rotY, float scale, float yScale, float alpha = 1,
              float dx = 0) const {
    Object(model, y, rotY, scale, yScale, 1, 1, 1, alpha, dx);
  }
  // The flat copy: black at 0.3, pressed onto y (or a tenth of its height).
  void Flat(int model, float y, float rotY, float scale, float yScale = 0, float dx = 0) const {
    Object(model, y, rotY, scale, yScale, 0, 0, 0, 0.3f, dx);
  }
};
