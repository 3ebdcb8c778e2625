// The 2D drawing layer over OpenGL: one global drawing state (colour, alpha,
// blend, line width, origin, handle, scale, rotation, viewport) and the
// shapes, images and image-font text drawn with it.
//
// Coordinates are pixels of the current graphics, origin at the top left, y
// downward. Lines, rectangles, images and text are placed through the state:
// a shape's points are taken relative to its first point (less the handle),
// scaled, rotated, then moved to that point plus the origin.
//
// GL objects (image textures, font atlases) are made in the context current
// at their first draw and used from every context that shares with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/image/pixmap.h"

enum class BlendMode { Solid, Mask, Alpha, Light, Shade };

// ---- Graphics ---------------------------------------------------------------

// Makes the GL context current now the target of drawing: width x height
// pixels mapped onto the GL viewport that is set (the canvas's place in the
// window), the whole target as viewport, and the drawing state handed to GL
// again.
void SetDrawGraphics(int width, int height);
int GraphicsWidth();
int GraphicsHeight();
void SetClsColor(int r, int g, int b);
// Clears the viewport to the clear colour.
void Cls();

// ---- State ------------------------------------------------------------------

void SetDrawColor(int r, int g, int b);
void GetDrawColor(int* r, int* g, int* b);
void SetDrawAlpha(float alpha);
float GetDrawAlpha();
void SetDrawBlend(BlendMode mode);
BlendMode GetDrawBlend();
void SetLineWidth(float width);
float GetLineWidth();
void SetDrawOrigin(float x, float y);
void GetDrawOrigin(float* x, float* y);
void SetDrawHandle(float x, float y);
void GetDrawHandle(float* x, float* y);
void SetDrawScale(float x, float y);
void GetDrawScale(float* x, float* y);
void SetDrawRotation(float degrees);
float GetDrawRotation();
// The clip rectangle: nothing is drawn outside it.
void SetViewport(int x, int y, int w, int h);
void GetViewport(int* x, int* y, int* w, int* h);
// Counts the clip rectangles set: a drawing that keeps track of what it put
// in its view learns from a new count that a view (or the same one drawn
// anew) has begun.
unsigned ViewportSerial();

// ---- Shapes -----------------------------------------------------------------

// A line in the line width, both end pixels drawn.
void DrawLine(float x0, float y0, float x1, float y1);
// A filled rectangle covering pixels x .. x + w - 1 and y .. y + h - 1.
void DrawRect(float x, float y, float w, float h);
// The one pixel at (x, y).
void Plot(float x, float y);

// ---- Images -----------------------------------------------------------------

enum ImageFlags { IMAGE_FILTERED = 1, IMAGE_MIPMAPPED = 2 };

// A drawable copy of a pixmap; drawn tinted by the colour and alpha.
class TDrawImage {
 public:
  TDrawImage(PixmapPtr pixels, int flags);
  ~TDrawImage();
  TDrawImage(const TDrawImage&) = delete;
  TDrawImage& operator=(const TDrawImage&) = delete;

  int width, height;
  int flags;
  // The GL texture, made on first use from the pixels.
  unsigned Texture();

 private:
  PixmapPtr pixels_;  // RGBA8, kept until the texture is made
  unsigned texture_ = 0;
};

using DrawImagePtr = std::shared_ptr<TDrawImage>;

// Null for an empty pixmap or a file that does not load.
DrawImagePtr LoadDrawImage(const TPixmap& pixmap, int flags = IMAGE_FILTERED);
// `problem`, when given, gets why a file gave no image (LoadPixmap's words).
DrawImagePtr LoadDrawImage(const std::string& path, int flags = IMAGE_FILTERED, std::string* problem = nullptr);

// The whole image stretched over the rectangle.
void DrawImageRect(TDrawImage& image, float x, float y, float w, float h);
// The source rectangle (sx, sy, sw, sh) of the image over the rectangle,
// with its own handle (hx, hy) in source pixels.
void DrawSubImageRect(TDrawImage& image, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                      float hx = 0, float hy = 0);
// The source rectangle over the quad (x0, y0)-(x1, y1): its corners are
// scaled and rotated, then moved by (tx, ty). The origin is not added.
void DrawImageQuad(TDrawImage& image, float x0, float y0, float x1, float y1, float tx, float ty, float sx, float sy,
                   float sw, float sh);

// ---- Image fonts ------------------------------------------------------------

class TImageFont;
using ImageFontPtr = std::shared_ptr<TImageFont>;

// A TrueType font rasterised at a pixel size, smoothed (anti-aliased) or
// not; null when the file is missing or no font.
ImageFontPtr LoadImageFont(const std::string& path, int size, bool smooth = true);
// The system's sans font file (fontconfig), else DejaVu Sans; "" when
// neither is there.
std::string SansFontPath();

// The font of DrawText and the text measures; null selects the default
// (the sans font at 12 pixels).
void SetImageFont(ImageFontPtr font);
ImageFontPtr GetImageFont();
// Text with its top-left corner at (x, y). Bytes that are not UTF-8 are
// taken as Latin-1 characters.
void DrawText(std::string_view text, float x, float y);
// The advance of the text, in pixels, unscaled.
float TextWidth(std::string_view text);
// The font's line height (ascent plus descent), in pixels, unscaled.
float TextHeight(std::string_view text);
