// The model file reader's compound tables (groups, trees, model fonts) and
// its storm chunks.
#include "source/models/models_reader.h"

namespace model_file {

namespace {

// The animation part of a group member record, by table version.
enum class MemberAnim { Channels, Five, FiveShort, None };

// How one group table version differs from the others. ReadGroup runs a single loop for all
// versions and takes each record's layout from this row.
struct TGroupVersion {
  MemberAnim anim;
  MatFields material;
  bool image2FromImage1;  // image2width/height take image1's
};

// Neighbouring versions often differ in one part alone: "gr12" and "gr11" share their material
// fields and differ in the animation part, and "grp2" is "grp3" without animation. A "grup" record
// has neither part.
TGroupVersion GroupVersion(Chunk id) {
  switch (id) {
    case Chunk::gr12: return {MemberAnim::Channels, mat::kGr12, false};
    case Chunk::gr11: return {MemberAnim::Five, mat::kGr12, false};
    case Chunk::gr10: return {MemberAnim::Five, mat::kGr10, false};
    case Chunk::grp9: return {MemberAnim::Five, mat::kGrp9, true};
    case Chunk::grp8: return {MemberAnim::FiveShort, mat::kGrp9, true};
    case Chunk::grp7: return {MemberAnim::FiveShort, mat::kGrp7, false};
    case Chunk::grp6: return {MemberAnim::FiveShort, mat::kGrp6, false};
    case Chunk::grp5: return {MemberAnim::FiveShort, mat::kGrp5, false};
    case Chunk::grp4: return {MemberAnim::FiveShort, mat::kGrp4, false};
    case Chunk::grp3: return {MemberAnim::FiveShort, mat::kGrp3, false};
    case Chunk::grp2: return {MemberAnim::None, mat::kGrp3, false};
    default: return {MemberAnim::None, {}, false};  // "grup"
  }
}

}  // namespace

// Reads a length, the name and a record count, each behind its own Need; a negative length fails
// inside ReadText. The count is handed on unchecked, so each caller must bound it before use.
bool TModelFileRead::ReadNamedHeader(std::string& name, int& count) {
  if (!Need(4) || !ReadText(in_.ReadInt(), name) || !Need(4)) return false;
  count = in_.ReadInt();
  // Compound models and storms open at the next index: inside an open object
  // that index is the last completed model's.
  return open_ < 0;
}

// Opens and completes a model in one step, so open_ stays -1. From here on the model counts as
// completed and a later bad chunk no longer drops it; callers therefore parse their whole table
// first and attach it right after this call. On -1 the earlier result stands.
int TModelFileRead::CloseCompound(const std::string& name, int nType) {
  const int index = md_.BeginNextModel(name, nType);
  if (index < 0) return -1;
  md_.EndNextModel();
  result_ = lastClosed_ = index;
  return index;
}

// Opens a storm model and leaves it open: a later face chunk has to close it, or Run drops it. The
// guid is read to step past it and is not stored.
bool TModelFileRead::ReadStorm() {
  std::string name, guid;
  if (!Need(4) || !ReadText(in_.ReadInt(), name)) return false;
  if (!Need(4) || !ReadText(in_.ReadInt(), guid)) return false;
  if (open_ >= 0) return false;
  open_ = md_.BeginNextModel(name, MODEL_STORM);
  if (open_ < 0) return false;
  // Set before the model is closed, so that a "stdf" chunk ahead of the faces already finds its
  // storm.
  result_ = open_;
  return true;
}

bool TModelFileRead::ReadStormDefine() {
  // 65 fields of 4 bytes. The one check covers all the reads below, so a field added to or taken
  // from the lists must change this number too.
  if (!Need(260)) return false;
  TModel* m = ModelAt(result_);
  if (!m || m->nType != MODEL_STORM) return false;  // no storm model to take it
  auto d = std::make_unique<TStormDefine>();
  // The lists of pointers here and below follow the file's order; moving an entry would put values
  // into the wrong fields.
  for (int* v : {&d->Emit, &d->EmitRandom, &d->emitrate, &d->life, &d->lifeRandom}) *v = in_.ReadInt();
  d->gravity = in_.ReadFloat();
  d->windfx = in_.ReadFloat();
  for (int* v : {&d->FlatFacing, &d->Additive, &d->ParticleA, &d->ParticleB}) *v = in_.ReadInt();
  Print(std::to_string(d->ParticleA) + " " + std::to_string(d->ParticleB));
  d->ABMix = in_.ReadInt();
  for (float* v : {&d->ABTime, &d->ABStart, &d->ABRotStart, &d->ABEnd, &d->ABWidth, &d->ABRandom}) {
    *v = in_.ReadFloat();
  }
  d->scalekind = in_.ReadInt();
  for (float* v : {&d->scaleTime, &d->scaleStart, &d->scaleRotStart, &d->scaleEnd, &d->scaleWidth,
                   &d->ScaleRandom}) {
    *v = in_.ReadFloat();
  }
  d->alphakind = in_.ReadInt();
  for (float* v : {&d->alphaTime, &d->alphaStart, &d->alphaRotStart, &d->alphaEnd, &d->alphaWidth,
                   &d->alphaRandom}) {
    *v = in_.ReadFloat();
  }
  d->rotatekind = in_.ReadInt();
  for (float* v : {&d->rotateTime, &d->rotateStart, &d->rotateRotStart, &d->rotateEnd,
                   &d->rotateWidth, &d->rotateRandom, &d->xmov, &d->ymov, &d->zmov, &d->xmovrand,
                   &d->ymovrand, &d->zmovrand, &d->colMiddle, &d->colMiddle2, &d->colARed,
                   &d->colAGreen, &d->colABlue, &d->colARandom, &d->colBRed, &d->colBGreen,
                   &d->colBBlue, &d->colBRandom, &d->colCRed, &d->colCGreen, &d->colCBlue,
                   &d->colCRandom, &d->colArDiff, &d->colAgDiff, &d->colAbDiff, &d->colBrDiff,
                   &d->colBgDiff, &d->colBbDiff}) {
    *v = in_.ReadFloat();
  }
  // Attached after every field is read; a further "stdf" for the same model replaces the earlier
  // definition.
  m->StormDefs = std::move(d);
  return true;
}

// Reads a group's members, each an object number, visibility, animation, material and four
// vectors, then creates the group and moves the members in.
bool TModelFileRead::ReadGroup(Chunk id) {
  std::string name;
  int count;
  if (!ReadNamedHeader(name, count) || count < 0 || count > kGroupSlots) return false;
  const TGroupVersion version = GroupVersion(id);

  // The whole table is read before the group is made, so a bad record
  // leaves no half-filled group behind.
  std::vector<std::unique_ptr<TGroup>> members;
  members.reserve(size_t(count));
  for (int k = 0; k < count; k++) {
    auto g = std::make_unique<TGroup>();
    if (!Need(8)) return false;
    const int object = in_.ReadInt();
    // Only objects whose faces came earlier in the file have a number, so a group must follow its
    // members.
    if (!ObjectNumber(object)) return false;
    g->Model = objects_[size_t(object)];
    g->Visible = in_.ReadInt();
    g->Deleted = 0;

    switch (version.anim) {
      case MemberAnim::Channels: {
        if (!Need(4)) return false;
        const int last = in_.ReadInt();
        // The file gives the last channel's index, not a count: -1 means none, and 1 means two
        // channels, or 56 bytes. The range is tested first, which keeps the product small.
        if (last < -1 || last >= kAnimChannels || !Need(28 * (last + 1))) return false;
        // Channels 0 to 2 exist even when the file fills fewer of them.
        for (size_t c = 0; c < 3; c++) g->AnimGroup.Make(c);
        ReadChannels(g->AnimGroup, last + 1, true);
        g->AnimCount = last;
        break;
      }
      case MemberAnim::Five:
      case MemberAnim::FiveShort: {
        const bool full = version.anim == MemberAnim::Five;
        // Five channels of 28 bytes, or of 20 when scale and offset are absent.
        if (!Need(full ? 140 : 100)) return false;
        ReadChannels(g->AnimGroup, kAnimChannels, full);
        // These versions store no last index. All five channels are filled, but the index is fixed
        // at 2, as ReadAnimation does for the older object chunks.
        g->AnimCount = 2;
        break;
      }
      case MemberAnim::None:
        break;
    }

    // The 48 bytes are the four vectors of three floats read below; for "grup", whose material
    // list is empty, they are all that remains of the record.
    if (!Need(int64_t(version.material.size()) * 4 + 48)) return false;
    ReadMaterialFields(in_, *g, version.material);
    if (version.image2FromImage1) {
      g->image2width = g->image1width;
      g->image2height = g->image1height;
    }
    for (TVertex* v : {&g->Scale, &g->Rotate, &g->BRotate, &g->Move}) {
      v->x = in_.ReadFloat();
      v->y = in_.ReadFloat();
      v->z = in_.ReadFloat();
    }
    members.push_back(std::move(g));
  }

  const int index = CloseCompound(name, MODEL_GROUP);
  if (index < 0) return false;
  TModel& group = *Models[size_t(index)];
  group.filename = file_;
  for (size_t k = 0; k < members.size(); k++) {
    group.GroupObjects[k] = std::move(members[k]);
    group.GroupObjectCount++;
    // Set inside the loop, so a group without members keeps the value it was created with.
    group.ListOpen = 1;
  }
  return true;
}

// Builds the tree apart from the model store and attaches it once every part record has passed its
// checks.
bool TModelFileRead::ReadTree(Chunk id) {
  std::string name;
  int count;
  if (!ReadNamedHeader(name, count) || !Need(8)) return false;
  // Part record k places the k-th object that a "fac2" closed.
  if (count < 0 || count > treeCount_) return false;
  auto tree = std::make_unique<TTree>();
  tree->seed = in_.ReadInt();
  tree->age = in_.ReadInt();
  const bool colours3 = id == Chunk::tre2;
  for (int k = 0; k < count; k++) {
    // 29 fields of 4 bytes, or 26 in "tree", which lacks the second colour triple.
    if (!Need(colours3 ? 116 : 104)) return false;
    const int slot = in_.ReadInt();
    if (slot < 0 || slot >= kTreeParts) return false;
    in_.ReadInt();  // the record's ordinal
    auto part = std::make_unique<TTreePart>();
    // The record's position k picks the object, while slot decides where the part goes. Two
    // records with the same slot leave the later one in place.
    part->model = treeList_[k];
    for (int* v : {&part->visible, &part->ysizetype, &part->ysizefrom, &part->ysizeto,
                   &part->xzsizetype, &part->xzsizefrom, &part->xzsizeto, &part->xbend,
                   &part->zbend, &part->ybendstart, &part->ybendend, &part->twist, &part->count,
                   &part->ystart, &part->yEnd}) {
      *v = in_.ReadInt();
    }
    // Every instance is drawn every frame: a count beyond any tree's would
    // stall the game, so such a file is broken.
    if (part->count > kMaxTreeInstances) return false;
    // Read for both versions to keep the stream in step, although "tree" then replaces them with
    // 1. Separate declarators are evaluated left to right, which keeps the file's order.
    float red = float(in_.ReadInt()), green = float(in_.ReadInt()), blue = float(in_.ReadInt());
    if (colours3) {
      part->red = red;
      part->green = green;
      part->blue = blue;
      part->red3 = in_.ReadFloat();
      part->green3 = in_.ReadFloat();
      part->blue3 = in_.ReadFloat();
    } else {
      part->red = part->green = part->blue = 1.0f;
    }
    float p[5];
    for (float& v : p) v = float(in_.ReadInt());
    part->rndFactor = in_.ReadInt();
    // Slot 0 has no profile, so slot 1 fills profile 0. The five values are read for slot 0 as
    // well, because the record holds them anyway.
    if (slot > 0) {
      part->Set(p[0], p[1], p[2], p[3], p[4]);
      tree->FillProfile(slot - 1, p[0], p[1], p[2], p[3], p[4]);
    }
    tree->Part[size_t(slot)] = std::move(part);
  }

  const int index = CloseCompound(name, MODEL_TREE);
  if (index < 0) return false;
  Models[size_t(index)]->TreeObject = std::move(tree);
  Models[size_t(index)]->filename = file_;
  return true;
}

bool TModelFileRead::ReadFont() {
  std::string name;
  int count;
  if (!ReadNamedHeader(name, count) || count < 0) return false;
  // Seven metrics make the 28 bytes, and each glyph record takes 12. Checking the whole table here
  // spares the loop its own checks, and the 64-bit product cannot overflow for a huge count.
  if (!Need(28 + int64_t(count) * 12)) return false;
  auto font = std::make_unique<TFontDefine>();
  font->Init();
  for (int* v : {&font->fontXHeight, &font->fontAscender, &font->fontDescender,
                 &font->fontCrossline1, &font->fontCrossline2, &font->fontCharWidth,
                 &font->fontCapsline}) {
    *v = in_.ReadInt();
  }
  for (int k = 0; k < count; k++) {
    const int kind = in_.ReadInt(), slot = in_.ReadInt(), object = in_.ReadInt();
    // All three fields are already consumed, so skipping the record leaves the stream at the next
    // one.
    if (kind != 0 && kind != 1) continue;  // not a glyph record
    if (slot < 0 || slot >= kGlyphSlots || !ObjectNumber(object)) return false;
    (kind == 0 ? font->model : font->boldModel)[slot] = objects_[size_t(object)];
  }
  const int index = CloseCompound(name, MODEL_FONT);
  if (index < 0) return false;
  Models[size_t(index)]->FontDefs = std::move(font);
  return true;
}

}  // namespace model_file
