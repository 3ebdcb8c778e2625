/*
 * Opens a hidden window and then its context. If SDL's start, the window or the context fails,
 * SDL's message is kept and the handles not yet made stay null, which the destructor checks.
 */
#include "support/gl_context.h"

#include <SDL.h>

TestGLContext::TestGLContext(int width, int height) : width_(width), height_(height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK) error_ = "glewInit failed";
  glGetError();  // glewInit may leave an enum error behind
  glViewport(0, 0, width, height);
}

TestGLContext::~TestGLContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void TestGLContext::Swap() { SDL_GL_SwapWindow(window_); }

unsigned TestGLContext::ReadPixel(int x, int y) const {
  unsigned char p[4] = {};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom: with a height of 256, y = 0 reads row 255 and y = 255 reads
  // row 0.
  glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return unsigned(p[0]) << 24 | unsigned(p[1]) << 16 | unsigned(p[2]) << 8 | p[3];
}
