// Builds each model of the catalogue with the model store's builder and
// saves it with the store's model file writer. Every file starts from a
// fresh store, so its palette and object numbers do not depend on the files
// made before it, and every model gets a GUID of its own making: the
// writer would otherwise stamp the date and time into the file.
#include <cstdio>

#include "source/models/models.h"
#include "source/models/models_writer.h"
#include "tools/makeassets/catalogue.h"
#include "tools/makeassets/makeassets.h"

namespace {

std::string Stem(const std::string& file) { return file.substr(0, file.rfind('.')); }

// A closed mesh model at the next index.
int AddMesh(const std::string& name, const std::string& guid, const Mesh& mesh,
            const std::vector<AnimSpec>& anims = {}) {
  int index = ModelData.BeginNextModel(name, MODEL_MESH);
  TModel* model = ModelAt(index);
  if (!model) return -1;
  model->GUID = guid;
  model->bend = 0.0f;  // nothing here bends in the wind
  ModelData.VertexBegin();
  for (const Vec3& v : mesh.vertices) {
    ModelData.AddVertex(ModelData.VertexPos, v.x, v.y, v.z);
    ModelData.IncVertex();
  }
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  for (const Triangle& t : mesh.triangles) {
    int c = ModelData.AddColori(t.colour.r, t.colour.g, t.colour.b, 255);
    ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(t.v[0]), float(t.v[1]), float(t.v[2]), c, c, c);
    ModelData.IncFace();
  }
  ModelData.FaceEnd();
  model->AnimCount = int(anims.size()) - 1;
  for (size_t i = 0; i < anims.size() && i < kAnimChannels; ++i) {
    TAnim& a = *model->AnimModel[i];
    a.speed = 1;
    a.fSpeed = anims[i].fSpeed;
    a.wave = anims[i].wave;
    a.scale = anims[i].scale;
    a.offset = anims[i].offset;
    a.send = anims[i].send;
  }
  ModelData.EndNextModel();
  return index;
}

int AddStorm(const std::string& name, const TStormDefine& definition) {
  // The emitter's own mesh is a small cube whose first corner, the point a
  // group would emit from, is the origin.
  Shape cube;
  cube.box(0, 0, 0, 0.1f, 0.1f, 0.1f, Rgb{255, 255, 255});
  Mesh mesh = BuildMesh(cube);
  int index = ModelData.BeginNextModel(name, MODEL_STORM);
  TModel* model = ModelAt(index);
  if (!model) return -1;
  model->GUID = name;
  model->bend = 0.0f;
  *model->StormDefs = definition;
  ModelData.VertexBegin();
  for (const Vec3& v : mesh.vertices) {
    ModelData.AddVertex(ModelData.VertexPos, v.x, v.y, v.z);
    ModelData.IncVertex();
  }
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  int white = ModelData.AddColori(255, 255, 255, 255);
  for (const Triangle& t : mesh.triangles) {
    ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(t.v[0]), float(t.v[1]), float(t.v[2]), white,
                      white, white);
    ModelData.IncFace();
  }
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  return index;
}

int AddFont(const std::string& name) {
  FontArt art = MakeFontArt();
  auto defs = std::make_unique<TFontDefine>();
  defs->Init();
  defs->fontCharWidth = art.charWidth;
  for (const GlyphArt& g : art.glyphs) {
    int slot = int(g.code) - 32;
    if (slot < 0 || slot >= kGlyphSlots) return -1;
    std::string label = name + " glyph " + std::to_string(int(g.code));
    defs->model[slot] = AddMesh(label, label, BuildMesh(g.regular, kGlyphShading));
    defs->boldModel[slot] = AddMesh(label + " bold", label + " bold", BuildMesh(g.bold, kGlyphShading));
    if (defs->model[slot] < 0 || defs->boldModel[slot] < 0) return -1;
  }
  int index = ModelData.BeginNextModel(name, MODEL_FONT);
  TModel* model = ModelAt(index);
  if (!model) return -1;
  model->GUID = name;
  model->FontDefs = std::move(defs);
  ModelData.EndNextModel();
  return index;
}

}  // namespace

bool MakeModels(const std::string& folder) {
  InitModels();
  for (const CatalogueEntry& entry : ModelCatalogue()) {
    ResetModelStore();
    ResetModelData();
    std::string name = Stem(entry.file);
    int index = -1;
    switch (entry.kind) {
      case AssetKind::Mesh: {
        MeshArt art = entry.mesh();
        SortFarToNear(art.shape, art.cardTurn);
        index = AddMesh(name, entry.file, BuildMesh(art.shape, art.shading), art.anims);
        break;
      }
      case AssetKind::Storm:
        index = AddStorm(name, entry.storm());
        break;
      case AssetKind::Font:
        index = AddFont(name);
        break;
    }
    if (index < 0 || SaveModel(index, folder + entry.file) != 0) {
      std::fprintf(stderr, "makeassets: cannot make %s%s\n", folder.c_str(), entry.file.c_str());
      return false;
    }
  }
  // Leave the store as the start-up left it, for whoever runs next in this process.
  ResetModelStore();
  ResetModelData();
  return true;
}
