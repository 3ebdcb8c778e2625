// Composite draw speed: a map-sized scene (a 12 x 24 floor of tiles, blocky
// objects, grouped creatures, trees and the chicken's shadow) drawn through
// DrawGL3dModelGame2 frame after frame in a hidden window.
//
//   bench_model_draw [frames]
#include <GL/glew.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/gl_scene.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds a group model from models that already exist, since each member refers to its part by
// index. The group is begun and ended before its members are filled in, and they are then written
// into its slots directly. Member i is turned by i * 10 about y and raised by i * 0.1, so the
// fifth part gets 40 and 0.4.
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

// Makes a tree with the same profile in every row and three parts: part 0 is the trunk with a
// count of 1, and parts 1 and 2 both use the leaves model with a count of 6.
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
  // Creating the window also makes its GL context current, which the GL calls below need. The
  // object has to live to the end of main, because its destructor deletes the context.
  bench::GLWindow window;
  if (!window.Ok()) return 1;

  InitModelGL();
  InitModels();
  gAnimRun = 1;
  // Tiles are one unit square with their top at y = 0, so neighbours at whole-number positions
  // meet without gaps and objects drawn at y = 0 stand on them.
  const int grass = bench::Box(-0.5f, -0.1f, -0.5f, 0.5f, 0, 0.5f, 90, 200, 70);
  const int road = bench::Box(-0.5f, -0.1f, -0.5f, 0.5f, 0, 0.5f, 90, 90, 100);
  const int car = bench::Box(-0.8f, 0, -0.4f, 0.8f, 0.5f, 0.4f, 220, 40, 40);
  const int rock = bench::Box(-0.3f, 0, -0.3f, 0.3f, 0.4f, 0.3f, 150, 150, 150);
  const int body = bench::Box(-0.2f, 0.1f, -0.2f, 0.2f, 0.5f, 0.2f, 250, 250, 250);
  const int comb = bench::Box(-0.05f, 0.5f, -0.1f, 0.05f, 0.6f, 0.1f, 230, 30, 30);
  const int beak = bench::Box(-0.05f, 0.35f, 0.2f, 0.05f, 0.4f, 0.3f, 250, 160, 30);
  const int chicken = Group({body, comb, beak, beak, comb});
  Models[size_t(car)]->AnimCount = 0;  // one running channel: a bob
  Models[size_t(car)]->AnimModel[0]->speed = 1;
  Models[size_t(car)]->AnimModel[0]->fSpeed = 1;
  Models[size_t(car)]->AnimModel[0]->wave = 2;
  Models[size_t(car)]->AnimModel[0]->send = 4;
  Models[size_t(car)]->AnimModel[0]->scale = 0.1f;
  const int trunk = bench::Box(-0.1f, 0, -0.1f, 0.1f, 1, 0.1f, 120, 80, 40);
  const int leaves = bench::Box(-0.4f, 0, -0.4f, 0.4f, 0.3f, 0.4f, 40, 160, 40);
  const int tree = Tree(trunk, leaves);

  glViewport(0, 0, 1024, 640);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 1024.0 / 640.0, 0.5, 100);
  // Modelview stays the current matrix, so glLoadIdentity and gluLookAt in each frame leave the
  // projection alone.
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);

  int drawn = 0;
  auto frame = [&] {
    // Reset every frame, so the printed figure is one frame's count: 288 tiles, 24 cars, 32 trees
    // and rocks and 8 chickens make 352. Shadows are not counted.
    drawn = 0;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(6, 12, 20, 6, 0, 8, 0, 1, 0);
    for (int row = 0; row < 24; row++) {
      for (int col = 0; col < 12; col++, drawn++) {
        DrawGL3dModelGame2(row % 3 == 1 ? road : grass, nullptr, float(col), 0, float(row) - 8,
                           0, 0, 0, 1, 1, 1, 1, 1, 1);
      }
      // Every third row is road with three cars. The modulo keeps them on the 12 columns: row 4
      // puts them at columns 8, 0 and 4.
      if (row % 3 == 1) {
        for (int k = 0; k < 3; k++, drawn++) {
          DrawGL3dModelGame2(car, nullptr, float((row * 5 + k * 4) % 12), 0, float(row) - 8, 0,
                             90, 0, 1, 1, 1, 1, 1, 1);
        }
      } else {
        for (int k = 0; k < 2; k++, drawn++) {
          // In row 3, k = 0 gives a rock and k = 1 a tree, at column (21 + 5) % 12 = 2.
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
    // Waits until GL has finished the frame, so the clock covers the drawing itself and not just
    // the issuing of commands.
    glFinish();
  };

  // Ten untimed frames come first, so work done only on the first draws stays out of the result.
  for (int i = 0; i < 10; i++) frame();
  const auto start = Clock::now();
  for (int i = 0; i < frames; i++) frame();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%d frames of %d composite draws: %.3f ms per frame (%.1f frames/s)\n", frames,
              drawn, ms / frames, 1000.0 * frames / ms);

  return 0;
}
