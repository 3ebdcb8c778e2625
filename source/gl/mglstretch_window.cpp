#include <algorithm>

#include "source/gl/mglstretch.h"

TPlainPixelStore::TPlainPixelStore() {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  for (GLenum store : {GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS,
                       GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS}) {
    glPixelStorei(store, 0);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

TPlainPixelStore::~TPlainPixelStore() { glPopClientAttrib(); }

TWindowStretch::~TWindowStretch() {
  if (frame_) glDeleteFramebuffers(1, &frame_);
  if (colour_) glDeleteTextures(1, &colour_);
}

void TWindowStretch::Present(const uint32_t* picture, int sw, int sh, int x, int y, int width,
                             int height, float keep) {
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return;
  const bool resized = !frame_ || width != width_;
  if (resized) {
    if (!frame_) {
      glGenFramebuffers(1, &frame_);
      glGenTextures(1, &colour_);
    }
    width_ = width;
  }
  if (!stretch_ || stretch_->SourceWidth() != sw || stretch_->SourceHeight() != sh ||
      stretch_->TargetWidth() != width || stretch_->TargetHeight() != height)
    stretch_ = std::make_unique<TStretch>(sw, sh, width, height);
  if (!bands_) bands_ = std::make_unique<TStretchBands>();
  const TPlainPixelStore store;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, colour_);
  if (resized) {
    // A band whose 8-bit channels lie in the order the window's do, so
    // that writing it and copying it to the window moves bytes without
    // changing them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, TStretchBands::kRows, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  // The window keeps its rows top first: each band goes in upside down and
  // is copied with its rows turned, which the renderer can do as a plain
  // copy of memory. Band by band, each goes from the stretch through the
  // texture to the window while still in the cache.
  bands_->Start(*stretch_, picture, width, height, keep);
  for (int band = 0, first = 0; first < height; ++band, first += TStretchBands::kRows) {
    const int rows = std::min(height - first, TStretchBands::kRows);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, rows, GL_BGRA, GL_UNSIGNED_BYTE,
                    bands_->Take(band));
    bands_->Copied(band);
    glBlitFramebuffer(0, rows, width, 0, x, y + first, x + width, y + first + rows,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  bands_->Finish();
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
