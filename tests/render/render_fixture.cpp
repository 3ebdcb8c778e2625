/*
 * Puts the renderer into a known state for a test and builds small models in the shared store.
 * FreshRenderState comes first, since it empties the store and ends the use of earlier model
 * numbers. The model makers all go through MakeModel, which runs the builder through vertices and
 * then faces and returns the number that indexes Models. AddMember and AddTreePart then fill slots
 * of such a model and return a reference for setting further fields.
 */
#include "render_fixture.h"

#include <memory>

#include "source/models/models.h"
#include "source/render/modelgl.h"
#include "source/render/mrand.h"

void FreshRenderState() {
  InitModelGL();
  ResetModelStore();
  ResetModelData();
  // 127 sets the lowest seven bits, so a test can mask a model out by giving it an LOD of 128 or
  // 256.
  gLevelOfDetail = 127;
  gAnimRun = 0;
  gRunTime = 0;
  GLTreeScale = 2.0f;
  GLWindPower = GLWindDir = GLWindUp = 0.0f;
  GLWindX = GLWindY = GLWindZ = 0.0f;
  GLFontModel = -1;
  GLFontWidth = 0.0f;
  gFontMix = 0.0f;
  GLFontRed = GLFontGreen = GLFontBlue = GLFontAlpha = 1.0f;
  // A fixed seed text gives every test the same random table.
  GLRand->Init("tree");
}

int TestColor(int r, int g, int b, int a) { return AddColor(r, g, b, a); }

int MakeModel(int nType, const std::vector<TTestVertex>& vertices,
              const std::vector<TTestFace>& faces, const std::string& name) {
  const int model = ModelData.BeginNextModel(name, nType);
  ModelData.VertexBegin();
  for (const TTestVertex& v : vertices) {
    ModelData.AddVertex(ModelData.VertexPos, v.x, v.y, v.z);
    ModelData.IncVertex();
  }
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  for (const TTestFace& f : faces) {
    ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(f.v1), float(f.v2),
                      float(f.v3), f.col1, f.col2, f.col3);
    ModelData.IncFace();
  }
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  return model;
}

int MakeQuad(float x0, float y0, float x1, float y1, float z, int color) {
  return MakeModel(MODEL_MESH, {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}},
                   {{0, 1, 2, color, color, color}, {0, 2, 3, color, color, color}});
}

int MakeGroup() { return MakeModel(MODEL_GROUP, {}, {}, "group"); }

TGroup& AddMember(int group, int slot, int model) {
  auto& member = Models[size_t(group)]->GroupObjects[size_t(slot)];
  // A member already in the slot is destroyed here, so a reference returned for it earlier must
  // not be used again. Slots may be filled with gaps between them.
  member = std::make_unique<TGroup>();
  member->Model = model;
  member->Scale = {1, 1, 1};
  member->Rotate = {0, 0, 0};
  member->BRotate = {0, 0, 0};
  member->Move = {0, 0, 0};
  return *member;
}

int MakeTree(int age) {
  const int tree = MakeModel(MODEL_TREE, {}, {}, "tree");
  Models[size_t(tree)]->TreeObject->age = age;
  return tree;
}

TTreePart& AddTreePart(int tree, int part, int model) {
  auto& p = Models[size_t(tree)]->TreeObject->Part[size_t(part)];
  p = std::make_unique<TTreePart>();
  p->model = model;
  return *p;
}

int MakeEmitter() { return MakeModel(MODEL_STORM, {{0, 0, 0}}, {}, "emitter"); }

int MakeFont(int charWidth) {
  const int font = MakeModel(MODEL_FONT, {}, {}, "font");
  auto def = std::make_unique<TFontDefine>();
  def->Init();
  def->fontCharWidth = charWidth;
  Models[size_t(font)]->FontDefs = std::move(def);
  return font;
}
