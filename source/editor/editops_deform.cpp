// The deformers: each rebuilds the weighted vertices of a model from their
// base copy in TVertexes, so the calls of one gesture do not compound
// (VertexScale, which works on the current positions, excepted).
#include <algorithm>
#include <cmath>

#include "platform/system/runtime.h"
#include "source/editor/editops.h"
#include "source/editor/editops_range.h"

using editops::EditModel;

namespace {

struct Offset {
  float x, y, z;
};

float Side(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

// A NaN weight fails this test too.
bool Weighted(float w) { return w > 0.0f; }

// Turns the pair (u, v) by a degrees.
void Turn(float& u, float& v, double a) {
  const double c = Cos(a), s = Sin(a);
  const float u2 = float(u * c + v * s), v2 = float(v * c - u * s);
  u = u2, v = v2;
}

// Writes a position, unless a component overflowed: the store never holds a
// coordinate that a saved file could not carry back.
void Place(TVertexSel& v, float x, float y, float z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  v.x = x, v.y = y, v.z = z;
}

// Runs fn(offset, weight, i) over the weighted vertices of the model, from
// the base offsets about the centre, and writes the results back.
template <class Fn>
int Deform(int index, float cx, float cy, float cz, Fn fn) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    TVertexSel& v = Vertexes[i];
    if (!Weighted(v.weight)) continue;
    const TVertex& base = TVertexes[i];
    Offset d{base.x - cx, base.y - cy, base.z - cz};
    fn(d, v.weight, i);
    Place(v, cx + d.x, cy + d.y, cz + d.z);
  }
  return 0;
}

float TendToOne(float p, float w) { return w >= 1.0f ? p : 1.0f + (p - 1.0f) * w; }
float Planar(float p, float w) { return w >= 1.0f ? p : p * w; }

// The horizontal and vertical components of a view, with their amounts;
// false for a code that names no view.
struct Plane {
  float Offset::*h;
  float Offset::*v;
  float ph, pv;
};

bool ViewPlane(int view, float px, float py, float pz, Plane& out) {
  switch (view) {
    case 101: out = {&Offset::x, &Offset::y, px, py}; return true;
    case 102: out = {&Offset::x, &Offset::z, px, pz}; return true;
    case 103: out = {&Offset::z, &Offset::y, pz, py}; return true;
    default: return false;
  }
}

// The box of the selected vertices' current positions, with its span per axis.
struct Box {
  float lo[3], span[3];
};

Box SquashBox(const TModel& m) {
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool first = true;
  for (int i = m.VertexStart; i <= m.VertexEnd; i++) {
    const TVertexSel& v = Vertexes[i];
    if (!v.sel) continue;
    const float p[3] = {v.x, v.y, v.z};
    for (int k = 0; k < 3; k++) {
      lo[k] = first ? p[k] : std::min(lo[k], p[k]);
      hi[k] = first ? p[k] : std::max(hi[k], p[k]);
    }
    first = false;
  }
  Box b;
  for (int k = 0; k < 3; k++) b.lo[k] = lo[k], b.span[k] = hi[k] - lo[k];
  return b;
}

// Position ratio of d on axis k; an axis the box does not span gives 0.
float Ratio(const Box& b, int k, float d) {
  return b.span[k] == 0.0f ? 0.0f : (d - b.lo[k]) / b.span[k];
}

int Axis(float Offset::*c) { return c == &Offset::x ? 0 : c == &Offset::y ? 1 : 2; }

int Squash(int index, float cx, float cy, float cz, float px, float py, float pz, int view,
           bool right) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  const Box box = SquashBox(*m);
  Plane pl{};
  const bool inView = ViewPlane(view, px, py, pz, pl);
  return Deform(index, cx, cy, cz, [&](Offset& d, float w, int i) {
    if (!inView) return;
    const float dh = d.*pl.h, dv = d.*pl.v;
    const int kh = Axis(pl.h), kv = Axis(pl.v);
    const float th = Ratio(box, kh, dh);
    float tv = Ratio(box, kv, dv);
    // The right squash of the left view measures its vertical ratio on
    // the current position, not the base offset.
    if (right && view == 103) tv = Ratio(box, 1, Vertexes[i].y);
    const float fv = right ? th : 1.0f - th;
    const float fh = right ? 1.0f - tv : tv;
    d.*pl.v = dv + Side(dv) * Planar(pl.pv, w) * fv;
    d.*pl.h = dh + Side(dh) * Planar(pl.ph, w) * fh;
  });
}

}  // namespace

int VertexNoise(int index, float cx, float cy, float cz, float nx, float ny, float nz) {
  return Deform(index, cx, cy, cz, [&](Offset& d, float w, int i) {
    const float xtra = Vertexes[i].xtra;
    if (nx != 0.0f) d.x += nx * xtra * w;
    if (ny != 0.0f) d.y += ny * xtra * w;
    if (nz != 0.0f) d.z += nz * xtra * w;
  });
}

int VertexBend(int index, float cx, float cy, float cz, float bx, float by, float bz) {
  return Deform(index, cx, cy, cz, [&](Offset& d, float w, int) {
    if (bz != 0.0f) {
      Turn(d.x, d.y, float(TendToOne(bz, w) * d.y));
    } else if (bx != 0.0f) {
      Turn(d.y, d.z, float(TendToOne(bx, w) * d.y));
    } else if (by != 0.0f) {
      Turn(d.x, d.z, float(TendToOne(by, w) * d.z));
    }
  });
}

int VertexTwist(int index, float cx, float cy, float cz, float tx, float ty, float tz) {
  return Deform(index, cx, cy, cz, [&](Offset& d, float w, int) {
    if (tz != 0.0f) {
      Turn(d.x, d.y, float(TendToOne(tz, w) * d.z));
    } else if (ty != 0.0f) {
      Turn(d.x, d.z, float(TendToOne(ty, w) * d.y));
    } else if (tx != 0.0f) {
      Turn(d.y, d.z, float(TendToOne(tx, w) * d.x));
    }
  });
}

int VertexRotate(int index, float cx, float cy, float cz, float rx, float ry, float rz) {
  return Deform(index, cx, cy, cz, [&](Offset& d, float w, int) {
    if (rz != 0.0f) {
      Turn(d.x, d.y, double(rz * w));
    } else if (ry != 0.0f) {
      Turn(d.x, d.z, double(ry * w));
    } else if (rx != 0.0f) {
      Turn(d.y, d.z, double(rx * w));
    }
  });
}

int VertexPinch(int index, float cx, float cy, float cz, float px, float py, float pz, int view) {
  Plane pl{};
  const bool inView = ViewPlane(view, px, py, pz, pl);
  return Deform(index, cx, cy, cz, [&](Offset& d, float w, int) {
    if (!inView) return;
    const float dh = d.*pl.h, dv = d.*pl.v;
    d.*pl.h = dh - Side(dh) * Planar(pl.ph, w) * dv;
    d.*pl.v = dv - Side(dv) * Planar(pl.pv, w) * dh;
  });
}

int VertexSheer(int index, float cx, float cy, float cz, float px, float py, float pz, int view) {
  Plane pl{};
  const bool inView = ViewPlane(view, px, py, pz, pl);
  return Deform(index, cx, cy, cz, [&](Offset& d, float w, int) {
    if (!inView) return;
    const float dh = d.*pl.h, dv = d.*pl.v;
    d.*pl.h = dh + Planar(pl.ph, w) * dv;
    d.*pl.v = dv + Planar(pl.pv, w) * dh;
  });
}

int VertexLSquash(int index, float cx, float cy, float cz, float px, float py, float pz, int view) {
  return Squash(index, cx, cy, cz, px, py, pz, view, false);
}

int VertexRSquash(int index, float cx, float cy, float cz, float px, float py, float pz, int view) {
  return Squash(index, cx, cy, cz, px, py, pz, view, true);
}

int VertexScale(int index, float cx, float cy, float cz, float sx, float sy, float sz) {
  const TModel* m = EditModel(index);
  if (!m) return 0;
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    TVertexSel& v = Vertexes[i];
    if (!Weighted(v.weight)) continue;
    const float w = v.weight;
    Place(v, (v.x - cx) * (1.0f + (1.0f - sx) * w) + cx, (v.y - cy) * (1.0f + (1.0f - sy) * w) + cy,
          (v.z - cz) * (1.0f + (1.0f - sz) * w) + cz);
  }
  return 0;
}

int VertexMove(int index, float mx, float my, float mz) {
  const TModel* m = EditModel(index);
  if (!m || (mx == 0.0f && my == 0.0f && mz == 0.0f)) return 0;
  if (gSnapOn > 0) {
    const float step = float(gSnapOn) * 0.1f;
    mx = float(Int(mx / step)) * step;
    my = float(Int(my / step)) * step;
    mz = float(Int(mz / step)) * step;
  }
  auto place = [&](int i, float w) {
    const TVertex& base = TVertexes[i];
    Place(Vertexes[i], base.x + mx * w, base.y + my * w, base.z + mz * w);
  };
  if (m->nType == MODEL_BONES) {
    if (m->VertexEnd - m->VertexStart + 1 < 2) return 0;
    if (Vertexes[m->VertexStart].sel) place(m->VertexStart, 1.0f);
    place(m->VertexStart + 1, 1.0f);
    return 0;
  }
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    if (Weighted(Vertexes[i].weight)) place(i, Vertexes[i].weight);
  }
  return 0;
}

int AxisMove(int index, float ax, float ay, float az) {
  TModel* m = ModelAt(index);
  if (!m) return 0;
  m->Axis.x = tempAxisX + ax;
  m->Axis.y = tempAxisY + ay;
  m->Axis.z = tempAxisZ + az;
  tempAxisX2 = m->Axis.x, tempAxisY2 = m->Axis.y, tempAxisZ2 = m->Axis.z;
  return 0;
}
