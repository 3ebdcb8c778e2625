/*
 * Builds small models through ModelData's begin, add and end calls, and resets the global stores
 * around each test. Vertices go in before faces, whose corner numbers are passed along with
 * VertexPtr. Callers reach the model in the shared pools by the returned index, which a further
 * SetUp makes stale.
 */
#include "tests/editorops/editor_fixture.h"

#include "platform/system/runtime.h"
#include "source/models/models.h"

int BuildMesh(const Points& points, const Triangles& faces, int nType, int colour) {
  const int m = ModelData.BeginNextModel("edit", nType);
  // Any negative colour, the default -1 included, becomes opaque (200, 100, 0).
  if (colour < 0) colour = ModelData.AddColori(200, 100, 0, 255);
  ModelData.VertexBegin();
  for (const auto& p : points) {
    ModelData.AddVertex(ModelData.VertexPos, p[0], p[1], p[2]);
    ModelData.IncVertex();
  }
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  for (const auto& f : faces) {
    ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(f[0]), float(f[1]),
                      float(f[2]), colour, colour, colour);
    ModelData.IncFace();
  }
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  return m;
}

void WeighAll(int model, float weight) {
  const TModel& m = *Models[size_t(model)];
  for (int i = m.VertexStart; i <= m.VertexEnd; i++) Vertexes[i].weight = weight;
  VertexStoreTemp(model);
}

std::array<int, 4> Colour255(int c) {
  const TRGBAColor& e = Colors[c];
  return {Int(e.r * 255.0), Int(e.g * 255.0), Int(e.b * 255.0), Int(e.a * 255.0)};
}

void EditorStore::SetUp() {
  ResetModelStore();
  ResetModelData();
  CurrentPick = 0;
  gSnapOn = 0;
  tempAxisX = tempAxisY = tempAxisZ = 0.0f;
}

void EditorStore::TearDown() {
  ResetModelStore();
  ResetModelData();
}
