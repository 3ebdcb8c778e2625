// What GL makes of a draw, read back through feedback mode: every triangle
// and line with its corners in the units of a fixed orthographic view
// (-8..8 in x and y, -50..50 in z, looking down -z), their colours and
// their texture coordinates of set 0.
#pragma once

#include <functional>
#include <vector>

struct TCorner {
  float x, y, z;
  float r, g, b, a;
  float s, t;
};

struct TPrimitive {
  int corners;  // 3 triangle, 2 line, 1 point
  TCorner c[3];
};

// The view of every GL test: a 64 x 64 viewport, the orthographic box
// above on the projection, identity model-view.
void StandardView();

// Draws in feedback mode and returns the primitives in order. Culling and
// clipping apply as in a real draw.
std::vector<TPrimitive> Capture(const std::function<void()>& draw);

// Current value of a texture-coordinate set (1..7), after a draw.
struct TQuad4 {
  float x, y, z, w;
};
TQuad4 CurrentTexCoord(int set);
float CurrentFogCoord();
TQuad4 CurrentNormal();  // w unused
TQuad4 CurrentColor();

int ModelviewDepth();
