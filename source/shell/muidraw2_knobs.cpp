// TMUIDraw2: knobs and faders drawn from image strips.
#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mimage.h"
#include "source/shell/muidraw2.h"

namespace {

// The thumb's top edge: from bottom at pos 0 up by pos steps of the travel
// over the range (pos itself, not pos - min). Returns false for no image.
bool FaderThumb(int y, int h, int image, int min, int max, int pos, int* top, int* ih) {
  if (image < 0 || !Images) return false;
  *ih = Images->GetHeight(image);
  const int margin = *ih / 6;
  const int upper = y + margin, bottom = y + h - *ih - margin;
  const double range = double(max) - min;
  const int offset = range == 0 ? 0 : Int(pos * ((bottom - upper) / range));
  *top = bottom - offset;
  return true;
}

}  // namespace

int TMUIDraw2::DrawImageFader(int x, int y, int w, int h, int image, int min, int max, int pos) {
  int top, ih;
  if (FaderThumb(y, h, image, min, max, pos, &top, &ih)) MImage(x, top, w, ih, image, "");
  return 0;
}

int TMUIDraw2::DrawImageFaderCol(int x, int y, int w, int h, int image, int min, int max, int pos) {
  int top, ih;
  if (FaderThumb(y, h, image, min, max, pos, &top, &ih))
    MImageFrameCol(x, top, w, ih, image, "", Int(Images->GetWidth(image) * 0.5), 0);
  return 0;
}

int TMUIDraw2::DrawKnob(int x, int y, int w, int h, int image, const std::string& name, int align, int size,
                        int min, int max, int pos) {
  int xo = 0;
  if (align & 2) xo = (w - size) / 2;
  if (align & 1) xo = w - size;
  SetViewport(x + xo, y, size, h);
  const int slot = MImageFrame(x + xo, y, size, size, image, name, size, 1);
  const int half = size / 2;
  const double range = double(max) - min;
  const int angle = range == 0 ? 0 : Int(pos * (360 / range));
  // The layer turns an image about its top-left corner: move that corner so
  // the turned frame stays centred on the knob.
  const double c = size * Cos(angle), s = size * Sin(angle);
  const int dy = Int((c + s) / 2), dx = Int((s - c) / 2);
  SetDrawRotation(float(angle));
  MImageFrame(x + xo + half + dx, y + half - dy, size, size, slot, name, size, 0);
  SetDrawRotation(0);
  return slot;
}
