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

struct TPos {
  float x, y, z;
};

// Corner positions straight from a pool.
template <class Pool>
struct TPoolPositions {
  const Pool& pool;
  bool Ok(int v) const { return v >= 0 && v < pool.Size(); }
  TPos At(int, int, int v) const {
    const auto& p = pool[v];
    return {p.x, p.y, p.z};
  }
};

// Corner positions between this model's and a second frame's, face by face.
struct TMorphPositions {
  const TModel& a;
  const TModel& b;
  float mix, w;
  bool Ok(int v) const { return v >= 0 && v < Vertexes.Size(); }
  TPos At(int face, int corner, int v) const {
    const TVertexSel& pa = Vertexes[v];
    const int fb = b.FaceStart + (face - a.FaceStart);
    if (fb < b.FaceStart || fb > b.FaceEnd || fb < 0 || fb >= FaceVerts.Size()) {
      return {pa.x, pa.y, pa.z};
    }
    const TFaceVertex& fv = FaceVerts[fb];
    const int vb = corner == 0 ? fv.v1 : corner == 1 ? fv.v2 : fv.v3;
    if (!Ok(vb)) return {pa.x, pa.y, pa.z};
    const TVertexSel& pb = Vertexes[vb];
    return {w * pa.x + mix * pb.x, w * pa.y + mix * pb.y, w * pa.z + mix * pb.z};
  }
};

template <class Positions>
void EmitFaces(const TModel& m, const Positions& pos, const TLeafBatch& lb) {
  const int first = std::max(m.FaceStart, 0);
  const int last = std::min({m.FaceEnd, FaceVerts.Size() - 1, FaceCols.Size() - 1});
  for (int f = first; f <= last; f++) {
    const TFaceVertex& fv = FaceVerts[f];
    const TFaceColor& fc = FaceCols[f];
    const int v[3] = {fv.v1, fv.v2, fv.v3};
    const int col[3] = {fc.col1, fc.col2, fc.col3};
    bool ok = true;
    for (int k = 0; k < 3; k++) ok = ok && pos.Ok(v[k]) && col[k] >= 0 && col[k] < Colors.Size();
    if (!ok) continue;  // a face that leaves the pools is no face
    const double tx[3] = {fv.tx1, fv.tx2, fv.tx3};
    const double ty[3] = {fv.ty1, fv.ty2, fv.ty3};
    TCornerColor c[3];
    TPos p[3];
    for (int k = 0; k < 3; k++) {
      const TRGBAColor& pc = Colors[col[k]];
      c[k] = {pc.r * lb.r, pc.g * lb.g, pc.b * lb.b, pc.a * lb.a};
      p[k] = pos.At(f, k, v[k]);
    }
    auto vertex = [&](int k) { glVertex3f(p[k].x, p[k].y, -p[k].z); };
    auto corner = [&](int k) {
      glTexCoord2d(tx[k], ty[k]);
      glColor4f(c[k].r, c[k].g, c[k].b, c[k].a);
      vertex(k);
    };
    if (lb.outline) {
      corner(0);
      corner(1);
      vertex(1);
      corner(2);
      vertex(2);
      vertex(0);
      continue;
    }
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
  const TModel* morph = lb.morphModel >= 0 ? ModelAt(lb.morphModel) : nullptr;
  glEnable(GL_NORMALIZE);
  ApplyBlendRules(m->alphaOn, lb.outline ? 1.0f : lb.a, lb.material.isFauxLight,
                  lb.material.isGlass);
  glBegin(lb.outline ? GL_LINES : GL_TRIANGLES);
  if (lb.shadow) {
    SendShadowChannels();
  } else {
    SendMaterialChannels(lb.material, lb.set7w);
  }
  bool fromCopy = false;
  if (morph) {
    // a morph reads the plain positions of both frames
  } else if (lb.glyph) {
    if (lb.mix != 0.0f && lb.boldModel != -1) {
      BoldVertex(lb.model, lb.boldModel, lb.mix);
      fromCopy = true;
    }
  } else if (m->bend > 0.0f) {
    BendVertex(lb.model, GLWindX, GLWindY, GLWindZ);
    fromCopy = true;
  }
  if (morph) {
    EmitFaces(*m, TMorphPositions{*m, *morph, lb.mix, 1.0f - lb.mix}, lb);
  } else if (fromCopy) {
    EmitFaces(*m, TPoolPositions<decltype(AVertexes)>{AVertexes}, lb);
  } else {
    EmitFaces(*m, TPoolPositions<decltype(Vertexes)>{Vertexes}, lb);
  }
  glEnd();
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
  lb.set7w = lb.twoSided ? Set7W::SmoothOnly : Set7W::Packed;
  return DrawLeafBatch(lb);
}

TLeafBatch MemberLeafBatch(const TGroup& g, float r, float gr, float b, float a) {
  TLeafBatch lb;
  lb.model = g.Model;
  lb.r = r * g.red3;
  lb.g = gr * g.green3;
  lb.b = b * g.blue3;
  lb.a = a;
  lb.material = MaterialOf(g);
  lb.set7w = Set7W::SmoothOnly;
  return lb;
}

int DrawMemberLeaf(const TGroup& g, float r, float gr, float b, float a, bool twoSided) {
  TLeafBatch lb = MemberLeafBatch(g, r, gr, b, a);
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
