// The model store after start-up, its growth, its records and the builder.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/system/runtime.h"
#include "tests/models/model_files.h"

namespace {

using StartUp = ModelStoreTest;

// ModelPtr is 7 although the built-in models fill slots 0 to 5: it stays one above the next free
// slot, which is 6. VertexPos and FacePos are themselves the next free positions, one past the
// last ranges below (82 and 48).
TEST_F(StartUp, BuildsTheSixBuiltInModelsAndCounters) {
  EXPECT_EQ(ModelData.ModelPtr, 7);
  EXPECT_EQ(ModelData.ModelPos, 7);
  EXPECT_EQ(ObjectCount, 6);
  EXPECT_EQ(ModelData.VertexPos, 83);
  EXPECT_EQ(ModelData.FacePos, 49);
  EXPECT_EQ(VertexCount, 83);
  EXPECT_EQ(FaceCount, 49);
  EXPECT_EQ(ColorCount, 9);

  struct Expected {
    const char* name;
    int vertexStart, vertexEnd, faceStart, faceEnd;
  };
  // The ranges include their end and follow each other without gaps: "axis" owns vertices 0 to 29,
  // so "z axis" starts at 30.
  const Expected models[] = {{"axis", 0, 29, 0, 11},        {"z axis", 30, 39, 12, 19},
                             {"y axis", 40, 49, 20, 27},    {"x axis", 50, 59, 28, 35},
                             {"center axis", 60, 75, 36, 44}, {"tree", 76, 82, 45, 48}};
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(models[i].name);
    const TModel* m = ModelAt(i);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, models[i].name);
    EXPECT_EQ(m->nType, MODEL_MESH);
    EXPECT_EQ(m->VertexStart, models[i].vertexStart);
    EXPECT_EQ(m->VertexEnd, models[i].vertexEnd);
    EXPECT_EQ(m->FaceStart, models[i].faceStart);
    EXPECT_EQ(m->FaceEnd, models[i].faceEnd);
    EXPECT_EQ(m->Axis.x, 0.0f);
    EXPECT_EQ(m->Axis.y, 0.0f);
    EXPECT_EQ(m->Axis.z, 0.0f);
    EXPECT_EQ(m->bend, 1.0f);
    // The builder creates the channel records; a bare TModel has none, as the defaults test below
    // shows.
    for (size_t k = 0; k < kAnimChannels; k++) EXPECT_NE(m->AnimModel[k], nullptr);
  }
  EXPECT_EQ(ModelAt(6), nullptr);
}

TEST_F(StartUp, PoolsHaveTheirFirstSizes) {
  EXPECT_EQ(MAX_MODELS, 100);
  EXPECT_EQ(MAX_VERTEXES, 2000);
  EXPECT_EQ(MAX_FACES, 500);
  EXPECT_EQ(MAX_COLORS, 100);
  EXPECT_EQ(Models.size(), 100u);
  // These arrays run in parallel, one entry per vertex, so they must agree in size.
  for (int size : {Vertexes.Size(), TVertexes.Size(), RVertexes.Size(), AVertexes.Size(),
                   int(BendVertexes.size()), UVertexes.Size()}) {
    EXPECT_EQ(size, 2000);
  }
  for (int size : {FaceVerts.Size(), FaceSelect.Size(), FaceCols.Size(), Faces.Size(),
                   int(FaceListOpen.size()), int(FaceVisible.size()), UFaceCols.Size()}) {
    EXPECT_EQ(size, 500);
  }
  EXPECT_EQ(Colors.Size(), 100);
  EXPECT_EQ(SaveCol.size(), 2049u);
  EXPECT_EQ(SaveColRef.size(), 2049u);
  for (const auto& pool : Storm) EXPECT_EQ(pool, nullptr);
  // Size counts the slots, Has tells whether one is filled: 83 and 49 are the first positions that
  // the built-in models left free.
  EXPECT_FALSE(Vertexes.Has(83));
  EXPECT_FALSE(FaceVerts.Has(49));
}

TEST_F(StartUp, PaletteHoldsTheBuiltInColours) {
  const int expected[9][4] = {{255, 0, 0, 255},     {0, 255, 0, 255},     {0, 0, 255, 255},
                              {204, 204, 127, 191}, {204, 102, 102, 191}, {102, 204, 102, 191},
                              {102, 102, 204, 191}, {22, 207, 23, 255},   {99, 54, 49, 255}};
  for (int i = 0; i < 9; i++) {
    SCOPED_TRACE(i);
    const TRGBAColor& c = Colors[i];
    // The palette keeps channels as fractions of 1, so they are scaled by 255 before the
    // comparison.
    EXPECT_EQ(Int(c.r * 255.0), expected[i][0]);
    EXPECT_EQ(Int(c.g * 255.0), expected[i][1]);
    EXPECT_EQ(Int(c.b * 255.0), expected[i][2]);
    EXPECT_EQ(Int(c.a * 255.0), expected[i][3]);
  }
}

TEST_F(StartUp, BuiltInFacesUseGlobalSlots) {
  // The first face of "z axis" shares the blue of "axis".
  EXPECT_EQ(FaceVerts[12].v1, 30);
  EXPECT_EQ(FaceVerts[12].v2, 31);
  EXPECT_EQ(FaceVerts[12].v3, 32);
  // Palette entry 2 is (0, 0, 255) in the test above.
  EXPECT_EQ(FaceCols[12].col1, 2);
  EXPECT_EQ(FaceCols[12].col3, 2);
  // Its mirrored copy swaps the last two corners.
  EXPECT_EQ(FaceVerts[16].v2, 32);
  EXPECT_EQ(FaceVerts[16].v3, 31);
  // The collapsed faces of "center axis".
  for (int k = 0; k < 3; k++) {
    // Two equal corners give a face without area; the third corner steps through vertices 60, 61
    // and 62.
    EXPECT_EQ(FaceVerts[36 + k].v1, 63);
    EXPECT_EQ(FaceVerts[36 + k].v2, 63);
    EXPECT_EQ(FaceVerts[36 + k].v3, 60 + k);
  }
  // The tree's tip and its leaf colour.
  EXPECT_FLOAT_EQ(Vertexes[79].y, 0.9f);
  // Entry 7 is the green (22, 207, 23) and entry 8 the brown (99, 54, 49). Face 48 is the last of
  // the tree's four and face 45 its first.
  EXPECT_EQ(FaceCols[48].col1, 7);
  EXPECT_EQ(FaceCols[45].col1, 8);
}

TEST_F(StartUp, HeightFrom0) {
  EXPECT_FLOAT_EQ(ModelData.GetHeightFrom0(5), 0.9f);
  EXPECT_FLOAT_EQ(ModelData.GetHeightFrom0(4), 0.2f);
  // An index below the store gives 0 instead of reading a model.
  EXPECT_EQ(ModelData.GetHeightFrom0(-1), 0.0f);
  // With vertices at -1 and -0.5 the highest point lies under 0, yet the height is 0 and not -0.5.
  int m = ModelData.BeginNextModel("below", MODEL_MESH);
  ModelData.VertexBegin();
  for (float y : {-1.0f, -0.5f}) {
    ModelData.AddVertex(ModelData.VertexPos, 0, y, 0);
    ModelData.IncVertex();
  }
  ModelData.VertexEnd();
  ModelData.EndNextModel();
  EXPECT_EQ(ModelData.GetHeightFrom0(m), 0.0f);
}

using Growth = ModelStoreTest;

TEST_F(Growth, PoolsGrowInFixedSteps) {
  ModelData.ModelBegin(98, "a", MODEL_MESH);
  EXPECT_EQ(MAX_MODELS, 100);
  // Index 99 would still fit into 100 slots, but it already triggers the step of 50. Growth comes
  // one slot early, while index 98 above leaves the size alone.
  ModelData.ModelBegin(99, "b", MODEL_MESH);
  EXPECT_EQ(MAX_MODELS, 150);
  EXPECT_EQ(Models.size(), 150u);
  EXPECT_EQ(ModelAt(98)->name, "a");

  // The first index past the pool adds 300 slots to each of the parallel vertex arrays.
  ModelData.AddVertex(2000, 1, 2, 3);
  EXPECT_EQ(MAX_VERTEXES, 2300);
  for (int size : {Vertexes.Size(), TVertexes.Size(), RVertexes.Size(), AVertexes.Size(),
                   int(BendVertexes.size())}) {
    EXPECT_EQ(size, 2300);
  }
  EXPECT_EQ(Vertexes[2000].y, 2.0f);
  EXPECT_TRUE(Vertexes.Has(82));  // earlier slots kept
  // AddVertex fills the TVertexes copy as well as the vertex itself.
  EXPECT_EQ(TVertexes[2000].x, 1.0f);
  // UVertexes does not grow with the others, so code that indexes it by vertex number can't rely
  // on MAX_VERTEXES.
  EXPECT_EQ(UVertexes.Size(), 2000);

  // Faces grow by 100. The new face starts out visible, and face 12 from start-up must keep its
  // colour through the move.
  ModelData.AddFace(500, 0, 0, 1, 2, 3, 3, 3);
  EXPECT_EQ(MAX_FACES, 600);
  for (int size : {FaceVerts.Size(), FaceSelect.Size(), FaceCols.Size(), Faces.Size(),
                   int(FaceListOpen.size()), int(FaceVisible.size())}) {
    EXPECT_EQ(size, 600);
  }
  EXPECT_EQ(FaceVisible[500], 1);
  EXPECT_EQ(FaceCols[12].col1, 2);
}

TEST_F(Growth, ResetBringsBackTheStartUpStore) {
  // Pushes the models and vertices past their first sizes and adds a colour, so that the reset has
  // something to undo.
  ModelData.ModelBegin(120, "far", MODEL_MESH);
  ModelData.AddVertex(2500, 0, 0, 0);
  ModelData.AddColori(1, 2, 3, 4);
  ResetModelStore();
  ResetModelData();
  EXPECT_EQ(MAX_MODELS, 100);
  EXPECT_EQ(MAX_VERTEXES, 2000);
  EXPECT_EQ(ColorCount, 9);
  EXPECT_EQ(ModelData.ModelPtr, 7);
  EXPECT_EQ(ModelAt(120), nullptr);
}

using Builder = ModelStoreTest;

// Slot 60, base 10: the corners 1, 2 and 3 are stored as vertices 11, 12 and 13, although they are
// passed as floats. The caller gives no texture coordinates; the builder sets (0, 0), (1, 0) and
// (0, 1).
TEST_F(Builder, AddFaceMakesCornersAbsolute) {
  ModelData.AddFace(60, 10, 1.0f, 2.0f, 3.0f, 4, 5, 6);
  const TFaceVertex& f = FaceVerts[60];
  EXPECT_EQ(f.v1, 11);
  EXPECT_EQ(f.v2, 12);
  EXPECT_EQ(f.v3, 13);
  EXPECT_EQ(FaceCols[60].col2, 5);
  EXPECT_EQ(f.tx1, 0.0f);
  EXPECT_EQ(f.ty1, 0.0f);
  EXPECT_EQ(f.tx2, 1.0f);
  EXPECT_EQ(f.ty2, 0.0f);
  EXPECT_EQ(f.tx3, 0.0f);
  EXPECT_EQ(f.ty3, 1.0f);
}

// The kind decides which record is attached: the storm gets StormDefs and no TreeObject, the tree
// gets a TreeObject, and the group gets neither. Code that follows these pointers has to look at
// the kind or test for null first.
TEST_F(Builder, ModelKindsGetTheirAttachedRecords) {
  ModelData.ModelBegin(10, "storm", MODEL_STORM);
  ModelData.ModelBegin(11, "tree", MODEL_TREE);
  ModelData.ModelBegin(12, "group", MODEL_GROUP);
  ASSERT_NE(ModelAt(10)->StormDefs, nullptr);
  const TStormDefine& d = *ModelAt(10)->StormDefs;
  EXPECT_EQ(d.LastEmit, 0);
  EXPECT_EQ(d.Emit, 1);
  EXPECT_EQ(d.emitrate, 1000);
  EXPECT_EQ(d.ParticleB, 1);
  EXPECT_EQ(d.colArDiff, -1.0f);
  EXPECT_EQ(d.colCBlue, 1.0f);
  EXPECT_EQ(ModelAt(10)->TreeObject, nullptr);
  EXPECT_NE(ModelAt(11)->TreeObject, nullptr);
  EXPECT_EQ(ModelAt(12)->TreeObject, nullptr);
  EXPECT_EQ(ModelAt(12)->StormDefs, nullptr);
}

TEST_F(Builder, NextModelsFollowEachOther) {
  int a = ModelData.BeginNextModel("a", MODEL_MESH);
  // EndNextModel returns the index that BeginNextModel gave, so either call can supply it.
  EXPECT_EQ(ModelData.EndNextModel(), a);
  int b = ModelData.BeginNextModel("b", MODEL_MESH);
  ModelData.EndNextModel();
  // The first free slot after the six built-in models; the second model takes the one after it.
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(ObjectCount, 8);
  EXPECT_EQ(ModelAt(6)->name, "a");
}

// A bare record differs from one made by the builder: here Axis.x is 1, bend is 0 and the channels
// are null, while the start-up models have Axis.x 0, bend 1 and all channels present.
TEST(Records, NewRecordsHaveTheirDefaults) {
  TModel m;
  EXPECT_EQ(m.Axis.x, 1.0f);
  EXPECT_EQ(m.bend, 0.0f);
  EXPECT_EQ(m.LOD, 127);
  // Counts such as this hold the last used index, so -1 means none and 0 would mean one.
  EXPECT_EQ(m.AnimCount, -1);
  for (size_t k = 0; k < kAnimChannels; k++) EXPECT_EQ(m.AnimModel[k], nullptr);
  for (const auto& g : m.GroupObjects) EXPECT_EQ(g, nullptr);
  EXPECT_EQ(m.GroupObjectCount, -1);
  EXPECT_EQ(m.GroupObjectSelect, -1);
  EXPECT_EQ(m.image2x, 99);
  EXPECT_EQ(m.image2y, 99);
  EXPECT_EQ(m.castShadow, 1);
  EXPECT_EQ(m.alpha, 1.0f);
  EXPECT_EQ(m.blue2, 255);
  EXPECT_EQ(m.bendjitterspeed, 5.0f);
  EXPECT_EQ(m.boneLength, 1.0f);
  EXPECT_EQ(m.Visible, 0);

  // The clock must be in place before the group is constructed, because the constructor reads the
  // time into StormLastEmit.
  FakeClock clock(4321);
  TGroup g;
  EXPECT_EQ(g.StormLastEmit, 4321);
  EXPECT_EQ(g.Move.z, 1.0f);
  EXPECT_EQ(g.AnimCount, -1);
  EXPECT_EQ(g.Visible, 1);
  EXPECT_EQ(g.castShadow, 1);
  EXPECT_EQ(g.image2y, 99);
  EXPECT_EQ(g.red3, 1.0f);
}

// The five values are percentages at samples 0, 25, 50, 75 and 100, and each segment between them
// takes 25 equal steps. From 0 to 100 a step is 1/25 = 0.04, so sample 24 holds 0.96 and sample 25
// reaches 1. The last segment here is flat at 0.
TEST(Records, FillProfileRampsThroughFourSegments) {
  TTree tree;
  tree.FillProfile(1, 0, 100, 100, 0, 0);
  EXPECT_FLOAT_EQ(tree.profile[1][0], 0.0f);
  EXPECT_NEAR(tree.profile[1][1], 0.04f, 1e-5);
  EXPECT_NEAR(tree.profile[1][24], 0.96f, 1e-5);
  EXPECT_NEAR(tree.profile[1][25], 1.0f, 1e-5);
  EXPECT_NEAR(tree.profile[1][49], 1.0f, 1e-5);
  EXPECT_NEAR(tree.profile[1][50], 1.0f, 1e-5);
  EXPECT_NEAR(tree.profile[1][51], 0.96f, 1e-5);
  EXPECT_NEAR(tree.profile[1][74], 0.04f, 1e-5);
  EXPECT_NEAR(tree.profile[1][75], 0.0f, 1e-5);
  EXPECT_NEAR(tree.profile[1][99], 0.0f, 1e-5);
  // Only the row that was asked for may change.
  for (int s = 0; s < 100; s++) {
    EXPECT_EQ(tree.profile[0][s], 0.0f);
    EXPECT_EQ(tree.profile[2][s], 0.0f);
  }
  TTree other;
  // Rows 3 and -1 lie outside the table; both calls must be ignored and leave it all zero.
  other.FillProfile(3, 50, 50, 50, 50, 50);
  other.FillProfile(-1, 50, 50, 50, 50, 50);
  for (const auto& row : other.profile) {
    for (float v : row) EXPECT_EQ(v, 0.0f);
  }
  // The last control value is never stored: sample 99 stops a step short.
  other.FillProfile(0, 0, 0, 0, 0, 100);
  EXPECT_NEAR(other.profile[0][99], 0.96f, 1e-5);
}

// Values are cut towards zero: -1.9 becomes -1, where rounding down would give -2.
TEST(Records, TreePartSetTruncates) {
  TTreePart part;
  part.Set(1.9f, -1.9f, 0.5f, 80.0f, 20.0f);
  const int expected[5] = {1, -1, 0, 80, 20};
  for (int k = 0; k < 5; k++) EXPECT_EQ(part.profile[k], expected[k]);
}

TEST(Records, CopyAnimNeedsAllThreeChannels) {
  TModel m;
  // A bare model has no channel records, so they are made here before the test reads them.
  for (size_t k = 0; k < kAnimChannels; k++) m.AnimModel.Make(k);
  TAnim a, b, c;
  a.speed = 1;
  b.fSpeed = 2.5f;
  c.timeoffset = 7;
  // One null channel cancels the whole call: neither the count nor the channels that were given
  // are taken over.
  m.CopyAnim(2, &a, nullptr, &c);
  EXPECT_EQ(m.AnimCount, -1);
  EXPECT_EQ(m.AnimModel[0]->speed, 0);

  // Marks channel 3, which the copy of channels 0 to 2 must leave alone.
  m.AnimModel[3]->speed = 9;
  m.CopyAnim(2, &a, &b, &c);
  EXPECT_EQ(m.AnimCount, 2);
  EXPECT_EQ(m.AnimModel[0]->speed, 1);
  EXPECT_EQ(m.AnimModel[1]->fSpeed, 2.5f);
  EXPECT_EQ(m.AnimModel[2]->timeoffset, 7);
  EXPECT_EQ(m.AnimModel[3]->speed, 9);

  // A group member without channel records receives copies, not a crash.
  TGroup g;
  g.CopyAnim(1, &a, &b, &c);
  EXPECT_EQ(g.AnimCount, 1);
  ASSERT_NE(g.AnimGroup[1], nullptr);
  EXPECT_EQ(g.AnimGroup[1]->fSpeed, 2.5f);
}

// AddVertex returns the point's index, and an equal point gets the index it already has. GetVertex
// only searches and returns -1 for an unknown point.
TEST(Records, TempVertexKeepsEachPointOnceAndStopsWhenFull) {
  auto list = std::make_unique<TTempVertex>();
  EXPECT_EQ(list->AddVertex(1, 2, 3), 0);
  EXPECT_EQ(list->AddVertex(1, 2, 4), 1);
  EXPECT_EQ(list->AddVertex(1, 2, 3), 0);
  EXPECT_EQ(list->GetVertex(9, 9, 9), -1);
  // Fills the remaining places. These points have y = 0, so none equals the first two, and each
  // gets the next index.
  for (int i = 2; i < kTempVertexPoints; i++) EXPECT_EQ(list->AddVertex(float(i), 0, 0), i);
  EXPECT_EQ(list->AddVertex(-5, 0, 0), -1);
  // count is the last used index, which is why a full list shows one less than its capacity.
  EXPECT_EQ(list->count, kTempVertexPoints - 1);
  EXPECT_EQ(list->AddVertex(1, 2, 4), 1);  // known points are still found
}

// "07 Mar 2016" "09:41:30" then the clock number, nothing between them.
bool GuidForm(const std::string& guid, const std::string& number) {
  if (guid.size() <= 19) return false;
  for (size_t i = 0; i < 19; i++) {
    // The cast below matters: the character tests are undefined for negative values, which a plain
    // char can hold.
    const char c = guid[i];
    if (i == 2 || i == 6) {
      if (c != ' ') return false;
    } else if (i == 3) {
      if (!std::isupper(static_cast<unsigned char>(c))) return false;
    } else if (i == 4 || i == 5) {
      if (!std::islower(static_cast<unsigned char>(c))) return false;
    } else if (i == 13 || i == 16) {
      if (c != ':') return false;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  const std::string rest = guid.substr(19);
  if (!number.empty()) return rest == number;
  return !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
}

TEST(Records, SetGuidIsDateTimeAndClockAndNeverRepeats) {
  // The fixed clock makes the end of the first GUID predictable. The second is made at the same
  // clock value, so its number has to differ and only its form can be checked.
  FakeClock clock(1234567890);
  TModel a, b, locked;
  a.SetGuid();
  EXPECT_TRUE(GuidForm(a.GUID, "1234567890")) << a.GUID;
  // Same millisecond: still a different GUID, of the same form.
  b.SetGuid();
  EXPECT_NE(a.GUID, b.GUID);
  EXPECT_TRUE(GuidForm(b.GUID, "")) << b.GUID;
  locked.GUID = "kept";
  // A locked model keeps its GUID when SetGuid is called.
  locked.locked = 1;
  locked.SetGuid();
  EXPECT_EQ(locked.GUID, "kept");
}

// A fresh definition holds 0 in its slots, which is a valid model index; Init turns them into -1
// for "no glyph".
TEST(Records, FontDefineInitAndCopy) {
  TFontDefine font;
  EXPECT_EQ(font.model[0], 0);
  font.Init();
  EXPECT_EQ(font.model[95], -1);
  EXPECT_EQ(font.boldModel[0], -1);
  TFontDefine other;
  other.model[3] = 42;
  other.fontXHeight = 1;
  // copy takes over both glyph tables, so boldModel[0] becomes the 0 of the fresh source. The
  // font's own fontXHeight stays 40 and does not become 1. A null source changes nothing.
  font.copy(&other);
  EXPECT_EQ(font.model[3], 42);
  EXPECT_EQ(font.boldModel[0], 0);
  EXPECT_EQ(font.fontXHeight, 40);
  font.copy(nullptr);
  EXPECT_EQ(font.model[3], 42);
}

}  // namespace
