// The simple mesh reader: surfaces of coloured vertices and triangles, one
// mesh each. Every count is checked against the bytes left: a count that
// the file cannot hold, or a file that ends inside a surface, stops the
// reading there; the surface then open is dropped and the complete ones stay.
#include <vector>

#include "platform/system/file_limits.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/models/models.h"

namespace {

constexpr int kVertexBytes = 48;
constexpr int kTriangleBytes = 12;

bool Holds(const TReadStream& in, int count, int recordBytes) {
  return count >= 0 && int64_t(count) * recordBytes <= in.Remaining();
}

}  // namespace

int TmodelData::LoadMy3dModel(const std::string& path) {
  auto stream = TReadStream::Open(path, file_limit::kModel);
  return stream ? ReadMy3dModel(*stream, path) : 0;
}

int TmodelData::ReadMy3dModel(TReadStream& in, const std::string& path) {
  const std::string name = StripDir(path);
  const int surfaces = in.ReadInt();
  Print("surfaces=" + std::to_string(surfaces));
  int last = 0;
  bool lastHasTriangles = false;
  std::vector<int> colour;  // palette slot per vertex of the surface
  for (int s = 0; s < surfaces && !in.Failed(); s++) {
    const int index = BeginNextModel(name, MODEL_MESH);
    if (index < 0) {
      Print("Error loading " + path);
      return index;
    }
    bool complete = false;
    VertexBegin();
    const int vertexCount = in.ReadInt();
    Print(" vertexes=" + std::to_string(vertexCount));
    if (!in.Failed() && Holds(in, vertexCount, kVertexBytes)) {
      colour.resize(size_t(vertexCount));
      for (int v = 0; v < vertexCount; v++) {
        const float x = in.ReadFloat(), y = in.ReadFloat(), z = in.ReadFloat();
        in.Skip(12);
        const float r = in.ReadFloat(), g = in.ReadFloat(), b = in.ReadFloat();
        in.Skip(12);
        AddVertex(VertexPos, x * 0.1f, y * 0.1f, z * 0.1f);
        IncVertex();
        colour[size_t(v)] = AddColori(Int(r), Int(g), Int(b), 255);
      }
      VertexEnd();
      FaceBegin();
      const int triangles = in.ReadInt();
      Print("triangles=" + std::to_string(triangles));
      if (!in.Failed() && Holds(in, triangles, kTriangleBytes)) {
        for (int t = 0; t < triangles; t++) {
          const int a = in.ReadInt(), b = in.ReadInt(), c = in.ReadInt();
          // A corner outside the surface's vertices leaves the triangle out.
          if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount ||
              c >= vertexCount) {
            continue;
          }
          AddFace(FacePos, VertexPtr, float(a), float(c), float(b), colour[size_t(a)],
                  colour[size_t(c)], colour[size_t(b)]);
          IncFace();
        }
        FaceEnd();
        lastHasTriangles = triangles > 0;
        complete = true;
      }
    }
    if (!complete) {
      Models[size_t(index)].reset();
      ModelPtr = index + 1;
      break;
    }
    last = EndNextModel();
  }
  return lastHasTriangles ? last : 0;
}
