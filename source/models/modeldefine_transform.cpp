/*
 * Places a model's vertices by fixed chains of rotation, scale and offset. Each transform takes
 * its slots from Range, reads the unplaced points from Vertexes and writes the result to the same
 * slots of RVertexes, so it can be run again without adding up. Most chains turn points with
 * XYZRotate, whose built-in quarter turn explains many of the swapped axes and signs;
 * RotateScaleModel and RotateScaleModelNormals use quaternion matrices instead. The order of steps
 * differs between the transforms, so they are not interchangeable.
 */
#include "source/models/modeldefine_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/system/runtime.h"

namespace {

// The model's vertex range, within the pools; false when there is no model.
bool Range(int model, int& first, int& last) {
  const TModel* m = ModelAt(model);
  if (!m) return false;
  first = std::max(m->VertexStart, 0);
  // VertexEnd is inclusive, and the smallest pool limits it, so one index is valid in all three. A
  // compound model, whose end lies one below its start, fails the test below.
  last = std::min({m->VertexEnd, Vertexes.Size() - 1, RVertexes.Size() - 1, TVertexes.Size() - 1});
  return first <= last;
}

vector3d Point(int i) {
  const TVertexSel& v = Vertexes[i];
  return {v.x, v.y, v.z};
}

void Store(TVertex& out, double x, double y, double z) {
  out.x = float(x);
  out.y = float(y);
  out.z = float(z);
}

// The products s·e that scale the TVertexes copy; at e = 1 (or not a
// number) the copy is the RVertexes entry itself.
struct ExtraScale {
  // The products are formed once per call, before the vertex loop.
  ExtraScale(const TVertex& s, float e)
      : copy(e == 1.0f || std::isnan(e)), x(s.x * e), y(s.y * e), z(s.z * e) {}
  bool copy;
  float x, y, z;
};

}  // namespace

int XYZRotate(vector3d& result, const vector3d& point, float a, float b, float c) {
  // The point is copied out first, which is what lets result and point be the same object.
  const double x = point.x, y = point.y, z = point.z;
  const double sc = Sin(c), cc = Cos(c);
  const double sb = Sin(-double(b)), cb = Cos(-double(b));
  const double sa = Sin(a), ca = Cos(a);
  const double x1 = x * cc - y * sc;
  const double y1 = x * sc + y * cc;
  const double y2 = y1 * ca - z * sa;
  const double z2 = y1 * sa + z * ca;
  // The turn by b + 90 is folded into this sine and cosine of -b. Traced with only c = 90: (1, 0,
  // 0) becomes x1 = 0, y1 = 1 and ends as (0, 1, 0).
  result.x = z2 * cb + x1 * sb;
  result.y = y2;
  result.z = z2 * sb - x1 * cb;
  return 0;
}

int XYZRotate2(float& rx, float& ry, float& rz, float x, float y, float z, float a, float b,
               float c) {
  vector3d r;
  XYZRotate(r, {x, y, z}, a, b, c);
  rx = float(r.x);
  ry = float(r.y);
  rz = float(r.z);
  return 0;
}

int YRotate(double v, float angle) {
  // Rounds to single precision before the turn. A value of 10 at 90 degrees gives -10 in outxRot
  // and 10 in outzrot.
  const double value = float(v);
  const double s = Sin(angle), c = Cos(angle);
  outxRot = value * c - value * s;
  outzrot = value * s + value * c;
  return 0;
}

int TransformRotateScaleGroup(int model, const TVertex& o, const TVertex& r, const TVertex& s,
                              const TVertex& g, const TVertex& m, const TVertex& h,
                              const TVertex& k) {
  int first, last;
  if (!Range(model, first, last)) return 0;
  vector3d R, P;
  for (int i = first; i <= last; i++) {
    XYZRotate(R, Point(i), g.x, g.y, g.z);
    P = {R.x * k.x + m.x, R.y * k.y + m.y, R.z * k.z + m.z};
    XYZRotate(R, P, h.x, h.y, h.z);
    // The object scale comes before the object rotation, so it stretches along the unrotated axes;
    // TransformRotateScaleGroup2 scales after its last rotation.
    P = {R.x * s.x, R.y * s.y, R.z * s.z};
    XYZRotate(R, P, r.x, r.y, r.z);
    Store(RVertexes[i], R.x + o.x, R.y + o.y, R.z + o.z);
  }
  return 0;
}

int TransformRotateScaleGroup2(int model, const TVertex& o, const TVertex& r, const TVertex& s,
                               float e, const TVertex& b, const TVertex& m, const TVertex& g,
                               const TVertex& k) {
  int first, last;
  if (!Range(model, first, last)) return 0;
  const ExtraScale se(s, e);
  vector3d R, P;
  for (int i = first; i <= last; i++) {
    XYZRotate(R, Point(i), g.x, g.y, g.z);
    // At zero angles the rotation has turned (x, y, z) into (z, y, -x), so R.x holds the member's
    // z and takes k.z, while R.z holds its x and takes k.x.
    P = {R.x * k.z - m.x, R.y * k.y + m.y, R.z * k.x - m.z};
    XYZRotate(R, P, -b.x, -b.y, -b.z);
    XYZRotate(R, R, r.x, r.y, r.z);
    Store(RVertexes[i], R.x * s.x + o.x, R.y * s.y + o.y, R.z * s.z + o.z);
    if (se.copy) {
      TVertexes[i] = RVertexes[i];
    } else {
      // Same rotated point and same offset, only the scale differs: the copy grows or shrinks
      // about o.
      Store(TVertexes[i], R.x * se.x + o.x, R.y * se.y + o.y, R.z * se.z + o.z);
    }
  }
  return 0;
}

int TransformRotateScaleModel(int model, const TVertex& o, const TVertex& r, const TVertex& s) {
  int first, last;
  if (!Range(model, first, last)) return 0;
  for (int i = first; i <= last; i++) {
    const TVertexSel& v = Vertexes[i];
    float x, y, z;
    XYZRotate2(x, y, z, v.x, v.y, v.z, r.x, r.y, r.z);
    // The offset is added on x and z and subtracted on y; TransformRotateScaleModel2 has these
    // signs the other way round.
    Store(RVertexes[i], double(x) * s.x + o.x, double(y) * s.y - o.y, double(z) * s.z + o.z);
  }
  return 0;
}

int TransformRotateScaleModel2(int model, const TVertex& o, const TVertex& r, const TVertex& s,
                               float e) {
  int first, last;
  if (!Range(model, first, last)) return 0;
  const ExtraScale se(s, e);
  vector3d R;
  for (int i = first; i <= last; i++) {
    XYZRotate(R, Point(i), r.x, r.y, r.z);
    Store(RVertexes[i], R.x * s.x - o.x, R.y * s.y + o.y, R.z * s.z - o.z);
    if (se.copy) {
      TVertexes[i] = RVertexes[i];
    } else {
      Store(TVertexes[i], R.x * se.x - o.x, R.y * se.y + o.y, R.z * se.z - o.z);
    }
  }
  return 0;
}

int TransformModel(int model, const TVertex& o, float t, float u) {
  int first, last;
  if (!Range(model, first, last)) return 0;
  for (int i = first; i <= last; i++) {
    const TVertexSel& v = Vertexes[i];
    // u scales the offset only and t the vertex only: x = 2, t = 3, o.x = 5, u = 10 gives 56.
    Store(RVertexes[i], double(v.x) * t + double(o.x) * u, -double(v.y) * t + double(o.y) * u,
          double(v.z) * t + double(o.z) * u);
  }
  return 0;
}

int RotateScaleGroupModel(int model, const TVertex& m, const TVertex& g, const TVertex& b,
                          const TVertex& k, float w) {
  int first, last;
  if (!Range(model, first, last)) return 0;
  // These shifts work with the quarter turn inside XYZRotate. With all angles 0 the first rotation
  // gives (x, -y, -z), the second changes nothing, and Store turns z back, so the result is (x,
  // -y, z).
  const float gb = g.y + 90.0f, gc = -g.z - 180.0f, bb = b.y - 90.0f;
  vector3d R, P;
  for (int i = first; i <= last; i++) {
    XYZRotate(R, Point(i), g.x, gb, gc);
    // m.z is subtracted because z is still turned over here; the sign change in Store makes it a
    // positive move.
    P = {(R.x + m.x) * k.x * w, (R.y + m.y) * k.y * w, (R.z - m.z) * k.z * w};
    XYZRotate(R, P, -b.x, bb, b.z);
    Store(RVertexes[i], R.x, R.y, -R.z);
  }
  return 0;
}

namespace {

void EulerMatrix(double m[16], float a, float b, float c) {
  // Both users of the quaternion form go through this one reordering and sign change of the
  // angles, so they turn alike.
  Quat q;
  EulerToQuat(q, {-double(b), c, -double(a)});
  CreateMatrixFromQuaternion(m, q);
}

}  // namespace

int RotateScaleModel(int model, float mx, float my, float mz, float a1, float b1, float c1,
                     float a2, float b2, float c2, float sx, float sy, float sz, float s) {
  int first, last;
  if (!Range(model, first, last)) return 0;
  double m1[16], m2[16];
  EulerMatrix(m1, a1, b1, c1);
  EulerMatrix(m2, a2, b2, c2);
  // The fourth component passes through: the matrices hold no translation.
  double v[4] = {0.0, 0.0, 0.0, 1.0};
  for (int i = first; i <= last; i++) {
    const TVertexSel& p = Vertexes[i];
    // v is reloaded for each vertex, since the multiplications below overwrite it.
    v[0] = double(p.x) * sx;
    v[1] = -double(p.y) * sy;
    v[2] = double(p.z) * sz;
    VectorMatrixMultiply(v, m1);
    v[0] += mx;
    v[1] += my;
    v[2] += mz;
    VectorMatrixMultiply(v, m2);
    // The second scaling also covers the move. Leaving rotations out, x = 1, sx = 2, mx = 3, s = 1
    // gives (1 * 2 + 3) * 2 = 10.
    Store(RVertexes[i], v[0] * sx * s, v[1] * sy * s, v[2] * sz * s);
  }
  return 0;
}

int RotateScaleModelNormals(float ox, float oy, float oz, float a, float b, float c, float vx,
                            float vy, float vz) {
  double m[16];
  EulerMatrix(m, a, b, c);
  double v[4] = {vx, vy, vz, 1.0};
  VectorMatrixMultiply(v, m);
  // The offset is added after the rotation, so it is not turned itself. The globals hold the last
  // call's result only.
  vectorNormalX = float(v[0] + ox);
  vectorNormalY = float(v[1] + oy);
  vectorNormalZ = float(v[2] + oz);
  return 0;
}
