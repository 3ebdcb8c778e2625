// Model files from outside: sizes, counts and indices beyond what the file or
// the store holds end the read; the models completed before stay, nothing is
// read or written out of bounds, and the store stays usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "source/models/models_writer.h"
#include "support/temp_dir.h"
#include "tests/models/model_files.h"
#include "tests/models/sample_models.h"

namespace {

using ReaderLimits = ModelStoreTest;

// A member record of 52 four-byte values, 208 bytes: the object it names, two fixed ints, 37 mixed
// fields and 12 floats. The tests put such hand-made records behind a good model, load the file,
// and check that the good model stays, that nothing after the damage is taken, and that the next
// load still works.
Bytes GroupMember(int object) {
  Bytes b;
  b.I(object).I(1).I(-1);
  // Fields 16 and 34 to 36 are written as floats, the others as int zeros; both kinds take four
  // bytes, so the record keeps its length.
  for (int i = 0; i < 37; i++) i == 16 || i >= 34 ? b.F(1.0f) : b.I(0);
  for (int k = 0; k < 12; k++) b.F(1.0f);
  return b;
}

// A tree part of 29 four-byte values, 116 bytes. Only the slot and the instance count, the
// thirteenth of the 18 ints, vary between cases.
Bytes TreeRecord(int slot, int count = 1) {
  Bytes b;
  b.I(slot).I(0);
  for (int i = 0; i < 18; i++) b.I(i == 12 ? count : 1);
  b.Floats({1, 1, 1});
  for (int i = 0; i < 6; i++) b.I(0);
  return b;
}

// A font with a single glyph record at its end: the kind, the slot and the object it names.
Bytes Font(int kind, int slot, int object) {
  return Bytes().LText("f").I(1).Ints({1, 2, 3, 4, 5, 6, 7}).Ints({kind, slot, object});
}

// The faces are passed in ready made, so a caller can name corners that the vertices do not cover.
// With vertices at 0 the "vrt2" chunk is present but empty.
Bytes Object(std::string_view name, const Bytes& faces, int vertices = 3) {
  Bytes v;
  for (int i = 0; i < vertices; i++) v.Floats({float(i), 0, 0, 0});
  return Bytes().Chunk("name", Bytes().Text(name)).Chunk("vrt2", v).Chunk("fac2", faces);
}

// Repeats a record in full, so a count above a limit is backed by real data and the read cannot
// end merely because the file is too short.
Bytes Many(int count, const Bytes& one) {
  Bytes b;
  for (int i = 0; i < count; i++) b.Add(one);
  return b;
}

TEST_F(ReaderLimits, BrokenChunksEndTheReadAndKeepWhatCameBefore) {
  struct Case {
    const char* what;
    Bytes bad;
  };
  // A valid object placed behind the damage. If the reader skipped the bad chunk and went on, this
  // object would turn up at index 7.
  const Bytes after = TriangleObject("after");
  // Several counts and slots sit just past their limit, such as 2050 colours where 2049 are
  // allowed. The others break the order of chunks, name something that does not exist, or end the
  // file early.
  const Case cases[] = {
      {"a name longer than the file", Bytes().Chunk("name", 1000, Bytes().Text("ab"))},
      {"a name of negative length", Bytes().Chunk("name", -5, {}).Add(after)},
      {"a colour table above 2049 entries",
       Bytes().Chunk("cols", Bytes().I(2050).Add(Many(2050, Bytes().I(0x01020304)))).Add(after)},
      {"a colour table beyond the file", Bytes().Chunk("cols", Bytes().I(100).I(0).I(0))},
      {"a colour table of negative count", Bytes().Chunk("cols", Bytes().I(-1)).Add(after)},
      {"an ani3 with last 5",
       Bytes().Chunk("name", Bytes().Text("x")).Chunk("ani3", Bytes().I(5).Add(Many(6, Bytes().Ints({0, 0, 0, 0, 0, 0, 0})))).Add(after)},
      {"an ani3 with last -2", Bytes().Chunk("name", Bytes().Text("x")).Chunk("ani3", Bytes().I(-2)).Add(after)},
      {"a group of 132 members",
       Bytes().Chunk("gr12", Bytes().LText("g").I(132).Add(Many(132, GroupMember(0)))).Add(after)},
      {"a member naming an object not yet closed",
       Bytes().Chunk("gr12", Bytes().LText("g").I(1).Add(GroupMember(1))).Add(after)},
      {"a member naming object -1", Bytes().Chunk("gr12", Bytes().LText("g").I(1).Add(GroupMember(-1))).Add(after)},
      {"a tree part in slot 4", Bytes().Chunk("tre2", Bytes().LText("t").I(1).I(0).I(0).Add(TreeRecord(4))).Add(after)},
      {"a tree part in slot -1", Bytes().Chunk("tre2", Bytes().LText("t").I(1).I(0).I(0).Add(TreeRecord(-1))).Add(after)},
      {"a tree part of 10001 instances",
       Bytes().Chunk("tre2", Bytes().LText("t").I(1).I(0).I(0).Add(TreeRecord(0, 10001))).Add(after)},
      {"a tree count above the objects closed",
       Bytes().Chunk("tre2", Bytes().LText("t").I(2).I(0).I(0).Add(TreeRecord(0)).Add(TreeRecord(1))).Add(after)},
      {"a glyph in slot 96", Bytes().Chunk("font", Font(0, 96, 0)).Add(after)},
      {"a glyph in slot -1", Bytes().Chunk("font", Font(1, -1, 0)).Add(after)},
      {"a glyph naming an unknown object", Bytes().Chunk("font", Font(0, 10, 7)).Add(after)},
      {"a face colour number -2", Object("x", Fac2Record(0, 1, 2, 0, -2, 0)).Add(after)},
      {"an old face colour number 5000", Bytes().Chunk("name", Bytes().Text("x")).Chunk("vert", Bytes().Floats({0, 0, 0})).Chunk("face", Bytes().Ints({0, 0, 0, 5000, 0, 0})).Add(after)},
      {"an old face colour number -1", Bytes().Chunk("name", Bytes().Text("x")).Chunk("vert", Bytes().Floats({0, 0, 0})).Chunk("face", Bytes().Ints({0, 0, 0, -1, 0, 0})).Add(after)},
      {"a face corner past the object's vertices", Object("x", Fac2Record(0, 1, 3, 0, 0, 0)).Add(after)},
      {"a face corner before the object's vertices", Object("x", Fac2Record(0, -1, 2, 0, 0, 0)).Add(after)},
      {"faces of an object without vertices", Object("x", Fac2Record(0, 0, 0, 0, 0, 0), 0).Add(after)},
      {"a particle definition without a storm model", Bytes().Chunk("stdf", Many(65, Bytes().I(0))).Add(after)},
      {"vertices of no object", Bytes().Chunk("vrt2", Vrt2({{0, 0, 0, 0}})).Add(after)},
      {"faces of no object", Bytes().Chunk("fac2", Fac2Record(0, 0, 0, 0, 0, 0)).Add(after)},
      {"a payload cut short", Bytes().Chunk("name", Bytes().Text("x")).Text("mat7").I(136).Ints({1, 2})},
      {"an object inside an object",
       Bytes().Chunk("name", Bytes().Text("x")).Chunk("vrt2", Vrt2({{0, 0, 0, 0}})).Add(after)},
      {"a table inside an object", Bytes().Chunk("name", Bytes().Text("x")).Chunk("gr12", Bytes().LText("g").I(0)).Add(after)},
      {"a storm inside an object", Bytes().Chunk("name", Bytes().Text("x")).Chunk("strm", Bytes().LText("s").LText("")).Add(after)},
      {"the end of the file inside an object", Bytes().Chunk("name", Bytes().Text("x")).Chunk("vrt2", Vrt2({{0, 0, 0, 0}}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetModelStore();
    ResetModelData();
    // The colour table comes first because the triangle's face uses colour number 0 of the file.
    Bytes file = FileStart().Chunk("cols", Cols({{1, 2, 3, 255}})).Add(TriangleObject("good"));
    std::string printed;
    ASSERT_EQ(Load(file.Add(c.bad), printed), 6);
    EXPECT_EQ(printed, DamagedLine());
    EXPECT_EQ(ModelAt(6)->name, "good");
    EXPECT_EQ(ModelAt(7), nullptr);
    // One model moves ModelPtr from 7 to 8; an object left unfinished by the damage must not move
    // it further.
    EXPECT_EQ(ModelData.ModelPtr, 8);
    EXPECT_EQ(ObjectCount, 7);
    // The next load lands after the completed model, not on it.
    EXPECT_EQ(Load(FileStart().Chunk("cols", Cols({{1, 2, 3, 255}})).Add(TriangleObject("next"))), 7);
    EXPECT_EQ(ModelAt(6)->name, "good");
    EXPECT_EQ(ModelAt(7)->name, "next");
  }
}

// A bad record inside a face chunk ends the read there: the faces before it
// stay in the pools, which grew for those faces alone.
TEST_F(ReaderLimits, FacesBeforeABadRecordStayStored) {
  // Both are read before the load, which changes them.
  const int first = ModelData.FacePos, maxFaces = MAX_FACES;
  // Filling the pools takes maxFaces - first faces; the 50 beyond that need exactly one growth by
  // 100.
  const int kept = maxFaces - first + 50;  // past the first growth of the face pools
  Bytes faces;
  // The chunk holds 200 records more than the free room, so growing for its whole size would add
  // 200 instead of the 100 expected below.
  for (int i = 0; i < kept + 150; i++) {
    // Corner 3 is the first one outside an object of three vertices.
    faces.Add(i == kept ? Fac2Record(0, 1, 3, 0, 0, 0) : Fac2Record(0, 1, 2, 0, 0, 0));
  }
  // The only object was never completed, so there is no model to return, although its faces stay
  // in the pools.
  EXPECT_EQ(Load(FileStart().Chunk("cols", Cols({{1, 2, 3, 255}})).Add(Object("x", faces))), -1);
  EXPECT_EQ(ModelData.FacePos, first + kept);
  EXPECT_EQ(MAX_FACES, maxFaces + 100);
  EXPECT_EQ(FaceVerts.Size(), MAX_FACES);
  EXPECT_TRUE(FaceVerts.Has(first + kept - 1));
  // Stored corners are shifted to the object's place in the vertex pool, so the test compares
  // their distance, 2 - 0, and not their values.
  EXPECT_EQ(FaceVerts[first + kept - 1].v3 - FaceVerts[first + kept - 1].v1, 2);
  EXPECT_FALSE(FaceVerts.Has(first + kept));
}

TEST_F(ReaderLimits, AnUnfinishedObjectAloneFails) {
  std::string printed;
  // With no model completed the result is -1, and the message does not speak of models kept.
  EXPECT_EQ(Load(FileStart().Chunk("name", Bytes().Text("x")), printed), -1);
  EXPECT_EQ(printed, "Error loading some/folder/test.3do: damaged\n");
  EXPECT_EQ(ModelAt(6), nullptr);
  // The failed load did not use up index 6.
  EXPECT_EQ(Load(FileStart().Chunk("cols", Cols({{1, 2, 3, 255}})).Add(TriangleObject("next"))), 6);

  // A storm left open is not the result either.
  Bytes storm = FileStart().Chunk("strm", Bytes().LText("s").LText("g")).Chunk("vrt2", Vrt2({{0, 0, 0, 0}}));
  EXPECT_EQ(Load(storm), -1);
  EXPECT_EQ(ModelAt(7), nullptr);
}

// The object numbered 2001 ends the read. The result is the index of the 2000th, 6 + 1999 = 2005,
// and ModelPtr ends at 7 + 2000.
TEST_F(ReaderLimits, AtMost2000ObjectsAFile) {
  // An empty "fac2" chunk is enough to complete an object, which keeps this file small.
  Bytes file = FileStart().Add(Many(2001, Bytes().Chunk("name", Bytes().Text("o")).Chunk("fac2")));
  EXPECT_EQ(Load(file), 6 + 1999);
  EXPECT_EQ(ModelAt(6 + 2000), nullptr);
  EXPECT_EQ(ModelData.ModelPtr, 6 + 2001);
}

// A file of several models cut short (the game's font, a group) keeps the
// models read before the cut and says so once, naming the file; whole, it
// says nothing.
TEST_F(ReaderLimits, ACutFileOfSeveralModelsIsReportedOnce) {
  const std::string dir = TestTempDir();
  for (auto build : {BuildSampleFont, BuildSampleGroup, BuildSampleTree}) {
    ResetModelStore();
    ResetModelData();
    ::testing::internal::CaptureStdout();  // "saving tree data"
    ASSERT_EQ(SaveModel(build("sample"), dir + "whole.3do"), 0);
    ::testing::internal::GetCapturedStdout();
    std::ifstream in(dir + "whole.3do", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Keeps nine tenths of the bytes. The unnamed stream is closed at the end of this statement,
    // so the cut file is complete on disk before it is loaded.
    std::ofstream(dir + "cut.3do", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() * 9 / 10));

    ResetModelStore();
    ResetModelData();
    ::testing::internal::CaptureStdout();
    const int whole = ModelData.LoadModel(dir + "whole.3do");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // At least one member at index 6 comes before the compound, whose index is the result.
    ASSERT_GE(whole, 7) << "members, then the compound";

    ResetModelStore();
    ResetModelData();
    ::testing::internal::CaptureStdout();
    const int cut = ModelData.LoadModel(dir + "cut.3do");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), DamagedLine(dir + "cut.3do"));
    ASSERT_GE(cut, 6);
    // The compound follows its members in the file, so the cut costs it first and the result falls
    // back to an earlier model.
    EXPECT_LT(cut, whole) << "the compound after the cut is not made";
    EXPECT_EQ(ModelAt(cut + 1), nullptr);
  }
}

// Files of every kind as the writer writes them.
std::vector<std::vector<uint8_t>> WrittenFiles() {
  const std::filesystem::path dir = TestTempDir();
  std::vector<std::vector<uint8_t>> files;
  int index = 0;
  ::testing::internal::CaptureStdout();  // "saving tree data"
  for (auto build : {BuildSampleMesh, BuildSampleGroup, BuildSampleTree, BuildSampleFont, BuildSampleStorm}) {
    const std::string path = (dir / ("sample" + std::to_string(index++) + ".3do")).string();
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns the files.
    EXPECT_EQ(SaveModel(build("sample"), path), 0);
    std::ifstream in(path, std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ::testing::internal::GetCapturedStdout();
  // The contents are in memory by now and each input stream was closed at the end of its turn, so
  // the directory can go.
  std::filesystem::remove_all(dir);
  return files;
}

// After any load the store takes a good model at the next index, and the
// model that the load returned is still there. Returns what went wrong.
std::string Usable(int lastResult) {
  Bytes probe = FileStart().Chunk("cols", Cols({{1, 2, 3, 255}})).Add(TriangleObject("probe"));
  TReadStream stream(probe.data);
  const int index = ModelData.LoadModelFile(stream, "probe.3do");
  // The index is tested first, so a failed load, which gives a negative result, is never used to
  // look up a model.
  if (index < 6 || ModelAt(index)->name != "probe") return "the probe did not load";
  // The probe has to land above the earlier result, otherwise it replaced that model. A negative
  // result means nothing was loaded that could be lost.
  if (lastResult >= 0 && (lastResult >= index || !ModelAt(lastResult))) return "the result was lost";
  return "";
}

TEST_F(ReaderLimits, CutAndCorruptFilesLeaveTheStoreUsable) {
  const auto files = WrittenFiles();
  std::string problem;
  int loads = 0;
  auto load = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
    // Each round adds at least the probe to the store, so it is emptied from time to time to keep
    // it from growing through thousands of loads.
    if (++loads % 300 == 0) {
      ResetModelStore();
      ResetModelData();
    }
    TReadStream stream(bytes);
    // The damaged file is loaded first, as the argument, and the probe follows inside Usable.
    std::string p = Usable(ModelData.LoadModelFile(stream, "cut.3do"));
    // Only the first problem is kept, with the file and the position that caused it, and it is
    // reported once the output is no longer captured.
    if (!p.empty() && problem.empty()) problem = what + ": " + p;
  };
  ::testing::internal::CaptureStdout();  // the failure lines
  for (size_t f = 0; f < files.size(); f++) {
    const auto& file = files[f];
    const std::string name = "file " + std::to_string(f);
    // Tries each shorter length, from the empty file to one byte short of the whole.
    for (size_t length = 0; length < file.size(); length++) {
      load(std::vector<uint8_t>(file.begin(), file.begin() + long(length)),
           name + " cut at " + std::to_string(length));
    }
    for (size_t at = 0; at < file.size(); at++) {
      // In the highest byte of a little-endian int, 0x7f makes a huge positive number and 0x80 or
      // 0xff a negative one, which reaches counts, sizes and indices alike.
      for (uint8_t value : {0x00, 0x7f, 0x80, 0xff}) {
        auto broken = file;
        broken[at] = value;
        load(broken, name + " byte " + std::to_string(at) + " = " + std::to_string(value));
      }
    }
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(problem, "");
  // Each byte of a file stands for five loads, one cut and four values, so this fails if the
  // written files were empty or nearly so.
  EXPECT_GT(loads, 10000);
}

}  // namespace
