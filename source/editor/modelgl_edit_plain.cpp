// The plain drawers: palette colours and positions only, no material
// channels. The editor draws its axis gizmo and outlines with them.
#include <GL/glew.h>

#include <algorithm>

#include "source/editor/modelgl_edit.h"
#include "source/models/modeldefine.h"

namespace {

// An offset in GL space, added after z is negated: a stored z of 0.3 with an offset of 0.1 lands
// at -0.2.
struct TOffset {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The corners of one face, once they are known to lie inside the pools.
struct TFaceCorners {
  // Pointers into the shared pools, meant for use during the visit and not for keeping.
  const TVertexSel* v[3];
  const TRGBAColor* c[3];
  int index;
};

// Calls visit for every face of the model's range whose corners and
// colours lie inside the pools.
template <class Visit>
void ForEachFace(int model, Visit visit) {
  const TModel* m = ModelAt(model);
  if (!m) return;
  const int first = std::max(m->FaceStart, 0);
  // FaceEnd is inclusive. An empty pool makes last -1, so the loop does not run.
  const int last = std::min({m->FaceEnd, FaceVerts.Size() - 1, FaceCols.Size() - 1});
  for (int f = first; f <= last; f++) {
    const TFaceVertex& fv = FaceVerts[f];
    const TFaceColor& fc = FaceCols[f];
    const int v[3] = {fv.v1, fv.v2, fv.v3};
    const int c[3] = {fc.col1, fc.col2, fc.col3};
    TFaceCorners fc3{};
    fc3.index = f;
    bool ok = true;
    for (int k = 0; k < 3; k++) {
      ok = ok && v[k] >= 0 && v[k] < Vertexes.Size() && c[k] >= 0 && c[k] < Colors.Size();
      // One bad corner drops the whole face, and the test comes before the pointers are formed.
      if (!ok) break;
      fc3.v[k] = &Vertexes[v[k]];
      fc3.c[k] = &Colors[c[k]];
    }
    if (ok) visit(fc3);
  }
}

void Vertex(const TVertexSel& p, const TOffset& o) {
  glVertex3f(p.x + o.x, p.y + o.y, -p.z + o.z);
}

// A face counts as selected by its own three flags or by its three vertices. FaceSelect may be
// shorter than the face pool, in which case the vertices alone decide.
bool Selected(const TFaceCorners& f) {
  if (f.index < FaceSelect.Size()) {
    const TFaceVertex& s = FaceSelect[f.index];
    if (s.v1 != 0 && s.v2 != 0 && s.v3 != 0) return true;
  }
  return f.v[0]->sel != 0 && f.v[1]->sel != 0 && f.v[2]->sel != 0;
}

// The three edges 1-2, 2-3, 3-1; with alpha >= 0 each in its first corner's
// colour at that alpha.
void Outline(const TFaceCorners& f, const TOffset& o, float alpha) {
  // Emits six vertices into a GL_LINES batch that the caller must have opened.
  for (int k = 0; k < 3; k++) {
    const int n = (k + 1) % 3;
    if (alpha >= 0.0f) glColor4f(f.c[k]->r, f.c[k]->g, f.c[k]->b, alpha);
    Vertex(*f.v[k], o);
    Vertex(*f.v[n], o);
  }
}

void WirePerFace(int model, float alpha, const TOffset& o) {
  ForEachFace(model, [&](const TFaceCorners& f) {
    glBegin(GL_LINES);
    Outline(f, o, alpha);
    glEnd();
  });
}

}  // namespace

int DrawGLModel(int model, float alpha) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  // One batch spans all faces, so the visitor may issue just colours and vertices until glEnd.
  glBegin(GL_TRIANGLES);
  ForEachFace(model, [&](const TFaceCorners& f) {
    const bool sel = Selected(f);
    for (int k = 0; k < 3; k++) {
      const TRGBAColor& c = *f.c[k];
      if (sel) {
        // Selected faces are pulled halfway to yellow: a grey of 0.4 becomes (0.7, 0.7, 0.2).
        glColor4f(0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f * c.b, c.a * alpha);
      } else {
        glColor4f(c.r, c.g, c.b, c.a * alpha);
      }
      Vertex(*f.v[k], {});
    }
  });
  glEnd();
  // Blending is switched off whatever it was before the call, and the blend function stays as set
  // above.
  glDisable(GL_BLEND);
  return 0;
}

int DrawGLModelWire(int model, float alpha) {
  WirePerFace(model, alpha, {});
  return 0;
}

int DrawGLModelWire2(int model) {
  glColor4f(1, 1, 0, 1);
  ForEachFace(model, [&](const TFaceCorners& f) {
    glBegin(GL_LINES);
    // The negative alpha keeps Outline from setting colours, so the yellow above holds for every
    // face.
    Outline(f, {}, -1.0f);
    glEnd();
  });
  return 0;
}

int DrawGLModelWire3(int model, float alpha, float offsetX, float offsetY, float offsetZ) {
  WirePerFace(model, alpha, {offsetX, offsetY, offsetZ});
  return 0;
}

int DrawGLModelEdge(int model) {
  glBegin(GL_LINES);
  glColor4f(0.8f, 0.8f, 0.8f, 1.0f);
  // Each face brings its own three edges, so an edge shared by two faces is drawn twice.
  ForEachFace(model, [&](const TFaceCorners& f) { Outline(f, {}, -1.0f); });
  glEnd();
  return 0;
}

int DrawGLColModel3(int model, float offsetX, float offsetY, float offsetZ) {
  const TOffset o{offsetX, offsetY, offsetZ};
  ForEachFace(model, [&](const TFaceCorners& f) {
    // The first corner's colour fills the whole face, fully opaque.
    glColor4f(f.c[0]->r, f.c[0]->g, f.c[0]->b, 1.0f);
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < 3; k++) Vertex(*f.v[k], o);
    glEnd();
  });
  return 0;
}
