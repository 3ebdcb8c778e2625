// Placing a model for drawing: each transform reads the model's vertices from
// Vertexes and writes the placed copies over the model's vertex range in
// RVertexes (and, for the forms ending in 2, TVertexes). Angles are in
// degrees; triples are passed as TVertex (x, y, z).
//
// Every transform returns 0; a model index outside the store or naming an
// empty slot writes nothing, and so does an empty vertex range.
#pragma once

#include "source/models/modeldefine.h"
#include "source/models/quat.h"

// The store's Euler rotation: about Z by c, then X by a, then Y by b + 90.
// With all angles 0 it is a quarter turn, (x, y, z) -> (z, y, -x); with
// b = -90 alone it is the identity. result may be point.
int XYZRotate(vector3d& result, const vector3d& point, float a, float b, float c);
// The same rotation on single-precision values.
int XYZRotate2(float& rx, float& ry, float& rz, float x, float y, float z, float a, float b,
               float c);
// The point (v, v) turned in the x-z plane, into outxRot and outzrot.
int YRotate(double v, float angle);

// o offset, r object rotation, s object scale, g member rotation, m move,
// h second rotation, k member scale.
int TransformRotateScaleGroup(int model, const TVertex& o, const TVertex& r, const TVertex& s,
                              const TVertex& g, const TVertex& m, const TVertex& h,
                              const TVertex& k);
// e extra scale of the TVertexes copy, b base rotation (undone), m move
// (subtracted on x and z), k member scale (x and z swapped).
int TransformRotateScaleGroup2(int model, const TVertex& o, const TVertex& r, const TVertex& s,
                               float e, const TVertex& b, const TVertex& m, const TVertex& g,
                               const TVertex& k);
int TransformRotateScaleModel(int model, const TVertex& o, const TVertex& r, const TVertex& s);
int TransformRotateScaleModel2(int model, const TVertex& o, const TVertex& r, const TVertex& s,
                               float e);
// No rotation: (x·t + o.x·u, -y·t + o.y·u, z·t + o.z·u).
int TransformModel(int model, const TVertex& o, float t, float u);
// A group member in the orthographic views: m move, g rotation, b base
// rotation, k member scale, w overall scale.
int RotateScaleGroupModel(int model, const TVertex& m, const TVertex& g, const TVertex& b,
                          const TVertex& k, float w);

// The quaternion form: y turned over, scaled by (sx, sy, sz), rotated by the
// first triple, moved, rotated by the second, scaled by (sx, sy, sz) again
// and by s.
int RotateScaleModel(int model, float mx, float my, float mz, float a1, float b1, float c1,
                     float a2, float b2, float c2, float sx, float sy, float sz, float s);
// One vector rotated by (a, b, c) and moved by o, into vectorNormalX/Y/Z.
int RotateScaleModelNormals(float ox, float oy, float oz, float a, float b, float c, float vx,
                            float vy, float vz);
