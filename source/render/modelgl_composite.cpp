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

// What one draw hands to its branch. t is read once, so all channels of the draw see the same
// moment. Tint channels multiply r, g and b in place, which is why the mesh and group branches
// take it non-const.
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

// The channels run after the placement, so they move the model within its placed space, and before
// the leaf, so their tint reaches its colour.
void DrawMesh(const TModel& m, TDraw& d) {
  Place(d);
  ApplyAnimChannels(m.AnimModel, m.AnimCount, d.t, d.r, d.g, d.b);
  SendObjectRotation(d.rotX, d.rotY, 0.0);
  DrawModelLeaf(d.model, d.r, d.g, d.b, d.a);
}

void DrawGroup(const TModel& m, TDraw& d) {
  Place(d);
  // A tint channel of one member tints every member after it in this draw.
  WalkGroupMembers(m, gLevelOfDetail, [&](const TGroup& g) {
    ApplyAnimChannels(g.AnimGroup, g.AnimCount, d.t, d.r, d.g, d.b);
    SendMemberRotation(g);
    DrawMemberLeaf(g, d.r, d.g, d.b, d.a, g.is2Sided != 0);
  });
}

void DrawTree(const TModel& m, const TDraw& d) {
  Place(d);
  SendObjectRotation(d.rotX, d.rotY, d.rotZ);
  if (!m.TreeObject) return;
  // The stored result is the factor that the next tree drawn starts from.
  GLTreeScale = DrawTreeParts(d.model, *m.TreeObject, GLTreeScale, d.r, d.g, d.b, d.a,
                              d.rotY + 30.0f, true);
}

void DrawRig(const TModel& m, const TDraw& d) {
  Place(d);
  SendObjectRotation(d.rotX, d.rotY, d.rotZ);
  const int first = m.VertexStart;
  // Both first and first + 1 must lie in the pool, and first must come before VertexEnd; otherwise
  // no bone is walked.
  if (first < 0 || first >= Vertexes.Size() - 1 || first >= m.VertexEnd) return;
  const TVertexSel& a = Vertexes[first];
  const TVertexSel& b = Vertexes[first + 1];
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  // The sum is b with Z negated: a = (1, 2, 3) and b = (1, 5, 4) give the offset (0, 3, 1) and a
  // move to (1, 5, -4).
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
  // The Y scale is a product: scale 2 with yScale 1.5 gives 3.
  TDraw d{model, canvas, x, y, z, rotX, rotY, rotZ, scale, scale * yScale,
          cap(r), cap(g), cap(b), cap(a), AnimationTime()};
  // A branch that returns early still comes back to the pop below, so the stack stays balanced.
  glPushMatrix();
  switch (m->nType) {
    case MODEL_MESH: DrawMesh(*m, d); break;
    case MODEL_GROUP: DrawGroup(*m, d); break;
    case MODEL_BONES: DrawRig(*m, d); break;
    case MODEL_TREE: DrawTree(*m, d); break;
    // Takes the position and scales as passed in, since this case places nothing in the matrix.
    case MODEL_STORM: EmitFromModelDraw(model, x, y, z, scale, yScale); break;
    default: break;
  }
  glPopMatrix();
  return 0;
}
