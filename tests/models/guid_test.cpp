// Models found by GUID across loads, and compound models that own no
// vertices or faces.
#include <gtest/gtest.h>

#include "source/models/modeldefine_transform.h"
#include "source/models/models_writer.h"
#include "support/temp_dir.h"
#include "tests/models/model_files.h"
#include "tests/models/sample_models.h"

namespace {

using Guids = ModelStoreTest;

TEST_F(Guids, TheFirstLiveModelWithTheGuid) {
  const int a = BuildBox("a", 1, 1, 2, 3), b = BuildBox("b", 1, 1, 2, 3), c = BuildBox("c", 1, 1, 2, 3);
  SetModelGuid(b, "shared");
  SetModelGuid(c, "shared");
  StampModelGuid(a);
  EXPECT_EQ(FindModelByGuid("shared"), b);
  EXPECT_EQ(FindModelByGuid(ModelAt(a)->GUID), a);
  ModelAt(b)->Deleted = 1;
  EXPECT_EQ(FindModelByGuid("shared"), c);
  SetModelGuid(c, "other");  // a changed GUID no longer answers to the old one
  EXPECT_EQ(FindModelByGuid("shared"), -1);
  ModelAt(b)->Deleted = 0;
  EXPECT_EQ(FindModelByGuid("shared"), b);
  SetModelGuid(3, "built-in");  // below index 5
  EXPECT_EQ(FindModelByGuid("built-in"), -1);
  EXPECT_EQ(FindModelByGuid(""), -1);
  ResetModelStore();
  ResetModelData();
  EXPECT_EQ(FindModelByGuid("shared"), -1);
}

TEST_F(Guids, AMemberWithAnEmptyGuidLoadsBackAsItself) {
  const std::string dir = TestTempDir();
  // A mesh read with an empty "guid" chunk is locked with that empty GUID,
  // and a group placing it writes an empty "moid".
  Bytes mesh = FileStart();
  mesh.Chunk("name", Bytes().Text("plain")).Chunk("guid", Bytes());
  mesh.Chunk("vrt2", Vrt2({{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}));
  mesh.Chunk("fac2", Fac2Record(0, 1, 2, 0, 0, 0));
  const int member = Load(mesh);
  ASSERT_EQ(member, 6);
  ASSERT_EQ(ModelAt(member)->locked, 1);
  const int group = ModelData.BeginNextModel("g", MODEL_GROUP);
  ModelData.EndNextModel();
  Models[size_t(group)]->GroupObjects[0] = std::make_unique<TGroup>();
  Models[size_t(group)]->GroupObjects[0]->Model = member;
  ASSERT_EQ(SaveModel(group, dir + "g.3do"), 0);
  EXPECT_EQ(ModelAt(member)->GUID, "");

  const int loaded = ModelData.LoadModel(dir + "g.3do");
  ASSERT_GT(loaded, group);
  const int placed = ModelAt(loaded)->GroupObjects[0]->Model;
  EXPECT_GT(placed, group);  // a new object, not the tree model or the first load
  EXPECT_EQ(ModelAt(placed)->name, "plain");
  EXPECT_EQ(ModelAt(placed)->VertexEnd - ModelAt(placed)->VertexStart, 2);
}

TEST_F(Guids, CompoundModelsOwnNoVerticesOrFaces) {
  const std::string dir = TestTempDir();
  const int group = BuildSampleGroup("g");
  ASSERT_EQ(SaveModel(group, dir + "g.3do"), 0);
  std::vector<int> loaded = {ModelData.LoadModel(dir + "g.3do")};
  for (auto build : {BuildSampleTree, BuildSampleFont}) {
    ASSERT_EQ(SaveModel(build("c"), dir + "c.3do"), 0);
    loaded.push_back(ModelData.LoadModel(dir + "c.3do"));
  }
  loaded.push_back(group);
  const TVertexSel axisVertex = Vertexes[0];
  for (int c : loaded) {
    const TModel& m = *ModelAt(c);
    ASSERT_NE(m.nType, MODEL_MESH);
    EXPECT_LT(m.VertexEnd, m.VertexStart) << c;
    EXPECT_LT(m.FaceEnd, m.FaceStart) << c;
    RVertexes[0] = {5, 5, 5};
    TransformModel(c, {1, 1, 1}, 2, 2);
    RotateScaleModel(c, 1, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2);
    EXPECT_EQ(RVertexes[0].x, 5.0f) << c;
    ASSERT_EQ(SaveModel(c, dir + "again.3do"), 0);
  }
  EXPECT_EQ(Vertexes[0].x, axisVertex.x);
  EXPECT_EQ(Vertexes[0].y, axisVertex.y);
}

}  // namespace
