// Reading model files: the order and version rules, every chunk (current and
// older), compound models and the reuse of objects by GUID.
#include <gtest/gtest.h>

#include "platform/system/runtime.h"
#include "tests/models/model_fields.h"
#include "tests/models/model_files.h"

namespace {

using Reader = ModelStoreTest;

// The start of the message for a file that gives no model; a case adds ": ", its reason and a
// newline. The base name test.3do, without the folder, is what the models loaded here keep as
// their filename.
const std::string kFailLine = "Error loading some/folder/test.3do";

// An object whose faces close it without any face.
Bytes EmptyObject(std::string_view name, const Bytes& inner = {}) {
  // The inner chunks must stand between "name" and "fac2", because "fac2" ends the object and
  // whatever comes after it belongs to the next one.
  return Bytes().Chunk("name", Bytes().Text(name)).Add(inner).Chunk("fac2");
}

// Each case gives the bytes, the number Load must return and the text it must print. The number is
// the index of the last model added, so one object gives 6 on a fresh store, and -1 means that no
// model came out of the file.
TEST_F(Reader, OrderAndVersionRules) {
  struct Case {
    const char* what;
    Bytes file;
    int result;
    bool damaged = false;  // models read, and the rest lost
    const char* failure = "";  // why a file that gave no model failed
  };
  // RIFF and RAMO carry a size of -1 here, and files built from them still load, so the reader
  // cannot depend on these two sizes.
  const Bytes riff = Bytes().Text("RIFF").I(-1);
  const Bytes ramo = Bytes().Chunk("RAMO", -1, {});
  // The two form chunks differ just in their first short, the version. Version 0 is refused, but
  // not at the moment it is read: form0 followed by form1 still loads, so the version is judged
  // once an object arrives.
  const Bytes form0 = Bytes().Chunk("form", Bytes().S(0).S(1).S(1).S(0).S(0).S(0).S(0).S(0));
  const Bytes form1 = Bytes().Chunk("form", Bytes().S(1).S(1).S(1).S(0).S(0).S(0).S(0).S(0));
  const Case cases[] = {
      {"a complete file", FileStart().Add(TriangleObject("a")), 6},
      {"not a RIFF file", Bytes().Text("RIFX").I(-1).Add(ramo).Add(form1).Add(TriangleObject("a")), -1, false, "not a model file"},
      {"an empty file", Bytes(), -1, false, "empty"},
      {"the header alone", riff, -1, false, "no model in it"},
      {"form first", Bytes(riff).Add(form1).Add(TriangleObject("a")), -1, false, "damaged"},
      {"another known id first", Bytes(riff).Add(TriangleObject("a")), -1, false, "damaged"},
      {"an unknown id first makes RAMO late", Bytes(riff).Chunk("junk").Add(ramo).Add(form1).Add(TriangleObject("a")), -1, false, "damaged"},
      {"no form", Bytes(riff).Add(ramo).Add(TriangleObject("a")), -1, false, "damaged"},
      {"version 0", FileStart(0).Add(TriangleObject("a")), -1, false, "damaged"},
      {"a later form sets the version", Bytes(riff).Add(ramo).Add(form0).Add(form1).Add(TriangleObject("a")), 6},
      {"nothing after form", FileStart(), -1, false, "no model in it"},
      {"a second RAMO keeps what came before", FileStart().Add(TriangleObject("a")).Add(ramo).Add(TriangleObject("b")), 6, true},
      {"an unknown id's payload is read as chunks", FileStart().Chunk("zzzz", TriangleObject("a")), 6},
      {"a file cut inside a chunk id", FileStart().Add(TriangleObject("a")).Text("na"), 6, true},
      {"a file cut inside a size", FileStart().Add(TriangleObject("a")).Text("name").B(1), 6, true},
  };
  // A damaged file is not the same as a failed one. If an object was complete before the damage,
  // it stays and its index is returned together with a warning; if none was, the result is -1 with
  // a reason.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected indexes are absolute, so both the store and the counters must go back to their
    // start before each case. Otherwise the second case that loads an object would return 7
    // instead of 6.
    ResetModelStore();
    ResetModelData();
    std::string printed;
    EXPECT_EQ(Load(c.file, printed), c.result);
    // Three outcomes: a negative result prints the failure line with its reason, a partly read
    // file prints the damage line, and a complete file prints nothing.
    EXPECT_EQ(printed, c.result < 0 ? kFailLine + ": " + c.failure + "\n" : c.damaged ? DamagedLine() : "");
    EXPECT_EQ(ModelAt(7), nullptr);  // nothing after the end of the read
    // ModelPtr stays one above the last index in use plus one: it is 7 while the next model would
    // be number 6, and 8 once that model is stored. A failed load must leave it where it was.
    EXPECT_EQ(ModelData.ModelPtr, c.result < 0 ? 7 : 8);
  }
}

TEST_F(Reader, MeshFileFillsEveryField) {
  Bytes mat;
  // A "mat7" holds 34 four-byte values, and number 16, alpha, is the one float. The integers are
  // 100 plus their position, so a wrong value tells which field was read: shine at position 15
  // must be 115, and blue2 at position 33 must be 133.
  for (int i = 0; i < 34; i++) i == 16 ? mat.F(0.5f) : mat.I(100 + i);
  Bytes file = FileStart();
  file.Chunk("cols", Cols({{10, 20, 30, 255}, {40, 50, 60, 128}}));
  file.Chunk("name", Bytes().Text("box"));
  file.Chunk("guid", Bytes().Text("G1"));
  file.Chunk("mat7", mat);
  file.Chunk("axis", Bytes().Floats({1, 2, 3}));
  // Four floats for each vertex: x, y, z and the bend weight, which goes to BendVertexes under the
  // same index as the vertex.
  file.Chunk("vrt2", Vrt2({{0, 0, 0, 0.25f}, {1, 2, 3, 0.5f}, {4, -5, 6, 0.75f}}));
  file.Chunk("bend", Bytes().Floats({0.1f, 0.2f, 0.3f}));
  file.Chunk("lod1", Bytes().I(5));
  // The record numbers vertices from the object's own first one, and colours from the start of the
  // file's table. With vertices from 83 on, corner 2 becomes 85 and corner 0 becomes 83; colour 1
  // becomes palette entry 10 and colour 0 becomes 9.
  file.Chunk("fac2", Fac2Record(2, 0, 1, 1, 0, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));

  ASSERT_EQ(Load(file), 6);
  const TModel& m = *ModelAt(6);
  EXPECT_EQ(m.name, "box");
  EXPECT_EQ(m.nType, MODEL_MESH);
  EXPECT_EQ(m.filename, "test.3do");
  EXPECT_EQ(m.GUID, "G1");
  EXPECT_EQ(m.GUIDin, "G1");
  EXPECT_EQ(m.locked, 1);
  EXPECT_EQ(m.image1x, 100);
  EXPECT_EQ(m.alphaOn, 108);
  EXPECT_EQ(m.shine, 115);
  EXPECT_EQ(m.alpha, 0.5f);
  EXPECT_EQ(m.material, 117);
  EXPECT_EQ(m.raise, 124);
  EXPECT_EQ(m.blue2, 133);
  EXPECT_EQ(m.Axis.x, 1.0f);
  EXPECT_EQ(m.Axis.z, 3.0f);
  // VertexEnd and FaceEnd are inclusive: three vertices take 83 to 85, and a single face has the
  // same start and end, 49.
  EXPECT_EQ(m.VertexStart, 83);
  EXPECT_EQ(m.VertexEnd, 85);
  EXPECT_EQ(Vertexes[84].y, 2.0f);
  EXPECT_EQ(BendVertexes[85], 0.75f);
  EXPECT_EQ(m.bend, 0.1f);
  EXPECT_EQ(m.bendjitterspeed, 0.3f);
  EXPECT_EQ(m.LOD, 5);
  EXPECT_EQ(m.FaceStart, 49);
  EXPECT_EQ(m.FaceEnd, 49);
  EXPECT_EQ(FaceVerts[49].v1, 85);
  EXPECT_EQ(FaceVerts[49].v2, 83);
  EXPECT_EQ(FaceVerts[49].ty3, 0.6f);
  EXPECT_EQ(FaceCols[49].col1, 10);
  EXPECT_EQ(FaceCols[49].col2, 9);
  // The height is the largest y among the vertices. Here y is 0, 2 and -5, so the answer is 2, and
  // the -5 does not count by its magnitude.
  EXPECT_FLOAT_EQ(m.heightFrom0, 2.0f);
  EXPECT_EQ(ObjectCount, 7);

  // The next file's model follows.
  EXPECT_EQ(Load(FileStart().Add(TriangleObject("next"))), 7);
  // A second load appends; the model from the first file must keep its index and its content.
  EXPECT_EQ(ModelAt(6)->name, "box");
}

TEST_F(Reader, FaceRecordsFollowTheSizeField) {
  // Size 100 holds two records; the four bytes left over are the next id.
  Bytes file = FileStart();
  file.Chunk("name", Bytes().Text("a"));
  file.Chunk("vrt2", Vrt2({{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}));
  // The size is given by hand, apart from the payload. A record takes 48 bytes, so 100 / 48 gives
  // two whole records with 4 bytes over. The reader must not skip those 4 bytes, as they spell the
  // id of the next chunk.
  file.Chunk("fac2", 100, Fac2Record(0, 1, 2, 0, 0, 0).Add(Fac2Record(2, 1, 0, 0, 0, 0)).Text("name"));
  // The size 1 and the letter complete the "name" chunk whose id was the end of the previous
  // payload. If the reader had skipped to the end of the stated size, it would have lost that id
  // and the second object with it.
  file.I(1).Text("b").Chunk("vrt2", Vrt2({{0, 0, 0, 0}})).Chunk("fac2", Fac2Record(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(Load(file), 7);
  EXPECT_EQ(ModelAt(6)->FaceEnd - ModelAt(6)->FaceStart, 1);
  EXPECT_EQ(ModelAt(7)->name, "b");
}

TEST_F(Reader, ColourNumbersMapThroughTheColourTable) {
  Bytes file = FileStart();
  file.Chunk("cols", Cols({{1, 1, 1, 255}, {2, 2, 2, 255}}));  // palette 9 and 10
  file.Chunk("name", Bytes().Text("a"));
  file.Chunk("vrt2", Vrt2({{0, 0, 0, 0}}));
  // -1 maps like 1; a number above ColorCount (11) like 11, an entry this
  // file did not set (0 since start-up).
  file.Chunk("fac2", Fac2Record(0, 0, 0, -1, 1, 500).Add(Fac2Record(0, 0, 0, 0, 11, 11)));
  ASSERT_EQ(Load(file), 6);
  EXPECT_EQ(FaceCols[49].col1, 10);
  EXPECT_EQ(FaceCols[49].col2, 10);
  // Both numbers end at entry 11, 500 by clamping and 11 directly, so the two results are compared
  // with each other and not with a fixed palette number.
  EXPECT_EQ(FaceCols[49].col3, FaceCols[50].col2);
  EXPECT_EQ(FaceCols[50].col1, 9);

  // A file without a table maps through the last table read.
  Bytes second = FileStart();
  second.Chunk("name", Bytes().Text("b")).Chunk("vrt2", Vrt2({{0, 0, 0, 0}}));
  // Colour numbers 0 and 1 still give 9 and 10, since SaveColRef outlives a load. This makes the
  // result of a file without "cols" depend on what was loaded before it.
  second.Chunk("fac2", Fac2Record(0, 0, 0, 0, 1, 0));
  ASSERT_EQ(Load(second), 7);
  EXPECT_EQ(FaceCols[51].col1, 9);
  EXPECT_EQ(FaceCols[51].col2, 10);

  // An entry that names no palette slot (as a save leaves the map) gives slot 0.
  SaveColRef[1] = -1;
  // Both ends of the range are tried: a negative entry and one far too large. Entry 0 is left
  // alone, so the third colour of the same face still maps to 9 and shows that the rest of the
  // table works.
  SaveColRef[2] = 4000;
  // Chunk appends to the same buffer, so the file now holds "b" again and then "c". They become
  // models 8 and 9 with faces 52 and 53, and the checks look at face 53.
  ASSERT_EQ(Load(second.Chunk("name", Bytes().Text("c")).Chunk("vrt2", Vrt2({{0, 0, 0, 0}}))
                     .Chunk("fac2", Fac2Record(0, 0, 0, 1, 2, 0))),
            9);
  EXPECT_EQ(FaceCols[53].col1, 0);
  EXPECT_EQ(FaceCols[53].col2, 0);
  EXPECT_EQ(FaceCols[53].col3, 9);
}

TEST_F(Reader, Ani3FillsChannelsWithRandomTimeOffsets) {
  ScriptedRandom random;
  // Reading a channel draws one random number from 0 to 1000 as its time offset, in channel order.
  // The script lists three draws for the three channels of the first object, with the upper limit
  // itself as the last.
  random.ExpectRand(0, 1000, 11).ExpectRand(0, 1000, 22).ExpectRand(0, 1000, 1000);
  // The scripted source must be in place before the load, because the draws happen while the chunk
  // is read.
  ScopedRandomSource scope(random);
  Bytes channels;
  // The leading number is the index of the last channel, not a count: 2 announces channels 0, 1
  // and 2, and AnimCount keeps that 2.
  channels.I(2);
  for (int k = 0; k < 3; k++) {
    channels.I(k + 1).F(0.5f * k).I(3).I(4).I(5).F(6.5f).F(7.5f);
  }
  // By the same rule -1 means no channels. No records follow, AnimCount becomes -1 and no random
  // number is drawn.
  Bytes none = Bytes().I(-1);
  ASSERT_EQ(Load(FileStart().Add(EmptyObject("a", Bytes().Chunk("ani3", channels)))
                     .Add(EmptyObject("b", Bytes().Chunk("ani3", none)))),
            7);
  const TModel& a = *ModelAt(6);
  EXPECT_EQ(a.AnimCount, 2);
  EXPECT_EQ(a.AnimModel[2]->speed, 3);
  EXPECT_EQ(a.AnimModel[1]->fSpeed, 0.5f);
  EXPECT_EQ(a.AnimModel[0]->send, 5);
  EXPECT_EQ(a.AnimModel[0]->scale, 6.5f);
  EXPECT_EQ(a.AnimModel[0]->offset, 7.5f);
  EXPECT_EQ(a.AnimModel[0]->timeoffset, 11);
  EXPECT_EQ(a.AnimModel[2]->timeoffset, 1000);
  // Channel 3 is beyond those in the file; it exists, but its speed is still 0.
  EXPECT_EQ(a.AnimModel[3]->speed, 0);
  EXPECT_EQ(ModelAt(7)->AnimCount, -1);
  // Exhausted shows that no draw was left out, and an empty problem text that none was unexpected,
  // for example one made for the object without channels.
  EXPECT_TRUE(random.Exhausted());
  EXPECT_EQ(random.problems, "");
}

// Neither older chunk has a leading channel number. Five records are read whatever happens, yet
// AnimCount is set to 2. A record in "ani2" has seven values; one in "anim" has five and ends
// before scale and offset.
TEST_F(Reader, OlderAnimationChunks) {
  Bytes full, shortRecords;
  for (int k = 0; k < 5; k++) {
    full.I(10 + k).F(1.5f).I(2).I(3).I(4).F(5.5f).F(6.5f);
    shortRecords.I(20 + k).F(2.5f).I(7).I(8).I(9);
  }
  ASSERT_EQ(Load(FileStart().Add(EmptyObject("a", Bytes().Chunk("ani2", full)))
                     .Add(EmptyObject("b", Bytes().Chunk("anim", shortRecords)))),
            7);
  const TModel& a = *ModelAt(6);
  EXPECT_EQ(a.AnimCount, 2);
  EXPECT_EQ(a.AnimModel[4]->speed, 14);
  EXPECT_EQ(a.AnimModel[4]->offset, 6.5f);
  const TModel& b = *ModelAt(7);
  EXPECT_EQ(b.AnimCount, 2);
  EXPECT_EQ(b.AnimModel[3]->speed, 23);
  EXPECT_EQ(b.AnimModel[3]->send, 9);
  EXPECT_EQ(b.AnimModel[3]->scale, 1.0f);  // a short record keeps scale and offset
  EXPECT_EQ(b.AnimModel[3]->offset, 0.0f);
  for (size_t k = 0; k < kAnimChannels; k++) {
    // No script is installed in this test, so the time offsets are really random and just their
    // range can be checked.
    EXPECT_GE(b.AnimModel[k]->timeoffset, 0);
    EXPECT_LE(b.AnimModel[k]->timeoffset, 1000);
  }
}

// A case lists the values in the order the chunk stores them, and in setWithout the fields the
// reader must fill although that version does not contain them. A new chunk version needs both
// lists.
TEST_F(Reader, EveryMaterialVersion) {
  struct Case {
    const char* id;
    std::vector<std::string> fields;
    // Fields that are neither stored by a version nor listed here are left unchecked, as for
    // "mat2", whose list is empty.
    std::vector<std::pair<std::string, double>> setWithout;
  };
  const std::vector<std::string> mat5 = {
      "isLight", "isFauxLight", "isGlass", "is2Sided", "castShadow", "reflect", "shine", "alpha",
      "material", "data1", "data2", "data3", "data4", "smooth", "Invert", "raise", "SAlpha",
      "SSS", "SSScatter", "SSBounce", "bump", "fade", "red2", "green2", "blue2"};
  std::vector<std::string> mat7 = {"image1x", "image1y", "image1width", "image1height",
                                   "image2x", "image2y", "image2width", "image2height", "alphaOn"};
  mat7.insert(mat7.end(), mat5.begin(), mat5.end());
  std::vector<std::string> mat6 = {"image1x", "image1y", "image1width", "image1height", "image2x",
                                   "image2y"};
  mat6.insert(mat6.end(), mat5.begin(), mat5.end());
  const std::vector<std::string> mat3 = {"isLight", "isFauxLight", "isGlass", "castShadow",
                                         "reflect", "shine", "alpha", "material", "data1", "data2"};
  // Versions without image data reset the placement: zero for image 1 and for the sizes, but 99
  // for the x and y of image 2.
  const std::vector<std::pair<std::string, double>> images = {
      {"image1x", 0}, {"image1y", 0}, {"image1width", 0}, {"image1height", 0},
      {"image2x", 99}, {"image2y", 99}, {"image2width", 0}, {"image2height", 0}};
  // The list is taken by value, so adding an entry leaves the shared list of image defaults
  // unchanged for the other cases.
  auto plus = [](std::vector<std::pair<std::string, double>> a, std::pair<std::string, double> b) {
    a.push_back(b);
    return a;
  };
  const Case cases[] = {
      {"mat7", mat7, {}},
      {"mat6", mat6, {{"image2width", 12}, {"image2height", 13}}},
      {"mat5", mat5, images},
      {"mat4",
       {"isLight", "isFauxLight", "isGlass", "is2Sided", "castShadow", "reflect", "shine", "alpha",
        "material", "data1", "data2", "data3", "smooth", "Invert", "raise", "bump", "fade", "red2",
        "green2", "blue2"},
       plus(images, {"data4", 0})},
      {"mat3", mat3, plus(images, {"is2Sided", 0})},
      {"mat2", mat3, {}},
      {"mat1", {"isLight", "isFauxLight", "isGlass", "castShadow", "reflect", "shine"}, images},
  };
  const auto& table = ModelMaterial();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ResetModelStore();
    ResetModelData();
    // A "mat7" of sevens first, so that the values set without the file show.
    Bytes sevens;
    for (int i = 0; i < 34; i++) i == 16 ? sevens.F(7.0f) : sevens.I(7);
    Bytes payload;
    for (size_t i = 0; i < c.fields.size(); i++) {
      // Integers are 10 plus the position and floats 10.25 plus the position. No two fields share
      // a value, and reading a field as the wrong type cannot give the expected number.
      table.IsFloat(c.fields[i]) ? payload.F(10.25f + i) : payload.I(10 + int(i));
    }
    Bytes inner = Bytes().Chunk("mat7", sevens).Chunk(c.id, payload);
    ASSERT_EQ(Load(FileStart().Add(EmptyObject("m", inner))), 6);
    const TModel& m = *ModelAt(6);
    for (size_t i = 0; i < c.fields.size(); i++) {
      SCOPED_TRACE(c.fields[i]);
      EXPECT_EQ(table.Get(m, c.fields[i]),
                table.IsFloat(c.fields[i]) ? double(10.25f + i) : double(10 + i));
    }
    for (const auto& [name, value] : c.setWithout) {
      SCOPED_TRACE(name);
      EXPECT_EQ(table.Get(m, name), value);
    }
  }
}

TEST_F(Reader, OlderVertexAndFaceChunks) {
  Bytes file = FileStart();
  file.Chunk("cols", Cols({{5, 5, 5, 255}, {6, 6, 6, 255}}));
  file.Chunk("name", Bytes().Text("old"));
  file.Chunk("vert", Bytes().Floats({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The older face record has three vertex numbers and three colour numbers, with the same mapping
  // as in "fac2" but no texture coordinates. Corner 2 becomes VertexStart + 2 and colour 1 becomes
  // palette entry 10.
  file.Chunk("face", Bytes().Ints({2, 1, 0, 1, 0, 1}));
  ASSERT_EQ(Load(file), 6);
  const TModel& m = *ModelAt(6);
  EXPECT_EQ(m.VertexEnd - m.VertexStart, 2);
  EXPECT_EQ(Vertexes[m.VertexStart + 2].z, 9.0f);
  EXPECT_EQ(BendVertexes[size_t(m.VertexStart)], 0.0f);
  EXPECT_EQ(FaceVerts[m.FaceStart].v1, m.VertexStart + 2);
  EXPECT_EQ(FaceCols[m.FaceStart].col1, 10);
  EXPECT_EQ(FaceCols[m.FaceStart].col2, 9);
  EXPECT_EQ(FaceVerts[m.FaceStart].tx2, 1.0f);  // no texture coordinates
  // The nine floats make three vertices with y 2, 5 and 8, so the height is 8.
  EXPECT_FLOAT_EQ(m.heightFrom0, 8.0f);
}

TEST_F(Reader, EveryGroupTableVersion) {
  // How a member stores its animation: a last channel index with that many records, five full
  // records, five records without scale and offset, or nothing at all.
  enum Anim { Channels, Five, FiveShort, None };
  struct Case {
    const char* id;
    Anim anim;
    std::vector<std::string> material;
    std::vector<std::pair<std::string, double>> setWithout;
  };
  const std::vector<std::string> fromIsLight = {
      "isLight", "isFauxLight", "isGlass", "is2Sided", "castShadow", "reflect", "shine", "alpha",
      "material", "data1", "data2", "data3", "data4", "smooth", "Invert", "Raise", "SAlpha",
      "SSS", "SSScatter", "SSBounce", "bump", "fade", "red2", "green2", "blue2"};
  std::vector<std::string> gr10 = {"image1x", "image1y", "image1width", "image1height",
                                   "image2x", "image2y", "image2width", "image2height", "alphaOn"};
  // The order of these steps is the order in the file: image values first, then the block from
  // isLight on, and for "gr12" the three floats red3, green3 and blue3 at positions 34 to 36.
  gr10.insert(gr10.end(), fromIsLight.begin(), fromIsLight.end());
  std::vector<std::string> gr12 = gr10;
  gr12.insert(gr12.end(), {"red3", "green3", "blue3"});
  std::vector<std::string> grp9 = {"image1x", "image1y", "image1width", "image1height", "image2x",
                                   "image2y"};
  grp9.insert(grp9.end(), fromIsLight.begin(), fromIsLight.end());
  const std::vector<std::string> grp6 = {
      "isLight", "isFauxLight", "isGlass", "is2Sided", "castShadow", "reflect", "shine",
      "alpha", "material", "data1", "data2", "data3", "smooth", "Invert", "Raise", "bump",
      "fade", "red2", "green2", "blue2"};
  const std::vector<std::string> grp5 = {"isLight", "isFauxLight", "isGlass", "is2Sided",
                                         "castShadow", "reflect", "shine", "alpha", "material",
                                         "data1", "data2"};
  const std::vector<std::string> grp4 = {"isLight", "isFauxLight", "isGlass", "castShadow",
                                         "reflect", "shine", "alpha", "material", "data1",
                                         "data2"};
  const std::vector<std::string> grp3 = {"isLight", "isFauxLight", "isGlass", "castShadow",
                                         "reflect", "shine"};
  const std::vector<std::pair<std::string, double>> white = {
      {"red3", 1.0}, {"green3", 1.0}, {"blue3", 1.0}};
  // The "grp4" case shares this list with "grp5", so an entry added here must hold for both
  // versions.
  const std::vector<std::pair<std::string, double>> grp5Rest = {
      {"image2x", 99}, {"data3", 0}, {"data4", 0}, {"smooth", 0}, {"Raise", 0}, {"SAlpha", 0},
      {"fade", 0}, {"red2", 255}, {"blue2", 255}, {"red3", 1.0}};
  const std::vector<std::pair<std::string, double>> grp3Rest = {
      {"image2y", 99}, {"alpha", 1.0}, {"material", 0}, {"data2", 0}, {"green2", 255}};
  const Case cases[] = {
      {"gr12", Channels, gr12, {}},
      {"gr11", Five, gr12, {}},
      {"gr10", Five, gr10, white},
      {"grp9", Five, grp9, {{"image2width", 12}, {"image2height", 13}, {"blue3", 1.0}}},
      {"grp8", FiveShort, grp9, {{"image2width", 12}, {"image2height", 13}, {"red3", 1.0}}},
      {"grp7", FiveShort, fromIsLight, {{"image1x", 0}, {"image2x", 99}, {"image2width", 0}}},
      {"grp6", FiveShort, grp6, {{"data4", 0}, {"SAlpha", 0}, {"image2y", 99}}},
      {"grp5", FiveShort, grp5, grp5Rest},
      {"grp4", FiveShort, grp4, grp5Rest},
      {"grp3", FiveShort, grp3, grp3Rest},
      {"grp2", None, grp3, grp3Rest},
      {"grup", None, {}, {{"isLight", 0}, {"shine", 0}, {"castShadow", 1}, {"alpha", 1.0}}},
  };
  const auto& table = GroupMaterial();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ResetModelStore();
    ResetModelData();
    Bytes member;
    // Object numbers count the objects of this file from 0. Number 1 is "second", which was stored
    // as model 7.
    member.I(1).I(0);  // object 1, not visible
    if (c.anim == Channels) member.I(1);
    // The index 1 written above stands for two channels, so the records that follow must match it
    // or the material values would be read from the wrong place.
    const int channels = c.anim == Channels ? 2 : c.anim == None ? 0 : 5;
    for (int k = 0; k < channels; k++) {
      member.I(30 + k).F(0.5f).I(1).I(2).I(3);
      if (c.anim != FiveShort) member.F(4.5f + k).F(5.5f);
    }
    for (size_t i = 0; i < c.material.size(); i++) {
      table.IsFloat(c.material[i]) ? member.F(10.25f + i) : member.I(10 + int(i));
    }
    // The last 12 floats are three-part vectors, numbered from 100: Scale starts at 100, BRotate.y
    // is value 107, and Move.z is the last, 111.
    for (int k = 0; k < 12; k++) member.F(100.0f + k);
    Bytes file = FileStart().Chunk("cols", Cols({{1, 2, 3, 255}}));
    file.Add(TriangleObject("first")).Add(TriangleObject("second"));
    file.Chunk(c.id, Bytes().LText("grp").I(1).Add(member));
    ASSERT_EQ(Load(file), 8);

    const TModel& group = *ModelAt(8);
    EXPECT_EQ(group.name, "grp");
    EXPECT_EQ(group.nType, MODEL_GROUP);
    EXPECT_EQ(group.filename, "test.3do");
    // GroupObjectCount is the index of the last member, so a group with one member has 0.
    EXPECT_EQ(group.GroupObjectCount, 0);
    EXPECT_EQ(group.ListOpen, 1);
    ASSERT_NE(group.GroupObjects[0], nullptr);
    EXPECT_EQ(group.GroupObjects[1], nullptr);
    const TGroup& g = *group.GroupObjects[0];
    EXPECT_EQ(g.Model, 7);
    EXPECT_EQ(g.Visible, 0);
    // For the five-record versions the result is 2, as for a model's older chunks, although all
    // five channels are filled. Without animation data it is -1.
    EXPECT_EQ(g.AnimCount, c.anim == Channels ? 1 : c.anim == None ? -1 : 2);
    for (int k = 0; k < channels; k++) {
      ASSERT_NE(g.AnimGroup[size_t(k)], nullptr);
      EXPECT_EQ(g.AnimGroup[size_t(k)]->speed, 30 + k);
      EXPECT_EQ(g.AnimGroup[size_t(k)]->send, 3);
      EXPECT_EQ(g.AnimGroup[size_t(k)]->scale, c.anim == FiveShort ? 1.0f : 4.5f + k);
    }
    for (size_t i = 0; i < c.material.size(); i++) {
      SCOPED_TRACE(c.material[i]);
      EXPECT_EQ(table.Get(g, c.material[i]),
                table.IsFloat(c.material[i]) ? double(10.25f + i) : double(10 + i));
    }
    for (const auto& [name, value] : c.setWithout) {
      SCOPED_TRACE(name);
      EXPECT_EQ(table.Get(g, name), value);
    }
    EXPECT_EQ(g.Scale.x, 100.0f);
    EXPECT_EQ(g.BRotate.y, 107.0f);
    EXPECT_EQ(g.Move.z, 111.0f);
  }
}

TEST_F(Reader, Gr12MembersWithoutChannelsAndSharedObjects) {
  // Builds a "gr12" member with channels 0 to last; with -1 the channel loop does not run. Of the
  // 37 material values, number 16 and those from 34 on are floats, and the 12 transform floats
  // close the member.
  auto member = [](int object, int last) {
    Bytes b;
    b.I(object).I(1).I(last);
    for (int k = 0; k <= last; k++) b.I(k).F(0).I(0).I(0).I(0).F(1).F(0);
    for (int i = 0; i < 37; i++) i == 16 || i >= 34 ? b.F(1.0f) : b.I(0);
    for (int k = 0; k < 12; k++) b.F(1.0f);
    return b;
  };
  Bytes file = FileStart().Chunk("cols", Cols({{1, 2, 3, 255}})).Add(TriangleObject("only"));
  file.Chunk("gr12", Bytes().LText("g").I(3).Add(member(0, -1)).Add(member(0, 2)).Add(member(0, 4)));
  ASSERT_EQ(Load(file), 7);
  const TModel& group = *ModelAt(7);
  EXPECT_EQ(group.GroupObjectCount, 2);
  const TGroup& a = *group.GroupObjects[0];
  EXPECT_EQ(a.AnimCount, -1);
  EXPECT_NE(a.AnimGroup[2], nullptr);  // channels 0..2 are made for every member
  EXPECT_EQ(a.AnimGroup[3], nullptr);
  EXPECT_EQ(group.GroupObjects[1]->AnimCount, 2);
  EXPECT_EQ(group.GroupObjects[1]->AnimGroup[2]->speed, 2);
  EXPECT_EQ(group.GroupObjects[2]->AnimGroup[4]->speed, 4);
  // The three members name the same object, so they point to the one model 6 and no copies are
  // made.
  for (int k = 0; k < 3; k++) EXPECT_EQ(group.GroupObjects[size_t(k)]->Model, 6);
}

// One part record. The slot says where the part goes in the tree, and the ordinal says which
// object of the file it uses. The numbered run lets a check name its position: with base 1,
// visible is 1, yEnd is 15 and rndFactor is 100.
Bytes TreePart(int slot, int ordinal, bool colours3, int base) {
  Bytes b;
  b.I(slot).I(ordinal);
  for (int i = 0; i < 15; i++) b.I(base + i);  // visible .. yEnd
  b.Ints({200, 100, 50});                       // red, green, blue
  // Just "tre2" has these three floats; leaving them out gives the record of the older "tree"
  // chunk.
  if (colours3) b.Floats({0.5f, 0.25f, 0.125f});
  b.Ints({0, 100, 100, 0, 0});  // profile
  b.I(base + 99);               // rndFactor
  return b;
}

TEST_F(Reader, TreeTables) {
  Bytes objects = FileStart().Chunk("cols", Cols({{1, 2, 3, 255}}));
  objects.Add(TriangleObject("trunk")).Add(TriangleObject("leaves"));
  // The tree chunk goes on a copy, so that the same two objects can start the second file below.
  // After the name come the number of parts, the seed and the age.
  Bytes tre2 = Bytes(objects).Chunk(
      "tre2", Bytes().LText("oak").I(2).I(42).I(7).Add(TreePart(2, 0, true, 1)).Add(TreePart(0, 1, true, 50)));
  ASSERT_EQ(Load(tre2), 8);
  const TModel& oak = *ModelAt(8);
  EXPECT_EQ(oak.nType, MODEL_TREE);
  EXPECT_EQ(oak.filename, "test.3do");
  const TTree& tree = *oak.TreeObject;
  EXPECT_EQ(tree.seed, 42);
  EXPECT_EQ(tree.age, 7);
  const TTreePart& first = *tree.Part[2];  // the first record fills slot 2 from the first object
  EXPECT_EQ(first.model, 6);
  EXPECT_EQ(first.visible, 1);
  EXPECT_EQ(first.yEnd, 15);
  EXPECT_EQ(first.red, 200.0f);
  EXPECT_EQ(first.blue3, 0.125f);
  EXPECT_EQ(first.profile[1], 100);
  EXPECT_EQ(first.rndFactor, 100);
  // Slot 2 fills row 1, and the 100 given in the file becomes 1.0 at this column. Row 0 belongs to
  // slot 1, which is empty, and slot 0 would need row -1, so it has no row.
  EXPECT_NEAR(tree.profile[1][30], 1.0f, 1e-5);  // row slot - 1
  EXPECT_EQ(tree.profile[0][30], 0.0f);
  EXPECT_EQ(tree.profile[2][30], 0.0f);
  const TTreePart& second = *tree.Part[0];
  EXPECT_EQ(second.model, 7);
  EXPECT_EQ(second.profile[1], 0);  // slot 0 takes no profile
  EXPECT_EQ(tree.Part[1], nullptr);

  ResetModelStore();
  ResetModelData();
  Bytes old = Bytes(objects).Chunk("tree", Bytes().LText("elm").I(1).I(1).I(2).Add(TreePart(1, 0, false, 1)));
  ASSERT_EQ(Load(old), 8);
  const TTreePart& part = *ModelAt(8)->TreeObject->Part[1];
  // The older chunk does store 200, 100 and 50, but the reader puts 1.0 in their place, whereas
  // "tre2" keeps the stored values.
  EXPECT_EQ(part.red, 1.0f);
  EXPECT_EQ(part.green, 1.0f);
  EXPECT_EQ(part.blue, 1.0f);
  EXPECT_EQ(part.red3, 1.0f);
  EXPECT_EQ(part.rndFactor, 100);
}

TEST_F(Reader, FontTable) {
  Bytes file = FileStart().Chunk("cols", Cols({{1, 2, 3, 255}}));
  file.Add(TriangleObject("A")).Add(TriangleObject("B"));
  Bytes table = Bytes().LText("font").I(3).Ints({1, 2, 3, 4, 5, 6, 7});
  // A glyph record is a kind, a character code and an object number. Kind 0 goes to the normal
  // table and kind 1 to the bold one, so code 33 gets model 6 as normal and model 7 as bold.
  table.Ints({0, 33, 0}).Ints({1, 33, 1}).Ints({2, 34, 0});
  file.Chunk("font", table);
  ASSERT_EQ(Load(file), 8);
  const TModel& font = *ModelAt(8);
  EXPECT_EQ(font.nType, MODEL_FONT);
  // A font keeps no filename, unlike groups and trees, which take test.3do.
  EXPECT_EQ(font.filename, "");
  const TFontDefine& f = *font.FontDefs;
  EXPECT_EQ(f.fontXHeight, 1);
  EXPECT_EQ(f.fontAscender, 2);
  EXPECT_EQ(f.fontDescender, 3);
  EXPECT_EQ(f.fontCrossline1, 4);
  EXPECT_EQ(f.fontCrossline2, 5);
  EXPECT_EQ(f.fontCharWidth, 6);
  EXPECT_EQ(f.fontCapsline, 7);
  EXPECT_EQ(f.model[33], 6);
  EXPECT_EQ(f.boldModel[33], 7);
  EXPECT_EQ(f.model[34], -1);  // kind 2 is not a glyph
  EXPECT_EQ(f.boldModel[0], -1);
}

TEST_F(Reader, StormFile) {
  Bytes stdf;
  for (int v = 1; v <= 65; v++) {
    // Field v holds v as an integer or v + 0.5 as a float, so an expected value names its
    // position: gravity, the sixth, is 6.5. A field moved or read as the wrong type would show at
    // once.
    const bool isInt = (v <= 5) || (v >= 8 && v <= 12) || v == 19 || v == 26 || v == 33;
    isInt ? stdf.I(v) : stdf.F(float(v) + 0.5f);
  }
  Bytes file = FileStart();
  file.Chunk("strm", Bytes().LText("sparks").LText("G7"));
  file.Chunk("vrt2", Vrt2({{0, 0, 0, 0}, {1, 1, 1, 0}}));
  file.Chunk("lod1", Bytes().I(3));
  file.Chunk("fac2", Fac2Record(0, 1, 1, -1, -1, -1));
  // The definition comes after "fac2" and must still reach the storm model that the faces have
  // just closed.
  file.Chunk("stdf", stdf);
  std::string printed;
  ASSERT_EQ(Load(file, printed), 6);
  // Reading the definition prints the two particle numbers, fields 10 and 11.
  EXPECT_EQ(printed, "10 11\n");
  const TModel& m = *ModelAt(6);
  EXPECT_EQ(m.nType, MODEL_STORM);
  EXPECT_EQ(m.name, "sparks");
  // The second text of "strm" is read past, since the storm would be misread without it, but it
  // does not become the GUID.
  EXPECT_EQ(m.GUID, "");
  EXPECT_EQ(m.filename, "");
  EXPECT_EQ(m.LOD, 3);
  EXPECT_EQ(m.VertexEnd - m.VertexStart, 1);
  EXPECT_EQ(FaceVerts[m.FaceStart].v2, m.VertexStart + 1);
  // There is no "cols" here, so colour -1, which maps like 1, takes whatever entry 1 of the last
  // table holds.
  EXPECT_EQ(FaceCols[m.FaceStart].col1, SaveColRef[1]);
  const TStormDefine& d = *m.StormDefs;
  EXPECT_EQ(d.Emit, 1);
  EXPECT_EQ(d.lifeRandom, 5);
  EXPECT_EQ(d.life, 4);
  EXPECT_EQ(d.gravity, 6.5f);
  EXPECT_EQ(d.windfx, 7.5f);
  EXPECT_EQ(d.FlatFacing, 8);
  EXPECT_EQ(d.Additive, 9);
  EXPECT_EQ(d.ParticleA, 10);
  EXPECT_EQ(d.ParticleB, 11);
  EXPECT_EQ(d.ABMix, 12);
  EXPECT_EQ(d.ABTime, 13.5f);
  EXPECT_EQ(d.ABRandom, 18.5f);
  EXPECT_EQ(d.scalekind, 19);
  EXPECT_EQ(d.ScaleRandom, 25.5f);
  EXPECT_EQ(d.alphakind, 26);
  EXPECT_EQ(d.rotatekind, 33);
  EXPECT_EQ(d.rotateRandom, 39.5f);
  EXPECT_EQ(d.xmov, 40.5f);
  EXPECT_EQ(d.zmovrand, 45.5f);
  EXPECT_EQ(d.colMiddle, 46.5f);
  EXPECT_EQ(d.colARed, 48.5f);
  EXPECT_EQ(d.colBRed, 52.5f);
  EXPECT_EQ(d.colCRed, 56.5f);
  EXPECT_EQ(d.colCRandom, 59.5f);
  EXPECT_EQ(d.colArDiff, 60.5f);
  EXPECT_EQ(d.colBbDiff, 65.5f);
  // LastEmit is not among the 65 stored values, none of which is 0.
  EXPECT_EQ(d.LastEmit, 0);
}

// A group of two objects, written as the writer writes compound files.
Bytes GroupFile() {
  auto object = [](std::string_view name, std::string_view guid) {
    Bytes b;
    // "moid" comes ahead of the object with the same GUID as its "guid" chunk, so the reader can
    // decide on reuse before it meets the mesh data.
    b.Chunk("moid", Bytes().Text(guid));
    b.Chunk("name", Bytes().Text(name)).Chunk("guid", Bytes().Text(guid));
    b.Chunk("vrt2", Vrt2({{0, 0, 0, 0}})).Chunk("fac2", Fac2Record(0, 0, 0, 0, 0, 0));
    return b;
  };
  auto member = [](int object) {
    Bytes b;
    b.I(object).I(1).I(-1);
    for (int i = 0; i < 37; i++) i == 16 || i >= 34 ? b.F(1.0f) : b.I(0);
    for (int k = 0; k < 12; k++) b.F(0.0f);
    return b;
  };
  Bytes file = FileStart().Chunk("guin", Bytes().I(4)).Chunk("cols", Cols({{9, 9, 9, 255}}));
  file.Add(object("a", "GUID-A")).Add(object("b", "GUID-B"));
  // The members are listed in reverse, so a group that ignored the object numbers and counted
  // members instead would be noticed.
  file.Chunk("gr12", Bytes().LText("pair").I(2).Add(member(1)).Add(member(0)));
  return file;
}

TEST_F(Reader, ObjectsAreReusedByGuid) {
  ASSERT_EQ(Load(GroupFile()), 8);
  // The first load stored the objects as 6 and 7 and the group as 8. The second finds both GUIDs,
  // so the group alone is new and gets 9, pointing to the old objects.
  ASSERT_EQ(Load(GroupFile()), 9);  // no new meshes
  EXPECT_EQ(ModelAt(9)->GroupObjects[0]->Model, 7);
  EXPECT_EQ(ModelAt(9)->GroupObjects[1]->Model, 6);
  // Two loads used up just two vertices, 83 and 84; without reuse the position would be 87.
  EXPECT_EQ(ModelData.VertexPos, 85);

  // A deleted model is not reused.
  ModelAt(6)->Deleted = 1;
  // Object "a" is stored again as 10, "b" is still found as 7, and the new group becomes 11.
  ASSERT_EQ(Load(GroupFile()), 11);
  EXPECT_EQ(ModelAt(11)->GroupObjects[1]->Model, 10);
  EXPECT_EQ(ModelAt(11)->GroupObjects[0]->Model, 7);

  // A mesh file has no "moid": each load adds a model.
  EXPECT_EQ(Load(FileStart().Add(TriangleObject("m"))), 12);
  EXPECT_EQ(Load(FileStart().Add(TriangleObject("m"))), 13);
}

TEST_F(Reader, BuiltInModelsAreNotReused) {
  Models[3]->GUID = "GUID-A";
  ASSERT_EQ(Load(GroupFile()), 8);
  // Model 3 lies below the first loaded index, 6. It has the wanted GUID, yet the object is stored
  // as new model 6 and the group refers to that one.
  EXPECT_EQ(ModelAt(8)->GroupObjects[1]->Model, 6);
}

TEST_F(Reader, PendingAxis) {
  Bytes mesh = FileStart();
  // The axis is given before the first name and is held until an object takes it. Taking it does
  // not clear it, so the second object gets it as well.
  mesh.Chunk("axis", Bytes().Floats({1, 2, 3})).Add(TriangleObject("a")).Add(TriangleObject("b"));
  ASSERT_EQ(Load(mesh), 7);
  EXPECT_EQ(ModelAt(6)->Axis.y, 2.0f);
  EXPECT_EQ(ModelAt(7)->Axis.y, 2.0f);  // no "moid": the last axis holds

  Bytes compound = FileStart();
  compound.Chunk("axis", Bytes().Floats({1, 2, 3}));
  // A "moid" starts a new object and drops the axis read before it, so this object ends with 0 and
  // not 2.
  compound.Chunk("moid", Bytes().Text("new")).Add(TriangleObject("c"));
  ASSERT_EQ(Load(compound), 8);
  EXPECT_EQ(ModelAt(8)->Axis.y, 0.0f);
}

TEST_F(Reader, NameOfSizeZero) {
  // A "name" chunk with size 0 is valid: the object still loads and keeps an empty name.
  ASSERT_EQ(Load(FileStart().Add(TriangleObject(""))), 6);
  EXPECT_EQ(ModelAt(6)->name, "");
}

TEST_F(Reader, MissingFile) {
  ::testing::internal::CaptureStdout();
  // The path goes directly to LoadModel, because the Load helper starts from file contents and
  // here there must be no file.
  EXPECT_EQ(ModelData.LoadModel("/no/such/folder/model.3do"), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error loading /no/such/folder/model.3do: no such file\n");
}

}  // namespace
