// The model builder: ModelBegin .. ModelEnd around the vertex and face blocks.
#include "source/models/models.h"

#include <algorithm>

#include "platform/system/runtime.h"

TmodelData ModelData;

int TmodelData::ModelBegin(int index, const std::string& name, int nType) {
  if (index < 0) return -1;
  // The current positions are saved as the model's first slots, so a reader can pass VertexPtr as
  // the base of its faces. A negative index has returned before anything changed.
  ModelPtr = index;
  VertexPtr = VertexPos;
  FacePtr = FacePos;
  ColorPtr = ColorPos;
  // Always one slot above the highest index begun.
  while (index >= MAX_MODELS - 1) {
    // Grows in steps of 50: with MAX_MODELS at 50, index 48 still fits and index 49 raises it to
    // 100.
    MAX_MODELS += 50;
    Models.resize(size_t(MAX_MODELS));
  }
  auto model = std::make_unique<TModel>();
  model->name = name;
  model->nType = nType;
  if (nType == MODEL_STORM) model->StormDefs = std::make_unique<TStormDefine>();
  if (nType == MODEL_TREE) model->TreeObject = std::make_unique<TTree>();
  if (nType == MODEL_GROUP || nType == MODEL_TREE || nType == MODEL_FONT) {
    // A compound model owns no vertices or faces: an empty range, where the
    // default 0..0 would claim the first vertex and face of the axis model.
    model->VertexStart = VertexPos;
    model->VertexEnd = VertexPos - 1;
    model->FaceStart = FacePos;
    model->FaceEnd = FacePos - 1;
  }
  model->Axis = {0.0f, 0.0f, 0.0f};
  model->bend = 1.0f;
  for (size_t k = 0; k < kAnimChannels; k++) model->AnimModel.Make(k);
  // A model already at this index is destroyed here, so pointers to it must not be kept.
  Models[size_t(index)] = std::move(model);
  return 0;
}

int TmodelData::ModelEnd() {
  ObjectCount = ModelPos;
  ModelPos++;
  ModelPtr++;
  return 0;
}

int TmodelData::BeginNextModel(const std::string& name, int nType) {
  // With ModelPtr at 7 the model goes to index 6 and ModelPtr becomes 6. EndNextModel then moves
  // it on by two, to 8, so the next model gets index 7.
  if (ModelBegin(ModelPtr - 1, name, nType) < 0) return -1;
  return ModelPtr;
}

int TmodelData::EndNextModel() {
  // Taken before ModelEnd, which already moves ModelPtr on.
  int index = ModelPtr;
  ModelEnd();
  ModelPtr++;
  return index;
}

float TmodelData::GetHeightFrom0(int model) const {
  const TModel* m = ModelAt(model);
  // Starting at 0 is what makes a model lying wholly below y = 0 report 0.
  float height = 0.0f;
  if (!m) return height;
  int last = std::min(m->VertexEnd, Vertexes.Size() - 1);
  for (int i = std::max(m->VertexStart, 0); i <= last; i++) {
    if (Vertexes[i].y > height) height = Vertexes[i].y;
  }
  return height;
}

int TmodelData::AddColorf(float red, float green, float blue, float alpha) {
  // Truncated, not rounded: 0.5 becomes 127. Nothing is clamped to 0..255 here.
  return AddColor(Int(red * 255.0), Int(green * 255.0), Int(blue * 255.0), Int(alpha * 255.0));
}

int TmodelData::AddColori(int red, int green, int blue, int alpha) {
  return AddColor(red, green, blue, alpha);
}

void TmodelData::ResizeVertexPools(int last) {
  while (last >= MAX_VERTEXES) MAX_VERTEXES += 300;
  // The vertex pools share one slot number per vertex, so they are all resized together.
  Vertexes.Resize(MAX_VERTEXES);
  TVertexes.Resize(MAX_VERTEXES);
  RVertexes.Resize(MAX_VERTEXES);
  AVertexes.Resize(MAX_VERTEXES);
  BendVertexes.resize(size_t(MAX_VERTEXES), 0.0f);
}

int TmodelData::AddVertex(int index, float px, float py, float pz) {
  if (index < 0) return -1;
  // Growth must come first, because PutVertex does no check. VertexPos is not moved; the caller
  // follows with IncVertex.
  GrowVertexPools(index);
  PutVertex(index, px, py, pz);
  return 0;
}

int TmodelData::VertexBegin() {
  if (TModel* m = Current()) m->VertexStart = VertexPos;
  return 0;
}

int TmodelData::VertexEnd() {
  // The end is inclusive. Without any IncVertex since VertexBegin it is one below the start, an
  // empty range.
  if (TModel* m = Current()) m->VertexEnd = VertexPos - 1;
  return 0;
}

void TmodelData::ResizeFacePools(int last) {
  while (last >= MAX_FACES) MAX_FACES += 100;
  FaceVerts.Resize(MAX_FACES);
  FaceSelect.Resize(MAX_FACES);
  FaceCols.Resize(MAX_FACES);
  Faces.Resize(MAX_FACES);
  FaceListOpen.resize(size_t(MAX_FACES), 0);
  FaceVisible.resize(size_t(MAX_FACES), 0);
}

int TmodelData::AddFace(int index, int base, float k1, float k2, float k3, int c1, int c2, int c3) {
  if (index < 0) return -1;
  GrowFacePools(index);
  // Corners are given relative to base: base 120 with 0, 1, 2 stores 120, 121, 122.
  PutFace(index, base, k1, k2, k3, c1, c2, c3);
  return 0;
}

int TmodelData::AddFaceUV(int index, int base, float k1, float k2, float k3, int c1, int c2, int c3,
                          float tx1, float ty1, float tx2, float ty2, float tx3, float ty3) {
  // AddFace has to run first, since it makes the slot that the texture coordinates go into.
  if (AddFace(index, base, k1, k2, k3, c1, c2, c3) < 0) return -1;
  TFaceVertex& f = FaceVerts[index];
  f.tx1 = tx1;
  f.ty1 = ty1;
  f.tx2 = tx2;
  f.ty2 = ty2;
  f.tx3 = tx3;
  f.ty3 = ty3;
  return 0;
}

void TmodelData::ReservePools(int vertices, int faces) {
  // The extra 300 is one growth step of ResizeVertexPools, which can overshoot the needed size by
  // less than that. Negative counts are taken as 0.
  const int v = VertexPos + std::max(vertices, 0) + 300;
  for (auto* pool : {&TVertexes, &RVertexes, &AVertexes}) pool->Reserve(v);
  Vertexes.Reserve(v);
  BendVertexes.reserve(size_t(v));
  const int f = FacePos + std::max(faces, 0) + 100;
  for (auto* pool : {&FaceVerts, &FaceSelect}) pool->Reserve(f);
  FaceCols.Reserve(f);
  Faces.Reserve(f);
  FaceListOpen.reserve(size_t(f));
  FaceVisible.reserve(size_t(f));
}

int TmodelData::FaceBegin() {
  if (TModel* m = Current()) m->FaceStart = FacePos;
  return 0;
}

int TmodelData::FaceEnd() {
  if (TModel* m = Current()) m->FaceEnd = FacePos - 1;
  return 0;
}

void ResetModelData() {
  // Sets every position counter back to its default before Init builds the built-in models from
  // there.
  ModelData = TmodelData();
  ModelData.Init();
}

int InitModels() {
  static bool started = false;
  // Later calls leave the store alone, so models loaded since the first call survive.
  if (started) return 0;
  started = true;
  InitModelDefine();
  ResetModelData();
  return 0;
}
