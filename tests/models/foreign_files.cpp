/*
 * Builds small model files in memory, from the inside out: each builder returns a finished byte
 * buffer, and a chunk function wraps it behind a tag and a size measured from that buffer. Content
 * therefore has to be complete before it is wrapped, since bytes added later would not be counted.
 * The OBJ part works in two steps instead, first a mesh of numbered vertices and polygons, then
 * its text in a chosen corner style. The samples at the end go through the same builders.
 */
#include "tests/models/foreign_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// ---- VOX -----------------------------------------------------------------------

Bytes VoxChunk(std::string_view id, const Bytes& content, const Bytes& children) {
  Bytes b;
  // Each size leaves out the chunk's own 12-byte header, but the children's size counts the
  // headers inside them: a SIZE chunk has 12 content bytes and adds 24 to its parent.
  b.Text(id).I(int32_t(content.data.size())).I(int32_t(children.data.size()));
  return b.Add(content).Add(children);
}

Bytes VoxFile(std::initializer_list<Bytes> chunks) {
  Bytes b;
  b.Text("VOX ").I(150);
  for (const Bytes& c : chunks) b.Add(c);
  return b;
}

Bytes VoxSize(int x, int y, int z) { return VoxChunk("SIZE", Bytes().Ints({x, y, z})); }

Bytes VoxXyzi(const std::vector<Voxel>& voxels) {
  Bytes content;
  content.I(int32_t(voxels.size()));
  for (const Voxel& v : voxels) content.B(v.x).B(v.y).B(v.z).B(v.color);
  return VoxChunk("XYZI", content);
}

Bytes VoxRgba(const std::vector<std::array<uint8_t, 4>>& records) {
  Bytes content;
  for (int i = 0; i < 256; i++) {
    if (size_t(i) < records.size()) {
      for (uint8_t c : records[size_t(i)]) content.B(c);
    } else {
      content.B(uint8_t(i)).B(uint8_t(255 - i)).B(uint8_t(i / 2)).B(255);
    }
  }
  return VoxChunk("RGBA", content);
}

Bytes VoxModel(int sx, int sy, int sz, const std::vector<Voxel>& voxels) {
  return VoxFile({VoxChunk("MAIN", {}, Bytes().Add(VoxSize(sx, sy, sz)).Add(VoxXyzi(voxels)))});
}

// ---- B3D -----------------------------------------------------------------------

Bytes B3dChunk(std::string_view tag, const Bytes& content) {
  return Bytes().Text(tag).I(int32_t(content.data.size())).Add(content);
}

Bytes B3dFile(int version, const Bytes& content) {
  return B3dChunk("BB3D", Bytes().I(version).Add(content));
}

Bytes B3dVrts(int flags, int sets, int setSize, const std::vector<std::array<float, 3>>& vertices) {
  Bytes c;
  c.Ints({flags, sets, setSize});
  // The order within a record is fixed: position, normal, colour, texture values. Flags 1 with one
  // set of 2 gives 3 + 3 + 2 = 8 floats, 32 bytes a vertex.
  for (const auto& v : vertices) {
    c.Floats({v[0], v[1], v[2]});
    if (flags & 1) c.Floats({0, 1, 0});
    if (flags & 2) c.Floats({1, 0.5f, 0.25f, 1});
    for (int k = 0; k < sets * setSize; k++) c.F(0.5f);
  }
  return B3dChunk("VRTS", c);
}

Bytes B3dTris(int brush, const std::vector<std::array<int, 3>>& triangles) {
  Bytes c;
  // No triangle count is written; it follows from the chunk size, as in (28 - 4) / 12 = 2
  // triangles.
  c.I(brush);
  for (const auto& t : triangles) c.Ints({t[0], t[1], t[2]});
  return B3dChunk("TRIS", c);
}

Bytes B3dMesh(const Bytes& content) { return B3dChunk("MESH", Bytes().I(-1).Add(content)); }

Bytes B3dNode(std::string_view name, const Bytes& content) {
  Bytes c;
  // Ten floats of position, scale and rotation follow the zero byte. As none is zero or one, a
  // reader that applied them would shift the coordinates the tests expect.
  c.Text(name).B(0).Floats({5, 6, 7, 2, 2, 2, 0.5f, 0.5f, 0.5f, 0.5f});
  return B3dChunk("NODE", c.Add(content));
}

// ---- Simple mesh ---------------------------------------------------------------

Bytes My3dSurface(const std::vector<My3dVertex>& vertices,
                  const std::vector<std::array<int, 3>>& triangles) {
  Bytes b;
  b.I(int32_t(vertices.size()));
  for (const My3dVertex& v : vertices) b.Floats({v.x, v.y, v.z, 0, 0, 1, v.r, v.g, v.b, 0, 0, 0});
  b.I(int32_t(triangles.size()));
  for (const auto& t : triangles) b.Ints({t[0], t[1], t[2]});
  return b;
}

Bytes My3dFile(const std::vector<Bytes>& surfaces) {
  Bytes b;
  b.I(int32_t(surfaces.size()));
  for (const Bytes& s : surfaces) b.Add(s);
  return b;
}

// ---- OBJ -----------------------------------------------------------------------

int ObjMesh::Triangles() const {
  int n = 0;
  for (const auto& p : polygons) n += int(p.size()) - 2;
  return n;
}

std::array<float, 3> ObjMesh::Min() const {
  // Starting from a real vertex instead of zero keeps the bounds right for a mesh that lies wholly
  // on one side of the origin; at() throws if there are no vertices.
  std::array<float, 3> m = vertices.at(0);
  for (const auto& v : vertices) {
    for (int k = 0; k < 3; k++) m[size_t(k)] = std::min(m[size_t(k)], v[size_t(k)]);
  }
  return m;
}

std::array<float, 3> ObjMesh::Max() const {
  std::array<float, 3> m = vertices.at(0);
  for (const auto& v : vertices) {
    for (int k = 0; k < 3; k++) m[size_t(k)] = std::max(m[size_t(k)], v[size_t(k)]);
  }
  return m;
}

ObjMesh ObjBox(float hx, float hy, float hz) {
  ObjMesh m;
  // Vertices 1 to 4 are the -hz side, 5 to 8 the hz side; 9 halves the edge from 1 to 2 and
  // appears in the pentagon alone, so it leaves the bounds as they were.
  m.vertices = {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, hy, -hz}, {-hx, hy, -hz}, {-hx, -hy, hz},
                {hx, -hy, hz},   {hx, hy, hz},   {-hx, hy, hz}, {0, -hy, -hz}};
  // Counter-clockwise seen from outside, as exporters write them.
  m.polygons = {{1, 4, 3, 2, 9}, {5, 6, 7, 8}, {1, 2, 6, 5}, {4, 8, 7, 3}, {1, 5, 8, 4}, {2, 3, 7, 6}};
  return m;
}

ObjMesh ObjSphere(float radius, int segments, int rings, std::array<float, 3> c) {
  ObjMesh m;
  const double kDeg = 3.141592653589793 / 180.0;
  // The poles get no vertex: circles run from 1 to rings - 1, so with 4 rings the flat caps sit at
  // 0.707 of the radius. Rings must be 2 or more.
  for (int k = 1; k < rings; k++) {
    const double theta = 180.0 * k / rings * kDeg;
    for (int j = 0; j < segments; j++) {
      const double phi = 360.0 * j / segments * kDeg;
      m.vertices.push_back({float(c[0] + radius * std::sin(theta) * std::cos(phi)),
                            float(c[1] + radius * std::cos(theta)),
                            float(c[2] + radius * std::sin(theta) * std::sin(phi))});
    }
  }
  // OBJ numbers count from 1, and the remainder closes the circle: with 8 segments, at(2, 8) is 9,
  // the same as at(2, 0).
  auto at = [segments](int ring, int j) { return (ring - 1) * segments + j % segments + 1; };
  for (int k = 1; k < rings - 1; k++) {
    for (int j = 0; j < segments; j++) {
      m.polygons.push_back({at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j)});
    }
  }
  std::vector<int> top, bottom;
  for (int j = 0; j < segments; j++) {
    // The top cap runs round against the bottom one, so that both are counter-clockwise seen from
    // outside.
    top.push_back(at(1, segments - j));
    bottom.push_back(at(rings - 1, j));
  }
  m.polygons.push_back(top);
  m.polygons.push_back(bottom);
  return m;
}

std::string ObjText(const ObjMesh& mesh, ObjCorners corners, bool crlf) {
  std::string text;
  const char* end = crlf ? "\r\n" : "\n";
  auto line = [&](const std::string& s) {
    text += s;
    text += end;
  };
  char buf[128];
  line("# made by the model tests");
  line("mtllib shape.mtl");
  line("o Shape");
  for (const auto& v : mesh.vertices) {
    std::snprintf(buf, sizeof buf, "v %.6f %.6f %.6f", double(v[0]), double(v[1]), double(v[2]));
    line(buf);
  }
  // One texture line per vertex lets a corner use its vertex number for both, as in 5/5/1; the
  // single normal is always 1.
  for (size_t i = 0; i < mesh.vertices.size(); i++) line("vt 0.250000 0.750000");
  line("vn 0.000000 1.000000 0.000000");
  line("g part");
  line("usemtl grey");
  line("s 1");
  for (const auto& p : mesh.polygons) {
    std::string f = "f";
    for (int v : p) {
      switch (corners) {
        case ObjCorners::Full: std::snprintf(buf, sizeof buf, " %d/%d/1", v, v); break;
        case ObjCorners::NoTexture: std::snprintf(buf, sizeof buf, " %d//1", v); break;
        case ObjCorners::Bare: std::snprintf(buf, sizeof buf, " %d", v); break;
      }
      f += buf;
    }
    line(f);
  }
  line("s off");
  line("# end");
  return text;
}

// ---- Samples -------------------------------------------------------------------

Bytes SampleVox() {
  // A green floor, red walls with a door and a white roof: default palette.
  std::vector<Voxel> voxels;
  for (uint8_t x = 0; x < 6; x++) {
    for (uint8_t y = 0; y < 6; y++) voxels.push_back({x, y, 0, 186});
  }
  for (uint8_t z = 1; z < 4; z++) {
    for (uint8_t k = 0; k < 6; k++) {
      // The door is the gap at x = 2 for z 1 and 2; the voxel at z 3 closes it above.
      if (!(k == 2 && z < 3)) voxels.push_back({k, 0, z, 36});
      voxels.push_back({k, 5, z, 36});
      // Corners are skipped because the two walls above already hold them, so no voxel is listed
      // twice.
      if (k > 0 && k < 5) {
        voxels.push_back({0, k, z, 36});
        voxels.push_back({5, k, z, 36});
      }
    }
  }
  for (uint8_t r = 0; r < 3; r++) {
    for (uint8_t x = r; x < 6 - r; x++) {
      for (uint8_t y = r; y < 6 - r; y++) voxels.push_back({x, y, uint8_t(4 + r), 1});
    }
  }
  return VoxModel(6, 6, 7, voxels);
}

std::string SampleObj() { return ObjText(ObjBox(10, 10, 10), ObjCorners::Full, true); }

Bytes SampleMy3d() {
  // A red square and a blue pyramid beside it.
  const Bytes square = My3dSurface({{-4, 0, -4, 230, 40, 40}, {4, 0, -4, 230, 40, 40},
                                    {4, 0, 4, 230, 40, 40}, {-4, 0, 4, 230, 40, 40}},
                                   {{0, 2, 1}, {0, 3, 2}});
  const Bytes pyramid = My3dSurface(
      {{6, 0, -2, 40, 40, 230}, {10, 0, -2, 40, 40, 230}, {10, 0, 2, 40, 40, 230},
       {6, 0, 2, 40, 40, 230}, {8, 5, 0, 120, 120, 255}},
      {{0, 4, 1}, {1, 4, 2}, {2, 4, 3}, {3, 4, 0}});
  return My3dFile({square, pyramid});
}

Bytes SampleB3d() {
  // Two boxes' fronts and tops as two triangle sets of one mesh.
  const std::vector<std::array<float, 3>> vertices = {
      {-100, 0, 0}, {0, 0, 0},    {0, 100, 0},   {-100, 100, 0},
      {0, 0, 0},    {100, 0, 0},  {100, 60, 0},  {0, 60, 0}};
  // Vertices 1 and 4 have the same position but separate numbers, so the two sets share no vertex:
  // 0 to 3 and 4 to 7.
  const Bytes mesh = B3dMesh(Bytes()
                                 .Add(B3dVrts(1, 1, 2, vertices))
                                 .Add(B3dTris(0, {{0, 1, 2}, {0, 2, 3}}))
                                 .Add(B3dTris(0, {{4, 5, 6}, {4, 6, 7}})));
  return B3dFile(1, B3dNode("root", mesh));
}
