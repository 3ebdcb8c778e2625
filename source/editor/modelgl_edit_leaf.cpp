// Leaf drawers that only the editor uses: voxel cubes, the two-sided glyph,
// and the bone and pose walks.
#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "source/editor/modelgl_edit.h"
#include "source/models/bonesystem.h"
#include "source/models/modeldefine.h"
#include "source/models/modeldefine_pose.h"
#include "source/models/modeldefine_voxel.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_leaf.h"

// ---- Voxels ----------------------------------------------------------------

int CheckVoxelExists(float x, float y, float z) {
  // Both the point and each stored corner go through CorrectVoxelPos, so the match is made on
  // whole cells and not on raw floats. The lowest matching index is returned, or -1 when the cell
  // is free. Models 0 to 5 are not tested.
  const int cx = CorrectVoxelPos(x), cy = CorrectVoxelPos(y), cz = CorrectVoxelPos(z);
  const int count = std::min(ObjectCount, int(Models.size()));
  for (int i = 6; i < count; i++) {
    const TModel* m = Models[size_t(i)].get();
    if (!m || m->nType != MODEL_VOXEL) continue;
    // An empty voxel model may have a start outside the pool, so the range is tested before the
    // vertex is read.
    if (m->VertexStart < 0 || m->VertexStart >= Vertexes.Size()) continue;
    const TVertexSel& v = Vertexes[m->VertexStart];
    if (CorrectVoxelPos(v.x) == cx && CorrectVoxelPos(v.y) == cy && CorrectVoxelPos(v.z) == cz) {
      return i;
    }
  }
  return -1;
}

int DrawGLModelVoxel(int model, float r, float g, float b, float a, float, float, float, float,
                     float, int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                     int material, int data1, int data2, int data3, int data4, int fade,
                     int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                     int SSBounce, int bump, float red2, float green2, float blue2, int image1x,
                     int image1y, int image1width, int image1height, int image2x, int image2y,
                     int image2width, int image2height) {
  const TModel* m = ModelAt(model);
  if (!m) return 0;
  const int f = m->FaceStart;
  // The cube stands on the first face's first corner: no face, no cube.
  if (m->FaceEnd < f || f < 0 || f >= FaceVerts.Size() || f >= FaceCols.Size()) return 0;
  // Every refusal comes before the first GL call of this function, so a voxel that is not drawn
  // changes no state here.
  const TFaceVertex& fv = FaceVerts[f];
  const int col = FaceCols[f].col1;
  if (fv.v1 < 0 || fv.v1 >= Vertexes.Size() || col < 0 || col >= Colors.Size()) return 0;
  // The braces fill the block by position, so the arguments must stay in the order of its fields.
  const TMaterialBlock mat{isLight, isGlass, isFauxLight, reflect, shine, material, data1,
                           data2, data3, data4, fade, smooth, Invert, raise, SAlpha, SSS,
                           SSScatter, SSBounce, bump, red2, green2, blue2, image1x, image1y,
                           image1width, image1height, image2x, image2y, image2width,
                           image2height};
  glEnable(GL_NORMALIZE);
  // Only the model's own alphaOn blends by alpha: the a argument does not.
  ApplyBlendRules(m->alphaOn, 1.0f, isFauxLight, isGlass);
  SendMaterialChannels(mat, Set7W::Packed);
  const TVertexSel& p = Vertexes[fv.v1];
  // The stored vertex is the low x and y corner, and z is negated for GL. A vertex at (0.2, 0.3,
  // 0.4) gives x 0.2 to 0.3, y 0.3 to 0.4 and z -0.4 to -0.5.
  const float x0 = p.x, x1 = p.x + 0.1f, y0 = p.y, y1 = p.y + 0.1f, z0 = -p.z, z1 = -p.z - 0.1f;
  const TRGBAColor& c = Colors[col];
  // One texture coordinate and one colour are set before the fans, so the whole cube shares them.
  glTexCoord2d(fv.tx1, fv.ty1);
  glColor4f(c.r * r, c.g * g, c.b * b, c.a * a);
  // Each fan turns about one corner and covers the three sides that meet there with six triangles.
  // This one takes the sides at z0, x1 and y1; the second starts at the opposite corner and takes
  // z1, y0 and x0.
  const float fan1[8][3] = {{x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {x1, y0, z0},
                            {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y1, z0}};
  const float fan2[8][3] = {{x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1},
                            {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}};
  for (const auto* fan : {fan1, fan2}) {
    glBegin(GL_TRIANGLE_FAN);
    for (int k = 0; k < 8; k++) glVertex3f(fan[k][0], fan[k][1], fan[k][2]);
    glEnd();
  }
  EndLeafState();
  return 0;
}

// ---- Glyphs ----------------------------------------------------------------

int DrawGLModelFontInv(int glyph, int, float, float r, float g, float b, float a, float, float,
                       float, float, float, int isLight, int isGlass, int isFauxLight,
                       int reflect, int shine, int material, int data1, int data2, int data3,
                       int data4, int fade, int smooth, int Invert, int raise, int SAlpha,
                       int SSS, int SSScatter, int SSBounce, int bump, float red2, float green2,
                       float blue2, int image1x, int image1y, int image1width, int image1height,
                       int image2x, int image2y, int image2width, int image2height) {
  TLeafBatch lb{glyph, r, g, b, a,
                {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3,
                 data4, fade, smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2,
                 green2, blue2, image1x, image1y, image1width, image1height, image2x, image2y,
                 image2width, image2height}};
  // The glyph index travels in the batch's model slot; this flag marks it as a glyph.
  lb.glyph = true;
  lb.twoSided = true;
  lb.set7w = Set7W::SmoothOnly;
  return DrawLeafBatch(lb);
}

// ---- Bones and poses -----------------------------------------------------------

namespace {

// A rig deeper than this is cut short: every bone takes two matrix levels
// and the stack must keep room for the caller's matrices and the part's own draw.
int BoneDepthLimit() {
  // These starting values stand if a query writes nothing. With 32 levels and a depth of 1 the
  // limit is (32 - 1 - 8) / 2 = 11 bones. A nearly full stack gives zero or less, and Walk then
  // returns at once.
  GLint max = 32, depth = 1;
  glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &max);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  return (max - depth - 8) / 2;
}

// Visits a rig depth first; a bone met twice (a looped rig) ends its branch.
struct TBoneWalk {
  int poseModel;  // -1 for the plain bone walk
  // Null selects the plain bone walk; otherwise it is borrowed from the model and must outlive the
  // walk.
  const TPose* pose;
  TCanvas* canvas;
  int depthLeft;
  // Bones stay listed after their branch is done, so one reached by two paths is drawn once.
  std::vector<const TBone*> seen;

  // All three links are followed inside this bone's matrix, so linked bones inherit its move and
  // pose turn. They also use up depth alike: with a limit of 11, the twelfth bone along a chain of
  // nxtBone is left out.
  void Walk(const TBone* bone) {
    if (!bone || depthLeft <= 0) return;
    for (const TBone* s : seen) {
      if (s == bone) return;
    }
    seen.push_back(bone);
    depthLeft--;
    glPushMatrix();
    glTranslatef(bone->movex, bone->movey, bone->movez);
    DrawBoneMarker(*bone);
    if (pose) {
      // refNumber counts from 1, so bone 1 reads entry 0 of the pose arrays. A number outside them
      // turns by 0 instead of reading past the end.
      const int i = bone->refNumber - 1;
      const bool known = i >= 0 && i < kPoseBones;
      // The marker is already drawn, so the pose turn reaches just the part and the linked bones.
      // GL applies the last rotation to the vertices first: z, then x, then y.
      glRotatef(known ? -pose->yrot[i] : 0.0f, 0, 1, 0);
      glRotatef(known ? -pose->xrot[i] : 0.0f, 1, 0, 0);
      glRotatef(known ? -pose->zrot[i] : 0.0f, 0, 0, 1);
    }
    if (bone->Part > -1) {
      if (pose) {
        // This second level keeps the part's scale away from the linked bones walked below.
        glPushMatrix();
        ScaleBonePart(*bone);
        DrawGL3dModelGame2(bone->Part, canvas, 0, 0, 0, -bone->rotx, -bone->roty, -bone->rotz, 1,
                           1, 1, 1, 1, 1);
        glPopMatrix();
      } else {
        DrawBonePart(*bone, canvas);
      }
    }
    Walk(bone->child.get());
    Walk(bone->nxtBone.get());
    Walk(bone->nxtHub.get());
    // The matrix and the depth are given back together, so both match the caller's again after any
    // branch.
    glPopMatrix();
    depthLeft++;
  }
};

}  // namespace

int DrawGL3dBone(const TBone* bone, TCanvas* canvas, float, float, float) {
  TBoneWalk walk{-1, nullptr, canvas, BoneDepthLimit(), {}};
  walk.Walk(bone);
  return 0;
}

int DrawGL3dPose(int poseModel, const TBone* bone, TCanvas* canvas, float, float, float) {
  const TModel* m = ModelAt(poseModel);
  // The walk takes a null pose as the plain bone walk, so a model without one is turned away here.
  if (!m || !m->Pose) return 0;
  TBoneWalk walk{poseModel, m->Pose.get(), canvas, BoneDepthLimit(), {}};
  walk.Walk(bone);
  return 0;
}
