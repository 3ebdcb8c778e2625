// The bone-rig walk: a marker cross at every bone and the bone's part model.
#include <GL/glew.h>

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

int DrawGL3dRoot(const TBone* bone, TCanvas* canvas, float px, float py, float pz) {
  if (!bone) return 0;
  glPushMatrix();
  DrawBoneMarker(*bone);
  if (bone->Part > -1) {
    glPushMatrix();
    glRotatef(-bone->roty, 0, 1, 0);
    glRotatef(-bone->rotx, 1, 0, 0);
    glRotatef(-bone->rotz, 0, 0, 1);
    ScaleBonePart(*bone);
    DrawGL3dModelGame2(bone->Part, canvas, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
    glPopMatrix();
  }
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
  return 0;
}
