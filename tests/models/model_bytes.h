// Model files built byte by byte: little-endian fields, chunks, and the
// pieces of a model file. Free of the test framework, so that the fuzz seed
// writers use them too.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

// Little-endian bytes, appended in order.
struct Bytes {
  std::vector<uint8_t> data;

  Bytes& I(int32_t v) { return Raw(&v, 4); }
  Bytes& F(float v) { return Raw(&v, 4); }
  Bytes& S(uint16_t v) { return Raw(&v, 2); }
  Bytes& B(uint8_t v) { return Raw(&v, 1); }
  Bytes& Text(std::string_view s) { return Raw(s.data(), s.size()); }
  // An int length, then the text.
  Bytes& LText(std::string_view s) { return I(int32_t(s.size())).Text(s); }
  Bytes& Add(const Bytes& b) { return Raw(b.data.data(), b.data.size()); }
  // A chunk whose size field is its payload's length.
  Bytes& Chunk(std::string_view id, const Bytes& payload = {}) {
    return Chunk(id, int32_t(payload.data.size()), payload);
  }
  Bytes& Chunk(std::string_view id, int32_t size, const Bytes& payload) {
    return Text(id).I(size).Add(payload);
  }
  Bytes& Ints(std::initializer_list<int32_t> values) {
    for (int32_t v : values) I(v);
    return *this;
  }
  Bytes& Floats(std::initializer_list<float> values) {
    for (float v : values) F(v);
    return *this;
  }
  Bytes& Raw(const void* p, size_t n) {
    const size_t at = data.size();
    data.resize(at + n);
    if (n > 0) std::memcpy(data.data() + at, p, n);
    return *this;
  }
};

// "RIFF", -1, "RAMO" and a "form" of the given version.
inline Bytes FileStart(int version = 1) {
  Bytes b;
  b.Text("RIFF").I(-1).Chunk("RAMO", -1, {});
  b.Chunk("form", Bytes().S(uint16_t(version)).S(1).S(1).S(0).S(0).S(0).S(0).S(0));
  return b;
}

inline Bytes Cols(std::initializer_list<std::array<uint8_t, 4>> colours) {
  Bytes p;
  p.I(int32_t(colours.size()));
  for (auto c : colours) p.B(c[0]).B(c[1]).B(c[2]).B(c[3]);
  return p;
}

// "vrt2" records: x, y, z and the bend weight.
inline Bytes Vrt2(std::initializer_list<std::array<float, 4>> vertices) {
  Bytes p;
  for (auto v : vertices) p.F(v[0]).F(v[1]).F(v[2]).F(v[3]);
  return p;
}

// One "fac2" record: corners, file colour numbers, texture coordinates.
inline Bytes Fac2Record(int v1, int v2, int v3, int c1, int c2, int c3,
                        std::array<float, 6> t = {0, 0, 1, 0, 0, 1}) {
  Bytes p;
  p.Ints({v1, v2, v3, c1, c2, c3});
  for (float f : t) p.F(f);
  return p;
}

// A one-triangle object: "name", three vertices, one face in colour 0.
inline Bytes TriangleObject(std::string_view name, float y = 0.5f) {
  Bytes b;
  b.Chunk("name", Bytes().Text(name));
  b.Chunk("vrt2", Vrt2({{0, 0, 0, 0}, {1, 0, 0, 0}, {0, y, 0, 0}}));
  b.Chunk("fac2", Fac2Record(0, 1, 2, 0, 0, 0));
  return b;
}
