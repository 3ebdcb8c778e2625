// The flat plot of one model from the screen positions its view left in
// AVertexes: outlines with corner and bend markers, plain outlines,
// translucent and textured fills; and the small drawers built on it.
#include <GL/gl.h>

#include "source/editor/editops_flat.h"
#include "source/editor/editops_views.h"

using namespace editops;

namespace {

// Makes no range check, so the index must already be known to lie in AVertexes.
const TVertex& P(int v) { return AVertexes[v]; }

// The three edges, each in its first corner's palette colour at 225.
void ColouredEdges(int f) {
  const TFaceVertex& fv = FaceVerts[f];
  const TFaceColor& fc = FaceCols[f];
  PaletteColour(fc.col1, 225.0);
  Line(fv.v1, fv.v2);
  PaletteColour(fc.col2, 225.0);
  Line(fv.v2, fv.v3);
  PaletteColour(fc.col3, 225.0);
  Line(fv.v3, fv.v1);
}

// Each corner gets an outlined square 4 units wide. A corner with a bend weight gets two larger
// ones around it, so at (50, 50) the squares run 48 to 52, 47 to 53 and 46 to 54.
void Markers(int f) {
  const TFaceVertex& fv = FaceVerts[f];
  // This stays in force after the call, which is why style 0 in DrawModel sets 0.4 again for each
  // face.
  SetDrawAlpha(1.0f);
  for (int k = 0; k < 3; k++) {
    const int v = Corner(fv, k);
    PlotVertex(Int(P(v).x), Int(P(v).y), 2);
  }
  // A second loop keeps the weight colours away from the plain squares, which are drawn in the
  // colour of the last edge.
  for (int k = 0; k < 3; k++) {
    const int v = Corner(fv, k);
    const float w = BendVertexes[size_t(v)];
    // Written as a negation so that a NaN weight is skipped along with zero and negative ones.
    if (!(w > 0)) continue;
    WeightColour(w, 512);
    PlotVertex(Int(P(v).x), Int(P(v).y), 3);
    PlotVertex(Int(P(v).x), Int(P(v).y), 4);
  }
}

// One GL polygon at half the palette alpha; textured when tex.
void Fill(int f, bool tex) {
  const TFaceVertex& fv = FaceVerts[f];
  const TFaceColor& fc = FaceCols[f];
  const int corners[3] = {fv.v1, fv.v2, fv.v3};
  const int cols[3] = {fc.col1, fc.col2, fc.col3};
  const float tx[3] = {fv.tx1, fv.tx2, fv.tx3}, ty[3] = {fv.ty1, fv.ty2, fv.ty3};
  glBegin(GL_POLYGON);
  for (int k = 0; k < 3; k++) {
    const TRGBAColor& c = Colors[cols[k]];
    // GL attaches the current texture coordinate and colour to a vertex when glVertex is called,
    // so both must be set before it.
    if (tex) glTexCoord2d(tx[k], ty[k]);
    glColor4f(c.r, c.g, c.b, c.a * 0.5f);
    glVertex2f(P(corners[k]).x, P(corners[k]).y);
  }
  glEnd();
}

// The atlas named by TextureImageName, loaded once per name.
TDrawImage* Atlas() {
  if (TextureImageName != TextureMapFilename) {
    // The name is recorded even when the load yields null, so a failing name is not tried again
    // until TextureImageName changes. TextureMapImage keeps ownership; callers get a borrowed
    // pointer.
    TextureMapImage = LoadDrawImage(TextureImageName);
    TextureMapFilename = TextureImageName;
  }
  return TextureMapImage.get();
}

}  // namespace

int PlotVertex(int x, int y, int h) {
  const float x0 = float(x - h), y0 = float(y - h), x1 = float(x + h), y1 = float(y + h);
  DrawLine(x0, y0, x1, y0);
  DrawLine(x1, y0, x1, y1);
  DrawLine(x1, y1, x0, y1);
  DrawLine(x0, y1, x0, y0);
  return 0;
}

int DrawModel(int model, int points, int style) {
  // Texturing left on by earlier drawing would tint the plain lines and fills.
  glDisable(GL_TEXTURE_2D);
  const TModel* m = DrawModelAt(model);
  if (!m) return 0;
  switch (style) {
    case 0:
      ForShownFaces(*m, [](int f) {
        SetDrawAlpha(0.4f);
        ColouredEdges(f);
        Markers(f);
      });
      break;
    case 1:
      ForShownFaces(*m, ColouredEdges);
      break;
    case 2:
      ForShownFaces(*m, [](int f) { Fill(f, false); });
      break;
    case 3:
      // Without an atlas the style falls back to the plain translucent fill of style 2.
      if (TDrawImage* atlas = Atlas()) {
        glBindTexture(GL_TEXTURE_2D, atlas->Texture());
        // Wrap modes belong to the bound texture, so they follow the bind. Clamping stops
        // coordinates outside 0 to 1 from repeating the atlas.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glEnable(GL_TEXTURE_2D);
        ForShownFaces(*m, [](int f) { Fill(f, true); });
        glDisable(GL_TEXTURE_2D);
      } else {
        ForShownFaces(*m, [](int f) { Fill(f, false); });
      }
      break;
    default:
      break;
  }
  // Runs after the faces so the dots lie on top, and covers the whole vertex range, including
  // vertices that no shown face uses.
  if (ShowVertexNumbers && points) {
    SetDrawAlpha(1.0f);
    SetDrawColor(205, 205, 205);
    for (int v = m->VertexStart; v <= m->VertexEnd; v++) Plot(P(v).x, P(v).y);
  }
  return 0;
}

int DrawModelfilled(int model) {
  glDisable(GL_TEXTURE_2D);
  const TModel* m = DrawModelAt(model);
  if (!m) return 0;
  ForShownFaces(*m, [](int f) {
    const TFaceVertex& fv = FaceVerts[f];
    const TFaceColor& fc = FaceCols[f];
    glBegin(GL_POLYGON);
    for (int k = 0; k < 3; k++) {
      const TRGBAColor& c = Colors[k == 0 ? fc.col1 : k == 1 ? fc.col2 : fc.col3];
      glColor4f(c.r, c.g, c.b, c.a);
      glVertex2f(P(Corner(fv, k)).x, P(Corner(fv, k)).y);
    }
    glEnd();
    // Outlining face by face lets a later face's fill cover an earlier face's edges.
    ColouredEdges(f);
  });
  return 0;
}

int DrawModelLine(int model, int red, int green, int blue) {
  glDisable(GL_TEXTURE_2D);
  // A red of -1 asks for the default yellow, whatever green and blue hold; DrawPoseModel uses this
  // for the bone under edit.
  if (red == -1) {
    Colour(255, 255, 0);
  } else {
    Colour(red, green, blue);
  }
  const TModel* m = DrawModelAt(model);
  if (!m) return 0;
  ForShownFaces(*m, [](int f) {
    const TFaceVertex& fv = FaceVerts[f];
    Line(fv.v1, fv.v2);
    Line(fv.v2, fv.v3);
    Line(fv.v3, fv.v1);
  });
  return 0;
}
