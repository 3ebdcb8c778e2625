// The drawing state and the placing of shapes; the device draws them.
#include "platform/draw/draw2d.h"

#include <cmath>

#include "platform/draw/driver.h"
#include "platform/draw/imagefont.h"

namespace {

TDrawState g_state;
// Rises in SetDrawGraphics and SetViewport, even when the rectangle set is the same as before.
unsigned g_viewportSerial = 0;
// Null stands for the OpenGL device. The pointer is not owned, so a device put here must outlive
// its use.
TDrawDriver* g_driver = nullptr;
ImageFontPtr g_font;

TDrawDriver& Driver() { return g_driver ? *g_driver : *GLDrawDriver(); }

// Call this after writing g_state: the OpenGL device gets only the bits and reads the values back
// through DrawState().
void Changed(unsigned bits) { Driver().ApplyState(bits); }

// Scales first, then rotates. With y downward, positive degrees turn clockwise: rotation 90 and
// scale (2, 1) give ix 0, iy -1, jx 2, jy 0, so the point (1, 0) lands at (0, 2), straight below.
void UpdateMatrix() {
  double radians = g_state.rotation * 3.141592653589793 / 180.0;
  float c = float(std::cos(radians)), s = float(std::sin(radians));
  g_state.ix = c * g_state.scaleX;
  g_state.iy = -s * g_state.scaleY;
  g_state.jx = s * g_state.scaleX;
  g_state.jy = c * g_state.scaleY;
}

// The four corners of (0, 0)-(w, h) less the handle, placed at (tx, ty).
void PlaceQuad(float x0, float y0, float x1, float y1, float tx, float ty, float xy[8]) {
  g_state.Transform(x0, y0, tx, ty, &xy[0], &xy[1]);
  g_state.Transform(x1, y0, tx, ty, &xy[2], &xy[3]);
  g_state.Transform(x1, y1, tx, ty, &xy[4], &xy[5]);
  g_state.Transform(x0, y1, tx, ty, &xy[6], &xy[7]);
}

// The fallback is loaded once, at the first need. If that load gives null it is not tried again:
// text is then skipped and the measures return 0.
TImageFont* CurrentFont() {
  if (g_font) return g_font.get();
  static ImageFontPtr fallback = LoadImageFont(SansFontPath(), 12, true);
  return fallback.get();
}

}  // namespace

const TDrawState& DrawState() { return g_state; }

void SetDrawDriver(TDrawDriver* driver) {
  g_driver = driver;
  // A newly selected device has seen none of the earlier changes, so it is handed the whole state.
  Changed(STATE_ALL);
}

TDrawDriver* GetDrawDriver() { return &Driver(); }

void SetDrawGraphics(int width, int height) {
  g_state.width = width;
  g_state.height = height;
  g_viewportSerial++;
  g_state.viewX = g_state.viewY = 0;
  g_state.viewW = width;
  g_state.viewH = height;
  Changed(STATE_ALL);
}

int GraphicsWidth() { return g_state.width; }
int GraphicsHeight() { return g_state.height; }

void SetClsColor(int r, int g, int b) {
  g_state.clsRed = r;
  g_state.clsGreen = g;
  g_state.clsBlue = b;
}

void Cls() { Driver().Cls(); }

void SetDrawColor(int r, int g, int b) {
  g_state.red = r;
  g_state.green = g;
  g_state.blue = b;
  Changed(STATE_COLOR);
}

void GetDrawColor(int* r, int* g, int* b) {
  *r = g_state.red;
  *g = g_state.green;
  *b = g_state.blue;
}

void SetDrawAlpha(float alpha) {
  g_state.alpha = alpha;
  Changed(STATE_COLOR);
}

float GetDrawAlpha() { return g_state.alpha; }

void SetDrawBlend(BlendMode mode) {
  g_state.blend = mode;
  Changed(STATE_BLEND);
}

BlendMode GetDrawBlend() { return g_state.blend; }

void SetLineWidth(float width) {
  g_state.lineWidth = width;
  Changed(STATE_LINE_WIDTH);
}

float GetLineWidth() { return g_state.lineWidth; }

// No device call here or in the handle, scale and rotation setters: these values are used when a
// shape is placed, so they affect only later drawing.
void SetDrawOrigin(float x, float y) {
  g_state.originX = x;
  g_state.originY = y;
}

void GetDrawOrigin(float* x, float* y) {
  *x = g_state.originX;
  *y = g_state.originY;
}

void SetDrawHandle(float x, float y) {
  g_state.handleX = x;
  g_state.handleY = y;
}

void GetDrawHandle(float* x, float* y) {
  *x = g_state.handleX;
  *y = g_state.handleY;
}

void SetDrawScale(float x, float y) {
  g_state.scaleX = x;
  g_state.scaleY = y;
  UpdateMatrix();
}

void GetDrawScale(float* x, float* y) {
  *x = g_state.scaleX;
  *y = g_state.scaleY;
}

void SetDrawRotation(float degrees) {
  g_state.rotation = degrees;
  UpdateMatrix();
}

float GetDrawRotation() { return g_state.rotation; }

unsigned ViewportSerial() { return g_viewportSerial; }

void SetViewport(int x, int y, int w, int h) {
  g_viewportSerial++;
  g_state.viewX = x;
  g_state.viewY = y;
  g_state.viewW = w;
  g_state.viewH = h;
  Changed(STATE_VIEWPORT);
}

void GetViewport(int* x, int* y, int* w, int* h) {
  *x = g_state.viewX;
  *y = g_state.viewY;
  *w = g_state.viewW;
  *h = g_state.viewH;
}

void DrawLine(float x0, float y0, float x1, float y1) {
  float tx = x0 + g_state.originX, ty = y0 + g_state.originY;
  float hx = g_state.handleX, hy = g_state.handleY;
  float ax, ay, bx, by;
  // Both ends are taken relative to the first point, so scale and rotation leave that point fixed
  // when the handle is 0. At scale 2, a line from (10, 10) to (20, 10) ends at (30, 10).
  g_state.Transform(-hx, -hy, tx, ty, &ax, &ay);
  g_state.Transform(x1 - x0 - hx, y1 - y0 - hy, tx, ty, &bx, &by);
  Driver().Line(ax, ay, bx, by);
}

void DrawRect(float x, float y, float w, float h) {
  float hx = g_state.handleX, hy = g_state.handleY;
  float xy[8];
  PlaceQuad(-hx, -hy, w - hx, h - hy, x + g_state.originX, y + g_state.originY, xy);
  Driver().Quad(xy);
}

// Placed like any rectangle, so the state's scale applies: at scale 3 it covers 3 x 3 pixels.
void Plot(float x, float y) { DrawRect(x, y, 1, 1); }

DrawImagePtr LoadDrawImage(const TPixmap& pixmap, int flags) {
  if (pixmap.width <= 0 || pixmap.height <= 0) return nullptr;
  // TDrawImage needs RGBA8, since its texture upload counts four bytes to a pixel.
  PixmapPtr rgba = ConvertPixmap(pixmap, PixelFormat::RGBA8);
  if (!rgba) return nullptr;
  return std::make_shared<TDrawImage>(rgba, flags);
}

DrawImagePtr LoadDrawImage(const std::string& path, int flags, std::string* problem) {
  PixmapPtr pixmap = LoadPixmap(path, problem);
  return pixmap ? LoadDrawImage(*pixmap, flags) : nullptr;
}

void DrawImageRect(TDrawImage& image, float x, float y, float w, float h) {
  DrawSubImageRect(image, x, y, w, h, 0, 0, float(image.width), float(image.height));
}

void DrawSubImageRect(TDrawImage& image, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                      float hx, float hy) {
  // The handle is divided by the source size below, so an empty source rectangle has to leave
  // first.
  if (sw == 0 || sh == 0) return;
  // The handle goes from source pixels to destination units: hx 8 with w 64 and sw 32 gives x0 =
  // -16. The state's own handle plays no part for images.
  float x0 = -hx * w / sw, y0 = -hy * h / sh;
  DrawImageQuad(image, x0, y0, x0 + w, y0 + h, x + g_state.originX, y + g_state.originY, sx, sy, sw, sh);
}

void DrawImageQuad(TDrawImage& image, float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy,
                   float sw, float sh) {
  float xy[8];
  PlaceQuad(x0, y0, x1, y1, tx, ty, xy);
  Driver().ImageQuad(image, xy, sx, sy, sw, sh);
}

ImageFontPtr LoadImageFont(const std::string& path, int size, bool smooth) {
  return TImageFont::Load(path, size, smooth);
}

void SetImageFont(ImageFontPtr font) { g_font = std::move(font); }

ImageFontPtr GetImageFont() { return g_font; }

void DrawText(std::string_view text, float x, float y) {
  TImageFont* font = CurrentFont();
  // Only the origin is added here; the device applies the handle and the matrix to each glyph, and
  // doing it here too would apply them twice.
  if (font && !text.empty()) Driver().Text(*font, text, x + g_state.originX, y + g_state.originY);
}

float TextWidth(std::string_view text) {
  TImageFont* font = CurrentFont();
  return font ? float(font->Width(text)) : 0.0f;
}

float TextHeight(std::string_view) {
  TImageFont* font = CurrentFont();
  return font ? float(font->LineHeight()) : 0.0f;
}
