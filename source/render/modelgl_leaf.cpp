// The leaf batch that every leaf mesh drawer runs, and the drawers' long
// argument lists folded into it.
#include "source/render/modelgl_leaf.h"

#include <GL/glew.h>

#include <algorithm>

#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_font.h"

namespace {

struct TCornerColor {
  float r, g, b, a;
};

template <class Pool>
bool CornerOk(const Pool& pos, int v, int col) {
  return v >= 0 && v < pos.Size() && col >= 0 && col < Colors.Size();
}

template <class Pool>
void EmitFaces(const TModel& m, const Pool& pos, const TLeafBatch& lb) {
  const int first = std::max(m.FaceStart, 0);
  const int last = std::min({m.FaceEnd, FaceVerts.Size() - 1, FaceCols.Size() - 1});
  for (int f = first; f <= last; f++) {
    const TFaceVertex& fv = FaceVerts[f];
    const TFaceColor& fc = FaceCols[f];
    const int v[3] = {fv.v1, fv.v2, fv.v3};
    const int col[3] = {fc.col1, fc.col2, fc.col3};
    if (!CornerOk(pos, v[0], col[0]) || !CornerOk(pos, v[1], col[1]) ||
        !CornerOk(pos, v[2], col[2])) {
      continue;  // a face that leaves the pools is no face
    }
    const double tx[3] = {fv.tx1, fv.tx2, fv.tx3};
    const double ty[3] = {fv.ty1, fv.ty2, fv.ty3};
    TCornerColor c[3];
    for (int k = 0; k < 3; k++) {
      const TRGBAColor& p = Colors[col[k]];
      c[k] = {p.r * lb.r, p.g * lb.g, p.b * lb.b, p.a * lb.a};
    }
    auto corner = [&](int k) {
      glTexCoord2d(tx[k], ty[k]);
      glColor4f(c[k].r, c[k].g, c[k].b, c[k].a);
      const auto& p = pos[v[k]];
      glVertex3f(p.x, p.y, -p.z);
    };
    if (lb.twoSided) {
      corner(1);
      corner(0);
      corner(2);
    }
    corner(0);
    corner(1);
    corner(2);
  }
}

}  // namespace

int DrawLeafBatch(const TLeafBatch& lb) {
  const TModel* m = ModelAt(lb.model);
  if (!m) return 0;
  glEnable(GL_NORMALIZE);
  ApplyBlendRules(m->alphaOn, lb.a, lb.material.isFauxLight, lb.material.isGlass);
  glBegin(GL_TRIANGLES);
  if (lb.shadow) {
    SendShadowChannels();
  } else {
    SendMaterialChannels(lb.material, lb.set7w);
  }
  bool fromCopy = false;
  if (lb.glyph) {
    if (lb.mix != 0.0f && lb.boldModel != -1) {
      BoldVertex(lb.model, lb.boldModel, lb.mix);
      fromCopy = true;
    }
  } else if (m->bend > 0.0f) {
    BendVertex(lb.model, GLWindX, GLWindY, GLWindZ);
    fromCopy = true;
  }
  if (fromCopy) {
    EmitFaces(*m, AVertexes, lb);
  } else {
    EmitFaces(*m, Vertexes, lb);
  }
  glEnd();
  EndLeafState();
  return 0;
}

int DrawGLModelGame(int model, float r, float g, float b, float a, float, float, float, float,
                    float, int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                    int material, int data1, int data2, int data3, int data4, int fade, int smooth,
                    int Invert, int raise, int SAlpha, int SSS, int SSScatter, int SSBounce,
                    int bump, float red2, float green2, float blue2, int image1x, int image1y,
                    int image1width, int image1height, int image2x, int image2y, int image2width,
                    int image2height) {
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
  lb.twoSided = true;
  return DrawLeafBatch(lb);
}

namespace {

// The group drawers' batch: the tint times the colour factors / 255.
TLeafBatch MemberBatch(int model, float r, float g, float b, float a, const TMaterialBlock& mat,
                       float redFactor, float greenFactor, float blueFactor) {
  TLeafBatch lb;
  lb.model = model;
  lb.r = float(r * (redFactor / 255.0));
  lb.g = float(g * (greenFactor / 255.0));
  lb.b = float(b * (blueFactor / 255.0));
  lb.a = a;
  lb.material = mat;
  lb.set7w = Set7W::SmoothOnly;
  return lb;
}

}  // namespace

int DrawGLModelGame2(int model, float r, float g, float b, float a, float, float, float, float,
                     float, int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                     float, float, float, int material, int data1, int data2, int data3, int data4,
                     int fade, int smooth, int Invert, int raise, int SAlpha, int SSS,
                     int SSScatter, int SSBounce, int bump, float red2, float green2, float blue2,
                     float redFactor, float greenFactor, float blueFactor, int image1x,
                     int image1y, int image1width, int image1height, int image2x, int image2y,
                     int image2width, int image2height) {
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
  lb.twoSided = true;
  return DrawLeafBatch(lb);
}

namespace {

TLeafBatch ShadowBatch(int model, float alpha, int isGlass, int isFauxLight) {
  TLeafBatch lb;
  lb.model = model;
  lb.r = lb.g = lb.b = 0.0f;
  lb.a = alpha;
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
  return DrawLeafBatch(ShadowBatch(model, alpha, isGlass, isFauxLight));
}
