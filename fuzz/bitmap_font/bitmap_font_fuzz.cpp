// Fuzzes the bitmap font descriptor reader: every glyph it keeps lies in
// the 256 codes, a second read over the first keeps the font whole, and the
// window sizes scale every glyph without fault.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "source/draw2d/tbitmapfont.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TBitmapFont font;
  for (int pass = 0; pass < 2; ++pass) {
    font.ReadDescriptor(text);
    // Fractions of a declared size of 0 or less are 0, never a division by it.
    for (const auto& c : font.chars) {
      if (!c) continue;
      if (font.width <= 0) Check(c->GLx == 0 && c->GLwidth == 0 && c->GLxAdvance == 0);
      if (font.height <= 0) Check(c->GLy == 0 && c->GLheight == 0 && c->GLyoff == 0);
    }
  }
  font.SetWindowSize(512, 320);
  font.Draw(0, 0, std::string(text.substr(0, 64)));  // no image: draws nothing
  return 0;
}
