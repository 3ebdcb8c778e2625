// The editor composite draw: entry placement, then one branch per model
// kind. The group branch lives in modelgl_edit_group.cpp.
#include <GL/glew.h>

#include "source/editor/modelgl_edit.h"
#include "source/editor/modelgl_edit_draw.h"
#include "source/models/bonesystem.h"
#include "source/models/modeldefine_pose.h"
#include "source/models/quat.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_anim.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_emit.h"
#include "source/render/modelgl_font.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_material.h"
#include "source/render/modelgl_tree.h"
#include "source/render/mrand.h"
#include "platform/system/runtime.h"

// Sends the angles as they stand at the call, so a branch that changes rotZ has to do so first.
void SendEditRotation(const TEditDraw& d) { SendObjectRotation(d.rotX, d.rotY, d.rotZ); }

void ApplyEditChannels(const TAnimChannels& channels,
                       int count, double t, float& r, float& g, float& b, TMoveSums* sums) {
  // count is the index of the last channel, not how many there are: with five slots, 4 runs them
  // all and 5 runs none.
  if (count < kAnimChannels) ApplyAnimChannels(channels, count, t, r, g, b, sums);
}

// Changes the tint inside d, so it must run before d.r, d.g and d.b are handed to a drawer. No
// movement sums are collected here.
void ApplyModelChannels(const TModel& m, TEditDraw& d) {
  ApplyEditChannels(m.AnimModel, m.AnimCount, d.t, d.r, d.g, d.b);
}

TVertex FirstVertexOf(const TModel& m) {
  // The range is checked against the vertex pool as well as for being empty; VertexEnd equal to
  // VertexStart still means one vertex.
  if (m.VertexEnd < m.VertexStart || m.VertexStart < 0 || m.VertexStart >= Vertexes.Size()) {
    return {0.0f, 0.0f, 0.0f};
  }
  const TVertexSel& v = Vertexes[m.VertexStart];
  return {v.x, v.y, v.z};
}

namespace {

// Fills only the model, tint, alpha and material; the caller sets the glyph, side and morph fields
// afterwards.
TLeafBatch Leaf(int model, const TEditDraw& d, const TMaterialBlock& mat) {
  TLeafBatch lb;
  lb.model = model;
  lb.r = d.r;
  lb.g = d.g;
  lb.b = d.b;
  lb.a = 1.0f;
  lb.material = mat;
  return lb;
}

void DrawMesh(const TModel& m, TEditDraw& d) {
  // Clears only the angle that is sent on. The matrix was already turned by the real rotZ before
  // this branch ran.
  d.rotZ = 0.0f;
  ApplyModelChannels(m, d);
  SendEditRotation(d);
  DrawModelLeaf(d.model, d.r, d.g, d.b, 1.0f);
}

// Runs no channels and keeps rotZ, unlike the mesh branch. The material block is unpacked by
// position, so the order of these arguments must match the drawer's parameter list.
void DrawVoxel(const TModel& m, const TEditDraw& d) {
  SendEditRotation(d);
  const TMaterialBlock k = MaterialOf(m);
  DrawGLModelVoxel(d.model, d.r, d.g, d.b, 1.0f, d.x, d.y, d.z, d.rotY, 1.0f, k.isLight,
                   k.isGlass, k.isFauxLight, k.reflect, k.shine, k.material, k.data1, k.data2,
                   k.data3, k.data4, k.fade, k.smooth, k.Invert, k.raise, k.SAlpha, k.SSS,
                   k.SSScatter, k.SSBounce, k.bump, k.red2, k.green2, k.blue2, k.image1x,
                   k.image1y, k.image1width, k.image1height, k.image2x, k.image2y,
                   k.image2width, k.image2height);
}

// A storm model emits at its own first vertex plus (x, y, z); without a
// vertex of its own it emits at (x, y, z) alone.
void EmitStorm(TModel& m, const TEditDraw& d) {
  if (!m.StormDefs) return;
  TStormDefine& def = *m.StormDefs;
  const int64_t elapsed = int64_t(MilliSecs()) - def.LastEmit;
  TStormBase* pool = EmitterPool(def.FlatFacing);
  // The pool is tested first, so the interval check is not reached for a definition without a
  // pool.
  if (!pool || !EmissionDue(def, elapsed, def.LastEmit)) return;
  const TVertex v = FirstVertexOf(m);
  AddFromDefinition(*pool, def, d.model, v.x + d.x, v.y + d.y, v.z + d.z, def.xmov, def.ymov,
                    def.zmov, def.windfx, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawFont(const TModel& m, TEditDraw& d) {
  d.rotZ = 0.0f;
  ApplyModelChannels(m, d);
  SendEditRotation(d);
  if (!m.FontDefs) return;
  const TFontDefine& font = *m.FontDefs;
  // Nothing moves the matrix between slots, so all selected glyphs are drawn in the same place.
  for (int i = 0; i < kGlyphSlots; i++) {
    glPushMatrix();
    const int glyph = font.model[i];
    if (glyph > -1 && font.selection[i] != 0) {
      glPushMatrix();
      SendEditRotation(d);
      const TModel* gm = ModelAt(glyph);
      if (gm && gm->nType == MODEL_MESH) {
        // The material is the glyph model's own except for three fields, which the font model
        // overrides for all its glyphs.
        TMaterialBlock mat = MaterialOf(*gm);
        mat.reflect = m.reflect;
        mat.smooth = m.smooth;
        mat.SSScatter = m.SSScatter;
        TLeafBatch lb = Leaf(glyph, d, mat);
        lb.glyph = true;
        // A two-sided font draws the plain glyph alone; a one-sided one also gets its bold partner
        // and the mix between them, with -1 when the bold index names no model.
        if (m.is2Sided != 0) {
          lb.twoSided = true;
          lb.set7w = Set7W::SmoothOnly;
        } else {
          const int bold = font.boldModel[i];
          lb.boldModel = ModelAt(bold) ? bold : -1;
          lb.mix = gFontMix;
        }
        DrawLeafBatch(lb);
      }
      glPopMatrix();
    }
    glPopMatrix();
  }
}

// A preview forest: 12 copies on a grid, each turned 10 degrees further,
// with the jitter table put back per copy so each repeats frame to frame.
void DrawForest(const TModel& m, const TEditDraw& d) {
  SendEditRotation(d);
  if (!m.TreeObject) return;
  const TTree& tree = *m.TreeObject;
  float angle = 30.0f;
  for (int i = -2; i <= 1; i++) {
    for (int j = -1; j <= 1; j++) {
      glPushMatrix();
      // The turn comes before the shift, so it swings the copy's grid offset about the Y axis as
      // well as turning the copy itself. The first copy, at (-2, -1), is turned 30 degrees and the
      // last, at (1, 1), 140.
      glRotatef(angle, 0, 1, 0);
      glTranslatef(float(i), 0, float(j));
      if (GLRand) GLRand->SetPos(i + j);
      // The angle handed on adds this copy's turn to the draw's rotY, matching the turn already in
      // the matrix.
      DrawTreeParts(d.model, tree, 1.0f, d.r, d.g, d.b, 1.0f, d.rotY + angle, false);
      angle += 10.0f;
      glPopMatrix();
    }
  }
}

// The rig's second vertex with z negated; false for a rig of fewer than
// two vertices, which is not placed and draws nothing.
bool ToSecondVertex(const TModel& rig) {
  const int first = rig.VertexStart;
  // Checked before any GL call, so a false result leaves the matrix as it was.
  if (first < 0 || first + 1 > rig.VertexEnd || first + 1 >= Vertexes.Size()) return false;
  const TVertexSel& a = Vertexes[first];
  const TVertexSel& b = Vertexes[first + 1];
  // The sums come out at the second vertex: a = (1, 2, 3) and b = (4, 6, 8) give a shift of (4, 6,
  // -8).
  glTranslatef(a.x + (b.x - a.x), a.y + (b.y - a.y), -a.z - (b.z - a.z));
  return true;
}

// The rig supplies the vertices and the bones, while d.model, the pose model, is what the bone
// walk receives for its angles. The shift made here is undone by the entry draw's final pop.
void DrawPose(const TModel& m, const TEditDraw& d) {
  if (!m.Pose || m.Pose->rig <= -1) return;
  const TModel* rig = ModelAt(m.Pose->rig);
  if (!rig) return;
  SendEditRotation(d);
  if (!ToSecondVertex(*rig)) return;
  if (rig->BoneSystem) DrawGL3dPose(d.model, rig->BoneSystem.get(), d.canvas, 0, 0, 0);
}

void DrawBones(const TModel& m, const TEditDraw& d) {
  SendEditRotation(d);
  if (!ToSecondVertex(m) || !m.BoneSystem) return;
  const TBone& root = *m.BoneSystem;
  // The root's offset goes into the matrix on top of the second vertex, and its z is not negated
  // as the vertex's was.
  glTranslatef(root.movex, root.movey, root.movez);
  DrawGL3dRoot(&root, d.canvas, 0, 0, 0);
}

// Bounds only the top: 1.5 becomes 1, and a negative value passes unchanged.
float Cap(float v) { return v > 1.0f ? 1.0f : v; }

}  // namespace

int DrawGL3dModelGame2Edit(int model, TCanvas* canvas, float x, float y, float z, float rotX,
                           float rotY, float rotZ, float scale, float yScale, float r, float g,
                           float b) {
  TModel* m = ModelAt(model);
  if (!m) return 0;
  // Filled by position, so the order must follow the fields of TEditDraw. The time is read once,
  // which keeps all channels of this draw at the same moment.
  TEditDraw d{model, canvas, x, y, z, rotX, rotY, rotZ, scale, yScale,
              Cap(r), Cap(g), Cap(b), AnimationTime()};
  glPushMatrix();
  // GL applies the last call first: a vertex is scaled, then turned about Z, X and Y. With scale 2
  // and yScale 1.5 its height grows by 3.
  glRotatef(rotY, 0, 1, 0);
  glRotatef(rotX, 1, 0, 0);
  glRotatef(rotZ, 0, 0, 1);
  glScalef(scale, scale * yScale, scale);
  switch (m->nType) {
    case MODEL_MESH: DrawMesh(*m, d); break;
    case MODEL_GROUP: DrawEditGroup(*m, d); break;
    case MODEL_BONES: DrawBones(*m, d); break;
    case MODEL_TREE: DrawForest(*m, d); break;
    case MODEL_STORM: EmitStorm(*m, d); break;
    case MODEL_FONT: DrawFont(*m, d); break;
    case MODEL_VOXEL: DrawVoxel(*m, d); break;
    case MODEL_POSED: DrawPose(*m, d); break;
    case MODEL_TIMELINE:
      SendEditRotation(d);
      DrawGL3dModelAnimMove(model, x, y, z, rotX, rotY, rotZ, scale, yScale, d.r, d.g, d.b, 1.0f);
      break;
    // Kinds without a branch draw nothing but still reach the pop below, which keeps the matrix
    // stack balanced.
    default: break;
  }
  glPopMatrix();
  return 0;
}

// The position does not move the matrix; it reaches only the storm, voxel and timeline branches,
// with y and z negated, so y = 3 arrives there as -3.
int DrawGL3dModelGame(int model, TCanvas* canvas, float x, float y, float z, float rotY,
                      float scale, float yScale, float r, float g, float b) {
  return DrawGL3dModelGame2Edit(model, canvas, x, -y, -z, 0, rotY, 0, scale, yScale, r, g, b);
}

int XYZRotateGame(vector3d& out, const vector3d& in) {
  out.x = in.x;
  out.y = in.y;
  out.z = in.z;
  return 0;
}
