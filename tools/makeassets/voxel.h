// Box geometry for the generated models: every model is a list of boxes
// (each with its own affine placement), turned into a triangle mesh whose
// face colours carry the shading, since the game's scene pass does no
// lighting of its own.
//
// Model space: y is up, a tile is 1 x 1 with its floor top at y = 0, and the
// renderer draws z negated, so the model's -z side faces the camera.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};
// The colour scaled by f (each channel clamped to 0..255).
Rgb Scaled(Rgb c, float f);
// The colour mixed toward other by t (0 keeps c, 1 gives other).
Rgb Mix(Rgb c, Rgb other, float t);

// An affine map p -> m * p + t.
struct Xform {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;
  Vec3 Apply(Vec3 p) const;
  // this after first: p -> this(first(p)).
  Xform Then(const Xform& first) const;
  static Xform Move(float x, float y, float z);
  static Xform Scale(float x, float y, float z);
  // Turns about an axis through pivot, by degrees (right-handed, model space).
  static Xform RotX(float degrees, Vec3 pivot = {});
  static Xform RotY(float degrees, Vec3 pivot = {});
  static Xform RotZ(float degrees, Vec3 pivot = {});
};

struct Box {
  Vec3 lo, hi;  // corners before placement
  Rgb colour;
  Xform place;
};

// A model under construction.
class Shape {
 public:
  std::vector<Box> boxes;

  // A box between two corners.
  Shape& box(float x0, float y0, float z0, float x1, float y1, float z1, Rgb c);
  // A box by its centre and size.
  Shape& cube(float cx, float cy, float cz, float sx, float sy, float sz, Rgb c);
  // A square bar of the given thickness from one point to another.
  Shape& strut(Vec3 from, Vec3 to, float thickness, Rgb c);
  // A box with its corners cut: the box and a copy turned 45 degrees about
  // the vertical axis, for round things.
  Shape& round(float cx, float y0, float cz, float width, float y1, Rgb c);
  // Another shape, placed by x.
  Shape& add(const Shape& other, const Xform& x = {});
  // Adds the mirror image of every box across z = 0 (left-right twins of a
  // model that faces along x) or across x = 0 (twins of one facing the camera).
  Shape& mirrorZ();
  Shape& mirrorX();
  // Places every box by x.
  Shape& transform(const Xform& x);
  // Every box recoloured.
  Shape& recolour(Rgb c);
  bool empty() const { return boxes.empty(); }
};

// The heads-up display and the cards draw models without a depth test, so
// a model's boxes must come far to near for the viewer. Orders the boxes
// (stably, by their middles) for a viewer in front of the model turned by
// `turn` degrees about y, as the cards turn their pictures, looking a
// little down on it.
void SortFarToNear(Shape& shape, float turn);

// How bright each side of a box is drawn, by the direction it faces.
struct Shading {
  float top = 1.0f;
  float front = 0.86f;  // the camera side (model -z)
  float side = 0.74f;   // +x and -x
  float back = 0.66f;   // model +z
  float bottom = 0.5f;
};
// Glyphs are seen head-on, so their front is the brightest side.
constexpr Shading kGlyphShading{0.9f, 1.0f, 0.72f, 0.6f, 0.5f};

// The brightness of a face whose outward unit normal is n.
float ShadeFactor(const Shading& shading, Vec3 n);

struct Triangle {
  int v[3];  // indices into Mesh::vertices
  Rgb colour;
};

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Triangle> triangles;
};

// Eight corners and twelve triangles per box, in box order. Each triangle
// turns counter-clockwise seen from outside once z is negated, as the
// renderer draws it, so back-face culling keeps the outside.
Mesh BuildMesh(const Shape& shape, const Shading& shading = {});
