// Voxel cells on the 0.1 grid, and hiding the voxel models.
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "source/models/modeldefine_voxel.h"

namespace {

TEST(CorrectVoxelPos, CutsToHundredthsThenRoundsAtTheDigit) {
  struct Case {
    float v;
    int cell;
  } cases[] = {{0.0f, 0},   {1.0f, 10},  {25.5f, 255}, {0.7f, 7},  {0.69f, 7},
               {0.27f, 3},  {0.25f, 2},  {0.16f, 1},   {0.17f, 2}, {2.55f, 25},
               {-0.16f, -1}, {-0.7f, -6}};
  for (const Case& c : cases) EXPECT_EQ(CorrectVoxelPos(c.v), c.cell) << c.v;
}

// The product can fall just below its tenth: 7 x 0.1f cuts to 69 hundredths, and the rounding
// brings it back to 7.
TEST(CorrectVoxelPos, EveryFileCoordinateComesBack) {
  for (int k = 0; k <= 255; k++) EXPECT_EQ(CorrectVoxelPos(float(k * 0.1f)), k) << k;
}

TEST(HideAllVoxels, HidesOnlyShownLiveVoxelsFromIndexFive) {
  FreshRenderState();
  const int shown = MakeModel(MODEL_VOXEL, {{0, 0, 0}}, {});
  const int deleted = MakeModel(MODEL_VOXEL, {{0, 0, 0}}, {});
  const int mesh = MakeModel(MODEL_MESH, {{0, 0, 0}}, {});
  const int gone = MakeModel(MODEL_VOXEL, {{0, 0, 0}}, {});
  const int beyond = MakeModel(MODEL_VOXEL, {{0, 0, 0}}, {});
  for (int m : {shown, deleted, mesh, beyond}) Models[size_t(m)]->Visible = 1;
  Models[size_t(deleted)]->Deleted = 1;
  Models[size_t(gone)].reset();  // an empty slot is passed over
  Models[4]->nType = MODEL_VOXEL;  // below index 5: never examined
  Models[4]->Visible = 1;
  // The count is set to the model's own index, so this checks that the upper bound is exclusive.
  ObjectCount = beyond;  // the last model lies past the count
  EXPECT_EQ(HideAllVoxels(), 0);
  EXPECT_EQ(Models[size_t(shown)]->Visible, 0);
  EXPECT_EQ(Models[size_t(deleted)]->Visible, 1);
  EXPECT_EQ(Models[size_t(mesh)]->Visible, 1);
  EXPECT_EQ(Models[size_t(beyond)]->Visible, 1);
  EXPECT_EQ(Models[4]->Visible, 1);
}

}  // namespace
