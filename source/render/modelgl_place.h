// Steps shared by the composite draw and the shadow draw.
#pragma once

#include <GL/glew.h>

#include "source/models/modeldefine.h"
#include "source/render/modelgl_material.h"

// Translate, then turn about Y, X and Z, then scale.
inline void PlaceObject(float x, float y, float z, float rotX, float rotY, float rotZ, float sx,
                        float sy, float sz) {
  glTranslatef(x, y, z);
  glRotatef(rotY, 0, 1, 0);
  glRotatef(rotX, 1, 0, 0);
  glRotatef(rotZ, 0, 0, 1);
  glScalef(sx, sy, sz);
}

// The member's own placement inside its group: base rotation, scale, move,
// rotation (z turns and y, z moves mirrored for the negated model z).
inline void PlaceMember(const TGroup& g) {
  glRotatef(g.BRotate.y, 0, 1, 0);
  glRotatef(g.BRotate.x, 1, 0, 0);
  glRotatef(-g.BRotate.z, 0, 0, 1);
  glScalef(g.Scale.x, g.Scale.y, g.Scale.z);
  glTranslatef(g.Move.x, -g.Move.y, -g.Move.z);
  glRotatef(g.Rotate.y, 0, 1, 0);
  glRotatef(g.Rotate.x, 1, 0, 0);
  glRotatef(-g.Rotate.z, 0, 0, 1);
}

// The working angles a drawn member puts in place of the group's.
constexpr float kMemberRotY = -90.0f;

// Set 5 of a drawn member: its angles on top of the working ones, summed
// in double before they turn into radians.
inline void SendMemberRotation(const TGroup& g) {
  SendObjectRotation(double(g.BRotate.x) + g.Rotate.x,
                     double(kMemberRotY) + g.BRotate.y + g.Rotate.y,
                     -double(g.BRotate.z) - g.Rotate.z);
}

// Visits the group slots first..last (clipped to 0..130) in order, each
// inside its own matrix push; a slot that holds a shown member of a model
// within the level of detail gets a second push, the member's placement
// and draw(member).
template <class Draw>
void WalkGroupMembers(const TModel& group, int levelOfDetail, Draw draw, int first = 0,
                      int last = kGroupSlots - 1) {
  first = first < 0 ? 0 : first;
  last = last >= kGroupSlots ? kGroupSlots - 1 : last;
  for (int slot = first; slot <= last; slot++) {
    glPushMatrix();
    const TGroup* g = group.GroupObjects[size_t(slot)].get();
    const TModel* m = g ? ModelAt(g->Model) : nullptr;
    if (g && g->Deleted == 0 && g->Visible != 0 && m && (m->LOD & levelOfDetail) > 0) {
      glPushMatrix();
      PlaceMember(*g);
      draw(*g);
      glPopMatrix();
    }
    glPopMatrix();
  }
}
