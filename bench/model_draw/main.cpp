// Composite draw speed: a map-sized scene (a 12 x 24 floor of tiles, blocky
// objects, grouped creatures, trees and the chicken's shadow) drawn through
// DrawGL3dModelGame2 frame after frame in a hidden window.
//
//   bench_model_draw [frames]
#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "source/models/models.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"

namespace {

using Clock = std::chrono::steady_clock;

// A box of 12 triangles, tops lighter than sides, from (x0, y0, z0) to
// (x1, y1, z1), as the game's voxel models are built.
int Box(float x0, float y0, float z0, float x1, float y1, float z1, int r, int g, int b) {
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

int Group(const std::vector<int>& parts) {
  const int g = ModelData.BeginNextModel("group", MODEL_GROUP);
  ModelData.EndNextModel();
  for (size_t i = 0; i < parts.size(); i++) {
    auto member = std::make_unique<TGroup>();
    member->Model = parts[i];
    member->Scale = {1, 1, 1};
    member->Rotate = {0, float(i * 10), 0};
    member->BRotate = {0, 0, 0};
    member->Move = {0, float(i) * 0.1f, 0};
    Models[size_t(g)]->GroupObjects[i] = std::move(member);
  }
  return g;
}

int Tree(int trunk, int leaves) {
  const int t = ModelData.BeginNextModel("tree", MODEL_TREE);
  ModelData.EndNextModel();
  TTree& tree = *Models[size_t(t)]->TreeObject;
  tree.age = 40;
  for (int row = 0; row < kTreeProfileRows; row++) tree.FillProfile(row, 100, 90, 70, 50, 30);
  for (int k = 0; k < 3; k++) {
    auto part = std::make_unique<TTreePart>();
    part->model = k == 0 ? trunk : leaves;
    part->count = k == 0 ? 1 : 6;
    part->ystart = 30;
    part->yEnd = 90;
    part->twist = 40;
    part->rndFactor = 10;
    tree.Part[size_t(k)] = std::move(part);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1024, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::printf("GL: %s\n", SDL_GetError());
    return 1;
  }
  glewExperimental = GL_TRUE;
  glewInit();
  SDL_GL_SetSwapInterval(0);

  InitModelGL();
  InitModels();
  gAnimRun = 1;
  const int grass = Box(-0.5f, -0.1f, -0.5f, 0.5f, 0, 0.5f, 90, 200, 70);
  const int road = Box(-0.5f, -0.1f, -0.5f, 0.5f, 0, 0.5f, 90, 90, 100);
  const int car = Box(-0.8f, 0, -0.4f, 0.8f, 0.5f, 0.4f, 220, 40, 40);
  const int rock = Box(-0.3f, 0, -0.3f, 0.3f, 0.4f, 0.3f, 150, 150, 150);
  const int body = Box(-0.2f, 0.1f, -0.2f, 0.2f, 0.5f, 0.2f, 250, 250, 250);
  const int comb = Box(-0.05f, 0.5f, -0.1f, 0.05f, 0.6f, 0.1f, 230, 30, 30);
  const int beak = Box(-0.05f, 0.35f, 0.2f, 0.05f, 0.4f, 0.3f, 250, 160, 30);
  const int chicken = Group({body, comb, beak, beak, comb});
  Models[size_t(car)]->AnimCount = 0;  // one running channel: a bob
  Models[size_t(car)]->AnimModel[0]->speed = 1;
  Models[size_t(car)]->AnimModel[0]->fSpeed = 1;
  Models[size_t(car)]->AnimModel[0]->wave = 2;
  Models[size_t(car)]->AnimModel[0]->send = 4;
  Models[size_t(car)]->AnimModel[0]->scale = 0.1f;
  const int trunk = Box(-0.1f, 0, -0.1f, 0.1f, 1, 0.1f, 120, 80, 40);
  const int leaves = Box(-0.4f, 0, -0.4f, 0.4f, 0.3f, 0.4f, 40, 160, 40);
  const int tree = Tree(trunk, leaves);

  glViewport(0, 0, 1024, 640);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 1024.0 / 640.0, 0.5, 100);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);

  int drawn = 0;
  auto frame = [&] {
    drawn = 0;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(6, 12, 20, 6, 0, 8, 0, 1, 0);
    for (int row = 0; row < 24; row++) {
      for (int col = 0; col < 12; col++, drawn++) {
        DrawGL3dModelGame2(row % 3 == 1 ? road : grass, nullptr, float(col), 0, float(row) - 8,
                           0, 0, 0, 1, 1, 1, 1, 1, 1);
      }
      if (row % 3 == 1) {
        for (int k = 0; k < 3; k++, drawn++) {
          DrawGL3dModelGame2(car, nullptr, float((row * 5 + k * 4) % 12), 0, float(row) - 8, 0,
                             90, 0, 1, 1, 1, 1, 1, 1);
        }
      } else {
        for (int k = 0; k < 2; k++, drawn++) {
          const bool isTree = (row + k) % 4 == 0;
          DrawGL3dModelGame2(isTree ? tree : rock, nullptr, float((row * 7 + k * 5) % 12), 0,
                             float(row) - 8, 0, 0, 0, 1, 1, 1, 1, 1, 1);
        }
      }
    }
    for (int k = 0; k < 8; k++, drawn++) {
      DrawGL3dModelGame2(chicken, nullptr, float(k), 0, 4, 0, float(k * 45), 0, 1, 1, 1, 1, 1, 1);
      DrawGL3dModelShadow(chicken, nullptr, float(k), 0, 4, 0, float(k * 45), 0, 1, 0.002f, 1, 0);
    }
    glFinish();
  };

  for (int i = 0; i < 10; i++) frame();
  const auto start = Clock::now();
  for (int i = 0; i < frames; i++) frame();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%d frames of %d composite draws: %.3f ms per frame (%.1f frames/s)\n", frames,
              drawn, ms / frames, 1000.0 * frames / ms);

  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
