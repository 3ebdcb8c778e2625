// Editor composite draw speed: a scene of a few hundred models (boxes with
// running channels, groups of 20 members, 1,000 voxel models and a model
// font) drawn through DrawGL3dModelGame2Edit frame after frame in a hidden
// window, the same boxes through the game's DrawGL3dModelGame2 beside it;
// then CheckVoxelExists among 100,000 voxel models.
//
//   bench_editor_draw [frames]
#include <GL/glew.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "source/editor/modelgl_edit.h"
#include "bench/support/gl_scene.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"

namespace {

using Clock = std::chrono::steady_clock;

// A model of one vertex and one face at (x, y, z): a voxel point.
int Voxel(float x, float y, float z, int color) {
  ModelData.BeginNextModel("v", MODEL_VOXEL);
  ModelData.VertexBegin();
  ModelData.AddVertex(ModelData.VertexPos, x, y, z);
  ModelData.IncVertex();
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, 0, 0, 0, color, color, color);
  ModelData.IncFace();
  ModelData.FaceEnd();
  return ModelData.EndNextModel();
}

void Channel(TAnimChannels& channels, size_t k, int send, float scale, float offset) {
  TAnim& a = channels.Make(k);
  a.speed = 1;
  a.fSpeed = 1;
  a.wave = 2;
  a.send = send;
  a.scale = scale;
  a.offset = offset;
}

int Group(const std::vector<int>& parts) {
  const int g = ModelData.BeginNextModel("group", MODEL_GROUP);
  ModelData.EndNextModel();
  for (size_t i = 0; i < parts.size(); i++) {
    auto member = std::make_unique<TGroup>();
    member->Model = parts[i];
    member->Scale = {1, 1, 1};
    member->Rotate = {0, float(i * 18), 0};
    member->BRotate = {0, 0, 0};
    member->Move = {float(i % 5) * 0.3f, float(i / 5) * 0.3f, 0};
    member->AnimCount = 0;
    Channel(member->AnimGroup, 0, 1, 0.2f, 0);
    Models[size_t(g)]->GroupObjects[i] = std::move(member);
  }
  return g;
}

double MsPerFrame(int frames, const std::function<void()>& frame) {
  for (int i = 0; i < 10; i++) frame();
  const auto start = Clock::now();
  for (int i = 0; i < frames; i++) frame();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 200;
  bench::GLWindow window;
  if (!window.Ok()) return 1;

  InitModelGL();
  InitModels();
  gAnimRun = 1;

  // 200 boxes, each with a turn and a tint channel.
  std::vector<int> boxes;
  for (int i = 0; i < 200; i++) {
    const int b = bench::Box(-0.3f, 0, -0.3f, 0.3f, 0.5f, 0.3f, 60 + i % 190, 200 - i % 150, 90);
    TModel& m = *Models[size_t(b)];
    m.AnimCount = 1;
    Channel(m.AnimModel, 0, 1, 1, 0);
    Channel(m.AnimModel, 1, 11, 0.5f, 0.5f);
    boxes.push_back(b);
  }
  // 10 groups of 20 members.
  const int part = bench::Box(-0.1f, 0, -0.1f, 0.1f, 0.2f, 0.1f, 250, 250, 250);
  std::vector<int> groups;
  for (int i = 0; i < 10; i++) groups.push_back(Group(std::vector<int>(20, part)));
  // 1,000 voxels on a 10 x 10 x 10 block.
  std::vector<int> voxels;
  for (int i = 0; i < 1000; i++) {
    voxels.push_back(Voxel(float(i % 10) * 0.1f, float(i / 10 % 10) * 0.1f, float(i / 100) * 0.1f,
                           ModelData.AddColori(i % 250, 120, 200, 255)));
  }
  // A font of 26 selected glyphs.
  const int font = ModelData.BeginNextModel("font", MODEL_FONT);
  ModelData.EndNextModel();
  auto defs = std::make_unique<TFontDefine>();
  defs->Init();
  for (int i = 0; i < 26; i++) {
    defs->model[33 + i] = bench::Box(0, 0, 0, 0.1f, 0.6f, 0.1f, 250, 200, 60);
    defs->selection[33 + i] = 1;
  }
  Models[size_t(font)]->FontDefs = std::move(defs);

  glViewport(0, 0, 1024, 640);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 1024.0 / 640.0, 0.5, 100);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);

  auto view = [] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(10, 12, 25, 10, 0, 5, 0, 1, 0);
  };
  // The editor's draw does not move a model: its view places each one.
  auto edit = [](int model, float x, float z) {
    glPushMatrix();
    glTranslatef(x, 0, z);
    DrawGL3dModelGame2Edit(model, nullptr, 0, 0, 0, 0, 30, 0, 1, 1, 1, 1, 1);
    glPopMatrix();
  };
  auto editBoxes = [&] {
    for (size_t i = 0; i < boxes.size(); i++) edit(boxes[i], float(i % 20), float(i / 20));
  };
  const double editorScene = MsPerFrame(frames, [&] {
    view();
    editBoxes();
    for (size_t i = 0; i < groups.size(); i++) edit(groups[i], float(i * 2), 12);
    for (int v : voxels) edit(v, 5, 15);
    edit(font, 0, 16);
    glFinish();
  });
  const double editorBoxes = MsPerFrame(frames, [&] {
    view();
    editBoxes();
    glFinish();
  });
  const double gameBoxes = MsPerFrame(frames, [&] {
    view();
    for (size_t i = 0; i < boxes.size(); i++) {
      DrawGL3dModelGame2(boxes[i], nullptr, float(i % 20), 0, float(i / 20), 0, 30, 0, 1, 1, 1,
                         1, 1, 1);
    }
    glFinish();
  });
  std::printf("editor scene (%zu boxes, %zu groups of 20, %zu voxels, a font of 26 glyphs): "
              "%.3f ms per frame\n",
              boxes.size(), groups.size(), voxels.size(), editorScene);
  std::printf("the %zu boxes alone: editor draw %.3f ms, game draw %.3f ms per frame\n",
              boxes.size(), editorBoxes, gameBoxes);

  // CheckVoxelExists among 100,000 voxel models.
  for (int i = 1000; i < 100000; i++) {
    Voxel(float(i % 100) * 0.1f, float(i / 100 % 100) * 0.1f, float(i / 10000) * 0.1f + 1.0f, 0);
  }
  const int lookups = 200;
  int found = 0;
  const auto start = Clock::now();
  for (int i = 0; i < lookups; i++) {
    // Half of them hit somewhere in the store, half miss (a scan to the end).
    const float z = i % 2 == 0 ? float(i % 10) * 0.1f + 1.0f : -5.0f;
    found += CheckVoxelExists(float(i % 100) * 0.1f, float(i % 37) * 0.1f, z) >= 0;
  }
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  std::printf("CheckVoxelExists among %d voxel models: %.1f us per lookup (%d of %d found)\n",
              ObjectCount, us / lookups, found, lookups);

  return 0;
}
