/*
 * Fills the global model store with a small fixed scene and sets the editor globals that its views
 * and picks read. Three local builders each open one model, add its vertices and then its faces,
 * close it and return its index. BuildEditScene resets the store first, calls them, and keeps the
 * indexes its callers need in the EditScene it returns. The models themselves live in globals, so
 * those indexes hold only until the store is next reset, which DropEditScene does.
 */
#include "editor3d/edit_scene.h"

#include <GL/glew.h>

#include "platform/draw/draw2d.h"
#include "source/editor/modelgl_setup.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mgltexture.h"
#include "source/models/models.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"

namespace {

// A box from (x0, y0, z0) to (x1, y1, z1), one colour a side.
int Box(float x0, float y0, float z0, float x1, float y1, float z1, const int (*sides)[3]) {
  int c[6];
  for (int s = 0; s < 6; s++) c[s] = ModelData.AddColori(sides[s][0], sides[s][1], sides[s][2], 255);
  const int m = ModelData.BeginNextModel("box", MODEL_MESH);
  ModelData.VertexBegin();
  const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
  for (int i = 0; i < 8; i++) {
    // The bits of i pick the corner: i = 5 is binary 101, so it takes x1, y0 and z1.
    ModelData.AddVertex(ModelData.VertexPos, xs[i & 1], ys[i >> 1 & 1], zs[i >> 2]);
    ModelData.IncVertex();
  }
  ModelData.VertexEnd();
  // Corners: bit 0 x, bit 1 y, bit 2 z; sides +x, -x, +y, -y, +z, -z, each
  // wound to face out once z is turned round for drawing.
  const int quads[6][4] = {{1, 5, 7, 3}, {0, 2, 6, 4}, {2, 3, 7, 6},
                           {0, 4, 5, 1}, {4, 6, 7, 5}, {0, 1, 3, 2}};
  ModelData.FaceBegin();
  for (int s = 0; s < 6; s++)
    for (int t = 0; t < 2; t++) {
      const int* q = quads[s];
      // Each side is a fan from q[0]: +x gives 1, 5, 7 and then 1, 7, 3. Side s so fills the box's
      // faces 2s and 2s + 1, the order that EditScene::box states.
      ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, float(q[0]), float(q[1 + t]),
                        float(q[2 + t]), c[s], c[s], c[s]);
      ModelData.IncFace();
    }
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  return m;
}

// A model of the kind with two vertices and, when colour is given, one face.
int Source(int kind, float ax, float ay, float az, float bx, float by, float bz, int colour) {
  const int m = ModelData.BeginNextModel(kind == MODEL_WIND ? "wind" : "light", kind);
  ModelData.VertexBegin();
  ModelData.AddVertex(ModelData.VertexPos, ax, ay, az);
  ModelData.IncVertex();
  ModelData.AddVertex(ModelData.VertexPos, bx, by, bz);
  ModelData.IncVertex();
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  // A negative colour leaves the face range empty, as for the wind. Otherwise the face's last two
  // corners coincide, so it has no area and serves to carry the colour.
  if (colour >= 0) {
    ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, 0, 1, 1, colour, colour, colour);
    ModelData.IncFace();
  }
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  return m;
}

int OnePoint(const char* name, int kind, float x, float y, float z, int colour) {
  const int m = ModelData.BeginNextModel(name, kind);
  ModelData.VertexBegin();
  ModelData.AddVertex(ModelData.VertexPos, x, y, z);
  ModelData.IncVertex();
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  // All three corners are the one vertex, so this face too has no area and just carries the
  // colour.
  ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, 0, 0, 0, colour, colour, colour);
  ModelData.IncFace();
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  return m;
}

}  // namespace

EditScene BuildEditScene(const std::string& resourceDir) {
  ResetModelStore();
  ResetModelData();
  EditScene s;
  const int boxSides[6][3] = {{220, 70, 60}, {60, 90, 210}, {235, 235, 235},
                              {90, 90, 90},  {60, 190, 90}, {180, 80, 200}};
  s.box = Box(-0.6f, 0.0f, -0.6f, 0.6f, 1.2f, 0.6f, boxSides);
  Models[size_t(s.box)]->Visible = 1;

  const int teal[6][3] = {{40, 170, 170}, {30, 120, 120}, {80, 210, 210},
                          {20, 80, 80},   {50, 150, 150}, {30, 110, 110}};
  const int orange[6][3] = {{230, 140, 40}, {170, 100, 30}, {250, 180, 90},
                            {120, 70, 20},  {210, 120, 30}, {160, 90, 25}};
  const int memberA = Box(-0.2f, 0.0f, -0.2f, 0.2f, 0.4f, 0.2f, teal);
  const int memberB = Box(-0.15f, 0.0f, -0.15f, 0.15f, 0.3f, 0.15f, orange);
  s.group = ModelData.BeginNextModel("group", MODEL_GROUP);
  ModelData.EndNextModel();
  TModel& group = *Models[size_t(s.group)];
  group.Visible = 1;
  const float moves[2][3] = {{1.4f, 0.0f, 0.4f}, {1.5f, 0.0f, -0.6f}};
  for (int i = 0; i < 2; i++) {
    auto member = std::make_unique<TGroup>();
    member->Model = i == 0 ? memberA : memberB;
    member->Scale = {1, 1, 1};
    member->Rotate = member->BRotate = {0, 0, 0};
    member->Move = {moves[i][0], moves[i][1], moves[i][2]};
    group.GroupObjects[size_t(i)] = std::move(member);
  }
  // This holds the last used slot, not a total: slots 0 and 1 are filled, so it is 1.
  group.GroupObjectCount = 1;
  group.GroupObjectSelect = 0;
  CurrentGroupModifier = 1;
  // 0 means that no arrow is picked yet; the pick test stores the picked axis here, 1 for x.
  GroupModifierActive = 0;

  s.wind = Source(MODEL_WIND, -1.8f, 1.5f, 0.0f, -1.1f, 1.7f, -0.2f, -1);
  Models[size_t(s.wind)]->Visible = 1;
  GLWindPower = 0.3f;
  const int warm = ModelData.AddColori(255, 240, 215, 255);
  s.light = Source(MODEL_LIGHT, 1.6f, 2.4f, 1.8f, 0.0f, 0.0f, 0.0f, warm);
  Models[size_t(s.light)]->Visible = 1;

  const int spark = ModelData.AddColori(255, 255, 255, 255);
  s.emitter = OnePoint("emitter", MODEL_STORM, -1.2f, 0.1f, 1.0f, spark);
  TModel& emitter = *Models[size_t(s.emitter)];
  emitter.Visible = 1;
  emitter.StormDefs = std::make_unique<TStormDefine>();
  TStormDefine& def = *emitter.StormDefs;
  def.Emit = 0;  // on every draw
  def.FlatFacing = 1;
  def.life = 2500;
  def.ymov = 0.0008f;
  def.xmovrand = def.zmovrand = 0.0003f;
  def.scaleWidth = 0.25f;  // sprites up to a quarter unit
  // Sparks: pale yellow, then orange, then fading to grey.
  def.colARed = 1.0f, def.colAGreen = 0.95f, def.colABlue = 0.6f;
  // Each difference leads to the next colour: 0.95 - 0.35 = 0.6 and 0.6 - 0.4 = 0.2 give colour B,
  // whose own differences end at 0.5 in all three channels, the grey.
  def.colArDiff = 0.0f, def.colAgDiff = -0.35f, def.colAbDiff = -0.4f;
  def.colBRed = 1.0f, def.colBGreen = 0.6f, def.colBBlue = 0.2f;
  def.colBrDiff = -0.5f, def.colBgDiff = -0.1f, def.colBbDiff = 0.3f;

  const int stone = ModelData.AddColori(150, 140, 120, 255);
  for (int i = 0; i < 4; i++) {
    const int v = OnePoint("voxel", MODEL_VOXEL, -1.5f + 0.1f * float(i), 0.0f, -1.2f, stone);
    Models[size_t(v)]->Visible = 1;
    s.voxels.push_back(v);
  }
  gVoxelOn = 1;
  // The limits count cells of a tenth of a unit: -15 to -12 covers the voxels at x = -1.5, -1.4,
  // -1.3 and -1.2, and -12 matches their z of -1.2. Change the voxels and these limits together.
  gSnapX = -15, gSnapX1 = -12;
  gSnapY = 0, gSnapY1 = 0;
  gSnapZ = -12, gSnapZ1 = -12;

  ShaderDir = resourceDir + "/shaders/";
  SetShaders("edittempvert.c", "edittempfrag.c");
  SetParticleShaders("editparticlevert.c", "editparticlefrag.c");
  SetLightShaders("editlightvert.c", "editlightfrag.c");
  ParticleMapName = resourceDir + "/textures/particles.jpg";
  ParticleMapImage = LoadDrawImage(ParticleMapName);
  GLLightOn = 1;
  BackgroundCol = 0;
  nFullxy->y = 0;  // no pan
  return s;
}

// Any EditScene still held is stale after this, since its indexes refer to the store emptied here.
// The group and voxel modes are switched off, but the wind power, light switch and snap limits are
// not assigned, so a later test that depends on them must set its own.
void DropEditScene() {
  for (auto& pool : Storm) pool.reset();
  Textures.reset();
  Particles.reset();
  ParticleMapImage.reset();
  GLShader.reset();
  CurrentGroupModifier = 0;
  GroupModifierActive = 0;
  gVoxelOn = 0;
  ResetModelStore();
  ResetModelData();
}
