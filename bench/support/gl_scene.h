// What the drawing benchmarks share: a hidden 1024 x 640 GL window with the
// renderer's context, and a shaded box model.
#pragma once

#include <GL/glew.h>
#include <SDL.h>

#include <cstdio>

#include "source/models/models.h"

namespace bench {

// A hidden window with a compatibility-profile context, no vertical sync.
class GLWindow {
 public:
  GLWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::printf("SDL: %s\n", SDL_GetError());
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("bench", 0, 0, 1024, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
      std::printf("GL: %s\n", SDL_GetError());
      return;
    }
    glewExperimental = GL_TRUE;
    glewInit();
    SDL_GL_SetSwapInterval(0);
  }
  ~GLWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  GLWindow(const GLWindow&) = delete;
  GLWindow& operator=(const GLWindow&) = delete;
  bool Ok() const { return context_ != nullptr; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// A box of 12 triangles from (x0, y0, z0) to (x1, y1, z1), tops lighter than
// sides, as the game's voxel models are built.
inline int Box(float x0, float y0, float z0, float x1, float y1, float z1, int r, int g, int b) {
  const int top = ModelData.AddColori(r, g, b, 255);
  const int side = ModelData.AddColori(r * 3 / 4, g * 3 / 4, b * 3 / 4, 255);
  const int low = ModelData.AddColori(r / 2, g / 2, b / 2, 255);
  ModelData.BeginNextModel("box", MODEL_MESH);
  ModelData.VertexBegin();
  const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
  for (int i = 0; i < 8; i++) {
    ModelData.AddVertex(ModelData.VertexPos, xs[i & 1], ys[i >> 1 & 1], zs[i >> 2]);
    ModelData.IncVertex();
  }
  ModelData.VertexEnd();
  // Corners: bit 0 x, bit 1 y, bit 2 z.
  const int quads[6][5] = {{2, 3, 7, 6, 0}, {0, 4, 5, 1, 2}, {0, 1, 3, 2, 1},
                           {4, 6, 7, 5, 1}, {0, 2, 6, 4, 1}, {1, 5, 7, 3, 1}};
  ModelData.FaceBegin();
  for (const auto& q : quads) {
    const int c = q[4] == 0 ? top : q[4] == 2 ? low : side;
    for (int t = 0; t < 2; t++) {
      ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(q[0]), float(q[1 + t]),
                        float(q[2 + t]), c, c, c);
      ModelData.IncFace();
    }
  }
  ModelData.FaceEnd();
  return ModelData.EndNextModel();
}

}  // namespace bench
