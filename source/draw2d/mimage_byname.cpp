// The images-by-name drawing family: a lookup (or a slot a caller kept),
// frame sizes, then one draw of the cache.
#include "source/draw2d/mimage.h"

#include "source/draw2d/mgraphics.h"

namespace {

// The frame sizes of a slot that a lookup returned; false (and nothing set)
// for a missing image.
bool SetFrames(int slot, int frameWidth, int frameHeight) {
  // A caller may pass a slot it kept before any lookup has made the cache, hence the test of
  // Images.
  if (slot < 0 || !Images) return false;
  Images->SetFrameWidth(slot, frameWidth);
  Images->SetFrameHeight(slot, frameHeight);
  return true;
}

}  // namespace

int MGetImageHeight(const std::string& name, int slot) {
  // The found slot is not handed back, so a caller that keeps passing -1 repeats the lookup each
  // time.
  if (slot == -1) slot = MGetImage(name + ".png", -1);
  if (slot < 0 || !Images) return -2;  // no image has this height
  return Images->GetHeight(slot);
}

// The lookup makes the cache: it runs before the cache is touched.
int MDrawImage(int x, int y, int w, int h, const std::string& name) {
  const int slot = MGetImage(name, -1);
  // MGetImage has made the cache by now, so Images is not null; a missing image arrives as -1 and
  // draws nothing.
  return Images->draw(x, y, w, h, slot);
}

// Cuts with the sizes last set in the slot; straight after a load these are the image's height
// both ways.
int MDrawImageFrame(int x, int y, int w, int h, const std::string& name, int frame) {
  const int slot = MGetImage(name, -1);
  return Images->drawFrame(x, y, w, h, slot, frame);
}

int MDrawImageFrameWidth(int x, int y, int w, int h, const std::string& name, int frame, int frameWidth) {
  const int slot = MGetImage(name, -1);
  if (slot < 0) return 0;
  // The frame height is not touched: it is the image's full height unless another call has changed
  // it.
  Images->SetFrameWidth(slot, frameWidth);
  return Images->drawFrame(x, y, w, h, slot, frame);
}

int MDrawImageFrameWidthHeight(int x, int y, int w, int h, const std::string& name, int frame, int frameWidth,
                               int frameHeight) {
  const int slot = MGetImage(name, -1);
  if (!SetFrames(slot, frameWidth, frameHeight)) return 0;
  return Images->drawFrame(x, y, w, h, slot, frame);
}

int MDrawImageFrameXCYC(int x, int y, int w, int h, const std::string& name, int column, int row, int columns,
                        int rows) {
  const int slot = MGetImage(name, -1);
  // Tested before the divisions below, which a zero count would break.
  if (slot < 0 || columns < 1 || rows < 1) return 0;
  // Whole-number division drops the remainder: 100 pixels in 3 columns gives cells of 33, starting
  // at 0, 33 and 66, and the last pixel goes unused.
  if (!SetFrames(slot, Images->GetWidth(slot) / columns, Images->GetHeight(slot) / rows)) return 0;
  return Images->drawFrame2(x, y, w, h, slot, column, row);
}

int MDrawImageNumFrame(int x, int y, int w, int h, int slot, int frame) {
  return Images ? Images->drawFrame(x, y, w, h, slot, frame) : 0;
}

int MDrawImageNumFrameWidthHeight(int x, int y, int w, int h, int slot, int frame, int frameWidth, int frameHeight) {
  if (!SetFrames(slot, frameWidth, frameHeight)) return 0;
  return Images->drawFrame(x, y, w, h, slot, frame);
}

// The sizes are set again before each draw because other users of the slot may have changed them.
int MDrawImageNumFrameLineWidthHeight(int x, int y, int w, int h, int slot, int column, int row, int frameWidth,
                                      int frameHeight) {
  if (!SetFrames(slot, frameWidth, frameHeight)) return 0;
  return Images->drawFrameLine(x, y, w, h, slot, column, row);
}

// With part 0 it draws the same as the function above.
int MDrawImageNumFrameLineWidthHeightPart(int x, int y, int w, int h, int slot, int column, int row,
                                          int frameWidth, int frameHeight, float part) {
  if (!SetFrames(slot, frameWidth, frameHeight)) return 0;
  return Images->drawFrameLinePart(x, y, w, h, slot, column, row, part);
}

int MDrawImageNumFramePart(int x, int y, int w, int h, int slot, int frame, float from, float to) {
  return Images ? Images->drawFramePart(x, y, w, h, slot, frame, from, to) : 0;
}

// Takes the image's full height for the frame; the slot's frame height plays no part.
int MDrawCImageNumFrame(int x, int y, int w, int h, int slot, int frame) {
  return Images ? Images->drawFrameCenter(x, y, w, h, slot, frame) : 0;
}
