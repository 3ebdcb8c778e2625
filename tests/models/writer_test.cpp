// Writing model files: the chunks of each kind with their sizes, colour and
// object numbering, and write-then-read restoring every field.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/system/runtime.h"
#include "source/models/models_writer.h"
#include "support/temp_dir.h"
#include "tests/models/model_fields.h"
#include "tests/models/model_files.h"
#include "tests/models/sample_models.h"

namespace {

namespace fs = std::filesystem;

// One chunk as found in a saved file. The accessors take byte offsets into the payload and do not
// check them, so the bytes asked for must lie inside it.
struct Chunk {
  std::string id;
  // Kept as written, sign included: RAMO carries -1, and its payload here is empty.
  int32_t size;
  std::vector<uint8_t> payload;
  int32_t Int(size_t at) const {
    int32_t v;
    // Copied rather than cast because offsets need not be aligned; names of any length sit in
    // front of some fields, as with Int(5).
    std::memcpy(&v, payload.data() + at, 4);
    return v;
  }
  float Float(size_t at) const {
    float v;
    std::memcpy(&v, payload.data() + at, 4);
    return v;
  }
  std::string Text(size_t at, size_t n) const { return std::string(payload.begin() + long(at), payload.begin() + long(at + n)); }
};

// Fixture for the writer tests: a fresh model store and a temporary folder for each test. Tests
// build models, pass them through Save, and then either take the file apart with Chunks and Find
// or load it again with LoadFile.
class Writer : public ModelStoreTest {
 protected:
  void SetUp() override {
    // The store is set up first, since the tests build their models in it.
    ModelStoreTest::SetUp();
    dir_ = TestTempDir();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name = "model.3do") const { return (dir_ / name).string(); }

  // Saves and returns the whole file as bytes. The default name is shared with LoadFile, so a load
  // without a name reads whatever was saved last under it.
  std::vector<uint8_t> Save(int model, const std::string& name = "model.3do") {
    EXPECT_EQ(SaveModel(model, Path(name)), 0);
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The chunks after the "RIFF" header.
  static std::vector<Chunk> Chunks(const std::vector<uint8_t>& file) {
    std::vector<Chunk> chunks;
    // Skips "RIFF" and the four bytes after it.
    size_t at = 8;
    while (at + 8 <= file.size()) {
      Chunk c;
      c.id.assign(file.begin() + long(at), file.begin() + long(at + 4));
      std::memcpy(&c.size, file.data() + at + 4, 4);
      // RAMO's size of -1 counts as no payload, so the walk steps over its 8-byte header only and
      // lists the chunks after it at the same level.
      const size_t n = c.size < 0 ? 0 : size_t(c.size);
      EXPECT_LE(at + 8 + n, file.size()) << c.id;
      // The check above does not stop the test, so the end is clamped to keep the copy inside the
      // file.
      c.payload.assign(file.begin() + long(at + 8), file.begin() + long(std::min(at + 8 + n, file.size())));
      chunks.push_back(c);
      at += 8 + n;
    }
    // The last chunk must end exactly at the end of the file; leftover bytes fail here.
    EXPECT_EQ(at, file.size());
    return chunks;
  }
  static std::string Ids(const std::vector<Chunk>& chunks) {
    std::string ids;
    for (const Chunk& c : chunks) ids += (ids.empty() ? "" : " ") + c.id;
    return ids;
  }
  // Returns the nth chunk with this id, counting from 0. The reference points into the vector
  // passed in, so that vector must outlive it.
  static const Chunk& Find(const std::vector<Chunk>& chunks, const std::string& id, int nth = 0) {
    for (const Chunk& c : chunks) {
      // nth drops only on a matching id, because && skips the decrement for the others.
      if (c.id == id && nth-- == 0) return c;
    }
    // Static, so the reference handed back after a failure stays valid.
    static const Chunk none{};
    ADD_FAILURE() << "no chunk " << id;
    return none;
  }

  int LoadFile(const std::string& name = "model.3do") { return ModelData.LoadModel(Path(name)); }

  // A mesh of one triangle per colour.
  static int Mesh(const std::string& name, std::initializer_list<int> colours) {
    // The Begin and End calls bracket the vertices and then the faces, and so fix the ranges the
    // model owns. The index is kept because it is what the tests save by.
    const int m = ModelData.BeginNextModel(name, MODEL_MESH);
    ModelData.VertexBegin();
    for (int i = 0; i < 3; i++) {
      ModelData.AddVertex(ModelData.VertexPos, float(i), 1.0f, 0.0f);
      ModelData.IncVertex();
    }
    ModelData.VertexEnd();
    ModelData.FaceBegin();
    for (int c : colours) {
      // Corners 0, 1, 2 are given relative to VertexPtr, so every face shares the same three
      // vertices. All three corners get one colour, which makes the colour order in the file easy
      // to foretell.
      ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, 0, 1, 2, c, c, c);
      ModelData.IncFace();
    }
    ModelData.FaceEnd();
    ModelData.EndNextModel();
    return m;
  }

  fs::path dir_;
};

// The chunks of one object block in order. An animated mesh has ani3 between guid and mat7 as
// well.
const std::string kObject = "name guid mat7 axis vrt2 bend lod1 fac2";

TEST_F(Writer, ChunkSequenceOfEachKind) {
  const int mesh = Mesh("m", {0});
  auto file = Save(mesh);
  ASSERT_GE(file.size(), 16u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  auto chunks = Chunks(file);
  EXPECT_EQ(Ids(chunks), "RAMO form cols " + kObject);
  EXPECT_EQ(chunks[0].size, -1);
  EXPECT_EQ(Find(chunks, "form").size, 16);
  // The low 16 bits hold the version and the high 16 the kind, so a mesh gives 65537. The shift
  // binds tighter than the or.
  EXPECT_EQ(Find(chunks, "form").Int(0), 1 | 1 << 16);  // version 1, kind 1
  EXPECT_EQ(Find(chunks, "form").Int(4), 1);             // count 1
  EXPECT_EQ(Find(chunks, "name").size, 1);
  EXPECT_EQ(Find(chunks, "mat7").size, 136);
  EXPECT_EQ(Find(chunks, "axis").size, 12);
  // Three vertices of 16 bytes.
  EXPECT_EQ(Find(chunks, "vrt2").size, 48);
  EXPECT_EQ(Find(chunks, "bend").size, 12);
  EXPECT_EQ(Find(chunks, "lod1").size, 4);
  // One face of 48 bytes: three corners, three colours and six texture coordinates, 4 bytes each.
  // Colours therefore start at byte 12.
  EXPECT_EQ(Find(chunks, "fac2").size, 48);

  chunks = Chunks(Save(BuildSampleGroup("g")));
  EXPECT_EQ(Ids(chunks), "RAMO form guin cols moid " + kObject + " moid " + kObject + " gr12");
  EXPECT_EQ(Find(chunks, "form").Int(0), 1 | 2 << 16);
  // The count is of members, not blocks: three members share two models, so only two moid blocks
  // are written.
  EXPECT_EQ(Find(chunks, "form").Int(4), 3);
  EXPECT_EQ(Find(chunks, "guin").Int(0), 4);

  chunks = Chunks(Save(BuildSampleTree("t")));
  EXPECT_EQ(Ids(chunks), "RAMO form guin cols moid " + kObject + " moid " + kObject + " moid " + kObject + " tre2");
  // A tree leaves this count at 0 although three blocks follow.
  EXPECT_EQ(Find(chunks, "form").Int(4), 0);

  chunks = Chunks(Save(BuildSampleFont("f")));
  EXPECT_EQ(Ids(chunks), "RAMO form guin cols moid " + kObject + " moid " + kObject + " font");
  // Three glyph entries over two blocks, since the sample uses one model in both the plain and the
  // bold table.
  EXPECT_EQ(Find(chunks, "form").Int(4), 3);

  const int stormIndex = BuildSampleStorm("s");
  chunks = Chunks(Save(stormIndex));
  EXPECT_EQ(Ids(chunks), "RAMO form strm vrt2 lod1 fac2 stdf");
  EXPECT_EQ(Find(chunks, "stdf").size, 260);
  const Chunk& strm = Find(chunks, "strm");
  const TModel& storm = *ModelAt(stormIndex);
  // Eight bytes come first, then the name, then the GUID with nothing between them.
  EXPECT_EQ(strm.size, int32_t(8 + storm.name.size() + storm.GUID.size()));
  EXPECT_EQ(strm.Text(8 + storm.name.size(), storm.GUID.size()), storm.GUID);
  const Chunk& faces = Find(chunks, "fac2");
  for (size_t f = 0; f < faces.payload.size(); f += 48) {
    // A storm file has no cols chunk, so its faces carry -1 in place of a colour number.
    for (int k = 0; k < 3; k++) EXPECT_EQ(faces.Int(f + 12 + 4 * k), -1);
  }

  // A kind without a writer: the header alone, which does not load.
  const int voxel = ModelData.BeginNextModel("v", MODEL_VOXEL);
  ModelData.EndNextModel();
  file = Save(voxel);
  // "RIFF" and RAMO with their sizes, 8 bytes each.
  EXPECT_EQ(file.size(), 16u);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(LoadFile(), -1);
  ::testing::internal::GetCapturedStdout();
}

TEST_F(Writer, AnimationChannels) {
  const int m = Mesh("m", {0});
  // AnimCount is the last channel's index, not a count: 2 means channels 0, 1 and 2.
  Models[size_t(m)]->AnimCount = 2;
  Models[size_t(m)]->AnimModel[1]->speed = 9;
  Models[size_t(m)]->AnimModel.Drop(2);  // a missing channel is written as zeros
  auto chunks = Chunks(Save(m));
  EXPECT_EQ(Ids(chunks), "RAMO form cols name guid ani3 mat7 axis vrt2 bend lod1 fac2");
  const Chunk& ani3 = Find(chunks, "ani3");
  // 4 bytes for AnimCount and three channels of 28.
  EXPECT_EQ(ani3.size, 88);
  EXPECT_EQ(ani3.Int(0), 2);
  // Channel 1 starts at 4 + 28, and speed is its first field.
  EXPECT_EQ(ani3.Int(4 + 28), 9);
  EXPECT_EQ(ani3.Float(4 + 20), 1.0f);  // channel 0's scale
  // Channel 2, the dropped one, fills bytes 60 to 87.
  for (size_t at = 4 + 56; at < 88; at += 4) EXPECT_EQ(ani3.Int(at), 0);
}

TEST_F(Writer, ColoursAreNumberedInOrderOfFirstUse) {
  // Slot 7 is met first and becomes number 0, slot 3 becomes 1, and the second 7 reuses 0.
  const int m = Mesh("m", {7, 3, 7});
  auto chunks = Chunks(Save(m));
  const Chunk& cols = Find(chunks, "cols");
  // A 4-byte count and two colours of 4 bytes.
  EXPECT_EQ(cols.size, 12);
  EXPECT_EQ(cols.Int(0), 2);
  EXPECT_EQ(std::vector<uint8_t>(cols.payload.begin() + 4, cols.payload.end()),
            (std::vector<uint8_t>{22, 207, 23, 255, 204, 204, 127, 191}));
  const Chunk& faces = Find(chunks, "fac2");
  EXPECT_EQ(faces.Int(12), 0);
  // The second colour of the second face: one 48-byte record, then 12 bytes of corners and 4 of
  // the first colour.
  EXPECT_EQ(faces.Int(48 + 16), 1);
  EXPECT_EQ(faces.Int(96 + 20), 0);
  EXPECT_EQ(faces.Int(0), 0);  // corners relative to the first vertex
  EXPECT_EQ(faces.Int(8), 2);
  // The two maps are inverses and keep their contents after the save: SaveCol goes from file
  // number to palette slot, SaveColRef from slot to file number, with -1 for a slot not used.
  EXPECT_EQ(SaveCol[0], 7);
  EXPECT_EQ(SaveColRef[3], 1);
  EXPECT_EQ(SaveColRef[0], -1);
}

TEST_F(Writer, ColourBytes) {
  // Components as bytes: the read-back value's low 8 bits.
  const int half = ModelData.AddColori(1, 1, 1, 1);
  // Set as fractions so that a component falls between two bytes: 0.5 * 255 is 127.5, which is
  // written as 127.
  Colors[half].SetCol(1.0f, 0.5f, 0.0f, 1.0f);
  const int big = ModelData.AddColori(256, 0, 0, 255);
  const int negative = ModelData.AddColori(-1, 10, 20, 255);
  const int wide = ModelData.AddColori(300, 0, 0, 255);
  auto chunks = Chunks(Save(Mesh("m", {half, big, negative, wide})));
  const Chunk& cols = Find(chunks, "cols");
  // Out-of-range components wrap instead of being clamped: 256 becomes 0, -1 becomes 255 and 300
  // becomes 44.
  EXPECT_EQ(std::vector<uint8_t>(cols.payload.begin() + 4, cols.payload.end()),
            (std::vector<uint8_t>{255, 127, 0, 255, 0, 0, 0, 255, 255, 10, 20, 255, 44, 0, 0, 255}));
}

TEST_F(Writer, GroupMembersShareObjectBlocks) {
  const int a = Mesh("a", {0});
  const int b = Mesh("b", {1});
  const int g = ModelData.BeginNextModel("g", MODEL_GROUP);
  ModelData.EndNextModel();
  // Slots with gaps, the middle member deleted, and the outer two on the same model.
  for (int slot : {0, 2, 5}) {
    auto member = std::make_unique<TGroup>();
    member->Model = slot == 2 ? b : a;
    member->Deleted = slot == 2;
    Models[size_t(g)]->GroupObjects[size_t(slot)] = std::move(member);
  }
  // Deleted members are not counted.
  EXPECT_EQ(GetObjectCount(g), 2);
  auto chunks = Chunks(Save(g));
  EXPECT_EQ(Ids(chunks), "RAMO form guin cols moid " + kObject + " gr12");
  EXPECT_EQ(Find(chunks, "form").Int(4), 2);
  EXPECT_EQ(Find(chunks, "moid").size, int32_t(Models[size_t(a)]->GUID.size()));
  const Chunk& table = Find(chunks, "gr12");
  // 8 fixed bytes, the one-letter name and two records of 208. The name pushes the count to byte 5
  // and the first record to byte 9.
  EXPECT_EQ(table.size, 8 + 1 + 2 * 208);
  EXPECT_EQ(table.Int(5), 2);
  EXPECT_EQ(table.Int(9), 0);
  // Each record opens with the number of its object block, and both members point at block 0.
  EXPECT_EQ(table.Int(9 + 208), 0);
  // Saved holds the number of a model's block, or -1 if it got none; b was reached only through a
  // deleted member.
  EXPECT_EQ(Models[size_t(a)]->Saved, 0);
  EXPECT_EQ(Models[size_t(b)]->Saved, -1);
}

TEST_F(Writer, FontGlyphsShareObjectBlocks) {
  const int a = Mesh("a", {0});
  const int f = ModelData.BeginNextModel("font", MODEL_FONT);
  ModelData.EndNextModel();
  Models[size_t(f)]->FontDefs = std::make_unique<TFontDefine>();
  Models[size_t(f)]->FontDefs->Init();
  Models[size_t(f)]->FontDefs->model[10] = a;
  // The same model in both tables gives two glyph records but one object block.
  Models[size_t(f)]->FontDefs->boldModel[10] = a;
  auto chunks = Chunks(Save(f));
  EXPECT_EQ(Ids(chunks), "RAMO form guin cols moid " + kObject + " font");
  EXPECT_EQ(Find(chunks, "form").Int(4), 2);
  const Chunk& table = Find(chunks, "font");
  // 36 fixed bytes, the four letters of the name and two records of 12.
  EXPECT_EQ(table.size, 36 + 4 + 24);
  EXPECT_EQ(table.Int(8), 2);
  EXPECT_EQ(table.Int(12), 40);  // fontXHeight first
  // Records follow 8 bytes of length and count, the 4-byte name and seven 4-byte measures, so they
  // start at 40.
  const size_t records = 8 + 4 + 28;
  // A record is three numbers: 0 for the plain table or 1 for the bold one, the glyph slot, and
  // the object block.
  EXPECT_EQ(table.Int(records), 0);
  EXPECT_EQ(table.Int(records + 4), 10);
  EXPECT_EQ(table.Int(records + 8), 0);
  EXPECT_EQ(table.Int(records + 12), 1);
  EXPECT_EQ(table.Int(records + 20), 0);
}

TEST_F(Writer, TreePartsEachGetAnObjectBlock) {
  const int t = BuildSampleTree("t");
  const int extra = Mesh("extra", {0});
  TTree& tree = *Models[size_t(t)]->TreeObject;
  tree.Part[3] = std::make_unique<TTreePart>();
  tree.Part[3]->model = extra;
  auto chunks = Chunks(Save(t));
  const Chunk& table = Find(chunks, "tre2");
  // 17 bytes stand before the records here, one of them the name, and each part takes 116.
  EXPECT_EQ(table.size, 16 + 1 + 4 * 116);
  EXPECT_EQ(table.Int(5), 4);
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(table.Int(17 + 116 * k), k);      // slot
    EXPECT_EQ(table.Int(17 + 116 * k + 4), k);  // ordinal
  }

  // A deleted part model is left out of colours, blocks and records.
  Models[size_t(extra)]->Deleted = 1;
  // Saving the same tree again also checks that nothing from the first save carries over into the
  // numbering.
  chunks = Chunks(Save(t));
  EXPECT_EQ(Find(chunks, "tre2").Int(5), 3);
  EXPECT_EQ(Find(chunks, "tre2").size, 16 + 1 + 3 * 116);
}

TEST_F(Writer, TreePartsSharingAModelReloadAsTheSameModel) {
  const int t = BuildSampleTree("t");
  TTree& tree = *Models[size_t(t)]->TreeObject;
  const int shared = tree.Part[0]->model;
  // Unlike groups and fonts, a tree writes a block for every part, so this model goes into the
  // file twice with the same GUID.
  tree.Part[2]->model = shared;
  ::testing::internal::CaptureStdout();
  Save(t);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "saving tree data\n");
  // Deletes the originals so that the loader cannot find the parts by GUID in the store and has to
  // build them from the file.
  for (int i = 6; i < t; i++) Models[size_t(i)]->Deleted = 1;
  const int loaded = LoadFile();
  ASSERT_GT(loaded, t);
  const TTree& back = *ModelAt(loaded)->TreeObject;
  // The third block finds the first one's model by GUID.
  EXPECT_EQ(back.Part[0]->model, back.Part[2]->model);
  EXPECT_GT(back.Part[0]->model, t);
  EXPECT_EQ(ModelAt(back.Part[0]->model)->name, "t trunk");
  EXPECT_EQ(ModelAt(back.Part[1]->model)->name, "t leaves");
}

TEST_F(Writer, MembersAmongTheBuiltInModelsAreWritten) {
  const int a = Mesh("a", {0});
  // Saved must be reset for the models below index 6 too. If this 0 survived, model 3 would pass
  // for already written as block 0 and its block would be left out.
  Models[3]->Saved = 0;  // left from an earlier save
  const int g = ModelData.BeginNextModel("g", MODEL_GROUP);
  ModelData.EndNextModel();
  for (int slot : {0, 1}) {
    Models[size_t(g)]->GroupObjects[size_t(slot)] = std::make_unique<TGroup>();
    Models[size_t(g)]->GroupObjects[size_t(slot)]->Model = slot == 0 ? a : 3;
  }
  auto chunks = Chunks(Save(g));
  EXPECT_EQ(Ids(chunks), "RAMO form guin cols moid " + kObject + " moid " + kObject + " gr12");
  const Chunk& table = Find(chunks, "gr12");
  EXPECT_EQ(table.Int(9), 0);
  EXPECT_EQ(table.Int(9 + 208), 1);
  // The second name chunk belongs to the second block, which shows that block 1 really is model 3.
  EXPECT_EQ(Find(chunks, "name", 1).Text(0, 6), "x axis");
}

TEST_F(Writer, Guids) {
  const int fresh = Mesh("fresh", {0});
  const int locked = Mesh("locked", {0});
  // Saving stamps a GUID on an unlocked model but leaves a locked one as it is, here with none.
  Models[size_t(locked)]->locked = 1;
  auto chunks = Chunks(Save(fresh));
  const TModel& m = *Models[size_t(fresh)];
  EXPECT_FALSE(m.GUID.empty());
  EXPECT_EQ(m.GUIDin, m.GUID);
  EXPECT_EQ(Find(chunks, "guid").Text(0, m.GUID.size()), m.GUID);
  chunks = Chunks(Save(locked));
  EXPECT_EQ(Find(chunks, "guid").size, 0);
}

TEST_F(Writer, EmptyRanges) {
  const int m = ModelData.BeginNextModel("empty", MODEL_MESH);
  ModelData.VertexBegin();
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  auto chunks = Chunks(Save(m));
  EXPECT_EQ(Find(chunks, "vrt2").size, 0);
  EXPECT_EQ(Find(chunks, "fac2").size, 0);
  // Only the count of 0, with no colours after it.
  EXPECT_EQ(Find(chunks, "cols").size, 4);

  // Read back, the model owns no vertex and no face (not slot 0 of each).
  const int loaded = LoadFile();
  ASSERT_GE(loaded, 0);
  const TModel& e = *Models[size_t(loaded)];
  // Ranges include their end, so an empty one has to end one before its start; equal ends would
  // mean one element.
  EXPECT_EQ(e.VertexEnd, e.VertexStart - 1);
  EXPECT_EQ(e.FaceEnd, e.FaceStart - 1);
  // Saving the loaded model once more shows that the empty range also survives a second trip.
  EXPECT_EQ(Find(Chunks(Save(loaded, "again.3do")), "vrt2").size, 0);
}

TEST_F(Writer, FilesThatCannotBeWritten) {
  const int m = Mesh("m", {0});
  // Longer than the model file, so any old bytes left behind would show in the size. The temporary
  // stream closes at the end of this statement, before Save opens the file.
  std::ofstream(Path()) << std::string(5000, 'x');
  const auto bytes = Save(m);  // replaces the old contents
  EXPECT_EQ(fs::file_size(Path()), bytes.size());
  EXPECT_LT(bytes.size(), 5000u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");

  EXPECT_EQ(SaveModel(m, Path("missing/folder/m.3do")), -1);
  // The writer does not create folders that are missing.
  EXPECT_FALSE(fs::exists(Path("missing")));
  EXPECT_EQ(SaveModel(9999, Path("none.3do")), -1);
  EXPECT_EQ(SaveModel(-1, Path("none.3do")), -1);
  EXPECT_FALSE(fs::exists(Path("none.3do")));

  // A member that names no model.
  const int g = ModelData.BeginNextModel("g", MODEL_GROUP);
  ModelData.EndNextModel();
  Models[size_t(g)]->GroupObjects[0] = std::make_unique<TGroup>();
  Models[size_t(g)]->GroupObjects[0]->Model = 500;
  // A group with a member that has no model is refused as a whole, and no partial file stays
  // behind.
  EXPECT_EQ(SaveModel(g, Path("g.3do")), -1);
  EXPECT_FALSE(fs::exists(Path("g.3do")));
}

TEST_F(Writer, ColoursBeyondTheColourMapsAreRefused) {
  // More colours than a file can number.
  const int many = ModelData.BeginNextModel("many", MODEL_MESH);
  ModelData.FaceBegin();
  for (int i = 0; i < 2050; i++) {
    // The first two components together encode i, so all 2050 colours differ: 2049 gives 1 and 8.
    const int c = ModelData.AddColori(i % 256, i / 256, 7, 255);
    ModelData.AddFace(ModelData.FacePos, 0, 0, 0, 0, c, c, c);
    ModelData.IncFace();
  }
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  // Makes sure the palette really grew that far; otherwise the refusal below would prove nothing.
  ASSERT_GT(ColorCount, 2049);
  EXPECT_EQ(SaveModel(many, Path("many.3do")), -1);
  EXPECT_FALSE(fs::exists(Path("many.3do")));

  // A palette slot above the maps' last entry, and one outside the palette.
  EXPECT_EQ(SaveModel(Mesh("high", {2055}), Path("high.3do")), -1);
  // ColorCount is one past the last slot in use.
  EXPECT_EQ(SaveModel(Mesh("outside", {ColorCount}), Path("outside.3do")), -1);
  // The maps are cleared for every save.
  EXPECT_EQ(SaveModel(Mesh("fine", {2}), Path("fine.3do")), 0);
  EXPECT_EQ(SaveColRef[2], 0);
  // With one colour in the file, number 1 is unused again although the earlier saves had many
  // more.
  EXPECT_EQ(SaveCol[1], -1);
}

// ---- Write, then read ---------------------------------------------------------

void ExpectSameGeometry(const TModel& a, const TModel& b, bool colours) {
  // A failed ASSERT leaves only this helper, not the test that called it. Here it keeps the loops
  // below from running past the shorter model.
  ASSERT_EQ(a.VertexEnd - a.VertexStart, b.VertexEnd - b.VertexStart);
  for (int i = 0; i <= a.VertexEnd - a.VertexStart; i++) {
    const TVertexSel &va = Vertexes[a.VertexStart + i], &vb = Vertexes[b.VertexStart + i];
    EXPECT_EQ(va.x, vb.x);
    EXPECT_EQ(va.y, vb.y);
    EXPECT_EQ(va.z, vb.z);
    EXPECT_EQ(BendVertexes[size_t(a.VertexStart + i)], BendVertexes[size_t(b.VertexStart + i)]);
  }
  ASSERT_EQ(a.FaceEnd - a.FaceStart, b.FaceEnd - b.FaceStart);
  for (int f = 0; f <= a.FaceEnd - a.FaceStart; f++) {
    const TFaceVertex &fa = FaceVerts[a.FaceStart + f], &fb = FaceVerts[b.FaceStart + f];
    // The two models own different vertex ranges, so corners are compared relative to each model's
    // first vertex.
    EXPECT_EQ(fa.v1 - a.VertexStart, fb.v1 - b.VertexStart);
    EXPECT_EQ(fa.v2 - a.VertexStart, fb.v2 - b.VertexStart);
    EXPECT_EQ(fa.v3 - a.VertexStart, fb.v3 - b.VertexStart);
    for (auto t : {&TFaceVertex::tx1, &TFaceVertex::ty1, &TFaceVertex::tx2, &TFaceVertex::ty2,
                   &TFaceVertex::tx3, &TFaceVertex::ty3}) {
      EXPECT_EQ(fa.*t, fb.*t);
    }
    if (!colours) continue;
    for (auto c : {&TFaceColor::col1, &TFaceColor::col2, &TFaceColor::col3}) {
      // Compares the colours themselves and not the slots, as the loaded model may use other slots
      // for the same colour.
      const TRGBAColor &ca = Colors[FaceCols[a.FaceStart + f].*c], &cb = Colors[FaceCols[b.FaceStart + f].*c];
      // The file keeps one byte per component, so finer differences are lost on the way and must
      // not count.
      EXPECT_EQ(Int(ca.r * 255.0), Int(cb.r * 255.0));
      EXPECT_EQ(Int(ca.g * 255.0), Int(cb.g * 255.0));
      EXPECT_EQ(Int(ca.b * 255.0), Int(cb.b * 255.0));
      EXPECT_EQ(Int(ca.a * 255.0), Int(cb.a * 255.0));
    }
  }
}

void ExpectSameChannel(const TAnim* a, const TAnim* b) {
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->speed, b->speed);
  EXPECT_EQ(a->fSpeed, b->fSpeed);
  EXPECT_EQ(a->wave, b->wave);
  EXPECT_EQ(a->reverse, b->reverse);
  EXPECT_EQ(a->send, b->send);
  EXPECT_EQ(a->scale, b->scale);
  EXPECT_EQ(a->offset, b->offset);
}

// The order of arguments matters: a is the model that was saved and b the one loaded from the
// file, which must come back locked with GUIDin set.
void ExpectSameMesh(const TModel& a, const TModel& b) {
  SCOPED_TRACE(a.name);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.GUID, b.GUID);
  EXPECT_EQ(b.GUIDin, b.GUID);
  EXPECT_EQ(b.locked, 1);
  EXPECT_EQ(a.nType, b.nType);
  EXPECT_EQ(a.AnimCount, b.AnimCount);
  // Inclusive, because AnimCount is the index of the last channel.
  for (int k = 0; k <= a.AnimCount; k++) ExpectSameChannel(a.AnimModel[size_t(k)], b.AnimModel[size_t(k)]);
  // Goes through a table of named fields, so the trace names the one that differs.
  for (const auto& [name, field] : ModelMaterial().fields) {
    SCOPED_TRACE(name);
    EXPECT_EQ(field.get(a), field.get(b));
  }
  EXPECT_EQ(a.Axis.x, b.Axis.x);
  EXPECT_EQ(a.Axis.y, b.Axis.y);
  EXPECT_EQ(a.Axis.z, b.Axis.z);
  EXPECT_EQ(a.bend, b.bend);
  EXPECT_EQ(a.bendjitter, b.bendjitter);
  EXPECT_EQ(a.bendjitterspeed, b.bendjitterspeed);
  EXPECT_EQ(a.LOD, b.LOD);
  ExpectSameGeometry(a, b, true);
}

TEST_F(Writer, MeshRoundTrip) {
  const int m = BuildSampleMesh("sample");
  Save(m);
  const int loaded = LoadFile();
  // The original still stands in the store with the same GUID, yet loading must build a new model.
  // Only parts and members are looked up by GUID.
  ASSERT_GT(loaded, m);
  ExpectSameMesh(*Models[size_t(m)], *Models[size_t(loaded)]);
  // The name without its folder.
  EXPECT_EQ(Models[size_t(loaded)]->filename, "model.3do");
  EXPECT_FLOAT_EQ(Models[size_t(loaded)]->heightFrom0, 0.5f);
}

TEST_F(Writer, GroupRoundTrip) {
  const int g = BuildSampleGroup("sample");
  Save(g);
  // Loaded into a store where the members cannot be found by GUID.
  for (int i = 6; i < g; i++) Models[size_t(i)]->Deleted = 1;
  const int loaded = LoadFile();
  ASSERT_GT(loaded, g);
  const TModel &a = *Models[size_t(g)], &b = *Models[size_t(loaded)];
  EXPECT_EQ(b.name, a.name);
  EXPECT_EQ(b.nType, MODEL_GROUP);
  // The index of the last member, so 2 stands for the three members in slots 0 to 2.
  EXPECT_EQ(b.GroupObjectCount, 2);
  EXPECT_EQ(b.GroupObjects[3], nullptr);
  // Members that shared a model before the save must share one after the load.
  EXPECT_EQ(b.GroupObjects[0]->Model, b.GroupObjects[2]->Model);
  for (int s = 0; s < 3; s++) {
    SCOPED_TRACE(s);
    const TGroup &ga = *a.GroupObjects[size_t(s)], &gb = *b.GroupObjects[size_t(s)];
    // Above g, so the member came from the file and is not one of the deleted originals.
    EXPECT_GT(gb.Model, g);
    ExpectSameMesh(*Models[size_t(ga.Model)], *Models[size_t(gb.Model)]);
    EXPECT_EQ(ga.Visible, gb.Visible);
    EXPECT_EQ(ga.AnimCount, gb.AnimCount);
    for (int k = 0; k <= ga.AnimCount; k++) ExpectSameChannel(ga.AnimGroup[size_t(k)], gb.AnimGroup[size_t(k)]);
    for (const auto& [name, field] : GroupMaterial().fields) {
      SCOPED_TRACE(name);
      EXPECT_EQ(field.get(ga), field.get(gb));
    }
    for (auto v : {&TGroup::Scale, &TGroup::Rotate, &TGroup::BRotate, &TGroup::Move}) {
      EXPECT_EQ((ga.*v).x, (gb.*v).x);
      EXPECT_EQ((ga.*v).y, (gb.*v).y);
      EXPECT_EQ((ga.*v).z, (gb.*v).z);
    }
  }
}

TEST_F(Writer, TreeRoundTrip) {
  const int t = BuildSampleTree("sample");
  ::testing::internal::CaptureStdout();
  Save(t);
  ::testing::internal::GetCapturedStdout();
  // Forces the parts to be built from the file, so the comparison below is not of a model with
  // itself.
  for (int i = 6; i < t; i++) Models[size_t(i)]->Deleted = 1;
  const int loaded = LoadFile();
  ASSERT_GT(loaded, t);
  const TTree &a = *Models[size_t(t)]->TreeObject, &b = *Models[size_t(loaded)]->TreeObject;
  EXPECT_EQ(b.seed, a.seed);
  EXPECT_EQ(b.age, a.age);
  for (int s = 0; s < 3; s++) {
    SCOPED_TRACE(s);
    const TTreePart &pa = *a.Part[size_t(s)], &pb = *b.Part[size_t(s)];
    ExpectSameMesh(*Models[size_t(pa.model)], *Models[size_t(pb.model)]);
    for (auto f : {&TTreePart::visible, &TTreePart::ysizetype, &TTreePart::ysizefrom, &TTreePart::ysizeto,
                   &TTreePart::xzsizetype, &TTreePart::xzsizefrom, &TTreePart::xzsizeto,
                   &TTreePart::xbend, &TTreePart::zbend, &TTreePart::ybendstart, &TTreePart::ybendend,
                   &TTreePart::twist, &TTreePart::count, &TTreePart::ystart, &TTreePart::yEnd,
                   &TTreePart::rndFactor}) {
      EXPECT_EQ(pa.*f, pb.*f);
    }
    for (auto f : {&TTreePart::red, &TTreePart::green, &TTreePart::blue, &TTreePart::red3,
                   &TTreePart::green3, &TTreePart::blue3}) {
      EXPECT_EQ(pa.*f, pb.*f);
    }
    for (int k = 0; k < 5; k++) EXPECT_EQ(pa.profile[k], pb.profile[k]);
  }
  // A slot that was empty when saved must stay empty.
  EXPECT_EQ(b.Part[3], nullptr);
  for (int row = 0; row < 3; row++) {
    for (int i = 0; i < 100; i++) EXPECT_EQ(a.profile[row][i], b.profile[row][i]);
  }
}

TEST_F(Writer, FontRoundTrip) {
  const int f = BuildSampleFont("sample");
  Save(f);
  for (int i = 6; i < f; i++) Models[size_t(i)]->Deleted = 1;
  const int loaded = LoadFile();
  ASSERT_GT(loaded, f);
  const TFontDefine &a = *Models[size_t(f)]->FontDefs, &b = *Models[size_t(loaded)]->FontDefs;
  for (auto m : {&TFontDefine::fontAscender, &TFontDefine::fontCapsline, &TFontDefine::fontDescender,
                 &TFontDefine::fontXHeight, &TFontDefine::fontCrossline1, &TFontDefine::fontCrossline2,
                 &TFontDefine::fontCharWidth}) {
    EXPECT_EQ(a.*m, b.*m);
  }
  for (int i = 0; i < kGlyphSlots; i++) {
    for (auto table : {&TFontDefine::model, &TFontDefine::boldModel}) {
      const int ma = (a.*table)[i], mb = (b.*table)[i];
      // A negative entry means no glyph, so both tables must have the same slots filled before any
      // models are compared.
      EXPECT_EQ(ma < 0, mb < 0) << i;
      if (ma >= 0 && mb >= 0) ExpectSameMesh(*Models[size_t(ma)], *Models[size_t(mb)]);
    }
  }
  // The glyph kept in both tables must still be one model, not two equal copies.
  EXPECT_EQ(b.model['A' - 32], b.boldModel['A' - 32]);
}

TEST_F(Writer, StormRoundTrip) {
  const int s = BuildSampleStorm("sample");
  Save(s);
  ::testing::internal::CaptureStdout();
  const int loaded = LoadFile();
  ::testing::internal::GetCapturedStdout();
  ASSERT_GT(loaded, s);
  const TModel &a = *Models[size_t(s)], &b = *Models[size_t(loaded)];
  EXPECT_EQ(b.name, a.name);
  EXPECT_EQ(b.nType, MODEL_STORM);
  EXPECT_EQ(b.LOD, a.LOD);
  // Colours are left out because a storm's faces are written without them.
  ExpectSameGeometry(a, b, false);
  // Compares the whole struct byte for byte, so every field is covered without being listed.
  EXPECT_EQ(std::memcmp(a.StormDefs.get(), b.StormDefs.get(), sizeof(TStormDefine)), 0);
}

}  // namespace
