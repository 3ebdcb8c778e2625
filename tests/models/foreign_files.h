// Foreign model files built byte by byte (VOX, B3D, simple mesh) and OBJ text
// written from meshes whose shape is known by construction, for the tests,
// the fuzz seeds and the benchmark.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/models/model_bytes.h"

// ---- VOX -----------------------------------------------------------------------

struct Voxel {
  uint8_t x, y, z, color;
};

// A chunk: id, content size, children size, content, children.
Bytes VoxChunk(std::string_view id, const Bytes& content, const Bytes& children = {});
// "VOX ", version 150, then the chunks.
Bytes VoxFile(std::initializer_list<Bytes> chunks);
Bytes VoxSize(int x, int y, int z);
Bytes VoxXyzi(const std::vector<Voxel>& voxels);
// 256 records; record i is (i, 255 - i, i / 2, 255) unless given.
Bytes VoxRgba(const std::vector<std::array<uint8_t, 4>>& records = {});
// The usual layout: MAIN holding SIZE and XYZI as its children.
Bytes VoxModel(int sx, int sy, int sz, const std::vector<Voxel>& voxels);

// ---- B3D -----------------------------------------------------------------------

Bytes B3dChunk(std::string_view tag, const Bytes& content);
Bytes B3dFile(int version, const Bytes& content);
// Vertex positions; normals, colours and texture sets filled as flags and
// sets ask.
Bytes B3dVrts(int flags, int sets, int setSize, const std::vector<std::array<float, 3>>& vertices);
Bytes B3dTris(int brush, const std::vector<std::array<int, 3>>& triangles);
Bytes B3dMesh(const Bytes& content);
// A node at some position, scale and rotation (none of which is applied).
Bytes B3dNode(std::string_view name, const Bytes& content);

// ---- Simple mesh ---------------------------------------------------------------

struct My3dVertex {
  float x, y, z, r, g, b;
};
Bytes My3dSurface(const std::vector<My3dVertex>& vertices,
                  const std::vector<std::array<int, 3>>& triangles);
Bytes My3dFile(const std::vector<Bytes>& surfaces);

// ---- OBJ -----------------------------------------------------------------------

// Polygons over 1-based vertex numbers.
struct ObjMesh {
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::vector<int>> polygons;
  int Triangles() const;
  std::array<float, 3> Min() const;
  std::array<float, 3> Max() const;
};

// A box from -h to h with one side written as a pentagon (a corner on the
// middle of an edge): five quads and a pentagon, 13 triangles, each polygon
// counter-clockwise seen from outside.
ObjMesh ObjBox(float hx, float hy, float hz);
// A sphere of `segments` around and `rings` bands, centred at c, its caps
// written as single polygons of `segments` corners.
ObjMesh ObjSphere(float radius, int segments, int rings, std::array<float, 3> c);

enum class ObjCorners { Full, NoTexture, Bare };  // v/vt/vn, v//vn, v
// The mesh as OBJ text, with the comments, object, group, smoothing and
// material lines of an exporter; CR LF line ends when crlf.
std::string ObjText(const ObjMesh& mesh, ObjCorners corners, bool crlf);

// ---- The sample of each kind ---------------------------------------------------

// The files that the tests and the contact sheet load.
Bytes SampleVox();     // a small house of palette colours
std::string SampleObj();  // the box
Bytes SampleMy3d();    // two coloured surfaces
Bytes SampleB3d();     // a mesh of two triangle sets
