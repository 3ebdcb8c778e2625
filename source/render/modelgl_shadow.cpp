// The planar shadow: the composite draw's placement and channels with the
// model squashed flat, drawn black by the shadow leaf drawers.
#include <GL/glew.h>

#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_anim.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_place.h"

namespace {

constexpr float kShadowAlpha = 0.3f;

}  // namespace

// Draws nothing when ModelAt finds no model, when the model is outside the level of detail, or
// when its type is neither mesh nor group; the result is 0 either way.
int DrawGL3dModelShadow(int model, TCanvas*, float x, float y, float z, float rotX, float rotY,
                        float rotZ, float scale, float groundY, float extra1, float extra2) {
  const TModel* m = ModelAt(model);
  if (!m || (m->LOD & gLevelOfDetail) == 0) return 0;
  // The added 0.1 makes the shadow a little wider than the model: scale 1.0 gives 1.1 in x and z.
  const float sx = float(scale + 0.1);
  const double t = AnimationTime();
  float r = 1.0f, g = 1.0f, b = 1.0f;  // tint channels have nothing to tint here
  glPushMatrix();
  if (m->nType == MODEL_MESH) {
    // groundY replaces y in the translation and the zero y scale flattens the model; the real y
    // still goes to the leaf drawer as an argument.
    PlaceObject(x, groundY, z, rotX, rotY, rotZ, sx, 0.0f, sx);
    ApplyAnimChannels(m->AnimModel, m->AnimCount, t, r, g, b);
    SendObjectRotation(rotX, rotY, 0.0);
    DrawGLModelShadow(model, kShadowAlpha, x, y, z, rotY, 1.0f, m->isLight, m->isGlass,
                      m->isFauxLight, m->reflect, m->shine, groundY, extra1, extra2);
  } else if (m->nType == MODEL_GROUP) {
    PlaceObject(x, groundY, z, rotX, rotY, rotZ, sx, 0.0f, sx);
    // WalkGroupMembers pushes the matrix round each member, so one member's placement does not
    // carry over to the next.
    WalkGroupMembers(*m, gLevelOfDetail, [&](const TGroup& gm) {
      ApplyAnimChannels(gm.AnimGroup, gm.AnimCount, t, r, g, b);
      SendMemberRotation(gm);
      DrawGLModelShadow2(gm.Model, kShadowAlpha, gm.Move.x, gm.Move.y, gm.Move.z, kMemberRotY,
                         1.0f, gm.isLight, gm.isGlass, gm.isFauxLight, gm.reflect, gm.shine,
                         gm.BRotate.y + gm.Rotate.y, gm.BRotate.x + gm.Rotate.x,
                         gm.Rotate.z - gm.BRotate.z, groundY, extra1, extra2);
    });
  }
  glPopMatrix();
  return 0;
}
