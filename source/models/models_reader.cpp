// The model file reader: "RIFF", then chunks of id, size and payload.
//
// A model file comes from outside, so every size, count and index that it
// holds is checked against the bytes that remain and against the table that
// it indexes. A chunk that breaks a rule ends the read as a chunk out of
// order does: the models completed before it stay, and a model that the
// file left open is dropped, so that the next load does not land on the
// last completed model.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/system/file_limits.h"
#include "source/models/models_reader.h"

namespace model_file {

namespace {

constexpr uint32_t Tag(const char (&id)[5]) {
  return uint32_t(uint8_t(id[0])) | uint32_t(uint8_t(id[1])) << 8 |
         uint32_t(uint8_t(id[2])) << 16 | uint32_t(uint8_t(id[3])) << 24;
}

Chunk ChunkOf(uint32_t tag) {
  switch (tag) {
    case Tag("RAMO"): return Chunk::RAMO;
    case Tag("form"): return Chunk::form;
    case Tag("guin"): return Chunk::guin;
    case Tag("cols"): return Chunk::cols;
    case Tag("moid"): return Chunk::moid;
    case Tag("name"): return Chunk::name;
    case Tag("guid"): return Chunk::guid;
    case Tag("ani3"): return Chunk::ani3;
    case Tag("ani2"): return Chunk::ani2;
    case Tag("anim"): return Chunk::anim;
    case Tag("mat7"): return Chunk::mat7;
    case Tag("mat6"): return Chunk::mat6;
    case Tag("mat5"): return Chunk::mat5;
    case Tag("mat4"): return Chunk::mat4;
    case Tag("mat3"): return Chunk::mat3;
    case Tag("mat2"): return Chunk::mat2;
    case Tag("mat1"): return Chunk::mat1;
    case Tag("axis"): return Chunk::axis;
    case Tag("vrt2"): return Chunk::vrt2;
    case Tag("vert"): return Chunk::vert;
    case Tag("bend"): return Chunk::bend;
    case Tag("lod1"): return Chunk::lod1;
    case Tag("fac2"): return Chunk::fac2;
    case Tag("face"): return Chunk::face;
    case Tag("gr12"): return Chunk::gr12;
    case Tag("gr11"): return Chunk::gr11;
    case Tag("gr10"): return Chunk::gr10;
    case Tag("grp9"): return Chunk::grp9;
    case Tag("grp8"): return Chunk::grp8;
    case Tag("grp7"): return Chunk::grp7;
    case Tag("grp6"): return Chunk::grp6;
    case Tag("grp5"): return Chunk::grp5;
    case Tag("grp4"): return Chunk::grp4;
    case Tag("grp3"): return Chunk::grp3;
    case Tag("grp2"): return Chunk::grp2;
    case Tag("grup"): return Chunk::grup;
    case Tag("tre2"): return Chunk::tre2;
    case Tag("tree"): return Chunk::tree;
    case Tag("font"): return Chunk::font;
    case Tag("strm"): return Chunk::strm;
    case Tag("stdf"): return Chunk::stdf;
    default: return Chunk::Unknown;
  }
}

}  // namespace

int TModelFileRead::Run() {
  char magic[4] = {};
  if (in_.Remaining() < 4 || !in_.ReadBytes(magic, 4) || std::memcmp(magic, "RIFF", 4) != 0) {
    Print("Error loading " + path_ + ": " + (in_.Size() == 0 ? "empty" : "not a model file"));
    return -1;
  }
  in_.ReadInt();
  const int64_t length = in_.Size();
  int counter = 0;
  // Whether the chunks ran to the file's end; a read that stops short of it
  // found the file cut or broken.
  bool whole = true;
  while (in_.Pos() < length) {
    whole = false;
    if (in_.Remaining() <= 4) break;  // an id without a size ends the file
    const uint32_t tag = uint32_t(in_.ReadInt());
    const int size = in_.ReadInt();
    if (in_.Failed()) break;
    const Chunk chunk = ChunkOf(tag);
    // An unknown id is not skipped: its payload is read as further chunks.
    if (chunk != Chunk::Unknown) {
      if (chunk == Chunk::RAMO ? counter > 0
          : chunk == Chunk::form ? counter == 0
                                 : counter == 0 || version_ < 1) {
        break;
      }
      if (!Handle(chunk, size) || in_.Failed()) break;
    }
    counter++;
    whole = true;
  }

  if (open_ >= 0) {
    // Drop the unfinished model and give its slot back to the next load.
    Models[size_t(open_)].reset();
    md_.ModelPtr = open_ + 1;
    open_ = -1;
    whole = false;
  }
  if (lastClosed_ < 0) {
    Print("Error loading " + path_ + ": " + (whole ? "no model in it" : "damaged"));
    return -1;
  }
  // The models completed before the damage stay, but a file of several
  // (a group, a font) would otherwise lose its last ones without a word.
  if (!whole) Print("Error loading " + path_ + ": damaged; the models read before the damage are kept");
  return lastClosed_;
}

bool TModelFileRead::ReadText(int64_t length, std::string& text) {
  if (!Need(length)) return false;
  text = in_.ReadString(length);
  return true;
}

bool TModelFileRead::Handle(Chunk id, int size) {
  switch (id) {
    case Chunk::RAMO:
      return true;
    case Chunk::form:
      if (!Need(16)) return false;
      version_ = in_.ReadShort();
      return in_.Skip(14);
    case Chunk::guin:
      return Need(4) && in_.Skip(4);
    case Chunk::cols: {
      if (!Need(4)) return false;
      const int n = in_.ReadInt();
      if (n < 0 || n > kSaveColSize || !Need(int64_t(n) * 4)) return false;
      for (int k = 0; k < n; k++) {
        int r = in_.ReadByte(), g = in_.ReadByte(), b = in_.ReadByte(), a = in_.ReadByte();
        SaveColRef[size_t(k)] = md_.AddColori(r, g, b, a);
      }
      return true;
    }
    case Chunk::moid: {
      if (!Need(size)) return false;
      // Only looked up, so read in place.
      const std::string_view guid(reinterpret_cast<const char*>(Here()), size_t(size));
      in_.Skip(size);
      axis_[0] = axis_[1] = axis_[2] = 0.0f;
      reused_ = FindModelByGuid(guid);
      reuse_ = reused_ >= 0;
      return true;
    }
    case Chunk::name: {
      std::string name;
      if (!ReadText(size, name)) return false;
      if (reuse_) return true;
      if (open_ >= 0) return false;  // an object inside an object
      open_ = md_.BeginNextModel(name, MODEL_MESH);
      if (open_ < 0) return false;
      Models[size_t(open_)]->filename = file_;
      return true;
    }
    case Chunk::guid: {
      std::string guid;
      if (!ReadText(size, guid)) return false;
      if (TModel* m = Open()) {
        if (!reuse_) {
          SetModelGuid(open_, guid);
          m->GUIDin = std::move(guid);
        }
        m->locked = 1;
      }
      return true;
    }
    case Chunk::ani3:
    case Chunk::ani2:
    case Chunk::anim:
      return ReadAnimation(id);
    case Chunk::mat7:
    case Chunk::mat6:
    case Chunk::mat5:
    case Chunk::mat4:
    case Chunk::mat3:
    case Chunk::mat2:
    case Chunk::mat1:
      return ReadMaterial(id);
    case Chunk::axis:
      if (!Need(12)) return false;
      for (float& v : axis_) v = in_.ReadFloat();
      return true;
    case Chunk::vrt2:
    case Chunk::vert:
      return ReadVertices(id, size);
    case Chunk::bend: {
      if (!Need(12)) return false;
      TModel* m = reuse_ ? nullptr : Open();
      if (!m) return in_.Skip(12);
      m->bend = in_.ReadFloat();
      m->bendjitter = in_.ReadFloat();
      m->bendjitterspeed = in_.ReadFloat();
      return true;
    }
    case Chunk::lod1: {
      if (!Need(4)) return false;
      TModel* m = reuse_ ? nullptr : Open();
      if (!m) return in_.Skip(4);
      m->LOD = in_.ReadInt();
      return true;
    }
    case Chunk::fac2:
    case Chunk::face:
      return ReadFaces(id, size);
    case Chunk::tre2:
    case Chunk::tree:
      return ReadTree(id);
    case Chunk::font:
      return ReadFont();
    case Chunk::strm:
      return ReadStorm();
    case Chunk::stdf:
      return ReadStormDefine();
    default:
      if (IsGroupTable(id)) return ReadGroup(id);
      return true;
  }
}

void TModelFileRead::ReadChannel(TAnim& channel, bool withScale) {
  channel.speed = in_.ReadInt();
  channel.fSpeed = in_.ReadFloat();
  channel.wave = in_.ReadInt();
  channel.reverse = in_.ReadInt();
  channel.send = in_.ReadInt();
  if (withScale) {
    channel.scale = in_.ReadFloat();
    channel.offset = in_.ReadFloat();
  }
  channel.timeoffset = Rand(0, 1000);
}

// Channels 0..count-1 become new channels filled from the file.
void TModelFileRead::ReadChannels(TAnimChannels& channels, int count, bool withScale) {
  for (int k = 0; k < count; k++) ReadChannel(channels.Make(size_t(k)), withScale);
}

bool TModelFileRead::ReadAnimation(Chunk id) {
  TModel* m = Open();
  if (id == Chunk::ani3) {
    if (!Need(4)) return false;
    const int last = in_.ReadInt();
    if (last < -1 || last >= kAnimChannels || !Need(28 * (last + 1))) return false;
    if (reuse_ || !m) return in_.Skip(28 * (last + 1));
    ReadChannels(m->AnimModel, last + 1, true);
    m->AnimCount = last;
    return true;
  }
  const bool full = id == Chunk::ani2;
  const int bytes = full ? 140 : 100;
  if (!Need(bytes)) return false;
  if (!m) return in_.Skip(bytes);
  for (size_t k = 0; k < kAnimChannels; k++) m->AnimModel.Make(k);
  m->AnimCount = 2;
  if (full && reuse_) return in_.Skip(bytes);
  ReadChannels(m->AnimModel, kAnimChannels, full);
  return true;
}

bool TModelFileRead::ReadMaterial(Chunk id) {
  MatFields fields;
  switch (id) {
    case Chunk::mat7: fields = mat::kMat7; break;
    case Chunk::mat6: fields = mat::kMat6; break;
    case Chunk::mat5: fields = mat::kMat5; break;
    case Chunk::mat4: fields = mat::kMat4; break;
    case Chunk::mat3:
    case Chunk::mat2: fields = mat::kMat3; break;
    default: fields = mat::kMat1; break;
  }
  const int bytes = int(fields.size()) * 4;
  if (!Need(bytes)) return false;
  TModel* m = id == Chunk::mat7 && reuse_ ? nullptr : Open();
  if (!m) return in_.Skip(bytes);
  ReadMaterialFields(in_, *m, fields);
  switch (id) {
    case Chunk::mat6:
      m->image2width = m->image1width;
      m->image2height = m->image1height;
      break;
    case Chunk::mat5:
    case Chunk::mat4:
    case Chunk::mat3:
    case Chunk::mat1:
      m->image1x = m->image1y = m->image1width = m->image1height = 0;
      m->image2width = m->image2height = 0;
      m->image2x = m->image2y = 99;
      if (id == Chunk::mat4) m->data4 = 0;
      if (id == Chunk::mat3) m->is2Sided = 0;
      break;
    default:
      break;
  }
  return true;
}

bool TModelFileRead::ReadVertices(Chunk id, int size) {
  const int record = id == Chunk::vrt2 ? 16 : 12;
  const int count = std::max(size / record, 0);
  if (!Need(int64_t(count) * record)) return false;
  if (reuse_) return in_.Skip(int64_t(count) * record);
  if (open_ < 0) return count == 0;  // vertices of no object
  if (int64_t(md_.VertexPos) + count > INT_MAX) return false;  // beyond any slot number
  // Even an empty chunk sets the range, so that an object without vertices
  // owns none (not the default 0..0).
  md_.VertexBegin();
  if (count > 0) md_.GrowVertexPools(md_.VertexPos + count - 1);
  const uint8_t* p = Here();
  for (int i = 0; i < count; i++, p += record) {
    md_.PutVertex(md_.VertexPos, Field<float>(p, 0), Field<float>(p, 4), Field<float>(p, 8));
    if (record == 16) BendVertexes[size_t(md_.VertexPos)] = Field<float>(p, 12);
    md_.IncVertex();
  }
  in_.Skip(int64_t(count) * record);
  md_.VertexEnd();
  return true;
}

namespace {

// The checks of a face chunk's records. What they check against is read once
// a chunk: as the faces are stored, the compiler would otherwise read the
// store's counters again for every record.
class TFaceCheck {
 public:
  TFaceCheck(int base, const TModel& m, bool uv)
      : base_(base), first_(m.VertexStart), last_(m.VertexEnd), uv_(uv),
        map_(SaveColRef.data()), colours_(ColorCount) {}

  // A face record's corners must be the object's own vertices and its
  // colours entries of the colour map; slot takes the corners' palette slots.
  bool Record(const uint8_t* p, int slot[3]) const {
    for (int k = 0; k < 3; k++) {
      const int v = Field<int32_t>(p, 4 * k);
      const int64_t vertex = base_ + v;
      if (v < 0 || vertex < first_ || vertex > last_) return false;
      if (!Colour(Field<int32_t>(p, 12 + 4 * k), slot[k])) return false;
    }
    return true;
  }

 private:
  // A file colour number through the colour map to a palette slot. "fac2"
  // takes -1 as 1 and numbers above ColorCount as ColorCount; the number
  // must then be an entry of the map. An entry that names no palette slot
  // was not set by a colour table (a save leaves the writer's numbering in
  // the map, and storm files have no table): such a corner takes slot 0.
  bool Colour(int number, int& slot) const {
    if (uv_) {
      if (number == -1) number = 1;
      if (number > colours_) number = colours_;
    }
    if (number < 0 || number >= kSaveColSize) return false;
    slot = map_[number];
    if (slot < 0 || slot >= colours_) slot = 0;
    return true;
  }

  const int64_t base_, first_, last_;
  const bool uv_;
  const int* const map_;  // SaveColRef
  const int colours_;     // ColorCount
};

}  // namespace

bool TModelFileRead::ReadFaces(Chunk id, int size) {
  const bool uv = id == Chunk::fac2;
  const int record = uv ? 48 : 24;
  const int count = std::max(size / record, 0);
  if (!Need(int64_t(count) * record)) return false;
  if (objectCount_ >= kMaxObjects) return false;

  int index;
  if (reuse_) {
    in_.Skip(int64_t(count) * record);
    index = reused_;
  } else {
    TModel* m = Open();
    if (!m) return false;  // faces of no object
    if (int64_t(md_.FacePos) + count > INT_MAX) return false;  // beyond any slot number
    md_.FaceBegin();
    const TFaceCheck check(md_.VertexPtr, *m, uv);
    const uint8_t* p = Here();
    for (int i = 0; i < count; i++, p += record) {
      // The faces before a bad record stay stored; the chunk ends the read.
      int slot[3];
      if (!check.Record(p, slot)) {
        in_.Skip(int64_t(i + 1) * record);  // past the bad record, as reading it went
        return false;
      }
      md_.GrowFacePools(md_.FacePos);
      TFaceVertex& f = md_.PutFace(md_.FacePos, md_.VertexPtr, float(Field<int32_t>(p, 0)),
                                   float(Field<int32_t>(p, 4)), float(Field<int32_t>(p, 8)),
                                   slot[0], slot[1], slot[2]);
      if (uv) {
        f.tx1 = Field<float>(p, 24);
        f.ty1 = Field<float>(p, 28);
        f.tx2 = Field<float>(p, 32);
        f.ty2 = Field<float>(p, 36);
        f.tx3 = Field<float>(p, 40);
        f.ty3 = Field<float>(p, 44);
      }
      md_.IncFace();
    }
    in_.Skip(int64_t(count) * record);
    md_.FaceEnd();
    m->Axis = {axis_[0], axis_[1], axis_[2]};
    index = md_.EndNextModel();
    open_ = -1;
  }
  objects_[size_t(objectCount_++)] = index;
  if (uv && treeCount_ < kTreeListSize) treeList_[treeCount_++] = index;
  Closed(index);
  return true;
}

void TModelFileRead::Closed(int index) {
  result_ = lastClosed_ = index;
  if (TModel* m = ModelAt(index)) m->heightFrom0 = md_.GetHeightFrom0(index);
}

}  // namespace model_file

int TmodelData::LoadModelFile(TReadStream& stream, const std::string& path) {
  return model_file::TModelFileRead(*this, stream, path).Run();
}

int TmodelData::LoadModelFile(const std::string& path) {
  std::string problem;
  auto stream = TReadStream::Open(path, file_limit::kModel, &problem);
  if (!stream) {
    Print("Error loading " + path + ": " + problem);
    return -1;
  }
  return LoadModelFile(*stream, path);
}
