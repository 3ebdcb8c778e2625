// Composite draws inside a compound model: a run of a group's
// members, one member, a morph between two members, and the current frame
// of a timeline.
#include <GL/glew.h>

#include "source/editor/modelgl_edit.h"
#include "source/editor/modelgl_edit_draw.h"
#include "source/models/modeldefine_pose.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_place.h"

namespace {

float Cap(float v) { return v > 1.0f ? 1.0f : v; }

void Place(float x, float y, float z, float rotX, float rotY, float rotZ, float scale,
           float yScale) {
  PlaceObject(x, y, z, rotX, rotY, rotZ, scale, scale * yScale, scale);
}

const TGroup* MemberAt(const TModel& group, int slot) {
  if (slot < 0 || slot >= kGroupSlots) return nullptr;
  return group.GroupObjects[size_t(slot)].get();
}

// Not deleted, of a model within the level of detail; shown or not.
bool MemberDrawable(const TGroup* g) {
  if (!g || g->Deleted != 0) return false;
  const TModel* m = ModelAt(g->Model);
  return m && (m->LOD & gLevelOfDetail) > 0;
}

}  // namespace

int DrawGL3dModelGroup(int model, int firstSlot, int lastSlot, float x, float y, float z,
                       float rotX, float rotY, float rotZ, float scale, float yScale, float r,
                       float g, float b) {
  const TModel* m = ModelAt(model);
  if (!m || (m->LOD & gLevelOfDetail) == 0 || m->nType != MODEL_GROUP) return 0;
  r = Cap(r);
  g = Cap(g);
  b = Cap(b);
  const double t = AnimationTime();
  glPushMatrix();
  Place(x, y, z, rotX, rotY, rotZ, scale, yScale);
  // A tint channel of one member tints every member after it.
  WalkGroupMembers(
      *m, gLevelOfDetail,
      [&](const TGroup& member) {
        ApplyEditChannels(member.AnimGroup, member.AnimCount, t, r, g, b);
        SendMemberRotation(member);
        DrawMemberLeaf(member, r, g, b, 1.0f, member.is2Sided != 0);
      },
      firstSlot, lastSlot);
  glPopMatrix();
  return 0;
}

int DrawGL3dModelFrame(int model, int member, float x, float y, float z, float rotX, float rotY,
                       float rotZ, float scale, float yScale, float r, float g, float b,
                       float a) {
  const TModel* m = ModelAt(model);
  if (!m || m->nType != MODEL_GROUP) return 0;
  glPushMatrix();
  Place(x, y, z, rotX, rotY, rotZ, scale, yScale);
  glPushMatrix();
  const TGroup* gm = MemberAt(*m, member);
  if (MemberDrawable(gm)) {
    glPushMatrix();
    PlaceMember(*gm);
    SendMemberRotation(*gm);
    DrawMemberLeaf(*gm, Cap(r), Cap(g), Cap(b), Cap(a), false);
    glPopMatrix();
  }
  glPopMatrix();
  glPopMatrix();
  return 0;
}

int DrawGL3dModelSmoothGroup(int model, int memberA, int memberB, float mix, float x, float y,
                             float z, float rotX, float rotY, float rotZ, float scale,
                             float yScale, float r, float g, float b, float a) {
  const TModel* m = ModelAt(model);
  if (!m || m->nType != MODEL_GROUP) return 0;
  glPushMatrix();
  Place(x, y, z, rotX, rotY, rotZ, scale, yScale);
  glPushMatrix();
  const TGroup* ga = MemberAt(*m, memberA);
  const TGroup* gb = MemberAt(*m, memberB);
  // Of the second member only its mesh counts: not whether it is deleted
  // or within the level of detail.
  if (gb && ModelAt(gb->Model) && MemberDrawable(ga)) {
    glPushMatrix();
    PlaceMember(*ga);
    SendMemberRotation(*ga);
    TLeafBatch lb = MemberLeafBatch(*ga, Cap(r), Cap(g), Cap(b), Cap(a));
    lb.morphModel = gb->Model;
    lb.mix = mix;
    DrawLeafBatch(lb);
    glPopMatrix();
  }
  glPopMatrix();
  glPopMatrix();
  return 0;
}

int DrawGL3dModelAnimMove(int model, float x, float y, float z, float rotX, float rotY,
                          float rotZ, float scale, float yScale, float r, float g, float b,
                          float a) {
  const TModel* m = ModelAt(model);
  if (!m || m->nType != MODEL_TIMELINE || !m->TimeLine || m->Deleted != 0) return 0;
  const TAnimTimeline& line = *m->TimeLine;
  int keyA = line.ARef, keyB = line.BRef;
  if (keyA == -1) keyA = keyB;
  if (keyB == -1) keyB = keyA;
  if (keyA < 0 || keyA >= kTimelineKeys || keyB < 0 || keyB >= kTimelineKeys) return 0;
  r = Cap(r);
  g = Cap(g);
  b = Cap(b);
  a = Cap(a);
  const int frameA = line.Model[keyA], frameB = line.Model[keyB];
  if (keyA == keyB) {
    // The composite draw places the frame itself, with the frame's own
    // channels and material.
    DrawGL3dModelGame2(frameA, nullptr, x, y, z, rotX, rotY, rotZ, scale, yScale, r, g, b, a);
    return 0;
  }
  const TModel* ma = ModelAt(frameA);
  if (!ma || !ModelAt(frameB)) return 0;
  glPushMatrix();
  Place(x, y, z, rotX, rotY, rotZ, scale, yScale);
  glPushMatrix();
  // No set 5 of its own: the morph keeps the one current at the call.
  TLeafBatch lb{frameA, r, g, b, a, MaterialOf(*ma)};
  lb.set7w = Set7W::SmoothOnly;
  lb.morphModel = frameB;
  lb.mix = line.ABMix;
  DrawLeafBatch(lb);
  glPopMatrix();
  glPopMatrix();
  return 0;
}
