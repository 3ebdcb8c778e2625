// The composite draw: entry tests, placement, dispatch by model type, and
// the mesh, group, tree and bone-rig branches.
#include <GL/glew.h>

#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_anim.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_emit.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_place.h"
#include "source/render/modelgl_tree.h"

namespace {

struct TDraw {
  int model;
  TCanvas* canvas;
  float x, y, z, rotX, rotY, rotZ, scale, sy;
  float r, g, b, a;
  double t;
};

void Place(const TDraw& d) {
  PlaceObject(d.x, d.y, d.z, d.rotX, d.rotY, d.rotZ, d.scale, d.sy, d.scale);
}

void DrawMesh(const TModel& m, TDraw& d) {
  Place(d);
  ApplyAnimChannels(m.AnimModel, m.AnimCount, d.t, d.r, d.g, d.b);
  SendObjectRotation(d.rotX, d.rotY, 0.0);
  TLeafBatch lb;
  lb.model = d.model;
  lb.r = d.r;
  lb.g = d.g;
  lb.b = d.b;
  lb.a = d.a;
  lb.material = MaterialOf(m);
  lb.twoSided = m.is2Sided != 0;
  lb.set7w = lb.twoSided ? Set7W::SmoothOnly : Set7W::Packed;
  DrawLeafBatch(lb);
}

void DrawGroup(const TModel& m, TDraw& d) {
  Place(d);
  // A tint channel of one member tints every member after it in this draw.
  WalkGroupMembers(m, gLevelOfDetail, [&](const TGroup& g) {
    ApplyAnimChannels(g.AnimGroup, g.AnimCount, d.t, d.r, d.g, d.b);
    SendMemberRotation(g);
    TLeafBatch lb;
    lb.model = g.Model;
    lb.r = d.r * g.red3;
    lb.g = d.g * g.green3;
    lb.b = d.b * g.blue3;
    lb.a = d.a;
    lb.material = MaterialOf(g);
    lb.twoSided = g.is2Sided != 0;
    lb.set7w = Set7W::SmoothOnly;
    DrawLeafBatch(lb);
  });
}

void DrawTree(const TModel& m, const TDraw& d) {
  Place(d);
  SendObjectRotation(d.rotX, d.rotY, d.rotZ);
  if (!m.TreeObject) return;
  const TTree& tree = *m.TreeObject;
  for (int k = 0; k < kTreeParts; k++) {
    const TTreePart* part = tree.Part[size_t(k)].get();
    if (!part || part->visible == 0) continue;
    const TModel* pm = ModelAt(part->model);
    if (!pm || (pm->LOD & gLevelOfDetail) <= 0) continue;
    TPlantDraw pd;
    pd.treeModel = d.model;
    pd.treeScale = GLTreeScale;
    pd.age = tree.age;
    pd.partIndex = k;
    pd.treePart = part;
    pd.partModel = part->model;
    pd.r = d.r * part->red3;
    pd.g = d.g * part->green3;
    pd.b = d.b * part->blue3;
    pd.a = d.a;
    pd.heading = d.rotY + 30.0f;
    pd.material = MaterialOf(*pm);
    const float height = DrawPlantPart(pd, pm->is2Sided != 0);
    if (k == 0) GLTreeScale = height;
  }
}

void DrawRig(const TModel& m, const TDraw& d) {
  Place(d);
  SendObjectRotation(d.rotX, d.rotY, d.rotZ);
  const int first = m.VertexStart;
  if (first < 0 || first >= Vertexes.Size() - 1 || first >= m.VertexEnd) return;
  const TVertexSel& a = Vertexes[first];
  const TVertexSel& b = Vertexes[first + 1];
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  glTranslatef(a.x + dx, a.y + dy, -a.z - dz);
  DrawGL3dRoot(m.BoneSystem.get(), d.canvas, dx, dy, dz);
}

}  // namespace

int DrawGL3dModelGame2(int model, TCanvas* canvas, float x, float y, float z, float rotX,
                       float rotY, float rotZ, float scale, float yScale, float r, float g,
                       float b, float a) {
  const TModel* m = ModelAt(model);
  if (!m || (m->LOD & gLevelOfDetail) == 0) return 0;
  auto cap = [](float v) { return v > 1.0f ? 1.0f : v; };
  TDraw d{model, canvas, x, y, z, rotX, rotY, rotZ, scale, scale * yScale,
          cap(r), cap(g), cap(b), cap(a), AnimationTime()};
  glPushMatrix();
  switch (m->nType) {
    case MODEL_MESH: DrawMesh(*m, d); break;
    case MODEL_GROUP: DrawGroup(*m, d); break;
    case MODEL_BONES: DrawRig(*m, d); break;
    case MODEL_TREE: DrawTree(*m, d); break;
    case MODEL_STORM: EmitFromModelDraw(model, x, y, z, scale, yScale); break;
    default: break;
  }
  glPopMatrix();
  return 0;
}
