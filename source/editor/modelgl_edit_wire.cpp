// Outlines and morphs: the outline and frame-morph leaf drawers, and the
// composite draw that shows a mesh or a group as outlines.
#include <GL/glew.h>

#include "source/editor/modelgl_edit.h"
#include "source/editor/modelgl_edit_draw.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_place.h"

// Leaf drawer for outlines: it packs its arguments into a batch and leaves the drawing to
// DrawLeafBatch. The unnamed floats keep their place in the parameter list but are not read.
int DrawGLModelGameWire(int model, float r, float g, float b, float a, float, float, float, float,
                        float, int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                        int material, int data1, int data2, int data3, int data4, int fade,
                        int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                        int SSBounce, int bump, float red2, float green2, float blue2,
                        int image1x, int image1y, int image1width, int image1height, int image2x,
                        int image2y, int image2width, int image2height) {
  // The inner braces fill the material block by position, so reordering either list would silently
  // send one channel's value as another's.
  TLeafBatch lb{model, r, g, b, a,
                {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3,
                 data4, fade, smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2,
                 green2, blue2, image1x, image1y, image1width, image1height, image2x, image2y,
                 image2width, image2height}};
  lb.outline = true;
  return DrawLeafBatch(lb);
}

// Differs from DrawGLModelGameWire in building its batch through MemberBatch, which also takes the
// three colour factors.
int DrawGLModelGame2Wire(int model, float r, float g, float b, float a, float, float, float,
                         float, float, int isLight, int isGlass, int isFauxLight, int reflect,
                         int shine, float, float, float, int material, int data1, int data2,
                         int data3, int data4, int fade, int smooth, int Invert, int raise,
                         int SAlpha, int SSS, int SSScatter, int SSBounce, int bump, float red2,
                         float green2, float blue2, float redFactor, float greenFactor,
                         float blueFactor, int image1x, int image1y, int image1width,
                         int image1height, int image2x, int image2y, int image2width,
                         int image2height) {
  TLeafBatch lb = MemberBatch(
      model, r, g, b, a,
      {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3, data4, fade,
       smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2, green2, blue2,
       image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height},
      redFactor, greenFactor, blueFactor);
  // Set after MemberBatch has built the batch, since the outline choice is not among its
  // arguments.
  lb.outline = true;
  return DrawLeafBatch(lb);
}

int DrawGLModelSmoothFrame(int frameA, int frameB, float mix, float r, float g, float b, float a,
                           float, float, float, float, float, int isLight, int isGlass,
                           int isFauxLight, int reflect, int shine, float, float, float,
                           int material, int data1, int data2, int data3, int data4, int fade,
                           int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                           int SSBounce, int bump, float red2, float green2, float blue2,
                           float redFactor, float greenFactor, float blueFactor, int image1x,
                           int image1y, int image1width, int image1height, int image2x,
                           int image2y, int image2width, int image2height) {
  // The second frame is looked up before anything is built, so an index that names no model draws
  // nothing, not even the first frame unmorphed.
  if (!ModelAt(frameB)) return 0;
  TLeafBatch lb = MemberBatch(
      frameA, r, g, b, a,
      {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3, data4, fade,
       smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2, green2, blue2,
       image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height},
      redFactor, greenFactor, blueFactor);
  lb.morphModel = frameB;
  // The mix is handed on as given, with no clamping here.
  lb.mix = mix;
  return DrawLeafBatch(lb);
}

namespace {

// Caps from above only: 1.5 becomes 1, while -0.2 passes unchanged.
float Cap(float v) { return v > 1.0f ? 1.0f : v; }

}  // namespace

// Draws a mesh or a group as outlines. A model of another type reaches the matching push and pop
// but draws nothing.
int DrawGL3dModelGame2Wire(int model, TCanvas*, float x, float y, float z, float rotX,
                           float rotY, float rotZ, float scale, float yScale, float r, float g,
                           float b) {
  const TModel* m = ModelAt(model);
  // The level of detail is a bit mask: a model with LOD 6 is drawn at level 2 or 4 and skipped at
  // level 1.
  if (!m || (m->LOD & gLevelOfDetail) == 0) return 0;
  r = Cap(r);
  g = Cap(g);
  b = Cap(b);
  // The time is read once, so all members of a group are animated for the same instant.
  const double t = AnimationTime();
  glPushMatrix();
  if (m->nType == MODEL_MESH) {
    // yScale stretches y on top of the common scale: scale 2 with yScale 1.5 gives factors 2, 3
    // and 2.
    PlaceObject(x, y, z, rotX, rotY, rotZ, scale, scale * yScale, scale);
    // The channels may change r, g and b, so they must run before the batch takes the colours.
    ApplyEditChannels(m->AnimModel, m->AnimCount, t, r, g, b);
    // rotZ shapes the placement above, but the rotation sent here carries 0 in its place.
    SendObjectRotation(rotX, rotY, 0.0);
    TLeafBatch lb{model, r, g, b, 1.0f, MaterialOf(*m)};
    lb.outline = true;
    DrawLeafBatch(lb);
  } else if (m->nType == MODEL_GROUP) {
    PlaceObject(x, y, z, rotX, rotY, rotZ, scale, scale * yScale, scale);
    // A tint channel of one member tints every member after it.
    WalkGroupMembers(*m, gLevelOfDetail, [&](const TGroup& member) {
      ApplyEditChannels(member.AnimGroup, member.AnimCount, t, r, g, b);
      // Each member's rotation is sent just before its own batch; otherwise it would be drawn with
      // the one sent for the member before.
      SendMemberRotation(member);
      TLeafBatch lb = MemberLeafBatch(member, r, g, b, 1.0f);
      lb.outline = true;
      DrawLeafBatch(lb);
    });
  }
  // Reached by every model type, as it must be to balance the push above.
  glPopMatrix();
  return 0;
}
