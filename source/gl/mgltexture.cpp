/*
 * Image files become nearest-filtered GL textures here, kept in numbered slots. A load runs from
 * LoadFile, which decodes the pixmap, through Upload, which converts it, to ConvertToTexture,
 * which makes and binds the texture that then receives the pixels. The slot loaders check the slot
 * number and call Setup first, so a slot's earlier texture is released before a new one is made.
 * Bind hands a texture to a shader, while RenderQuad and Render draw it with the fixed-function
 * pipeline. The GL calls need a current context.
 */
#include "source/gl/mgltexture.h"

#include "platform/system/runtime.h"
#include "source/gl/mglshader.h"

// ---- TGLTexture -------------------------------------------------------------

TGLTexture::~TGLTexture() { Discard(); }

int TGLTexture::LoadFile(const std::string& path) {
  image = LoadPixmap(path);
  if (!image) {
    Print("ERROR: loading bitmap " + path);
    return 0;
  }
  return 1;
}

int TGLTexture::Upload(PixelFormat format, GLenum pixelFormat) {
  // The image is dereferenced here, so LoadFile must have succeeded first; the four loaders check
  // that before they call Upload.
  if (image->format != format) image = ConvertPixmap(*image, format);
  int bpp = BytesPerPixel(format);
  // glTexImage2D gets a bare pointer and would read past a short buffer, so the sizes are checked
  // first. Leaving here, before ConvertToTexture, creates no GL texture.
  if (!image || image->pitch < image->width * bpp ||
      image->pixels.size() < size_t(image->pitch) * size_t(image->height))
    return 0;
  // This must precede glTexImage2D, which fills whichever texture is bound.
  ConvertToTexture();
  // Rows of 1- and 3-byte pixels need not fill 4-byte words: read them as
  // packed as the pixmap holds them, and no further.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The row length is counted in pixels, not bytes: an RGBA row with a pitch of 32 gives 32 / 4 =
  // 8, so a 6-pixel-wide image skips 2 pixels of padding per row.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image->pitch / bpp);
  // The texture is stored as RGBA whatever the source: GL expands luminance to L, L, L, 1 and
  // alpha alone to 0, 0, 0, A.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, pixelFormat,
               GL_UNSIGNED_BYTE, image->pixels.data());
  glPopClientAttrib();
  return 0;
}

int TGLTexture::LoadRGBA(const std::string& path) {
  Print("...Loading images file=" + path);
  if (LoadFile(path) == 0) {
    Print("ERROR: Can't load file");
    return 0;
  }
  return Upload(PixelFormat::RGBA8, GL_RGBA);
}

int TGLTexture::LoadRGB(const std::string& path) {
  return LoadFile(path) != 0 ? Upload(PixelFormat::RGB8, GL_RGB) : 0;
}

int TGLTexture::LoadA(const std::string& path) {
  return LoadFile(path) != 0 ? Upload(PixelFormat::A8, GL_ALPHA) : 0;
}

int TGLTexture::LoadI(const std::string& path) {
  return LoadFile(path) != 0 ? Upload(PixelFormat::I8, GL_LUMINANCE) : 0;
}

// Overwrites `name` without deleting the texture it held, so Discard must come first when the
// object is reused.
int TGLTexture::ConvertToTexture() {
  GLuint n = 0;
  glGenTextures(1, &n);
  name = int(n);
  glBindTexture(GL_TEXTURE_2D, n);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // GL's default minifying filter expects mipmaps; with level 0 alone uploaded, the texture would
  // be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  return 0;
}

// Can be repeated: a second call finds `name` 0 and no image. While `name` is set, the GL context
// must still be current, and that holds for the destructor too.
int TGLTexture::Discard() {
  if (name > 0) {
    GLuint n = GLuint(name);
    glDeleteTextures(1, &n);
  }
  // GL may hand the number out again: keep none, so binding a discarded
  // texture binds no image rather than someone else's.
  name = 0;
  image.reset();
  return 0;
}

int TGLTexture::Bind(TGLShader& shader, int unit, const std::string& sampler) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, GLuint(name));
  // The sampler takes the unit number, not the GL texture name.
  shader.setUniformInt1(sampler, unit);
  return 0;
}

int TGLTexture::RenderQuad(int row) {
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor4f(1, 1, 1, 1);
  glEnable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, GLuint(name));
  // With identity matrices the view spans -1 to 1, and each row is 0.33 high from the top: row 0
  // covers 0.67 to 1.0, row 1 covers 0.34 to 0.67, and row 5 is the last that fits whole.
  float y0 = 1.0f - row * 0.33f - 0.33f, y1 = y0 + 0.33f;
  glBegin(GL_QUADS);
  glNormal3f(0, 0, 1);
  // t = 1 goes to the bottom edge because the first pixel row of the image lies at t = 0, which
  // belongs at the top.
  glTexCoord2f(0, 1);
  glVertex3f(0.7f, y0, 0.5f);
  glTexCoord2f(1, 1);
  glVertex3f(1.0f, y0, 0.5f);
  glTexCoord2f(1, 0);
  glVertex3f(1.0f, y1, 0.5f);
  glTexCoord2f(0, 0);
  glVertex3f(0.7f, y1, 0.5f);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  return 0;
}

int TGLTexture::Render(float row) {
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Without the depth test the thumbnail covers whatever was drawn before it; the test is switched
  // on again afterwards, whatever its state was on entry.
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, GLuint(name));
  // Rows are 0.43 apart and 0.4 high, which leaves a gap of 0.03: row 0 spans 0.95 down to 0.55,
  // row 1 starts at 0.52, and row 3 is the last that fits whole.
  float y = 0.95f - row * 0.43f;
  glColor4f(1, 1, 1, 1);
  glBegin(GL_TRIANGLES);
  glTexCoord2f(0, 0);
  glVertex2f(0.6f, y);
  glTexCoord2f(1, 0);
  glVertex2f(0.97f, y);
  glTexCoord2f(1, 1);
  glVertex2f(0.97f, y - 0.4f);
  glTexCoord2f(1, 1);
  glVertex2f(0.97f, y - 0.4f);
  glTexCoord2f(0, 1);
  glVertex2f(0.6f, y - 0.4f);
  glTexCoord2f(0, 0);
  glVertex2f(0.6f, y);
  glEnd();
  glEnable(GL_DEPTH_TEST);
  // Each pop acts on the current matrix mode, so the modelview matrix is restored before the mode
  // changes to projection.
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  return 0;
}

// ---- TGLTextures ------------------------------------------------------------

int TGLTextures::Shutdown() {
  // The objects stay in the table with their textures and pixmaps released, so a slot can be
  // loaded again later.
  for (auto& texture : Texture)
    if (texture) texture->Discard();
  return 0;
}

int TGLTextures::RenderBegin() {
  glEnable(GL_TEXTURE_2D);
  return 0;
}

int TGLTextures::RenderBind(TGLShader& shader, int slot, const std::string& sampler) {
  if (InTable(slot) && Texture[slot]) Texture[slot]->Bind(shader, slot, sampler);
  return 0;
}

int TGLTextures::Render(int slot, int row) {
  if (InTable(slot) && Texture[slot]) Texture[slot]->Render(float(row));
  return 0;
}

// Leaves a valid slot holding an object with no texture or image, which is why the loaders can
// dereference it without a test.
int TGLTextures::Setup(int slot) {
  if (!InTable(slot)) return 0;
  if (!Texture[slot]) Texture[slot] = std::make_unique<TGLTexture>();
  else Texture[slot]->Discard();
  return 0;
}

int TGLTextures::Load(int slot, const std::string& path) {
  if (!InTable(slot)) return 0;
  Setup(slot);
  return Texture[slot]->LoadRGBA(path);
}

int TGLTextures::LoadRGBA(int slot, const std::string& path) {
  if (!InTable(slot)) return 0;
  Setup(slot);
  Print("Image exists");
  // A pointer kept to the slot's earlier object dangles from here on; the other loaders reuse the
  // object.
  Texture[slot] = std::make_unique<TGLTexture>();  // the old object discards itself
  return Texture[slot]->LoadRGBA(path);
}

int TGLTextures::LoadRGB(int slot, const std::string& path) {
  if (!InTable(slot)) return 0;
  Setup(slot);
  return Texture[slot]->LoadRGB(path);
}

int TGLTextures::LoadA(int slot, const std::string& path) {
  if (!InTable(slot)) return 0;
  Setup(slot);
  return Texture[slot]->LoadA(path);
}

int TGLTextures::LoadI(int slot, const std::string& path) {
  if (!InTable(slot)) return 0;
  Setup(slot);
  return Texture[slot]->LoadI(path);
}
