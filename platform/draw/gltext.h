// Text for GL debug overlays: the default image font drawn in the current GL
// colour with its top-left corner at a window pixel, under a pixel
// projection of its own. The caller's matrices and attributes are restored.
#pragma once

#include <string_view>

void DrawGLPixelText(std::string_view text, int x, int y);
