// The plain drawers: faces from the CPU-placed copies, one shading value.
#include <GL/glew.h>

#include <algorithm>
#include <cstdint>

#include "source/editor/modelgl_objects.h"
#include "source/models/modeldefine.h"

namespace {

// Draws a model's faces as one GL_TRIANGLES batch from RVertexes and TVertexes, which the caller
// must have filled for this model beforehand. The three entry points pack their arguments and pass
// a Sides value to DrawPure, which sets blending, sends the material code and picks the textured,
// additive or shadow face loop. The loops share one range and corner check, so a bad face drops
// out whole and the batch stays in threes.
enum class Sides { One, Two, Shadow };

// Filled by position from the entry points' parameter lists, so the field order must match theirs;
// swapping two fields of one type would still compile.
struct TPureArgs {
  int model;
  float r, g, b, a;
  int isLight, isGlass, isFauxLight, reflect, shine;
  float nx, ny, nz, w;
};

struct TPos {
  float x, y, z;
};

// Both pools are tested because Anchored reads the same index from each.
bool Placed(int v) { return v >= 0 && v < RVertexes.Size() && v < TVertexes.Size(); }

void Emit(const TPos& p) { glVertex3f(p.x, p.y, -p.z); }

TPos At(const TVertex& v) { return {v.x, v.y, v.z}; }

// Corner k hangs off the first corner's TVertexes entry with the shape the
// face has in RVertexes, so an extra scale moves faces without resizing them.
TPos Anchored(const int v[3], int k) {
  // With x values of 2 for r0, 5 for rk and 6 for a, the corner lands at 6 + (5 - 2) = 9; for k =
  // 0 the difference is zero and the TVertexes entry comes back.
  const TVertex& a = TVertexes[v[0]];
  const TVertex& r0 = RVertexes[v[0]];
  const TVertex& rk = RVertexes[v[k]];
  return {a.x + (rk.x - r0.x), a.y + (rk.y - r0.y), a.z + (rk.z - r0.z)};
}

// (shine x 10 + reflect) x 8, plus 1 for light and 2 for glass.
float PlainCode(const TPureArgs& p) {
  // Shine 3, reflect 2, light and glass give 32 x 8 + 1 + 2 = 259. The 64-bit product keeps a
  // large shine from overflowing int.
  const float base = float(int64_t(p.shine) * 10 + p.reflect) * 8.0f;
  return base + float(p.isLight != 0 ? 1 : 0) + float(p.isGlass != 0 ? 2 : 0);
}

void PlainBlend(int isGlass, int isFauxLight) {
  glEnable(GL_BLEND);
  // Faux light is tested first, so it wins when glass is set too.
  if (isFauxLight != 0) {
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE);
  } else if (isGlass != 0) {
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// The coordinate stays current in GL, so one call covers the vertices that follow.
void SendCode(double code, float w) { glMultiTexCoord4d(GL_TEXTURE1, 0, 0, code, w); }

// Faces of the range whose corners lie in the placed copies.
template <class Visit>
void ForEachPlacedFace(const TModel& m, Visit visit) {
  const int first = std::max(m.FaceStart, 0);
  // FaceEnd is inclusive, and f indexes both face pools, so the shorter one limits the range.
  const int last = std::min({m.FaceEnd, FaceVerts.Size() - 1, FaceCols.Size() - 1});
  for (int f = first; f <= last; f++) {
    const TFaceVertex& fv = FaceVerts[f];
    const int v[3] = {fv.v1, fv.v2, fv.v3};
    if (Placed(v[0]) && Placed(v[1]) && Placed(v[2])) visit(f, v);
  }
}

void TexturedFaces(const TModel& m, const TPureArgs& p, bool twoSided) {
  ForEachPlacedFace(m, [&](int f, const int v[3]) {
    const TFaceVertex& fv = FaceVerts[f];
    const TFaceColor& fc = FaceCols[f];
    const int col[3] = {fc.col1, fc.col2, fc.col3};
    for (int c : col) {
      // Leaves the lambda only: this face is skipped before any of its vertices is sent, and the
      // loop goes on.
      if (c < 0 || c >= Colors.Size()) return;
    }
    const double tx[3] = {fv.tx1, fv.tx2, fv.tx3};
    const double ty[3] = {fv.ty1, fv.ty2, fv.ty3};
    auto corner = [&](int k) {
      const TRGBAColor& c = Colors[col[k]];
      glTexCoord2d(tx[k], ty[k]);
      glColor4f(c.r * p.r, c.g * p.g, c.b * p.b, c.a * p.a);
      Emit(Anchored(v, k));
    };
    corner(0);
    corner(1);
    corner(2);
    if (twoSided) {
      // Swapping the first two corners reverses the winding, so with back faces culled one of the
      // two copies still shows from either side.
      corner(1);
      corner(0);
      corner(2);
    }
  });
}

// Faux light: flat tint at the RVertexes corners.
void AdditiveFaces(const TModel& m, const TPureArgs& p, bool twoSided) {
  ForEachPlacedFace(m, [&](int, const int v[3]) {
    // One-sided faces send no normal and use whichever is current.
    if (twoSided) glNormal3f(p.nx, p.ny, p.nz);
    glColor4f(p.r, p.g, p.b, p.a);
    Emit(At(RVertexes[v[0]]));
    Emit(At(RVertexes[v[1]]));
    Emit(At(RVertexes[v[2]]));
    if (twoSided) {
      glNormal3f(-p.nx, -p.ny, -p.nz);
      Emit(At(RVertexes[v[1]]));
      Emit(At(RVertexes[v[0]]));
      Emit(At(RVertexes[v[2]]));
    }
  });
}

void ShadowFaces(const TModel& m) {
  ForEachPlacedFace(m, [&](int, const int v[3]) {
    Emit(Anchored(v, 0));
    Emit(Anchored(v, 1));
    Emit(Anchored(v, 2));
  });
}

int DrawPure(const TPureArgs& p, Sides sides) {
  const TModel* m = ModelAt(p.model);
  if (!m) return 0;
  // Must come before glBegin, since GL rejects enable and blend function changes inside a batch.
  if (sides != Sides::Shadow) PlainBlend(p.isGlass, p.isFauxLight);
  glBegin(GL_TRIANGLES);
  const float code = PlainCode(p);
  if (sides == Sides::Shadow) {
    if (p.isFauxLight == 0) ShadowFaces(*m);
  } else if (p.isFauxLight == 0) {
    SendCode(code, p.w);
    TexturedFaces(*m, p, sides == Sides::Two);
  } else {
    // The flags below 8 use only 1 and 2, so adding 4 cannot collide with them: 259 becomes 263.
    if (sides == Sides::Two) SendCode(double(code) + 4.0, p.w);
    AdditiveFaces(*m, p, sides == Sides::Two);
  }
  glEnd();
  return 0;
}

}  // namespace

int DrawGLModelPure(int model, float r, float g, float b, float a, int isLight, int isGlass,
                    int isFauxLight, int reflect, int shine, float nx, float ny, float nz,
                    float w) {
  return DrawPure({model, r, g, b, a, isLight, isGlass, isFauxLight, reflect, shine, nx, ny, nz, w},
                  Sides::One);
}

int DrawGLModelPureInv(int model, float r, float g, float b, float a, int isLight, int isGlass,
                       int isFauxLight, int reflect, int shine, float nx, float ny, float nz,
                       float w) {
  return DrawPure({model, r, g, b, a, isLight, isGlass, isFauxLight, reflect, shine, nx, ny, nz, w},
                  Sides::Two);
}

int DrawGLModelPureShadow(int model, float r, float g, float b, float a, int isLight,
                          int isGlass, int isFauxLight, int reflect, int shine, float nx,
                          float ny, float nz, float w) {
  return DrawPure({model, r, g, b, a, isLight, isGlass, isFauxLight, reflect, shine, nx, ny, nz, w},
                  Sides::Shadow);
}
