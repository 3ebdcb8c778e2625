// The model file writer. The file is put together in memory first, so that
// a model that cannot be written leaves no half-written file behind.
#include "source/models/models_writer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/models/models.h"
#include "source/models/models_material.h"

namespace {

// A chunk: id, the exact length of its payload, the payload.
void WriteChunk(TWriteStream& out, const char* id, const std::function<void(TWriteStream&)>& fill) {
  // The length goes before the payload, so the payload is built in a stream of its own and
  // measured before it is copied to out. A fill that writes nothing still gives a chunk, with
  // length 0.
  TWriteStream payload;
  fill(payload);
  out.WriteString(id);
  out.WriteInt(int32_t(payload.Bytes().size()));
  out.WriteBytes(payload.Bytes().data(), payload.Bytes().size());
}

// The length goes first because more fields follow the text in the same chunk. The "name", "guid"
// and "moid" chunks hold nothing but their text, so they do without it and rely on the chunk
// length.
void WriteText(TWriteStream& out, const std::string& text) {
  out.WriteInt(int32_t(text.size()));
  out.WriteString(text);
}

// Both ends are inclusive, so an empty range is one whose end lies just before its start, such as
// 0 and -1. It passes before the pool is looked at, since the write loops then run zero times.
bool RangeValid(int start, int end, int poolSize) {
  if (end == start - 1) return true;  // empty
  return start >= 0 && start <= end && end < poolSize;
}

// The writers of vertices and faces index their pools without a test, so this has to pass before
// either is called. FaceCols is not covered here; WriteFaces asks for it face by face.
bool RangesValid(const TModel& m) {
  return RangeValid(m.VertexStart, m.VertexEnd, Vertexes.Size()) &&
         RangeValid(m.FaceStart, m.FaceEnd, FaceVerts.Size());
}

// The channels 0..last that a file can hold.
int ChannelsLast(int animCount) { return std::clamp(animCount, -1, kAnimChannels - 1); }

// A missing channel takes seven zeros, one for each field below, so that records keep the same
// length and the next channel starts where a reader expects it.
void WriteChannel(TWriteStream& out, const TAnim* a) {
  if (!a) {
    for (int k = 0; k < 7; k++) out.WriteInt(0);
    return;
  }
  out.WriteInt(a->speed);
  out.WriteFloat(a->fSpeed);
  out.WriteInt(a->wave);
  out.WriteInt(a->reverse);
  out.WriteInt(a->send);
  out.WriteFloat(a->scale);
  out.WriteFloat(a->offset);
}

// The list of fields sets both the choice and the order of the values, for a model as for a group
// member. A member entry points to a float (f) or, when f is null, to an int (i).
template <class R>
void WriteMaterial(TWriteStream& out, const R& rec, MatFields fields) {
  for (MatField f : fields) {
    const TMaterialMember<R>& m = kMaterialMembers<R>[size_t(f)];
    if (m.f) {
      out.WriteFloat(rec.*m.f);
    } else {
      out.WriteInt(rec.*m.i);
    }
  }
}

// A GUID that is already there is kept, so saving a model again does not change its identity. Call
// this before the GUID is written.
void EnsureGuid(int model) {
  if (Models[size_t(model)]->GUID.empty()) StampModelGuid(model);
}

// Turns a palette index into the file's own colour number, which GetColorCount must have handed
// out before. A colour outside the table, or one without a number, gives -1.
int FileColour(int colour) {
  return colour >= 0 && colour < kSaveColSize ? SaveColRef[size_t(colour)] : -1;
}

// The bend value is kept in a separate pool under the same index as the vertex, and is stored in
// the file as the fourth float of the vertex.
void WriteVertices(TWriteStream& out, const TModel& m) {
  WriteChunk(out, "vrt2", [&](TWriteStream& p) {
    for (int v = m.VertexStart; v <= m.VertexEnd; v++) {
      p.WriteFloat(Vertexes[v].x);
      p.WriteFloat(Vertexes[v].y);
      p.WriteFloat(Vertexes[v].z);
      p.WriteFloat(BendVertexes[size_t(v)]);
    }
  });
}

void WriteLod(TWriteStream& out, const TModel& m) {
  WriteChunk(out, "lod1", [&](TWriteStream& p) { p.WriteInt(m.LOD); });
}

// Corners are stored relative to the model's first vertex, so that the block does not depend on
// where the model lies in the pool. With VertexStart 100, a corner at vertex 102 is written as 2.
void WriteFaces(TWriteStream& out, const TModel& m) {
  WriteChunk(out, "fac2", [&](TWriteStream& p) {
    for (int f = m.FaceStart; f <= m.FaceEnd; f++) {
      const TFaceVertex& fv = FaceVerts[f];
      p.WriteInt(fv.v1 - m.VertexStart);
      p.WriteInt(fv.v2 - m.VertexStart);
      p.WriteInt(fv.v3 - m.VertexStart);
      // A face without a colour record still writes three values, which keeps each face at twelve:
      // three corners, three colours and six texture coordinates.
      if (FaceCols.Has(f)) {
        p.WriteInt(FileColour(FaceCols[f].col1));
        p.WriteInt(FileColour(FaceCols[f].col2));
        p.WriteInt(FileColour(FaceCols[f].col3));
      } else {
        for (int k = 0; k < 3; k++) p.WriteInt(-1);
      }
      for (float t : {fv.tx1, fv.ty1, fv.tx2, fv.ty2, fv.tx3, fv.ty3}) p.WriteFloat(t);
    }
  });
}

// SaveModel passes kind 1 for a single mesh; compound and storm files pass 2. The count is the
// number of placements, not of object blocks, and is 0 for trees and storms.
void WriteForm(TWriteStream& out, int kind, int count) {
  WriteChunk(out, "form", [&](TWriteStream& p) {
    for (int v : {1, kind, count, 0, 0, 0, 0, 0}) p.WriteShort(v);
  });
}

void WriteColours(TWriteStream& out, int count) {
  WriteChunk(out, "cols", [&](TWriteStream& p) {
    p.WriteInt(count);
    for (int k = 0; k < count; k++) {
      const TRGBAColor& c = Colors[SaveCol[size_t(k)]];
      for (float component : {c.r, c.g, c.b, c.a}) p.WriteByte(Int(double(component) * 255.0));
    }
  });
}

// An empty slot and a deleted member give the same null. The member list, the count and the group
// table all go through this test, which keeps them in step.
const TGroup* LiveMember(const TModel& group, int slot) {
  const TGroup* g = group.GroupObjects[size_t(slot)].get();
  return g && g->Deleted == 0 ? g : nullptr;
}

// The group table writes this count ahead of its records, so the two loops must accept the same
// slots.
int LiveMembers(const TModel& group) {
  int live = 0;
  for (int s = 0; s < kGroupSlots; s++) live += LiveMember(group, s) ? 1 : 0;
  return live;
}

// A tree part whose model exists and is not deleted.
const TTreePart* LivePart(const TModel& tree, int slot) {
  if (!tree.TreeObject) return nullptr;
  const TTreePart* part = tree.TreeObject->Part[size_t(slot)].get();
  if (!part) return nullptr;
  const TModel* m = ModelAt(part->model);
  return m && m->Deleted == 0 ? part : nullptr;
}

// The models that a group, tree or model font places, in file order (a
// model placed twice is listed twice). False when one does not exist.
bool MemberModels(const TModel& m, std::vector<int>& members) {
  // The order of this list decides the object numbers. Tree parts without a live model are left
  // out by LivePart, so a missing model fails the save for a group or a font but not for a tree.
  if (m.nType == MODEL_GROUP) {
    for (int s = 0; s < kGroupSlots; s++) {
      if (const TGroup* g = LiveMember(m, s)) members.push_back(g->Model);
    }
  } else if (m.nType == MODEL_TREE) {
    for (int s = 0; s < kTreeParts; s++) {
      if (const TTreePart* part = LivePart(m, s)) members.push_back(part->model);
    }
  } else if (m.nType == MODEL_FONT && m.FontDefs) {
    for (int i = 0; i < kGlyphSlots; i++) {
      for (int glyph : {m.FontDefs->model[i], m.FontDefs->boldModel[i]}) {
        if (glyph > -1) members.push_back(glyph);
      }
    }
  }
  return std::all_of(members.begin(), members.end(), [](int i) { return ModelAt(i) != nullptr; });
}

// Records refer to their model by its Saved number, so the object blocks must be written first.
// Two members that share a model write the same number, each with its own material and placement.
void WriteGroupTable(TWriteStream& out, const TModel& m) {
  WriteChunk(out, "gr12", [&](TWriteStream& p) {
    WriteText(p, m.name);
    p.WriteInt(LiveMembers(m));
    for (int s = 0; s < kGroupSlots; s++) {
      const TGroup* g = LiveMember(m, s);
      if (!g) continue;
      p.WriteInt(Models[size_t(g->Model)]->Saved);
      p.WriteInt(g->Visible);
      // This is the index of the last channel, not a count: 0 announces one channel, and -1 none,
      // in which case the loop below does not run.
      const int last = ChannelsLast(g->AnimCount);
      p.WriteInt(last);
      for (int c = 0; c <= last; c++) WriteChannel(p, g->AnimGroup[size_t(c)]);
      WriteMaterial(p, *g, mat::kGr12);
      for (const TVertex* v : {&g->Scale, &g->Rotate, &g->BRotate, &g->Move}) {
        p.WriteFloat(v->x);
        p.WriteFloat(v->y);
        p.WriteFloat(v->z);
      }
    }
  });
}

void WriteTreeTable(TWriteStream& out, const TModel& m, int objects) {
  Print("saving tree data");
  WriteChunk(out, "tre2", [&](TWriteStream& p) {
    WriteText(p, m.name);
    p.WriteInt(objects);
    p.WriteInt(m.TreeObject ? m.TreeObject->seed : 0);
    p.WriteInt(m.TreeObject ? m.TreeObject->age : 0);
    // The ordinal counts live parts in the order in which MemberModels listed them, so it equals
    // the number of the part's object block. With only slots 0 and 3 live, the pairs written are
    // 0, 0 and 3, 1.
    int ordinal = 0;
    for (int s = 0; s < kTreeParts; s++) {
      const TTreePart* part = LivePart(m, s);
      if (!part) continue;
      p.WriteInt(s);
      p.WriteInt(ordinal++);
      for (int v : {part->visible, part->ysizetype, part->ysizefrom, part->ysizeto,
                    part->xzsizetype, part->xzsizefrom, part->xzsizeto, part->xbend, part->zbend,
                    part->ybendstart, part->ybendend, part->twist, part->count, part->ystart,
                    part->yEnd, Int(part->red), Int(part->green), Int(part->blue)}) {
        p.WriteInt(v);
      }
      p.WriteFloat(part->red3);
      p.WriteFloat(part->green3);
      p.WriteFloat(part->blue3);
      for (int v : part->profile) p.WriteInt(v);
      p.WriteInt(part->rndFactor);
    }
  });
}

// The glyphs count must match the records that follow. Each record is 0 for regular or 1 for bold,
// then the slot, then the object number; glyphs that share a model repeat that number.
void WriteFontTable(TWriteStream& out, const TModel& m, int glyphs) {
  WriteChunk(out, "font", [&](TWriteStream& p) {
    WriteText(p, m.name);
    p.WriteInt(glyphs);
    // A font without a table writes the metrics of a new one.
    const TFontDefine fresh;
    const TFontDefine& f = m.FontDefs ? *m.FontDefs : fresh;
    for (int v : {f.fontXHeight, f.fontAscender, f.fontDescender, f.fontCrossline1,
                  f.fontCrossline2, f.fontCharWidth, f.fontCapsline}) {
      p.WriteInt(v);
    }
    // This leaves only the lambda: the chunk is still written, with the metrics alone.
    // GetFontObjectCount gives 0 for such a font, so the count above agrees.
    if (!m.FontDefs) return;
    for (int i = 0; i < kGlyphSlots; i++) {
      if (f.model[i] > -1) {
        p.WriteInt(0);
        p.WriteInt(i);
        p.WriteInt(Models[size_t(f.model[i])]->Saved);
      }
      if (f.boldModel[i] > -1) {
        p.WriteInt(1);
        p.WriteInt(i);
        p.WriteInt(Models[size_t(f.boldModel[i])]->Saved);
      }
    }
  });
}

// Nothing in the chunk names its fields, so the order of these lists is the file layout: a value
// moved or added shifts all that follow. A model without a storm definition writes the values of a
// new one.
void WriteStormDefine(TWriteStream& out, const TModel& m) {
  WriteChunk(out, "stdf", [&](TWriteStream& p) {
    const TStormDefine fresh;
    const TStormDefine& d = m.StormDefs ? *m.StormDefs : fresh;
    for (int v : {d.Emit, d.EmitRandom, d.emitrate, d.life, d.lifeRandom}) p.WriteInt(v);
    p.WriteFloat(d.gravity);
    p.WriteFloat(d.windfx);
    for (int v : {d.FlatFacing, d.Additive, d.ParticleA, d.ParticleB, d.ABMix}) p.WriteInt(v);
    for (float v : {d.ABTime, d.ABStart, d.ABRotStart, d.ABEnd, d.ABWidth, d.ABRandom}) {
      p.WriteFloat(v);
    }
    p.WriteInt(d.scalekind);
    for (float v : {d.scaleTime, d.scaleStart, d.scaleRotStart, d.scaleEnd, d.scaleWidth,
                    d.ScaleRandom}) {
      p.WriteFloat(v);
    }
    p.WriteInt(d.alphakind);
    for (float v : {d.alphaTime, d.alphaStart, d.alphaRotStart, d.alphaEnd, d.alphaWidth,
                    d.alphaRandom}) {
      p.WriteFloat(v);
    }
    p.WriteInt(d.rotatekind);
    for (float v : {d.rotateTime, d.rotateStart, d.rotateRotStart, d.rotateEnd, d.rotateWidth,
                    d.rotateRandom, d.xmov, d.ymov, d.zmov, d.xmovrand, d.ymovrand, d.zmovrand,
                    d.colMiddle, d.colMiddle2, d.colARed, d.colAGreen, d.colABlue, d.colARandom,
                    d.colBRed, d.colBGreen, d.colBBlue, d.colBRandom, d.colCRed, d.colCGreen,
                    d.colCBlue, d.colCRandom, d.colArDiff, d.colAgDiff, d.colAbDiff, d.colBrDiff,
                    d.colBgDiff, d.colBbDiff}) {
      p.WriteFloat(v);
    }
  });
}

// The storm file: its identity in "strm", its mesh, its particle definition.
bool WriteStorm(TWriteStream& out, int model) {
  TModel& m = *Models[size_t(model)];
  if (!RangesValid(m)) return false;
  // Storm files have no "cols" chunk, and no colours are numbered for them. After NullColorBuffers
  // the faces therefore carry -1 for their colours.
  WriteForm(out, 2, 0);
  EnsureGuid(model);
  WriteChunk(out, "strm", [&](TWriteStream& p) {
    WriteText(p, m.name);
    WriteText(p, m.GUID);
  });
  m.GUIDin = m.GUID;
  WriteVertices(out, m);
  WriteLod(out, m);
  WriteFaces(out, m);
  WriteStormDefine(out, m);
  return true;
}

// A group, tree or model font: its members' object blocks, then its table.
bool WriteCompound(TWriteStream& out, int model) {
  TModel& m = *Models[size_t(model)];
  std::vector<int> members;
  if (!MemberModels(m, members)) return false;
  // Colours are numbered over all members before any block is written, because "cols" comes first
  // and the faces refer to it. The count runs on: if the first member brings 3 colours and the
  // second shares two of them and adds one, it ends at 4.
  int colours = 0;
  for (int member : members) {
    colours = GetColorCount(member, colours);
    if (colours < 0) return false;
  }
  const int count = m.nType == MODEL_GROUP  ? GetObjectCount(model)
                    : m.nType == MODEL_FONT ? GetFontObjectCount(model)
                                            : 0;
  WriteForm(out, 2, count);
  WriteChunk(out, "guin", [](TWriteStream& p) { p.WriteInt(4); });
  WriteColours(out, colours);

  // Every model starts without an object number, the built-in ones too, so
  // that no member carries a number left over from an earlier save.
  for (auto& slot : Models) {
    if (slot) slot->Saved = -1;
  }
  // For a group with members 7, 9, 7, model 7 becomes object 0 and model 9 object 1; the second 7
  // is skipped and its record names 0 again. A tree with the same list gets blocks 0, 1 and 2, and
  // its table uses ordinals instead of Saved.
  int objects = 0;
  for (int member : members) {
    TModel& x = *Models[size_t(member)];
    // A tree's part records name their objects by position, so each part
    // gets its own block even when parts share a model; a reload finds the
    // repeated GUID and places the one model again.
    if (x.Saved != -1 && m.nType != MODEL_TREE) continue;
    // The "moid" chunk stands ahead of the object block, so the GUID has to exist before
    // SaveModelObject would stamp it.
    EnsureGuid(member);
    WriteChunk(out, "moid", [&](TWriteStream& p) { p.WriteString(x.GUID); });
    if (SaveModelObject(out, member) < 0) return false;
    x.Saved = objects++;
  }

  // The tables come last because the group and font tables read Saved, and the tree table needs
  // the final number of blocks.
  if (m.nType == MODEL_GROUP) WriteGroupTable(out, m);
  if (m.nType == MODEL_TREE) WriteTreeTable(out, m, objects);
  if (m.nType == MODEL_FONT) WriteFontTable(out, m, count);
  return true;
}

}  // namespace

// This also gives the tables their size, so it must run before GetColorCount, which indexes them
// directly.
int NullColorBuffers() {
  SaveCol.assign(kSaveColSize, -1);
  SaveColRef.assign(kSaveColSize, -1);
  return 0;
}

// SaveCol maps file number to palette index and SaveColRef the other way round. Starting from 0,
// face colours 5, 9, 5 give 5 the number 0 and 9 the number 1, and the result is 2. A model that
// does not exist leaves count as it was.
int GetColorCount(int model, int count) {
  const TModel* m = ModelAt(model);
  if (!m || count < 0) return count;
  // The face range is cut to the colour pool here, since SaveModel and WriteCompound count colours
  // before RangesValid has been asked.
  const int last = std::min(m->FaceEnd, FaceCols.Size() - 1);
  for (int f = std::max(m->FaceStart, 0); f <= last; f++) {
    if (!FaceCols.Has(f)) continue;
    for (int c : {FaceCols[f].col1, FaceCols[f].col2, FaceCols[f].col3}) {
      // The index must lie in the palette and in SaveColRef. One colour that fails, a negative one
      // included, fails the save of the whole file.
      if (c < 0 || c >= ColorCount || c >= kSaveColSize) return -1;
      if (SaveColRef[size_t(c)] != -1) continue;
      if (count >= kSaveColSize) return -1;
      SaveCol[size_t(count)] = c;
      SaveColRef[size_t(c)] = count;
      count++;
    }
  }
  return count;
}

int GetObjectCount(int model) {
  const TModel* m = ModelAt(model);
  return m && m->nType == MODEL_GROUP ? LiveMembers(*m) : 0;
}

int GetFontObjectCount(int model) {
  const TModel* m = ModelAt(model);
  if (!m || m->nType != MODEL_FONT || !m->FontDefs) return 0;
  int used = 0;
  for (int i = 0; i < kGlyphSlots; i++) {
    used += (m->FontDefs->model[i] > -1) + (m->FontDefs->boldModel[i] > -1);
  }
  return used;
}

int SaveModelObject(TWriteStream& out, int model) {
  TModel* found = ModelAt(model);
  // Tested before the first chunk, so a refused model adds nothing to out.
  if (!found || !RangesValid(*found)) return -1;
  TModel& m = *found;
  WriteChunk(out, "name", [&](TWriteStream& p) { p.WriteString(m.name); });
  EnsureGuid(model);
  WriteChunk(out, "guid", [&](TWriteStream& p) { p.WriteString(m.GUID); });
  m.GUIDin = m.GUID;
  // A negative AnimCount leaves the chunk out altogether, while a group record writes its -1.
  // AnimCount 0 writes one channel.
  if (m.AnimCount >= 0) {
    const int last = ChannelsLast(m.AnimCount);
    WriteChunk(out, "ani3", [&](TWriteStream& p) {
      p.WriteInt(last);
      for (int c = 0; c <= last; c++) WriteChannel(p, m.AnimModel[size_t(c)]);
    });
  }
  WriteChunk(out, "mat7", [&](TWriteStream& p) { WriteMaterial(p, m, mat::kMat7); });
  WriteChunk(out, "axis", [&](TWriteStream& p) {
    p.WriteFloat(m.Axis.x);
    p.WriteFloat(m.Axis.y);
    p.WriteFloat(m.Axis.z);
  });
  WriteVertices(out, m);
  WriteChunk(out, "bend", [&](TWriteStream& p) {
    p.WriteFloat(m.bend);
    p.WriteFloat(m.bendjitter);
    p.WriteFloat(m.bendjitterspeed);
  });
  WriteLod(out, m);
  WriteFaces(out, m);
  return 0;
}

int SaveModel(int model, const std::string& path) {
  TModel* m = ModelAt(model);
  if (!m) return -1;
  // Numbers left from an earlier save would make GetColorCount pass over colours that this file
  // has not listed yet.
  NullColorBuffers();
  TWriteStream out;
  out.WriteString("RIFF");
  // Neither this -1 nor the one after "RAMO" is filled in later; the chunks that follow carry
  // exact lengths of their own.
  out.WriteInt(-1);
  out.WriteString("RAMO");
  out.WriteInt(-1);
  bool written = true;
  switch (m->nType) {
    case MODEL_MESH: {
      const int colours = GetColorCount(model, 0);
      if (colours < 0) return -1;
      WriteForm(out, 1, 1);
      WriteColours(out, colours);
      written = SaveModelObject(out, model) == 0;
      break;
    }
    case MODEL_GROUP:
    case MODEL_TREE:
    case MODEL_FONT:
      written = WriteCompound(out, model);
      break;
    case MODEL_STORM:
      written = WriteStorm(out, model);
      break;
    default:
      break;  // no writer for this kind: the header alone
  }
  if (!written) return -1;

  const std::vector<uint8_t>& bytes = out.Bytes();
  return SaveFile(path, {SavedBytes(bytes.data(), bytes.size())}) ? 0 : -1;
}
