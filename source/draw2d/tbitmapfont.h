// Bitmap fonts: glyphs packed into one image, described by a text
// descriptor in the BMFont text layout, drawn through the 2D layer (glyph
// rectangles of the image) or with OpenGL (textured quads scaled to the
// window).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/draw/draw2d.h"
#include "platform/image/pixmap.h"

class TBitmapChar {
 public:
  virtual ~TBitmapChar() = default;

  float x = 0, y = 0;  // the glyph's rectangle in the image, pixels
  float width = 0, height = 0;
  float xoff = 0, yoff = 0;  // from the pen to the glyph's top left
  float xAdvance = 0;
  float GLx = 0, GLy = 0;  // texture coordinates of (x, y)
  // GL sizes: fractions of the texture after loading, the pixel sizes
  // scaled to the window after SetWindowSize.
  float GLwidth = 0, GLheight = 0, GLxoff = 0, GLyoff = 0, GLxAdvance = 0;
};

class TBitmapFont {
 public:
  static constexpr int kCodes = 256;

  virtual ~TBitmapFont();

  // Scales the GL sizes to a window of w x h pixels (1024 x 640 keeps them).
  virtual int SetWindowSize(float w, float h);
  // Red textured quads from (x, y) with the identity matrix; "/n" starts a
  // new line. z has no effect.
  virtual int GLDraw(float x, float y, float z, float scale, const std::string& text);
  // Glyph rectangles of the image in the layer's colour; "/n" starts a new
  // line lower down.
  virtual int Draw(int x, int y, const std::string& text);
  // Forgets the GL texture and loads the font image again.
  virtual int Reload();
  // A mipmapped GL texture from the image file; -1 when it does not load.
  virtual int LoadbmpTexture(const std::string& path);
  // Loads the descriptor ("fnt" or "txt" in any case) and the font image
  // beside it. Glyphs it names replace those of an earlier load.
  virtual int Init(const std::string& path);
  // The rest of s after its next quoted string, kept in retString.
  virtual std::string GetString(const std::string& s);
  // The rest of s after its next "=" number, kept in retNumber.
  virtual std::string GetNumber(const std::string& s);

  // Reads a descriptor's text: the sizes, the image name and up to the
  // declared count of glyph lines, as far as the text goes.
  void ReadDescriptor(std::string_view text);

  float width = 0, height = 0;  // the texture's size as declared
  float GLwidth = 0, GLheight = 0;  // window scale factors
  float lineheight = 0;
  float GLLineheight = 0;
  std::string BitmapFontMapName;
  DrawImagePtr bitmapFontMapImage;
  std::string curDir;
  int tex = -1;
  PixmapPtr pm;
  int charCount = 0;
  int retNumber = 0;
  std::string retString;
  std::unique_ptr<TBitmapChar> chars[kCodes];

 private:
  DrawImagePtr texture_;  // owns the GL texture named by tex
};
