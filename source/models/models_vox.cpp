// The MagicaVoxel reader: every voxel of the file becomes a voxel model, a
// single point (two vertices, one degenerate face) on the 0.1 grid. A file is
// merged into the voxels already in the store: every voxel model is hidden,
// then each voxel of the file shows and recolours the voxel model in its
// cell, or makes a new one.
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/system/file_limits.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/models/modeldefine_voxel.h"
#include "source/models/models.h"

int TMagicaVoxelData::ReadVoxelData(TReadStream& in, int half) {
  x = in.ReadByte();
  y = in.ReadByte();
  z = in.ReadByte();
  color = in.ReadByte();
  if (half != 0) {
    x = Int(x * 0.5);
    y = Int(y * 0.5);
    z = Int(z * 0.5);
  }
  return 0;
}

namespace {

// The grid that a file's voxels may fill: x and y 0..31, z 0..127.
constexpr int kGridXY = 32;
constexpr int kGridZ = 128;

// MagicaVoxel's default palette, entries 1 to 255, as 15-bit words (red in
// bits 0-4, green 5-9, blue 10-14). The published table is a 6 x 6 x 6 cube
// of the steps FF, CC, 99, 66, 33, 00 (blue fastest, red slowest, black left
// out), then ramps of ten steps EE, DD, BB, AA, 88, 77, 55, 44, 22, 11 in
// red, green, blue and grey.
constexpr std::array<uint16_t, 255> MakeDefaultPalette() {
  std::array<uint16_t, 255> words{};
  auto word = [](int r, int g, int b) {
    return uint16_t(r * 31 / 255 | (g * 31 / 255) << 5 | (b * 31 / 255) << 10);
  };
  for (int k = 0; k < 215; k++) {
    words[size_t(k)] = word(255 - 51 * (k / 36), 255 - 51 * (k / 6 % 6), 255 - 51 * (k % 6));
  }
  constexpr int kRamp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
  for (int k = 0; k < 10; k++) {
    const int v = kRamp[k];
    words[size_t(215 + k)] = word(v, 0, 0);
    words[size_t(225 + k)] = word(0, v, 0);
    words[size_t(235 + k)] = word(0, 0, v);
    words[size_t(245 + k)] = word(v, v, v);
  }
  return words;
}

constexpr std::array<uint16_t, 255> kDefaultPalette = MakeDefaultPalette();

struct Rgb {
  int r, g, b;
};

// What one pass over the chunks leaves.
struct VoxFile {
  std::vector<TMagicaVoxelData> voxels;  // of the last "XYZI" chunk
  std::array<uint32_t, 256> palette{};   // R << 24 | G << 16 | B << 8 | A
  bool hasPalette = false;
  bool half = false;

  // Palette index 0 has no entry: such a voxel is dropped.
  bool Colour(int index, Rgb& out) const {
    if (index < 1 || index > 255) return false;
    if (hasPalette) {
      const uint32_t w = palette[size_t(index - 1)];
      out = {int(w >> 24), int(w >> 16 & 255), int(w >> 8 & 255)};
    } else {
      const int w = kDefaultPalette[size_t(index - 1)];
      out = {(w & 31) * 8, (w >> 5 & 31) * 8, (w >> 10 & 31) * 8};
    }
    return true;
  }
};

// Walks the chunks to the end of the file. A negative size, a "SIZE" chunk
// too short for its three sizes and a chunk that the file ends inside end
// the walk; what was read before stands.
void ReadChunks(TReadStream& in, VoxFile& file) {
  while (in.Remaining() >= 12) {
    char id[5] = {};
    in.ReadBytes(id, 4);
    const int size = in.ReadInt();
    const int children = in.ReadInt();
    Print("Chunk=" + std::string(id, 4) + " " + std::to_string(size) + " " +
          std::to_string(children));
    if (size < 0) return;
    const int64_t end = in.Pos() + size;
    const int64_t content = std::min<int64_t>(size, in.Remaining());
    if (std::memcmp(id, "SIZE", 4) == 0) {
      if (content < 12) return;
      const int sx = in.ReadInt();
      const int sy = in.ReadInt();
      in.ReadInt();  // the z size is not tested
      if (sx > 32 || sy > 32) file.half = true;
    } else if (std::memcmp(id, "XYZI", 4) == 0) {
      if (content < 4) return;
      const int count = in.ReadInt();
      // Only the complete records that the chunk holds.
      const int64_t n = std::clamp<int64_t>(count, 0, (content - 4) / 4);
      file.voxels.assign(size_t(n), TMagicaVoxelData());
      for (TMagicaVoxelData& v : file.voxels) v.ReadVoxelData(in, file.half);
    } else if (std::memcmp(id, "RGBA", 4) == 0) {
      const int records = int(std::min<int64_t>(content, 1024) / 4);
      file.palette.fill(0);
      for (int i = 0; i < records; i++) {
        uint8_t c[4];
        in.ReadBytes(c, 4);
        file.palette[size_t(i)] = uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 |
                                  uint32_t(c[2]) << 8 | c[3];
      }
      file.hasPalette = true;
    }
    // Children are not skipped: they are the next chunks of the walk.
    if (end > in.Size()) return;
    in.Seek(end);
  }
}

// The voxel models of the store by grid cell, the highest index of a cell
// winning. Only cells that a file's voxel can name are kept.
class CellIndex {
 public:
  explicit CellIndex(int modelCount) {
    const int end = std::min(modelCount, int(Models.size()));
    for (int i = 6; i < end; i++) {
      const TModel* m = Models[size_t(i)].get();
      if (!m || m->nType != MODEL_VOXEL || m->VertexStart < 0 ||
          m->VertexStart >= Vertexes.Size()) {
        continue;
      }
      const TVertexSel& v = Vertexes[m->VertexStart];
      const int slot = Slot(CorrectVoxelPos(v.x), CorrectVoxelPos(v.y), CorrectVoxelPos(v.z));
      if (slot >= 0) cells_[slot] = i;
    }
  }
  // The model in the cell, or -1.
  int At(int cx, int cy, int cz) const {
    if (cells_.empty()) return -1;
    auto found = cells_.find(Slot(cx, cy, cz));
    return found == cells_.end() ? -1 : found->second;
  }

 private:
  // A cell is (file x, file z, file y); -1 for a cell outside the grid.
  static int Slot(int cx, int cy, int cz) {
    if (cx < 0 || cx >= kGridXY || cy < 0 || cy >= kGridZ || cz < 0 || cz >= kGridXY) return -1;
    return (cy * kGridXY + cz) * kGridXY + cx;
  }
  std::unordered_map<int, int> cells_;
};

}  // namespace

int TmodelData::LoadVOXModel(const std::string& path) {
  auto stream = TReadStream::Open(path, file_limit::kModel);
  return stream ? ReadVOXModel(*stream) : 0;
}

int TmodelData::ReadVOXModel(TReadStream& in) {
  Print("loading VOX");
  char magic[4] = {};
  if (!in.ReadBytes(magic, 4) || std::memcmp(magic, "VOX ", 4) != 0) return 0;
  in.ReadInt();  // any version
  HideAllVoxels();

  VoxFile file;
  ReadChunks(in, file);
  if (file.voxels.empty()) return 0;

  // Voxel models made by this pass are never matched: the index holds only
  // the models that were there before it.
  const CellIndex cells(ObjectCount);
  for (const TMagicaVoxelData& v : file.voxels) {
    Rgb c;
    if (v.x >= kGridXY || v.y >= kGridXY || v.z >= kGridZ || !file.Colour(v.color, c)) continue;
    const float px = float(v.x * 0.1f), py = float(v.z * 0.1f), pz = float(v.y * 0.1f);
    const int match = cells.At(CorrectVoxelPos(px), CorrectVoxelPos(py), CorrectVoxelPos(pz));
    if (match >= 0) {
      TModel& m = *Models[size_t(match)];
      if (m.FaceStart >= 0 && m.FaceStart <= m.FaceEnd && m.FaceStart < FaceCols.Size()) {
        FaceCols[m.FaceStart].col1 = AddColor(c.r, c.g, c.b, 255);
      }
      m.Deleted = 0;
      m.Visible = 1;
      StampModelGuid(match);
      continue;
    }
    const int index = BeginNextModel("voxel", MODEL_VOXEL);
    if (index < 0) return 0;
    VertexBegin();
    AddVertex(VertexPos, px, py, pz);
    IncVertex();
    AddVertex(VertexPos, px, py, pz);
    IncVertex();
    VertexEnd();
    FaceBegin();
    AddFace(FacePos, VertexPtr, 0, 1, 0, 2, 1, 0);
    IncFace();
    FaceEnd();
    EndNextModel();
    TModel& m = *Models[size_t(index)];
    m.reflect = 99;
    m.Visible = 1;
    FaceCols[m.FaceStart].col1 = AddColor(c.r, c.g, c.b, 255);
  }
  return 0;
}
