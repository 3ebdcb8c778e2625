// The OBJ reader: vertices and polygon faces of a Wavefront OBJ text file
// become one mesh, each polygon a fan of triangles in two alternating greys.
// Everything else in the file (normals, texture coordinates, groups,
// materials) is passed over.
#include <cstring>

#include "platform/system/file_limits.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/models/models.h"
#include "source/models/models_text.h"

using model_text::Field;

std::string TmodelData::GetCommand(const std::string& text, const std::string& separator) {
  std::string_view rest;
  const std::string field(Field(text, separator.empty() ? '\0' : separator[0], rest));
  out = std::string(rest);
  return field;
}

namespace {

// Walks the lines of a text held in memory: a line ends at a line feed, a
// zero byte or the end, and carriage returns are dropped.
class LineReader {
 public:
  LineReader(const uint8_t* data, size_t size)
      : p_(reinterpret_cast<const char*>(data)), end_(p_ + size) {}

  bool Next(std::string_view& line) {
    if (p_ >= end_) return false;
    const char* stop = static_cast<const char*>(std::memchr(p_, '\n', size_t(end_ - p_)));
    if (!stop) stop = end_;
    if (const void* zero = std::memchr(p_, '\0', size_t(stop - p_))) {
      stop = static_cast<const char*>(zero);
    }
    line = std::string_view(p_, size_t(stop - p_));
    p_ = stop < end_ ? stop + 1 : end_;
    const size_t cr = line.find('\r');
    if (cr == std::string_view::npos) return true;
    if (cr + 1 == line.size()) {
      line.remove_suffix(1);
      return true;
    }
    scratch_.clear();
    for (char c : line) {
      if (c != '\r') scratch_ += c;
    }
    line = scratch_;
    return true;
  }

 private:
  const char* p_;
  const char* end_;
  std::string scratch_;
};

// Lines that start "v " and "f " (either case): the sizes that the pools
// will need, give or take polygons of more than three corners.
void CountStatements(const uint8_t* data, size_t size, int& vertices, int& faces) {
  vertices = faces = 0;
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  while (end - p > 1) {
    if (p[1] == ' ') {
      vertices += (p[0] | 0x20) == 'v';
      faces += (p[0] | 0x20) == 'f';
    }
    const void* next = std::memchr(p, '\n', size_t(end - p));
    if (!next) break;
    p = static_cast<const uint8_t*>(next) + 1;
  }
}

bool IsKeyword(std::string_view word, char lower) {
  return word.size() == 1 && (word[0] | 0x20) == lower;
}

}  // namespace

int TmodelData::LoadOBJModel(const std::string& path) {
  auto stream = TReadStream::Open(path, file_limit::kModel);
  return stream ? ReadOBJModel(*stream, path) : 0;
}

int TmodelData::ReadOBJModel(TReadStream& in, const std::string& path) {
  const int light = AddColori(200, 200, 200, 255);
  const int dark = AddColori(180, 180, 180, 255);
  const int index = BeginNextModel(StripDir(path), MODEL_MESH);
  if (index < 0) {
    Print("Error loading " + path);
    return index;
  }
  VertexBegin();
  int vertices = 0, faces = 0;
  CountStatements(in.Data() + in.Pos(), size_t(in.Remaining()), vertices, faces);
  ReservePools(vertices, faces);
  vertices = 0;
  faces = 0;

  LineReader lines(in.Data() + in.Pos(), size_t(in.Remaining()));
  in.Seek(in.Size());
  std::string_view line, rest;
  while (lines.Next(line)) {
    const std::string_view keyword = Field(line, ' ', rest);
    if (IsKeyword(keyword, 'v')) {
      float xyz[3];
      for (float& v : xyz) v = model_text::ToFloat(Field(rest, ' ', rest)) * 0.05f;
      AddVertex(VertexPos, xyz[0], xyz[1], xyz[2]);
      IncVertex();
      vertices++;
    } else if (IsKeyword(keyword, 'f')) {
      if (vertices > 0) VertexEnd();
      int corner[6];
      int n = 0;
      do {
        std::string_view ignored;
        corner[n++] = model_text::ToInt(Field(Field(rest, ' ', rest), '/', ignored));
      } while (n < 3 || (n < 6 && !rest.empty()));
      if (faces == 0) FaceBegin();
      // A fan about the first corner with the winding reversed. A triangle
      // with a corner outside the vertices read so far is left out; the
      // rest of the fan stays.
      auto valid = [vertices](int k) { return k >= 1 && k <= vertices; };
      for (int j = 2; j < n; j++) {
        const int a = corner[0], b = corner[j], c = corner[j - 1];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        const int colour = j % 2 == 0 ? light : dark;
        AddFace(FacePos, VertexPtr - 1, float(a), float(b), float(c), colour, colour, colour);
        IncFace();
      }
      faces++;
    }
  }

  if (faces == 0) {
    // Nothing to show: drop the begun model and give its slot to the next load.
    Models[size_t(index)].reset();
    ModelPtr = index + 1;
    return 0;
  }
  FaceEnd();
  return EndNextModel();
}
