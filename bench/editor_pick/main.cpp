// Colour-id pick speed beside the editor view's, in a 1024 x 640 GL canvas
// with the editor's programs from the build's resources:
//  1. DrawGL3dPick of a model of 200,000 faces (a 500 x 200 grid of cells
//     filling the view), ms per pick, beside one DrawGL3dEdit frame of the
//     same model;
//  2. one DrawGL3dEdit frame of 300 box models with 2,000 live particles
//     in three pools (flat, facing, voxel).
// Each timed call ends with the pixels done (the pick's read-back; glFinish
// after a frame).
//
//   bench_editor_pick [repeats]
#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/support/gl_scene.h"
#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "platform/video/video.h"
#include "source/editor/modelgl_pick.h"
#include "source/editor/modelgl_setup.h"
#include "source/editor/modelgl_views.h"
#include "source/gl/mglshader.h"
#include "source/gl/mgltexture.h"
#include "source/models/models.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_emit.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1024, kH = 640;

double MsPer(int repeats, const std::function<void()>& call) {
  for (int i = 0; i < 3; i++) call();
  const auto start = Clock::now();
  for (int i = 0; i < repeats; i++) call();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repeats;
}

// cols x rows cells of two triangles in the plane z = 0, w x h units.
int Grid(int cols, int rows, float w, float h) {
  const int a = ModelData.AddColori(200, 120, 60, 255), b = ModelData.AddColori(90, 140, 210, 255);
  const int m = ModelData.BeginNextModel("grid", MODEL_MESH);
  ModelData.VertexBegin();
  for (int j = 0; j <= rows; j++)
    for (int i = 0; i <= cols; i++) {
      ModelData.AddVertex(ModelData.VertexPos, -w / 2 + w * float(i) / float(cols),
                          h * float(j) / float(rows), 0.0f);
      ModelData.IncVertex();
    }
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  for (int j = 0; j < rows; j++)
    for (int i = 0; i < cols; i++) {
      const int p = j * (cols + 1) + i, q = p + cols + 1, c = (i + j) % 2 ? a : b;
      ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(p), float(p + 1), float(q + 1), c, c, c);
      ModelData.IncFace();
      ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(p), float(q + 1), float(q), c, c, c);
      ModelData.IncFace();
    }
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  InitModelGL();
  TWindow* window = CreateAppWindow("bench", 0, 0, kW, kH);
  if (!window) {
    std::printf("cannot open the window: %s\n", VideoError().c_str());
    return 1;
  }
  TCanvas* canvas = CreateCanvas(window, 0, 0, kW, kH, CANVAS_GL);
  if (!canvas || !SelectCanvas(canvas)) return 1;
  ShaderDir = std::string(RESOURCE_DIR) + "/shaders/";
  SetShaders("edittempvert.c", "edittempfrag.c");
  SetParticleShaders("editparticlevert.c", "editparticlefrag.c");
  SetLightShaders("editlightvert.c", "editlightfrag.c");
  ParticleMapName = std::string(RESOURCE_DIR) + "/textures/particles.jpg";
  ParticleMapImage = LoadDrawImage(ParticleMapName);
  nFullrot->x = -80, nFullrot->y = -10;
  nFullxy->y = 0;  // no pan
  const TVertex none{0, 0, 0};

  // 1. One model of 200,000 faces.
  ResetModelStore();
  ResetModelData();
  const int big = Grid(500, 200, 3.0f, 1.5f);
  Models[size_t(big)]->Visible = 1;
  const TModel& m = *Models[size_t(big)];
  const int faces = m.FaceEnd - m.FaceStart + 1;
  auto edit = [&](int model) {
    SelectCanvas(canvas);
    DrawGL3dEdit(model, canvas, -1, 0, 0, 2, 0, 0, 0, 0, 1.0f, none, 1, none);
    glFinish();
  };
  int id = 0;
  const double pick = MsPer(repeats, [&] {
    id = DrawGL3dPick(kW / 2, kH / 2, big, canvas, 2, 0, 0, 0, 0, 1.0f, none, 1, none);
  });
  const double bigFrame = MsPer(repeats, [&] { edit(big); });
  std::printf("DrawGL3dPick, %d faces:        %8.2f ms per pick (id %d under the middle)\n", faces,
              pick, id);
  std::printf("DrawGL3dEdit, the same model:   %8.2f ms per frame\n", bigFrame);

  // 2. 300 boxes and 2,000 particles that never expire.
  ResetModelStore();
  ResetModelData();
  int firstBox = -1;
  for (int i = 0; i < 300; i++) {
    const float x = float(i % 20) * 0.25f - 2.5f, z = float(i / 20) * 0.25f - 2.0f;
    const int b = bench::Box(x, 0, z, x + 0.15f, 0.1f + float(i % 7) * 0.05f, z + 0.15f,
                             60 + i % 190, 200 - i % 150, 90);
    Models[size_t(b)]->Visible = 1;
    if (firstBox < 0) firstBox = b;
  }
  const int emitter = ModelData.BeginNextModel("emitter", MODEL_STORM);
  ModelData.EndNextModel();
  Models[size_t(emitter)]->StormDefs = std::make_unique<TStormDefine>();
  Models[size_t(emitter)]->StormDefs->Emit = 2;  // emits nothing more while timed
  Models[size_t(emitter)]->StormDefs->emitrate = 1 << 30;
  Models[size_t(emitter)]->StormDefs->LastEmit = MilliSecs();
  int live = 0;
  for (int p = 0; p < 3; p++) {
    TStormBase* pool = EmitterPool(p);
    for (int k = 0; k < (p == 2 ? 666 : 667) && pool; k++) {
      const float a = float(k) * 0.37f;
      live += pool->Add(emitter, 0, 2.0f * std::sin(a) * float(k) / 667.0f, 0.2f + float(k % 50) * 0.03f,
                        2.0f * std::cos(a) * float(k) / 667.0f, 0.05f) >= 0;
    }
  }
  const double sceneFrame = MsPer(repeats, [&] { edit(firstBox); });
  std::printf("DrawGL3dEdit, 300 boxes, %d particles: %8.2f ms per frame\n", live, sceneFrame);

  for (auto& pool : Storm) pool.reset();
  Particles.reset();
  Textures.reset();
  ParticleMapImage.reset();
  FreeAppWindow(window);
  VideoShutdown();
  return 0;
}
