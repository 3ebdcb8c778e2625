// What the heads-up display's parts share.
#pragma once

#include <string>

#include "Pecklon/draw_overlay.h"

// The display's two-layer text at (x, y) in plane units: bold near black,
// then regular in its colour, both opaque.
void DrawOutlined(const TOverlayPen& pen, const std::string& text, int mode, float x, float y,
                  float scale, float yScale, float r, float g, float b);
