/*
 * Builds models as lists of coloured boxes and bakes them into shaded triangles. The Shape methods
 * append boxes or compose a further affine map onto each box's placement, leaving its corners
 * untouched until BuildMesh applies the map. SortFarToNear reorders the boxes and BuildMesh keeps
 * their order, so any sorting has to come before meshing. Normals and winding are worked out from
 * the placed corners, which lets mirrored, tilted and stretched boxes share one path.
 */
#include "tools/makeassets/voxel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Rounds before clamping, so 219.3 gives 219 and 300 gives 255; the long bounds match what lround
// returns.
uint8_t Channel(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

Xform Around(const float m[3][3], Vec3 pivot) {
  Xform x;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) x.m[i][j] = m[i][j];
  // p -> m (p - pivot) + pivot
  Vec3 mp = x.Apply(pivot);
  // x.t is still zero when Apply runs, so mp is the purely linear image of the pivot, and this
  // offset brings the pivot back onto itself.
  x.t = pivot - mp;
  return x;
}

// A zero vector comes back unchanged instead of being divided by zero.
Vec3 Normalised(Vec3 v) {
  float len = std::sqrt(Dot(v, v));
  return len > 0 ? v * (1.0f / len) : v;
}

// The renderer draws (x, y, -z).
Vec3 Drawn(Vec3 p) { return {p.x, p.y, -p.z}; }

// Corner i of a box: bit 0 picks hi.x, bit 1 hi.y, bit 2 hi.z.
constexpr int kQuads[6][4] = {
    {0, 2, 6, 4}, {1, 3, 7, 5},  // -x, +x
    {0, 1, 5, 4}, {2, 3, 7, 6},  // -y, +y
    {0, 1, 3, 2}, {4, 5, 7, 6},  // -z, +z
};

}  // namespace

Rgb Scaled(Rgb c, float f) { return {Channel(c.r * f), Channel(c.g * f), Channel(c.b * f)}; }

// The channel differences are taken as int, so mixing toward a darker colour works: 200 toward 100
// by 0.25 gives 175.
Rgb Mix(Rgb c, Rgb o, float t) {
  return {Channel(c.r + (o.r - c.r) * t), Channel(c.g + (o.g - c.g) * t),
          Channel(c.b + (o.b - c.b) * t)};
}

Vec3 Xform::Apply(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
}

Xform Xform::Then(const Xform& first) const {
  Xform r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = m[i][0] * first.m[0][j] + m[i][1] * first.m[1][j] + m[i][2] * first.m[2][j];
  // The offset is cleared because t is added separately below and would otherwise count twice.
  Xform linear = *this;
  linear.t = {};
  r.t = linear.Apply(first.t) + t;
  return r;
}

Xform Xform::Move(float x, float y, float z) {
  Xform r;
  r.t = {x, y, z};
  return r;
}

Xform Xform::Scale(float x, float y, float z) {
  Xform r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  return r;
}

Xform Xform::RotX(float degrees, Vec3 pivot) {
  float a = degrees * float(M_PI / 180.0), c = std::cos(a), s = std::sin(a);
  const float m[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
  return Around(m, pivot);
}

Xform Xform::RotY(float degrees, Vec3 pivot) {
  float a = degrees * float(M_PI / 180.0), c = std::cos(a), s = std::sin(a);
  const float m[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
  return Around(m, pivot);
}

Xform Xform::RotZ(float degrees, Vec3 pivot) {
  float a = degrees * float(M_PI / 180.0), c = std::cos(a), s = std::sin(a);
  const float m[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
  return Around(m, pivot);
}

Shape& Shape::box(float x0, float y0, float z0, float x1, float y1, float z1, Rgb c) {
  Box b;
  b.lo = {std::min(x0, x1), std::min(y0, y1), std::min(z0, z1)};
  b.hi = {std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)};
  b.colour = c;
  boxes.push_back(b);
  return *this;
}

Shape& Shape::cube(float cx, float cy, float cz, float sx, float sy, float sz, Rgb c) {
  return box(cx - sx / 2, cy - sy / 2, cz - sz / 2, cx + sx / 2, cy + sy / 2, cz + sz / 2, c);
}

// The bar is built upright from the origin, then turned by its angle from +y and its heading about
// y. Toward (1, 0, 0) the tilt is 90 and the heading 0. Points that coincide add nothing.
Shape& Shape::strut(Vec3 from, Vec3 to, float thickness, Rgb c) {
  Vec3 d = to - from;
  float length = std::sqrt(Dot(d, d));
  if (length <= 0) return *this;
  // The clamp keeps a rounding error just past 1 from making acos return NaN.
  float tilt = std::acos(std::clamp(d.y / length, -1.0f, 1.0f)) * float(180.0 / M_PI);
  float heading = std::atan2(-d.z, d.x) * float(180.0 / M_PI);
  Shape bar;
  bar.box(-thickness / 2, 0, -thickness / 2, thickness / 2, length, thickness / 2, c);
  // Tip +y over toward +x, swing it round to the direction, then move it.
  return add(bar, Xform::Move(from.x, from.y, from.z).Then(Xform::RotY(heading)).Then(Xform::RotZ(-tilt)));
}

Shape& Shape::round(float cx, float y0, float cz, float width, float y1, Rgb c) {
  // For width 1 the half edge is 0.415: flats lie 0.415 from the axis and corners about 0.587,
  // straddling the nominal radius of 0.5.
  float h = width / 2 * 0.83f;
  Shape r;
  r.box(-h, y0, -h, h, y1, h, c);
  r.add(Shape(r), Xform::RotY(45));
  return add(r, Xform::Move(cx, 0, cz));
}

// The other shape must not be this one, since push_back would grow the vector being walked; round
// and the mirrors pass a copy for that reason.
Shape& Shape::add(const Shape& other, const Xform& x) {
  for (Box b : other.boxes) {
    b.place = x.Then(b.place);
    boxes.push_back(b);
  }
  return *this;
}

Shape& Shape::mirrorZ() {
  Shape copy = *this;
  return add(copy, Xform::Scale(1, 1, -1));
}

Shape& Shape::mirrorX() {
  Shape copy = *this;
  return add(copy, Xform::Scale(-1, 1, 1));
}

Shape& Shape::transform(const Xform& x) {
  for (Box& b : boxes) b.place = x.Then(b.place);
  return *this;
}

Shape& Shape::recolour(Rgb c) {
  for (Box& b : boxes) b.colour = c;
  return *this;
}

void SortFarToNear(Shape& shape, float turn) {
  float a = turn * float(M_PI / 180.0);
  // From the viewer into the model, in model space (z is drawn negated).
  Vec3 into{std::sin(a) * 0.94f, -0.34f, std::cos(a) * 0.94f};
  // Larger means farther: at turn 0 a middle at z = 1 scores 0.94 and one at z = -1 scores -0.94,
  // so the back one is drawn first.
  auto depth = [&](const Box& b) { return Dot(b.place.Apply((b.lo + b.hi) * 0.5f), into); };
  std::stable_sort(shape.boxes.begin(), shape.boxes.end(),
                   [&](const Box& p, const Box& q) { return depth(p) > depth(q); });
}

float ShadeFactor(const Shading& s, Vec3 n) {
  n = Normalised(n);
  float vertical = n.y > 0 ? s.top : s.bottom;
  float depth = n.z < 0 ? s.front : s.back;
  // The squares of a unit normal sum to 1, making this a weighted average: halfway between top and
  // front, the defaults give 0.5 x 1.0 + 0.5 x 0.86 = 0.93.
  return n.y * n.y * vertical + n.z * n.z * depth + n.x * n.x * s.side;
}

Mesh BuildMesh(const Shape& shape, const Shading& shading) {
  Mesh mesh;
  mesh.vertices.reserve(shape.boxes.size() * 8);
  mesh.triangles.reserve(shape.boxes.size() * 12);
  for (const Box& b : shape.boxes) {
    int base = int(mesh.vertices.size());
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
      Vec3 local{(i & 1) ? b.hi.x : b.lo.x, (i & 2) ? b.hi.y : b.lo.y, (i & 4) ? b.hi.z : b.lo.z};
      corner[i] = b.place.Apply(local);
      mesh.vertices.push_back(corner[i]);
    }
    // Corners 0 and 7 are opposite, and affine maps keep midpoints, so this is the placed box's
    // centre.
    Vec3 centre = (corner[0] + corner[7]) * 0.5f;
    for (const auto& q : kQuads) {
      Vec3 faceCentre = (corner[q[0]] + corner[q[2]]) * 0.5f;
      Vec3 outward = faceCentre - centre;
      Vec3 normal = Cross(corner[q[1]] - corner[q[0]], corner[q[2]] - corner[q[0]]);
      // The corner order in kQuads doesn't settle which way the cross product points, and a mirror
      // reverses it, so the sign is taken from the centre.
      if (Dot(normal, outward) < 0) normal = normal * -1.0f;
      Rgb colour = Scaled(b.colour, ShadeFactor(shading, normal));
      // Order each triangle by its drawn winding: counter-clockwise from outside.
      Vec3 drawnNormal = Drawn(normal);
      for (const auto& tri : {std::array<int, 3>{q[0], q[1], q[2]}, std::array<int, 3>{q[0], q[2], q[3]}}) {
        Vec3 a = Drawn(corner[tri[0]]), bb = Drawn(corner[tri[1]]), c = Drawn(corner[tri[2]]);
        Triangle t;
        t.colour = colour;
        // On an unmirrored box the -z face keeps 0, 1, 3, while the +z face's 4, 5, 7 becomes 4,
        // 7, 5.
        if (Dot(Cross(bb - a, c - a), drawnNormal) >= 0)
          t.v[0] = base + tri[0], t.v[1] = base + tri[1], t.v[2] = base + tri[2];
        else
          t.v[0] = base + tri[0], t.v[1] = base + tri[2], t.v[2] = base + tri[1];
        mesh.triangles.push_back(t);
      }
    }
  }
  return mesh;
}
