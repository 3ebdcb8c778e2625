// The MagicaVoxel reader, from files built byte by byte.
#include <gtest/gtest.h>

#include "source/models/models.h"
#include "tests/models/foreign_files.h"
#include "tests/models/model_files.h"
#include "tests/models/store_check.h"

namespace {

// Fixture for the reader tests. Files are byte buffers built in the test and read from memory, and
// the results are looked up in the global model, vertex, face and colour stores. The first voxel
// built takes index 6.
struct Vox : ModelStoreTest {
  static int Read(const Bytes& b) {
    TReadStream in(b.data);
    return ModelData.ReadVOXModel(in);
  }
  // Expects the reader to return 0 as well, so a failed read shows up here and not only as missing
  // text.
  static std::string ReadPrinted(const Bytes& b) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Read(b), 0);
    return ::testing::internal::GetCapturedStdout();
  }
  // The voxel models from index 6 on, in index order.
  static std::vector<int> Voxels() {
    std::vector<int> found;
    // The bound stops one short of ModelPtr: after one voxel at index 6 ModelPtr is 8, so only 6
    // is visited.
    for (int i = 6; i < ModelData.ModelPtr - 1; i++) {
      // Neither Visible nor Deleted is looked at, so hidden and deleted voxels still count.
      if (ModelAt(i) && ModelAt(i)->nType == MODEL_VOXEL) found.push_back(i);
    }
    return found;
  }
  static std::array<int, 3> Colour(int model) {
    // Reads only col1 of the first face, the one slot that carries a voxel's colour here.
    const TRGBAColor& c = Colors[FaceCols[ModelAt(model)->FaceStart].col1];
    // The product is cut to an integer, not rounded.
    return {int(double(c.r) * 255.0), int(double(c.g) * 255.0), int(double(c.b) * 255.0)};
  }
  static TVertexSel At(int model) { return Vertexes[ModelAt(model)->VertexStart]; }
};

TEST_F(Vox, AVoxelIsAPointModel) {
  const std::string printed = ReadPrinted(VoxModel(10, 10, 10, {{3, 5, 7, 36}}));
  // MAIN has no content of its own and 44 bytes of children: SIZE is 12 + 12 = 24 and XYZI is 12 +
  // 8 = 20. The 8 are a 4-byte count and one 4-byte record.
  EXPECT_EQ(printed, "loading VOX\nChunk=MAIN 0 44\nChunk=SIZE 12 0\nChunk=XYZI 8 0\n");
  ASSERT_EQ(Voxels(), std::vector<int>{6});
  const TModel& m = *ModelAt(6);
  EXPECT_EQ(m.name, "voxel");
  EXPECT_EQ(m.reflect, 99);
  EXPECT_EQ(m.Visible, 1);
  // VertexEnd is inclusive, so a difference of 1 means two vertices, and both must lie on the same
  // point.
  ASSERT_EQ(m.VertexEnd - m.VertexStart, 1);
  for (int v = m.VertexStart; v <= m.VertexEnd; v++) {
    // A cell is 0.1 wide, and the file's z becomes the store's y: voxel 3, 5, 7 lands at 0.3, 0.7,
    // 0.5.
    EXPECT_EQ(Vertexes[v].x, 0.3f);
    EXPECT_EQ(Vertexes[v].y, 0.7f);
    EXPECT_EQ(Vertexes[v].z, 0.5f);
  }
  // The face range is inclusive too, so equal ends mean exactly one face.
  ASSERT_EQ(m.FaceStart, m.FaceEnd);
  const TFaceVertex& f = FaceVerts[m.FaceStart];
  EXPECT_EQ(f.v1, m.VertexStart);
  EXPECT_EQ(f.v2, m.VertexStart + 1);
  EXPECT_EQ(f.v3, m.VertexStart);
  EXPECT_EQ(FaceCols[m.FaceStart].col2, 1);
  EXPECT_EQ(FaceCols[m.FaceStart].col3, 0);
  EXPECT_EQ(Colour(6), (std::array<int, 3>{248, 0, 0}));
  EXPECT_EQ(ModelData.ModelPtr, 8);
  EXPECT_EQ(StoreProblems(6), "");
}

TEST_F(Vox, Colours) {
  // Without a palette chunk the default palette; with one, its exact bytes.
  struct Case {
    uint8_t index;
    // Palette indexes count from 1, so index i takes entry i - 1. In the test palette that entry
    // holds i - 1, 256 - i and (i - 1) / 2: index 36 gives 35, 220, 17.
    std::array<int, 3> plain, withPalette;
  } cases[] = {{1, {248, 248, 248}, {0, 255, 0}},
               {2, {248, 248, 192}, {1, 254, 0}},
               {36, {248, 0, 0}, {35, 220, 17}},
               // After the cube, ramps of red, green, blue and grey.
               {216, {224, 0, 0}, {215, 40, 107}},
               {226, {0, 224, 0}, {225, 30, 112}},
               {236, {0, 0, 224}, {235, 20, 117}},
               {246, {224, 224, 224}, {245, 10, 122}},
               {255, {16, 16, 16}, {254, 1, 127}}};
  for (bool palette : {false, true}) {
    // Starts again from a fresh store; otherwise the second round would recolour the voxels of the
    // first instead of building its own.
    SetUp();
    std::vector<Voxel> voxels;
    // Using the running count as x gives each case its own cell, so the k-th voxel model belongs
    // to case k.
    for (const Case& c : cases) voxels.push_back({uint8_t(voxels.size()), 0, 0, c.index});
    Bytes file = VoxModel(32, 32, 32, voxels);
    if (palette) file.Add(VoxRgba());
    Read(file);
    ASSERT_EQ(Voxels().size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); k++) {
      EXPECT_EQ(Colour(Voxels()[k]), palette ? cases[k].withPalette : cases[k].plain)
          << int(cases[k].index) << (palette ? " with a palette" : "");
    }
  }
}

TEST_F(Vox, GridAndHalfSize) {
  struct Case {
    const char* what;
    std::array<int, 3> size;
    Voxel voxel;
    bool kept;
    // In the store's axes, so the middle value comes from the voxel's z. At half size each
    // coordinate is halved and cut first: 39 becomes 19 and then 1.9, and 255 becomes 127 and then
    // 12.7.
    std::array<float, 3> at;
  } cases[] = {
      {"half size from x", {40, 10, 10}, {39, 9, 9, 1}, true, {1.9f, 0.4f, 0.4f}},
      {"half size from y", {10, 64, 10}, {9, 63, 255, 1}, true, {0.4f, 12.7f, 3.1f}},
      {"z is not tested", {10, 10, 200}, {9, 9, 127, 1}, true, {0.9f, 12.7f, 0.9f}},
      {"z of 128 dropped", {10, 10, 200}, {9, 9, 128, 1}, false, {}},
      {"x of 32 dropped", {10, 10, 10}, {32, 0, 0, 1}, false, {}},
      {"palette index 0 dropped", {10, 10, 10}, {1, 1, 1, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    Read(VoxModel(c.size[0], c.size[1], c.size[2], {c.voxel}));
    ASSERT_EQ(Voxels().size(), c.kept ? 1u : 0u) << c.what;
    // A dropped voxel has no model, so there is no position to compare.
    if (!c.kept) continue;
    const TVertexSel v = At(Voxels()[0]);
    EXPECT_FLOAT_EQ(v.x, c.at[0]) << c.what;
    EXPECT_FLOAT_EQ(v.y, c.at[1]) << c.what;
    EXPECT_FLOAT_EQ(v.z, c.at[2]) << c.what;
  }
}

TEST_F(Vox, ChunkOrder) {
  // An unknown chunk is skipped by its size, a palette after the voxels still
  // colours them, and the last "XYZI" replaces an earlier one.
  Read(VoxFile({VoxXyzi({{0, 0, 0, 2}, {1, 0, 0, 2}}), VoxChunk("nTRN", Bytes().Ints({1, 2, 3})),
                VoxXyzi({{5, 5, 5, 3}}), VoxRgba({{1, 2, 3, 4}, {10, 20, 30, 40}, {7, 8, 9, 0}})}));
  // Three voxels are in the file, but only the one from the second XYZI chunk may be built.
  ASSERT_EQ(Voxels(), std::vector<int>{6});
  // Index 3 is the third palette entry. Its alpha of 0 does not keep the voxel from being built.
  EXPECT_EQ(Colour(6), (std::array<int, 3>{7, 8, 9}));
}

TEST_F(Vox, MergesIntoTheVoxelsOfTheStore) {
  const Bytes file = VoxModel(32, 32, 32, {{1, 1, 1, 1}, {2, 2, 2, 1}});
  Read(file);
  ASSERT_EQ(Voxels(), (std::vector<int>{6, 7}));
  const std::string guid = ModelAt(6)->GUID;
  ModelAt(6)->Deleted = 1;
  // The second load finds both cells taken: it re-shows and recolours them,
  // undeletes, stamps a GUID, and builds nothing.
  const int vertices = ModelData.VertexPos;
  Read(VoxModel(32, 32, 32, {{1, 1, 1, 36}, {2, 2, 2, 36}}));
  EXPECT_EQ(Voxels(), (std::vector<int>{6, 7}));
  // An unchanged vertex position shows that the models were reused, not rebuilt at the same
  // indexes.
  EXPECT_EQ(ModelData.VertexPos, vertices);
  EXPECT_EQ(ModelAt(6)->Deleted, 0);
  EXPECT_NE(ModelAt(6)->GUID, guid);
  EXPECT_EQ(FindModelByGuid(ModelAt(6)->GUID), 6);
  EXPECT_EQ(Colour(6), (std::array<int, 3>{248, 0, 0}));

  // A file that misses a cell leaves its voxel hidden.
  Read(VoxModel(32, 32, 32, {{2, 2, 2, 1}}));
  // Loading hides the voxels already in the store and shows again those whose cell the file fills.
  // Model 6 stays at its index, only invisible.
  EXPECT_EQ(ModelAt(6)->Visible, 0);
  EXPECT_EQ(ModelAt(7)->Visible, 1);
  EXPECT_EQ(StoreProblems(6), "");
}

TEST_F(Vox, SharedCells) {
  // In half-size mode two voxels of one pass in one cell are two models...
  Read(VoxModel(64, 64, 64, {{10, 10, 10, 1}, {11, 11, 11, 2}}));
  // 10 / 2 and 11 / 2 are both 5, so both voxels fall in cell 5, 5, 5. A voxel does not merge with
  // one built in the same pass.
  ASSERT_EQ(Voxels(), (std::vector<int>{6, 7}));
  EXPECT_EQ(At(6).x, At(7).x);
  // ...and a later voxel in that cell re-shows the higher one only.
  Read(VoxModel(32, 32, 32, {{5, 5, 5, 36}}));
  EXPECT_EQ(Voxels(), (std::vector<int>{6, 7}));
  EXPECT_EQ(ModelAt(6)->Visible, 0);
  EXPECT_EQ(ModelAt(7)->Visible, 1);
  EXPECT_EQ(Colour(7), (std::array<int, 3>{248, 0, 0}));
}

TEST_F(Vox, FilesThatBuildNothing) {
  Read(VoxModel(32, 32, 32, {{1, 1, 1, 1}}));
  struct Case {
    const char* what;
    Bytes file;
    // Whether the voxel already in the store is hidden. That happens once the magic is accepted,
    // even if no voxel follows; a file turned away earlier leaves it alone.
    bool hides;
  } cases[] = {
      {"no XYZI", VoxFile({VoxSize(10, 10, 10)}), true},
      {"no voxels", VoxFile({VoxXyzi({})}), true},
      {"wrong magic", Bytes().Text("VOX!").I(150).Add(VoxXyzi({{4, 4, 4, 1}})), false},
      {"too short", Bytes().Text("VO"), false},
  };
  for (const Case& c : cases) {
    // An earlier case may have hidden the voxel, so it is shown again before each read.
    ModelAt(6)->Visible = 1;
    const int ptr = ModelData.ModelPtr, colours = ColorCount;
    EXPECT_EQ(Read(c.file), 0);
    EXPECT_EQ(ModelData.ModelPtr, ptr) << c.what;
    EXPECT_EQ(ColorCount, colours) << c.what;
    EXPECT_EQ(ModelAt(6)->Visible, c.hides ? 0 : 1) << c.what;
  }
}

TEST_F(Vox, BrokenFilesKeepWhatCameBefore) {
  const Bytes voxels = VoxXyzi({{1, 1, 1, 1}, {2, 2, 2, 1}});
  Bytes overCount = voxels;
  // Byte 12 is the low byte of the count, after the id and the two sizes of the chunk header. It
  // turns 2 into 200 while two records remain.
  overCount.data[12] = 200;  // a count beyond the chunk: its complete records
  Bytes cut = VoxFile({voxels});
  // A record is 4 bytes, so cutting 2 leaves the first whole and the second half there.
  cut.data.resize(cut.data.size() - 2);  // the file ends inside the second record
  struct Case {
    const char* what;
    Bytes file;
    // In the SIZE case an empty XYZI follows the short chunk. Had reading gone on, it would have
    // replaced the two voxels and left none.
    size_t built;
  } cases[] = {
      {"count beyond the chunk", VoxFile({overCount}), 2},
      {"file ends inside a record", cut, 1},
      {"SIZE too short", VoxFile({voxels, VoxChunk("SIZE", Bytes().Ints({40, 40})), VoxXyzi({})}), 2},
      {"negative size", VoxFile({voxels, Bytes().Text("XYZI").Ints({-8, 0, 0, 0})}), 2},
      {"header cut short", VoxFile({voxels, Bytes().Text("XYZI").I(4)}), 2},
  };
  for (const Case& c : cases) {
    SetUp();
    Read(c.file);
    EXPECT_EQ(Voxels().size(), c.built) << c.what;
    EXPECT_EQ(StoreProblems(6), "") << c.what;
  }
}

}  // namespace
