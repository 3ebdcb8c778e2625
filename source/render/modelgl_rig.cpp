// The bone-rig walk: a marker cross at every bone and the bone's part model.
#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "source/models/bonesystem.h"
#include "source/render/modelgl_draw.h"

void DrawBoneMarker(const TBone& bone) {
  const float h = bone.selected != 0 ? 0.02f : 0.01f;
  if (bone.selected != 0) {
    glColor4f(1, 1, 0, 1);
  } else {
    glColor4f(1, 1, 1, 1);
  }
  glBegin(GL_LINES);
  glVertex3f(-h, -h, -h);
  glVertex3f(h, h, h);
  glVertex3f(-h, -h, h);
  glVertex3f(h, h, -h);
  glVertex3f(h, -h, -h);
  glVertex3f(-h, h, h);
  glVertex3f(h, -h, h);
  glVertex3f(-h, h, -h);
  glEnd();
}

void ScaleBonePart(const TBone& bone) {
  glScalef(bone.scalex * bone.scaley, bone.scalex * bone.scalez,
           bone.scalex * bone.scaley * bone.scalez);
}

void DrawBonePart(const TBone& bone, TCanvas* canvas) {
  glPushMatrix();
  glRotatef(-bone.roty, 0, 1, 0);
  glRotatef(-bone.rotx, 1, 0, 0);
  glRotatef(-bone.rotz, 0, 0, 1);
  ScaleBonePart(bone);
  DrawGL3dModelGame2(bone.Part, canvas, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
  glPopMatrix();
}

namespace {

// The bones of the walks under way, outermost first. A bone met again on
// its own path (a looped rig, or a rig whose bone part is the rig itself)
// ends that branch.
std::vector<const TBone*> gBonePath;

// Room a bone needs on the modelview stack: its marker's push, its part's
// push and what the part's own composite draw pushes.
constexpr int kBoneStackRoom = 6;

bool BoneFits(const TBone* bone) {
  if (std::find(gBonePath.begin(), gBonePath.end(), bone) != gBonePath.end()) return false;
  GLint max = 32, depth = 1;
  glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &max);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  return depth + kBoneStackRoom <= max;
}

}  // namespace

int DrawGL3dRoot(const TBone* bone, TCanvas* canvas, float px, float py, float pz) {
  // A rig too deep for the stack is cut short there: a push past the top is
  // lost, and the pops would then take the caller's matrices.
  if (!bone || !BoneFits(bone)) return 0;
  gBonePath.push_back(bone);
  glPushMatrix();
  DrawBoneMarker(*bone);
  if (bone->Part > -1) DrawBonePart(*bone, canvas);
  glPopMatrix();
  if (const TBone* c = bone->child.get()) {
    glPushMatrix();
    glTranslatef(c->movex, c->movey, c->movez);
    DrawGL3dRoot(c, canvas, 0, 0, 0);
    glPopMatrix();
  }
  if (const TBone* n = bone->nxtBone.get()) {
    glTranslatef(n->movex - px, n->movey - py, n->movez - pz);
    DrawGL3dRoot(n, canvas, n->movex, n->movey, n->movez);
  }
  if (const TBone* n = bone->nxtHub.get()) {
    glTranslatef(n->movex - px, n->movey - py, n->movez - pz);
    DrawGL3dRoot(n, canvas, 0, 0, 0);
  }
  gBonePath.pop_back();
  return 0;
}
