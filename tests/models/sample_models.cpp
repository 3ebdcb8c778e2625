/*
 * Builds small mesh, group, tree, font and storm models in the global store and returns the index
 * of each. BoxGeometry adds its shades, vertices and faces to whichever model BeginNextModel last
 * opened, so it must run before EndNextModel. The group, tree and font first build their boxes as
 * complete models, keep the indices, and only then open their own model, so no begin/end pair sits
 * inside another.
 */
#include "tests/models/sample_models.h"

#include <cstring>

#include "source/models/models.h"

namespace {

void AddVertex(float x, float y, float z) {
  ModelData.AddVertex(ModelData.VertexPos, x, y, z);
  ModelData.IncVertex();
}

// Corners count from the open model's first vertex; the builder adds VertexPtr, so with a base of
// 10 corner 1 is stored as vertex 11.
void AddFace(int a, int b, int c, int colour) {
  ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(a), float(b), float(c), colour,
                    colour, colour);
  ModelData.IncFace();
}

// Scaled channels are cut to whole numbers: 200 at 0.8 becomes 160. A factor from 0 to 1 keeps
// them within 0 to 255. The result is the palette index that faces store.
int Shade(uint8_t r, uint8_t g, uint8_t b, float f) {
  return ModelData.AddColori(int(r * f), int(g * f), int(b * f), 255);
}

void BoxGeometry(float s, uint8_t r, uint8_t g, uint8_t b) {
  const int top = Shade(r, g, b, 1.0f), side = Shade(r, g, b, 0.8f), low = Shade(r, g, b, 0.6f);
  ModelData.VertexBegin();
  // The bits of i pick the corner: bit 0 is x, bit 1 is y, bit 2 is z. Corner 6 (binary 110) is
  // (0, s, s), so the box starts at the origin and is not centred on it.
  for (int i = 0; i < 8; i++) AddVertex(i & 1 ? s : 0, i & 2 ? s : 0, i & 4 ? s : 0);
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  // The order matches the colours below: the first quad has bit 1 set in each corner (the top),
  // the second has it clear (the bottom). Corners run round the edge, in the same turning sense
  // for all six, so the two triangles made from each quad cover it and face the same way.
  const int quads[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {0, 1, 3, 2},
                           {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  const int colours[6] = {top, low, side, side, side, side};
  for (int q = 0; q < 6; q++) {
    AddFace(quads[q][0], quads[q][1], quads[q][2], colours[q]);
    AddFace(quads[q][0], quads[q][2], quads[q][3], colours[q]);
  }
  ModelData.FaceEnd();
}

}  // namespace

int BuildBox(const std::string& name, float size, uint8_t r, uint8_t g, uint8_t b) {
  const int m = ModelData.BeginNextModel(name, MODEL_MESH);
  BoxGeometry(size, r, g, b);
  ModelData.EndNextModel();
  return m;
}

int BuildSampleMesh(const std::string& name) {
  const int index = ModelData.BeginNextModel(name, MODEL_MESH);
  BoxGeometry(0.5f, 200, 120, 40);
  TModel& m = *Models[size_t(index)];
  // AnimCount is the last used index, not a number of channels: 1 covers channels 0 and 1.
  m.AnimCount = 1;
  for (int k = 0; k < 2; k++) {
    TAnim& a = *m.AnimModel[size_t(k)];
    a.speed = 3 + k;
    a.fSpeed = 0.25f + k;
    a.wave = 2;
    a.reverse = 1;
    a.send = 4 + k;
    a.scale = 1.5f;
    a.offset = -0.5f;
  }
  // Each field gets its own value, from 1 in image1x to 33 in blue2, so a swapped or dropped field
  // shows up in a comparison.
  int v = 1;
  for (int* f : {&m.image1x, &m.image1y, &m.image1width, &m.image1height, &m.image2x, &m.image2y,
                 &m.image2width, &m.image2height, &m.alphaOn, &m.isLight, &m.isFauxLight,
                 &m.isGlass, &m.is2Sided, &m.castShadow, &m.reflect, &m.shine, &m.material,
                 &m.data1, &m.data2, &m.data3, &m.data4, &m.smooth, &m.Invert, &m.raise,
                 &m.SAlpha, &m.SSS, &m.SSScatter, &m.SSBounce, &m.bump, &m.fade, &m.red2,
                 &m.green2, &m.blue2}) {
    *f = v++;
  }
  m.alpha = 0.75f;
  m.Axis = {0.25f, 0.5f, -0.25f};
  m.bend = 0.5f;
  m.bendjitter = 0.125f;
  m.bendjitterspeed = 3.0f;
  m.LOD = 6;
  // Both ranges include their end. The eight bends run from 0 to 0.7, and tx1 from 0 to 1.375 over
  // the twelve faces.
  for (int i = m.VertexStart; i <= m.VertexEnd; i++) BendVertexes[size_t(i)] = 0.1f * (i - m.VertexStart);
  for (int f = m.FaceStart; f <= m.FaceEnd; f++) {
    FaceVerts[f].tx1 = 0.125f * (f - m.FaceStart);
    FaceVerts[f].ty3 = 0.5f;
  }
  ModelData.EndNextModel();
  return index;
}

int BuildSampleGroup(const std::string& name) {
  const int a = BuildBox(name + " a", 1.0f, 250, 250, 250);
  const int b = BuildBox(name + " b", 0.5f, 230, 40, 40);
  const int index = ModelData.BeginNextModel(name, MODEL_GROUP);
  ModelData.EndNextModel();
  TModel& group = *Models[size_t(index)];
  const int placed[4] = {a, b, a, b};
  for (int s = 0; s < 4; s++) {
    auto g = std::make_unique<TGroup>();
    g->Model = placed[s];
    g->Deleted = s == 3;
    g->Visible = s != 1;
    g->Move = {float(s), 0.0f, 0.5f * s};
    g->Scale = {1.0f, 2.0f, 1.0f};
    g->Rotate = {0.0f, 90.0f * s, 0.0f};
    g->BRotate = {10.0f, 0.0f, 0.0f};
    // Slot 0 gets -1, which means no channels; slot 3 gets 2, which means channels 0 to 2.
    g->AnimCount = s - 1;
    for (int k = 0; k <= s - 1; k++) {
      TAnim& a = g->AnimGroup.Make(size_t(k));
      a.speed = 10 + k;
      a.offset = 0.5f;
    }
    g->material = 3 + s;
    g->alpha = 0.5f;
    g->red3 = 0.25f;
    g->SAlpha = 7;
    g->Raise = 2;
    group.GroupObjects[size_t(s)] = std::move(g);
  }
  // The last used slot, with the deleted member counted in.
  group.GroupObjectCount = 3;
  return index;
}

int BuildSampleTree(const std::string& name) {
  const int trunk = BuildBox(name + " trunk", 0.2f, 120, 80, 40);
  const int leaves = BuildBox(name + " leaves", 0.8f, 40, 200, 60);
  const int fruit = BuildBox(name + " fruit", 0.1f, 230, 30, 30);
  const int index = ModelData.BeginNextModel(name, MODEL_TREE);
  ModelData.EndNextModel();
  TTree& tree = *Models[size_t(index)]->TreeObject;
  tree.seed = 1234;
  tree.age = 5;
  const int parts[3] = {trunk, leaves, fruit};
  for (int s = 0; s < 3; s++) {
    auto part = std::make_unique<TTreePart>();
    part->model = parts[s];
    part->count = 1 + 3 * s;
    part->ysizefrom = 20 + s;
    part->twist = s;
    part->red = 100.0f + s;
    part->green = 50.0f;
    part->blue3 = 0.5f;
    part->rndFactor = 9;
    // Part 0 has no profile, so part s owns row s - 1 of the tree's table. The same five values go
    // to both places to keep them in step.
    if (s > 0) {
      part->Set(0, 50, 100, 50.0f * s, 0);
      tree.FillProfile(s - 1, 0, 50, 100, 50.0f * s, 0);
    }
    tree.Part[size_t(s)] = std::move(part);
  }
  return index;
}

int BuildSampleFont(const std::string& name) {
  const int a = BuildBox(name + " A", 0.6f, 250, 250, 250);
  const int b = BuildBox(name + " B", 0.6f, 250, 250, 200);
  const int index = ModelData.BeginNextModel(name, MODEL_FONT);
  ModelData.EndNextModel();
  auto font = std::make_unique<TFontDefine>();
  // Init must come before the slots are set: it marks glyphs as absent with -1, because 0 is a
  // real model index. Slots start at the space character, so 'A' (65) lands in slot 33.
  font->Init();
  font->model['A' - 32] = a;
  font->boldModel['A' - 32] = a;
  font->model['B' - 32] = b;
  font->fontXHeight = 41;
  font->fontCapsline = 6;
  Models[size_t(index)]->FontDefs = std::move(font);
  return index;
}

int BuildSampleStorm(const std::string& name) {
  const int index = ModelData.BeginNextModel(name, MODEL_STORM);
  BoxGeometry(0.05f, 255, 200, 0);
  TModel& m = *Models[size_t(index)];
  m.LOD = 3;
  // Every field of the definition a different value (LastEmit is not saved).
  auto* words = reinterpret_cast<uint32_t*>(m.StormDefs.get());
  static_assert(sizeof(TStormDefine) == 66 * 4);
  for (int i = 0; i < 66; i++) {
    const float v = 1.5f + i;
    std::memcpy(&words[i], &v, 4);
  }
  // Must follow the loop, which has just written this field too.
  m.StormDefs->LastEmit = 0;
  ModelData.EndNextModel();
  return index;
}
