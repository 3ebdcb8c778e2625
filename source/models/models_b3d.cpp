// The B3D reader: a recursive walk over nested chunks, each level reading the
// chunks inside the innermost open one. Only geometry is taken: every
// triangle set ("TRIS") of a mesh becomes one mesh model over the vertices
// of its mesh's vertex chunk ("VRTS").
//
// Every chunk's size is checked against its parent's end and the file's:
// a chunk that breaks out of either ends its level's walk, and reads never
// leave the file.
#include <algorithm>
#include <vector>

#include "platform/system/file_limits.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/models/models.h"

namespace {

constexpr int kMaxVertices = 9999;
constexpr int kMaxTriangles = 10000;

// The colours of a level's triangle sets, in turn.
constexpr int kSurfaceColours[10][3] = {
    {200, 200, 200}, {250, 250, 250}, {150, 150, 150}, {250, 100, 100}, {100, 250, 100},
    {100, 100, 250}, {250, 250, 100}, {250, 100, 250}, {100, 250, 250}, {250, 200, 100},
};

struct Vertex {
  float x, y, z;
};

}  // namespace

int TmodelData::b3dSetFile(TReadStream* stream) {
  b3d_file = stream;
  b3d_tos = 0;
  return 0;
}

int TmodelData::b3dReadByte() { return b3d_file->ReadByte(); }
int TmodelData::b3dReadInt() { return b3d_file->ReadInt(); }
float TmodelData::b3dReadFloat() { return b3d_file->ReadFloat(); }

std::string TmodelData::b3dReadString() {
  std::string text;
  const int64_t end = b3d_tos > 0 ? b3d_stack[size_t(b3d_tos)] : b3d_file->Size();
  while (b3d_file->Pos() < end && !b3d_file->Eof()) {
    const char c = char(b3dReadByte());
    if (c == '\0') break;
    text += c;
  }
  return text;
}

std::string TmodelData::b3dReadChunk() {
  char tag[4] = {};
  b3d_file->ReadBytes(tag, 4);
  const int size = b3dReadInt();
  // The caller checks the size against the parent's end before it reads
  // inside the chunk, and the depth before it opens one.
  if (b3d_tos < kB3dStack - 1) {
    b3d_tos++;
    b3d_stack[size_t(b3d_tos)] = b3d_file->Pos() + size;
  }
  return std::string(tag, 4);
}

int TmodelData::b3dExitChunk() {
  if (b3d_tos <= 0) return 0;
  b3d_file->Seek(std::min(b3d_stack[size_t(b3d_tos)], b3d_file->Size()));
  b3d_tos--;
  return 0;
}

int64_t TmodelData::b3dChunkSize() const {
  if (b3d_tos <= 0) return 0;
  return b3d_stack[size_t(b3d_tos)] - b3d_file->Pos();
}

int TmodelData::b3dReadChunks(const std::string& path, const std::string& indent) {
  int colours[10];
  for (int k = 0; k < 10; k++) {
    colours[k] = AddColori(kSurfaceColours[k][0], kSurfaceColours[k][1], kSurfaceColours[k][2], 255);
  }
  std::vector<Vertex> vertices;
  std::vector<int> corners;
  int cursor = 0, result = 0;
  const std::string inner = indent + "  ";
  const std::string name = StripDir(path);
  TReadStream& in = *b3d_file;
  // This level's chunks must end by the parent's end and the file's.
  const int64_t limit = std::min(b3d_stack[size_t(b3d_tos)], in.Size());

  while (in.Pos() < limit && limit - in.Pos() >= 8) {
    const int64_t start = in.Pos();
    if (b3d_tos >= kB3dStack - 1) {
      // Nested deeper than the stack: skipped whole.
      in.Skip(4);
      const int size = in.ReadInt();
      if (size < 0 || size > limit - in.Pos()) break;
      in.Skip(size);
      continue;
    }
    const std::string tag = b3dReadChunk();
    const int64_t size = b3d_stack[size_t(b3d_tos)] - (start + 8);
    if (size < 0 || b3d_stack[size_t(b3d_tos)] > limit) {
      b3d_tos--;
      break;
    }

    if (tag == "MESH") {
      b3dReadInt();  // brush
      result = b3dReadChunks(path, inner);
    } else if (tag == "NODE") {
      b3dReadString();
      in.Skip(std::min<int64_t>(40, b3dChunkSize()));  // position, scale, rotation
      const int r = b3dReadChunks(path, inner);
      if (r > 0) result = r;
    } else if (tag == "VRTS") {
      const int flags = b3dReadInt();
      const int sets = b3dReadInt();
      const int setSize = b3dReadInt();
      if (flags & 2) Print("Model vertices colour");
      // A record longer than any chunk reads no vertex.
      const int64_t texFloats = std::clamp<int64_t>(int64_t(sets) * setSize, 0, INT32_MAX);
      const int64_t record = 4 * (3 + (flags & 1 ? 3 : 0) + (flags & 2 ? 4 : 0) + texFloats);
      vertices.clear();
      while (b3dChunkSize() >= record && int(vertices.size()) < kMaxVertices) {
        const float x = b3dReadFloat(), y = b3dReadFloat(), z = b3dReadFloat();
        vertices.push_back({-x * 0.01f, y * 0.01f, -z * 0.01f});
        in.Skip(record - 12);
      }
      Print("model vertexes=" + std::to_string(vertices.size()));
      if (b3dChunkSize() > 0 && int(vertices.size()) >= kMaxVertices) {
        Print("Model too large");
        b3dExitChunk();
        return -1;
      }
    } else if (tag == "TRIS") {
      b3dReadInt();  // brush
      corners.clear();
      bool tooLarge = false;
      while (b3dChunkSize() >= 12) {
        if (int(corners.size()) >= 3 * kMaxTriangles) {
          tooLarge = true;
          break;
        }
        for (int k = 0; k < 3; k++) {
          const int v = b3dReadInt();
          // A corner must name a vertex that the mesh has read.
          if (v < 0 || v >= kMaxVertices || v >= int(vertices.size())) tooLarge = true;
          corners.push_back(v);
        }
        if (tooLarge) break;
      }
      if (tooLarge) {
        Print("Model too large");
        b3dExitChunk();
        return -1;
      }
      if (!corners.empty()) {
        // The set takes the run of vertices from its lowest corner to its
        // highest, so its faces land on the vertices they name. Sets written
        // one after another use consecutive runs.
        const auto [lo, hi] = std::minmax_element(corners.begin(), corners.end());
        const int first = *lo, lastVertex = *hi;
        const int index = BeginNextModel(name, MODEL_MESH);
        if (index < 0) {
          b3dExitChunk();
          return result;
        }
        VertexBegin();
        for (int v = first; v <= lastVertex; v++) {
          const Vertex& p = vertices[size_t(v)];
          AddVertex(VertexPos, p.x, p.y, p.z);
          IncVertex();
        }
        VertexEnd();
        FaceBegin();
        const int colour = colours[cursor];
        for (size_t t = 0; t < corners.size(); t += 3) {
          AddFace(FacePos, VertexPtr, float(corners[t] - first), float(corners[t + 2] - first),
                  float(corners[t + 1] - first), colour, colour, colour);
          IncFace();
          b3d_trianglecount++;
        }
        FaceEnd();
        result = EndNextModel();
        cursor = (cursor + 1) % 10;
      }
    } else if (tag == "TEXS") {
      while (b3dChunkSize() > 0) {
        const std::string file = b3dReadString();
        in.Skip(std::min<int64_t>(28, std::max<int64_t>(b3dChunkSize(), 0)));  // flags, blend, 5 floats
        Print(inner + file);
      }
    } else if (tag == "BRUS") {
      const int textures = b3dReadInt();
      while (b3dChunkSize() > 0) {
        const std::string brush = b3dReadString();
        const float r = b3dReadFloat(), g = b3dReadFloat(), b = b3dReadFloat(), a = b3dReadFloat();
        // Shininess, blend, effects and the texture numbers are not used.
        in.Skip(std::min<int64_t>(12 + 4 * std::max<int64_t>(textures, 0),
                                  std::max<int64_t>(b3dChunkSize(), 0)));
        Print(inner + " " + brush);
        Print(inner + FloatText(r) + ", " + FloatText(g) + ", " + FloatText(b) + ", " +
              FloatText(a));
      }
    }
    b3dExitChunk();
  }
  return result;
}

int TmodelData::LoadB3DModel(const std::string& path) {
  Print("b3d loader file=" + path);
  auto stream = TReadStream::Open(path, file_limit::kModel);
  return stream ? ReadB3DModel(*stream, path) : 0;
}

int TmodelData::ReadB3DModel(TReadStream& in, const std::string& path) {
  b3dSetFile(&in);
  b3d_stack[0] = in.Size();
  if (b3dReadChunk() != "BB3D") {
    Print("Invalid b3d file.");
    b3d_tos = 0;
    return 0;
  }
  if (b3dReadInt() / 100 > 0) {
    Print("Invalid b3d file version.");
    b3d_tos = 0;
    return 0;
  }
  b3d_trianglecount = 0;
  const int result = b3dReadChunks(path, "");
  Print(" b3d model=" + std::to_string(result));
  b3dExitChunk();
  b3d_file = nullptr;
  return result;
}
