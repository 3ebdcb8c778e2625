// The OpenGL device of the 2D layer: immediate mode in the compatibility
// profile, the viewport kept as a scissor rectangle.
#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>

#include "platform/draw/driver.h"
#include "platform/draw/imagefont.h"

namespace {

// GL calls need a current context; state set without one reaches GL at the
// next SetDrawGraphics.
bool HaveContext() { return SDL_GL_GetCurrentContext() != nullptr; }

// Draws from the shared state, which it reads through DrawState() at each call; all it keeps
// itself is the corner of the graphics in the frame buffer.
class GLDriver : public TDrawDriver {
 public:
  // The graphics part runs first because the scissor box further down uses the corner it stores.
  // Without a context nothing is remembered here: the values stay in the drawing state until
  // STATE_ALL sends them.
  void ApplyState(unsigned changed) override {
    if (!HaveContext()) return;
    const TDrawState& s = DrawState();
    if (changed & STATE_GRAPHICS) {
      // The graphics fill the GL viewport the window layer set for the canvas.
      GLint place[4];
      glGetIntegerv(GL_VIEWPORT, place);
      placeX_ = place[0];
      placeY_ = place[1];
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      // Bottom and top are given as height and 0, which puts y = 0 at the top edge and makes y
      // grow downward.
      glOrtho(0, s.width, s.height, 0, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDisable(GL_LIGHTING);
      // GLEW leaves the pointer null where the function is not available. Program 0 brings back
      // the fixed-function pipeline that the immediate-mode drawing relies on.
      if (glUseProgram) glUseProgram(0);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      glShadeModel(GL_SMOOTH);
    }
    if (changed & STATE_COLOR) SendColor();
    if (changed & STATE_BLEND) ApplyBlend(s.blend);
    if (changed & STATE_LINE_WIDTH) {
      glLineWidth(s.lineWidth);
      // The point that closes a line in Line() has to be as thick as the line.
      glPointSize(s.lineWidth);
    }
    if (changed & STATE_VIEWPORT) {
      // The viewport, kept inside the graphics, as a scissor box (GL counts
      // rows from the bottom).
      int x0 = std::max(s.viewX, 0), y0 = std::max(s.viewY, 0);
      int x1 = std::min(s.viewX + s.viewW, s.width), y1 = std::min(s.viewY + s.viewH, s.height);
      glEnable(GL_SCISSOR_TEST);
      // With height 600, a viewport at y 100 and 50 high has y1 = 150, so its bottom row is 450
      // above the graphics' corner. The max calls turn a viewport wholly outside the graphics into
      // an empty box, as glScissor rejects negative sizes.
      glScissor(placeX_ + x0, placeY_ + s.height - std::max(y1, y0), std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    }
  }

  void Cls() override {
    const TDrawState& s = DrawState();
    glClearColor(s.clsRed / 255.0f, s.clsGreen / 255.0f, s.clsBlue / 255.0f, 1.0f);
    // glClear obeys the scissor box, so only the viewport is cleared.
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // Pixel centres sit at .5; the end pixel, which GL's line rule leaves
  // out, is drawn as a point.
  void Line(float x0, float y0, float x1, float y1) override {
    glDisable(GL_TEXTURE_2D);
    SendColor();
    glBegin(GL_LINES);
    glVertex2f(x0 + 0.5f, y0 + 0.5f);
    glVertex2f(x1 + 0.5f, y1 + 0.5f);
    glEnd();
    glBegin(GL_POINTS);
    glVertex2f(x1 + 0.5f, y1 + 0.5f);
    glEnd();
  }

  void Quad(const float xy[8]) override {
    glDisable(GL_TEXTURE_2D);
    SendColor();
    glBegin(GL_QUADS);
    for (int i = 0; i < 8; i += 2) glVertex2f(xy[i], xy[i + 1]);
    glEnd();
  }

  void ImageQuad(TDrawImage& image, const float xy[8], float sx, float sy, float sw, float sh) override {
    unsigned texture = image.Texture();
    if (!texture) return;
    // Source pixels become fractions of the image: sx 16 and sw 32 in an image 64 wide give u from
    // 0.25 to 0.75.
    float u0 = sx / image.width, v0 = sy / image.height;
    float u1 = (sx + sw) / image.width, v1 = (sy + sh) / image.height;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    SendColor();
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2f(xy[0], xy[1]);
    glTexCoord2f(u1, v0);
    glVertex2f(xy[2], xy[3]);
    glTexCoord2f(u1, v1);
    glVertex2f(xy[4], xy[5]);
    glTexCoord2f(u0, v1);
    glVertex2f(xy[6], xy[7]);
    glEnd();
  }

  void Text(TImageFont& font, std::string_view text, float x, float y) override {
    const TDrawState& s = DrawState();
    // Rasterise every glyph first: the atlas may grow while it fills.
    for (size_t i = 0; i < text.size();) font.GetGlyph(NextChar(text, i));
    // Texture and atlas size are read only after the loop above, because growth would change the
    // scale that turns glyph positions into texture coordinates.
    unsigned texture = font.AtlasTexture();
    if (!texture) return;
    float uScale = 1.0f / font.AtlasWidth(), vScale = 1.0f / font.AtlasHeight();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    SendColor();
    glBegin(GL_QUADS);
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
      const TImageFont::Glyph& g = font.GetGlyph(NextChar(text, i));
      // A glyph with no pixels, such as a space, draws nothing but still moves the pen.
      if (g.w > 0 && g.h > 0) {
        // The baseline lies Ascent() below the text's top, and g.top is the glyph's rise above it:
        // ascent 12 and top 9 start the glyph 3 pixels down. Corners stay unscaled until
        // Transform, so the whole text scales and turns as one piece about (x, y).
        float gx0 = pen + g.left - s.handleX, gy0 = float(font.Ascent() - g.top) - s.handleY;
        float gx1 = gx0 + g.w, gy1 = gy0 + g.h;
        float u0 = g.ax * uScale, v0 = g.ay * vScale, u1 = (g.ax + g.w) * uScale, v1 = (g.ay + g.h) * vScale;
        float px, py;
        s.Transform(gx0, gy0, x, y, &px, &py);
        glTexCoord2f(u0, v0);
        glVertex2f(px, py);
        s.Transform(gx1, gy0, x, y, &px, &py);
        glTexCoord2f(u1, v0);
        glVertex2f(px, py);
        s.Transform(gx1, gy1, x, y, &px, &py);
        glTexCoord2f(u1, v1);
        glVertex2f(px, py);
        s.Transform(gx0, gy1, x, y, &px, &py);
        glTexCoord2f(u0, v1);
        glVertex2f(px, py);
      }
      pen += g.advance;
    }
    glEnd();
  }

 private:
  int placeX_ = 0, placeY_ = 0;  // the graphics' corner in the frame buffer

  static void SendColor() {
    const TDrawState& s = DrawState();
    // Alpha is clamped and rounded, so 0.5 becomes 128. The colour parts are not clamped: the cast
    // keeps their low 8 bits, so callers must stay within 0 to 255.
    float a = s.alpha < 0 ? 0 : (s.alpha > 1 ? 1 : s.alpha);
    glColor4ub(GLubyte(s.red), GLubyte(s.green), GLubyte(s.blue), GLubyte(a * 255.0f + 0.5f));
  }

  static void ApplyBlend(BlendMode mode) {
    // Only Mask uses the alpha test, so it is switched off before any mode is set. Mask keeps
    // pixels of alpha 0.5 or more and draws them opaque; Light adds the source weighted by its
    // alpha; Shade multiplies what is there by the source colour and ignores alpha.
    glDisable(GL_ALPHA_TEST);
    switch (mode) {
      case BlendMode::Solid:
        glDisable(GL_BLEND);
        break;
      case BlendMode::Mask:
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, 0.5f);
        break;
      case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Light:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
      case BlendMode::Shade:
        glEnable(GL_BLEND);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    }
  }
};

}  // namespace

TDrawDriver* GLDrawDriver() {
  static GLDriver driver;
  return &driver;
}

// Members are initialised in the order the class declares them, so width and height are read
// before pixels is moved from; keep pixels_ declared after them.
TDrawImage::TDrawImage(PixmapPtr pixels, int flags_)
    : width(pixels->width), height(pixels->height), flags(flags_), pixels_(std::move(pixels)) {}

TDrawImage::~TDrawImage() {
  if (texture_ && HaveContext()) glDeleteTextures(1, &texture_);
}

unsigned TDrawImage::Texture() {
  // Without a context this returns 0 and keeps the pixels, so a later draw can still make the
  // texture.
  if (texture_ || !pixels_ || !HaveContext()) return texture_;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  bool filtered = flags & IMAGE_FILTERED, mipmapped = flags & IMAGE_MIPMAPPED;
  GLint magFilter = filtered ? GL_LINEAR : GL_NEAREST;
  // The minifying filter may name mipmaps only when they exist; otherwise GL treats the texture as
  // incomplete.
  GLint minFilter = mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : magFilter;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Must be set before glTexImage2D, since uploading the base level is what makes GL build the
  // smaller ones.
  if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL wants the row length in pixels, so a pitch of 1024 bytes becomes 256. It goes back to 0
  // after the upload, or later uploads would use this image's rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels_->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_->pixels.data());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  pixels_.reset();  // the texture holds them now
  return texture_;
}
