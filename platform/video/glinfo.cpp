/*
 * Asks SDL for the current context's buffer sizes and folds them into one bit mask.
 */
#include "platform/video/glinfo.h"

#include <SDL.h>

int GLContextFlags() {
  if (!SDL_GL_GetCurrentContext()) return 0;
  auto attribute = [](SDL_GLattr a) {
    int v = 0;
    // A failed query counts as size 0, leaving its flag clear.
    return SDL_GL_GetAttribute(a, &v) == 0 ? v : 0;
  };
  int flags = 0;
  if (attribute(SDL_GL_DOUBLEBUFFER) > 0) flags |= 2;
  if (attribute(SDL_GL_ALPHA_SIZE) > 0) flags |= 4;
  if (attribute(SDL_GL_DEPTH_SIZE) > 0) flags |= 8;
  if (attribute(SDL_GL_STENCIL_SIZE) > 0) flags |= 16;
  // One accumulation channel with bits is enough.
  if (attribute(SDL_GL_ACCUM_RED_SIZE) > 0 || attribute(SDL_GL_ACCUM_GREEN_SIZE) > 0 ||
      attribute(SDL_GL_ACCUM_BLUE_SIZE) > 0 || attribute(SDL_GL_ACCUM_ALPHA_SIZE) > 0)
    flags |= 32;
  return flags;
}
