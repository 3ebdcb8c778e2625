// Helpers of the flat views: colours from the palette and from files kept
// inside the 2D layer's range, arcs whose ends a file cannot blow up, and the
// placing of a vertex by view code.
#pragma once

#include <algorithm>
#include <string>

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"
#include "source/editor/editops_range.h"

namespace editops {

enum ViewCode { kFrontView = 1, kTopView = 2, kLeftView = 3 };

inline void Colour(int r, int g, int b) {
  SetDrawColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// Palette entry c at factor k (255, or 225 for the darker outlines).
inline void PaletteColour(int c, double k) {
  const TRGBAColor& e = Colors[c];
  Colour(Int(e.r * k), Int(e.g * k), Int(e.b * k));
}

// A weight on the black, red, yellow ramp; factor 512 or 511.
inline void WeightColour(float w, int factor) {
  if (w <= 0.5f) {
    Colour(Int(double(w) * factor), 0, 0);
  } else {
    Colour(255, Int((double(w) - 0.5) * factor), 0);
  }
}

// MCircle with its angles kept within three turns: the key limits come from
// files, and an arc of a billion degrees would never end.
inline void Arc(int x, int y, int r, int a0, int a1) {
  MCircle(x, y, r, std::clamp(a0, -1080, 1080), std::clamp(a1, -1080, 1080));
}

inline void Number(int n, float x, float y) { DrawText(std::to_string(n), x, y); }

// The screen position of vertex v from its rotated copy; other view codes
// leave it as it was.
inline void Place(int v, int view, float x, float y) {
  const TVertex& r = RVertexes[v];
  TVertex& a = AVertexes[v];
  switch (view) {
    case kFrontView: a.x = x + r.x, a.y = y + r.y; break;
    case kTopView: a.x = x + r.x, a.y = y - r.z; break;
    case kLeftView: a.x = x + r.z, a.y = y + r.y; break;
    default: break;
  }
}

inline void Line(int from, int to) {
  DrawLine(AVertexes[from].x, AVertexes[from].y, AVertexes[to].x, AVertexes[to].y);
}

// Calls fn(f) for every shown face of m that can be drawn.
template <class Fn>
void ForShownFaces(const TModel& m, Fn fn) {
  for (int f = m.FaceStart; f <= m.FaceEnd; f++) {
    if (FaceVisible[size_t(f)] && FaceDrawable(f)) fn(f);
  }
}

}  // namespace editops
