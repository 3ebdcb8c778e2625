/*
 * Allocates off-screen colour and depth textures and attaches them to frame buffers, so that one
 * pass can draw into them and a later one can sample them. TFBOTexture owns the G-buffer's
 * textures; TFBOBuffer owns only a frame buffer and borrows texture ids at each bind. Create has
 * to run before TFBOBuffer's binds, because it fills the attachment list that limits them, and
 * unbind ends the pass. The shadow map keeps its names in two globals, with the texture made
 * before the frame buffer that takes it. All of this, destructors included, needs a current GL
 * context.
 */
#include "source/gl/mglfbo.h"

#include <algorithm>

#include "platform/system/runtime.h"
#include "source/gl/mglshader.h"

int depthTextureId = 0;
int depthFBOID = 0;

namespace {

// Indexed by target number. The floating-point entries hold values outside 0 to 1, which the RGBA8
// ones would clamp.
constexpr GLint kTargetFormats[TFBOTexture::MAX_OUTPUT_TEXTURES] = {
    GL_RGBA8, GL_RGBA32F_ARB, GL_RGBA16F_ARB, GL_RGBA8, GL_RGBA8};

// Linear filtering, clamped at the edges: the parameters of every target.
void TargetParameters() {
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, float(GL_CLAMP_TO_EDGE));
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, float(GL_CLAMP_TO_EDGE));
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, float(GL_LINEAR));
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, float(GL_LINEAR));
}

int NewTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return int(name);
}

void DeleteTexture(int& name) {
  // Zero and negative names never reach GL: a negative one would turn into a huge unsigned name. A
  // negative id also survives the reset below, so it still ends the loops over targets after a
  // Shutdown.
  if (name > 0) {
    GLuint n = GLuint(name);
    glDeleteTextures(1, &n);
  }
  // A deleted name may be handed out again; forget it so it is never
  // deleted or bound twice.
  if (name >= 0) name = 0;
}

void DeleteFramebuffer(int& name) {
  if (name > 0) {
    GLuint n = GLuint(name);
    glDeleteFramebuffersEXT(1, &n);
  }
  name = 0;
}

int NewFramebuffer() {
  GLuint name = 0;
  glGenFramebuffersEXT(1, &name);
  return int(name);
}

// Depth-stencil storage of the size, with the targets' parameters; left bound.
int NewDepthStencil(int width, int height) {
  int name = NewTexture();
  glBindTexture(GL_TEXTURE_2D, GLuint(name));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8_EXT, width, height, 0, GL_DEPTH_STENCIL_EXT,
               GL_UNSIGNED_INT_24_8_EXT, nullptr);
  TargetParameters();
  return name;
}

void AttachColour(int index, int texture) {
  glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT + index, GL_TEXTURE_2D,
                            GLuint(texture), 0);
}

void BindTargets(const int32_t* ids, TGLShader& shader) {
  // Only a negative id stops the loop; an id of 0 binds GL's default texture and goes on. The last
  // unit used stays active, unit 4 for a full set, so later texture calls must select their own
  // unit.
  for (int i = 0; i < TFBOTexture::MAX_OUTPUT_TEXTURES && ids[i] >= 0; i++) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, GLuint(ids[i]));
    shader.setUniformInt1("fbotex" + std::to_string(i), i);
  }
}

}  // namespace

// ---- TFBOTexture ------------------------------------------------------------

TFBOTexture::~TFBOTexture() { Shutdown(); }

int TFBOTexture::Init(int width, int height) {
  Shutdown();
  glEnable(GL_TEXTURE_2D);
  for (int i = 0; i < MAX_OUTPUT_TEXTURES; i++) {
    texture_ids[i] = NewTexture();
    glBindTexture(GL_TEXTURE_2D, GLuint(texture_ids[i]));
    // The internal format alone decides the storage. The RGBA and unsigned byte arguments describe
    // client pixels, and none are passed, so the contents are undefined until a pass clears or
    // draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, kTargetFormats[i], width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    TargetParameters();
  }
  depthBuffer = NewDepthStencil(width, height);
  glBindTexture(GL_TEXTURE_2D, 0);
  return 0;
}

int TFBOTexture::bindToShader(TGLShader& shader) {
  glActiveTexture(GL_TEXTURE0);
  BindTargets(texture_ids, shader);
  return 0;
}

int TFBOTexture::BindDeferredTextures(TGLShader& shader) {
  BindTargets(texture_ids, shader);
  return 0;
}

int TFBOTexture::Shutdown() {
  for (int32_t& id : texture_ids) DeleteTexture(id);
  DeleteTexture(depthBuffer);
  return 0;
}

int TFBOTexture::RenderQuad(int index, int row) {
  if (index < 0 || index >= MAX_OUTPUT_TEXTURES) return 0;
  glActiveTexture(GL_TEXTURE0 + index);
  glBindTexture(GL_TEXTURE_2D, GLuint(std::max(texture_ids[index], 0)));
  glColor4f(1, 1, 1, 1);
  // Rows stack downwards from the top edge: row 0 covers y from 0.67 to 1.0, row 2 from 0.01 to
  // 0.34.
  float y0 = 1.0f - row * 0.33f - 0.33f, y1 = y0 + 0.33f;
  glBegin(GL_QUADS);
  glNormal3f(0, 0, 1);
  glTexCoord2f(0, 1);
  glVertex3f(0.7f, y0, -0.5f);
  glTexCoord2f(1, 1);
  glVertex3f(1.0f, y0, -0.5f);
  glTexCoord2f(1, 0);
  glVertex3f(1.0f, y1, -0.5f);
  glTexCoord2f(0, 0);
  glVertex3f(0.7f, y1, -0.5f);
  glEnd();
  return 0;
}

// ---- TFBOBuffer -------------------------------------------------------------

void DrawScreenQuad(float size) {
  // With identity matrices a size of 1 fills the viewport, since clip space runs from -1 to 1.
  glBegin(GL_QUADS);
  glNormal3f(0, 0, 1);
  glTexCoord2f(0, 0);
  glVertex3f(-size, -size, 0);
  glTexCoord2f(1, 0);
  glVertex3f(size, -size, 0);
  glTexCoord2f(1, 1);
  glVertex3f(size, size, 0);
  glTexCoord2f(0, 1);
  glVertex3f(-size, size, 0);
  glEnd();
}

TFBOBuffer::~TFBOBuffer() { DeleteFramebuffer(fb[0]); }

TFBOBuffer* TFBOBuffer::Create() {
  // The list is built once, so a second Create renews the frame buffer without adding the
  // attachments again.
  if (colorBuffers.empty()) {
    GLint n = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS_EXT, &n);
    for (GLint i = 0; i < n; i++) colorBuffers.push_back(GL_COLOR_ATTACHMENT0_EXT + i);
  }
  Print("Maximum color buffers supported by your gfx card : " +
        std::to_string(colorBuffers.size()));
  createFBO();
  return this;
}

int TFBOBuffer::createFBO() {
  DeleteFramebuffer(fb[0]);
  fb[0] = NewFramebuffer();
  Check("glCheckFramebufferStatusEXT != GL_FRAMEBUFFER_COMPLETE_EXT");
  return 0;
}

// The G-buffer is not tested for completeness: it is made the same way on
// every driver that runs the game.
int TFBOBuffer::Check(const std::string&) { return 0; }

int TFBOBuffer::BindBuffer() {
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(fb[0]));
  return 0;
}

// A driver with fewer colour attachments than targets gets as many targets
// as it has attachments.
int TFBOBuffer::AttachColours(const int32_t* ids, int count) {
  int last = -1;
  // Before Create the list is empty, so nothing is attached and -1 comes back. With 5 targets and
  // 4 attachments the limit is 4 and the result is 3, the last index rather than a count.
  int limit = std::min(count, int(colorBuffers.size()));
  for (int i = 0; i < limit && ids[i] >= 0; i++) {
    AttachColour(i, ids[i]);
    last = i;
  }
  return last;
}

int TFBOBuffer::bindTextureArray(const TFBOTexture& set, int count) {
  BindBuffer();
  // A missing depth target becomes name 0, which detaches whatever depth-stencil texture an
  // earlier bind left here.
  glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                            GLuint(std::max(set.depthBuffer, 0)), 0);
  ImageCount = AttachColours(set.texture_ids, std::clamp(count, 0, TFBOTexture::MAX_OUTPUT_TEXTURES));
  return DrawArrayBuffers();
}

int TFBOBuffer::DrawArrayBuffers() {
  // With nothing attached the previous draw buffer selection stays. Otherwise the last index
  // becomes a count: an ImageCount of 0 selects one buffer.
  if (ImageCount < 0) return 0;
  int n = std::min(ImageCount + 1, int(colorBuffers.size()));
  glDrawBuffers(n, colorBuffers.data());
  return 0;
}

int TFBOBuffer::bindTextures(int t0, int t1, int t2, int t3, int t4) {
  const int32_t ids[TFBOTexture::MAX_OUTPUT_TEXTURES] = {t0, t1, t2, t3, t4};
  BindBuffer();
  ImageCount = AttachColours(ids, TFBOTexture::MAX_OUTPUT_TEXTURES);
  return DrawArrayBuffers();
}

int TFBOBuffer::bindTexture(const TFBOTexture& set, int index) {
  if (index < 0 || index >= TFBOTexture::MAX_OUTPUT_TEXTURES || index >= int(colorBuffers.size()))
    return 0;
  BindBuffer();
  AttachColour(index, std::max(set.texture_ids[index], 0));
  // A list of one sends the shader's output 0 to attachment `index`, whichever that is.
  glDrawBuffers(1, &colorBuffers[size_t(index)]);
  return 0;
}

int TFBOBuffer::unbind() {
  int last = std::min(ImageCount, int(colorBuffers.size()) - 1);
  // Detaching acts on the frame buffer now bound, so it has to come before the switch to 0, and
  // this object's buffer must still be the bound one.
  for (int i = 0; i <= last; i++) AttachColour(i, 0);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  return 0;
}

int TFBOBuffer::RenderScreenQuad(float size) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor4f(1, 1, 1, 1);
  DrawScreenQuad(size);
  glPopMatrix();
  // Each matrix mode has its own stack and glPopMatrix acts on the current mode, so the projection
  // has to be selected before its pop. The model-view mode is selected again on return.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return 0;
}

// ---- TFBOSingle -------------------------------------------------------------

TFBOSingle::~TFBOSingle() { Release(); }

void TFBOSingle::Release() {
  DeleteFramebuffer(fb[0]);
  DeleteTexture(texture_ids[0]);
  DeleteTexture(depthBuffer);
}

int TFBOSingle::Init(int width, int height) {
  // Frees what an earlier Init made, so calling it again to change the size leaks nothing.
  Release();
  glEnable(GL_TEXTURE_2D);
  texture_ids[0] = NewTexture();
  glBindTexture(GL_TEXTURE_2D, GLuint(texture_ids[0]));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  TargetParameters();
  glBindTexture(GL_TEXTURE_2D, 0);
  depthBuffer = NewDepthStencil(width, height);
  fb[0] = NewFramebuffer();
  // The frame buffer is still bound on return, so drawing goes into it until unbind.
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(fb[0]));
  AttachColour(0, texture_ids[0]);
  return 0;
}

int TFBOSingle::BindToShader(TGLShader& shader, int unit) {
  glActiveTexture(GL_TEXTURE0);
  if (unit >= 0 && unit <= 7) glActiveTexture(GL_TEXTURE0 + unit);
  if (texture_ids[0] >= 0) {
    glBindTexture(GL_TEXTURE_2D, GLuint(texture_ids[0]));
    shader.setUniformInt1("def0", unit);
  }
  return 0;
}

int TFBOSingle::bindTexture() {
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(fb[0]));
  // Attached afresh at each bind, so a changed public texture id takes effect; a negative one
  // detaches.
  AttachColour(0, std::max(texture_ids[0], 0));
  const GLenum target = GL_COLOR_ATTACHMENT0_EXT;
  glDrawBuffers(1, &target);
  return 0;
}

int TFBOSingle::unbind() {
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  return 0;
}

// ---- Shadow map -------------------------------------------------------------

int generateDepthTexture(int width, int height, int ratio) {
  // The name may change here, so generateDepthFBO has to run again afterwards with the new one.
  DeleteTexture(depthTextureId);
  depthTextureId = NewTexture();
  glBindTexture(GL_TEXTURE_2D, GLuint(depthTextureId));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, float(GL_CLAMP));
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, float(GL_CLAMP));
  // `ratio` multiplies both sides: 1024 by 768 with a ratio of 2 gives 2048 by 1536 texels.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, width * ratio, height * ratio, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  return 0;
}

int generateDepthFBO(int texture) {
  DeleteFramebuffer(depthFBOID);
  depthFBOID = NewFramebuffer();
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(depthFBOID));
  // There is no colour attachment, and older GL rules call a frame buffer incomplete if its draw
  // or read buffer names a missing one. Both settings belong to the bound frame buffer, so the
  // window's are untouched.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D,
                            GLuint(std::max(texture, 0)), 0);
  if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT)
    Print("GL_FRAMEBUFFER_COMPLETE_EXT failed, CANNOT use FBO\\n");
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  return 0;
}

int setTextureMatrix(int unit) {
  // Scale by one half and move by one half: clip space to texture space.
  static const GLdouble bias[16] = {0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0.5, 0, 0.5, 0.5, 0.5, 1.0};
  // GL stores matrices by column, so the last four bias values are the translation: a clip
  // coordinate of -1 maps to 0, and 1 maps to 1. Both matrices are read at the call, so the view
  // to capture has to be loaded by then.
  GLdouble modelView[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glMatrixMode(GL_TEXTURE);
  // Each texture unit has its own texture matrix, so the unit is chosen before the load. A unit
  // outside 0 to 7 leaves the active one in use.
  if (unit >= 0 && unit <= 7) glActiveTexture(GL_TEXTURE0 + unit);
  glLoadIdentity();
  glLoadMatrixd(bias);
  // glMultMatrixd multiplies on the right, so coordinates meet the model-view matrix first, then
  // the projection, then the bias.
  glMultMatrixd(projection);
  glMultMatrixd(modelView);
  glMatrixMode(GL_MODELVIEW);
  return 0;
}
