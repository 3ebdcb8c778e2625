// The model file reader's own declarations, shared by its two files: the
// chunk frame and object chunks (models_reader.cpp) and the compound and
// storm tables (models_reader_tables.cpp). Not for use outside the reader.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/models/models.h"
#include "source/models/models_material.h"

namespace model_file {

constexpr int kMaxObjects = 2000;  // the file's object list
constexpr int kTreeListSize = 5;   // objects that a tree table can place

enum class Chunk {
  Unknown, RAMO, form, guin, cols, moid, name, guid, ani3, ani2, anim,
  mat7, mat6, mat5, mat4, mat3, mat2, mat1, axis, vrt2, vert, bend, lod1, fac2, face,
  gr12, gr11, gr10, grp9, grp8, grp7, grp6, grp5, grp4, grp3, grp2, grup, tre2, tree, font,
  strm, stdf,
};

// The twelve group table versions, "gr12" (current) to "grup" (oldest).
inline bool IsGroupTable(Chunk id) { return id >= Chunk::gr12 && id <= Chunk::grup; }

// A little-endian field at offset of a record that lies within the stream.
template <class T>
T Field(const uint8_t* record, int offset) {
  T v;
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}

// The material values of a model or member, in the version's file order.
template <class R>
void ReadMaterialFields(TReadStream& in, R& rec, MatFields fields) {
  for (MatField f : fields) {
    const TMaterialMember<R>& m = kMaterialMembers<R>[size_t(f)];
    if (m.f) {
      rec.*m.f = in.ReadFloat();
    } else {
      rec.*m.i = in.ReadInt();
    }
  }
}

class TModelFileRead {
 public:
  TModelFileRead(TmodelData& builder, TReadStream& in, const std::string& path)
      : md_(builder), in_(in), path_(path), file_(StripDir(path)) {}

  int Run();

 private:
  // Each handler reads one chunk's payload; false ends the read.
  bool Handle(Chunk id, int size);
  bool ReadText(int64_t length, std::string& text);
  bool ReadNamedHeader(std::string& name, int& count);
  bool ReadMaterial(Chunk id);
  bool ReadAnimation(Chunk id);
  bool ReadVertices(Chunk id, int size);
  bool ReadFaces(Chunk id, int size);
  bool ReadStorm();
  bool ReadStormDefine();
  bool ReadGroup(Chunk id);
  bool ReadTree(Chunk id);
  bool ReadFont();
  void ReadChannel(TAnim& channel, bool withScale);
  void ReadChannels(TAnimChannels& channels, int count, bool withScale);
  bool ObjectNumber(int number) const { return number >= 0 && number < objectCount_; }
  int CloseCompound(const std::string& name, int nType);
  void Closed(int index);

  bool Need(int64_t bytes) const { return bytes >= 0 && bytes <= in_.Remaining(); }
  // The bytes not yet read: blocks of records that Need has checked are read
  // from here and then skipped.
  const uint8_t* Here() const { return in_.Data() + in_.Pos(); }
  TModel* Open() const { return open_ >= 0 ? ModelAt(open_) : nullptr; }

  TmodelData& md_;
  TReadStream& in_;
  const std::string& path_;
  const std::string file_;
  int result_ = -1;      // the model that the last strm, face or table chunk opened or closed
  int lastClosed_ = -1;  // the last model completed: the call's result
  int open_ = -1;        // the model that "name" or "strm" opened, until its faces close it
  int version_ = -1;
  // Object number -> model index; held in the reader, as the list is short.
  std::array<int, kMaxObjects> objects_;
  int objectCount_ = 0;
  int treeList_[kTreeListSize] = {};
  int treeCount_ = 0;
  float axis_[3] = {};
  bool reuse_ = false;  // the current object is taken from a loaded model
  int reused_ = -1;
};

}  // namespace model_file
