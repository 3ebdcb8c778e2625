// The leaf batch that every leaf mesh drawer runs, and the drawers' long
// argument lists folded into it.
#include "source/render/modelgl_leaf.h"

#include <GL/glew.h>

#include <algorithm>

#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_buffers.h"
#include "source/render/modelgl_faces.h"
#include "source/render/modelgl_font.h"

namespace {

// Sends each corner to GL as it comes.
struct TImmediateSink {
  // The position goes last because glVertex issues the vertex with the texture coordinate and
  // colour current at that moment.
  void Corner(double tx, double ty, const TCornerColor& c, const TPos& p) {
    glTexCoord2d(tx, ty);
    glColor4f(c.r, c.g, c.b, c.a);
    glVertex3f(p.x, p.y, p.z);
  }
  // Relies on a Corner call before it, since GL keeps that corner's texture coordinate and colour
  // current.
  void Vertex(const TPos& p) { glVertex3f(p.x, p.y, p.z); }
};

}  // namespace

// Draws one batch, either from the model buffers or corner by corner. The immediate path sets the
// blend state, opens the primitive, sends the channels, picks a source of positions and walks the
// faces. Blend setup has to stay ahead of glBegin, as GL rejects state changes between glBegin and
// glEnd.
int DrawLeafBatch(const TLeafBatch& lb) {
  const TModel* m = ModelAt(lb.model);
  if (!m) return 0;
  // When the buffers take the batch, nothing below runs, so a change to the immediate path has to
  // be matched there to show in both.
  if (gModelBuffers && gModelBuffers->Draw(lb)) return 0;
  // A morph index that names no model gives null, and the batch is then drawn as if no second
  // frame had been asked for.
  const TModel* morph = lb.morphModel >= 0 ? ModelAt(lb.morphModel) : nullptr;
  glEnable(GL_NORMALIZE);
  // An outline passes 1 in place of its alpha, so a low a does not switch blending on for it.
  ApplyBlendRules(m->alphaOn, lb.outline ? 1.0f : lb.a, lb.material.isFauxLight,
                  lb.material.isGlass);
  glBegin(lb.outline ? GL_LINES : GL_TRIANGLES);
  // The channels go out before the first corner so that the whole batch carries them; GL applies
  // current values only to vertices that follow.
  if (lb.shadow) {
    SendShadowChannels();
  } else {
    SendMaterialChannels(lb.material, lb.set7w);
  }
  bool fromCopy = false;
  if (morph) {
    // a morph reads the plain positions of both frames
  } else if (lb.glyph) {
    // With no mix or no bold twin the glyph's plain positions serve, which saves the copy.
    if (lb.mix != 0.0f && lb.boldModel != -1) {
      BoldVertex(lb.model, lb.boldModel, lb.mix);
      // Tells the face walk below to read AVertexes, which has just been filled for this model.
      fromCopy = true;
    }
  } else if (m->bend > 0.0f) {
    // Reached only by batches that are neither morphs nor glyphs; a shadow comes through here too
    // and so bends with its mesh.
    BendVertex(lb.model, GLWindX, GLWindY, GLWindZ);
    fromCopy = true;
  }
  TImmediateSink sink;
  if (morph) {
    // The two weights add up to 1: with mix 0.25, coordinates 4 and 8 give 0.75 x 4 + 0.25 x 8 =
    // 5.
    EmitFaces(*m, TMorphPositions{*m, *morph, lb.mix, 1.0f - lb.mix}, lb, sink);
  } else if (fromCopy) {
    // AVertexes is shared scratch space refreshed for this model's own vertices, so it has to be
    // read before another model's copy is made.
    EmitFaces(*m, TPoolPositions<decltype(AVertexes)>{AVertexes}, lb, sink);
  } else {
    EmitFaces(*m, TPoolPositions<decltype(Vertexes)>{Vertexes}, lb, sink);
  }
  glEnd();
  // Restoring state has to wait until glEnd has closed the primitive.
  EndLeafState();
  return 0;
}

int DrawModelLeaf(int model, float r, float g, float b, float a) {
  const TModel* m = ModelAt(model);
  if (!m) return 0;
  TLeafBatch lb;
  lb.model = model;
  lb.r = r;
  lb.g = g;
  lb.b = b;
  lb.a = a;
  lb.material = MaterialOf(*m);
  lb.twoSided = m->is2Sided != 0;
  // Gives the same pairing as the two plain drawers: DrawGLModelGame sends set 7 w packed,
  // DrawGLModelGameInv sends smooth alone.
  lb.set7w = lb.twoSided ? Set7W::SmoothOnly : Set7W::Packed;
  return DrawLeafBatch(lb);
}

TLeafBatch MemberLeafBatch(const TGroup& g, float r, float gr, float b, float a) {
  TLeafBatch lb;
  lb.model = g.Model;
  // The member's factors multiply the tint as they stand, without the division by 255 that
  // MemberBatch does.
  lb.r = r * g.red3;
  lb.g = gr * g.green3;
  lb.b = b * g.blue3;
  lb.a = a;
  // The material is the member's, not the model's, so two members sharing a mesh can look
  // different.
  lb.material = MaterialOf(g);
  lb.set7w = Set7W::SmoothOnly;
  return lb;
}

int DrawMemberLeaf(const TGroup& g, float r, float gr, float b, float a, bool twoSided) {
  TLeafBatch lb = MemberLeafBatch(g, r, gr, b, a);
  // The caller decides this; the model's is2Sided is not consulted here.
  lb.twoSided = twoSided;
  return DrawLeafBatch(lb);
}

int DrawGLModelGame(int model, float r, float g, float b, float a, float, float, float, float,
                    float, int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                    int material, int data1, int data2, int data3, int data4, int fade, int smooth,
                    int Invert, int raise, int SAlpha, int SSS, int SSScatter, int SSBounce,
                    int bump, float red2, float green2, float blue2, int image1x, int image1y,
                    int image1width, int image1height, int image2x, int image2y, int image2width,
                    int image2height) {
  // The inner list fills TMaterialBlock by position. Most neighbours are ints, so two swapped
  // entries would compile without complaint; keep the order equal to the struct's.
  TLeafBatch lb{model, r, g, b, a,
                {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3,
                 data4, fade, smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2,
                 green2, blue2, image1x, image1y, image1width, image1height, image2x, image2y,
                 image2width, image2height}};
  lb.set7w = Set7W::Packed;
  return DrawLeafBatch(lb);
}

int DrawGLModelGameInv(int model, float r, float g, float b, float a, float, float, float, float,
                       float, int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                       int material, int data1, int data2, int data3, int data4, int fade,
                       int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                       int SSBounce, int bump, float red2, float green2, float blue2, int image1x,
                       int image1y, int image1width, int image1height, int image2x, int image2y,
                       int image2width, int image2height) {
  TLeafBatch lb{model, r, g, b, a,
                {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3,
                 data4, fade, smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2,
                 green2, blue2, image1x, image1y, image1width, image1height, image2x, image2y,
                 image2width, image2height}};
  lb.set7w = Set7W::SmoothOnly;
  // EmitFaces then sends each face in reversed winding as well, so with back faces culled one of
  // the two copies still shows from either side.
  lb.twoSided = true;
  return DrawLeafBatch(lb);
}

TLeafBatch MemberBatch(int model, float r, float g, float b, float a, const TMaterialBlock& mat,
                       float redFactor, float greenFactor, float blueFactor) {
  TLeafBatch lb;
  lb.model = model;
  // The factor runs on a 0 to 255 scale: 255 keeps the tint, and a tint of 0.8 with 127.5 gives
  // 0.4. The division is done in double and rounded once at the end.
  lb.r = float(r * (redFactor / 255.0));
  lb.g = float(g * (greenFactor / 255.0));
  lb.b = float(b * (blueFactor / 255.0));
  lb.a = a;
  lb.material = mat;
  lb.set7w = Set7W::SmoothOnly;
  return lb;
}


int DrawGLModelGame2(int model, float r, float g, float b, float a, float, float, float, float,
                     float, int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                     float, float, float, int material, int data1, int data2, int data3, int data4,
                     int fade, int smooth, int Invert, int raise, int SAlpha, int SSS,
                     int SSScatter, int SSBounce, int bump, float red2, float green2, float blue2,
                     float redFactor, float greenFactor, float blueFactor, int image1x,
                     int image1y, int image1width, int image1height, int image2x, int image2y,
                     int image2width, int image2height) {
  // The unnamed parameters are the position block after the tint and the three member angles after
  // shine; the caller's matrix has to carry the placement already.
  TLeafBatch lb = MemberBatch(
      model, r, g, b, a,
      {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3, data4, fade,
       smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2, green2, blue2,
       image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height},
      redFactor, greenFactor, blueFactor);
  return DrawLeafBatch(lb);
}

int DrawGLModelGame2Inv(int model, float r, float g, float b, float a, float, float, float, float,
                        float, int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                        float, float, float, int material, int data1, int data2, int data3,
                        int data4, int fade, int smooth, int Invert, int raise, int SAlpha,
                        int SSS, int SSScatter, int SSBounce, int bump, float red2, float green2,
                        float blue2, float redFactor, float greenFactor, float blueFactor,
                        int image1x, int image1y, int image1width, int image1height, int image2x,
                        int image2y, int image2width, int image2height) {
  TLeafBatch lb = MemberBatch(
      model, r, g, b, a,
      {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3, data4, fade,
       smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2, green2, blue2,
       image1x, image1y, image1width, image1height, image2x, image2y, image2width, image2height},
      redFactor, greenFactor, blueFactor);
  // Set after MemberBatch, which leaves the batch one-sided; this is the sole difference from
  // DrawGLModelGame2.
  lb.twoSided = true;
  return DrawLeafBatch(lb);
}

namespace {

TLeafBatch ShadowBatch(int model, float alpha, int isGlass, int isFauxLight) {
  TLeafBatch lb;
  lb.model = model;
  // A zero tint turns any palette colour black, while alpha still scales the palette's own: 0.5 on
  // a corner of 0.8 gives 0.4.
  lb.r = lb.g = lb.b = 0.0f;
  lb.a = alpha;
  // These two are filled in because the blend rules read them; the rest of the material stays at
  // its defaults, as a shadow sends its own channels.
  lb.material.isGlass = isGlass;
  lb.material.isFauxLight = isFauxLight;
  lb.shadow = true;
  return lb;
}

}  // namespace

int DrawGLModelShadow(int model, float alpha, float, float, float, float, float, int,
                      int isGlass, int isFauxLight, int, int, float, float, float) {
  return DrawLeafBatch(ShadowBatch(model, alpha, isGlass, isFauxLight));
}

int DrawGLModelShadow2(int model, float alpha, float, float, float, float, float, int,
                       int isGlass, int isFauxLight, int, int, float, float, float, float, float,
                       float) {
  // The member angles and ground values are ignored, so this draws the same as DrawGLModelShadow
  // for equal model, alpha, isGlass and isFauxLight.
  return DrawLeafBatch(ShadowBatch(model, alpha, isGlass, isFauxLight));
}
