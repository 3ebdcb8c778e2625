/*
 * Loads PNG files on demand into a fixed table of slots and draws them whole, as frames or as
 * bands of a frame. A lookup runs from MGetImage to GetImage, which returns a filled slot or has
 * SetImage read the file. Draws by slot pass through Drawable, which turns a bad or empty slot
 * into no drawing. Frame sizes live in the slot and are shared by its users, so they must be right
 * before a frame is drawn. The control functions at the end take the caller's slot and return the
 * one to keep.
 */
#include "source/draw2d/mimage.h"

#include <cstring>

#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/draw2d/mgraphics.h"

namespace {

// Only PNG files count as images of the cache.
PixmapPtr LoadPng(const std::string& path) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (path.empty() || FileType(path) != FILETYPE_FILE) return nullptr;
  auto stream = TReadStream::Open(path, file_limit::kImage);
  // The size test comes before the comparison, which would otherwise read past the end of a file
  // shorter than eight bytes. The content decides, not the extension.
  if (!stream || stream->Size() < 8 || std::memcmp(stream->Data(), kSignature, 8) != 0) return nullptr;
  return LoadPixmap(stream->Data(), size_t(stream->Size()));
}

}  // namespace

// Marks the slots free. nCount and the Image pointers stay as they are, so this prepares a new
// cache and does not empty a used one.
int TMImages::Init() {
  for (int i = 0; i < kSlots; ++i) {
    nImageRef[i] = -1;
    strFile[i].clear();
    strTrueFile[i].clear();
  }
  return 0;
}

int TMImages::GetWidth(int slot) const {
  TDrawImage* image = Drawable(slot);
  return image ? image->width : 0;
}

int TMImages::GetHeight(int slot) const {
  TDrawImage* image = Drawable(slot);
  return image ? image->height : 0;
}

// An out-of-range slot is ignored, so a failed lookup's -1 does no harm. A size set on an empty
// slot is overwritten when GetImage loads into it.
int TMImages::SetFrameWidth(int slot, int width) {
  if (slot >= 0 && slot < kSlots) nFWidth[slot] = width;
  return 0;
}

int TMImages::SetFrameHeight(int slot, int height) {
  if (slot >= 0 && slot < kSlots) nFHeight[slot] = height;
  return 0;
}

int TMImages::SetImage(const std::string& name) {
  // Slots are handed out in order, and nCount moves on after a successful load alone, so a failure
  // uses up no slot.
  int slot = nCount + 1;
  if (slot > MaxImages) return -1;  // every slot is taken for good
  // The name as given, then the resource folders (the bundle's, then
  // beside and above the working directory, in both spellings).
  const std::string candidates[] = {name,
                                    AppResourceDir() + name,
                                    "Resources/" + name,
                                    "resources/" + name,
                                    "../Resources/" + name,
                                    "../resources/" + name};
  for (const std::string& path : candidates) {
    PixmapPtr pixmap = LoadPng(path);
    // A file that is absent or does not decode passes the search on to the next folder; a decoded
    // picture that cannot become a draw image ends it below.
    if (!pixmap) continue;
    DrawImagePtr image = LoadDrawImage(*pixmap);
    if (!image) return -1;
    Image[slot] = image;
    nImageRef[slot] = 1;
    // The slot is keyed by the name asked for, not by the path found, so the next request for that
    // name matches.
    strFile[slot] = name;
    strTrueFile[slot] = path;
    nCount = slot;
    return slot;
  }
  return -1;
}

// Scans the slots by name before loading. On a hit frameWidth is ignored and the slot keeps the
// frame sizes it has.
int TMImages::GetImage(const std::string& name, int frameWidth) {
  for (int i = 0; i < kSlots; ++i) {
    if (strFile[i] != name) continue;
    if (Image[i]) return i;
    // A matching slot without an image, as an empty name finds in a free slot, ends the scan and
    // falls through to a load.
    break;
  }
  // A miss is not remembered here: asking again for a missing name tries the whole list of paths
  // again.
  int slot = SetImage(name);
  if (slot < 0) return -1;
  nFHeight[slot] = Image[slot]->height;
  // With -1 the frames are taken as square: a strip 512 wide and 64 high has frames of 64, eight
  // in all.
  nFWidth[slot] = frameWidth == -1 ? Image[slot]->height : frameWidth;
  return slot;
}

TDrawImage* TMImages::Drawable(int n) const {
  // MaxImages can be changed from outside, so kSlots is tested too to keep the index inside the
  // arrays. The callers' -1 and -2 both end here as null.
  if (n < 0 || n > MaxImages || n >= kSlots || nImageRef[n] == -1) return nullptr;
  return Image[n].get();
}

// The frame and line draws that go through MDrawSubImageRect do not stamp, so time does not record
// them.
void TMImages::Stamp(int n) { time[n] = MilliSecs(); }

int TMImages::draw(int x, int y, int w, int h, int n) {
  TDrawImage* image = Drawable(n);
  if (!image) return 0;
  DrawImageRect(*image, float(x), float(y), float(w), float(h));
  Stamp(n);
  return 0;
}

int TMImages::drawCenter(int x, int y, int w, int h, int n) { return draw(x - w / 2, y - h / 2, w, h, n); }

int TMImages::drawFramePart(int x, int y, int w, int h, int n, int frame, float from, float to) {
  TDrawImage* image = Drawable(n);
  if (!image) return 0;
  float H = float(image->height), fw = float(nFWidth[n]);
  DrawSubImageRect(*image, float(x), y + h * from, float(w), h * (to - from), fw * frame, H * from, fw,
                   H * (to - from));
  Stamp(n);
  return 0;
}

int TMImages::drawFrame(int x, int y, int w, int h, int n, int frame) {
  TDrawImage* image = Drawable(n);
  if (!image) return 0;
  float fw = float(nFWidth[n]), fh = float(nFHeight[n]);
  return MDrawSubImageRect(image, float(x), float(y), float(w), float(h), fw * frame, 0, fw, fh, 0, 0, 0);
}

int TMImages::drawFrameLine(int x, int y, int w, int h, int n, int frame, int line) {
  return drawFrameLinePart(x, y, w, h, n, frame, line, 0);
}

// part shortens the source by twice its fraction and the destination by one and a half times: part
// 0.2 with h 100 and a frame height of 50 draws 30 source rows into 70 pixels. The top edges stay
// put, and 0 draws the whole frame.
int TMImages::drawFrameLinePart(int x, int y, int w, int h, int n, int frame, int line, float part) {
  TDrawImage* image = Drawable(n);
  if (!image) return 0;
  float fw = float(nFWidth[n]), fh = float(nFHeight[n]);
  return MDrawSubImageRect(image, float(x), float(y), float(w), h - 1.5f * part * h, fw * frame, fh * line, fw,
                           fh - 2 * part * fh, 0, 0, 0);
}

int TMImages::drawFrame2(int x, int y, int w, int h, int n, int frame, int line) {
  return drawFrameLine(x, y, w, h, n, frame, line);
}

int TMImages::MDrawSubImageRect(TDrawImage* image, float x, float y, float w, float h, float sx, float sy, float sw,
                                float sh, float hx, float hy, int frame) {
  if (!image || frame != 0) return 0;
  // The handle is in source pixels and scales with the drawing: 8 in a width of 16 drawn 32 wide
  // shifts by -16. Testing for 0 first avoids 0 / 0 when a frame size is 0.
  float x0 = hx == 0 ? 0 : -hx * w / sw, y0 = hy == 0 ? 0 : -hy * h / sh;
  DrawImageQuad(*image, x0, y0, x0 + w, y0 + h, x, y, sx, sy, sw, sh);
  return 0;
}

// Unlike drawFramePart, it stretches the band over the whole rectangle. The two unnamed arguments
// are ignored; the frame width comes from the slot.
int TMImages::drawCustomFramePart(int x, int y, int w, int h, int, int, int n, int frame, float from, float to) {
  TDrawImage* image = Drawable(n);
  if (!image) return 0;
  float H = float(image->height), fw = float(nFWidth[n]);
  DrawSubImageRect(*image, float(x), float(y), float(w), float(h), fw * frame, H * from, fw, H * (to - from));
  Stamp(n);
  return 0;
}

int TMImages::drawCustomFrame(int x, int y, int w, int h, int a, int b, int n, int frame) {
  return drawCustomFramePart(x, y, w, h, a, b, n, frame, 0, 1);
}

int TMImages::drawCustom(int x, int y, int w, int h, int n) {
  TDrawImage* image = Drawable(n);
  if (!image) return 0;
  DrawSubImageRect(*image, float(x), float(y), float(w), float(h), 0, 0, float(image->width),
                   float(image->height));
  Stamp(n);
  return 0;
}

int TMImages::drawFrameCenter(int x, int y, int w, int h, int n, int frame) {
  return drawCustomFrame(x - w / 2, y - h / 2, w, h, 0, 0, n, frame);
}

int MGetImage(const std::string& name, int frameWidth) {
  if (!Images) {
    Images = new TMImages;
    Images->Init();
  }
  int slot = Images->GetImage(name, frameWidth);
  // Runs the full search a second time, so a missing name costs up to twelve path tries.
  return slot != -1 ? slot : Images->GetImage("../" + name, frameWidth);
}

// Does not make the cache: before the first MGetImage these wrappers do nothing and return 0.
int MSetFrameWidth(int slot, int width) { return Images ? Images->SetFrameWidth(slot, width) : 0; }

int MDrawImageNum(int x, int y, int w, int h, int slot) { return Images ? Images->draw(x, y, w, h, slot) : 0; }

int MDrawCustomImageNum(int x, int y, int w, int h, int slot) {
  return Images ? Images->drawCustom(x, y, w, h, slot) : 0;
}

int MDrawCustomImageNumFrame(int x, int y, int w, int h, int a, int b, int slot, int frame) {
  return Images ? Images->drawCustomFrame(x, y, w, h, a, b, slot, frame) : 0;
}

int MDrawCustomImageNumFramePart(int x, int y, int w, int h, int a, int b, int slot, int frame, float from,
                                 float to) {
  return Images ? Images->drawCustomFramePart(x, y, w, h, a, b, slot, frame, from, to) : 0;
}

namespace {

// The slot protocol: look a name up while the caller has no slot for it,
// remembering a miss as -2. True when there is a slot to draw.
bool Resolve(int& slot, const std::string& name) {
  if (slot == -1) {
    // Names come here without their extension, unlike those given to MGetImage directly.
    slot = MGetImage(name + ".png", -1);
    if (slot == -1) slot = -2;
  }
  return slot >= 0;
}

// One frame of a strip, in white or tinted by the colour in force.
int StripFrame(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth, int frame,
               bool white) {
  if (!Resolve(slot, name)) return slot;
  if (white) SetDrawColor(255, 255, 255);
  // Set on every draw, because controls naming the same image share its slot and another may have
  // left a different width.
  MSetFrameWidth(slot, frameWidth);
  MDrawCustomImageNumFrame(x, y, w, h, frameWidth, 10, slot, frame);
  return slot;
}

}  // namespace

int MDrawImageControl(int x, int y, int w, int h, int slot, const std::string& name, int icon, int narrow) {
  if (!Resolve(slot, name)) return slot;
  if (!icon) {
    SetDrawColor(255, 255, 255);
    MDrawCustomImageNum(x, y, w, h, slot);
    return slot;
  }
  // The icon is a square 18 pixels smaller than the height. With x 0, w 100, h 50 and narrow 0,
  // side is 32 and left is 18 + (80 - 36) / 2 = 40.
  int side = h - 18;
  int left = x + (narrow ? 12 : 18) + ((w - 20) - (h - 14)) / 2;
  // A black copy two pixels lower goes first and shows as a shadow under the white one.
  SetDrawColor(0, 0, 0);
  MDrawImageNum(left, y + 5, side, side, slot);
  SetDrawColor(255, 255, 255);
  MDrawImageNum(left, y + 3, side, side, slot);
  return slot;
}

int MImage(int x, int y, int w, int h, int slot, const std::string& name) {
  // Returns the slot unchanged, so a -1 stays -1 and a name supplied later is still looked up;
  // going on would turn it into -2.
  if (slot < 0 && name.empty()) return slot;
  return MDrawImageControl(x, y, w, h, slot, name, 0, 0);
}

int MDrawImageControlFrame(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth,
                           int frame) {
  return StripFrame(x, y, w, h, slot, name, frameWidth, frame, true);
}

int MDrawImageControlFrameCol(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth,
                              int frame) {
  return StripFrame(x, y, w, h, slot, name, frameWidth, frame, false);
}

int MImageFramePart(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth, int frame,
                    float from, float to) {
  // Does the work of StripFrame in white, with the band from..to stretched over the rectangle.
  if (slot < 0 && name.empty()) return slot;
  if (!Resolve(slot, name)) return slot;
  SetDrawColor(255, 255, 255);
  MSetFrameWidth(slot, frameWidth);
  MDrawCustomImageNumFramePart(x, y, w, h, frameWidth, 10, slot, frame, from, to);
  return slot;
}

int MImageFrame(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth, int frame) {
  if (slot < 0 && name.empty()) return slot;
  return MDrawImageControlFrame(x, y, w, h, slot, name, frameWidth, frame);
}

// Leaves the drawing colour alone, so the caller sets the tint beforehand.
int MImageFrameCol(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth, int frame) {
  if (slot < 0 && name.empty()) return slot;
  return MDrawImageControlFrameCol(x, y, w, h, slot, name, frameWidth, frame);
}
